#pragma once

#include "lmspeer.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The Tallomir block of a Moodle server on an LmsPeer: answers the form
// posts below lmsUrl() as the block does. It checks every request (its path,
// the form's field names in order, _method, the sign-in: password, or the
// shared key's digest for the time the key names together with the security
// key) and refuses with 403 "Forbidden", or with the key-mismatch marker for
// a wrong key. Uploaded grades are recorded; a grade for a user the course's
// roster lacks comes back in the reply's "user does not exist" section.
// Scripted replies of the peer still win, for failures on demand.
class MoodlePlugin
{
public:
    struct Grade
    {
        QString courseId;
        QString userId;
        QString item;
        QString pointsPossible;
        QString score;
    };

    explicit MoodlePlugin(LmsPeer &peer, const QString &sitePath = QStringLiteral("/moodle"));

    // The Moodle address the instructor enters, without a trailing "/".
    QString lmsUrl() const;
    // The peer path of one operation ("authenticate", "courses",
    // "students/7" ...).
    QByteArray path(const QString &operation) const;

    QString login = QStringLiteral("teacher");
    QString password = QStringLiteral("secret");
    // Key mode is accepted only while a shared key is set.
    QString sharedKey;
    QString securityKey;
    // Bodies of the course list and of each course's roster.
    QByteArray courseList = "<courses/>";
    QMap<QString, QByteArray> rosters;
    // Further sections put into every upload reply as they are.
    QByteArray extraUploadErrors;

    QList<Grade> grades;
    // Why requests were turned away, one line each.
    QStringList refusals;
    // Upload documents as they arrived.
    QStringList documents;

private:
    bool answer(const LmsPeer::Request &request, LmsPeer::Reply *reply);
    bool signedIn(const LmsPeer::Request &request, LmsPeer::Reply *reply);
    QByteArray upload(const QString &courseId, const QString &document);
    void refuse(LmsPeer::Reply *reply, const QString &why, const QByteArray &reason = "Forbidden");

    LmsPeer &m_peer;
    QString m_sitePath;
};
