#include "imaging/CImageControl.h"

#include "imaging/ImageFormat.h"
#include "imaging/ImageHeader.h"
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
        // Every image is loaded afresh from its file: a batch never asks for the same one twice,
        // and a file changed on disk between two loads must not come back from a cache.
        if (started)
            vips_cache_set_max(0);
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

bool IsSixteenBit(const VImage& image)
{
    return image.format() == VIPS_FORMAT_USHORT;
}

// The value of full intensity in the image's colour bands.
double FullScale(const VImage& image)
{
    return IsSixteenBit(image) ? 65535.0 : 255.0;
}

bool IsRgbOrGrey(VipsInterpretation interpretation)
{
    return interpretation == VIPS_INTERPRETATION_sRGB || interpretation == VIPS_INTERPRETATION_RGB16
        || interpretation == VIPS_INTERPRETATION_B_W
        || interpretation == VIPS_INTERPRETATION_GREY16;
}

// Converts CMYK, Lab and other spaces to sRGB, so that colour operations and formats without
// those spaces see red, green and blue. RGB and grey images come back as they are.
VImage ToRgbOrGrey(const VImage& image)
{
    const VipsInterpretation interpretation = image.interpretation();
    if (IsRgbOrGrey(interpretation))
        return image;
    if (interpretation == VIPS_INTERPRETATION_CMYK) {
        try {
            // The embedded profile when there is one, else a standard CMYK profile; the sRGB
            // profile is attached to the result.
            return image.icc_transform("srgb", VImage::option()->set("embedded", true));
        } catch (const VError&) {
            // No colour management at hand: the plain conversion below.
            vips_error_clear();
        }
    }
    VImage rgb = image.colourspace(VIPS_INTERPRETATION_sRGB);
    // A profile of the old colour space no longer describes these pixels.
    rgb.remove(VIPS_META_ICC_NAME);
    return rgb;
}

// The colour bands and, when present, the alpha band.
struct Bands {
    VImage colour;
    std::optional<VImage> alpha;
};

Bands SplitAlpha(const VImage& image)
{
    if (!image.has_alpha())
        return {image, std::nullopt};
    const int colourBands = image.bands() - 1;
    return {image.extract_band(0, VImage::option()->set("n", colourBands)),
            image.extract_band(colourBands)};
}

// Joins colour and alpha again, in the colour's format and with the given interpretation.
VImage JoinAlpha(const Bands& bands, VipsBandFormat format, VipsInterpretation interpretation)
{
    VImage colour = bands.colour.rint().cast(format);
    if (bands.alpha)
        colour = colour.bandjoin(bands.alpha->cast(format));
    return colour.copy(VImage::option()->set("interpretation", interpretation));
}

// Filters that mix neighbouring pixels must not let the colour of transparent pixels bleed in.
template <typename Filter>
VImage WithPremultipliedAlpha(const VImage& image, Filter filter)
{
    if (!image.has_alpha())
        return filter(image);
    VImage result = filter(image.premultiply()).unpremultiply();
    return result.rint().cast(image.format());
}

VImage ResizeTo(const VImage& image, int width, int height)
{
    if (image.width() == width && image.height() == height)
        return image;
    const double hscale = double(width) / image.width();
    const double vscale = double(height) / image.height();
    VImage result = WithPremultipliedAlpha(image, [&](const VImage& in) {
        return in.resize(hscale, VImage::option()
                                     ->set("vscale", vscale)
                                     ->set("kernel", VIPS_KERNEL_LANCZOS3));
    });
    // The resampler rounds each side on its own; a pixel too many or too few is evened out.
    if (result.width() != width || result.height() != height)
        result = result.embed(0, 0, width, height,
                              VImage::option()->set("extend", VIPS_EXTEND_COPY));
    return result;
}

// White in the image's colour space, as the background of a turned image without alpha.
std::vector<double> White(const VImage& image)
{
    if (image.interpretation() == VIPS_INTERPRETATION_CMYK)
        return std::vector<double>(image.bands(), 0.0);
    return std::vector<double>(image.bands(), FullScale(image));
}

