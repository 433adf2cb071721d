// Page 1's three ways of adding images: a folder, the open-file chooser and dropped files.
#include "AddFilesFixture.h"

#include "imaging/CAxImage.h"
#include "platform/FileDialogs.h"

#include <QDir>
#include <QDropEvent>
#include <QHeaderView>
#include <QFileInfo>
#include <QMimeData>
#include <QTest>

#include <atomic>
#include <optional>
#include <fcntl.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <thread>
#include <unistd.h>

namespace {
// Drives page 1 through an AddFilesFixture and checks, for each way of adding images, which rows
// the list gains and which messages it shows. Helpers in the anonymous namespace build the files
// on disk (Files), build the expected messages, and play a drop as a file manager would (DropUrls,
// DropFiles). The folder browser and the open-file chooser are replaced by hooks set inside each
// test, and cleanup clears both after every test. OpensOnce uses fanotify to let a file open once
// and then refuse it, so addedFileIsLetGo can check how each way copes and that no descriptor
// stays open.
const QString kLimit = QStringLiteral("Some files cannot be added as the maximum limit (128 files) exceed.\n"
                                      "Excluded files can be added by Clicking \"Add Images\" Button");
// The trailing spaces are part of the shown text, so the exact comparison needs them.
const QString kNotAnImage = QStringLiteral("This is not a valid Image file.\nPlease select a valid Image file     ");

// Expected message for a file listed already; only the file name, not its folder, goes inside the
// quotes.
ShownMessage Duplicate(const QString& name)
{
    return {u'"' + name + QStringLiteral("\" file already exists in the List"), kInformation};
}

// Callers pass the folder with a slash added, as the page shows it, so "/tmp/x" is expected as
// "/tmp/x/".
ShownMessage NoImagesIn(const QString& folder)
{
    return {QStringLiteral("No Images found in folder - ") + folder, kInformation};
}

// A plain message, unlike the duplicate and empty-folder ones; the full path follows on a second
// line.
ShownMessage CannotOpenImage(const QString& path)
{
    return {QStringLiteral("Unable to Open Image\n") + path, kPlain};
}

// The error text the control gives for a file it cannot read.
QString LoadError(const QString& path)
{
    CAxImage control;
    // The format comes from the suffix, so "damaged.png" is read as png; a nonzero result means it
    // loaded, and then an empty string is returned so callers can check isEmpty.
    const long loaded = control.LoadImageFile(path, control.GetFormatFromExtension(QFileInfo(path).suffix()));
    return loaded ? QString() : control.GetLastErrorText();
}

// A folder of files made for one test.
class Files {
public:
    // With no name this is the folder itself; otherwise the name joined under it, and the name may
    // hold subfolders such as "sub/inner.png".
    QString Path(const QString& name = {}) const { return name.isEmpty() ? m_dir.path() : m_dir.filePath(name); }
    // Defaults give a 4 x 3 PNG; format is the name of a Qt image writer.
    QString Image(const QString& name, int width = 4, int height = 3, const char* format = "PNG") const
    {
        // QVERIFY expands to a bare return, which won't compile in a function that returns a
        // value, so it sits in a void lambda; a failure is still recorded and the path still
        // returned.
        [&] {
            QVERIFY(QDir(m_dir.path()).mkpath(QFileInfo(name).path()));
            QVERIFY(MakeImage(Path(name), width, height, format));
        }();
        return Path(name);
    }
    // Writes raw bytes whatever the suffix, so "damaged.png" can be a file named as an image that
    // no decoder takes.
    QString File(const QString& name, const QByteArray& content = "not an image") const
    {
        [&] { QVERIFY(MakeFile(Path(name), content)); }();
        return Path(name);
    }
    // mkpath also makes parent folders and succeeds when the folder is there already, so images
    // can be written into it afterwards.
    QString Folder(const QString& name) const
    {
        [&] { QVERIFY(QDir(m_dir.path()).mkpath(name)); }();
        return Path(name);
    }
    // A name under which nothing can be opened: a link to a file that does not exist.
    QString Unopenable(const QString& name) const
    {
        // The link's target is never made, so a listing of the folder shows the name while any
        // open of it fails.
        [&] { QVERIFY(QFile::link(Path(QStringLiteral("nothing-here")), Path(name))); }();
        return Path(name);
    }
    // Images named n000.png, n001.png, ... in name order.
    QStringList Numbered(int count, const QString& prefix = QStringLiteral("n")) const
    {
        QStringList paths;
        // Zero-padded to three digits so name order matches number order, e.g. i = 7 gives
        // "n007.png"; each image is 1 x 1 to keep large counts quick.
        for (int i = 0; i < count; ++i)
            paths << Image(QStringLiteral("%1%2.png").arg(prefix).arg(i, 3, 10, QLatin1Char('0')), 1, 1);
        return paths;
    }

private:
    // QTemporaryDir removes the folder and all it holds when the Files object goes away, so each
    // test starts from an empty folder.
    QTemporaryDir m_dir;
};

// File names without their folders, in the same order, for comparing with the list's names.
QStringList NamesOf(const QStringList& paths)
{
    QStringList names;
    for (const QString& path : paths)
        names << QFileInfo(path).fileName();
    return names;
}

// Size column text: the byte count in decimal, read from disk after the file is written.
QString SizeOf(const QString& path)
{
    return QString::number(QFileInfo(path).size());
}

// Drops the files on the list's rows (or on the part of the list given) as a file manager would
// offering those actions, and lets the list take them. The action the list chose; Qt::IgnoreAction
// when it refused the drop.
Qt::DropAction DropUrls(CDropListCtrl* list, const QList<QUrl>& urls, Qt::DropActions actions = Qt::CopyAction,
                        QWidget* over = nullptr)
{
    // By default the events go to the list's viewport, where an item view takes its drops.
    QWidget* target = over ? over : list->viewport();
    QMimeData data;
    data.setUrls(urls);
    // All three events use the centre of the target, so they land on the same spot a real drag
    // would end on.
    const QPoint at = target->rect().center();
    // The list must accept the enter before it gets any move, so a refusal here ends the drop just
    // as a real drag would end.
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return Qt::IgnoreAction;
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    if (!move.isAccepted())
        return Qt::IgnoreAction;
    QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    // Lets anything queued while the drop was handled run before the caller looks at rows and
    // messages.
    QCoreApplication::processEvents();
    // dropAction is the action the list chose, which may differ from those offered, e.g. copy or
    // move offered gives copy.
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

// Each path becomes a local file URL, and only copy is offered.
Qt::DropAction DropFiles(CDropListCtrl* list, const QStringList& paths)
{
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    return DropUrls(list, urls);
}

// While alive, the file opens once and every later open is refused, as an on-access scanner may
// refuse it. Each way of adding opens the file twice (once for its length, once to load it), so
// this is how a file gets loaded and yet cannot be opened. Needs fanotify, that is, root.
class OpensOnce {
public:
    explicit OpensOnce(const QString& path)
        : m_fan(::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC | FAN_NONBLOCK, O_RDONLY | O_CLOEXEC))
    {
        // The mark asks for a permission event on every open of this one path; if either call
        // fails no thread starts and Works gives false.
        if (m_fan >= 0
            && ::fanotify_mark(m_fan, FAN_MARK_ADD, FAN_OPEN_PERM, AT_FDCWD, QFile::encodeName(path).constData()) == 0)
            m_answerer = std::thread([this] { Answer(); });
    }
    ~OpensOnce()
    {
        // m_stop is set before the join, or the answering loop would never end; its 20 ms poll
        // timeout bounds the wait.
        m_stop = true;
        if (m_answerer.joinable())
            m_answerer.join();
        if (m_fan >= 0)
            ::close(m_fan); // allows any open still waiting
    }
    OpensOnce(const OpensOnce&) = delete;
    OpensOnce& operator=(const OpensOnce&) = delete;

    // True only when both fanotify calls succeeded and the answering thread runs.
    bool Works() const { return m_answerer.joinable(); }
    // Opens refused so far; every open after the first counts.
    int Refused() const { return m_refused; }

private:
    void Answer()
    {
        // The 20 ms timeout makes the loop look at m_stop often; a timeout or an error just loops
        // again.
        pollfd ready{m_fan, POLLIN, 0};
        while (!m_stop) {
            if (::poll(&ready, 1, 20) <= 0)
                continue;
            // Aligned so the bytes can be read as event metadata; one read may carry several
            // events.
            alignas(fanotify_event_metadata) char buffer[4096];
            ssize_t length = ::read(m_fan, buffer, sizeof buffer);
            for (auto* event = reinterpret_cast<fanotify_event_metadata*>(buffer); FAN_EVENT_OK(event, length);
                 event = FAN_EVENT_NEXT(event, length)) {
                // The event's own descriptor is closed before the answer lets the open return, so
                // that the test never counts it.
                ::close(event->fd);
                // The first event sees 0 and is allowed, each later one sees 1 or more and is
                // denied, so Refused is the opens minus one.
                const bool allow = m_opens++ == 0;
                if (!allow)
                    ++m_refused;
                const fanotify_response answer{event->fd, allow ? __u32(FAN_ALLOW) : __u32(FAN_DENY)};
                (void)!::write(m_fan, &answer, sizeof answer);
            }
        }
    }

    // The fanotify descriptor, negative when fanotify_init failed; the constructor and destructor
    // check it.
    int m_fan;
    std::thread m_answerer;
    // Shared between the test thread and the answering thread, hence atomic.
    std::atomic<bool> m_stop = false;
    std::atomic<int> m_opens = 0;
    std::atomic<int> m_refused = 0;
};

// Used as a data column so one test body runs for each way of adding.
enum class Way { Folder, Chooser, Drop };

// Adds the file as a person would, by its folder (which holds nothing else), by the open-file
// chooser or by a drop.
void Add(AddFilesFixture& f, Way way, const QString& path)
{
    // For the folder way the browser returns the file's own folder, so the page sees whatever else
    // is there; the callers give it a folder holding only this file.
    switch (way) {
    case Way::Folder:
        SetBrowseFolderHook([&](const QString&, bool) { return QUrl::fromLocalFile(QFileInfo(path).path()); });
        f.Click(IDC_ADD_FOLDER);
        break;
    case Way::Chooser:
        SetOpenFileNamesHook([&](const QStringList&) { return QStringList{path}; });
        f.Click(IDC_ADD_IMAGES);
        break;
    case Way::Drop:
        DropFiles(f.List(), {path});
        break;
    }
}
} // namespace

