// The self-paced progress window during a self-paced poll at the most a
// full-speed base delivers (12,000 votes/s): 500 students answer 30
// questions of a keyed session from a producer thread; every vote reaches the
// window through the vote-event bridge, which updates the student's row and
// both averages.
//
// Prints the GUI thread's CPU time against wall time (goal: at most 0.12).
// Usage: bench_sppprogress [seconds] (default 10).
#include "pacedvotes.h"

#include "control/controller.h"
#include "core/tallomirvariables.h"
#include "driver/sessionsparameters.h"
#include "gui/spp/sppprogress.h"
#include "model/ivotesession.h"
#include "model/modeltesthelpers.h"
#include "model/voteelement.h"
#include "model/voteeventsqt.h"
#include "model/votesessionstack.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"

#include <QApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kVotesPerSecond = 12000;
constexpr int kStudents = 500;
constexpr int kQuestions = 30;
constexpr int kQuiz = 7;
constexpr double kGoalRatio = 0.12;

// Returns false as soon as opening the file, creating the table or one insert fails; the loop
// condition then skips the remaining questions.
bool writeKey(const QString &file)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("benchkey"));
        db.setDatabaseName(file);
        ok = db.open() && QSqlQuery(db).exec(QStringLiteral(
                              "CREATE TABLE UTB_SPP_ANSWER_KEY (RowId integer primary key, Question integer, "
                              "CorrectAnswer varchar(200), Points real)"));
        for (int q = 1; q <= kQuestions && ok; ++q) {
            QSqlQuery insert(db);
            insert.prepare(
                QStringLiteral("INSERT INTO UTB_SPP_ANSWER_KEY (Question, CorrectAnswer, Points) VALUES (?, ?, 1)"));
            insert.addBindValue(q);
            // The letter follows the question number modulo 5: question 1 gets B, question 4 gets
            // E, question 5 gets A. The votes in main build on this same rule, so the two must
            // change together.
            insert.addBindValue(QString(QLatin1Char("ABCDE"[q % 5])));
            ok = insert.exec();
        }
    }
    // Qt wants a connection removed only when no QSqlDatabase or QSqlQuery uses it any more, which
    // is why db and the queries live in the inner block.
    QSqlDatabase::removeDatabase(QStringLiteral("benchkey"));
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen when QApplication is constructed, so this has to come first; a
    // value already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=false"));
    // atoi gives 0 for text that is no number, and the lower bound of 1 also keeps the votes per
    // second printed at the end from dividing by zero.
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;

    QTemporaryDir work;
    const QString course = work.path() + QStringLiteral("/Classes/Bench");
    QDir().mkpath(course + QStringLiteral("/SessionData"));
    if (!writeKey(course + QStringLiteral("/key.sqlite"))) {
        std::printf("sppprogress: the answer key could not be written\n");
        return 0;
    }

    // These results outlive the block below, whose objects are gone by the time they are printed.
    double ratio = 0.0;
    int votes = 0;
    int rows = 0;
    {
        clsGlobalSettingsXml::resetFirstReadCheck();
        TallomirVariables variables(TallomirVariables::BuildValues::current(), nullptr);
        TallomirSettings settings(&variables);
        settings.setCurrentCoursePath(course);
        settings.setSelfPacedProgressAlertShow(false);
        modeltest::TestCourseSettings courseSettings;
        courseSettings.coursePath = course;
        VoteEventsQt events;
        modeltest::StandInSessionFactory specials;
        VoteSessionStack stack(&events, &courseSettings, &specials);
        Controller controller(&settings, &stack, new SessionsParameters, nullptr, nullptr, nullptr, nullptr);
        controller.sppAnswerKeyName = course + QStringLiteral("/key.sqlite");
        // Declared last, so it is destroyed first, while the controller, stack, events and
        // settings it was given still exist.
        SppProgress window(nullptr, &controller, &stack, &events, nullptr, &settings);
        window.startSession();
        // The poll gets the same quiz number as each vote added below.
        stack.newSppVoteSession(IVoteConstants::SelfPaced, false, kQuestions, kQuiz, &window);
        IVoteSession *poll = stack.getCurrentSession();
        poll->setStatus(Running);
        window.displayProgressWindow();

        const bench::PacedRun run = bench::runPacedVotes(seconds, kVotesPerSecond, [&](int n) {
            // All students answer one question before the next begins: votes 0 to 499 go to
            // question 1, vote 500 is student 0 on question 2. After 15,000 votes, 1.25 s at full
            // rate, the round restarts and repeats the same answers.
            const int student = n % kStudents;
            const int question = (n / kStudents) % kQuestions + 1;
            // Gives eight upper-case hex digits, distinct for each student: student 10 becomes
            // 1000000A.
            const QString remote = QStringLiteral("%1").arg(0x10000000 + student, 8, 16).toUpper();
            // Students whose number divides by 3 give the key's letter, the others one of the next
            // two letters. For question 4 the key is E: student 0 answers E, student 1 A, student
            // 2 B.
            poll->addVote(new VoteElement(VoteTime::now(), remote.toStdString(),
                                          std::string(1, "ABCDE"[(question + student % 3) % 5]),
                                          IVoteConstants::SelfPaced, 0, false, false, kQuiz, question));
        });
        votes = run.votes;
        ratio = run.cpuShare;
        // Has to be read here, since the window and its model end with the block.
        rows = window.resultModel()->rowCount();
        poll->setStatus(Finished);
    }
    clsGlobalSettingsXml::setVariables(nullptr);

    std::printf("sppprogress: %d s of a self-paced poll, %d votes (%d/s) of %d students on %d questions\n", seconds,
                votes, votes / seconds, kStudents, kQuestions);
    // The last ratio is the share of the goal used: a CPU share of 0.06 prints 0.50, and a value
    // above 1 misses the goal.
    std::printf("  GUI-thread CPU / wall  %5.3f  goal <= %.2f  ratio %.2f  (%d rows shown)\n", ratio, kGoalRatio,
                ratio / kGoalRatio, rows);
    // A missed goal shows only in the printed ratio; the exit code stays 0.
    return 0;
}
