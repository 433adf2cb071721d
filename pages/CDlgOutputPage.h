#pragma once
#include "platform/PropertyPage.h"

// Page 4: the run, which converts every image into a new folder named after its start.
class CDlgOutputPage : public CPropertyPage {
    Q_OBJECT
public:
    CDlgOutputPage();

protected:
    void MessageMap() override;
};
