// The size and orientation page: its controls as they start, the enable logic of the two modes,
// the up-downs, and what Next refuses and writes into the store. Also the activation that this
// page shares with the effects page.

#include "PageFixture.h"

#include "platform/SpinButtonCtrl.h"
#include "res/resource.h"

#include <QLabel>
#include <QPushButton>
#include <functional>

using Action = std::function<void(PageFixture&)>;
// Registering the std::function alias lets a data column hold an Action, so that QFETCH can hand
// each row its setup step.
Q_DECLARE_METATYPE(Action)

namespace {
// Page index of the size page; the effects page is index 2.
constexpr int kPage = 1;
// Fields of the store that still equal M after Next were not written by it.
constexpr int M = PageFixture::kMark;
// Index of "Custom" in the rotation list, the only choice that enables the degrees edit.
constexpr int kCustom = 4;

// The trailing spaces are part of the text the page shows, and the comparison with the recorded
// messages includes them.
const QString kPercentMessage = QStringLiteral("Please enter valid Stretch Percentage between 0 and 500") + QString(8, u' ');
const QString kSizeMessage = QStringLiteral("Please provide valid Width and Height") + QString(14, u' ');
const QString kWidthMessage = QStringLiteral("Please provide valid Width") + QString(18, u' ');
const QString kHeightMessage = QStringLiteral("Please provide valid Height") + QString(18, u' ');
// This message carries no trailing spaces.
const QString kDegreesMessage = QStringLiteral("Please enter valid Rotation Degree between 0 and 359");

// A width or height check box that is left unchecked.
const QString unchecked;

// The controls whose enabled state depends on the mode and the check boxes.
const QList<int> kModeControls{IDC_EDIT_PERCENT, IDC_SPIN_PERCENT, IDC_CHECK_WIDTH, IDC_EDIT_WIDTH,
                               IDC_SPIN_WIDTH, IDC_CHECK_HEIGHT, IDC_EDIT_HEIGHT, IDC_SPIN_HEIGHT,
                               IDC_COMBO_POLICY, IDC_EDIT_DEGREES, IDC_SPIN_DEGREES};

// The page's part of the store, in the order by percent, percent, width given, width, height
// given, height, policy, flip, rotation, degrees.
QList<int> SizeStore(CWizardSheet& s)
{
    // Ten values in the order every expected list in this file uses; the on/off getters are
    // widened to int.
    return {s.GetStretchByPercent(), s.GetStretchPercent(), s.GetWidthGiven(), s.GetTargetWidth(),
            s.GetHeightGiven(), s.GetTargetHeight(), s.GetResizePolicy(), s.GetFlip(), s.GetRotation(),
            s.GetRotationDegrees()};
}
} // namespace

// Each test gets a fresh fixture on the size page; the activation and side-picture tests rebuild
// it on another page.
class TestImageSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Waiting for the active window matters because the key and mouse clicks below only reach an
    // active window.
    void init();
    // Releasing the fixture lets the next row start from the page's defaults with no recorded
    // messages.
    void cleanup();

    void startsInPercentageMode();
    // Each _data slot feeds rows to the slot of the same name, and the slot runs once per row.
    void listsAreFilledByIndex_data();
    void listsAreFilledByIndex();
    void tooltipsOfTheFourButtons_data();
    void tooltipsOfTheFourButtons();
    void editsTakeDigitsUpToTheirLimit_data();
    void editsTakeDigitsUpToTheirLimit();

    void upDownsStopAtTheirLimits_data();
    void upDownsStopAtTheirLimits();
    void widthPastNineHundredNinetyNineReadsBackAsOneThousand();

    void enableLogicAcrossModeSwitches_data();
    void enableLogicAcrossModeSwitches();
    void customRotationEnablesTheDegrees();

    void defaultsWrittenByNext();
    void nextChecksAndWrites_data();
    void nextChecksAndWrites();
    void nextLeavesTheRestOfTheStoreAlone();

    void activationRestoresNextBackAndCaption_data();
    void activationRestoresNextBackAndCaption();
    void choicesSurviveAVisitToTheNextPage();
    void sidePictureOpensTheProductPage_data();
    void sidePictureOpensTheProductPage();

private:
    // Owned here; init and cleanup recreate it, and some tests replace it mid-test.
    std::unique_ptr<PageFixture> f;
};

