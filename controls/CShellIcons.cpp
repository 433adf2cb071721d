#include "controls/CShellIcons.h"

#include "platform/ImageList.h"

#include <QMimeDatabase>

namespace {
CImageList& SmallIcons()
{
    static CImageList list;
    return list;
}

// What Qt's own file icons show for a file of no known type.
constexpr QLatin1StringView kGenericFileIcon("text-x-generic");
} // namespace

CImageList* CShellIcons::GetSystemImageList(bool)
{
    return &SmallIcons();
}

int CShellIcons::GetIconIndex(const QString& name, bool)
{
    // By the name alone, as for a normal file of that name: the file is never looked at.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    if (type.isDefault() || !type.isValid())
        return SmallIcons().IndexOf(kGenericFileIcon, kGenericFileIcon);
    return SmallIcons().IndexOf(type.iconName(), type.genericIconName());
}
