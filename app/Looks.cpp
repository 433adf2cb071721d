/*
 * Defines the seven looks and installs one of them across the whole program. MakeLookDefault
 * fetches a table entry through LookAt and wraps it in CLookStyle, a proxy over the Windows style
 * for the Classic drawing or over Fusion for the others. It then gives the application and its
 * tooltips the palette that LookPalette derives from the look's colours. Last, it sets a style
 * sheet that LookStyleSheet builds from the button rules of the look's drawing plus a tooltip
 * rule. CLookStyle keeps a reference into the static kLooks table, so it depends on that table
 * outliving every style.
 */
#include "app/Looks.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolTip>
#include <array>

namespace {

// Amber is the hot colour of every Office look, whatever its colour set.
constexpr QRgb kOfficeHotTop = 0xfff3cf;
constexpr QRgb kOfficeHotBottom = 0xffcf66;
constexpr QRgb kOfficeHotBorder = 0xc48a1c;

// clang-format off
const std::array<Look, kLookCount> kLooks = {{
    {"Pacific Blue", LookDrawing::Gradient, {
        0xd5e3f5, 0x0b1f3a, 0xffffff, 0x000000, 0xeef4fc,
        0xffffff, 0xc4d8f2, 0x0b1f3a, 0x7a98c2,
        0xfff6d5, 0xffd88a, 0xc28a1e,
        0x316ac5, 0xffffff, 0x0b4fb3, 0xf4f8fe, 0x0b1f3a}},
    // The classic drawing bevels its buttons from the palette; its hot colours stay unused.
    {"Beach Sand Blue", LookDrawing::Classic, {
        0xece9d8, 0x000000, 0xffffff, 0x000000, 0xf6f4ea,
        0xf4f2e8, 0xe1dcc6, 0x000000, 0x7f9db9,
        0xfffbe8, 0xf1e6b8, 0xe3a21a,
        0x316ac5, 0xffffff, 0x0a50a8, 0xffffe1, 0x000000}},
    {"Beach Sand Black", LookDrawing::Office, {
        0xcdd0d4, 0x101214, 0xffffff, 0x000000, 0xeef0f2,
        0xf2f3f4, 0xbfc4ca, 0x101214, 0x5f656c,
        kOfficeHotTop, kOfficeHotBottom, kOfficeHotBorder,
        0x3f4652, 0xffffff, 0x1f3f73, 0x3a3f46, 0xffffff}},
    {"Night Haunt Black", LookDrawing::Carbon, {
        0x2d2f33, 0xe8e8e8, 0x1e1f22, 0xe8e8e8, 0x26282b,
        0x45484d, 0x36393d, 0xededed, 0x5a5e64,
        0x55595f, 0x474a4f, 0xe0912f,
        0xa65d14, 0xffffff, 0x8cc0ff, 0x1e1f22, 0xe8e8e8}},
    {"Ivory Silver", LookDrawing::Office, {
        0xedeef0, 0x1e2127, 0xffffff, 0x000000, 0xf5f6f8,
        0xffffff, 0xd5d9e0, 0x1e2127, 0x9aa0ab,
        kOfficeHotTop, kOfficeHotBottom, kOfficeHotBorder,
        0x5b6b86, 0xffffff, 0x2e4c7f, 0xffffff, 0x1e2127}},
    {"Aqua Cruise", LookDrawing::Office, {
        0xdbe7f6, 0x15325c, 0xffffff, 0x000000, 0xeef4fc,
        0xf5f9fe, 0xc3d9f4, 0x15325c, 0x8ba9d3,
        kOfficeHotTop, kOfficeHotBottom, kOfficeHotBorder,
        0x3470c8, 0xffffff, 0x1155cc, 0xf5f9fe, 0x15325c}},
    {"Tropical Flora", LookDrawing::Office, {
        0xd8ece9, 0x133b39, 0xffffff, 0x000000, 0xedf7f5,
        0xf4fbfa, 0xbcdeda, 0x133b39, 0x79afa9,
        kOfficeHotTop, kOfficeHotBottom, kOfficeHotBorder,
        0x2a7f78, 0xffffff, 0x0d6b63, 0xf4fbfa, 0x133b39}},
}};
// clang-format on

QColor Mix(QRgb a, QRgb b, double share)
{
    // Blends channel by channel in a straight line: share 0 gives a, share 1 gives b. For example,
    // red 11 and red 213 at a share of 0.5 give red 112. The result is always opaque.
    const QColor ca(a), cb(b);
    return QColor::fromRgbF(float(ca.redF() * (1 - share) + cb.redF() * share),
                            float(ca.greenF() * (1 - share) + cb.greenF() * share),
                            float(ca.blueF() * (1 - share) + cb.blueF() * share));
}

// Gives the colour in #rrggbb form, with alpha dropped, for use in the style sheet text.
QString Hex(QRgb rgb)
{
    return QColor(rgb).name();
}

// The QColor overload serves the mixed colours, such as the one DisabledText returns.
QString Hex(const QColor& colour)
{
    return colour.name();
}

// A look as a style: the drawing of its base style, with the look's palette as its own.
class CLookStyle : public QProxyStyle {
    Q_OBJECT
public:
    // The Classic drawing is built over the Windows style and every other drawing over Fusion. The
    // proxy is named after the look.
    explicit CLookStyle(const Look& look)
        : QProxyStyle(QStyleFactory::create(look.drawing == LookDrawing::Classic ? QStringLiteral("Windows")
                                                                                   : QStringLiteral("Fusion")))
        , m_look(look)
    {
        setObjectName(QString::fromUtf8(look.name));
    }

