#include "res/resource.h"
#include "platform/DialogTemplate.h"

// Page 1: the input list and the output location.
extern const DialogTemplate kDialogAddFiles = {IDD_ADDFILES, "", 520, 250, {
    {IDC_SIDE_PICTURE_1, ControlKind::Picture, "", 7, 0, 110, 274, Notify, IDB_SIDEPICTURE},
}};
