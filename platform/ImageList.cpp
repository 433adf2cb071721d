/*
 * Keeps two parallel name lists under one mutex. IndexOf can therefore register names from any
 * thread, while GetIcon copies one pair out under the lock and builds the icon only after
 * releasing it.
 */
#include "platform/ImageList.h"

#include <QApplication>
#include <QMutexLocker>
#include <QStyle>

int CImageList::IndexOf(const QString& iconName, const QString& fallbackName)
{
    QMutexLocker lock(&m_mutex);
    const qsizetype found = m_names.indexOf(iconName);
    if (found >= 0)
        return static_cast<int>(found);
    m_names.append(iconName);
    m_fallbacks.append(fallbackName);
    return static_cast<int>(m_names.size() - 1);
}

int CImageList::GetImageCount() const
{
    QMutexLocker lock(&m_mutex);
    return static_cast<int>(m_names.size());
}

QIcon CImageList::GetIcon(int index) const
{
    QString name, fallback;
    {
        QMutexLocker lock(&m_mutex);
        if (index < 0 || index >= m_names.size())
            return {};
        name = m_names[index];
        fallback = m_fallbacks[index];
    }
    // The theme name is tried first, then the fallback name, and last the style's generic file
    // icon.
    QIcon icon = QIcon::fromTheme(name, QIcon::fromTheme(fallback));
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    return icon;
}
