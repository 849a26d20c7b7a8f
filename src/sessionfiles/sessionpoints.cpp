/*
 * Turns one voter and one session into points. sessionPoints() first settles the cases without a
 * session, then takes an unregistered remote's key as given, or gathers a student's registered and
 * loaned IDs and lets findSessionRemoteId() pick among several. Both roads end in scored(), which
 * needs an iterator already found in the session's score table. A default SessionPoints means an
 * absence, which differs from a present result of 0 points.
 */
#include "sessionfiles/sessionpoints.h"

#include "core/tmq7logging.h"
#include "model/remoteidfilehandler.h"
#include "sessionfiles/clslectures.h"
#include "sessionfiles/clssession.h"

namespace tallomir::scores {

namespace {

QString withHash(const QString &id)
{
    return id.contains(QLatin1Char('#')) ? id : QLatin1Char('#') + id;
}

SessionPoints scored(PointsRules rules, const clsSession &session, const QString &key,
                     clsSession::ScoreTable::const_iterator found)
{
    SessionPoints points;
    points.present = true;
    points.remoteKey = key;
    // An entry that lacks one of the three names gives 0.0 for it, since QHash::value() falls back
    // to a default double.
    if (rules == PointsRules::Gradebook) {
        const QHash<QString, double> &entry = found.value();
        points.total = entry.value(QStringLiteral("totalScore"));
        points.performance = entry.value(QStringLiteral("PerfPoints"));
        points.participation = entry.value(QStringLiteral("PartPoints"));
    } else {
        points.total = session.getStudentTotalScore(key);
        points.performance = session.getStudentPerfPoints(key);
        points.participation = session.getStudentPartPoints(key);
    }
    return points;
}

} // namespace

QString findSessionRemoteId(const QStringList &registered, const QStringList &remoteIds, const clsSession *session)
{
    QString bestRemote;
    QString bestWeb;
    int remotePosition = -1;
    int webPosition = -1;
    if (!session)
        return QString();
    const clsSession::ScoreTable &scores = session->studentScores();
    for (const QString &id : remoteIds) {
        if (!scores.contains(withHash(id)))
            continue;
        // The last position counts for an ID listed twice: with A, B, A registered, A has 2 and
        // beats B with 1. An ID missing from the list gets -1 and can't win.
        const int position = registered.lastIndexOf(id);
        // The length is taken without adding "#", so an ID of up to nine characters competes as a
        // radio remote.
        if (id.size() > 9) {
            if (position > webPosition) {
                webPosition = position;
                bestWeb = id;
            }
        } else if (position > remotePosition) {
            remotePosition = position;
            bestRemote = id;
        }
    }
    return !bestRemote.isEmpty() ? bestRemote : bestWeb;
}

SessionPoints sessionPoints(PointsRules rules, const clsLectures *lectures, int index, const Voter &voter,
                            const RemoteIDFileHandler *registration)
{
    const SessionPoints zero{true, 0.0, 0.0, 0.0, QString()};
    if (rules == PointsRules::Export && (!lectures || lectures->getSessions().isEmpty()))
        return zero;
    clsSession *session = lectures ? lectures->getSessions().value(index) : nullptr;
    if (!session)
        return rules == PointsRules::Gradebook ? zero : SessionPoints();
    const clsSession::ScoreTable &scores = session->studentScores();

    if (voter.unregistered) {
        // The key is looked up unchanged; withHash() is applied only to a student's IDs.
        const auto found = scores.constFind(voter.remoteId);
        const bool counts = found != scores.constEnd() &&
                            (rules == PointsRules::Export || session->hasOwnVotes(voter.remoteId, voter.rosterIds));
        return counts ? scored(rules, *session, voter.remoteId, found) : SessionPoints();
    }

    QStringList candidates;
    if (voter.registered)
        candidates = *voter.registered;
    else if (registration)
        registration->getRemoteIDs(voter.studentId, candidates);
    const QMap<QString, QStringList> &loans = session->getLoanedClickersByStudent();
    const auto loan = loans.constFind(voter.studentId);
    if (candidates.isEmpty() && loan == loans.constEnd())
        return SessionPoints();
    // Loaned IDs go last, so they get the highest positions and win over registered ones of the
    // same kind that also have scores.
    if (loan != loans.constEnd())
        candidates += loan.value();
    TMQ7_DEBUG() << "student" << voter.studentId << "remote IDs" << candidates;
    QString chosen;
    if (candidates.size() == 1) {
        chosen = candidates.first();
    } else {
        // Duplicates are dropped only from the IDs to try; candidates keeps them, as its order
        // decides the positions.
        QStringList distinct = candidates;
        distinct.removeDuplicates();
        chosen = distinct.size() == 1 ? distinct.first() : findSessionRemoteId(candidates, distinct, session);
    }
    const QString key = withHash(chosen);
    const auto found = scores.constFind(key);
    // With nothing chosen the key would be a bare "#", so an empty choice is an absence whatever
    // the table holds.
    if (chosen.isEmpty() || found == scores.constEnd())
        return SessionPoints();
    return scored(rules, *session, key, found);
}

} // namespace tallomir::scores
