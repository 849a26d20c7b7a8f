#pragma once

#include "services/lms/lmsintegrator.h"

#include <QHash>
#include <QJsonValue>
#include <QMap>
#include <QNetworkReply>
#include <QString>
#include <QStringList>

#include <functional>

class LMSConfig;
class QUrl;

// The Canvas connector: the REST API under "api/v1" with the instructor's
// OAuth2 access token, which travels only as "Authorization: Bearer". Lists
// courses and sections, downloads rosters into roster_canvas.csv, keeps one
// assignment per uploaded session and writes grades one PUT at a time or in
// bulk through update_grades, one request per assignment, each waited on
// before the next; the last one's progress record guards the next bulk
// upload of the course. Lists are read by following the Link header's
// rel="next" URLs. GUI thread only.
class CanvasIntegrator : public LMSIntegrator
{
    Q_OBJECT
public:
    using Assignment = QHash<QString, QString>; // "id", "name", "points_possible", "published"
    using Assignments = QHash<QString, Assignment>;
    // Assignment id -> user id -> score.
    using Submissions = QHash<QString, QHash<QString, double>>;

    CanvasIntegrator(ILmsGradebook *gradebook, const AdminWizardConfig &config, unsigned adminWizardIndex,
                     QObject *parent = nullptr);
    ~CanvasIntegrator() override;

    tallomir::lms::Connector connector() const override { return tallomir::lms::Connector::Canvas; }
    const QMap<QString, QString> downloadCourseList() override;
    const QString verifyCredentials() override;
    const QString processResponse(QString) override { return QString(); }
    QList<QStringList> processUploadErrors(QString) override { return {}; }
    const QMap<QString, QString> processCourseList(const tallomir::lms::JudgedReply &page) override;
    const QString downloadCourseRoster(QString courseFolder, QString courseId, bool waitForReply) override;
    const QString downloadSectionRoster(QString courseFolder, QString sectionId, QVariantList sections,
                                        bool waitForReply) override;
    const QVariantList downloadSectionEnrollment(QString, QString, QString, bool) override { return {}; }
    const QMap<QString, QString> formatCourseRoster(const tallomir::lms::JudgedReply &page,
                                                    QMap<QString, QStringList> &studentMap) override;
    QMap<QString, QString> getRosterMap() override { return m_rosterMap; }
    const QString uploadGrades(const GradeTable &scores, QString courseId, int &row, int batchSize, bool flag) override;

    QString getProgressCheckURL(const QString &reply) const;
    static bool isProgressCompleted(const QString &reply);
    // True while the stored bulk job runs, and when its progress could not
    // be read at all (progressUnanswered() then tells so).
    bool isUploadInProgress();
    bool progressUnanswered() const { return m_progressUnanswered; }
    void setProgressIdentifier(const QString &url);
    int checkScoresToUpload() const;
    void reportRequestError(QNetworkReply::NetworkError code, const QString &text);

    Assignments formatAssignments(const tallomir::lms::JudgedReply &reply) const;
    QList<QStringList> verifyPointsPossible(const Assignments &assignments);
    Submissions formatAllSubmission(const QList<tallomir::lms::JudgedReply> &pages) const;

    // The largest page number of a "link" header's parts (at least 1). With
    // pagePrefixedOnly only items whose name starts with "page" count, else
    // every item but "per_page".
    static int linkPageCount(const QStringList &headerParts, bool pagePrefixedOnly);
    // The URL of the rel="next" entry of a "link" header given as the
    // transport's comma-separated parts; empty when there is none.
    static QString nextLink(const QStringList &headerParts);
    // A Canvas id as decimal text, empty when the value is no usable id.
    static QString canvasId(const QJsonValue &value);
    static QString bulkAbortText();
    static QString tokenValidationText();

public slots:
    void requestFinished(QString returnValue) override;
    void requestFinishedWithErr(QNetworkReply::NetworkError code, QString text) override;

private:
    enum class BulkResult { Sent, InProgress, Failed };
    // Refused: a page was answered with an HTTP status that is no success.
    // NoAnswer: no HTTP answer that can be judged came. Cut: the list went
    // on past the page bound, or named a page already read as the next one.
    enum class Pages { Complete, Failed, Refused, NoAnswer, Stopped, Cut };
    // Unanswered: the progress could not be read, so nothing is known of the job.
    enum class JobState { Completed, Running, Failed, Unanswered };
    // Told after each page of a list: pages read so far and the estimated
    // total; false stops the list.
    using PageArrived = std::function<bool(int pages, int estimate)>;

