// The whole wizard, driven from the first page to the end of a run as a person would: images
// added by folder and by the open-file chooser, an output location typed in, choices made on the
// size and effects pages, the run watched to its end, and what it wrote read back from disk.
#include "QuadrantPicture.h"
#include "TestSupport.h"

#include "app/CWizardSheet.h"
#include "controls/CFolderLinkButton.h"
#include "controls/CResultListCtrl.h"
#include "pages/ConversionRules.h"
#include "platform/DialogTemplate.h"
#include "platform/FileDialogs.h"
#include "platform/Sleep.h"
#include "res/resource.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

const QString kFinished = QStringLiteral(" Finished Resizing Images            ");
const QString kFailed = QStringLiteral("Either Process aborted or No Images could be converted       ");
constexpr unsigned kInformation = MB_OK | MB_ICONINFORMATION;

enum Page { AddFiles, ImageSettings, ImageEffects, Output };

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A JPEG whose header is whole but whose pixel data stops half-way: its size can be read, its
// pixels cannot.
bool WriteCutJpeg(const QString& path, QSize size)
{
    QImage noise(size, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            noise.setPixel(x, y, random.generate() | 0xff000000u);
    if (!noise.save(path, "JPEG", 95))
        return false;
    QFile file(path);
    return file.resize(file.size() / 2);
}

QColor PixelAt(const QImage& image, double fx, double fy)
{
    return image.pixelColor(int(fx * image.width()), int(fy * image.height()));
}

bool Near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40
        && std::abs(a.blue() - b.blue()) < 40;
}

// One row of the result list as a run should leave it.
struct Outcome {
    QString source;    // the input's full path
    QString converted; // "Converted File Name"; empty when the image was not converted
    QString error;     // "Error Message" exactly, or "*" for any text the control gives
};

// Entries of a folder other than "." and "..", by name.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The wizard as the program opens it, on its first page, with the desktop's choosers answered from
// queues that the test fills, messages recorded (questions answered No), shell opens recorded and
// the run's pauses skipped.
class Wizard {
public:
    Wizard()
        : sheet(QStringLiteral("Tarnwick"))
    {
        SetBrowseFolderHook([this](const QString&, bool) { return folders.isEmpty() ? QUrl() : folders.takeFirst(); });
        SetOpenFileNamesHook([this](const QStringList&) { return files.isEmpty() ? QStringList() : files.takeFirst(); });
        SetSleepHook([](unsigned long) {});
        sheet.Create();
        sheet.show();
        (void)QTest::qWaitForWindowActive(&sheet);
    }
    ~Wizard()
    {
        (void)WaitForRunEnd();
        SetBrowseFolderHook({});
        SetOpenFileNamesHook({});
        SetSleepHook({});
    }
    Wizard(const Wizard&) = delete;
    Wizard& operator=(const Wizard&) = delete;

    template <class T = QWidget>
    T* Control(Page page, int id) const
    {
        T* control = FindControlAs<T>(sheet.GetPage(page), id);
        if (!control)
            qFatal("control %d of page %d is missing or of another class", id, int(page));
        return control;
    }
    QPushButton* Button(int id) const { return qobject_cast<QPushButton*>(sheet.GetDlgItem(id)); }
    CResultListCtrl* Results() const { return Control<CResultListCtrl>(Output, IDC_LIST_RESULTS); }
    QString Cell(int row, int column) const { return Results()->GetItemText(row, column); }
    CDlgOutputPage& RunPage() { return sheet.OutputPage(); }

