#pragma once
#include "platform/DialogTemplate.h"
#include "platform/StandardIds.h"
#include "platform/TemplateHost.h"

#include <QWidget>

class CPropertySheet;

// One page of the wizard, made from its dialog template the first time it is shown.
// The wizard contract: OnInitDialog once when the page's window is made, OnSetActive on every
// activation, OnWizardNext / OnWizardBack returning -1 to stay, OnQueryCancel for Cancel.
class CPropertyPage : public QWidget, public TemplateHost<CPropertyPage> {
    Q_OBJECT
public:
    explicit CPropertyPage(const DialogTemplate& tmpl);

    const DialogTemplate& GetTemplate() const { return m_template; }
    bool IsWindowCreated() const { return m_created; }
    // Builds the controls, routes their notifications and runs OnInitDialog (once).
    void CreatePageWindow();

    virtual bool OnSetActive() { return true; }
    virtual LRESULT OnWizardNext() { return 0; }
    virtual LRESULT OnWizardBack() { return 0; }
    virtual bool OnQueryCancel() { return true; }

    // The wizard that holds the page.
    CPropertySheet* GetParentSheet() const { return m_sheet; }
    void SetParentSheet(CPropertySheet* sheet) { m_sheet = sheet; }

protected:
    // Binds the member controls; called by OnInitDialog.
    virtual void DoDataExchange() {}
    // Connects control notifications to their handlers; called before OnInitDialog.
    virtual void MessageMap() {}
    // Lets a page make the control of one template entry as a class of its own.
    virtual QWidget* CreateControl(const ControlTemplate& c, QWidget* parent);
    virtual bool OnInitDialog();

    bool event(QEvent* event) override;

private:
    const DialogTemplate& m_template;
    CPropertySheet* m_sheet = nullptr;
    bool m_created = false;
};
