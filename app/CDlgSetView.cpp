#include "app/CDlgSetView.h"

#include "res/Templates.h"
#include "res/resource.h"

#include <QComboBox>

CDlgSetView::CDlgSetView(QWidget* parent)
    : CDialog(DialogResource(IDD_SETVIEW), parent)
{
}

void CDlgSetView::DoDataExchange()
{
    DDX_Control(IDC_COMBO_LOOK, m_cboLook);
}

void CDlgSetView::OnOK()
{
    m_nLook = m_cboLook->currentIndex();
    CDialog::OnOK();
}
