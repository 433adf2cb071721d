// The input list's context menu, its Delete key and its header.
#include "AddFilesFixture.h"

#include "platform/FileDialogs.h"
#include "platform/HeaderCtrl.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>

namespace {
// The trailing spaces belong to the message texts, and the comparisons below are exact, so the
// spaces must stay.
const QString kNoFiles = QStringLiteral("There are no files in the list         ");
const QString kSelectFile = QStringLiteral("Please select a file to remove from the List ");

// The context menu the list has open, or null.
QMenu* OpenMenu(const CDropListCtrl* list)
{
    // findChildren searches recursively. Only a visible menu counts, so a menu that was closed
    // earlier and is still a child is ignored.
    const auto menus = list->findChildren<QMenu*>();
    for (QMenu* menu : menus)
        if (menu->isVisible())
            return menu;
    return nullptr;
}

QStringList Entries(const QMenu* menu)
{
    QStringList entries;
    for (const QAction* action : menu->actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return entries;
}

void RequestMenu(QWidget* at, QContextMenuEvent::Reason reason)
{
    // The event carries the widget's centre both in local and in global coordinates, as a real
    // request does.
    const QPoint pos = at->rect().center();
    QContextMenuEvent event(reason, pos, at->mapToGlobal(pos));
    // sendEvent delivers the event at once, so a menu opened by it can be looked for as soon as
    // the call returns.
    QCoreApplication::sendEvent(at, &event);
}

// A key-down on the list; true when something along its way consumed it.
bool PressOnList(CDropListCtrl* list, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // The event is sent straight to the list rather than queued, so its accepted flag can be read
    // once the call returns.
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(list, &event);
    return event.isAccepted();
}
} // namespace

class TestDropListCtrl : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // This runs after each test function. It clears both dialog hooks, so lambdas that capture a
    // finished test's locals by reference are not called later.
    void cleanup()
    {
        SetBrowseFolderHook({});
        SetOpenFileNamesHook({});
    }

