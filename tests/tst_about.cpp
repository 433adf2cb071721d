// The About box: its texts over the background picture, its three links and the ways to close it.

#include "Contrast.h"
#include "TestSupport.h"

#include "app/CDlgAbout.h"
#include "app/Looks.h"
#include "platform/HyperLink.h"
#include "platform/PictureStatic.h"
#include "res/resource.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

CPictureStatic* Background(const CDlgAbout& dlg)
{
    return dlg.findChild<CPictureStatic*>();
}

// The picture's mean colour under a control.
QColor PictureUnder(const CDlgAbout& dlg, const QWidget* control)
{
    // The picture lies at the box's origin and covers it, so a control's geometry in the box is
    // also its rectangle in pixmap pixels. Intersecting with the picture's own rectangle keeps
    // every read inside the image. For example, a 30 × 10 label at (10, 20) sums 300 pixels and
    // divides each channel by 300.
    const QImage picture = Background(dlg)->pixmap().toImage();
    const QRect area = control->geometry().intersected(picture.rect());
    double r = 0, g = 0, b = 0;
    // QRect's bottom() and right() are inclusive, hence the <= bounds.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            r += pixel.redF(), g += pixel.greenF(), b += pixel.blueF();
        }
    const double n = double(area.width()) * area.height();
    return QColor::fromRgbF(float(r / n), float(g / n), float(b / n));
}

} // namespace

// Each test function, and each data row, gets a fresh application object, message script and box
// from init(). cleanup() tears them down.
class TestAbout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void showsNameVersionAndLinksOverThePicture();
    void textsReadInEveryLook_data();
    void textsReadInEveryLook();
    void linkOpensItsTargetOnce_data();
    void linkOpensItsTargetOnce();
    void blankBesideALinkIsNoLink();
    void mailThatCannotStartKeepsTheBoxOpen();
    void closes_data();
    void closes();

private:
    std::unique_ptr<TestApp> m_app;
    std::unique_ptr<MessageBoxScript> m_messages;
    std::unique_ptr<CDlgAbout> m_dlg;
};

void TestAbout::init()
{
    // The application object comes first because the box reaches it. The script comes before the
    // box so that anything the box reports while it is made is recorded.
    m_app = std::make_unique<TestApp>();
    m_messages = std::make_unique<MessageBoxScript>();
    m_dlg = std::make_unique<CDlgAbout>();
    m_dlg->Create();
    m_dlg->show();
    // The window must be exposed before the tests send mouse clicks and key presses to it.
    QVERIFY(QTest::qWaitForWindowExposed(m_dlg.get()));
}

void TestAbout::cleanup()
{
    // The box is destroyed before the check below, so a message raised while it closes also fails
    // the test. The script then goes before the application object, the reverse of the order they
    // were made in.
    m_dlg.reset();
    QVERIFY(m_messages->shown.isEmpty()); // the box itself never reports anything
    m_messages.reset();
    m_app.reset();
}

void TestAbout::showsNameVersionAndLinksOverThePicture()
{
    QCOMPARE(m_dlg->windowTitle(), QStringLiteral("About Tarnwick"));
    CPictureStatic* picture = Background(*m_dlg);
    QVERIFY(picture);
    QCOMPARE(picture->pixmap().size(), QSize(377, 321));
    // The picture must cover the box's whole client area, since PictureUnder reads control
    // positions straight off the pixmap.
    QVERIFY(picture->geometry().contains(m_dlg->rect()));

    QStringList texts;
    for (QLabel* label : m_dlg->findChildren<QLabel*>())
        if (label != picture)
            texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("Tarnwick")));
    QVERIFY(texts.contains(QStringLiteral("Version 12.07.01")));
    QVERIFY(m_dlg->GetDlgItem(IDC_STATIC_VERSION)->isVisible());

    // Everything lies on the picture: it is the lowest child and holds every other one whole.
    QCOMPARE(m_dlg->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).first(), picture);
    // This rectangle is in the same coordinates as the direct children, because the picture starts
    // at the origin.
    const QRect drawn(QPoint(0, 0), picture->pixmap().size());
    for (QWidget* control : m_dlg->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control != picture)
            QVERIFY2(drawn.contains(control->geometry()), qPrintable(QString::number(ControlIdOf(control))));
    // The links draw no box of their own over it.
    for (int id : {IDC_LINK_WEBSITE, IDC_LINK_SUPPORT, IDC_LINK_SALES}) {
        QWidget* link = m_dlg->GetDlgItem(id);
        QVERIFY(qobject_cast<CHyperLink*>(link));
        QVERIFY(!link->autoFillBackground());
    }
}

