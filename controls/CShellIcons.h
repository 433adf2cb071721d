#pragma once
#include <QString>

class CImageList;

// The desktop's file icons for the program's lists: one shared list of small icons, and the index
// in it of the icon that belongs to a file, judged by its name alone (the file is never opened).
// The lists show small icons only, so both sizes answer from that one list.
class CShellIcons {
public:
    // The shared list; it belongs to the desktop side of the program and is never destroyed.
    CImageList* GetSystemImageList(bool small);
    // The index of the icon for a file of that name. Safe to call from any thread.
    int GetIconIndex(const QString& name, bool small);
};
