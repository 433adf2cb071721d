/*
 * Opens the wizard on its first page through PageFixture and gives tests typed access to the input
 * list, the output edit and the messages shown so far. Helpers add rows in the list's five-column
 * layout and read them back, and write images or raw bytes to disk.
 */
#pragma once
// Page 1 in the wizard, with its input list and output location at hand, and files for the tests.
#include "PageFixture.h"

#include "controls/CDropListCtrl.h"
#include "res/resource.h"

#include <QFile>
#include <QImage>

// Lets QCOMPARE print a message as "[type] text" when two messages differ.
inline char* toString(const ShownMessage& m)
{
    return QTest::toString(QStringLiteral("[%1] %2").arg(m.type).arg(m.text));
}

// The message kinds tests expect: an information box with OK, or a plain OK box.
constexpr unsigned kInformation = MB_OK | MB_ICONINFORMATION;
constexpr unsigned kPlain = MB_OK;

class AddFilesFixture : public PageFixture {
public:
    AddFilesFixture()
        : PageFixture(0)
    {
    }

    CDropListCtrl* List() const { return Control<CDropListCtrl>(IDC_LIST_FILES); }
    QLineEdit* Output() const { return Control<QLineEdit>(IDC_EDIT_OUTPUT); }
    const QList<ShownMessage>& Messages() const { return messages.shown; }

    // A row as the add operations write it.
    void AddRow(const QString& name, const QString& folder, const QString& type = QStringLiteral("jpg")) const
    {
        CDropListCtrl* list = List();
        const int row = list->InsertItem(list->GetItemCount(), name, 0);
        list->SetItemText(row, 1, folder);
        list->SetItemText(row, 2, QStringLiteral("0"));
        list->SetItemText(row, 3, type);
        list->SetItemText(row, 4, QStringLiteral("1 x 1"));
    }
    QStringList Names() const
    {
        QStringList names;
        for (int row = 0; row < List()->GetItemCount(); ++row)
            names << List()->GetItemText(row, 0);
        return names;
    }
    QStringList Row(int row) const
    {
        QStringList cells;
        // Reads the same five columns that AddRow fills.
        for (int column = 0; column < 5; ++column)
            cells << List()->GetItemText(row, column);
        return cells;
    }
};

// Files made for a test.
inline bool MakeImage(const QString& path, int width, int height, const char* format = "PNG")
{
    // A 32-bit RGB image filled with one colour; save picks the encoder by format and returns
    // false when it cannot write the file.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image.save(path, format);
}

inline bool MakeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // True only when the file opened and every byte was written; a short write counts as failure.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}
