// The run page: the run folder's name, the copy of the settings, the conversion of one image and
// whole runs with their stop, cancel, finish and back.
#include "QuadrantPicture.h"
#include "TestSupport.h"

#include "app/CInstanceMutex.h"
#include "app/CWizardApp.h"
#include "app/CWizardSheet.h"
#include "controls/CFolderLinkButton.h"
#include "controls/CResultListCtrl.h"
#include "pages/CDlgOutputPage.h"
#include "pages/ConversionRules.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/Sleep.h"
#include "res/resource.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUuid>
#include <memory>
#include <mutex>

// Registers ConversionSettings with Qt's meta-type system, so it can be a QTest column and be read
// with QFETCH.
Q_DECLARE_METATYPE(ConversionSettings)

namespace {

// The messages the run page shows. They are compared character for character, leading and trailing
// spaces included.
const QString kFinished = QStringLiteral(" Finished Resizing Images            ");
const QString kFailed = QStringLiteral("Either Process aborted or No Images could be converted       ");
const QString kStop = QStringLiteral("   Are you sure you want to stop the Conversion ?   ");
const QString kExit = QStringLiteral("             Are you sure you want to Exit ?             ");
const QString kWait =
    QStringLiteral("Please wait while the Process finishes or click on Stop button, then Close the Software");
const QString kSeparatorInName =
    QStringLiteral("Not saved: the prefix or suffix contains \"/\", which would place the file outside the output folder");
// The type that the finished, failed and wait messages are expected to carry.
constexpr unsigned kInformation = MB_OK | MB_ICONINFORMATION;

// Writes a picture of four coloured quadrants; an empty format writes bytes that are no image.
bool WritePicture(const QString& path, QSize size, const QByteArray& format)
{
    // Bytes that no image reader accepts; convertImage and the filler rows of freeNameDigits rely
    // on such a file failing to load. AddInput does not check the result.
    if (format.isEmpty()) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("this is not a picture") > 0;
    }
    return WriteQuadrantPicture(path, size, format.constData());
}

// The settings of pages 2 and 3, built up by the test.
struct Settings {
    // Starts from a default ConversionSettings. Each setter below changes only its own fields and
    // returns the builder, so calls chain, as in Settings().Format(kFormatJpeg).Counter().
    ConversionSettings s;
    Settings& Percent(int p) { s.m_bStretchByPercent = 1, s.m_nStretchPercent = p; return *this; }
    Settings& Width(int w) { s.m_bWidthGiven = 1, s.m_nTargetWidth = w; return *this; }
    Settings& Height(int h) { s.m_bHeightGiven = 1, s.m_nTargetHeight = h; return *this; }
    Settings& Policy(int p) { s.m_nResizePolicy = p; return *this; }
    Settings& Flip(int f) { s.m_nFlip = f; return *this; }
    Settings& Rotation(int r, int degrees = 0) { s.m_nRotation = r, s.m_nRotationDegrees = degrees; return *this; }
    Settings& Format(int f) { s.m_nOutputFormat = f; return *this; }
    Settings& Affixes(const QString& prefix, const QString& suffix)
    {
        s.m_bNamingOn = 1, s.m_nNamingMode = kNamingPrefixSuffix, s.m_strPrefix = prefix, s.m_strSuffix = suffix;
        return *this;
    }
    Settings& Counter() { s.m_bNamingOn = 1, s.m_nNamingMode = kNamingCounter; return *this; }
    // Fixed values for light, colour and JPEG quality. The PNG row that uses them expects the size
    // and the name to stay as they are.
    Settings& Effects()
    {
        s.m_bLightOn = 1, s.m_nBrightness = 20, s.m_nContrast = 10;
        s.m_bColorizeOn = 1, s.m_nHue = 30, s.m_nSaturation = 40;
        s.m_bJpegQualityOn = 1, s.m_nJpegQuality = 50;
        return *this;
    }
    // Lets a Settings be passed wherever a ConversionSettings is taken, as in Run(Settings()).
    operator ConversionSettings() const { return s; }
};

// Puts every field into the sheet's store through its setters, in place of pages 2 and 3. Naming
// on and naming mode go in one call.
void Store(CWizardSheet& sheet, const ConversionSettings& s)
{
    sheet.SetStretchByPercent(s.m_bStretchByPercent);
    sheet.SetStretchPercent(s.m_nStretchPercent);
    sheet.SetWidthGiven(s.m_bWidthGiven);
    sheet.SetTargetWidth(s.m_nTargetWidth);
    sheet.SetHeightGiven(s.m_bHeightGiven);
    sheet.SetTargetHeight(s.m_nTargetHeight);
    sheet.SetResizePolicy(s.m_nResizePolicy);
    sheet.SetFlip(s.m_nFlip);
    sheet.SetRotation(s.m_nRotation);
    sheet.SetRotationDegrees(s.m_nRotationDegrees);
    sheet.SetLightOn(s.m_bLightOn);
    sheet.SetBrightness(s.m_nBrightness);
    sheet.SetContrast(s.m_nContrast);
    sheet.SetColorizeOn(s.m_bColorizeOn);
    sheet.SetHue(s.m_nHue);
    sheet.SetSaturation(s.m_nSaturation);
    sheet.SetJpegQualityOn(s.m_bJpegQualityOn);
    sheet.SetJpegQuality(s.m_nJpegQuality);
    sheet.SetOutputFormat(s.m_nOutputFormat);
    sheet.SetNaming(s.m_bNamingOn, s.m_nNamingMode);
    sheet.SetPrefix(s.m_strPrefix);
    sheet.SetSuffix(s.m_strSuffix);
}

struct Message {
    QString text;
    unsigned type;
};

struct Pause {
    unsigned long ms;
    bool onUiThread;
};

// The wizard opened on the run page, with the hand-over store filled by the test. Messages go to
// `answer` (Yes/No questions are answered No unless it says otherwise) and are recorded; pauses
// are recorded and not slept.
class Wizard {
public:
    // Members are built in declaration order, dir first, so output can take its path from dir. The
    // guard gets a fresh UUID as its name, and the app is built with that guard.
    Wizard()
        : guard(QUuid::createUuid().toString()) // never the real instance's name
        , app(guard)
        , output(dir.filePath(QStringLiteral("out")) + u'/')
    {
        QDir().mkpath(output);
        // Every message is recorded before it is answered. Without an answer set, Yes/No questions
        // get No and all others get OK.
        SetMessageBoxHook([this](const QString& text, unsigned type) {
            messages.append({text, type});
            if (answer)
                return answer(text, type);
            return (type & MB_YESNO) ? IDNO : IDOK;
        });
        // Records the pause instead of sleeping, so runs take no real time. onUiPause runs only
        // for pauses on the UI thread, and before the pause is recorded. The mutex is needed
        // because the worker thread pauses too.
        SetSleepHook([this](unsigned long ms) {
            const bool ui = QThread::currentThread() == qApp->thread();
            if (ui && onUiPause)
                onUiPause();
            std::lock_guard lock(pauseMutex);
            pauses.append({ms, ui});
        });
    }
    ~Wizard()
    {
        // Waits up to 30 s for a run to end before the sheet is destroyed; the wait's result is
        // not checked.
        if (sheet)
            (void)QTest::qWaitFor([this] { return !Page().IsRunning(); }, 30000);
        sheet.reset();
        // The hooks are cleared after the sheet is gone, since both capture this Wizard and would
        // otherwise outlive it.
        SetMessageBoxHook({});
        SetSleepHook({});
    }

    // Adds an input picture in the folder sub of the test's folder; returns its full path.
    QString AddInput(const QString& name, const QString& type, QSize size = QSize(40, 30),
                     const QByteArray& format = "png", const QString& sub = QStringLiteral("in"))
    {
        // Each call adds one row to the three parallel lists, even when a file of that name exists
        // already. An existing file is kept, not rewritten.
        const QString folder = dir.filePath(sub);
        QDir().mkpath(folder);
        const QString path = folder + u'/' + name;
        if (!QFileInfo::exists(path))
            WritePicture(path, size, format);
        names << name;
        folders << folder;
        types << type;
        return path;
    }

