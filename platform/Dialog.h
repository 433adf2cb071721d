#pragma once
#include "platform/DialogTemplate.h"
#include "platform/StandardIds.h"
#include "platform/TemplateHost.h"

#include <QDialog>

// A modal dialog made from its template when it is run. Its IDOK button runs OnOK and its
// IDCANCEL button, Escape and the close box run OnCancel.
class CDialog : public QDialog, public TemplateHost<CDialog> {
    Q_OBJECT
public:
    explicit CDialog(const DialogTemplate& tmpl, QWidget* parent = nullptr);

    // Builds the window (once) and runs it; IDOK or IDCANCEL.
    int DoModal();
    // Builds the window without running it.
    void Create();

protected:
    virtual void DoDataExchange() {}
    virtual void MessageMap() {}
    virtual QWidget* CreateControl(const ControlTemplate& c, QWidget* parent);
    virtual bool OnInitDialog();
    virtual void OnOK() { done(IDOK); }
    virtual void OnCancel() { done(IDCANCEL); }

    void reject() override { OnCancel(); }
    bool event(QEvent* event) override;

private:
    const DialogTemplate& m_template;
    bool m_created = false;
};