// Each private slot is one test, and a slot with a _data twin runs once for each row added there.
class TestAddingFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls cleanup after each test function; clearing both hooks keeps a lambda that
    // captured a finished test's locals by reference from being called by the next one.
    void cleanup()
    {
        SetBrowseFolderHook({});
        SetOpenFileNamesHook({});
    }

    // Adding a folder

    void folderCancelled()
    {
        AddFilesFixture f;
        QStringList titles;
        // An empty URL is what the hook returns for a cancelled browser; the hook also records
        // each title it was asked with.
        SetBrowseFolderHook([&](const QString& title, bool allowNewFolder) {
            titles << title;
            // Same void-lambda wrapping as in Files, since this hook returns a QUrl; the page must
            // pass false for allowNewFolder.
            [&] { QVERIFY(!allowNewFolder); }();
            return QUrl();
        });
        f.Click(IDC_ADD_FOLDER);
        QCOMPARE(titles, QStringList{QStringLiteral("Please select a source folder")});
        QCOMPARE(f.List()->GetItemCount(), 0);
        QVERIFY(f.Messages().isEmpty());
    }

    void folderTakesItsImagesInNameOrder()
    {
        Files files;
        const QString jpg = files.Image(QStringLiteral("A.JPG"), 4, 5, "JPEG");
        const QString png = files.Image(QStringLiteral("b.png"), 2, 3);
        const QString dotted = files.Image(QStringLiteral("archive.tar.png"), 6, 7);
        const QString onlyExtension = files.Image(QStringLiteral(".png"), 1, 2);
        // Left out below: the jpe and jiff suffixes, no suffix, a bare trailing dot, the text
        // file, a folder named like an image and the image in a subfolder, so four rows remain.
        files.Image(QStringLiteral("photo.jpe"));
        files.Image(QStringLiteral("photo.jiff"));
        files.Image(QStringLiteral("noextension"));
        files.Image(QStringLiteral("endsindot."));
        files.File(QStringLiteral("notes.txt"));
        files.Folder(QStringLiteral("folder.png"));
        files.Image(QStringLiteral("sub/inner.png"));

        AddFilesFixture f;
        SetBrowseFolderHook([&](const QString&, bool) { return QUrl::fromLocalFile(files.Path()); });
        f.Click(IDC_ADD_FOLDER);

        QVERIFY(f.Messages().isEmpty());
        QCOMPARE(f.List()->GetItemCount(), 4);
        const QString folder = files.Path();
        // A name that is only ".png" still counts as having the png suffix.
        QCOMPARE(f.Row(0), (QStringList{".png", folder, SizeOf(onlyExtension), "png", "1 x 2"}));
        // A folder add shows the suffix in lower case, so "A.JPG" gets "jpg".
        QCOMPARE(f.Row(1), (QStringList{"A.JPG", folder, SizeOf(jpg), "jpg", "4 x 5"}));
        QCOMPARE(f.Row(2), (QStringList{"archive.tar.png", folder, SizeOf(dotted), "png", "6 x 7"}));
        QCOMPARE(f.Row(3), (QStringList{"b.png", folder, SizeOf(png), "png", "2 x 3"}));
    }

    void folderWithoutImages_data()
    {
        QTest::addColumn<QStringList>("images");
        QTest::addColumn<QStringList>("others");
        QTest::newRow("empty") << QStringList() << QStringList();
        QTest::newRow("only folders") << QStringList{"sub/a.png"} << QStringList();
        // gif is not taken from a folder, so b.gif is skipped like a.txt.
        QTest::newRow("no image extension") << QStringList() << QStringList{"a.txt", "b.gif"};
    }

    void folderWithoutImages()
    {
        QFETCH(QStringList, images);
        QFETCH(QStringList, others);
        Files files;
        for (const QString& name : images)
            files.Image(name);
        for (const QString& name : others)
            files.File(name);

        AddFilesFixture f;
        SetBrowseFolderHook([&](const QString&, bool) { return QUrl::fromLocalFile(files.Path()); });
        f.Click(IDC_ADD_FOLDER);
        QCOMPARE(f.List()->GetItemCount(), 0);
        QCOMPARE(f.Messages(), QList<ShownMessage>{NoImagesIn(files.Path() + u'/')});
    }

    void folderThatIsGone()
    {
        Files files;
        // The "gone" folder is never made; the page answers as it does for an empty folder.
        const QString gone = files.Path(QStringLiteral("gone"));
        AddFilesFixture f;
        SetBrowseFolderHook([&](const QString&, bool) { return QUrl::fromLocalFile(gone); });
        f.Click(IDC_ADD_FOLDER);
        QCOMPARE(f.Messages(), QList<ShownMessage>{NoImagesIn(gone + u'/')});
    }

    void folderKeepsDamagedAndSkipsUnopenable()
    {
        Files files;
        const QString damaged = files.File(QStringLiteral("a-damaged.png"), "\x89PNG broken");
        const QString unopenable = files.Unopenable(QStringLiteral("b-gone.png"));
        files.Image(QStringLiteral("c-good.png"), 3, 3);

        AddFilesFixture f;
        SetBrowseFolderHook([&](const QString&, bool) { return QUrl::fromLocalFile(files.Path()); });
        f.Click(IDC_ADD_FOLDER);
        // The unopenable file is reported and skipped, while the damaged one is listed without a
        // word.
        QCOMPARE(f.Messages(), QList<ShownMessage>{CannotOpenImage(unopenable)});
        QCOMPARE(f.Names(), (QStringList{"a-damaged.png", "c-good.png"}));
        // A file the control cannot read is still listed with its size from disk and a resolution
        // of 0 x 0.
        QCOMPARE(f.Row(0), (QStringList{"a-damaged.png", files.Path(), SizeOf(damaged), "png", "0 x 0"}));
    }

    void folderWhoseImagesAllFailToOpen()
    {
        Files files;
        const QString first = files.Unopenable(QStringLiteral("a.png"));
        const QString second = files.Unopenable(QStringLiteral("b.jpg"));
        AddFilesFixture f;
        SetBrowseFolderHook([&](const QString&, bool) { return QUrl::fromLocalFile(files.Path()); });
        f.Click(IDC_ADD_FOLDER);
        // Each failed open has its own message in name order, then the empty-folder message since
        // nothing was added.
        QCOMPARE(f.Messages(),
                 (QList<ShownMessage>{CannotOpenImage(first), CannotOpenImage(second), NoImagesIn(files.Path() + u'/')}));
    }

    void folderDuplicatesCompareLetterCase()
    {
        Files files;
        files.Image(QStringLiteral("a.png"));
        files.Image(QStringLiteral("b.png"));
        files.Image(QStringLiteral("c.png"));

        AddFilesFixture f;
        // Name and folder are both compared with their letter case, so only the first row matches:
        // B.png differs in name, and both c.png rows differ in folder.
        f.AddRow(QStringLiteral("a.png"), files.Path());                 // the same file
        f.AddRow(QStringLiteral("B.png"), files.Path());                 // another letter case
        f.AddRow(QStringLiteral("c.png"), files.Path().toUpper());       // folder in another case
        f.AddRow(QStringLiteral("c.png"), files.Path() + QStringLiteral("x")); // another folder
        SetBrowseFolderHook([&](const QString&, bool) { return QUrl::fromLocalFile(files.Path()); });
        f.Click(IDC_ADD_FOLDER);
        QCOMPARE(f.Messages(), QList<ShownMessage>{Duplicate(QStringLiteral("a.png"))});
        // Rows already there keep their order and new ones follow them.
        QCOMPARE(f.Names(), (QStringList{"a.png", "B.png", "c.png", "c.png", "b.png", "c.png"}));

        // All listed already: one message for each, and no word of an empty folder.
        f.Click(IDC_ADD_FOLDER);
        // Messages pile up across clicks, so the first is the one from the first click and three
        // duplicates follow it.
        QCOMPARE(f.Messages().size(), 4);
        QCOMPARE(f.Messages().mid(1), (QList<ShownMessage>{Duplicate("a.png"), Duplicate("b.png"), Duplicate("c.png")}));
        QCOMPARE(f.List()->GetItemCount(), 6);
    }

    void folderLimit_data()
    {
        QTest::addColumn<int>("images");
        QTest::addColumn<int>("rowsBefore");
        QTest::addColumn<bool>("limitMessage");
        QTest::newRow("128") << 128 << 0 << false;
        QTest::newRow("129") << 129 << 0 << true;
        // The limit counts the files of one add, not the rows in the list, so 3 rows plus 128
        // gives 131 with no message.
        QTest::newRow("128 after other rows") << 128 << 3 << false;
    }

    void folderLimit()
    {
        QFETCH(int, images);
        QFETCH(int, rowsBefore);
        QFETCH(bool, limitMessage);
        Files files;
        const QStringList paths = files.Numbered(images);

        AddFilesFixture f;
        for (int row = 0; row < rowsBefore; ++row)
            f.AddRow(QStringLiteral("old%1.png").arg(row), QStringLiteral("/elsewhere"));
        SetBrowseFolderHook([&](const QString&, bool) { return QUrl::fromLocalFile(files.Path()); });
        f.Click(IDC_ADD_FOLDER);

        QCOMPARE(f.Messages(), (limitMessage ? QList<ShownMessage>{{kLimit, kInformation}} : QList<ShownMessage>()));
        QCOMPARE(f.List()->GetItemCount(), rowsBefore + 128);
        // The first 128 in name order are kept, e.g. with 129 images n128.png is the one left out.
        QCOMPARE(f.Names().mid(rowsBefore), NamesOf(paths.mid(0, 128)));
    }

    void folderAfterTheLimit()
    {
        // Name order: 128 new images, one listed already, one that cannot be opened, one more new.
        Files files;
        files.Numbered(128, QStringLiteral("a"));
        files.Image(QStringLiteral("b-listed.png"));
        files.Unopenable(QStringLiteral("c-gone.png"));
        files.Image(QStringLiteral("d-new.png"));

        AddFilesFixture f;
        f.AddRow(QStringLiteral("b-listed.png"), files.Path());
        SetBrowseFolderHook([&](const QString&, bool) { return QUrl::fromLocalFile(files.Path()); });
        f.Click(IDC_ADD_FOLDER);
        // Past the 128th new image the listed file is still reported as a duplicate, the
        // unopenable one draws no message, and one limit message ends the add; 1 old row plus 128
        // gives 129.
        QCOMPARE(f.Messages(), (QList<ShownMessage>{Duplicate("b-listed.png"), {kLimit, kInformation}}));
        QCOMPARE(f.List()->GetItemCount(), 129);
    }

    // Adding from the open-file chooser

    void imagesChooserCancelled()
    {
        AddFilesFixture f;
        QList<QStringList> asked;
        SetOpenFileNamesHook([&](const QStringList& filters) {
            asked << filters;
            return QStringList();
        });
        f.Click(IDC_ADD_IMAGES);
        // The chooser is asked once, and the filter strings must match exactly, spacing included.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first(),
                 (QStringList{
                     "All Image Files(*.BMP,*.JPG,*.JPEG,*.JPE,*.JFIF,*.TIF,*.TIFF,*.PNG,*.ICO) "
                     "(*.BMP *.JPG *.JPEG *.JPE *.JFIF *.TIF *.TIFF *.PNG *.ICO)",
                     "Bitmap Files(*.BMP) (*.bmp)",
                     "JPEG(*.JPG,*.JPEG,*.JPE,*JIFF) (*.JPG *.JPEG *.JPE *JIFF)",
                     "TIFF(*.TIF,*.TIFF) (*.TIF *.TIFF)",
                     "PNG(*.PNG) (*.PNG)",
                     "ICO (*.ICO) (*.ICO)",
                     "All Files(*.*) (*)",
                 }));
        QCOMPARE(f.List()->GetItemCount(), 0);
        QVERIFY(f.Messages().isEmpty());
    }

    void imagesChosen_data()
    {
        QTest::addColumn<QStringList>("chosen"); // made as images, 5 x 4
        QTest::addColumn<QList<QStringList>>("rows"); // "@" stands for the folder; size left out
        QTest::newRow("one file") << QStringList{"Photo.JPG"}
                                  << QList<QStringList>{{"Photo.JPG", "@", "jpg", "5 x 4"}};
        QTest::newRow("several dots") << QStringList{"a.b.PNG"} << QList<QStringList>{{"a.b.PNG", "@", "png", "5 x 4"}};
        // An image without a suffix is still listed, with an empty type column.
        QTest::newRow("no extension") << QStringList{"picture"} << QList<QStringList>{{"picture", "@", "", "5 x 4"}};
        QTest::newRow("several, in the chooser's order")
            << QStringList{"z.png", "a.png", "m.JPG"}
            << QList<QStringList>{{"z.png", "@", "png", "5 x 4"}, {"a.png", "@", "png", "5 x 4"}, {"m.JPG", "@", "jpg", "5 x 4"}};
        QTest::newRow("several without extension")
            << QStringList{"one", "two.bmp"} << QList<QStringList>{{"one", "@", "", "5 x 4"}, {"two.bmp", "@", "bmp", "5 x 4"}};
    }

    void imagesChosen()
    {
        QFETCH(QStringList, chosen);
        QFETCH(QList<QStringList>, rows);
        Files files;
        const QString folder = files.Folder(QStringLiteral("pictures"));
        QStringList paths;
        for (const QString& name : chosen)
            paths << files.Image(QStringLiteral("pictures/") + name, 5, 4, name.endsWith(u'G') ? "JPEG" : "PNG");

        AddFilesFixture f;
        // This row shows that chosen files are appended after existing ones, so expected rows
        // start at 1.
        f.AddRow(QStringLiteral("old.png"), QStringLiteral("/elsewhere"));
        SetOpenFileNamesHook([&](const QStringList&) { return paths; });
        f.Click(IDC_ADD_IMAGES);

        QVERIFY(f.Messages().isEmpty());
        QCOMPARE(f.List()->GetItemCount(), 1 + rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            QStringList expected = rows[i];
            // "@" becomes the folder and the size goes in as the third column, so {"z.png", "@",
            // "png", "5 x 4"} becomes name, folder, size, type, resolution.
            expected.replaceInStrings(QStringLiteral("@"), folder);
            expected.insert(2, SizeOf(paths[i]));
            QCOMPARE(f.Row(1 + i), expected);
        }
    }

    void imagesDuplicatesDamagedAndUnopenable()
    {
        Files files;
        const QString a = files.Image(QStringLiteral("a.png"));
        const QString listed = files.Image(QStringLiteral("listed.png"));
        const QString damaged = files.File(QStringLiteral("damaged.png"), "\x89PNG broken");
        const QString b = files.Image(QStringLiteral("b.png"));
        const QString gone = files.Unopenable(QStringLiteral("gone.png"));
        const QString never = files.Image(QStringLiteral("never.png"));

        AddFilesFixture f;
        f.AddRow(QStringLiteral("listed.png"), files.Path());
        SetOpenFileNamesHook([&](const QStringList&) { return QStringList{a, listed, damaged, b, gone, never}; });
        f.Click(IDC_ADD_IMAGES);

        const QString loadError = LoadError(damaged);
        // A non-empty text makes sure the comparison below really checks the control's error.
        QVERIFY(!loadError.isEmpty());
        // Unlike a folder add, the chooser refuses the damaged file with the control's error, and
        // stops at the file it cannot open: never.png, chosen after it, gets no row.
        QCOMPARE(f.Messages(), (QList<ShownMessage>{Duplicate("listed.png"), {loadError, kPlain},
                                                    {QStringLiteral("Unable to Open File"), kPlain}}));
        QCOMPARE(f.Names(), (QStringList{"listed.png", "a.png", "b.png"}));
    }

    void imagesLimit_data()
    {
        QTest::addColumn<int>("images");
        QTest::addColumn<bool>("damagedFirst");
        QTest::addColumn<bool>("listedLast");
        QTest::addColumn<QList<ShownMessage>>("messages");
        const ShownMessage limit{kLimit, kInformation};
        QTest::newRow("128") << 128 << false << false << QList<ShownMessage>();
        QTest::newRow("129") << 129 << false << false << QList<ShownMessage>{limit};
        // A damaged file does not use up a place, so 128 good images still fit with only its error
        // shown; "?" is replaced in the test, as the file exists only then.
        QTest::newRow("a damaged file does not count") << 128 << true << false << QList<ShownMessage>{{"?", kPlain}};
        // Once 128 are added the listed file draws the limit message rather than a duplicate
        // message.
        QTest::newRow("a listed file after 128") << 128 << false << true << QList<ShownMessage>{limit};
    }

    void imagesLimit()
    {
        QFETCH(int, images);
        QFETCH(bool, damagedFirst);
        QFETCH(bool, listedLast);
        QFETCH(QList<ShownMessage>, messages);
        Files files;
        QStringList paths = files.Numbered(images);
        if (damagedFirst)
            paths.prepend(files.File(QStringLiteral("damaged.png"), "\x89PNG broken"));
        if (listedLast)
            paths.append(files.Image(QStringLiteral("listed.png")));

        AddFilesFixture f;
        if (listedLast)
            f.AddRow(QStringLiteral("listed.png"), files.Path());
        SetOpenFileNamesHook([&](const QStringList&) { return paths; });
        f.Click(IDC_ADD_IMAGES);

        for (ShownMessage& message : messages)
            if (message.text == u'?')
                message.text = LoadError(paths.first());
        QCOMPARE(f.Messages(), messages);
        // 128 new rows, plus the listed row when there is one.
        QCOMPARE(f.List()->GetItemCount(), 128 + (listedLast ? 1 : 0));
    }

    // Dropped files

    void dropFilters_data()
    {
        QTest::addColumn<QStringList>("dropped"); // made as PNG images unless they end in ".txt"
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QList<ShownMessage>>("messages");
        const QList<ShownMessage> notAnImage{{kNotAnImage, kInformation}};
        // A single refused file draws a message.
        QTest::newRow("one text file") << QStringList{"notes.txt"} << QStringList() << notAnImage;
        // With more than one file dropped, refused files are passed over without a message, even
        // when none is added.
        QTest::newRow("two refused files") << QStringList{"a.txt", "b.jfif"} << QStringList() << QList<ShownMessage>();
        QTest::newRow("refused among images") << QStringList{"a.jpg", "b.txt", "c.png"} << QStringList{"a.jpg", "c.png"}
                                              << QList<ShownMessage>();
        // jfif is refused from a drop although the chooser's filters name it.
        QTest::newRow("jfif") << QStringList{"photo.jfif"} << QStringList() << notAnImage;
        // jpe and jiff are taken from a drop, unlike from a folder, and the suffix is compared
        // without its letter case.
        QTest::newRow("jpe and jiff") << QStringList{"a.jpe", "b.JIFF"} << QStringList{"a.jpe", "b.JIFF"}
                                      << QList<ShownMessage>();
        // The suffix comes from the file name alone, so the dot in the folder name gives "picture"
        // none.
        QTest::newRow("no dot in a dotted folder") << QStringList{"my.pics/picture"} << QStringList() << notAnImage;
    }

    void dropFilters()
    {
        QFETCH(QStringList, dropped);
        QFETCH(QStringList, added);
        QFETCH(QList<ShownMessage>, messages);
        Files files;
        QStringList paths;
        for (const QString& name : dropped) {
            // For a plain name QFileInfo::path gives ".", and making that succeeds as the
            // temporary folder is there.
            files.Folder(QFileInfo(name).path());
            paths << (name.endsWith(QStringLiteral(".txt")) ? files.File(name) : files.Image(name));
        }

        AddFilesFixture f;
        DropFiles(f.List(), paths);
        QCOMPARE(f.Messages(), messages);
        QCOMPARE(f.Names(), added);
    }

    void dropKeepsTheLetterCase()
    {
        Files files;
        const QString beach = files.Image(QStringLiteral("Photos/Beach.JPG"), 8, 6, "JPEG");
        AddFilesFixture f;
        DropFiles(f.List(), {beach});
        QVERIFY(f.Messages().isEmpty());
        // A drop keeps the suffix's letter case in the type column, and the folder column is the
        // subfolder.
        QCOMPARE(f.Row(0), (QStringList{"Beach.JPG", files.Path(QStringLiteral("Photos")), SizeOf(beach), "JPG", "8 x 6"}));
    }

    void dropRefusals()
    {
        Files files;
        const QString listed = files.Image(QStringLiteral("listed.png"));
        const QString damaged = files.File(QStringLiteral("damaged.png"), "\x89PNG broken");
        const QString folder = files.Folder(QStringLiteral("folder.png"));
        const QString good = files.Image(QStringLiteral("good.png"));

        AddFilesFixture f;
        f.AddRow(QStringLiteral("listed.png"), files.Path());
        DropFiles(f.List(), {listed, damaged, folder, good});
        // A folder named like an image is refused with the control's error, just as the damaged
        // file is.
        QCOMPARE(f.Messages(), (QList<ShownMessage>{Duplicate("listed.png"), {LoadError(damaged), kPlain},
                                                    {LoadError(folder), kPlain}}));
        QCOMPARE(f.Names(), (QStringList{"listed.png", "good.png"}));

        // The same file again: refused each time, and listed once.
        DropFiles(f.List(), {good});
        DropFiles(f.List(), {good});
        // The first three messages come from the first drop.
        QCOMPARE(f.Messages().mid(3), (QList<ShownMessage>{Duplicate("good.png"), Duplicate("good.png")}));
        QCOMPARE(f.Names().count(QStringLiteral("good.png")), 1);
    }

    void dropOfAFileInTheRoot()
    {
        AddFilesFixture f;
        // A row with an empty folder matches a file directly under the root; the test never makes
        // that file, and only the duplicate message is expected.
        f.AddRow(QStringLiteral("tarnwick-test.png"), QString());
        DropFiles(f.List(), {QStringLiteral("/tarnwick-test.png")});
        QCOMPARE(f.Messages(), QList<ShownMessage>{Duplicate(QStringLiteral("tarnwick-test.png"))});
    }

    void dropHasNoLimit()
    {
        Files files;
        const QStringList paths = files.Numbered(130);
        AddFilesFixture f;
        for (int row = 0; row < 128; ++row)
            f.AddRow(QStringLiteral("old%1.png").arg(row), QStringLiteral("/elsewhere"));
        DropFiles(f.List(), paths);
        QVERIFY(f.Messages().isEmpty());
        // 128 rows already there plus 130 dropped gives 258, with no limit message.
        QCOMPARE(f.List()->GetItemCount(), 258);
    }

    void dropTakesALongPathWhole()
    {
        Files files;
        QString folder = QStringLiteral("long");
        // "long" is 4 characters and each added part 26, so the loop stops at 12 parts, 316
        // characters, the first length of at least 300.
        while (folder.size() < 300)
            folder += QStringLiteral("/a-rather-long-folder-name");
        files.Folder(folder);
        const QString image = files.Image(folder + QStringLiteral("/deep.png"), 2, 2);
        QVERIFY(image.size() > 300);

        AddFilesFixture f;
        DropFiles(f.List(), {image});
        QVERIFY(f.Messages().isEmpty());
        // The folder column holds the whole long folder and the name column only the leaf.
        QCOMPARE(f.Row(0), (QStringList{"deep.png", files.Path(folder), SizeOf(image), "png", "2 x 2"}));
    }

    void dropIsACopy_data()
    {
        QTest::addColumn<Qt::DropActions>("offered");
        QTest::addColumn<bool>("overHeader");
        QTest::addColumn<Qt::DropAction>("taken");
        QTest::newRow("copy") << Qt::DropActions(Qt::CopyAction) << false << Qt::CopyAction;
        QTest::newRow("copy or move") << (Qt::CopyAction | Qt::MoveAction) << false << Qt::CopyAction;
        // With only link offered the list takes link, and the row is still added.
        QTest::newRow("link") << Qt::DropActions(Qt::LinkAction) << false << Qt::LinkAction;
        // A move alone is refused, so the dropped file is never moved away.
        QTest::newRow("move only") << Qt::DropActions(Qt::MoveAction) << false << Qt::IgnoreAction;
        // The column header is part of the list.
        QTest::newRow("copy over the header") << Qt::DropActions(Qt::CopyAction) << true << Qt::CopyAction;
        QTest::newRow("copy or move over the header") << (Qt::CopyAction | Qt::MoveAction) << true << Qt::CopyAction;
        QTest::newRow("move only over the header") << Qt::DropActions(Qt::MoveAction) << true << Qt::IgnoreAction;
    }

    void dropIsACopy()
    {
        QFETCH(Qt::DropActions, offered);
        QFETCH(bool, overHeader);
        QFETCH(Qt::DropAction, taken);
        Files files;
        const QString image = files.Image(QStringLiteral("a.png"));
        AddFilesFixture f;
        // Over the header the events go to the header's own viewport rather than the list's.
        QWidget* over = overHeader ? f.List()->header()->viewport() : nullptr;
        QCOMPARE(DropUrls(f.List(), {QUrl::fromLocalFile(image)}, offered, over), taken);
        QCOMPARE(f.List()->GetItemCount(), taken == Qt::IgnoreAction ? 0 : 1);
        // Whatever was taken, the dropped file stays where it was.
        QVERIFY(QFileInfo::exists(image));
    }

    void dropOfWebAddressesIsRefused()
    {
        AddFilesFixture f;
        // A web address is no local file, so the drop is refused before any message.
        QCOMPARE(DropUrls(f.List(), {QUrl(QStringLiteral("https://example.org/a.png"))}), Qt::IgnoreAction);
        QVERIFY(f.Messages().isEmpty());
    }

    // No file stays open: the page reads an image's size and lets its file go, so that a removable
    // disk can be ejected while the wizard is open.

    void addedFileIsLetGo_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");  // Qt's writer; empty: bytes that are no image
        QTest::addColumn<bool>("opensOnce");     // a second open of the file is refused
        QTest::addColumn<QString>("resolution"); // as listed; empty: not listed
        QTest::addColumn<bool>("message");
        const QList<std::pair<const char*, Way>> ways = {{"folder", Way::Folder}, {"chooser", Way::Chooser},
                                                         {"drop", Way::Drop}};
        // Each coder reads the header its own way; BMP and ICO go through Qt.
        const QList<std::pair<const char*, const char*>> images = {
            {"a.png", "PNG"}, {"a.jpg", "JPEG"}, {"a.tif", "TIFF"}, {"a.bmp", "BMP"}, {"a.ico", "ICO"}};
        // Seven rows for each way (five images, one damaged file, one refused second open),
        // twenty-one in all.
        for (const auto& [wayName, way] : ways) {
            const bool folder = way == Way::Folder;
            for (const auto& [name, format] : images)
                QTest::addRow("%s, %s", wayName, name) << way << name << QByteArray(format) << false << "4 x 3" << false;
            // A file the control cannot read: the folder lists it all the same, the others refuse it.
            QTest::addRow("%s, damaged", wayName)
                << way << "damaged.png" << QByteArray() << false << (folder ? "0 x 0" : "") << !folder;
            // The folder and the chooser open the file for its length first, so their load is
            // refused; a drop loads first and then finds that the file does not open, and leaves it
            // out without a word.
            QTest::addRow("%s, opens once", wayName)
                << way << "a.png" << QByteArray("PNG") << true << (folder ? "0 x 0" : "") << (way == Way::Chooser);
        }
    }

    void addedFileIsLetGo()
    {
        QFETCH(Way, way);
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(bool, opensOnce);
        QFETCH(QString, resolution);
        QFETCH(bool, message);
        Files files;
        // An empty format means bytes that are no image.
        const QString path = format.isEmpty() ? files.File(name, "\x89PNG broken")
                                              : files.Image(name, 4, 3, format.constData());

        AddFilesFixture f;
        {
            // The optional keeps the scanner to this block, so its destructor stops the thread and
            // closes fanotify before the descriptors are checked; emplace returns the new object,
            // so Works is asked at once.
            std::optional<OpensOnce> scanner;
            if (opensOnce && !scanner.emplace(path).Works())
                QSKIP("refusing an open needs fanotify (root)");
            Add(f, way, path);
            if (opensOnce)
                QCOMPARE(scanner->Refused(), 1);
        }
        QCOMPARE(f.List()->GetItemCount(), resolution.isEmpty() ? 0 : 1);
        if (!resolution.isEmpty())
            QCOMPARE(f.Row(0), (QStringList{name, files.Path(), SizeOf(path), QFileInfo(name).suffix(), resolution}));
        QCOMPARE(f.Messages().size(), message ? 1 : 0);
        // Whatever became of it, the file is let go while the wizard stays open.
        QCOMPARE(OpenDescriptorsOf(path), QList<int>());
    }
};

// Builds a main that makes the application object Qt Test needs and runs each private slot as a
// test.
QTEST_MAIN(TestAddingFiles)
#include "tst_addingfiles.moc"
