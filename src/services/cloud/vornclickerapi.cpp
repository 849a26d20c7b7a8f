/*
 * Forwards cloud operations to the protocol object and turns the exceptions of all but
 * cutVoteFetch() into fallback values. Most operations go through withText() or registration(),
 * which pick the fallback texts and hand the call to guarded(), where it runs on the caller's own
 * thread. Where the stored sign-in is wanted, the lambda fetches it first through
 * storedUserInfo(). Separately, the constructor starts a thread for the presence watcher's loop,
 * which shares VornBaseManagement with the lost-base reports from guarded(). The destructor joins
 * that thread before anything the loop uses is freed.
 */
#include "services/cloud/vornclickerapi.h"

#include "core/quitsignalsblocked.h"
#include "core/threadname.h"
#include "core/tmq7logging.h"
#include "driver/sleeperboost.h"
#include "model/basemanagementeventsqt.h"
#include "services/cloud/connectvornbase.h"
#include "services/cloud/iprotocolvornclicker.h"
#include "services/cloud/vornbasemanagement.h"
#include "services/cloud/vornclickerexception.h"
#include "services/mainwindowpeers.h"

#include <exception>

namespace {

// Reply texts for a failed call. They come back through the same std::string as a real reply, so
// changing one changes what callers see. Which of the first two a protocol exception gives depends
// on the operation: login() answers "Network error", startPolling() "Exception thrown".
const char kNetworkError[] = "Network error";
const char kExceptionThrown[] = "Exception thrown";
// Used after any exception that is not a VornClickerException, a std::bad_alloc for one, whichever
// text the operation has for protocol failures.
const char kUnknownException[] = "Unknown exception thrown";

} // namespace

VornClickerAPI::VornClickerAPI(BaseManagementEventsQt *events, ICloudVotingManager *manager,
                               IProtocolVornClicker *protocol, ISleeper *sleeper, INetworkInterfaces *scan)
    : m_protocol(protocol), m_manager(manager)
{
    TMQ7_DEBUG() << "Constructor VornClickerAPI";
    // The fallback is owned here, while m_sleeper only points at whichever sleeper is in use; one
    // passed in has to outlive the connect thread.
    if (!sleeper) {
        m_ownSleeper = std::make_unique<SleeperBoost>();
        sleeper = m_ownSleeper.get();
    }
    m_sleeper = sleeper;
    // The conversion to the interface needs the full class, hence the include of its header. A
    // null bridge stays null, and VornBaseManagement then drops the events.
    IBaseManagementEvents *receiver = events;
    m_baseManagement = std::make_unique<VornBaseManagement>(receiver);
    // Built after the sleeper and VornBaseManagement because it is given raw pointers to both.
    m_connectBase = std::make_unique<ConnectVornBase>(m_protocol, m_sleeper, m_baseManagement.get(), scan);
    // A thread that cannot start throws std::system_error out of here.
    const tallomir::QuitSignalsBlocked quitSignalsBlocked;
    // Started last: the loop uses m_connectBase at once, so the members above must already be set.
    // The lambda holds this, so the object must stay in place until the join.
    m_connectThread = std::thread([this] {
        tallomir::nameCurrentThread("CloudConnect");
        launchConnect();
    });
}

VornClickerAPI::~VornClickerAPI()
{
    // The thread must end first, since it runs inside m_connectBase, and a std::thread destroyed
    // while joinable calls std::terminate(). Then the watcher goes before the VornBaseManagement
    // and the sleeper it was given pointers to.
    stopConnect();
    m_connectBase.reset();
    m_baseManagement.reset();
    m_ownSleeper.reset();
}

// Returns only when connectLoop() does, and that return is what stopConnect() waits for.
void VornClickerAPI::launchConnect()
{
    TMQ7_DEBUG() << "launchConnect() VORN API";
    m_connectBase->connectLoop();
}

