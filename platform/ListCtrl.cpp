/*
 * Presents a flat QTreeWidget as an index-addressed report list. Rows are top-level items, and
 * column 0 holds the text and an icon from a shared CImageList; the icon index is kept on each
 * item so that SetImageList can redo the icons later. Sorting only changes the CHeaderCtrl marks
 * and the shaded column and leaves the row order as it is. rowsAboutToBeRemoved moves the current
 * index before a removal so that no other row becomes selected.
 */
#include "platform/ListCtrl.h"

#include "platform/HeaderCtrl.h"
#include "platform/ImageList.h"

#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// Draws the thin lines between cells that a report view shows with grid lines on.
class GridLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The base delegate paints first, then each cell's bottom and right edges in the mid
        // colour, so neighbouring cells form a grid; save/restore keeps the pen change away from
        // later items.
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }
};

// Holds the image index on column 0 of each item so that icons can be rebuilt when the image list
// changes.
constexpr int ImageRole = Qt::UserRole + 1;

} // namespace

CListCtrl::CListCtrl(QWidget* parent)
    : QTreeWidget(parent)
    , m_header(new CHeaderCtrl(this))
{
    setHeader(m_header);
    connect(m_header, &QHeaderView::sectionClicked, this, &CListCtrl::OnColumnClick);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setColumnCount(0);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    setIconSize(QSize(16, 16));
}

int CListCtrl::InsertColumn(int column, const QString& heading, int width)
{
    const int count = columnCount();
    // Out-of-range positions are clamped: with 3 columns, InsertColumn(9, ...) appends and returns
    // 3, and -1 inserts first.
    column = std::clamp(column, 0, count);
    QStringList labels;
    for (int c = 0; c < count; ++c)
        labels << headerItem()->text(c);
    labels.insert(column, heading);
    // Only the headings move one place right; cell texts in existing rows keep their column
    // indices.
    setColumnCount(count + 1);
    setHeaderLabels(labels);
    for (int c = 0; c < count + 1; ++c)
        headerItem()->setTextAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    setColumnWidth(column, width);
    return column;
}

int CListCtrl::InsertItem(int index, const QString& text, int image)
{
    // Clamped like InsertColumn's position, so the return value is where the row actually went.
    index = std::clamp(index, 0, GetItemCount());
    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    item->setData(0, ImageRole, image);
    // Without an image list only the index is stored, and SetImageList turns it into an icon
    // later.
    if (m_images)
        item->setIcon(0, m_images->GetIcon(image));
    insertTopLevelItem(index, item);
    return index;
}

bool CListCtrl::SetItemText(int row, int column, const QString& text)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item || column < 0 || column >= columnCount())
        return false;
    item->setText(column, text);
    return true;
}

QString CListCtrl::GetItemText(int row, int column) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

int CListCtrl::GetItemCount() const
{
    return topLevelItemCount();
}

bool CListCtrl::DeleteItem(int row)
{
    // takeTopLevelItem gives null for a row out of range, so the result reports whether a row
    // existed.
    QTreeWidgetItem* item = takeTopLevelItem(row);
    delete item;
    return item != nullptr;
}

void CListCtrl::DeleteAllItems()
{
    clear();
}

int CListCtrl::GetNextSelectedItem(int start) const
{
    // Starting at start + 1 lets the default -1 search from row 0, and lets a caller loop by
    // passing back the last row found.
    for (int row = start + 1; row < GetItemCount(); ++row)
        if (IsItemSelected(row))
            return row;
    return -1;
}

bool CListCtrl::IsItemSelected(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item && item->isSelected();
}

void CListCtrl::SelectItem(int row)
{
    if (QTreeWidgetItem* item = topLevelItem(row))
        item->setSelected(true);
}

void CListCtrl::SetImageList(const CImageList* images)
{
    m_images = images;
    for (int row = 0; row < GetItemCount(); ++row) {
        QTreeWidgetItem* item = topLevelItem(row);
        item->setIcon(0, m_images ? m_images->GetIcon(item->data(0, ImageRole).toInt()) : QIcon());
    }
}

void CListCtrl::SetGridLines(bool on)
{
    setItemDelegate(on ? new GridLineDelegate(this) : new QStyledItemDelegate(this));
}

CHeaderCtrl& CListCtrl::GetHeaderCtrl() const
{
    return *m_header;
}

void CListCtrl::EnableMarkSortedColumn(bool mark)
{
    m_markSortedColumn = mark;
    viewport()->update();
}

void CListCtrl::EnableMultipleSort(bool enable)
{
    m_header->EnableMultipleSort(enable);
}

void CListCtrl::Sort(int column, bool ascending, bool add)
{
    m_header->SetSortColumn(column, ascending, add);
    // Only the latest column is remembered for shading, even when several columns carry marks.
    m_sortedColumn = column;
    viewport()->update();
}

void CListCtrl::OnColumnClick(int column)
{
    // A column sorted ascending turns to descending; any other starts ascending.
    const bool ascending = m_header->GetColumnState(column) <= 0;
    // Shift keeps the other columns' marks only while multiple sort is on; otherwise the click
    // replaces all marks.
    const bool shift = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
    Sort(column, ascending, shift && m_header->IsMultipleSort());
}

void CListCtrl::paintEvent(QPaintEvent* event)
{
    if (m_markSortedColumn && m_sortedColumn >= 0 && m_sortedColumn < columnCount()) {
        // Beneath the rows, from the header down to the bottom, so the empty area shows it too.
        const QRect column(m_header->sectionViewportPosition(m_sortedColumn), 0, columnWidth(m_sortedColumn),
                           viewport()->height());
        QPainter painter(viewport());
        // darker(106) gives the base colour about 6% darker; it is painted before the base paint
        // so the rows draw on top of it.
        painter.fillRect(column.intersected(event->rect()), palette().color(QPalette::Base).darker(106));
    }
    QTreeWidget::paintEvent(event);
}

void CListCtrl::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    // Deleting a row never selects another one: a single-selection view would select the row that
    // takes the removed current row's place. The keyboard's place moves there without selecting.
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.parent() == parent && current.row() >= start && current.row() <= end) {
        // The next row after the removed block is preferred, else the one before it. Removing rows
        // 2–3 of 5 picks row 4, removing the last of 3 rows picks row 1, and removing the only row
        // gives -1, which leaves no current index.
        const int next = end + 1 < model()->rowCount(parent) ? end + 1 : start - 1;
        selectionModel()->setCurrentIndex(next >= 0 ? model()->index(next, current.column(), parent) : QModelIndex(),
                                          QItemSelectionModel::NoUpdate);
    }
    QTreeWidget::rowsAboutToBeRemoved(parent, start, end);
}
