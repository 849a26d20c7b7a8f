/*
 * Collects the messages of one logging category in a locked list, so one thread can log while
 * another queries. The constructor installs a static Qt message handler, which finds the object
 * through a shared static pointer, and the destructor puts the previous handler back. The pointer
 * holds one object, so two captures must not overlap.
 */
#pragma once

// Captures the debug lines of the program's logging category while alive.

#include "core/tmq7logging.h"

#include <QLoggingCategory>
#include <QMutex>
#include <QStringList>

namespace drivertest {

class DebugCapture
{
public:
    DebugCapture()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=true"));
        instance() = this;
        m_previous = qInstallMessageHandler(&DebugCapture::handler);
    }
    ~DebugCapture()
    {
        qInstallMessageHandler(m_previous);
        instance() = nullptr;
        QLoggingCategory::setFilterRules(QString());
    }
    QStringList lines() const
    {
        QMutexLocker locker(&m_mutex);
        return m_lines;
    }
    int count(const QString &needle) const
    {
        int n = 0;
        for (const QString &line : lines())
            n += line.contains(needle) ? 1 : 0;
        return n;
    }
    void clear()
    {
        QMutexLocker locker(&m_mutex);
        m_lines.clear();
    }

private:
    static DebugCapture *&instance()
    {
        static DebugCapture *current = nullptr;
        return current;
    }
    static void handler(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        DebugCapture *self = instance();
        // Messages of other categories are dropped, not passed on to the previous handler. The
        // severity is not looked at, so the category's warnings are kept too.
        if (!self || qstrcmp(context.category, "tmq7Category") != 0)
            return;
        QMutexLocker locker(&self->m_mutex);
        self->m_lines << message;
    }

    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_lines;
};

} // namespace drivertest
