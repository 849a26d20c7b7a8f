/*
 * Plays the cloud service for tests: it verifies request signatures, lets scripted replies
 * override, and otherwise acts as a small service with accounts, courses, sessions and questions
 * held in memory. handle() receives each request, has verify() check it if it carries an
 * Authorization header, chooses the reply, records the request and then sends, delays, holds or
 * streams the answer. serve() handles the open routes first, then demands a valid signature for
 * the rest. Account user ids and keys must also be in m_keys, because verify() looks there and not
 * in the accounts.
 */
#include "cloudpeer.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

CloudPeer::CloudPeer(QObject *parent) : PeerServer(true, parent) {}

// Stops while this class's members still exist; they are already gone when the base destructor
// runs.
CloudPeer::~CloudPeer()
{
    stop();
}

// Held replies are dropped unsent, so a releaseHeld() after this finds nothing to answer.
void CloudPeer::stop()
{
    m_held.clear();
    PeerServer::stop();
}

// All three services point at this one peer. The address is read on each call, so the text
// reflects the address at that moment.
QByteArray CloudPeer::globalConfig() const
{
    const QByteArray host = hostAndPort().toLatin1();
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Settings>\n    <Build>124</Build>\n    <VORN><wsHost>" + host +
           "</wsHost><wsSecure>TRUE</wsSecure><searchHost>" + host +
           "</searchHost><searchSecure>TRUE</searchSecure><instructorRegistrationHost>" + host +
           "</instructorRegistrationHost><instructorRegistrationSecure>TRUE</instructorRegistrationSecure></VORN>\n"
           "</Settings>\n";
}

// Registers a key without an account: such a user can sign requests, but the profile routes answer
// 404. A second call for the same user replaces the key.
void CloudPeer::setSecretKey(const QUuid &userId, const QUuid &secKey)
{
    m_keys.insert(userId, secKey);
}

// Replies are tried in the order they were added, so an earlier broad one hides a later narrow
// one.
void CloudPeer::addReply(const Reply &reply)
{
    m_replies.append(reply);
}

// Clears the traffic and the script only. Accounts, keys, courses and the other service data stay,
// and held requests lose their reply.
void CloudPeer::reset()
{
    m_requests.clear();
    m_replies.clear();
    m_held.clear();
}

void CloudPeer::releaseHeld()
{
    // The list is copied and emptied before sending, so a request that gets held while these go
    // out joins a fresh list and does not disturb the loop.
    const QList<Held> held = m_held;
    m_held.clear();
    for (const Held &h : held) {
        // The guarded pointer is null once the socket has been deleted, so a client that left is
        // skipped.
        if (h.socket)
            send(h.socket, h.method, h.reply);
    }
}

QByteArray CloudPeer::errorBody(int code, const QString &desc)
{
    QJsonObject error;
    error.insert(QStringLiteral("code"), code);
    error.insert(QStringLiteral("desc"), desc);
    return QJsonDocument(QJsonObject{{QStringLiteral("error"), error}}).toJson(QJsonDocument::Compact);
}

// Expects "QSLA <user id>:<signature>", both in base64. It also fills in signer and stringToSign
// on the request, so a recorded request shows what was compared.
bool CloudPeer::verify(Request &request) const
{
    const QByteArray authorization = request.header("Authorization");
    if (!authorization.startsWith("QSLA "))
        return false;
    // Base64 contains no colon, so a well-formed value splits into exactly two parts.
    const QList<QByteArray> parts = authorization.mid(5).split(':');
    if (parts.size() != 2)
        return false;
    const QUuid userId = QUuid::fromRfc4122(QByteArray::fromBase64(parts[0]));
    // Set before the checks, so a request that fails still names the user it claimed to be;
    // signatureOk has to be read along with it.
    request.signer = userId;
    const auto key = m_keys.constFind(userId);
    if (userId.isNull() || key == m_keys.constEnd())
        return false;
    const QByteArray md5 = request.header("Content-MD5");
    // The body hash is recomputed here, so a body that differs from its Content-MD5 fails. An
    // empty body needs an empty Content-MD5.
    const QByteArray expectedMd5 = request.body.isEmpty()
                                       ? QByteArray()
                                       : QCryptographicHash::hash(request.body, QCryptographicHash::Md5).toBase64();
    // The date has to be present and is part of the signed text, but it is not compared with the
    // clock.
    const QByteArray date = request.header("Date");
    if (md5 != expectedMd5 || date.isEmpty())
        return false;
    // A two-byte JSON body gives "PUT,<md5>,application/json,2,<date>". With no body the MD5 and
    // the length are empty but their commas stay, as in "GET,,,,<date>" when there is no content
    // type either.
    request.stringToSign = request.method + ',' + md5 + ',' + request.header("Content-Type") + ',' +
                           (request.body.isEmpty() ? QByteArray() : QByteArray::number(request.body.size())) + ',' +
                           date;
    // The HMAC key is the 16 raw bytes of the UUID, not its text form.
    const QByteArray signature =
        QMessageAuthenticationCode::hash(request.stringToSign, key->toRfc4122(), QCryptographicHash::Sha1);
    return signature.toBase64() == parts[1];
}

