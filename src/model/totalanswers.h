#pragma once

#include "core/chunkedlist.h"
#include "model/ivoteelement.h"
#include "model/numericanswer.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>

#include <array>
#include <atomic>
#include <shared_mutex>

class HistogramData;
class ICourseSettings;
class ISppProgress;
class IVoteSession;

struct StudentAnswerInfo
{
    QString clickerID;
    QString text1;
    QString text2;
    double score = 0.0;           // percentage of all questions answered correctly
    double percentComplete = 0.0; // percentage of questions answered
};

// The answer tally of one poll: the latest answer of every remote, counted
// under its shown text over all remotes and over registered remotes.
//
// Locking: one non-recursive read-write lock. The vote form of addAnswer runs
// on a vote source's thread with the poll's mutex already held (lock order:
// poll mutex, tally lock, histogram lock) and calls back into the poll's
// addValidVote / addInvalidVote, which take no lock. Calls that can make the
// histogram recompute hold the write lock; the histogram never takes this lock.
class TotalAnswers
{
public:
    TotalAnswers(IVoteSession *voteSession, ICourseSettings *settings);
    ~TotalAnswers();
    TotalAnswers(const TotalAnswers &) = delete;
    TotalAnswers &operator=(const TotalAnswers &) = delete;

    void initMultipleChoiceAnswers();

    // What filing a vote needs that the tally's counts do not change: made
    // before the poll's lock is taken, so sources on several cores spend
    // their time apart on it (number formatting is most of a vote's cost).
    struct PreparedVote
    {
        QClickerID clickerID;
        QString answer;
        double value = 0.0;
        bool isNumber = true;
        bool registered = false;
        QString shown;    // at the precision below
        int numSig = 0;   // precision the shown text was made at
        int alphaSig = 0; //
    };
    PreparedVote prepareVote(IVoteElement *element, const QString &answer) const;

    void addAnswer(IVoteElement *element, int quizQuestionCount, int quizId, ISppProgress *sppProgress);
    // The shown text is made again if the precision changed since the vote was prepared.
    void addAnswer(IVoteElement *element, const PreparedVote &vote, int quizQuestionCount, int quizId,
                   ISppProgress *sppProgress);
    void addAnswer(const QClickerID &clickerID, const QVoteAnswer &shownAnswer, int question, int quizQuestionCount,
                   int quizId, ISppProgress *sppProgress);
    void removeAnswer(const QClickerID &clickerID, const QVoteAnswer &previousAnswer, bool dropZero, int question,
                      int quizQuestionCount);

    void setCorrectAnswer(const QVoteAnswer &answer);
    void unsetCorrectAnswer(const QVoteAnswer &answer);

    void changePrecision(const int &precision, int question, int quizQuestionCount, int quizId,
                         ISppProgress *sppProgress);
    int getPrecision() const;
    void setPrecision(int precision);

    // Counts of a stored poll without its individual votes; a precision
    // change keeps them.
    void setAnswerCount(const QString &answer, int count);

    // Shown text of a numeric answer at the tally's significant figures.
    QString studentInputToShowableAnswer(const double &value, const QString &answer) const;
    // The same rule at a given number of significant figures.
    static QString showableNumber(double value, const QString &answer, int numSig);

    int getNumberOfAnswers() const;
    int getNumberOfRegisteredAnswers() const;
    int getNumberOfAnswersShown() const;
    int getAnswerCount(int question) const;
    VoteSummary getVoteSummary(VoteMap *voteMapOut) const;
    VoteSummary getVoteSummaryForQuestion(int question) const;
    QString getAnswer(const QClickerID &clickerID) const;
    QString getPreviousAnswer(const QClickerID &clickerID) const;
    QString getAnswerForQuestion(const QClickerID &clickerID, int question) const;
    QString getPreviousAnswerForQuestion(const QClickerID &clickerID, int question) const;
    bool getStudentAnswer(const QClickerID &clickerID, StudentAnswerInfo &info) const;
    QString getSppProgressText() const;
    HistogramData *getHistogramData() const { return histogramData; }
    QString getHistogramDataJSON(unsigned int totalVotes) const;
    QString getMostPopularAnswer() const;
    int getMostPopularAnswerCount() const;
    void inspect() const;
    // For a stored poll: drops what only speeds up taking votes.
    void releaseSpareRoom();

private:
    bool isDistributed() const;
    bool registeredOnly() const;
    QString showableText(IVoteConstants::VoteMode mode, const QString &answer, double value) const;
    void addAnswerUnlocked(const QClickerID &clickerID, const QVoteAnswer &shownAnswer, int question,
                           int quizQuestionCount, ISppProgress *sppProgress, bool registered);
    void removeAnswerUnlocked(const QClickerID &clickerID, const QVoteAnswer &previousAnswer, bool dropZero,
                              int question, int quizQuestionCount, bool registered);
    void setPrecisionUnlocked(int precision);
    QString mostPopularAnswerUnlocked() const;

    // The counts' entries of the last texts counted, found again by the
    // text's shared copy instead of a walk of text comparisons: every vote
    // withdraws one text and counts another. Valid while the map keeps the
    // same nodes; emptied when an entry goes or the map is emptied.
    class CountEntries
    {
    public:
        QMap<QString, int>::iterator find(QMap<QString, int> &counts, const QString &text);
        QMap<QString, int>::iterator findOrAdd(QMap<QString, int> &counts, const QString &text);
        void clear();

    private:
        struct Entry
        {
            QString text; // keeps the copy alive, so its address names it
            QMap<QString, int>::iterator at;
            bool used = false;
        };
        Entry &entryFor(const QString &text);
        std::array<Entry, 16> entries;
        QMap<QString, int>::const_iterator mapEnd; // names the nodes the entries point into
    };
    // Withdraws one remote from a text's count, through the entries when
    // the counts keep them.
    static void lowerCount(QMap<QString, int> &counts, CountEntries *entries, const QString &text, bool dropZero);
    QMap<QString, int> answerCounts;
    CountEntries answerCountEntries;
    QMap<int, QMap<QString, int>> answerCountsByQuestion;
    QMap<QString, int> registeredAnswerCounts;
    CountEntries registeredCountEntries;
    QMap<int, QMap<QString, int>> registeredAnswerCountsByQuestion;
    QMap<QString, QMap<int, QString>> studentAnswers;
    QMap<QString, QMap<int, double>> studentScores;
    QMap<QString, StudentAnswerInfo> studentAnswerInfos;
    ISppProgress *sppProgress = nullptr;
    int numberOfAnswers = 0;
    QMap<int, int> questionAnswerCounts;
    int numberOfRegisteredAnswers = 0;
    QMap<int, int> registeredQuestionAnswerCounts;
    mutable std::shared_mutex lock;
    VoteMap voteMap;
    // Each remote's entry in voteMap, so a vote finds its remote's record
    // without a walk down the map. Valid while voteMap's nodes are its own:
    // emptied whenever a copy handed out shares them.
    QHash<QString, VoteMap::iterator> voteMapEntries;
    VoteMap::iterator findVoteMapEntry(const QString &clickerID);
    QMap<int, VoteMap> voteMapsByQuestion;
    tallomir::ChunkedList<NumericAnswer *> retiredRecords; // replaced records, freed with the tally
    IVoteSession *const voteSession;
    ICourseSettings *const settings;
    // Written under the write lock; read without it only to prepare a vote.
    std::atomic<int> numSig{0};
    int numBins = 0;
    std::atomic<int> alphaSig{0};
    QSet<QString> correctAnswers;
    bool restoredCounts = false; // set through setAnswerCount
    HistogramData *histogramData = nullptr;
};
