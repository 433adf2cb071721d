#pragma once
#include "platform/PropertyPage.h"

// Page 4
class CDlgOutputPage : public CPropertyPage {
    Q_OBJECT
public:
    CDlgOutputPage();

protected:
    void MessageMap() override;
};
