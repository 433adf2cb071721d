#pragma once
#include <functional>

// Pauses the calling thread for that many milliseconds.
void Sleep(unsigned long milliseconds);

// Test hook: while set, Sleep calls the hook on the calling thread instead of pausing.
using SleepHook = std::function<void(unsigned long milliseconds)>;
void SetSleepHook(SleepHook hook);
