#include "imaging/ImageHeader.h"

#include "imaging/ImageFile.h"

#include <QtEndian>

#include <cstdlib>

namespace {

quint16 Word(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

qint32 Long(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<qint32>(bytes.data() + at);
}

quint32 BigLong(QByteArrayView bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.data() + at);
}

const QByteArrayView kPngSignature("\x89PNG\r\n\x1A\n", 8);
// The signature, then the IHDR chunk's length, type and 13 bytes of data.
constexpr qsizetype kPngHeaderBytes = 8 + 8 + 13;

// Deflate turns at most 258 bytes into one code of at least two bits, and a stream into no less
// than one byte in 1032.
constexpr qint64 kDeflateRatio = 1032;

} // namespace

std::optional<ImageHeader> ReadBmpHeader(QByteArrayView file)
{
    constexpr qsizetype kInfoAt = 14; // after the file header
    if (file.size() < kInfoAt + 12)
        return std::nullopt;
    const qint32 infoSize = Long(file, kInfoAt);
    ImageHeader header;
    if (infoSize == 12) {
        // The old OS/2 header, with 16-bit sides.
        header.width = Word(file, kInfoAt + 4);
        header.height = Word(file, kInfoAt + 6);
    } else if (infoSize >= 16 && infoSize <= 1024) {
        header.width = Long(file, kInfoAt + 4);
        // A negative height marks rows stored top to bottom.
        header.height = std::labs(static_cast<long>(Long(file, kInfoAt + 8)));
    } else {
        return std::nullopt;
    }
    if (header.width < 1 || header.height < 1)
        return std::nullopt;
    return header;
}

std::optional<ImageHeader> ReadIconDirectory(const ImageFile& file)
{
    constexpr qsizetype kEntriesAt = 6;
    constexpr qsizetype kEntrySize = 16;
    const QByteArrayView head(file.Head());
    if (head.size() < kEntriesAt)
        return std::nullopt;
    const int count = Word(head, 4);
    if (count < 1 || head.size() < kEntriesAt + count * kEntrySize)
        return std::nullopt;
    std::optional<ImageHeader> largest;
    int largestDepth = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = kEntriesAt + i * kEntrySize;
        // A side of 0 stands for 256.
        long width = quint8(head[entry]) == 0 ? 256 : quint8(head[entry]);
        long height = quint8(head[entry + 1]) == 0 ? 256 : quint8(head[entry + 1]);
        const int depth = Word(head, entry + 6);
        const qint64 bytes = qFromLittleEndian<quint32>(head.data() + entry + 8);
        const qint64 offset = qFromLittleEndian<quint32>(head.data() + entry + 12);
        const QByteArray picture = file.Read(offset, kPngHeaderBytes);
        bool tooShort = false;
        if (picture.startsWith(kPngSignature)) {
            if (picture.size() < kPngHeaderBytes)
                return std::nullopt;
            tooShort = bytes < LeastPngBytes(picture);
            width = BigLong(picture, 16);
            height = BigLong(picture, 20);
            if (width < 1 || height < 1)
                return std::nullopt;
        }
        const long long area = static_cast<long long>(width) * height;
        const long long largestArea =
            largest ? static_cast<long long>(largest->width) * largest->height : 0;
        // Of two pictures of one size, the one with more colours.
        if (area > largestArea || (area == largestArea && depth > largestDepth)) {
            largest = ImageHeader{width, height, i, tooShort};
            largestDepth = depth;
        }
    }
    return largest;
}

qint64 LeastJpegBytes(const ImageFile& file)
{
    // Walks the segments up to the frame header. Every Huffman-coded scan spends at least one
    // bit on each 8 x 8 block; arithmetic coding has no such floor.
    // Real files put a few dozen segments before the frame; a file of countless tiny ones is
    // left to the decoder rather than walked to its end.
    constexpr int kMaxSegments = 4096;
    qint64 at = 2;
    for (int segment = 0; segment < kMaxSegments && at + 4 <= file.Size(); ++segment) {
        const QByteArray marker = file.Read(at, 4);
        if (marker.size() < 4 || quint8(marker[0]) != 0xFF)
            return 0;
        const int code = quint8(marker[1]);
        if (code == 0xFF) { // fill byte
            ++at;
            continue;
        }
        const bool frame = code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8
            && code != 0xCC;
        if (frame) {
            const QByteArray header = file.Read(at + 4, 5);
            if (header.size() < 5)
                return 0;
            const qint64 height = qFromBigEndian<quint16>(header.constData() + 1);
            const qint64 width = qFromBigEndian<quint16>(header.constData() + 3);
            const bool arithmetic = code >= 0xC9;
            if (arithmetic)
                return 0;
            return ((width + 7) / 8) * ((height + 7) / 8) / 8;
        }
        if (code == 0xDA || code == 0xD9) // scan or end before any frame
            return 0;
        const int length = qFromBigEndian<quint16>(marker.constData() + 2);
        if (length < 2)
            return 0;
        at += 2 + length;
    }
    return 0;
}

qint64 LeastPngBytes(QByteArrayView file)
{
    if (file.size() < kPngHeaderBytes || !file.startsWith(kPngSignature))
        return 0;
    const qint64 width = BigLong(file, 16);
    const qint64 height = BigLong(file, 20);
    const int depth = quint8(file[24]);
    const int colourType = quint8(file[25]);
    int samples = 1; // grey, or a palette index
    if (colourType == 2)
        samples = 3;
    else if (colourType == 4)
        samples = 2;
    else if (colourType == 6)
        samples = 4;
    // Each row is a filter byte and its samples, all deflated.
    const qint64 rowBytes = 1 + (width * samples * depth + 7) / 8;
    return rowBytes * height / kDeflateRatio;
}

qint64 LeastBmpBytes(QByteArrayView file)
{
    constexpr qsizetype kInfoAt = 14;
    const std::optional<ImageHeader> header = ReadBmpHeader(file);
    if (!header || file.size() < kInfoAt + 16)
        return 0;
    const bool os2 = Long(file, kInfoAt) == 12;
    const int depth = Word(file, kInfoAt + (os2 ? 10 : 14));
    const qint32 compression = os2 || file.size() < kInfoAt + 20 ? 0 : Long(file, kInfoAt + 16);
    // Run-length coded pixels can skip whole rows; only plain rows have a size to check.
    constexpr qint32 kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;
    if (compression != kRgb && compression != kBitFields && compression != kAlphaBitFields)
        return 0;
    const qint64 rowBytes = (qint64(header->width) * depth + 31) / 32 * 4;
    return qint64(qFromLittleEndian<quint32>(file.data() + 10)) + rowBytes * header->height;
}
