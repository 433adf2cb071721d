#include "platform/GroupBox.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <qdrawutil.h>

CGroupBox::CGroupBox(const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
{
}

void CGroupBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QFontMetrics metrics = fontMetrics();

    // An etched line, drawn here rather than by the style: styles offset their own group frame by
    // the title's height.
    qDrawShadeRect(&painter, rect().adjusted(0, metrics.height() / 2, 0, 0), palette(), true, 1, 0);

    if (option.text.isEmpty())
        return;
    // The title sits on the line, on the window's own background, a letter's width in from the left.
    const int flags = Qt::TextShowMnemonic | Qt::AlignLeft | Qt::AlignTop;
    const int inset = metrics.averageCharWidth();
    const int pad = metrics.averageCharWidth() / 2;
    QRect title = metrics.boundingRect(QRect(0, 0, width(), metrics.height()), flags, option.text);
    title.setWidth(qMin(title.width(), width() - 2 * (inset + pad)));
    if (option.textAlignment & Qt::AlignHCenter)
        title.moveLeft((width() - title.width()) / 2);
    else
        title.moveLeft(inset + pad);
    title.moveTop(0);
    painter.fillRect(title.adjusted(-pad, 0, pad, 0), palette().brush(backgroundRole()));
    painter.drawItemText(title, flags, palette(), isEnabled(), option.text, QPalette::WindowText);
}
