/*
 * Runs the third wizard page, which sets hue and saturation, brightness and contrast, a JPEG
 * quality slider, how output files are named and the output format. Each check box or radio
 * handler only enables or disables the controls it governs. OnInitDialog sets the defaults and
 * then calls those same handlers, so the enabled state matches the starting checks. Nothing
 * reaches the sheet until OnWizardNext, which converts and range-checks the typed numbers and
 * writes each group's on flag and values. It returns -1 to keep the user on the page at the first
 * value out of range.
 */
#include "pages/CDlgImageEffects.h"

#include "app/CWizardSheet.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/SpinButtonCtrl.h"
#include "res/Templates.h"
#include "res/resource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

CDlgImageEffects::CDlgImageEffects()
    : CWizardPage(DialogResource(IDD_IMAGEEFFECTS))
{
}

// Binds each clickable control to its handler; the banner picture shares the base page's handler,
// and the slider is tied to its label by a signal rather than a click.
void CDlgImageEffects::MessageMap()
{
    OnClicked(IDC_CHECK_LIGHT, &CDlgImageEffects::OnLight);
    OnClicked(IDC_CHECK_COLORIZE, &CDlgImageEffects::OnColorize);
    OnClicked(IDC_CHECK_JPEG_QUALITY, &CDlgImageEffects::OnJpegQuality);
    // The number label follows every change of the slider's position, however it was made.
    if (auto* slider = FindControlAs<QSlider>(this, IDC_SLIDER_QUALITY))
        connect(slider, &QSlider::valueChanged, this, &CDlgImageEffects::OnCustomDrawQuality);
    OnClicked(IDC_CHECK_NAMING, &CDlgImageEffects::OnFileNaming);
    OnClicked(IDC_RADIO_COUNTER, &CDlgImageEffects::OnAppendCounter);
    OnClicked(IDC_RADIO_PREFIX_SUFFIX, &CDlgImageEffects::OnPrefixSuffix);
    OnClicked(IDC_SIDE_PICTURE_3, &CWizardPage::OnBannerClicked);
}

void CDlgImageEffects::DoDataExchange()
{
    // Fills each member pointer from the control with the given id; every other method of this
    // page works through these pointers.
    DDX_Control(IDC_EDIT_HUE, m_editHue);
    DDX_Control(IDC_EDIT_BRIGHTNESS, m_editBrightness);
    DDX_Control(IDC_EDIT_CONTRAST, m_editContrast);
    DDX_Control(IDC_EDIT_SATURATION, m_editSaturation);
    DDX_Control(IDC_CHECK_JPEG_QUALITY, m_checkJpegQuality);
    DDX_Control(IDC_CHECK_COLORIZE, m_checkColorize);
    DDX_Control(IDC_CHECK_LIGHT, m_checkLight);
    DDX_Control(IDC_SPIN_HUE, m_spinHue);
    DDX_Control(IDC_SPIN_BRIGHTNESS, m_spinBrightness);
    DDX_Control(IDC_SPIN_CONTRAST, m_spinContrast);
    DDX_Control(IDC_SPIN_SATURATION, m_spinSaturation);
    DDX_Control(IDC_SLIDER_QUALITY, m_sliderQuality);
    DDX_Control(IDC_COMBO_FORMAT, m_cboFormat);
    DDX_Control(IDC_STATIC_QUALITY, m_stcQuality);
    DDX_Control(IDC_CHECK_NAMING, m_checkNaming);
    DDX_Control(IDC_RADIO_PREFIX_SUFFIX, m_radioPrefixSuffix);
    DDX_Control(IDC_EDIT_PREFIX, m_editPrefix);
    DDX_Control(IDC_EDIT_SUFFIX, m_editSuffix);
    DDX_Control(IDC_RADIO_COUNTER, m_radioCounter);
    DDX_Control(IDC_STATIC_PERCENT, m_stcPercent);
}

