#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QWidget;

// The desktop's folder and file choosers, reached through here so that tests can choose for the
// person.

// Asks for one folder. allowNewFolder lets the person make a folder in the chooser. Returns the
// chosen folder, which may lie outside the file system where the desktop's chooser offers such
// places, or an empty URL when the person cancelled.
QUrl BrowseFolderUrl(QWidget* parent, const QString& title, bool allowNewFolder);

using BrowseFolderHook = std::function<QUrl(const QString& title, bool allowNewFolder)>;
void SetBrowseFolderHook(BrowseFolderHook hook);

// Asks for one or more existing files. Each filter is a description and its patterns, in the form
// "Description (*.a *.b)"; the chooser shows the descriptions alone and opens on the first filter.
// Returns the full paths in the order the chooser gives them, or nothing when the person cancelled.
QStringList GetOpenFileNames(QWidget* parent, const QStringList& filters);

using OpenFileNamesHook = std::function<QStringList(const QStringList& filters)>;
void SetOpenFileNamesHook(OpenFileNamesHook hook);