    // A push button clicked with the mouse; a check box or radio button toggled with the space bar,
    // as it has the focus. A hidden or disabled control does nothing, as for a person.
    void Click(QAbstractButton* button)
    {
        if (!button->isVisible() || !button->isEnabled())
            return;
        if (button->isCheckable()) {
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
        } else {
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }
    void Click(Page page, int id) { Click(Control<QAbstractButton>(page, id)); }
    void Next() { Click(Button(ID_WIZNEXT)); }
    void Back() { Click(Button(ID_WIZBACK)); }

    // Text typed into an emptied edit, key by key.
    void Type(Page page, int id, const QString& text)
    {
        auto* edit = Control<QLineEdit>(page, id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // An entry of a drop-down list chosen with the arrow keys.
    void Choose(Page page, int id, int index)
    {
        auto* list = Control<QComboBox>(page, id);
        list->setFocus();
        for (int guard = 0; list->isEnabled() && list->currentIndex() != index && guard < 10; ++guard)
            QTest::keyClick(list, list->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    }

    void AddFolder(const QString& folder)
    {
        folders << QUrl::fromLocalFile(folder);
        Click(AddFiles, IDC_ADD_FOLDER);
    }
    void AddImages(const QStringList& paths)
    {
        files << paths;
        Click(AddFiles, IDC_ADD_IMAGES);
    }

    // Size in pixels: the width and/or height given (0: not given) under a policy, and a flip.
    void ChooseSize(int width, int height, ResizePolicy policy, Flip flip)
    {
        Click(ImageSettings, IDC_USER_DEFINED);
        const auto give = [this](int checkId, int editId, int value) {
            auto* check = Control<QAbstractButton>(ImageSettings, checkId);
            if (check->isChecked() != (value > 0))
                Click(check);
            if (value > 0)
                Type(ImageSettings, editId, QString::number(value));
        };
        give(IDC_CHECK_WIDTH, IDC_EDIT_WIDTH, width);
        give(IDC_CHECK_HEIGHT, IDC_EDIT_HEIGHT, height);
        Choose(ImageSettings, IDC_COMBO_POLICY, policy);
        Choose(ImageSettings, IDC_COMBO_FLIP, flip);
    }

    // Runs the wizard modally, as the program does, with the person's steps inside it; the wizard
    // is closed when they are done.
    void RunModally(const std::function<void()>& steps)
    {
        sheet.hide();
        QTimer::singleShot(0, &sheet, [this, steps] {
            steps();
            sheet.done(QDialog::Rejected);
        });
        sheet.DoModal();
    }

    bool WaitForRunEnd()
    {
        return QTest::qWaitFor([this] { return !RunPage().IsRunning(); }, 60000);
    }

    // Waits until a run started now would get a folder other than the one named.
    static bool WaitForAnotherSecond(const QString& runFolder)
    {
        return QTest::qWaitFor(
            [&] { return !runFolder.endsWith(MakeTimestampFolderName(QDateTime::currentDateTime()) + u'/'); }, 3000);
    }

    QStringList Texts() const
    {
        QStringList texts;
        for (const ShownMessage& m : messages.shown)
            texts << m.text;
        return texts;
    }

    // The result rows against what they should hold; column 4 carries each input's type.
    void CheckRows(const QList<Outcome>& expected, const QStringList& types) const
    {
        QCOMPARE(Results()->GetItemCount(), expected.size());
        for (int row = 0; row < expected.size(); ++row) {
            const Outcome& e = expected[row];
            const QString where = QStringLiteral("row %1 (%2)").arg(row).arg(e.source);
            QVERIFY2(Cell(row, CResultListCtrl::kSourceColumn) == e.source, qPrintable(where + ": path " + Cell(row, CResultListCtrl::kSourceColumn)));
            QVERIFY2(Cell(row, CResultListCtrl::kConvertedColumn) == e.converted, qPrintable(where + ": converted as " + Cell(row, CResultListCtrl::kConvertedColumn)));
            const QString result = e.converted.isEmpty() ? QString() : QStringLiteral("Complete");
            QVERIFY2(Cell(row, CResultListCtrl::kResultColumn) == result, qPrintable(where + ": result " + Cell(row, CResultListCtrl::kResultColumn)));
            const bool errorAsExpected = e.error == u"*" ? !Cell(row, CResultListCtrl::kErrorColumn).isEmpty() : Cell(row, CResultListCtrl::kErrorColumn) == e.error;
            QVERIFY2(errorAsExpected, qPrintable(where + ": error text \"" + Cell(row, CResultListCtrl::kErrorColumn) + u'"'));
            QVERIFY2(Cell(row, CResultListCtrl::kTypeColumn) == types[row], qPrintable(where + ": type " + Cell(row, CResultListCtrl::kTypeColumn)));
        }
    }

    QTemporaryDir dir;
    TestApp app;
    MessageBoxScript messages;
    ShellOpenRecorder shell;
    QList<QUrl> folders;
    QList<QStringList> files;
    CWizardSheet sheet;
};

// A written file: its format as its content shows it, its size, and its pixels.
struct Written {
    explicit Written(const QString& path)
    {
        QImageReader reader(path);
        format = reader.format();
        image = reader.read();
    }
    QByteArray format;
    QImage image;
};

// While alive, message boxes are really shown, and each one is answered as a person would: a click
// on its OK button. A box that ignores the click is closed by hand, so that the test goes on.
class MessageBoxWatcher {
public:
    MessageBoxWatcher()
    {
        SetMessageBoxHook({});
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Look(); });
        m_timer.start(20);
    }

    QStringList texts;
    QList<bool> heldTheWizard; // the box was the modal window while it was open
    QList<bool> clickIgnored;  // the person's click did not close the box

private:
    void Look()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (!box || !box->isVisible())
                continue;
            texts << box->text();
            heldTheWizard << (QGuiApplication::modalWindow() == box->windowHandle());
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, ok->mapTo(box, ok->rect().center()));
            clickIgnored << box->isVisible();
            if (box->isVisible())
                ok->click();
        }
    }

    QTimer m_timer;
};

} // namespace

