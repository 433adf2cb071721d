#pragma once
#include <QIcon>
#include <QPixmap>

// Pictures of the program's own resources, by their numeric id (":/res/bitmapN.png",
// ":/res/iconN.png"). A missing picture gives a null pixmap or icon.
QPixmap LoadBitmap(int id);
QIcon LoadIcon(int id);