void TestImageSettings::init()
{
    f = std::make_unique<PageFixture>(kPage);
    QVERIFY(QTest::qWaitForWindowActive(&f->Sheet()));
}

void TestImageSettings::cleanup()
{
    f.reset();
}

void TestImageSettings::startsInPercentageMode()
{
    // Percentage is the starting mode, with both size boxes off.
    QVERIFY(f->Checked(IDC_PERCENTAGE));
    QVERIFY(!f->Checked(IDC_USER_DEFINED));
    QVERIFY(!f->Checked(IDC_CHECK_WIDTH));
    QVERIFY(!f->Checked(IDC_CHECK_HEIGHT));
    // The percentage edit starts at 90, which Next stores unchanged when nothing is touched.
    QCOMPARE(f->Text(IDC_EDIT_PERCENT), QStringLiteral("90"));
    QCOMPARE(f->Text(IDC_EDIT_WIDTH), QStringLiteral("0"));
    QCOMPARE(f->Text(IDC_EDIT_HEIGHT), QStringLiteral("0"));
    QCOMPARE(f->Text(IDC_EDIT_DEGREES), QStringLiteral("0"));
    // Of the mode-dependent controls, only the percentage edit and its up-down start enabled; the
    // degrees edit is off because the rotation starts at "Not Required".
    QCOMPARE(f->EnabledOf(kModeControls), (QList<int>{IDC_EDIT_PERCENT, IDC_SPIN_PERCENT}));
    // The flip and rotation lists do not depend on the mode.
    QVERIFY(f->Enabled(IDC_COMBO_FLIP));
    QVERIFY(f->Enabled(IDC_COMBO_ROTATION));
    QCOMPARE(f->Control<QLabel>(IDC_STATIC_PIXELS)->text(), QStringLiteral("Pixels"));
}

void TestImageSettings::listsAreFilledByIndex_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("entries");
    // Next stores the chosen index of each list, so the entry order fixes what the stored numbers
    // mean: flip 2 is "Vertically".
    QTest::newRow("flip") << IDC_COMBO_FLIP << QStringList{"Not Required", "Horizontally", "Vertically"};
    QTest::newRow("rotation") << IDC_COMBO_ROTATION << QStringList{"Not Required", "90", "180", "270", "Custom"};
    QTest::newRow("policy") << IDC_COMBO_POLICY << QStringList{"Always Resize", "Enlarge", "Reduce"};
}

void TestImageSettings::listsAreFilledByIndex()
{
    QFETCH(int, id);
    QFETCH(QStringList, entries);
    auto* list = f->Control<QComboBox>(id);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown.append(list->itemText(i));
    QCOMPARE(shown, entries);
    // Every list starts on index 0, which Next writes as the default flip and rotation.
    QCOMPARE(list->currentIndex(), 0);
}

void TestImageSettings::tooltipsOfTheFourButtons_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("tip");
    // Tooltips are compared verbatim, including their exact spelling.
    QTest::newRow("percentage") << IDC_PERCENTAGE << "Stretches the Image on both X ad Y Axis respectively";
    QTest::newRow("user defined") << IDC_USER_DEFINED << "Stretches the Image according to the dimensions provided";
    QTest::newRow("width") << IDC_CHECK_WIDTH << "Set the Width for the Image";
    QTest::newRow("height") << IDC_CHECK_HEIGHT << "Set the Height for the Image";
}

void TestImageSettings::tooltipsOfTheFourButtons()
{
    QFETCH(int, id);
    QFETCH(QString, tip);
    QCOMPARE(f->Control(id)->toolTip(), tip);
}

void TestImageSettings::editsTakeDigitsUpToTheirLimit_data()
{
    // Each row carries the clicks that enable its edit, because typing into a disabled edit would
    // do nothing.
    QTest::addColumn<Action>("enable");
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    const Action none = [](PageFixture&) {};
    // The comma operator runs both clicks in order; user-defined must come first, because the size
    // boxes are disabled in percentage mode.
    const Action width = [](PageFixture& p) { p.Click(IDC_USER_DEFINED), p.Click(IDC_CHECK_WIDTH); };
    const Action height = [](PageFixture& p) { p.Click(IDC_USER_DEFINED), p.Click(IDC_CHECK_HEIGHT); };
    const Action custom = [](PageFixture& p) { p.Choose(IDC_COMBO_ROTATION, kCustom); };
    // Percentage keeps digits, three at most: "-1a2b345" gives 1, 2, 3 and drops the rest.
    QTest::newRow("percentage") << none << IDC_EDIT_PERCENT << "-1a2b345" << "123";
    // Width keeps digits up to four: the separators and the minus in "1,2 3.4-56" vanish, and
    // 123456 is cut to 1234.
    QTest::newRow("width") << width << IDC_EDIT_WIDTH << "1,2 3.4-56" << "1234";
    QTest::newRow("height") << height << IDC_EDIT_HEIGHT << "+98765" << "9876";
    // Degrees keeps three digits, so "360" gets in although Next refuses it; the limit is on
    // length, not value.
    QTest::newRow("degrees") << custom << IDC_EDIT_DEGREES << "-3600" << "360";
}

