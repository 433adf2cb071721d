// The platform layer: number reading, dialog units, the template builder, the up-down and the
// message-box routine.

#include "TestSupport.h"

#include "platform/DialogTemplate.h"
#include "platform/Numbers.h"
#include "platform/SpinButtonCtrl.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <thread>

class TestPlatform : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test; the base-unit and pixel checks below read
    // QApplication::font() after it has run.
    void initTestCase() { CWizardApp::PrepareApplication(); }

    void readsNumbersLikeTheRunTime_data();
    void readsNumbersLikeTheRunTime();

    void dialogFontGivesTheBaseUnitsOfTheTemplates();
    void dialogUnitsMapToPixels_data();
    void dialogUnitsMapToPixels();
    void builderMakesControlsWithIdsAndPositions();
    void labelMnemonicFocusesTheNextControl();
    void groupBoxLineRunsThroughItsTitle();

    void upDownWritesPlainDigitsWithinItsRange();
    void upDownStartsFromTheBuddysNumber();

    void messageHookRecordsExactTextAndKind();
    void messageFromAWorkerIsAnsweredOnTheUserInterfaceThread();
    void messageWithNoActiveWindowIsOwnedByTheModalWizard();
};

// Each row pins a rule of the run-time conversion: leading white space is skipped, one sign is
// allowed, reading stops at the first non-digit, no digits gives 0, and values past the int range
// clamp to INT_MAX or INT_MIN.
void TestPlatform::readsNumbersLikeTheRunTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("digits") << "640" << 640;
    QTest::newRow("leading blanks") << "   42" << 42;
    QTest::newRow("tab and newline") << "\t\n7" << 7;
    QTest::newRow("minus") << "-255" << -255;
    QTest::newRow("plus") << "+12" << 12;
    QTest::newRow("rest ignored") << "12abc" << 12;
    QTest::newRow("letters only") << "abc" << 0;
    QTest::newRow("sign alone") << "-" << 0;
    // Reading stops at the blank, so "1 2" gives 1, not 12.
    QTest::newRow("blank inside") << "1 2" << 1;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("beyond int") << "99999999999" << INT_MAX;
    QTest::newRow("below int") << "-99999999999" << INT_MIN;
    QTest::newRow("int min") << "-2147483648" << INT_MIN;
}

void TestPlatform::readsNumbersLikeTheRunTime()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(WToI(text), value);
}

void TestPlatform::dialogFontGivesTheBaseUnitsOfTheTemplates()
{
    // The side picture of 110 x 274 units is drawn for 6 x 13-pixel base units.
    QCOMPARE(DialogBaseUnits(QApplication::font()), QSize(6, 13));
    const DialogTemplate page{1, "", 520, 250, {}};
    // Width is 520 units times 6 pixels over 4, which is 780; height is 250 times 13 over 8, which
    // is 406.25 and rounds to 406.
    QCOMPARE(DialogSizeInPixels(page, QApplication::font()), QSize(780, 406));
}

void TestPlatform::dialogUnitsMapToPixels_data()
{
    QTest::addColumn<QRect>("units");
    QTest::addColumn<QRect>("pixels");
    // Each x or width is multiplied by 6 and divided by 4, and each y or height is multiplied by
    // 13 and divided by 8, rounded to nearest: 7 units gives 10.5, which rounds to 11, and 274
    // gives 445.25, which rounds to 445.
    QTest::newRow("side picture") << QRect(7, 0, 110, 274) << QRect(11, 0, 165, 445);
    // 449 times 6 over 4 is 673.5, which rounds to 674, and 38 times 13 over 8 is 61.75, which
    // rounds to 62.
    QTest::newRow("button") << QRect(449, 38, 60, 18) << QRect(674, 62, 90, 29);
    // Four horizontal and eight vertical units are exactly one base unit of 6 by 13 pixels.
    QTest::newRow("origin") << QRect(0, 0, 4, 8) << QRect(0, 0, 6, 13);
}

void TestPlatform::dialogUnitsMapToPixels()
{
    QFETCH(QRect, units);
    QFETCH(QRect, pixels);
    QCOMPARE(DialogUnitsToPixels(units, QSize(6, 13)), pixels);
}

