#pragma once
#include <vector>

class QMenu;
class QPoint;
class QWidget;

// A menu kept as data: one popup and its entries, in order; an entry with id 0 is a separator.
struct MenuItemTemplate {
    int id;
    const char* text;
};

struct MenuTemplate {
    int id;
    const char* popupText;
    std::vector<MenuItemTemplate> items;
};

// Shows the popup at a screen point and returns at once. The menu deletes itself when it closes;
// a chosen entry posts its command to owner.
QMenu* TrackPopupMenu(const MenuTemplate& menu, const QPoint& screenPoint, QWidget* owner, QWidget* parent);
