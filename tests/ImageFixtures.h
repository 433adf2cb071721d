#pragma once
// Images and files that the image tests make for themselves, and a temporary folder to hold
// them with the calls that load and save through the control.

#include "imaging/CImageControl.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>

#include <climits>
#include <functional>
#include <memory>

inline constexpr QRgb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;
inline constexpr QRgb kYellow = 0xFFFFFF00, kCyan = 0xFF00FFFF, kMagenta = 0xFFFF00FF;
inline constexpr QRgb kWhite = 0xFFFFFFFF;

// A small picture whose every turn and mirror looks different: "RGB/YCM" is two rows of three.
inline const char* const kAsymmetric = "RGB/YCM";

inline QRgb ColourOf(QChar letter)
{
    switch (letter.unicode()) {
    case 'R': return kRed;
    case 'G': return kGreen;
    case 'B': return kBlue;
    case 'Y': return kYellow;
    case 'C': return kCyan;
    case 'M': return kMagenta;
    default: return kWhite;
    }
}

inline QImage Picture(const QString& rows)
{
    const QStringList lines = rows.split(u'/');
    QImage image(int(lines.first().size()), int(lines.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, ColourOf(lines[y][x]));
    return image;
}

// The picture as letters again, each pixel read as the nearest of the six colours.
inline QString Letters(const QImage& image)
{
    QStringList lines;
    for (int y = 0; y < image.height(); ++y) {
        QString line;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            QChar best;
            int bestDistance = INT_MAX;
            for (const QChar letter : QStringLiteral("RGBYCMW")) {
                const QRgb colour = ColourOf(letter);
                const int distance = qAbs(qRed(pixel) - qRed(colour))
                    + qAbs(qGreen(pixel) - qGreen(colour)) + qAbs(qBlue(pixel) - qBlue(colour));
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = letter;
                }
            }
            line += best;
        }
        lines += line;
    }
    return lines.join(u'/');
}

inline QImage Filled(int width, int height, QColor colour,
              QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(width, height, format);
    image.fill(colour);
    return image;
}

// Blue with a red left half, so that a turn or a mirror shows where the halves went.
inline QImage LeftHalfRed(int width, int height)
{
    QImage image = Filled(width, height, Qt::blue, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x)
            image.setPixel(x, y, kRed);
    return image;
}

inline bool Near(QRgb actual, QRgb expected, int tolerance)
{
    return qAbs(qRed(actual) - qRed(expected)) <= tolerance
        && qAbs(qGreen(actual) - qGreen(expected)) <= tolerance
        && qAbs(qBlue(actual) - qBlue(expected)) <= tolerance
        && qAbs(qAlpha(actual) - qAlpha(expected)) <= tolerance;
}

