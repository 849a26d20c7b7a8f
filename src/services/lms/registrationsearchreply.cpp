/*
 * Parses the body as the one member of a wrapper object, then collects pairs from it; a parse
 * error shows only as a missing member.
 */
#include "services/lms/registrationsearchreply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tallomir::lms {

QList<QPair<QString, QString>> readRegistrationSearchReply(const QString &body)
{
    QList<QPair<QString, QString>> pairs;
    if (body.trimmed().isEmpty())
        return pairs;
    const QJsonDocument document = QJsonDocument::fromJson(QStringLiteral("{\"Remotes\":%1}").arg(body).toUtf8());
    const QJsonValue remotes = document.object().value(QStringLiteral("Remotes"));
    if (!remotes.isArray())
        return pairs;
    for (const QJsonValue &value : remotes.toArray()) {
        // An element that is no object, or lacks an ID, still gives a pair, with empty text in
        // that place.
        const QJsonObject entry = value.toObject();
        if (entry.value(QStringLiteral("disableFlag")).toBool(false))
            continue;
        pairs.append(
            {entry.value(QStringLiteral("studentId")).toString(), entry.value(QStringLiteral("clickerId")).toString()});
    }
    return pairs;
}

} // namespace tallomir::lms
