// The wizard sheet: its frame, the keyboard rules, the ways of cancelling and the hand-over store.

#include "TestSupport.h"

#include "app/CDlgAbout.h"
#include "app/CDlgSetView.h"
#include "app/CWizardSheet.h"
#include "res/resource.h"

#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

using Probe = std::function<bool(CWizardSheet&)>;
// Registered so that a probe can ride in a data column. Each probe returns true when its cancel
// attempt was delivered. For the close box, it returns true when close() was refused.
Q_DECLARE_METATYPE(Probe)
// Opens a window of the wizard and hands it over while it is shown; the window is closed afterwards.
using OpenWindow = std::function<void(CWizardSheet&, const std::function<void(QWidget*)>&)>;
Q_DECLARE_METATYPE(OpenWindow)

class TestWizardSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each test function gets a fresh application, message script and sheet, so no page change,
    // answer or stored value leaks from one data row into the next.
    void init();
    void cleanup();

    void holdsTheFourPagesInWizardOrder();
    void frameHasTheAboutButtonAndNoHelp();
    void firstPageHidesBackAndSetsTheCaption();
    void windowsAreFixedDialogsOnlyTheWizardMinimises_data();
    void windowsAreFixedDialogsOnlyTheWizardMinimises();
    void keyboardGoesThroughThePageBeforeTheButtons();

    void keysThatNeverNavigateOrClose_data();
    void keysThatNeverNavigateOrClose();
    void cancelAsksThePage_data();
    void cancelAsksThePage();
    void exitQuestionAnsweredYesClosesTheWizard();

    void storeKeepsEveryValue_data();
    void storeKeepsEveryValue();
    void storeKeepsTheInputListsAndOutputFolder();

private:
    // Held by pointer so that init() and cleanup() can build and tear them down around every test
    // function.
    std::unique_ptr<TestApp> m_app;
    std::unique_ptr<MessageBoxScript> m_messages;
    std::unique_ptr<CWizardSheet> m_sheet;
};

void TestWizardSheet::init()
{
    m_app = std::make_unique<TestApp>();
    m_messages = std::make_unique<MessageBoxScript>();
    // The caption given here is the one firstPageHidesBackAndSetsTheCaption expects back after
    // leaving and re-entering page 0.
    m_sheet = std::make_unique<CWizardSheet>(QStringLiteral("Tarnwick"));
    m_sheet->Create();
    m_sheet->show();
    // A QVERIFY failing here fails the test function before its body runs, so no test drives a
    // sheet that never became active.
    QVERIFY(QTest::qWaitForWindowActive(m_sheet.get()));
}

void TestWizardSheet::cleanup()
{
    // Torn down in the reverse order of init(): the sheet goes first, before the script and the
    // application it was built under.
    m_sheet.reset();
    m_messages.reset();
    m_app.reset();
}

void TestWizardSheet::holdsTheFourPagesInWizardOrder()
{
    // Indices 0 to 3 must map onto the four page accessors in this order, and a new sheet starts
    // on index 0.
    QCOMPARE(m_sheet->GetPageCount(), 4);
    QCOMPARE(m_sheet->GetPage(0), &m_sheet->AddFilesPage());
    QCOMPARE(m_sheet->GetPage(1), &m_sheet->ImageSettingsPage());
    QCOMPARE(m_sheet->GetPage(2), &m_sheet->ImageEffectsPage());
    QCOMPARE(m_sheet->GetPage(3), &m_sheet->OutputPage());
    QCOMPARE(m_sheet->GetActiveIndex(), 0);
}

