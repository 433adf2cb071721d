#pragma once
#include <QString>

// A new file written without a name in the folder of its final path and given that name only
// while it is still free, so that nothing existing is ever replaced, and a failed write, a
// kill or a folder turned read-only leaves nothing behind. Where the file system cannot hold an
// unnamed file, a hidden temporary name stands in until Commit, and the destructor removes it.
class PendingFile {
public:
    explicit PendingFile(const QString& path);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Creates the file; on false Error() holds the system's error number.
    bool Open();
    // The file, open for reading and writing; -1 before Open.
    int Descriptor() const { return m_fd; }
    // Gives the file its final name and closes it; EEXIST when that name was taken, EOPNOTSUPP
    // when the file system can name it only by replacing whatever is there.
    bool Commit();
    int Error() const { return m_error; }

private:
    bool OpenNamed(const QByteArray& folder);
    bool Fail(int error);
    bool LinkUnnamed();
    bool MoveNamed();
    void Discard();

    QByteArray m_path;
    QByteArray m_tempPath; // empty while the file has no name
    int m_fd = -1;
    int m_error = 0;
};
