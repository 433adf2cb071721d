#pragma once
#include "imaging/ImageFormat.h"

#include <QString>

namespace vips {
class VImage;
}

// Encodes the image in the format into an open file. Returns 0, or the system's error number
// when writing to the file failed; refusal holds the encoder's reason when it refused the image.
// A failure of the image library throws vips::VError.
int WriteImage(const vips::VImage& image, ImageFormat format, int jpegQuality, int fd,
               QString& refusal);