void VornClickerAPI::stopConnect()
{
    // Two callers must not join the same thread at once. The second waits here until the first
    // join is done, then finds the thread no longer joinable and returns; the destructor's call
    // after an earlier stopConnect() ends the same way.
    std::lock_guard<std::mutex> lock(m_threadMutex);
    if (!m_connectThread.joinable())
        return;
    m_connectThread.join();
    TMQ7_DEBUG() << "VornClickerAPI::stopConnect(): the connect loop has ended";
}

void VornClickerAPI::storedUserInfo(std::string &email, std::string &password) const
{
    // Cleared first so that without a manager both come back empty, whatever the caller's strings
    // held.
    email.clear();
    password.clear();
    if (m_manager)
        m_manager->getUserInfo(email, password);
}

// Runs the call before returning, so the lambdas may capture the operation's parameters by
// reference. R is named by the callers, because a fallback given as a char array has to become a
// std::string. Nothing here touches ErrResp or other output arguments: after an exception they
// hold whatever the protocol left in them.
template <typename R, typename Call>
R VornClickerAPI::guarded(const char *operation, R onProtocol, R onOther, bool reportLost, Family family, Call call)
{
    // VornClickerException is itself a std::exception, so its handler has to stay first; behind
    // the general one it would never run and no lost base would be reported.
    try {
        return call();
    } catch (const VornClickerException &e) {
        TMQ7_DEBUG().noquote() << (family == Family::Registration
                                       ? QStringLiteral("Instructor Registration Protocol Exception catch")
                                       : QStringLiteral("VORN Clicker Protocol Exception catch"));
        TMQ7_DEBUG().noquote() << e.what();
        // Runs on the calling thread, not the connect thread, and the receiver's handler finishes
        // before the fallback is returned. The pings and the registration calls pass false, so
        // their failure changes no base state.
        if (reportLost)
            m_baseManagement->baseDisconnected();
        return onProtocol;
    } catch (const std::exception &e) {
        // Not the protocol's own failure: it says nothing about the service.
        TMQ7_DEBUG().noquote() << QStringLiteral("VornClickerAPI::%1: exception caught:").arg(operation) << e.what();
    } catch (...) {
        TMQ7_DEBUG().noquote() << QStringLiteral("VornClickerAPI::%1: unknown exception caught").arg(operation);
    }
    return onOther;
}

// Fixes the choices shared by the cloud operations that answer with text. For login(), a
// VornClickerException gives "Network error" and a disconnect event, while a std::bad_alloc gives
// "Unknown exception thrown" and no event.
template <typename Call>
std::string VornClickerAPI::withText(const char *operation, const char *failureText, Call call)
{
    return guarded<std::string>(operation, failureText, kUnknownException, true, Family::Cloud, call);
}

// The same shape for the four registration calls, but a failure leaves the base open and the log
// line names the registration protocol. They add no stored sign-in, so they do not need a manager.
template <typename Call>
std::string VornClickerAPI::registration(const char *operation, Call call)
{
    return guarded<std::string>(operation, kExceptionThrown, kUnknownException, false, Family::Registration, call);
}

// False stands for both a negative answer and any exception. No lost base is reported, so the
// caller decides what a failed ping means.
bool VornClickerAPI::pingWS()
{
    return guarded<bool>("pingWS", false, false, false, Family::Cloud, [&] { return m_protocol->pingWS(); });
}

bool VornClickerAPI::pingDB()
{
    return guarded<bool>("pingDB", false, false, false, Family::Cloud, [&] { return m_protocol->pingDB(); });
}

// Uses the sign-in passed in, not the stored one, and so works without a manager.
std::string VornClickerAPI::login(const std::string &email, const std::string &password, ErrResp &err)
{
    return withText("login", kNetworkError, [&] { return m_protocol->login(email, password, err); });
}

std::string VornClickerAPI::instructorAccountCreation(const std::string &institutionId, const std::string &discipline,
                                                      const std::string &firstName, const std::string &lastName,
                                                      const std::string &email, const std::string &password,
                                                      ErrResp &err)
{
    return withText("instructorAccountCreation", kNetworkError, [&] {
        return m_protocol->instructorAccountCreation(institutionId, discipline, firstName, lastName, email, password,
                                                     err);
    });
}

