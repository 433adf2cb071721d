#include "platform/Resources.h"

QPixmap LoadBitmap(int id)
{
    return QPixmap(QStringLiteral(":/res/bitmap%1.png").arg(id));
}

QIcon LoadIcon(int id)
{
    const QString path = QStringLiteral(":/res/icon%1.png").arg(id);
    return QPixmap(path).isNull() ? QIcon() : QIcon(path);
}
