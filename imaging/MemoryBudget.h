#pragma once
#include <QString>
#include <QtGlobal>

// The memory this process may take: the least of the machine's physical memory, the process's
// address-space limit and the memory limit of its control group, where there is one.
qint64 AvailableMemory();
// An amount of memory as people read it: "240 MB", "6.1 GB".
QString MemoryText(qint64 bytes);