    void Start(const ConversionSettings& settings)
    {
        // The third argument opens the sheet at page 3, the run page. The input lists are passed
        // by pointer, so they must outlive the sheet; they are members declared before it, so they
        // are destroyed after it.
        sheet = std::make_unique<CWizardSheet>(QStringLiteral("Tarnwick"), nullptr, 3);
        sheet->SetInputLists(&names, &folders, &types);
        sheet->SetOutputFolder(output);
        // The run starts as the page is entered during Create and show (wholeRun sees its first
        // pause within Start). Inputs, output folder and settings must therefore be stored before
        // Create.
        Store(*sheet, settings);
        sheet->Create();
        sheet->show();
    }
    bool Run(const ConversionSettings& settings)
    {
        Start(settings);
        // False when the run has not ended within 30 s.
        return WaitForEnd();
    }
    // Runs action once, as the first image's result is written into its row.
    void AtFirstResult(const std::function<void()>& action)
    {
        // Must be connected after Start, since List needs the sheet. The mutable done flag makes
        // action run once, on the first change of row 0's result column, and not on later changes.
        QObject::connect(List(), &QTreeWidget::itemChanged,
                         [this, action, done = false](QTreeWidgetItem* item, int column) mutable {
                             if (!done && column == CResultListCtrl::kResultColumn
                                 && List()->indexOfTopLevelItem(item) == 0) {
                                 done = true;
                                 action();
                             }
                         });
    }
    bool WaitForEnd()
    {
        // qWaitFor keeps processing events while it polls, which lets the page take in the
        // worker's results and end the run.
        return QTest::qWaitFor([this] { return !Page().IsRunning(); }, 30000);
    }

    CDlgOutputPage& Page() { return sheet->OutputPage(); }
    // Null when the page has no control with that id.
    CResultListCtrl* List() { return FindControlAs<CResultListCtrl>(&Page(), IDC_LIST_RESULTS); }
    QPushButton* Button(int id) { return qobject_cast<QPushButton*>(sheet->GetDlgItem(id)); }
    QString Cell(int row, int column) { return List()->GetItemText(row, column); }
    // A row's converted name, result and error text.
    QStringList Outcome(int row)
    {
        return {Cell(row, CResultListCtrl::kConvertedColumn), Cell(row, CResultListCtrl::kResultColumn),
                Cell(row, CResultListCtrl::kErrorColumn)};
    }
    QStringList Texts()
    {
        QStringList texts;
        for (const Message& m : std::as_const(messages))
            texts << m.text;
        return texts;
    }
    // Files (not folders) anywhere under the test's folder apart from the inputs.
    QStringList WrittenFiles()
    {
        QStringList files;
        // Hidden and system files are listed as well, so no stray file goes unnoticed. Paths come
        // back relative to dir, such as out/<run folder>/photo.png, and any path ending in /lock
        // is left out.
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.startsWith(dir.filePath(QStringLiteral("in"))) && !path.endsWith(QStringLiteral("/lock")))
                files << QDir(dir.path()).relativeFilePath(path);
        }
        return files;
    }
    // Makes the run folders that a run started within the next seconds would use, each holding
    // the given files, so that the run meets them.
    QStringList PrepareRunFolders(const QStringList& files)
    {
        QStringList made;
        // Run folders are named to the second, and the run's moment is not known beforehand. The
        // twelve folders cover one second before now to ten seconds after, each holding the files
        // as 4 x 4 PNGs.
        const QDateTime now = QDateTime::currentDateTime();
        for (int s = -1; s <= 10; ++s) {
            const QString folder = output + MakeTimestampFolderName(now.addSecs(s)) + u'/';
            QDir().mkpath(folder);
            for (const QString& f : files)
                WritePicture(folder + f, QSize(4, 4), "png");
            made << folder;
        }
        return made;
    }

    // The test's own folder: inputs go under in, outputs under out.
    QTemporaryDir dir;
    CInstanceMutex guard;
    CWizardApp app;
    QString output;
    QStringList names, folders, types;
    std::unique_ptr<CWizardSheet> sheet;
    QList<Message> messages;
    // When set, decides each answer in place of the message hook's default.
    std::function<int(const QString&, unsigned)> answer;
    // Called on each UI-thread pause, before it is recorded; wholeRun uses it to look at the page
    // as the run begins.
    std::function<void()> onUiPause;
    // Guards only pauses, which both the UI thread and the worker append to.
    std::mutex pauseMutex;
    QList<Pause> pauses;
};

QColor PixelAt(const QImage& image, double fx, double fy)
{
    // Takes fractions of width and height: 0.25, 0.25 on a 40 x 30 image reads pixel (10, 7), the
    // middle of the top-left quadrant.
    return image.pixelColor(int(fx * image.width()), int(fy * image.height()));
}

bool Near(const QColor& a, const QColor& b)
{
    // Each channel may be off by up to 39, so colours that drift through scaling or compression
    // still match their quadrant.
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40
        && std::abs(a.blue() - b.blue()) < 40;
}

} // namespace

class TestOutputPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void timestampFolderName_data();
    void timestampFolderName();
    void copyRule_data();
    void copyRule();
    void convertImage_data();
    void convertImage();
    void orientation_data();
    void orientation();
    void freeNameDigits_data();
    void freeNameDigits();
    void twoPhotosOneName();
    void failedSaveWhenRunFolderCannotBeMade();
    void failedSaveLeavesOthersFile();
    void wholeRun();
    void closingMessageLeavesWizardUsable();
    void stopAnswered_data();
    void stopAnswered();
    void stopQuestionHoldsWorker();
    void stopBeforeAnyImageSaved();
    void cancelDuringRun();
    void allRefusedRemovesEmptyFolder();
    void folderWithFileStays();
    void runLetsItsFilesGo_data();
    void runLetsItsFilesGo();
    void finishAndCancelAfterRun_data();
    void finishAndCancelAfterRun();
    void finishEndsProcess();
    void backThenSecondRun();
    void linkOpensRunFolder();
};

void TestOutputPage::timestampFolderName_data()
{
    // Columns: a local time and the folder name expected for it.
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("name");
    // Day and month are always two digits and the year four. Hour, minute and second are also two
    // digits, except that zero is written as a single 0, so 09:00:07 gives "09.0.07".
    const auto at = [](int y, int mo, int d, int h, int mi, int s) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s)); };
    QTest::newRow("afternoon") << at(2012, 7, 19, 14, 5, 0) << "19.07.2012.14.05.0";
    QTest::newRow("morning") << at(2012, 3, 5, 9, 0, 7) << "05.03.2012.09.0.07";
    QTest::newRow("midnight") << at(2013, 1, 1, 0, 0, 0) << "01.01.2013.0.0.0";
    QTest::newRow("all nines") << at(2009, 9, 9, 9, 9, 9) << "09.09.2009.09.09.09";
    QTest::newRow("all tens") << at(2010, 10, 10, 10, 10, 10) << "10.10.2010.10.10.10";
    QTest::newRow("year end") << at(2012, 12, 31, 23, 59, 59) << "31.12.2012.23.59.59";
}

void TestOutputPage::timestampFolderName()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, name);
    QCOMPARE(MakeTimestampFolderName(time), name);
    // A moment given in another zone is named by the local time it stands for.
    QCOMPARE(MakeTimestampFolderName(time.toUTC()), name);
}

