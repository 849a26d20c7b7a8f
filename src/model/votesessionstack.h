#pragma once

#include "model/ivotesessionstack.h"

#include <QFileSystemWatcher>
#include <QObject>

#include <condition_variable>
#include <mutex>

class ICourseSettings;
class ISpecialSessionFactory;
class IVoteEvents;

// Calls the stack's loadRegisteredRemotes() when its watched file changes.
class RemoteIDWatcher : public QObject
{
    Q_OBJECT
public:
    RemoteIDWatcher(IVoteSessionStack *stack, QObject *parent);
    QFileSystemWatcher &watcher() { return m_watcher; }

public slots:
    void notifyFileChanged(const QString &path);

private:
    IVoteSessionStack *m_stack;
    QFileSystemWatcher m_watcher;
};

// The one vote session stack of the program.
class VoteSessionStack : public IVoteSessionStack
{
public:
    // specialSessions builds roll-call and remote-capture sessions; null when
    // those are not available.
    VoteSessionStack(IVoteEvents *voteEvents, ICourseSettings *settings, ISpecialSessionFactory *specialSessions);
    ~VoteSessionStack() override;
    VoteSessionStack(const VoteSessionStack &) = delete;
    VoteSessionStack &operator=(const VoteSessionStack &) = delete;

    void setStackProcess(IVoteSessionStackProcess *process) override;
    void reInit() override;
    void loadRegisteredRemotes() override;
    void reloadRegisteredRemotes() override;
    VoteSessionID newVoteSession(IVoteConstants::VoteMode mode, bool anonymous, bool demographics,
                                 unsigned int questionNumber) override;
    VoteSessionID newVoteSession(IVoteConstants::VoteMode mode, bool anonymous, int precision, bool demographics,
                                 unsigned int questionNumber) override;
    VoteSessionID newSppVoteSession(IVoteConstants::VoteMode mode, bool anonymous, int quizQuestionCount, int quizId,
                                    ISppProgress *sppProgress) override;
    int getQuizQuestionCount() const override { return quizQuestionCount; }
    int getQuizId() const override { return quizId; }
    bool isSppSession() const override { return sppSession; }
    void newRollCallSession() override;
    void endRollCallSession() override;
    void newCaptureBaseCodeSession() override;
    void endCaptureBaseCodeSession() override;
    void countSppQuestionAnswers(QMap<QString, int> &out, int question) override;
    void countCurrentAnswers(QMap<QString, int> &out) override;
    void countAnswers(IVoteSession *poll, QMap<QString, int> &out) override;
    void recountAnswers(IVoteSession *session, QMap<QString, int> &out) override;
    void setCorrectAnswer(VoteSessionID id, const QVoteAnswer &answer) override;
    void unsetCorrectAnswer(VoteSessionID id, const QVoteAnswer &answer) override;
    VoteSessionID getLastVoteSessionID() const override;
    unsigned int getLastQuestionNumber() const override;
    IVoteSession *getVoteSession(const VoteSessionID &id) const override;
    IVoteSession *getVoteSessionByQuestionNumber(const int &questionNumber) const override;
    void resetSessionUuid() override;
    void setQBaseSessionID(const QString &reply, const BaseIdx &baseIdx) override;
    QString getQBaseSessionID(const BaseIdx &baseIdx) const override;
    VoteSessionID previousVoteSession() override;
    VoteSessionID nextVoteSession() override;
    void changePrecision(int precision, VoteSessionID id) override;
    void registerUsage() override;
    void unregisterUsage() override;
    int getUsageCount() const override;
    bool waitUnusage() override;
    bool isResumedSession() const override { return resumedSession; }
    void setResumedSession(bool resumed) override { resumedSession = resumed; }
    QUuid getSessionUuid() const override;

    RemoteIDWatcher *getRemoteIDWatcher() const { return remoteIDWatcher; }

private:
    VoteSessionID newId();
    void endSpecialSession();
    void countVotes(const QMap<QClickerID, IVoteElement *> &votes, bool anonymous,
                    const std::function<QString(const QClickerID &)> &countedAnswer, QMap<QString, int> &out);

    IVoteEvents *voteEvents;
    ICourseSettings *settings;
    IVoteSessionStackProcess *stackProcess = nullptr;
    ISpecialSessionFactory *specialSessions;
    IVoteSession *specialSession = nullptr; // owned while current
    bool resumedSession = false;
    QUuid sessionUuid;
    int quizQuestionCount = 0;
    int quizId = 0;
    bool sppSession = false;
    RemoteIDWatcher *remoteIDWatcher = nullptr;
    QMap<int, QString> qBaseSessionIDs;
    int registerUsageCnt = 0;
    mutable std::mutex usageMutex;
    std::condition_variable usageCondition;
};
