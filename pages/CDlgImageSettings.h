#pragma once
#include "platform/PropertyPage.h"

// Page 2
class CDlgImageSettings : public CPropertyPage {
    Q_OBJECT
public:
    CDlgImageSettings();

protected:
    void MessageMap() override;
};
