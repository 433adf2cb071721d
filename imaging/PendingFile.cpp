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
        || error == EPERM;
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
    // A short hidden name in the same folder, so the final move stays on one file system.
    const QString folder = QFileInfo(QFile::decodeName(m_path)).path();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const quint64 random = QRandomGenerator::global()->generate64();
        const QString name = QStringLiteral("/.tarnwick-%1.part").arg(random, 16, 16, QChar(u'0'));
        const QByteArray temp = QFile::encodeName(folder + name);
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
    const int fd = m_fd;
    m_fd = -1;
    // Some file systems report a failed write only when the file is closed.
    if (::close(fd) != 0 && errno != EINTR)
        return Fail(errno);
    if (!MoveIntoPlace())
        return false;
    m_tempPath.clear();
    return true;
}

bool PendingFile::MoveIntoPlace()
{
    const char* temp = m_tempPath.constData();
    const char* path = m_path.constData();
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, temp, AT_FDCWD, path, RENAME_NOREPLACE) == 0)
        return true;
    if (!IsUnsupported(errno))
        return Fail(errno);
#endif
    // A second link fails when the name is taken, as the rename above does.
    if (::link(temp, path) == 0) {
        ::unlink(temp);
        return true;
    }
    if (!IsUnsupported(errno))
        return Fail(errno);
    // File systems without links: claim the name, then replace only our own empty claim.
    const int claim = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (claim < 0)
        return Fail(errno);
    ::close(claim);
    if (::rename(temp, path) != 0) {
        const int error = errno;
        ::unlink(path);
        return Fail(error);
    }
    return true;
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
