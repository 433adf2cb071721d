#pragma once
#include <QTreeWidget>

class CHeaderCtrl;
class CImageList;

// A report-view list: columns with headings, one row per item, a small icon in column 0, single
// selection. Rows and columns are addressed by index, as the pages think of them.
// A click on a clickable header sorts by that column: the list has no comparison of its own, so
// every two rows rate equal and keep their order; only the header's marks and the shading change.
class CListCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit CListCtrl(QWidget* parent = nullptr);

    int InsertColumn(int column, const QString& heading, int width);
    int InsertItem(int index, const QString& text, int image);
    bool SetItemText(int row, int column, const QString& text);
    QString GetItemText(int row, int column) const;
    int GetItemCount() const;
    bool DeleteItem(int row);
    void DeleteAllItems();

    // The first selected row after start (-1: from the top), or -1 when none is.
    int GetNextSelectedItem(int start = -1) const;
    bool IsItemSelected(int row) const;
    // Selects the row without moving the keyboard focus to it.
    void SelectItem(int row);

    void SetImageList(const CImageList* images);
    void SetGridLines(bool on);

    CHeaderCtrl& GetHeaderCtrl() const;
    // Shades the column that the rows were last sorted by.
    void EnableMarkSortedColumn(bool mark = true);
    // Lets Shift with a header click add the column to the columns sorted by.
    void EnableMultipleSort(bool enable = true);
    // Sorts by the column; add keeps the columns sorted by so far (with multiple sort on).
    void Sort(int column, bool ascending, bool add = false);

protected:
    void paintEvent(QPaintEvent* event) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    void OnColumnClick(int column);

    const CImageList* m_images = nullptr;
    CHeaderCtrl* m_header = nullptr;
    bool m_markSortedColumn = false;
    int m_sortedColumn = -1;
};
