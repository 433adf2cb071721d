// The rules of a run that need no window: target size, size policy, output extension, output
// name and the free name in the run folder.
#include "pages/ConversionRules.h"

#include <QSet>
#include <QTest>
#include <climits>

// Lets QTest data columns and QFETCH carry ConversionSettings by value, which the settings columns
// of three tests need.
Q_DECLARE_METATYPE(ConversionSettings)

namespace {

// Only the percentage fields are set, so every other field keeps the value a default-constructed
// ConversionSettings has.
ConversionSettings Percent(int p)
{
    ConversionSettings s;
    s.m_bStretchByPercent = 1, s.m_nStretchPercent = p;
    return s;
}

// A size in pixels; 0 leaves that side not given.
ConversionSettings Pixels(int width, int height, int policy = kPolicyAlwaysResize)
{
    ConversionSettings s;
    // A side counts as given only when its number is positive, so 0 or a negative number leaves it
    // not given while the number itself is still stored.
    s.m_bWidthGiven = width > 0, s.m_nTargetWidth = width;
    s.m_bHeightGiven = height > 0, s.m_nTargetHeight = height;
    s.m_nResizePolicy = policy;
    return s;
}

// Naming is switched on for every mode except kNamingOff, and prefix and suffix default to empty
// strings.
ConversionSettings Naming(int mode, const QString& prefix = {}, const QString& suffix = {})
{
    ConversionSettings s;
    s.m_bNamingOn = mode != kNamingOff, s.m_nNamingMode = mode;
    s.m_strPrefix = prefix, s.m_strSuffix = suffix;
    return s;
}

} // namespace

class TestConversionRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void namePart_data();
    void namePart();
    void targetSize_data();
    void targetSize();
    void policyRefusal_data();
    void policyRefusal();
    void outputExtension_data();
    void outputExtension();
    void outputName_data();
    void outputName();
    void freeOutputPath_data();
    void freeOutputPath();
};

// The name part is what comes before the last dot: "a.b.png" keeps "a.b". A name with no dot gives
// an empty name part, and so does ".png", whose only dot is its first character.
void TestConversionRules::namePart_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("namePart");
    QTest::newRow("one dot") << "photo.png" << "photo";
    QTest::newRow("several dots") << "a.b.png" << "a.b";
    QTest::newRow("no dot") << "picture" << "";
    QTest::newRow("only an extension") << ".png" << "";
}

void TestConversionRules::namePart()
{
    QFETCH(QString, fileName);
    QFETCH(QString, namePart);
    QCOMPARE(NamePart(fileName), namePart);
}

// Each row gives settings, the image's size and the size the run should aim for.
void TestConversionRules::targetSize_data()
{
    QTest::addColumn<ConversionSettings>("settings");
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QSize>("target");
    QTest::newRow("percent 100") << Percent(100) << QSize(40, 30) << QSize(40, 30);
    // Percent sizes are cut toward zero: 333 * 150 / 100 = 499.5 gives 499, and 10 * 150 / 100 =
    // 15.
    QTest::newRow("percent cuts toward zero") << Percent(150) << QSize(333, 10) << QSize(499, 15);
    // 50 * 1 / 100 = 0.5 and 30 * 1 / 100 = 0.3 both cut to 0, so a tiny percentage can give an
    // empty size.
    QTest::newRow("percent below a pixel") << Percent(1) << QSize(50, 30) << QSize(0, 0);
    // (INT_MAX / 2) * 5 does not fit in an int, and the row expects INT_MAX, so the width is held
    // at the top of the int range while the height gives plain 10 * 5 = 50.
    QTest::newRow("percent past the int range") << Percent(500) << QSize(INT_MAX / 2, 10) << QSize(INT_MAX, 50);
    // A side that is not given keeps the image's own length: the height stays 30 and the aspect
    // ratio is not kept.
    QTest::newRow("width only") << Pixels(20, 0) << QSize(40, 30) << QSize(20, 30);
    QTest::newRow("height only") << Pixels(0, 15) << QSize(40, 30) << QSize(40, 15);
    // Both sides given are used as they are, even though 40 x 30 to 10 x 90 distorts the picture.
    QTest::newRow("both") << Pixels(10, 90) << QSize(40, 30) << QSize(10, 90);
}

void TestConversionRules::targetSize()
{
    QFETCH(ConversionSettings, settings);
    QFETCH(QSize, image);
    QFETCH(QSize, target);
    QCOMPARE(TargetSize(settings, image), target);
}

