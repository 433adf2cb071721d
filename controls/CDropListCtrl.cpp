#include "controls/CDropListCtrl.h"

#include "platform/Commands.h"
#include "platform/MessageBox.h"
#include "res/Templates.h"
#include "res/resource.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>

namespace {
// Extensions a dropped file may have, compared in lower case.
const QStringList kDropExtensions = {
    QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("jpe"), QStringLiteral("jiff"),
    QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("ico"), QStringLiteral("png"),
};

// Judged on the whole path, so a dot in a folder name counts like one in the file name.
bool HasImageExtension(const QString& path)
{
    const QString lower = path.toLower();
    const qsizetype dot = lower.lastIndexOf(u'.');
    return dot >= 0 && kDropExtensions.contains(lower.mid(dot + 1));
}

QStringList LocalFiles(const QMimeData* data)
{
    QStringList paths;
    if (data)
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                paths << url.toLocalFile();
    return paths;
}
} // namespace

CDropListCtrl::CDropListCtrl(QWidget* parent)
    : CListCtrl(parent)
{
    // A header click marks its column as sorted and shades it; the rows keep the order in which
    // they were added.
    header()->setSectionsClickable(true);
    EnableMarkSortedColumn();
    EnableMultipleSort();
    // The header is part of the list: files dropped over it are taken like those over the rows.
    header()->viewport()->installEventFilter(this);
}

void CDropListCtrl::DragAcceptFiles(bool accept)
{
    m_acceptFiles = accept;
    setAcceptDrops(accept);
    viewport()->setAcceptDrops(accept);
    header()->viewport()->setAcceptDrops(accept);
}

bool CDropListCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == header()->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
            dragEnterEvent(static_cast<QDragEnterEvent*>(event));
            return true;
        case QEvent::DragMove:
            dragMoveEvent(static_cast<QDragMoveEvent*>(event));
            return true;
        case QEvent::Drop:
            dropEvent(static_cast<QDropEvent*>(event));
            return true;
        default:
            break;
        }
    }
    return CListCtrl::eventFilter(watched, event);
}

bool CDropListCtrl::TakeDrop(QDropEvent* event) const
{
    if (!m_acceptFiles || LocalFiles(event->mimeData()).isEmpty())
        return false;
    // Only ever a copy: a source told that its files were moved would delete them.
    if (event->possibleActions() & Qt::CopyAction)
        event->setDropAction(Qt::CopyAction);
    else if (event->possibleActions() & Qt::LinkAction)
        event->setDropAction(Qt::LinkAction);
    else
        return false;
    event->accept();
    return true;
}

void CDropListCtrl::dragEnterEvent(QDragEnterEvent* event)
{
    if (!TakeDrop(event))
        event->ignore();
}

void CDropListCtrl::dragMoveEvent(QDragMoveEvent* event)
{
    if (!TakeDrop(event))
        event->ignore();
}

void CDropListCtrl::dropEvent(QDropEvent* event)
{
    if (!TakeDrop(event)) {
        event->ignore();
        return;
    }
    // The files are taken once the drop itself has ended, so the source is not kept waiting while
    // messages are open.
    const QStringList paths = LocalFiles(event->mimeData());
    QMetaObject::invokeMethod(this, [this, paths] { OnDropFiles(paths); }, Qt::QueuedConnection);
}

void CDropListCtrl::OnDropFiles(const QStringList& paths)
{
    for (const QString& path : paths) {
        if (HasImageExtension(path)) {
            Q_EMIT AddDroppedFile(path);
        } else if (paths.size() == 1) {
            AppMessageBox(tr("This is not a valid Image file.\nPlease select a valid Image file     "),
                          MB_OK | MB_ICONINFORMATION);
        }
    }
}

void CDropListCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    // Requests over the rows, the empty area or from the keyboard come here; the header's do not.
    OnContextMenu(event->globalPos());
}

void CDropListCtrl::OnContextMenu(const QPoint& screenPoint)
{
    TrackPopupMenu(MenuResource(IDR_LISTMENU), screenPoint, parentWidget(), this);
}

void CDropListCtrl::keyPressEvent(QKeyEvent* event)
{
    // Shift+F10 asks for the context menu as the menu key does, at the current row.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        const QPoint at = inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, mapToGlobal(at));
        QCoreApplication::sendEvent(this, &request);
        return;
    }
    // Delete, also with Shift or Ctrl and on each repeat, removes as the page's Remove command;
    // the key goes on its usual way all the same.
    if (event->key() == Qt::Key_Delete && !(event->modifiers() & Qt::AltModifier))
        SendCommand(parentWidget(), ID_MENU_REMOVE);
    CListCtrl::keyPressEvent(event);
}
