// The looks, the chooser that picks one and the sheet that applies it.

#include "Contrast.h"
#include "TestSupport.h"

#include "app/CDlgSetView.h"
#include "app/CWizardSheet.h"
#include "app/Looks.h"
#include "res/resource.h"

#include <QApplication>
#include <QComboBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolTip>
#include <QtTest>

namespace {

// Names of the looks in index order. The chooser's list, the name of each LookAt(i) and the rows
// of okAppliesTheChosenLook_data are all checked against this list, so it needs one entry for each
// index below kLookCount.
const QStringList kNames = {"Pacific Blue", "Beach Sand Blue", "Beach Sand Black", "Night Haunt Black",
                            "Ivory Silver", "Aqua Cruise", "Tropical Flora"};

// The drawing style under the look in force (the application wraps it for its style sheet).
QString DrawingInForce()
{
    // Takes the first QProxyStyle child of the application and names the style it wraps. Returns
    // an empty string when there is no such child or it wraps nothing, which
    // eachIndexGivesItsOwnLook treats as a failure.
    auto* style = qApp->findChild<QProxyStyle*>();
    return style && style->baseStyle() ? style->baseStyle()->name() : QString();
}

// Reads the application-wide palette rather than a widget's, so it reflects what ApplyLook or
// MakeLookDefault made the default for every window.
QColor WindowInForce()
{
    return QApplication::palette().color(QPalette::Window);
}

// Can return null when the dialog has no control with that id. Only
// chooserListsTheLooksInIndexOrder checks for that; the other tests use the result directly.
QComboBox* LookList(CDlgSetView& dlg)
{
    return FindControlAs<QComboBox>(&dlg, IDC_COMBO_LOOK);
}

} // namespace

// Every test starts from the objects that init makes, so the sheet it sees has just put its own
// start-up look in force.
class TestLooks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void chooserListsTheLooksInIndexOrder();
    void chooserOpensOnTheFirstLookWhateverIsInForce();
    void okAppliesTheChosenLook_data();
    void okAppliesTheChosenLook();
    void closingWithoutOkChangesNothing_data();
    void closingWithoutOkChangesNothing();

    void sheetStartsInTheStartupLook();
    void eachIndexGivesItsOwnLook();
    void officeLooksDifferOnlyInColour();
    void otherIndexChangesNothing_data();
    void otherIndexChangesNothing();
    void everyTextReads_data();
    void everyTextReads();

private:
    std::unique_ptr<TestApp> m_app;
    std::unique_ptr<MessageBoxScript> m_messages;
    std::unique_ptr<CWizardSheet> m_sheet;
};

void TestLooks::init()
{
    m_app = std::make_unique<TestApp>();
    m_messages = std::make_unique<MessageBoxScript>();
    // The sheet is made, shown and waited on until exposed, so the look checks run against a
    // window that is actually mapped.
    m_sheet = std::make_unique<CWizardSheet>(QStringLiteral("Tarnwick"));
    m_sheet->Create();
    m_sheet->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_sheet.get()));
}

void TestLooks::cleanup()
{
    // Dropped in the reverse order of init, so the sheet goes before the message script and the
    // application object it was built under.
    m_sheet.reset();
    m_messages.reset();
    m_app.reset();
}

void TestLooks::chooserListsTheLooksInIndexOrder()
{
    // A dialog with no parent. Create builds its controls, after which the list can be looked up
    // by IDC_COMBO_LOOK.
    CDlgSetView dlg;
    dlg.Create();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Set View"));
    QComboBox* list = LookList(dlg);
    QVERIFY(list);
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->itemText(i);
    QCOMPARE(names, kNames);
    // The list must not be editable, so only the listed looks can be chosen.
    QVERIFY(!list->isEditable());
}

void TestLooks::chooserOpensOnTheFirstLookWhateverIsInForce()
{
    // The dialog is opened after three different looks are put in force, the start-up one among
    // them. Each time it starts on index 0, so it does not read back the look in force.
    for (int inForce : {kStartupLook, 3, 6}) {
        m_sheet->ApplyLook(inForce);
        CDlgSetView dlg;
        dlg.Create();
        QCOMPARE(LookList(dlg)->currentIndex(), 0);
    }
}

void TestLooks::okAppliesTheChosenLook_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < kLookCount; ++i)
        QTest::newRow(qPrintable(kNames[i])) << i;
}

