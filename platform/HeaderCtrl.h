#pragma once
#include <QHash>
#include <QHeaderView>

// The column header of a report-view list. Unlike Qt's own, it can show sort marks on several
// columns at once.
class CHeaderCtrl : public QHeaderView {
    Q_OBJECT
public:
    explicit CHeaderCtrl(QWidget* parent = nullptr);

    // Marks the column as sorted in that direction; add keeps the marks of the other columns
    // (only while multiple sort is on), otherwise they are cleared.
    void SetSortColumn(int column, bool ascending, bool add = false);
    // 1 when the column is marked ascending, -1 descending, 0 not marked.
    int GetColumnState(int column) const;

    void EnableMultipleSort(bool enable = true);
    bool IsMultipleSort() const;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    QHash<int, int> m_columnStates;
    bool m_multipleSort = false;
};
