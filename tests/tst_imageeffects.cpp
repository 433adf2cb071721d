// The effects, naming and format page: its controls as they start, the enable logic, the
// up-downs, the JPEG quality slider with its label, and what Next refuses and writes into the store.

#include "PageFixture.h"

#include "platform/SpinButtonCtrl.h"
#include "res/resource.h"

#include <QLabel>
#include <QSlider>

namespace {
// Page index handed to PageFixture so the sheet opens on the effects page; in the settings tests,
// Next from index 1 lands on index 2.
constexpr int kPage = 2;
// MarkStore fills the store with this value before Next, so any field still equal to M afterwards
// was not written by the page.
constexpr int M = PageFixture::kMark;
// Text counterpart of the mark, used to tell whether Next wrote the prefix and the suffix.
const QString kMarkText = PageFixture::kMarkText;

// The four refusal texts are compared verbatim against what the page shows, so their wording and
// their ranges must match the page exactly.
const QString kHueMessage = QStringLiteral("Please enter Hue value from 0 to 100");
const QString kSaturationMessage = QStringLiteral("Please enter Saturation value from 0 to 100");
const QString kBrightnessMessage = QStringLiteral("Please enter Brightness value from -255 to 255");
const QString kContrastMessage = QStringLiteral("Please enter Contrast value from -100 to 100");

// An effect box that is left unchecked: its edits keep what they hold.
const QString unchecked;

// The page's part of the store apart from the two texts, in the order colorize, hue, saturation,
// light, brightness, contrast, JPEG quality on, quality, naming on, naming mode, output format.
QList<int> EffectsStore(CWizardSheet& s)
{
    // Eleven values in a fixed order that every expected list in this file follows; the on/off
    // getters are widened to int so that they fit the same list.
    return {s.GetColorizeOn(), s.GetHue(), s.GetSaturation(), s.GetLightOn(), s.GetBrightness(),
            s.GetContrast(), s.GetJpegQualityOn(), s.GetJpegQuality(), s.GetNamingOn(), s.GetNamingMode(),
            s.GetOutputFormat()};
}
} // namespace

// QtTest builds a fresh fixture before every test function and every data row, so no row sees the
// clicks or the store of another.
class TestImageEffects : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Opens the sheet on the effects page and waits until it is the active window, because key
    // clicks and mouse clicks only reach controls of an active window.
    void init();
    // Dropping the fixture tears the sheet down, so the next row starts again with default
    // controls and an empty message record.
    void cleanup();

    void startsWithEverythingOff();
    void outputFormatsAreFilledByIndex();
    // Each _data slot adds rows, and QtTest runs the slot of the same name once per row, with
    // QFETCH reading that row's columns.
    void tooltipsOfTheSixButtons_data();
    void tooltipsOfTheSixButtons();
    void editsTakeWhatTheirKindAllows_data();
    void editsTakeWhatTheirKindAllows();

    void upDownsStopAtTheirLimits_data();
    void upDownsStopAtTheirLimits();
    void negativeNumbersComeFromTheUpDown();

    void effectBoxesEnableTheirControls_data();
    void effectBoxesEnableTheirControls();
    void namingEnablesItsControls_data();
    void namingEnablesItsControls();
    void sliderLabelFollowsThePosition();

    void defaultsWrittenByNext();
    void effectChecksAndWrites_data();
    void effectChecksAndWrites();
    void jpegQualityWrites_data();
    void jpegQualityWrites();
    void namingWrites_data();
    void namingWrites();
    void outputFormatIsTheListIndex();

private:
    // Owned by the test object; built in init and released in cleanup.
    std::unique_ptr<PageFixture> f;
};

void TestImageEffects::init()
{
    f = std::make_unique<PageFixture>(kPage);
    QVERIFY(QTest::qWaitForWindowActive(&f->Sheet()));
}

void TestImageEffects::cleanup()
{
    f.reset();
}