void TestOutputPage::copyRule_data()
{
    // The settings put in the store, and those expected in the page's copy of them.
    QTest::addColumn<ConversionSettings>("store");
    QTest::addColumn<ConversionSettings>("copy");

    ConversionSettings all;
    all.m_bStretchByPercent = 1, all.m_nStretchPercent = 150;
    all.m_bWidthGiven = 1, all.m_nTargetWidth = 640, all.m_bHeightGiven = 1, all.m_nTargetHeight = 480;
    all.m_nResizePolicy = kPolicyReduce, all.m_nFlip = kFlipHorizontally;
    all.m_nRotation = kRotationCustom, all.m_nRotationDegrees = 33;
    all.m_bColorizeOn = 1, all.m_nHue = 10, all.m_nSaturation = 20;
    all.m_bLightOn = 1, all.m_nBrightness = -30, all.m_nContrast = 40;
    all.m_bJpegQualityOn = 1, all.m_nJpegQuality = 85, all.m_nOutputFormat = kFormatJpeg;
    all.m_bNamingOn = 1, all.m_nNamingMode = kNamingPrefixSuffix, all.m_strPrefix = "p_", all.m_strSuffix = "_s";

    // By percentage: the pixel size and the policy are not taken.
    ConversionSettings percent = all;
    percent.m_bWidthGiven = 0, percent.m_nTargetWidth = 0, percent.m_bHeightGiven = 0;
    percent.m_nTargetHeight = 0, percent.m_nResizePolicy = kPolicyAlwaysResize;
    QTest::newRow("everything on") << all << percent;

    // Every switch is off, so the values behind them (percent 150, pixel sizes, hue, light,
    // quality 85, affixes) are expected back as in a default ConversionSettings. Policy, flip, the
    // fixed rotation, format and naming mode stay. Degrees 33 are dropped because the rotation is
    // no longer custom.
    ConversionSettings off = all;
    off.m_bStretchByPercent = 0, off.m_bWidthGiven = 0, off.m_bHeightGiven = 0, off.m_nRotation = kRotation270;
    off.m_bColorizeOn = 0, off.m_bLightOn = 0, off.m_bJpegQualityOn = 0, off.m_nNamingMode = kNamingCounter;
    ConversionSettings offCopy;
    offCopy.m_nResizePolicy = kPolicyReduce, offCopy.m_nFlip = kFlipHorizontally, offCopy.m_nRotation = kRotation270;
    offCopy.m_nOutputFormat = kFormatJpeg;
    offCopy.m_bNamingOn = 1, offCopy.m_nNamingMode = kNamingCounter;
    QTest::newRow("switched off") << off << offCopy;

    // Naming is not switched on here, so neither the mode nor the affixes are taken, and the copy
    // is a default ConversionSettings.
    ConversionSettings naming;
    naming.m_nNamingMode = kNamingPrefixSuffix, naming.m_strPrefix = "p_", naming.m_strSuffix = "_s";
    QTest::newRow("naming off") << naming << ConversionSettings();
}

void TestOutputPage::copyRule()
{
    QFETCH(ConversionSettings, store);
    QFETCH(ConversionSettings, copy);
    Wizard w;
    // Runs with no inputs; only the page's copy of the settings is read afterwards.
    QVERIFY(w.Run(store));
    const ConversionSettings& s = w.Page().GetSettings();
    QCOMPARE(s.m_bStretchByPercent, copy.m_bStretchByPercent);
    QCOMPARE(s.m_nStretchPercent, copy.m_nStretchPercent);
    QCOMPARE(s.m_bWidthGiven, copy.m_bWidthGiven);
    QCOMPARE(s.m_nTargetWidth, copy.m_nTargetWidth);
    QCOMPARE(s.m_bHeightGiven, copy.m_bHeightGiven);
    QCOMPARE(s.m_nTargetHeight, copy.m_nTargetHeight);
    QCOMPARE(s.m_nResizePolicy, copy.m_nResizePolicy);
    QCOMPARE(s.m_nFlip, copy.m_nFlip);
    QCOMPARE(s.m_nRotation, copy.m_nRotation);
    QCOMPARE(s.m_nRotationDegrees, copy.m_nRotationDegrees);
    QCOMPARE(s.m_bColorizeOn, copy.m_bColorizeOn);
    QCOMPARE(s.m_nHue, copy.m_nHue);
    QCOMPARE(s.m_nSaturation, copy.m_nSaturation);
    QCOMPARE(s.m_bLightOn, copy.m_bLightOn);
    QCOMPARE(s.m_nBrightness, copy.m_nBrightness);
    QCOMPARE(s.m_nContrast, copy.m_nContrast);
    QCOMPARE(s.m_bJpegQualityOn, copy.m_bJpegQualityOn);
    QCOMPARE(s.m_nJpegQuality, copy.m_nJpegQuality);
    QCOMPARE(s.m_nOutputFormat, copy.m_nOutputFormat);
    QCOMPARE(s.m_bNamingOn, copy.m_bNamingOn);
    QCOMPARE(s.m_nNamingMode, copy.m_nNamingMode);
    QCOMPARE(s.m_strPrefix, copy.m_strPrefix);
    QCOMPARE(s.m_strSuffix, copy.m_strSuffix);
}

void TestOutputPage::convertImage_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("content"); // writer format of the input; empty: not a picture
    QTest::addColumn<QSize>("size");
    QTest::addColumn<ConversionSettings>("settings");
    QTest::addColumn<QString>("converted");  // "Converted File Name", empty when not converted
    QTest::addColumn<QString>("error");      // pattern of "Error Message"
    QTest::addColumn<QString>("output");     // the file written into the run folder
    QTest::addColumn<QSize>("outputSize");
    QTest::addColumn<QByteArray>("outputFormat");

    // Every refused row uses this 40 x 30 size.
    const QSize s(40, 30);
    // Forces PNG output, so the written format follows the setting rather than the source.
    const auto png = [](Settings st) { return ConversionSettings(st.Format(kFormatPng)); };
    // An accepted row: no error, and the file written carries the name shown in the list.
    const auto ok = [&](const char* tag, const QString& input, const QString& type, QSize size,
                        const ConversionSettings& settings, const QString& name, QSize outSize,
                        const QByteArray& format, const QByteArray& content = "png") {
        QTest::newRow(tag) << input << type << content << size << settings << name << QString() << name
                           << outSize << format;
    };
    // A refused row: no name shown and nothing written. The error is a regular expression matched
    // against the error column.
    const auto refused = [&](const char* tag, const QString& input, const QString& type, const QByteArray& content,
                             const ConversionSettings& settings, const QString& error) {
        QTest::newRow(tag) << input << type << content << s << settings << QString() << error << QString()
                           << QSize() << QByteArray();
    };

    ok("percent 100", "photo.png", "png", s, png(Settings().Percent(100)), "photo.png", s, "png");
    // Sizes are truncated, not rounded: 333 at 150 % is 499.5 and gives 499, and 10 at 150 % gives
    // 15.
    ok("percent truncates", "wide.png", "png", QSize(333, 10), png(Settings().Percent(150)), "wide.png", QSize(499, 15), "png");
    // 1 % of 50 x 30 is 0.5 x 0.3, which comes out as 1 x 1, never 0.
    ok("percent below a pixel", "tiny.png", "png", QSize(50, 30), png(Settings().Percent(1)), "tiny.png", QSize(1, 1), "png");
    // A width alone leaves the height at the source's 30; the aspect ratio is not kept.
    ok("width only", "photo.png", "png", s, png(Settings().Width(20)), "photo.png", QSize(20, 30), "png");
    ok("height only", "photo.png", "png", s, png(Settings().Height(15)), "photo.png", QSize(40, 15), "png");
    ok("always resize", "photo.png", "png", s, png(Settings().Width(10).Height(90)), "photo.png", QSize(10, 90), "png");
    // The error text is the policy's name. Enlarge refuses because the height 20 is below 30, and
    // Reduce because the height 40 is above 30.
    refused("enlarge refuses a lower target", "photo.png", "png", "png", png(Settings().Policy(kPolicyEnlarge).Width(50).Height(20)), "^Enlarge$");
    refused("reduce refuses a taller target", "photo.png", "png", "png", png(Settings().Policy(kPolicyReduce).Width(30).Height(40)), "^Reduce$");
    ok("enlarge passes the same size", "photo.png", "png", s, png(Settings().Policy(kPolicyEnlarge).Width(40).Height(30)), "photo.png", s, "png");
    ok("reduce passes the same size", "photo.png", "png", s, png(Settings().Policy(kPolicyReduce).Width(40).Height(30)), "photo.png", s, "png");
    ok("enlarge grows", "photo.png", "png", s, png(Settings().Policy(kPolicyEnlarge).Width(80).Height(60)), "photo.png", QSize(80, 60), "png");
    ok("reduce shrinks", "photo.png", "png", s, png(Settings().Policy(kPolicyReduce).Width(20)), "photo.png", QSize(20, 30), "png");
    ok("rotate 90", "photo.png", "png", s, png(Settings().Rotation(kRotation90)), "photo.png", QSize(30, 40), "png");
    ok("rotate 180", "photo.png", "png", s, png(Settings().Rotation(kRotation180)), "photo.png", s, "png");
    ok("rotate 270", "photo.png", "png", s, png(Settings().Rotation(kRotation270)), "photo.png", QSize(30, 40), "png");
    ok("custom rotation 0", "photo.png", "png", s, png(Settings().Rotation(kRotationCustom, 0)), "photo.png", s, "png");
    ok("custom rotation 90", "photo.png", "png", s, png(Settings().Rotation(kRotationCustom, 90)), "photo.png", QSize(30, 40), "png");
    ok("effects and JPEG quality on a PNG", "photo.png", "png", s, png(Settings().Effects()), "photo.png", s, "png");
    // The extension follows the output format and is written in full: jpeg and tiff, not jpg or
    // tif.
    ok("to BMP", "photo.png", "png", s, Settings().Format(kFormatBmp), "photo.bmp", s, "bmp");
    ok("to JPEG", "photo.png", "png", s, Settings().Format(kFormatJpeg), "photo.jpeg", s, "jpeg");
    ok("to TIFF", "photo.png", "png", s, Settings().Format(kFormatTiff), "photo.tiff", s, "tiff");
    ok("from BMP to PNG", "photo.bmp", "bmp", s, png(Settings()), "photo.png", s, "png", "bmp");
    ok("same as source", "photo.png", "png", s, Settings(), "photo.png", s, "png");
    // Same as source keeps the source's extension as written, capitals included, while the content
    // is JPEG.
    ok("same as source in capitals", "photo.JPG", "JPG", s, Settings(), "photo.JPG", s, "jpeg", "jpeg");
    // Only the last extension is replaced: a.b.png becomes a.b.jpeg.
    ok("several dots", "a.b.png", "png", s, Settings().Format(kFormatJpeg), "a.b.jpeg", s, "jpeg");
    // With no dot the name part comes out empty, so only the new extension is left; with affixes
    // that gives ps.png.
    ok("no dot", "picture", "", s, png(Settings()), ".png", s, "png");
    ok("prefix and suffix", "photo.png", "png", s, png(Settings().Affixes("pre_", "_suf")), "pre_photo_suf.png", s, "png");
    ok("prefix and suffix empty", "photo.png", "png", s, png(Settings().Affixes("", "")), "photo.png", s, "png");
    ok("prefix without a name part", "picture", "", s, png(Settings().Affixes("p", "s")), "ps.png", s, "png");
    // The counter is the row's index, 0 for the only row.
    ok("counter", "photo.png", "png", s, png(Settings().Counter()), "photo0.png", s, "png");
    // A / in a prefix or suffix refuses the image rather than saving it outside the run folder.
    refused("prefix with a separator", "photo.png", "png", "png", png(Settings().Affixes("../", "")), ".*prefix or suffix.*");
    refused("suffix with a separator", "photo.png", "png", "png", png(Settings().Affixes("", "/x")), ".*prefix or suffix.*");
    refused("not a picture", "broken.png", "png", "", png(Settings()), ".*broken\\.png.*");
    // 6600 x 6600 at 500 % is past the control's pixel limit: the image fails, nothing is saved.
    QTest::newRow("resize the control refuses")
        << "huge.png" << "png" << QByteArray("png") << QSize(6600, 6600) << png(Settings().Percent(500))
        << QString() << "^The image cannot be resized to 33000 x 33000 pixels.*" << QString() << QSize()
        << QByteArray();
}

