#pragma once

#include "model/ivoteconstants.h"
#include "model/ivoteelement.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QUuid>

#include <atomic>
#include <mutex>
#include <shared_mutex>

class ISppProgress;
class IVoteSession;
class IVoteSessionStackProcess;

// The one session stack of the program, as its users see it. Every operation
// and every direct use of the members belongs to the GUI thread, except
// registerUsage / unregisterUsage (fetch threads) and isRegisteredRemote
// (every vote-source thread).
class IVoteSessionStack
{
public:
    virtual ~IVoteSessionStack() = default;

    virtual void setStackProcess(IVoteSessionStackProcess *process) = 0;
    virtual void reInit() = 0;
    virtual void loadRegisteredRemotes() = 0;
    virtual void reloadRegisteredRemotes() = 0;
    virtual VoteSessionID newVoteSession(IVoteConstants::VoteMode mode, bool anonymous, bool demographics,
                                         unsigned int questionNumber) = 0;
    virtual VoteSessionID newVoteSession(IVoteConstants::VoteMode mode, bool anonymous, int precision,
                                         bool demographics, unsigned int questionNumber) = 0;
    virtual VoteSessionID newSppVoteSession(IVoteConstants::VoteMode mode, bool anonymous, int quizQuestionCount,
                                            int quizId, ISppProgress *sppProgress) = 0;
    virtual int getQuizQuestionCount() const = 0;
    virtual int getQuizId() const = 0;
    virtual bool isSppSession() const = 0;
    virtual void newRollCallSession() = 0;
    virtual void endRollCallSession() = 0;
    virtual void newCaptureBaseCodeSession() = 0;
    virtual void endCaptureBaseCodeSession() = 0;
    virtual void countSppQuestionAnswers(QMap<QString, int> &out, int question) = 0;
    virtual void countCurrentAnswers(QMap<QString, int> &out) = 0;
    // The same count for any poll of the stack.
    virtual void countAnswers(IVoteSession *poll, QMap<QString, int> &out) = 0;
    virtual void recountAnswers(IVoteSession *session, QMap<QString, int> &out) = 0;
    virtual void setCorrectAnswer(VoteSessionID id, const QVoteAnswer &answer) = 0;
    virtual void unsetCorrectAnswer(VoteSessionID id, const QVoteAnswer &answer) = 0;
    virtual bool hasCurrentSession() const { return currentSession != nullptr; }
    // Exact, case-sensitive lookup; safe on any thread. Each thread keeps a
    // shared copy of the IDs until they change, so vote sources on several
    // cores do not write the lock's line vote after vote.
    virtual bool isRegisteredRemote(QClickerID clickerID) const
    {
        thread_local RegisteredCopy copy;
        if (copy.generation != registeredGeneration.load(std::memory_order_acquire)) {
            std::shared_lock<std::shared_mutex> lock(registeredRemotesLock);
            copy.ids = registeredRemoteIds;
            copy.generation = registeredGeneration.load(std::memory_order_relaxed);
        }
        return copy.ids.contains(clickerID);
    }
    virtual VoteSessionID getLastVoteSessionID() const = 0;
    virtual unsigned int getLastQuestionNumber() const = 0;
    virtual IVoteSession *getVoteSession(const VoteSessionID &id) const = 0;
    virtual IVoteSession *getVoteSessionByQuestionNumber(const int &questionNumber) const = 0;
    virtual void resetSessionUuid() = 0;
    virtual void setQBaseSessionID(const QString &reply, const BaseIdx &baseIdx) = 0;
    virtual QString getQBaseSessionID(const BaseIdx &baseIdx) const = 0;
    virtual VoteSessionID previousVoteSession() = 0;
    virtual VoteSessionID nextVoteSession() = 0;
    virtual void changePrecision(int precision, VoteSessionID id) = 0;
    virtual void registerUsage() = 0;
    virtual void unregisterUsage() = 0;
    virtual int getUsageCount() const = 0;
    // Waits until no worker uses a poll of the stack, at most until the
    // calling thread's tallomir::ServiceWaitBound (the application's thread
    // waits inside one only, beside its events); false when it ran out.
    virtual bool waitUnusage() = 0;
    virtual bool isResumedSession() const = 0;
    virtual void setResumedSession(bool resumed) = 0;
    virtual QUuid getSessionUuid() const = 0;
    // Whether the stored class-session UUID goes to the vote sources at the
    // next class-session opening (a resumed session keeps its UUID).
    virtual bool reuseSessionUuid() const { return reuseUuid; }
    virtual void setReuseSessionUuid(bool reuse) { reuseUuid = reuse; }

    // The current poll, roll-call or remote-capture session; null when none.
    IVoteSession *getCurrentSession() const { return currentSession; }

    // Copy of the registered remotes (remote ID -> student ID), taken under their lock.
    QMap<QString, QString> getRegisteredRemotes() const
    {
        std::shared_lock<std::shared_mutex> lock(registeredRemotesLock);
        return registeredRemotes;
    }

    QMap<VoteSessionID, IVoteSession *> voteSessions; // owned polls, ascending ID
    QMap<int, VoteSessionID> questionIndex;
    IVoteSession *currentSession = nullptr;
    QMap<QString, int> rawAnswerCount;
    QMap<QString, int> countedAnswerCount;
    QMap<QString, int> remoteVoteCount;
    bool reuseUuid = false;

protected:
    // Remote ID -> student ID from the course's RemoteID.csv. Vote-source
    // threads look keys up while the GUI thread may reload it, so it is
    // replaced and read only under its lock.
    QMap<QString, QString> registeredRemotes;
    // Its keys again, hashed: every vote looks its remote up here.
    QSet<QString> registeredRemoteIds;
    mutable std::shared_mutex registeredRemotesLock;
    // Changes, under the write lock, whenever registeredRemoteIds does; unique
    // over all stacks, so a thread's copy never passes for another stack's.
    void registeredRemoteIdsChanged() { registeredGeneration.store(++lastGeneration(), std::memory_order_release); }

private:
    struct RegisteredCopy
    {
        quint64 generation = 0;
        QSet<QString> ids;
    };
    static std::atomic<quint64> &lastGeneration()
    {
        static std::atomic<quint64> last{0};
        return last;
    }
    alignas(64) std::atomic<quint64> registeredGeneration{++lastGeneration()};
};
