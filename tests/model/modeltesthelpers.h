/*
 * Supplies the hand-made collaborators that vote model tests need: settings, an event receiver, a
 * stack processor, special sessions with their factory, and helpers for votes and the remote ID
 * file. Calls leave their traces in fields or lists, which a test reads afterwards. The event
 * recorder and the session's vote list are guarded for use from several threads; the other objects
 * have no locking, so they must not be changed while another thread uses them.
 */
#pragma once

#include "model/icoursesettings.h"
#include "model/ispecialsessionfactory.h"
#include "model/isppprogress.h"
#include "model/ivoteevents.h"
#include "model/ivotesession.h"
#include "model/ivotesessionstackprocess.h"
#include "model/voteelement.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <tuple>

namespace modeltest {

// Plain settings for tests; set the fields before any thread reads them.
class TestCourseSettings : public ICourseSettings
{
public:
    QString coursePath;
    bool resultsNum = true;
    unsigned numSig = 3;
    unsigned numBins = 5;
    bool showStandardDeviation = false;
    unsigned alphaSig = 16;
    bool onlyRegistered = false;
    bool showRegisteredOnly = false;

    QString getCurrentCoursePath() const override { return coursePath; }
    bool getResultsNum() const override { return resultsNum; }
    unsigned getNumSig() const override { return numSig; }
    unsigned getNumBins() const override { return numBins; }
    bool getShowStandardDeviation() const override { return showStandardDeviation; }
    unsigned getAlphaSig() const override { return alphaSig; }
    bool getOnlyRegistered() const override { return onlyRegistered; }
    bool getShowRegisteredRemoteOnly() const override { return showRegisteredOnly; }
};

// Records the events a poll reports, from any thread.
class RecordingVoteEvents : public IVoteEvents
{
public:
    struct Answer
    {
        QString clickerID;
        bool spp;
        int qIndex;
    };
    void voteAnswerReceived(const QString &clickerID, bool isSppPolling, int qIndex) override
    {
        std::lock_guard<std::mutex> l(m);
        answers.append({clickerID, isSppPolling, qIndex});
    }
    // The three counters are atomic, so these callbacks need no lock and a test can read the
    // counts while a poll runs.
    void voteStarted() override { ++started; }
    void voteStopping() override { ++stopping; }
    void voteStopped() override { ++stopped; }
    // Registration reports are dropped here; this recorder keeps answers and the start and stop
    // counts.
    void registerRemote(const QString &, const QString &) override {}
    void unregisterRemote(const QString &) override {}
    void captureRemoteID(const QString &, const QString &) override {}

    int answerCount()
    {
        std::lock_guard<std::mutex> l(m);
        return answers.size();
    }
    // Copies and empties the list under one lock, so an answer arriving from another thread lands
    // either in this result or in the next one.
    QList<Answer> takeAnswers()
    {
        std::lock_guard<std::mutex> l(m);
        QList<Answer> out = answers;
        answers.clear();
        return out;
    }

