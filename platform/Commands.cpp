/*
 * Wraps a command id in a Qt event of one type, registered on first use. SendCommand delivers it
 * synchronously and PostCommand queues it; both do nothing with a null target.
 */
#include "platform/Commands.h"

#include <QCoreApplication>

CommandEvent::CommandEvent(int id)
    : QEvent(EventType())
    , m_id(id)
{
}

QEvent::Type CommandEvent::EventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool SendCommand(QObject* target, int id)
{
    CommandEvent event(id);
    return target && QCoreApplication::sendEvent(target, &event);
}

void PostCommand(QObject* target, int id)
{
    if (target)
        QCoreApplication::postEvent(target, new CommandEvent(id));
}