class TestWizardFlow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void twoRunsFromFirstPage_data();
    void twoRunsFromFirstPage();
    void everyImageRefused_data();
    void everyImageRefused();
    void backToFirstPageChangesTheBatch();
    void messageAfterChooserCanBeAnswered();
    void closingMessageCanBeAnswered();
};

void TestWizardFlow::initTestCase()
{
    for (const char* format : {"png", "jpeg", "bmp", "tiff"})
        if (!QImageReader::supportedImageFormats().contains(format))
            QSKIP("Qt cannot read the formats these tests write and check");
}

void TestWizardFlow::twoRunsFromFirstPage_data()
{
    QTest::addColumn<QString>("location"); // the output location as typed; %1 is the test's folder
    QTest::newRow("full path") << QStringLiteral("%1/out");
    QTest::newRow("full path with separator") << QStringLiteral("%1/out/");
    QTest::newRow("relative to the working folder") << QStringLiteral("out");
}

// Images of four formats and two damaged ones, added by folder and by the chooser; sized to a
// width under the policy "Reduce" and flipped; saved as JPEG with a prefix and suffix. Then, back
// on the effects page, PNG with a counter, into a new run folder.
void TestWizardFlow::twoRunsFromFirstPage()
{
    QFETCH(QString, location);
    Wizard w;
    const QDir base(w.dir.path());
    const QString workingFolder = QDir::currentPath();
    const auto restore = qScopeGuard([&] { QDir::setCurrent(workingFolder); });
    QVERIFY(QDir::setCurrent(base.path()));
    const QString in = base.filePath(QStringLiteral("in"));
    const QString more = base.filePath(QStringLiteral("more"));
    QVERIFY(QDir().mkpath(in + QStringLiteral("/nested")) && QDir().mkpath(more));
    QVERIFY(WriteQuadrantPicture(in + QStringLiteral("/beach.png"), {64, 48}, "PNG"));
    QVERIFY(WriteQuadrantPicture(in + QStringLiteral("/city.jpg"), {80, 60}, "JPEG"));
    QVERIFY(WriteQuadrantPicture(in + QStringLiteral("/dunes.bmp"), {40, 30}, "BMP")); // narrower than asked
    QVERIFY(WriteQuadrantPicture(in + QStringLiteral("/forest.tiff"), {100, 50}, "TIFF"));
    QVERIFY(WriteBytes(in + QStringLiteral("/garbage.jpg"), QByteArray("\xFF\xD8\xFF") + QByteArray(300, 'x')));
    QVERIFY(WriteBytes(in + QStringLiteral("/readme.txt"), "not an image"));
    QVERIFY(WriteQuadrantPicture(in + QStringLiteral("/nested/inner.png"), {10, 10}, "PNG"));
    QVERIFY(WriteQuadrantPicture(more + QStringLiteral("/harbour.jpeg"), {120, 90}, "JPEG"));
    QVERIFY(WriteBytes(more + QStringLiteral("/notes.png"), "no picture in here"));
    QVERIFY(WriteCutJpeg(more + QStringLiteral("/cut.jpg"), {200, 150}));
    const QString output = base.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(output));

    // Page 1: a folder, then three files picked together in the chooser, one of them no picture.
    w.AddFolder(in);
    w.AddImages({more + QStringLiteral("/harbour.jpeg"), more + QStringLiteral("/notes.png"),
                 more + QStringLiteral("/cut.jpg")});
    auto* inputs = w.Control<CListCtrl>(AddFiles, IDC_LIST_FILES);
    QStringList names, types;
    for (int row = 0; row < inputs->GetItemCount(); ++row) {
        names << inputs->GetItemText(row, 0);
        types << inputs->GetItemText(row, 3);
    }
    QCOMPARE(names, (QStringList{"beach.png", "city.jpg", "dunes.bmp", "forest.tiff", "garbage.jpg", "harbour.jpeg",
                                 "cut.jpg"}));
    QCOMPARE(types, (QStringList{"png", "jpg", "bmp", "tiff", "jpg", "jpeg", "jpg"}));
    QCOMPARE(w.messages.shown.size(), 1); // the chooser's file that is no picture, with the reason
    QCOMPARE(w.messages.shown[0].type, unsigned(MB_OK));
    QVERIFY(!w.messages.shown[0].text.isEmpty());
    w.messages.shown.clear();

    w.Type(AddFiles, IDC_EDIT_OUTPUT, QString(location).replace(QStringLiteral("%1"), base.path()));
    w.Next();
    QCOMPARE(w.sheet.GetActiveIndex(), int(ImageSettings));

    // Page 2: 50 pixels wide, the height as it is, only ever reduced; flipped left to right.
    w.ChooseSize(50, 0, kPolicyReduce, kFlipHorizontally);
    w.Next();
    QCOMPARE(w.sheet.GetActiveIndex(), int(ImageEffects));

    // Page 3: JPEG, named with a prefix and a suffix.
    w.Choose(ImageEffects, IDC_COMBO_FORMAT, kFormatJpeg);
    w.Click(ImageEffects, IDC_CHECK_NAMING);
    w.Type(ImageEffects, IDC_EDIT_PREFIX, QStringLiteral("small_"));
    w.Type(ImageEffects, IDC_EDIT_SUFFIX, QStringLiteral("_v1"));
    const QDateTime before = QDateTime::currentDateTime();
    w.Next();
    const QDateTime after = QDateTime::currentDateTime();

    // Page 4: the run.
    QCOMPARE(w.sheet.GetActiveIndex(), int(Output));
    QCOMPARE(w.Button(ID_WIZNEXT)->text(), QStringLiteral("&Stop"));
    QVERIFY(w.Button(ID_WIZBACK)->isHidden());
    QVERIFY(w.WaitForRunEnd());
    QVERIFY(!w.messages.shown.isEmpty());
    QCOMPARE(w.messages.shown.last(), (ShownMessage{kFinished, kInformation}));
    QCOMPARE(w.messages.shown.size(), 1);
    QCOMPARE(w.Button(ID_WIZNEXT)->text(), QStringLiteral("&Finish"));
    QVERIFY(w.Button(ID_WIZBACK)->isVisible());

    // The run folder: inside the output folder, named after the moment the run page was entered;
    // the probe folder of page 1 is gone.
    const QStringList runs = Entries(output);
    QCOMPARE(runs.size(), 1);
    QVERIFY2(runs[0] == MakeTimestampFolderName(before) || runs[0] == MakeTimestampFolderName(after),
             qPrintable(runs[0]));
    const QString firstRun = output + u'/' + runs[0] + u'/';
    QCOMPARE(QFileInfo(w.RunPage().GetRunFolder()).absoluteFilePath(), QFileInfo(firstRun).absoluteFilePath());

    w.CheckRows({{in + "/beach.png", "small_beach_v1.jpeg", ""},
                 {in + "/city.jpg", "small_city_v1.jpeg", ""},
                 {in + "/dunes.bmp", "", "Reduce"},
                 {in + "/forest.tiff", "small_forest_v1.jpeg", ""},
                 {in + "/garbage.jpg", "", "*"},
                 {more + "/harbour.jpeg", "small_harbour_v1.jpeg", ""},
                 {more + "/cut.jpg", "", "*"}},
                types);
    if (QTest::currentTestFailed())
        return;

    // Every output is a JPEG 50 pixels wide with its source's height, flipped left to right; the
    // images that failed left nothing behind.
    const QList<std::pair<QString, int>> firstOutputs = {
        {"small_beach_v1.jpeg", 48}, {"small_city_v1.jpeg", 60}, {"small_forest_v1.jpeg", 50},
        {"small_harbour_v1.jpeg", 90}};
    QStringList expectedFiles;
    for (const auto& [name, height] : firstOutputs) {
        expectedFiles << name;
        const Written out(firstRun + name);
        QVERIFY2(out.format == "jpeg", qPrintable(name + ": " + out.format));
        QCOMPARE(out.image.size(), QSize(50, height));
        QVERIFY2(Near(PixelAt(out.image, 0.2, 0.2), kTopRight) && Near(PixelAt(out.image, 0.8, 0.8), kBottomLeft),
                 qPrintable(name + ": not flipped left to right"));
    }
    expectedFiles.sort();
    QCOMPARE(Entries(firstRun), expectedFiles);

    // The link to the run folder, and what a click on it opens.
    auto* link = w.Control<CFolderLinkButton>(Output, IDC_FOLDER_LINK);
    QVERIFY(link->isVisible());
    QVERIFY(w.Control<QLabel>(Output, IDC_STATIC_OUTPUT_LOCATION)->isVisible());
    QCOMPARE(link->text(), w.RunPage().GetRunFolder());
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(w.shell.opened.size(), 1);
    const QUrl opened = w.shell.opened[0];
    QVERIFY(opened.isLocalFile());
    QCOMPARE(QFileInfo(opened.toLocalFile()).canonicalFilePath(), QFileInfo(firstRun).canonicalFilePath());
    // The desktop resolves no relative file address: the link must name the folder in full.
    QVERIFY2(QDir::isAbsolutePath(opened.toLocalFile()), qPrintable(opened.toString()));

    // Back to the effects page, which kept its choices, for PNG with a counter.
    w.Back();
    QCOMPARE(w.sheet.GetActiveIndex(), int(ImageEffects));
    QCOMPARE(w.Results()->GetItemCount(), 0);
    QCOMPARE(w.Button(ID_WIZNEXT)->text(), QStringLiteral("&Next >"));
    QCOMPARE(w.Control<QLineEdit>(ImageEffects, IDC_EDIT_PREFIX)->text(), QStringLiteral("small_"));
    w.Choose(ImageEffects, IDC_COMBO_FORMAT, kFormatPng);
    w.Click(ImageEffects, IDC_RADIO_COUNTER);
    QVERIFY(Wizard::WaitForAnotherSecond(firstRun));
    w.messages.shown.clear();
    w.Next();
    QCOMPARE(w.sheet.GetActiveIndex(), int(Output));
    QVERIFY(w.Control<CFolderLinkButton>(Output, IDC_FOLDER_LINK)->isHidden());
    QVERIFY(w.WaitForRunEnd());
    QCOMPARE(w.Texts(), QStringList{kFinished});

    const QString secondRun = w.RunPage().GetRunFolder();
    QCOMPARE(Entries(output).size(), 2);
    QVERIFY(QFileInfo(firstRun).absoluteFilePath() != QFileInfo(secondRun).absoluteFilePath());
    QCOMPARE(Entries(firstRun), expectedFiles); // the first run's files stay as they were
    w.CheckRows({{in + "/beach.png", "beach0.png", ""},
                 {in + "/city.jpg", "city1.png", ""},
                 {in + "/dunes.bmp", "", "Reduce"},
                 {in + "/forest.tiff", "forest3.png", ""},
                 {in + "/garbage.jpg", "", "*"},
                 {more + "/harbour.jpeg", "harbour5.png", ""},
                 {more + "/cut.jpg", "", "*"}},
                types);
    const QList<std::pair<QString, int>> secondOutputs = {
        {"beach0.png", 48}, {"city1.png", 60}, {"forest3.png", 50}, {"harbour5.png", 90}};
    QStringList secondFiles;
    for (const auto& [name, height] : secondOutputs) {
        secondFiles << name;
        const Written out(secondRun + name);
        QVERIFY2(out.format == "png", qPrintable(name + ": " + out.format));
        QCOMPARE(out.image.size(), QSize(50, height));
        QVERIFY2(Near(PixelAt(out.image, 0.2, 0.2), kTopRight), qPrintable(name + ": not flipped left to right"));
    }
    secondFiles.sort();
    QCOMPARE(Entries(secondRun), secondFiles);
}

