#include "platform/MessageBox.h"

#include "platform/UiThread.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QThread>

namespace {

MessageBoxHook& Hook()
{
    static MessageBoxHook hook;
    return hook;
}

// The outermost window of the modal one in force (the wizard), or null when none is modal.
QWidget* ModalMainWindow()
{
    QWidget* window = QApplication::activeModalWidget();
    while (window && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

int ShowBox(const QString& text, unsigned type, bool ownedByActiveWindow)
{
    if (Hook())
        return Hook()(text, type);

    // With no window of ours active (after a chooser closed, or files dropped from another
    // program), the modal window in force is the owner: the box must stay modal to it, or the user
    // could work the wizard while the handler that asked waits for the answer.
    QWidget* owner = nullptr;
    if (ownedByActiveWindow)
        owner = QApplication::activeWindow() ? QApplication::activeWindow() : QApplication::activeModalWidget();
    // A box without an owner still hangs on the modal wizard, as a modeless child: a window
    // outside it would be blocked by the wizard's modality and could never be answered.
    QMessageBox box(owner ? owner : ModalMainWindow());
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setIcon((type & MB_ICONINFORMATION) ? QMessageBox::Information : QMessageBox::NoIcon);
    if (type & MB_YESNO) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    if (owner) {
        box.exec();
    } else {
        // Without an owner the box must not block the rest of the program: show it modeless and
        // wait in a local loop that keeps every other window working.
        box.setWindowModality(Qt::NonModal);
        QEventLoop loop;
        QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
        box.show();
        loop.exec();
    }
    // A box closed without a click has no clicked button; an OK box has no Yes button.
    if (const QAbstractButton* yes = box.button(QMessageBox::Yes); yes && box.clickedButton() == yes)
        return IDYES;
    return (type & MB_YESNO) ? IDNO : IDOK;
}

} // namespace

int AppMessageBox(const QString& text, unsigned type)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return ShowBox(text, type, true);

    int answer = IDOK;
    SendToUiThread([&] { answer = ShowBox(text, type, false); });
    return answer;
}

void SetMessageBoxHook(MessageBoxHook hook)
{
    Hook() = std::move(hook);
}
