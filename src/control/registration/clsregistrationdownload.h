#pragma once

#include "control/registration/studentregistrationinfo.h"
#include "driver/votesourcetypes.h"
#include "services/registration/registrationlookupclient.h"
#include "services/replylimits.h"

#include <QMap>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QString>
#include <QStringList>
#include <QUrl>

class AsyncReplyChannel;
class Controller;
class IWebVotingManager;
class QTimer;
class TallomirSettings;
class TallomirVariables;
namespace tallomir {
class WebCallDeadline;
}

// Who registered one remote ID? One lookup at a time: a radio remote's ID
// (1 to 8 hexadecimal digits) over HTTP at the registration service or at the
// course's own lookup page (WebCode), a 12-character web-voting ID through
// the web-voting service, a 36-character cloud ID from the cloud course
// roster. The HTTP requests go through a RegistrationLookupClient; the
// decisions on their replies are made here. Every lookup ends with one
// downloadRegistrationDone, always from the event loop: 0 with the result
// lists filled (possibly empty), -1 when the lookup failed. GUI thread only.
class ClsRegistrationDownload : public QObject
{
    Q_OBJECT
public:
    ClsRegistrationDownload(IWebVotingManager *goManager, Controller *controller, TallomirSettings *settings,
                            TallomirVariables *variables, bool forSynchronize, QObject *parent = nullptr);
    ~ClsRegistrationDownload() override;

    virtual void setConnectToURL(const QString &url);
    virtual void downloadRegistration(QString id);
    virtual void startDownload(const QUrl &url);
    virtual void abortDownload();
    virtual QStringList getClickerIds() const { return m_clickerIds; }
    virtual QStringList getStudentIds() const { return m_studentIds; }
    virtual QStringList getLastNames() const { return m_lastNames; }
    virtual QStringList getFirstNames() const { return m_firstNames; }
    virtual QStringList getMiddleNames() const { return m_middleNames; }
    virtual QStringList getVornClickerIds() const { return m_vornClickerIds; }

    // False when the reply is not the service's list of records.
    bool processJsonResponse(const QString &reply, StudentRegistrationInfo &info);
    QString registrationBaseUrl() const;

    // Cloud course roster.
    void getEnrollmentsForClass();
    void checkForVornStudent(QString id);
    void clearCourseRoster();
    void processReturnData(QString retValue, ErrResp eResp);

    // Time-out of every request, 30 s unless changed.
    void setRequestTimeout(int ms) { m_timeoutMs = ms; }
    // Size and whole-time limits of every reply (tallomir::kRegistrationReplyLimits
    // unless changed); past them a request fails as after its time-out.
    void setReplyLimits(const tallomir::ReplyLimits &limits) { m_replyLimits = limits; }
    // The URL of the latest request.
    QUrl requestUrl() const { return m_requestUrl; }
    // The latest lookup failed because the service could not be reached:
    // refused, no such host, or no answer within the time-out.
    bool serviceUnreachable() const { return m_unreachable; }

    bool m_forSynchronize;

signals:
    void downloadRegistrationDone(int code);

public slots:
    void downloadFinished(const RegistrationLookupReply &data);
    void downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal);
    void error(QNetworkReply::NetworkError networkError);
    void ignoreSslErrors(QList<QSslError> errors);
    void courseRosterReceived(QString retValue, ErrResp eResp);
    void courseRosterReceivedForLMS(QString retValue, ErrResp eResp);

private:
    void derivePrefix();
    void finish(int code);
    void clearRoster();
    void emptyFirstFive();
    void lookupPageReply(const QString &text, const RegistrationLookupReply &reply);
    // A reply that is no answer: tried again, then the walk ends.
    void failedReply(const RegistrationLookupReply &data);
    void readRecordLine(const QString &line, const QString &shortLineText, const QString &reply);
    void addRecord(const QString &remoteId, const QString &studentId, const QString &lastName,
                   const QString &firstName);
    void webVotingLookup(const QString &q);
    void cloudLookup(const QString &q);
    bool refusedDowngrade(const QUrl &to) const;

    IWebVotingManager *m_goManager;
    TallomirSettings *m_settings;
    TallomirVariables *m_variables;
    Controller *m_controller;
    RegistrationLookupClient *m_client;
    QString m_connectToURL;
    QString m_prefix;
    bool m_useRestService = true;
    int m_hrefRedirects = 0;
    int m_httpRedirects = 0;
    int m_errorRetries = 0;
    bool m_unreachable = false;
    QString m_queryID;
    QUrl m_requestUrl;
    QStringList m_clickerIds;
    QStringList m_studentIds;
    QStringList m_lastNames;
    QStringList m_firstNames;
    QStringList m_middleNames;
    QStringList m_vornClickerIds;
    bool m_rosterUnavailable = false;
    bool m_hideBlockedStudents = false;
    bool m_rosterPending = false;
    QMap<QString, QStringList> m_courseRoster;
    QPointer<AsyncReplyChannel> m_rosterChannel;
    QTimer *m_rosterTimer;
    int m_timeoutMs = 30000;
    tallomir::ReplyLimits m_replyLimits = tallomir::kRegistrationReplyLimits;
    // Counts lookups and aborts: an answer queued for an earlier lookup is dropped.
    quint64 m_lookup = 0;
    tallomir::WebCallDeadline *m_webLookup = nullptr; // the web-voting lookup under way
};