void TestImageEffects::startsWithEverythingOff()
{
    // All four effect boxes start unchecked, which is why every dependent control below starts
    // disabled.
    for (int box : {IDC_CHECK_COLORIZE, IDC_CHECK_LIGHT, IDC_CHECK_JPEG_QUALITY, IDC_CHECK_NAMING})
        QVERIFY(!f->Checked(box));
    // The prefix-and-suffix radio is the checked one from the start, even while naming is off and
    // both radios are disabled.
    QVERIFY(f->Checked(IDC_RADIO_PREFIX_SUFFIX));
    QVERIFY(!f->Checked(IDC_RADIO_COUNTER));
    for (int edit : {IDC_EDIT_HUE, IDC_EDIT_SATURATION, IDC_EDIT_BRIGHTNESS, IDC_EDIT_CONTRAST})
        QCOMPARE(f->Text(edit), QStringLiteral("0"));
    QCOMPARE(f->Text(IDC_EDIT_PREFIX), QString());
    QCOMPARE(f->Text(IDC_EDIT_SUFFIX), QString());

    // EnabledOf returns the ids from the list that are enabled, in the order given, so an empty
    // result means none of these fifteen is enabled.
    const QList<int> dependent{IDC_EDIT_HUE, IDC_SPIN_HUE, IDC_EDIT_SATURATION, IDC_SPIN_SATURATION,
                               IDC_EDIT_BRIGHTNESS, IDC_SPIN_BRIGHTNESS, IDC_EDIT_CONTRAST, IDC_SPIN_CONTRAST,
                               IDC_SLIDER_QUALITY, IDC_STATIC_QUALITY, IDC_STATIC_PERCENT,
                               IDC_RADIO_PREFIX_SUFFIX, IDC_RADIO_COUNTER, IDC_EDIT_PREFIX, IDC_EDIT_SUFFIX};
    QCOMPARE(f->EnabledOf(dependent), QList<int>());
    // The format list does not depend on any box and stays enabled.
    QVERIFY(f->Enabled(IDC_COMBO_FORMAT));

    // The slider and its label start at 90 even though they are disabled, so that value is what a
    // user sees on first turning the box on.
    auto* slider = f->Control<QSlider>(IDC_SLIDER_QUALITY);
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), 100);
    QCOMPARE(slider->value(), 90);
    QCOMPARE(slider->tickPosition(), QSlider::NoTicks);
    QCOMPARE(f->Control<QLabel>(IDC_STATIC_QUALITY)->text(), QStringLiteral("90"));
    QCOMPARE(f->Control<QLabel>(IDC_STATIC_PERCENT)->text(), QStringLiteral("%"));
}

void TestImageEffects::outputFormatsAreFilledByIndex()
{
    // The entries are read back by index because Next stores the chosen index as the output
    // format, so their order is part of the store's meaning.
    auto* list = f->Control<QComboBox>(IDC_COMBO_FORMAT);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown.append(list->itemText(i));
    QCOMPARE(shown, (QStringList{"Same as that of Source", "BMP", "JPEG", "TIFF", "PNG"}));
    // Index 0 is selected at start, which is the 0 Next writes for the format by default.
    QCOMPARE(list->currentIndex(), 0);
}

void TestImageEffects::tooltipsOfTheSixButtons_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("tip");
    // The tooltip strings are compared character for character, capitals included.
    QTest::newRow("file naming") << IDC_CHECK_NAMING << "Enables the Naming Conventions for the Images";
    QTest::newRow("prefix and suffix") << IDC_RADIO_PREFIX_SUFFIX
                                       << "Sets the Prefix and Suffix Naming Conventions for the Images";
    QTest::newRow("counter") << IDC_RADIO_COUNTER << "Sets the Suffix as count for Images";
    QTest::newRow("colorize") << IDC_CHECK_COLORIZE << "Provides the Color Effects for the Image";
    QTest::newRow("light") << IDC_CHECK_LIGHT << "Provides the Lightness Effects for the Image";
    QTest::newRow("JPEG quality") << IDC_CHECK_JPEG_QUALITY << "Sets the JPEG Quality for the Image";
}

