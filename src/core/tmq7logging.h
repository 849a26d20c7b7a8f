#pragma once

#include <QLoggingCategory>
#include <QString>

// The one logging category of the program.
const QLoggingCategory &tmq7Category();

// Debug output through the category; costs nothing while it is disabled.
#define TMQ7_DEBUG() qCDebug(tmq7Category)

// Qt message handler writing the debug log (tmq7debuglog.txt).
void debugLogMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);

// Decides once per run whether the debug log is written: only when
// tmq7debuglog.txt exists in the working folder (emptied first at 1 GiB or
// more). Installs the message handler in both cases; returns whether the log is on.
bool setupDebugLog();

// True after setupDebugLog() found the debug-log file.
bool isDebugLogOn();

// Appends one entry (ending CR LF LF) to errorlog.txt in the working folder.
void writeErrorLog(QtMsgType type, const QMessageLogContext &context, const QString &text);
// Convenience form without a context.
void writeErrorLog(QtMsgType type, const QString &text);

// Appends one line to logdump.txt when that file exists; never creates it.
void writeLogDump(QtMsgType type, const QMessageLogContext &context, const QString &text);

namespace tallomir {
// Pure formatting of one debug-log line (no time taken here), for the handler and tests.
QString formatDebugLogLine(QtMsgType type, const QString &time, const QString &message, const char *file, int line,
                           const char *function, const QString &threadId);
// Size from which the debug log is emptied at start.
constexpr qint64 kDebugLogResetSize = 1073741824LL;
// Resets the handler's state (tests only: the real program decides once per run).
void resetDebugLogForTests();
} // namespace tallomir
