#include "app/CWizardSheet.h"

#include "app/CDlgAbout.h"
#include "app/CWizardApp.h"
#include "app/Looks.h"
#include "platform/Resources.h"
#include "res/resource.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace {
// The About button stands in the bottom-left corner, level with the wizard's own buttons.
constexpr int kAboutSide = 40;

QPoint AboutButtonPos(const QWidget& sheet)
{
    return {10, sheet.height() - kAboutSide - 2};
}
} // namespace

CWizardSheet::CWizardSheet(const QString& caption, QWidget* parent, int selectPage)
    : CPropertySheet(caption, parent, selectPage)
{
    AddPage(&m_pageAddFiles);
    AddPage(&m_pageImageSettings);
    AddPage(&m_pageImageEffects);
    AddPage(&m_pageOutput);
    m_hIcon = LoadIcon(IDR_MAINFRAME);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
}

CWizardSheet::~CWizardSheet() = default;

int CWizardSheet::OnCreate()
{
    MakeLookDefault(kStartupLook);
    if (CWizardApp* app = AfxGetApp())
        app->m_imageList = app->m_shellIcons.GetSystemImageList(true);
    return 0;
}

bool CWizardSheet::OnInitDialog()
{
    const bool result = CPropertySheet::OnInitDialog();
    // A window manager's system menu takes no entries of ours, so About lives on the button alone.
    setWindowIcon(m_hIcon);

    m_btnAbout = new QPushButton(this);
    SetControlId(m_btnAbout, IDC_ABOUT_BUTTON);
    m_btnAbout->setToolTip(tr("About"));
    m_btnAbout->setIcon(LoadIcon(IDI_ABOUT));
    m_btnAbout->setIconSize(QSize(32, 32));
    m_btnAbout->setAutoDefault(false);
    m_btnAbout->setGeometry(QRect(AboutButtonPos(*this), QSize(kAboutSide, kAboutSide)));
    connect(m_btnAbout, &QPushButton::clicked, this, &CWizardSheet::OnAboutButton);

    GetDlgItem(IDHELP)->hide();
    return result;
}

void CWizardSheet::resizeEvent(QResizeEvent* event)
{
    CPropertySheet::resizeEvent(event);
    if (m_btnAbout)
        m_btnAbout->move(AboutButtonPos(*this));
}

bool CWizardSheet::ApplyLook(int index)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    MakeLookDefault(index);
    // Every page, control and the frame in the new look in one pass, not piece by piece.
    repaint();
    QGuiApplication::restoreOverrideCursor();
    return true;
}

void CWizardSheet::OnAboutButton()
{
    CDlgAbout dlgAbout;
    dlgAbout.DoModal();
}

void CWizardSheet::WinHelp()
{
    // The wizard has no help.
}

bool CWizardSheet::PreTranslateMessage(QKeyEvent* event)
{
    const bool keyDown = event->type() == QEvent::KeyPress;
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();

    // Alt+C is the Cancel button; Alt+H does nothing.
    if (modifiers & Qt::AltModifier) {
        if (key == Qt::Key_C) {
            if (keyDown)
                PressButton(IDCANCEL);
            return true;
        }
        if (key == Qt::Key_H)
            return true;
    }
    if (event->type() == QEvent::KeyRelease)
        return false;

    // Only the wizard's own buttons move between pages, and Escape never closes the wizard.
    switch (key) {
    case Qt::Key_Cancel:
    case Qt::Key_Pause:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return (modifiers & Qt::ControlModifier) != 0;
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}