void TestWizardFlow::everyImageRefused_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("policy");
    QTest::addColumn<QString>("reason");
    QTest::newRow("enlarge, narrower than every image") << 10 << 0 << int(kPolicyEnlarge) << QStringLiteral("Enlarge");
    QTest::newRow("reduce, taller than every image") << 0 << 9999 << int(kPolicyReduce) << QStringLiteral("Reduce");
    QTest::newRow("enlarge, wider but lower") << 500 << 5 << int(kPolicyEnlarge) << QStringLiteral("Enlarge");
}

// A run that saves nothing leaves no run folder behind, and says so.
void TestWizardFlow::everyImageRefused()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, policy);
    QFETCH(QString, reason);
    Wizard w;
    const QString in = w.dir.filePath(QStringLiteral("in"));
    const QString output = w.dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(in) && QDir().mkpath(output));
    const QStringList inputs = {in + "/one.png", in + "/two.jpg", in + "/three.bmp"};
    QVERIFY(WriteQuadrantPicture(inputs[0], {64, 48}, "PNG"));
    QVERIFY(WriteQuadrantPicture(inputs[1], {80, 60}, "JPEG"));
    QVERIFY(WriteQuadrantPicture(inputs[2], {40, 30}, "BMP"));

    for (const QString& input : inputs)
        w.AddImages({input}); // one at a time
    w.Type(AddFiles, IDC_EDIT_OUTPUT, output);
    w.Next();
    w.ChooseSize(width, height, ResizePolicy(policy), kFlipNone);
    w.Next();
    w.Next();
    QCOMPARE(w.sheet.GetActiveIndex(), int(Output));
    QVERIFY(w.WaitForRunEnd());

    w.CheckRows({{inputs[0], "", reason}, {inputs[1], "", reason}, {inputs[2], "", reason}}, {"png", "jpg", "bmp"});
    QCOMPARE(w.messages.shown, (QList<ShownMessage>{{kFailed, kInformation}}));
    QCOMPARE(Entries(output), QStringList()); // the empty run folder was removed, the probe too
    QVERIFY(w.Control<CFolderLinkButton>(Output, IDC_FOLDER_LINK)->isHidden());
    QVERIFY(w.Control<QLabel>(Output, IDC_STATIC_OUTPUT_LOCATION)->isHidden());
    QCOMPARE(w.Button(ID_WIZNEXT)->text(), QStringLiteral("&Finish"));
    QVERIFY(w.Button(ID_WIZBACK)->isVisible());
}

