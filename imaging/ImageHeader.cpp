#include "imaging/ImageHeader.h"

#include "imaging/ImageFile.h"

#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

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

// Headers are untrusted: a product of their numbers stops at the largest value rather than wrap.
qint64 Product(qint64 a, qint64 b)
{
    qint64 product = 0;
    return __builtin_mul_overflow(a, b, &product) ? std::numeric_limits<qint64>::max() : product;
}

const QByteArrayView kPngSignature("\x89PNG\r\n\x1A\n", 8);
// The signature, then the IHDR chunk's length, type and 13 bytes of data.
constexpr qsizetype kPngHeaderBytes = 8 + 8 + 13;
// PNG's own limit for a side.
constexpr quint32 kMaxPngSide = 0x7FFFFFFF;

// Deflate turns at most 258 bytes into one code of at least two bits, and a stream into no less
// than one byte in 1032.
constexpr qint64 kDeflateRatio = 1032;

constexpr qsizetype kBmpInfoAt = 14; // after the file header

// The depths that bitmap readers know.
bool IsBmpDepth(int depth)
{
    return depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
}

// Palette pictures are decoded to one byte a pixel and converted to four.
int DecodedBytesPerPixel(int depth)
{
    return depth <= 8 ? 5 : 4;
}

// The bytes of a file read front to back in large pieces, so that a walk over many small
// segments or a long scan costs few reads.
class ByteCursor {
public:
    explicit ByteCursor(const ImageFile& file)
        : m_file(file)
    {
    }

    // The byte at position; -1 past the end.
    int At(qint64 position)
    {
        if (!Holds(position) && !Fetch(position))
            return -1;
        return quint8(m_chunk[position - m_start]);
    }

    // The position of the next 0xFF byte from position on; the file's size when there is none.
    qint64 NextFF(qint64 position)
    {
        while (Holds(position) || Fetch(position)) {
            const char* from = m_chunk.constData() + (position - m_start);
            const qint64 left = m_start + m_chunk.size() - position;
            if (const void* found = std::memchr(from, 0xFF, size_t(left)))
                return position + (static_cast<const char*>(found) - from);
            position += left;
        }
        return m_file.Size();
    }

private:
    static constexpr qint64 kChunk = 64 * 1024;

    bool Holds(qint64 position) const
    {
        return position >= m_start && position < m_start + m_chunk.size();
    }

    bool Fetch(qint64 position)
    {
        m_start = position;
        m_chunk = m_file.Read(position, kChunk);
        return !m_chunk.isEmpty();
    }

    const ImageFile& m_file;
    qint64 m_start = 0;
    QByteArray m_chunk;
};

// Start-of-frame markers; 0xC4, 0xC8 and 0xCC in their range are other segments.
bool IsJpegFrame(int code)
{
    return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

// Reads the frame header whose data starts at body into layout.
bool ReadJpegFrame(ByteCursor& bytes, qint64 body, int length, int code, JpegLayout& layout,
                   int& components)
{
    const auto word = [&](qint64 at) { return bytes.At(at) << 8 | bytes.At(at + 1); };
    components = bytes.At(body + 5);
    if (components < 1 || length < 8 + 3 * components || bytes.At(body + 5 + 3 * components) < 0)
        return false;
    layout.height = word(body + 1);
    layout.width = word(body + 3);
    int hMax = 1;
    int vMax = 1;
    for (int i = 0; i < components; ++i) {
        const int factors = bytes.At(body + 6 + 3 * i + 1);
        hMax = std::max(hMax, factors >> 4);
        vMax = std::max(vMax, factors & 0x0F);
    }
    // The decoder keeps 64 coefficients of two bytes for every block of every component, each
    // row and column of blocks rounded up to whole units of the component's sampling.
    for (int i = 0; i < components; ++i) {
        const int factors = bytes.At(body + 6 + 3 * i + 1);
        const qint64 h = std::max(1, factors >> 4);
        const qint64 v = std::max(1, factors & 0x0F);
        const qint64 across = (layout.width * h + hMax - 1) / hMax;
        const qint64 down = (layout.height * v + vMax - 1) / vMax;
        const qint64 blocksAcross = ((across + 7) / 8 + h - 1) / h * h;
        const qint64 blocksDown = ((down + 7) / 8 + v - 1) / v * v;
        layout.coefficientBytes += blocksAcross * blocksDown * 64 * 2;
    }
    const bool arithmetic = code >= 0xC9;
    const bool progressive = code == 0xC2 || code == 0xC6 || code == 0xCA || code == 0xCE;
    layout.decodedWhole = progressive;
    layout.leastScanBytes =
        arithmetic ? 0 : (layout.width + 7) / 8 * ((layout.height + 7) / 8) / 8;
    return true;
}

} // namespace