void TestWizardSheet::frameHasTheAboutButtonAndNoHelp()
{
    auto* about = qobject_cast<QPushButton*>(m_sheet->GetDlgItem(IDC_ABOUT_BUTTON));
    QVERIFY(about);
    // The About button is 40 by 40 at x 10, its top 42 pixels above the sheet's bottom edge. For a
    // sheet 500 high, that gives a rectangle at (10, 458).
    QCOMPARE(about->geometry(), QRect(10, m_sheet->height() - 42, 40, 40));
    QCOMPARE(about->toolTip(), QStringLiteral("About"));
    QVERIFY(about->isVisible());
    QVERIFY(!m_sheet->GetDlgItem(IDHELP)->isVisible());
    QVERIFY(m_sheet->windowFlags() & Qt::WindowMinimizeButtonHint);

    // The wizard's buttons sit at the bottom right, right of the About button and below the page.
    const QRect next = m_sheet->GetDlgItem(ID_WIZNEXT)->geometry();
    // The Next button must lie in the right half of the sheet and no higher than the bottom of the
    // page, whose size is fixed at 780 by 406.
    QVERIFY(next.left() > m_sheet->width() / 2);
    QVERIFY(next.top() >= m_sheet->GetActivePage()->height());
    QCOMPARE(m_sheet->GetActivePage()->size(), QSize(780, 406));
}

void TestWizardSheet::windowsAreFixedDialogsOnlyTheWizardMinimises_data()
{
    QTest::addColumn<OpenWindow>("open");
    QTest::addColumn<bool>("minimises");

    // Wraps a call that runs its own modal loop. The zero-delay timer is queued before the call,
    // so it fires inside that loop. It hands the active modal widget to the check, then closes it
    // so that the call returns.
    const auto modal = [](auto&& run) {
        return [run](CWizardSheet& sheet, const std::function<void(QWidget*)>& look) {
            QTimer::singleShot(0, [look] {
                QWidget* shown = QApplication::activeModalWidget();
                look(shown);
                shown->close();
            });
            run(sheet);
        };
    };
    // The wizard is already shown without a modal loop, so it is handed over directly.
    QTest::newRow("wizard") << OpenWindow([](CWizardSheet& sheet, const std::function<void(QWidget*)>& look) {
        look(&sheet);
    }) << true;
    QTest::newRow("about box") << OpenWindow(modal([](CWizardSheet&) { CDlgAbout().DoModal(); })) << false;
    QTest::newRow("look chooser") << OpenWindow(modal([](CWizardSheet& sheet) { CDlgSetView(&sheet).DoModal(); }))
                                  << false;
    QTest::newRow("message box") << OpenWindow(modal([](CWizardSheet&) {
        // With the hook cleared, a real message box is shown instead of the script recording the
        // text.
        SetMessageBoxHook({});
        AppMessageBox(QStringLiteral("text"));
    })) << false;
}

void TestWizardSheet::windowsAreFixedDialogsOnlyTheWizardMinimises()
{
    QFETCH(OpenWindow, open);
    QFETCH(bool, minimises);
    bool looked = false;
    // A failed QVERIFY inside this lambda only returns from the lambda. The looked flag, set after
    // the null check, lets the outer QVERIFY see that the window was really checked.
    open(*m_sheet, [&](QWidget* window) {
        QVERIFY(window);
        looked = true;
        // The window manager gives a dialog a close box and, where asked, a minimise box only.
        QCOMPARE(window->windowType(), Qt::Dialog);
        QCOMPARE(bool(window->windowFlags() & Qt::WindowMinimizeButtonHint), minimises);
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(window->minimumSize(), window->maximumSize());
    });
    QVERIFY(looked);
}

void TestWizardSheet::firstPageHidesBackAndSetsTheCaption()
{
    // The caption is changed and page 0 re-entered, so the checks below show that page 0's
    // activation restores Back, Next and the caption.
    m_sheet->SetWindowText(QStringLiteral("other"));
    m_sheet->SetActivePage(1);
    m_sheet->SetActivePage(0);
    QVERIFY(m_sheet->GetDlgItem(ID_WIZBACK)->isHidden());
    QCOMPARE(qobject_cast<QPushButton*>(m_sheet->GetDlgItem(ID_WIZNEXT))->text(), QStringLiteral("&Next >"));
    QCOMPARE(m_sheet->windowTitle(), QStringLiteral("Tarnwick"));
}

