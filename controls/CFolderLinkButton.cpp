/*
 * A button drawn as an underlined link that opens a stored folder when clicked. Painting and the
 * fit test share TextRect and TextFlags, so the fit test measures the caption exactly as it is
 * drawn. The caption is either one line, cut at the margin, or wrapped at any character. When
 * full-text tooltips are on and the button has no tooltip of its own, a caption that does not fit
 * is offered whole on hover.
 */
#include "controls/CFolderLinkButton.h"

#include "platform/Shell.h"

#include <QFileInfo>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>
#include <QUrl>

namespace {
constexpr int kMargin = 2;
}

CFolderLinkButton::CFolderLinkButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, &CFolderLinkButton::OnClicked);
}

void CFolderLinkButton::SetMultilineText(bool on)
{
    m_multiline = on;
    update();
}

bool CFolderLinkButton::OnClicked()
{
    // The output location may have been typed relative to the working folder; the desktop
    // resolves no relative file address.
    return ShellOpen(QUrl::fromLocalFile(QFileInfo(m_folder).absoluteFilePath()));
}

QSize CFolderLinkButton::sizeHint() const
{
    // Always the one-line size of the caption plus the margin on each side; multiline mode does
    // not change the hint.
    return fontMetrics().size(Qt::TextSingleLine, text()) + QSize(2 * kMargin, 2 * kMargin);
}

QRect CFolderLinkButton::TextRect() const
{
    return rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

int CFolderLinkButton::TextFlags() const
{
    // A path has few blanks, so a long one breaks wherever the line is full.
    return Qt::AlignLeft | Qt::AlignTop | (m_multiline ? Qt::TextWrapAnywhere : Qt::TextSingleLine);
}

// The flags' bounding box must fit inside the margin-reduced area; a caption needing 300 pixels of
// width in a 200-pixel area fails.
bool CFolderLinkButton::CaptionFits() const
{
    const QRect area = TextRect();
    const QRect needed = fontMetrics().boundingRect(area, TextFlags(), text());
    return needed.width() <= area.width() && needed.height() <= area.height();
}

void CFolderLinkButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QFont font = painter.font();
    font.setUnderline(true);
    painter.setFont(font);
    // While the button is held down, the caption takes the visited-link colour.
    painter.setPen(palette().color(isDown() ? QPalette::LinkVisited : QPalette::Link));
    // Without the clip, a single line that is too long would run over the margin and past the
    // edge.
    painter.setClipRect(TextRect());
    painter.drawText(TextRect(), TextFlags(), text());
    painter.setClipping(false);

    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

bool CFolderLinkButton::event(QEvent* event)
{
    // A tooltip set by the caller always wins; the caption is offered only when it is cut.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && m_fullTextTooltip && !CaptionFits()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QAbstractButton::event(event);
}