void CloudPeer::handle(QTcpSocket *socket, const PeerServer::Request &received)
{
    Request request;
    // Copies just the base part; the fields added by the derived Request keep their initial values
    // until they are set below.
    static_cast<PeerServer::Request &>(request) = received;
    Reply reply;
    // A request without the header is not an error at this point, because some routes are open;
    // serve() decides about it later.
    if (request.hasHeader("Authorization")) {
        request.checked = true;
        request.signatureOk = verify(request);
    }
    // A bad signature is answered before the script is searched, so it does not use up a scripted
    // reply.
    if (request.checked && !request.signatureOk) {
        reply.status = 401;
        reply.body = errorBody(401, QStringLiteral("The request signature does not match"));
    } else {
        const int query = request.target.indexOf('?');
        // Scripts match on the path without the query, so text found only in the query does not
        // trigger one.
        const QByteArray path = query < 0 ? request.target : request.target.left(query);
        bool scripted = false;
        for (int i = 0; i < m_replies.size(); ++i) {
            const Reply &r = m_replies[i];
            if ((r.method.isEmpty() || r.method == request.method) &&
                (r.pathContains.isEmpty() || path.contains(r.pathContains))) {
                // takeAt() removes a one-time reply, which leaves r dangling and shifts the list,
                // so the loop has to end right after.
                reply = r.keep ? r : m_replies.takeAt(i);
                scripted = true;
                break;
            }
        }
        // With the service switched off and no script matching, the default Reply goes out.
        if (!scripted && m_service)
            reply = serve(request);
    }
    // Recorded and announced before the answer is sent, so a listener learns of requests that are
    // then held, delayed or cut off.
    m_requests.append(request);
    emit requestReceived(request);

    // The order settles replies with several flags: close beats endless, then hold, then delay.
    if (reply.close) {
        socket->disconnectFromHost();
    } else if (reply.endless) {
        stream(socket, reply.status, "application/json;charset=UTF-8", reply.chunkEveryMs);
    } else if (reply.hold) {
        m_held.append({QPointer<QTcpSocket>(socket), reply, request.method});
    } else if (reply.delayMs > 0) {
        // The method and reply are copied into the callback because the local request is gone by
        // the time it runs.
        const QByteArray method = request.method;
        later(socket, reply.delayMs, [method, reply](QTcpSocket *s) { send(s, method, reply); });
    } else {
        send(socket, request.method, reply);
    }
}

void CloudPeer::send(QTcpSocket *socket, const QByteArray &method, const Reply &reply)
{
    answer(socket, method, reply.status, usualReason(reply.status), "application/json;charset=UTF-8", reply.headers,
           reply.body);
}

// The key goes into both maps: the account supplies it at sign-in, and verify() needs it in m_keys
// for the requests that follow. The profile starts with just the e-mail address.
void CloudPeer::addAccount(const QString &email, const QString &password, const QUuid &userId, const QUuid &secKey)
{
    m_accounts.insert(email, Account{password, userId, secKey, QJsonObject{{QStringLiteral("email"), email}}});
    m_keys.insert(userId, secKey);
}

void CloudPeer::addInstitution(const QString &id, const QString &name)
{
    m_institutions.append(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("name"), name}});
}

