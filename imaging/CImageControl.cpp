#include "imaging/CImageControl.h"

#include "imaging/ImageFile.h"
#include "imaging/ImageFormat.h"
#include "imaging/ImageHeader.h"
#include "imaging/ImageOperations.h"
#include "imaging/ImageWriter.h"
#include "imaging/MemoryBudget.h"
#include "imaging/PendingFile.h"
#include "imaging/QtCodec.h"

#include <vips/vips8>

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <mutex>
#include <new>
#include <sys/stat.h>
#include <vector>

using vips::VError;
using vips::VImage;

namespace {

// Resampling always uses this kernel; the option passed to Resize cannot choose a cruder one.
constexpr long kResizeLanczos = 1;
// An icon holds images of at most this size.
constexpr int kMaxIconSide = 256;
// The JPEG coder's longest side.
constexpr int kMaxJpegSide = 65500;
// Qt's bitmap reader takes no more pixels than this.
constexpr qint64 kMaxBitmapPixels = 16384LL * 16384;
static_assert(CImageControl::kMaxSide == VIPS_MAX_COORD);

bool StartLibrary()
{
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] {
        started = VIPS_INIT("tarnwick") == 0;
        if (!started)
            return;
        // Every image is decoded afresh from its file: a batch never asks for the same one twice.
        vips_cache_set_max(0);
        // Damaged input is reported through the error text; the library's warnings about it
        // would only reach a terminal that nobody reads.
        g_log_set_handler("VIPS", G_LOG_LEVEL_WARNING,
                          [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
    });
    return started;
}

// One instance at a time works in libvips. Its error messages go to one buffer for the whole
// process, and some of its operations report a decoding failure only there: they stop early and
// return success with the rest of the image black. A call therefore starts with an empty buffer
// and can tell afterwards whether anything failed underneath it.
class LibraryCall {
public:
    LibraryCall()
        : m_lock(Mutex())
    {
        vips_error_clear();
    }
    ~LibraryCall() { vips_error_clear(); }
    LibraryCall(const LibraryCall&) = delete;
    LibraryCall& operator=(const LibraryCall&) = delete;

    bool Failed() const { return *vips_error_buffer() != '\0'; }
    bool OutOfMemory() const { return std::strstr(vips_error_buffer(), "out of memory"); }

private:
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }

    std::lock_guard<std::mutex> m_lock;
};

// Pixels are decoded top to bottom as the steps ask for them, never held whole. Decoding stops
// at a truncated file; small blemishes that viewers accept are let through.
vips::VOption* LoadOptions(VipsFailOn failOn = VIPS_FAIL_ON_TRUNCATED)
{
    return VImage::option()->set("access", VIPS_ACCESS_SEQUENTIAL)->set("fail_on", failOn);
}

QString Quoted(const QString& path)
{
    return QStringLiteral("\"%1\"").arg(QFileInfo(path).fileName());
}

// The EXIF orientation, 1 (upright) when there is none.
int Orientation(const VImage& image)
{
    return image.get_typeof(VIPS_META_ORIENTATION) ? image.get_int(VIPS_META_ORIENTATION) : 1;
}

