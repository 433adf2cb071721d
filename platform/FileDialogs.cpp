/*
 * Reaches Qt's folder and file choosers through replaceable hooks held in function-local statics.
 * While a hook is set, it answers in place of the dialog and is given no parent widget. Setting an
 * empty function brings the dialog back.
 */
#include "platform/FileDialogs.h"

#include <QFileDialog>

namespace {
BrowseFolderHook& FolderHook()
{
    static BrowseFolderHook hook;
    return hook;
}

OpenFileNamesHook& FilesHook()
{
    static OpenFileNamesHook hook;
    return hook;
}
} // namespace

QUrl BrowseFolderUrl(QWidget* parent, const QString& title, bool allowNewFolder)
{
    if (FolderHook())
        return FolderHook()(title, allowNewFolder);
    QFileDialog::Options options = QFileDialog::ShowDirsOnly;
    if (!allowNewFolder)
        options |= QFileDialog::ReadOnly;
    return QFileDialog::getExistingDirectoryUrl(parent, title, QUrl(), options);
}

void SetBrowseFolderHook(BrowseFolderHook hook)
{
    FolderHook() = std::move(hook);
}

QStringList GetOpenFileNames(QWidget* parent, const QStringList& filters)
{
    if (FilesHook())
        return FilesHook()(filters);
    QString selected = filters.value(0);
    // The filters are joined with ";;", the separator QFileDialog expects between filters;
    // selected is an empty text when the list is empty.
    return QFileDialog::getOpenFileNames(parent, QString(), QString(), filters.join(QStringLiteral(";;")), &selected,
                                         QFileDialog::HideNameFilterDetails);
}

void SetOpenFileNamesHook(OpenFileNamesHook hook)
{
    FilesHook() = std::move(hook);
}