void TestImageSettings::editsTakeDigitsUpToTheirLimit()
{
    QFETCH(Action, enable);
    QFETCH(int, edit);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    enable(*f);
    f->Type(edit, typed);
    QCOMPARE(f->Text(edit), shown);
}

void TestImageSettings::upDownsStopAtTheirLimits_data()
{
    QTest::addColumn<Action>("enable");
    QTest::addColumn<int>("spin");
    QTest::addColumn<int>("edit");
    QTest::addColumn<int>("upper");
    const Action none = [](PageFixture&) {};
    const Action width = [](PageFixture& p) { p.Click(IDC_USER_DEFINED), p.Click(IDC_CHECK_WIDTH); };
    const Action height = [](PageFixture& p) { p.Click(IDC_USER_DEFINED), p.Click(IDC_CHECK_HEIGHT); };
    const Action custom = [](PageFixture& p) { p.Choose(IDC_COMBO_ROTATION, kCustom); };
    // Each up-down's upper limit; every lower limit here is 0, so no negative value can be reached
    // by stepping.
    QTest::newRow("percentage") << none << IDC_SPIN_PERCENT << IDC_EDIT_PERCENT << 500;
    QTest::newRow("width") << width << IDC_SPIN_WIDTH << IDC_EDIT_WIDTH << 9999;
    QTest::newRow("height") << height << IDC_SPIN_HEIGHT << IDC_EDIT_HEIGHT << 9999;
    QTest::newRow("degrees") << custom << IDC_SPIN_DEGREES << IDC_EDIT_DEGREES << 359;
}

void TestImageSettings::upDownsStopAtTheirLimits()
{
    QFETCH(Action, enable);
    QFETCH(int, spin);
    QFETCH(int, edit);
    QFETCH(int, upper);
    enable(*f);
    auto* upDown = f->Control<CSpinButtonCtrl>(spin);
    // The up-down writes into its buddy, so the edit text shows each step.
    QCOMPARE(upDown->GetBuddy(), f->Control<QLineEdit>(edit));

    // Starting one below the top, the first step reaches the limit and the second must not pass
    // it: 499 gives 500, then 500 again.
    f->SetText(edit, QString::number(upper - 1));
    upDown->Step(+1);
    QCOMPARE(f->Text(edit), QString::number(upper));
    upDown->Step(+1);
    QCOMPARE(f->Text(edit), QString::number(upper));

    // From 1, one step down reaches 0 and a further step stays at 0.
    f->SetText(edit, QStringLiteral("1"));
    upDown->Step(-1);
    QCOMPARE(f->Text(edit), QStringLiteral("0"));
    upDown->Step(-1);
    QCOMPARE(f->Text(edit), QStringLiteral("0"));
}

void TestImageSettings::widthPastNineHundredNinetyNineReadsBackAsOneThousand()
{
    // Width is enabled through user-defined mode and its box, in that order.
    f->Click(IDC_USER_DEFINED);
    f->Click(IDC_CHECK_WIDTH);
    // The four-digit limit leaves room for 1000 after one step from 999.
    f->Type(IDC_EDIT_WIDTH, QStringLiteral("999"));
    QTest::keyClick(f->Control(IDC_EDIT_WIDTH), Qt::Key_Up); // the up-down answers the arrow keys
    // The text is "1000" with no group separator, so Next can read it back as a plain number.
    QCOMPARE(f->Text(IDC_EDIT_WIDTH), QStringLiteral("1000"));
    QCOMPARE(f->Next(), 0);
    // Next stores the stepped value, so the limit set on typed text does not cap what the up-down
    // writes.
    QCOMPARE(f->Sheet().GetTargetWidth(), 1000);
}