// Orientations 5 to 8 turn by a quarter: the stored image is on its side.
bool OnItsSide(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

// A JPEG decodes at 1/2, 1/4 or 1/8 of its size far faster: the largest of them that does not
// go below the size asked for, so that the resampler does the rest and gives the quality.
int JpegShrink(long width, long height, long targetWidth, long targetHeight)
{
    const double factor = std::min(double(width) / targetWidth, double(height) / targetHeight);
    return factor >= 8 ? 8 : factor >= 4 ? 4 : factor >= 2 ? 2 : 1;
}

// Stands for an image whose pixels Qt decodes only when a save needs them.
VImage Placeholder(long width, long height)
{
    return VImage::black(int(width), int(height), VImage::option()->set("bands", 3))
        .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

// The bytes of the image held whole in memory.
qint64 BytesOf(const VImage& image)
{
    return qint64(image.width()) * image.height() * image.bands()
        * qint64(vips_format_sizeof(image.format()));
}

// What the header of an image file says, checked before any pixel is decoded.
struct SourceHeader {
    ImageFormat format = ImageFormat::Unknown; // of the file's content
    int page = 0;                              // the picture chosen inside an icon file
    long storedWidth = 0;                      // as stored, before the EXIF orientation
    long storedHeight = 0;
    int orientation = 1;
    qint64 length = 0; // the file's length when the header was read
    // What the decoder holds whole, whatever the steps: Qt's picture of a bitmap or an icon,
    // an interlaced PNG, the coefficients of a progressive JPEG.
    qint64 decoderBytes = 0;
    // A JPEG whose scans run to the end of the file without its end marker (an interrupted
    // copy, some cameras).
    bool unended = false;
};

// The file's image as stored, at 1/shrink of its size (JPEG only). A bitmap or an icon comes
// from Qt's picture, or from a stand-in of its size while the picture is not decoded.
VImage Decode(const ImageFile& file, const SourceHeader& header, const QImage& picture, int shrink)
{
    switch (header.format) {
    case ImageFormat::Jpeg:
        if (header.unended) {
            // Read as if the end marker followed. Scans that stop short of their last block
            // then meet the marker early, which the decoder warns of: that warning fails it.
            static const QByteArray kEnd("\xFF\xD9", 2);
            return VImage::jpegload_source(
                file.Source(kEnd), LoadOptions(VIPS_FAIL_ON_WARNING)->set("shrink", shrink));
        }
        return VImage::jpegload_source(file.Source(), LoadOptions()->set("shrink", shrink));
    case ImageFormat::Png:
        return VImage::pngload_source(file.Source(), LoadOptions());
    case ImageFormat::Tiff:
        return VImage::tiffload_source(file.Source(), LoadOptions());
    default:
        return picture.isNull() ? Placeholder(header.storedWidth, header.storedHeight)
                                : FromQImage(picture);
    }
}

QString Damaged(const ImageFile& file)
{
    return QStringLiteral("The image %1 is damaged and cannot be read.").arg(file.Name());
}

// Reads and checks the file's header; the image's shape is its size and kind after the EXIF
// orientation. The text that refuses the image, or empty.
QString ReadHeader(const ImageFile& file, SourceHeader& header, VImage& shape)
{
    const QString& name = file.Name();
    const QString damaged = Damaged(file);
    header.format = ImageFormatFromContent(file.Head());
    header.length = file.Size();
    // The fewest bytes a genuine file of the claimed size has.
    qint64 least = 0;
    bool tooShort = false;
    int decodedBytesPerPixel = 0;
    try {
        switch (header.format) {
        case ImageFormat::Jpeg:
        case ImageFormat::Png:
        case ImageFormat::Tiff: {
            if (header.format == ImageFormat::Jpeg) {
                const std::optional<JpegLayout> layout = ReadJpegLayout(file);
                if (!layout)
                    return damaged;
                tooShort = layout->scanBytes < layout->leastScanBytes;
                header.unended = !layout->ended;
                if (layout->decodedWhole)
                    header.decoderBytes = layout->coefficientBytes;
            }
            // The header only; the pixels are decoded by each save.
            const VImage image = Decode(file, header, {}, 1);
            header.storedWidth = image.width();
            header.storedHeight = image.height();
            header.orientation = Orientation(image);
            shape = image.autorot();
            if (header.format == ImageFormat::Png) {
                least = LeastPngBytes(file.Head());
                if (IsInterlacedPng(file.Head()))
                    header.decoderBytes = BytesOf(image);
            }
            break;
        }
        case ImageFormat::Bmp:
        case ImageFormat::Ico: {
            const std::optional<ImageHeader> found = header.format == ImageFormat::Bmp
                ? ReadBmpHeader(file.Head())
                : ReadIconDirectory(file);
            if (!found)
                return damaged;
            header.page = found->page;
            header.storedWidth = found->width;
            header.storedHeight = found->height;
            decodedBytesPerPixel = found->decodedBytesPerPixel;
            tooShort = found->tooShort;
            if (header.format == ImageFormat::Bmp)
                least = LeastBmpBytes(file.Head());
            break;
        }
        case ImageFormat::Unknown:
            return QStringLiteral("The file %1 is not an image this program can read "
                                  "(it reads BMP, JPEG, TIFF, PNG and ICO images).")
                .arg(name);
        }
    } catch (const VError&) {
        return damaged;
    }
    const long width = header.storedWidth;
    const long height = header.storedHeight;
    if (width < 1 || height < 1)
        return damaged;
    // A header may claim a size whose pixels would exhaust the memory: refuse it unread.
    if (width > CImageControl::kMaxSide || height > CImageControl::kMaxSide
        || qint64(width) * height > CImageControl::kMaxPixels)
        return QStringLiteral("The image %1 is too large: %2 x %3 pixels is more than this "
                              "program can process.")
            .arg(name)
            .arg(width)
            .arg(height);
    if (header.format == ImageFormat::Bmp && qint64(width) * height > kMaxBitmapPixels)
        return QStringLiteral("The image %1 is too large: this program reads BMP images of at "
                              "most %2 pixels (16384 x 16384), and this one is %3 x %4.")
            .arg(name)
            .arg(kMaxBitmapPixels)
            .arg(width)
            .arg(height);
    if (tooShort || file.Size() < least)
        return damaged;
    if (decodedBytesPerPixel > 0) {
        header.decoderBytes = qint64(width) * height * decodedBytesPerPixel;
        try {
            shape = Placeholder(width, height);
        } catch (const VError&) {
            return damaged;
        }
    }
    return {};
}

} // namespace

struct CImageControl::Step {
    bool reorders = false;
    std::function<VImage(const VImage&)> apply;
    long width = 0; // the size a resize asks for; 0 for any other step
    long height = 0;
};

// The image the control holds: the file it came from and the steps since the load.
struct CImageControl::Current {
    std::unique_ptr<ImageFile> file;
    SourceHeader header;
    QImage picture; // BMP and ICO pixels, decoded by Qt when a save first needs them
    VImage shape;   // the size and kind after the steps; its pixels are never computed
    std::vector<Step> steps;

    // The image with every step, as one pipeline from the decoder to whoever reads it. A first
    // resize runs in the stored orientation, on a JPEG decoded at reduced size; the image is held
    // in memory only where a turn or flip needs its pixels out of order, after the resize.
    // Given held, the pipeline is only planned: nothing is decoded, and held receives the bytes
    // of the images that it would hold in memory.
    VImage Build(qint64* held = nullptr) const
    {
        const Step* resize = !steps.empty() && steps.front().width > 0 ? &steps.front() : nullptr;
        const bool sideways = OnItsSide(header.orientation);
        long width = 0;
        long height = 0;
        int shrink = 1;
        if (resize) {
            width = sideways ? resize->height : resize->width;
            height = sideways ? resize->width : resize->height;
            if (header.format == ImageFormat::Jpeg)
                shrink = JpegShrink(header.storedWidth, header.storedHeight, width, height);
        }
        VImage image = Decode(*file, header, picture, shrink);
        // Qt's pictures are whole in memory already.
        bool inMemory = header.format == ImageFormat::Bmp || header.format == ImageFormat::Ico;
        const auto holdInMemory = [&] {
            if (inMemory)
                return;
            if (held)
                *held += BytesOf(image);
            else
                image = image.copy_memory();
            inMemory = true;
        };
        if (resize)
            image = ResizeTo(image, int(width), int(height));
        if (header.orientation != 1) {
            holdInMemory();
            image = image.autorot();
        }
        for (size_t i = resize ? 1 : 0; i < steps.size(); ++i) {
            if (steps[i].reorders)
                holdInMemory();
            image = steps[i].apply(image);
        }
        return image;
    }
};

CImageControl::CImageControl()
    : m_memoryBudget(AvailableMemory() / 2)
{
}

CImageControl::~CImageControl() = default;

void CImageControl::Refresh()
{
    // The control is never shown, so there is nothing to draw.
}

long CImageControl::LoadImageFile(const QString& path, long)
{
    // Nothing the image library throws may leave the control.
    try {
        return Load(path);
    } catch (const std::bad_alloc&) {
        m_current.reset();
        return Failed(QStringLiteral("The image %1 cannot be read: there is not enough memory.")
                          .arg(Quoted(path)));
    } catch (const std::exception&) {
        m_current.reset();
        return Failed(QStringLiteral("The image %1 cannot be read.").arg(Quoted(path)));
    }
}

long CImageControl::Load(const QString& path)
{
    // The content decides the format: an extension may be wrong or missing.
    m_current.reset();
    m_lastError.clear();
    if (!StartLibrary())
        return Failed(QStringLiteral("The image library could not be started."));

    QString failure;
    std::unique_ptr<ImageFile> file = ImageFile::Open(path, failure);
    if (!file)
        return Failed(failure);

    const LibraryCall call;
    auto current = std::make_unique<Current>();
    current->file = std::move(file);
    failure = ReadHeader(*current->file, current->header, current->shape);
    if (failure.isEmpty())
        failure = MemoryRefusal(*current, ImageFormat::Unknown);
    if (!failure.isEmpty())
        return Failed(failure);
    m_current = std::move(current);
    return 1;
}

QString CImageControl::MemoryRefusal(const Current& current, ImageFormat target) const
{
    qint64 held = 0;
    qint64 needed = current.header.decoderBytes;
    try {
        const VImage result = current.Build(&held);
        // Qt's writers take the whole image.
        if (target == ImageFormat::Bmp || target == ImageFormat::Ico)
            needed += qint64(result.width()) * result.height() * 4;
    } catch (const VError&) {
        return Damaged(*current.file);
    }
    needed += held;
    if (needed <= m_memoryBudget)
        return {};
    return QStringLiteral("The image %1 needs about %2 of memory to convert, more than this "
                          "computer allows (%3).")
        .arg(current.file->Name(), MemoryText(needed), MemoryText(m_memoryBudget));
}

QString CImageControl::ChangedSinceLoad(Current& current)
{
    ImageFile& file = *current.file;
    QString failure;
    if (!file.ReadAgain(failure))
        return failure;
    const QString changed =
        QStringLiteral("The image %1 was changed after it was loaded.").arg(file.Name());
    if (file.Size() != current.header.length
        || ImageFormatFromContent(file.Head()) != current.header.format)
        return changed;
    SourceHeader now;
    VImage shape;
    failure = ReadHeader(file, now, shape);
    if (!failure.isEmpty())
        return failure;
    if (now.storedWidth != current.header.storedWidth
        || now.storedHeight != current.header.storedHeight || now.page != current.header.page
        || now.orientation != current.header.orientation)
        return changed;
    // The header as it is now decides how the file is decoded.
    current.header = now;
    return {};
}

bool CImageControl::Failed(const QString& text)
{
    m_lastError = text;
    return false;
}

long CImageControl::SaveImageFile(const QString& path, long format)
{
    // Nothing the image library throws may leave the control.
    try {
        return Save(path, format);
    } catch (const std::bad_alloc&) {
        return SaveFailed(
            QStringLiteral("Cannot save %1: there is not enough memory.").arg(Quoted(path)));
    } catch (const std::exception&) {
        return SaveFailed(QStringLiteral("Cannot save %1.").arg(Quoted(path)));
    }
}

long CImageControl::Save(const QString& path, long format)
{
    m_lastError.clear();
    const QString name = Quoted(path);
    if (!m_current)
        return SaveFailed(QStringLiteral("Cannot save %1: there is no image to save.").arg(name));

    const auto target = static_cast<ImageFormat>(format);
    const QString suffix = QFileInfo(path).suffix();
    // Nothing is written in one format under the name of another.
    if (ImageFormatName(target).isEmpty() || ImageFormatFromExtension(suffix) != target)
        return SaveFailed(
            QStringLiteral("Cannot save %1: this program cannot write files of the type \"%2\" "
                           "(it writes BMP, JPEG, TIFF and PNG images).")
                .arg(name, suffix));
    const QString taken = QStringLiteral("Cannot save %1: a file of that name already exists.")
                              .arg(name);
    struct stat existing {};
    if (::lstat(QFile::encodeName(path).constData(), &existing) == 0)
        return SaveFailed(taken);

    // What the format cannot hold is refused before anything is decoded.
    const long width = GetImageWidth();
    const long height = GetImageHeight();
    const auto tooLarge = [&](int side) {
        return SaveFailed(QStringLiteral("Cannot save %1: %2 holds images of at most %3 x %3 "
                                         "pixels, and this image is %4 x %5.")
                              .arg(name, target == ImageFormat::Ico ? QStringLiteral("an icon")
                                                                    : QStringLiteral("JPEG"))
                              .arg(side)
                              .arg(width)
                              .arg(height));
    };
    if (target == ImageFormat::Ico && (width > kMaxIconSide || height > kMaxIconSide))
        return tooLarge(kMaxIconSide);
    if (target == ImageFormat::Jpeg && (width > kMaxJpegSide || height > kMaxJpegSide))
        return tooLarge(kMaxJpegSide);

    Current& current = *m_current;
    {
        // What is decoded is what was checked, even when the file was written over since the
        // load; and the conversion must fit the memory before any of it is decoded.
        const LibraryCall call;
        QString refusal = ChangedSinceLoad(current);
        if (refusal.isEmpty())
            refusal = MemoryRefusal(current, target);
        if (!refusal.isEmpty())
            return SaveFailed(refusal);
    }

    const QString damaged =
        QStringLiteral("Cannot save %1: the source image is damaged or incomplete.").arg(name);
    const ImageFormat source = current.header.format;
    if (source == ImageFormat::Bmp || source == ImageFormat::Ico) {
        if (current.picture.isNull())
            current.picture = DecodeWithQt(*current.file, source, current.header.page);
        if (current.picture.isNull())
            return SaveFailed(damaged);
    }

    LibraryCall call;
    const QString noMemory =
        QStringLiteral("Cannot save %1: there is not enough memory.").arg(name);
    VImage pixels;
    try {
        pixels = current.Build();
    } catch (const VError&) {
        return SaveFailed(call.OutOfMemory() ? noMemory : damaged);
    }
    if (call.Failed())
        return SaveFailed(damaged);
    VImage out;
    try {
        out = PreparedForSave(pixels, target);
    } catch (const VError&) {
        return SaveFailed(QStringLiteral("Cannot save %1: the image cannot be converted to %2.")
                              .arg(name, ImageFormatName(target)));
    }

    PendingFile pending(path);
    if (!pending.Open())
        return SaveFailed(path, pending.Error());
    int writeError = 0;
    bool thrown = false;
    QString refusal;
    try {
        writeError = WriteImage(out, target, static_cast<int>(m_jpegQuality), pending.Descriptor(),
                                refusal);
    } catch (const VError&) {
        thrown = true; // told apart below, with the failures the library did not throw
    }
    if (writeError != 0)
        return SaveFailed(path, writeError);
    if (!refusal.isEmpty())
        return SaveFailed(QStringLiteral("Cannot save %1: the %2 writer refused the image (%3).")
                              .arg(name, ImageFormatName(target), refusal));
    if (call.OutOfMemory())
        return SaveFailed(noMemory);
    // The writers' own limits were checked above: what fails now is the source's decoding.
    if (thrown || call.Failed())
        return SaveFailed(damaged);
    if (!pending.Commit())
        return SaveFailed(path, pending.Error());
    return 1;
}

long CImageControl::SaveFailed(const QString& text)
{
    m_lastError = text;
    return 0;
}

long CImageControl::SaveFailed(const QString& path, int error)
{
    QString reason;
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        reason = QStringLiteral("the folder does not exist");
        break;
    case EEXIST:
        reason = QStringLiteral("a file of that name already exists");
        break;
    case EOPNOTSUPP:
        reason = QStringLiteral("the folder's file system cannot add a file without the risk of "
                                "replacing another one");
        break;
    default:
        reason = SystemReason(error);
    }
    return SaveFailed(QStringLiteral("Cannot save %1: %2.").arg(Quoted(path), reason));
}