    QString baseUrl();
    // Every page of a list: url with query, then each rel="next" link on the
    // LMS itself, at most tallomir::lms::maxListPages(); a link to a page
    // already read (matched as pageKey() gives it, the first page also by its
    // "current" and "first" links) ends the list as cut. A failed page or a
    // link elsewhere fails the whole list; *failure then holds the text to
    // report (the status text of a refused page). Every page is judged as
    // the kind of list asked for.
    Pages getPages(HttpCommunication &http, tallomir::lms::Reply kind, const QString &url,
                   const QMap<QString, QString> &query, QList<tallomir::lms::JudgedReply> *pages,
                   QString *failure = nullptr, const PageArrived &pageArrived = {});
    // What the user is told of a list or sign-in answered with an HTTP error.
    static QString refusalText(const HttpCommunication &http);
    // A page's URL as it names the page, whatever its spelling.
    static QString pageKey(const QUrl &url);
    // The URL of the link of that relation in a "link" header; empty when none.
    static QString relLink(const QStringList &headerParts, const QString &relation);
    // Same scheme, host and port as the LMS: only there the token may go.
    bool isOnLms(const QUrl &url);
    // Polls a bulk job's progress until it ends or the transfer time-out passes.
    JobState waitForJob(const QString &progressUrl);
    QString downloadRoster(const QString &folder, const QString &url, bool courseDownload);
    void getExistingAssignmentsFromServer();
    void syncAssignments();
    void createAssignment(const QString &name, const QString &courseId, double points);
    void updateAssignment(const QString &name, double points, const QString &assignmentId);
    QMap<QString, QString> assignmentForm(const QString &name, double points, bool create) const;
    void finishAssignmentSync();
    void buildGradeValueRows();
    void uploadNextStudentScore();
    void uploadStudentScore(const QString &assignmentId, const QString &studentId, double score);
    bool uploadStudentScore(const QString &assignmentId, const QMap<QString, QString> &gradeData);
    BulkResult handleScoreUploadBulk();
    bool getAllSubmission(QList<tallomir::lms::JudgedReply> *pages);
    QList<QStringList> compareExistingScores(const Submissions &submissions);
    QString sessionNameAt(int column);
    double sessionPointsAt(int column);
    void stopWithRows(const QList<QStringList> &rows);
    void stopForRunningJob();
    // The upload ends with the upload-failure text.
    void stopAsFailed();
    bool clearProgressIdentifier();

    LMSConfig *m_lmsConfig = nullptr;
    QMap<QString, QString> m_rosterMap;
    GradeTable m_scoreRows;
    Assignments m_lmsAssignments;
    QHash<QString, QString> m_syncedAssignments;
    struct GradeValue
    {
        QString assignmentId;
        QString studentId;
        double score = 0.0;
    };
    QList<GradeValue> m_gradeValueRows;
    QString m_uploadCourseId;
    int m_sessionColumn = 0;
    int m_gradeValueIndex = 0;
    double m_progressStep = 0;
    double m_progressValue = 0;
    bool m_requestFailed = false;
    int m_rosterPageTotal = 0;
    int m_rosterPageCounter = 0;
    int m_rosterStudentCounter = 0;
    QString m_progressIdentifier;
    bool m_progressUnanswered = false;
};
