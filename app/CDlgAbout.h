#pragma once
#include "platform/Dialog.h"

class CHyperLink;
class QLabel;

// The About box: name, version, notice and three links over the background picture.
class CDlgAbout : public CDialog {
    Q_OBJECT
public:
    CDlgAbout();

protected:
    void DoDataExchange() override;
    void MessageMap() override;
    QWidget* CreateControl(const ControlTemplate& c, QWidget* parent) override;
    bool OnInitDialog() override;

private:
    void OnCtlColor(QWidget* control);
    void OnSupportLink();
    void OnSalesLink();

    CHyperLink* m_lnkWebSite = nullptr;
    CHyperLink* m_lnkSupport = nullptr;
    CHyperLink* m_lnkSales = nullptr;
    QLabel* m_stcVersion = nullptr;
};
