/*
 * Shared behaviour of the wizard's pages. Cancelling first asks the yes/no exit question and only
 * then defers to the base page's own cancel check. The banner opens the product page. Activation
 * resets the Next caption, the Back button's visibility and the window title before the base
 * activation runs.
 */
#include "pages/CWizardPage.h"

#include "app/CWizardApp.h"
#include "app/CWizardSheet.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"

namespace {
const QUrl kProductPage(QStringLiteral("https://tarnwick.example.org/"));
const QString kExitQuestion = QStringLiteral("             Are you sure you want to Exit ?             ");
} // namespace

CWizardSheet* CWizardPage::GetSheet() const
{
    // Every page is made by the wizard sheet and lives in it.
    return static_cast<CWizardSheet*>(GetParentSheet());
}

void CWizardPage::OnBannerClicked()
{
    ShellOpen(kProductPage);
}

bool CWizardPage::QueryExit()
{
    return AppMessageBox(kExitQuestion, MB_YESNO) == IDYES;
}

bool CWizardPage::OnQueryCancel()
{
    // The && short-circuits, so a No answer refuses the cancel without consulting the base page at
    // all.
    return QueryExit() && CPropertyPage::OnQueryCancel();
}

bool CWizardPage::ActivateWithNext(bool showBack)
{
    CPropertySheet* sheet = GetParentSheet();
    sheet->SetButtonText(ID_WIZNEXT, tr("&Next >"));
    sheet->ShowButton(ID_WIZBACK, showBack);
    sheet->SetWindowText(QString::fromLatin1(kAppTitle));
    return CPropertyPage::OnSetActive();
}
