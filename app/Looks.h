#pragma once
#include <QRgb>
#include <QString>

class QPalette;

// The looks the whole program can be drawn in, by index 0 to 6. Index 5 is in force at start;
// nothing of the choice is kept between starts.
constexpr int kLookCount = 7;
constexpr int kStartupLook = 5;

// How a look draws its controls. The Office drawing serves four looks, each with its own colours.
enum class LookDrawing {
    Gradient, // soft gradient buttons with a warm hot state
    Classic,  // bevelled three-dimensional controls
    Office,   // glassy rounded buttons, amber when hot
    Carbon,   // dark and flat
};

// The colours of one look.
struct LookColours {
    QRgb window;          // dialogs and pages
    QRgb text;            // text on them
    QRgb base;            // edits and lists
    QRgb baseText;
    QRgb alternateBase;   // every other row of a list
    QRgb buttonTop;       // a button's face runs from top to bottom
    QRgb buttonBottom;
    QRgb buttonText;
    QRgb border;          // button frames
    QRgb hotTop;          // a button under the mouse
    QRgb hotBottom;
    QRgb hotBorder;
    QRgb highlight;       // selection, default button and focus
    QRgb highlightedText;
    QRgb link;
    QRgb toolTip;
    QRgb toolTipText;
};

struct Look {
    const char* name; // as the chooser lists it
    LookDrawing drawing;
    LookColours colours;
};

// The look with that index; index must be 0 to kLookCount - 1.
const Look& LookAt(int index);

// What a look hands to the application: its palette and its style sheet.
QPalette LookPalette(const Look& look);
QString LookStyleSheet(const Look& look);

// Makes look number index the one that every window, dialog, message box and tooltip of the
// program is drawn in; any other index changes nothing.
void MakeLookDefault(int index);
