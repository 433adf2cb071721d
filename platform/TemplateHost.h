#pragma once
#include "platform/Commands.h"
#include "platform/DialogTemplate.h"
#include "platform/PictureStatic.h"

#include <QAbstractButton>
#include <QComboBox>
#include <functional>
#include <map>

// What a window made from a dialog template offers its own class: control lookup by id,
// binding of members to controls, and the routing of control notifications to handlers.
template <class Window>
class TemplateHost {
public:
    QWidget* GetDlgItem(int id) const { return FindControl(Self(), id); }

    // Runs the handler of a command (a menu entry's id); false when the window has none for it.
    bool OnCmdMsg(int id)
    {
        const auto handler = m_commands.find(id);
        if (handler == m_commands.end())
            return false;
        handler->second();
        return true;
    }

protected:
    // Binds a member to the control with that id (null when there is none of that class).
    template <class T>
    void DDX_Control(int id, T*& member) const
    {
        member = FindControlAs<T>(Self(), id);
    }

    // A click of the button or notifying picture with that id runs the handler.
    template <class Receiver>
    void OnClicked(int id, void (Receiver::*handler)())
    {
        auto* receiver = static_cast<Receiver*>(Self());
        ConnectClicked(id, [receiver, handler] { (receiver->*handler)(); });
    }

    // A click of the button or notifying picture with that id runs a behaviour shared by windows.
    void OnClicked(int id, void (*handler)()) { ConnectClicked(id, handler); }

    // A selection that the user makes in the list with that id runs the handler.
    template <class Receiver>
    void OnSelChange(int id, void (Receiver::*handler)())
    {
        auto* receiver = static_cast<Receiver*>(Self());
        if (auto* combo = FindControlAs<QComboBox>(Self(), id))
            QObject::connect(combo, &QComboBox::activated, receiver, [receiver, handler] { (receiver->*handler)(); });
    }

    // A command (see platform/Commands.h) with that id runs the handler.
    template <class Receiver>
    void OnCommand(int id, void (Receiver::*handler)())
    {
        auto* receiver = static_cast<Receiver*>(Self());
        m_commands[id] = [receiver, handler] { (receiver->*handler)(); };
    }

    // Gives a command event to its handler; for the window's event().
    bool DispatchCommand(QEvent* event)
    {
        if (event->type() != CommandEvent::EventType())
            return false;
        event->setAccepted(OnCmdMsg(static_cast<CommandEvent*>(event)->Id()));
        return true;
    }

private:
    template <class Handler>
    void ConnectClicked(int id, Handler handler)
    {
        QWidget* control = GetDlgItem(id);
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            QObject::connect(button, &QAbstractButton::clicked, Self(), handler);
        else if (auto* picture = qobject_cast<CPictureStatic*>(control))
            QObject::connect(picture, &CPictureStatic::clicked, Self(), handler);
    }

    std::map<int, std::function<void()>> m_commands;

    QWidget* Self() const
    {
        return const_cast<Window*>(static_cast<const Window*>(this));
    }
};