void TestOutputPage::convertImage()
{
    QFETCH(QString, input);
    QFETCH(QString, type);
    QFETCH(QByteArray, content);
    QFETCH(QSize, size);
    QFETCH(ConversionSettings, settings);
    QFETCH(QString, converted);
    QFETCH(QString, error);
    QFETCH(QString, output);
    QFETCH(QSize, outputSize);
    QFETCH(QByteArray, outputFormat);

    Wizard w;
    // One row only. The input is written in content's format, whatever its extension says.
    const QString source = w.AddInput(input, type, size, content);
    QVERIFY(w.Run(settings));

    QCOMPARE(w.List()->GetItemCount(), 1);
    QCOMPARE(w.Cell(0, CResultListCtrl::kSourceColumn), source);
    QCOMPARE(w.Cell(0, CResultListCtrl::kTypeColumn), type);
    QCOMPARE(w.Cell(0, CResultListCtrl::kConvertedColumn), converted);
    // A Complete result goes with a converted name; a refused row has neither.
    QCOMPARE(w.Cell(0, CResultListCtrl::kResultColumn), converted.isEmpty() ? QString() : QStringLiteral("Complete"));
    if (error.isEmpty())
        QCOMPARE(w.Cell(0, CResultListCtrl::kErrorColumn), QString());
    else
        QVERIFY2(QRegularExpression(error).match(w.Cell(0, CResultListCtrl::kErrorColumn)).hasMatch(), qPrintable(w.Cell(0, CResultListCtrl::kErrorColumn)));

    // When the only image is refused, nothing is written, the failed message is shown and the run
    // folder is removed again.
    if (output.isEmpty()) {
        QCOMPARE(w.WrittenFiles(), QStringList());
        QCOMPARE(w.Texts(), QStringList{kFailed});
        QVERIFY(!QFileInfo::exists(w.Page().GetRunFolder()));
        return;
    }
    const QString path = w.Page().GetRunFolder() + output;
    QCOMPARE(w.WrittenFiles(), QStringList{QDir(w.dir.path()).relativeFilePath(path)});
    QImageReader reader(path);
    // The format is read from the bytes, so a file named .jpeg that holds something else would not
    // pass.
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), outputFormat);
    QCOMPARE(reader.size(), outputSize);
    QVERIFY(!reader.read().isNull());
    QCOMPARE(w.Texts(), QStringList{kFinished});
}

// Each row gives the source quadrant colours expected at the output's top left and top right. For
// the last row, a horizontal flip gives TR TL over BR BL, and turning that clockwise puts BR at
// the top left and TR at the top right; turning first would put TL at the top left.
void TestOutputPage::orientation_data()
{
    QTest::addColumn<ConversionSettings>("settings");
    QTest::addColumn<QColor>("topLeft");
    QTest::addColumn<QColor>("topRight");
    QTest::newRow("as it is") << ConversionSettings(Settings()) << kTopLeft << kTopRight;
    QTest::newRow("flip horizontally") << ConversionSettings(Settings().Flip(kFlipHorizontally)) << kTopRight << kTopLeft;
    QTest::newRow("flip vertically") << ConversionSettings(Settings().Flip(kFlipVertically)) << kBottomLeft << kBottomRight;
    // Turning 90 is clockwise: the former bottom-left comes to the top left and the former
    // top-left to the top right. 270 turns the other way.
    QTest::newRow("turn 90") << ConversionSettings(Settings().Rotation(kRotation90)) << kBottomLeft << kTopLeft;
    QTest::newRow("turn 180") << ConversionSettings(Settings().Rotation(kRotation180)) << kBottomRight << kBottomLeft;
    QTest::newRow("turn 270") << ConversionSettings(Settings().Rotation(kRotation270)) << kTopRight << kBottomRight;
    // The flip comes before the turn.
    QTest::newRow("flip, then turn 90") << ConversionSettings(Settings().Flip(kFlipHorizontally).Rotation(kRotation90)) << kBottomRight << kTopRight;
}

void TestOutputPage::orientation()
{
    QFETCH(ConversionSettings, settings);
    QFETCH(QColor, topLeft);
    QFETCH(QColor, topRight);
    Wizard w;
    // A 40 x 30 source of four coloured quadrants.
    w.AddInput(QStringLiteral("photo.png"), QStringLiteral("png"), QSize(40, 30));
    QVERIFY(w.Run(settings));
    const QImage out(w.Page().GetRunFolder() + QStringLiteral("photo.png"));
    QVERIFY(!out.isNull());
    // Samples the middle of the output's top-left and top-right quadrants.
    QVERIFY2(Near(PixelAt(out, 0.25, 0.25), topLeft), qPrintable(PixelAt(out, 0.25, 0.25).name()));
    QVERIFY2(Near(PixelAt(out, 0.75, 0.25), topRight), qPrintable(PixelAt(out, 0.75, 0.25).name()));
}