template <typename Operation>
bool CImageControl::Edit(bool reorders, const QString& what, Operation operation, long width,
                         long height)
{
    m_lastError.clear();
    if (!m_current)
        return Failed(QStringLiteral("There is no image to edit."));
    const LibraryCall call;
    try {
        // Built on the shape alone, the step shows its result's size without computing a pixel.
        VImage result = operation(m_current->shape);
        if (static_cast<long long>(result.width()) * result.height() > kMaxPixels)
            return Failed(QStringLiteral("The image cannot be %1: the result, %2 x %3 pixels, "
                                         "would be more than this program can process.")
                              .arg(what)
                              .arg(result.width())
                              .arg(result.height()));
        m_current->shape = result;
        m_current->steps.push_back({reorders, operation, width, height});
        return true;
    } catch (const std::exception&) {
        // Nothing the image library throws may leave the control.
        return Failed(QStringLiteral("The image cannot be %1.").arg(what));
    }
}

bool CImageControl::FlipVertical()
{
    return Edit(true, QStringLiteral("flipped"),
                [](const VImage& image) { return image.flip(VIPS_DIRECTION_VERTICAL); });
}

bool CImageControl::FlipHorizontal()
{
    return Edit(true, QStringLiteral("flipped"),
                [](const VImage& image) { return image.flip(VIPS_DIRECTION_HORIZONTAL); });
}

