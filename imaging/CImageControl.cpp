#include "imaging/CImageControl.h"

#include "imaging/ImageFile.h"
#include "imaging/ImageFormat.h"
#include "imaging/ImageHeader.h"
#include "imaging/ImageOperations.h"
#include "imaging/ImageWriter.h"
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
    // Forgets a failure that the caller has dealt with.
    void Forget() { vips_error_clear(); }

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
vips::VOption* LoadOptions()
{
    return VImage::option()
        ->set("access", VIPS_ACCESS_SEQUENTIAL)
        ->set("fail_on", VIPS_FAIL_ON_TRUNCATED);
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
    ImageFormat format = ImageFormat::Unknown; // of the file's content
    int page = 0;                              // the picture chosen inside an icon file
    long storedWidth = 0;                      // as stored, before the EXIF orientation
    long storedHeight = 0;
    int orientation = 1;
    QImage picture;          // BMP and ICO pixels, decoded by Qt when a save first needs them
    VImage shape;            // the size and kind after the steps; its pixels are never computed
    std::vector<Step> steps;

    // The file's image as stored, at 1/shrink of its size (JPEG only).
    VImage Decode(int shrink) const
    {
        switch (format) {
        case ImageFormat::Jpeg:
            return VImage::jpegload_source(file->Source(), LoadOptions()->set("shrink", shrink));
        case ImageFormat::Png:
            return VImage::pngload_source(file->Source(), LoadOptions());
        case ImageFormat::Tiff:
            return VImage::tiffload_source(file->Source(), LoadOptions());
        default:
            return FromQImage(picture);
        }
    }

    // The image with every step, as one pipeline from the decoder to whoever reads it. A first
    // resize runs in the stored orientation, on a JPEG decoded at reduced size; the image is held
    // in memory only where a turn or flip needs its pixels out of order, after the resize.
    VImage Build() const
    {
        const Step* resize = !steps.empty() && steps.front().width > 0 ? &steps.front() : nullptr;
        long width = 0;
        long height = 0;
        int shrink = 1;
        if (resize) {
            width = OnItsSide(orientation) ? resize->height : resize->width;
            height = OnItsSide(orientation) ? resize->width : resize->height;
            if (format == ImageFormat::Jpeg)
                shrink = JpegShrink(storedWidth, storedHeight, width, height);
        }
        VImage image = Decode(shrink);
        bool inMemory = !picture.isNull();
        const auto holdInMemory = [&] {
            if (!inMemory)
                image = image.copy_memory();
            inMemory = true;
        };
        if (resize)
            image = ResizeTo(image, int(width), int(height));
        if (orientation != 1) {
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

CImageControl::CImageControl() = default;
CImageControl::~CImageControl() = default;

void CImageControl::Refresh()
{
    // The control is never shown, so there is nothing to draw.
}

long CImageControl::LoadImageFile(const QString& path, long)
{
    // The content decides the format: an extension may be wrong or missing.
    m_current.reset();
    m_lastError.clear();
    const QString name = Quoted(path);
    if (!StartLibrary())
        return Failed(QStringLiteral("The image library could not be started."));

    QString failure;
    std::unique_ptr<ImageFile> file = ImageFile::Open(path, failure);
    if (!file)
        return Failed(failure);

    const LibraryCall call;
    auto current = std::make_unique<Current>();
    const ImageFile& source = *file;
    current->file = std::move(file);
    current->format = ImageFormatFromContent(source.Head());
    const QString damaged = QStringLiteral("The image %1 is damaged and cannot be read.").arg(name);
    // The fewest bytes a genuine file of the claimed size has.
    qint64 least = 0;
    bool tooShort = false;
    try {
        switch (current->format) {
        case ImageFormat::Jpeg:
        case ImageFormat::Png:
        case ImageFormat::Tiff: {
            // The header only; the pixels are decoded by each save.
            const VImage header = current->Decode(1);
            current->storedWidth = header.width();
            current->storedHeight = header.height();
            current->orientation = Orientation(header);
            current->shape = header.autorot();
            least = current->format == ImageFormat::Jpeg ? LeastJpegBytes(source)
                : current->format == ImageFormat::Png    ? LeastPngBytes(source.Head())
                                                         : 0;
            break;
        }
        case ImageFormat::Bmp:
        case ImageFormat::Ico: {
            const std::optional<ImageHeader> header = current->format == ImageFormat::Bmp
                ? ReadBmpHeader(source.Head())
                : ReadIconDirectory(source);
            if (!header)
                return Failed(damaged);
            current->page = header->page;
            current->storedWidth = header->width;
            current->storedHeight = header->height;
            tooShort = header->tooShort;
            if (current->format == ImageFormat::Bmp)
                least = LeastBmpBytes(source.Head());
            break;
        }
        case ImageFormat::Unknown:
            return Failed(QStringLiteral("The file %1 is not an image this program can read "
                                         "(it reads BMP, JPEG, TIFF, PNG and ICO images).")
                              .arg(name));
        }
    } catch (const VError&) {
        return Failed(damaged);
    }
    const long width = current->storedWidth;
    const long height = current->storedHeight;
    if (width < 1 || height < 1)
        return Failed(damaged);
    // A header may claim a size whose pixels would exhaust the memory: refuse it unread.
    if (static_cast<long long>(width) * height > kMaxPixels)
        return Failed(QStringLiteral("The image %1 is too large: %2 x %3 pixels is more than "
                                     "this program can process.")
                          .arg(name)
                          .arg(width)
                          .arg(height));
    if (tooShort || source.Size() < least)
        return Failed(damaged);
    if (current->format == ImageFormat::Bmp || current->format == ImageFormat::Ico)
        current->shape = Placeholder(width, height);
    m_current = std::move(current);
    return 1;
}

bool CImageControl::Failed(const QString& text)
{
    m_lastError = text;
    return false;
}

long CImageControl::SaveImageFile(const QString& path, long format)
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

    const QString damaged =
        QStringLiteral("Cannot save %1: the source image is damaged or incomplete.").arg(name);
    Current& current = *m_current;
    if (current.format == ImageFormat::Bmp || current.format == ImageFormat::Ico) {
        if (current.picture.isNull())
            current.picture = DecodeWithQt(*current.file, current.format, current.page);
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
    call.Forget();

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
    } catch (const VError&) {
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
    if (m_current && static_cast<long long>(width) * height > kMaxPixels)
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
