#pragma once
// Page 1 in a wizard of its own, with the application object it needs and every message recorded.
#include "TestSupport.h"

#include "app/CWizardSheet.h"
#include "controls/CDropListCtrl.h"
#include "res/resource.h"

#include <QAbstractButton>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <memory>

inline char* toString(const ShownMessage& m)
{
    return QTest::toString(QStringLiteral("[%1] %2").arg(m.type).arg(m.text));
}

constexpr unsigned kInformation = MB_OK | MB_ICONINFORMATION;
constexpr unsigned kPlain = MB_OK;

class PageFixture {
public:
    PageFixture()
        : sheet(std::make_unique<CWizardSheet>(QStringLiteral("Tarnwick")))
    {
        sheet->Create();
    }

    CDlgAddFiles& Page() const { return sheet->AddFilesPage(); }
    CDropListCtrl* List() const { return FindControlAs<CDropListCtrl>(&Page(), IDC_LIST_FILES); }
    QLineEdit* Output() const { return FindControlAs<QLineEdit>(&Page(), IDC_EDIT_OUTPUT); }
    void Click(int id) const { FindControlAs<QAbstractButton>(&Page(), id)->click(); }
    const QList<ShownMessage>& Messages() const { return m_script.shown; }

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
    QStringList Names() const { return Column(0); }
    QStringList Column(int column) const
    {
        QStringList cells;
        for (int row = 0; row < List()->GetItemCount(); ++row)
            cells << List()->GetItemText(row, column);
        return cells;
    }
    QStringList Row(int row) const
    {
        QStringList cells;
        for (int column = 0; column < 5; ++column)
            cells << List()->GetItemText(row, column);
        return cells;
    }

private:
    TestApp m_app;
    MessageBoxScript m_script;

public:
    std::unique_ptr<CWizardSheet> sheet;
};

// Files made for a test.
inline bool MakeImage(const QString& path, int width, int height, const char* format = "PNG")
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image.save(path, format);
}

inline bool MakeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}
