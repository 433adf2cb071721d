#pragma once
#include "platform/Dialog.h"

class QComboBox;

// The look chooser: OK leaves the chosen look's index in m_nLook.
class CDlgSetView : public CDialog {
    Q_OBJECT
public:
    explicit CDlgSetView(QWidget* parent = nullptr);

    int m_nLook = 0;

protected:
    void DoDataExchange() override;
    void OnOK() override;

private:
    QComboBox* m_cboLook = nullptr;
};
