#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVector>

// "#" and the ID without "#", left-padded with "0" to at least eight characters.
QString normalizeClickerId(const QString &clickerId);
// "#" and the ID without "#" and without leading zeros (IDs stored unpadded).
QString compactClickerId(const QString &clickerId);
// A yyyyMMdd date in the default locale's format; empty when it is no date.
QString formatSessionDate(const QString &dateYmd, QLocale::FormatType format);

// What one vote on one active question earned.
struct AnswerRecord
{
    QString answerText;        // "(NR)" blank, "-NA-" anonymous, else the trimmed answer
    double votePoints = 0.0;   // after the performance cap
    QString numericAnswer;     // NU questions: the answer cut to the question's figures
    QString correctAnswerText; // the question's cans, trimmed
};

// One stored class session: its file read into a DOM document, scored, and
// asked about its questions, students and dates. The file is the one record:
// every query follows the file on disk, and only the edits below write it.
//
// Reading is cached by content: loadDocument() reads the file's bytes and
// parses them only when they differ from the bytes last parsed, so the reads
// of one load share one parse and repeated queries cost a read, not a parse.
// A scoring pass and the question tables are likewise rebuilt only when the
// parsed document changed, since the same document gives the same results.
class clsSession : public QObject
{
    Q_OBJECT

public:
    using ScoreTable = QHash<QString, QHash<QString, double>>;
    using QuestionTable = QHash<int, QHash<QString, QStringList>>;
    using StatisticsTable = QHash<int, QHash<QString, QHash<QString, QString>>>;
    using VoteTable = QMap<int, QMap<QString, QStringList>>;

    clsSession(int sessionNumber, const QString &filePath, const QString &coursePath, const QString &fileName,
               QObject *parent = nullptr);
    ~clsSession() override;

    // True when the last read of the file found it missing, unreadable or not
    // well-formed, or nesting deeper than kMaxElementDepth. A malformed file
    // leaves an empty document, so the session scores as empty; edits must
    // refuse such a session.
    bool loadFailed() const { return m_loadFailed; }
    // The deepest nesting of elements a session file may have. The format
    // uses four levels (ssn, p, respLs, respR); building a document costs
    // the square of its depth, and every vote counts for each question around
    // it, so a deeper file is refused before it is parsed.
    static constexpr int kMaxElementDepth = 32;
    // True when the elements of the XML text nest deeper than the limit; the
    // text counts as deep as its markup reads, whether or not it is well-formed.
    static bool nestsDeeperThan(const QString &text, int limit);
    static bool nestsDeeperThan(const QByteArray &bytes, int limit);
    // How many times the file has been parsed since construction.
    int parseCount() const { return m_parseCount; }
    // How many times the file has been read (a read whose bytes are unchanged is not parsed again).
    int readCount() const { return m_readCount; }
    // While held, the file is not read again (or read once, when it never
    // was): every question is answered from that one read, for a reader that
    // walks all questions at once.
    void holdDocument(bool hold)
    {
        m_holdDocument = hold;
        m_heldRead = hold && m_readCount > 0;
    }

    void reset();

    // Document access and dates.
    bool setCoursePath(const QString &coursePath);
    QString getFilePath() const { return m_filePath; }
    bool markFileDeleted();
    void loadDocument();
    void releaseDocument();
    QString getSessionDateStamp();
    QString getSessionTimeStamp();
    QString getSessionDateYmd();
    QString getSessionDateShort();
    QString getSessionDateLong();
    QString getSessionTime();
    QString getSessionTimeAmPm();
    bool isSppSession();
    void loadSessionUuid();
    QUuid getSessionUuid();
    int getActiveQuestionCount();
    static void logDump(const QString &message);

    // Participation rules and points.
    double getTotalPointsPossible() const { return m_totalPointsPossible; }
    double getParticipationPoints() const { return m_participationPoints; }
    double getPerformancePoints() const { return m_performanceLimit < 0 ? 0.0 : m_performanceLimit; }
    double getPerformancePointsPossible() const;
    int getMinReply() const { return m_minReply; }
    double getCorrectAnswerPoints() const { return m_correctAnswerPoints; }
    int getStudentCount() const { return m_studentScores.size(); }
    double getAveragePercentages(double &performancePercent, double &participationPercent);
    QString participationRuleText();
    int minimumAnsweredForParticipation(const QString &ruleText);
    double getStudentPerfPoints(const QString &clickerId) const;
    double getStudentPartPoints(const QString &clickerId) const;
    double getStudentTotalScore(const QString &clickerId, bool *notInSession = nullptr) const;
    // The remote's score here is its own: it was not lent in this session,
    // or, given the roster's student IDs (trimmed, lower case), it was lent
    // to a borrower the roster does not hold, who has no row to show it.
    bool hasOwnVotes(const QString &clickerId, const QSet<QString> *rosterIds = nullptr) const;
    bool hasMultipleClickers(const QStringList &clickerIds, QStringList &voted) const;
    QHash<QString, QString> getLoanedClickers() const { return m_loanedClickers; }
    // Built with the scores: the grid asks it once per row and session.
    const QMap<QString, QStringList> &getLoanedClickersByStudent() const { return m_loanedClickersByStudent; }

