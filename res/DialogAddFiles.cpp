#include "res/resource.h"
#include "platform/DialogTemplate.h"

// Page 1: the input list and the output location.
extern const DialogTemplate kDialogAddFiles = {IDD_ADDFILES, "", 520, 250, {
    {IDC_LIST_FILES, ControlKind::ListView, "", 131, 38, 307, 142,
     Border | Group | TabStop | SingleSel | ShowSelAlways | AcceptFiles},
    {IDC_ADD_FOLDER, ControlKind::PushButton, "Add &Folder", 449, 38, 60, 18, TabStop},
    {IDC_ADD_IMAGES, ControlKind::PushButton, "Add &Images", 449, 79, 60, 18, TabStop},
    {IDC_REMOVE, ControlKind::PushButton, "&Remove", 449, 120, 60, 18, TabStop},
    {IDC_REMOVE_ALL, ControlKind::PushButton, "Remove &All", 449, 161, 60, 18, TabStop},
    {IDC_STATIC, ControlKind::GroupBox, "Select output location", 121, 196, 398, 48},
    {IDC_EDIT_OUTPUT, ControlKind::Edit, "", 131, 214, 307, 14, Border | TabStop | AutoHScroll},
    {IDC_BROWSE, ControlKind::PushButton, "&Browse", 449, 212, 60, 18, TabStop},
    {IDC_SET_VIEW, ControlKind::PushButton, "&Set View", 131, 5, 60, 18, TabStop},
    {IDC_SIDE_PICTURE_1, ControlKind::Picture, "", 7, 0, 110, 274, Notify, IDB_SIDEPICTURE},
    {IDC_AXIMAGE_INPUT, ControlKind::Custom, "Image", 10, 205, 105, 40, TabStop},
}};
