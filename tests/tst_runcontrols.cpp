// The run page's result list and its folder link.
#include "controls/CFolderLinkButton.h"
#include "controls/CResultListCtrl.h"
#include "pages/CDlgOutputPage.h"
#include "platform/Shell.h"
#include "res/resource.h"

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QStyle>
#include <QTest>
#include <QToolTip>

namespace {

// Rows of the widget's picture that hold link-coloured ink.
QList<int> InkedRows(CFolderLinkButton& link)
{
    // Only pixels exactly equal to the link colour count, so edge pixels blended with the
    // background are not counted.
    const QImage image = link.grab().toImage();
    const QColor ink = link.palette().color(QPalette::Link);
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == ink) {
                rows << y;
                // Stops at the first match, so each row is listed once and the rows come in rising
                // order.
                break;
            }
    return rows;
}

} // namespace

class TestRunControls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void resultListLayout();
    void hiddenColumnStaysClosed();
    void otherColumnsResize();
    void linkWrapsLongFolder();
    void linkOpensItsTarget();

private:
    QHeaderView* Header() { return m_list->header(); }
    // The x position, in the header's viewport, of the divider at the right end of a column.
    int DividerAfter(int column)
    {
        // Subtracting one gives the last pixel of the column, which is where the header picks up
        // its resize handle.
        return Header()->sectionViewportPosition(column) + Header()->sectionSize(column) - 1;
    }
    void DragDivider(int x, int by)
    {
        const int y = Header()->height() / 2;
        QTest::mousePress(Header()->viewport(), Qt::LeftButton, {}, QPoint(x, y));
        // The move is split into two steps so the header sees a drag in progress before the
        // release at x plus by.
        QTest::mouseMove(Header()->viewport(), QPoint(x + by / 2, y));
        QTest::mouseMove(Header()->viewport(), QPoint(x + by, y));
        QTest::mouseRelease(Header()->viewport(), Qt::LeftButton, {}, QPoint(x + by, y));
    }

    std::unique_ptr<CDlgOutputPage> m_page;
    CResultListCtrl* m_list = nullptr;
};

void TestRunControls::init()
{
    // A new page is built for each test and removed in cleanup, so column sizes changed by one
    // test do not carry over to the next.
    m_page = std::make_unique<CDlgOutputPage>();
    m_page->CreatePageWindow();
    m_page->show();
    // Waiting until the window is exposed gives the header and controls their real geometry before
    // any positions are read.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_list = FindControlAs<CResultListCtrl>(m_page.get(), IDC_LIST_RESULTS);
    QVERIFY(m_list);
}

void TestRunControls::cleanup()
{
    m_page.reset();
}