void TestImageEffects::tooltipsOfTheSixButtons()
{
    QFETCH(int, id);
    QFETCH(QString, tip);
    // The untyped Control overload is enough here, since toolTip belongs to every widget.
    QCOMPARE(f->Control(id)->toolTip(), tip);
}

void TestImageEffects::editsTakeWhatTheirKindAllows_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Hue keeps only digits and at most three of them: from "-1a2b34" the digits are 1, 2, 3, 4,
    // and the fourth is cut, giving "123".
    QTest::newRow("hue: digits, 3") << IDC_CHECK_COLORIZE << IDC_EDIT_HUE << "-1a2b34" << "123";
    // Saturation filters nothing and only limits the length: "-5xy" keeps its first three
    // characters, "-5x", so Next has to cope with letters and signs there.
    QTest::newRow("saturation: any text, 3") << IDC_CHECK_COLORIZE << IDC_EDIT_SATURATION << "-5xy" << "-5x";
    // Brightness and contrast keep digits up to four: "-12 345" loses the sign and the space and
    // is cut to "1234", and "+99999" becomes "9999".
    QTest::newRow("brightness: digits, 4") << IDC_CHECK_LIGHT << IDC_EDIT_BRIGHTNESS << "-12 345" << "1234";
    QTest::newRow("contrast: digits, 4") << IDC_CHECK_LIGHT << IDC_EDIT_CONTRAST << "+99999" << "9999";
    // 300 characters, well past any limit the other edits have, to show that the naming edits
    // accept any length.
    const QString longName(300, u'n');
    QTest::newRow("prefix: no limit") << IDC_CHECK_NAMING << IDC_EDIT_PREFIX << longName << longName;
    // Characters that are not allowed in file names are kept as typed; nothing filters them here.
    QTest::newRow("suffix: no limit") << IDC_CHECK_NAMING << IDC_EDIT_SUFFIX << "a<b>:c*" << "a<b>:c*";
}

void TestImageEffects::editsTakeWhatTheirKindAllows()
{
    QFETCH(int, box);
    QFETCH(int, edit);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    // The edit is disabled until its box is checked, and a disabled widget takes no key input, so
    // the box comes first.
    f->Click(box);
    // Type goes through the edit's input filter and length limit, unlike SetText, which the Next
    // rows use to put text in directly.
    f->Type(edit, typed);
    QCOMPARE(f->Text(edit), shown);
}

void TestImageEffects::upDownsStopAtTheirLimits_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("spin");
    QTest::addColumn<int>("edit");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    // Each row pairs an up-down with its edit and the limits the refusal messages name.
    QTest::newRow("hue") << IDC_CHECK_COLORIZE << IDC_SPIN_HUE << IDC_EDIT_HUE << 0 << 100;
    QTest::newRow("saturation") << IDC_CHECK_COLORIZE << IDC_SPIN_SATURATION << IDC_EDIT_SATURATION << 0 << 100;
    QTest::newRow("brightness") << IDC_CHECK_LIGHT << IDC_SPIN_BRIGHTNESS << IDC_EDIT_BRIGHTNESS << -255 << 255;
    QTest::newRow("contrast") << IDC_CHECK_LIGHT << IDC_SPIN_CONTRAST << IDC_EDIT_CONTRAST << -100 << 100;
}