void TestOutputPage::freeNameDigits_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("row");
    QTest::addColumn<ConversionSettings>("settings");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("shown");

    // JPEG output, so the prepared names collide with the name that would be saved.
    const ConversionSettings jpeg = Settings().Format(kFormatJpeg);
    QTest::newRow("free at once") << "photo.png" << 0 << jpeg << QStringList{"other.jpeg"} << "photo.jpeg" << "photo.jpeg";
    // Each further try appends the next digit to the last name tried. photo.jpeg, photo0 and
    // photo01 are taken, so photo012.jpeg is saved, while the list still shows photo.jpeg.
    QTest::newRow("digits accumulate")
        << "photo.png" << 0 << jpeg << QStringList{"photo.jpeg", "photo0.jpeg", "photo01.jpeg"} << "photo012.jpeg"
        << "photo.jpeg";
    QStringList many{"photo.jpeg"};
    // Builds photo.jpeg, then photo0.jpeg up to photo0123456789.jpeg, eleven names in all, so the
    // next digit is 10.
    for (int i = 0; i <= 9; ++i)
        many << many.last().chopped(5) + QString::number(i) + ".jpeg";
    QTest::newRow("past nine") << "photo.png" << 0 << jpeg << many << "photo012345678910.jpeg" << "photo.jpeg";
    // Digits go between the name and the counter: photo3 and photo03 are taken, so photo013 is
    // saved.
    QTest::newRow("counter")
        << "photo.png" << 3 << ConversionSettings(Settings().Format(kFormatJpeg).Counter())
        << QStringList{"photo3.jpeg", "photo03.jpeg"} << "photo013.jpeg" << "photo3.jpeg";
    // With affixes the digits go before the suffix, giving aphoto0z.jpeg.
    QTest::newRow("prefix and suffix")
        << "photo.png" << 0 << ConversionSettings(Settings().Format(kFormatJpeg).Affixes("a", "z"))
        << QStringList{"aphotoz.jpeg"} << "aphoto0z.jpeg" << "aphotoz.jpeg";
}

void TestOutputPage::freeNameDigits()
{
    QFETCH(QString, input);
    QFETCH(int, row);
    QFETCH(ConversionSettings, settings);
    QFETCH(QStringList, existing);
    QFETCH(QString, saved);
    QFETCH(QString, shown);

    Wizard w;
    // Filler rows fail to load and take no name, but they still count, so the row under test gets
    // the counter value row.
    for (int i = 0; i < row; ++i) // earlier rows that fail to load and take no name
        w.AddInput(QStringLiteral("filler%1.png").arg(i), QStringLiteral("png"), QSize(4, 4), QByteArray());
    w.AddInput(input, QStringLiteral("png"));
    // Whatever second the run picks for its folder, the existing names are already there.
    w.PrepareRunFolders(existing);
    QVERIFY(w.Run(settings));

    const QString folder = w.Page().GetRunFolder();
    QCOMPARE(w.Cell(row, CResultListCtrl::kConvertedColumn), shown);
    QCOMPARE(w.Cell(row, CResultListCtrl::kResultColumn), QStringLiteral("Complete"));
    QCOMPARE(QImageReader(folder + saved).size(), QSize(40, 30));
    QStringList expected = existing;
    expected << saved;
    expected.sort();
    // The run folder ends up with exactly the prepared files plus the one that was saved.
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), expected);
}

void TestOutputPage::twoPhotosOneName()
{
    Wizard w;
    w.AddInput(QStringLiteral("photo.jpg"), QStringLiteral("jpg"), QSize(40, 30), "jpeg", QStringLiteral("in/a"));
    w.AddInput(QStringLiteral("photo.jpg"), QStringLiteral("jpg"), QSize(20, 10), "jpeg", QStringLiteral("in/b"));
    // Two sources with the same name in different folders. The list shows photo.jpeg for both,
    // while the second is saved as photo0.jpeg; their sizes tell them apart.
    QVERIFY(w.Run(Settings().Format(kFormatJpeg)));
    QCOMPARE(w.Outcome(0), (QStringList{"photo.jpeg", "Complete", ""}));
    QCOMPARE(w.Outcome(1), (QStringList{"photo.jpeg", "Complete", ""}));
    QCOMPARE(QImageReader(w.Page().GetRunFolder() + "photo.jpeg").size(), QSize(40, 30));
    QCOMPARE(QImageReader(w.Page().GetRunFolder() + "photo0.jpeg").size(), QSize(20, 10));
}

void TestOutputPage::failedSaveWhenRunFolderCannotBeMade()
{
    Wizard w;
    w.AddInput(QStringLiteral("photo.png"), QStringLiteral("png"));
    w.AddInput(QStringLiteral("other.png"), QStringLiteral("png"));
    // Set before Run, since Start hands output to the sheet. Unlike out, this folder was never
    // made.
    w.output = w.dir.filePath(QStringLiteral("gone/")); // removed after the output folder was chosen
    QVERIFY(w.Run(Settings()));
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(w.Cell(row, CResultListCtrl::kConvertedColumn), QString());
        QCOMPARE(w.Cell(row, CResultListCtrl::kResultColumn), QString());
        // Each row fails on its own, with an error about the missing folder. No link is shown,
        // since nothing was saved.
        QVERIFY2(w.Cell(row, CResultListCtrl::kErrorColumn).contains(QStringLiteral("does not exist")), qPrintable(w.Cell(row, CResultListCtrl::kErrorColumn)));
    }
    QCOMPARE(w.Texts(), QStringList{kFailed});
    QVERIFY(!QFileInfo::exists(w.output));
    QVERIFY(FindControl(&w.Page(), IDC_FOLDER_LINK)->isHidden());
}

void TestOutputPage::failedSaveLeavesOthersFile()
{
    // Something that is no file of the run lies at the output path; the save refuses to replace
    // it, and it is still there afterwards.
    Wizard w;
    w.AddInput(QStringLiteral("photo.png"), QStringLiteral("png"));
    // Empty run folders for every second the run might pick. Each is given a dangling symbolic
    // link named photo.png, whose target nowhere does not exist.
    const QStringList folders = w.PrepareRunFolders({});
    for (const QString& folder : folders)
        QVERIFY(QFile::link(w.dir.filePath(QStringLiteral("nowhere")), folder + QStringLiteral("photo.png")));
    QVERIFY(w.Run(Settings()));

    const QString taken = w.Page().GetRunFolder() + QStringLiteral("photo.png");
    QCOMPARE(w.Cell(0, CResultListCtrl::kConvertedColumn), QString());
    QVERIFY(!w.Cell(0, CResultListCtrl::kErrorColumn).isEmpty());
    // The link is still a link afterwards, so the save neither wrote through it nor replaced it.
    QVERIFY(QFileInfo(taken).isSymLink());
    QVERIFY(QDir(w.Page().GetRunFolder()).exists()); // not empty, so it stays
    QCOMPARE(w.Texts(), QStringList{kFailed});
}