bool CImageControl::Rotate(float degrees)
{
    const QString what = QStringLiteral("turned by %1 degrees").arg(degrees);
    if (!std::isfinite(degrees))
        return Failed(QStringLiteral("The image cannot be %1.").arg(what));
    double clockwise = std::fmod(static_cast<double>(degrees), 360.0);
    if (clockwise < 0)
        clockwise += 360.0;
    // Quarter turns move pixels exactly, without resampling.
    if (clockwise == 90.0)
        return Edit(true, what, [](const VImage& image) { return image.rot(VIPS_ANGLE_D90); });
    if (clockwise == 180.0)
        return Rotate180();
    if (clockwise == 270.0)
        return Edit(true, what, [](const VImage& image) { return image.rot(VIPS_ANGLE_D270); });
    if (clockwise == 0.0) {
        m_lastError.clear();
        return m_current ? true : Failed(QStringLiteral("There is no image to edit."));
    }
    return Edit(true, what,
                [clockwise](const VImage& image) { return RotateFreely(image, clockwise); });
}

bool CImageControl::Rotate180()
{
    return Edit(true, QStringLiteral("turned by 180 degrees"),
                [](const VImage& image) { return image.rot(VIPS_ANGLE_D180); });
}

bool CImageControl::Resize(long width, long height, long)
{
    // A side that rounds below one pixel keeps one, so that a small image still gives an image.
    width = std::max(width, 1L);
    height = std::max(height, 1L);
    const QString what = QStringLiteral("resized to %1 x %2 pixels").arg(width).arg(height);
    if (m_current
        && (width > kMaxSide || height > kMaxSide
            || static_cast<long long>(width) * height > kMaxPixels))
        return Failed(QStringLiteral("The image cannot be %1: that is more than this program can "
                                     "process.")
                          .arg(what));
    return Edit(
        false, what,
        [width, height](const VImage& image) { return ResizeTo(image, int(width), int(height)); },
        width, height);
}