void TestImageEffects::upDownsStopAtTheirLimits()
{
    QFETCH(int, box);
    QFETCH(int, spin);
    QFETCH(int, edit);
    QFETCH(int, lower);
    QFETCH(int, upper);
    // The box enables the up-down and the edit, so stepping reaches them.
    f->Click(box);
    auto* upDown = f->Control<CSpinButtonCtrl>(spin);
    // The up-down writes into its buddy's text, so the edit text is where each step shows up.
    QCOMPARE(upDown->GetBuddy(), f->Control<QLineEdit>(edit));

    // Starting one below the limit, the first step reaches the limit and the second must leave it
    // there: 99 + 1 = 100, then it stays 100 for hue.
    f->SetText(edit, QString::number(upper - 1));
    upDown->Step(+1);
    upDown->Step(+1);
    QCOMPARE(f->Text(edit), QString::number(upper));
    // The same check at the bottom: for brightness, -254 steps to -255 and then stays there.
    f->SetText(edit, QString::number(lower + 1));
    upDown->Step(-1);
    upDown->Step(-1);
    QCOMPARE(f->Text(edit), QString::number(lower));

    // Every value the up-down can reach is accepted by Next.
    f->MarkStore();
    QCOMPARE(f->Next(), 0);
    QVERIFY(f->messages.shown.isEmpty());
}

void TestImageEffects::negativeNumbersComeFromTheUpDown()
{
    // The brightness edit takes digits only, so a negative value can only arrive through the
    // up-down; the Down key on the edit steps it.
    f->Click(IDC_CHECK_LIGHT);
    QLineEdit* brightness = f->Control<QLineEdit>(IDC_EDIT_BRIGHTNESS);
    QTest::keyClick(brightness, Qt::Key_Down);
    QTest::keyClick(brightness, Qt::Key_Down);
    // Two steps down from the starting 0 give -1 and then -2, which shows that the lower limit is
    // below zero.
    QCOMPARE(brightness->text(), QStringLiteral("-2"));
    QCOMPARE(f->Next(), 0);
    // Next reads the minus sign from the edit text and stores -2.
    QCOMPARE(f->Sheet().GetBrightness(), -2);
}

void TestImageEffects::effectBoxesEnableTheirControls_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QList<int>>("controls");
    // Each effect box owns its own group: the two colour edits with their up-downs, the two light
    // edits with theirs, or the slider with both of its labels.
    QTest::newRow("colorize") << IDC_CHECK_COLORIZE
                              << QList<int>{IDC_EDIT_HUE, IDC_SPIN_HUE, IDC_EDIT_SATURATION, IDC_SPIN_SATURATION};
    QTest::newRow("light") << IDC_CHECK_LIGHT
                           << QList<int>{IDC_EDIT_BRIGHTNESS, IDC_SPIN_BRIGHTNESS, IDC_EDIT_CONTRAST, IDC_SPIN_CONTRAST};
    QTest::newRow("JPEG quality") << IDC_CHECK_JPEG_QUALITY
                                  << QList<int>{IDC_SLIDER_QUALITY, IDC_STATIC_QUALITY, IDC_STATIC_PERCENT};
}

void TestImageEffects::effectBoxesEnableTheirControls()
{
    QFETCH(int, box);
    QFETCH(QList<int>, controls);
    // All eleven controls of the three groups are checked together, so a box that also enabled
    // another group's controls would fail.
    const QList<int> all{IDC_EDIT_HUE, IDC_SPIN_HUE, IDC_EDIT_SATURATION, IDC_SPIN_SATURATION,
                         IDC_EDIT_BRIGHTNESS, IDC_SPIN_BRIGHTNESS, IDC_EDIT_CONTRAST, IDC_SPIN_CONTRAST,
                         IDC_SLIDER_QUALITY, IDC_STATIC_QUALITY, IDC_STATIC_PERCENT};
    // The first click enables exactly this row's group, in the order of the list above.
    f->Click(box);
    QCOMPARE(f->EnabledOf(all), controls);
    // A second click turns the box off again and must disable its whole group.
    f->Click(box);
    QCOMPARE(f->EnabledOf(all), QList<int>());
}

