/*
 * Defines the size and orientation page as a table of controls with ids, kinds, captions,
 * positions and sizes in dialog units, and style flags; DialogResource returns it for
 * IDD_IMAGESETTINGS. Labels and group boxes share IDC_STATIC, while every control that code or
 * tests must reach has its own id. The percent, width, height and degrees edits each have their
 * UpDown control directly to the right in the same row.
 */
#include "res/resource.h"
#include "platform/DialogTemplate.h"

namespace {
// Shared by the percent, width, height and degrees edits.
constexpr unsigned kNumberEdit = Border | AutoHScroll | TabStop | Number;
// Shared by the flip, rotation and policy drop lists.
constexpr unsigned kList = VScroll | TabStop | Sorted;
} // namespace

// Page 2: size, flip and rotation. A label may be a little wider than its text needs in the
// classic dialog font, so that it shows whole in ours.
extern const DialogTemplate kDialogImageSettings = {IDD_IMAGESETTINGS, "", 520, 250, {
    {IDC_STATIC, ControlKind::GroupBox, "Image Settings", 154, 5, 325, 244, Centered},
    {IDC_STATIC, ControlKind::GroupBox, "Stretch", 168, 18, 296, 111},
    {IDC_PERCENTAGE, ControlKind::RadioButton, "&Percentage", 192, 27, 53, 10},
    {IDC_USER_DEFINED, ControlKind::RadioButton, "&User Defined", 304, 27, 57, 10},
    {IDC_EDIT_PERCENT, ControlKind::Edit, "", 211, 40, 40, 14, kNumberEdit},
    {IDC_SPIN_PERCENT, ControlKind::UpDown, "", 254, 40, 10, 14, Group},
    {IDC_CHECK_WIDTH, ControlKind::CheckBox, "&Width :", 322, 43, 39, 10, TabStop},
    {IDC_EDIT_WIDTH, ControlKind::Edit, "", 369, 40, 40, 14, kNumberEdit},
    {IDC_SPIN_WIDTH, ControlKind::UpDown, "", 414, 40, 10, 14, Group},
    {IDC_CHECK_HEIGHT, ControlKind::CheckBox, "&Height :", 322, 65, 41, 10, TabStop},
    {IDC_EDIT_HEIGHT, ControlKind::Edit, "", 369, 62, 40, 14, kNumberEdit},
    {IDC_SPIN_HEIGHT, ControlKind::UpDown, "", 414, 62, 10, 14, Group},
    {IDC_STATIC, ControlKind::Static, "Measured in :", 322, 87, 46, 8},
    {IDC_STATIC, ControlKind::GroupBox, "Flip :", 168, 142, 296, 41},
    {IDC_STATIC, ControlKind::Static, "&Flip :", 192, 159, 16, 8},
    {IDC_COMBO_FLIP, ControlKind::ComboList, "", 231, 158, 132, 30, kList},
    {IDC_STATIC, ControlKind::GroupBox, "Rotation", 168, 196, 296, 44},
    {IDC_STATIC, ControlKind::Static, "&Rotation :", 192, 217, 32, 8},
    {IDC_COMBO_ROTATION, ControlKind::ComboList, "", 231, 215, 132, 30, kList},
    {IDC_EDIT_DEGREES, ControlKind::Edit, "", 369, 214, 40, 14, kNumberEdit},
    {IDC_SPIN_DEGREES, ControlKind::UpDown, "", 414, 214, 10, 14, Group},
    {IDC_STATIC, ControlKind::Static, "P&olicy :", 322, 107, 24, 8},
    {IDC_COMBO_POLICY, ControlKind::ComboList, "", 369, 105, 67, 30, kList},
    {IDC_SIDE_PICTURE_2, ControlKind::Picture, "", 7, 0, 110, 274, Notify, IDB_SIDEPICTURE},
    {IDC_STATIC_PIXELS, ControlKind::Static, "Pixels", 369, 87, 30, 8},
}};
