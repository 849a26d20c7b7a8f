#include "gui/registration/sendinstructorregistrationinfothread.h"

#include "core/tmq7logging.h"
#include "gui/cloud/tallomirvornmanager.h"
#include "gui/registration/instructorregistration.h"
#include "services/cloud/logredaction.h"

#include <QJsonDocument>

SendInstructorRegistrationInfoThread::SendInstructorRegistrationInfoThread(
    bool refreshServerTime, bool serverTimeMissing, TallomirVornManager *vornManager, const QStringList &courses,
    const QStringList &lmsTypes, const QStringList &instructorRemotes, const QJsonObject &body,
    InstructorRegistration *registration, bool launch, QObject *parent)
    : QThread(parent),
      m_bRefreshServerTime(refreshServerTime),
      m_bServerTimeMissing(serverTimeMissing),
      m_vornManager(vornManager),
      m_courseList(courses),
      m_lmsList(lmsTypes),
      m_instructorRemoteList(instructorRemotes),
      m_instructorRegistrationInfoJson(body),
      m_errResp{false, 0, QString(), 0, QString()},
      m_instructorRegistration(registration),
      m_bLaunch(launch)
{
    setObjectName(QStringLiteral("Registration"));
}

SendInstructorRegistrationInfoThread::~SendInstructorRegistrationInfoThread() = default;

void SendInstructorRegistrationInfoThread::run()
{
    QJsonObject &body = m_instructorRegistrationInfoJson;
    const bool changed = m_instructorRegistration->isInstructorRegistrationInfoChanged(m_courseList, m_lmsList,
                                                                                       m_instructorRemoteList, body);
    if (changed)
        TMQ7_DEBUG() << "m_instructorRegistration->isInstructorRegistrationInfoChanged()=" << true;
    // Asked at the send, not at the start: the choice may have changed since.
    const bool launch = m_instructorRegistration->anonymousBody(body) || m_bLaunch;
    TMQ7_DEBUG() << "m_instructorRegistrationInfoJson=" << tallomir::redactedBody(body);

    const QString id = m_instructorRegistration->registrationId();
    QString reply;
    if (isInterruptionRequested() || !m_vornManager) {
        m_errResp = ErrResp{true, 701, QStringLiteral("The send was stopped"), -1, QString()};
    } else if (!id.isEmpty() && launch) {
        reply = m_vornManager->instructorRegistrationRecordUponLaunch(body, QString(), true, m_errResp, true);
    } else if (!id.isEmpty()) {
        body.remove(QStringLiteral("authentication"));
        reply = m_vornManager->updateInstructorRegistrationRecord(body, QString(), true, m_errResp, true);
    } else {
        body.remove(QStringLiteral("id"));
        reply = m_vornManager->createInstructorRegistrationRecord(body, QString(), true, m_errResp, true);
        const QJsonObject answer = QJsonDocument::fromJson(reply.toUtf8()).object();
        if (!m_errResp.error && answer.contains(QStringLiteral("id")))
            m_instructorRegistration->takeRegistrationId(answer.value(QStringLiteral("id")).toVariant().toString());
    }
    TMQ7_DEBUG() << "m_errResp.bErr=" << (m_errResp.error ? "true" : "false");
    TMQ7_DEBUG() << "m_errResp.errStr=" << m_errResp.errorText;
    TMQ7_DEBUG() << "m_errResp.appErrDesc=" << m_errResp.appErrorDescription;

    const bool sendSuccess = !m_errResp.error;
    QString serverTime;
    const bool askTime = m_bRefreshServerTime || m_bServerTimeMissing;
    if (askTime && !isInterruptionRequested()) {
        QJsonObject serverTimeData;
        ErrResp timeErr{false, 0, QString(), 0, QString()};
        const QString timeReply =
            m_vornManager->getInstructorRegistrationServerTime(serverTimeData, true, timeErr, true);
        TMQ7_DEBUG() << "serverTimeData=" << QJsonDocument(serverTimeData).toJson(QJsonDocument::Compact);
        if (timeErr.error) {
            TMQ7_DEBUG() << "m_errResp.bErr=" << true;
        } else {
            const QJsonObject answer = QJsonDocument::fromJson(timeReply.toUtf8()).object();
            if (answer.contains(QStringLiteral("serverTime")))
                serverTime = answer.value(QStringLiteral("serverTime")).toVariant().toString();
        }
    }
    m_instructorRegistration->saveInstructorRegistrationInfo(false, true, askTime, sendSuccess, serverTime);
}
