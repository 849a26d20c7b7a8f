#pragma once

#include "core/spinlock.h"
#include "model/ivotesession.h"
#include "model/totalanswers.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <mutex>
#include <vector>

// The ordinary poll, in every vote mode including self-paced polling.
class VoteSession : public IVoteSession
{
public:
    VoteSession(VoteSessionID id, IVoteConstants::VoteMode mode, bool anonymous, bool demographics, int questionNumber,
                IVoteEvents *voteEvents, ICourseSettings *settings, IVoteSessionStack *stack, int quizQuestionCount,
                int quizId, ISppProgress *sppProgress);
    ~VoteSession() override;

    void addVote(IVoteElement *element) override;
    void releaseSpareRoom() override;
    void registerUsage() override;
    void unregisterUsage() override;
    TotalAnswers *getTotalAnswers() const override { return totalAnswers; }
    void setCorrectAnswer(const QVoteAnswer &answer) override;
    void unsetCorrectAnswer(const QVoteAnswer &answer) override;
    QStringList getCorrectAnswers() const override;
    bool isCorrectAnswer(const QVoteAnswer &answer) const override;
    bool isRegisteredRemote(QClickerID clickerID) const override;
    int getPrecision() const override;
    void setPrecision(int precision) override;
    void addValidVote(IVoteElement *element, const QClickerID &clickerID) override;
    void addInvalidVote(IVoteElement *element, const QClickerID &clickerID) override;
    void changePrecision(const int &precision, int question) override;
    bool isCategorized() const override { return categorized.load(); }
    void setCategorized(const bool &categorized, int question) override;
    void getRemoteVotesByQuestion(const QClickerID &clickerID, VotesByQuestion &result) override;

private:
    static bool isValidMultipleChoiceAnswer(const QString &answer);
    // Decides and files one vote; the poll mutex is held. Returns whether the
    // vote events must hear of it.
    bool fileVoteLocked(IVoteElement *element, const TotalAnswers::PreparedVote &vote);
    // A vote and what was worked out for it before the poll's lock.
    struct Filing
    {
        IVoteElement *element;
        TotalAnswers::PreparedVote vote;
    };
    // Files the votes in order under one poll lock, then reports each accepted one.
    void fileAndTell(const Filing *batch, size_t count);
    void moveVote(IVoteElement *element, const QClickerID &id, bool valid);
    void moveQuizVote(IVoteElement *element, const QClickerID &id, int question, bool valid);

    TotalAnswers *totalAnswers = nullptr; // owned

    // Each remote's entry in validVotes, so a valid vote finds it without a
    // walk down the map. Guarded by m_pollMutex; valid while validVotes' nodes
    // are its own: emptied whenever a copy handed out shares them.
    QHash<QClickerID, QMap<QClickerID, IVoteElement *>::iterator> validVoteEntries;

    // Votes handed in while another thread files; guarded by m_pendingMutex,
    // which is never held together with the poll mutex. Every vote takes it
    // for a push, from every source's core.
    tallomir::SpinLock m_pendingMutex;
    std::vector<Filing> m_pending;
    bool m_filing = false;
    // The last batch filed, until a queuing source takes it to free it;
    // guarded by m_pendingMutex.
    std::vector<Filing> m_filed;
    // Used only by the thread that set m_filing.
    std::vector<Filing> m_batch;
    std::vector<const Filing *> m_told;
    QSet<QVoteAnswer> correctAnswers; // guarded by the poll mutex
};
