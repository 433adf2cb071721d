// Page 1: its list, Remove and Remove All, the output location, Browse, Next and the hand-over.
#include "AddFilesFixture.h"

#include "imaging/CAxImage.h"
#include "platform/Commands.h"
#include "platform/FileDialogs.h"
#include "platform/PictureStatic.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

namespace {
// The padding spaces are part of each text: the tests compare whole messages, so they must match
// the page exactly.
const QString kNoFiles = QStringLiteral("There are no files in the list         ");
const QString kSelectFile = QStringLiteral("Please select a file to remove from the List ");
const QString kAddFiles = QStringLiteral("Please add files and then click Next   ");
const QString kInvalidPath = QStringLiteral("Please enter valid Saving Path     ");
const QString kCannotCreate = QStringLiteral("Unable to create File. Please select a valid Output Location");
const QString kInvalidFolder = QStringLiteral("Please select a valid folder           ");


// The one information message with that text, or no message for an empty text.
QList<ShownMessage> InformationOrNothing(const QString& text)
{
    return text.isEmpty() ? QList<ShownMessage>() : QList<ShownMessage>{{text, kInformation}};
}
} // namespace

class TestAddFilesPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        // browse() installs a hook that captures locals by reference. Clearing it here keeps it
        // from outliving them.
        SetBrowseFolderHook({});
    }

    void pageIsBuiltFromItsTemplate()
    {
        AddFilesFixture f;
        CDropListCtrl* list = f.List();
        QVERIFY(list);
        // The list has five columns of 200 each, its headings in this order, and single selection.
        // The image control is hidden and the output edit starts empty.
        QCOMPARE(list->columnCount(), 5);
        const QStringList headings = {QStringLiteral("Image Name"), QStringLiteral("Path"),
                                      QStringLiteral("Image Size (in bytes)"), QStringLiteral("Image Type"),
                                      QStringLiteral("Image Resolution")};
        for (int column = 0; column < 5; ++column) {
            QCOMPARE(list->headerItem()->text(column), headings[column]);
            QCOMPARE(list->columnWidth(column), 200);
        }
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
        auto* control = FindControlAs<CAxImage>(f.Page(), IDC_AXIMAGE_INPUT);
        QVERIFY(control);
        QVERIFY(control->isHidden());
        QVERIFY(f.Output()->text().isEmpty());
    }

    void setActiveAfterBack()
    {
        AddFilesFixture f;
        QTemporaryDir out;
        f.AddRow(QStringLiteral("a.jpg"), QStringLiteral("/pics"));
        f.Output()->setText(out.path());
        // One row and an existing folder let Next succeed, so the sheet moves to page 1.
        f.Sheet().PressButton(ID_WIZNEXT);
        QCOMPARE(f.Sheet().GetActiveIndex(), 1);
        // What the next page may have changed.
        f.Sheet().ShowButton(ID_WIZBACK, true);
        f.Sheet().SetButtonText(ID_WIZNEXT, QStringLiteral("elsewhere"));
        f.Sheet().SetWindowText(QStringLiteral("elsewhere"));

        // Back must undo those changes: Next's own text, Back hidden again, the plain title, and
        // the list as it was.
        f.Sheet().PressButton(ID_WIZBACK);
        QCOMPARE(f.Sheet().GetActiveIndex(), 0);
        QCOMPARE(qobject_cast<QAbstractButton*>(f.Sheet().GetDlgItem(ID_WIZNEXT))->text(), QStringLiteral("&Next >"));
        QVERIFY(f.Sheet().GetDlgItem(ID_WIZBACK)->isHidden());
        QCOMPARE(f.Sheet().windowTitle(), QStringLiteral("Tarnwick"));
        QCOMPARE(f.Names(), QStringList{QStringLiteral("a.jpg")});
    }

    void remove_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("viaMenu");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("selectedAfter");
        QTest::addColumn<QString>("message");

        const QStringList five = {"f0", "f1", "f2", "f3", "f4"};
        const QStringList withoutF1 = {"f0", "f2", "f3", "f4"};
        const QStringList withoutF4 = {"f0", "f1", "f2", "f3"};
        // Each case runs once through the Remove button and once through the menu command.
        for (bool menu : {false, true}) {
            const char* via = menu ? " (menu)" : "";
            QTest::addRow("middle row%s", via) << 5 << 1 << menu << withoutF1 << 1 << QString();
            QTest::addRow("first row%s", via) << 5 << 0 << menu << QStringList{"f1", "f2", "f3", "f4"} << 0 << QString();
            QTest::addRow("last row%s", via) << 5 << 4 << menu << withoutF4 << 3 << QString();
            QTest::addRow("only row%s", via) << 1 << 0 << menu << QStringList() << -1 << QString();
            QTest::addRow("nothing selected%s", via) << 5 << -1 << menu << five << -1 << kSelectFile;
            QTest::addRow("empty list%s", via) << 0 << -1 << menu << QStringList() << -1 << kNoFiles;
        }
    }

    void remove()
    {
        QFETCH(int, rows);
        QFETCH(int, selected);
        QFETCH(bool, viaMenu);
        QFETCH(QStringList, left);
        QFETCH(int, selectedAfter);
        QFETCH(QString, message);

        AddFilesFixture f;
        for (int row = 0; row < rows; ++row)
            f.AddRow(QStringLiteral("f%1").arg(row), QStringLiteral("/pics"));
        // Rows that want nothing selected pass -1 here.
        f.List()->SelectItem(selected);

        if (viaMenu)
            QVERIFY(SendCommand(f.Page(), ID_MENU_REMOVE));
        else
            f.Click(IDC_REMOVE);

        QCOMPARE(f.Names(), left);
        // Starting from -1 finds the first selected row. Searching again from that row must find
        // none, so exactly one row stays selected.
        QCOMPARE(f.List()->GetNextSelectedItem(-1), selectedAfter);
        if (selectedAfter >= 0)
            QCOMPARE(f.List()->GetNextSelectedItem(selectedAfter), -1);
        QCOMPARE(f.Messages(), InformationOrNothing(message));
    }

    void removeUntilEmpty()
    {
        AddFilesFixture f;
        for (int row = 0; row < 3; ++row)
            f.AddRow(QStringLiteral("f%1").arg(row), QStringLiteral("/pics"));
        f.List()->SelectItem(1);
        // From the selected row to the end, then upwards from the end.
        const QList<QStringList> steps = {{"f0", "f2"}, {"f0"}, {}};
        // With f1 selected: the first removal leaves f0 f2 with index 1 (f2) selected, the second
        // leaves f0, the third empties the list.
        for (const QStringList& step : steps) {
            f.Click(IDC_REMOVE);
            QCOMPARE(f.Names(), step);
        }
        QVERIFY(f.Messages().isEmpty());
        // A fourth Remove on the empty list gives only the no-files message.
        f.Click(IDC_REMOVE);
        QCOMPARE(f.Messages(), (QList<ShownMessage>{{kNoFiles, kInformation}}));
    }

    void removeAfterAClick_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Remove") << false;
        QTest::newRow("Delete key") << true;
    }

    void removeAfterAClick()
    {
        QFETCH(bool, byKey);
        AddFilesFixture f;
        // The sheet must be exposed so the click below reaches the list's viewport.
        QVERIFY(QTest::qWaitForWindowExposed(&f.Sheet()));
        for (int row = 0; row < 5; ++row)
            f.AddRow(QStringLiteral("f%1").arg(row), QStringLiteral("/pics"));
        CDropListCtrl* list = f.List();
        // A click makes the row the current one as well as the selected one.
        const int y = list->visualItemRect(list->topLevelItem(1)).center().y();
        // x = 10 lies inside the first column of row 1.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, y));
        QCOMPARE(list->GetNextSelectedItem(-1), 1);

        // Each removal takes the one selected row and no other.
        const QList<QStringList> steps = {{"f0", "f2", "f3", "f4"}, {"f0", "f3", "f4"}};
        for (const QStringList& step : steps) {
            if (byKey)
                QTest::keyClick(list, Qt::Key_Delete);
            else
                f.Click(IDC_REMOVE);
            QCOMPARE(f.Names(), step);
            // After each removal, whether by key or by button, the row now at index 1 is the only
            // selected one.
            QCOMPARE(list->GetNextSelectedItem(-1), 1);
            QCOMPARE(list->GetNextSelectedItem(1), -1);
        }
        QVERIFY(f.Messages().isEmpty());
    }

    void removeAll_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("viaMenu");
        QTest::addColumn<QString>("message");
        QTest::newRow("rows") << 3 << false << QString();
        QTest::newRow("rows (menu)") << 3 << true << QString();
        QTest::newRow("empty") << 0 << false << kNoFiles;
        QTest::newRow("empty (menu)") << 0 << true << kNoFiles;
    }

    void removeAll()
    {
        QFETCH(int, rows);
        QFETCH(bool, viaMenu);
        QFETCH(QString, message);
        AddFilesFixture f;
        for (int row = 0; row < rows; ++row)
            f.AddRow(QStringLiteral("f%1").arg(row), QStringLiteral("/pics"));
        if (viaMenu)
            QVERIFY(SendCommand(f.Page(), ID_MENU_REMOVEALL));
        else
            f.Click(IDC_REMOVE_ALL);
        // The list ends empty either way. Only the empty case reports, with the no-files message.
        QCOMPARE(f.List()->GetItemCount(), 0);
        QCOMPARE(f.Messages(), InformationOrNothing(message));
    }

    void browse_data()
    {
        QTest::addColumn<QUrl>("chosen");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("message");
        QTest::newRow("folder") << QUrl::fromLocalFile(QStringLiteral("/srv/pictures")) << "/srv/pictures/" << QString();
        QTest::newRow("root") << QUrl::fromLocalFile(QStringLiteral("/")) << "/" << QString();
        QTest::newRow("cancelled") << QUrl() << "typed" << QString();
        QTest::newRow("not in the file system") << QUrl(QStringLiteral("smb://server/share")) << "typed" << kInvalidFolder;
    }

    void browse()
    {
        QFETCH(QUrl, chosen);
        QFETCH(QString, edit);
        QFETCH(QString, message);
        AddFilesFixture f;
        QStringList titles;
        // The hook records the dialog's title and answers with the data row's URL; an empty URL
        // stands for a cancelled dialog.
        SetBrowseFolderHook([&](const QString& title, bool allowNewFolder) {
            titles << title;
            // QVERIFY returns from the function it sits in, and that function must return void.
            // Wrapping it in its own lambda lets the hook itself still return a QUrl.
            [&] { QVERIFY(allowNewFolder); }();
            return chosen;
        });
        f.Output()->setText(QStringLiteral("typed"));
        f.Click(IDC_BROWSE);
        QCOMPARE(titles, QStringList{QStringLiteral("Please select a destination folder")});
        // A chosen folder gets one trailing separator, and the root stays "/". A cancel or a
        // non-local URL leaves the typed text alone, the latter with the invalid-folder message.
        QCOMPARE(f.Output()->text(), edit);
        QCOMPARE(f.Messages(), InformationOrNothing(message));
    }

    void nextRefused_data()
    {
        QTest::addColumn<bool>("withRows");
        // falcon exists as a folder yet is refused like con, so the device-name check also catches
        // a name that merely ends in one, in any case.
        QTest::addColumn<QString>("location"); // "@" stands for a folder made for the test
        QTest::addColumn<ShownMessage>("message");
        const ShownMessage addFiles{kAddFiles, kInformation};
        const ShownMessage invalid{kInvalidPath, kInformation};
        const ShownMessage invalidPlain{kInvalidPath, kPlain};
        const ShownMessage cannotCreate{kCannotCreate, kPlain};

        QTest::newRow("empty list, empty location") << false << "" << addFiles;
        QTest::newRow("empty list, valid location") << false << "@/out" << addFiles;
        QTest::newRow("device ending inside a name") << true << "@/falcon" << invalid;
        QTest::newRow("device name") << true << "@/out/con" << invalid;
        QTest::newRow("device name in capitals") << true << "@/out/CON" << invalid;
        QTest::newRow("com1") << true << "@/out/com1" << invalid;
        QTest::newRow("LPT9") << true << "@/out/LPT9" << invalid;
        QTest::newRow("empty location") << true << "" << invalid;
        QTest::newRow("missing location") << true << "@/missing" << invalid;
        // Doubled separators and ".." in an existing folder give the plain message. A missing
        // folder gives the information message even with two slashes.
        QTest::newRow("two slashes") << true << "@/out//" << invalidPlain;
        QTest::newRow("two dots") << true << "@/out/.." << invalidPlain;
        QTest::newRow("two backslashes") << true << "@/back\\\\" << invalidPlain;
        QTest::newRow("missing, two slashes") << true << "@/missing//" << invalid;
        QTest::newRow("holds a folder 1, two slashes") << true << "@/withfolder//" << invalidPlain;
        // withfolder already holds a folder named 1 and withfile a file named 1. Both rows expect
        // the cannot-create message, and the checks after Next expect both left untouched.
        QTest::newRow("holds a folder 1") << true << "@/withfolder" << cannotCreate;
        QTest::newRow("holds a file 1") << true << "@/withfile" << cannotCreate;
        QTest::newRow("a file") << true << "@/out/picture.jpg" << cannotCreate;
    }

    void nextRefused()
    {
        QFETCH(bool, withRows);
        QFETCH(QString, location);
        QFETCH(ShownMessage, message);

        QTemporaryDir dir;
        QDir root(dir.path());
        // In C++ source "back\\\\" names a folder ending in two backslashes, which is a legal name
        // on this file system.
        for (const char* folder : {"out", "falcon", "back\\\\", "withfolder", "withfolder/1", "withfile"})
            QVERIFY(root.mkpath(QString::fromUtf8(folder)));
        QVERIFY(MakeFile(root.filePath(QStringLiteral("withfile/1")), "keep"));
        QVERIFY(MakeFile(root.filePath(QStringLiteral("out/picture.jpg")), "x"));

        AddFilesFixture f;
        if (withRows)
            f.AddRow(QStringLiteral("a.jpg"), QStringLiteral("/pics"));
        f.Output()->setText(QString(location).replace(u'@', dir.path()));
        f.Sheet().PressButton(ID_WIZNEXT);

        QCOMPARE(f.Messages(), QList<ShownMessage>{message});
        QCOMPARE(f.Sheet().GetActiveIndex(), 0);
        // A refused Next hands nothing over: no name list, and an empty output folder.
        QVERIFY(!f.Sheet().GetInputNames());
        QVERIFY(f.Sheet().GetOutputFolder().isEmpty());
        QCOMPARE(f.List()->GetItemCount(), withRows ? 1 : 0);
        // What was there is left as it was, and no probe stays behind.
        QVERIFY(QFileInfo(root.filePath(QStringLiteral("withfolder/1"))).isDir());
        QFile kept(root.filePath(QStringLiteral("withfile/1")));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("keep"));
        QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("out/1"))));
    }

    void nextRefusesUnwritableFolder()
    {
        QTemporaryDir dir;
        QString location = dir.path();
        QFile::setPermissions(location, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // A process running as root ignores folder permissions, so a folder no one can create
        // entries in is used instead.
        if (geteuid() == 0) // permissions do not bind here; no one may make a folder in /sys
            location = QStringLiteral("/sys");
        if (!QFileInfo(location).isDir())
            QSKIP("no folder without the right to make folders");

        AddFilesFixture f;
        f.AddRow(QStringLiteral("a.jpg"), QStringLiteral("/pics"));
        f.Output()->setText(location);
        f.Sheet().PressButton(ID_WIZNEXT);
        // Write access is restored before the comparisons. A failed QCOMPARE returns at once, and
        // QTemporaryDir must still be able to delete the folder.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(f.Messages(), (QList<ShownMessage>{{kCannotCreate, kPlain}}));
        QCOMPARE(f.Sheet().GetActiveIndex(), 0);
    }

    void nextHandsOver_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("output");
        // The output folder is handed over with one trailing separator. A trailing "." is kept,
        // giving "out/./".
        QTest::newRow("without separator") << "@/out" << "@/out/";
        QTest::newRow("with separator") << "@/out/" << "@/out/";
        QTest::newRow("single dot") << "@/out/." << "@/out/./";
    }

    void nextHandsOver()
    {
        QFETCH(QString, location);
        QFETCH(QString, output);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out")));

        AddFilesFixture f;
        // The rows differ in case, in folder and in having an empty folder. The lists must come
        // back in list order, not sorted.
        f.AddRow(QStringLiteral("b.PNG"), QStringLiteral("/pics"), QStringLiteral("PNG"));
        f.AddRow(QStringLiteral("a.jpg"), QString(), QStringLiteral("jpg"));
        f.AddRow(QStringLiteral("c.tif"), QStringLiteral("/other"), QStringLiteral("tif"));
        f.Output()->setText(QString(location).replace(u'@', dir.path()));
        f.Sheet().PressButton(ID_WIZNEXT);

        QVERIFY(f.Messages().isEmpty());
        QCOMPARE(f.Sheet().GetActiveIndex(), 1);
        QVERIFY(f.Sheet().GetInputNames() && f.Sheet().GetInputFolders() && f.Sheet().GetInputTypes());
        QCOMPARE(*f.Sheet().GetInputNames(), (QStringList{"b.PNG", "a.jpg", "c.tif"}));
        QCOMPARE(*f.Sheet().GetInputFolders(), (QStringList{"/pics", "", "/other"}));
        QCOMPARE(*f.Sheet().GetInputTypes(), (QStringList{"PNG", "jpg", "tif"}));
        QCOMPARE(f.Sheet().GetOutputFolder(), QString(output).replace(u'@', dir.path()));
        // Accepting the folder leaves nothing inside it, and the edit keeps the text as typed.
        QVERIFY(QDir(dir.filePath(QStringLiteral("out"))).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        QCOMPARE(f.Output()->text(), QString(location).replace(u'@', dir.path()));
    }

    void nextAgainAfterRemove()
    {
        QTemporaryDir dir;
        AddFilesFixture f;
        f.AddRow(QStringLiteral("a.jpg"), QStringLiteral("/pics"));
        f.AddRow(QStringLiteral("b.jpg"), QStringLiteral("/pics"));
        f.Output()->setText(dir.path());
        f.Sheet().PressButton(ID_WIZNEXT);
        QCOMPARE(f.Sheet().GetInputNames()->size(), 2);

        // Back is hidden on the first page, so it is shown before being pressed to return there.
        f.Sheet().ShowButton(ID_WIZBACK, true);
        f.Sheet().PressButton(ID_WIZBACK);
        f.List()->SelectItem(0);
        f.Click(IDC_REMOVE);
        // Until Next is accepted again, the sheet keeps what it was given.
        QCOMPARE(f.Sheet().GetInputNames()->size(), 2);
        f.Sheet().PressButton(ID_WIZNEXT);
        QCOMPARE(*f.Sheet().GetInputNames(), QStringList{QStringLiteral("b.jpg")});
        QCOMPARE(f.Sheet().GetInputFolders()->size(), 1);
        QCOMPARE(f.Sheet().GetInputTypes()->size(), 1);
    }

    void sidePictureOpensTheProductPage()
    {
        AddFilesFixture f;
        // The shell reports failure, and the page must still show no message and stay where it is.
        ShellOpenRecorder shell(false); // a failure shows nothing
        auto* picture = FindControlAs<CPictureStatic>(f.Page(), IDC_SIDE_PICTURE_1);
        QVERIFY(picture);
        QTest::mouseClick(picture, Qt::LeftButton);
        QCOMPARE(shell.opened, QList<QUrl>{QUrl(QStringLiteral("https://tarnwick.example.org/"))});
        QVERIFY(f.Messages().isEmpty());
        QCOMPARE(f.Sheet().GetActiveIndex(), 0);
    }
};

QTEST_MAIN(TestAddFilesPage)
#include "tst_addfiles.moc"
