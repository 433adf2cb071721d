#include "platform/UiThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>

// Qt's cross-thread hand-over synchronises inside the uninstrumented Qt library, so under
// ThreadSanitizer it is announced by hand: what the caller did before the call happens before the
// call runs, and what the call did happens before the caller goes on.
#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#define HAND_OVER(address) __tsan_release(address)
#define TAKE_OVER(address) __tsan_acquire(address)
#else
#define HAND_OVER(address) ((void)(address))
#define TAKE_OVER(address) ((void)(address))
#endif

namespace {

class UiThreadReceiver : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void Run(void* call)
    {
        TAKE_OVER(call);
        (*static_cast<const std::function<void()>*>(call))();
        HAND_OVER(call);
    }
};

UiThreadReceiver* Receiver()
{
    // Made by the first worker that needs it and handed to the user-interface thread; it lives
    // as long as the process.
    static UiThreadReceiver* receiver = [] {
        auto* r = new UiThreadReceiver;
        r->moveToThread(QCoreApplication::instance()->thread());
        return r;
    }();
    return receiver;
}

} // namespace

void SendToUiThread(const std::function<void()>& call)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        call();
        return;
    }
    void* address = const_cast<std::function<void()>*>(&call);
    HAND_OVER(address);
    QMetaObject::invokeMethod(Receiver(), "Run", Qt::BlockingQueuedConnection, Q_ARG(void*, address));
    TAKE_OVER(address);
}

#include "UiThread.moc"
