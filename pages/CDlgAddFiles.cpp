#include "pages/CDlgAddFiles.h"

#include "app/CWizardSheet.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "res/Templates.h"
#include "res/resource.h"

namespace {
const QUrl kProductPage(QStringLiteral("https://tarnwick.example.org/"));
}

CDlgAddFiles::CDlgAddFiles()
    : CPropertyPage(DialogResource(IDD_ADDFILES))
{
}

void CDlgAddFiles::MessageMap()
{
    OnClicked(IDC_SIDE_PICTURE_1, &CDlgAddFiles::OnBannerClicked);
}

bool CDlgAddFiles::OnSetActive()
{
    CPropertySheet* sheet = GetParentSheet();
    sheet->SetButtonText(ID_WIZNEXT, tr("&Next >"));
    sheet->ShowButton(ID_WIZBACK, false);
    sheet->SetWindowText(tr("Tarnwick"));
    return CPropertyPage::OnSetActive();
}

void CDlgAddFiles::OnBannerClicked()
{
    ShellOpen(kProductPage); // a failure shows nothing
}

bool CDlgAddFiles::OnQueryCancel()
{
    return QueryExit();
}

bool CDlgAddFiles::QueryExit()
{
    return AppMessageBox(kExitQuestion, MB_YESNO) == IDYES;
}
