#pragma once
#include "platform/PropertyPage.h"

// Page 3
class CDlgImageEffects : public CPropertyPage {
    Q_OBJECT
public:
    CDlgImageEffects();

protected:
    void MessageMap() override;
};
