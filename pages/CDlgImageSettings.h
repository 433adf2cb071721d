#pragma once
#include "pages/CWizardPage.h"

class CSpinButtonCtrl;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

// Page 2: how every image is sized (a percentage, or a width and/or height under a policy), flipped
// and turned. The choices live in the controls until Next checks them and hands them to the sheet.
class CDlgImageSettings : public CWizardPage {
    Q_OBJECT
public:
    CDlgImageSettings();

    bool OnSetActive() override;
    LRESULT OnWizardNext() override;

protected:
    void MessageMap() override;
    void DoDataExchange() override;
    bool OnInitDialog() override;

private:
    void OnPercentage();
    void OnUserDefined();
    void OnWidth();
    void OnHeight();
    void OnRotationChange();

    CSpinButtonCtrl* m_spinWidth = nullptr;
    CSpinButtonCtrl* m_spinPercent = nullptr;
    CSpinButtonCtrl* m_spinDegrees = nullptr;
    CSpinButtonCtrl* m_spinHeight = nullptr;
    QComboBox* m_cboRotation = nullptr;
    QComboBox* m_cboPolicy = nullptr;
    QComboBox* m_cboFlip = nullptr;
    QCheckBox* m_checkWidth = nullptr;
    QCheckBox* m_checkHeight = nullptr;
    QRadioButton* m_radioPercentage = nullptr;
    QRadioButton* m_radioUserDefined = nullptr;
    QLineEdit* m_editWidth = nullptr;
    QLineEdit* m_editPercent = nullptr;
    QLineEdit* m_editDegrees = nullptr;
    QLineEdit* m_editHeight = nullptr;
};
