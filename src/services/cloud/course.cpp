#include "services/cloud/course.h"

#include "core/tmq7logging.h"
#include "services/cloud/asynchhttprequest.h"
#include "services/cloud/credentials.h"
#include "services/cloud/logredaction.h"
#include "services/cloud/serverpath.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace {

QString uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces);
}

// One path segment or query value, whatever the text holds.
QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

void logReply(const char *operation, const QNetworkRequest &request, const QString &reply, const ErrResp &err)
{
    TMQ7_DEBUG() << operation << request.url().toString(QUrl::FullyEncoded) << "error" << err.errorCode << err.errorText
                 << "reply:" << tallomir::redactedBody(reply.toUtf8());
}

} // namespace

Course::Course(IProtocolVornClicker *protocol, QObject *parent)
    : QObject(parent), m_channel(std::make_unique<AsynchHttpRequest>(protocol, nullptr)), m_protocol(protocol)
{}

Course::~Course() = default;

bool Course::operator==(const Course &other) const
{
    return m_institutionName == other.m_institutionName && m_courseId == other.m_courseId && m_name == other.m_name &&
           m_term == other.m_term;
}

QString Course::requestAutoComplete(const QString &value, Credentials *credentials, IDelayAnimation *delay,
                                    Callback *callback, ErrResp &err)
{
    QJsonObject body{{QStringLiteral("type"), QStringLiteral("institute")}, {QStringLiteral("value"), value}};
    const QNetworkRequest request(QUrl(ServerPath::getSearchBase() + QStringLiteral("/search")));
    Type type(nullptr);
    const QString reply = m_channel->httpPostRequest(request, credentials, &body, callback, &type, delay, false, err);
    logReply("Course::requestAutoComplete", request, reply, err);
    return reply;
}

QString Course::requestPasswordReset(QJsonObject object, Credentials *credentials, IDelayAnimation *delay,
                                     Callback *callback, ErrResp &err)
{
    const QNetworkRequest request(QUrl(ServerPath::getRestBaseV1() + QStringLiteral("/account/password/reset")));
    Type type(nullptr);
    const QString reply = m_channel->httpPutRequest(request, credentials, &object, callback, &type, delay, false, err);
    logReply("Course::requestPasswordReset", request, reply, err);
    return reply;
}

QString Course::requestUpdatePassword(QJsonObject object, Credentials *credentials, IDelayAnimation *delay,
                                      Callback *callback, ErrResp &err)
{
    const QNetworkRequest request(QUrl(ServerPath::getRestBaseV1() + QStringLiteral("/password")));
    Type type(nullptr);
    const QString reply = m_channel->httpPutRequest(request, credentials, &object, callback, &type, delay, false, err);
    logReply("Course::requestUpdatePassword", request, reply, err);
    return reply;
}

QString Course::requestGetInstructorProfile(QJsonObject object, Credentials *credentials, IDelayAnimation *delay,
                                            Callback *callback, ErrResp &err)
{
    const QNetworkRequest request(QUrl(ServerPath::getRestBaseV4() + QStringLiteral("/profile")));
    Type type(nullptr);
    const QString reply = m_channel->httpGetRequest(request, credentials, &object, callback, &type, delay, false, err);
    logReply("Course::requestGetInstructorProfile", request, reply, err);
    return reply;
}

QString Course::requestUpdateInstructorProfile(QJsonObject object, Credentials *credentials, IDelayAnimation *delay,
                                               Callback *callback, ErrResp &err)
{
    const QNetworkRequest request(QUrl(ServerPath::getRestBaseV3() + QStringLiteral("/profile")));
    Type type(nullptr);
    const QString reply = m_channel->httpPutRequest(request, credentials, &object, callback, &type, delay, false, err);
    logReply("Course::requestUpdateInstructorProfile", request, reply, err);
    return reply;
}