    // Per-question points and answer forms.
    double getStudentQuestionPoints(int questionIndex, const QString &clickerId, bool reload);
    static QString toAnswerLetter(const QString &answer);
    static QString firstAnsweredResponseAttribute(const QDomElement &question);
    static QString formatSignificantDigits(double value, int digits);

    // Question rows.
    int getQuestionKey(int row) const;
    QString getQuestionType(int row);
    QString getQuestionTypeAndAnonymity(int row, bool &anonymous);
    QUuid getQuestionUuid(int row);
    bool isQuestionDeleted(int row);
    QString getChartImage(int row);
    QString getDesktopImage(int row);
    bool getQuestionProperties(int row, QStringList &properties, QStringList &correctAnswers);

    void loadQuestions();

    // Scoring.
    void computeStudentScores();
    double getAveragePoints(double &averagePerformance, double &averageParticipation);
    void reloadAndRescore();

    // Question results.
    QStringList getCorrectAnswers(int row) const;
    QHash<QString, QString> getStudentAnswers(int row);
    QMap<QString, QMap<QString, double>> getAnswerStatistics(int row, QStringList *answersByVotes = nullptr);
    QHash<QString, double> getStudentPoints(int row);

    // Read-only views for the gradebook windows, reports and resume check.
    QString sessionName() const { return m_sessionName; }
    const QuestionTable &questionTable() const { return m_questionTable; }
    const StatisticsTable &answerStatisticsTable() const { return m_answerStatisticsTable; }
    const QMap<int, int> &questionRowMap() const { return m_questionRowMap; }
    const ScoreTable &studentScores() const { return m_studentScores; }
    const VoteTable &voteTable() const;
    const QMap<QString, QString> &votingClickers() const { return m_votingClickers; }
    const QMap<QString, QMap<int, AnswerRecord>> &answerRecords() const { return m_answerRecords; }
    const QMap<int, bool> &questionDeleted() const { return m_questionDeleted; }
    const QMap<int, int> &questionResponseCounts() const { return m_questionResponseCounts; }
    const QMap<int, double> &questionPointsTotals() const { return m_questionPointsTotals; }
    double anyChoicePoints() const { return m_anyChoicePoints; }
    double perfPointsSum() const { return m_perfPointsSum; }
    double partPointsSum() const { return m_partPointsSum; }
    double averageTotal() const { return m_averageTotal; }
    double averagePerformance() const { return m_averagePerformance; }
    double averageParticipation() const { return m_averageParticipation; }
    double performancePointsPossible() const { return m_performancePointsPossible; }

    // Edits that change the document in memory call this, so that the next
    // read parses the file again instead of keeping the edited document.
    void markDocumentEdited();

    // --- Edits of the stored session -------------------------------------
    // The file is the record: each edit starts from it (or from the document
    // in memory where asked) and ends by writing it whole and atomically, then
    // reloads and rescores. An edit refuses a session whose file did not read
    // or parse, and reports a write that failed as false; a failed edit
    // leaves the file as it was.

    // Scoring settings of the whole session; every response re-priced.
    bool setScoring(double correctAnswerPoints, double anyAnswerPoints, QString &participationRule,
                    double participationPoints, double performanceLimit);
    // Own points for one response of the question at a row.
    bool setResponsePoints(int row, QString &response, double points, bool reloadFirst);
    // New correct answers (the map's keys) for the question at a row.
    bool setCorrectAnswer(int row, QMap<QString, double> answers, bool reloadFirst);

    // Precision of the question at a row (figures of NU, characters of AN).
    int getSigCharacters(int row);
    // Regroups a numeric question's votes at a new number of figures.
    bool setSigCharacters(unsigned int row, unsigned int sigCount);
    // Cuts an alphanumeric question's answers to a number of characters
    // (blank filePath: the session's own file).
    bool setSigCharactersForAN(QString filePath, unsigned int row, unsigned int sigCount);

    // Writing steps.
    bool saveDocument(const QString &filePath);
    // Saves the document over the session file, reloads and rescores; false
    // when the save failed (memory then shows the file as it is).
    bool saveAndRescore();
    bool writeTextFile(const QString &text, const QString &filePath);
    bool applyTemplateAndWrite(const QString &stylesheet, const QString &xml, const QString &filePath);
    bool applyTemplateToFile(const QString &stylesheet, const QString &filePath);