    // MakeLookDefault reads this palette back and installs it for the application and for
    // tooltips.
    QPalette standardPalette() const override { return LookPalette(m_look); }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        // The base style always draws first. The ring below is added only for the Carbon drawing,
        // and only on check boxes and radio buttons.
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        // On a dark face the base style's dark outline vanishes: the dark look rings check boxes
        // and radio buttons in its light frame colour.
        if (m_look.drawing != LookDrawing::Carbon
            || (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton))
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // lighter(130) brightens the frame colour by 30 percent while the control is enabled;
        // lighter(100) leaves the colour unchanged for a disabled one.
        painter->setPen(QColor(m_look.colours.border).lighter(option->state & State_Enabled ? 130 : 100));
        painter->setBrush(Qt::NoBrush);
        // The half-pixel inset puts the 1-pixel pen on pixel centres, so the ring stays inside
        // option->rect.
        const QRectF frame = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        if (element == PE_IndicatorRadioButton)
            painter->drawEllipse(frame);
        else
            painter->drawRoundedRect(frame, 1, 1);
        painter->restore();
    }

private:
    // Refers to an entry of the static kLooks table, which lasts for the whole program.
    const Look& m_look;
};

// The rules for the push buttons of each drawing; %1 to %9 are filled with the look's colours.
QString ButtonRules(LookDrawing drawing)
{
    switch (drawing) {
    case LookDrawing::Gradient:
        return QStringLiteral(
            "QPushButton { color: %1; border: 1px solid %2; border-radius: 2px; padding: 1px 6px;"
            " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %3, stop:1 %4); }"
            "QPushButton:hover { border-color: %5;"
            " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %6, stop:1 %7); }"
            "QPushButton:pressed { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %7, stop:1 %6); }"
            "QPushButton:default, QPushButton:focus { border-color: %8; }"
            "QPushButton:disabled { color: %9; border-color: %9; background: %4; }");
    // The stops keep the top half flat in %3, jump to %4 around the middle, and then fade back to
    // %3 at the bottom. Hover and pressed draw the same band in the hot colours, and pressed swaps
    // them.
    case LookDrawing::Office:
        return QStringLiteral(
            "QPushButton { color: %1; border: 1px solid %2; border-radius: 3px; padding: 1px 6px;"
            " background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
            " stop:0 %3, stop:0.48 %3, stop:0.52 %4, stop:1 %3); }"
            "QPushButton:hover { border-color: %5; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
            " stop:0 %6, stop:0.48 %6, stop:0.52 %7, stop:1 %6); }"
            "QPushButton:pressed { border-color: %5; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
            " stop:0 %7, stop:0.48 %7, stop:0.52 %6, stop:1 %7); }"
            "QPushButton:default, QPushButton:focus { border: 1px solid %8; }"
            "QPushButton:disabled { color: %9; border-color: %9; }");
    // Square corners, with flat single-colour fills for the hover and pressed states.
    case LookDrawing::Carbon:
        return QStringLiteral(
            "QPushButton { color: %1; border: 1px solid %2; border-radius: 0px; padding: 1px 6px;"
            " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %3, stop:1 %4); }"
            "QPushButton:hover { border-color: %5; background: %6; }"
            "QPushButton:pressed { border-color: %5; background: %7; }"
            "QPushButton:default, QPushButton:focus { border-color: %8; }"
            "QPushButton:disabled { color: %9; border-color: %9; background: %4; }");
    // The empty sheet makes LookStyleSheet skip the colour fill, so a Classic look gets only the
    // tooltip rule.
    case LookDrawing::Classic:
        break; // bevelled buttons are the base style's own
    }
    // Reached by Classic and by any value outside the enum.
    return {};
}