void TestOutputPage::wholeRun()
{
    Wizard w;
    QStringList sources;
    for (const char* name : {"one.png", "two.jpg", "three.bmp"}) {
        const QString file = QString::fromLatin1(name);
        // The writer format is jpeg for .jpg; the others use their extension.
        const QByteArray format = QFileInfo(file).suffix() == u"jpg" ? "jpeg" : QFileInfo(file).suffix().toLatin1();
        sources << w.AddInput(file, QFileInfo(file).suffix(), QSize(60, 40), format);
    }

    // On entering, before the first pause: the run is announced at once.
    QList<bool> atEntry;
    // Called at the first UI pause, as the page is entered. It expects Back hidden, Next reading
    // &Stop, the link and the location label hidden, and the run folder already made.
    w.onUiPause = [&] {
        atEntry = {w.Button(ID_WIZBACK)->isHidden(), w.Button(ID_WIZNEXT)->text() == QStringLiteral("&Stop"),
                   FindControl(&w.Page(), IDC_FOLDER_LINK)->isHidden(),
                   FindControl(&w.Page(), IDC_STATIC_OUTPUT_LOCATION)->isHidden(),
                   QFileInfo(w.Page().GetRunFolder()).isDir()};
    };
    // The moment just before Start and one second after it bracket the moment the page is entered;
    // each second in between gives a candidate folder name.
    const QDateTime before = QDateTime::currentDateTime();
    w.Start(Settings().Percent(50).Format(kFormatPng));
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    // Every row is there, with path and type, before the first image is converted.
    int rowsAtFirstResult = -1;
    // Records the row count at the first change outside the source and type columns, that is, at
    // the first result.
    QObject::connect(w.List(), &QTreeWidget::itemChanged, [&](QTreeWidgetItem*, int column) {
        if (column != CResultListCtrl::kSourceColumn && column != CResultListCtrl::kTypeColumn && rowsAtFirstResult < 0)
            rowsAtFirstResult = w.List()->GetItemCount();
    });

    QCOMPARE(atEntry, (QList<bool>{true, true, true, true, true}));
    QCOMPARE(w.sheet->windowTitle(), QStringLiteral("Tarnwick"));
    QVERIFY(w.WaitForEnd());

    // The run folder is named after the moment the page was entered.
    QStringList names;
    for (QDateTime t = before; t <= after; t = t.addSecs(1))
        names << w.output + MakeTimestampFolderName(t) + u'/';
    QVERIFY2(names.contains(w.Page().GetRunFolder()), qPrintable(w.Page().GetRunFolder()));

    QCOMPARE(rowsAtFirstResult, 3);
    QCOMPARE(w.List()->GetItemCount(), 3);
    const QStringList outputs{"one.png", "two.png", "three.png"};
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(w.Cell(row, CResultListCtrl::kSourceColumn), sources[row]);
        QCOMPARE(w.Cell(row, CResultListCtrl::kTypeColumn), QFileInfo(sources[row]).suffix());
        QCOMPARE(w.Outcome(row), (QStringList{outputs[row], "Complete", ""}));
        QVERIFY(!w.List()->topLevelItem(row)->icon(0).isNull());
        QVERIFY(w.List()->topLevelItem(row)->icon(1).isNull());
        QImageReader reader(w.Page().GetRunFolder() + outputs[row]);
        QCOMPARE(reader.format(), QByteArray("png"));
        // 60 x 40 at 50 % gives 30 x 20.
        QCOMPARE(reader.size(), QSize(30, 20));
    }

    // Exactly one message: the information that the run finished.
    QCOMPARE(w.messages.size(), 1);
    QCOMPARE(w.messages[0].text, kFinished);
    QCOMPARE(w.messages[0].type, kInformation);
    auto* link = FindControlAs<CFolderLinkButton>(&w.Page(), IDC_FOLDER_LINK);
    QVERIFY(!link->isHidden());
    QVERIFY(!FindControl(&w.Page(), IDC_STATIC_OUTPUT_LOCATION)->isHidden());
    QCOMPARE(link->text(), w.Page().GetRunFolder());
    QCOMPARE(link->toolTip(), w.Page().GetRunFolder());
    QCOMPARE(link->GetFolder(), w.Page().GetRunFolder());
    QVERIFY(!w.Button(ID_WIZBACK)->isHidden());
    QCOMPARE(w.Button(ID_WIZNEXT)->text(), QStringLiteral("&Finish"));

    // Three pauses of half a second: one on entering, two on the worker around the rows.
    QCOMPARE(w.pauses.size(), 3);
    QCOMPARE(w.pauses[0].onUiThread, true);
    QCOMPARE(w.pauses[1].onUiThread, false);
    QCOMPARE(w.pauses[2].onUiThread, false);
    for (const Pause& p : std::as_const(w.pauses))
        QCOMPARE(p.ms, 500ul);
}

void TestOutputPage::closingMessageLeavesWizardUsable()
{
    // While the closing message is open, the run has not ended yet: Next asks the stop question
    // and Cancel shows the wait message.
    Wizard w;
    w.AddInput(QStringLiteral("photo.png"), QStringLiteral("png"));
    QList<bool> whileOpen;
    // Answered inside the finished message, while the run still counts as running. Yes/No
    // questions are answered Yes here, so the stop question raised by Next is confirmed. Even so,
    // the run ends normally and the wizard stays visible on page 3.
    w.answer = [&](const QString& text, unsigned type) {
        if (text == kFinished) {
            whileOpen << w.Page().IsRunning() << w.Button(ID_WIZBACK)->isHidden()
                      << (w.Button(ID_WIZNEXT)->text() == QStringLiteral("&Stop"))
                      << FindControl(&w.Page(), IDC_FOLDER_LINK)->isHidden();
            w.sheet->PressButton(ID_WIZNEXT);
            w.sheet->PressButton(IDCANCEL);
            whileOpen << (w.sheet->GetActiveIndex() == 3) << w.sheet->isVisible();
        }
        return (type & MB_YESNO) ? IDYES : IDOK;
    };
    QVERIFY(w.Run(Settings()));
    QCOMPARE(whileOpen, (QList<bool>{true, true, true, true, true, true}));
    // Next raised the stop question and Cancel raised the wait message.
    QCOMPARE(w.Texts(), (QStringList{kFinished, kStop, kWait}));
    QCOMPARE(w.messages[1].type, unsigned(MB_YESNO));
    QCOMPARE(w.messages[2].type, kInformation);
    QVERIFY(!FindControl(&w.Page(), IDC_FOLDER_LINK)->isHidden());
    QCOMPARE(w.Button(ID_WIZNEXT)->text(), QStringLiteral("&Finish"));
}

void TestOutputPage::stopAnswered_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("no") << IDNO;
    QTest::newRow("yes") << IDYES;
}

void TestOutputPage::stopAnswered()
{
    QFETCH(int, answer);
    Wizard w;
    for (int i = 0; i < 4; ++i)
        w.AddInput(QStringLiteral("p%1.png").arg(i), QStringLiteral("png"));
    // The stop question gets the row's answer. After a confirmed stop, the finished message
    // presses Next and Cancel again, which must ask once more and then show the wait message.
    w.answer = [&](const QString& text, unsigned type) {
        if (text == kStop)
            return answer;
        if (text == kFinished && answer == IDYES) {
            // After a confirmed stop the run is still not over: Next asks again, Cancel waits.
            w.sheet->PressButton(ID_WIZNEXT);
            w.sheet->PressButton(IDCANCEL);
        }
        return (type & MB_YESNO) ? IDNO : IDOK;
    };
    // Stop is pressed while the first image is being finished.
    bool pressed = false;
    w.Start(Settings());
    // Stop is pressed from the first result's row change, so the first image already counts.
    w.AtFirstResult([&] {
        pressed = true;
        w.sheet->PressButton(ID_WIZNEXT);
    });
    QVERIFY(w.WaitForEnd());
    QVERIFY(pressed);

    QCOMPARE(w.Outcome(0), (QStringList{"p0.png", "Complete", ""}));
    for (int row = 1; row < 4; ++row) {
        QCOMPARE(w.Cell(row, CResultListCtrl::kTypeColumn), QStringLiteral("png"));
        const QStringList converted{QStringLiteral("p%1.png").arg(row), "Complete", ""};
        // A confirmed stop leaves rows 1 to 3 with their type but no name, result or error. An
        // unconfirmed stop lets all four convert.
        QCOMPARE(w.Outcome(row), (answer == IDYES ? QStringList{"", "", ""} : converted));
    }
    QCOMPARE(QDir(w.Page().GetRunFolder()).entryList(QDir::Files).size(), answer == IDYES ? 1 : 4);
    if (answer == IDYES)
        QCOMPARE(w.Texts(), (QStringList{kStop, kFinished, kStop, kWait}));
    else
        QCOMPARE(w.Texts(), (QStringList{kStop, kFinished}));
    QVERIFY(!FindControl(&w.Page(), IDC_FOLDER_LINK)->isHidden());
    QCOMPARE(w.Button(ID_WIZNEXT)->text(), QStringLiteral("&Finish"));
}