inline QByteArray Encoded(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// An icon file holding the given images, each stored as PNG.
inline QByteArray Icon(const QList<QImage>& images)
{
    QByteArray directory(6 + 16 * images.size(), '\0');
    qToLittleEndian<quint16>(1, directory.data() + 2);
    qToLittleEndian<quint16>(quint16(images.size()), directory.data() + 4);
    QByteArray data;
    for (qsizetype i = 0; i < images.size(); ++i) {
        const QByteArray png = Encoded(images[i], "PNG");
        char* entry = directory.data() + 6 + 16 * i;
        entry[0] = char(images[i].width() & 0xFF);
        entry[1] = char(images[i].height() & 0xFF);
        qToLittleEndian<quint16>(1, entry + 4);
        qToLittleEndian<quint16>(32, entry + 6);
        qToLittleEndian<quint32>(quint32(png.size()), entry + 8);
        qToLittleEndian<quint32>(quint32(directory.size() + data.size()), entry + 12);
        data += png;
    }
    return directory + data;
}

// A JPEG with an EXIF block that asks for the given orientation.
inline QByteArray JpegWithOrientation(const QImage& image, quint16 orientation)
{
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    QByteArray ifd(2 + 12 + 4, '\0');
    qToLittleEndian<quint16>(1, ifd.data());
    qToLittleEndian<quint16>(0x0112, ifd.data() + 2); // Orientation
    qToLittleEndian<quint16>(3, ifd.data() + 4);      // SHORT
    qToLittleEndian<quint32>(1, ifd.data() + 6);
    qToLittleEndian<quint16>(orientation, ifd.data() + 10);
    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff + ifd;
    QByteArray segment("\xFF\xE1", 2);
    segment += char((exif.size() + 2) >> 8);
    segment += char((exif.size() + 2) & 0xFF);
    segment += exif;
    QByteArray jpeg = Encoded(image, "JPEG", 95);
    return jpeg.insert(2, segment);
}

// An uncompressed TIFF with its directory ahead of its pixels, which form one strip of 8-bit
// samples; photometric 2 is RGB, 5 is CMYK.
inline QByteArray Tiff(quint32 width, quint32 height, quint16 photometric, quint16 samples,
                const QByteArray& pixels)
{
    struct Entry {
        quint16 tag, type;
        quint32 count, value;
    };
    const quint32 entries = 11;
    const quint32 bitsAt = 8 + 2 + entries * 12 + 4;
    const quint32 pixelsAt = bitsAt + 2 * samples;
    const QList<Entry> ifd = {
        {256, 4, 1, width},     {257, 4, 1, height},      {258, 3, samples, bitsAt},
        {259, 3, 1, 1},         {262, 3, 1, photometric}, {273, 4, 1, pixelsAt},
        {277, 3, 1, samples},   {278, 4, 1, height},      {279, 4, 1, width * height * samples},
        {284, 3, 1, 1},         {339, 3, 1, 1},
    };
    QByteArray file("II*\0\x08\0\0\0", 8);
    QByteArray block(2 + entries * 12 + 4, '\0');
    qToLittleEndian<quint16>(quint16(entries), block.data());
    for (quint32 i = 0; i < entries; ++i) {
        char* at = block.data() + 2 + i * 12;
        qToLittleEndian<quint16>(ifd[i].tag, at);
        qToLittleEndian<quint16>(ifd[i].type, at + 2);
        qToLittleEndian<quint32>(ifd[i].count, at + 4);
        if (ifd[i].type == 3 && ifd[i].count == 1)
            qToLittleEndian<quint16>(quint16(ifd[i].value), at + 8);
        else
            qToLittleEndian<quint32>(ifd[i].value, at + 8);
    }
    file += block;
    for (quint16 i = 0; i < samples; ++i)
        file += QByteArray("\x08\0", 2);
    return file + pixels;
}

// The JPEG with the size in its frame header changed, its data left as it was.
inline QByteArray ClaimingSize(QByteArray jpeg, quint16 width, quint16 height)
{
    qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    if (frame < 0)
        frame = jpeg.indexOf(QByteArray("\xFF\xC2", 2));
    if (frame < 0)
        qFatal("no frame header");
    qToBigEndian<quint16>(height, jpeg.data() + frame + 5);
    qToBigEndian<quint16>(width, jpeg.data() + frame + 7);
    return jpeg;
}

inline QByteArray ProgressiveJpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    return bytes;
}