bool CImageControl::Colorize(long hue, long saturation)
{
    const double degrees = std::clamp(hue, 0L, 100L) * 3.6;
    const double share = std::clamp(saturation, 0L, 100L) / 100.0;
    return Edit(false, QStringLiteral("colorized"), [degrees, share](const VImage& image) {
        return Colorized(image, degrees, share);
    });
}

bool CImageControl::AdjustLight(long brightness, long contrast)
{
    brightness = std::clamp(brightness, -255L, 255L);
    contrast = std::clamp(contrast, -100L, 100L);
    if (m_current && brightness == 0 && contrast == 0) {
        m_lastError.clear();
        return true;
    }
    return Edit(false, QStringLiteral("given another brightness and contrast"),
                [brightness, contrast](const VImage& image) {
                    return LightAdjusted(image, brightness, contrast);
                });
}

long CImageControl::GetImageWidth() const
{
    return m_current ? m_current->shape.width() : 0;
}

long CImageControl::GetImageHeight() const
{
    return m_current ? m_current->shape.height() : 0;
}

long CImageControl::GetResizeOption() const
{
    return kResizeLanczos;
}

QString CImageControl::GetLastErrorText() const
{
    return m_lastError;
}

void CImageControl::SetJpegQuality(long quality)
{
    // libvips takes 1 to 100; 0 is read as the lowest quality.
    m_jpegQuality = std::clamp(quality, 1L, 100L);
}

long CImageControl::GetFormatFromExtension(const QString& extension) const
{
    return static_cast<long>(ImageFormatFromExtension(extension));
}

void CImageControl::ReleaseImage()
{
    m_current.reset();
}

void CImageControl::SetMemoryBudget(qint64 bytes)
{
    m_memoryBudget = bytes;
}
