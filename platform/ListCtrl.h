#pragma once
#include <QTreeWidget>

class CImageList;

// A report-view list: columns with headings, one row per item, a small icon in column 0, single
// selection. Rows and columns are addressed by index, as the pages think of them.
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
    bool DeleteAllItems();

    // The first selected row after start (-1: from the top), or -1 when none is.
    int GetNextSelectedItem(int start = -1) const;
    bool IsItemSelected(int row) const;
    // Selects the row without moving the keyboard focus to it.
    void SelectItem(int row);

    void SetImageList(const CImageList* images);
    void SetGridLines(bool on);

protected:
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    const CImageList* m_images = nullptr;
};
