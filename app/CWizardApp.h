#pragma once
#include "controls/CShellIcons.h"

class CImageList;
class CInstanceMutex;
class CWizardSheet;

// The application: refuses a second instance, then runs the wizard as its one modal window.
class CWizardApp {
public:
    explicit CWizardApp(const CInstanceMutex& guard);
    ~CWizardApp();
    CWizardApp(const CWizardApp&) = delete;
    CWizardApp& operator=(const CWizardApp&) = delete;

    // Runs the whole program; always false, as nothing is left to run afterwards.
    bool InitInstance();

    // The application's title and dialog font, set once the QApplication exists.
    static void PrepareApplication();

    CShellIcons m_shellIcons;
    CImageList* m_imageList = nullptr; // the desktop's small icons; owned by CShellIcons

private:
    const CInstanceMutex& m_guard;
};

// The application object of this process (null before one was built).
CWizardApp* AfxGetApp();

// The application title: the caption of the wizard and of every message.
inline constexpr const char* kAppTitle = "Tarnwick";