void TestLooks::okAppliesTheChosenLook()
{
    QFETCH(int, index);
    // The window colour before the dialog is the start-up look's, since init gives a fresh sheet.
    const QColor before = m_sheet->palette().color(QPalette::Window);

    CDlgSetView dlg(m_sheet.get());
    dlg.Create();
    dlg.show();
    LookList(dlg)->setCurrentIndex(index);
    // Clicking OK closes the dialog with IDOK and stores the list's index in m_nLook. The dialog
    // does not apply the look itself; the test does that next through the sheet.
    qobject_cast<QPushButton*>(dlg.GetDlgItem(IDOK))->click();
    QCOMPARE(dlg.result(), IDOK);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.m_nLook, index);

    QVERIFY(m_sheet->ApplyLook(dlg.m_nLook));
    // ApplyLook must return true and leave no override cursor behind once it returns.
    QVERIFY(!QGuiApplication::overrideCursor()); // the wait cursor is gone again
    const QColor after = m_sheet->palette().color(QPalette::Window);
    QCOMPARE(after, QColor(LookAt(index).colours.window));
    // The colour changes exactly when the chosen index differs from the start-up look. With
    // kStartupLook at 5, the "Aqua Cruise" row expects the same colour before and after, and every
    // other row a different one.
    QCOMPARE(after != before, index != kStartupLook);
    // The pages and their controls follow the sheet.
    QCOMPARE(m_sheet->GetPage(0)->palette().color(QPalette::Window), after);
}

void TestLooks::closingWithoutOkChangesNothing_data()
{
    // 0 clicks Cancel, 1 presses Escape and 2 closes the window. Each way must end as Cancel does.
    QTest::addColumn<int>("way");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("close box") << 2;
}

void TestLooks::closingWithoutOkChangesNothing()
{
    QFETCH(int, way);
    // A look other than the start-up one is put in force first, so an unchanged result can be told
    // apart from a fall-back to the start-up look.
    m_sheet->ApplyLook(3);
    const QString sheetBefore = qApp->styleSheet();

    CDlgSetView dlg(m_sheet.get());
    dlg.Create();
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    LookList(dlg)->setCurrentIndex(1);
    if (way == 0)
        qobject_cast<QPushButton*>(dlg.GetDlgItem(IDCANCEL))->click();
    else if (way == 1)
        QTest::keyClick(&dlg, Qt::Key_Escape);
    else
        dlg.close();
    QCOMPARE(dlg.result(), IDCANCEL);
    QVERIFY(!dlg.isVisible());
    // Without OK the chosen index is not stored: m_nLook stays 0 although the list was moved to 1.
    // Look 3 and its style sheet stay in force.
    QCOMPARE(dlg.m_nLook, 0);
    QCOMPARE(WindowInForce(), QColor(LookAt(3).colours.window));
    QCOMPARE(qApp->styleSheet(), sheetBefore);
}

void TestLooks::sheetStartsInTheStartupLook()
{
    // A fresh sheet makes its own start-up look, whatever an earlier one left in force.
    m_sheet->ApplyLook(0);
    // Look 0 was applied on the first sheet beforehand, so this shows that a second sheet's Create
    // puts the start-up look in force again rather than keeping look 0.
    CWizardSheet another(QStringLiteral("Tarnwick"));
    another.Create();
    // Pins the start-up look to index 5, which the other tests' expectations rest on.
    QCOMPARE(kStartupLook, 5);
    QCOMPARE(WindowInForce(), QColor(LookAt(kStartupLook).colours.window));
    QCOMPARE(qApp->styleSheet(), LookStyleSheet(LookAt(kStartupLook)));
}

void TestLooks::eachIndexGivesItsOwnLook()
{
    QSet<QString> seen;
    for (int i = 0; i < kLookCount; ++i) {
        const Look& look = LookAt(i);
        QCOMPARE(QString::fromUtf8(look.name), kNames[i]);
        // MakeLookDefault is called directly, without the sheet. It must set the application
        // palette, the tooltip palette and the style sheet all from the same Look entry.
        MakeLookDefault(i);
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(look.colours.window));
        QCOMPARE(QApplication::palette().color(QPalette::Highlight), QColor(look.colours.highlight));
        QCOMPARE(QToolTip::palette().color(QPalette::ToolTipBase), QColor(look.colours.toolTip));
        QCOMPARE(qApp->styleSheet(), LookStyleSheet(look));
        QVERIFY(!DrawingInForce().isEmpty());
        // Two looks may share the drawing style, the window colour or the style sheet, but not all
        // three: the joined string must be new for each index.
        const QString signature = DrawingInForce() + WindowInForce().name() + qApp->styleSheet();
        QVERIFY2(!seen.contains(signature), look.name);
        seen.insert(signature);
    }
}