void TestImageEffects::namingEnablesItsControls_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QList<int>>("enabled");
    const QList<int> radios{IDC_RADIO_PREFIX_SUFFIX, IDC_RADIO_COUNTER};
    // The radios follow the naming box alone; the two edits also need the prefix-and-suffix radio.
    const QList<int> all = radios + QList<int>{IDC_EDIT_PREFIX, IDC_EDIT_SUFFIX};
    QTest::newRow("naming on") << QList<int>{IDC_CHECK_NAMING} << all;
    // With the counter chosen, the radios stay enabled but the prefix and suffix edits are
    // disabled.
    QTest::newRow("counter") << QList<int>{IDC_CHECK_NAMING, IDC_RADIO_COUNTER} << radios;
    QTest::newRow("counter, then prefix and suffix")
        << QList<int>{IDC_CHECK_NAMING, IDC_RADIO_COUNTER, IDC_RADIO_PREFIX_SUFFIX} << all;
    QTest::newRow("naming off with prefix and suffix") << QList<int>{IDC_CHECK_NAMING, IDC_CHECK_NAMING} << QList<int>{};
    // Turning naming off disables all four, whichever radio is chosen.
    QTest::newRow("naming off with counter")
        << QList<int>{IDC_CHECK_NAMING, IDC_RADIO_COUNTER, IDC_CHECK_NAMING} << QList<int>{};
    // Turning naming back on keeps the counter choice, so the edits come back disabled.
    QTest::newRow("naming on again with counter")
        << QList<int>{IDC_CHECK_NAMING, IDC_RADIO_COUNTER, IDC_CHECK_NAMING, IDC_CHECK_NAMING} << radios;
    QTest::newRow("naming on again with prefix and suffix")
        << QList<int>{IDC_CHECK_NAMING, IDC_CHECK_NAMING, IDC_CHECK_NAMING} << all;
}

void TestImageEffects::namingEnablesItsControls()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QList<int>, enabled);
    // Clicks are replayed in row order, because the result depends on the order of the box and the
    // radio clicks.
    for (int id : clicks)
        f->Click(id);
    QCOMPARE(f->EnabledOf({IDC_RADIO_PREFIX_SUFFIX, IDC_RADIO_COUNTER, IDC_EDIT_PREFIX, IDC_EDIT_SUFFIX}), enabled);
    // Exactly one of the two radios is checked after any sequence of clicks, including clicks made
    // while naming is off.
    QCOMPARE(f->Checked(IDC_RADIO_PREFIX_SUFFIX), !f->Checked(IDC_RADIO_COUNTER));
}

void TestImageEffects::sliderLabelFollowsThePosition()
{
    auto* slider = f->Control<QSlider>(IDC_SLIDER_QUALITY);
    auto* label = f->Control<QLabel>(IDC_STATIC_QUALITY);
    // The box must be on and the slider focused, or the key clicks below would not move it.
    f->Click(IDC_CHECK_JPEG_QUALITY);
    slider->setFocus();
    // End moves to the maximum, Left one step back, and Home to the minimum, so the label must
    // read 100, 99 and then 0.
    QTest::keyClick(slider, Qt::Key_End);
    QCOMPARE(label->text(), QStringLiteral("100"));
    QTest::keyClick(slider, Qt::Key_Left);
    QCOMPARE(label->text(), QStringLiteral("99"));
    QTest::keyClick(slider, Qt::Key_Home);
    QCOMPARE(label->text(), QStringLiteral("0"));
    // A click near the right end moves the slider by however much the style decides; only the
    // value being above 0 and the label matching it are checked.
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 2, slider->height() / 2));
    QVERIFY(slider->value() > 0);
    QCOMPARE(label->text(), QString::number(slider->value()));
}