void TestRunControls::resultListLayout()
{
    const QStringList headings{"Image Name", "Converted File Name", "Result", "Error Message", "Image Extension"};
    QCOMPARE(m_list->columnCount(), 5);
    for (int c = 0; c < 5; ++c) {
        QCOMPARE(m_list->headerItem()->text(c), headings[c]);
        // The first four columns open at 200 pixels; the fifth, the type column, starts at zero
        // width.
        QCOMPARE(Header()->sectionSize(c), c < 4 ? 200 : 0);
        QCOMPARE(Qt::Alignment(m_list->headerItem()->textAlignment(c)) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    }
    QCOMPARE(m_list->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(m_list->selectionBehavior(), QAbstractItemView::SelectRows);
    // The list cannot be reached with Tab.
    QVERIFY(!(m_list->focusPolicy() & Qt::TabFocus));
    // The label before the link shows its whole text, clear of the link.
    auto* label = FindControlAs<QLabel>(m_page.get(), IDC_STATIC_OUTPUT_LOCATION);
    QVERIFY(label->width() >= label->sizeHint().width());
    QVERIFY(label->geometry().right() < FindControl(m_page.get(), IDC_FOLDER_LINK)->x());
    // The image-processing control is there, and never shown.
    QVERIFY(FindControl(m_page.get(), IDC_AXIMAGE_OUTPUT));
    QVERIFY(FindControl(m_page.get(), IDC_AXIMAGE_OUTPUT)->isHidden());
}

void TestRunControls::hiddenColumnStaysClosed()
{
    m_list->InsertItem(0, QStringLiteral("/a/photo.png"), 0);
    m_list->SetItemText(0, CResultListCtrl::kTypeColumn, QStringLiteral("a rather long type text"));
    // Dragging the last visible divider to the right and double-clicking it must not open the
    // hidden column, even when it holds a long text.
    const int x = DividerAfter(3);
    DragDivider(x, 60);
    QCOMPARE(Header()->sectionSize(4), 0);
    QTest::mouseDClick(Header()->viewport(), Qt::LeftButton, {}, QPoint(DividerAfter(3), Header()->height() / 2));
    QCOMPARE(Header()->sectionSize(4), 0);
    // Just past the last visible divider, where the hidden column begins.
    DragDivider(DividerAfter(3) + 2, 60);
    QTest::mouseDClick(Header()->viewport(), Qt::LeftButton, {}, QPoint(DividerAfter(3) + 2, Header()->height() / 2));
    QCOMPARE(Header()->sectionSize(4), 0);
}

void TestRunControls::otherColumnsResize()
{
    // Dragged wider and narrower, and sized to the contents by a double click on the divider.
    DragDivider(DividerAfter(0), 40);
    // The column grows from 200 by the 40-pixel drag to 240, and the next one shrinks from 200 by
    // 50 to 150.
    QCOMPARE(Header()->sectionSize(0), 240);
    DragDivider(DividerAfter(1), -50);
    QCOMPARE(Header()->sectionSize(1), 150);
    m_list->InsertItem(0, QStringLiteral("/a/folder/with/a/name/long/enough/to/need/more/room/photo.png"), 0);
    QTest::mouseDClick(Header()->viewport(), Qt::LeftButton, {}, QPoint(DividerAfter(0), Header()->height() / 2));
    // A double click on the divider fits the column to its contents, and the long path needs more
    // than 240 pixels.
    QVERIFY(Header()->sectionSize(0) > 240);
}

void TestRunControls::linkWrapsLongFolder()
{
    auto* link = FindControlAs<CFolderLinkButton>(m_page.get(), IDC_FOLDER_LINK);
    QVERIFY(link);
    link->setText(QStringLiteral("/home/someone/pictures/holidays/out/19.07.2012.14.05.0/")
                  + QStringLiteral("a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p/q/r/s/t/u/v/w/x/y/z/"));
    link->show();
    const QList<int> rows = InkedRows(*link);
    QVERIFY(!rows.isEmpty());
    // More than one line of text, all within the button.
    QVERIFY2(rows.last() - rows.first() > link->fontMetrics().height(), qPrintable(QString::number(rows.last())));
    QVERIFY(rows.last() < link->height());

    link->SetMultilineText(false);
    const QList<int> oneLine = InkedRows(*link);
    // With multiline text turned off, the ink spans no more than one line height.
    QVERIFY(oneLine.last() - oneLine.first() <= link->fontMetrics().height());
}

void TestRunControls::linkOpensItsTarget()
{
    QList<QUrl> opened;
    // The hook records each URL and reports failure, so nothing is really opened and OnClicked is
    // expected to return false.
    SetShellOpenHook([&](const QUrl& url) { opened << url; return false; });
    CFolderLinkButton link;
    link.SetFolder(QStringLiteral("/tmp/out/19.07.2012.14.05.0/"));
    QVERIFY(!link.OnClicked());
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/out/19.07.2012.14.05.0/"))});
    // Clearing the hook puts the normal opener back for whatever runs next.
    SetShellOpenHook({});
}

QTEST_MAIN(TestRunControls)
#include "tst_runcontrols.moc"
