#include "res/resource.h"
#include "platform/DialogTemplate.h"

// The look chooser.
extern const DialogTemplate kDialogSetView = {IDD_SETVIEW, "Set View", 269, 87, {
    {IDOK, ControlKind::DefPushButton, "OK", 78, 60, 50, 14, TabStop},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 141, 60, 50, 14, TabStop},
    {IDC_COMBO_LOOK, ControlKind::ComboList, "", 31, 23, 208, 30, TabStop | Sorted | VScroll},
}};