    // Document edits.
    bool clearLoanedTo(const QString &loanedTo);
    bool removeClickerVotes(const QString &clickerId);
    bool deleteQuestionsByName(const QString &questionName);
    // Stylesheet edits.
    bool markQuestion(const QString &filePath, int row, const QString &mark);
    bool deleteQuestion(int row);
    bool restoreQuestion(int row);
    bool removeClickerQuestion(const QString &filePath, const QString &firstId, const QString &secondId);

    // Session name: the root's ssnn. Reading never writes; a blank or
    // missing ssnn gives the name held in memory ("Session <number>").
    bool setSessionName(const QString &name);
    QString getSessionName();
    void refreshSessionName();

private:
    // One vote and one question of the current document, read once per parse.
    struct VoteEntry
    {
        QDomElement element;
        QString storedId;   // id as stored
        QString id;         // trimmed
        QString normalized; // normalizeClickerId(id)
        QString answer;     // ans, trimmed
        bool last = true;   // the remote's last vote on the question
    };
    struct QuestionEntry
    {
        QDomElement element;
        QString type;      // qType trimmed, case kept
        QString upperType; // qType trimmed, upper-cased
        QString idxText;   // idx trimmed
        int key = 0;
        bool deleted = false;
        QVector<VoteEntry> votes;
    };
    // What the scorer needs of one question to price an answer.
    struct ResponseLookup;

    // Reloads the document and takes its root element.
    void refreshRoot();
    // The non-demographic questions of the current document.
    const QVector<QuestionEntry> &questionIndex();
    void buildResponseLookup(const QDomElement &question, const QString &type, ResponseLookup &lookup) const;
    // Points the scorer gives one answer, before the performance cap.
    static double answerPoints(const ResponseLookup &lookup, const QString &answer);
    QString stampSource(bool forTime);
    // True when the document came from a file that read and parsed.
    bool documentUsable() const;
    bool setQuestionDeleted(int row, const QString &mark);

    QHash<QString, QHash<QString, double>> m_studentScores;
    QHash<int, QHash<QString, QStringList>> m_questionTable;
    // Built from the questions of the last scoring on first use.
    mutable QMap<int, QMap<QString, QStringList>> m_voteTable;
    mutable bool m_voteTableBuilt = true;
    QVector<QuestionEntry> m_scoredQuestions;
    QString m_filePath;
    QString m_coursePath;
    QString m_fileName;
    double m_participationPoints = 0.0;
    double m_performancePointsPossible = 0.0;
    double m_correctAnswerPoints = 0.0;
    double m_averageTotal = 0.0;
    double m_averagePerformance = 0.0;
    double m_averageParticipation = 0.0;
    QString m_sessionName;
    QUuid m_sessionUuid;
    double m_performanceLimit = 0.0;
    int m_minReply = 0;
    double m_classTotalSum = 0.0;
    double m_classPerformanceSum = 0.0;
    double m_classParticipationSum = 0.0;
    double m_averagePerformancePercent = 0.0;
    double m_averageParticipationPercent = 0.0;
    double m_totalPointsPossible = 0.0;
    QString m_sessionDateShort;
    QString m_sessionDateLong;
    QString m_sessionTime;
    QString m_sessionTimeAmPm;
    double m_partPointsSum = 0.0;
    double m_perfPointsSum = 0.0;
    QDomDocument m_document;
    QDomElement m_rootElement;
    int m_activeQuestionCount = 0;
    double m_anyChoicePoints = 0.0;
    QHash<int, QHash<QString, QHash<QString, QString>>> m_answerStatisticsTable;
    QMap<int, int> m_questionRowMap;
    QHash<QString, QString> m_loanedClickers;
    QMap<QString, QStringList> m_loanedClickersByStudent;
    QMap<QString, QString> m_votingClickers;
    QMap<int, bool> m_questionDeleted;
    QMap<int, int> m_questionResponseCounts;
    QMap<QString, QMap<int, AnswerRecord>> m_answerRecords;
    QMap<int, double> m_questionPointsTotals;

    // Read cache: the bytes the document was parsed from, and counters that
    // say whether the question tables still describe the current document.
    QByteArray m_parsedBytes;
    bool m_haveParsedBytes = false;
    bool m_parseFailed = false;
    int m_parseCount = 0;
    int m_readCount = 0;
    bool m_holdDocument = false;
    bool m_heldRead = false;
    bool m_loadFailed = false;
    int m_loggedFailure = 0;
    quint64 m_documentGeneration = 0;
    quint64 m_tablesGeneration = ~quint64(0);
    quint64 m_scoredGeneration = ~quint64(0);
    quint64 m_indexGeneration = ~quint64(0);
    QVector<QuestionEntry> m_questionIndex;
};
