#include "imaging/MemoryBudget.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr qint64 kUnlimited = std::numeric_limits<qint64>::max();

// A number from a file of the control-group tree; unlimited for "max", a huge value or none.
qint64 LimitIn(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return kUnlimited;
    bool ok = false;
    const qint64 value = file.readAll().trimmed().toLongLong(&ok);
    return ok && value > 0 ? value : kUnlimited;
}

// The tightest limit of a control group and every group above it, each read from file in the
// group's folder under root.
qint64 LimitAlong(const QString& root, QString group, const QString& file)
{
    qint64 limit = kUnlimited;
    for (;;) {
        limit = std::min(limit, LimitIn(root + group + u'/' + file));
        const qsizetype slash = group.lastIndexOf(u'/');
        if (slash <= 0)
            return limit;
        group.truncate(slash);
    }
}

// The memory limit of the control groups that hold this process: version 2's unified tree, or
// version 1's memory tree.
qint64 ControlGroupLimit()
{
    QFile membership(QStringLiteral("/proc/self/cgroup"));
    if (!membership.open(QIODevice::ReadOnly))
        return kUnlimited;
    qint64 limit = kUnlimited;
    const QStringList lines = QString::fromUtf8(membership.readAll()).split(u'\n');
    for (const QString& line : lines) {
        const QStringList fields = line.split(u':');
        if (fields.size() < 3)
            continue;
        const QString group = fields.mid(2).join(u':');
        if (fields[0] == u"0" && fields[1].isEmpty())
            limit = std::min(limit, LimitAlong(QStringLiteral("/sys/fs/cgroup"), group,
                                               QStringLiteral("memory.max")));
        else if (fields[1].split(u',').contains(QStringLiteral("memory")))
            limit = std::min(limit, LimitAlong(QStringLiteral("/sys/fs/cgroup/memory"), group,
                                               QStringLiteral("memory.limit_in_bytes")));
    }
    return limit;
}

} // namespace

qint64 AvailableMemory()
{
    qint64 memory = qint64(::sysconf(_SC_PHYS_PAGES)) * ::sysconf(_SC_PAGE_SIZE);
    if (memory <= 0)
        memory = kUnlimited;
    rlimit space {};
    if (::getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY)
        memory = std::min(memory, qint64(std::min<rlim_t>(space.rlim_cur, rlim_t(kUnlimited))));
    return std::min(memory, ControlGroupLimit());
}

QString MemoryText(qint64 bytes)
{
    constexpr double kGigabyte = 1e9;
    constexpr double kMegabyte = 1e6;
    if (bytes >= kGigabyte)
        return QStringLiteral("%1 GB").arg(bytes / kGigabyte, 0, 'f', 1);
    return QStringLiteral("%1 MB").arg(std::max<qint64>(1, qRound64(bytes / kMegabyte)));
}
