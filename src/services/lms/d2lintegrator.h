#pragma once

#include "services/lms/lmsintegrator.h"
#include "services/lms/lmsshared.h"
#include "settings/lmsconfig.h"

#include <QHash>
#include <QPointer>

#include <functional>

class QEventLoop;
class QTcpServer;
class QTcpSocket;

// The Desire2Learn connector: REST calls on URLs signed with the
// application's and the user's keys, a user ID and key obtained by a browser
// sign-in that the LMS redirects to a listener on this machine, the course
// and section lists, class-list rosters into gradesexport.csv, and the grade
// upload (checks, grade objects, one grade value per request). GUI thread
// only.
class D2LIntegrator : public LMSIntegrator
{
    Q_OBJECT
public:
    D2LIntegrator(ILmsGradebook *gradebook, const AdminWizardConfig &config, unsigned adminWizardIndex,
                  QObject *parent = nullptr);
    ~D2LIntegrator() override;

    tallomir::lms::Connector connector() const override { return tallomir::lms::Connector::D2L; }
    const QMap<QString, QString> downloadCourseList() override;
    // Empty text when the record already holds the user's ID and key, or
    // after the LMS's callback; otherwise why the sign-in did not complete.
    const QString verifyCredentials() override;
    const QString processResponse(QString reply) override;
    QList<QStringList> processUploadErrors(QString reply) override;
    const QMap<QString, QString> processCourseList(const tallomir::lms::JudgedReply &page) override;
    const QString downloadCourseRoster(QString courseFolder, QString courseId, bool waitForReply) override;
    const QString downloadSectionRoster(QString courseFolder, QString courseId, QVariantList sections,
                                        bool waitForReply) override;
    const QVariantList downloadSectionEnrollment(QString courseFolder, QString courseId, QString sectionId,
                                                 bool waitForReply) override;
    const QMap<QString, QString> formatCourseRoster(const tallomir::lms::JudgedReply &page,
                                                    QMap<QString, QStringList> &studentMap) override;
    QMap<QString, QString> getRosterMap() override;
    const QString uploadGrades(const GradeTable &scores, QString courseId, int &row, int batchSize, bool flag) override;

    // Ends a waiting sign-in as cancelled (the sign-in dialog's Cancel).
    void cancelSignIn();

    // Standard base64 of HMAC-SHA-256 over the text's UTF-8 bytes, keyed with
    // the key's Latin-1 bytes.
    static QString computeSignature(const QString &text, const QString &key);
    static QString urlSafe(QString signature);
    QString getApiVersion() const;
    QString buildUrlPath(const QString &method, QString path, const QString &userId, const QString &userKey) const;
    QString getSignedUrl(const QString &method, const QString &path, QString &userId, QString &userKey,
                         double &apiVersionNumber) const;
    QMap<QString, QString> downloadSectionList(const QString &courseId, QMap<QString, QString> &courses,
                                               const QString &courseName);
    QMap<QString, QString> processSectionList(const tallomir::lms::JudgedReply &page) const;
    QString applicationId() const { return m_applicationId; }

    // The LMS knows the callback's address, so the port is fixed; tests use
    // another one so that they never need 9080 free.
    static constexpr quint16 kCallbackPort = 9080;
    static void setCallbackPortForTests(quint16 port);
    static quint16 callbackPort();
    // How long a sign-in waits for the callback (5 minutes; tests lower it).
    static void setSignInTimeoutMs(int ms);
    static QString callbackAnswer();
    // Said with a course list in which some courses came without their
    // sections, because their section list could not be read.
    static QString sectionsUnreadText();

public slots:
    void on_newConnection();
    void on_readyRead();
    void requestFinished(QString reply) override;
    void requestFinishedWithErr(QNetworkReply::NetworkError code, QString text) override;

private:
    enum class PagedKind { List, Roster, CourseRoster, Enrollment };
    struct PagedRead
    {
        QList<tallomir::lms::JudgedReply> pages;
        QVariantList enrollments;
        bool aborted = false;
        bool ok = true;   // false when a request failed or the list was cut
        bool cut = false; // past the page bound, or a bookmark already read
        QString failure;
    };
    // resign signs the request again, after the LMS's clock was taken. A
    // page that the judge does not pass as the reply asked for fails the read.
    PagedRead readPages(QString signedUrl, PagedKind kind, const std::function<QString()> &resign,
                        tallomir::lms::Reply reply);
    bool takeLmsClock(const HttpCommunication &http);
    static QString failureText(const HttpCommunication &http, const QString &status);
    void showStatusMessage(const QString &message, const QString &label);
    void reportRequestError(QNetworkReply::NetworkError code, const QString &text);
    QString lmsBase() const;
    void endSignIn(int code);
    void takeCallback(QTcpSocket *socket, const QByteArray &line);
    QString rosterDownload(const QString &folder, const QString &courseId, const QVariantList *ids);

    // Upload.
    int checkScoresToUpload() const;
    bool getExistingAssignmentsFromServer();
    void formatAssignments(const tallomir::lms::JudgedReply &reply);
    QList<QStringList> verifyPointsPossible();
    bool getAllSubmissions();
    void formatSubmissions(const QList<tallomir::lms::JudgedReply> &pages, const QString &studentId);
    QList<QStringList> compareExistingScores();
    void syncAssignments();
    void createAssignment(const QString &name, const QString &courseId, double points);
    void updateAssignment(const QString &name, double points, const QString &assignmentId);
    QString assignmentBody(const QString &name, double points) const;
    void buildGradeValueRows();
    void uploadNextStudentScore();
    void uploadStudentScore(const QString &assignmentId, const QString &studentId, double score);
    void finishAssignmentSync();
    void stopWithServerError(const QString &text);
    QString sessionName(int column);
    double sessionPoints(int column);

    QPointer<QTcpServer> m_callbackServer;
    QPointer<QTcpSocket> m_callbackSocket;
    QEventLoop *m_signInLoop = nullptr;
    LMSConfig m_lmsConfig;
    QMap<QString, QString> m_rosterMap;

    GradeTable m_scoreRows;
    QHash<QString, QHash<QString, QString>> m_lmsAssignments;
    QHash<QString, QHash<QString, double>> m_lmsGradeValues;
    QList<QPair<QString, QString>> m_syncedAssignments; // id, name, in the order found
    struct GradeValue
    {
        QString assignmentId;
        QString studentId;
        double score = 0.0;
    };
    QList<GradeValue> m_gradeValueRows;
    QString m_uploadCourseId;
    int m_sessionColumn = 4;

    QString m_applicationKey;
    QString m_applicationId;
    // Added to this computer's clock when signing: the LMS's clock as its
    // "Timestamp out of range" refusal gave it.
    qint64 m_clockOffsetSeconds = 0;
    // Why the last section enrollment read failed, for the section roster
    // download that follows it.
    QString m_enrollmentFailure;

    int m_gradeValueIndex = 0;
    double m_progressStep = 0;
    double m_progressValue = 0;

    int m_rosterPageTotal = 0;
    int m_rosterPageCounter = 0;
    int m_rosterStudentCounter = 0;
    int m_rosterStudentTotal = 0;
};
