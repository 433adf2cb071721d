#include "platform/Resources.h"

// The pictures are compiled into the static core library; nothing else refers to them, so the
// linker would drop them unless they are registered by name once.
static void InitPictures()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(res);
        return true;
    }();
    Q_UNUSED(done);
}

QPixmap LoadBitmap(int id)
{
    InitPictures();
    return QPixmap(QStringLiteral(":/res/bitmap%1.png").arg(id));
}

QIcon LoadIcon(int id)
{
    InitPictures();
    const QString path = QStringLiteral(":/res/icon%1.png").arg(id);
    return QPixmap(path).isNull() ? QIcon() : QIcon(path);
}
