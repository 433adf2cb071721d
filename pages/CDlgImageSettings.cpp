/*
 * Runs the second wizard page: a choice between stretching by a percentage and giving a width
 * and/or height under a resize policy, plus flip and rotation lists with a custom degree value.
 * The radio, check box and combo handlers only enable or disable the controls that depend on them;
 * switching size mode never clears the other mode's boxes or values. OnWizardNext reads the
 * controls, checks the numbers and passes them to the sheet. It returns -1 at the first bad value,
 * which keeps the user on this page.
 */
#include "pages/CDlgImageSettings.h"

#include "app/CWizardSheet.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/SpinButtonCtrl.h"
#include "res/Templates.h"
#include "res/resource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

CDlgImageSettings::CDlgImageSettings()
    : CWizardPage(DialogResource(IDD_IMAGESETTINGS))
{
}

void CDlgImageSettings::MessageMap()
{
    OnClicked(IDC_PERCENTAGE, &CDlgImageSettings::OnPercentage);
    OnClicked(IDC_USER_DEFINED, &CDlgImageSettings::OnUserDefined);
    OnClicked(IDC_CHECK_WIDTH, &CDlgImageSettings::OnWidth);
    OnClicked(IDC_CHECK_HEIGHT, &CDlgImageSettings::OnHeight);
    OnClicked(IDC_SIDE_PICTURE_2, &CWizardPage::OnBannerClicked);
    // Rotation reacts to a change of selection, not to a click, so keyboard choices update the
    // degrees edit too.
    OnSelChange(IDC_COMBO_ROTATION, &CDlgImageSettings::OnRotationChange);
}

void CDlgImageSettings::DoDataExchange()
{
    DDX_Control(IDC_SPIN_WIDTH, m_spinWidth);
    DDX_Control(IDC_SPIN_PERCENT, m_spinPercent);
    DDX_Control(IDC_SPIN_DEGREES, m_spinDegrees);
    DDX_Control(IDC_SPIN_HEIGHT, m_spinHeight);
    DDX_Control(IDC_COMBO_ROTATION, m_cboRotation);
    DDX_Control(IDC_COMBO_POLICY, m_cboPolicy);
    DDX_Control(IDC_COMBO_FLIP, m_cboFlip);
    DDX_Control(IDC_CHECK_WIDTH, m_checkWidth);
    DDX_Control(IDC_CHECK_HEIGHT, m_checkHeight);
    DDX_Control(IDC_PERCENTAGE, m_radioPercentage);
    DDX_Control(IDC_USER_DEFINED, m_radioUserDefined);
    DDX_Control(IDC_EDIT_WIDTH, m_editWidth);
    DDX_Control(IDC_EDIT_PERCENT, m_editPercent);
    DDX_Control(IDC_EDIT_DEGREES, m_editDegrees);
    DDX_Control(IDC_EDIT_HEIGHT, m_editHeight);
}

bool CDlgImageSettings::OnInitDialog()
{
    CWizardPage::OnInitDialog();

    // Percentage mode starts selected, so its edit and spin are enabled while every user-defined
    // control below is disabled, the same state that OnPercentage sets.
    m_radioPercentage->setChecked(true);
    // Three digits allow up to 999 to be typed, beyond the spin's 500; OnWizardNext is what holds
    // the value to 1 to 500.
    m_editPercent->setMaxLength(3);
    m_spinPercent->SetBuddy(m_editPercent);
    m_spinPercent->SetRange32(0, 500);
    m_editPercent->setText(QStringLiteral("90"));
    m_editPercent->setEnabled(true);
    m_spinPercent->setEnabled(true);

    m_radioUserDefined->setChecked(false);
    m_checkWidth->setEnabled(false);
    m_editWidth->setEnabled(false);
    m_spinWidth->setEnabled(false);
    m_editWidth->setText(QStringLiteral("0"));
    // Four digits match the spin's top of 9999.
    m_editWidth->setMaxLength(4);
    m_spinWidth->SetRange32(0, 9999);
    m_spinWidth->SetBuddy(m_editWidth);

    m_checkHeight->setEnabled(false);
    m_editHeight->setEnabled(false);
    m_spinHeight->setEnabled(false);
    // The policy list belongs to the user-defined mode and is enabled only with it.
    m_cboPolicy->setEnabled(false);
    m_editHeight->setText(QStringLiteral("0"));
    m_editHeight->setMaxLength(4);
    m_spinHeight->SetRange32(0, 9999);
    m_spinHeight->SetBuddy(m_editHeight);

    // Each entry goes in at its index, which is the value the sheet receives.
    m_cboFlip->insertItem(kFlipNone, tr("Not Required"));
    m_cboFlip->insertItem(kFlipHorizontally, tr("Horizontally"));
    m_cboFlip->insertItem(kFlipVertically, tr("Vertically"));
    m_cboFlip->setCurrentIndex(kFlipNone);
    // Only the Custom entry enables the degrees edit; the other entries carry fixed angles.
    m_cboRotation->insertItem(kRotationNone, tr("Not Required"));
    m_cboRotation->insertItem(kRotation90, tr("90"));
    m_cboRotation->insertItem(kRotation180, tr("180"));
    m_cboRotation->insertItem(kRotation270, tr("270"));
    m_cboRotation->insertItem(kRotationCustom, tr("Custom"));
    m_cboRotation->setCurrentIndex(kRotationNone);

    m_editDegrees->setText(QStringLiteral("0"));
    // Three digits fit the highest allowed angle, 359.
    m_editDegrees->setMaxLength(3);
    m_editDegrees->setEnabled(false);
    m_spinDegrees->SetBuddy(m_editDegrees);
    m_spinDegrees->SetRange32(0, 359);
    m_spinDegrees->setEnabled(false);

    m_cboPolicy->insertItem(kPolicyAlwaysResize, tr("Always Resize"));
    m_cboPolicy->insertItem(kPolicyEnlarge, tr("Enlarge"));
    m_cboPolicy->insertItem(kPolicyReduce, tr("Reduce"));
    m_cboPolicy->setCurrentIndex(kPolicyAlwaysResize);

    m_radioPercentage->setToolTip(tr("Stretches the Image on both X ad Y Axis respectively"));
    m_radioUserDefined->setToolTip(tr("Stretches the Image according to the dimensions provided"));
    m_checkWidth->setToolTip(tr("Set the Width for the Image"));
    m_checkHeight->setToolTip(tr("Set the Height for the Image"));
    return true;
}

