#include "imaging/CImageControl.h"

#include "imaging/ImageFormat.h"
#include "imaging/ImageHeader.h"
#include "imaging/ImageOperations.h"
#include "imaging/ImageWriter.h"
#include "imaging/PendingFile.h"

#include <vips/vips8>

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using vips::VError;
using vips::VImage;

namespace {

// Resampling always uses this kernel; the option passed to Resize cannot choose a cruder one.
constexpr long kResizeLanczos = 1;
// An icon holds images of at most this size.
constexpr int kMaxIconSide = 256;
// The first bytes of a file: enough for its signature and for the headers parsed here.
constexpr qsizetype kHeadBytes = 64 * 1024;

bool StartLibrary()
{
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] {
        started = VIPS_INIT("tarnwick") == 0;
        if (!started)
            return;
        // Every image is loaded afresh from its file: a batch never asks for the same one twice,
        // and a file changed on disk between two loads must not come back from a cache.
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

// Decoding stops at a truncated file; small blemishes that viewers accept are let through.
vips::VOption* LoadOptions()
{
    return VImage::option()->set("fail_on", VIPS_FAIL_ON_TRUNCATED);
}

QString Quoted(const QString& path)
{
    return QStringLiteral("\"%1\"").arg(QFileInfo(path).fileName());
}

// Why a file could not be opened, read or written, in plain words.
QString SystemReason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("permission denied");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("the disk is full");
    case EROFS:
        return QStringLiteral("the disk is read-only");
    case EFBIG:
        return QStringLiteral("the file would be too large");
    case ENAMETOOLONG:
        return QStringLiteral("the name is too long");
    case EIO:
        return QStringLiteral("the disk could not be read or written");
    default:
        return qt_error_string(error).toLower();
    }
}

// Reads the first bytes of a file into head; on failure, says why in plain words.
QString ReadHead(const QByteArray& file, const QString& name, QByteArray& head)
{
    // Not blocking: a named pipe in place of a file must not hang the program.
    const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return QStringLiteral("The file %1 does not exist.").arg(name);
        if (error == EACCES || error == EPERM)
            return QStringLiteral("Permission denied: the file %1 cannot be read.").arg(name);
        return QStringLiteral("The file %1 cannot be read: %2.").arg(name, SystemReason(error));
    }
    struct stat info {};
    head.resize(kHeadBytes);
    ssize_t got = -1;
    int readError = 0;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        got = ::pread(fd, head.data(), static_cast<size_t>(head.size()), 0);
        readError = errno;
    }
    ::close(fd);
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("%1 is a folder, not an image file.").arg(name);
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("%1 is not an image file.").arg(name);
    if (got < 0)
        return QStringLiteral("The file %1 cannot be read: %2.").arg(name, SystemReason(readError));
    if (got == 0)
        return QStringLiteral("The file %1 is empty.").arg(name);
    head.truncate(got);
    return {};
}

} // namespace

// The image the control holds, and what is known of the file it came from.
struct CImageControl::Current {
    QByteArray file;
    ImageFormat format = ImageFormat::Unknown; // of the file's content
    int page = 0;                              // the image chosen inside an icon file
    std::optional<VImage> image;               // empty until the pixels are needed (BMP, ICO)
    long width = 0;
    long height = 0;
    bool untouched = true; // nothing changed since the load
    // Its pixels failed to decode once; libvips would hand out the part it got the next time.
    bool damaged = false;

    // A JPEG can be decoded at 1/2, 1/4 or 1/8 of its size, far faster. While nothing has
    // changed it since its load, it is decoded so for a much smaller size; a factor of two or
    // more is left for the resampler, which gives the quality.
    std::optional<VImage> ShrunkOnLoad(long targetWidth, long targetHeight) const
    {
        if (format != ImageFormat::Jpeg || !untouched)
            return std::nullopt;
        const double factor =
            std::min(double(width) / targetWidth, double(height) / targetHeight);
        const int shrink = factor >= 16 ? 8 : factor >= 8 ? 4 : factor >= 4 ? 2 : 1;
        if (shrink == 1)
            return std::nullopt;
        try {
            return VImage::jpegload(file.constData(), LoadOptions()->set("shrink", shrink))
                .autorot();
        } catch (const VError&) {
            vips_error_clear(); // the image already loaded serves
            return std::nullopt;
        }
    }

