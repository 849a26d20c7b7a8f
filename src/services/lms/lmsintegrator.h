#pragma once

#include "services/lms/httpcommunication.h"
#include "services/lms/replyshapes.h"
#include "sessionfiles/gradetable.h"
#include "settings/lmsconfig.h"

#include <QList>
#include <QMap>
#include <QNetworkReply>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

class ILmsGradebook;
class QDomDocument;
class ILmsMessages;

// The base of the LMS connectors: the interface the LMS dialogs drive, the
// signals by which a connector reports roster progress and upload outcomes,
// the members the dialogs fill before the first call, and the work every
// connector shares. The student ID <-> LMS user ID maps the connectors read
// and replace are tallomir::gradebook::studentIdToLmsId() and
// lmsIdToStudentId() (model/rosterstudent.h); the gradebook refills them
// with every roster load. GUI thread only.
class LMSIntegrator : public QObject
{
    Q_OBJECT
public:
    using GradeTable = tallomir::scores::GradeTable;
    using GradeSessions = QMap<int, tallomir::scores::GradeSession>;

    // A null gradebook is allowed only for signing in and listing courses;
    // roster and upload work then sends nothing.
    LMSIntegrator(ILmsGradebook *gradebook, const AdminWizardConfig &config, unsigned adminWizardIndex,
                  QObject *parent = nullptr);
    ~LMSIntegrator() override;

    // Which LMS the connector speaks to: the shapes of its replies.
    virtual tallomir::lms::Connector connector() const = 0;
    virtual const QMap<QString, QString> downloadCourseList() = 0;
    virtual const QString verifyCredentials() = 0;
    virtual const QString processResponse(QString reply) = 0;
    virtual QList<QStringList> processUploadErrors(QString reply);
    // The readers take a judged reply only (tallomir::lms::judgeReply).
    virtual const QMap<QString, QString> processCourseList(const tallomir::lms::JudgedReply &reply) = 0;
    virtual const QString downloadCourseRoster(QString courseFolder, QString courseId, bool waitForReply) = 0;
    virtual const QString downloadSectionRoster(QString courseFolder, QString courseId, QVariantList sections,
                                                bool waitForReply) = 0;
    virtual const QVariantList downloadSectionEnrollment(QString courseFolder, QString courseId, QString sectionId,
                                                         bool waitForReply) = 0;
    virtual const QMap<QString, QString> formatCourseRoster(const tallomir::lms::JudgedReply &reply,
                                                            QMap<QString, QStringList> &studentMap) = 0;
    virtual QMap<QString, QString> getRosterMap() = 0;
    // The upload score table: row 0 its columns, the sessions in the table.
    virtual const QString uploadGrades(const GradeTable &scores, QString courseId, int &row, int batchSize,
                                       bool flag) = 0;
    // The next batchSize students of the upload score table as the plug-ins'
    // grade document; empty when the rows looked at hold nothing to upload.
    // row moves on to the next row to look at, or to the table's row count
    // when no later row holds anything to upload.
    virtual QString formatGradesXml(const GradeTable &scores, QString courseId, int &row, int batchSize,
                                    QMap<QString, QString> userMap);
    virtual const QString fetchSessionName(QString key, const GradeSessions &sessions);
    // The points possible of a column as the grade documents write them:
    // "100" for a session without points or not in the table.
    virtual const QString fetchSessionPointsPossible(QString key, const GradeSessions &sessions);
    // The same as a number.
    static double sessionPointsPossible(const QString &key, const GradeSessions &sessions);
    // Aborted, every request of the connector in flight ends at once, its
    // later ones fail unsent, and no roster or registration is written.
    virtual bool setAbortRequested(bool abort);
    virtual bool isAbortRequested();
    // The parent of the short-lived clients of a request made for the
    // connector, so that its abort reaches their requests too.
    HttpCommunication *requestParent() const { return const_cast<HttpCommunication *>(&m_httpCommunication); }

    // Replaces the whole file with the text (UTF-8, atomically); false when
    // it could not be written, the earlier file then stays as it was.
    static bool saveToFile(QString path, QString text);
    // Removes the roster's remote IDs from m_unregisteredRemoteIds and has
    // the gradebook register the ones the course lacks.
    bool processRosterRemoteIDs(QString courseFolder, QMap<QString, QString> rosterMap);

    // The rows a plug-in's upload reply gives: the server-error row for a
    // status other than 200 or 204 (deliveredText judged), or for a 200 whose
    // body is not the plug-in's reply document (empty, cut, no XML, a page,
    // an error document: the LMS's text where it has one), else
    // processUploadErrors of the body. A 204 needs no body.
    QList<QStringList> judgeUploadReply(int status, const QString &body, const QString &deliveredText);

    void setMessages(ILmsMessages *messages) { m_messages = messages; }
    // Why the last downloadCourseList came back empty when the LMS refused
    // or failed the request; empty otherwise.
    QString courseListFailure() const { return m_courseListFailure; }
    // What is said with a course list that came back: a list cut short, or
    // courses whose sections could not be read; empty otherwise.
    QString courseListNotice() const { return m_courseListNotice; }
    // Why the latest roster download failed, set before its
    // on_processRosterCompleted; empty after a roster that was stored.
    QString rosterFailure() const { return m_rosterFailure; }

