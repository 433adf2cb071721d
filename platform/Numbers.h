#pragma once
#include <QString>

// Reads a whole decimal number the way the C run time's _wtoi does: leading blanks are skipped,
// an optional sign and the digits after it count, anything after them is ignored, and a text
// without leading digits reads as 0. Values beyond the int range stop at its limits.
int WToI(const QString& text);
