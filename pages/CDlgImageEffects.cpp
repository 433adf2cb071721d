#include "pages/CDlgImageEffects.h"

#include "pages/CDlgAddFiles.h"
#include "res/Templates.h"
#include "res/resource.h"

CDlgImageEffects::CDlgImageEffects()
    : CPropertyPage(DialogResource(IDD_IMAGEEFFECTS))
{
}

void CDlgImageEffects::MessageMap()
{
    OnClicked(IDC_SIDE_PICTURE_3, &CDlgAddFiles::OnBannerClicked);
}

bool CDlgImageEffects::OnQueryCancel()
{
    return CDlgAddFiles::QueryExit();
}
