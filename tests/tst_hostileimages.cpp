// The image-processing control under unusual and hostile files: valid oddities convert with the
// right pixels, memory is held to the budget, and a file written over after its load is caught.
#include "imaging/CImageControl.h"

#include "ImageFixtures.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// A picture with detail everywhere, so that a lost or repeated block shows in its pixels.
QImage Noise(int width, int height)
{
    // Blue comes from a fixed-seed xorshift state, and red and green are gradients along x and y.
    // Each run therefore draws the same picture with no flat areas.
    QImage image(width, height, QImage::Format_RGB32);
    quint32 state = 2463534242u;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The three shift-xor steps share one statement through the comma operator. Unsigned
            // arithmetic keeps the state within 32 bits.
            state ^= state << 13, state ^= state >> 17, state ^= state << 5;
            // x * 255 / width stays below 255: at width 96, x = 95 gives 24225 / 96, which is 252.
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, int(state & 0xFF)));
        }
    return image;
}

// The chunk is laid out as the big-endian length of the data alone, then the type and data, then a
// CRC taken over the type and data.
QByteArray PngChunk(const char* type, const QByteArray& data)
{
    QByteArray body = QByteArray(type, 4) + data;
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    chunk += body;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(Crc32(body), crc.data());
    return chunk + crc;
}

