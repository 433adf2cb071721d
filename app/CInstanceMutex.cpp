#include "app/CInstanceMutex.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

CInstanceMutex::CInstanceMutex()
    : CInstanceMutex(QStringLiteral("{819067F1-DDC7-50C5-1D61-DE94275F7787}"))
{
}

CInstanceMutex::CInstanceMutex(const QString& name)
{
    const QByteArray bytes = name.toUtf8();
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // The leading zero byte of the address selects the abstract namespace.
    if (bytes.isEmpty() || bytes.size() >= qsizetype(sizeof address.sun_path))
        return;
    std::memcpy(address.sun_path + 1, bytes.constData(), bytes.size());
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + bytes.size());

    // Not inherited: a program that the wizard opens must not keep the name after it ends.
    m_hMutex = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_hMutex < 0)
        return;
    if (::bind(m_hMutex, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        if (errno == EADDRINUSE)
            m_dwCreateError = ERROR_ALREADY_EXISTS;
        ::close(m_hMutex);
        m_hMutex = -1;
    }
}

CInstanceMutex::~CInstanceMutex()
{
    if (m_hMutex >= 0) {
        ::close(m_hMutex);
        m_hMutex = -1;
    }
}
