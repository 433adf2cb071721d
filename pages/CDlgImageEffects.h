#pragma once
#include "pages/CWizardPage.h"

class CSpinButtonCtrl;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;

// Page 3: the colour effects, the JPEG quality, how output files are named and their format.
// The choices live in the controls until Next checks them and hands them to the sheet.
class CDlgImageEffects : public CWizardPage {
    Q_OBJECT
public:
    CDlgImageEffects();

    bool OnSetActive() override;
    LRESULT OnWizardNext() override;

protected:
    void MessageMap() override;
    void DoDataExchange() override;
    bool OnInitDialog() override;

private:
    void OnLight();
    void OnColorize();
    void OnJpegQuality();
    void OnCustomDrawQuality();
    void OnFileNaming();
    void OnAppendCounter();
    void OnPrefixSuffix();

    QLineEdit* m_editHue = nullptr;
    QLineEdit* m_editBrightness = nullptr;
    QLineEdit* m_editContrast = nullptr;
    QLineEdit* m_editSaturation = nullptr;
    QCheckBox* m_checkJpegQuality = nullptr;
    QCheckBox* m_checkColorize = nullptr;
    QCheckBox* m_checkLight = nullptr;
    CSpinButtonCtrl* m_spinHue = nullptr;
    CSpinButtonCtrl* m_spinBrightness = nullptr;
    CSpinButtonCtrl* m_spinContrast = nullptr;
    CSpinButtonCtrl* m_spinSaturation = nullptr;
    QSlider* m_sliderQuality = nullptr;
    QComboBox* m_cboFormat = nullptr;
    QLabel* m_stcQuality = nullptr;
    QCheckBox* m_checkNaming = nullptr;
    QRadioButton* m_radioPrefixSuffix = nullptr;
    QLineEdit* m_editPrefix = nullptr;
    QLineEdit* m_editSuffix = nullptr;
    QRadioButton* m_radioCounter = nullptr;
    QLabel* m_stcPercent = nullptr;
};
