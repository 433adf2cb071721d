#pragma once
#include "platform/Dialog.h"

class QComboBox;

// The look chooser: lists the looks and, closed with OK, leaves the chosen index in m_nLook.
class CDlgSetView : public CDialog {
    Q_OBJECT
public:
    explicit CDlgSetView(QWidget* pParent = nullptr);

    int m_nLook = 0; // the chosen look; read only after DoModal returned IDOK

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    QComboBox* m_cboLook = nullptr;
};
