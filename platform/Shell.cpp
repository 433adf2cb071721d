/*
 * ShellOpen goes to the test hook while one is set, and otherwise to the desktop's own handler.
 */
#include "platform/Shell.h"

#include <QDesktopServices>

namespace {
ShellOpenHook& Hook()
{
    static ShellOpenHook hook;
    return hook;
}
} // namespace

bool ShellOpen(const QUrl& target)
{
    if (Hook())
        return Hook()(target);
    return QDesktopServices::openUrl(target);
}

void SetShellOpenHook(ShellOpenHook hook)
{
    // Passing an empty function clears the hook.
    Hook() = std::move(hook);
}
