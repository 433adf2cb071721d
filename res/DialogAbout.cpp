#include "res/resource.h"
#include "platform/DialogTemplate.h"

// The About box: everything lies on the background picture.
extern const DialogTemplate kDialogAbout = {IDD_ABOUTBOX, "About Tarnwick", 251, 198, {
    {IDC_STATIC, ControlKind::Picture, "", 0, 0, 251, 212, StyleNone, IDB_ABOUTBACKGROUND},
    {IDC_STATIC, ControlKind::Static, "Tarnwick", 82, 47, 86, 8, NoPrefix | Centered},
    {IDC_STATIC_VERSION, ControlKind::Static, "Version 12.07.01", 98, 57, 55, 8, Centered},
    {IDC_STATIC, ControlKind::Static, "\xC2\xA9 2012 The Tarnwick authors", 56, 95, 139, 8, Centered},
    {IDC_LINK_WEBSITE, ControlKind::Static, "https://tarnwick.example.org/", 63, 123, 126, 17, Centered},
    {IDC_LINK_SUPPORT, ControlKind::Static, "support@tarnwick.example.org", 69, 142, 114, 17, Centered},
    {IDC_LINK_SALES, ControlKind::Static, "sales@tarnwick.example.org", 71, 160, 109, 17, Centered},
    {IDOK, ControlKind::DefPushButton, "OK", 101, 180, 50, 14, TabStop},
}};
