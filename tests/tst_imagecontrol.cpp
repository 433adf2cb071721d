// The image-processing control: formats, operations, failures and the safety of saves.
#include "imaging/CAxImage.h"
#include "imaging/CImageControl.h"
#include "imaging/PendingFile.h"

#include "ImageFixtures.h"

#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cerrno>
#include <cmath>
#include <functional>
#include <optional>
#include <memory>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Tests for CImageControl, PendingFile and CAxImage. QtTest calls init before and cleanup after
// every test function, and does so for each data row. Each case therefore works in a folder set up
// by MakeFolder and removed by DropFolder, and the Entries() checks start from that folder.
class TestImageControl : public QObject, private ImageFolderFixture {
    Q_OBJECT

private Q_SLOTS:
    void init() { MakeFolder(); }
    void cleanup() { DropFolder(); }

    void formatCodes_data();
    void formatCodes();
    void roundTrip_data();
    void roundTrip();
    void loadJudgesByContent_data();
    void loadJudgesByContent();
    void nothingLoaded();
    void loadFailures_data();
    void loadFailures();
    void loadPermissionDenied();
    void damagedPixelsFailTheSaveAndLeaveNothing_data();
    void damagedPixelsFailTheSaveAndLeaveNothing();
    void saveRefusals_data();
    void saveRefusals();
    void saveIntoReadOnlyFolder();
    void failedWriteLeavesNothing_data();
    void failedWriteLeavesNothing();
    void pendingFileNeverReplaces();
    void pendingFileNamelessUntilCommitted();
    void folderTurnedReadOnlyDuringSave();
    void flipsAndQuarterTurns_data();
    void flipsAndQuarterTurns();
    void freeRotation_data();
    void freeRotation();
    void adjustLight_data();
    void adjustLight();
    void colorize_data();
    void colorize();
    void resize_data();
    void resize();
    void resizeKeepsColoursAndAlpha();
    void shrinkOnLoadGivesExactSize();
    void exifOrientationAppliedOnLoad();
    void jpegQuality();
    void iccProfileKept();
    void deepAndCmykImagesSaved_data();
    void deepAndCmykImagesSaved();
    void alphaFlattenedOntoWhite_data();
    void alphaFlattenedOntoWhite();
    void iconGivesItsLargestImage();
    void iconListsItsPicturesOwnSize();
    void bitmapsBeyondSixteenThousandPixels();
    void writerRefusalIsNotDamage();
    void pathSwappedAfterLoad_data();
    void pathSwappedAfterLoad();
    void refusedEditsSayWhy_data();
    void refusedEditsSayWhy();
    void shrinkOnLoadKeepsQuality_data();
    void shrinkOnLoadKeepsQuality();
    void turnedJpegResizedUpright();
    void instancesOnTwoThreads();
    void windowForwardsToControl();
};

// Each row pairs an extension with the canonical spelling whose code it must share. Letter case
// never matters. Unknown rows expect code 0, the value saveRefusals passes to force a refusal.
void TestImageControl::formatCodes_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("sameAs");
    QTest::addColumn<bool>("known");

    // All seven JPEG spellings, including the upper-case "JIFF", must map to the one code that
    // "jpg" gets.
    for (const char* jpeg : {"jpg", "JPG", "jpeg", "Jpeg", "jpe", "jfif", "JIFF"})
        QTest::newRow(jpeg) << jpeg << "jpg" << true;
    QTest::newRow("tif") << "tif" << "tiff" << true;
    QTest::newRow("TIFF") << "TIFF" << "tiff" << true;
    QTest::newRow("Png") << "Png" << "png" << true;
    QTest::newRow("BMP") << "BMP" << "bmp" << true;
    QTest::newRow("Ico") << "Ico" << "ico" << true;
    // A leading dot, a bare prefix ("pn"), a longer word ("jpgx"), the empty string and formats
    // outside the five must all come back as 0. The row name quotes the extension so that the
    // empty row still gets a visible name.
    for (const char* unknown : {"", "gif", "webp", "jpgx", ".jpg", "pn"})
        QTest::newRow(qPrintable(QStringLiteral("unknown '%1'").arg(unknown))) << unknown << ""
                                                                               << false;
}

void TestImageControl::formatCodes()
{
    QFETCH(QString, extension);
    QFETCH(QString, sameAs);
    QFETCH(bool, known);

    CImageControl control;
    // The answer depends only on the text passed in. No image needs to be loaded for it.
    const long code = control.GetFormatFromExtension(extension);
    if (!known) {
        QCOMPARE(code, 0L);
        return;
    }
    // A known extension must give a nonzero code, and that code must equal its canonical
    // spelling's code. For example, "JPG" and "jpg" must give the same code.
    QVERIFY(code != 0);
    QCOMPARE(code, control.GetFormatFromExtension(sameAs));
    // Each format has its own code.
    QSet<long> codes;
    // This runs for every known row. Five distinct entries in the set prove that no two of the
    // five formats share a code.
    for (const char* ext : {"bmp", "jpg", "tiff", "png", "ico"})
        codes.insert(control.GetFormatFromExtension(ext));
    QCOMPARE(codes.size(), 5);
}

void TestImageControl::roundTrip_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");

    // Five sources times four targets make 20 rows. The added ico-to-ico row is the only one that
    // writes an icon.
    for (const char* source : {"bmp", "jpg", "tif", "png", "ico"}) {
        for (const char* target : {"bmp", "jpeg", "tiff", "png"})
            QTest::addRow("%s to %s", source, target) << source << target;
    }
    QTest::newRow("ico to ico") << "ico" << "ico";
}

void TestImageControl::roundTrip()
{
    QFETCH(QString, source);
    QFETCH(QString, target);

    // Large colour fields, so that JPEG's blocks leave the probed pixels alone.
    QImage picture(48, 32, QImage::Format_RGB32);
    // The top-left 24 x 16 quarter is red and the rest is blue. The probes at (4,4) and (40,26)
    // sit inside each field, well away from the boundary.
    picture.fill(kBlue);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            picture.setPixel(x, y, kRed);
    // The source file is written in the row's own format under a matching name, for example
    // "in.tif" in TIFF.
    const QString in = WriteImage("in." + source, picture, qPrintable(source));

    CImageControl control;
    // The size must survive the load unchanged: 48 x 32, whatever the source format.
    QVERIFY(control.LoadImageFile(in, Code(control, in)));
    QCOMPARE(control.GetImageWidth(), 48L);
    QCOMPARE(control.GetImageHeight(), 32L);

    const QString out = Path("out." + target);
    // An empty string from SaveError is the success case. The control's own error text must also
    // be empty after a successful save.
    QCOMPARE(SaveError(control, out), QString());
    QVERIFY(control.GetLastErrorText().isEmpty());

    // Read back by the control and, independently, by Qt, which must see the named format.
    CImageControl reader;
    // A second, fresh control must be able to load what the first one wrote.
    QVERIFY(reader.LoadImageFile(out, Code(reader, out)));
    QCOMPARE(reader.GetImageWidth(), 48L);
    QCOMPARE(reader.GetImageHeight(), 32L);
    QImageReader qt(out);
    // Qt is told to judge the file by its bytes, so the extension cannot satisfy the format check
    // by itself.
    qt.setDecideFormatFromContent(true);
    QByteArray seen = qt.format();
    // Qt may report JPEG as "jpg" and TIFF as "tif". Both are mapped to the spellings used in the
    // target column before comparing.
    if (seen == "jpg")
        seen = "jpeg";
    if (seen == "tif")
        seen = "tiff";
    QCOMPARE(QString::fromLatin1(seen), target);
    const QImage written = qt.read();
    // The tolerance of 8 leaves room for JPEG's lossy coding on the jpeg rows.
    QVERIFY(Near(written.pixel(4, 4), kRed, 8));
    QVERIFY(Near(written.pixel(40, 26), kBlue, 8));
}

void TestImageControl::loadJudgesByContent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");

    // In every row the extension, or the lack of one, disagrees with the format actually written.
    // A load that trusted the name would fail.
    QTest::newRow("PNG named .jpg") << "picture.jpg" << QByteArray("PNG");
    QTest::newRow("JPEG named .png") << "picture.png" << QByteArray("JPEG");
    QTest::newRow("BMP named .tif") << "picture.tif" << QByteArray("BMP");
    QTest::newRow("TIFF without extension") << "picture" << QByteArray("TIFF");
    QTest::newRow("ICO named .gif") << "picture.gif" << QByteArray("ICO");
    // Brackets and colons are part of the name, never options, frames or formats.
    QTest::newRow("BMP named like a frame") << "shot.bmp[1]" << QByteArray("BMP");
    QTest::newRow("ICO named like a format") << "png:shot.ico" << QByteArray("ICO");
    QTest::newRow("JPEG named with options") << "shot[shrink=2].jpg" << QByteArray("JPEG");
}