// Half way from the text colour to the window colour, so disabled text fades toward the page.
QColor DisabledText(const LookColours& c)
{
    return Mix(c.text, c.window, 0.5);
}

} // namespace

const Look& LookAt(int index)
{
    // std::array::at throws std::out_of_range for an index outside 0 to kLookCount - 1.
    return kLooks.at(static_cast<std::size_t>(index));
}

QPalette LookPalette(const Look& look)
{
    const LookColours& c = look.colours;
    // This constructor derives the shaded roles from the button and window colours; the calls
    // below then set each role the look names.
    QPalette palette(QColor(c.buttonTop), QColor(c.window));
    palette.setColor(QPalette::Window, QColor(c.window));
    palette.setColor(QPalette::WindowText, QColor(c.text));
    palette.setColor(QPalette::Base, QColor(c.base));
    palette.setColor(QPalette::Text, QColor(c.baseText));
    palette.setColor(QPalette::AlternateBase, QColor(c.alternateBase));
    // Palette-drawn parts need a single button colour, so they get the midpoint of the button's
    // gradient.
    palette.setColor(QPalette::Button, Mix(c.buttonTop, c.buttonBottom, 0.5));
    palette.setColor(QPalette::ButtonText, QColor(c.buttonText));
    palette.setColor(QPalette::Highlight, QColor(c.highlight));
    palette.setColor(QPalette::HighlightedText, QColor(c.highlightedText));
    palette.setColor(QPalette::Link, QColor(c.link));
    palette.setColor(QPalette::LinkVisited, QColor(c.link));
    palette.setColor(QPalette::ToolTipBase, QColor(c.toolTip));
    palette.setColor(QPalette::ToolTipText, QColor(c.toolTipText));
    // Placeholder text is the base text colour moved 45 percent of the way toward the base colour.
    palette.setColor(QPalette::PlaceholderText, Mix(c.baseText, c.base, 0.45));
    palette.setColor(QPalette::BrightText, QColor(c.highlightedText));

    const QColor disabled = DisabledText(c);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    // A disabled edit takes the window colour, so it blends into the page.
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(c.window));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, Mix(c.highlight, c.window, 0.5));
    return palette;
}

QString LookStyleSheet(const Look& look)
{
    const LookColours& c = look.colours;
    QString sheet = ButtonRules(look.drawing);
    // The placeholders take these colours in order: %1 button text, %2 border, %3 button top, %4
    // button bottom, %5 hot border, %6 hot top, %7 hot bottom, %8 highlight, %9 disabled text.
    if (!sheet.isEmpty())
        sheet = sheet.arg(Hex(c.buttonText), Hex(c.border), Hex(c.buttonTop), Hex(c.buttonBottom), Hex(c.hotBorder),
                          Hex(c.hotTop), Hex(c.hotBottom), Hex(c.highlight), Hex(DisabledText(c)));
    // Tooltips are plain rectangles framed in their own text colour.
    sheet += QStringLiteral("QToolTip { color: %1; background-color: %2; border: 1px solid %1;"
                            " border-radius: 0px; padding: 1px 3px; }")
                 .arg(Hex(c.toolTipText), Hex(c.toolTip));
    return sheet;
}

void MakeLookDefault(int index)
{
    // Any index out of range returns here, before LookAt would throw.
    if (index < 0 || index >= kLookCount)
        return;
    const Look& look = LookAt(index);
    // A new style is built on every call, and QApplication takes ownership of it.
    auto* style = new CLookStyle(look);
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
    // Tooltips keep a palette of their own, so they are given the look's palette separately.
    QToolTip::setPalette(style->standardPalette());
    // The style sheet goes on last, laying the button and tooltip rules over the style and
    // palette.
    qApp->setStyleSheet(LookStyleSheet(look));
}

#include "Looks.moc"
