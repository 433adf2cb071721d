#include "imaging/PendingFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr int kNameAttempts = 16;

bool IsUnsupported(int error)
{
    return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP
        || error == EPERM || error == EISDIR;
}
} // namespace

PendingFile::PendingFile(const QString& path)
    : m_path(QFile::encodeName(path))
{
}

PendingFile::~PendingFile()
{
    Discard();
}

bool PendingFile::Open()
{
    // In the same folder, so that naming it stays on one file system.
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(m_path)).path());
    const int fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd >= 0) {
        m_fd = fd;
        return true;
    }
    if (!IsUnsupported(errno))
        return Fail(errno);
    return OpenNamed(folder);
}

bool PendingFile::OpenNamed(const QByteArray& folder)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const quint64 random = QRandomGenerator::global()->generate64();
        const QByteArray temp =
            folder + QStringLiteral("/.tarnwick-%1.part").arg(random, 16, 16, QChar(u'0')).toLatin1();
        const int fd = ::open(temp.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            m_fd = fd;
            m_tempPath = temp;
            return true;
        }
        if (errno != EEXIST)
            return Fail(errno);
    }
    return Fail(EEXIST);
}

bool PendingFile::Commit()
{
    if (m_fd < 0)
        return Fail(EBADF);
    if (m_tempPath.isEmpty() ? !LinkUnnamed() : !MoveNamed())
        return false;
    const int fd = m_fd;
    m_fd = -1;
    m_tempPath.clear();
    // Some file systems report a failed write only when the file is closed; the file is ours
    // and goes again.
    if (::close(fd) != 0 && errno != EINTR) {
        const int error = errno;
        ::unlink(m_path.constData());
        return Fail(error);
    }
    return true;
}

bool PendingFile::LinkUnnamed()
{
    // A link fails when the name is taken: nothing is ever replaced.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, m_path.constData(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    const int error = errno;
    if (error != ENOENT || ::access("/proc/self/fd", F_OK) == 0)
        return Fail(error);
    // Without /proc, the descriptor itself (which needs more rights).
    if (::linkat(m_fd, "", AT_FDCWD, m_path.constData(), AT_EMPTY_PATH) == 0)
        return true;
    return Fail(errno);
}

bool PendingFile::MoveNamed()
{
    const char* temp = m_tempPath.constData();
    const char* path = m_path.constData();
    if (::renameat2(AT_FDCWD, temp, AT_FDCWD, path, RENAME_NOREPLACE) == 0)
        return true;
    if (!IsUnsupported(errno))
        return Fail(errno);
    // A second link fails when the name is taken, as the rename above does.
    if (::link(temp, path) == 0) {
        ::unlink(temp);
        return true;
    }
    // A plain rename could replace a file that another program put there meanwhile.
    return Fail(IsUnsupported(errno) ? EOPNOTSUPP : errno);
}

bool PendingFile::Fail(int error)
{
    m_error = error;
    Discard();
    return false;
}

void PendingFile::Discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.isEmpty()) {
        ::unlink(m_tempPath.constData());
        m_tempPath.clear();
    }
}
