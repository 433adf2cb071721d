/*
 * A label that shows a hand cursor and emits clicked on a left-button release inside its own rect,
 * but only when built with notify.
 */
#include "platform/PictureStatic.h"

#include <QMouseEvent>

CPictureStatic::CPictureStatic(QWidget* parent, bool notify)
    : QLabel(parent)
    , m_notify(notify)
{
    if (m_notify)
        setCursor(Qt::PointingHandCursor);
}

void CPictureStatic::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_notify && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QLabel::mouseReleaseEvent(event);
}
