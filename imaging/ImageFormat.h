#pragma once
#include <QByteArrayView>
#include <QString>

// The file formats of the image-processing control. The numbers are the control's format codes,
// handed out by GetFormatFromExtension and taken back by load and save.
enum class ImageFormat : long {
    Unknown = 0,
    Bmp = 1,
    Jpeg = 2,
    Tiff = 3,
    Png = 4,
    Ico = 5,
};

// The format that an extension (without the dot, any letter case) names; Unknown for any other.
ImageFormat ImageFormatFromExtension(const QString& extension);
// The format of a file judged by its first bytes; Unknown when they match no format we read.
ImageFormat ImageFormatFromContent(QByteArrayView head);
// The name of a format as users know it ("JPEG", "PNG", ...).
QString ImageFormatName(ImageFormat format);