bool CDlgImageEffects::OnInitDialog()
{
    // The base page's setup runs before any control below is touched.
    CWizardPage::OnInitDialog();

    m_checkColorize->setChecked(false);
    m_checkLight->setChecked(false);

    m_editHue->setText(QStringLiteral("0"));
    // Three characters hold "100", the top of the hue range.
    m_editHue->setMaxLength(3);
    // The same bounds that OnWizardNext checks, so spinning can never produce a rejected hue.
    m_spinHue->SetRange32(0, 100);
    m_spinHue->SetBuddy(m_editHue);
    m_editSaturation->setText(QStringLiteral("0"));
    m_editSaturation->setMaxLength(3);
    m_spinSaturation->SetRange32(0, 100);
    m_spinSaturation->SetBuddy(m_editSaturation);
    m_editBrightness->setText(QStringLiteral("0"));
    // Four characters leave room for a sign, as in "-255".
    m_editBrightness->setMaxLength(4);
    // These spin ranges match the brightness and contrast bounds checked in OnWizardNext.
    m_spinBrightness->SetRange32(-255, 255);
    m_spinBrightness->SetBuddy(m_editBrightness);
    m_editContrast->setText(QStringLiteral("0"));
    m_editContrast->setMaxLength(4);
    m_spinContrast->SetRange32(-100, 100);
    m_spinContrast->SetBuddy(m_editContrast);
    // Both boxes were cleared above, so these calls disable all four edits and spins; the effect
    // values start greyed out at 0.
    OnColorize();
    OnLight();

    m_checkJpegQuality->setChecked(false);
    // The same 0 to 100 range is why OnWizardNext passes the slider value on without a check.
    m_sliderQuality->setRange(0, 100);
    m_sliderQuality->setPageStep(20); // Page Up/Down and track clicks move a fifth of the range
    m_sliderQuality->setValue(90);
    // With the box cleared, this disables the slider and both labels next to it.
    OnJpegQuality();

    // Each entry goes in at its index, which is the value the sheet receives.
    m_cboFormat->insertItem(kFormatSource, tr("Same as that of Source"));
    m_cboFormat->insertItem(kFormatBmp, tr("BMP"));
    m_cboFormat->insertItem(kFormatJpeg, tr("JPEG"));
    m_cboFormat->insertItem(kFormatTiff, tr("TIFF"));
    m_cboFormat->insertItem(kFormatPng, tr("PNG"));
    // Starts on the source-format entry, and this index is what SetOutputFormat receives unless
    // the user picks another.
    m_cboFormat->setCurrentIndex(kFormatSource);

    m_checkNaming->setChecked(false);
    // Prefix and suffix starts selected, but with naming cleared OnFileNaming disables both radios
    // and both edits.
    m_radioPrefixSuffix->setChecked(true);
    m_radioCounter->setEnabled(false);
    OnFileNaming();

    m_checkNaming->setToolTip(tr("Enables the Naming Conventions for the Images"));
    m_radioPrefixSuffix->setToolTip(tr("Sets the Prefix and Suffix Naming Conventions for the Images"));
    m_radioCounter->setToolTip(tr("Sets the Suffix as count for Images"));
    m_checkColorize->setToolTip(tr("Provides the Color Effects for the Image"));
    m_checkLight->setToolTip(tr("Provides the Lightness Effects for the Image"));
    m_checkJpegQuality->setToolTip(tr("Sets the JPEG Quality for the Image"));
    return true;
}

bool CDlgImageEffects::OnSetActive()
{
    return ActivateWithNext(true);
}

void CDlgImageEffects::OnColorize()
{
    const bool on = m_checkColorize->isChecked();
    m_editHue->setEnabled(on);
    m_spinHue->setEnabled(on);
    m_editSaturation->setEnabled(on);
    m_spinSaturation->setEnabled(on);
}

void CDlgImageEffects::OnLight()
{
    const bool on = m_checkLight->isChecked();
    m_editBrightness->setEnabled(on);
    m_spinBrightness->setEnabled(on);
    m_editContrast->setEnabled(on);
    m_spinContrast->setEnabled(on);
}

void CDlgImageEffects::OnJpegQuality()
{
    const bool on = m_checkJpegQuality->isChecked();
    m_sliderQuality->setEnabled(on);
    m_stcQuality->setEnabled(on);
    m_stcPercent->setEnabled(on);
}

