#include "platform/HeaderCtrl.h"

#include <QPainter>
#include <QStyleOptionHeaderV2>

CHeaderCtrl::CHeaderCtrl(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // The marks are drawn here; Qt's single indicator stays off so that it never competes.
    setSortIndicatorShown(false);
}

void CHeaderCtrl::SetSortColumn(int column, bool ascending, bool add)
{
    if (!add || !m_multipleSort)
        m_columnStates.clear();
    m_columnStates.insert(column, ascending ? 1 : -1);
    viewport()->update();
}

int CHeaderCtrl::GetColumnState(int column) const
{
    return m_columnStates.value(column, 0);
}

void CHeaderCtrl::EnableMultipleSort(bool enable)
{
    m_multipleSort = enable;
}

bool CHeaderCtrl::IsMultipleSort() const
{
    return m_multipleSort;
}

void CHeaderCtrl::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    // Qt draws an ascending column with the "down" mark; so do these marks.
    switch (GetColumnState(logicalIndex)) {
    case 1:
        option.sortIndicator = QStyleOptionHeader::SortDown;
        break;
    case -1:
        option.sortIndicator = QStyleOptionHeader::SortUp;
        break;
    default:
        option.sortIndicator = QStyleOptionHeader::None;
    }
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
}