// The image as an 8-bit RGB PNG in Adam7's seven interlaced passes.
QByteArray InterlacedPng(const QImage& image)
{
    // The 13 header bytes hold width, height, bit depth, colour type, compression, filter and
    // interlace method. Compression and filter stay 0.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(image.width()), header.data());
    qToBigEndian<quint32>(quint32(image.height()), header.data() + 4);
    header[8] = 8;  // bits a sample
    header[9] = 2;  // RGB
    header[12] = 1; // Adam7
    struct Pass {
        int x, y, dx, dy;
    };
    // Each pass gives its first column and row and its steps across and down.
    const Pass passes[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                           {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    QByteArray raw;
    for (const Pass& pass : passes) {
        // A pass whose first column lies past the right edge has no scanlines. A pass whose first
        // row lies past the bottom gets none from the loop below.
        if (pass.x >= image.width())
            continue;
        for (int y = pass.y; y < image.height(); y += pass.dy) {
            // Every scanline of every pass starts with its own filter-type byte.
            raw += '\0'; // no filter
            for (int x = pass.x; x < image.width(); x += pass.dx) {
                const QRgb pixel = image.pixel(x, y);
                raw += char(qRed(pixel));
                raw += char(qGreen(pixel));
                raw += char(qBlue(pixel));
            }
        }
    }
    // qCompress puts the length ahead of the zlib stream.
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", header)
        + PngChunk("IDAT", qCompress(raw).mid(4)) + PngChunk("IEND", {});
}

// Where the entropy-coded data of the JPEG's first scan starts and ends.
std::pair<qsizetype, qsizetype> FirstScan(const QByteArray& jpeg)
{
    // The scan marker is followed by a big-endian length that counts its own two bytes, so the
    // data starts at scan + 2 + length. A marker is assumed to be present.
    const qsizetype scan = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
    const qsizetype start = scan + 2 + (quint8(jpeg[scan + 2]) << 8 | quint8(jpeg[scan + 3]));
    qsizetype end = start;
    // Inside the coded data, 0xFF followed by 0 is a stuffed byte and 0xFF followed by D0 to D7 is
    // a restart marker. Any other 0xFF pair ends the scan.
    while ((end = jpeg.indexOf('\xFF', end)) >= 0) {
        const quint8 next = quint8(jpeg[end + 1]);
        if (next != 0 && (next < 0xD0 || next > 0xD7))
            return {start, end};
        end += 2;
    }
    // If no ending marker turns up, the scan runs to the end of the bytes.
    return {start, jpeg.size()};
}

// What /proc says this process has open.
QStringList OpenFiles()
{
    QStringList targets;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    // Each entry under /proc/self/fd is a link to something the process holds open. System is
    // included so that links whose targets are not ordinary files are listed as well.
    for (const QString& fd : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        targets += QFile::symLinkTarget(descriptors.filePath(fd));
    return targets;
}

// The budget is counted in decimal megabytes: a budget of 8 becomes 8,000,000 bytes.
constexpr qint64 kMegabyte = 1000 * 1000;

} // namespace

// The fixture supplies the scratch folder and the load, save and file helpers. init makes a fresh
// folder before each test function runs, and cleanup removes it afterwards.
class TestHostileImages : public QObject, private ImageFolderFixture {
    Q_OBJECT

private Q_SLOTS:
    void init() { MakeFolder(); }
    void cleanup() { DropFolder(); }

    void unusualValidImagesConvert_data();
    void unusualValidImagesConvert();
    void jpegCutInsideItsScansIsDamaged_data();
    void jpegCutInsideItsScansIsDamaged();
    void memoryHeldToTheBudget_data();
    void memoryHeldToTheBudget();
    void budgetFollowsTheAddressSpaceLimit();
    void sourceWrittenOverAfterLoad_data();
    void sourceWrittenOverAfterLoad();
    void releaseLetsTheFileGo();
};

void TestHostileImages::unusualValidImagesConvert_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<bool>("halved");

    // Five variants, each whole and halved, make ten rows.
    for (const char* variant :
         {"JPEG without its end marker", "progressive JPEG without its end marker",
          "JPEG behind 5000 empty comments", "JPEG padded after its end", "interlaced PNG"})
        for (const bool halved : {false, true})
            QTest::addRow("%s, %s", variant, halved ? "halved" : "whole") << variant << halved;
}

void TestHostileImages::unusualValidImagesConvert()
{
    QFETCH(QString, variant);
    QFETCH(bool, halved);

    // The same picture in a plain file and in the unusual one must give the same pixels.
    const QImage picture = Noise(96, 64);
    const bool png = variant.contains("PNG");
    // The plain file is the reference in the same format: a plain PNG, a progressive JPEG or a
    // baseline JPEG at quality 90.
    const QByteArray plain =
        png ? Encoded(picture, "PNG") : variant.startsWith("progressive") ? ProgressiveJpeg(picture)
                                                                          : Encoded(picture, "JPEG", 90);
    QByteArray unusual;
    if (png)
        unusual = InterlacedPng(picture);
    else if (variant.contains("end marker"))
        unusual = plain.chopped(2);
    else if (variant.contains("comments"))
        unusual = WithSegmentsAhead(plain, Comment(2).repeated(5000));
    else
        unusual = plain + QByteArray(64 * 1024, '\0');
    const QString suffix = png ? "png" : "jpg";
    // This loads the bytes, halves the image when asked, saves it as PNG and reads the result
    // back. A load error gives a null image, which can never equal the reference.
    const auto converted = [&](const QString& name, const QByteArray& bytes) {
        const QString in = WriteBytes(name + "." + suffix, bytes);
        CImageControl control;
        if (!LoadError(control, in).isEmpty())
            return QImage();
        if (halved)
            control.Resize(48, 32, control.GetResizeOption());
        return Saved(control, name + "-out.png");
    };
    const QImage expected = converted("plain", plain);
    QVERIFY(!expected.isNull());
    QCOMPARE(converted("unusual", unusual), expected);
}

void TestHostileImages::jpegCutInsideItsScansIsDamaged_data()
{
    QTest::addColumn<bool>("progressive");

    QTest::newRow("baseline") << false;
    QTest::newRow("progressive, inside its first scan") << true;
}

void TestHostileImages::jpegCutInsideItsScansIsDamaged()
{
    QFETCH(bool, progressive);

    const QImage picture = Noise(96, 64);
    const QByteArray whole = progressive ? ProgressiveJpeg(picture) : Encoded(picture, "JPEG", 90);
    const auto [start, end] = FirstScan(whole);
    // The file is cut halfway through the first scan's data.
    const QString in = WriteBytes("cut.jpg", whole.left((start + end) / 2));
    CImageControl control;
    // The truncated file must load without error, so the damage only shows when the pixels are
    // written out.
    QCOMPARE(LoadError(control, in), QString());
    // Both a PNG target and a JPEG target must report the damage.
    for (const char* target : {"out.png", "out.jpg"}) {
        QVERIFY2(SaveError(control, Path(target)).contains("damaged"),
                 qPrintable(control.GetLastErrorText()));
    }
    // Only the input is left in the folder, so neither failed save left an output file behind.
    QCOMPARE(Entries(), QStringList{"cut.jpg"});
}

void TestHostileImages::memoryHeldToTheBudget_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("budgetMegabytes");
    QTest::addColumn<QString>("refusedAt"); // "load", "save" or empty

    // 2000 x 2000 pixels of 3 bytes are 12 MB.
    QTest::newRow("progressive JPEG: its coefficients")
        << "progressive.jpg" << "" << "out.png" << 8 << "load";
    QTest::newRow("progressive JPEG, within the budget")
        << "progressive.jpg" << "" << "out.png" << 64 << "";
    QTest::newRow("interlaced PNG: decoded whole") << "interlaced.png" << "" << "out.png" << 8
                                                   << "load";
    QTest::newRow("bitmap: Qt's whole picture") << "in.bmp" << "" << "out.png" << 8 << "load";
    QTest::newRow("quarter turn: the image held to turn it")
        << "baseline.jpg" << "turn" << "out.jpg" << 8 << "save";
    QTest::newRow("quarter turn after halving fits") << "baseline.jpg" << "halve turn"
                                                     << "out.jpg" << 8 << "";
    QTest::newRow("bitmap written whole") << "plain.png" << "" << "out.bmp" << 8 << "save";
    // What streams needs little memory, whatever the image's size.
    QTest::newRow("baseline JPEG streams") << "baseline.jpg" << "halve" << "out.jpg" << 1 << "";
    QTest::newRow("plain PNG streams") << "plain.png" << "" << "out.png" << 1 << "";
    QTest::newRow("TIFF streams") << "in.tif" << "" << "out.jpg" << 1 << "";
}