VImage RotateFreely(const VImage& image, double clockwiseDegrees)
{
    // Premultiplied, a background of zeros is transparent; without alpha the corners are white.
    const std::vector<double> background =
        image.has_alpha() ? std::vector<double>(image.bands(), 0.0) : White(image);
    return WithPremultipliedAlpha(image, [&](const VImage& in) {
        // Positive angles turn clockwise on screen, y pointing down.
        return in.rotate(clockwiseDegrees,
                         VImage::option()
                             ->set("background", background)
                             ->set("interpolate", vips::VInterpolate::new_from_name("bicubic")));
    });
}

// The red, green and blue of a fully saturated hue at half lightness, each 0 to 1.
std::vector<double> PureHue(double degrees)
{
    const double sector = std::fmod(degrees, 360.0) / 60.0;
    const double x = 1.0 - std::fabs(std::fmod(sector, 2.0) - 1.0);
    switch (static_cast<int>(sector)) {
    case 0: return {1, x, 0};
    case 1: return {x, 1, 0};
    case 2: return {0, 1, x};
    case 3: return {0, x, 1};
    case 4: return {x, 0, 1};
    default: return {1, 0, x};
    }
}

// Bytes of a failed write are kept here so that the save can name the cause (full disk, ...).
struct TargetFile {
    int fd = -1;
    int error = 0;
};

gint64 WriteToTarget(VipsTargetCustom*, const void* data, gint64 length, void* user)
{
    auto* file = static_cast<TargetFile*>(user);
    const char* bytes = static_cast<const char*>(data);
    gint64 left = length;
    while (left > 0) {
        const ssize_t written = ::write(file->fd, bytes, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            file->error = errno;
            return -1;
        }
        bytes += written;
        left -= written;
    }
    return length;
}

gint64 ReadFromTarget(VipsTargetCustom*, void* data, gint64 length, void* user)
{
    auto* file = static_cast<TargetFile*>(user);
    const ssize_t got = ::read(file->fd, data, static_cast<size_t>(length));
    if (got < 0)
        file->error = errno;
    return got;
}

gint64 SeekInTarget(VipsTargetCustom*, gint64 offset, int whence, void* user)
{
    auto* file = static_cast<TargetFile*>(user);
    const off_t position = ::lseek(file->fd, static_cast<off_t>(offset), whence);
    if (position < 0)
        file->error = errno;
    return position;
}

int EndTarget(VipsTargetCustom*, void*)
{
    return 0;
}

// A libvips target that writes into an open file of ours and remembers the system's error.
vips::VTarget TargetOn(TargetFile& file)
{
    VipsTargetCustom* custom = vips_target_custom_new();
    g_signal_connect(custom, "write", G_CALLBACK(WriteToTarget), &file);
    g_signal_connect(custom, "read", G_CALLBACK(ReadFromTarget), &file);
    g_signal_connect(custom, "seek", G_CALLBACK(SeekInTarget), &file);
    g_signal_connect(custom, "end", G_CALLBACK(EndTarget), &file);
    return vips::VTarget(VIPS_TARGET(custom));
}

// The image in a form the format can hold: its colour space, bit depth and alpha.
VImage PrepareForSave(const VImage& image, ImageFormat format)
{
    const bool keepsCmyk = format == ImageFormat::Jpeg || format == ImageFormat::Tiff;
    const bool keepsAlpha =
        format == ImageFormat::Png || format == ImageFormat::Tiff || format == ImageFormat::Ico;
    const bool keepsSixteenBit = format == ImageFormat::Png || format == ImageFormat::Tiff;

    VImage out = image;
    if (!(keepsCmyk && out.interpretation() == VIPS_INTERPRETATION_CMYK))
        out = ToRgbOrGrey(out);
    if (format != ImageFormat::Tiff && out.format() != VIPS_FORMAT_UCHAR
        && !(keepsSixteenBit && IsSixteenBit(out))) {
        const bool colour = out.bands() - (out.has_alpha() ? 1 : 0) >= 3;
        out = IsSixteenBit(out) ? out.colourspace(colour ? VIPS_INTERPRETATION_sRGB
                                                         : VIPS_INTERPRETATION_B_W)
                                : out.cast(VIPS_FORMAT_UCHAR);
    }
    if (!keepsAlpha && out.has_alpha()) {
        const VipsBandFormat bandFormat = out.format();
        const double full = FullScale(out);
        out = out.flatten(VImage::option()
                              ->set("background", std::vector<double>{full})
                              ->set("max_alpha", full))
                  .cast(bandFormat);
    }
    return out;
}