void TestImageSettings::enableLogicAcrossModeSwitches_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QList<int>>("enabled");
    const QList<int> percent{IDC_EDIT_PERCENT, IDC_SPIN_PERCENT};
    // In user-defined mode both boxes and the policy list are enabled; each edit pair also needs
    // its own box.
    const QList<int> userBoxes{IDC_CHECK_WIDTH, IDC_CHECK_HEIGHT, IDC_COMBO_POLICY};
    const QList<int> width{IDC_EDIT_WIDTH, IDC_SPIN_WIDTH};
    const QList<int> height{IDC_EDIT_HEIGHT, IDC_SPIN_HEIGHT};
    // Orders ids by their place in kModeControls, because EnabledOf lists enabled ids in the order
    // of the list it is given; rows can then be built by joining groups.
    auto sorted = [](QList<int> ids) { std::sort(ids.begin(), ids.end(), [](int a, int b) { return kModeControls.indexOf(a) < kModeControls.indexOf(b); }); return ids; };

    QTest::newRow("user defined") << QList<int>{IDC_USER_DEFINED} << sorted(userBoxes);
    QTest::newRow("width checked") << QList<int>{IDC_USER_DEFINED, IDC_CHECK_WIDTH} << sorted(userBoxes + width);
    QTest::newRow("both checked")
        << QList<int>{IDC_USER_DEFINED, IDC_CHECK_WIDTH, IDC_CHECK_HEIGHT} << sorted(userBoxes + width + height);
    // Unchecking width disables only the width pair; height stays as it was.
    QTest::newRow("width unchecked again")
        << QList<int>{IDC_USER_DEFINED, IDC_CHECK_WIDTH, IDC_CHECK_HEIGHT, IDC_CHECK_WIDTH} << sorted(userBoxes + height);
    // Going back to percentage disables every size control, but the width box keeps its check.
    QTest::newRow("back to percentage")
        << QList<int>{IDC_USER_DEFINED, IDC_CHECK_WIDTH, IDC_PERCENTAGE} << percent;
    // Returning to user-defined re-enables the width pair, because the box kept its check while
    // percentage mode was on.
    QTest::newRow("percentage then user defined again")
        << QList<int>{IDC_USER_DEFINED, IDC_CHECK_WIDTH, IDC_PERCENTAGE, IDC_USER_DEFINED} << sorted(userBoxes + width);
    // Disabled boxes take no clicks in percentage mode.
    QTest::newRow("boxes disabled in percentage mode")
        << QList<int>{IDC_CHECK_WIDTH, IDC_CHECK_HEIGHT, IDC_USER_DEFINED} << sorted(userBoxes);
}

void TestImageSettings::enableLogicAcrossModeSwitches()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QList<int>, enabled);
    // The clicks run in row order, since the outcome depends on that order.
    for (int id : clicks)
        f->Click(id);
    QCOMPARE(f->EnabledOf(kModeControls), enabled);
    // Exactly one mode radio is checked after any sequence.
    QCOMPARE(f->Checked(IDC_PERCENTAGE), !f->Checked(IDC_USER_DEFINED));
}

void TestImageSettings::customRotationEnablesTheDegrees()
{
    const QList<int> degrees{IDC_EDIT_DEGREES, IDC_SPIN_DEGREES};
    // Only the Custom entry enables the degrees edit and its up-down.
    f->Choose(IDC_COMBO_ROTATION, kCustom);
    QCOMPARE(f->EnabledOf(degrees), degrees);
    // The order 3, 0, 2, 1 moves away from Custom first and then between the other entries, and
    // each of them must leave the degrees disabled.
    for (int other : {3, 0, 2, 1}) {
        f->Choose(IDC_COMBO_ROTATION, other);
        QCOMPARE(f->EnabledOf(degrees), QList<int>());
    }
}

void TestImageSettings::defaultsWrittenByNext()
{
    // Untouched, Next writes percentage mode with 90, flip 0 and rotation 0; the size fields and
    // the degrees keep the mark.
    f->MarkStore();
    QCOMPARE(f->Next(), 0);
    QCOMPARE(SizeStore(f->Sheet()), (QList<int>{1, 90, M, M, M, M, M, 0, 0, M}));
    QVERIFY(f->messages.shown.isEmpty());
}