    // The image, loading it now when only its header has been read.
    VImage& Pixels()
    {
        if (!image) {
            // The ImageMagick module decodes the whole image, so it is asked only now.
            image = VImage::magickload(file.constData(), LoadOptions()->set("page", page))
                        .autorot();
            width = image->width();
            height = image->height();
        }
        return *image;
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
        return LoadFailed(QStringLiteral("The image library could not be started."));

    const QByteArray file = QFile::encodeName(path);
    QByteArray head;
    if (const QString failure = ReadHead(file, name, head); !failure.isEmpty())
        return LoadFailed(failure);

    const LibraryCall call;
    auto current = std::make_unique<Current>();
    current->file = file;
    current->format = ImageFormatFromContent(head);
    const QString damaged = QStringLiteral("The image %1 is damaged and cannot be read.").arg(name);
    try {
        switch (current->format) {
        case ImageFormat::Jpeg:
            current->image = VImage::jpegload(file.constData(), LoadOptions());
            break;
        case ImageFormat::Png:
            current->image = VImage::pngload(file.constData(), LoadOptions());
            break;
        case ImageFormat::Tiff:
            current->image = VImage::tiffload(file.constData(), LoadOptions());
            break;
        case ImageFormat::Bmp:
        case ImageFormat::Ico: {
            // Read by hand: the ImageMagick module would decode the pixels to learn the size.
            const std::optional<ImageHeader> header = current->format == ImageFormat::Bmp
                ? ReadBmpHeader(head)
                : ReadIconDirectory(head);
            if (!header)
                return LoadFailed(damaged);
            current->page = header->page;
            current->width = header->width;
            current->height = header->height;
            break;
        }
        case ImageFormat::Unknown:
            return LoadFailed(QStringLiteral("The file %1 is not an image this program can read "
                                             "(it reads BMP, JPEG, TIFF, PNG and ICO images).")
                                  .arg(name));
        }
        if (current->image) {
            // Turned upright as its EXIF orientation asks; the size is that of the upright image.
            current->image = current->image->autorot();
            current->width = current->image->width();
            current->height = current->image->height();
        }
    } catch (const VError&) {
        return LoadFailed(damaged);
    }
    if (current->width < 1 || current->height < 1)
        return LoadFailed(damaged);
    // A header may claim a size whose pixels would exhaust the memory: refuse it unread.
    if (static_cast<long long>(current->width) * current->height > kMaxPixels)
        return LoadFailed(QStringLiteral("The image %1 is too large: %2 x %3 pixels is more "
                                         "than this program can process.")
                              .arg(name)
                              .arg(current->width)
                              .arg(current->height));
    m_current = std::move(current);
    return 1;
}

long CImageControl::LoadFailed(const QString& text)
{
    m_lastError = text;
    return 0;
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

    const QString damaged =
        QStringLiteral("Cannot save %1: the source image is damaged or incomplete.").arg(name);
    if (m_current->damaged)
        return SaveFailed(damaged);

    LibraryCall call;
    VImage pixels;
    try {
        pixels = m_current->Pixels();
    } catch (const VError&) {
        return SaveFailed(damaged);
    }
    if (target == ImageFormat::Ico
        && (pixels.width() > kMaxIconSide || pixels.height() > kMaxIconSide))
        return SaveFailed(QStringLiteral("Cannot save %1: an icon can be at most %2 x %2 pixels, "
                                         "and this image is %3 x %4.")
                              .arg(name)
                              .arg(kMaxIconSide)
                              .arg(pixels.width())
                              .arg(pixels.height()));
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
    try {
        writeError = WriteImage(out, target, static_cast<int>(m_jpegQuality), pending.Descriptor());
    } catch (const VError&) {
        thrown = true; // told apart below, with the failures the library did not throw
    }
    if (writeError != 0)
        return SaveFailed(path, writeError);
    if (call.OutOfMemory())
        return SaveFailed(QStringLiteral("Cannot save %1: there is not enough memory.").arg(name));
    if (thrown || call.Failed()) {
        m_current->damaged = true;
        return SaveFailed(damaged);
    }
    if (!pending.Commit())
        return pending.Error() == EEXIST ? SaveFailed(taken) : SaveFailed(path, pending.Error());
    return 1;
}

long CImageControl::SaveFailed(const QString& text)
{
    m_lastError = text;
    return 0;
}

long CImageControl::SaveFailed(const QString& path, int error)
{
    const QString reason = error == ENOENT || error == ENOTDIR
        ? QStringLiteral("the folder does not exist")
        : SystemReason(error);
    return SaveFailed(QStringLiteral("Cannot save %1: %2.").arg(Quoted(path), reason));
}

template <typename Operation>
bool CImageControl::Edit(Operation operation)
{
    if (!m_current)
        return false;
    const LibraryCall call;
    try {
        VImage result = operation(m_current->Pixels());
        m_current->image = result;
        m_current->width = result.width();
        m_current->height = result.height();
        m_current->untouched = false;
        return true;
    } catch (const VError&) {
        // The image stays as it was.
        return false;
    }
}

bool CImageControl::FlipVertical()
{
    return Edit([](const VImage& image) { return image.flip(VIPS_DIRECTION_VERTICAL); });
}

bool CImageControl::FlipHorizontal()
{
    return Edit([](const VImage& image) { return image.flip(VIPS_DIRECTION_HORIZONTAL); });
}

bool CImageControl::Rotate(float degrees)
{
    if (!m_current || !std::isfinite(degrees))
        return false;
    double clockwise = std::fmod(static_cast<double>(degrees), 360.0);
    if (clockwise < 0)
        clockwise += 360.0;
    if (clockwise == 0.0)
        return true;
    // Quarter turns move pixels exactly, without resampling.
    if (clockwise == 90.0)
        return Edit([](const VImage& image) { return image.rot(VIPS_ANGLE_D90); });
    if (clockwise == 180.0)
        return Rotate180();
    if (clockwise == 270.0)
        return Edit([](const VImage& image) { return image.rot(VIPS_ANGLE_D270); });
    return Edit([clockwise](const VImage& image) { return RotateFreely(image, clockwise); });
}

bool CImageControl::Rotate180()
{
    return Edit([](const VImage& image) { return image.rot(VIPS_ANGLE_D180); });
}

bool CImageControl::Resize(long width, long height, long)
{
    if (!m_current)
        return false;
    // A side that rounds below one pixel keeps one, so that a small image still gives an image.
    width = std::max(width, 1L);
    height = std::max(height, 1L);
    if (static_cast<long long>(width) * height > kMaxPixels)
        return false;
    return Edit([&](const VImage& image) {
        const VImage source = m_current->ShrunkOnLoad(width, height).value_or(image);
        return ResizeTo(source, static_cast<int>(width), static_cast<int>(height));
    });
}

bool CImageControl::Colorize(long hue, long saturation)
{
    const double degrees = std::clamp(hue, 0L, 100L) * 3.6;
    const double share = std::clamp(saturation, 0L, 100L) / 100.0;
    return Edit([&](const VImage& image) { return Colorized(image, degrees, share); });
}

bool CImageControl::AdjustLight(long brightness, long contrast)
{
    brightness = std::clamp(brightness, -255L, 255L);
    contrast = std::clamp(contrast, -100L, 100L);
    if (!m_current)
        return false;
    if (brightness == 0 && contrast == 0)
        return true;
    return Edit([&](const VImage& image) { return LightAdjusted(image, brightness, contrast); });
}

long CImageControl::GetImageWidth() const
{
    return m_current ? m_current->width : 0;
}

long CImageControl::GetImageHeight() const
{
    return m_current ? m_current->height : 0;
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