    void contextMenu_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("opens");
        QTest::newRow("rows") << "rows" << 3 << true;
        // The menu opens and offers every entry even when the list has no rows.
        QTest::newRow("empty list") << "rows" << 0 << true;
        QTest::newRow("keyboard") << "keyboard" << 1 << true;
        // Shift+F10 arrives as a key press rather than a context-menu event, so this row checks
        // that the list turns the key into its menu.
        QTest::newRow("shift+F10") << "shift+F10" << 1 << true;
        // A right-click on the header must not open the list's menu.
        QTest::newRow("header") << "header" << 3 << false;
    }

    void contextMenu()
    {
        QFETCH(QString, where);
        QFETCH(int, rows);
        QFETCH(bool, opens);
        AddFilesFixture f;
        for (int row = 0; row < rows; ++row)
            f.AddRow(QStringLiteral("f%1.png").arg(row), QStringLiteral("/pics"));
        CDropListCtrl* list = f.List();
        // The comparisons use UTF-16 literals against the fetched QString.
        if (where == u"header")
            RequestMenu(list->header()->viewport(), QContextMenuEvent::Mouse);
        else if (where == u"keyboard")
            RequestMenu(list, QContextMenuEvent::Keyboard);
        else if (where == u"shift+F10")
            PressOnList(list, Qt::Key_F10, Qt::ShiftModifier);
        else
            RequestMenu(list->viewport(), QContextMenuEvent::Mouse);

        QMenu* menu = OpenMenu(list);
        QCOMPARE(menu != nullptr, opens);
        if (menu) {
            // Every way of opening the menu shows the same entries, with the mnemonic ampersands
            // in their text.
            QCOMPARE(Entries(menu), (QStringList{"Add &Folder", "-", "Add &Images", "-", "&Remove", "-", "Remove &All"}));
            menu->close();
        }
    }

    void menuCommandsReachThePage()
    {
        AddFilesFixture f;
        f.AddRow(QStringLiteral("a.png"), QStringLiteral("/pics"));
        f.AddRow(QStringLiteral("b.png"), QStringLiteral("/pics"));
        QStringList asked;
        // Both hooks return empty results, as a cancelled dialog would, so nothing is added and
        // only the request reaches the test.
        SetBrowseFolderHook([&](const QString& title, bool) {
            asked << title;
            return QUrl();
        });
        SetOpenFileNamesHook([&](const QStringList&) {
            asked << QStringLiteral("open");
            return QStringList();
        });
        auto choose = [&](const QString& entry) {
            RequestMenu(f.List()->viewport(), QContextMenuEvent::Mouse);
            QMenu* menu = OpenMenu(f.List());
            QVERIFY(menu);
            // Actions are matched by their full text, including the ampersand.
            for (QAction* action : menu->actions())
                if (action->text() == entry)
                    action->trigger();
            menu->close();
            // This lets queued work that a triggered action started run before the next check.
            QCoreApplication::processEvents();
        };

        choose(QStringLiteral("Add &Folder"));
        choose(QStringLiteral("Add &Images"));
        QCOMPARE(asked, (QStringList{"Please select a source folder", "open"}));
        choose(QStringLiteral("&Remove"));
        // No row is selected, so Remove only shows the select-file message as information.
        QCOMPARE(f.Messages(), (QList<ShownMessage>{{kSelectFile, kInformation}}));
        choose(QStringLiteral("Remove &All"));
        QCOMPARE(f.List()->GetItemCount(), 0);
        // A second Remove All on the now empty list shows the no-files message.
        choose(QStringLiteral("Remove &All"));
        QCOMPARE(f.Messages().last(), (ShownMessage{kNoFiles, kInformation}));
    }

    // Shift and Ctrl delete just like a plain Delete, while Alt leaves the list alone. The
    // selection stays at the same index, or moves up when the last row goes.
    void deleteKey_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("selectedAfter");
        QTest::newRow("middle row") << 1 << Qt::KeyboardModifiers() << QStringList{"f0", "f2"} << 1;
        // Removing row 2 of 3 leaves two rows, so the selection moves to row 1, the new last row.
        QTest::newRow("last row") << 2 << Qt::KeyboardModifiers() << QStringList{"f0", "f1"} << 1;
        QTest::newRow("shift") << 0 << Qt::KeyboardModifiers(Qt::ShiftModifier) << QStringList{"f1", "f2"} << 0;
        QTest::newRow("ctrl") << 0 << Qt::KeyboardModifiers(Qt::ControlModifier) << QStringList{"f1", "f2"} << 0;
        QTest::newRow("alt does nothing") << 0 << Qt::KeyboardModifiers(Qt::AltModifier) << QStringList{"f0", "f1", "f2"} << 0;
    }

    void deleteKey()
    {
        QFETCH(int, selected);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QStringList, left);
        QFETCH(int, selectedAfter);
        AddFilesFixture f;
        for (int row = 0; row < 3; ++row)
            f.AddRow(QStringLiteral("f%1").arg(row), QStringLiteral("/pics"));
        f.List()->SelectItem(selected);
        // The key is not accepted even when it removes a row.
        QVERIFY(!PressOnList(f.List(), Qt::Key_Delete, modifiers)); // the key goes on its way
        QCOMPARE(f.Names(), left);
        // GetNextSelectedItem(-1) gives the first selected row, or -1 when none is selected.
        QCOMPARE(f.List()->GetNextSelectedItem(-1), selectedAfter);
        QVERIFY(f.Messages().isEmpty());
    }

    void deleteKeyHeldDown()
    {
        AddFilesFixture f;
        for (int row = 0; row < 4; ++row)
            f.AddRow(QStringLiteral("f%1").arg(row), QStringLiteral("/pics"));
        f.List()->SelectItem(1);
        // From the selected row to the end, then upwards from the end, one row per key-down.
        const QList<QStringList> steps = {{"f0", "f2", "f3"}, {"f0", "f3"}, {"f0"}, {}};
        for (const QStringList& step : steps) {
            PressOnList(f.List(), Qt::Key_Delete, Qt::NoModifier);
            QCOMPARE(f.Names(), step);
        }
        QVERIFY(f.Messages().isEmpty());
        // A fifth press finds the list empty, so it shows the no-files message and leaves nothing
        // selected.
        PressOnList(f.List(), Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(f.Messages(), (QList<ShownMessage>{{kNoFiles, kInformation}}));
        QCOMPARE(f.List()->GetNextSelectedItem(-1), -1);
    }

    void deleteKeyWithNothingSelected()
    {
        AddFilesFixture f;
        f.AddRow(QStringLiteral("f0"), QStringLiteral("/pics"));
        // The one row is not selected, so Delete shows the select-file message and keeps the row.
        PressOnList(f.List(), Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(f.Messages(), (QList<ShownMessage>{{kSelectFile, kInformation}}));
        QCOMPARE(f.Names(), QStringList{QStringLiteral("f0")});
        QCOMPARE(f.List()->GetNextSelectedItem(-1), -1);
    }

    void headerClicksMarkColumnsAndKeepTheOrder_data()
    {
        // Clicks on the header in turn, "+" with Shift held; the marks of columns 0 to 2 afterwards
        // (1 ascending, -1 descending) and the column shaded.
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QList<int>>("marks");
        QTest::addColumn<int>("shaded");

        // Each row gives its clicks, the marks they leave on columns 0 to 2 and the column
        // expected to be shaded.
        QTest::newRow("one click") << QStringList{"1"} << QList<int>{0, 1, 0} << 1;
        QTest::newRow("again turns the direction") << QStringList{"1", "1"} << QList<int>{0, -1, 0} << 1;
        QTest::newRow("a third time turns it back") << QStringList{"1", "1", "1"} << QList<int>{0, 1, 0} << 1;
        QTest::newRow("another column takes the mark") << QStringList{"1", "0"} << QList<int>{1, 0, 0} << 0;
        QTest::newRow("shift adds a column") << QStringList{"1", "+0"} << QList<int>{1, 1, 0} << 0;
        QTest::newRow("shift adds a third") << QStringList{"1", "+0", "+2"} << QList<int>{1, 1, 1} << 2;
        // Shift on a column that is already marked flips only that column to descending. Column 0
        // keeps its mark, and the shading follows the last click.
        QTest::newRow("shift on a marked column turns it alone")
            << QStringList{"1", "+0", "+1"} << QList<int>{1, -1, 0} << 1;
        // A plain click drops every earlier mark and leaves only the clicked column ascending.
        QTest::newRow("a plain click clears the added marks")
            << QStringList{"1", "+0", "2"} << QList<int>{0, 0, 1} << 2;
        // Shift with no earlier mark acts like a plain click.
        QTest::newRow("shift on the first click") << QStringList{"+2"} << QList<int>{0, 0, 1} << 2;
    }

    void headerClicksMarkColumnsAndKeepTheOrder()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QList<int>, marks);
        QFETCH(int, shaded);

        AddFilesFixture f;
        // The sheet must be on screen so that header geometry and the viewport grab have real
        // sizes.
        QVERIFY(QTest::qWaitForWindowExposed(&f.Sheet()));
        // The rows go in out of order, and the later names check shows that header clicks only
        // mark columns and never sort the rows.
        for (const char* name : {"b", "c", "a"})
            f.AddRow(QString::fromLatin1(name), QStringLiteral("/pics"));
        CDropListCtrl* list = f.List();
        const QHeaderView* header = list->header();
        for (const QString& click : clicks) {
            // The column is the last character, which skips a leading "+", so only columns 0 to 9
            // can be named.
            const int column = click.right(1).toInt();
            // The click lands 10 pixels into the section in viewport coordinates, halfway down the
            // header.
            const QPoint at(header->sectionViewportPosition(column) + 10, header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton,
                              click.startsWith(u'+') ? Qt::ShiftModifier : Qt::NoModifier, at);
        }
        QList<int> states;
        for (int column = 0; column < marks.size(); ++column)
            states << list->GetHeaderCtrl().GetColumnState(column);
        QCOMPARE(states, marks);
        QCOMPARE(f.Names(), (QStringList{"b", "c", "a"}));

        // The shaded column differs from the others on the rows and on the empty area below them.
        const QImage image = list->viewport()->grab().toImage();
        const QColor base = list->palette().color(QPalette::Base);
        const int rowY = list->visualItemRect(list->topLevelItem(1)).center().y();
        for (int column = 0; column < marks.size(); ++column) {
            // Near the right end of the part in view, clear of the cell's text.
            const int x = std::min(header->sectionViewportPosition(column) + header->sectionSize(column), image.width()) - 4;
            for (const int y : {rowY, image.height() - 4}) {
                const QColor colour = image.pixelColor(x, y);
                // Only the shaded column may differ from the palette's Base colour, at both sample
                // heights.
                QCOMPARE(colour != base, column == shaded);
            }
        }
    }
};

// A full application is started, because this test creates and shows widgets.
QTEST_MAIN(TestDropListCtrl)
#include "tst_droplistctrl.moc"