void TestWizardSheet::keyboardGoesThroughThePageBeforeTheButtons()
{
    CPropertyPage* page = m_sheet->GetActivePage();
    // A new sheet puts the keyboard focus on the input list of page 0.
    QCOMPARE(QApplication::focusWidget(), page->GetDlgItem(IDC_LIST_FILES));

    QWidget* w = page->GetDlgItem(IDC_SET_VIEW);
    // Walks the focus chain on from IDC_SET_VIEW until it leaves the page. The first control
    // outside the page must be Back, then Next.
    while (page->isAncestorOf(w))
        w = w->nextInFocusChain();
    QCOMPARE(w, m_sheet->GetDlgItem(ID_WIZBACK));
    QCOMPARE(w->nextInFocusChain(), m_sheet->GetDlgItem(ID_WIZNEXT));
    // As the default button, Next answers the Enter key.
    QVERIFY(qobject_cast<QPushButton*>(m_sheet->GetDlgItem(ID_WIZNEXT))->isDefault());
}

void TestWizardSheet::keysThatNeverNavigateOrClose_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+PageDown") << int(Qt::Key_PageDown) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+PageUp") << int(Qt::Key_PageUp) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+Break") << int(Qt::Key_Cancel) << int(Qt::ControlModifier);
    QTest::newRow("Alt+H") << int(Qt::Key_H) << int(Qt::AltModifier);
    // None of these keys may change the page, close the sheet or raise a message.
    QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier);
    // Alt with keypad 3 is not Alt+C.
    QTest::newRow("Alt+keypad 3") << int(Qt::Key_3) << int(Qt::AltModifier | Qt::KeypadModifier);
}

void TestWizardSheet::keysThatNeverNavigateOrClose()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    // Starts on page 1, so a move either way would show in the active index.
    m_sheet->SetActivePage(1);
    // Sent as plain events: QTest cannot type every one of these keys.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : m_sheet.get();
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers));
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
    QCOMPARE(m_sheet->GetActiveIndex(), 1);
    QVERIFY(m_sheet->isVisible());
    QVERIFY(m_messages->shown.isEmpty());
}

void TestWizardSheet::cancelAsksThePage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<Probe>("cancel");
    // invokeMethod returns true when the click slot was found and called. close() returns false
    // when the close event was ignored, so the closeBox probe reports a refused close as true.
    // Alt+C always reports true.
    const Probe button = [](CWizardSheet& s) { return QMetaObject::invokeMethod(qobject_cast<QPushButton*>(s.GetDlgItem(IDCANCEL)), "click"); };
    const Probe closeBox = [](CWizardSheet& s) { return !s.close(); };
    const Probe altC = [](CWizardSheet& s) { QTest::keyClick(&s, Qt::Key_C, Qt::AltModifier); return true; };
    // Every way of cancelling is tried on each of the first three pages.
    for (int page : {0, 1, 2}) {
        QTest::addRow("Cancel button, page %d", page + 1) << page << button;
        QTest::addRow("close box, page %d", page + 1) << page << closeBox;
        QTest::addRow("Alt+C, page %d", page + 1) << page << altC;
    }
}

void TestWizardSheet::cancelAsksThePage()
{
    QFETCH(int, page);
    QFETCH(Probe, cancel);
    m_sheet->SetActivePage(page);
    // The script answers the question No by default, so the wizard must stay visible and keep the
    // same page.
    QVERIFY(cancel(*m_sheet)); // answered No: the wizard stays
    const QList<ShownMessage> expected{
        {QStringLiteral("             Are you sure you want to Exit ?             "), MB_YESNO}};
    QCOMPARE(m_messages->shown, expected);
    QVERIFY(m_sheet->isVisible());
    QCOMPARE(m_sheet->GetActiveIndex(), page);
}