void TestOutputPage::stopQuestionHoldsWorker()
{
    Wizard w;
    for (int i = 0; i < 5; ++i)
        w.AddInput(QStringLiteral("p%1.png").arg(i), QStringLiteral("png"));
    QStringList doneWhileAsked;
    // While the stop question is open, the test waits 200 ms with events processed, then records
    // every row's result; rows 2 to 4 must still be empty at that point.
    w.answer = [&](const QString& text, unsigned type) {
        if (text == kStop) {
            // Give a worker that ignored the question every chance to go on.
            QTest::qWait(200);
            for (int row = 0; row < 5; ++row)
                doneWhileAsked << w.Cell(row, CResultListCtrl::kResultColumn);
        }
        return (type & MB_YESNO) ? IDNO : IDOK;
    };
    w.Start(Settings());
    w.AtFirstResult([&] {
        // Asked once the worker is free again, as a click would come.
        QMetaObject::invokeMethod(w.sheet.get(), [&] { w.sheet->PressButton(ID_WIZNEXT); }, Qt::QueuedConnection);
    });
    QVERIFY(w.WaitForEnd());
    QCOMPARE(doneWhileAsked.size(), 5);
    // The worker may have passed its pause point just before the question; it stops at the next.
    QCOMPARE(doneWhileAsked.mid(2), (QStringList{"", "", ""}));
    // The question is answered No, so the run goes on and every row completes.
    for (int row = 0; row < 5; ++row)
        QCOMPARE(w.Cell(row, CResultListCtrl::kResultColumn), QStringLiteral("Complete"));
}

void TestOutputPage::stopBeforeAnyImageSaved()
{
    Wizard w;
    for (int i = 0; i < 3; ++i)
        w.AddInput(QStringLiteral("p%1.png").arg(i), QStringLiteral("png"));
    w.answer = [](const QString& text, unsigned) { return text == kStop ? IDYES : IDOK; };
    w.Start(Settings());
    // Stop comes as the last row is filled in, before any image is converted.
    QObject::connect(w.List(), &QTreeWidget::itemChanged, [&](QTreeWidgetItem* item, int column) {
        if (column == CResultListCtrl::kTypeColumn && w.List()->indexOfTopLevelItem(item) == 2)
            w.sheet->PressButton(ID_WIZNEXT);
    });
    QVERIFY(w.WaitForEnd());
    // A confirmed stop with nothing saved shows the failed message and removes the run folder. It
    // also hides the link and the location label and offers Back and Finish.
    QCOMPARE(w.Texts(), (QStringList{kStop, kFailed}));
    QCOMPARE(w.messages[1].type, kInformation);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(w.Outcome(row), (QStringList{"", "", ""}));
    QVERIFY(!QFileInfo::exists(w.Page().GetRunFolder()));
    QVERIFY(FindControl(&w.Page(), IDC_FOLDER_LINK)->isHidden());
    QVERIFY(FindControl(&w.Page(), IDC_STATIC_OUTPUT_LOCATION)->isHidden());
    QVERIFY(!w.Button(ID_WIZBACK)->isHidden());
    QCOMPARE(w.Button(ID_WIZNEXT)->text(), QStringLiteral("&Finish"));
}

void TestOutputPage::cancelDuringRun()
{
    Wizard w;
    for (int i = 0; i < 3; ++i)
        w.AddInput(QStringLiteral("p%1.png").arg(i), QStringLiteral("png"));
    w.Start(Settings());
    // Cancel during a run neither stops nor closes it. It shows the wait message, and all three
    // images still complete before the finished message.
    w.AtFirstResult([&] { w.sheet->PressButton(IDCANCEL); });
    QVERIFY(w.WaitForEnd());
    QCOMPARE(w.Texts(), (QStringList{kWait, kFinished}));
    QCOMPARE(w.messages[0].type, kInformation);
    QVERIFY(w.sheet->isVisible());
    for (int row = 0; row < 3; ++row)
        QCOMPARE(w.Cell(row, CResultListCtrl::kResultColumn), QStringLiteral("Complete"));
}

