#pragma once
#include <QUrl>
#include <functional>

// Opens a web address, a mail address or a folder with the desktop's own handler.
// Returns false when nothing could be started.
bool ShellOpen(const QUrl& target);

// Test hook: while set, every call goes to the hook instead of the desktop.
using ShellOpenHook = std::function<bool(const QUrl& target)>;
void SetShellOpenHook(ShellOpenHook hook);
