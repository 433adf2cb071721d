/*
 * Decides an image's format in two independent ways, from a file name's extension or from the
 * file's first bytes, and gives each format its display name. Both deciders return Unknown when
 * nothing matches.
 */
#include "imaging/ImageFormat.h"

ImageFormat ImageFormatFromExtension(const QString& extension)
{
    // Lower-casing first lets "JPG" and "Jpeg" match the lower-case names below.
    const QString ext = extension.toLower();
    if (ext == u"bmp")
        return ImageFormat::Bmp;
    if (ext == u"jpg" || ext == u"jpeg" || ext == u"jpe" || ext == u"jfif" || ext == u"jiff")
        return ImageFormat::Jpeg;
    if (ext == u"tif" || ext == u"tiff")
        return ImageFormat::Tiff;
    if (ext == u"png")
        return ImageFormat::Png;
    if (ext == u"ico")
        return ImageFormat::Ico;
    return ImageFormat::Unknown;
}

ImageFormat ImageFormatFromContent(QByteArrayView head)
{
    // Sized views: several signatures hold zero bytes.
    const auto starts = [head](const char* magic, qsizetype size) {
        // A head shorter than the signature never matches, so a short or empty head gives Unknown.
        return head.startsWith(QByteArrayView(magic, size));
    };
    // The signatures below begin with different first bytes, so their order never changes the
    // result.
    if (starts("\xFF\xD8\xFF", 3))
        return ImageFormat::Jpeg;
    if (starts("\x89PNG\r\n\x1A\n", 8))
        return ImageFormat::Png;
    // Classic TIFF in either byte order, and BigTIFF.
    if (starts("II*\0", 4) || starts("MM\0*", 4) || starts("II+\0", 4) || starts("MM\0+", 4))
        return ImageFormat::Tiff;
    if (starts("BM", 2))
        return ImageFormat::Bmp;
    // Reserved word 0, type 1 (icon), and at least one image in the directory.
    if (starts("\0\0\1\0", 4) && head.size() >= 6 && (head[4] != 0 || head[5] != 0))
        return ImageFormat::Ico;
    return ImageFormat::Unknown;
}

QString ImageFormatName(ImageFormat format)
{
    switch (format) {
    case ImageFormat::Bmp: return QStringLiteral("BMP");
    case ImageFormat::Jpeg: return QStringLiteral("JPEG");
    case ImageFormat::Tiff: return QStringLiteral("TIFF");
    case ImageFormat::Png: return QStringLiteral("PNG");
    case ImageFormat::Ico: return QStringLiteral("ICO");
    // Unknown, and any value outside the listed cases, falls through to an empty name.
    case ImageFormat::Unknown: break;
    }
    return {};
}
