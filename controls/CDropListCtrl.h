#pragma once
#include "platform/ListCtrl.h"

// The input list of page 1.
class CDropListCtrl : public CListCtrl {
    Q_OBJECT
public:
    explicit CDropListCtrl(QWidget* parent = nullptr);
};
