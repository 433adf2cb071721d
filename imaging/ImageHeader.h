#pragma once
#include <QByteArrayView>
#include <optional>

// The size of an image as its file's header gives it, read without decoding any pixels.
struct ImageHeader {
    long width = 0;
    long height = 0;
    int page = 0; // the image of a file that holds several, counted from 0
};

// The size in a Windows bitmap's header; nothing when the header is damaged.
std::optional<ImageHeader> ReadBmpHeader(QByteArrayView file);
// The largest image listed in an icon's directory; nothing when the directory is damaged.
std::optional<ImageHeader> ReadIconDirectory(QByteArrayView file);
