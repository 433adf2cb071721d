/*
 * Builds a self-deleting popup from a MenuTemplate, adding a separator for each id 0 and an action
 * for any other entry, and shows it without blocking.
 */
#include "platform/Menu.h"

#include "platform/Commands.h"

#include <QMenu>
#include <QPointer>

QMenu* TrackPopupMenu(const MenuTemplate& menu, const QPoint& screenPoint, QWidget* owner, QWidget* parent)
{
    auto* popup = new QMenu(QString::fromUtf8(menu.popupText), parent);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    // The owner is held by a QPointer, so an entry chosen after the owner is gone passes a null
    // target rather than a dangling one.
    QPointer<QWidget> target(owner);
    for (const MenuItemTemplate& item : menu.items) {
        if (item.id == 0) {
            popup->addSeparator();
            continue;
        }
        QAction* action = popup->addAction(QString::fromUtf8(item.text));
        action->setData(item.id);
        const int id = item.id;
        QObject::connect(action, &QAction::triggered, popup, [target, id] { PostCommand(target, id); });
    }
    popup->popup(screenPoint);
    return popup;
}