void TestImageControl::loadJudgesByContent()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);

    // The real picture is green and 20 x 10. Both the size and the colour are checked below.
    const QString in = WriteImage(name, Filled(20, 10, Qt::green), format.constData());
    // A different picture under the name with its decorations taken off.
    WriteImage("shot.bmp", Filled(5, 5, Qt::red), "BMP");
    WriteImage("shot.ico", Filled(5, 5, Qt::red), "ICO");
    WriteImage("shot.jpg", Filled(5, 5, Qt::red), "JPEG");
    CImageControl control;
    QCOMPARE(LoadError(control, in), QString());
    QCOMPARE(control.GetImageWidth(), 20L);
    QCOMPARE(control.GetImageHeight(), 10L);
    const QString out = Path("out.png");
    // Re-saving as PNG and probing (5,5) confirms that the green pixels came through, not only the
    // size.
    QVERIFY(control.SaveImageFile(out, Code(control, out)));
    QVERIFY(Near(QImage(out).pixel(5, 5), kGreen, 8));
}

void TestImageControl::nothingLoaded()
{
    // With nothing loaded, the size reads 0 x 0 and every edit returns false.
    CImageControl control;
    QCOMPARE(control.GetImageWidth(), 0L);
    QCOMPARE(control.GetImageHeight(), 0L);
    QVERIFY(!control.FlipHorizontal());
    QVERIFY(!control.Resize(10, 10, control.GetResizeOption()));
    const QString out = Path("out.png");
    // The save returns 0 with an error naming "no image". The final check shows that the folder is
    // still empty.
    QCOMPARE(control.SaveImageFile(out, Code(control, out)), 0L);
    QVERIFY(control.GetLastErrorText().contains("no image"));
    QVERIFY(Entries().isEmpty());
}

void TestImageControl::loadFailures_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("expected");

    // Each fixture is built under the same name "image.jpg" in loadFailures. The expected text is
    // a fragment that the error message must contain.
    QTest::newRow("missing") << "missing" << "does not exist";
    QTest::newRow("dangling link") << "dangling link" << "does not exist";
    QTest::newRow("folder") << "folder" << "is a folder";
    QTest::newRow("named pipe") << "named pipe" << "is not an image file";
    QTest::newRow("empty") << "empty" << "is empty";
    QTest::newRow("text") << "text" << "not an image this program can read";
    QTest::newRow("JPEG signature, then garbage") << "garbage jpeg" << "damaged";
    QTest::newRow("PNG cut inside its header") << "cut png" << "damaged";
    QTest::newRow("bitmap with no size") << "zero bmp" << "damaged";
    // "too large" is for sizes past the control's limit. "damaged" is for headers that contradict
    // themselves or the bytes that follow.
    QTest::newRow("JPEG claiming 50000 x 50000") << "bomb jpeg" << "too large";
    QTest::newRow("bitmap claiming 100000 x 100000") << "bomb bmp" << "too large";
    // Sizes within the limit, in files far too small to hold them: refused before decoding.
    QTest::newRow("baseline JPEG of 1 kB claiming 32000 x 32000") << "claim jpeg" << "damaged";
    QTest::newRow("progressive JPEG of 1 kB claiming 32000 x 32000")
        << "claim progressive jpeg" << "damaged";
    QTest::newRow("PNG of 1 kB claiming 30000 x 30000") << "claim png" << "damaged";
    QTest::newRow("bitmap cut short") << "cut bmp" << "damaged";
    QTest::newRow("icon listing 16 x 16 for a PNG of 40000 x 40000") << "bomb ico" << "too large";
    QTest::newRow("icon whose PNG claims 20000 x 20000 in 1 kB") << "claim ico" << "damaged";
    // The claim is measured against the scan data alone, however much else the file holds.
    QTest::newRow("the progressive claim, padded with 2 MB after its end")
        << "claim padded" << "damaged";
    QTest::newRow("the progressive claim, behind 2 MB of comments") << "claim behind comments"
                                                                     << "damaged";
    QTest::newRow("the progressive claim, behind 4100 empty comments")
        << "claim behind empty comments" << "damaged";
    // Sides past what the image library can address, in small files and in whole ones.
    QTest::newRow("run-length bitmap of 10000001 x 1 in 1 kB") << "long rle bmp" << "too large";
    QTest::newRow("24-bit bitmap of 10000001 x 1 with all its pixels") << "long bmp"
                                                                       << "too large";
    QTest::newRow("icon whose PNG is 10000001 x 1") << "long ico" << "too large";
    // Crafted numbers that would overflow a product of the header's fields.
    QTest::newRow("bitmap of 2147483647 x 2147483647 at depth 65535") << "depth bmp"
                                                                       << "damaged";
    QTest::newRow("bitmap of 2147483647 x 2147483647 at 32 bits") << "huge bmp" << "too large";
    QTest::newRow("icon whose PNG claims 4294967295 x 4294967295") << "huge ico" << "damaged";
    // Valid, but beyond the bitmap reader: the limit is named, the file is not called damaged.
    QTest::newRow("1-bit bitmap of 16384 x 16385") << "tall bmp"
                                                   << "at most 268435456 pixels (16384 x 16384)";
}

