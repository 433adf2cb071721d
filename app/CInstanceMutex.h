#pragma once
#include <QString>

constexpr unsigned long ERROR_ALREADY_EXISTS = 183;

// The single-instance guard: an exclusive lock on a file in the system's temporary folder, named
// after the program's GUID, held from construction until the process ends (a process that dies
// releases it with its last descriptor). Its existence is the signal; nobody waits on it.
class CInstanceMutex {
public:
    CInstanceMutex();
    explicit CInstanceMutex(const QString& lockPath);
    ~CInstanceMutex();
    CInstanceMutex(const CInstanceMutex&) = delete;
    CInstanceMutex& operator=(const CInstanceMutex&) = delete;

    static QString DefaultLockPath();

    // ERROR_ALREADY_EXISTS when another process holds the lock; 0 otherwise, also when the lock
    // file could not be opened (the start then goes on).
    unsigned long m_dwCreateError = 0;

private:
    int m_hMutex = -1;
};
