#include "pages/CDlgOutputPage.h"

#include "pages/CDlgAddFiles.h"
#include "res/Templates.h"
#include "res/resource.h"

CDlgOutputPage::CDlgOutputPage()
    : CPropertyPage(DialogResource(IDD_OUTPUT))
{
}

void CDlgOutputPage::MessageMap()
{
    OnClicked(IDC_SIDE_PICTURE_4, &CDlgAddFiles::OnBannerClicked);
}