bool CDlgImageSettings::OnSetActive()
{
    return ActivateWithNext(true);
}

void CDlgImageSettings::OnPercentage()
{
    m_editPercent->setEnabled(true);
    m_spinPercent->setEnabled(true);
    // The boxes keep their checks, so going back to user-defined sizes restores them.
    m_checkWidth->setEnabled(false);
    m_checkHeight->setEnabled(false);
    m_spinWidth->setEnabled(false);
    m_spinHeight->setEnabled(false);
    m_editWidth->setEnabled(false);
    m_editHeight->setEnabled(false);
    m_cboPolicy->setEnabled(false);
}

void CDlgImageSettings::OnUserDefined()
{
    m_checkWidth->setEnabled(true);
    m_checkHeight->setEnabled(true);
    m_cboPolicy->setEnabled(true);
    // Each edit comes back only if its box is still checked, so a size entered before switching to
    // percentage reappears as it was.
    OnWidth();
    OnHeight();
    m_editPercent->setEnabled(false);
    m_spinPercent->setEnabled(false);
}

void CDlgImageSettings::OnWidth()
{
    const bool on = m_checkWidth->isChecked();
    m_editWidth->setEnabled(on);
    m_spinWidth->setEnabled(on);
}

void CDlgImageSettings::OnHeight()
{
    const bool on = m_checkHeight->isChecked();
    m_editHeight->setEnabled(on);
    m_spinHeight->setEnabled(on);
}

void CDlgImageSettings::OnRotationChange()
{
    // E.g. choosing 90 disables the degrees edit; its text is kept and read again only while
    // Custom is selected.
    const bool custom = m_cboRotation->currentIndex() == kRotationCustom;
    m_editDegrees->setEnabled(custom);
    m_spinDegrees->setEnabled(custom);
}

LRESULT CDlgImageSettings::OnWizardNext()
{
    CWizardSheet* sheet = GetSheet();

    if (m_radioPercentage->isChecked()) {
        const int percent = WToI(m_editPercent->text());
        // E.g. 500 passes, while 501 and 0 are rejected.
        if (percent < 1 || percent > 500) {
            AppMessageBox(tr("Please enter valid Stretch Percentage between 0 and 500        "));
            return -1;
        }
        sheet->SetStretchByPercent(true);
        sheet->SetStretchPercent(percent);
    }

    if (m_radioUserDefined->isChecked()) {
        // At least one of width and height must be switched on; with neither, there is nothing to
        // resize to.
        if (!m_checkWidth->isChecked() && !m_checkHeight->isChecked()) {
            AppMessageBox(tr("Please provide valid Width and Height              "));
            return -1;
        }
        // Both given flags are cleared first, so a box unchecked since the last Next does not
        // leave an old size marked as given.
        sheet->SetHeightGiven(false);
        sheet->SetWidthGiven(false);
        // The edits hold four digits at most; a negative size pasted in counts as no size.
        if (m_checkWidth->isChecked()) {
            const int width = WToI(m_editWidth->text());
            if (width <= 0) {
                AppMessageBox(tr("Please provide valid Width                  "));
                return -1;
            }
            sheet->SetWidthGiven(true);
            sheet->SetTargetWidth(width);
        }
        if (m_checkHeight->isChecked()) {
            const int height = WToI(m_editHeight->text());
            if (height <= 0) {
                AppMessageBox(tr("Please provide valid Height                  "));
                return -1;
            }
            sheet->SetHeightGiven(true);
            sheet->SetTargetHeight(height);
        }
        sheet->SetResizePolicy(m_cboPolicy->currentIndex());
        // Set only after both sizes pass, so a rejected size returns with the given flags cleared
        // but the sheet's earlier stretch mode unchanged.
        sheet->SetStretchByPercent(false);
    }

    // Flip and rotation index are written before the degrees are checked, so a rejected angle
    // still leaves these on the sheet.
    sheet->SetFlip(m_cboFlip->currentIndex());
    sheet->SetRotation(m_cboRotation->currentIndex());
    if (m_cboRotation->currentIndex() == kRotationCustom) {
        const int degrees = WToI(m_editDegrees->text());
        if (degrees < 0 || degrees > 359) {
            AppMessageBox(tr("Please enter valid Rotation Degree between 0 and 359"));
            return -1;
        }
        sheet->SetRotationDegrees(degrees);
    }
    return CWizardPage::OnWizardNext();
}
