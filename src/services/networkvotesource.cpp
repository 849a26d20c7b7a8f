#include "services/networkvotesource.h"

#include "core/tallomirvariables.h"
#include "core/tmq7logging.h"
#include "driver/ibasemanagement.h"
#include "driver/sessionsparameters.h"
#include "model/ivotesession.h"
#include "services/inetworkvoteservice.h"
#include "services/ivotesourcemessages.h"
#include "services/webvoting/registerinstrparameters.h"
#include "services/webvoting/webcalldeadline.h"
#include "services/webvoting/webvotes.h"

#include <QTimer>

const char NetworkVoteSource::kNetworkError[] = "Network error";

WebReplyReader::WebReplyReader(const std::string &reply) : QXmlStreamReader(QByteArray::fromStdString(reply))
{
    setNamespaceProcessing(false);
}

bool WebReplyReader::nextStart()
{
    while (!atEnd()) {
        readNext();
        if (isStartElement()) {
            TMQ7_DEBUG().noquote() << "<" + name().toString() + ">";
            return true;
        }
    }
    return false;
}

QString WebReplyReader::attribute(const char *attributeName) const
{
    return attributes().value(QLatin1String(attributeName)).toString();
}

NetworkVoteSource::NetworkVoteSource(int baseType, BaseManagementEventsQt *eventsQt,
                                     std::unique_ptr<IBaseManagement> baseManagement, INetworkVoteService *service,
                                     TallomirVariables *variables, IVoteSourceMessages *messages, bool callerErrorsKept,
                                     QObject *parent)
    : TallomirInterface(baseType, parent),
      eventsQt(eventsQt),
      service(service),
      variables(variables),
      messages(messages),
      baseManagement(std::move(baseManagement)),
      callerErrorsKept(callerErrorsKept)
{}

NetworkVoteSource::~NetworkVoteSource() = default;

QString NetworkVoteSource::text(const std::string &reply)
{
    return QString::fromUtf8(reply.data(), int(reply.size()));
}

ErrResp &NetworkVoteSource::errorFor(ErrResp &callers, ErrResp &copy) const
{
    if (!callerErrorsKept)
        return callers;
    copy = callers;
    return copy;
}

QString NetworkVoteSource::replied(ErrResp &errResp, const std::function<std::string(ErrResp &)> &call)
{
    const tallomir::WebCallDeadline bound(tallomir::WebAction::Request);
    ErrResp copy;
    const std::string reply = call(errorFor(errResp, copy));
    logReply(Reply::Replied, reply);
    return text(reply);
}

BaseManagementEventsQt *NetworkVoteSource::getBaseManagementEventsQt()
{
    return eventsQt;
}

void NetworkVoteSource::clearCollectors()
{
    std::lock_guard<std::mutex> lock(collectorsLock);
    collectors.clear();
}

void NetworkVoteSource::showNetworkError()
{
    const QString edition = variables ? variables->getWebEditionName() : QStringLiteral("Tallomir GO");
    if (messages)
        messages->showNetworkError(edition);
    else
        qCWarning(tmq7Category) << "Network or server error:" << edition;
}

bool NetworkVoteSource::startVotes(IVoteSessionMutators *poll, const BaseIdx &baseIdx, SessionsParameters *parameters)
{
    if (sessionId.isEmpty()) {
        TMQ7_DEBUG() << "Session ID is has not been set";
        return false;
    }
    auto *session = dynamic_cast<IVoteSession *>(poll);
    if (!session) {
        TMQ7_DEBUG() << "startVotes: not a poll of the session stack";
        return false;
    }
    SessionsParameters own;
    SessionsParameters *params = parameters ? parameters : &own;
    params->sessionId = sessionId;
    beforePoll();
    pollNumber = int(session->getBaseQuestionNumber(baseIdx));
    {
        std::lock_guard<std::mutex> lock(collectorsLock);
        collectors[pollNumber] = Collector{std::make_unique<WebVotes>(poll), session};
    }
    logReply(Reply::Response, service->startPolling(poll, baseIdx, params));
    poll->setStatus(Running);
    pollAnnounced(session, *params);

    // The loop's use of the stack starts now, so leaving the class session
    // waits for its final fetches even before it runs.
    session->registerUsage();
    return startFetching(session);
}

bool NetworkVoteSource::stopVotes(IVoteSessionMutators *, const BaseIdx &, SessionsParameters *)
{
    if (!sessionId.isEmpty() && pollNumber > 0) {
        SessionsParameters params;
        params.questionNumber = pollNumber;
        params.sessionId = sessionId;
        logReply(Reply::Response, service->stopPolling(&params));
        pollNumber = -1;
        pollStopped();
        return true;
    }
    pollNumber = -1;
    TMQ7_DEBUG() << "Session ID is has not been set";
    return false;
}

void NetworkVoteSource::closeSession(ErrResp &errResp)
{
    if (sessionId.isEmpty()) {
        TMQ7_DEBUG() << "ID Session not present";
    } else {
        TMQ7_DEBUG() << "ID Session" << sessionId;
        logReply(Reply::Response, sendCloseSession(errResp));
    }
    pollNumber = -1;
    sessionId.clear();
}

bool NetworkVoteSource::startCaptureBaseCode(IVoteSessionMutators *, const BaseIdx &, SessionsParameters *)
{
    return true;
}

