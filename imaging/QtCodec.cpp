#include "imaging/QtCodec.h"

#include "imaging/ImageFile.h"

#include <vips/vips8>

#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QIODevice>

#include <cerrno>
#include <cstring>
#include <vector>
#include <unistd.h>

using vips::VImage;

namespace {

const char* QtFormat(ImageFormat format)
{
    return format == ImageFormat::Ico ? "ico" : "bmp";
}

// A device that writes into an open file and keeps the system's error of a failed write, so
// that the save can name its cause (a full disk, ...).
class DescriptorDevice : public QIODevice {
public:
    explicit DescriptorDevice(int fd)
        : m_fd(fd)
    {
        open(QIODevice::WriteOnly);
    }
    int Error() const { return m_error; }
    bool seek(qint64 position) override
    {
        QIODevice::seek(position);
        if (::lseek(m_fd, position, SEEK_SET) >= 0)
            return true;
        m_error = errno;
        return false;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        qint64 left = length;
        while (left > 0) {
            const ssize_t written = ::write(m_fd, data, static_cast<size_t>(left));
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                m_error = errno;
                return -1;
            }
            data += written;
            left -= written;
        }
        return length;
    }

private:
    int m_fd;
    int m_error = 0;
};

void ReleasePicture(VipsImage*, gpointer picture)
{
    delete static_cast<QImage*>(picture);
}

void FreeBuffer(void* data)
{
    g_free(data);
}

} // namespace

QImage DecodeWithQt(const ImageFile& file, ImageFormat format, int page)
{
    QFile device;
    if (!device.open(file.Duplicate(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return {};
    QImageReader reader(&device, QtFormat(format));
    // The size was checked against the file before: the picture may take what it needs.
    reader.setAllocationLimit(0);
    if (page > 0 && !reader.jumpToImage(page))
        return {};
    return reader.read();
}

VImage FromQImage(const QImage& picture)
{
    // Qt decodes most bitmaps and icons to 32-bit pixels: those are read where they lie, and only
    // palettes and other layouts are converted first.
    const bool alpha = picture.hasAlphaChannel();
    const QImage::Format format = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    auto* kept = new QImage(picture.format() == format ? picture : picture.convertToFormat(format));
    // Read only: the pixels stay shared with the picture.
    VImage image = VImage::new_from_memory(const_cast<uchar*>(kept->constBits()),
                                           size_t(kept->sizeInBytes()), kept->width(),
                                           kept->height(), 4, VIPS_FORMAT_UCHAR);
    g_signal_connect(image.get_image(), "postclose", G_CALLBACK(ReleasePicture), kept);
    // A 32-bit pixel is blue, green, red, alpha in memory on little-endian machines.
    const bool little = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
    std::vector<VImage> bands = little ? std::vector<VImage>{image[2], image[1], image[0]}
                                       : std::vector<VImage>{image[1], image[2], image[3]};
    if (alpha)
        bands.push_back(little ? image[3] : image[0]);
    return VImage::bandjoin(bands).copy(
        VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

int EncodeWithQt(const VImage& image, ImageFormat format, int fd, QString& failure)
{
    // Qt's writers take 32-bit pixels as they are; any other layout they would copy first.
    const bool alpha = image.has_alpha();
    const int colourBands = image.bands() - (alpha ? 1 : 0);
    const VImage red = image[0];
    const VImage green = colourBands >= 3 ? image[1] : red;
    const VImage blue = colourBands >= 3 ? image[2] : red;
    const VImage opacity = alpha ? image[image.bands() - 1] : red.new_from_image(255.0);
    const VImage out = Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        ? VImage::bandjoin({blue, green, red, opacity})
        : VImage::bandjoin({opacity, red, green, blue});
    size_t size = 0;
    void* data = out.write_to_memory(&size);
    const QImage picture(static_cast<uchar*>(data), out.width(), out.height(), out.width() * 4,
                         alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32, FreeBuffer, data);

    DescriptorDevice device(fd);
    QImageWriter writer(&device, QtFormat(format));
    if (writer.write(picture))
        return 0;
    if (device.Error() != 0)
        return device.Error();
    failure = writer.errorString();
    return 0;
}