QString Course::requestDeleteCourse(const QString &courseId, Credentials *credentials, IDelayAnimation *delay,
                                    Callback *callback, ErrResp &err)
{
    const QNetworkRequest request(
        QUrl(ServerPath::getRestBaseV1() + QStringLiteral("/account/course/delete/") + encoded(courseId)));
    QJsonObject none;
    Type type(nullptr);
    const QString reply = m_channel->httpDeleteRequest(request, credentials, &none, callback, &type, delay, false, err,
                                                       false, nullptr, AsynchHttpRequest::kDefaultTimeoutMs);
    logReply("Course::requestDeleteCourse", request, reply, err);
    return reply;
}

QString Course::requestOneCourse(Credentials *credentials, const QString &courseId, IDelayAnimation *delay,
                                 Callback *callback, ErrResp &err)
{
    const QNetworkRequest request(
        QUrl(ServerPath::getRestBaseV6() + QStringLiteral("/course/info?id=") + encoded(courseId)));
    QJsonObject none;
    Type type(nullptr);
    const QString reply = m_channel->httpGetRequest(request, credentials, &none, callback, &type, delay, false, err);
    logReply("Course::requestOneCourse", request, reply, err);
    return reply;
}

QString Course::requestOneCourseRoster(Credentials *credentials, const QString &courseId, IDelayAnimation *delay,
                                       Callback *callback, bool async, ErrResp &err)
{
    const QNetworkRequest request(
        QUrl(ServerPath::getRestBaseV1() + QStringLiteral("/roster/course/") + encoded(courseId)));
    QJsonObject none;
    Type type(nullptr);
    const QString reply =
        m_channel->httpGetRequest(request, credentials, &none, callback, &type, delay, false, err, async);
    logReply("Course::requestOneCourseRoster", request, reply, err);
    return reply;
}

QString Course::requestAllCourses(Credentials *credentials, IDelayAnimation *delay, Callback *callback, ErrResp &err)
{
    const QUuid userId = credentials ? credentials->getUserId() : QUuid();
    const QNetworkRequest request(
        QUrl(ServerPath::getRestBaseV1() + QStringLiteral("/account/course/?userId=") + uuidText(userId)));
    QJsonObject none;
    Type type(nullptr);
    const QString reply = m_channel->httpGetRequest(request, credentials, &none, callback, &type, delay, false, err);
    logReply("Course::requestAllCourses", request, reply, err);
    return reply;
}

QJsonObject Course::toCreationJson() const
{
    QJsonObject object;
    if (!m_id.isNull())
        object.insert(QStringLiteral("id"), uuidText(m_id));
    object.insert(QStringLiteral("institutionId"), uuidText(m_institutionId));
    object.insert(QStringLiteral("name"), m_name);
    object.insert(QStringLiteral("courseId"), m_courseId);
    object.insert(QStringLiteral("term"), m_term);
    object.insert(QStringLiteral("discipline"), m_discipline);
    object.insert(QStringLiteral("startDate"), startDate);
    object.insert(QStringLiteral("endDate"), endDate);
    object.insert(QStringLiteral("institutionName"), m_institutionName);
    QJsonArray meetings;
    for (double slot : meetingTimes) {
        if (slot != 0)
            meetings.append(slot);
    }
    if (!meetings.isEmpty())
        object.insert(QStringLiteral("meetingTimes"), meetings);
    object.insert(QStringLiteral("settings"),
                  QJsonObject{{QStringLiteral("doScreenCapture"), m_doScreenCapture},
                              {QStringLiteral("screenshotVisibility"), m_screenshotVisibility},
                              {QStringLiteral("resultsViewable"), CourseScreenshotVisibility::never},
                              {QStringLiteral("baseDisplayMode"), m_baseDisplayMode},
                              {QStringLiteral("baseFrequencyCode1"), m_baseFrequencyCode1},
                              {QStringLiteral("baseFrequencyCode2"), m_baseFrequencyCode2},
                              {QStringLiteral("pollingTimerType"), QStringLiteral("UP")},
                              {QStringLiteral("pollingTimerSecs"), 0}});
    object.insert(QStringLiteral("courseModules"), QJsonArray{QStringLiteral("POLLING")});
    return object;
}

