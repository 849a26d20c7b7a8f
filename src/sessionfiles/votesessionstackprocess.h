#pragma once

#include "model/ivoteconstants.h"
#include "model/ivoteelement.h"
#include "model/ivotesession.h"
#include "model/ivotesessionstackprocess.h"
#include "sessionfiles/exportextensions.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>

class IVoteSessionStack;
class TotalAnswers;
class VoteSessionStackExporter;

// The stored record of one poll.
struct Question
{
    QString voteMode;      // "MC", "NU", "AN", "AN_QUIZ" or "LA"
    QString correctAnswer; // correct answers joined with "|"
    QString startTime;     // "hh:mm:ss"
    QString stopTime;
    bool anonymous = false;
    int precision = 0;
    QUuid uuid;
    quint32 questionNumber = 0;
    bool isDemographics = false;
};

// One remote's answers in one stored poll.
struct StudentResponse
{
    QString clickerID;
    QString answer;        // latest vote, as sent
    QString countedAnswer; // text under which the tally counts the remote
    float time = 0.0f;     // seconds from the poll's start to the latest vote
    int numAtt = 0;
    QString answer1; // first vote
    float time1 = 0.0f;
};

using AnswerCounts = QMap<QString, quint32>;

// The stored results of the running class session, keyed by question number
// (1 for the first stored poll). GUI thread only.
class VoteSessionStackProcess : public QObject, public IVoteSessionStackProcess
{
    Q_OBJECT
public:
    explicit VoteSessionStackProcess(IVoteSessionStack *stack, QObject *parent = nullptr);
    ~VoteSessionStackProcess() override;

    void setExporter(VoteSessionStackExporter *exporter);
    void clear();
    void inspect() const;
    void insertAnswers(VoteSessionID id, IVoteSession *poll, IVoteConstants::VoteMode mode);
    void insertOnlyChart(VoteSessionID id, IVoteSession *poll);
    void updateStack();
    // updateStack a piece at a time, for a caller that handles events between
    // pieces: beginUpdateStack, then updateStackStep until it returns true.
    // The same polls, votes and notifications come in the same order.
    void beginUpdateStack();
    bool updateStackStep();

    // IVoteSessionStackProcess
    void addCorrectAnswer(VoteSessionID id, const QVoteAnswer &answer) override;
    void removeCorrectAnswer(VoteSessionID id, const QVoteAnswer &answer) override;
    bool hasStoredQuestion(VoteSessionID id) const override { return qsession.contains(id); }
    void setSessionUuid(const QUuid &uuid) override { sessionUuid = uuid; }

    // The poll mode a stored vote-mode code is rebuilt with on resume.
    static IVoteConstants::VoteMode resumeVoteMode(const QString &code);

public slots:
    QString storeData(int whichDemographicsQuestion, QString _answerKeyFileName, extensions _ext,
                      const QString &_baseFilename);
    QString storeData(int whichDemographicsQuestion, QString _answerKeyFileName, extensions _ext);
    QString storeData(int whichDemographicsQuestion, QString _answerKeyFileName);
    void updateStoredData(int precision, VoteSessionID sessionID) override;

public:
    QString storeDataSpp(extensions _ext, const QString &_baseFilename);
    // Web and cloud sources go on filing votes of a stopped poll until their
    // final fetches end, which can be after the poll was stored: rebuilds the
    // records of the polls stored in this run that took votes since.
    void refreshLateVotes();

    QMap<VoteSessionID, AnswerCounts> summarysession;
    QMap<VoteSessionID, AnswerCounts> cleansession;
    QMap<VoteSessionID, QMap<QString, StudentResponse>> asession;
    QMap<VoteSessionID, Question> qsession;
    int currentSession = 0;
    int numSession = 0;
    IVoteSessionStack *stack = nullptr; // not owned
    // Not owned; a guarded pointer, so whichever of the two goes first at
    // shutdown leaves no dangling pointer behind.
    QPointer<VoteSessionStackExporter> exporter;
    QUuid sessionUuid;
    bool isSpp = false;
    QString answerKeyFileName;

private:
    Question buildQuestion(IVoteSession *poll) const;
    // Records and summary of one poll (question 0) or of one quiz question.
    void buildResponses(IVoteSession *poll, int quizQuestion, QMap<QString, IVoteSession::VotesByQuestion> *byRemote,
                        QMap<QString, StudentResponse> &records, AnswerCounts &summary) const;
    QString exportStored();

    void replayVote(IVoteSession *poll, TotalAnswers *tally, IVoteConstants::VoteMode mode, StudentResponse &record);
    void finishRebuiltQuestion();

    quint32 replaySequence = 0;
    // Where a rebuild in pieces stands.
    struct Rebuild
    {
        int next = 1;           // the question number to rebuild next
        bool replaying = false; // within the votes of question id
        VoteSessionID id = 0;
        IVoteSession *poll = nullptr;
        TotalAnswers *tally = nullptr;
        IVoteConstants::VoteMode mode = IVoteConstants::MultipleChoice;
        QString correctAnswer;
        QMap<QString, StudentResponse> records;
        QMap<QString, StudentResponse>::iterator record;
    };
    Rebuild rebuild;
    // Polls stored in this run, by stored key: the poll and its vote count then.
    struct StoredPoll
    {
        VoteSessionID poll;
        int votes;
    };
    QMap<VoteSessionID, StoredPoll> storedVoteCounts;
};