bool NetworkVoteSource::stopCaptureBaseCode()
{
    return true;
}

void NetworkVoteSource::printToScreen(const QString &, const int &) {}

bool NetworkVoteSource::setInstructorRemoteId(std::string)
{
    return true;
}

bool NetworkVoteSource::setWelcomeMessage(std::string)
{
    return true;
}

bool NetworkVoteSource::changeFrequencies(unsigned char, unsigned char, std::string)
{
    return true;
}

void NetworkVoteSource::soundFrequencies(unsigned int scanTime, unsigned char, unsigned char, bool report, bool)
{
    if (!report)
        return;
    const int delay = scanTime == 0 ? 0 : int(scanTime + 1) * 1000;
    QTimer::singleShot(delay, Qt::PreciseTimer, this, &NetworkVoteSource::fireBaseFrequencyFreeSignal);
}

void NetworkVoteSource::fireBaseFrequencyFreeSignal()
{
    baseManagement->frequenciesAreFree();
}

unsigned int NetworkVoteSource::getBaseFirmwareVersion()
{
    return 0;
}

QStringList NetworkVoteSource::askUnivList(const QString &zipCode, QObject *asking)
{
    QStringList names;
    std::string reply;
    {
        // Not around the box below.
        const tallomir::WebCallDeadline bound(tallomir::WebAction::Request);
        reply = service->GetUnivMAC(toStdString(zipCode));
    }
    logReply(Reply::Response, reply);
    if (reply.empty()) {
        if (messages)
            messages->showInvalidPostalCode(asking);
        return names;
    }
    WebReplyReader xml(reply);
    while (xml.nextStart()) {
        if (xml.name() == QLatin1String("U"))
            names << xml.attribute("UnivName");
    }
    return names;
}

bool NetworkVoteSource::RegisterInstructor(const QString &courseName)
{
    RegisterInstrParameters params;
    addInstructor(params);
    params.courseName = courseName;
    params.startTime = QStringLiteral("000000");
    params.endTime = QStringLiteral("000000");
    params.enabled = QStringLiteral("True");
    params.remote = QStringLiteral("False");
    const tallomir::WebCallDeadline bound(tallomir::WebAction::Request);
    const std::string reply = service->registerInstructorMAC(&params);
    logReply(Reply::Registration, reply);
    if (reply.empty())
        return false;
    WebReplyReader xml(reply);
    while (xml.nextStart()) {
        if (xml.name() == QLatin1String("Success"))
            return true;
    }
    return false;
}

bool NetworkVoteSource::deleteWebCourse(const QString &courseName)
{
    std::string name = toStdString(courseName);
    bool succeeded = false;
    const tallomir::WebCallDeadline bound(tallomir::WebAction::Request);
    const std::string reply = service->deleteCourse(name, succeeded);
    logReply(Reply::Replied, reply);
    return succeeded && reply.empty();
}

bool NetworkVoteSource::renameWebCourse(const QString &oldName, const QString &newName)
{
    std::string from = toStdString(oldName);
    std::string to = toStdString(newName);
    const tallomir::WebCallDeadline bound(tallomir::WebAction::Request);
    const std::string reply = service->renameCourse(from, to);
    logReply(Reply::Replied, reply);
    // A failed call answers "Network error"; only silence means renamed.
    return reply.empty();
}

bool NetworkVoteSource::searchInstitutions(QJsonObject &result, const QString &query, ErrResp &errResp)
{
    ErrResp copy;
    const std::string reply = service->searchInstitutions(result, query, errorFor(errResp, copy));
    logReply(Reply::Replied, reply);
    return reply.empty();
}

QString NetworkVoteSource::getInstructorProfile(QJsonObject &profile, ErrResp &errResp)
{
    return replied(errResp, [&](ErrResp &e) { return service->getInstructorProfile(profile, e); });
}

QString NetworkVoteSource::setInstructorProfile(QJsonObject &profile, ErrResp &errResp)
{
    return replied(errResp, [&](ErrResp &e) { return service->setInstructorProfile(profile, e); });
}

// The request bodies carry passwords: only the replies are logged.
QString NetworkVoteSource::passwordReset(QJsonObject &request, ErrResp &errResp)
{
    return replied(errResp, [&](ErrResp &e) { return service->passwordReset(request, e); });
}

QString NetworkVoteSource::updatePassword(QJsonObject &request, ErrResp &errResp)
{
    return replied(errResp, [&](ErrResp &e) { return service->updatePassword(request, e); });
}

QString NetworkVoteSource::sendDeleteQuestion(VornQuestion *question, ErrResp &errResp)
{
    return replied(errResp, [&](ErrResp &e) { return service->sendDeleteQuestion(question, e); });
}

QString NetworkVoteSource::sendDeleteSession(QUuid session, ErrResp &errResp)
{
    return replied(errResp, [&](ErrResp &e) { return service->sendDeleteSession(session, e); });
}

bool NetworkVoteSource::checkNetworkConnectionWithServer(const QString &, bool pureCheck)
{
    if (!pureCheck && !courseEnabled()) {
        TMQ7_DEBUG() << "Course Not Enabled for Vellumet";
        return true;
    }
    TMQ7_DEBUG() << "Pure Connection Check or Course Enabled for Vellumet";
    const bool reached = service->pingWS();
    TMQ7_DEBUG() << "pingWS() return " << (reached ? "true" : "false");
    return reached;
}