void WriteImage(const VImage& image, ImageFormat format, int quality, vips::VTarget target,
                TargetFile& file)
{
    switch (format) {
    case ImageFormat::Jpeg:
        image.jpegsave_target(target, VImage::option()->set("Q", quality));
        return;
    case ImageFormat::Png:
        image.pngsave_target(target);
        return;
    case ImageFormat::Tiff:
        image.tiffsave_target(target, VImage::option()->set("compression",
                                                            VIPS_FOREIGN_TIFF_COMPRESSION_LZW));
        return;
    case ImageFormat::Bmp:
    case ImageFormat::Ico: {
        // These go through the ImageMagick module, which writes into memory only.
        VipsBlob* blob = image.magicksave_buffer(
            VImage::option()->set("format", format == ImageFormat::Bmp ? "BMP" : "ICO"));
        size_t length = 0;
        const void* data = vips_blob_get(blob, &length);
        const gint64 written = WriteToTarget(nullptr, data, static_cast<gint64>(length), &file);
        vips_area_unref(VIPS_AREA(blob));
        if (written < 0)
            throw VError("write failed");
        return;
    }
    case ImageFormat::Unknown:
        break;
    }
    throw VError("no saver");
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
        return QStringLiteral("the file would be too large for the disk");
    case ENAMETOOLONG:
        return QStringLiteral("the name is too long");
    case EIO:
        return QStringLiteral("the disk could not be read or written");
    default:
        return QString::fromLocal8Bit(std::strerror(error)).toLower();
    }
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

    // The image, loading it now when only its header has been read.
    VImage& Pixels()
    {
        if (!image) {
            image = VImage::magickload(file.constData(),
                                       LoadOptions()->set("page", page)).autorot();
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
    // Not blocking: a named pipe in place of a file must not hang the program.
    const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return LoadFailed(QStringLiteral("The file %1 does not exist.").arg(name));
        if (error == EACCES || error == EPERM)
            return LoadFailed(QStringLiteral("Permission denied: the file %1 cannot be read.")
                                  .arg(name));
        return LoadFailed(QStringLiteral("The file %1 cannot be read: %2.")
                              .arg(name, SystemReason(error)));
    }
    struct stat info {};
    QByteArray head(kHeadBytes, Qt::Uninitialized);
    ssize_t got = -1;
    int readError = 0;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        got = ::pread(fd, head.data(), static_cast<size_t>(head.size()), 0);
        readError = errno;
    }
    ::close(fd);
    if (S_ISDIR(info.st_mode))
        return LoadFailed(QStringLiteral("%1 is a folder, not an image file.").arg(name));
    if (!S_ISREG(info.st_mode))
        return LoadFailed(QStringLiteral("%1 is not an image file.").arg(name));
    if (got < 0)
        return LoadFailed(QStringLiteral("The file %1 cannot be read: %2.")
                              .arg(name, SystemReason(readError)));
    if (got == 0)
        return LoadFailed(QStringLiteral("The file %1 is empty.").arg(name));
    head.truncate(got);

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
    if (target == ImageFormat::Ico
        && (m_current->width > kMaxIconSide || m_current->height > kMaxIconSide))
        return SaveFailed(QStringLiteral("Cannot save %1: an icon can be at most %2 x %2 pixels, "
                                         "and this image is %3 x %4.")
                              .arg(name)
                              .arg(kMaxIconSide)
                              .arg(m_current->width)
                              .arg(m_current->height));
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
    VImage out;
    try {
        out = PrepareForSave(pixels, target);
    } catch (const VError&) {
        return SaveFailed(QStringLiteral("Cannot save %1: the image cannot be converted to %2.")
                              .arg(name, ImageFormatName(target)));
    }
    call.Forget();

    PendingFile pending(path);
    if (!pending.Open())
        return SaveFailed(path, pending.Error());
    TargetFile file{pending.Descriptor()};
    try {
        WriteImage(out, target, static_cast<int>(m_jpegQuality), TargetOn(file), file);
    } catch (const VError&) {
        // Reported below, with the library's own failures that did not throw.
    }
    if (file.error != 0)
        return SaveFailed(path, file.error);
    if (call.OutOfMemory())
        return SaveFailed(QStringLiteral("Cannot save %1: there is not enough memory.").arg(name));
    if (call.Failed()) {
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
    Current& current = *m_current;
    if (current.format == ImageFormat::Jpeg && current.untouched) {
        // A JPEG can be decoded at 1/2, 1/4 or 1/8 of its size, far faster; a factor of two or
        // more is left for the resampler, which gives the quality.
        const double factor =
            std::min(double(current.width) / width, double(current.height) / height);
        const int shrink = factor >= 16 ? 8 : factor >= 8 ? 4 : factor >= 4 ? 2 : 1;
        if (shrink > 1) {
            const LibraryCall call;
            try {
                current.image = VImage::jpegload(current.file.constData(),
                                                 LoadOptions()->set("shrink", shrink))
                                    .autorot();
            } catch (const VError&) {
                // The full-size image already loaded serves.
            }
        }
    }
    return Edit([&](const VImage& image) {
        return ResizeTo(image, static_cast<int>(width), static_cast<int>(height));
    });
}