// Takes its sign-in from the caller, like login(). Unlike a failed ping, a protocol exception here
// does report the base lost.
std::string VornClickerAPI::keepConnectionAlive(const std::string &email, const std::string &password, ErrResp &err)
{
    return withText("keepConnectionAlive", kNetworkError,
                    [&] { return m_protocol->keepConnectionAlive(email, password, err); });
}

// Both fallbacks are an empty array, so a failed call and a reply without disciplines look the
// same in the result.
QJsonArray VornClickerAPI::getCourseDisciplines(ErrResp &err)
{
    return guarded<QJsonArray>("getCourseDisciplines", QJsonArray(), QJsonArray(), true, Family::Cloud,
                               [&] { return m_protocol->getCourseDisciplines(err); });
}

std::string VornClickerAPI::getRegisteredForVellumetId(const QString &clickerId)
{
    return withText("getRegisteredForVellumetId", kNetworkError,
                    [&] { return m_protocol->getRegisteredForVellumetId(clickerId.toUtf8().toStdString()); });
}

std::string VornClickerAPI::GetUnivMAC(const std::string &zipCode)
{
    return withText("GetUnivMAC", kExceptionThrown, [&] { return m_protocol->GetUnivMAC(zipCode); });
}

std::string VornClickerAPI::fetchCourseList(ErrResp &err)
{
    return withText("fetchCourseList", kNetworkError, [&] {
        std::string email, password;
        // Fetched inside the lambda so that an exception from the manager is caught by guarded()
        // too.
        storedUserInfo(email, password);
        // Only logged: the request still goes to the protocol with the empty value. With both
        // empty, just the email is named.
        if (email.empty())
            TMQ7_DEBUG() << "<VellumetException>Empty email</VellumetException>";
        else if (password.empty())
            TMQ7_DEBUG() << "<VellumetException>Empty password</VellumetException>";
        return m_protocol->fetchCourseList(email, password, err);
    });
}

std::string VornClickerAPI::fetchOneCourse(const std::string &courseId, ErrResp &err)
{
    return withText("fetchOneCourse", kNetworkError, [&] {
        std::string email, password;
        // Read anew for each call, so the facade keeps no copy of the password between requests.
        storedUserInfo(email, password);
        return m_protocol->fetchOneCourse(email, password, courseId, err);
    });
}

// async is handed through unchanged. guarded() covers only what is thrown before the protocol call
// returns, not what happens to a request that goes on afterwards.
std::string VornClickerAPI::fetchOneCourseRoster(const std::string &courseId, bool async, ErrResp &err)
{
    return withText("fetchOneCourseRoster", kNetworkError, [&] {
        std::string email, password;
        storedUserInfo(email, password);
        return m_protocol->fetchOneCourseRoster(email, password, courseId, async, err);
    });
}

// Null after any exception, and no lost base is reported, so the pointer has to be checked before
// use.
AsynchHttpRequest *VornClickerAPI::getCourseRequest()
{
    return guarded<AsynchHttpRequest *>("getCourseRequest", nullptr, nullptr, false, Family::Cloud,
                                        [&] { return m_protocol->getCourseRequest(); });
}

AsynchHttpRequest *VornClickerAPI::getSessionRequest()
{
    return guarded<AsynchHttpRequest *>("getSessionRequest", nullptr, nullptr, false, Family::Cloud,
                                        [&] { return m_protocol->getSessionRequest(); });
}

std::string VornClickerAPI::requestDeleteVornCourse(const std::string &courseId, ErrResp &err)
{
    return withText("requestDeleteVornCourse", kNetworkError, [&] {
        std::string email, password;
        storedUserInfo(email, password);
        // As in fetchCourseList(), an empty sign-in is logged and the delete request is passed on
        // all the same.
        if (email.empty())
            TMQ7_DEBUG() << "<VellumetException>Empty email</VellumetException>";
        else if (password.empty())
            TMQ7_DEBUG() << "<VellumetException>Empty password</VellumetException>";
        return m_protocol->requestDeleteVornCourse(email, password, courseId, err);
    });
}