void TestPlatform::builderMakesControlsWithIdsAndPositions()
{
    const DialogTemplate tmpl{1, "", 100, 60, {
        {10, ControlKind::PushButton, "&Go", 4, 8, 40, 14, TabStop},
        {11, ControlKind::Edit, "", 4, 30, 40, 14, TabStop | Number},
        {12, ControlKind::CheckBox, "C&heck", 50, 30, 40, 10, TabStop},
    }};
    QWidget host;
    BuildDialogControls(&host, tmpl);

    auto* button = FindControlAs<QPushButton>(&host, 10);
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("&Go"));
    // The template rectangle 4, 8, 40, 14 becomes 6, 13, 60, 23 pixels: 14 times 13 over 8 is
    // 22.75, which rounds to 23.
    QCOMPARE(button->geometry(), QRect(6, 13, 60, 23));
    QCOMPARE(ControlIdOf(button), 10);

    auto* edit = FindControlAs<QLineEdit>(&host, 11);
    QVERIFY(edit);
    QVERIFY(edit->validator());
    edit->setFocus();
    // The Number flag gives the edit a validator that refuses the letter and the minus after the
    // digits, so only 12 stays.
    QTest::keyClicks(edit, "1a2-");
    QCOMPARE(edit->text(), QStringLiteral("12"));

    QVERIFY(FindControlAs<QCheckBox>(&host, 12));
    // An id that no control has gives a null pointer rather than some other control.
    QCOMPARE(FindControl(&host, 99), nullptr);
}

void TestPlatform::labelMnemonicFocusesTheNextControl()
{
    const DialogTemplate tmpl{1, "", 100, 60, {
        {-1, ControlKind::Static, "&Name :", 4, 8, 30, 8},
        {11, ControlKind::Edit, "", 40, 6, 40, 14, TabStop},
        {-1, ControlKind::Static, "Plain & simple", 4, 30, 60, 8, NoPrefix},
    }};
    QWidget host;
    BuildDialogControls(&host, tmpl);
    const auto labels = host.findChildren<QLabel*>();
    // The labels are indexed in template order; the edit is not a label, so only two are found.
    QCOMPARE(labels.size(), 2);
    // A label with a mnemonic takes the next control in the template as its buddy, so its shortcut
    // moves focus there.
    QCOMPARE(labels[0]->buddy(), FindControl(&host, 11));
    // With NoPrefix the ampersand is shown as it is and no buddy is set.
    QCOMPARE(labels[1]->buddy(), nullptr);
    QCOMPARE(labels[1]->text(), QStringLiteral("Plain & simple"));
}

void TestPlatform::groupBoxLineRunsThroughItsTitle()
{
    // A control placed a few units below a group's top must not be crossed by the frame.
    const DialogTemplate tmpl{1, "", 120, 60, {
        {-1, ControlKind::GroupBox, "Stretch", 0, 0, 120, 60},
    }};
    QWidget host;
    // The host fills its background, so every pixel of the grab that differs from the window
    // colour belongs to the frame or its title.
    host.setAutoFillBackground(true);
    BuildDialogControls(&host, tmpl);
    auto* box = host.findChild<QGroupBox*>();
    QVERIFY(box);
    const QImage image = box->grab().toImage();
    const QColor background = host.palette().color(QPalette::Window);
    const int x = image.width() - 20; // right of the title
    int line = -1;
    // Scans down one column to the right of the title for the first pixel that is not background,
    // which is the frame's top line.
    for (int y = 0; y < image.height() && line < 0; ++y)
        if (image.pixelColor(x, y) != background)
            line = y;
    QVERIFY(line > 0);
    // The line must fall within the title's text height, so the frame starts level with the title
    // and not below it.
    QVERIFY2(line < box->fontMetrics().height(), "the frame's top line lies below the title");
}

void TestPlatform::upDownWritesPlainDigitsWithinItsRange()
{
    QWidget host;
    auto* edit = new QLineEdit(&host);
    auto* spin = new CSpinButtonCtrl(&host);
    spin->SetBuddy(edit);
    spin->SetRange32(0, 9999);
    spin->SetPos32(999);
    spin->Step(+1);
    // Stepping up from 999 writes 1000 with no group separator.
    QCOMPARE(edit->text(), QStringLiteral("1000")); // no thousands separator
    spin->SetPos32(9999);
    // At the top of the range a step up clamps at 9999 instead of wrapping, and at 0 a step down
    // stays at 0.
    spin->Step(+1);
    QCOMPARE(edit->text(), QStringLiteral("9999"));
    spin->SetPos32(0);
    spin->Step(-1);
    QCOMPARE(edit->text(), QStringLiteral("0"));

    spin->SetRange32(-255, 255);
    spin->SetPos32(0);
    spin->Step(-1);
    // Once the range reaches below zero, the position and the text both go negative.
    QCOMPARE(edit->text(), QStringLiteral("-1"));
    QCOMPARE(spin->GetPos32(), -1);
}

