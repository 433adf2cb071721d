#pragma once
#include "imaging/ImageFormat.h"

namespace vips {
class VImage;
}

// The pixel work of the image-processing control. Each function returns a new image that holds
// the work to do; nothing is computed until the result is written.

// Scales to exactly width x height with Lanczos resampling.
vips::VImage ResizeTo(const vips::VImage& image, int width, int height);
// Turns clockwise on a canvas that holds the whole turned image; the corners are white, or
// transparent when the image has alpha.
vips::VImage RotateFreely(const vips::VImage& image, double clockwiseDegrees);
// Each pixel keeps its lightness and takes the hue (0 to 360, 0 red) and saturation (0 to 1).
vips::VImage Colorized(const vips::VImage& image, double hueDegrees, double saturation);
// Adds brightness (on the 8-bit scale) to each colour channel and scales the distance from
// mid-grey by (100 + contrast) / 100, clamped to the channel's range.
vips::VImage LightAdjusted(const vips::VImage& image, long brightness, long contrast);
// The image in a form the format can hold: its colour space, bit depth and alpha.
vips::VImage PreparedForSave(const vips::VImage& image, ImageFormat format);
