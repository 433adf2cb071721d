#pragma once
#include "imaging/ImageFormat.h"

namespace vips {
class VImage;
}

// Encodes the image in the format into an open file. Returns 0, or the system's error number
// when writing to the file failed; a failure of the image library throws vips::VError.
int WriteImage(const vips::VImage& image, ImageFormat format, int jpegQuality, int fd);