void TestImageSettings::nextChecksAndWrites_data()
{
    QTest::addColumn<QString>("percent");
    QTest::addColumn<bool>("userDefined");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QString>("degrees");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<int>>("store");

    // Rows set flip 2 ("Vertically") and, in user-defined mode, policy 1 ("Enlarge").
    QTest::newRow("percent 1") << "1" << false << unchecked << unchecked << 0 << "0" << ""
                               << QList<int>{1, 1, M, M, M, M, M, 2, 0, M};
    QTest::newRow("percent 500") << "500" << false << unchecked << unchecked << 0 << "0" << ""
                                 << QList<int>{1, 500, M, M, M, M, M, 2, 0, M};
    // A refused percentage leaves the whole store at the mark, flip included, so the percentage is
    // checked before anything is written.
    QTest::newRow("percent 0") << "0" << false << unchecked << unchecked << 0 << "0" << kPercentMessage
                               << QList<int>{M, M, M, M, M, M, M, M, M, M};
    // An empty percentage is refused like 0.
    QTest::newRow("percent empty") << "" << false << unchecked << unchecked << 0 << "0" << kPercentMessage
                                   << QList<int>{M, M, M, M, M, M, M, M, M, M};
    QTest::newRow("percent 501") << "501" << false << unchecked << unchecked << 0 << "0" << kPercentMessage
                                 << QList<int>{M, M, M, M, M, M, M, M, M, M};
    // SetText bypasses the digit filter, so a minus can reach the edit this way, and Next refuses
    // it.
    QTest::newRow("percent pasted negative") << "-5" << false << unchecked << unchecked << 0 << "0" << kPercentMessage
                                             << QList<int>{M, M, M, M, M, M, M, M, M, M};
    // With both the percentage and the degrees invalid, only the percentage message is shown: the
    // page stops at the first refusal.
    QTest::newRow("percent checked before degrees") << "0" << false << unchecked << unchecked << kCustom << "360"
                                                    << kPercentMessage << QList<int>{M, M, M, M, M, M, M, M, M, M};
    // In percentage mode the size fields keep the mark even though both boxes are checked with
    // valid values.
    QTest::newRow("percent mode ignores the size boxes") << "90" << false << "640" << "480" << 0 << "0" << ""
                                                         << QList<int>{1, 90, M, M, M, M, M, 2, 0, M};

    // In user-defined mode the by-percent flag is 0 and the percentage is not written; an
    // unchecked height is stored as not given, with its value left alone.
    QTest::newRow("width only") << "0" << true << "640" << unchecked << 0 << "0" << ""
                                << QList<int>{0, M, 1, 640, 0, M, 1, 2, 0, M};
    QTest::newRow("height only") << "0" << true << unchecked << "480" << 0 << "0" << ""
                                 << QList<int>{0, M, 0, M, 1, 480, 1, 2, 0, M};
    // 9999 and 1 are accepted, the top of the width range and the smallest height.
    QTest::newRow("width and height") << "90" << true << "9999" << "1" << 0 << "0" << ""
                                      << QList<int>{0, M, 1, 9999, 1, 1, 1, 2, 0, M};
    // With neither box checked, user-defined mode is refused and nothing is written.
    QTest::newRow("no box checked") << "90" << true << unchecked << unchecked << 0 << "0" << kSizeMessage
                                    << QList<int>{M, M, M, M, M, M, M, M, M, M};
    QTest::newRow("width 0") << "90" << true << "0" << unchecked << 0 << "0" << kWidthMessage
                             << QList<int>{M, M, 0, M, 0, M, M, M, M, M};
    QTest::newRow("width empty") << "90" << true << "" << "480" << 0 << "0" << kWidthMessage
                                 << QList<int>{M, M, 0, M, 0, M, M, M, M, M};
    QTest::newRow("width pasted negative") << "90" << true << "-640" << unchecked << 0 << "0" << kWidthMessage
                                           << QList<int>{M, M, 0, M, 0, M, M, M, M, M};
    // When both values are 0, only the width message appears, because width is checked first.
    QTest::newRow("width checked before height") << "90" << true << "0" << "0" << 0 << "0" << kWidthMessage
                                                 << QList<int>{M, M, 0, M, 0, M, M, M, M, M};
    // Width is written before height is refused, so 640 stays in the store while the height and
    // everything after it keep the mark.
    QTest::newRow("height 0") << "90" << true << "640" << "0" << 0 << "0" << kHeightMessage
                              << QList<int>{M, M, 1, 640, 0, M, M, M, M, M};

    // The ends of the degree range, 0 and 359, are stored along with rotation index 4.
    QTest::newRow("custom 0") << "90" << false << unchecked << unchecked << kCustom << "0" << ""
                              << QList<int>{1, 90, M, M, M, M, M, 2, 4, 0};
    QTest::newRow("custom 359") << "90" << false << unchecked << unchecked << kCustom << "359" << ""
                                << QList<int>{1, 90, M, M, M, M, M, 2, 4, 359};
    // Empty degrees read as 0 and are accepted.
    QTest::newRow("custom empty") << "90" << false << unchecked << unchecked << kCustom << "" << ""
                                  << QList<int>{1, 90, M, M, M, M, M, 2, 4, 0};
    // 360 is refused after the size fields, policy, flip and rotation are written, so degrees are
    // checked last.
    QTest::newRow("custom 360") << "90" << true << "640" << unchecked << kCustom << "360" << kDegreesMessage
                                << QList<int>{0, M, 1, 640, 0, M, 1, 2, 4, M};
    // Index 3 is stored and the 999 in the disabled degrees edit is neither checked nor written.
    QTest::newRow("other rotation ignores the degrees") << "90" << false << unchecked << unchecked << 3 << "999"
                                                        << "" << QList<int>{1, 90, M, M, M, M, M, 2, 3, M};
}