std::string VornClickerAPI::startSession(WebServerCourse course, const QUuid &sessionUuid, ErrResp &err)
{
    return withText("startSession", kExceptionThrown, [&] {
        std::string email, password;
        storedUserInfo(email, password);
        return m_protocol->startSession(course, email, password, sessionUuid, err);
    });
}

std::string VornClickerAPI::closeSession(WebServerCourse course, ErrResp &err)
{
    return withText("closeSession", kExceptionThrown, [&] {
        std::string email, password;
        storedUserInfo(email, password);
        return m_protocol->closeSession(course, email, password, err);
    });
}

// No stored sign-in is added and there is no ErrResp, so the returned text is what tells the
// caller of a failure. poll and parameters are passed on as given.
std::string VornClickerAPI::startPolling(IVoteSessionMutators *poll, const BaseIdx &baseIdx,
                                         SessionsParameters *parameters)
{
    return withText("startPolling", kExceptionThrown,
                    [&] { return m_protocol->startPolling(poll, baseIdx, parameters); });
}

std::string VornClickerAPI::sendScreenshot(IVoteSessionMutators *poll, const BaseIdx &baseIdx,
                                           SessionsParameters *parameters)
{
    return withText("sendScreenshot", kExceptionThrown,
                    [&] { return m_protocol->sendScreenshot(poll, baseIdx, parameters); });
}

std::string VornClickerAPI::stopPolling(SessionsParameters *parameters)
{
    return withText("stopPolling", kExceptionThrown, [&] { return m_protocol->stopPolling(parameters); });
}

std::string VornClickerAPI::FetchVotes(const std::string &sessionId)
{
    return withText("FetchVotes", kExceptionThrown, [&] {
        std::string email, password;
        storedUserInfo(email, password);
        // The session id goes ahead of the sign-in here, while fetchOneCourse() passes the course
        // id behind it. All are std::string, so the compiler would not notice a swap.
        return m_protocol->FetchVotes(sessionId, email, password);
    });
}

std::string VornClickerAPI::registerInstructorMAC(RegisterInstrParameters *parameters)
{
    return withText("registerInstructorMAC", kExceptionThrown, [&] {
        std::string email, password;
        storedUserInfo(email, password);
        return m_protocol->registerInstructorMAC(parameters, email, password);
    });
}

// succeeded is not written here; after an exception it still has the caller's value unless the
// protocol changed it first, so set it before the call.
std::string VornClickerAPI::deleteCourse(std::string &courseName, bool &succeeded)
{
    return withText("deleteCourse", kExceptionThrown, [&] {
        std::string email, password;
        storedUserInfo(email, password);
        return m_protocol->deleteCourse(courseName, email, password, succeeded);
    });
}

std::string VornClickerAPI::renameCourse(std::string &oldName, std::string &newName)
{
    return withText("renameCourse", kExceptionThrown, [&] {
        std::string email, password;
        storedUserInfo(email, password);
        return m_protocol->renameCourse(oldName, newName, email, password);
    });
}

// Unlike deleteCourse() and renameCourse(), this passes no stored sign-in along with the course.
std::string VornClickerAPI::createCourse(WebServerCourse &course, ErrResp &err)
{
    return withText("createCourse", kExceptionThrown, [&] { return m_protocol->createCourse(course, err); });
}

std::string VornClickerAPI::searchInstitutions(QJsonObject &result, const QString &text, ErrResp &err)
{
    return withText("searchInstitutions", kExceptionThrown,
                    [&] { return m_protocol->searchInstitutions(result, text, err); });
}

// Neither this nor the three operations after it adds the stored sign-in; the protocol gets just
// the JSON object and err.
std::string VornClickerAPI::getInstructorProfile(QJsonObject &profile, ErrResp &err)
{
    return withText("getInstructorProfile", kExceptionThrown,
                    [&] { return m_protocol->getInstructorProfile(profile, err); });
}