// The refusal names the policy that stops the resize, and it is empty when the resize may go
// ahead.
void TestConversionRules::policyRefusal_data()
{
    QTest::addColumn<ConversionSettings>("settings");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<QString>("refusal");
    // The image is 40 x 30 throughout.
    QTest::newRow("enlarge, one side lower") << Pixels(50, 20, kPolicyEnlarge) << QSize(50, 20) << "Enlarge";
    QTest::newRow("enlarge, same size") << Pixels(40, 30, kPolicyEnlarge) << QSize(40, 30) << "";
    QTest::newRow("enlarge, larger") << Pixels(80, 60, kPolicyEnlarge) << QSize(80, 60) << "";
    // Reduce refuses when any side would grow: the height goes from 30 to 40.
    QTest::newRow("reduce, one side higher") << Pixels(30, 40, kPolicyReduce) << QSize(30, 40) << "Reduce";
    QTest::newRow("reduce, same size") << Pixels(40, 30, kPolicyReduce) << QSize(40, 30) << "";
    // The height is not given, so the target takes the image's 30, and an equal side does not
    // count as growing.
    QTest::newRow("reduce, smaller") << Pixels(20, 0, kPolicyReduce) << QSize(20, 30) << "";
    QTest::newRow("always resize") << Pixels(10, 90) << QSize(10, 90) << "";
    // A policy number that matches no known policy refuses nothing.
    QTest::newRow("unknown policy") << Pixels(10, 90, 7) << QSize(10, 90) << "";
    // At 200 % the target 80 x 60 is larger than 40 x 30, which Reduce would refuse for a size
    // given in pixels. The empty refusal shows that the policy is not checked when stretching by
    // percentage.
    ConversionSettings percent = Percent(200);
    percent.m_nResizePolicy = kPolicyReduce; // left over from an earlier choice; not used
    QTest::newRow("by percentage, never tested") << percent << QSize(80, 60) << "";
}

void TestConversionRules::policyRefusal()
{
    QFETCH(ConversionSettings, settings);
    QFETCH(QSize, target);
    QFETCH(QString, refusal);
    // The arguments are the settings, the target and then the image's size, which every row
    // shares.
    QCOMPARE(PolicyRefusal(settings, target, QSize(40, 30)), refusal);
}

// kFormatSource copies the source's type exactly, in the same case and even when it is empty. Each
// named format gives its own lower-case extension whatever the source was, and an unknown format
// number falls back to the source's type.
void TestConversionRules::outputExtension_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("sourceType");
    QTest::addColumn<QString>("extension");
    // The column is an int, so every format enumerator is cast before it is streamed in.
    QTest::newRow("same as source") << int(kFormatSource) << "png" << "png";
    QTest::newRow("same as source, capitals kept") << int(kFormatSource) << "JPG" << "JPG";
    QTest::newRow("same as source, no type") << int(kFormatSource) << "" << "";
    QTest::newRow("BMP") << int(kFormatBmp) << "png" << "bmp";
    QTest::newRow("JPEG") << int(kFormatJpeg) << "png" << "jpeg";
    QTest::newRow("TIFF") << int(kFormatTiff) << "png" << "tiff";
    QTest::newRow("PNG") << int(kFormatPng) << "JPG" << "png";
    QTest::newRow("unknown format") << 9 << "gif" << "gif";
}

void TestConversionRules::outputExtension()
{
    QFETCH(int, format);
    QFETCH(QString, sourceType);
    QFETCH(QString, extension);
    QCOMPARE(OutputExtension(format, sourceType), extension);
}

// Each row gives settings, a name part, the expected output name and whether the naming would put
// the file outside the run folder.
void TestConversionRules::outputName_data()
{
    QTest::addColumn<ConversionSettings>("settings");
    QTest::addColumn<QString>("namePart");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("leavesFolder");
    // The image of row 3, saved as JPEG.
    QTest::newRow("naming off") << Naming(kNamingOff) << "photo" << "photo.jpeg" << false;
    // These affixes hold a separator. With naming off they must neither change the name nor make
    // NamingLeavesFolder true.
    ConversionSettings offWithAffixes = Naming(kNamingPrefixSuffix, "../", "_s");
    offWithAffixes.m_bNamingOn = 0; // affixes of an earlier choice count for nothing
    QTest::newRow("naming off, affixes left over") << offWithAffixes << "photo" << "photo.jpeg" << false;
    QTest::newRow("prefix and suffix") << Naming(kNamingPrefixSuffix, "pre_", "_suf") << "photo" << "pre_photo_suf.jpeg"
                                       << false;
    QTest::newRow("prefix and suffix empty") << Naming(kNamingPrefixSuffix) << "photo" << "photo.jpeg" << false;
    // With an empty name part the affixes are joined directly: "p" + "" + "s" gives "ps.jpeg".
    QTest::newRow("affixes without a name part") << Naming(kNamingPrefixSuffix, "p", "s") << "" << "ps.jpeg" << false;
    // Counter mode puts the row number that outputName passes, 3, right after the name part:
    // "photo" + "3".
    QTest::newRow("counter") << Naming(kNamingCounter) << "photo" << "photo3.jpeg" << false;
    ConversionSettings counterWithAffixes = Naming(kNamingCounter, "a/", "/b");
    // Counter mode ignores the prefix and the suffix, so even affixes that hold separators neither
    // show in the name nor count as leaving the folder.
    QTest::newRow("counter, affixes left over") << counterWithAffixes << "photo" << "photo3.jpeg" << false;
    // With prefix-and-suffix naming, a separator in either affix makes NamingLeavesFolder true,
    // while OutputName still builds the name unchanged.
    QTest::newRow("prefix with a separator") << Naming(kNamingPrefixSuffix, "../", "") << "photo" << "../photo.jpeg"
                                             << true;
    QTest::newRow("suffix with a separator") << Naming(kNamingPrefixSuffix, "", "/x") << "photo" << "photo/x.jpeg"
                                             << true;
}