QString Course::requestCourseCreation(Course *course, Credentials *credentials, IDelayAnimation *delay,
                                      Callback *callback, ErrResp &err)
{
    QJsonObject body = course->toCreationJson();
    QNetworkRequest request(QUrl(ServerPath::getRestBaseV10() + QStringLiteral("/account/course/create")));
    request.setRawHeader("Content-Type", "application/json;charset=UTF-8");
    Type type(nullptr);
    const QString reply = m_channel->httpPutRequest(request, credentials, &body, callback, &type, delay, false, err);
    logReply("Course::requestCourseCreation", request, reply, err);
    if (course->m_id.isNull()) {
        const QJsonValue id = QJsonDocument::fromJson(reply.toUtf8()).object().value(QStringLiteral("id"));
        if (!id.isUndefined() && !id.isNull())
            course->m_id = QUuid(id.toString());
    }
    return reply;
}

QString Course::requestInstructorRegistrationCreation(const QJsonObject &record, Credentials *, IDelayAnimation *,
                                                      Callback *, bool async, ErrResp &err, bool freshChannel)
{
    return sendRegistration(RegistrationMethod::Put, QStringLiteral("/v1/instructor/registration/application/insert"),
                            record, async, err, freshChannel);
}

QString Course::requestInstructorRegistrationUpdate(const QJsonObject &record, Credentials *, IDelayAnimation *,
                                                    Callback *, bool async, ErrResp &err, bool freshChannel)
{
    return sendRegistration(RegistrationMethod::Post, QStringLiteral("/v1/instructor/registration/application/update"),
                            record, async, err, freshChannel);
}

QString Course::requestInstructorRegistrationLaunch(const QJsonObject &record, Credentials *, IDelayAnimation *,
                                                    Callback *, bool async, ErrResp &err, bool freshChannel)
{
    return sendRegistration(RegistrationMethod::Put, QStringLiteral("/v1/instructor/registration/analytics/launch"),
                            record, async, err, freshChannel);
}

QString Course::requestGetInstructorRegistrationServerTime(QJsonObject &, Credentials *, IDelayAnimation *, Callback *,
                                                           bool, ErrResp &err, bool freshChannel)
{
    return sendRegistration(RegistrationMethod::Get, QStringLiteral("/v1/instructor/registration/server/time"),
                            QJsonObject(), false, err, freshChannel);
}

QString Course::sendRegistration(RegistrationMethod method, const QString &path, const QJsonObject &record, bool async,
                                 ErrResp &err, bool freshChannel)
{
    QJsonObject body = record;
    const QNetworkRequest request(QUrl(ServerPath::getInstructorRegistrationBase() + path));
    AsynchHttpRequest *channel = m_channel.get();
    std::unique_ptr<AsynchHttpRequest> fresh;
    if (freshChannel) {
        // Made on the calling thread, which may not be this object's.
        fresh = std::make_unique<AsynchHttpRequest>(m_protocol, nullptr);
        channel = fresh.get();
    }
    Type type(nullptr);
    QString reply;
    switch (method) {
    case RegistrationMethod::Get:
        reply =
            channel->getForInstructorRegistration(request, nullptr, &body, nullptr, &type, nullptr, false, err, async);
        break;
    case RegistrationMethod::Put:
        reply =
            channel->putForInstructorRegistration(request, nullptr, &body, nullptr, &type, nullptr, false, err, async);
        break;
    case RegistrationMethod::Post:
        reply =
            channel->postForInstructorRegistration(request, nullptr, &body, nullptr, &type, nullptr, false, err, async);
        break;
    }
    TMQ7_DEBUG() << "Course: registration" << request.url().toString() << "body:" << tallomir::redactedBody(body)
                 << "error" << err.errorCode << err.errorText << "reply:" << tallomir::redactedBody(reply.toUtf8());
    if (fresh && async) {
        // Kept until its reply has come, or its time-out has passed; deleted
        // on its own thread either way.
        AsynchHttpRequest *pending = fresh.release();
        connect(pending, &AsynchHttpRequest::on_courseRosterReceived, pending, &QObject::deleteLater);
        QTimer::singleShot(int(AsynchHttpRequest::kDefaultTimeoutMs * AsynchHttpRequest::timeoutScale()), pending,
                           &QObject::deleteLater);
    }
    return reply;
}
