#include "res/resource.h"
#include "platform/DialogTemplate.h"

// The About box.
extern const DialogTemplate kDialogAbout = {IDD_ABOUTBOX, "About Tarnwick", 251, 198, {
    {IDOK, ControlKind::DefPushButton, "OK", 101, 180, 50, 14, TabStop},
}};
