/*
 * Holds the input list's context menu as a table and returns it by its IDR id; entries with id 0
 * and no text lie between the four commands.
 */
#include "res/Templates.h"

#include "res/resource.h"

#include <QtGlobal>

namespace {
// The input list's context menu.
const MenuTemplate kListMenu = {IDR_LISTMENU, " ", {
    {ID_MENU_ADDFOLDER, "Add &Folder"},
    {0, nullptr},
    {ID_MENU_ADDIMAGES, "Add &Images"},
    {0, nullptr},
    {ID_MENU_REMOVE, "&Remove"},
    {0, nullptr},
    {ID_MENU_REMOVEALL, "Remove &All"},
}};
} // namespace

const MenuTemplate& MenuResource(int id)
{
    switch (id) {
    case IDR_LISTMENU:
        return kListMenu;
    }
    // An id with no case ends the program through qFatal.
    qFatal("no menu %d", id);
}
