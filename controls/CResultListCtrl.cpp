#include "controls/CResultListCtrl.h"

#include <QHeaderView>

CResultListCtrl::CResultListCtrl(QWidget* parent)
    : CListCtrl(parent)
{
    // A fixed section offers no divider to drag and ignores a double click on it.
    connect(header(), &QHeaderView::sectionCountChanged, this, [this](int, int count) {
        if (count > kTypeColumn)
            header()->setSectionResizeMode(kTypeColumn, QHeaderView::Fixed);
    });
}
