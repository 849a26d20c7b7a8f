/*
 * Plays the server side of the tool for tests, which fill in the sign-in data, courses and rosters
 * and later read back grades() and documents(). install() hooks answer() into the peer; each
 * request for the tool passes refusal() before its operation is looked at, and the reply is built
 * as XML from the fields. upload() is the one step that changes state, adding to m_documents and
 * m_grades. A false from answer() leaves the request to the peer.
 */
#include "sakaiplugin.h"

#include "services/lms/lmsshared.h"

#include <QCryptographicHash>
#include <QDomDocument>
#include <QUrl>
#include <QXmlStreamWriter>

#include <cstdlib>

namespace {

const QString kTool = QStringLiteral("/tallomir/rest/");
const qint64 kKeyWindowSeconds = 300;

} // namespace

QString SakaiPlugin::path(const QString &below)
{
    return kTool + below;
}

// The responder keeps a plain pointer to this object, which must therefore stay alive and in place
// as long as the peer may call it.
void SakaiPlugin::install(LmsPeer &peer)
{
    peer.addResponder(
        [this](const LmsPeer::Request &request, LmsPeer::Reply *reply) { return answer(request, reply); });
}

// The user name is checked first, so a wrong one gives 401 whatever the key. Setting sharedKey
// turns plain password sign-in off: a request without "_key" then gets 403. With a key,
// "_password" has to carry securityKey instead of the password.
int SakaiPlugin::refusal(const LmsPeer::Request &request) const
{
    const QString key = request.formValue(QStringLiteral("_key"));
    if (request.formValue(QStringLiteral("_login")) != userName)
        return 401;
    if (key.isEmpty()) {
        if (!sharedKey.isEmpty())
            return 403;
        return request.formValue(QStringLiteral("_password")) == password ? 0 : 401;
    }
    // "ab12|1700000000" splits into the digest "ab12" and the time "1700000000". Without a bar the
    // time is empty, number becomes false and the request gets 403.
    const QString digest = key.section(QLatin1Char('|'), 0, 0);
    const QString time = key.section(QLatin1Char('|'), 1);
    bool number = false;
    const qint64 seconds = time.toLongLong(&number);
    // The hash covers the time exactly as sent, not the parsed number. toHex() writes lower case
    // and the comparison is case-sensitive, so an upper-case digest doesn't match.
    const QString expected = QString::fromLatin1(
        QCryptographicHash::hash((sharedKey + QLatin1Char(':') + time).toUtf8(), QCryptographicHash::Sha1).toHex());
    // The window reaches both ways: a clock 300 seconds ahead or behind still passes, 301 doesn't.
    if (sharedKey.isEmpty() || !number || digest != expected ||
        std::llabs(seconds - tallomir::lms::utcSecondsNow()) > kKeyWindowSeconds)
        return 403;
    return request.formValue(QStringLiteral("_password")) == securityKey ? 0 : 401;
}

bool SakaiPlugin::answer(const LmsPeer::Request &request, LmsPeer::Reply *reply)
{
    const QString target = QString::fromUtf8(request.path);
    if (request.method != "POST" || !target.startsWith(kTool))
        return false;
    const QString below = target.mid(kTool.size());
    const QString method = request.formValue(QStringLiteral("_method"));
    // Comes before the operation is known, so a wrong login gets 401 even for a path this tool
    // doesn't serve.
    const int refused = refusal(request);
    if (refused) {
        reply->status = refused;
        reply->body = refused == 401 ? "401 : login" : "403 : tallomir_service.php:820";
        return true;
    }
    QString document;
    // Passing refusal() is all this operation asks for; unlike the others it doesn't look at
    // "_method".
    if (below == QLatin1String("authenticate")) {
        document = QStringLiteral("<authenticated/>");
    } else if (below == QLatin1String("courses") && method == QLatin1String("get")) {
        QXmlStreamWriter xml(&document);
        xml.writeStartElement(QStringLiteral("courses"));
        for (const Course &course : qAsConst(courses)) {
            xml.writeEmptyElement(QStringLiteral("course"));
            xml.writeAttribute(QStringLiteral("id"), course.id);
            xml.writeAttribute(QStringLiteral("name"), course.name);
            if (!course.published.isEmpty())
                xml.writeAttribute(QStringLiteral("published"), course.published);
        }
        xml.writeEndElement();
    } else if (below.startsWith(QLatin1String("students/")) && method == QLatin1String("get")) {
        // 9 is the length of "students/". The slash test looks at the id before decoding: "a%2Fb"
        // is the course "a/b", while "a/b" counts as a deeper path and isn't served.
        const QString courseId = QUrl::fromPercentEncoding(below.mid(9).toUtf8());
        if (!rosters.contains(courseId) || below.mid(9).contains(QLatin1Char('/')))
            return false; // 404
        QXmlStreamWriter xml(&document);
        xml.writeStartElement(QStringLiteral("students"));
        for (const Member &member : rosters.value(courseId)) {
            xml.writeEmptyElement(QStringLiteral("student"));
            xml.writeAttribute(QStringLiteral("userType"), member.userType);
            xml.writeAttribute(QStringLiteral("emailid"), member.studentId);
            xml.writeAttribute(QStringLiteral("firstname"), member.firstName);
            xml.writeAttribute(QStringLiteral("lastname"), member.lastName);
            xml.writeAttribute(QStringLiteral("id"), member.internalId);
            xml.writeAttribute(QStringLiteral("clickerid"), member.remotes);
        }
        xml.writeEndElement();
    } else if (below.startsWith(QLatin1String("gradebook/")) && method == QLatin1String("post")) {
        // The same rules as for rosters, with 10 for the length of "gradebook/". A course needs an
        // entry in rosters, even an empty one, to take grades.
        const QString courseId = QUrl::fromPercentEncoding(below.mid(10).toUtf8());
        if (!rosters.contains(courseId) || below.mid(10).contains(QLatin1Char('/')))
            return false;
        reply->body = upload(courseId, request.formValue(QStringLiteral("_xml")));
        return true;
    } else {
        return false;
    }
    reply->body = document.toUtf8();
    return true;
}

