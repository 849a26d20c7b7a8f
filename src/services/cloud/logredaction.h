#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

class QNetworkRequest;

namespace tallomir {

// What the cloud client may write to the debug log. Members named
// "password", "pwd", "seckey", "old", "new", "confirm" or "authentication"
// (any case, at any depth) are left out of bodies; requests are logged
// without their Authorization header.

// The object without the secret members.
QJsonObject redactedJson(const QJsonObject &object);
// A request or reply body: JSON without the secret members, compact. A body
// that is not JSON is shown only by its size when it names a secret member.
QString redactedBody(const QByteArray &body);
QString redactedBody(const QJsonObject &object);
// URL and headers of a request, the Authorization header left out.
QString redactedRequest(const QByteArray &method, const QNetworkRequest &request);

} // namespace tallomir
