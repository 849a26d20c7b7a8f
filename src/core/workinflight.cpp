#include "core/workinflight.h"

#include "core/tmq7logging.h"

#include <atomic>
#include <cstdio>
#include <memory>

namespace tallomir {

namespace {

std::atomic<bool> g_cutsFatal{false};

} // namespace

QString workName(Work work)
{
    switch (work) {
    case Work::Report:
        return QStringLiteral("report");
    case Work::Export:
        return QStringLiteral("export");
    case Work::Synchronize:
        return QStringLiteral("synchronize");
    case Work::RosterSync:
        return QStringLiteral("LMS roster sync");
    case Work::ScoreSync:
        return QStringLiteral("LMS score sync");
    case Work::RosterImport:
        return QStringLiteral("roster import");
    case Work::LmsRequest:
        return QStringLiteral("LMS request");
    }
    return QString();
}

WorkInFlight &WorkInFlight::instance()
{
    static WorkInFlight list;
    return list;
}

bool WorkInFlight::isIdle()
{
    return instance().m_running.isEmpty();
}

QStringList WorkInFlight::running()
{
    QStringList names;
    for (Work work : qAsConst(instance().m_running))
        names << workName(work);
    return names;
}

void WorkInFlight::whenIdle(QObject *context, std::function<void()> then)
{
    if (isIdle()) {
        then();
        return;
    }
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(&instance(), &WorkInFlight::idle, context, [connection, then = std::move(then)] {
        QObject::disconnect(*connection);
        then();
    });
}

void WorkInFlight::setCutsFatal(bool fatal)
{
    g_cutsFatal = fatal;
}

void WorkInFlight::reportCut(const QString &road, const QStringList &work)
{
    const QString text = QStringLiteral("%1 ended the event loops while work was in flight: %2")
                             .arg(road, work.join(QStringLiteral(", ")));
    writeErrorLog(QtWarningMsg, text);
    if (g_cutsFatal) {
        // Also where no log of the program is read.
        std::fprintf(stderr, "%s\n", qPrintable(text));
        qFatal("%s", qPrintable(text));
    }
}

void WorkInFlight::add(Work work)
{
    m_running.append(work);
}

void WorkInFlight::remove(Work work)
{
    m_running.removeOne(work);
    if (m_running.isEmpty())
        emit idle();
}

WorkHold::WorkHold(Work work) : m_work(work)
{
    WorkInFlight::instance().add(work);
}

WorkHold::~WorkHold()
{
    WorkInFlight::instance().remove(m_work);
}

} // namespace tallomir
