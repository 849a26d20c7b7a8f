#pragma once

#include "core/chunkedlist.h"
#include "model/ivoteconstants.h"
#include "model/ivoteelement.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QUuid>

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

class ICourseSettings;
class ISppProgress;
class IVoteEvents;
class IVoteSessionStack;
class TotalAnswers;

enum VoteStatus : int {
    NotStarted = 0,
    Starting = 1,
    Running = 2,
    Stopping = 3,
    Finished = 4,
};

// The running poll as a vote source sees it. Every operation is safe to call
// from a vote source's thread.
class IVoteSessionMutators
{
public:
    IVoteSessionMutators(VoteSessionID id, IVoteConstants::VoteMode mode, int quizQuestionCount, int quizId,
                         ISppProgress *sppProgress);
    virtual ~IVoteSessionMutators() = default;
    IVoteSessionMutators(const IVoteSessionMutators &) = delete;
    IVoteSessionMutators &operator=(const IVoteSessionMutators &) = delete;

    // Takes ownership of the element, whatever the poll decides about it.
    virtual void addVote(IVoteElement *element) = 0;
    virtual void setStatus(int status);
    virtual int getStatus() const;
    virtual bool isFinished() const;
    virtual void aVoteIsLostSlot();
    virtual void aReportIsLostSlot();
    virtual IVoteConstants::VoteMode getVoteMode() const;
    virtual int getQuizQuestionCount() const;
    virtual int getQuizId() const;
    virtual VoteSessionID getVoteSessionID() const;

    bool isVoteLost() const { return voteLost.load(); }
    bool isReportLost() const { return reportLost.load(); }

protected:
    const VoteSessionID voteSessionID;
    const IVoteConstants::VoteMode voteMode;
    const int quizQuestionCount;
    const int quizId;
    ISppProgress *const sppProgress; // not owned
    std::atomic<bool> voteLost{false};
    std::atomic<bool> reportLost{false};
    std::atomic<int> status{NotStarted};
};

// One poll: status, times, per-source numbers, the received votes and the
// per-remote maps. The vote list and the per-remote maps are guarded by the
// poll's one mutex (pollMutex()); derived classes hold it for the whole of
// addVote and every reader takes it (the snapshot getters below do).
// Lock order: poll mutex, then the tally's lock, then the histogram's.
class IVoteSession : public IVoteSessionMutators
{
public:
    using VotesByQuestion = QMap<int, QMap<QClickerID, QList<IVoteElement *>>>;

    IVoteSession(VoteSessionID id, IVoteConstants::VoteMode mode, bool anonymous, bool demographics, int questionNumber,
                 IVoteEvents *voteEvents, ICourseSettings *settings, IVoteSessionStack *stack, int quizQuestionCount,
                 int quizId, ISppProgress *sppProgress);
    ~IVoteSession() override;

    void setStatus(int status) override;
    void aVoteIsLostSlot() override;
    void aReportIsLostSlot() override;

    virtual void setBaseSessionID(const BaseSessionID &id, const BaseIdx &baseIdx);
    virtual BaseSessionID getBaseSessionID(const BaseIdx &baseIdx) const;
    virtual void setBaseQuestionNumber(const BaseQuestionNumber &number, const BaseIdx &baseIdx);
    virtual BaseQuestionNumber getBaseQuestionNumber(const BaseIdx &baseIdx) const;
    virtual void setUuid(const QUuid &uuid);
    virtual QUuid getUuid() const;
    virtual void registerUsage() = 0;
    virtual void unregisterUsage() = 0;
    virtual VoteTime getStartTime() const;
    virtual VoteTime getStopTime() const;
    virtual QString getStartTimeText() const;
    virtual QString getStopTimeText() const;
    virtual QDateTime getStartDateTime() const;
    virtual QDateTime getStopDateTime() const;
    virtual QTime getStartQTime() const;
    virtual QTime getStopQTime() const;
    virtual QDateTime toQDateTime(const VoteTime &time) const;
    virtual QTime toQTime(const VoteTime &time) const;
    virtual int getDuration() const;
    virtual QString getDurationText() const;
    virtual bool isAnonymous() const;
    virtual bool isDemographics() const;
    virtual int getQuestionNumber() const;
    virtual TotalAnswers *getTotalAnswers() const = 0;
    virtual void setCorrectAnswer(const QVoteAnswer &answer) = 0;
    virtual void unsetCorrectAnswer(const QVoteAnswer &answer) = 0;
    virtual QStringList getCorrectAnswers() const = 0;
    virtual bool isCorrectAnswer(const QVoteAnswer &answer) const = 0;
    virtual bool isRegisteredRemote(QClickerID clickerID) const;
    virtual void setText(const QString &text);
    virtual QString getText() const;
    virtual int getPrecision() const = 0;
    virtual void setPrecision(int precision) = 0;
    // Called by the tally from inside addVote, with the poll mutex held;
    // clickerID is the element's own ID.
    virtual void addValidVote(IVoteElement *element, const QClickerID &clickerID) = 0;
    virtual void addInvalidVote(IVoteElement *element, const QClickerID &clickerID) = 0;
    virtual void changePrecision(const int &precision, int question) = 0;
    virtual bool isCategorized() const = 0;
    virtual void setCategorized(const bool &categorized, int question) = 0;
    // Appends the remote's valid votes, newest first, grouped by question.
    virtual void getRemoteVotesByQuestion(const QClickerID &clickerID, VotesByQuestion &result) = 0;

