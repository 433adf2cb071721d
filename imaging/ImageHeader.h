#pragma once
#include <QByteArrayView>
#include <QtGlobal>
#include <optional>

class ImageFile;

// The size of an image as its file's header gives it, read without decoding any pixels.
struct ImageHeader {
    long width = 0;
    long height = 0;
    int page = 0; // the image of a file that holds several, counted from 0
    // The bytes a pixel takes while Qt holds the decoded picture, a converted copy included.
    int decodedBytesPerPixel = 4;
    bool tooShort = false; // its data is far too short for its size (see below)
};

// The size in a Windows bitmap's header; nothing when the header is damaged or its depth is one
// that no bitmap has.
std::optional<ImageHeader> ReadBmpHeader(QByteArrayView file);
// The largest picture of an icon, with the size it decodes to: a picture stored as PNG has the
// PNG's own size, whatever the directory lists. Nothing when the icon is damaged.
std::optional<ImageHeader> ReadIconDirectory(const ImageFile& file);

// What a JPEG's markers tell without decoding: the claimed size, how much scan data there is to
// back it, and what the decoder will hold in memory.
struct JpegLayout {
    long width = 0;
    long height = 0;
    // Progressive, or a first scan with only some of the components: the decoder then keeps
    // every coefficient of the image until the last scan.
    bool decodedWhole = false;
    qint64 coefficientBytes = 0; // what it keeps then
    // Bytes of entropy-coded scan data, counted until they pass leastScanBytes.
    qint64 scanBytes = 0;
    // Huffman coding spends at least one bit on every 8 x 8 block; arithmetic coding has no such
    // floor (0).
    qint64 leastScanBytes = 0;
    bool ended = false; // an end-of-image marker follows the scans
};

// Walks every marker segment and every scan; nothing when no frame header comes before the end.
// The walk reads each byte at most once, so a file of countless tiny segments costs no more than
// its size.
std::optional<JpegLayout> ReadJpegLayout(const ImageFile& file);

// The fewest bytes that a genuine file can hold an image of its header's size in. Each format's
// coder has a limit to how far it compresses, so a small file that claims a huge image is damaged
// and is refused before its decoder reserves memory and time for that size. 0 when the header
// sets no such bound.
qint64 LeastPngBytes(QByteArrayView file);
qint64 LeastBmpBytes(QByteArrayView file);
// An interlaced PNG is decoded whole, not row by row.
bool IsInterlacedPng(QByteArrayView file);
