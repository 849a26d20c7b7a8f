#pragma once

#include <QObject>
#include <QString>
#include <QUuid>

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

private:
    QString m_firstName;
    QString m_lastName;
    QString m_email;
    QUuid m_userId;
    QUuid m_secKey;
    IProtocolVornClicker *m_protocol;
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