std::string VornClickerAPI::setInstructorProfile(QJsonObject &profile, ErrResp &err)
{
    return withText("setInstructorProfile", kExceptionThrown,
                    [&] { return m_protocol->setInstructorProfile(profile, err); });
}

std::string VornClickerAPI::passwordReset(QJsonObject &request, ErrResp &err)
{
    return withText("passwordReset", kExceptionThrown, [&] { return m_protocol->passwordReset(request, err); });
}

std::string VornClickerAPI::updatePassword(QJsonObject &request, ErrResp &err)
{
    return withText("updatePassword", kExceptionThrown, [&] { return m_protocol->updatePassword(request, err); });
}

// Has no ErrResp, unlike the two delete operations below, so a failure shows in the returned text.
std::string VornClickerAPI::sendCorrectAnswer(const QString &key, const VoteSessionID &pollId, QUuid sessionUuid,
                                              VornQuestion *question, bool set)
{
    return withText("sendCorrectAnswer", kExceptionThrown,
                    [&] { return m_protocol->sendCorrectAnswer(key, pollId, sessionUuid, question, set); });
}

std::string VornClickerAPI::sendDeleteQuestion(VornQuestion *question, ErrResp &err)
{
    return withText("sendDeleteQuestion", kExceptionThrown,
                    [&] { return m_protocol->sendDeleteQuestion(question, err); });
}

std::string VornClickerAPI::sendDeleteSession(QUuid sessionUuid, ErrResp &err)
{
    return withText("sendDeleteSession", kExceptionThrown,
                    [&] { return m_protocol->sendDeleteSession(sessionUuid, err); });
}

// Answers true after any exception, the opposite of the pings, so true does not prove that a
// request was made; false can only have come from the protocol.
bool VornClickerAPI::createVoteHttpRequest(const std::string &sessionId)
{
    return guarded<bool>("createVoteHttpRequest", true, true, false, Family::Cloud,
                         [&] { return m_protocol->createVoteHttpRequest(sessionId); });
}

std::string VornClickerAPI::createInstructorRegistrationRecord(const QJsonObject &record, const QString &text,
                                                               bool wait, ErrResp &err, bool separateChannel)
{
    return registration("createInstructorRegistrationRecord", [&] {
        return m_protocol->createInstructorRegistrationRecord(record, text, wait, err, separateChannel);
    });
}

std::string VornClickerAPI::updateInstructorRegistrationRecord(const QJsonObject &record, const QString &text,
                                                               bool wait, ErrResp &err, bool separateChannel)
{
    return registration("updateInstructorRegistrationRecord", [&] {
        return m_protocol->updateInstructorRegistrationRecord(record, text, wait, err, separateChannel);
    });
}

std::string VornClickerAPI::instructorRegistrationRecordUponLaunch(const QJsonObject &record, const QString &text,
                                                                   bool wait, ErrResp &err, bool separateChannel)
{
    return registration("instructorRegistrationRecordUponLaunch", [&] {
        return m_protocol->instructorRegistrationRecordUponLaunch(record, text, wait, err, separateChannel);
    });
}

std::string VornClickerAPI::getInstructorRegistrationServerTime(QJsonObject &object, bool wait, ErrResp &err,
                                                                bool separateChannel)
{
    return registration("getInstructorRegistrationServerTime", [&] {
        return m_protocol->getInstructorRegistrationServerTime(object, wait, err, separateChannel);
    });
}

// The lambda returns true merely because guarded() needs a value to hand back, and the result is
// dropped. An exception is logged and goes no further, so callers need no handler of their own.
void VornClickerAPI::releaseVoteHttpRequest()
{
    guarded<bool>("releaseVoteHttpRequest", false, false, false, Family::Cloud, [&] {
        m_protocol->releaseVoteHttpRequest();
        return true;
    });
}

// The one operation forwarded without guarded(): there is no fallback and no lost-base report, and
// an exception would pass to the caller.
void VornClickerAPI::cutVoteFetch(ChannelCut scope)
{
    m_protocol->cutVoteFetch(scope);
}