void TestImageControl::loadFailures()
{
    QFETCH(QString, fixture);
    QFETCH(QString, expected);

    // Every fixture lands at "image.jpg" whatever its content. The error must quote that bare
    // name.
    QString path = Path("image.jpg");
    const QImage small = Filled(8, 8, Qt::red, QImage::Format_RGB32);
    if (fixture == "dangling link") {
        // The link points at "gone.jpg", which is never created, so the link dangles.
        QVERIFY(QFile::link(Path("gone.jpg"), path));
    } else if (fixture == "folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (fixture == "named pipe") {
        // A FIFO at the image's name: a directory entry that is not a regular file.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    } else if (fixture == "empty") {
        WriteBytes("image.jpg", {});
    } else if (fixture == "text") {
        WriteBytes("image.jpg", "just some words, no picture\n");
    } else if (fixture == "garbage jpeg") {
        // Four marker bytes followed by 200 filler bytes and no real image structure.
        WriteBytes("image.jpg", QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(200, '\x5A'));
    } else if (fixture == "cut png") {
        // The first 20 bytes of a valid PNG. The 8-byte signature and 8-byte chunk head leave only
        // 4 of the 13 header data bytes.
        WriteBytes("image.jpg", Encoded(Filled(8, 8, Qt::red), "PNG").left(20));
    } else if (fixture == "zero bmp" || fixture == "bomb bmp") {
        QByteArray bmp = Encoded(Filled(8, 8, Qt::red, QImage::Format_RGB32), "BMP");
        const qint32 side = fixture == "zero bmp" ? 0 : 100000;
        // In the standard BMP layout, the 14-byte file header is followed by the 4-byte info
        // header size. Offsets 18 and 22 therefore hold width and height as little-endian 32-bit
        // values, and both are set to 0 or 100000.
        qToLittleEndian<qint32>(side, bmp.data() + 18);
        qToLittleEndian<qint32>(side, bmp.data() + 22);
        WriteBytes("image.jpg", bmp);
    } else if (fixture == "bomb jpeg") {
        WriteBytes("image.jpg", ClaimingSize(Encoded(small, "JPEG"), 50000, 50000));
    } else if (fixture == "claim jpeg") {
        WriteBytes("image.jpg", ClaimingSize(Encoded(small, "JPEG"), 32000, 32000));
    } else if (fixture == "claim progressive jpeg") {
        WriteBytes("image.jpg", ClaimingSize(ProgressiveJpeg(small), 32000, 32000));
    } else if (fixture == "claim png") {
        WriteBytes("image.jpg", ClaimingPngSize(Encoded(small, "PNG"), 30000, 30000));
    } else if (fixture == "cut bmp") {
        // Dropping the last 100 bytes keeps the headers whole but leaves the pixel rows short.
        WriteBytes("image.jpg", Encoded(Filled(64, 64, Qt::red, QImage::Format_RGB32), "BMP").chopped(100));
    } else if (fixture == "bomb ico" || fixture == "claim ico" || fixture == "long ico"
               || fixture == "huge ico") {
        QByteArray icon = Icon({Filled(16, 16, Qt::red)});
        // The claimed width depends on the fixture: 40000, 20000, 10000001 or 0xFFFFFFFF. Only the
        // long fixture uses a height of 1.
        const quint32 width = fixture == "bomb ico" ? 40000
            : fixture == "claim ico"                ? 20000
            : fixture == "long ico"                 ? 10000001
                                                    : 0xFFFFFFFF;
        const quint32 height = fixture == "long ico" ? 1 : width;
        // The first 22 bytes are the 6-byte icon header plus one 16-byte directory entry, left as
        // written so the directory still lists 16 x 16. Only the embedded PNG after them gets the
        // claimed size.
        WriteBytes("image.jpg", icon.left(22) + ClaimingPngSize(icon.mid(22), width, height));
    } else if (fixture.startsWith("claim ")) {
        const QByteArray claim = ClaimingSize(ProgressiveJpeg(small), 32000, 32000);
        // 2 << 20 is 2097152 zero bytes after the end of the image data.
        if (fixture == "claim padded")
            WriteBytes("image.jpg", claim + QByteArray(2 << 20, '\0'));
        else if (fixture == "claim behind comments")
            WriteBytes("image.jpg", WithSegmentsAhead(claim, Comment(0xFFFF).repeated(32)));
        else
            WriteBytes("image.jpg", WithSegmentsAhead(claim, Comment(2).repeated(4100)));
    } else if (fixture == "long rle bmp") {
        // Runs of 255 black pixels, then the end of the bitmap.
        const QByteArray runs = QByteArray("\xFF\x00", 2).repeated(8) + QByteArray("\0\1", 2);
        // Eight runs of 255 cover 2040 pixels, against a declared width of 10000001.
        WriteBytes("image.jpg", BitmapHeader(10000001, 1, 8, 1) + runs);
    } else if (fixture == "long bmp") {
        const QByteArray header = BitmapHeader(10000001, 1, 24);
        // WriteSparse gives the file its full length. One 24-bit row of 10000001 pixels is
        // 30000003 bytes, and rounding up to a multiple of four gives (30000003 + 3) / 4 * 4 =
        // 30000004.
        WriteSparse("image.jpg", header, header.size() + (10000001 * 3 + 3) / 4 * 4);
    } else if (fixture == "depth bmp" || fixture == "huge bmp") {
        const quint16 depth = fixture == "depth bmp" ? 65535 : 32;
        WriteBytes("image.jpg", BitmapHeader(INT_MAX, INT_MAX, depth));
    } else if (fixture == "tall bmp") {
        const QByteArray header = BitmapHeader(16384, 16385, 1);
        // A 1-bit row of 16384 pixels is 2048 bytes, already a multiple of four. The pixel data is
        // therefore 2048 x 16385 = 33556480 bytes.
        WriteSparse("image.jpg", header, header.size() + 16384 / 8 * 16385);
    }

    CImageControl control;
    // A failed load also drops the image loaded before it.
    const QString good = WriteImage("good.png", Filled(4, 4, Qt::red), "PNG");
    QVERIFY(control.LoadImageFile(good, Code(control, good)));
    QCOMPARE(control.LoadImageFile(path, Code(control, path)), 0L);
    QVERIFY2(control.GetLastErrorText().contains(expected),
             qPrintable(control.GetLastErrorText()));
    QVERIFY(control.GetLastErrorText().contains("\"image.jpg\""));
    // Zero width and height after the failed load show that the good image loaded earlier is gone.
    QCOMPARE(control.GetImageWidth(), 0L);
    QCOMPARE(control.GetImageHeight(), 0L);
    const QString out = Path("out.png");
    // With nothing left to save, the save must also fail and create no out.png.
    QCOMPARE(control.SaveImageFile(out, Code(control, out)), 0L);
    QVERIFY(!QFile::exists(out));
}

void TestImageControl::loadPermissionDenied()
{
    // The superuser can read files regardless of mode bits, so the test would not fail where it
    // should.
    if (::geteuid() == 0)
        QSKIP("permissions do not bind the superuser");
    const QString in = WriteImage("locked.png", Filled(4, 4, Qt::red), "PNG");
    // Only the owner's write bit is left, so opening for reading is refused.
    QVERIFY(QFile::setPermissions(in, QFileDevice::WriteOwner));
    CImageControl control;
    QCOMPARE(control.LoadImageFile(in, Code(control, in)), 0L);
    // Note the capital "Permission denied" here, unlike the lower-case text the save error gives
    // in saveIntoReadOnlyFolder.
    QVERIFY(control.GetLastErrorText().contains("Permission denied"));
}

void TestImageControl::damagedPixelsFailTheSaveAndLeaveNothing_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("edit");

    // Three damaged sources times three edits. Each row then tries all four targets twice.
    for (const char* source : {"cut.jpg", "cut.png", "cut.tif"})
        for (const char* edit : {"none", "flip", "resize"})
            QTest::addRow("%s, %s", source, edit) << source << edit;
}

void TestImageControl::damagedPixelsFailTheSaveAndLeaveNothing()
{
    QFETCH(QString, source);
    QFETCH(QString, edit);

    // The header is whole, so the size is known; the pixels end half-way.
    QImage noise(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            noise.setPixel(x, y, qRgb(x * 4, y * 4, (x * y) & 0xFF));
    QByteArray whole;
    if (source.endsWith("tif")) {
        // RGB888 rows of 64 pixels are 192 bytes. Copying exactly 64 * 3 bytes per line builds a
        // plain 12288-byte block (64 x 64 x 3) for Tiff().
        const QImage packed = noise.convertToFormat(QImage::Format_RGB888);
        QByteArray rgb;
        for (int y = 0; y < 64; ++y)
            rgb += QByteArrayView(packed.constScanLine(y), 64 * 3);
        whole = Tiff(64, 64, 2, 3, rgb);
    } else {
        whole = Encoded(noise, qPrintable(QFileInfo(source).suffix()), 95);
    }
    // Only the first half of the encoded bytes is kept.
    const QString in = WriteBytes(source, whole.left(whole.size() / 2));

    for (const char* target : {"out.png", "out.jpg", "out.bmp", "out.tif"}) {
        // A fresh control per target means each target starts from its own load. The load succeeds
        // and reports width 64, so the damage only shows when the pixels are needed.
        CImageControl control;
        QVERIFY(control.LoadImageFile(in, Code(control, in)));
        QCOMPARE(control.GetImageWidth(), 64L);
        if (edit == "flip")
            control.FlipHorizontal();
        else if (edit == "resize")
            control.Resize(32, 32, control.GetResizeOption());
        const QString out = Path(target);
        // A second try must not save the part that was decoded the first time.
        for (int attempt = 0; attempt < 2; ++attempt) {
            // The same refusal is expected whether the image was left as loaded, flipped, or
            // resized to 32 x 32 beforehand.
            QCOMPARE(control.SaveImageFile(out, Code(control, out)), 0L);
            QVERIFY2(control.GetLastErrorText().contains("damaged"),
                     qPrintable(control.GetLastErrorText()));
        }
    }
    // After four targets times two attempts, the folder must hold nothing but the damaged source.
    QCOMPARE(Entries(), QStringList{source});
}

void TestImageControl::saveRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<long>("format");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("expected");

    // The codes come from throwaway controls because the rows are built before any test control
    // exists.
    const long png = CImageControl().GetFormatFromExtension("png");
    const long ico = CImageControl().GetFormatFromExtension("ico");
    QTest::newRow("unknown extension") << "out.gif" << 0L << ""
                                       << "cannot write files of the type \"gif\"";
    QTest::newRow("no extension") << "out" << 0L << "" << "cannot write files of the type \"\"";
    // A real code that belongs to a different format than the extension must also be refused.
    QTest::newRow("code of another format") << "out.jpg" << png << "" << "cannot write";
    // 99 is not a code GetFormatFromExtension returned, and it is refused like one.
    QTest::newRow("code nobody gave") << "out.png" << 99L << "" << "cannot write";
    // The shared source is 300 x 20, so its width alone exceeds the icon limit.
    QTest::newRow("icon over 256 pixels") << "out.ico" << ico << "" << "at most 256 x 256";
    QTest::newRow("folder missing") << "gone/out.png" << png << "" << "the folder does not exist";
    // The last three rows put a file, a folder or a dangling link at the target name. Each must be
    // refused as "already exists" and left as it was.
    QTest::newRow("file exists") << "out.png" << png << "file" << "already exists";
    QTest::newRow("folder of that name") << "out.png" << png << "folder" << "already exists";
    QTest::newRow("dangling link of that name") << "out.png" << png << "link" << "already exists";
}