void TestImageEffects::defaultsWrittenByNext()
{
    // With every box off, Next writes only the flags, the naming mode and the format; the values
    // behind the boxes keep the mark.
    f->MarkStore();
    QCOMPARE(f->Next(), 0);
    // In store order: colorize 0, hue and saturation unwritten, light 0, brightness and contrast
    // unwritten, quality off with the quality unwritten, naming off, mode 0, format 0.
    QCOMPARE(EffectsStore(f->Sheet()), (QList<int>{0, M, M, 0, M, M, 0, M, 0, 0, 0}));
    // The prefix and suffix are not written while naming is off, so both keep the mark text.
    QCOMPARE(f->Sheet().GetPrefix(), kMarkText);
    QCOMPARE(f->Sheet().GetSuffix(), kMarkText);
    QVERIFY(f->messages.shown.isEmpty());

    // Nothing of the size page is written here.
    CWizardSheet& s = f->Sheet();
    // The ten size-page fields, read the same way as in the settings tests; all of them must still
    // hold the mark.
    const QList<int> size{s.GetStretchByPercent(), s.GetStretchPercent(), s.GetWidthGiven(), s.GetTargetWidth(),
                          s.GetHeightGiven(), s.GetTargetHeight(), s.GetResizePolicy(), s.GetFlip(),
                          s.GetRotation(), s.GetRotationDegrees()};
    QCOMPARE(size, QList<int>(size.size(), M));
}

void TestImageEffects::effectChecksAndWrites_data()
{
    QTest::addColumn<QString>("hue");
    QTest::addColumn<QString>("saturation");
    QTest::addColumn<QString>("brightness");
    QTest::addColumn<QString>("contrast");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<int>>("store");

    // A null hue leaves "C&olorize" unchecked, a null brightness "&Light"; the edits then hold
    // "999". Accepted rows write the defaults of the rest of the page.
    QTest::newRow("hue 100, saturation 0") << "100" << "0" << unchecked << "" << ""
                                           << QList<int>{1, 100, 0, 0, M, M, 0, M, 0, 0, 0};
    QTest::newRow("hue 0, saturation 100") << "0" << "100" << unchecked << "" << ""
                                           << QList<int>{1, 0, 100, 0, M, M, 0, M, 0, 0, 0};
    // A hue of 101 is refused before saturation is looked at, so the invalid -5 in saturation
    // raises no second message.
    QTest::newRow("hue 101") << "101" << "-5" << unchecked << "" << kHueMessage
                             << QList<int>{1, M, M, M, M, M, M, M, M, M, M};
    // Saturation text without digits is read as 0 and accepted, and 0 is stored.
    QTest::newRow("saturation letters read as 0") << "50" << "abc" << unchecked << "" << ""
                                                  << QList<int>{1, 50, 0, 0, M, M, 0, M, 0, 0, 0};
    QTest::newRow("saturation negative") << "50" << "-5" << unchecked << "" << kSaturationMessage
                                         << QList<int>{1, 50, M, M, M, M, M, M, M, M, M};
    // The 999 in the light edits is never reached: colorize is checked first and the page stops at
    // the first refusal.
    QTest::newRow("saturation 101") << "50" << "101" << "999" << "999" << kSaturationMessage
                                    << QList<int>{1, 50, M, M, M, M, M, M, M, M, M};
    // The colour edits hold 999 while colorize is off, and Next neither checks nor stores them.
    QTest::newRow("colorize off ignores its edits") << unchecked << "" << "10" << "20" << ""
                                                    << QList<int>{0, M, M, 1, 10, 20, 0, M, 0, 0, 0};
    QTest::newRow("brightness -255, contrast 100") << unchecked << "" << "-255" << "100" << ""
                                                   << QList<int>{0, M, M, 1, -255, 100, 0, M, 0, 0, 0};
    QTest::newRow("brightness 255, contrast -100") << unchecked << "" << "255" << "-100" << ""
                                                   << QList<int>{0, M, M, 1, 255, -100, 0, M, 0, 0, 0};
    QTest::newRow("brightness 256") << unchecked << "" << "256" << "0" << kBrightnessMessage
                                    << QList<int>{0, M, M, 1, M, M, M, M, M, M, M};
    QTest::newRow("brightness -256") << unchecked << "" << "-256" << "0" << kBrightnessMessage
                                     << QList<int>{0, M, M, 1, M, M, M, M, M, M, M};
    // Brightness 0 is stored before contrast 101 is refused, so brightness and contrast are
    // checked one after the other, not together.
    QTest::newRow("contrast 101") << unchecked << "" << "0" << "101" << kContrastMessage
                                  << QList<int>{0, M, M, 1, 0, M, M, M, M, M, M};
    QTest::newRow("contrast -101") << unchecked << "" << "0" << "-101" << kContrastMessage
                                   << QList<int>{0, M, M, 1, 0, M, M, M, M, M, M};
    QTest::newRow("colorize checked before light") << "101" << "0" << "999" << "0" << kHueMessage
                                                   << QList<int>{1, M, M, M, M, M, M, M, M, M, M};
    // Empty brightness and contrast read as 0 and are accepted, and with both boxes on, all four
    // values are written.
    QTest::newRow("both effects") << "25" << "75" << "" << "" << ""
                                  << QList<int>{1, 25, 75, 1, 0, 0, 0, M, 0, 0, 0};
}