    // Set by the dialogs between construction and the first call.
    QString m_lmsCourseId;
    QString m_accessToken;
    QString m_userName;
    QString m_password;
    QString m_ssoKey;
    QString m_lmsUrl;
    QString m_securityKey;
    QString m_d2lUserId;
    QString m_d2lUserKey;
    QString m_coursePath;
    bool m_abortRequested = false;
    bool m_uploadToSection = false;
    QString m_sectionId;

    static QString noStudentsText();
    static QString existingAssignmentText();
    static QString joinText() { return QStringLiteral(" - "); }

signals:
    void on_startedRosterDownload();
    void on_receivedRosterData(QString pVarTotalStudents);
    void on_processedStudentRoster(QString pVarCurrentPage, QString pVarMaxPages, QString pVarCurrent, QString pVarMax);
    void on_processRosterCompleted(QList<QString> unregisteredRemoteIds);
    void on_CustomMessage(QString pVarHdrMessage, QString pVarMessageDetail);
    void on_noScoresToUpload();
    void on_completedGradesUpload(QList<QStringList> rows);
    void on_errReturnedGradesUpload(QNetworkReply::NetworkError errorCode, QString errorStr);

public slots:
    virtual void requestFinished(QString reply);
    virtual void requestFinishedWithErr(QNetworkReply::NetworkError code, QString text);

protected:
    // False, with a warning line naming the operation, on a connector made
    // without a gradebook.
    bool hasGradebook(const char *operation) const;
    // Writes a downloaded roster file; a failed write ends the program
    // through the disk-write message naming the course folder.
    void writeRosterFile(const QString &folder, const QString &fileName, const QString &text);
    // Ends a roster download: records its outcome (empty failure: the roster
    // was stored) and emits on_processRosterCompleted.
    void completeRoster(const QString &failure);
    // A plug-in's reply judged by the shape of what was asked; *failure is
    // empty when it passed, else what the user is told: the connector's own
    // text for what the body says (processResponse), else the judge's text.
    tallomir::lms::JudgedReply judgePluginReply(tallomir::lms::Reply reply, const QString &body, QString *failure,
                                                int status = 200);
    // The "Roster Download Error" box, or a warning line without messages.
    void showRosterDownloadError(const QString &text);

    // What the user is told when the LMS gave no HTTP answer that can be
    // judged (transport failure); timedOut when it was cut off after
    // waiting. The no-answer text unless a connector has its own.
    virtual QString unansweredText(bool timedOut) const;

    // The form posts of the plug-in connectors (Blackboard, Sakai, Moodle).
    // A waited post's outcome: the reason phrase (empty when no HTTP reply
    // came), the status, the body and how the transport ended.
    struct PluginReply
    {
        QString status;
        int statusCode = 0;
        QString body;
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        bool transportFailed = false; // see HttpCommunication::transportFailed
        bool timedOut = false;
        // A reply that arrived whole, with the status 200 or 204 that the
        // plug-ins answer.
        bool succeeded() const { return error == QNetworkReply::NoError && (statusCode == 200 || statusCode == 204); }
    };
    // How a plug-in names its sign-in fields; base64 sends the user name and
    // the password in base64, the key as given.
    struct PluginSignIn
    {
        const char *login;
        const char *password;
        const char *key;
        bool base64;
    };
    // The fields of the Sakai tool and the Moodle block.
    static constexpr PluginSignIn kToolSignIn{"_login", "_password", "_key", false};
    // A page of the plug-in: the LMS address, one "/", then the path.
    QString pluginUrl(const QString &path) const;
    // The user name with the password, or under single sign-on (a shared key
    // that is not blank) the key field with ssoKeyValue and the security key
    // as the password.
    QMap<QString, QString> pluginSignInForm(const PluginSignIn &fields, const QString &ssoKeyValue) const;
    // Posts the form in a client of its own and waits for the reply; a
    // non-null who starts a debug line before and after the request.
    PluginReply postPluginForm(const QString &url, const QMap<QString, QString> &form, const char *who) const;
    // Posts the form on the connector's client: "504" at once, the reply
    // reaches requestFinished or requestFinishedWithErr.
    QString postPluginFormInBackground(const QString &url, const QMap<QString, QString> &form);

    HttpCommunication m_httpCommunication;
    QString m_rosterFolder;
    // 0 roster download, 1 grade upload, 2 a connector's further upload step.
    int m_requestKind = 0;
    QList<QString> m_unregisteredRemoteIds;
    AdminWizardConfig m_adminWizardConfig;
    unsigned m_adminWizardIndex = 0;
    ILmsGradebook *m_gradebookWindow = nullptr;
    bool m_uploadStopped = false;
    ILmsMessages *m_messages = nullptr;
    QString m_courseListFailure;
    QString m_courseListNotice;
    QString m_rosterFailure;

private:
    bool uploadsCell(const tallomir::scores::GradeCell &cell, bool absentAsZero, bool zeroAsZero) const;
};