void TestImageControl::saveRefusals()
{
    QFETCH(QString, name);
    QFETCH(long, format);
    QFETCH(QString, fixture);
    QFETCH(QString, expected);

    // The same 300 x 20 PNG serves every row.
    const QString in = WriteImage("in.png", Filled(300, 20, Qt::red), "PNG");
    const QString out = Path(name);
    const QByteArray precious("not ours to touch");
    if (fixture == "file")
        WriteBytes(name, precious);
    else if (fixture == "folder")
        QVERIFY(QDir().mkdir(out));
    else if (fixture == "link")
        QVERIFY(QFile::link(Path("nowhere"), out));
    // This snapshot is taken after the fixture is in place. A refused save must leave the listing
    // exactly as it is here.
    const QStringList before = Entries();

    CImageControl control;
    QVERIFY(control.LoadImageFile(in, Code(control, in)));
    // The row's format is passed raw instead of through Code(), so a mismatched or invented code
    // reaches the control unchanged.
    QCOMPARE(control.SaveImageFile(out, format), 0L);
    QVERIFY2(control.GetLastErrorText().contains(expected),
             qPrintable(control.GetLastErrorText()));
    // The message begins with "Cannot save" and the bare file name. For "gone/out.png" that name
    // is "out.png".
    QVERIFY(control.GetLastErrorText().startsWith("Cannot save \"" + QFileInfo(name).fileName()));
    QCOMPARE(Entries(), before);
    if (fixture == "file") {
        QFile kept(out);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), precious);
    }
    if (fixture == "link")
        QCOMPARE(QFileInfo(out).symLinkTarget(), Path("nowhere"));
}