    void setQBaseSessionID(const QBaseSessionID &id, const BaseIdx &baseIdx);
    QBaseSessionID getQBaseSessionID(const BaseIdx &baseIdx) const;

    // Copies taken under the poll mutex; the pointers stay valid while the poll lives.
    QMap<QClickerID, IVoteElement *> getValidVotes() const;
    QMap<QClickerID, IVoteElement *> getValidQuizVotes(int question) const;
    QMap<QClickerID, IVoteElement *> getInvalidVotes() const;
    QMap<QClickerID, IVoteElement *> getInvalidQuizVotes(int question) const;
    QList<IVoteElement *> getVoteHistory(const QClickerID &clickerID) const; // newest first
    QList<IVoteElement *> getVotes() const;
    int getVoteCount() const;
    // For a stored poll, kept for the rest of the class session: gives back
    // the room its lists grew while it took votes. Late votes grow them again.
    virtual void releaseSpareRoom();

    std::mutex &pollMutex() const { return m_pollMutex; }
    IVoteSessionStack *getStack() const { return stack; }
    ICourseSettings *getSettings() const { return settings; }
    ISppProgress *getSppProgress() const { return sppProgress; }

protected:
    mutable std::mutex m_pollMutex;

    // Guarded by m_pollMutex.
    QMap<QClickerID, IVoteElement *> validVotes;
    QMap<int, QMap<QClickerID, IVoteElement *>> validQuizVotes;
    // Each remote's valid votes, newest first: a chain through historyVotes
    // from the remote's newest entry, rather than a list of its own per remote.
    void addToHistory(IVoteElement *element, const QClickerID &clickerID);
    int historyHead(const QClickerID &clickerID) const; // -1 when none
    QHash<QClickerID, int> historyHeads;
    std::vector<std::pair<QClickerID, int>> settledHeads; // by ID
    struct HistoryEntry
    {
        IVoteElement *element;
        int previous; // index of the remote's vote before, -1 for its first
    };
    tallomir::ChunkedList<HistoryEntry> historyVotes;
    QMap<QClickerID, IVoteElement *> invalidVotes;
    QMap<int, QMap<QClickerID, IVoteElement *>> invalidQuizVotes;
    tallomir::ChunkedList<IVoteElement *> votes; // owning, in arrival order

    IVoteSessionStack *const stack;  // not owned; null for roll call and remote capture
    IVoteEvents *const voteEvents;   // not owned
    ICourseSettings *const settings; // not owned; may be null

    // GUI thread only.
    VoteTime startTime;
    VoteTime stopTime;
    const bool anonymous;
    const bool demographics;
    const int questionNumber;
    QString text;
    QMap<BaseIdx, QBaseSessionID> baseSessionIDs;
    QMap<BaseIdx, BaseQuestionNumber> baseQuestionNumbers;
    std::atomic<bool> categorized{true};
    QUuid uuid;
};

// Holds one use of the session stack through each given poll for its own
// lifetime, so a fetch thread that ends by an exception still gives its uses
// back and the stack's waitUnusage() returns.
class VoteSessionUsageGuard
{
public:
    explicit VoteSessionUsageGuard(const QList<IVoteSession *> &sessions) : m_sessions(sessions)
    {
        for (IVoteSession *s : m_sessions)
            if (s)
                s->registerUsage();
    }
    explicit VoteSessionUsageGuard(IVoteSession *session) : VoteSessionUsageGuard(QList<IVoteSession *>{session}) {}
    ~VoteSessionUsageGuard()
    {
        for (IVoteSession *s : m_sessions)
            if (s)
                s->unregisterUsage();
    }
    VoteSessionUsageGuard(const VoteSessionUsageGuard &) = delete;
    VoteSessionUsageGuard &operator=(const VoteSessionUsageGuard &) = delete;

private:
    const QList<IVoteSession *> m_sessions;
};
