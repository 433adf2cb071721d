#pragma once
#include "platform/Dialog.h"

// The About box.
class CDlgAbout : public CDialog {
    Q_OBJECT
public:
    CDlgAbout();
};
