// Gradebook grid of a semester course (40 sessions x 500 students x 20
// questions): the row phase of one build against clsLectures::loadSessions of
// the same course, and how often each session file is read during a build.
// The row phase runs from the end of the build's own load (its loader thread's
// finished signal reaching the GUI thread) to the end of the build. The build's
// load runs beside the free of the previous course, so it is not taken from a
// separate load.
//
// The course is made here: one multiple-choice question per entry, every
// student registered in RemoteID.csv and on the General roster.

#include "core/tallomirvariables.h"
#include "gradebookcourse.h"
#include "gui/gradebook/gradebookwindow.h"
#include "gui/gradebook/loadsessionsthread.h"
#include "sessionfiles/clslectures.h"
#include "sessionfiles/clssession.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {

const int kSessions = 40;
const int kStudents = 500;
const int kQuestions = 20;
const int kRounds = 3;

using benchcourse::makeSession;
using benchcourse::remoteId;
using benchcourse::writeFile;

// Notes when the GUI thread first hears from a loader thread: the queued
// call of its finished signal.
class LoaderEnd : public QObject
{
public:
    explicit LoaderEnd(const QElapsedTimer &clock) : clock(clock) {}
    qint64 at = -1;
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (at < 0 && event->type() == QEvent::MetaCall && qobject_cast<LoadSessionsThread *>(receiver))
            at = clock.nsecsElapsed();
        return false;
    }

private:
    const QElapsedTimer &clock;
};

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    QTemporaryDir work;
    QDir::setCurrent(work.path());
    const QString course = work.filePath(QStringLiteral("Classes/Semester"));
    QRandomGenerator random(7);
    bool written = benchcourse::writeRosterAndRegistrations(course, kStudents, 3);
    for (int i = 0; i < kSessions && written; ++i) {
        const QString name = QStringLiteral("L17%1%2%3.xml")
                                 .arg(1 + i / 28, 2, 10, QLatin1Char('0'))
                                 .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                 .arg(QStringLiteral("1000"));
        written =
            writeFile(course + QStringLiteral("/SessionData/") + name, makeSession(random, kQuestions, kStudents));
    }
    if (!written) {
        std::fprintf(stderr, "cannot write the course\n");
        return 1;
    }

    TallomirVariables variables(TallomirVariables::BuildValues::current(), nullptr);
    TallomirSettings settings(&variables);
    settings.setCurrentCoursePath(course);
    settings.setCMS(1);
    QSettings userStore(work.filePath(QStringLiteral("user.ini")), QSettings::IniFormat);
    GradebookWindowParts parts;
    parts.settings = &settings;
    parts.userStore = &userStore;
    GradebookWindow window(parts);

    QVector<double> loads;
    QVector<double> buildLoads;
    QVector<double> rowPhases;
    QVector<double> builds;
    int reads = 0;
    for (int round = 0; round < kRounds; ++round) {
        // The previous round's course is still being freed on the window's
        // own thread; the reference load waits for the machine to be quiet.
        while (!window.isFreeingDone())
            QThread::msleep(1);
        QElapsedTimer clock;
        // Freed at the end of the round, as before: the next round's load
        // then reuses its memory and is the quickest the machine gives.
        clsLectures lectures(course);
        lectures.getSessionFileCount();
        clock.start();
        lectures.loadSessions();
        loads.append(clock.nsecsElapsed() / 1e6);

        LoaderEnd loaderEnd(clock);
        app.installEventFilter(&loaderEnd);
        clock.restart();
        const bool built = window.loadTableData();
        const qint64 end = clock.nsecsElapsed();
        app.removeEventFilter(&loaderEnd);
        if (!built || window.model()->rowCount() != 4 + kStudents || loaderEnd.at < 0) {
            std::fprintf(stderr, "the build failed\n");
            return 1;
        }
        builds.append(end / 1e6);
        buildLoads.append(loaderEnd.at / 1e6);
        rowPhases.append((end - loaderEnd.at) / 1e6);
        reads = 0;
        for (clsSession *session : window.sessions()->getSessions())
            reads += session->readCount();
    }
    const double load = median(loads);
    const double rows = median(rowPhases);
    std::printf("course: %d sessions x %d students x %d questions\n", kSessions, kStudents, kQuestions);
    std::printf("loadSessions: %.1f ms on the GUI thread; whole build: %.1f ms (its own load %.1f ms, rows %.1f ms)\n",
                load, median(builds), median(buildLoads), rows);
    std::printf("row phase / loadSessions: %.2f (goal at most 1)\n", rows / load);
    std::printf("session file reads per build: %d (%.1f per session)\n", reads, double(reads) / kSessions);
    return 0;
}