void TestWizardSheet::exitQuestionAnsweredYesClosesTheWizard()
{
    m_sheet->SetActivePage(1);
    // One Yes answer is queued. The same Alt+C that leaves the wizard open under No must now hide
    // it with a Rejected result.
    m_messages->answers = {IDYES};
    QTest::keyClick(m_sheet.get(), Qt::Key_C, Qt::AltModifier);
    QCOMPARE(m_messages->shown.size(), 1);
    QVERIFY(!m_sheet->isVisible());
    QCOMPARE(m_sheet->result(), int(QDialog::Rejected));
}

using Setter = std::function<void(CWizardSheet&, int)>;
using Getter = std::function<int(const CWizardSheet&)>;
// Registered so that a setter and a getter can ride in data columns.
Q_DECLARE_METATYPE(Setter)
Q_DECLARE_METATYPE(Getter)

void TestWizardSheet::storeKeepsEveryValue_data()
{
    QTest::addColumn<Setter>("set");
    QTest::addColumn<Getter>("get");
    QTest::addColumn<int>("value");
// Token pasting builds each row's pair. For example, FIELD(Hue, 100) calls SetHue(v) and
// int(GetHue()), with value 100. The int cast lets fields of other types, such as bytes, compare
// as numbers.
#define FIELD(name, value)                                                                              \
    QTest::newRow(#name) << Setter([](CWizardSheet& s, int v) { s.Set##name(v); })                       \
                         << Getter([](const CWizardSheet& s) { return int(s.Get##name()); }) << (value)
    // Values include extremes such as 9999 and -255, so a field narrower than those would show as
    // a mismatch.
    FIELD(StretchByPercent, 1);
    FIELD(StretchPercent, 500);
    FIELD(WidthGiven, 1);
    FIELD(TargetWidth, 9999);
    FIELD(HeightGiven, 1);
    FIELD(TargetHeight, 480);
    FIELD(Flip, 2);
    FIELD(RotationDegrees, 359);
    FIELD(Rotation, 4);
    FIELD(ResizePolicy, 2);
    FIELD(ColorizeOn, 1);
    FIELD(Hue, 100);
    FIELD(Saturation, 55);
    FIELD(LightOn, 1);
    FIELD(Brightness, -255);
    FIELD(Contrast, -100);
    FIELD(JpegQualityOn, 1);
    FIELD(JpegQuality, 90);
    FIELD(OutputFormat, 4);
#undef FIELD
}

void TestWizardSheet::storeKeepsEveryValue()
{
    QFETCH(Setter, set);
    QFETCH(Getter, get);
    QFETCH(int, value);
    // Every field starts at zero on a new sheet, so each value read back can only have come from
    // the setter.
    QCOMPARE(get(*m_sheet), 0);
    set(*m_sheet, value);
    QCOMPARE(get(*m_sheet), value);
}

void TestWizardSheet::storeKeepsTheInputListsAndOutputFolder()
{
    QStringList names{QStringLiteral("a.png")}, folders{QStringLiteral("/pics")}, types{QStringLiteral("png")};
    // The sheet keeps the very lists passed in: the getters return the same addresses, not copies.
    m_sheet->SetInputLists(&names, &folders, &types);
    QCOMPARE(m_sheet->GetInputNames(), &names);
    QCOMPARE(m_sheet->GetInputFolders(), &folders);
    QCOMPARE(m_sheet->GetInputTypes(), &types);

    m_sheet->SetOutputFolder(QStringLiteral("/out/"));
    QCOMPARE(m_sheet->GetOutputFolder(), QStringLiteral("/out/"));

    // Naming on/off and mode are set together. The prefix keeps its surrounding spaces, and an
    // empty suffix comes back empty.
    m_sheet->SetNaming(1, 2);
    QCOMPARE(m_sheet->GetNamingOn(), BYTE(1));
    QCOMPARE(m_sheet->GetNamingMode(), 2);
    m_sheet->SetPrefix(QStringLiteral(" pre "));
    m_sheet->SetSuffix(QString());
    QCOMPARE(m_sheet->GetPrefix(), QStringLiteral(" pre "));
    QCOMPARE(m_sheet->GetSuffix(), QString());
}

QTEST_MAIN(TestWizardSheet)
#include "tst_wizardsheet.moc"
