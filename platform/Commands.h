#pragma once
#include <QEvent>

class QObject;

// A command (a menu entry's id) on its way to the window that handles it. Pages and dialogs route
// commands to their handlers with OnCommand in their message map.
class CommandEvent : public QEvent {
public:
    explicit CommandEvent(int id);
    int Id() const { return m_id; }
    static QEvent::Type EventType();

private:
    int m_id;
};

// Runs the command in target at once; true when target has a handler for it.
bool SendCommand(QObject* target, int id);
// Queues the command for target; it runs once the current event is done, as a chosen menu entry's
// command does.
void PostCommand(QObject* target, int id);