bool CImageControl::Colorize(long hue, long saturation)
{
    const std::vector<double> tint = PureHue(std::clamp(hue, 0L, 100L) * 3.6);
    const double chroma = std::clamp(saturation, 0L, 100L) / 100.0;
    return Edit([&](const VImage& image) {
        const Bands bands = SplitAlpha(ToRgbOrGrey(image));
        const double full = FullScale(bands.colour);
        const VImage colour = bands.colour.cast(VIPS_FORMAT_FLOAT) / full;
        // Lightness as in HSL: halfway between the strongest and the weakest channel.
        VImage lightness = colour;
        if (colour.bands() >= 3) {
            const std::vector<VImage> rgb = {colour[0], colour[1], colour[2]};
            lightness = (VImage::bandrank(rgb, VImage::option()->set("index", 0))
                         + VImage::bandrank(rgb, VImage::option()->set("index", 2)))
                / 2.0;
        }
        // HSL to RGB for one hue and saturation: each channel is the lightness plus the
        // chroma times that channel's share of the pure hue.
        const VImage chromaOf = (1.0 - (lightness * 2.0 - 1.0).abs()) * chroma;
        const std::vector<double> offsets = {tint[0] - 0.5, tint[1] - 0.5, tint[2] - 0.5};
        const VImage rgb =
            (VImage::bandjoin({lightness, lightness, lightness}) + chromaOf * offsets) * full;
        return JoinAlpha({rgb, bands.alpha}, bands.colour.format(),
                         IsSixteenBit(bands.colour) ? VIPS_INTERPRETATION_RGB16
                                                    : VIPS_INTERPRETATION_sRGB);
    });
}

bool CImageControl::AdjustLight(long brightness, long contrast)
{
    brightness = std::clamp(brightness, -255L, 255L);
    contrast = std::clamp(contrast, -100L, 100L);
    if (!m_current)
        return false;
    if (brightness == 0 && contrast == 0)
        return true;
    return Edit([&](const VImage& image) {
        const Bands bands = SplitAlpha(ToRgbOrGrey(image));
        const double full = FullScale(bands.colour);
        // Brightness is given on the 8-bit scale; contrast stretches around mid-grey.
        const double gain = (100.0 + contrast) / 100.0;
        const double offset = full / 2.0 * (1.0 - gain) + brightness * full / 255.0;
        const VImage colour = bands.colour.linear(gain, offset);
        return JoinAlpha({colour, bands.alpha}, bands.colour.format(),
                         bands.colour.interpretation());
    });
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