std::optional<ImageHeader> ReadBmpHeader(QByteArrayView file)
{
    if (file.size() < kBmpInfoAt + 12)
        return std::nullopt;
    const qint32 infoSize = Long(file, kBmpInfoAt);
    ImageHeader header;
    int depth = 0;
    if (infoSize == 12) {
        // The old OS/2 header, with 16-bit sides.
        header.width = Word(file, kBmpInfoAt + 4);
        header.height = Word(file, kBmpInfoAt + 6);
        depth = Word(file, kBmpInfoAt + 10);
    } else if (infoSize >= 16 && infoSize <= 1024 && file.size() >= kBmpInfoAt + 16) {
        header.width = Long(file, kBmpInfoAt + 4);
        // A negative height marks rows stored top to bottom.
        header.height = std::labs(static_cast<long>(Long(file, kBmpInfoAt + 8)));
        depth = Word(file, kBmpInfoAt + 14);
    } else {
        return std::nullopt;
    }
    if (header.width < 1 || header.height < 1 || !IsBmpDepth(depth))
        return std::nullopt;
    header.decodedBytesPerPixel = DecodedBytesPerPixel(depth);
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
        int decodedBytesPerPixel = DecodedBytesPerPixel(depth);
        if (picture.startsWith(kPngSignature)) {
            if (picture.size() < kPngHeaderBytes)
                return std::nullopt;
            const quint32 pngWidth = BigLong(picture, 16);
            const quint32 pngHeight = BigLong(picture, 20);
            if (pngWidth < 1 || pngHeight < 1 || pngWidth > kMaxPngSide || pngHeight > kMaxPngSide)
                return std::nullopt;
            width = long(pngWidth);
            height = long(pngHeight);
            tooShort = bytes < LeastPngBytes(picture);
            // Sixteen-bit samples are decoded to eight bytes a pixel, palettes and grey to one.
            const int pngDepth = quint8(picture[24]);
            const int colourType = quint8(picture[25]);
            decodedBytesPerPixel = pngDepth == 16 ? 12 : (colourType == 0 || colourType == 3) ? 5 : 4;
        }
        // Sides are below 2^31, so the areas fit.
        const qint64 area = qint64(width) * height;
        const qint64 largestArea = largest ? qint64(largest->width) * largest->height : 0;
        // Of two pictures of one size, the one with more colours.
        if (area > largestArea || (area == largestArea && depth > largestDepth)) {
            largest = ImageHeader{width, height, i, decodedBytesPerPixel, tooShort};
            largestDepth = depth;
        }
    }
    return largest;
}

std::optional<JpegLayout> ReadJpegLayout(const ImageFile& file)
{
    ByteCursor bytes(file);
    const qint64 size = file.Size();
    if (bytes.At(0) != 0xFF || bytes.At(1) != 0xD8)
        return std::nullopt;
    // Past the floor, the rest of the scans need not be walked when the file closes as a JPEG
    // does: scan data never holds that marker.
    const bool closes = file.Read(size - 2, 2) == QByteArrayView("\xFF\xD9", 2);
    JpegLayout layout;
    int components = 0;
    int firstScanComponents = 0;
    bool inScan = false;
    qint64 at = 2;
    while (!(firstScanComponents > 0 && closes && layout.scanBytes >= layout.leastScanBytes)) {
        const qint64 mark = bytes.NextFF(at);
        if (inScan)
            layout.scanBytes += mark - at;
        qint64 next = mark + 1;
        int code = bytes.At(next);
        while (code == 0xFF) // fill bytes
            code = bytes.At(++next);
        if (code < 0)
            break; // the end of the file, with no end marker
        if (code == 0x00 || (code >= 0xD0 && code <= 0xD7)) {
            // A stuffed 0xFF or a restart marker: part of a scan's data; elsewhere, stray bytes
            // that decoders pass over.
            if (inScan)
                layout.scanBytes += next + 1 - mark;
            at = next + 1;
            continue;
        }
        inScan = false;
        if (code == 0xD9) {
            layout.ended = true;
            break;
        }
        if (code == 0xD8 || code == 0x01) { // markers without a length
            at = next + 1;
            continue;
        }
        const int high = bytes.At(next + 1);
        const int low = bytes.At(next + 2);
        if (low < 0)
            break;
        const int length = high << 8 | low;
        if (length < 2)
            return std::nullopt;
        const qint64 body = next + 3;
        if (IsJpegFrame(code) && components == 0
            && !ReadJpegFrame(bytes, body, length, code, layout, components))
            return std::nullopt;
        if (code == 0xDA) {
            if (components == 0)
                return std::nullopt; // a scan before any frame
            if (firstScanComponents == 0)
                firstScanComponents = std::max(1, bytes.At(body));
            inScan = true;
        }
        at = next + 1 + length;
    }
    if (components == 0 || firstScanComponents == 0)
        return std::nullopt;
    if (!layout.ended && closes)
        layout.ended = true;
    if (firstScanComponents < components)
        layout.decodedWhole = true;
    return layout;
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
    return Product(rowBytes, height) / kDeflateRatio;
}

qint64 LeastBmpBytes(QByteArrayView file)
{
    const std::optional<ImageHeader> header = ReadBmpHeader(file);
    if (!header || file.size() < kBmpInfoAt + 16)
        return 0;
    const bool os2 = Long(file, kBmpInfoAt) == 12;
    const int depth = Word(file, kBmpInfoAt + (os2 ? 10 : 14));
    const qint32 compression =
        os2 || file.size() < kBmpInfoAt + 20 ? 0 : Long(file, kBmpInfoAt + 16);
    // Run-length coded pixels can skip whole rows; only plain rows have a size to check.
    constexpr qint32 kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;
    if (compression != kRgb && compression != kBitFields && compression != kAlphaBitFields)
        return 0;
    const qint64 rowBytes = (qint64(header->width) * depth + 31) / 32 * 4;
    const qint64 pixels = Product(rowBytes, header->height);
    const qint64 offset = qFromLittleEndian<quint32>(file.data() + 10);
    return pixels > std::numeric_limits<qint64>::max() - offset ? pixels : offset + pixels;
}

bool IsInterlacedPng(QByteArrayView file)
{
    constexpr qsizetype kInterlaceAt = kPngHeaderBytes - 1;
    return file.size() >= kPngHeaderBytes && file.startsWith(kPngSignature)
        && quint8(file[kInterlaceAt]) != 0;
}