void CDlgImageEffects::OnCustomDrawQuality()
{
    // Writes the slider's position as a bare number, e.g. 90 becomes "90".
    m_stcQuality->setText(QString::number(m_sliderQuality->value()));
}

// The prefix and suffix edits are enabled exactly while naming is on with prefix and suffix chosen.
void CDlgImageEffects::OnFileNaming()
{
    // The radios are enabled before the edits are updated and disabled after, so both orders of
    // toggling leave a consistent state.
    const bool on = m_checkNaming->isChecked();
    if (on) {
        m_radioCounter->setEnabled(true);
        m_radioPrefixSuffix->setEnabled(true);
    }
    // Only the prefix-and-suffix choice owns the edits; with the counter chosen, the counter's
    // handler has already disabled them, and they stay that way here.
    if (m_radioPrefixSuffix->isChecked()) {
        m_editPrefix->setEnabled(on);
        m_editSuffix->setEnabled(on);
    }
    if (!on) {
        m_radioCounter->setEnabled(false);
        m_radioPrefixSuffix->setEnabled(false);
    }
}

void CDlgImageEffects::OnPrefixSuffix()
{
    // Reached only while naming is on, because both radios are disabled whenever it is off.
    m_editPrefix->setEnabled(true);
    m_editSuffix->setEnabled(true);
}

void CDlgImageEffects::OnAppendCounter()
{
    m_editPrefix->setEnabled(false);
    m_editSuffix->setEnabled(false);
}

LRESULT CDlgImageEffects::OnWizardNext()
{
    // Each group writes its on flag before its values are checked, so a rejected value returns
    // with that flag already on the sheet; the next successful Next rewrites everything.
    CWizardSheet* sheet = GetSheet();

    if (m_checkColorize->isChecked()) {
        sheet->SetColorizeOn(true);
        // The text is converted with WToI and held to the same bounds the spin button was given.
        const int hue = WToI(m_editHue->text());
        if (hue < 0 || hue > 100) {
            AppMessageBox(tr("Please enter Hue value from 0 to 100"));
            return -1;
        }
        sheet->SetHue(hue);
        const int saturation = WToI(m_editSaturation->text());
        if (saturation < 0 || saturation > 100) {
            AppMessageBox(tr("Please enter Saturation value from 0 to 100"));
            return -1;
        }
        sheet->SetSaturation(saturation);
    } else {
        sheet->SetColorizeOn(false);
    }

    if (m_checkLight->isChecked()) {
        sheet->SetLightOn(true);
        const int brightness = WToI(m_editBrightness->text());
        if (brightness < -255 || brightness > 255) {
            AppMessageBox(tr("Please enter Brightness value from -255 to 255"));
            return -1;
        }
        sheet->SetBrightness(brightness);
        const int contrast = WToI(m_editContrast->text());
        if (contrast < -100 || contrast > 100) {
            AppMessageBox(tr("Please enter Contrast value from -100 to 100"));
            return -1;
        }
        sheet->SetContrast(contrast);
    } else {
        sheet->SetLightOn(false);
    }

    if (m_checkJpegQuality->isChecked()) {
        sheet->SetJpegQualityOn(true);
        // Not range-checked: the slider itself is limited to 0 to 100.
        sheet->SetJpegQuality(m_sliderQuality->value());
    } else {
        sheet->SetJpegQualityOn(false);
    }

    // With naming on, the mode follows the radio: prefix and suffix go across exactly as typed,
    // and the counter mode sends no text.
    if (m_checkNaming->isChecked()) {
        if (m_radioPrefixSuffix->isChecked()) {
            sheet->SetNaming(true, kNamingPrefixSuffix);
            sheet->SetPrefix(m_editPrefix->text());
            sheet->SetSuffix(m_editSuffix->text());
        } else {
            sheet->SetNaming(true, kNamingCounter);
        }
    } else {
        sheet->SetNaming(false, kNamingOff);
    }

    // The combo index goes to the sheet as is; this relies on each item having been inserted at
    // its own constant's index.
    sheet->SetOutputFormat(m_cboFormat->currentIndex());
    // Reached only when every check above has passed, so the base page moves on with complete
    // settings.
    return CWizardPage::OnWizardNext();
}
