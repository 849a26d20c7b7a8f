#include "moodleplugin.h"

#include <QCryptographicHash>
#include <QDomDocument>
#include <QSet>
#include <QUrl>

namespace {

const QString kScript = QStringLiteral("/blocks/tallomir/rest.php/");

// Enrolled Moodle user IDs of a roster document.
QSet<QString> enrolledIds(const QByteArray &roster)
{
    QSet<QString> ids;
    QDomDocument document;
    document.setContent(roster);
    for (QDomElement person = document.documentElement().firstChildElement(); !person.isNull();
         person = person.nextSiblingElement())
        if (!person.attribute(QStringLiteral("id")).isEmpty())
            ids.insert(person.attribute(QStringLiteral("id")));
    return ids;
}

QStringList names(const LmsPeer::Request &request)
{
    QStringList list;
    for (const auto &field : request.form)
        list.append(field.first);
    return list;
}

} // namespace

MoodlePlugin::MoodlePlugin(LmsPeer &peer, const QString &sitePath) : m_peer(peer), m_sitePath(sitePath)
{
    m_peer.addResponder(
        [this](const LmsPeer::Request &request, LmsPeer::Reply *reply) { return answer(request, reply); });
}

QString MoodlePlugin::lmsUrl() const
{
    return m_peer.url(m_sitePath);
}

QByteArray MoodlePlugin::path(const QString &operation) const
{
    return (m_sitePath + kScript + operation).toUtf8();
}

void MoodlePlugin::refuse(LmsPeer::Reply *reply, const QString &why, const QByteArray &reason)
{
    refusals.append(why);
    reply->status = 403;
    reply->reason = reason;
}

bool MoodlePlugin::signedIn(const LmsPeer::Request &request, LmsPeer::Reply *reply)
{
    if (request.formValue(QStringLiteral("_login")) != login) {
        refuse(reply, QStringLiteral("unknown login"));
        return false;
    }
    const QString key = request.formValue(QStringLiteral("_key"));
    if (names(request).contains(QStringLiteral("_key"))) {
        const QString time = key.section(QLatin1Char('|'), 1);
        const QByteArray digest =
            QCryptographicHash::hash((sharedKey + QLatin1Char(':') + time).toUtf8(), QCryptographicHash::Sha1).toHex();
        if (sharedKey.isEmpty() || time.isEmpty() || key.section(QLatin1Char('|'), 0, 0).toUtf8() != digest) {
            refuse(reply, QStringLiteral("wrong key"), "tallomir_service.php:822");
            return false;
        }
        if (request.formValue(QStringLiteral("_password")) != securityKey) {
            refuse(reply, QStringLiteral("wrong security key"));
            return false;
        }
        return true;
    }
    if (request.formValue(QStringLiteral("_password")) != password) {
        refuse(reply, QStringLiteral("wrong password"));
        return false;
    }
    return true;
}

bool MoodlePlugin::answer(const LmsPeer::Request &request, LmsPeer::Reply *reply)
{
    const QString path = QString::fromUtf8(request.path);
    const QString prefix = m_sitePath + kScript;
    if (!path.startsWith(prefix))
        return false;
    const QString operation = path.mid(prefix.size());
    const QString resource = operation.section(QLatin1Char('/'), 0, 0);
    const QString courseId = QUrl::fromPercentEncoding(operation.section(QLatin1Char('/'), 1).toUtf8());
    const QStringList fields = names(request);
    QStringList sorted = fields;
    sorted.sort();
    sorted.removeDuplicates();
    if (request.method != "POST" || fields != sorted) {
        refuse(reply, QStringLiteral("not a form post in key order: ") + fields.join(QLatin1Char(',')));
        return true;
    }
    const QString method = request.formValue(QStringLiteral("_method"));
    const bool hasMethod = fields.contains(QStringLiteral("_method"));
    if (!signedIn(request, reply))
        return true;
    reply->status = 200;
    if (resource == QLatin1String("authenticate") && courseId.isEmpty() && !hasMethod) {
        reply->body = "<authenticated/>";
    } else if (resource == QLatin1String("courses") && courseId.isEmpty() && method == QLatin1String("get")) {
        reply->body = courseList;
    } else if (resource == QLatin1String("students") && method == QLatin1String("get") && rosters.contains(courseId)) {
        reply->body = rosters.value(courseId);
    } else if (resource == QLatin1String("gradebook") && method == QLatin1String("post") &&
               rosters.contains(courseId)) {
        reply->body = upload(courseId, request.formValue(QStringLiteral("_xml")));
    } else {
        refusals.append(QStringLiteral("no such operation: ") + operation + QLatin1Char(' ') + method);
        reply->status = 404;
        reply->reason = "Object not found!";
    }
    return true;
}

QByteArray MoodlePlugin::upload(const QString &courseId, const QString &document)
{
    documents.append(document);
    QDomDocument dom;
    if (!dom.setContent(document)) {
        refusals.append(QStringLiteral("upload document is not XML"));
        return "<gradebookresult><Genericerrors><error/></Genericerrors></gradebookresult>";
    }
    const QSet<QString> enrolled = enrolledIds(rosters.value(courseId));
    QByteArray unknown;
    for (QDomElement user = dom.documentElement().firstChildElement(QStringLiteral("user")); !user.isNull();
         user = user.nextSiblingElement(QStringLiteral("user"))) {
        const QString id = user.attribute(QStringLiteral("id"));
        if (!enrolled.contains(id)) {
            unknown += "<user id=\"" + id.toHtmlEscaped().toUtf8() + "\"/>";
            continue;
        }
        for (QDomElement item = user.firstChildElement(QStringLiteral("lineitem")); !item.isNull();
             item = item.nextSiblingElement(QStringLiteral("lineitem")))
            grades.append({courseId, id, item.attribute(QStringLiteral("name")),
                           item.attribute(QStringLiteral("pointspossible")), item.attribute(QStringLiteral("score"))});
    }
    QByteArray body = "<gradebookresult>";
    if (!unknown.isEmpty())
        body += "<Userdoesnotexisterrors>" + unknown + "</Userdoesnotexisterrors>";
    return body + extraUploadErrors + "</gradebookresult>";
}
