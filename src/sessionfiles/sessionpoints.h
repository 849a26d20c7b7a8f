#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class clsLectures;
class clsSession;
class RemoteIDFileHandler;

namespace tallomir::scores {

// The gradebook's grid and the export and upload tables count a session's
// points by the same road; these are the places where they differ.
enum class PointsRules {
    // A session that is not there shows 0 points; an unregistered remote
    // counts only with votes of its own (not with a loan's to a roster
    // student); points are read from the session's entry of the key found.
    Gradebook,
    // A course without sessions gives 0 points everywhere, a session that is
    // not there an absence; an unregistered remote counts with any score
    // under its key; points are read through the session's remote-ID lookup.
    Export,
};

// Who is asked for: a roster student by student ID, or an unregistered
// remote by the key exactly as the sessions hold it.
struct Voter
{
    QString studentId;
    QString remoteId;
    bool unregistered = false;
    // The student's registered remote IDs when the caller has them already
    // (a grid row asks every session); otherwise the registration is asked.
    const QStringList *registered = nullptr;
    // The roster's student IDs (trimmed, lower case): a remote lent to a
    // borrower outside them keeps its points. Without them every loan counts.
    const QSet<QString> *rosterIds = nullptr;

    static Voter student(const QString &id) { return {id, QString(), false, nullptr, nullptr}; }
    static Voter remote(const QString &key) { return {QString(), key, true, nullptr, nullptr}; }
};

struct SessionPoints
{
    bool present = false;
    double total = 0.0;
    double performance = 0.0;
    double participation = 0.0;
    // The session's key the points were found under ("#" and the ID); empty
    // for an absence or a session that is not there.
    QString remoteKey;
};

// Of a student's remote IDs in `remoteIds` that have scores in the session,
// the one registered last; a radio remote before a web or cloud ID.
// `registered` is the student's list in registration order.
QString findSessionRemoteId(const QStringList &registered, const QStringList &remoteIds, const clsSession *session);

// What `voter` scored in session `index` of the course: the remote IDs
// registered to a student (and a remote loaned to them in that session) are
// looked up in the session.
SessionPoints sessionPoints(PointsRules rules, const clsLectures *lectures, int index, const Voter &voter,
                            const RemoteIDFileHandler *registration);

} // namespace tallomir::scores
