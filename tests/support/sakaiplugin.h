#pragma once

#include "lmspeer.h"

#include <QList>
#include <QMap>
#include <QString>

// The Sakai tool on an LmsPeer: answers form posts below "tallomir/rest/" of
// the peer's root. It checks "_login" with "_password", or under single
// sign-on the time-stamped "_key" (SHA-1 of its own copy of the shared key,
// ":" and the time after "|", within five minutes of the program's UTC clock)
// and the instructor's security key; a wrong login gets 401 "Unauthorized",
// a wrong key 403 "Forbidden". It answers course lists, rosters and upload
// replies with error sections, and records the uploaded scores of the
// members it knows by their internal id.
class SakaiPlugin
{
public:
    struct Course
    {
        QString id;
        QString name;
        QString published; // attribute left out when empty
    };
    struct Member
    {
        QString studentId;  // "emailid"
        QString internalId; // "id"
        QString firstName;
        QString lastName;
        QString remotes; // "clickerid"
        QString userType = QStringLiteral("S");
    };
    struct Grade
    {
        QString courseId;
        QString internalId;
        QString item;
        QString score;
    };

    static QString path(const QString &below);

    void install(LmsPeer &peer);

    QString userName = QStringLiteral("instructor");
    QString password = QStringLiteral("secret");
    QString sharedKey;   // single sign-on is refused while empty
    QString securityKey; // the instructor's key under single sign-on
    QList<Course> courses;
    QMap<QString, QList<Member>> rosters; // by course id

    const QList<Grade> &grades() const { return m_grades; }
    // The "_xml" fields as they arrived.
    const QStringList &documents() const { return m_documents; }

private:
    bool answer(const LmsPeer::Request &request, LmsPeer::Reply *reply);
    // 0 when the request may pass, else the refusing status.
    int refusal(const LmsPeer::Request &request) const;
    QByteArray upload(const QString &courseId, const QString &document);

    QList<Grade> m_grades;
    QStringList m_documents;
};
