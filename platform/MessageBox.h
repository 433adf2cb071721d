#pragma once
#include "platform/StandardIds.h"
#include <QString>
#include <functional>

// The one routine that shows a message to the user: a plain message (MB_OK), an information
// message (MB_OK | MB_ICONINFORMATION) or a Yes/No question (MB_YESNO). The caption is the
// application title, the owner the active window (else the modal window that is running), and
// the text is shown exactly as given.
// Returns IDOK, IDYES or IDNO. Safe to call from any thread: a call from a worker thread is shown
// on the user-interface thread without an owner, so the rest of the program stays usable, and the
// worker waits until it is closed.
int AppMessageBox(const QString& text, unsigned type = MB_OK);

// Test hook: while set, every call goes to the hook (on the user-interface thread) instead of
// showing a box, and the hook's answer is returned.
using MessageBoxHook = std::function<int(const QString& text, unsigned type)>;
void SetMessageBoxHook(MessageBoxHook hook);