void TestConversionRules::outputName()
{
    QFETCH(ConversionSettings, settings);
    QFETCH(QString, namePart);
    QFETCH(QString, name);
    QFETCH(bool, leavesFolder);
    // The row is always 3 and the extension always "jpeg", so each row's expected name follows
    // from its settings and name part alone.
    QCOMPARE(OutputName(settings, namePart, 3, QStringLiteral("jpeg")), name);
    QCOMPARE(NamingLeavesFolder(settings), leavesFolder);
}

// When a candidate is taken, the next one adds one more digit right after the name part, inside
// any affixes and ahead of a counter.
void TestConversionRules::freeOutputPath_data()
{
    QTest::addColumn<ConversionSettings>("settings");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("free");

    QTest::newRow("free at once") << Naming(kNamingOff) << 0 << QStringList{"other.jpeg"} << "photo.jpeg";
    // Trace: "photo.jpeg" is taken, then "photo0" is taken, then "photo01" is taken, so "photo012"
    // is the first free name.
    QTest::newRow("digits accumulate") << Naming(kNamingOff) << 0
                                       << QStringList{"photo.jpeg", "photo0.jpeg", "photo01.jpeg"} << "photo012.jpeg";
    // This builds "photo.jpeg" through "photo0123456789.jpeg". chopped(5) strips ".jpeg" from the
    // previous name before the next digit goes on.
    QStringList many{"photo.jpeg"};
    for (int i = 0; i <= 9; ++i)
        many << many.last().chopped(5) + QString::number(i) + ".jpeg";
    // After 9 the next number tried is 10, written in full, so the free name ends in "910".
    QTest::newRow("past nine") << Naming(kNamingOff) << 0 << many << "photo012345678910.jpeg";
    // The digits go between the name part and the counter: "photo" + "0" + "3", then "photo" +
    // "01" + "3".
    QTest::newRow("counter") << Naming(kNamingCounter) << 3 << QStringList{"photo3.jpeg", "photo03.jpeg"}
                             << "photo013.jpeg";
    // The digit sits inside the affixes: "a" + "photo" + "0" + "z".
    QTest::newRow("prefix and suffix") << Naming(kNamingPrefixSuffix, "a", "z") << 0 << QStringList{"aphotoz.jpeg"}
                                       << "aphoto0z.jpeg";
    // The lambda's lookup is exact, so "PHOTO.jpeg" does not block "photo.jpeg". This shows that
    // FreeOutputPath asks for the name in its own case and folds no case itself.
    QTest::newRow("letter case counts") << Naming(kNamingOff) << 0 << QStringList{"PHOTO.jpeg"} << "photo.jpeg";
}

void TestConversionRules::freeOutputPath()
{
    QFETCH(ConversionSettings, settings);
    QFETCH(int, row);
    QFETCH(QStringList, taken);
    QFETCH(QString, free);

    // The folder ends in a slash, and the expected result is folder + name, so the two are joined
    // as they stand.
    const QString folder = QStringLiteral("/out/run/");
    QSet<QString> existing;
    for (const QString& name : std::as_const(taken))
        existing.insert(folder + name);
    QStringList asked;
    // Every path the function asks about is recorded, so the test can check the order and count of
    // candidates as well as the result.
    const auto exists = [&](const QString& path) {
        asked << path;
        return existing.contains(path);
    };
    QCOMPARE(FreeOutputPath(settings, folder, QStringLiteral("photo"), row, QStringLiteral("jpeg"), exists),
             folder + free);
    // One existence test per candidate: every one before the last was taken.
    QCOMPARE(asked.last(), folder + free);
    // All the paths asked before the last one must be taken, so no free candidate was passed over.
    for (const QString& path : asked.first(asked.size() - 1))
        QVERIFY2(existing.contains(path), qPrintable(path));
}

// This main runs without a GUI application, since these rules need no widgets.
QTEST_GUILESS_MAIN(TestConversionRules)
#include "tst_conversionrules.moc"
