/*
 * Opens a source image once and serves every later read from that one descriptor: the file's size
 * and first bytes, byte ranges, a duplicate descriptor, and libvips custom sources. Open turns a
 * path into an ImageFile and calls ReadAgain, which refuses folders, other non-regular files and
 * empty files, and records the length and head. Each Source has its own duplicate descriptor and
 * position in a SourceState, which is freed with the source object. Reads use pread at explicit
 * offsets, so no reader depends on a shared file offset. SystemReason gives the plain words that
 * the failure texts use.
 */
#include "imaging/ImageFile.h"

#include <vips/vips8>

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype kHeadBytes = 64 * 1024;

// What one libvips source reads: its own descriptor and position, so that several sources over
// one file never disturb each other; the file up to the length that was checked, then ending.
struct SourceState {
    int fd = -1;
    gint64 position = 0;
    gint64 size = 0;
    QByteArray ending;
};

// Past the recorded size, bytes come from ending. For example, with size 100, a 4-byte ending,
// position 102 and length 10, into is 2 and got is 2. Before the size, length is clamped so that a
// file read never crosses the checked length. EINTR is retried, and a short or zero read is passed
// on as it is.
gint64 ReadSource(VipsSourceCustom*, void* buffer, gint64 length, void* user)
{
    auto* state = static_cast<SourceState*>(user);
    if (state->position >= state->size) {
        const gint64 into = state->position - state->size;
        const gint64 got = std::clamp<gint64>(state->ending.size() - into, 0, length);
        std::memcpy(buffer, state->ending.constData() + into, size_t(got));
        state->position += got;
        return got;
    }
    length = std::min(length, state->size - state->position);
    for (;;) {
        const ssize_t got = ::pread(state->fd, buffer, static_cast<size_t>(length), state->position);
        if (got >= 0) {
            state->position += got;
            return got;
        }
        if (errno != EINTR)
            return -1;
    }
}

// SEEK_END counts from the file's size plus the ending. A negative result is refused with -1,
// while a position past the end is accepted and a later read there returns nothing.
gint64 SeekSource(VipsSourceCustom*, gint64 offset, int whence, void* user)
{
    auto* state = static_cast<SourceState*>(user);
    gint64 position = offset;
    if (whence == SEEK_CUR)
        position += state->position;
    else if (whence == SEEK_END)
        position += state->size + state->ending.size();
    if (position < 0)
        return -1;
    state->position = position;
    return position;
}

// g_object_set_data_full calls this when the source object is destroyed, which closes the source's
// own descriptor.
void FreeSourceState(gpointer data)
{
    auto* state = static_cast<SourceState*>(data);
    ::close(state->fd);
    delete state;
}

} // namespace

// Errors without a mapping here fall back to Qt's system text, lowercased so that it reads well in
// the middle of a sentence.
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

ImageFile::ImageFile(int fd, const QString& name)
    : m_fd(fd)
    , m_name(name)
{
}

ImageFile::~ImageFile()
{
    ::close(m_fd);
}

std::unique_ptr<ImageFile> ImageFile::Open(const QString& path, QString& failure)
{
    // Only the last path component is shown, in quotes.
    const QString name = QStringLiteral("\"%1\"").arg(QFileInfo(path).fileName());
    // Not blocking: a named pipe in place of a file must not hang the program.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            failure = QStringLiteral("The file %1 does not exist.").arg(name);
        else if (error == EACCES || error == EPERM)
            failure = QStringLiteral("Permission denied: the file %1 cannot be read.").arg(name);
        else
            failure = QStringLiteral("The file %1 cannot be read: %2.").arg(name, SystemReason(error));
        return nullptr;
    }
    std::unique_ptr<ImageFile> file(new ImageFile(fd, name));
    // On failure the unique_ptr's destructor closes the descriptor.
    if (!file->ReadAgain(failure))
        return nullptr;
    return file;
}

// fstat works on the open descriptor, so this checks the file that was opened and not whatever the
// path names now.
bool ImageFile::ReadAgain(QString& failure)
{
    struct stat info {};
    if (::fstat(m_fd, &info) != 0) {
        failure = QStringLiteral("The file %1 cannot be read: %2.").arg(m_name, SystemReason(errno));
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        failure = QStringLiteral("%1 is a folder, not an image file.").arg(m_name);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        failure = QStringLiteral("%1 is not an image file.").arg(m_name);
        return false;
    }
    m_size = info.st_size;
    m_head.resize(kHeadBytes);
    ssize_t got = 0;
    do
        got = ::pread(m_fd, m_head.data(), kHeadBytes, 0);
    while (got < 0 && errno == EINTR);
    if (got < 0) {
        failure = QStringLiteral("The file %1 cannot be read: %2.").arg(m_name, SystemReason(errno));
        return false;
    }
    if (got == 0) {
        failure = QStringLiteral("The file %1 is empty.").arg(m_name);
        return false;
    }
    // A file shorter than kHeadBytes leaves a shorter head.
    m_head.truncate(got);
    return true;
}

QByteArray ImageFile::Read(qint64 offset, qint64 length) const
{
    // For example, with size 1000, offset 900 and length 200, this returns 100 bytes; the loop
    // then gathers any short reads.
    if (offset < 0 || length <= 0 || offset >= m_size)
        return {};
    QByteArray bytes(qMin(length, m_size - offset), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(m_fd, bytes.data() + done, size_t(bytes.size() - done), offset + done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += got;
    }
    bytes.truncate(done);
    return bytes;
}

int ImageFile::Duplicate() const
{
    // The duplicate shares its file offset with m_fd, so this seek moves m_fd's offset as well.
    // pread does not use that offset.
    const int fd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (fd >= 0)
        ::lseek(fd, 0, SEEK_SET);
    return fd;
}

vips::VSource ImageFile::Source(const QByteArray& ending) const
{
    VipsSourceCustom* custom = vips_source_custom_new();
    // The size is fixed here at the length that ReadAgain last recorded.
    auto* state = new SourceState{::fcntl(m_fd, F_DUPFD_CLOEXEC, 0), 0, m_size, ending};
    g_object_set_data_full(G_OBJECT(custom), "tarnwick-state", state, FreeSourceState);
    g_signal_connect(custom, "read", G_CALLBACK(ReadSource), state);
    g_signal_connect(custom, "seek", G_CALLBACK(SeekSource), state);
    return vips::VSource(VIPS_SOURCE(custom));
}
