#pragma once
#include "platform/ListCtrl.h"

// The run page's result list: one row per input image with its path, the converted name, the
// result and the error text, and a last column that is never shown and carries the input's type
// for the conversion. That column can be neither dragged open nor auto-sized from its divider;
// the others resize as usual.
class CResultListCtrl : public CListCtrl {
    Q_OBJECT
public:
    static constexpr int kTypeColumn = 4;

    explicit CResultListCtrl(QWidget* parent = nullptr);
};