void TestOutputPage::allRefusedRemovesEmptyFolder()
{
    Wizard w;
    w.AddInput(QStringLiteral("small.png"), QStringLiteral("png"), QSize(40, 30));
    w.AddInput(QStringLiteral("large.png"), QStringLiteral("png"), QSize(400, 300));
    // Enlarge to 200 x 150 passes the 40 x 30 image and refuses the 400 x 300 one, with Enlarge as
    // its error.
    QVERIFY(w.Run(Settings().Policy(kPolicyEnlarge).Width(200).Height(150)));
    QCOMPARE(w.Outcome(0), (QStringList{"small.png", "Complete", ""}));
    QCOMPARE(w.Outcome(1), (QStringList{"", "", "Enlarge"}));
    // Now with nothing that passes.
    Wizard none;
    none.AddInput(QStringLiteral("large.png"), QStringLiteral("png"), QSize(400, 300));
    none.AddInput(QStringLiteral("larger.png"), QStringLiteral("png"), QSize(500, 300));
    // Width 200 is below both 400 and 500, so both images are refused. The empty run folder is
    // removed, leaving the output folder with no entries at all.
    QVERIFY(none.Run(Settings().Policy(kPolicyEnlarge).Width(200)));
    QCOMPARE(none.Outcome(0), (QStringList{"", "", "Enlarge"}));
    QCOMPARE(none.Outcome(1), (QStringList{"", "", "Enlarge"}));
    QCOMPARE(none.Texts(), QStringList{kFailed});
    QVERIFY(!QFileInfo::exists(none.Page().GetRunFolder()));
    QCOMPARE(QDir(none.output).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestOutputPage::folderWithFileStays()
{
    Wizard w;
    w.AddInput(QStringLiteral("large.png"), QStringLiteral("png"), QSize(400, 300));
    w.PrepareRunFolders({QStringLiteral("someone.png")});
    // Reduce refuses a width of 800 against 400. The run folder holds a prepared file, so it is
    // kept, with only that file in it.
    QVERIFY(w.Run(Settings().Policy(kPolicyReduce).Width(800)));
    QCOMPARE(w.Outcome(0), (QStringList{"", "", "Reduce"}));
    QCOMPARE(w.Texts(), QStringList{kFailed});
    QCOMPARE(QDir(w.Page().GetRunFolder()).entryList(QDir::Files), QStringList{"someone.png"});
}

void TestOutputPage::runLetsItsFilesGo_data()
{
    QTest::addColumn<QStringList>("inputs"); // in the format their extension names, or no picture
    QTest::addColumn<ConversionSettings>("settings");
    QTest::addColumn<bool>("stop");          // Stop is pressed, and confirmed, at the first result
    QTest::addColumn<QStringList>("results"); // each row's result, or its error ("*": any)

    const ConversionSettings png = Settings().Format(kFormatPng);
    QTest::newRow("saved") << QStringList{"a.png", "b.png"} << png << false << QStringList{"Complete", "Complete"};
    // BMP and ICO are decoded whole by Qt, from a descriptor of their own.
    QTest::newRow("from JPEG") << QStringList{"a.jpg"} << png << false << QStringList{"Complete"};
    QTest::newRow("from TIFF") << QStringList{"a.tif"} << png << false << QStringList{"Complete"};
    QTest::newRow("from BMP") << QStringList{"a.bmp"} << png << false << QStringList{"Complete"};
    QTest::newRow("from ICO") << QStringList{"a.ico"} << png << false << QStringList{"Complete"};
    QTest::newRow("to BMP") << QStringList{"a.png"} << ConversionSettings(Settings().Format(kFormatBmp)) << false
                            << QStringList{"Complete"};
    // Loaded, then refused: the last image never reaches a save.
    QTest::newRow("last refused by the policy")
        << QStringList{"a.png", "b.png"} << ConversionSettings(Settings().Format(kFormatPng).Policy(kPolicyReduce).Width(60))
        << false << QStringList{"Reduce", "Reduce"};
    QTest::newRow("last not saved for its name")
        << QStringList{"a.png"} << ConversionSettings(Settings().Format(kFormatPng).Affixes("../", "")) << false
        << QStringList{kSeparatorInName};
    // b.txt has no writer format in the test's map, so it is written as bytes that are no picture;
    // "*" accepts any error.
    QTest::newRow("last not a picture") << QStringList{"a.png", "b.txt"} << png << false << QStringList{"Complete", "*"};
    QTest::newRow("stopped") << QStringList{"a.png", "b.png", "c.png"} << png << true << QStringList{"Complete", "", ""};
}

void TestOutputPage::runLetsItsFilesGo()
{
    // The wizard stays open on its last page after a run; nothing that the run read or wrote may
    // stay open with it, or the disk it is on could not be ejected.
    QFETCH(QStringList, inputs);
    QFETCH(ConversionSettings, settings);
    QFETCH(bool, stop);
    QFETCH(QStringList, results);
    // Maps an extension to the writer format used to make the input. An extension not listed gives
    // an empty format, which writes no picture.
    const QMap<QString, QByteArray> formats = {
        {"png", "png"}, {"jpg", "jpeg"}, {"tif", "tiff"}, {"bmp", "bmp"}, {"ico", "ico"}};
    Wizard w;
    QStringList sources;
    for (const QString& name : inputs) {
        const QString type = QFileInfo(name).suffix();
        sources << w.AddInput(name, type, QSize(40, 30), formats.value(type));
    }
    w.answer = [](const QString& text, unsigned type) {
        if (text == kStop)
            return IDYES;
        return (type & MB_YESNO) ? IDNO : IDOK;
    };
    w.Start(settings);
    if (stop)
        w.AtFirstResult([&] { w.sheet->PressButton(ID_WIZNEXT); });
    QVERIFY(w.WaitForEnd());

    for (int row = 0; row < results.size(); ++row) {
        const QString result = w.Cell(row, CResultListCtrl::kResultColumn);
        // Compares the result when there is one, otherwise the error text.
        const QString shown = result.isEmpty() ? w.Cell(row, CResultListCtrl::kErrorColumn) : result;
        if (results[row] == u'*')
            QVERIFY2(!shown.isEmpty() && result.isEmpty(), qPrintable(shown));
        else
            QCOMPARE(shown, results[row]);
    }
    QStringList files = sources;
    for (const QString& written : QDir(w.Page().GetRunFolder()).entryList(QDir::Files))
        files << w.Page().GetRunFolder() + written;
    // Every source and every file in the run folder must have no open descriptors left, as
    // OpenDescriptorsOf reports them.
    for (const QString& file : std::as_const(files))
        QVERIFY2(OpenDescriptorsOf(file).isEmpty(), qPrintable(file));
}

void TestOutputPage::finishAndCancelAfterRun_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("answer");
    // Finish answered Yes is not a row here, since it ends the process; finishEndsProcess covers
    // that case.
    QTest::newRow("finish, no") << ID_WIZNEXT << IDNO;
    QTest::newRow("cancel, no") << int(IDCANCEL) << IDNO;
    QTest::newRow("cancel, yes") << int(IDCANCEL) << IDYES;
}

void TestOutputPage::finishAndCancelAfterRun()
{
    QFETCH(int, button);
    QFETCH(int, answer);
    Wizard w;
    w.AddInput(QStringLiteral("photo.png"), QStringLiteral("png"));
    QVERIFY(w.Run(Settings()));
    // From here on, every message gets the row's answer. The run's messages are cleared first, so
    // only the exit question is counted.
    w.answer = [&](const QString&, unsigned) { return answer; };
    w.messages.clear();
    w.sheet->PressButton(button);
    // Finish and Cancel both ask the exit question, as a Yes/No question.
    QCOMPARE(w.Texts(), QStringList{kExit});
    QCOMPARE(w.messages[0].type, unsigned(MB_YESNO));
    const bool closed = answer == IDYES;
    QCOMPARE(w.sheet->isVisible(), !closed);
    QCOMPARE(w.sheet->result(), closed ? int(QDialog::Rejected) : w.sheet->result());
    // Whatever the answer, the sheet stays on page 3 and the results stay in the list.
    QCOMPARE(w.sheet->GetActiveIndex(), 3);
    QCOMPARE(w.Outcome(0), (QStringList{"photo.png", "Complete", ""}));
}

// In a child process: a run, then Finish answered Yes.
static int FinishInChild()
{
    // Runs in a child process because Finish answered Yes ends the process. A return of 3 tells
    // the parent that the run did not end in time.
    Wizard w;
    w.AddInput(QStringLiteral("photo.png"), QStringLiteral("png"));
    if (!w.Run(Settings()))
        return 3;
    w.answer = [](const QString& text, unsigned) { return text == kExit ? IDYES : IDNO; };
    w.sheet->PressButton(ID_WIZNEXT);
    return 0; // not reached when Finish ends the process
}

void TestOutputPage::finishEndsProcess()
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The variable makes main run FinishInChild instead of the tests; the child is this same test
    // binary.
    env.insert(QStringLiteral("TST_OUTPUTPAGE_FINISH"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    // The child must end normally with exit code 1, which FinishInChild's own returns of 0 and 3
    // cannot give.
    QCOMPARE(child.exitCode(), 1);
}

void TestOutputPage::backThenSecondRun()
{
    Wizard w;
    w.AddInput(QStringLiteral("a.png"), QStringLiteral("png"));
    w.AddInput(QStringLiteral("b.png"), QStringLiteral("png"));
    QVERIFY(w.Run(Settings()));
    const QString firstFolder = w.Page().GetRunFolder();
    QCOMPARE(w.List()->GetItemCount(), 2);

    // Back goes to page 2 and empties the result list.
    w.sheet->PressButton(ID_WIZBACK);
    QCOMPARE(w.sheet->GetActiveIndex(), 2);
    QCOMPARE(w.List()->GetItemCount(), 0);

    // The next run starts in another second, so it gets a folder of its own.
    const QString second = MakeTimestampFolderName(QDateTime::currentDateTime());
    // Folder names change once a second, so waiting for the name to change gives the next run a
    // folder of its own.
    QVERIFY(QTest::qWaitFor([&] { return MakeTimestampFolderName(QDateTime::currentDateTime()) != second; }, 3000));
    w.messages.clear();
    QList<int> insertedAt;
    QObject::connect(w.List(), &QTreeWidget::itemChanged, [&](QTreeWidgetItem* item, int column) {
        if (column == CResultListCtrl::kTypeColumn) // rows come again from index 0, into an empty list
            insertedAt << w.List()->indexOfTopLevelItem(item);
    });
    // Next enters the run page again and the run starts at once, with the link hidden until it
    // ends.
    w.sheet->PressButton(ID_WIZNEXT);
    QCOMPARE(w.sheet->GetActiveIndex(), 3);
    QVERIFY(w.Page().IsRunning());
    QVERIFY(FindControl(&w.Page(), IDC_FOLDER_LINK)->isHidden());
    QVERIFY(w.WaitForEnd());

    QCOMPARE(insertedAt, (QList<int>{0, 1}));
    QVERIFY(w.Page().GetRunFolder() != firstFolder);
    QCOMPARE(w.List()->GetItemCount(), 2);
    QCOMPARE(w.Cell(0, CResultListCtrl::kSourceColumn), w.dir.filePath(QStringLiteral("in/a.png")));
    QCOMPARE(w.Cell(1, CResultListCtrl::kSourceColumn), w.dir.filePath(QStringLiteral("in/b.png")));
    QCOMPARE(w.Texts(), QStringList{kFinished});
    // The first run's two files stay where they were.
    QCOMPARE(QDir(firstFolder).entryList(QDir::Files).size(), 2);
    QCOMPARE(QDir(w.Page().GetRunFolder()).entryList(QDir::Files).size(), 2);
    QCOMPARE(FindControlAs<CFolderLinkButton>(&w.Page(), IDC_FOLDER_LINK)->GetFolder(), w.Page().GetRunFolder());
}

void TestOutputPage::linkOpensRunFolder()
{
    Wizard w;
    w.AddInput(QStringLiteral("photo.png"), QStringLiteral("png"));
    QVERIFY(w.Run(Settings()));
    QList<QUrl> opened;
    bool works = true;
    // Replaces opening through the shell; works decides what the hook reports back.
    SetShellOpenHook([&](const QUrl& url) { opened << url; return works; });
    auto* link = FindControlAs<CFolderLinkButton>(&w.Page(), IDC_FOLDER_LINK);
    QTest::mouseClick(link, Qt::LeftButton);
    // A click passes the run folder as a local file URL.
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(w.Page().GetRunFolder())});
    // A folder that is gone opens nothing, and nothing is shown.
    works = false;
    w.messages.clear();
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(opened.size(), 2);
    QCOMPARE(w.messages.size(), 0);
    SetShellOpenHook({});
}

// A main of its own, so the same binary either runs the tests or, with TST_OUTPUTPAGE_FINISH set,
// acts as the child of finishEndsProcess. The application object is made first in both cases.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("TST_OUTPUTPAGE_FINISH"))
        return FinishInChild();
    TestOutputPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_outputpage.moc"
