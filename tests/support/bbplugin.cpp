/*
 * Answers POST requests under one REST path as the building block would, so that client code can
 * run against an LmsPeer. install() gives the peer a callback into answer(), which checks the
 * sign-in through signInError(), picks a branch by page name and builds the XML, with upload()
 * handling grade documents. Sign-in and data errors travel inside an ordinary 200 reply, so a
 * client has to read the body to notice them. Grades and documents pile up over the object's life,
 * and later uploads are judged against the grades already recorded.
 */
#include "bbplugin.h"

#include <QCryptographicHash>
#include <QDomDocument>
#include <QXmlStreamWriter>

namespace {

const QString kBlock = QStringLiteral("/webapps/brv-tallomir-bb_bb60/rest/");

// The code is escaped because nextCode can hold arbitrary text, and a raw "<" in it would break
// the XML.
QString errorDocument(const QString &code)
{
    return QStringLiteral("<error><code>") + code.toHtmlEscaped() + QStringLiteral("</code></error>");
}

} // namespace

QString BbPlugin::pagePath(const QString &page)
{
    return kBlock + page;
}

// Going through UTF-8 first keeps letters outside Latin-1 intact; "abc" travels as "YWJj".
QString BbPlugin::encode(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QString BbPlugin::decode(const QString &text)
{
    return QString::fromUtf8(QByteArray::fromBase64(text.toLatin1()));
}

void BbPlugin::install(LmsPeer &peer)
{
    // The callback holds a plain pointer to this object, so the object has to stay alive and in
    // place while the peer can still receive requests.
    peer.addResponder(
        [this](const LmsPeer::Request &request, LmsPeer::Reply *reply) { return answer(request, reply); });
}

QString BbPlugin::signInError(const LmsPeer::Request &request, bool singleSignOnPage) const
{
    const bool keySent = !request.formValue(QStringLiteral("key")).isEmpty();
    // Once a shared key is set, a request without "key" is turned away whatever page it names,
    // before its user name is looked at.
    if (!sharedKey.isEmpty() && !keySent)
        return QStringLiteral("SSOINUSE");
    // getUser.jsp comes in here even without a key, so with no shared key set it ends in
    // UnrecognizedKey and does not fall back to the password.
    if (keySent || singleSignOnPage) {
        // The digest is lower-case hex compared as text, so upper-case digits do not match.
        const QString expected =
            QString::fromLatin1(QCryptographicHash::hash(sharedKey.toUtf8(), QCryptographicHash::Sha1).toHex());
        if (sharedKey.isEmpty() || request.formValue(QStringLiteral("key")) != expected)
            return QStringLiteral("UnrecognizedKey");
    }
    if (decode(request.formValue(QStringLiteral("username"))) != userName)
        return QStringLiteral("UnrecognizedUsername");
    // The "password" field has two meanings: with a key it carries the security key, otherwise the
    // password.
    const QString secret = keySent ? securityKey : password;
    if (decode(request.formValue(QStringLiteral("password"))) != secret)
        return QStringLiteral("UnrecognizedPassword");
    return QString();
}

bool BbPlugin::answer(const LmsPeer::Request &request, LmsPeer::Reply *reply)
{
    const QString path = QString::fromUtf8(request.path);
    // This test comes before nextCode is used up, so a request outside the block does not consume
    // the scripted code.
    if (request.method != "POST" || !path.startsWith(kBlock))
        return false;
    const QString page = path.mid(kBlock.size());
    QString document;
    QString code = nextCode;
    nextCode.clear();
    if (code.isEmpty())
        code = signInError(request, page == QLatin1String("getUser.jsp"));
    // An error wins over the page name, so even an unknown page gets an error document here;
    // without an error it falls through to false below.
    if (!code.isEmpty()) {
        document = errorDocument(code);
    } else if (page == QLatin1String("getVerifyUser.jsp") || page == QLatin1String("getUser.jsp")) {
        document = QStringLiteral("<user username=\"%1\"/>").arg(userName.toHtmlEscaped());
    } else if (page == QLatin1String("getCourses.jsp")) {
        QXmlStreamWriter xml(&document);
        xml.writeStartElement(QStringLiteral("coursemembership"));
        for (const Course &course : qAsConst(courses)) {
            xml.writeEmptyElement(QStringLiteral("course"));
            xml.writeAttribute(QStringLiteral("id"), course.id);
            xml.writeAttribute(QStringLiteral("name"), course.name);
            if (!course.published.isEmpty())
                xml.writeAttribute(QStringLiteral("published"), course.published);
        }
        xml.writeEndElement();
    } else if (page == QLatin1String("getRoster.jsp")) {
        const QString courseId = decode(request.formValue(QStringLiteral("courseId")));
        // contains() tells an unknown course from a known one with no members, which gets an empty
        // roster.
        if (!rosters.contains(courseId)) {
            document = errorDocument(QStringLiteral("UnrecognizedCourseId"));
        } else {
            QXmlStreamWriter xml(&document);
            xml.writeStartElement(QStringLiteral("roster"));
            for (const Member &member : rosters.value(courseId)) {
                xml.writeEmptyElement(QStringLiteral("member"));
                xml.writeAttribute(QStringLiteral("userType"), member.userType);
                xml.writeAttribute(QStringLiteral("id"), member.id);
                xml.writeAttribute(QStringLiteral("firstname"), member.firstName);
                xml.writeAttribute(QStringLiteral("lastname"), member.lastName);
                xml.writeAttribute(QStringLiteral("clickerid"), member.remotes);
            }
            xml.writeEndElement();
        }
    } else if (page == QLatin1String("putGrades.jsp")) {
        document = upload(decode(request.formValue(QStringLiteral("xml"))));
    } else {
        return false;
    }
    reply->status = 200;
    reply->body = encode(document).toLatin1();
    return true;
}

QString BbPlugin::upload(const QString &text)
{
    // Stored before parsing, so documents that turn out malformed or name an unknown course are
    // kept too.
    m_documents.append(text);
    QDomDocument received;
    if (!received.setContent(text))
        return errorDocument(QStringLiteral("InvalidXml"));
    const QDomElement root = received.documentElement();
    const QString courseId = root.attribute(QStringLiteral("courseid"));
    if (!rosters.contains(courseId))
        return errorDocument(QStringLiteral("UnrecognizedCourseId"));
    QString unknownUsers;
    QString lowerScores;
    for (QDomElement user = root.firstChildElement(QStringLiteral("user")); !user.isNull();
         user = user.nextSiblingElement(QStringLiteral("user"))) {
        const QString id = user.attribute(QStringLiteral("id"));
        bool enrolled = false;
        for (const Member &member : rosters.value(courseId))
            enrolled = enrolled || member.id == id;
        // An unknown student is reported once and all their line items are skipped; the other
        // students are still processed.
        if (!enrolled) {
            unknownUsers += QStringLiteral("<user id=\"%1\"/>").arg(id.toHtmlEscaped());
            continue;
        }
        for (QDomElement item = user.firstChildElement(QStringLiteral("lineitem")); !item.isNull();
             item = item.nextSiblingElement(QStringLiteral("lineitem"))) {
            const Grade grade{courseId, id, item.attribute(QStringLiteral("name")),
                              item.attribute(QStringLiteral("score"))};
            // With 8 recorded, a 7 is reported and dropped, while 8 or 9 is appended as a further
            // record beside the old one. Items earlier in the same document count as well, and a
            // score that is no number compares as 0.
            bool lower = false;
            for (const Grade &earlier : qAsConst(m_grades)) {
                lower = lower || (earlier.courseId == courseId && earlier.userId == id && earlier.item == grade.item &&
                                  earlier.score.toDouble() > grade.score.toDouble());
            }
            if (lower)
                lowerScores += QStringLiteral("<user id=\"%1\"><lineitem name=\"%2\" score=\"%3\"/></user>")
                                   .arg(id.toHtmlEscaped(), grade.item.toHtmlEscaped(), grade.score.toHtmlEscaped());
            else
                m_grades.append(grade);
        }
    }
    QString reply = QStringLiteral("<gradebookresult>");
    // The error sections appear only when they have content, so an upload without errors gets a
    // bare gradebookresult.
    if (!unknownUsers.isEmpty())
        reply +=
            QStringLiteral("<Userdoesnotexisterrors>") + unknownUsers + QStringLiteral("</Userdoesnotexisterrors>");
    if (!lowerScores.isEmpty())
        reply += QStringLiteral("<Scoreupdateerrors>") + lowerScores + QStringLiteral("</Scoreupdateerrors>");
    return reply + QStringLiteral("</gradebookresult>");
}
