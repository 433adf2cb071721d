#include "platform/UiThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <condition_variable>
#include <deque>
#include <mutex>

// The calls travel through a queue under a standard mutex, and the caller waits on a standard
// condition variable: Qt only carries a wake-up without data across, so the whole hand-over stays
// visible to ThreadSanitizer, which cannot see the locks inside the Qt library.

namespace {

// One call on its way to the user-interface thread; it lives on the caller's stack, which waits.
struct PendingCall {
    explicit PendingCall(const std::function<void()>& c)
        : call(c)
    {
    }
    const std::function<void()>& call;
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
};

std::mutex g_queueMutex;
std::deque<PendingCall*> g_queue;

class UiThreadReceiver : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Runs the oldest waiting call.
    Q_INVOKABLE void RunPendingCall()
    {
        PendingCall* pending = nullptr;
        {
            std::lock_guard lock(g_queueMutex);
            if (g_queue.empty())
                return;
            pending = g_queue.front();
            g_queue.pop_front();
        }
        pending->call();
        // Told under the lock, so the caller cannot leave (and take its stack with it) before
        // the notification is through.
        std::lock_guard lock(pending->mutex);
        pending->finished = true;
        pending->done.notify_one();
    }
};

UiThreadReceiver* g_receiver = nullptr;

// Made on the user-interface thread as the application starts, and destroyed with it.
void MakeReceiver()
{
    g_receiver = new UiThreadReceiver(QCoreApplication::instance());
}
Q_COREAPP_STARTUP_FUNCTION(MakeReceiver)

} // namespace

void SendToUiThread(const std::function<void()>& call)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        call();
        return;
    }
    PendingCall pending(call);
    {
        std::lock_guard lock(g_queueMutex);
        g_queue.push_back(&pending);
    }
    QMetaObject::invokeMethod(g_receiver, "RunPendingCall", Qt::QueuedConnection);
    std::unique_lock lock(pending.mutex);
    pending.done.wait(lock, [&] { return pending.finished; });
}

#include "UiThread.moc"
