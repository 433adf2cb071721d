#include "imaging/ImageWriter.h"

#include "imaging/QtCodec.h"

#include <vips/vips8>

#include <cerrno>
#include <unistd.h>

using vips::VError;
using vips::VImage;

namespace {

// The file a save writes into, and the system's error of a failed write, so that the save can
// name the cause (a full disk, ...).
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

// Classic TIFF addresses its data with 32-bit offsets; larger images need BigTIFF.
bool NeedsBigTiff(const VImage& image)
{
    constexpr double kClassicTiffBytes = 2.0 * 1024 * 1024 * 1024;
    return double(image.width()) * image.height() * image.bands()
        * vips_format_sizeof(image.format()) > kClassicTiffBytes;
}

void Encode(const VImage& image, ImageFormat format, int quality, vips::VTarget target)
{
    switch (format) {
    case ImageFormat::Jpeg:
        image.jpegsave_target(target, VImage::option()->set("Q", quality));
        return;
    case ImageFormat::Png:
        image.pngsave_target(target);
        return;
    case ImageFormat::Tiff:
        image.tiffsave_target(target, VImage::option()
                                          ->set("compression", VIPS_FOREIGN_TIFF_COMPRESSION_LZW)
                                          ->set("bigtiff", NeedsBigTiff(image)));
        return;
    default:
        break;
    }
    throw VError("no saver");
}

} // namespace

int WriteImage(const VImage& image, ImageFormat format, int jpegQuality, int fd,
               QString& refusal)
{
    if (format == ImageFormat::Bmp || format == ImageFormat::Ico)
        return EncodeWithQt(image, format, fd, refusal);
    TargetFile file{fd};
    try {
        Encode(image, format, jpegQuality, TargetOn(file));
    } catch (const VError&) {
        // A failed write fails the encoder too; the cause to report is the write's own.
        if (file.error == 0)
            throw;
    }
    return file.error;
}