void TestImageControl::saveIntoReadOnlyFolder()
{
    if (::geteuid() == 0)
        QSKIP("permissions do not bind the superuser");
    const QString in = WriteImage("in.png", Filled(4, 4, Qt::red), "PNG");
    QVERIFY(QDir().mkdir(Path("locked")));
    // Owner read and search only: the folder can be listed and entered, but nothing can be created
    // in it.
    QVERIFY(QFile::setPermissions(Path("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    CImageControl control;
    QVERIFY(control.LoadImageFile(in, Code(control, in)));
    // The format code is derived from the bare name, so it is the same PNG code a save into the
    // writable folder would use.
    QCOMPARE(control.SaveImageFile(Path("locked/out.png"), Code(control, "out.png")), 0L);
    QVERIFY(control.GetLastErrorText().contains("permission denied"));
    // Hidden entries are included in the check, so a leftover whose name starts with a dot would
    // also fail the test.
    QVERIFY(QDir(Path("locked")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void TestImageControl::failedWriteLeavesNothing_data()
{
    QTest::addColumn<QString>("target");

    for (const char* target : {"out.png", "out.jpg", "out.tif", "out.bmp"})
        QTest::newRow(target) << target;
}

void TestImageControl::failedWriteLeavesNothing()
{
    QFETCH(QString, target);

    // 256 x 256 pixels of pseudo-random colour keep every format's output far above the 4096-byte
    // cap set below.
    QImage noise(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            noise.setPixel(x, y, qRgb((x * 37) & 0xFF, (y * 91) & 0xFF, (x * y * 13) & 0xFF));
    const QString in = WriteImage("in.png", noise, "PNG");
    CImageControl control;
    QVERIFY(control.LoadImageFile(in, Code(control, in)));

    // A limit on the size of files this process writes makes every write past it fail, as a
    // full disk would.
    rlimit saved {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. Ignoring
    // the signal makes the write fail with EFBIG instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the saved limit can be restored
    // afterwards.
    small.rlim_cur = 4096;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit and signal handler are restored right after this call and before any check. A
    // failing QCOMPARE returns from the function and would otherwise leave the whole test process
    // unable to write.
    const long result = control.SaveImageFile(Path(target), Code(control, target));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(result, 0L);
    // The exact text is required. It is phrased as a size problem, not as damage or a generic
    // write failure.
    QCOMPARE(control.GetLastErrorText(),
             QStringLiteral("Cannot save \"%1\": the file would be too large.").arg(target));
    // The failed save leaves no part of out.* behind.
    QCOMPARE(Entries(), QStringList{"in.png"});
    // The image itself is unharmed: the next save succeeds.
    QVERIFY(control.SaveImageFile(Path(target), Code(control, target)));
}

void TestImageControl::pendingFileNeverReplaces()
{
    // Another program takes the name while the file is being written.
    const QString path = Path("out.png");
    // Each step below talks to the file only through Descriptor(). The target name is settled only
    // at Commit().
    PendingFile pending(path);
    QVERIFY(pending.Open());
    QCOMPARE(::write(pending.Descriptor(), "ours", 4), ssize_t(4));
    // A competing file now holds the name before the commit.
    WriteBytes("out.png", "theirs");
    QVERIFY(!pending.Commit());
    // Error() reports an errno value, here EEXIST for a name already taken.
    QCOMPARE(pending.Error(), EEXIST);
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("theirs"));
    // A single entry shows that the pending bytes were not left under any other name either.
    QCOMPARE(Entries(), QStringList{"out.png"});
}

void TestImageControl::pendingFileNamelessUntilCommitted()
{
    {
        // Until the commit the folder shows nothing, so a kill or a crash leaves nothing.
        PendingFile pending(Path("dropped.png"));
        QVERIFY(pending.Open());
        QCOMPARE(::write(pending.Descriptor(), "half", 4), ssize_t(4));
        // The data has been written, yet the folder still lists nothing.
        QVERIFY(Entries().isEmpty());
    }
    // The uncommitted PendingFile has been destroyed at the end of the block, and still nothing
    // appears.
    QVERIFY(Entries().isEmpty());

    PendingFile pending(Path("kept.png"));
    QVERIFY(pending.Open());
    QCOMPARE(::write(pending.Descriptor(), "whole", 5), ssize_t(5));
    QVERIFY(pending.Commit());
    QCOMPARE(Entries(), QStringList{"kept.png"});
    // The size is 5, exactly the five bytes written, so the commit published the file as written.
    QCOMPARE(QFileInfo(Path("kept.png")).size(), 5);
}

void TestImageControl::folderTurnedReadOnlyDuringSave()
{
    if (::geteuid() == 0)
        QSKIP("permissions do not bind the superuser");
    QVERIFY(QDir().mkdir(Path("run")));
    PendingFile pending(Path("run/out.png"));
    // The open happens while the folder is still writable, so the failure below comes only at
    // Commit().
    QVERIFY(pending.Open());
    QCOMPARE(::write(pending.Descriptor(), "data", 4), ssize_t(4));
    // The folder is made read and search only between the write and the commit.
    QVERIFY(QFile::setPermissions(Path("run"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QVERIFY(!pending.Commit());
    // The commit fails with EACCES and leaves no entry of any name in the folder.
    QCOMPARE(pending.Error(), EACCES);
    QVERIFY(QDir(Path("run")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    // Write permission is restored so that cleanup can remove the folder.
    QFile::setPermissions(Path("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                           | QFileDevice::ExeOwner);
}

void TestImageControl::flipsAndQuarterTurns_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("expected");

    // The source is "RGB/YCM".
    QTest::newRow("flip horizontally") << "FlipHorizontal" << "BGR/MCY";
    QTest::newRow("flip vertically") << "FlipVertical" << "YCM/RGB";
    QTest::newRow("Rotate180") << "Rotate180" << "MCY/BGR";
    QTest::newRow("rotate 90") << "90" << "YR/CG/MB";
    QTest::newRow("rotate 180") << "180" << "MCY/BGR";
    QTest::newRow("rotate 270") << "270" << "BM/GC/RY";
    QTest::newRow("rotate -90") << "-90" << "BM/GC/RY";
    QTest::newRow("rotate 450") << "450" << "YR/CG/MB";
    QTest::newRow("rotate 0") << "0" << "RGB/YCM";
    QTest::newRow("rotate 360") << "360" << "RGB/YCM";
}

void TestImageControl::flipsAndQuarterTurns()
{
    QFETCH(QString, operation);
    QFETCH(QString, expected);

    // Picture(kAsymmetric) supplies the 3 x 2 letter grid. No flip or turn maps it onto itself, so
    // each operation gives a distinct layout.
    const QImage result = Edited(Picture(kAsymmetric), [&](CImageControl& control) {
        if (operation == "FlipHorizontal")
            QVERIFY(control.FlipHorizontal());
        else if (operation == "FlipVertical")
            QVERIFY(control.FlipVertical());
        else if (operation == "Rotate180")
            QVERIFY(control.Rotate180());
        else
            QVERIFY(control.Rotate(operation.toFloat()));
    });
    QVERIFY(!result.isNull());
    // Quarter turns move pixels exactly: no colour in between.
    for (int y = 0; y < result.height(); ++y)
        for (int x = 0; x < result.width(); ++x)
            QCOMPARE(result.pixel(x, y) | 0xFF000000, ColourOf(Letters(result).split(u'/')[y][x]));
    QCOMPARE(Letters(result), expected);
}

void TestImageControl::freeRotation_data()
{
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<float>("degrees");

    QTest::newRow("45, opaque") << false << 45.0f;
    QTest::newRow("45, with alpha") << true << 45.0f;
    QTest::newRow("315, opaque") << false << 315.0f;
    // 315 and -45 describe the same turn, so both rows expect the mark on the left.
    QTest::newRow("-45, with alpha") << true << -45.0f;
}

void TestImageControl::freeRotation()
{
    QFETCH(bool, alpha);
    QFETCH(float, degrees);

    // A tall red bar with a blue mark at its top: after a turn by 45 degrees clockwise the mark
    // lies right of the centre, after a turn anticlockwise left of it.
    QImage bar = Filled(40, 100, Qt::red, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            bar.setPixel(x, y, kBlue);
    const QImage result = Edited(bar, [&](CImageControl& control) {
        // The turn must succeed and grow the canvas so no corner of the bar is cut off.
        QVERIFY(control.Rotate(degrees));
        // The whole turned image fits: 100 * sin 45 + 40 * cos 45 is about 99.
        QVERIFY(qAbs(control.GetImageWidth() - 99) <= 2);
        QVERIFY(qAbs(control.GetImageHeight() - 99) <= 2);
    });
    QVERIFY(!result.isNull());
    // The result keeps an alpha channel only if the source had one.
    QCOMPARE(result.hasAlphaChannel(), alpha);
    const QPoint centre(result.width() / 2, result.height() / 2);
    QVERIFY(Near(result.pixel(centre), kRed, 8));
    // Only exactly 45 counts as clockwise. The 315 and -45 rows both expect the anticlockwise
    // position.
    const bool clockwise = degrees == 45.0f;
    // The blue band's middle row is 10 pixels from the top, which is 40 above the bar's centre.
    // Turned 45 degrees, that offset becomes 40 x 0.7071, about 28 across and 28 up.
    const QPoint mark = centre + QPoint(clockwise ? 28 : -28, -28);
    QVERIFY(Near(result.pixel(mark), kBlue, 16));
    // The top-left and bottom-right corners lie outside the turned bar. They must be fully
    // transparent when there is alpha and white when opaque.
    for (const QPoint corner : {QPoint(0, 0), QPoint(result.width() - 1, result.height() - 1)}) {
        if (alpha)
            QCOMPARE(qAlpha(result.pixel(corner)), 0);
        else
            QVERIFY(Near(result.pixel(corner), kWhite, 2));
    }
}

void TestImageControl::adjustLight_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<int>("contrast");
    QTest::addColumn<QColor>("expected");

    // The rows fit contrast applied first as (v - 128) x (1 + c / 100) + 128, then brightness
    // added, then clamping to 0..255. Alpha is untouched.
    QTest::newRow("nothing") << QColor(10, 100, 200) << 0 << 0 << QColor(10, 100, 200);
    QTest::newRow("brighter") << QColor(10, 100, 200) << 50 << 0 << QColor(60, 150, 250);
    QTest::newRow("darker, clamped at 0") << QColor(10, 100, 200) << -50 << 0
                                          << QColor(0, 50, 150);
    QTest::newRow("brightest") << QColor(10, 100, 200) << 255 << 0 << QColor(255, 255, 255);
    // (100 - 128) x 1.5 + 128 = 86 and (160 - 128) x 1.5 + 128 = 176. Zero gives -64, which is
    // clamped to 0.
    QTest::newRow("contrast up") << QColor(100, 160, 0) << 0 << 50 << QColor(86, 176, 0);
    // A factor of 0.5 takes 0 to 64 and 255 to 191.5, read as 191, while 128 stays put.
    QTest::newRow("contrast down") << QColor(0, 255, 128) << 0 << -50 << QColor(64, 191, 128);
    // A factor of 0 sends every channel to 128.
    QTest::newRow("no contrast left") << QColor(0, 255, 40) << 0 << -100 << QColor(128, 128, 128);
    // Contrast first gives (100 - 128) x 1.5 + 128 = 86, then +20 = 106. Brightness first would
    // give 116, so this row fixes the order.
    QTest::newRow("both") << QColor(100, 100, 100) << 20 << 50 << QColor(106, 106, 106);
    QTest::newRow("alpha kept") << QColor(100, 100, 100, 77) << 50 << 0
                                << QColor(150, 150, 150, 77);
}

void TestImageControl::adjustLight()
{
    QFETCH(QColor, colour);
    QFETCH(int, brightness);
    QFETCH(int, contrast);
    QFETCH(QColor, expected);

    const QImage result = Edited(Filled(4, 4, colour), [&](CImageControl& control) {
        QVERIFY(control.AdjustLight(brightness, contrast));
    });
    QVERIFY(!result.isNull());
    const QRgb pixel = result.pixel(1, 1);
    // A tolerance of 1 absorbs rounding. On failure the actual pixel is printed in ARGB hex.
    QVERIFY2(Near(pixel, expected.rgba(), 1),
             qPrintable(QColor::fromRgba(pixel).name(QColor::HexArgb)));
}

void TestImageControl::colorize_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("saturation");
    QTest::addColumn<QColor>("expected");

    // Hue runs 0..100 round the whole wheel, so 0 and 100 are both red and 50 is cyan at 180
    // degrees. The rows fit HSL: lightness is kept and saturation is set. Grey 128 has lightness
    // about 0.502, so full saturation gives 255 and 1.
    QTest::newRow("mid-grey, red") << QColor(128, 128, 128) << 0 << 100 << QColor(255, 1, 1);
    QTest::newRow("mid-grey, hue 100 is red again") << QColor(128, 128, 128) << 100 << 100
                                                    << QColor(255, 1, 1);
    QTest::newRow("mid-grey, cyan") << QColor(128, 128, 128) << 50 << 100 << QColor(1, 255, 255);
    // Half saturation at lightness 0.502 gives about 0.751 and 0.253, that is 192 and 64.
    QTest::newRow("mid-grey, half saturation") << QColor(128, 128, 128) << 0 << 50
                                               << QColor(192, 64, 64);
    // (200, 40, 120) has HSL lightness (200 + 40) / 2 = 120, which is what remains once saturation
    // is 0.
    QTest::newRow("no saturation gives grey") << QColor(200, 40, 120) << 30 << 0
                                              << QColor(120, 120, 120);
    QTest::newRow("white stays white") << QColor(255, 255, 255) << 20 << 100
                                       << QColor(255, 255, 255);
    QTest::newRow("black stays black") << QColor(0, 0, 0) << 70 << 100 << QColor(0, 0, 0);
    // Pure red has lightness 0.5. Turning it to hue 50 keeps that lightness and gives full cyan.
    QTest::newRow("lightness kept") << QColor(255, 0, 0) << 50 << 100 << QColor(0, 255, 255);
    QTest::newRow("alpha kept") << QColor(128, 128, 128, 40) << 0 << 100
                                << QColor(255, 1, 1, 40);
}

void TestImageControl::colorize()
{
    QFETCH(QColor, colour);
    QFETCH(int, hue);
    QFETCH(int, saturation);
    QFETCH(QColor, expected);

    const QImage result = Edited(Filled(4, 4, colour), [&](CImageControl& control) {
        QVERIFY(control.Colorize(hue, saturation));
    });
    QVERIFY(!result.isNull());
    const QRgb pixel = result.pixel(1, 1);
    QVERIFY2(Near(pixel, expected.rgba(), 1),
             qPrintable(QColor::fromRgba(pixel).name(QColor::HexArgb)));
}

void TestImageControl::resize_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("expected");

    // Each row's expected size is the requested one, except that widths or heights below 1 become
    // 1.
    QTest::newRow("half") << QSize(200, 100) << QSize(100, 50) << QSize(100, 50);
    QTest::newRow("not proportional") << QSize(200, 100) << QSize(37, 91) << QSize(37, 91);
    QTest::newRow("odd thirds") << QSize(301, 199) << QSize(100, 66) << QSize(100, 66);
    QTest::newRow("five times") << QSize(33, 17) << QSize(165, 85) << QSize(165, 85);
    QTest::newRow("to one pixel") << QSize(50, 50) << QSize(1, 1) << QSize(1, 1);
    QTest::newRow("from one pixel") << QSize(1, 1) << QSize(9, 4) << QSize(9, 4);
    QTest::newRow("zero width is one") << QSize(50, 20) << QSize(0, 10) << QSize(1, 10);
    QTest::newRow("zero both") << QSize(50, 20) << QSize(0, 0) << QSize(1, 1);
    QTest::newRow("negative is one") << QSize(50, 20) << QSize(-5, 7) << QSize(1, 7);
}

void TestImageControl::resize()
{
    QFETCH(QSize, source);
    QFETCH(QSize, requested);
    QFETCH(QSize, expected);

    const QString in =
        WriteImage("in.jpg", Filled(source.width(), source.height(), Qt::gray), "JPEG");
    // Every row is run with option 0 and with the control's own resize option, each on a fresh
    // load.
    for (const long option : {0L, CImageControl().GetResizeOption()}) {
        CImageControl control;
        QVERIFY(control.LoadImageFile(in, Code(control, in)));
        QVERIFY(control.Resize(requested.width(), requested.height(), option));
        QCOMPARE(QSize(int(control.GetImageWidth()), int(control.GetImageHeight())), expected);
        // The option is part of the file name, so the two saves go to different names and do not
        // meet "already exists".
        const QString out = Path(QStringLiteral("out%1.png").arg(option));
        QVERIFY(control.SaveImageFile(out, Code(control, out)));
        // Read back independently, the file has the expected size, not just the control's reported
        // one.
        QCOMPARE(QImage(out).size(), expected);
    }
}

void TestImageControl::resizeKeepsColoursAndAlpha()
{
    // Transparent pixels must not darken their neighbours, and no pixels go missing.
    QImage image(40, 40, QImage::Format_ARGB32);
    // The left half is fully transparent and the right half opaque yellow.
    image.fill(Qt::transparent);
    for (int y = 0; y < 40; ++y)
        for (int x = 20; x < 40; ++x)
            image.setPixel(x, y, kYellow);
    const QImage result = Edited(image, [](CImageControl& control) {
        QVERIFY(control.Resize(17, 23, control.GetResizeOption()));
    });
    QCOMPARE(result.size(), QSize(17, 23));
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            const QRgb pixel = result.pixel(x, y);
            // Pixels with alpha above 64 must stay yellow once made opaque, with a tolerance of
            // 12. Mostly transparent edge pixels are skipped.
            if (qAlpha(pixel) > 64)
                QVERIFY2(Near(pixel | 0xFF000000, kYellow, 12),
                         qPrintable(QString::number(pixel, 16)));
        }
    }
    // Column 0 falls in the transparent half and column 16 in the yellow half, at mid height.
    QCOMPARE(qAlpha(result.pixel(0, 11)), 0);
    QCOMPARE(qAlpha(result.pixel(16, 11)), 255);
}

void TestImageControl::shrinkOnLoadGivesExactSize()
{
    const QString in = WriteImage("big.jpg", LeftHalfRed(1600, 1200), "JPEG");

    CImageControl control;
    QVERIFY(control.LoadImageFile(in, Code(control, in)));
    // 99 x 71 is neither a power-of-two fraction of 1600 x 1200 nor its aspect ratio. The size
    // must still come out exact.
    QVERIFY(control.Resize(99, 71, control.GetResizeOption()));
    QCOMPARE(control.GetImageWidth(), 99L);
    QCOMPARE(control.GetImageHeight(), 71L);
    // A resize after another operation works on the image as it stands.
    QVERIFY(control.FlipHorizontal());
    // Option 0 is used here, on an image that is no longer as the file holds it.
    QVERIFY(control.Resize(30, 20, 0));
    const QString out = Path("small.png");
    QVERIFY(control.SaveImageFile(out, Code(control, out)));
    const QImage small(out);
    QCOMPARE(small.size(), QSize(30, 20));
    // The flip moved the red half to the right, so (3,10) is blue and (26,10) is red.
    QVERIFY(Near(small.pixel(3, 10), kBlue, 12));
    QVERIFY(Near(small.pixel(26, 10), kRed, 12));
}

void TestImageControl::exifOrientationAppliedOnLoad()
{
    // Stored 40 x 20 with a red left half; orientation 6 asks for a quarter turn clockwise.
    const QString in = WriteBytes("turned.jpg", JpegWithOrientation(LeftHalfRed(40, 20), 6));

    CImageControl control;
    QVERIFY(control.LoadImageFile(in, Code(control, in)));
    // The stored 40 x 20 has become 20 x 40.
    QCOMPARE(control.GetImageWidth(), 20L);
    QCOMPARE(control.GetImageHeight(), 40L);
    const QString out = Path("upright.jpg");
    QVERIFY(control.SaveImageFile(out, Code(control, out)));
    // Upright in its pixels, and not turned a second time by a reader.
    CImageControl reader;
    // A fresh control loading the saved file must also see 20 x 40, not turn it again.
    QVERIFY(reader.LoadImageFile(out, Code(reader, out)));
    QCOMPARE(reader.GetImageWidth(), 20L);
    QCOMPARE(reader.GetImageHeight(), 40L);
    QFile written(out);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().contains(QByteArray("Exif\0\0", 6))); // the metadata kept
    QImageReader qt(out);
    // With auto-transform off, Qt returns the stored pixels as they are. Finding them 20 x 40
    // shows the turn is in the pixels themselves.
    qt.setAutoTransform(false);
    const QImage upright = qt.read();
    QCOMPARE(upright.size(), QSize(20, 40));
    // A clockwise quarter turn moves the left half to the top, so red is near the top and blue
    // near the bottom.
    QVERIFY(Near(upright.pixel(10, 5), kRed, 12));
    QVERIFY(Near(upright.pixel(10, 35), kBlue, 12));
}

void TestImageControl::jpegQuality()
{
    QImage noise(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            noise.setPixel(x, y, qRgb((x * 37) & 0xFF, (y * 91) & 0xFF, (x * y * 13) & 0xFF));
    const QString in = WriteImage("in.png", noise, "PNG");

    // Any failed step returns an empty array, which the non-empty check below catches.
    const auto saved = [&](const QString& name, std::optional<long> quality) {
        CImageControl control;
        if (!control.LoadImageFile(in, Code(control, in)))
            return QByteArray();
        if (quality)
            control.SetJpegQuality(*quality);
        const QString out = Path(name);
        if (!control.SaveImageFile(out, Code(control, out)))
            return QByteArray();
        QFile file(out);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray low = saved("q10.jpg", 10);
    const QByteArray high = saved("q95.jpg", 95);
    const QByteArray standard = saved("default.jpg", std::nullopt);
    QVERIFY(!low.isEmpty() && !high.isEmpty() && !standard.isEmpty());
    // A lower quality must give a smaller file and a higher quality a larger one, with the default
    // in between.
    QVERIFY(low.size() < standard.size());
    QVERIFY(standard.size() < high.size());
    // The default must match quality 75 byte for byte.
    QCOMPARE(standard, saved("q75.jpg", 75));
    // The quality stays for later saves, and other formats ignore it.
    CImageControl control;
    QVERIFY(control.LoadImageFile(in, Code(control, in)));
    control.SetJpegQuality(10);
    // A PNG save between the setting and the JPEG save must not reset the quality.
    QVERIFY(control.SaveImageFile(Path("a.png"), Code(control, "a.png")));
    QVERIFY(control.SaveImageFile(Path("again.jpg"), Code(control, "again.jpg")));
    // Same pixels at quality 10 give the same size as the earlier quality-10 file.
    QCOMPARE(QFileInfo(Path("again.jpg")).size(), qint64(low.size()));
}

void TestImageControl::iccProfileKept()
{
    QImage image = Filled(16, 16, QColor(200, 60, 30), QImage::Format_RGB32);
    // The source is tagged with the Display P3 colour space.
    image.setColorSpace(QColorSpace::DisplayP3);
    const QString in = WriteImage("p3.png", image, "PNG");
    CImageControl control;
    QVERIFY(control.LoadImageFile(in, Code(control, in)));
    for (const char* name : {"out.jpg", "out.png", "out.tif"}) {
        // One control saves three times under different names. Each file must read back tagged
        // Display P3.
        QVERIFY(control.SaveImageFile(Path(name), Code(control, name)));
        QCOMPARE(QImage(Path(name)).colorSpace(), QColorSpace(QColorSpace::DisplayP3));
    }
}

void TestImageControl::deepAndCmykImagesSaved_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");

    for (const char* source : {"deep.png", "cmyk.tif"})
        for (const char* target : {"out.bmp", "out.jpg", "out.tif", "out.png"})
            QTest::addRow("%s to %s", source, target) << source << target;
}

void TestImageControl::deepAndCmykImagesSaved()
{
    QFETCH(QString, source);
    QFETCH(QString, target);

    QString in;
    if (source == "deep.png") {
        // RGBA64 holds sixteen bits per channel. The top row is white and the bottom row black.
        QImage deep(8, 2, QImage::Format_RGBA64);
        deep.fill(QColor(255, 255, 255));
        for (int x = 0; x < 8; ++x)
            deep.setPixelColor(x, 1, QColor(0, 0, 0));
        in = WriteImage(source, deep, "PNG");
    } else {
        // Eight pixels of bare paper, then eight of full black ink.
        const QByteArray row = QByteArray(8 * 4, '\0') + QByteArray("\0\0\0\xFF", 4).repeated(8);
        in = WriteBytes(source, Tiff(16, 1, 5, 4, row));
    }
    CImageControl control;
    QCOMPARE(LoadError(control, in), QString());
    const QString out = Path(target);
    QCOMPARE(SaveError(control, out), QString());
    CImageControl reader;
    QVERIFY(reader.LoadImageFile(out, Code(reader, out)));
    const QImage written(out);
    QVERIFY(!written.isNull());
    // Paper stays light and full ink or black stays dark, whatever the format made of them.
    const QPoint light(3, 0);
    // The dark probe is on row 1 for the deep PNG and at x = 12 for the CMYK strip.
    const QPoint dark = source == "deep.png" ? QPoint(3, 1) : QPoint(12, 0);
    // qGray's weighted average must be above 200 for the light point and below 60 for the dark
    // one. On failure the pixel value is printed.
    QVERIFY2(qGray(written.pixel(light)) > 200,
             qPrintable(QString::number(written.pixel(light), 16)));
    QVERIFY2(qGray(written.pixel(dark)) < 60, qPrintable(QString::number(written.pixel(dark), 16)));
    if (source == "deep.png" && target == "out.png")
        QCOMPARE(written.depth(), 64); // sixteen bits a channel kept
}

void TestImageControl::alphaFlattenedOntoWhite_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("keepsAlpha");

    // JPEG and BMP rows expect alpha to be dropped. PNG, TIFF and ICO rows expect it kept.
    QTest::newRow("JPEG") << "out.jpg" << false;
    QTest::newRow("BMP") << "out.bmp" << false;
    QTest::newRow("PNG") << "out.png" << true;
    QTest::newRow("TIFF") << "out.tif" << true;
    QTest::newRow("ICO") << "out.ico" << true;
}

void TestImageControl::alphaFlattenedOntoWhite()
{
    QFETCH(QString, target);
    QFETCH(bool, keepsAlpha);

    // The left half is transparent and the right half opaque blue.
    QImage image = Filled(32, 32, Qt::transparent);
    for (int y = 0; y < 32; ++y)
        for (int x = 16; x < 32; ++x)
            image.setPixel(x, y, kBlue);
    // The source is an icon, so the alpha comes through an ICO load.
    const QString in = WriteImage("in.ico", image, "ICO");
    CImageControl control;
    QVERIFY(control.LoadImageFile(in, Code(control, in)));
    const QString out = Path(target);
    QCOMPARE(SaveError(control, out), QString());
    const QImage written(out);
    QCOMPARE(written.hasAlphaChannel(), keepsAlpha);
    if (keepsAlpha)
        QCOMPARE(qAlpha(written.pixel(4, 16)), 0);
    else
        QVERIFY(Near(written.pixel(4, 16), kWhite, 4));
    QVERIFY(Near(written.pixel(28, 16), kBlue, 8));
}

void TestImageControl::iconGivesItsLargestImage()
{
    const QString in = WriteBytes(
        "many.ico",
        Icon({Filled(16, 16, Qt::red), Filled(48, 40, Qt::green), Filled(32, 32, Qt::blue)}));
    CImageControl control;
    QCOMPARE(LoadError(control, in), QString());
    QCOMPARE(control.GetImageWidth(), 48L);
    QCOMPARE(control.GetImageHeight(), 40L);
    const QString out = Path("largest.ico");
    QCOMPARE(SaveError(control, out), QString());
    QImageReader qt(out);
    // Qt must read the output as an icon, not a PNG or bitmap under an .ico name.
    QCOMPARE(qt.format(), QByteArray("ico"));
    const QImage written = qt.read();
    QCOMPARE(written.size(), QSize(48, 40));
    QVERIFY(Near(written.pixel(10, 10), kGreen, 4));
}

void TestImageControl::iconListsItsPicturesOwnSize()
{
    // The directory says 16 x 16; the PNG inside is what a reader decodes.
    QByteArray icon = Icon({Filled(300, 200, Qt::green)});
    // Bytes 6 and 7 of an icon are the first directory entry's width and height. They are
    // overwritten to say 16 x 16.
    icon[6] = 16;
    icon[7] = 16;
    const QString in = WriteBytes("liar.ico", icon);
    CImageControl control;
    QCOMPARE(LoadError(control, in), QString());
    // The size comes from the decoded PNG, 300 x 200, not from the directory.
    QCOMPARE(control.GetImageWidth(), 300L);
    QCOMPARE(control.GetImageHeight(), 200L);
    const QImage written = Saved(control, "out.png");
    QCOMPARE(written.size(), QSize(300, 200));
    QVERIFY(Near(written.pixel(150, 100), kGreen, 4));
}

void TestImageControl::bitmapsBeyondSixteenThousandPixels()
{
    // One side is 30000, but the total is only 3000000 pixels, far below the 268435456 limit
    // tested in loadFailures.
    const QString in = WriteImage("wide.bmp", LeftHalfRed(30000, 100), "BMP");
    CImageControl control;
    QCOMPARE(LoadError(control, in), QString());
    QCOMPARE(control.GetImageWidth(), 30000L);
    QCOMPARE(SaveError(control, Path("copy.bmp")), QString());
    QCOMPARE(SaveError(control, Path("copy.png")), QString());
    for (const char* name : {"copy.bmp", "copy.png"}) {
        const QImage written(Path(name));
        QCOMPARE(written.size(), QSize(30000, 100));
        // A tolerance of 0: both lossless copies must keep the exact colours at both ends of the
        // row.
        QVERIFY(Near(written.pixel(10, 50), kRed, 0));
        QVERIFY(Near(written.pixel(29990, 50), kBlue, 0));
    }
}

void TestImageControl::writerRefusalIsNotDamage()
{
    const QString in = WriteImage("in.png", Filled(700, 10, Qt::red), "PNG");
    CImageControl control;
    QVERIFY(control.LoadImageFile(in, Code(control, in)));
    // The resize is allowed. Only JPEG's own side limit of 65500 stands in the way.
    QVERIFY(control.Resize(70000, 10, control.GetResizeOption()));
    // The message names JPEG's limit and the image's real size, and does not call the image
    // damaged.
    QCOMPARE(SaveError(control, Path("out.jpeg")),
             QStringLiteral("Cannot save \"out.jpeg\": JPEG holds images of at most 65500 x 65500 "
                            "pixels, and this image is 70000 x 10."));
    // The same image goes on into formats that hold it.
    QCOMPARE(SaveError(control, Path("out.png")), QString());
    QCOMPARE(SaveError(control, Path("out.bmp")), QString());
    QCOMPARE(QImage(Path("out.bmp")).size(), QSize(70000, 10));
    // The sorted listing shows no out.jpeg left from the refused save.
    QCOMPARE(Entries(), (QStringList{"in.png", "out.bmp", "out.png"}));
}

void TestImageControl::pathSwappedAfterLoad_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("swap");

    for (const char* format : {"jpg", "png", "tif", "bmp", "ico"})
        for (const char* swap : {"pipe", "other image"})
            QTest::addRow("%s, %s", format, swap) << format << swap;
}

void TestImageControl::pathSwappedAfterLoad()
{
    QFETCH(QString, format);
    QFETCH(QString, swap);

    // The source is green, 40 x 30, written in the row's format.
    const QString in = WriteImage("in." + format, Filled(40, 30, Qt::green, QImage::Format_RGB32),
                                  qPrintable(format));
    CImageControl control;
    QVERIFY(control.LoadImageFile(in, Code(control, in)));
    // The edit happens before the swap, so the pixels to save already exist.
    QVERIFY(control.Resize(20, 15, control.GetResizeOption()));

    // Another program puts something else under the name between the load and the save.
    const QString other = Path("other");
    if (swap == "pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(other).constData(), 0644), 0);
    else
        WriteImage("other", Filled(40, 30, Qt::red, QImage::Format_RGB32), qPrintable(format));
    // rename puts the pipe or the red image at the loaded file's name in one step.
    QCOMPARE(::rename(QFile::encodeName(other).constData(), QFile::encodeName(in).constData()), 0);

    // Green 20 x 15 output shows the save uses the loaded pixels and not the file now at that
    // name. A read-only open of a FIFO with no writer would block.
    const QImage written = Saved(control, "out.png");
    QCOMPARE(written.size(), QSize(20, 15));
    QVERIFY(Near(written.pixel(10, 7), kGreen, 8));
}

void TestImageControl::refusedEditsSayWhy_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("expected");

    QTest::newRow("resize past the pixel limit")
        << "resize" << "The image cannot be resized to 33000 x 33000 pixels: that is more than "
                       "this program can process.";
    QTest::newRow("turn by no number") << "nan" << "The image cannot be turned by nan degrees.";
}

void TestImageControl::refusedEditsSayWhy()
{
    QFETCH(QString, edit);
    QFETCH(QString, expected);

    const QString in = WriteImage("in.png", Filled(60, 40, Qt::red), "PNG");
    CImageControl control;
    QVERIFY(control.LoadImageFile(in, Code(control, in)));
    // nanf("") yields a quiet NaN. The expected message spells it "nan".
    const bool done = edit == "resize" ? control.Resize(33000, 33000, control.GetResizeOption())
                                       : control.Rotate(std::nanf(""));
    QVERIFY(!done);
    // The message is compared in full.
    QCOMPARE(control.GetLastErrorText(), expected);
    // The image is as it was, and the next edit clears the text.
    QCOMPARE(control.GetImageWidth(), 60L);
    // A successful edit must clear the text left by the refusal.
    QVERIFY(control.FlipHorizontal());
    QCOMPARE(control.GetLastErrorText(), QString());
}

void TestImageControl::shrinkOnLoadKeepsQuality_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    // 50% and 25% match power-of-two decode scales. 30% and 10% fall between them.
    QTest::newRow("50 %") << 320 << 240;
    QTest::newRow("25 %") << 160 << 120;
    QTest::newRow("30 %") << 192 << 144;
    QTest::newRow("10 %") << 64 << 48;
}

void TestImageControl::shrinkOnLoadKeepsQuality()
{
    QFETCH(int, width);
    QFETCH(int, height);

    // A photo-like picture: soft gradients with fine grain and a few sharp edges.
    QImage photo(640, 480, QImage::Format_RGB32);
    // A 32-bit xorshift generator with shifts 13, 17 and 5 gives repeatable grain.
    quint32 noise = 2463534242u;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
            // Grain adds 0..23 to every channel.
            const int grain = int(noise % 24);
            // An 80 x 60 checkerboard adds 40 to red and blue on alternate cells, giving sharp
            // edges.
            const int edge = ((x / 80 + y / 60) % 2) * 40;
            // Before grain, red spans 0..199 across, green 0..199 down, and blue 0..159 along the
            // diagonal, since 1118 x 160 / 1120 is 159.
            photo.setPixel(x, y, qRgb(std::clamp(x * 200 / 640 + grain + edge, 0, 255),
                                      std::clamp(y * 200 / 480 + grain, 0, 255),
                                      std::clamp((x + y) * 160 / 1120 + grain + edge, 0, 255)));
        }
    }
    const QString jpeg = WriteImage("photo.jpg", photo, "JPEG");
    // The same decoded pixels without a JPEG to shrink: the full-size reduction.
    CImageControl control;
    QVERIFY(control.LoadImageFile(jpeg, Code(control, jpeg)));
    // The decoded pixels are kept as a PNG. Resizing that copy cannot use any JPEG-specific path,
    // which makes it the reference.
    QCOMPARE(SaveError(control, Path("decoded.png")), QString());
    const auto reduced = [&](const QString& in, const QString& out) {
        CImageControl reducer;
        // Return values are ignored here. A failed step leaves a null image of size 0 x 0, which
        // the size checks below catch.
        reducer.LoadImageFile(in, Code(reducer, in));
        reducer.Resize(width, height, reducer.GetResizeOption());
        reducer.SaveImageFile(out, Code(reducer, out));
        return QImage(out).convertToFormat(QImage::Format_RGB32);
    };
    const QImage reference = reduced(Path("decoded.png"), Path("reference.png"));
    const QImage shrunk = reduced(jpeg, Path("shrunk.png"));
    QCOMPARE(shrunk.size(), QSize(width, height));
    QCOMPARE(reference.size(), QSize(width, height));

    double squares = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb a = shrunk.pixel(x, y), b = reference.pixel(x, y);
            for (const int d : {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)})
                squares += d * d;
        }
    }
    // This is the mean squared error over all three channels of every pixel.
    const double mse = squares / (3.0 * width * height);
    // max() keeps log10 finite when the images match exactly.
    const double psnr = 10 * std::log10(255.0 * 255.0 / std::max(mse, 1e-9));
    // 38 dB means the MSE is at most 65025 / 10^3.8, about 10.3, an RMS difference near 3.2
    // levels.
    QVERIFY2(psnr >= 38.0, qPrintable(QStringLiteral("PSNR %1 dB").arg(psnr)));
}

void TestImageControl::turnedJpegResizedUpright()
{
    // Stored 400 x 200 with a red left half; orientation 6 stands it up as 200 x 400, red on
    // top. The resize is made on the stored image, decoded at a quarter, before the turn.
    const QString in = WriteBytes("turned.jpg", JpegWithOrientation(LeftHalfRed(400, 200), 6));
    CImageControl control;
    QVERIFY(control.LoadImageFile(in, Code(control, in)));
    // The request is for the upright 200 x 400 image.
    QVERIFY(control.Resize(40, 100, control.GetResizeOption()));
    // A further clockwise quarter turn makes the 40 x 100 result 100 x 40.
    QVERIFY(control.Rotate(90));
    QCOMPARE(control.GetImageWidth(), 100L);
    QCOMPARE(control.GetImageHeight(), 40L);
    const QImage written = Saved(control, "out.png");
    QCOMPARE(written.size(), QSize(100, 40));
    // Red on top, then turned clockwise: red on the right.
    QVERIFY(Near(written.pixel(90, 20), kRed, 16));
    QVERIFY(Near(written.pixel(10, 20), kBlue, 16));
}

void TestImageControl::instancesOnTwoThreads()
{
    // One instance per thread, as the two pages use them; the library starts only once.
    const QString in =
        WriteImage("in.jpg", Filled(300, 200, Qt::red, QImage::Format_RGB32), "JPEG");
    // Each thread writes only its own slot. Both slots are read after both joins.
    long results[2] = {};
    const auto run = [&](int which) {
        CImageControl control;
        // ok starts at 1 and is ANDed with each result. It ends at 1 only if no call returned 0 or
        // false.
        long ok = 1;
        for (int i = 0; i < 5; ++i) {
            // Names carry the thread and the round, so no two saves collide on "already exists".
            const QString out = Path(QStringLiteral("out-%1-%2.png").arg(which).arg(i));
            ok &= control.LoadImageFile(in, Code(control, in));
            ok &= control.Resize(30 + i, 20, control.GetResizeOption()) ? 1 : 0;
            ok &= control.SaveImageFile(out, Code(control, out));
        }
        results[which] = ok;
    };
    std::thread first(run, 0), second(run, 1);
    first.join();
    second.join();
    QCOMPARE(results[0], 1L);
    QCOMPARE(results[1], 1L);
    // Round 4 of thread 1 resized to 30 + 4 = 34 wide.
    QCOMPARE(QImage(Path("out-1-4.png")).size(), QSize(34, 20));
}

void TestImageControl::windowForwardsToControl()
{
    const QString in = WriteImage("in.bmp", Filled(30, 20, Qt::green, QImage::Format_RGB32), "BMP");
    CAxImage window;
    // The window is never shown. Every call below works on a hidden window.
    QVERIFY(window.isHidden());
    window.Refresh();
    QVERIFY(window.LoadImageFile(in, window.GetFormatFromExtension("bmp")));
    QCOMPARE(window.GetImageWidth(), 30L);
    QVERIFY(window.Resize(15, 10, window.GetResizeOption()));
    QCOMPARE(window.GetImageHeight(), 10L);
    window.SetJpegQuality(90);
    // JPEG quality 90 is set through the window before the save.
    QVERIFY(window.SaveImageFile(Path("out.jpeg"), window.GetFormatFromExtension("jpeg")));
    // A second save to the same name is refused and returns 0, as the control does.
    QCOMPARE(window.SaveImageFile(Path("out.jpeg"), window.GetFormatFromExtension("jpeg")), 0L);
    QVERIFY(window.GetLastErrorText().contains("already exists"));
}

// QTEST_MAIN supplies main() and runs every private slot in turn. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestImageControl)
#include "tst_imagecontrol.moc"
