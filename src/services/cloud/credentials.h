#pragma once

#include "driver/votesourcetypes.h"

#include <QJsonArray>
#include <QObject>
#include <QString>
#include <QUuid>

#include <memory>

class AsynchHttpRequest;
class Callback;
class IDelayAnimation;
class IProtocolVornClicker;

// The instructor's cloud account as the client holds it. Requests are signed
// only while both userId and secKey are set; secKey is never logged or shown.
class Credentials : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString firstName READ getFirstName WRITE setFirstName)
    Q_PROPERTY(QString lastName READ getLastName WRITE setLastName)
    Q_PROPERTY(QString email READ getEmail WRITE setEmail)
    Q_PROPERTY(QUuid userId READ getUserId WRITE setUserId)
    Q_PROPERTY(QUuid secKey READ getSecKey WRITE setSecKey)
public:
    Credentials(IProtocolVornClicker *protocol, QObject *parent);
    ~Credentials() override;

    QString getFirstName() const { return m_firstName; }
    void setFirstName(const QString &value) { m_firstName = value; }
    QString getLastName() const { return m_lastName; }
    void setLastName(const QString &value) { m_lastName = value; }
    QString getEmail() const { return m_email; }
    void setEmail(const QString &value) { m_email = value; }
    QUuid getUserId() const { return m_userId; }
    void setUserId(const QUuid &value) { m_userId = value; }
    QUuid getSecKey() const { return m_secKey; }
    void setSecKey(const QUuid &value) { m_secKey = value; }

    // Handed on to the request channels made for this account.
    IProtocolVornClicker *getProtocol() const { return m_protocol; }

    // Both halves of the signing pair are present.
    bool canSign() const { return !m_userId.isNull() && !m_secKey.isNull(); }

    // The account requests. Each blocks until the reply or its time-out and
    // reports failures only in err; the animation and callback are not used.
    // Login and account creation store the issued userid/seckey pair (a
    // reply without them keeps the earlier pair) and then fetch the
    // disciplines. A failed login is sent once more.
    QString requestLogin(const QString &email, const QString &password, IDelayAnimation *delay, Callback *callback,
                         ErrResp &err);
    // No "discipline" member when discipline is empty.
    QString requestAccountCreation(const QString &institutionId, const QString &discipline, const QString &firstName,
                                   const QString &lastName, const QString &email, const QString &password,
                                   IDelayAnimation *delay, Callback *callback, ErrResp &err);
    // Fetched until a non-empty list arrives, then kept for this object's life.
    QJsonArray requestCourseDisciplines(const QString &, const QString &, IDelayAnimation *delay, Callback *callback,
                                        ErrResp &err);
    // The service keeps sessions open by itself: nothing is sent.
    QString requestKeepConnectionAlive(const QString &email, const QString &password, IDelayAnimation *delay,
                                       Callback *callback, ErrResp &err);
    // True only when the server answered the probe with an HTTP error status.
    bool requestServerResponse(const QString &email, const QString &password, IDelayAnimation *delay,
                               Callback *callback, ErrResp &err);
    // The five properties and the protocol; its own channel, no disciplines.
    Credentials *clone() const;

private:
    void storeIssuedPair(const QString &reply);

    QString m_firstName;
    QString m_lastName;
    QString m_email;
    QUuid m_userId;
    QUuid m_secKey;
    IProtocolVornClicker *m_protocol;
    std::unique_ptr<AsynchHttpRequest> m_channel;
    QJsonArray m_disciplines;
};

// Parameter types every cloud request takes and none uses.
class Callback : public QObject
{
    Q_OBJECT
public:
    explicit Callback(QObject *parent) : QObject(parent) {}
};

class IDelayAnimation : public QObject
{
    Q_OBJECT
public:
    explicit IDelayAnimation(QObject *parent) : QObject(parent) {}
};

class Type : public QObject
{
    Q_OBJECT
public:
    explicit Type(QObject *parent) : QObject(parent) {}
};

class EmptyCallback : public QObject
{
    Q_OBJECT
public:
    explicit EmptyCallback(QObject *parent) : QObject(parent) {}
};
