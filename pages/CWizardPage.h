#pragma once
#include "platform/PropertyPage.h"

class CWizardSheet;

// What the four pages share: the way to the wizard that holds them, the click on the side
// picture, the exit question, and how a page shows the wizard's buttons when it becomes active.
class CWizardPage : public CPropertyPage {
    Q_OBJECT
public:
    using CPropertyPage::CPropertyPage;

    // Cancel: the exit question (the run page asks it only when no run is going on).
    bool OnQueryCancel() override;

protected:
    CWizardSheet* GetSheet() const;

    // The side picture of every page opens the product's web page; a failure shows nothing.
    static void OnBannerClicked();
    // Asks "Are you sure you want to Exit ?"; true when the answer is Yes.
    static bool QueryExit();
    // Activates the page with Next reading "&Next >", Back shown or hidden, and the caption.
    bool ActivateWithNext(bool showBack);
};
