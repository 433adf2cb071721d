#pragma once
// Small fixtures shared by the test suites: scripted message boxes, a recorder of shell opens,
// an application object whose single-instance guard has a name of its own, and the descriptors
// this process holds open on a file.

#include "app/CInstanceMutex.h"
#include "app/CWizardApp.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QUrl>
#include <QUuid>
#include <memory>

struct ShownMessage {
    QString text;
    unsigned type;
    bool operator==(const ShownMessage&) const = default;
};

// While alive, message boxes are not shown: each is recorded and answered from the script
// (IDOK for a plain or information message, IDNO for a question when the script has run out).
class MessageBoxScript {
public:
    MessageBoxScript()
    {
        SetMessageBoxHook([this](const QString& text, unsigned type) {
            shown.append({text, type});
            if (type & MB_YESNO)
                return answers.isEmpty() ? IDNO : answers.takeFirst();
            return IDOK;
        });
    }
    ~MessageBoxScript() { SetMessageBoxHook({}); }
    MessageBoxScript(const MessageBoxScript&) = delete;
    MessageBoxScript& operator=(const MessageBoxScript&) = delete;

    QList<ShownMessage> shown;
    QList<int> answers;
};

// While alive, nothing is opened on the desktop; each request is recorded.
class ShellOpenRecorder {
public:
    explicit ShellOpenRecorder(bool result = true)
    {
        SetShellOpenHook([this, result](const QUrl& url) {
            opened.append(url);
            return result;
        });
    }
    ~ShellOpenRecorder() { SetShellOpenHook({}); }
    ShellOpenRecorder(const ShellOpenRecorder&) = delete;
    ShellOpenRecorder& operator=(const ShellOpenRecorder&) = delete;

    QList<QUrl> opened;
};

// The application object that pages and the sheet reach through AfxGetApp().
class TestApp {
public:
    TestApp()
        : m_guard(QUuid::createUuid().toString())
        , m_app(m_guard)
    {
        CWizardApp::PrepareApplication();
    }

private:
    CInstanceMutex m_guard;
    CWizardApp m_app;
};

// The descriptors of this process that are open on the file at path: what would keep a removable
// disk from being ejected. A file that is not there gives {-1}: a test that looks for a wrong
// name must not pass for it.
inline QList<int> OpenDescriptorsOf(const QString& path)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    if (file.isEmpty())
        return {-1};
    QList<int> open;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& entry : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (QFileInfo(descriptors.filePath(entry)).symLinkTarget() == file)
            open.append(entry.toInt());
    return open;
}