namespace {

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray json(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// The default body is an empty object, so clients that parse each reply still get valid JSON.
CloudPeer::Reply ok(const QByteArray &body = "{}")
{
    CloudPeer::Reply reply;
    reply.body = body;
    return reply;
}

// The status is used twice, as the HTTP status and as the code inside the error body.
CloudPeer::Reply failure(int status, const QString &desc)
{
    CloudPeer::Reply reply;
    reply.status = status;
    reply.body = CloudPeer::errorBody(status, desc);
    return reply;
}

} // namespace

// Routes are tried from top to bottom and the first match answers, so their order matters in two
// places: at the signature check and among the question routes.
CloudPeer::Reply CloudPeer::serve(const Request &request)
{
    const int mark = request.target.indexOf('?');
    const QByteArray rawPath = mark < 0 ? request.target : request.target.left(mark);
    const QUrlQuery query(QString::fromUtf8(mark < 0 ? QByteArray() : request.target.mid(mark + 1)));
    auto queryValue = [&query](const QString &key) { return query.queryItemValue(key, QUrl::FullyDecoded); };
    // The last path segment, decoded: an id travels as one segment.
    const QString last = QUrl::fromPercentEncoding(rawPath.mid(rawPath.lastIndexOf('/') + 1));
    auto startsWith = [&rawPath](const char *prefix) { return rawPath.startsWith(prefix); };
    const QByteArray &method = request.method;
    // A body that is no JSON object reads as an empty one, and its fields then come out as empty
    // strings.
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    auto uuidText = [](const QUuid &id, bool braced) {
        return id.toString(braced ? QUuid::WithBraces : QUuid::WithoutBraces);
    };
    // The service answers a sign-in with the account record and the pair.
    auto pair = [&](const Account &account) {
        QJsonObject reply = account.profile;
        reply.insert(QStringLiteral("userid"), uuidText(account.userId, m_braced));
        reply.insert(QStringLiteral("seckey"), uuidText(account.secKey, false));
        return ok(json(reply));
    };

    // Open to everyone.
    if (method == "PUT" && rawPath == "/quesla/v1/account/login") {
        const auto account = m_accounts.constFind(body.value(QStringLiteral("email")).toString());
        // An unknown address and a wrong password get the same answer.
        if (account == m_accounts.constEnd() || account->password != body.value(QStringLiteral("password")).toString())
            return failure(401, QStringLiteral("Wrong e-mail or password"));
        return pair(*account);
    }
    if (method == "PUT" && rawPath == "/quesla/v3/account/create/facilitator") {
        const QString email = body.value(QStringLiteral("email")).toString();
        // An empty address is refused with the same 409 as one already in use.
        if (email.isEmpty() || m_accounts.contains(email))
            return failure(409, QStringLiteral("The account exists"));
        Account account{body.value(QStringLiteral("password")).toString(), QUuid::createUuid(), QUuid::createUuid(),
                        body};
        // The profile starts as a copy of the request body, so the password has to be taken out or
        // it would be returned with the profile.
        account.profile.remove(QStringLiteral("password"));
        // The profile names the institution as well.
        for (const QJsonValue &institution : qAsConst(m_institutions)) {
            const QJsonObject known = institution.toObject();
            // Compared as UUIDs and not as text, so braces and letter case make no difference.
            if (QUuid(known.value(QStringLiteral("id")).toString()) ==
                QUuid(body.value(QStringLiteral("institutionId")).toString()))
                account.profile.insert(QStringLiteral("institutionName"), known.value(QStringLiteral("name")));
        }
        m_accounts.insert(email, account);
        // Without this entry the new user could sign in, but the requests signed afterwards would
        // fail in verify().
        m_keys.insert(account.userId, account.secKey);
        return pair(account);
    }
    if (method == "GET" && rawPath == "/quesla/v1/course/disciplines")
        return ok(json(QJsonObject{{QStringLiteral("disciplineList"), m_disciplines}}));
    if (method == "POST" && rawPath == "/quesla/v1/search") {
        QJsonArray found;
        const QString value = body.value(QStringLiteral("value")).toString();
        for (const QJsonValue &institution : qAsConst(m_institutions)) {
            // Matches part of the name regardless of case; an empty value finds every institution.
            if (institution.toObject().value(QStringLiteral("name")).toString().contains(value, Qt::CaseInsensitive))
                found.append(institution);
        }
        return ok(json(QJsonObject{{QStringLiteral("institutions"), found}}));
    }
    if (startsWith("/v1/instructor/registration/")) {
        // Answered before the append below, so asking for the time leaves no registration record.
        if (method == "GET" && rawPath.endsWith("/server/time")) {
            const QString now = m_serverTime.isEmpty()
                                    ? QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"))
                                    : m_serverTime;
            return ok(json(QJsonObject{{QStringLiteral("serverTime"), now}}));
        }
        // Other requests under this prefix are recorded whatever their method or path.
        m_registrations.append(body);
        // A new record gets its id; updates and launch notices get an empty object.
        if (method == "PUT" && rawPath.endsWith("/application/insert"))
            return ok(json(QJsonObject{{QStringLiteral("id"), uuidText(QUuid::createUuid(), false)}}));
        return ok();
    }

    // Routes below need a verified signature. Wrong signatures were already refused in handle(),
    // so this catches requests that came without an Authorization header.
    if (!request.signatureOk)
        return failure(401, QStringLiteral("Sign in first"));
    // Accounts are keyed by e-mail address, so the user id needs a scan. The pointer stays null
    // for a user known only through setSecretKey().
    Account *signer = nullptr;
    for (Account &account : m_accounts) {
        if (account.userId == request.signer)
            signer = &account;
    }

    if (rawPath == "/quesla/v4/profile" && method == "GET")
        return signer ? ok(json(signer->profile)) : failure(404, QStringLiteral("No profile"));
    if (rawPath == "/quesla/v3/profile" && method == "PUT") {
        if (!signer)
            return failure(404, QStringLiteral("No profile"));
        // Merges field by field: what the client does not send keeps its old value.
        for (auto it = body.begin(); it != body.end(); ++it)
            signer->profile.insert(it.key(), it.value());
        // Copied now because the erase below destroys the entry signer points to, and the reply
        // still needs the profile.
        const QJsonObject profile = signer->profile;
        // A new e-mail address is the account's new sign-in name.
        const QString email = profile.value(QStringLiteral("email")).toString();
        // An address already used as a key, the account's own included, leaves the key as it is.
        if (!email.isEmpty() && !m_accounts.contains(email)) {
            for (auto it = m_accounts.begin(); it != m_accounts.end(); ++it) {
                if (&it.value() == signer) {
                    // The account is copied out before erase() destroys it, and the loop ends
                    // after the insert because its iterator is no longer valid.
                    const Account moved = it.value();
                    m_accounts.erase(it);
                    m_accounts.insert(email, moved);
                    break;
                }
            }
        }
        return ok(json(profile));
    }
    if ((rawPath == "/quesla/v1/account/password/reset" || rawPath == "/quesla/v1/password") && method == "PUT") {
        // With "new" the old password has to match; with just "password" it is set directly. A
        // request with neither field changes nothing and still gets an empty object.
        if (signer && body.contains(QStringLiteral("new"))) {
            if (body.value(QStringLiteral("old")).toString() != signer->password)
                return failure(400, QStringLiteral("Wrong password"));
            signer->password = body.value(QStringLiteral("new")).toString();
        } else if (signer && body.contains(QStringLiteral("password"))) {
            signer->password = body.value(QStringLiteral("password")).toString();
        }
        return ok();
    }

    if (method == "PUT" && rawPath == "/quesla/v10/account/course/create") {
        QJsonObject course = body;
        QString id = course.value(QStringLiteral("id")).toString();
        // A body with an id creates or replaces the course under that id; without one a new id is
        // made up and returned.
        if (id.isEmpty())
            id = uuidText(QUuid::createUuid(), false);
        course.insert(QStringLiteral("id"), id);
        // The owner is taken from the signature and overwrites a userId in the body.
        course.insert(QStringLiteral("userId"), uuidText(request.signer, false));
        m_courses.insert(id, course);
        return ok(json(QJsonObject{{QStringLiteral("id"), id}}));
    }
    if (method == "GET" && rawPath == "/quesla/v1/account/course/") {
        QJsonArray courses;
        for (const QJsonObject &course : qAsConst(m_courses)) {
            // Compared as text against an id stored without braces, so a braced userId in the
            // query finds nothing.
            if (course.value(QStringLiteral("userId")).toString() == queryValue(QStringLiteral("userId")))
                courses.append(course);
        }
        return ok(json(QJsonObject{{QStringLiteral("courses"), courses}}));
    }
    if (method == "GET" && rawPath == "/quesla/v6/course/info") {
        const QString id = queryValue(QStringLiteral("id"));
        return m_courses.contains(id) ? ok(json(m_courses.value(id))) : failure(404, QStringLiteral("No course"));
    }
    // A known course answers with an empty student list.
    if (method == "GET" && startsWith("/quesla/v1/roster/course/")) {
        if (!m_courses.contains(last))
            return failure(404, QStringLiteral("No course"));
        return ok(json(QJsonObject{{QStringLiteral("courseId"), last}, {QStringLiteral("students"), QJsonArray()}}));
    }
    // remove() reports whether something was there, so deleting the same course twice gives 404
    // the second time.
    if (method == "DELETE" && startsWith("/quesla/v1/account/course/delete/"))
        return m_courses.remove(last) ? ok() : failure(404, QStringLiteral("No course"));

    // Sessions and questions are keyed by UUID, so the id matches with or without braces; courses
    // above are keyed by their exact text.
    const QUuid lastId(last);
    // The client picks the session id in the path, and this GET stores it; repeating the call
    // replaces the earlier session.
    if (method == "GET" && startsWith("/quesla/v2/session/course/create/")) {
        m_sessions.insert(lastId, QJsonObject{{QStringLiteral("courseId"), queryValue(QStringLiteral("courseId"))},
                                              {QStringLiteral("utcOffset"), queryValue(QStringLiteral("utcOffset"))}});
        return ok(json(QJsonObject{{QStringLiteral("id"), last}}));
    }
    // Ending only checks that the session exists. It stays stored and can still be deleted
    // afterwards.
    if (method == "PUT" && startsWith("/quesla/v1/session/end/"))
        return m_sessions.contains(lastId) ? ok() : failure(404, QStringLiteral("No session"));
    if (method == "DELETE" && startsWith("/quesla/v1/session/delete/"))
        return m_sessions.remove(lastId) ? ok() : failure(404, QStringLiteral("No session"));
    // Must stay above the general question PUT: "/quesla/v7/question/end/<id>" has that prefix
    // too, and would otherwise be stored as a question.
    if (method == "PUT" && startsWith("/quesla/v7/question/end/"))
        return m_questions.contains(lastId) ? ok() : failure(404, QStringLiteral("No question"));
    if (method == "POST" && startsWith("/quesla/v7/question/update/")) {
        // The check also keeps operator[] below from creating an empty question for an unknown id.
        if (!m_questions.contains(lastId))
            return failure(404, QStringLiteral("No question"));
        for (auto it = body.begin(); it != body.end(); ++it)
            m_questions[lastId].insert(it.key(), it.value());
        return ok();
    }
    if (method == "DELETE" && startsWith("/quesla/v7/question/delete/"))
        return m_questions.remove(lastId) ? ok() : failure(404, QStringLiteral("No question"));
    // Stores the whole body and replaces an earlier question with that id, whereas the update
    // route above merges fields.
    if (method == "PUT" && startsWith("/quesla/v7/question/")) {
        m_questions.insert(lastId, body);
        return ok(json(QJsonObject{{QStringLiteral("id"), last}}));
    }
    if (method == "PUT" && startsWith("/quesla/v1/attachment/")) {
        // The raw body is kept, not the parsed JSON, since an attachment can be arbitrary bytes. A
        // later upload for the same question replaces it.
        m_attachments.insert(QUuid(queryValue(QStringLiteral("questionId"))), request.body);
        return ok();
    }
    // A question with no stored answers gives an empty object and not a 404.
    if (method == "GET" && rawPath == "/quesla/v1/question/answer")
        return ok(json(m_answers.value(QUuid(queryValue(QStringLiteral("questionId"))))));
    // Also reached by a known path with a method it does not support.
    return failure(404, QStringLiteral("No such resource"));
}