void TestLooks::officeLooksDifferOnlyInColour()
{
    // These four indices must all draw as LookDrawing::Office; the remaining three are checked
    // below to draw otherwise.
    const QList<int> office = {2, 4, 5, 6};
    // Masks lowercase six-digit hex colours only. Two sheets therefore compare equal after masking
    // when they differ in nothing but such colours.
    static const QRegularExpression colour(QStringLiteral("#[0-9a-f]{6}"));
    QString drawing, rules;
    QSet<QString> colourSets;
    for (int i : office) {
        QCOMPARE(LookAt(i).drawing, LookDrawing::Office);
        MakeLookDefault(i);
        const QString sheet = qApp->styleSheet();
        // The first office look sets the drawing style and the masked rules that the other three
        // must match.
        if (drawing.isEmpty()) {
            drawing = DrawingInForce();
            rules = QString(sheet).replace(colour, QStringLiteral("#"));
        }
        QCOMPARE(DrawingInForce(), drawing);
        QCOMPARE(QString(sheet).replace(colour, QStringLiteral("#")), rules);
        colourSets.insert(WindowInForce().name() + sheet);
    }
    // Four distinct window-colour-plus-sheet strings for four looks, so no two office looks share
    // their colours.
    QCOMPARE(colourSets.size(), office.size());
    // The other three each draw in a way of their own.
    for (int i : {0, 1, 3})
        QVERIFY(LookAt(i).drawing != LookDrawing::Office);
    QSet<LookDrawing> others = {LookAt(0).drawing, LookAt(1).drawing, LookAt(3).drawing};
    QCOMPARE(others.size(), 3);
}

// One index just below the range and one just past it.
void TestLooks::otherIndexChangesNothing_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("negative") << -1;
    QTest::newRow("past the last") << kLookCount;
}

void TestLooks::otherIndexChangesNothing()
{
    QFETCH(int, index);
    m_sheet->ApplyLook(1);
    const QString sheet = qApp->styleSheet();
    // ApplyLook still returns true for an index out of range, but keeps look 1 and its style sheet
    // in force.
    QVERIFY(m_sheet->ApplyLook(index));
    QCOMPARE(WindowInForce(), QColor(LookAt(1).colours.window));
    QCOMPARE(qApp->styleSheet(), sheet);
}

void TestLooks::everyTextReads_data()
{
    // Reuses the rows of the OK test: one row per look, named as in kNames.
    okAppliesTheChosenLook_data();
}

void TestLooks::everyTextReads()
{
    QFETCH(int, index);
    // Colours come from the Look entry directly, while the disabled text colour is read from the
    // palette that LookPalette builds for the look.
    const LookColours& c = LookAt(index).colours;
    const QPalette palette = LookPalette(LookAt(index));
    // Fails with the label and the measured ratio when the ContrastRatio of text over background
    // is below least.
    auto expect = [](const char* what, const QColor& text, const QColor& background, double least) {
        const double ratio = ContrastRatio(text, background);
        QVERIFY2(ratio >= least, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(what)).arg(ratio)));
    };
    expect("page text", QColor(c.text), QColor(c.window), 4.5);
    expect("list text", QColor(c.baseText), QColor(c.base), 4.5);
    expect("list text on every other row", QColor(c.baseText), QColor(c.alternateBase), 4.5);
    expect("selection", QColor(c.highlightedText), QColor(c.highlight), 4.5);
    expect("tooltip", QColor(c.toolTipText), QColor(c.toolTip), 4.5);
    expect("link", QColor(c.link), QColor(c.window), 4.5);
    for (QRgb face : {c.buttonTop, c.buttonBottom})
        expect("button", QColor(c.buttonText), QColor(face), 4.5);
    // Hot button faces are checked only for looks that do not draw in the Classic way.
    if (LookAt(index).drawing != LookDrawing::Classic) {
        for (QRgb face : {c.hotTop, c.hotBottom})
            expect("button under the mouse", QColor(c.buttonText), QColor(face), 4.5);
    }
    // Greyed text is dimmer on purpose, but must still be made out.
    expect("disabled text", palette.color(QPalette::Disabled, QPalette::WindowText), QColor(c.window), 2.5);
}

QTEST_MAIN(TestLooks)
#include "tst_looks.moc"
