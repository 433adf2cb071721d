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
    bool tooShort = false; // its data is far too short for its size (see below)
};

// The size in a Windows bitmap's header; nothing when the header is damaged.
std::optional<ImageHeader> ReadBmpHeader(QByteArrayView file);
// The largest picture of an icon, with the size it decodes to: a picture stored as PNG has the
// PNG's own size, whatever the directory lists. Nothing when the icon is damaged.
std::optional<ImageHeader> ReadIconDirectory(const ImageFile& file);

// The fewest bytes that a genuine file can hold an image of its header's size in. Each format's
// coder has a limit to how far it compresses, so a small file that claims a huge image is damaged
// and is refused before its decoder reserves memory and time for that size. 0 when the header
// sets no such bound.
qint64 LeastJpegBytes(const ImageFile& file);
qint64 LeastPngBytes(QByteArrayView file);
qint64 LeastBmpBytes(QByteArrayView file);
