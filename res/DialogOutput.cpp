#include "res/resource.h"
#include "platform/DialogTemplate.h"

// Page 4: the run.
extern const DialogTemplate kDialogOutput = {IDD_OUTPUT, "", 520, 250, {
    {IDC_LIST_RESULTS, ControlKind::ListView, "", 132, 17, 374, 192, Border | SingleSel | ShowSelAlways},
    {IDC_STATIC_OUTPUT_LOCATION, ControlKind::Static, "Output Folder Location :", 135, 225, 72, 8, Group},
    {IDC_FOLDER_LINK, ControlKind::PushButton, "Saving", 213, 224, 262, 27, TabStop},
    {IDC_SIDE_PICTURE_4, ControlKind::Picture, "", 7, 0, 110, 274, Notify, IDB_SIDEPICTURE},
    {IDC_AXIMAGE_OUTPUT, ControlKind::Custom, "", 7, 199, 110, 53, TabStop},
}};
