// Gradebook grid of a large course: the whole build (sessions loaded, rows
// filled) of 5 sessions in which every student voted, with rosters of 10,000
// and 40,000 students. A build linear in students gives a ratio of about 4.
//
// The course is made here: one multiple-choice question per session, every
// student registered in RemoteID.csv and on the General roster.

#include "core/tallomirvariables.h"
#include "gradebookcourse.h"
#include "gui/gradebook/gradebookwindow.h"
#include "settings/tallomirsettings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

const int kSessions = 5;
const int kRounds = 2;

using benchcourse::remoteId;
using benchcourse::writeFile;

// Unlike the shared generator in gradebookcourse.h, this one draws nothing at random: every
// student votes, so the number of votes grows exactly with the roster and the two timings can be
// compared.
QByteArray makeSession(int students, int session)
{
    QByteArray text =
        "<ssn MinPart_S=\"at least one question\" spp=\"false\" akfile=\"\" extra=\"\" ssnn=\"\" cdts=\"\" "
        "suuid=\"\" perf=\"0\" part=\"2\" minrep=\"1\">\n"
        " <p qn=\"Question 1\" idx=\"1\" qType=\"MC\" sig=\"16\" isspp=\"N\" isap=\"N\" isDel=\"N\" "
        "strt=\"10:00:00\" stp=\"10:01:00\" quuid=\"\" cans=\"B\" anspt=\"1\" anypt=\"0.5\" resp_a=\"0||0.50\" "
        "resp_b=\"0||1.50\" resp_c=\"0||0.50\" resp_d=\"0||0.50\">\n";
    const char letters[] = {'A', 'B', 'C', 'D'};
    for (int s = 0; s < students; ++s) {
        // The answers rotate through the four letters, shifted by one each session: student 3
        // answers D in session 0 and, as (3 + 1) % 4 is 0, A in session 1.
        const char answer = letters[(s + session) % 4];
        text += "  <v id=\"#" + remoteId(s).toLatin1() + "\" lto=\"\" tscr=\"0\" ans=\"" + answer +
                "\" scr=\"0.00\" fanst=\"1.00\" att=\"1\" fans=\"" + answer + "\" tm=\"1.00\"/>\n";
    }
    return text + " </p>\n</ssn>\n";
}

bool writeCourse(const QString &course, int students)
{
    // Five digits hold the largest index, 39999, so the names and IDs have the same width in both
    // courses.
    bool written = benchcourse::writeRosterAndRegistrations(course, students, 5);
    for (int i = 0; i < kSessions && written; ++i) {
        // The index moves the two digits after 170301, giving L1703011000.xml up to
        // L1703011400.xml, one name per session. A repeated name would overwrite a file and leave
        // fewer sessions.
        const QString name = QStringLiteral("L170301%1%2.xml").arg(10 + i).arg(QStringLiteral("00"));
        written = writeFile(course + QStringLiteral("/SessionData/") + name, makeSession(students, i));
    }
    return written;
}

// The best of a few whole builds, in milliseconds; -1 when a build failed.
double buildMs(const QString &work, const QString &course, int students)
{
    TallomirVariables variables(TallomirVariables::BuildValues::current(), nullptr);
    TallomirSettings settings(&variables);
    settings.setCurrentCoursePath(course);
    settings.setCMS(1);
    QSettings userStore(work + QStringLiteral("/user.ini"), QSettings::IniFormat);
    GradebookWindowParts parts;
    parts.settings = &settings;
    parts.userStore = &userStore;
    GradebookWindow window(parts);
    double best = -1;
    // The same window is built again each round, so the second build also replaces the grid of the
    // first.
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        const bool built = window.loadTableData();
        const double ms = clock.nsecsElapsed() / 1e6;
        // The grid holds four rows above the students, so 10,000 students must give 10,004 rows. A
        // build that dropped or doubled a student counts as failed, not as fast.
        if (!built || window.model()->rowCount() != 4 + students)
            return -1;
        best = best < 0 ? ms : std::min(best, ms);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform name while QApplication is constructed, so it must be set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    QTemporaryDir work;
    QDir::setCurrent(work.path());
    const int small = 10000;
    const int large = 40000;
    const QString smallCourse = work.filePath(QStringLiteral("Classes/Small"));
    const QString largeCourse = work.filePath(QStringLiteral("Classes/Large"));
    if (!writeCourse(smallCourse, small) || !writeCourse(largeCourse, large)) {
        std::fprintf(stderr, "cannot write the courses\n");
        return 1;
    }
    const double smallMs = buildMs(work.path(), smallCourse, small);
    const double largeMs = buildMs(work.path(), largeCourse, large);
    // This also keeps a zero out of the division below.
    if (smallMs <= 0 || largeMs <= 0) {
        std::fprintf(stderr, "the build failed\n");
        return 1;
    }
    std::printf("grid build, %d sessions: %d students %.0f ms, %d students %.0f ms (goal under 4000 ms)\n", kSessions,
                small, smallMs, large, largeMs);
    // The large roster is four times the small one: 500 ms against 2000 ms prints 4.00, while
    // quadratic work would tend towards 16. The goals are only printed; missing one leaves the
    // exit code at 0.
    std::printf("ratio %dk/%dk students: %.2f (goal at most 4.5)\n", large / 1000, small / 1000, largeMs / smallMs);
    return 0;
}
