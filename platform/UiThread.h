#pragma once
#include <functional>

// Runs call on the user-interface thread and returns once it has run there; when the caller is
// that thread, it runs at once. A worker thread reaches widgets only this way, as a window message
// sent from another thread is served by the window's own thread.
void SendToUiThread(const std::function<void()>& call);
