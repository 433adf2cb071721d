#pragma once
#include "imaging/ImageFormat.h"

#include <QImage>
#include <QString>

class ImageFile;
namespace vips {
class VImage;
}

// BMP and ICO go through Qt's own handlers: they hold these formats to their own limits, with no
// site policy in between.

// Decodes picture page of the file; a null image when the file is damaged.
QImage DecodeWithQt(const ImageFile& file, ImageFormat format, int page);
// The decoded picture as an image of the library. The image keeps the picture alive.
vips::VImage FromQImage(const QImage& picture);
// Computes the image and encodes it into the open file. Returns 0, or the system's error number
// when writing to the file failed; failure holds the encoder's reason when it refused the image.
// A failure of the image library while computing throws vips::VError.
int EncodeWithQt(const vips::VImage& image, ImageFormat format, int fd, QString& failure);
