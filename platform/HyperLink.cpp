/*
 * Draws one underlined line of text in the link colour and treats only that text's box as
 * clickable. TextRect is shared by hitButton and the focus frame, so both follow the alignment set
 * by SetAlignment. A click comes through the button base's clicked signal to OnClicked, which
 * hands the text as a URL to ShellOpen while m_shellOpen is set.
 */
#include "platform/HyperLink.h"

#include "platform/Shell.h"

#include <QPainter>
#include <QUrl>

CHyperLink::CHyperLink(const QString& text, QWidget* parent)
    : QAbstractButton(parent)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    QFont linkFont = font();
    linkFont.setUnderline(true);
    setFont(linkFont);
    connect(this, &QAbstractButton::clicked, this, &CHyperLink::OnClicked);
}

void CHyperLink::SetAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

QSize CHyperLink::sizeHint() const
{
    // The hint is the bare text size with no margin, so the control can be sized to exactly the
    // clickable area.
    return fontMetrics().size(Qt::TextSingleLine, text());
}

QRect CHyperLink::TextRect() const
{
    return fontMetrics().boundingRect(rect(), int(m_alignment) | Qt::TextSingleLine, text());
}

bool CHyperLink::hitButton(const QPoint& pos) const
{
    return TextRect().contains(pos);
}

void CHyperLink::paintEvent(QPaintEvent*)
{
    // No background: the link lies on the window's own picture.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Link));
    painter.drawText(rect(), int(m_alignment) | Qt::TextSingleLine, text());
    if (hasFocus()) {
        QPen dotted(palette().color(QPalette::Link), 1, Qt::DotLine);
        painter.setPen(dotted);
        painter.drawRect(TextRect().adjusted(-1, 0, 0, -1));
    }
}

void CHyperLink::OnClicked()
{
    if (m_shellOpen)
        ShellOpen(QUrl(text()));
}
