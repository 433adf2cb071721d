// The single-instance guard, in one process and with the real program started twice.

#include "TestSupport.h"

#include <QProcess>
#include <QtTest>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class TestInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondLockInTheSameFileIsRefused();
    void lockIsFreeAgainWhenTheHolderEnds();
    void lockFileIsReadableByEveryone();
    void linkAtTheLockPathIsNotFollowed();
    void anotherUsersLockInASharedFolderIsSeen();

    void secondStartIsRefusedWithAMessage();
    void startAfterTheFirstEndedOrWasKilledRuns_data();
    void startAfterTheFirstEndedOrWasKilledRuns();

private:
    // Starts the program with its lock and its message log in dir.
    static void Start(QProcess& process, const QTemporaryDir& dir);
    static QString MessageLog(const QTemporaryDir& dir);
};

void TestInstance::secondLockInTheSameFileIsRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("guard.lock"));
    CInstanceMutex first(path);
    QCOMPARE(first.m_dwCreateError, 0ul);
    CInstanceMutex second(path);
    QCOMPARE(second.m_dwCreateError, ERROR_ALREADY_EXISTS);
}

void TestInstance::lockIsFreeAgainWhenTheHolderEnds()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("guard.lock"));
    {
        CInstanceMutex first(path);
    }
    CInstanceMutex next(path);
    QCOMPARE(next.m_dwCreateError, 0ul);
}

void TestInstance::lockFileIsReadableByEveryone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("guard.lock"));
    const mode_t old = ::umask(077);
    CInstanceMutex guard(path);
    ::umask(old);
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0644));
}

void TestInstance::linkAtTheLockPathIsNotFollowed()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("victim"));
    const QString path = dir.filePath(QStringLiteral("guard.lock"));
    QVERIFY(QFile::link(target, path));
    CInstanceMutex guard(path);
    // The start goes on, and nothing was made through the link.
    QCOMPARE(guard.m_dwCreateError, 0ul);
    QVERIFY(!QFile::exists(target));
}

void TestInstance::anotherUsersLockInASharedFolderIsSeen()
{
    // In a sticky folder that everyone may write to, such as /tmp, the kernel can refuse O_CREAT
    // on a file of another user (fs.protected_regular); the second user must still find the lock.
    QFile protection(QStringLiteral("/proc/sys/fs/protected_regular"));
    if (!protection.open(QIODevice::ReadOnly) || protection.readAll().trimmed() == "0")
        QSKIP("this kernel does not protect files in shared sticky folders");
    if (::geteuid() != 0)
        QSKIP("acting as two users needs root");

    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    // Owned by a third user, as /tmp is by neither of two ordinary users.
    if (::chown(folder.constData(), 1, 1) != 0)
        QSKIP("cannot hand a folder to another user here");
    QCOMPARE(::chmod(folder.constData(), 01777), 0);
    const QString path = dir.filePath(QStringLiteral("guard.lock"));
    CInstanceMutex first(path);
    QCOMPARE(first.m_dwCreateError, 0ul);

    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const CInstanceMutex second(path);
        ::_exit(second.m_dwCreateError == ERROR_ALREADY_EXISTS ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2)
        QSKIP("cannot act as another user here");
    QCOMPARE(WEXITSTATUS(status), 0);
}

void TestInstance::Start(QProcess& process, const QTemporaryDir& dir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), dir.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TARNWICK_MESSAGE_LOG"), dir.filePath(QStringLiteral("messages.log")));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TARNWICK_BINARY), {});
    QVERIFY(process.waitForStarted());
}

QString TestInstance::MessageLog(const QTemporaryDir& dir)
{
    QFile log(dir.filePath(QStringLiteral("messages.log")));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

void TestInstance::secondStartIsRefusedWithAMessage()
{
    QTemporaryDir dir;
    QProcess first;
    Start(first, dir);
    // The first instance shows its wizard and keeps running.
    QVERIFY(!first.waitForFinished(1500));

    QProcess second;
    Start(second, dir);
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(MessageLog(dir), QStringLiteral("0\tAnother Instance of \"Tarnwick\" is running\n"));
    QCOMPARE(first.state(), QProcess::Running);

    first.kill();
    first.waitForFinished();
}

void TestInstance::startAfterTheFirstEndedOrWasKilledRuns_data()
{
    QTest::addColumn<bool>("killed");
    QTest::newRow("ended") << false;
    QTest::newRow("killed") << true;
}

void TestInstance::startAfterTheFirstEndedOrWasKilledRuns()
{
    QFETCH(bool, killed);
    QTemporaryDir dir;
    QProcess first;
    Start(first, dir);
    QVERIFY(!first.waitForFinished(1500));
    if (killed)
        first.kill();
    else
        first.terminate();
    QVERIFY(first.waitForFinished());

    QProcess next;
    Start(next, dir);
    QVERIFY(!next.waitForFinished(1500));
    QCOMPARE(MessageLog(dir), QString());
    next.kill();
    next.waitForFinished();
}

QTEST_MAIN(TestInstance)
#include "tst_instance.moc"
