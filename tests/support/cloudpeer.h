#pragma once

#include "peerserver.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUuid>

// The cloud REST service for tests: HTTPS on 127.0.0.1 (a free port), served
// by the thread that made it, so a client blocking in its own event loop on
// that thread is still answered. Its certificate comes from a CA made with
// the peer; clients trust it through caFile() (TALLOMIR_EXTRA_CA_FILE, then
// tallomir::applyExtraCaToQt()).
//
// Every request is recorded. One carrying "Authorization" is checked as the
// service does: "QSLA " + base64 user id + ":" + base64 HMAC-SHA1, keyed with
// the secret key set for that user, of "METHOD,Content-MD5,Content-Type,
// length-or-empty,Date", with Content-MD5 matching the body; a failed check
// gets 401 with an error body. Otherwise the first scripted reply that
// matches the request answers it (each is used once); without one the answer
// is 200 with "{}", or, with the service on, what the service answers.
class CloudPeer : public PeerServer
{
    Q_OBJECT
public:
    struct Request : PeerServer::Request
    {
        bool checked = false;     // carried Authorization
        bool signatureOk = false; // and passed the check
        QUuid signer;             // the user id it was signed for
        QByteArray stringToSign;  // as rebuilt from the request
    };

    struct Reply
    {
        QByteArray method;       // matches every method when empty
        QByteArray pathContains; // matches every path when empty
        int status = 200;
        QByteArray body = "{}";
        QList<QPair<QByteArray, QByteArray>> headers; // added to the answer ("Location"...)
        int delayMs = 0;                              // answer this long after the request arrived
        bool hold = false;                            // answer only at releaseHeld()
        bool close = false;                           // close the connection without answering
        bool keep = false;                            // not used up: answers every matching request
        bool endless = false;                         // the head, then a body that never ends
        int chunkEveryMs = 0;                         // (PeerServer::stream)
    };

    explicit CloudPeer(QObject *parent = nullptr);
    ~CloudPeer() override;

    // The certificates are made with the peer, so caFile() is there before
    // start(). stop() drops the held requests too.
    void stop();
    // The service's behaviour (off at first): sign-in issuing the pair of a
    // known account (a wrong password gets 401 and an error body), account
    // creation, disciplines, courses, institution search, profile, password,
    // the registration records (paths without "/quesla"), class sessions,
    // questions, attachments and answers. Everything but sign-in, account
    // creation, disciplines, search and registration wants a valid signature.
    void setServiceEnabled(bool on) { m_service = on; }
    void addAccount(const QString &email, const QString &password, const QUuid &userId, const QUuid &secKey);
    // The account signing in with the e-mail: its profile and password
    // (empty when there is none).
    QJsonObject profile(const QString &email) const { return m_accounts.value(email).profile; }
    QString password(const QString &email) const { return m_accounts.value(email).password; }
    // Sign-in and creation write the user id with braces.
    void setBracedUserIds(bool on) { m_braced = on; }
    void setDisciplines(const QJsonArray &list) { m_disciplines = list; }
    void addInstitution(const QString &id, const QString &name);
    // A course the service holds, under any id text.
    void addCourse(const QString &id, const QJsonObject &course) { m_courses.insert(id, course); }
    QJsonObject course(const QString &id) const { return m_courses.value(id); }
    int courseCount() const { return m_courses.size(); }
    // The answers the next fetches of the question get.
    void setAnswers(const QUuid &questionId, const QJsonArray &answers) { m_answers.insert(questionId, answers); }
    QJsonObject question(const QUuid &id) const { return m_questions.value(id); }
    QByteArray attachment(const QUuid &questionId) const { return m_attachments.value(questionId); }
    QJsonObject session(const QUuid &id) const { return m_sessions.value(id); }
    QList<QJsonObject> registrationRecords() const { return m_registrations; }
    // What the registration service's time request answers ("serverTime");
    // the current UTC time "yyyy-MM-ddThh:mm:ss" while empty.
    void setRegistrationServerTime(const QString &time) { m_serverTime = time; }

    // A global_config.xml whose section VORN names this peer as the REST,
    // search and instructor-registration host, all secure.
    QByteArray globalConfig() const;

    void setSecretKey(const QUuid &userId, const QUuid &secKey);
    void addReply(const Reply &reply);
    // Answers every held request.
    void releaseHeld();
    int heldCount() const { return m_held.size(); }

    const QList<Request> &requests() const { return m_requests; }
    // Forgets the recorded requests, the unused scripts and the held requests
    // (unanswered); the keys stay.
    void reset();

    // {"error":{"code":code,"desc":desc}}, as the service words its failures.
    static QByteArray errorBody(int code, const QString &desc);

signals:
    // After the request is recorded, before it is answered.
    void requestReceived(const CloudPeer::Request &request);

protected:
    void handle(QTcpSocket *socket, const PeerServer::Request &received) override;

private:
    struct Held
    {
        QPointer<QTcpSocket> socket;
        Reply reply;
        QByteArray method;
    };

    bool verify(Request &request) const;
    Reply serve(const Request &request);
    static void send(QTcpSocket *socket, const QByteArray &method, const Reply &reply);

    QHash<QUuid, QUuid> m_keys;
    QList<Reply> m_replies;
    QList<Held> m_held;
    QList<Request> m_requests;

    struct Account
    {
        QString password;
        QUuid userId;
        QUuid secKey;
        QJsonObject profile;
    };
    bool m_service = false;
    bool m_braced = false;
    QHash<QString, Account> m_accounts; // by e-mail
    QJsonArray m_disciplines;
    QJsonArray m_institutions;
    QHash<QString, QJsonObject> m_courses;
    QHash<QUuid, QJsonObject> m_sessions;
    QHash<QUuid, QJsonObject> m_questions;
    QHash<QUuid, QByteArray> m_attachments;
    QHash<QUuid, QJsonArray> m_answers;
    QList<QJsonObject> m_registrations;
    QString m_serverTime;
};