void TestImageSettings::nextChecksAndWrites()
{
    QFETCH(QString, percent);
    QFETCH(bool, userDefined);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(int, rotation);
    QFETCH(QString, degrees);
    QFETCH(QString, message);
    QFETCH(QList<int>, store);

    // The size boxes are set in user-defined mode; percentage mode then keeps them as they are.
    f->Click(IDC_USER_DEFINED);
    // The size boxes and the policy are only enabled in user-defined mode, so they are set there
    // first.
    if (!width.isNull())
        f->Click(IDC_CHECK_WIDTH), f->SetText(IDC_EDIT_WIDTH, width);
    if (!height.isNull())
        f->Click(IDC_CHECK_HEIGHT), f->SetText(IDC_EDIT_HEIGHT, height);
    f->Choose(IDC_COMBO_POLICY, 1);
    // Switching to percentage afterwards keeps the boxes and their texts, which lets the
    // percentage rows show that Next ignores them.
    if (!userDefined)
        f->Click(IDC_PERCENTAGE);
    f->SetText(IDC_EDIT_PERCENT, percent);
    f->Choose(IDC_COMBO_FLIP, 2);
    // The degrees are filled while Custom makes the edit enabled; choosing the row's rotation
    // afterwards may disable it again with the text still in place.
    f->Choose(IDC_COMBO_ROTATION, kCustom);
    f->SetText(IDC_EDIT_DEGREES, degrees);
    f->Choose(IDC_COMBO_ROTATION, rotation);

    f->MarkStore();
    // -1 means refused with the page kept; 0 means accepted.
    QCOMPARE(f->Next(), message.isEmpty() ? 0 : -1);
    QCOMPARE(SizeStore(f->Sheet()), store);
    // A refusal records exactly one message with the MB_OK style.
    const QList<ShownMessage> shown = message.isEmpty() ? QList<ShownMessage>{} : QList<ShownMessage>{{message, MB_OK}};
    QCOMPARE(f->messages.shown, shown);
}

void TestImageSettings::nextLeavesTheRestOfTheStoreAlone()
{
    // Next on the size page must leave every effects-page field and the prefix at the mark.
    f->MarkStore();
    QCOMPARE(f->Next(), 0);
    CWizardSheet& s = f->Sheet();
    const QList<int> others{s.GetColorizeOn(), s.GetHue(), s.GetSaturation(), s.GetLightOn(), s.GetBrightness(),
                            s.GetContrast(), s.GetJpegQualityOn(), s.GetJpegQuality(), s.GetOutputFormat(),
                            s.GetNamingOn(), s.GetNamingMode()};
    QCOMPARE(others, QList<int>(others.size(), M));
    QCOMPARE(s.GetPrefix(), PageFixture::kMarkText);
}

void TestImageSettings::activationRestoresNextBackAndCaption_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("to");
    // Each row opens on one page and presses the button that leads to the other.
    QTest::newRow("Next to the effects page") << 1 << ID_WIZNEXT << 2;
    QTest::newRow("Back to the size page") << 2 << ID_WIZBACK << 1;
}

