#pragma once
#include <QString>

// A new file written under a temporary name in the folder of its final path and moved there only
// while that name is still free, so that nothing existing is ever replaced and a failed write
// leaves nothing behind: until Commit succeeds, the destructor removes the temporary file.
class PendingFile {
public:
    explicit PendingFile(const QString& path);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Creates the temporary file; on false Error() holds the system's error number.
    bool Open();
    // The temporary file, open for reading and writing; -1 before Open.
    int Descriptor() const { return m_fd; }
    // Closes the temporary file and gives it the final name; EEXIST when that name was taken.
    bool Commit();
    int Error() const { return m_error; }

private:
    bool Fail(int error);
    bool MoveIntoPlace();
    void Discard();

    QByteArray m_path;
    QByteArray m_tempPath;
    int m_fd = -1;
    int m_error = 0;
};