void TestImageEffects::effectChecksAndWrites()
{
    QFETCH(QString, hue);
    QFETCH(QString, saturation);
    QFETCH(QString, brightness);
    QFETCH(QString, contrast);
    QFETCH(QString, message);
    QFETCH(QList<int>, store);

    // Both boxes are checked to fill the edits; a box left off is unchecked again.
    f->Click(IDC_CHECK_COLORIZE);
    f->Click(IDC_CHECK_LIGHT);
    // The saturation edit is chosen by hue's nullness, and contrast by brightness's, because each
    // pair shares one box.
    f->SetText(IDC_EDIT_HUE, hue.isNull() ? QStringLiteral("999") : hue);
    f->SetText(IDC_EDIT_SATURATION, hue.isNull() ? QStringLiteral("999") : saturation);
    f->SetText(IDC_EDIT_BRIGHTNESS, brightness.isNull() ? QStringLiteral("999") : brightness);
    f->SetText(IDC_EDIT_CONTRAST, brightness.isNull() ? QStringLiteral("999") : contrast);
    // Unchecking afterwards leaves 999 in the disabled edits, out of every range, so any accepted
    // row shows that the edits of a box that is off are not read.
    if (hue.isNull())
        f->Click(IDC_CHECK_COLORIZE);
    if (brightness.isNull())
        f->Click(IDC_CHECK_LIGHT);

    f->MarkStore();
    // Next answers -1 when it refuses and keeps the page, and 0 when it accepts.
    QCOMPARE(f->Next(), message.isEmpty() ? 0 : -1);
    QCOMPARE(EffectsStore(f->Sheet()), store);
    // A refusal shows exactly one message, with the MB_OK style; an accepted Next shows none.
    const QList<ShownMessage> shown = message.isEmpty() ? QList<ShownMessage>{} : QList<ShownMessage>{{message, MB_OK}};
    QCOMPARE(f->messages.shown, shown);
}

void TestImageEffects::jpegQualityWrites_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("on");
    QTest::addColumn<int>("quality");
    // 0 and 100, the two ends of the slider, are both stored as they are when the box is on.
    QTest::newRow("checked at 90") << true << 90 << 1 << 90;
    QTest::newRow("checked at 0") << true << 0 << 1 << 0;
    QTest::newRow("checked at 100") << true << 100 << 1 << 100;
    // The slider is moved to 10 and then the box is turned off: the flag is stored as 0 and the
    // quality keeps the mark.
    QTest::newRow("unchecked") << false << 10 << 0 << M;
}

