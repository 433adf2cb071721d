#include "app/CInstanceMutex.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

CInstanceMutex::CInstanceMutex()
    : CInstanceMutex(DefaultLockPath())
{
}

CInstanceMutex::CInstanceMutex(const QString& lockPath)
{
    const QByteArray path = QFile::encodeName(lockPath);
    // Never follow a link planted at that name; readable by everyone so that every user's
    // start can test the lock. A file that another user made is opened without O_CREAT: in a
    // shared sticky folder such as /tmp the kernel refuses O_CREAT on another user's file
    // (fs.protected_regular), which would let a second instance start.
    m_hMutex = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (m_hMutex < 0 && errno == ENOENT)
        m_hMutex = ::open(path.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (m_hMutex < 0)
        return;
    struct stat info {};
    if (::fstat(m_hMutex, &info) == 0 && info.st_uid == ::geteuid())
        ::fchmod(m_hMutex, 0644); // the umask may have taken the others' read right
    if (::flock(m_hMutex, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        m_dwCreateError = ERROR_ALREADY_EXISTS;
}

CInstanceMutex::~CInstanceMutex()
{
    if (m_hMutex >= 0) {
        ::close(m_hMutex);
        m_hMutex = -1;
    }
}

QString CInstanceMutex::DefaultLockPath()
{
    return QDir::temp().filePath(QStringLiteral("Tarnwick-{819067F1-DDC7-50C5-1D61-DE94275F7787}.lock"));
}
