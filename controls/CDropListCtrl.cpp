#include "controls/CDropListCtrl.h"

CDropListCtrl::CDropListCtrl(QWidget* parent)
    : CListCtrl(parent)
{
}
