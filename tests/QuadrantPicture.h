#pragma once
// Test pictures of four coloured quadrants, so that a flip or a turn shows in the corners.

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

inline const QColor kTopLeft(255, 0, 0);
inline const QColor kTopRight(0, 255, 0);
inline const QColor kBottomLeft(0, 0, 255);
inline const QColor kBottomRight(255, 255, 0);

inline bool WriteQuadrantPicture(const QString& path, QSize size, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const bool right = x >= size.width() / 2;
            const bool bottom = y >= size.height() / 2;
            image.setPixelColor(x, y, bottom ? (right ? kBottomRight : kBottomLeft) : (right ? kTopRight : kTopLeft));
        }
    return image.save(path, format);
}
