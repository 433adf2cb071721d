/*
 * Checks that each picture id the windows ask for loads from the compiled-in resources at the
 * pixel size its window is laid out for, and that an id with no picture gives a null result. Each
 * data function pairs an id with a size, and its test function loads the bitmap or icon for that
 * id and compares sizes.
 */
#include "platform/Resources.h"
#include "res/resource.h"

#include <QtTest>

// Every picture the windows ask for by id is compiled in, at the size its window is laid out for.
class TestResources : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bitmap_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QSize>("size");
        QTest::newRow("side picture") << IDB_SIDEPICTURE << QSize(165, 446);
        QTest::newRow("about background") << IDB_ABOUTBACKGROUND << QSize(377, 321);
        // The six toolbar button bitmaps are all 16 x 16, and addRow names each row by its id so a
        // failing row can be told apart.
        for (int id : {IDB_ADDFOLDER, IDB_ADDIMAGES, IDB_BROWSE, IDB_REMOVEALL, IDB_REMOVE, IDB_SETVIEW})
            QTest::addRow("button %d", id) << id << QSize(16, 16);
    }
    void bitmap()
    {
        QFETCH(int, id);
        QFETCH(QSize, size);
        QCOMPARE(LoadBitmap(id).size(), size);
    }

    void icon_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QSize>("size");
        QTest::newRow("application") << IDR_MAINFRAME << QSize(256, 256);
        QTest::newRow("about button") << IDI_ABOUT << QSize(32, 32);
    }
    void icon()
    {
        QFETCH(int, id);
        QFETCH(QSize, size);
        const QIcon icon = LoadIcon(id);
        QVERIFY(!icon.isNull());
        // Only the first of the icon's available sizes is compared, so the expected size must be
        // the first one the resource offers.
        QCOMPARE(icon.availableSizes().value(0), size);
    }

    void missingPictureIsNull()
    {
        // Both loaders return a null picture for an id with nothing behind it, rather than
        // failing.
        QVERIFY(LoadBitmap(1).isNull());
        QVERIFY(LoadIcon(1).isNull());
    }
};

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
