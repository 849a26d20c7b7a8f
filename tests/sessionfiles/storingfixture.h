/*
 * Runs polls through the real stack, processor and exporter without a window or remotes. Session
 * builds these objects on a temporary course folder and puts fakes in place of the loans, the
 * demographics run and the demographics store. Time comes from nowUs, which play moves forward
 * from vote to vote, so results don't depend on how fast a test runs. Stores are written on
 * another thread, so files are to be read through readStored or storedFileExists, which wait for
 * them first.
 */
#pragma once

#include "core/diskwriteerror.h"
#include "core/tallomirvariables.h"
#include "model/modeltesthelpers.h"
#include "model/votesessionstack.h"
#include "sessionfiles/isessionexportpeers.h"
#include "sessionfiles/sessionstorequeue.h"
#include "sessionfiles/votesessionstackexporter.h"
#include "sessionfiles/votesessionstackprocess.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"
#include "testsupport.h"

#include <QDateTime>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <memory>

namespace storingtest {

// A session file read as the program's readers do: once the stores asked
// for are written (they are written on the store thread).
inline QByteArray readStored(const QString &path)
{
    // Without the wait the file could be missing, or still hold what an earlier store wrote.
    SessionStoreQueue::waitForAllStores();
    return tallomir::test::readAll(path);
}

inline bool storedFileExists(const QString &path)
{
    SessionStoreQueue::waitForAllStores();
    return QFile::exists(path);
}

class FakeLoans : public ITemporaryLoanLookup
{
public:
    QMap<QString, QString> loans;
    bool getTemporaryStudent(const QString &remoteId, QString &student) override
    {
        // Cleared before the lookup, so an unknown remote never leaves the caller with the name
        // from an earlier call.
        student.clear();
        if (!loans.contains(remoteId))
            return false;
        student = loans.value(remoteId);
        return true;
    }
};

class FakeRunState : public IDemographicsRunState
{
public:
    // Above 0 a run is in progress; 0 means none, and the caller's question is then left
    // untouched.
    int counter = 0;
    bool finished = false;
    DemographicsQuestion question;
    int getCurrentDemographicsQuestion(DemographicsQuestion &q, bool *running, int *count) override
    {
        if (counter > 0)
            q = question;
        // Both pointers are optional and may be null.
        if (running)
            *running = counter > 0;
        if (count)
            *count = 1;
        return counter;
    }
    bool isDemographicsRunFinished() const override { return finished; }
};

class FakeDemographicsStore : public IDemographicsVoteStore
{
public:
    // Set to false to play a store that fails; the call is recorded either way.
    bool result = true;
    QList<QPair<QString, QStringList>> calls;
    bool saveVotes(const DemographicsQuestion &q, const QStringList &rows) override
    {
        calls.append({q.identifier, rows});
        return result;
    }
};

// Disk-write messages shown while alive.
struct DiskWriteRecorder
{
    QStringList messages;     // "title|detail|path"
    QList<QThread *> threads; // where each was shown
    tallomir::DiskWriteErrorHandler previous;
    // The handler keeps a pointer to this object, so a recorder must not be copied or moved while
    // it is installed. Nested recorders have to end in reverse order for the right handler to come
    // back.
    DiskWriteRecorder()
    {
        previous = tallomir::setDiskWriteErrorHandler([this](const QString &t, const QString &d, const QString &p) {
            messages << t + QLatin1Char('|') + d + QLatin1Char('|') + p;
            // Taken inside the handler, so this is the thread that reported the error and not the
            // one that made the recorder.
            threads << QThread::currentThread();
        });
    }
    ~DiskWriteRecorder() { tallomir::setDiskWriteErrorHandler(previous); }
};

// A course folder, the settings, the stack, the processor and the exporter,
// with a clock the test moves.
struct Session
{
    std::unique_ptr<tallomir::test::TempWorkFolder> work;
    std::unique_ptr<TallomirVariables> variables;
    std::unique_ptr<TallomirSettings> settings;
    modeltest::TestCourseSettings courseSettings;
    modeltest::RecordingVoteEvents events;
    std::unique_ptr<VoteSessionStack> stack;
    std::unique_ptr<VoteSessionStackProcess> process;
    FakeLoans loans;
    FakeRunState runState;
    FakeDemographicsStore store;
    std::unique_ptr<VoteSessionStackExporter> exporter;
    QString course;
    // Microseconds since the epoch, read by the vote clock at every call.
    qint64 nowUs = 0;
    tallomir::VoteClock previousClock;
    int uuidCounter = 0;

    // The digits match the fixed clock below: 26 03 04 10 05 is 4 March 2026, 10:05.
    static QString sessionName() { return QStringLiteral("L2603041005"); }

