/*
 * Defines one wizard page as a table of controls, each giving an id, a kind, a caption, a position
 * and size in dialog units, and style flags; DialogResource hands the table out by its IDD id. An
 * ampersand in a caption marks that label's mnemonic letter, as in "H&ue". Each number edit has an
 * UpDown control right beside it in the same row, and each UpDown carries Group. Labels and group
 * boxes share IDC_STATIC, so they cannot be told apart by id; only controls with their own ids can
 * be found through GetDlgItem or by the tests.
 */
#include "res/resource.h"
#include "platform/DialogTemplate.h"

namespace {
// Style of an edit that takes free text: bordered, scrolling sideways and reachable with Tab; the
// saturation, prefix and suffix edits use it.
constexpr unsigned kEdit = Border | AutoHScroll | TabStop;
// The same style with Number added, given to the hue, brightness and contrast edits.
constexpr unsigned kNumberEdit = kEdit | Number;
} // namespace

// Page 3: effects, JPEG quality, naming and output format. A label may be a little wider than its
// text needs in the classic dialog font, so that it shows whole in ours.
extern const DialogTemplate kDialogImageEffects = {IDD_IMAGEEFFECTS, "", 520, 250, {
    {IDC_STATIC, ControlKind::GroupBox, "Image Effects", 154, 5, 325, 244, Centered},
    {IDC_STATIC, ControlKind::GroupBox, "Effects", 170, 18, 296, 74},
    {IDC_CHECK_COLORIZE, ControlKind::CheckBox, "C&olorize", 182, 35, 41, 10, TabStop},
    {IDC_STATIC, ControlKind::Static, "H&ue", 243, 35, 34, 8},
    {IDC_EDIT_HUE, ControlKind::Edit, "", 286, 31, 40, 14, kNumberEdit},
    {IDC_SPIN_HUE, ControlKind::UpDown, "", 327, 31, 11, 14, Group},
    {IDC_STATIC, ControlKind::Static, "&Saturation", 358, 34, 40, 8},
    {IDC_EDIT_SATURATION, ControlKind::Edit, "", 405, 31, 40, 14, kEdit},
    {IDC_SPIN_SATURATION, ControlKind::UpDown, "", 446, 30, 10, 14, Group},
    {IDC_CHECK_LIGHT, ControlKind::CheckBox, "&Light", 182, 69, 31, 10, TabStop},
    {IDC_STATIC, ControlKind::Static, "Bri&ghtness", 243, 69, 40, 8},
    {IDC_EDIT_BRIGHTNESS, ControlKind::Edit, "", 286, 67, 40, 14, kNumberEdit},
    {IDC_SPIN_BRIGHTNESS, ControlKind::UpDown, "", 328, 67, 11, 14, Group},
    {IDC_STATIC, ControlKind::Static, "&Contrast", 358, 70, 34, 8},
    {IDC_EDIT_CONTRAST, ControlKind::Edit, "", 405, 67, 40, 14, kNumberEdit},
    {IDC_SPIN_CONTRAST, ControlKind::UpDown, "", 446, 67, 11, 14, Group},
    {IDC_STATIC, ControlKind::GroupBox, "JPEG Quality", 170, 99, 296, 38},
    {IDC_CHECK_JPEG_QUALITY, ControlKind::CheckBox, "JPEG &Quality :", 182, 116, 61, 10, TabStop},
    {IDC_SLIDER_QUALITY, ControlKind::Slider, "", 243, 112, 185, 17, TabStop | NoTicks},
    {IDC_STATIC_QUALITY, ControlKind::Static, "0", 432, 115, 13, 8},
    {IDC_STATIC_PERCENT, ControlKind::Static, "%", 446, 115, 13, 8},
    {IDC_STATIC, ControlKind::GroupBox, "Naming Conventions :", 170, 144, 296, 83},
    {IDC_CHECK_NAMING, ControlKind::CheckBox, "File Naming ", 182, 158, 55, 10, TabStop},
    {IDC_RADIO_PREFIX_SUFFIX, ControlKind::RadioButton, "&Enable Prefix and Suffix", 196, 172, 96, 10},
    {IDC_RADIO_COUNTER, ControlKind::RadioButton, "&Append Counter Names", 196, 209, 96, 10},
    {IDC_STATIC, ControlKind::Static, "&Prefix :", 215, 188, 26, 8},
    {IDC_EDIT_PREFIX, ControlKind::Edit, "", 250, 185, 61, 14, kEdit},
    {IDC_STATIC, ControlKind::Static, "Su&ffix :", 341, 188, 26, 8},
    {IDC_EDIT_SUFFIX, ControlKind::Edit, "", 374, 185, 61, 14, kEdit},
    {IDC_STATIC, ControlKind::Static, "Ou&tput Format :", 248, 233, 55, 8},
    {IDC_COMBO_FORMAT, ControlKind::ComboList, "", 304, 231, 125, 30, VScroll | TabStop | Sorted},
    {IDC_SIDE_PICTURE_3, ControlKind::Picture, "", 7, 0, 110, 274, Notify, IDB_SIDEPICTURE},
}};
