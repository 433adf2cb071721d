#pragma once
#include "platform/ListCtrl.h"

class QDropEvent;

// The input list of page 1. It takes image files dropped on it from the desktop or a file
// manager and hands each to the page, opens the list's context menu, and lets the Delete key run
// the page's Remove command. Its parent is the page, which receives the menu's commands.
class CDropListCtrl : public CListCtrl {
    Q_OBJECT
public:
    // The columns of an input row, one row per input image.
    enum Column {
        kNameColumn,       // file name with its extension
        kPathColumn,       // the folder that holds it
        kSizeColumn,       // length in bytes
        kTypeColumn,       // the extension without the dot
        kResolutionColumn, // width " x " height
    };

    explicit CDropListCtrl(QWidget* parent = nullptr);

    // Whether dropped files are taken at all.
    void DragAcceptFiles(bool accept);
    // Takes the files of one drop, in its order: each with an image extension goes to the page
    // before the next is looked at; a drop of one other file is refused with a message, the other
    // files of a larger drop are skipped.
    void OnDropFiles(const QStringList& paths);

Q_SIGNALS:
    // One dropped image file, its full path.
    void AddDroppedFile(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void OnContextMenu(const QPoint& screenPoint);
    bool TakeDrop(QDropEvent* event) const;

    bool m_acceptFiles = false;
};
