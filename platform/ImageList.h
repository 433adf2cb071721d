#pragma once
#include <QIcon>
#include <QMutex>
#include <QString>
#include <QStringList>

// A list of small icons, each known by the name of a desktop icon. Entries are added by name from
// any thread; the icons themselves are made on the user-interface thread when a list shows them.
class CImageList {
public:
    // The index of the named icon, added at the end when the list does not hold it yet.
    int IndexOf(const QString& iconName, const QString& fallbackName);
    int GetImageCount() const;
    // The icon at index (user-interface thread only); a null icon for an index out of range.
    QIcon GetIcon(int index) const;

private:
    mutable QMutex m_mutex;
    QStringList m_names;
    QStringList m_fallbacks;
};