void TestPlatform::upDownStartsFromTheBuddysNumber()
{
    QWidget host;
    auto* edit = new QLineEdit(&host);
    auto* spin = new CSpinButtonCtrl(&host);
    spin->SetBuddy(edit);
    spin->SetRange32(0, 500);
    spin->SetPos32(90);
    edit->setText(QStringLiteral("250"));
    // The position was set to 90, but the step starts from the buddy's text of 250, so the result
    // is 251.
    spin->Step(+1);
    QCOMPARE(edit->text(), QStringLiteral("251"));

    // The arrow keys in the buddy step as well.
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    // Each Down arrow in the buddy steps once, so 251 becomes 249.
    QCOMPARE(edit->text(), QStringLiteral("249"));

    // A disabled up-down does nothing.
    spin->setEnabled(false);
    spin->Step(+1);
    QCOMPARE(edit->text(), QStringLiteral("249"));
}

void TestPlatform::messageHookRecordsExactTextAndKind()
{
    MessageBoxScript script;
    script.answers = {IDYES};
    // An OK box answers IDOK without using the queued answer, so the single IDYES goes to the
    // first yes/no box.
    QCOMPARE(AppMessageBox(QStringLiteral("  two blanks  "), MB_OK | MB_ICONINFORMATION), IDOK);
    QCOMPARE(AppMessageBox(QStringLiteral("Sure ?"), MB_YESNO), IDYES);
    // With the queue empty, a yes/no box is answered IDNO.
    QCOMPARE(AppMessageBox(QStringLiteral("Again ?"), MB_YESNO), IDNO);
    // With no style given, the message is recorded as MB_OK.
    QCOMPARE(AppMessageBox(QStringLiteral("plain")), IDOK);
    const QList<ShownMessage> expected{
        {QStringLiteral("  two blanks  "), MB_OK | MB_ICONINFORMATION},
        {QStringLiteral("Sure ?"), MB_YESNO},
        {QStringLiteral("Again ?"), MB_YESNO},
        {QStringLiteral("plain"), MB_OK},
    };
    // Text is recorded as it was passed, blanks included, along with its exact style flags.
    QCOMPARE(script.shown, expected);
}

void TestPlatform::messageFromAWorkerIsAnsweredOnTheUserInterfaceThread()
{
    MessageBoxScript script;
    script.answers = {IDYES};
    std::atomic<int> answer = 0;
    std::atomic<bool> done = false;
    std::thread worker([&] {
        answer = AppMessageBox(QStringLiteral("From the worker"), MB_YESNO);
        done = true;
    });
    // QTRY_VERIFY keeps the event loop of this thread running while it waits, which lets the box
    // the worker asked for be handled here.
    QTRY_VERIFY(done.load());
    worker.join();
    // The worker gets back the answer given on this thread.
    QCOMPARE(answer.load(), IDYES);
    QCOMPARE(script.shown.size(), 1);
}

void TestPlatform::messageWithNoActiveWindowIsOwnedByTheModalWizard()
{
    // Files dropped from another program arrive while that program is the active one.
    QDialog wizard;
    wizard.setWindowModality(Qt::ApplicationModal);
    wizard.show();
    // Clearing the active window leaves the message box with no active window to use as its owner.
    QApplication::setActiveWindow(nullptr);
    QVERIFY(!QApplication::activeWindow());

    QPointer<QWidget> owner;
    bool modal = false;
    QTimer closer;
    // The message box blocks inside its own event loop, so this timer, firing every 10 ms, finds
    // it there, records its parent and modality, and closes it with OK.
    connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                owner = box->parentWidget();
                modal = box->isModal();
                box->button(QMessageBox::Ok)->click();
            }
    });
    closer.start(10);
    QCOMPARE(AppMessageBox(QStringLiteral("Unable to Open File")), IDOK);
    // With no active window, the box is parented to the visible application-modal dialog.
    QCOMPARE(owner.data(), &wizard);
    QVERIFY(modal);
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
