#pragma once
#include <QString>

constexpr unsigned long ERROR_ALREADY_EXISTS = 183;

// The single-instance guard: a Unix socket bound to a name in the abstract namespace, named after
// the program's GUID, held from construction until the process ends. The name is the machine's,
// whatever the user or the temporary folder; nothing of it lies on disk for anyone to plant or
// remove, and it vanishes with the process that holds it, killed or not. Its existence is the
// signal: the socket never listens, so nobody can connect to it.
// Abstract names belong to a network namespace: sandboxes with a network of their own each see
// only the instances inside them.
class CInstanceMutex {
public:
    CInstanceMutex();
    // A guard under another name, for runs that must not stand in the way of a real instance.
    explicit CInstanceMutex(const QString& name);
    ~CInstanceMutex();
    CInstanceMutex(const CInstanceMutex&) = delete;
    CInstanceMutex& operator=(const CInstanceMutex&) = delete;

    // ERROR_ALREADY_EXISTS when another process holds the name; 0 otherwise, also when the socket
    // could not be made (the start then goes on).
    unsigned long m_dwCreateError = 0;

private:
    int m_hMutex = -1;
};