inline quint32 Crc32(QByteArrayView bytes)
{
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// The PNG with the size in its header changed, the header's checksum made to match.
inline QByteArray ClaimingPngSize(QByteArray png, quint32 width, quint32 height)
{
    qToBigEndian<quint32>(width, png.data() + 16);
    qToBigEndian<quint32>(height, png.data() + 20);
    qToBigEndian<quint32>(Crc32(QByteArrayView(png).sliced(12, 17)), png.data() + 29);
    return png;
}

// The start of a Windows bitmap: file header, 40-byte information header and, up to 8 bits a
// pixel, a grey palette; the pixels are to follow.
inline QByteArray BitmapHeader(qint32 width, qint32 height, quint16 depth, quint32 compression = 0)
{
    const int colours = depth <= 8 ? 1 << depth : 0;
    QByteArray header(14 + 40 + 4 * colours, '\0');
    char* at = header.data();
    at[0] = 'B';
    at[1] = 'M';
    qToLittleEndian<quint32>(quint32(header.size()), at + 10);
    qToLittleEndian<quint32>(40, at + 14);
    qToLittleEndian<qint32>(width, at + 18);
    qToLittleEndian<qint32>(height, at + 22);
    qToLittleEndian<quint16>(1, at + 26);
    qToLittleEndian<quint16>(depth, at + 28);
    qToLittleEndian<quint32>(compression, at + 30);
    for (int i = 0; i < colours; ++i) {
        const char grey = char(i * 255 / (colours - 1));
        at[54 + 4 * i] = at[54 + 4 * i + 1] = at[54 + 4 * i + 2] = grey;
    }
    return header;
}

// A JPEG with the given segments put in right after its start marker.
inline QByteArray WithSegmentsAhead(QByteArray jpeg, const QByteArray& segments)
{
    return jpeg.insert(2, segments);
}

// A comment segment of the given length (counting its two length bytes), filled with zeros.
inline QByteArray Comment(int length)
{
    QByteArray segment("\xFF\xFE", 2);
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    return segment + QByteArray(length - 2, '\0');
}

// A temporary folder, made afresh for each test, and the calls that load and save through a
// control there.
class ImageFolderFixture {
protected:
    std::unique_ptr<QTemporaryDir> m_dir;

    void MakeFolder() { m_dir = std::make_unique<QTemporaryDir>(); }
    void DropFolder() { m_dir.reset(); }

    QString Path(const QString& name) const { return m_dir->filePath(name); }

    QString WriteBytes(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Path(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write fixture %s", qPrintable(name));
        return file.fileName();
    }

    // The bytes, then zeros up to length, kept sparse so that a file of any length costs nothing.
    QString WriteSparse(const QString& name, const QByteArray& head, qint64 length) const
    {
        const QString path = WriteBytes(name, head);
        if (!QFile::resize(path, length))
            qFatal("cannot lengthen fixture %s", qPrintable(name));
        return path;
    }

    QString WriteImage(const QString& name, const QImage& image, const char* format) const
    {
        return WriteBytes(name, Encoded(image, format, 95));
    }

    QStringList Entries() const
    {
        return QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                             | QDir::NoDotAndDotDot, QDir::Name);
    }

    static long Code(CImageControl& control, const QString& path)
    {
        return control.GetFormatFromExtension(QFileInfo(path).suffix());
    }

    // Empty when the file was loaded or saved, else the control's error text.
    static QString LoadError(CImageControl& control, const QString& path)
    {
        return control.LoadImageFile(path, Code(control, path)) ? QString()
                                                                 : control.GetLastErrorText();
    }

    static QString SaveError(CImageControl& control, const QString& path)
    {
        return control.SaveImageFile(path, Code(control, path)) ? QString()
                                                                 : control.GetLastErrorText();
    }

    // Saves the control's image under name in the test folder; the image Qt reads back, or a
    // null image (with the control's reason in the log) when the save failed.
    QImage Saved(CImageControl& control, const QString& name) const
    {
        const QString error = SaveError(control, Path(name));
        if (!error.isEmpty())
            qWarning("%s", qPrintable(error));
        return error.isEmpty() ? QImage(Path(name)) : QImage();
    }

    // Loads, applies the edit and writes the result as PNG; the image Qt reads back.
    QImage Edited(const QImage& source, const std::function<void(CImageControl&)>& edit)
    {
        const QString in = WriteImage(QStringLiteral("in.png"), source, "PNG");
        CImageControl control;
        if (!control.LoadImageFile(in, Code(control, in)))
            return {};
        edit(control);
        const QString out = Path(QStringLiteral("out.png"));
        QFile::remove(out);
        if (!control.SaveImageFile(out, Code(control, out)))
            return {};
        return QImage(out);
    }
};
