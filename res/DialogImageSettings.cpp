#include "res/resource.h"
#include "platform/DialogTemplate.h"

// Page 2: size, flip and rotation.
extern const DialogTemplate kDialogImageSettings = {IDD_IMAGESETTINGS, "", 520, 250, {
    {IDC_SIDE_PICTURE_2, ControlKind::Picture, "", 7, 0, 110, 274, Notify, IDB_SIDEPICTURE},
}};
