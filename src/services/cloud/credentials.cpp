#include "services/cloud/credentials.h"

#include "core/tmq7logging.h"
#include "services/cloud/asynchhttprequest.h"
#include "services/cloud/serverpath.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QUrl>

namespace {

const QString kUserIdKey = QStringLiteral("userid");
const QString kSecKeyKey = QStringLiteral("seckey");

QJsonObject credentialsReplyObject(const QString &reply)
{
    return QJsonDocument::fromJson(reply.toUtf8()).object();
}

QJsonObject loginBody(const QString &email, const QString &password)
{
    return QJsonObject{{QStringLiteral("email"), email}, {QStringLiteral("password"), password}};
}

QUrl loginUrl()
{
    return QUrl(ServerPath::getRestBaseV1() + QStringLiteral("/account/login"));
}

} // namespace

Credentials::Credentials(IProtocolVornClicker *protocol, QObject *parent)
    : QObject(parent), m_protocol(protocol), m_channel(std::make_unique<AsynchHttpRequest>(protocol, nullptr))
{}

Credentials::~Credentials() = default;

void Credentials::storeIssuedPair(const QString &reply)
{
    const QJsonObject object = credentialsReplyObject(reply);
    const QJsonValue userId = object.value(kUserIdKey);
    if (!userId.isUndefined() && !userId.isNull())
        m_userId = QUuid(userId.toString());
    const QJsonValue secKey = object.value(kSecKeyKey);
    if (!secKey.isUndefined() && !secKey.isNull())
        m_secKey = QUuid(secKey.toString());
}

QString Credentials::requestLogin(const QString &email, const QString &password, IDelayAnimation *delay,
                                  Callback *callback, ErrResp &err)
{
    QJsonObject body = loginBody(email, password);
    const QNetworkRequest request(loginUrl());
    TMQ7_DEBUG() << "Credentials::requestLogin" << request.url().toString();
    QString reply = m_channel->httpPutRequest(request, nullptr, &body, callback, nullptr, delay, false, err);
    if (err.error) {
        TMQ7_DEBUG() << "Credentials::requestLogin: again after" << err.errorCode << err.errorText;
        reply = m_channel->httpPutRequest(request, nullptr, &body, callback, nullptr, delay, false, err);
    }
    storeIssuedPair(reply);
    TMQ7_DEBUG() << "Credentials::requestLogin: done, error" << err.error << err.errorCode << err.errorText;
    if (!err.error) {
        ErrResp ignored;
        requestCourseDisciplines(email, password, delay, callback, ignored);
    }
    return reply;
}

QString Credentials::requestAccountCreation(const QString &institutionId, const QString &discipline,
                                            const QString &firstName, const QString &lastName, const QString &email,
                                            const QString &password, IDelayAnimation *delay, Callback *callback,
                                            ErrResp &err)
{
    QJsonObject body{{QStringLiteral("firstName"), firstName},
                     {QStringLiteral("lastName"), lastName},
                     {QStringLiteral("email"), email},
                     {QStringLiteral("password"), password},
                     {QStringLiteral("institutionId"), institutionId}};
    if (!discipline.isEmpty())
        body.insert(QStringLiteral("discipline"), discipline);
    QNetworkRequest request(QUrl(ServerPath::getRestBaseV3() + QStringLiteral("/account/create/facilitator")));
    request.setRawHeader("Content-Type", "application/json;charset=UTF-8");
    TMQ7_DEBUG() << "Credentials::requestAccountCreation" << request.url().toString();
    const QString reply = m_channel->httpPutRequest(request, nullptr, &body, callback, nullptr, delay, false, err);
    storeIssuedPair(reply);
    TMQ7_DEBUG() << "Credentials::requestAccountCreation: done, error" << err.error << err.errorCode << err.errorText;
    if (!err.error) {
        ErrResp ignored;
        requestCourseDisciplines(email, password, delay, callback, ignored);
    }
    return reply;
}

QJsonArray Credentials::requestCourseDisciplines(const QString &, const QString &, IDelayAnimation *delay,
                                                 Callback *callback, ErrResp &err)
{
    if (!m_disciplines.isEmpty())
        return m_disciplines;
    QJsonObject none;
    const QNetworkRequest request(QUrl(ServerPath::getRestBaseV1() + QStringLiteral("/course/disciplines")));
    const QString reply = m_channel->httpGetRequest(request, this, &none, callback, nullptr, delay, false, err);
    const QJsonValue list = credentialsReplyObject(reply).value(QStringLiteral("disciplineList"));
    if (!list.isUndefined() && !list.isNull())
        m_disciplines = list.toArray();
    TMQ7_DEBUG() << "Credentials::requestCourseDisciplines:" << m_disciplines.size() << "error" << err.errorCode
                 << err.errorText;
    return m_disciplines;
}

QString Credentials::requestKeepConnectionAlive(const QString &, const QString &, IDelayAnimation *, Callback *,
                                                ErrResp &)
{
    TMQ7_DEBUG() << "Credentials::requestKeepConnectionAlive: nothing to send";
    return QString();
}

bool Credentials::requestServerResponse(const QString &, const QString &, IDelayAnimation *, Callback *, ErrResp &err)
{
    m_channel->httpHeadRequest(QNetworkRequest(QUrl(ServerPath::getRestBaseV1())), err);
    TMQ7_DEBUG() << "Credentials::requestServerResponse:" << err.errorCode << err.errorText;
    return err.errorText.contains(QStringLiteral("server replied"));
}

Credentials *Credentials::clone() const
{
    auto *copy = new Credentials(m_protocol, nullptr);
    copy->m_firstName = m_firstName;
    copy->m_lastName = m_lastName;
    copy->m_email = m_email;
    copy->m_userId = m_userId;
    copy->m_secKey = m_secKey;
    return copy;
}
