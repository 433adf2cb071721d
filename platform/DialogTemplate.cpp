/*
 * Turns a DialogTemplate into child widgets of a host. Dialog units become pixels through base
 * units measured from the host's font. Each entry comes from the factory or from a standard Qt
 * widget, and is tagged with its id as a dynamic property so that FindControl can look it up
 * later. Building also sets focus policy, label buddies and tab order in template order, and
 * lowers frames and pictures beneath their neighbours.
 */
#include "platform/DialogTemplate.h"

#include "platform/GroupBox.h"
#include "platform/ListCtrl.h"
#include "platform/PictureStatic.h"
#include "platform/Resources.h"
#include "platform/SpinButtonCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QVariant>

namespace {

// The property name shared by SetControlId and ControlIdOf; a widget without it reads as id 0.
constexpr const char* kControlIdProperty = "controlId";

QWidget* MakeStandardControl(const ControlTemplate& c, QWidget* parent)
{
    const QString text = QString::fromUtf8(c.text ? c.text : "");
    switch (c.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto* button = new QPushButton(text, parent);
        // With autoDefault off, a focused ordinary button does not become the default, so Enter
        // goes to the DefPushButton alone.
        button->setAutoDefault(false);
        button->setDefault(c.kind == ControlKind::DefPushButton);
        return button;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(text, parent);
    case ControlKind::RadioButton:
        return new QRadioButton(text, parent);
    case ControlKind::GroupBox: {
        auto* box = new CGroupBox(text, parent);
        if (c.style & Centered)
            box->setAlignment(Qt::AlignHCenter);
        return box;
    }
    case ControlKind::Static: {
        auto* label = new QLabel(parent);
        // Plain text format means a template string is never interpreted as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
        label->setAlignment((c.style & Centered ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        return label;
    }
    case ControlKind::Picture: {
        auto* picture = new CPictureStatic(parent, c.style & Notify);
        picture->setPixmap(LoadBitmap(c.resource));
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return picture;
    }
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(text, parent);
        if (c.style & Number)
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        return edit;
    }
    case ControlKind::UpDown:
        return new CSpinButtonCtrl(parent);
    case ControlKind::ComboList:
        return new QComboBox(parent);
    case ControlKind::Slider: {
        auto* slider = new QSlider(Qt::Horizontal, parent);
        slider->setTickPosition(c.style & NoTicks ? QSlider::NoTicks : QSlider::TicksBelow);
        return slider;
    }
    case ControlKind::ListView: {
        auto* list = new CListCtrl(parent);
        list->setSelectionMode((c.style & SingleSel) ? QAbstractItemView::SingleSelection
                                                     : QAbstractItemView::ExtendedSelection);
        return list;
    }
    case ControlKind::Custom:
        // A Custom entry that the factory did not supply gets an empty placeholder widget.
        return new QWidget(parent);
    }
    return nullptr;
}

bool TakesFocus(const QWidget* w)
{
    // Only the Tab bit is tested, so StrongFocus and TabFocus count while ClickFocus alone does
    // not.
    return w->focusPolicy() & Qt::TabFocus;
}

} // namespace

QSize DialogBaseUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average width is the advance of 52 letters halved with rounding: a total of 312 pixels
    // gives (12 + 1) / 2 = 6.
    return QSize((letters / 26 + 1) / 2, metrics.height());
}

QRect DialogUnitsToPixels(const QRect& dlu, QSize base)
{
    // Rounded to the nearest pixel, as Windows maps dialog rectangles.
    auto map = [](int units, int baseUnit, int divisor) { return (units * baseUnit + divisor / 2) / divisor; };
    // Edges rather than width and height are mapped, so controls that touch in dialog units still
    // touch in pixels. With a base width of 6, x 7 gives (42 + 2) / 4 = 11; with a base height of
    // 13, y 10 gives (130 + 4) / 8 = 16.
    const int left = map(dlu.x(), base.width(), 4);
    const int top = map(dlu.y(), base.height(), 8);
    const int right = map(dlu.x() + dlu.width(), base.width(), 4);
    const int bottom = map(dlu.y() + dlu.height(), base.height(), 8);
    return QRect(left, top, right - left, bottom - top);
}

QSize DialogSizeInPixels(const DialogTemplate& tmpl, const QFont& font)
{
    return DialogUnitsToPixels(QRect(0, 0, tmpl.cx, tmpl.cy), DialogBaseUnits(font)).size();
}

void BuildDialogControls(QWidget* host, const DialogTemplate& tmpl, const ControlFactory& factory)
{
    const QSize base = DialogBaseUnits(host->font());
    QList<QLabel*> waitingForBuddy;
    QList<QWidget*> underneath;
    QWidget* previousInTabOrder = nullptr;

    for (const ControlTemplate& c : tmpl.controls) {
        // With no factory, or a factory returning nullptr, the standard widget is made.
        QWidget* widget = factory ? factory(c, host) : nullptr;
        if (!widget)
            widget = MakeStandardControl(c, host);
        // A factory may create its widget under another parent; reparenting makes the geometry
        // below relative to host.
        if (widget->parentWidget() != host)
            widget->setParent(host);
        SetControlId(widget, c.id);

        QRect rect = DialogUnitsToPixels(QRect(c.x, c.y, c.cx, c.cy), base);
        if (c.kind == ControlKind::ComboList) // the template gives the height of the open list
            rect.setHeight(widget->sizeHint().height());
        widget->setGeometry(rect);
        // A hidden control still takes part in the buddy and tab-order steps below.
        if (c.style & Hidden)
            widget->hide();

        if (c.kind == ControlKind::GroupBox || c.kind == ControlKind::Picture)
            underneath.append(widget);
        // Radio buttons and check boxes keep Tab focus even without TabStop.
        if (!(c.style & TabStop) && c.kind != ControlKind::RadioButton && c.kind != ControlKind::CheckBox)
            widget->setFocusPolicy(Qt::FocusPolicy(widget->focusPolicy() & ~Qt::TabFocus));

        // A label's mnemonic moves the focus to the next control that takes it, as on Windows.
        if (auto* label = qobject_cast<QLabel*>(widget); label && c.kind == ControlKind::Static) {
            if (!(c.style & NoPrefix)) // without a buddy a label shows "&" as it stands
                waitingForBuddy.append(label);
        } else if (TakesFocus(widget)) {
            // Every label waiting since the last focusable control, however many there are, points
            // at this one.
            for (QLabel* label : waitingForBuddy)
                label->setBuddy(widget);
            waitingForBuddy.clear();
            // Tab order chains only focus-taking controls, in template order.
            if (previousInTabOrder)
                QWidget::setTabOrder(previousInTabOrder, widget);
            previousInTabOrder = widget;
        }
    }
    for (QLabel* label : waitingForBuddy) // no control follows: the mnemonic leads nowhere
        label->setText(QString(label->text()).remove(u'&'));
    // Frames and pictures lie under the controls they surround.
    for (QWidget* w : underneath)
        w->lower();
}

void SetControlId(QWidget* widget, int id)
{
    widget->setProperty(kControlIdProperty, id);
}

int ControlIdOf(const QWidget* widget)
{
    const QVariant id = widget->property(kControlIdProperty);
    // An untagged widget also reads as 0, so 0 cannot tell a missing tag from an id of 0.
    return id.isValid() ? id.toInt() : 0;
}

QWidget* FindControl(const QWidget* root, int id)
{
    // findChildren searches all descendants but not root itself; with duplicate ids the first
    // found wins.
    const auto children = root->findChildren<QWidget*>();
    for (QWidget* child : children)
        if (ControlIdOf(child) == id)
            return child;
    return nullptr;
}
