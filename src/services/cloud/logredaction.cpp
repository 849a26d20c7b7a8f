/*
 * Strips secrets from JSON bodies and network requests before their text is logged. redactedJson
 * filters an object's members by name, and redactedValue hands nested objects and arrays back into
 * the same recursion, which builds copies and leaves the input untouched. A body that does not
 * parse falls back to a plain text search over the same name list.
 */
#include "services/cloud/logredaction.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QStringList>
#include <QUrl>

namespace tallomir {

namespace {

const QStringList &secretNames()
{
    static const QStringList names = {QStringLiteral("password"),      QStringLiteral("pwd"), QStringLiteral("seckey"),
                                      QStringLiteral("old"),           QStringLiteral("new"), QStringLiteral("confirm"),
                                      QStringLiteral("authentication")};
    return names;
}

// Matches the whole name, not a part of it: "PWD" is dropped, "newest" is kept.
bool isSecret(const QString &name)
{
    return secretNames().contains(name, Qt::CaseInsensitive);
}

// Declared ahead because arrays and values call each other: [[{"pwd":1}]] is walked down to the
// object and comes out as [[{}]].
QJsonValue redactedValue(const QJsonValue &value);

QJsonArray redactedArray(const QJsonArray &array)
{
    QJsonArray out;
    for (const QJsonValue &value : array)
        out.append(redactedValue(value));
    return out;
}

QJsonValue redactedValue(const QJsonValue &value)
{
    if (value.isObject())
        return redactedJson(value.toObject());
    if (value.isArray())
        return redactedArray(value.toArray());
    return value;
}

} // namespace

QJsonObject redactedJson(const QJsonObject &object)
{
    QJsonObject out;
    for (auto it = object.begin(); it != object.end(); ++it) {
        // A secret member goes with its whole value, so an object under "old" is dropped without
        // being walked.
        if (!isSecret(it.key()))
            out.insert(it.key(), redactedValue(it.value()));
    }
    return out;
}

QString redactedBody(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(redactedJson(object)).toJson(QJsonDocument::Compact));
}

QString redactedBody(const QByteArray &body)
{
    if (body.isEmpty())
        return QString();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error == QJsonParseError::NoError) {
        if (document.isObject())
            return redactedBody(document.object());
        return QString::fromUtf8(QJsonDocument(redactedArray(document.array())).toJson(QJsonDocument::Compact));
    }
    // Not JSON: its members cannot be told apart, so a text naming a secret
    // member is not shown at all.
    const QString text = QString::fromUtf8(body);
    // Here a name counts anywhere in the text, so the word "threshold" is enough, through "old",
    // to reduce the body to its byte count.
    for (const QString &name : secretNames()) {
        if (text.contains(name, Qt::CaseInsensitive))
            return QStringLiteral("<%1 bytes>").arg(body.size());
    }
    return text;
}

QString redactedRequest(const QByteArray &method, const QNetworkRequest &request)
{
    QString text = QString::fromLatin1(method) + QLatin1Char(' ') + request.url().toString();
    const QList<QByteArray> names = request.rawHeaderList();
    for (const QByteArray &name : names) {
        // Header names are case-insensitive in HTTP, so "AUTHORIZATION" has to be caught as well.
        if (name.compare("authorization", Qt::CaseInsensitive) == 0)
            continue;
        text += QStringLiteral(" | ") + QString::fromLatin1(name) + QStringLiteral(": ") +
                QString::fromUtf8(request.rawHeader(name));
    }
    return text;
}

} // namespace tallomir
