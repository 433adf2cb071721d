#include "controls/CShellIcons.h"

#include "platform/ImageList.h"

#include <QMimeDatabase>

namespace {
CImageList& SmallIcons()
{
    static CImageList list;
    return list;
}
} // namespace

CImageList* CShellIcons::GetSystemImageList(bool)
{
    return &SmallIcons();
}

int CShellIcons::GetIconIndex(const QString& name, bool)
{
    // By extension only, as for a normal file of that name.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    return SmallIcons().IndexOf(type.iconName(), type.genericIconName());
}
