// Gradebook grid of a semester course (40 sessions x 500 students x 20
// questions): the row phase of one build against clsLectures::loadSessions of
// the same course, and how often each session file is read during a build.
// The row phase is the build less a load through the build's own loader
// thread (a load on a fresh thread costs more than one on the GUI thread).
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
#include <QFile>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>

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
    QVector<double> threadLoads;
    QVector<double> builds;
    int reads = 0;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer clock;
        clsLectures lectures(course);
        lectures.getSessionFileCount();
        clock.start();
        lectures.loadSessions();
        loads.append(clock.nsecsElapsed() / 1e6);

        clsLectures threaded(course);
        threaded.getSessionFileCount();
        LoadSessionsThread loader(nullptr, &threaded);
        clock.restart();
        loader.start();
        loader.wait();
        threadLoads.append(clock.nsecsElapsed() / 1e6);

        clock.restart();
        const bool built = window.loadTableData();
        builds.append(clock.nsecsElapsed() / 1e6);
        if (!built || window.model()->rowCount() != 4 + kStudents) {
            std::fprintf(stderr, "the build failed\n");
            return 1;
        }
        reads = 0;
        for (clsSession *session : window.sessions()->getSessions())
            reads += session->readCount();
    }
    const double load = median(loads);
    const double rows = std::max(0.0, median(builds) - median(threadLoads));
    std::printf("course: %d sessions x %d students x %d questions\n", kSessions, kStudents, kQuestions);
    std::printf("loadSessions: %.1f ms on the GUI thread, %.1f ms on a loader thread; whole build: %.1f ms\n", load,
                median(threadLoads), median(builds));
    std::printf("row phase / loadSessions: %.2f (goal at most 1)\n", rows / load);
    std::printf("session file reads per build: %d (%.1f per session)\n", reads, double(reads) / kSessions);
    return 0;
}