void TestAbout::textsReadInEveryLook_data()
{
    QTest::addColumn<int>("look");
    for (int i = 0; i < kLookCount; ++i)
        QTest::newRow(LookAt(i).name) << i;
}

void TestAbout::textsReadInEveryLook()
{
    QFETCH(int, look);
    // The look is made the default before a new box is built. The box made in init() predates the
    // change, so it cannot be used here.
    MakeLookDefault(look);
    CDlgAbout dlg;
    dlg.Create();
    const auto controls = dlg.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls) {
        // Links are judged by their Link colour and other labels by WindowText. The background
        // picture and any buttons are skipped.
        QColor text;
        if (qobject_cast<CHyperLink*>(control))
            text = control->palette().color(QPalette::Link);
        else if (qobject_cast<QLabel*>(control) && control != Background(dlg))
            text = control->palette().color(QPalette::WindowText);
        else
            continue;
        // Black text on a mean of pure white gives (1 + 0.05) / (0 + 0.05) = 21, well above the
        // 4.5 floor.
        const double ratio = ContrastRatio(text, PictureUnder(dlg, control));
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2").arg(ControlIdOf(control)).arg(ratio)));
    }
}

void TestAbout::linkOpensItsTargetOnce_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QUrl>("target");
    QTest::newRow("web site") << IDC_LINK_WEBSITE << QUrl(QStringLiteral("https://tarnwick.example.org/"));
    QTest::newRow("support") << IDC_LINK_SUPPORT << QUrl(QStringLiteral("mailto:support@tarnwick.example.org"));
    QTest::newRow("sales") << IDC_LINK_SALES << QUrl(QStringLiteral("mailto:sales@tarnwick.example.org"));
}

void TestAbout::linkOpensItsTargetOnce()
{
    QFETCH(int, id);
    QFETCH(QUrl, target);
    ShellOpenRecorder shell;
    QWidget* link = m_dlg->GetDlgItem(id);
    // The click lands at mid-width, five pixels down, over the link's text.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(link->width() / 2, 5));
    QCOMPARE(shell.opened, QList<QUrl>{target});
    // The link shows the address it opens.
    const QString shown = target.scheme() == QLatin1String("mailto") ? target.path() : target.toString();
    QCOMPARE(qobject_cast<CHyperLink*>(link)->text(), shown);
    QVERIFY(m_dlg->isVisible());
}

void TestAbout::blankBesideALinkIsNoLink()
{
    ShellOpenRecorder shell;
    QWidget* link = m_dlg->GetDlgItem(IDC_LINK_SUPPORT);
    // One click at the left edge and one on the bottom row of the link's middle. Both must miss
    // the text and open nothing.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(1, 5));
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(link->width() / 2, link->height() - 1));
    QVERIFY(shell.opened.isEmpty());
}

void TestAbout::mailThatCannotStartKeepsTheBoxOpen()
{
    // The recorder reports that the open failed. The box must stay up, and cleanup() confirms that
    // no message was shown.
    ShellOpenRecorder shell(false);
    QWidget* link = m_dlg->GetDlgItem(IDC_LINK_SALES);
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(link->width() / 2, 5));
    QCOMPARE(shell.opened.size(), 1);
    QVERIFY(m_dlg->isVisible());
}

void TestAbout::closes_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("OK") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("close box") << 2;
}

void TestAbout::closes()
{
    QFETCH(int, way);
    ShellOpenRecorder shell;
    // 0 clicks OK, 1 presses Escape, 2 closes the window as the title-bar box would.
    if (way == 0)
        qobject_cast<QPushButton*>(m_dlg->GetDlgItem(IDOK))->click();
    else if (way == 1)
        QTest::keyClick(m_dlg.get(), Qt::Key_Escape);
    else
        m_dlg->close();
    QVERIFY(!m_dlg->isVisible());
    QVERIFY(shell.opened.isEmpty());
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
