#pragma once
#include <QRect>
#include <QSize>
#include <functional>
#include <vector>

class QFont;
class QWidget;

// A dialog layout kept as data: every control with its id, kind, text, position and size in dialog
// units. The builder turns it into Qt widgets at the pixel positions the dialog font implies.

enum class ControlKind {
    PushButton,
    DefPushButton,
    CheckBox,
    RadioButton,
    GroupBox,
    Static,    // text label
    Picture,   // bitmap label; text holds nothing, resource the bitmap id
    Edit,
    UpDown,
    ComboList, // drop-down list without an edit field
    Slider,
    ListView,
    Custom,    // a control the host creates itself (see ControlFactory)
};

// The builder reads the flags marked "read"; the others record the layout as it was drawn and
// are ignored, because the Qt widget behaves so already (or, for Sorted, must not: every list is
// filled by index, and the index is the stored value).
enum ControlStyle : unsigned {
    StyleNone = 0,
    TabStop = 1u << 0,     // read: the control takes the focus with Tab
    Group = 1u << 1,       // ignored: radio buttons of one parent already form one group
    Border = 1u << 2,      // ignored: edits and lists are framed
    Number = 1u << 3,      // read: the edit takes digits only
    AutoHScroll = 1u << 4, // ignored: an edit scrolls its text
    Notify = 1u << 5,      // read: the picture reports clicks
    Centered = 1u << 6,    // read: group box or static text centred
    NoPrefix = 1u << 7,    // read: "&" is shown, not a mnemonic
    SingleSel = 1u << 8,   // read: the list selects one row at a time
    ShowSelAlways = 1u << 9, // ignored: a list shows its selection without the focus too
    AcceptFiles = 1u << 10,  // read by the page that makes the list: it takes dropped files
    Sorted = 1u << 11,     // ignored: see above
    VScroll = 1u << 12,    // ignored: a drop-down list scrolls when it is long
    NoTicks = 1u << 13,    // read: the slider shows no ticks
    Hidden = 1u << 14,     // read: the control starts hidden
};

struct ControlTemplate {
    int id;
    ControlKind kind;
    const char* text;
    int x, y, cx, cy;
    unsigned style = StyleNone;
    int resource = 0; // bitmap of a Picture
};

struct DialogTemplate {
    int id;
    const char* caption; // empty for a property page
    int cx, cy;
    std::vector<ControlTemplate> controls;
};

// Creates the widget of one template entry, or returns nullptr to let the builder make the standard one.
using ControlFactory = std::function<QWidget*(const ControlTemplate&, QWidget* parent)>;

// Dialog base units of a font, as Windows derives them: average letter width and the line height.
QSize DialogBaseUnits(const QFont& font);
QRect DialogUnitsToPixels(const QRect& dlu, QSize baseUnits);
QSize DialogSizeInPixels(const DialogTemplate& tmpl, const QFont& font);

// Builds every control of the template as a child of host, in template (tab) order.
void BuildDialogControls(QWidget* host, const DialogTemplate& tmpl, const ControlFactory& factory = {});

// The numeric id a control carries (dynamic property "controlId"), and lookup by it.
void SetControlId(QWidget* widget, int id);
int ControlIdOf(const QWidget* widget);
QWidget* FindControl(const QWidget* root, int id);

template <class T>
T* FindControlAs(const QWidget* root, int id)
{
    return qobject_cast<T*>(FindControl(root, id));
}
