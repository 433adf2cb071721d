#include "app/CWizardApp.h"

#include "app/CInstanceMutex.h"
#include "app/CWizardSheet.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

#include <csignal>

namespace {
CWizardApp* g_app = nullptr;

// The templates are laid out for an 8-point sans-serif whose dialog base units are 6 x 13 pixels.
QFont DialogFont()
{
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}
} // namespace

CWizardApp* AfxGetApp()
{
    return g_app;
}

CWizardApp::CWizardApp(const CInstanceMutex& guard)
    : m_guard(guard)
{
    g_app = this;
}

CWizardApp::~CWizardApp()
{
    if (g_app == this)
        g_app = nullptr;
}

void CWizardApp::PrepareApplication()
{
    // The name only: a display name set as well would be added by Qt to the title of every
    // window whose caption does not end with it ("Set View — Tarnwick").
    QApplication::setApplicationName(QString::fromLatin1(kAppTitle));
    QGuiApplication::setDesktopFileName(QStringLiteral("tarnwick"));
    QApplication::setFont(DialogFont());
    // Without a desktop that names an icon theme, every file in the lists would show the same
    // blank page: icons that the desktop's theme lacks come from this one, set before any icon
    // is looked up.
    const QString iconTheme = QStringLiteral("Adwaita");
    QIcon::setFallbackThemeName(iconTheme);
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(iconTheme);
}

bool CWizardApp::InitInstance()
{
    // A save that passes the file-size limit (ulimit -f) fails with its own message, like a
    // full disk, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);

    // The program reads no command line: Qt is given the program's name alone.
    int argc = 1;
    char name[] = "tarnwick";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    PrepareApplication();

    if (m_guard.m_dwCreateError == ERROR_ALREADY_EXISTS) {
        AppMessageBox(QStringLiteral("Another Instance of \"%1\" is running").arg(QString::fromLatin1(kAppTitle)));
        return false;
    }

    CWizardSheet dlgSheet(QString::fromLatin1(kAppTitle), nullptr, 0);
    dlgSheet.DoModal();
    return false;
}