void TestHostileImages::memoryHeldToTheBudget()
{
    QFETCH(QString, source);
    QFETCH(QString, edit);
    QFETCH(QString, target);
    QFETCH(int, budgetMegabytes);
    QFETCH(QString, refusedAt);

    // The rows that write their own bytes use this picture too, except the TIFF, which gets 2000 *
    // 2000 * 3 bytes of 0x40.
    const QImage picture = Filled(2000, 2000, Qt::darkCyan, QImage::Format_RGB32);
    QString in;
    if (source == "progressive.jpg")
        in = WriteBytes(source, ProgressiveJpeg(picture));
    else if (source == "interlaced.png")
        in = WriteBytes(source, InterlacedPng(picture));
    else if (source == "in.tif")
        in = WriteBytes(source, Tiff(2000, 2000, 2, 3, QByteArray(2000 * 2000 * 3, '\x40')));
    else
        in = WriteImage(source, picture, qPrintable(QFileInfo(source).suffix()));

    CImageControl control;
    // SetMemoryBudget takes bytes.
    control.SetMemoryBudget(budgetMegabytes * kMegabyte);
    const QString loadError = LoadError(control, in);
    QString saveError;
    if (loadError.isEmpty()) {
        if (edit.contains("halve"))
            QVERIFY(control.Resize(1000, 1000, control.GetResizeOption()));
        if (edit.contains("turn"))
            QVERIFY(control.Rotate(90));
        saveError = SaveError(control, Path(target));
    }
    const QString refusal = refusedAt == "load" ? loadError : saveError;
    // The stage not named as the refusal must have no error. When no refusal is expected, both
    // stages are checked.
    QCOMPARE(refusedAt == "load" ? saveError : loadError, QString());
    if (refusedAt.isEmpty()) {
        QCOMPARE(saveError, QString());
        // A halving edit gives 1000 x 1000, and any other edit leaves 2000 x 2000.
        QCOMPARE(QImage(Path(target)).size(), edit.contains("halve") ? QSize(1000, 1000)
                                                                     : QSize(2000, 2000));
        return;
    }
    // The file name is escaped because a dot in it would otherwise match any character. The figure
    // in parentheses is the budget in megabytes.
    const QRegularExpression plain(
        QStringLiteral("^The image \"%1\" needs about \\d+ MB of memory to convert, more than "
                       "this computer allows \\(%2 MB\\)\\.$")
            .arg(QRegularExpression::escape(source))
            .arg(budgetMegabytes));
    QVERIFY2(plain.match(refusal).hasMatch(), qPrintable(refusal));
    // A refused conversion leaves no output file.
    QVERIFY(!QFile::exists(Path(target)));
}