void TestImageSettings::activationRestoresNextBackAndCaption()
{
    QFETCH(int, from);
    QFETCH(int, button);
    QFETCH(int, to);
    // The default fixture is dropped first, so only one sheet exists at a time.
    f.reset();
    f = std::make_unique<PageFixture>(from);
    CWizardSheet& sheet = f->Sheet();
    // As the run page leaves the frame (Back stays only when it is the way out).
    sheet.SetButtonText(ID_WIZNEXT, QStringLiteral("&Finish"));
    sheet.ShowButton(ID_WIZBACK, button == ID_WIZBACK);
    sheet.SetWindowText(QStringLiteral("elsewhere"));

    // Pressing the button activates the target page, and that activation alone must restore the
    // Next caption, show Back and set the window title.
    sheet.PressButton(button);
    QCOMPARE(sheet.GetActiveIndex(), to);
    // The caption is compared with its ampersand, which marks the keyboard mnemonic.
    QCOMPARE(qobject_cast<QPushButton*>(sheet.GetDlgItem(ID_WIZNEXT))->text(), QStringLiteral("&Next >"));
    QVERIFY(!sheet.GetDlgItem(ID_WIZBACK)->isHidden());
    QCOMPARE(sheet.windowTitle(), QStringLiteral("Tarnwick"));
}

void TestImageSettings::choicesSurviveAVisitToTheNextPage()
{
    f->Click(IDC_USER_DEFINED);
    f->Click(IDC_CHECK_HEIGHT);
    // Both the height and the degrees are valid, so Next succeeds and the sheet moves to index 2.
    f->Type(IDC_EDIT_HEIGHT, QStringLiteral("768"));
    f->Choose(IDC_COMBO_ROTATION, kCustom);
    f->Type(IDC_EDIT_DEGREES, QStringLiteral("45"));
    f->Sheet().PressButton(ID_WIZNEXT);
    QCOMPARE(f->Sheet().GetActiveIndex(), 2);
    f->Sheet().PressButton(ID_WIZBACK);
    QCOMPARE(f->Sheet().GetActiveIndex(), kPage);

    // The page keeps its controls across the visit, so the mode, the box and the texts come back
    // as left rather than being reset to the defaults.
    QVERIFY(f->Checked(IDC_USER_DEFINED));
    QVERIFY(f->Checked(IDC_CHECK_HEIGHT));
    QCOMPARE(f->Text(IDC_EDIT_HEIGHT), QStringLiteral("768"));
    QCOMPARE(f->Text(IDC_EDIT_DEGREES), QStringLiteral("45"));
    QCOMPARE(f->Control<QComboBox>(IDC_COMBO_ROTATION)->currentIndex(), kCustom);
    // The enable state is restored too: the width box is enabled but its edit stays disabled,
    // since width was never checked.
    QCOMPARE(f->EnabledOf(kModeControls),
             (QList<int>{IDC_CHECK_WIDTH, IDC_CHECK_HEIGHT, IDC_EDIT_HEIGHT, IDC_SPIN_HEIGHT, IDC_COMBO_POLICY,
                         IDC_EDIT_DEGREES, IDC_SPIN_DEGREES}));
}

void TestImageSettings::sidePictureOpensTheProductPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("picture");
    // Each page has its own side picture control.
    QTest::newRow("size page") << 1 << IDC_SIDE_PICTURE_2;
    QTest::newRow("effects page") << 2 << IDC_SIDE_PICTURE_3;
}

void TestImageSettings::sidePictureOpensTheProductPage()
{
    QFETCH(int, page);
    QFETCH(int, picture);
    f.reset();
    f = std::make_unique<PageFixture>(page);
    // The sheet must be shown on screen for the mouse click to land on the picture.
    QVERIFY(QTest::qWaitForWindowExposed(&f->Sheet()));
    // The recorder captures the URLs that would be opened, so the test can count them and inspect
    // them.
    ShellOpenRecorder shell;
    QTest::mouseClick(f->Control(picture), Qt::LeftButton);
    // One click opens exactly one URL, and its scheme starting with "http" covers both http and
    // https.
    QCOMPARE(shell.opened.size(), 1);
    QVERIFY(shell.opened.first().scheme().startsWith(QStringLiteral("http")));
}

// QTEST_MAIN provides main and runs every private slot; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestImageSettings)
#include "tst_imagesettings.moc"
