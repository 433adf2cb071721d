// Page 1's three ways of adding images: a whole folder, the open-file chooser and dropped files.
#include "pages/CDlgAddFiles.h"

#include "controls/CDropListCtrl.h"
#include "controls/CShellIcons.h"
#include "imaging/CAxImage.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {
// One folder scan or one choice in the chooser adds at most this many rows.
constexpr int kMaxFilesPerRun = 128;

// Extensions a folder scan takes, compared in lower case.
const QStringList kFolderExtensions = {
    QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("jfif"),
    QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("png"), QStringLiteral("ico"),
};

// The chooser's filters; "*" is what matches every file here.
const QStringList kImageFilters = {
    QStringLiteral("All Image Files(*.BMP,*.JPG,*.JPEG,*.JPE,*.JFIF,*.TIF,*.TIFF,*.PNG,*.ICO) "
                   "(*.BMP *.JPG *.JPEG *.JPE *.JFIF *.TIF *.TIFF *.PNG *.ICO)"),
    QStringLiteral("Bitmap Files(*.BMP) (*.bmp)"),
    QStringLiteral("JPEG(*.JPG,*.JPEG,*.JPE,*JIFF) (*.JPG *.JPEG *.JPE *JIFF)"),
    QStringLiteral("TIFF(*.TIF,*.TIFF) (*.TIF *.TIFF)"),
    QStringLiteral("PNG(*.PNG) (*.PNG)"),
    QStringLiteral("ICO (*.ICO) (*.ICO)"),
    QStringLiteral("All Files(*.*) (*)"),
};

QString LimitReached()
{
    return QObject::tr("Some files cannot be added as the maximum limit (128 files) exceed.\n"
                       "Excluded files can be added by Clicking \"Add Images\" Button");
}

// The text after the last dot; empty when there is none or the text ends with it.
QString ExtensionOf(const QString& text)
{
    const qsizetype dot = text.lastIndexOf(u'.');
    return dot < 0 ? QString() : text.mid(dot + 1);
}

// The text before the last separator: the folder of a path, empty for a file in the root.
QString FolderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash);
}

QString NameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// The length in bytes of a file that opens for reading; nothing when it does not open. Only plain
// files are opened: opening a pipe or a device would wait for a writer, or read forever.
std::optional<QString> SizeOfReadableFile(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::number(file.size());
}
} // namespace

void CDlgAddFiles::InsertInputRow(int index, const QString& name, const QString& folder, const QString& sizeText,
                                  const QString& type)
{
    const QString resolution = QStringLiteral("%1 x %2").arg(m_axImage->GetImageWidth()).arg(m_axImage->GetImageHeight());
    // The size is all this page needs of the image: its file is let go, so that nothing stays
    // open while the wizard is (a removable disk can be ejected).
    m_axImage->ReleaseImage();
    const int row = m_listFiles->InsertItem(index, name, CShellIcons().GetIconIndex(name, true));
    m_listFiles->SetItemText(row, CDropListCtrl::kPathColumn, folder);
    m_listFiles->SetItemText(row, CDropListCtrl::kSizeColumn, sizeText);
    m_listFiles->SetItemText(row, CDropListCtrl::kTypeColumn, type);
    m_listFiles->SetItemText(row, CDropListCtrl::kResolutionColumn, resolution);
}

void CDlgAddFiles::OnAddFolder()
{
    const QString folder = BrowseForFolder(false);
    if (folder.isEmpty())
        return;
    const QString folderForm = folder.chopped(1); // empty for the root
    // In name order, as a person sees the folder; hidden files and broken links count too.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    const int firstRow = m_listFiles->GetItemCount();
    int added = 0;
    bool duplicateSeen = false;

    for (const QFileInfo& entry : entries) {
        if (entry.isDir())
            continue;
        const QString name = entry.fileName();
        const QString path = folderForm + u'/' + name;
        const QString extension = ExtensionOf(name).toLower();
        if (!kFolderExtensions.contains(extension))
            continue;
        if (!IsNotInList(name, folderForm)) {
            duplicateSeen = true;
            continue;
        }
        if (added == kMaxFilesPerRun) {
            AppMessageBox(LimitReached(), MB_OK | MB_ICONINFORMATION);
            break;
        }
        const std::optional<QString> sizeText = SizeOfReadableFile(path);
        if (!sizeText) {
            AppMessageBox(tr("Unable to Open Image") + u'\n' + path, MB_OK);
            continue;
        }

        // A file that the control cannot read is listed all the same, with the size it reports.
        m_axImage->Refresh();
        m_axImage->LoadImageFile(path, m_axImage->GetFormatFromExtension(extension));
        InsertInputRow(firstRow + added, name, folderForm, *sizeText, extension);
        ++added;
    }

    if (m_listFiles->GetItemCount() == firstRow && !duplicateSeen)
        AppMessageBox(tr("No Images found in folder - ") + folder, MB_OK | MB_ICONINFORMATION);
}

void CDlgAddFiles::OnAddImages()
{
    const QStringList paths = GetOpenFileNames(this, kImageFilters);
    const bool single = paths.size() == 1;
    const int firstRow = m_listFiles->GetItemCount();
    int added = 0;

    for (const QString& path : paths) {
        if (added == kMaxFilesPerRun) {
            AppMessageBox(LimitReached(), MB_OK | MB_ICONINFORMATION);
            return;
        }
        const QString name = NameOf(path);
        // One file keeps its folder without the separator; files chosen together share the
        // chooser's folder, which keeps its separator when it is the root.
        const QString folder = single ? FolderOf(path) : QFileInfo(path).path();
        QString type = single ? ExtensionOf(name) : QString();
        if (type.isEmpty())
            type = ExtensionOf(path);
        type = type.toLower();

        if (!IsNotInList(name, folder))
            continue;
        const std::optional<QString> sizeText = SizeOfReadableFile(path);
        if (!sizeText) {
            AppMessageBox(tr("Unable to Open File"), MB_OK);
            return;
        }

        m_axImage->Refresh();
        if (!m_axImage->LoadImageFile(path, m_axImage->GetFormatFromExtension(type))) {
            AppMessageBox(m_axImage->GetLastErrorText(), MB_OK);
            continue;
        }
        InsertInputRow(firstRow + added, name, folder, *sizeText, type);
        ++added;
    }
}

void CDlgAddFiles::OnAddDroppedFile(const QString& path)
{
    const int row = m_listFiles->GetItemCount();
    const QString name = NameOf(path);
    const QString extension = ExtensionOf(path); // letter case as dropped
    const QString folder = FolderOf(path);
    if (!IsNotInList(name, folder))
        return;

    // A dropped file is loaded before it is opened; a file that loads but cannot be opened is
    // left out without a word.
    m_axImage->Refresh();
    if (!m_axImage->LoadImageFile(path, m_axImage->GetFormatFromExtension(extension))) {
        AppMessageBox(m_axImage->GetLastErrorText(), MB_OK);
        return;
    }
    const std::optional<QString> sizeText = SizeOfReadableFile(path);
    if (!sizeText) {
        m_axImage->ReleaseImage();
        return;
    }
    InsertInputRow(row, name, folder, *sizeText, extension);
}