void TestHostileImages::budgetFollowsTheAddressSpaceLimit()
{
    QVERIFY(CImageControl().GetMemoryBudget() > 0);
    // Physical memory is the page count times the page size. The default budget may use at most
    // half of it.
    const qint64 physical = qint64(::sysconf(_SC_PHYS_PAGES)) * ::sysconf(_SC_PAGE_SIZE);
    QVERIFY(CImageControl().GetMemoryBudget() <= physical / 2);

    rlimit saved {};
    QCOMPARE(::getrlimit(RLIMIT_AS, &saved), 0);
    rlimit tight = saved;
    // The soft address-space limit is lowered to at most 64 GiB, since 64 << 30 bytes is 64 GiB.
    // It is never raised above the limit already in force.
    tight.rlim_cur = std::min<rlim_t>(saved.rlim_cur, rlim_t(64) << 30);
    QCOMPARE(::setrlimit(RLIMIT_AS, &tight), 0);
    const qint64 budget = CImageControl().GetMemoryBudget();
    ::setrlimit(RLIMIT_AS, &saved);
    QVERIFY(budget <= qint64(tight.rlim_cur / 2));
}

void TestHostileImages::sourceWrittenOverAfterLoad_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("rewrite");
    QTest::addColumn<bool>("changed");

    QTest::newRow("another JPEG written in") << "in.jpg" << "other" << true;
    QTest::newRow("a JPEG bomb written in") << "in.jpg" << "bomb" << true;
    QTest::newRow("bytes added") << "in.jpg" << "longer" << true;
    QTest::newRow("cut short") << "in.jpg" << "shorter" << true;
    // Writing the same bytes back changes nothing that can be detected, so the save goes ahead.
    QTest::newRow("the same bytes again") << "in.jpg" << "same" << false;
    QTest::newRow("another PNG written in") << "in.png" << "other" << true;
    // The bitmap is saved once before it is written over, so a control that has already converted
    // must still notice the change.
    QTest::newRow("another bitmap, after a first save") << "in.bmp" << "other" << true;
}

void TestHostileImages::sourceWrittenOverAfterLoad()
{
    QFETCH(QString, source);
    QFETCH(QString, rewrite);
    QFETCH(bool, changed);

    const QByteArray format = QFileInfo(source).suffix().toLatin1();
    const QByteArray original = Encoded(Noise(64, 48), format.constData(), 90);
    const QString in = WriteBytes(source, original);
    CImageControl control;
    QCOMPARE(LoadError(control, in), QString());
    if (source.endsWith("bmp"))
        QCOMPARE(SaveError(control, Path("first.png")), QString());

    // Written into the same file, as `cat other > in` does: the open file sees the new bytes.
    QByteArray now = original;
    if (rewrite == "other")
        now = Encoded(Noise(80, 40), format.constData(), 90);
    else if (rewrite == "bomb")
        now = ClaimingSize(ProgressiveJpeg(Filled(8, 8, Qt::red)), 32000, 32000);
    else if (rewrite == "longer")
        now = original + QByteArray(100, '\0');
    else if (rewrite == "shorter")
        now = original.left(original.size() / 2);
    QFile file(in);
    // Truncating and writing keeps the same file rather than replacing it, so a descriptor already
    // open on it sees the new bytes.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(now), now.size());
    file.close();

    const QString error = SaveError(control, Path("out.png"));
    if (!changed) {
        QCOMPARE(error, QString());
        QCOMPARE(QImage(Path("out.png")).size(), QSize(64, 48));
        return;
    }
    // The message names the file as it is given in the row.
    QCOMPARE(error, QStringLiteral("The image \"%1\" was changed after it was loaded.").arg(source));
    QVERIFY(!QFile::exists(Path("out.png")));
}

void TestHostileImages::releaseLetsTheFileGo()
{
    const QString in = WriteImage("in.bmp", Filled(40, 30, Qt::green, QImage::Format_RGB32), "BMP");
    // The canonical path resolves links, so it matches the link targets that /proc reports.
    const QString canonical = QFileInfo(in).canonicalFilePath();
    CImageControl control;
    QCOMPARE(LoadError(control, in), QString());
    QCOMPARE(SaveError(control, Path("out.png")), QString());
    // After a save the control still holds the source open.
    QVERIFY(OpenFiles().contains(canonical));
    control.ReleaseImage();
    QVERIFY(!OpenFiles().contains(canonical));
    QCOMPARE(control.GetImageWidth(), 0L);
    // Once the image is released, a save reports that there is no image.
    QVERIFY(SaveError(control, Path("again.png")).contains("no image"));
}

QTEST_MAIN(TestHostileImages)
#include "tst_hostileimages.moc"
