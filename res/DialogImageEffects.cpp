#include "res/resource.h"
#include "platform/DialogTemplate.h"

// Page 3: effects, JPEG quality, naming and output format.
extern const DialogTemplate kDialogImageEffects = {IDD_IMAGEEFFECTS, "", 520, 250, {
    {IDC_SIDE_PICTURE_3, ControlKind::Picture, "", 7, 0, 110, 274, Notify, IDB_SIDEPICTURE},
}};