void TestImageEffects::jpegQualityWrites()
{
    QFETCH(bool, checked);
    QFETCH(int, position);
    QFETCH(int, on);
    QFETCH(int, quality);
    f->Click(IDC_CHECK_JPEG_QUALITY);
    // setValue moves the slider directly, with no key or mouse input.
    f->Control<QSlider>(IDC_SLIDER_QUALITY)->setValue(position);
    if (!checked)
        f->Click(IDC_CHECK_JPEG_QUALITY);
    f->MarkStore();
    QCOMPARE(f->Next(), 0);
    QCOMPARE(int(f->Sheet().GetJpegQualityOn()), on);
    QCOMPARE(f->Sheet().GetJpegQuality(), quality);
}

void TestImageEffects::namingWrites_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("on");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("storedPrefix");
    QTest::addColumn<QString>("storedSuffix");
    // The naming mode is stored as one of these three constants, and the off value is written
    // whenever the box is off.
    constexpr int off = kNamingOff, affixes = kNamingPrefixSuffix, counter = kNamingCounter;
    QTest::newRow("off") << QList<int>{} << "pre" << "post" << 0 << off << kMarkText << kMarkText;
    // In prefix-and-suffix mode both texts are written exactly as they stand.
    QTest::newRow("prefix and suffix") << QList<int>{IDC_CHECK_NAMING} << "small_" << "_v2" << 1 << affixes
                                       << "small_" << "_v2";
    // Empty prefix and suffix are accepted and stored empty, so Next does not insist on a name
    // part.
    QTest::newRow("both empty") << QList<int>{IDC_CHECK_NAMING} << "" << "" << 1 << affixes << "" << "";
    QTest::newRow("taken as typed") << QList<int>{IDC_CHECK_NAMING} << " a<b " << "c:*?" << 1 << affixes << " a<b "
                                    << "c:*?";
    // Counter mode stores the mode but leaves both texts at the mark, even though the edits still
    // hold text.
    QTest::newRow("counter") << QList<int>{IDC_CHECK_NAMING, IDC_RADIO_COUNTER} << "pre" << "post" << 1 << counter
                             << kMarkText << kMarkText;
    // Turning naming on and then off again stores the off mode and no texts.
    QTest::newRow("off after prefix and suffix")
        << QList<int>{IDC_CHECK_NAMING, IDC_CHECK_NAMING} << "pre" << "post" << 0 << off << kMarkText << kMarkText;
}

void TestImageEffects::namingWrites()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);
    QFETCH(int, on);
    QFETCH(int, mode);
    QFETCH(QString, storedPrefix);
    QFETCH(QString, storedSuffix);
    // The texts are put in while the edits are still disabled; the prefix-and-suffix rows show
    // that Next reads them all the same.
    f->SetText(IDC_EDIT_PREFIX, prefix);
    f->SetText(IDC_EDIT_SUFFIX, suffix);
    for (int id : clicks)
        f->Click(id);
    f->MarkStore();
    QCOMPARE(f->Next(), 0);
    QCOMPARE(int(f->Sheet().GetNamingOn()), on);
    QCOMPARE(f->Sheet().GetNamingMode(), mode);
    QCOMPARE(f->Sheet().GetPrefix(), storedPrefix);
    QCOMPARE(f->Sheet().GetSuffix(), storedSuffix);
}

void TestImageEffects::outputFormatIsTheListIndex()
{
    // The order is mixed and the store is re-marked each round, so every pass has to write its own
    // index.
    for (int format : {kFormatPng, kFormatBmp, kFormatTiff, kFormatJpeg, kFormatSource}) {
        // Choose selects by index, and since the list is filled in format order, each format
        // constant is its own list index.
        f->Choose(IDC_COMBO_FORMAT, format);
        f->MarkStore();
        QCOMPARE(f->Next(), 0);
        QCOMPARE(f->Sheet().GetOutputFormat(), format);
    }
}

// QTEST_MAIN provides main, which creates the application and runs every private slot; the moc
// include is needed because the Q_OBJECT class lives in this source file.
QTEST_MAIN(TestImageEffects)
#include "tst_imageeffects.moc"
