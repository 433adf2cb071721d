/*
 * Builds the page lazily from its template. CreatePageWindow sizes the page, makes the controls
 * through the CreateControl hook, then runs MessageMap and OnInitDialog, and a flag limits all of
 * this to a single run.
 */
#include "platform/PropertyPage.h"

CPropertyPage::CPropertyPage(const DialogTemplate& tmpl)
    : m_template(tmpl)
{
}

void CPropertyPage::CreatePageWindow()
{
    if (m_created)
        return;
    m_created = true;
    setFixedSize(DialogSizeInPixels(m_template, font()));
    BuildDialogControls(this, m_template,
                        [this](const ControlTemplate& c, QWidget* parent) { return CreateControl(c, parent); });
    MessageMap();
    OnInitDialog();
}

QWidget* CPropertyPage::CreateControl(const ControlTemplate&, QWidget*)
{
    return nullptr;
}

bool CPropertyPage::OnInitDialog()
{
    DoDataExchange();
    return true;
}

bool CPropertyPage::event(QEvent* event)
{
    // Events that DispatchCommand takes return their accepted flag instead of going on to QWidget.
    if (DispatchCommand(event))
        return event->isAccepted();
    return QWidget::event(event);
}
