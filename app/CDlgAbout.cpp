#include "app/CDlgAbout.h"

#include "res/Templates.h"
#include "res/resource.h"

CDlgAbout::CDlgAbout()
    : CDialog(DialogResource(IDD_ABOUTBOX))
{
}
