#pragma once

#include "sessionfiles/clssession.h"

#include <QAtomicInt>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWaitCondition>

class IGradebookLoading;

// The stored sessions of one course, newest first, with the course-wide sums
// and averages the gradebook, reports and exports ask for. Built for one
// course folder and loaded once; a user that needs fresh data builds a new list.
//
// loadSessions() may run on a worker thread; isLoaded() and getLoadProgress()
// may be read from any thread meanwhile. Everything else belongs to the
// loading thread until the load ends, and to the GUI thread afterwards.
class clsLectures : public QObject
{
    Q_OBJECT

public:
    explicit clsLectures(const QString &coursePath, QObject *parent = nullptr);
    ~clsLectures() override;

    bool setCoursePath(const QString &coursePath);
    QString getCoursePath() const { return m_coursePath; }
    QString getSessionFolder() const { return m_sessionFolder; }

    // "L*.xml" files of the session folder; resets progress and the loaded flag.
    int getSessionFileCount();
    // Loads every live session, newest first. False when the session folder
    // is missing or the window cleared its keep-loading flag (list emptied).
    bool loadSessions(const IGradebookLoading *window = nullptr);
    const QList<clsSession *> &getSessions() const { return m_sessions; }
    // Empties the list and hands its sessions to the caller.
    QList<clsSession *> takeSessions()
    {
        QList<clsSession *> taken;
        taken.swap(m_sessions);
        return taken;
    }
    int getSessionCount() const { return m_sessions.size(); }
    QStringList getClickerIds() const { return m_clickerIds; }

    bool isLoaded() const { return m_loaded.loadAcquire() != 0; }
    int getLoadProgress() const { return m_loadProgress.loadAcquire(); }
    // Returns at once when loaded, else blocks until a load ends.
    void waitUntilLoaded();

    // Renames the session's file to "x" + name and removes the session from
    // the list (the caller takes ownership of it). False, with the session
    // kept, when the rename fails or the index is outside the list.
    bool deleteSession(int index, clsSession **removed = nullptr);
    // Whether a session holds a score of the remote that is its own
    // (clsSession::hasOwnVotes with the same roster IDs).
    bool isClickerInAnySession(const QString &clickerId, const QSet<QString> *rosterIds = nullptr) const;
    QHash<QString, QString> getLoanedClickers() const { return m_loanedClickers; }

    double getPerformancePointsPossible() const { return m_performancePointsPossible; }
    double getParticipationPointsPossible() const { return m_participationPointsPossible; }
    double getTotalPointsPossible() const { return m_performancePointsPossible + m_participationPointsPossible; }

    double sumPerfPoints(const QString &clickerId) const;
    double sumPartPoints(const QString &clickerId) const;
    double sumTotalScore(const QString &clickerId) const;
    double getAveragePerfPoints() const;
    double getAveragePartPoints() const;
    double getAverageTotalPoints() const;
    double getAveragePerfPercentage() const;
    double getAveragePartPercentage() const;
    double getAverageTotalPercentage() const;
    double getStudentTotalPercentage(const QString &clickerId) const;

    // The six course averages above from one pass over the scores.
    struct Averages
    {
        double perfPoints = 0.0;
        double partPoints = 0.0;
        double totalPoints = 0.0;
        double perfPercentage = 0.0;
        double partPercentage = 0.0;
        double totalPercentage = 0.0;
    };
    Averages getAverages() const;

    // Forwarders to the session at an index (which must lie within the list;
    // an index outside gives an empty result or false).
    QMap<QString, QMap<QString, double>> getAnswerStatistics(int index, int row);
    QString getChartImage(int index, int row);
    QString getDesktopImage(int index, int row);
    QStringList getCorrectAnswers(int index, int row) const;
    bool deleteQuestion(int index, int row);
    bool deleteQuestionsByName(int index, const QString &questionName);

    // Course-wide edits: every session in list order; false at the first
    // session whose edit fails (sessions before it stay edited).
    bool clearLoanedTo(const QString &loanedTo);
    bool removeClickerVotes(const QString &clickerId);

private:
    double sumOf(const QString &key, const QString &clickerId) const;
    double averageOf(double sum) const
    {
        return sum > 0.0 && !m_clickerIds.isEmpty() ? sum / m_clickerIds.size() : 0.0;
    }
    double totalPercentageOf(double average) const;
    void clearContents();
    clsSession *sessionAt(int index) const;

    QList<clsSession *> m_sessions;
    QString m_sessionFolder;
    QString m_coursePath;
    QStringList m_clickerIds;
    double m_performancePointsPossible = 0.0;
    double m_participationPointsPossible = 0.0;
    QHash<QString, QString> m_loanedClickers;
    QAtomicInt m_loadProgress{0};
    QAtomicInt m_loaded{0};
    QMutex m_loadLock;
    QWaitCondition m_loadEnded;
};