QByteArray SakaiPlugin::upload(const QString &courseId, const QString &text)
{
    // Kept before parsing, so a test can also look at a document that isn't well-formed XML.
    m_documents.append(text);
    QDomDocument received;
    if (!received.setContent(text))
        return "<gradebookresult><Genericerrors><error/></Genericerrors></gradebookresult>";
    QString unknownUsers;
    QString lowerScores;
    const QDomElement root = received.documentElement();
    for (QDomElement user = root.firstChildElement(QStringLiteral("user")); !user.isNull();
         user = user.nextSiblingElement(QStringLiteral("user"))) {
        const QString id = user.attribute(QStringLiteral("id"));
        bool enrolled = false;
        for (const Member &member : rosters.value(courseId))
            enrolled = enrolled || member.internalId == id;
        // An unknown user is reported once per "user" element and none of its scores are recorded;
        // the remaining users are still handled.
        if (!enrolled) {
            unknownUsers += QStringLiteral("<user id=\"%1\"/>").arg(id.toHtmlEscaped());
            continue;
        }
        for (QDomElement item = user.firstChildElement(QStringLiteral("lineitem")); !item.isNull();
             item = item.nextSiblingElement(QStringLiteral("lineitem"))) {
            const Grade grade{courseId, id, item.attribute(QStringLiteral("name")),
                              item.attribute(QStringLiteral("score"))};
            bool lower = false;
            // Compares as numbers with every grade recorded so far, including those from this same
            // document. After 7.5, a 6 is reported and not recorded, while 7.5 or 8 is appended as
            // a further entry, so m_grades is a history and not one grade per item.
            for (const Grade &earlier : qAsConst(m_grades)) {
                lower = lower || (earlier.courseId == courseId && earlier.internalId == id &&
                                  earlier.item == grade.item && earlier.score.toDouble() > grade.score.toDouble());
            }
            // Each rejected score gets a "user" element of its own, so one id may appear several
            // times. Escaping keeps the attributes well-formed, and arg() with all three values
            // replaces in one pass, so a "%2" inside an id stays as it is.
            if (lower)
                lowerScores += QStringLiteral("<user id=\"%1\"><lineitem name=\"%2\" score=\"%3\"/></user>")
                                   .arg(id.toHtmlEscaped(), grade.item.toHtmlEscaped(), grade.score.toHtmlEscaped());
            else
                m_grades.append(grade);
        }
    }
    // A section is written only if it has entries; when every score was taken the reply is
    // "<gradebookresult></gradebookresult>".
    QString reply = QStringLiteral("<gradebookresult>");
    if (!unknownUsers.isEmpty())
        reply +=
            QStringLiteral("<Userdoesnotexisterrors>") + unknownUsers + QStringLiteral("</Userdoesnotexisterrors>");
    if (!lowerScores.isEmpty())
        reply += QStringLiteral("<Scoreupdateerrors>") + lowerScores + QStringLiteral("</Scoreupdateerrors>");
    return (reply + QStringLiteral("</gradebookresult>")).toUtf8();
}