    // The order follows the dependencies: the settings need the variables, the processor needs the
    // stack, and the exporter needs all of them. Both clocks are set before the objects that may
    // read them are made.
    Session()
    {
        work = std::make_unique<tallomir::test::TempWorkFolder>();
        course = work->makeCourse(QStringLiteral("Physics"));
        clsGlobalSettingsXml::resetFirstReadCheck();
        variables = std::make_unique<TallomirVariables>(TallomirVariables::BuildValues::current(), nullptr);
        // This clock is shared by the whole process, so the destructor has to take it away again.
        TallomirSettings::setClock([] { return QDateTime(QDate(2026, 3, 4), QTime(10, 5)); });
        settings = std::make_unique<TallomirSettings>(variables.get());
        settings->setCurrentCoursePath(course);
        settings->setSessionName(sessionName());
        settings->setSessionPoints(false);
        settings->setPerformanceAnyChoice(0.5f);
        settings->setPerformanceCorrectChoice(1.0f);
        settings->setParticipationPoints(2.0f);
        settings->setParticipationRequirement(1);
        courseSettings.coursePath = course;
        // Milliseconds times 1000 give the microseconds that the vote clock counts in.
        nowUs = QDateTime(QDate(2026, 3, 4), QTime(10, 5)).toMSecsSinceEpoch() * 1000;
        previousClock = tallomir::setVoteClock([this] { return nowUs; });
        stack = std::make_unique<VoteSessionStack>(&events, &courseSettings, nullptr);
        process = std::make_unique<VoteSessionStackProcess>(stack.get());
        process->setSessionUuid(QUuid(QStringLiteral("{0c0ffee0-0000-4000-8000-000000000001}")));
        exporter = std::make_unique<VoteSessionStackExporter>(stack.get(), process.get(), settings.get(), &store,
                                                              &loans, &runState);
    }
    // Takes the objects down in the reverse order of building, since each holds plain pointers to
    // earlier ones. The vote clock captures this object and must be put back before nowUs goes
    // away.
    ~Session()
    {
        exporter.reset();
        process.reset();
        stack.reset();
        tallomir::setVoteClock(previousClock);
        TallomirSettings::setClock({});
        settings.reset();
        // Drops the shared pointer before the variables it may refer to are destroyed.
        clsGlobalSettingsXml::setVariables(nullptr);
        variables.reset();
    }

    QString file(const QString &suffix) const
    {
        return course + QStringLiteral("/SessionData/") + sessionName() + suffix;
    }

    // Fractions count down to a microsecond: 1.5 ms moves the clock by 1500.
    void advanceMs(double ms) { nowUs += qint64(ms * 1000.0); }

    struct Vote
    {
        QString remote;
        QString answer;
        double atMs; // after the poll's start
        // 0 is an ordinary vote in the poll's own mode; a higher number makes it a self-paced
        // answer to that question.
        int quizQuestion = 0;
    };

    // Runs one poll from start to stop; returns it (not yet stored).
    IVoteSession *runPoll(IVoteConstants::VoteMode mode, bool anonymous, const QList<Vote> &votes,
                          const QStringList &correct = {}, bool demographics = false, unsigned demographicNumber = 0)
    {
        stack->newVoteSession(mode, anonymous, demographics, demographicNumber);
        IVoteSession *poll = stack->getCurrentSession();
        // The counter fills the last group as 12 decimal digits, so the first poll ends in
        // 000000000001 and each poll of a test has a known id of its own.
        poll->setUuid(
            QUuid(QStringLiteral("{00000000-0000-4000-8000-%1}").arg(++uuidCounter, 12, 10, QLatin1Char('0'))));
        play(poll, votes, correct);
        return poll;
    }

    // Vote times are counted from the clock's value on entry, and the poll stops 5 seconds after
    // the latest one. Votes at 1000 and 2500 ms stop it at 7500 ms, and the clock is left at 67500
    // ms.
    void play(IVoteSession *poll, const QList<Vote> &votes, const QStringList &correct)
    {
        const qint64 start = nowUs;
        poll->setStatus(Running);
        double last = 0;
        for (const Vote &v : votes) {
            nowUs = start + qint64(v.atMs * 1000.0);
            // The maximum is kept because votes may be listed out of time order.
            last = qMax(last, v.atMs);
            poll->addVote(new VoteElement(VoteTime::now(), toStdString(v.remote), toStdString(v.answer),
                                          v.quizQuestion > 0 ? IVoteConstants::SelfPaced : poll->getVoteMode(), 0,
                                          false, false, v.quizQuestion > 0 ? 7 : -1, v.quizQuestion));
        }
        // Correct answers are set while the poll is still running, ahead of the two stop states.
        for (const QString &c : correct)
            poll->setCorrectAnswer(c);
        nowUs = start + qint64((last + 5000.0) * 1000.0);
        poll->setStatus(Stopping);
        poll->setStatus(Finished);
        nowUs += 60 * 1000 * 1000; // a minute between polls
    }
};

// Writes an answer-key database with the given rows (question 1 first).
inline QString writeAnswerKey(const QString &file, const QList<QPair<QString, double>> &rows)
{
    {
        // The inner block destroys the query and the database handle before removeDatabase, which
        // needs a connection that is no longer in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("keyfixture"));
        db.setDatabaseName(file);
        if (!db.open())
            return QString();
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE UTB_SPP_ANSWER_KEY (Question INTEGER, CorrectAnswer TEXT, Points REAL)"));
        for (int i = 0; i < rows.size(); ++i) {
            q.prepare(QStringLiteral("INSERT INTO UTB_SPP_ANSWER_KEY VALUES (?, ?, ?)"));
            // Rows count from 0 but questions from 1.
            q.addBindValue(i + 1);
            q.addBindValue(rows.at(i).first);
            q.addBindValue(rows.at(i).second);
            q.exec();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("keyfixture"));
    return file;
}

} // namespace storingtest
