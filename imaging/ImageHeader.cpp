#include "imaging/ImageHeader.h"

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

std::optional<ImageHeader> ReadIconDirectory(QByteArrayView file)
{
    constexpr qsizetype kEntriesAt = 6;
    constexpr qsizetype kEntrySize = 16;
    if (file.size() < kEntriesAt)
        return std::nullopt;
    const int count = Word(file, 4);
    if (count < 1 || file.size() < kEntriesAt + count * kEntrySize)
        return std::nullopt;
    std::optional<ImageHeader> largest;
    int largestDepth = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = kEntriesAt + i * kEntrySize;
        // A side of 0 stands for 256.
        const long width = quint8(file[entry]) == 0 ? 256 : quint8(file[entry]);
        const long height = quint8(file[entry + 1]) == 0 ? 256 : quint8(file[entry + 1]);
        const int depth = Word(file, entry + 6);
        const long area = width * height;
        const long largestArea = largest ? largest->width * largest->height : 0;
        // Of two images of one size, the one with more colours.
        if (area > largestArea || (area == largestArea && depth > largestDepth)) {
            largest = ImageHeader{width, height, i};
            largestDepth = depth;
        }
    }
    return largest;
}
