/*
 * Sleep calls the hook instead of pausing while one is set; the hook is a function-local static,
 * built on first use.
 */
#include "platform/Sleep.h"

#include <chrono>
#include <thread>

namespace {
SleepHook& Hook()
{
    static SleepHook hook;
    return hook;
}
} // namespace

void Sleep(unsigned long milliseconds)
{
    if (Hook()) {
        Hook()(milliseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void SetSleepHook(SleepHook hook)
{
    // An empty function restores real pausing.
    Hook() = std::move(hook);
}
