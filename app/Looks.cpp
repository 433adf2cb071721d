#include "app/Looks.h"

#include <QApplication>
#include <QStyleFactory>

void MakeLookDefault(int index)
{
    if (index < 0 || index > 6)
        return;
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}