// After a run, back to the first page: one input removed and another output location typed; the
// next run takes the new batch with the choices the settings pages kept.
void TestWizardFlow::backToFirstPageChangesTheBatch()
{
    Wizard w;
    const QString in = w.dir.filePath(QStringLiteral("in"));
    const QString first = w.dir.filePath(QStringLiteral("first"));
    const QString second = w.dir.filePath(QStringLiteral("second"));
    QVERIFY(QDir().mkpath(in) && QDir().mkpath(first) && QDir().mkpath(second));
    QVERIFY(WriteQuadrantPicture(in + "/a.png", {40, 20}, "PNG"));
    QVERIFY(WriteQuadrantPicture(in + "/b.png", {60, 30}, "PNG"));
    QVERIFY(WriteQuadrantPicture(in + "/c.png", {80, 40}, "PNG"));

    w.AddFolder(in);
    w.Type(AddFiles, IDC_EDIT_OUTPUT, first);
    w.Next();
    // The page's own start: half the size (by percentage).
    w.Type(ImageSettings, IDC_EDIT_PERCENT, QStringLiteral("50"));
    w.Next();
    w.Next();
    QVERIFY(w.WaitForRunEnd());
    QCOMPARE(w.Results()->GetItemCount(), 3);

    w.Back();
    w.Back();
    w.Back();
    QCOMPARE(w.sheet.GetActiveIndex(), int(AddFiles));
    QVERIFY(w.Button(ID_WIZBACK)->isHidden());
    auto* list = w.Control<CListCtrl>(AddFiles, IDC_LIST_FILES);
    list->SelectItem(1);
    w.Click(AddFiles, IDC_REMOVE);
    QCOMPARE(list->GetItemCount(), 2);
    w.Type(AddFiles, IDC_EDIT_OUTPUT, second);
    w.Next();
    QCOMPARE(w.Control<QLineEdit>(ImageSettings, IDC_EDIT_PERCENT)->text(), QStringLiteral("50"));
    w.Next();
    w.messages.shown.clear();
    w.Next();
    QVERIFY(w.WaitForRunEnd());
    QCOMPARE(w.Texts(), QStringList{kFinished});

    w.CheckRows({{in + "/a.png", "a.png", ""}, {in + "/c.png", "c.png", ""}}, {"png", "png"});
    QCOMPARE(Entries(first).size(), 1);
    const QStringList runs = Entries(second);
    QCOMPARE(runs.size(), 1);
    const QString run = second + u'/' + runs[0] + u'/';
    QCOMPARE(Entries(run), (QStringList{"a.png", "c.png"}));
    QCOMPARE(Written(run + "a.png").image.size(), QSize(20, 10));
    QCOMPARE(Written(run + "c.png").image.size(), QSize(40, 20));
}

