#pragma once
#include "platform/PropertyPage.h"

// Page 2: the size of the images, their flip and their rotation.
class CDlgImageSettings : public CPropertyPage {
    Q_OBJECT
public:
    CDlgImageSettings();

    bool OnQueryCancel() override;

protected:
    void MessageMap() override;
};
