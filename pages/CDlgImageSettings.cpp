#include "pages/CDlgImageSettings.h"

#include "pages/CDlgAddFiles.h"
#include "res/Templates.h"
#include "res/resource.h"

CDlgImageSettings::CDlgImageSettings()
    : CPropertyPage(DialogResource(IDD_IMAGESETTINGS))
{
}

void CDlgImageSettings::MessageMap()
{
    OnClicked(IDC_SIDE_PICTURE_2, &CDlgAddFiles::OnBannerClicked);
}

bool CDlgImageSettings::OnQueryCancel()
{
    return CDlgAddFiles::QueryExit();
}
