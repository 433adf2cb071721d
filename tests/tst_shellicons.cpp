// The desktop icons of the file lists: one shared list, indexes judged by the name alone.
#include "controls/CShellIcons.h"
#include "platform/ImageList.h"

#include <QFile>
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
};

void TestShellIcons::oneSharedList()
{
    CShellIcons first, second;
    CImageList* list = first.GetSystemImageList(true);
    QVERIFY(list);
    QCOMPARE(second.GetSystemImageList(true), list);
    QCOMPARE(second.GetSystemImageList(false), list);
    // Every index handed out names an icon of that list.
    const int index = first.GetIconIndex("photo.jpg", true);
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
    QTest::newRow("empty name is unknown too") << "" << "a.qqzx";
}

void TestShellIcons::sameIndex()
{
    QFETCH(QString, name);
    QFETCH(QString, other);

    CShellIcons icons;
    const int index = icons.GetIconIndex(name, true);
    QCOMPARE(icons.GetIconIndex(name, true), index);
    QCOMPARE(CShellIcons().GetIconIndex(other, true), index);
}

void TestShellIcons::otherTypesOtherIndex()
{
    CShellIcons icons;
    const QList<int> indexes = {icons.GetIconIndex("a.png", true),
                                icons.GetIconIndex("a.txt", true),
                                icons.GetIconIndex("a.qqzx", true)};
    QCOMPARE(QSet<int>(indexes.begin(), indexes.end()).size(), 3);
}

void TestShellIcons::judgedByNameNotContent()
{
    // A picture in a file named as text gets the text icon; a link to nowhere cannot be opened.
    QTemporaryDir dir;
    QFile picture(dir.filePath("picture.txt"));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    picture.write("\x89PNG\r\n\x1A\n");
    picture.close();
    QCOMPARE(CShellIcons().GetIconIndex(picture.fileName(), true),
             CShellIcons().GetIconIndex("notes.txt", true));
    QVERIFY(QFile::link(dir.filePath("gone"), dir.filePath("dangling.png")));
    QCOMPARE(CShellIcons().GetIconIndex(dir.filePath("dangling.png"), true),
             CShellIcons().GetIconIndex("a.png", true));
}

void TestShellIcons::indexesFromTwoThreads()
{
    // The input page and the run's worker ask at the same time; both get the same answers.
    const QStringList names = {"a.bmp", "b.jpeg", "c.tif", "d.ico", "e.gif", "f.odt", "g.qqzx"};
    QList<int> first, second;
    const auto ask = [&names](QList<int>& into) {
        for (int round = 0; round < 50; ++round)
            for (const QString& name : names)
                into.append(CShellIcons().GetIconIndex(name, true));
    };
    std::thread worker(ask, std::ref(first));
    ask(second);
    worker.join();
    QCOMPARE(first, second);
}

QTEST_MAIN(TestShellIcons)
#include "tst_shellicons.moc"
