// The desktop icons of the file lists: one shared list, indexes judged by the name alone.
#include "app/CWizardApp.h"
#include "controls/CShellIcons.h"
#include "platform/ImageList.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

class TestShellIcons : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneSharedList();
    void sameIndex_data();
    void sameIndex();
    void otherTypesOtherIndex();
    void judgedByNameNotContent();
    void indexesFromTwoThreads();
    void imageFilesShowAnImageOnAPlainDesktop_data();
    void imageFilesShowAnImageOnAPlainDesktop();
};

void TestShellIcons::oneSharedList()
{
    CShellIcons first, second;
    CImageList* list = first.GetSystemImageList(true);
    QVERIFY(list);
    // Separate instances share one list, and the same list is returned whether true or false is
    // passed.
    QCOMPARE(second.GetSystemImageList(true), list);
    QCOMPARE(second.GetSystemImageList(false), list);
    // Every index handed out names an icon of that list.
    const int index = first.GetIconIndex("photo.jpg", true);
    // The index must fall inside the list and name an icon that is not null.
    QVERIFY(index >= 0 && index < list->GetImageCount());
    QVERIFY(!list->GetIcon(index).isNull());
}

void TestShellIcons::sameIndex_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("other");

    QTest::newRow("same extension") << "a.png" << "b.png";
    QTest::newRow("letter case") << "photo.jpg" << "PHOTO.JPG";
    QTest::newRow("full path of a file that does not exist") << "photo.jpg"
                                                              << "/no/such/folder/x.jpg";
    QTest::newRow("two unknown extensions") << "a.qqzx" << "b.zzqy";
    QTest::newRow("no extension is unknown too") << "datafile" << "a.qqzx";
    // The extension alone decides the index: its letter case, the folder, and whether the file
    // exists make no difference, and unknown extensions, no extension and an empty name all share
    // one index.
    QTest::newRow("empty name is unknown too") << "" << "a.qqzx";
}

void TestShellIcons::sameIndex()
{
    QFETCH(QString, name);
    QFETCH(QString, other);

    CShellIcons icons;
    const int index = icons.GetIconIndex(name, true);
    QCOMPARE(icons.GetIconIndex(name, true), index);
    // A second instance gives the same index, so indexes hold across instances and not only within
    // one.
    QCOMPARE(CShellIcons().GetIconIndex(other, true), index);
}

void TestShellIcons::otherTypesOtherIndex()
{
    CShellIcons icons;
    const QList<int> indexes = {icons.GetIconIndex("a.png", true),
                                icons.GetIconIndex("a.txt", true),
                                icons.GetIconIndex("a.qqzx", true)};
    // Three distinct values mean png, txt and the unknown extension each get an index of their
    // own.
    QCOMPARE(QSet<int>(indexes.begin(), indexes.end()).size(), 3);
}

void TestShellIcons::judgedByNameNotContent()
{
    // A picture in a file named as text gets the text icon; a link to nowhere cannot be opened.
    QTemporaryDir dir;
    QFile picture(dir.filePath("picture.txt"));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    // The content written here is never read when the icon is chosen; only the .txt name counts.
    picture.write("\x89PNG\r\n\x1A\n");
    picture.close();
    QCOMPARE(CShellIcons().GetIconIndex(picture.fileName(), true),
             CShellIcons().GetIconIndex("notes.txt", true));
    QVERIFY(QFile::link(dir.filePath("gone"), dir.filePath("dangling.png")));
    // The link points to nothing, and its .png name still gives the png icon.
    QCOMPARE(CShellIcons().GetIconIndex(dir.filePath("dangling.png"), true),
             CShellIcons().GetIconIndex("a.png", true));
}

void TestShellIcons::indexesFromTwoThreads()
{
    // The input page and the run's worker ask at the same time; both get the same answers.
    const QStringList names = {"a.bmp", "b.jpeg", "c.tif", "d.ico", "e.gif", "f.odt", "g.qqzx"};
    QList<int> first, second;
    const auto ask = [&names](QList<int>& into) {
        // Fifty rounds of seven names from each thread; equal lists mean each name got the same
        // index whichever thread asked first.
        for (int round = 0; round < 50; ++round)
            for (const QString& name : names)
                into.append(CShellIcons().GetIconIndex(name, true));
    };
    std::thread worker(ask, std::ref(first));
    ask(second);
    worker.join();
    QCOMPARE(first, second);
}

void TestShellIcons::imageFilesShowAnImageOnAPlainDesktop_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"photo.jpg", "photo.jpeg", "chart.png", "scan.bmp", "page.tif", "page.tiff", "logo.ico"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestShellIcons::imageFilesShowAnImageOnAPlainDesktop()
{
    QFETCH(QString, name);
    // The test is skipped when the Adwaita theme is missing from every data location.
    if (QStandardPaths::locate(QStandardPaths::GenericDataLocation, "icons/Adwaita/index.theme").isEmpty())
        QSKIP("the set-up script's icon theme is not installed here");
    // This class has no initTestCase, so the application is prepared here, before the icon theme
    // is changed.
    CWizardApp::PrepareApplication();
    // What a desktop without a session of its own offers: the system's icon folders and the
    // bare base theme, which has no file icons.
    QIcon::setThemeSearchPaths(QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons",
                                                         QStandardPaths::LocateDirectory));
    QIcon::setThemeName(QStringLiteral("hicolor"));

    CShellIcons icons;
    const QIcon icon = icons.GetSystemImageList(true)->GetIcon(icons.GetIconIndex(name, true));
    // Even with a theme that has no file icons, each image extension gets the image-x-generic
    // icon, and it still gives a 16-pixel picture.
    QCOMPARE(icon.name(), QStringLiteral("image-x-generic"));
    QVERIFY(!icon.pixmap(16, 16).isNull());
}

QTEST_MAIN(TestShellIcons)
#include "tst_shellicons.moc"
