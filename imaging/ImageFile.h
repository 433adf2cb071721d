#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

namespace vips {
class VSource;
}

// A source image file, opened once when it is loaded. Everything later read of it (its header,
// its pixels, again for each save) comes from this open file, so a path that is swapped for a
// pipe or for another file after the load can neither hang a save nor change its image. New
// content written into the same file is another matter: ReadAgain lets a save look at the
// header once more, and no libvips source sees past the length that was last read.
class ImageFile {
public:
    ~ImageFile();
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;

    // Opens a regular file without blocking; on failure, failure says why in plain words.
    static std::unique_ptr<ImageFile> Open(const QString& path, QString& failure);

    // Reads the length and the first bytes again, as they are now; on failure, failure says why.
    bool ReadAgain(QString& failure);

    // The file's name in quotes, as the texts show it.
    const QString& Name() const { return m_name; }
    qint64 Size() const { return m_size; }
    // The first bytes: enough for every signature and for the headers read by hand.
    const QByteArray& Head() const { return m_head; }
    // Up to length bytes from offset; fewer at the end of the file or on a read error.
    QByteArray Read(qint64 offset, qint64 length) const;
    // A new libvips source over the file, with a read position of its own; ending is read as if
    // it followed the file's last byte.
    vips::VSource Source(const QByteArray& ending = {}) const;
    // A duplicate of the descriptor, positioned at the start, for readers that take one; the
    // caller closes it.
    int Duplicate() const;

private:
    ImageFile(int fd, const QString& name);

    int m_fd;
    QString m_name;
    qint64 m_size = 0;
    QByteArray m_head;
};

// Why a file could not be opened, read or written, in plain words.
QString SystemReason(int error);
