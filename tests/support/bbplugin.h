#pragma once

#include "lmspeer.h"

#include <QList>
#include <QMap>
#include <QString>

// The Blackboard building block on an LmsPeer: answers the five pages below
// "webapps/brv-tallomir-bb_bb60/rest/" of the peer's root. It base64-decodes
// the fields, checks the user name with the password, or under single
// sign-on the SHA-1 "key" against its own copy of the shared key and the
// instructor's security key, and answers base64 text of XML: course lists
// with "coursemembership", rosters, upload replies with error sections, and
// <code> errors. Uploaded scores of known students are recorded.
class BbPlugin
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
        QString id;
        QString firstName;
        QString lastName;
        QString remotes; // the "clickerid" attribute
        QString userType = QStringLiteral("S");
    };
    struct Grade
    {
        QString courseId;
        QString userId;
        QString item;
        QString score;
    };

    static QString pagePath(const QString &page);
    static QString encode(const QString &text);
    static QString decode(const QString &text);

    // Answers through the peer from now on.
    void install(LmsPeer &peer);

    QString userName = QStringLiteral("instructor");
    QString password = QStringLiteral("secret");
    QString sharedKey;   // single sign-on is refused while empty
    QString securityKey; // the instructor's key under single sign-on
    QList<Course> courses;
    QMap<QString, QList<Member>> rosters; // by course id
    // The next answer of any page is this code (once), e.g. an unknown one.
    QString nextCode;

    const QList<Grade> &grades() const { return m_grades; }
    // The grade documents as they arrived, decoded.
    const QStringList &documents() const { return m_documents; }

private:
    bool answer(const LmsPeer::Request &request, LmsPeer::Reply *reply);
    QString signInError(const LmsPeer::Request &request, bool singleSignOnPage) const;
    QString upload(const QString &document);

    QList<Grade> m_grades;
    QStringList m_documents;
};
