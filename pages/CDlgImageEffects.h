#pragma once
#include "platform/PropertyPage.h"

// Page 3: colour effects, JPEG quality, output naming and output format.
class CDlgImageEffects : public CPropertyPage {
    Q_OBJECT
public:
    CDlgImageEffects();

    bool OnQueryCancel() override;

protected:
    void MessageMap() override;
};
