#include "res/resource.h"
#include "platform/DialogTemplate.h"

// Page 4: the run.
extern const DialogTemplate kDialogOutput = {IDD_OUTPUT, "", 520, 250, {
    {IDC_SIDE_PICTURE_4, ControlKind::Picture, "", 7, 0, 110, 274, Notify, IDB_SIDEPICTURE},
}};
