// Linked with the program's own main() into the test-only program of the start-up tests, which
// start the program as a process of its own and cannot click a box there: every message goes to
// the file that TST_MESSAGE_LOG names, as the kind and the text on one line, and is answered at
// once (a question with No).
#include "platform/MessageBox.h"

#include <QFile>

namespace {
int LogMessage(const QString& text, unsigned type)
{
    QFile log(qEnvironmentVariable("TST_MESSAGE_LOG"));
    if (log.open(QIODevice::Append | QIODevice::Text))
        log.write(QStringLiteral("%1\t%2\n").arg(type).arg(text).toUtf8());
    return (type & MB_YESNO) ? IDNO : IDOK;
}

// Set while the program starts up, before its main() runs.
const bool g_hookInstalled = (SetMessageBoxHook(LogMessage), true);
} // namespace
