#include "app/CDlgSetView.h"

#include "app/Looks.h"
#include "res/Templates.h"
#include "res/resource.h"

#include <QComboBox>

CDlgSetView::CDlgSetView(QWidget* pParent)
    : CDialog(DialogResource(IDD_SETVIEW), pParent)
{
}

void CDlgSetView::DoDataExchange()
{
    DDX_Control(IDC_COMBO_LOOK, m_cboLook);
}

bool CDlgSetView::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Each name goes in at its look's index, so the selected index is the look.
    for (int i = 0; i < kLookCount; ++i)
        m_cboLook->insertItem(i, QString::fromUtf8(LookAt(i).name));
    // The chooser always opens on the first look, whichever is in force.
    m_cboLook->setCurrentIndex(0);
    return true;
}

void CDlgSetView::OnOK()
{
    m_nLook = m_cboLook->currentIndex();
    CDialog::OnOK();
}