// The program runs the wizard modally (DoModal), and some of its messages come while no window of
// it is active: right after the chooser closed, and from the run's worker, which has no window.
// The person must still be able to answer each such message with a click, and while one that the
// wizard waits for is open, the wizard must not take clicks.
void TestWizardFlow::messageAfterChooserCanBeAnswered()
{
    Wizard w;
    const QString in = w.dir.filePath(QStringLiteral("in"));
    QVERIFY(QDir().mkpath(in));
    const QStringList picked = {in + "/beach.png", in + "/garbage.jpg", in + "/dunes.bmp"};
    QVERIFY(WriteQuadrantPicture(picked[0], {64, 48}, "PNG"));
    QVERIFY(WriteBytes(picked[1], QByteArray("\xFF\xD8\xFF") + QByteArray(300, 'x')));
    QVERIFY(WriteQuadrantPicture(picked[2], {40, 30}, "BMP"));
    // The chooser is a modal window of its own: no window of the program is active once it closed.
    SetOpenFileNamesHook([&](const QStringList&) {
        QDialog chooser(&w.sheet);
        QTimer::singleShot(0, &chooser, &QDialog::accept);
        chooser.exec();
        return picked;
    });

    MessageBoxWatcher boxes;
    w.RunModally([&] { w.Click(AddFiles, IDC_ADD_IMAGES); });

    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts[0].contains(QStringLiteral("garbage.jpg")), qPrintable(boxes.texts[0]));
    // Shown after the chooser closed, when no window is active: it must still be answerable and
    // hold the wizard while the add operation waits for it.
    QCOMPARE(boxes.clickIgnored, QList<bool>{false});
    QCOMPARE(boxes.heldTheWizard, QList<bool>{true});
    auto* list = w.Control<CListCtrl>(AddFiles, IDC_LIST_FILES);
    QCOMPARE(list->GetItemCount(), 2);
    QCOMPARE(list->GetItemText(1, 0), QStringLiteral("dunes.bmp"));
}

void TestWizardFlow::closingMessageCanBeAnswered()
{
    Wizard w;
    const QString in = w.dir.filePath(QStringLiteral("in"));
    const QString output = w.dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(in) && QDir().mkpath(output));
    QVERIFY(WriteQuadrantPicture(in + "/beach.png", {64, 48}, "PNG"));

    MessageBoxWatcher boxes;
    bool ended = false;
    w.RunModally([&] {
        w.AddFolder(in);
        w.Type(AddFiles, IDC_EDIT_OUTPUT, output);
        w.Next();
        w.Next();
        w.Next();
        ended = w.WaitForRunEnd();
    });

    QVERIFY(ended);
    QCOMPARE(boxes.texts, QStringList{kFinished});
    // The worker's box has no owner, yet the modal wizard must not block it.
    QCOMPARE(boxes.clickIgnored, QList<bool>{false});
    QCOMPARE(w.Button(ID_WIZNEXT)->text(), QStringLiteral("&Finish"));
}

QTEST_MAIN(TestWizardFlow)
#include "tst_wizardflow.moc"
