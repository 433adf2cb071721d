/*
 * Builds a QDialog from its DialogTemplate on the first Create or DoModal. It sets the caption and
 * a fixed size from dialog units, builds the controls (a subclass's CreateControl may supply
 * some), wires OK and Cancel, then runs MessageMap and OnInitDialog, whose base runs
 * DoDataExchange.
 */
#include "platform/Dialog.h"

#include <QAbstractButton>

CDialog::CDialog(const DialogTemplate& tmpl, QWidget* parent)
    : QDialog(parent)
    , m_template(tmpl)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void CDialog::Create()
{
    // A second Create or DoModal reuses the built controls, so OnInitDialog runs once per object.
    if (m_created)
        return;
    m_created = true;
    setWindowTitle(QString::fromUtf8(m_template.caption ? m_template.caption : ""));
    setFixedSize(DialogSizeInPixels(m_template, font()));
    BuildDialogControls(this, m_template,
                        [this](const ControlTemplate& c, QWidget* parent) { return CreateControl(c, parent); });
    if (auto* ok = qobject_cast<QAbstractButton*>(GetDlgItem(IDOK)))
        connect(ok, &QAbstractButton::clicked, this, [this] { OnOK(); });
    if (auto* cancel = qobject_cast<QAbstractButton*>(GetDlgItem(IDCANCEL)))
        connect(cancel, &QAbstractButton::clicked, this, [this] { OnCancel(); });
    MessageMap();
    OnInitDialog();
}

int CDialog::DoModal()
{
    Create();
    return exec();
}

QWidget* CDialog::CreateControl(const ControlTemplate&, QWidget*)
{
    // Returning nullptr lets the builder make the standard widget for every entry.
    return nullptr;
}

bool CDialog::OnInitDialog()
{
    DoDataExchange();
    return true;
}

bool CDialog::event(QEvent* event)
{
    // When DispatchCommand returns true, the result is the event's acceptance and QDialog never
    // sees the event.
    if (DispatchCommand(event))
        return event->isAccepted();
    return QDialog::event(event);
}
