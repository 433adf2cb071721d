// The single-instance guard, in one process and with the program started twice (as main() starts
// it, with each message written to a log instead of shown).

#include "TestSupport.h"

#include <QProcess>
#include <QtTest>
#include <csignal>
#include <sched.h>
#include <sys/stat.h>

class TestInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void secondGuardOfTheSameNameIsRefused();
    void nameIsFreeAgainWhenTheHolderEnds();
    void programsStartedMeanwhileDoNotKeepTheName();

    void secondStartIsRefusedWithAMessage_data();
    void secondStartIsRefusedWithAMessage();
    void startAfterTheFirstEndedOrWasKilledRuns_data();
    void startAfterTheFirstEndedOrWasKilledRuns();

    void fileSizeSignalIsIgnored();

private:
    void NeedOwnNamespace() const;
    // Starts the program with its temporary folder and its message log in dir, as user uid.
    static void Start(QProcess& process, const QTemporaryDir& dir, uid_t uid = ::geteuid());
    static QString MessageLog(const QTemporaryDir& dir);
    // The signals that the process ignores, from its status: bit n - 1 stands for signal n.
    static quint64 IgnoredSignals(qint64 pid);

    bool m_ownNamespace = false;
};

void TestInstance::initTestCase()
{
    // The guard's name is the machine's: in a network namespace of their own, the programs that
    // these tests start meet neither a Tarnwick running here nor another test run.
    m_ownNamespace = ::unshare(CLONE_NEWNET) == 0;
}

void TestInstance::NeedOwnNamespace() const
{
    if (!m_ownNamespace)
        QSKIP("starting the program needs a network namespace of the test's own (root)");
}

void TestInstance::secondGuardOfTheSameNameIsRefused()
{
    const QString name = QUuid::createUuid().toString();
    CInstanceMutex first(name);
    QCOMPARE(first.m_dwCreateError, 0ul);
    CInstanceMutex second(name);
    QCOMPARE(second.m_dwCreateError, ERROR_ALREADY_EXISTS);
    CInstanceMutex other(QUuid::createUuid().toString());
    QCOMPARE(other.m_dwCreateError, 0ul);
}

void TestInstance::nameIsFreeAgainWhenTheHolderEnds()
{
    const QString name = QUuid::createUuid().toString();
    {
        CInstanceMutex first(name);
    }
    CInstanceMutex next(name);
    QCOMPARE(next.m_dwCreateError, 0ul);
}

void TestInstance::programsStartedMeanwhileDoNotKeepTheName()
{
    // The wizard opens folders and links with other programs, which outlive it.
    const QString name = QUuid::createUuid().toString();
    QProcess opened;
    {
        CInstanceMutex first(name);
        opened.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(opened.waitForStarted());
    }
    CInstanceMutex next(name);
    QCOMPARE(next.m_dwCreateError, 0ul);
    opened.kill();
    opened.waitForFinished();
}

void TestInstance::Start(QProcess& process, const QTemporaryDir& dir, uid_t uid)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), dir.path());
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TST_MESSAGE_LOG"), dir.filePath(QStringLiteral("messages.log")));
    process.setProcessEnvironment(env);
    if (uid == ::geteuid()) {
        process.start(QStringLiteral(TARNWICK_BINARY), {});
    } else {
        const QString id = QString::number(uid);
        process.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=") + id, QStringLiteral("--regid=") + id,
                                                  QStringLiteral("--clear-groups"), QStringLiteral(TARNWICK_BINARY)});
    }
    QVERIFY(process.waitForStarted());
}

QString TestInstance::MessageLog(const QTemporaryDir& dir)
{
    QFile log(dir.filePath(QStringLiteral("messages.log")));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

quint64 TestInstance::IgnoredSignals(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("SigIgn:"))
            return line.mid(7).trimmed().toULongLong(nullptr, 16);
    return 0;
}

void TestInstance::secondStartIsRefusedWithAMessage_data()
{
    QTest::addColumn<bool>("otherTemporaryFolder");
    QTest::addColumn<bool>("otherUser");
    QTest::newRow("same temporary folder") << false << false;
    QTest::newRow("other temporary folder") << true << false;
    QTest::newRow("other user with a temporary folder of its own") << true << true;
}

void TestInstance::secondStartIsRefusedWithAMessage()
{
    QFETCH(bool, otherTemporaryFolder);
    QFETCH(bool, otherUser);
    NeedOwnNamespace();
    constexpr uid_t kNobody = 65534;
    if (otherUser && ::geteuid() != 0)
        QSKIP("acting as another user needs root");

    QTemporaryDir firstDir, otherDir;
    const QTemporaryDir& secondDir = otherTemporaryFolder ? otherDir : firstDir;
    if (otherUser) {
        QCOMPARE(::chown(QFile::encodeName(otherDir.path()).constData(), kNobody, kNobody), 0);
        if (QProcess::execute(QStringLiteral("setpriv"), {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                                          QStringLiteral("--clear-groups"), QStringLiteral("test"),
                                                          QStringLiteral("-x"), QStringLiteral(TARNWICK_BINARY)}) != 0)
            QSKIP("another user cannot run the program from this build folder");
    }

    QProcess first;
    Start(first, firstDir);
    // The first instance shows its wizard and keeps running.
    QVERIFY(!first.waitForFinished(1500));

    QProcess second;
    Start(second, secondDir, otherUser ? kNobody : ::geteuid());
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(MessageLog(secondDir), QStringLiteral("0\tAnother Instance of \"Tarnwick\" is running\n"));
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
    NeedOwnNamespace();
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

void TestInstance::fileSizeSignalIsIgnored()
{
    // A save past the file-size limit (ulimit -f) must fail with its reason, as on a full disk,
    // and not end the program with the wizard and the run.
    NeedOwnNamespace();
    QTemporaryDir dir;
    QProcess program;
    // An ignored signal stays ignored across exec: the program is started with the default
    // disposition, so that only its own choice can make it ignore the signal.
    const auto previous = std::signal(SIGXFSZ, SIG_DFL);
    Start(program, dir);
    std::signal(SIGXFSZ, previous);
    QVERIFY(!program.waitForFinished(1500));
    QCOMPARE(MessageLog(dir), QString()); // its wizard is up
    const quint64 ignored = IgnoredSignals(program.processId());
    program.kill();
    program.waitForFinished();
    QVERIFY2(ignored & (quint64(1) << (SIGXFSZ - 1)), qPrintable(QString::number(ignored, 16)));
}

QTEST_MAIN(TestInstance)
#include "tst_instance.moc"