    std::atomic<int> started{0};
    std::atomic<int> stopping{0};
    std::atomic<int> stopped{0};

private:
    std::mutex m;
    QList<Answer> answers;
};

// Hands back the key and the text a test has put in the fields; nothing is computed.
class TestSppProgress : public ISppProgress
{
public:
    AnswerKey key;
    QString summary;
    AnswerKey getAnswerKey() const override { return key; }
    QString getSummaryText() const override { return summary; }
};

// Records what the stack passes to its processing object.
class RecordingStackProcess : public IVoteSessionStackProcess
{
public:
    // One entry per logged call, in call order, so a test can compare a whole sequence at once.
    QStringList calls;
    QList<VoteSessionID> stored;
    QUuid uuid{QStringLiteral("{11111111-2222-3333-4444-555555555555}")};
    void addCorrectAnswer(VoteSessionID id, const QVoteAnswer &a) override
    {
        calls << QStringLiteral("add %1 %2").arg(id).arg(a);
    }
    void removeCorrectAnswer(VoteSessionID id, const QVoteAnswer &a) override
    {
        calls << QStringLiteral("remove %1 %2").arg(id).arg(a);
    }
    // Answers from the list a test fills in; the query itself leaves no entry in calls.
    bool hasStoredQuestion(VoteSessionID id) const override { return stored.contains(id); }
    void updateStoredData(int precision, VoteSessionID id) override
    {
        // The precision comes before the session ID here, while the add and remove entries begin
        // with the ID.
        calls << QStringLiteral("update %1 %2").arg(precision).arg(id);
    }
    void setSessionUuid(const QUuid &u) override { uuid = u; }
};

// A stand-in for the roll-call and remote-capture sessions: votes go to a list.
class StandInSpecialSession : public IVoteSession
{
public:
    // The count behind liveCount goes up here and down in the destructor, so a test can see
    // whether the sessions it caused were destroyed. The count must outlive the session.
    explicit StandInSpecialSession(IVoteEvents *events, int *liveCount)
        : IVoteSession(0, IVoteConstants::MultipleChoice, false, false, 0, events, nullptr, nullptr, 0, 0, nullptr),
          live(liveCount)
    {
        ++*live;
    }
    ~StandInSpecialSession() override { --*live; }
    void addVote(IVoteElement *element) override
    {
        // The mutex and the list both come from the base class, so code that holds m_pollMutex
        // does not meet a half-finished append.
        std::lock_guard<std::mutex> l(m_pollMutex);
        votes.push_back(element);
    }
    void registerUsage() override {}
    void unregisterUsage() override {}
    // Code that asks this session for its totals gets null.
    TotalAnswers *getTotalAnswers() const override { return nullptr; }
    void setCorrectAnswer(const QVoteAnswer &) override {}
    void unsetCorrectAnswer(const QVoteAnswer &) override {}
    QStringList getCorrectAnswers() const override { return {}; }
    bool isCorrectAnswer(const QVoteAnswer &) const override { return true; }
    int getPrecision() const override { return 0; }
    void setPrecision(int) override {}
    void addValidVote(IVoteElement *, const QClickerID &) override {}
    void addInvalidVote(IVoteElement *, const QClickerID &) override {}
    void changePrecision(const int &, int) override {}
    bool isCategorized() const override { return true; }
    void setCategorized(const bool &, int) override {}
    void getRemoteVotesByQuestion(const QClickerID &, VotesByQuestion &) override {}

private:
    int *live;
};

class StandInSessionFactory : public ISpecialSessionFactory
{
public:
    // Sessions keep a pointer to this count and write to it when they are destroyed, so the
    // factory must outlive them.
    int live = 0;
    // Counts both kinds of session together and does not go down when one is destroyed.
    int made = 0;
    IVoteSession *newRollCallSession(IVoteEvents *events) override
    {
        ++made;
        return new StandInSpecialSession(events, &live);
    }
    IVoteSession *newCaptureBaseCodeSession(IVoteEvents *events) override
    {
        ++made;
        return new StandInSpecialSession(events, &live);
    }
};

// Makes a vote on the heap, stamped with the current time; whoever receives it has to see to its
// deletion.
inline VoteElement *vote(const QString &clickerID, const QString &answer, IVoteConstants::VoteMode mode,
                         bool keyPress = false, bool specialKey = false, int quizId = -1, int quizQuestion = 0)
{
    return new VoteElement(VoteTime::now(), toStdString(clickerID), toStdString(answer), mode, 0, keyPress, specialKey,
                           quizId, quizQuestion);
}

// Writes <course>/SessionData/RemoteID.csv.
inline bool writeRemoteIDFile(const QString &course, const QByteArray &bytes)
{
    // The result is not checked, because a missing folder makes the open below fail.
    QDir().mkpath(course + QStringLiteral("/SessionData"));
    QFile f(course + QStringLiteral("/SessionData/RemoteID.csv"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // write() returns the number of bytes taken or -1 on an error, so a short write counts as a
    // failure too.
    return f.write(bytes) == bytes.size();
}

} // namespace modeltest
