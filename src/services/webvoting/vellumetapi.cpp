/*
 * Gives the vote source blocking calls that always end in a text, a bool or a plain setting. A
 * request runs from its method through guarded(), which catches what the protocol throws, to
 * besideEvents(), which waits for the service while the GUI thread may keep painting, and on to
 * the protocol object. Beside this path a thread of its own runs the connect loop, which gets the
 * protocol object directly and shares it with the requests. launchConnect() and stopConnect()
 * start and end that loop, and the destructor relies on the latter before it takes the loop's
 * helpers apart.
 */
#include "services/webvoting/vellumetapi.h"

#include "core/quitsignalsblocked.h"
#include "core/servicewaitbound.h"
#include "core/threadname.h"
#include "core/tmq7logging.h"
#include "driver/wakeablesleeper.h"
#include "model/basemanagementeventsqt.h"
#include "services/mainwindowpeers.h"
#include "services/webvoting/connectwebbase.h"
#include "services/webvoting/iprotocolvellumet.h"
#include "services/webvoting/vellumetexception.h"
#include "services/webvoting/webbasemanagement.h"
#include "services/webvoting/webcalldeadline.h"

#include <QCoreApplication>
#include <QThread>

#include <exception>
#include <memory>
#include <optional>

namespace {

// Callers recognise a failure by these texts alone, so a change here has to be made where replies
// are compared too.
const char kWebNetworkError[] = "Network error";
const char kWebExceptionThrown[] = "Exception thrown";

// The protocol's call, synchronous for the caller. On the GUI thread it runs
// beside the event loop, so the windows repaint while the service is waited
// for: user input held, unless the instructor's action that waits lets it
// through; the action's deadline goes with the call. Only the protocol
// object and plain data are touched there; what the call reports (a lost
// base) is reported on the caller's thread afterwards. The GUI thread makes
// it only inside an action's bound.
template <typename Call>
auto besideEvents(const char *operation, Call call) -> decltype(call())
{
    // The name is put together only when no bound is active, so the usual call does not pay for
    // the string.
    if (!tallomir::ServiceWaitBound::active())
        tallomir::requireServiceWaitBound(qPrintable(QStringLiteral("VellumetAPI::%1").arg(QLatin1String(operation))));
    // Taken on the caller's thread: the protocol asks for the current action again where the call
    // is made, and Adopt puts this same state in place there.
    const std::shared_ptr<tallomir::WebCallDeadline::State> action = tallomir::WebCallDeadline::current();
    const tallomir::UserInput input = action ? action->input : tallomir::UserInput::Held;
    const QCoreApplication *application = QCoreApplication::instance();
    // The order of the tests matters: without an application object the thread comparison is never
    // reached.
    const bool waitShown =
        input == tallomir::UserInput::Held && application && QThread::currentThread() == application->thread();
    if (waitShown)
        tallomir::showWebWait(true);
    // A shared_ptr runs its deleter even for a null pointer, which a unique_ptr would not. The
    // wait display therefore ends on each way out, the rethrow below included.
    const std::shared_ptr<void> endWait(nullptr, [waitShown](void *) {
        if (waitShown)
            tallomir::showWebWait(false);
    });
    // After the wait exactly one of these two is filled: the result, or the exception that stopped
    // the call. That is why the result may be dereferenced once the error has been ruled out.
    std::optional<decltype(call())> result;
    std::exception_ptr error;
    tallomir::runBesideEvents(
        [&] {
            const tallomir::WebCallDeadline::Adopt adopt(action);
            try {
                result = call();
            } catch (...) {
                // The exception is carried over to the caller's thread and rethrown there with its
                // type kept, so guarded() can still tell a VellumetException from others.
                error = std::current_exception();
            }
        },
        input);
    if (error)
        std::rethrow_exception(error);
    return *result;
}

} // namespace

// The connect object gets raw pointers to the sleeper and the base management, so both have to
// exist before it is made.
VellumetAPI::VellumetAPI(BaseManagementEventsQt *bridge, IWebVotingManager *manager, IProtocolVellumet *protocol)
    : m_protocol(protocol), m_manager(manager)
{
    TMQ7_DEBUG() << "VellumetAPI::VellumetAPI()";
    m_sleeper = std::make_unique<WakeableSleeper>();
    IBaseManagementEvents *events = bridge;
    m_baseManagement = std::make_unique<WebBaseManagement>(events);
    m_connect = std::make_unique<ConnectWebBase>(m_protocol, m_sleeper.get(), m_baseManagement.get());
}

VellumetAPI::~VellumetAPI()
{
    // The thread uses all three helpers, so it is joined first; a std::thread destroyed while
    // joinable would also end the program. The connect object then goes before the two it points
    // to.
    stopConnect();
    m_connect.reset();
    m_baseManagement.reset();
    m_sleeper.reset();
}

void VellumetAPI::launchConnect()
{
    std::lock_guard<std::mutex> lock(m_threadMutex);
    // A thread stays joinable after its function has returned, so a loop that ended by itself
    // still has to be joined by stopConnect() before a new one can start.
    if (m_connectThread.joinable()) {
        TMQ7_DEBUG() << "VellumetAPI::launchConnect(): the connect loop already runs";
        return;
    }
    TMQ7_DEBUG() << "VellumetAPI::launchConnect()";
    // Both are cleared before the thread exists; a stop left from the last stopConnect() could
    // otherwise end the new loop at once.
    m_connect->clearStop();
    m_sleeper->reset();
    // A new thread inherits the signal mask of the thread that creates it, so this object has to
    // live until the std::thread below has been constructed.
    const tallomir::QuitSignalsBlocked quitSignalsBlocked;
    m_connectThread = std::thread([this] {
        tallomir::nameCurrentThread("WebVoteConnect");
        m_connect->connectLoop();
    });
}

void VellumetAPI::stopConnect()
{
    std::lock_guard<std::mutex> lock(m_threadMutex);
    if (!m_connectThread.joinable())
        return;
    // The request comes before the wake: a loop woken first could find no stop and begin another
    // pause.
    m_connect->requestStop();
    // A pause of the loop (up to a second while the service answers) ends
    // now, and so does a ping that a slow service keeps going: the caller,
    // the GUI thread at quit, does not wait them out.
    m_sleeper->wake();
    // The flag belongs to the protocol object, not to the loop, so a request of another thread
    // ends as aborted too while it is up. It is lowered only after the join, since a ping begun
    // earlier would run its full time.
    m_protocol->setCallsAborted(true);
    m_connectThread.join();
    m_protocol->setCallsAborted(false);
    TMQ7_DEBUG() << "VellumetAPI::stopConnect(): the connect loop has ended";
}

void VellumetAPI::storedUserInfo(std::string &email, std::string &password) const
{
    // Cleared first, so that without a manager both come back empty whatever the caller had in
    // them.
    email.clear();
    password.clear();
    if (m_manager)
        m_manager->getStoredUserInfo(email, password);
}

// Only a throw counts as a failure here: a reply text, even an empty one, is returned as it came.
// With Lost::Yes the disconnection is reported after the wait has ended and on the caller's
// thread. Exceptions not derived from std::exception pass through.
template <typename Call>
std::string VellumetAPI::guarded(const char *operation, const char *failureText, Lost lost, Call call)
{
    try {
        return besideEvents(operation, call);
    } catch (const VellumetException &e) {
        TMQ7_DEBUG().noquote() << QStringLiteral("VellumetAPI::%1: VellumetException caught").arg(operation);
        TMQ7_DEBUG().noquote() << e.what();
    } catch (const std::exception &e) {
        // The protocol's call lock and the standard library throw these; the
        // vote source must not see them either.
        TMQ7_DEBUG().noquote() << QStringLiteral("VellumetAPI::%1: exception caught").arg(operation);
        TMQ7_DEBUG().noquote() << e.what();
    }
    if (lost == Lost::Yes)
        m_baseManagement->baseDisconnected();
    return failureText;
}

bool VellumetAPI::pingWS()
{
    // A failed ping is only answered with false; the base is not reported as lost from here. The
    // connect loop pings through the protocol object and does not come this way.
    try {
        return besideEvents("pingWS", [this] { return m_protocol->pingWS(); });
    } catch (const std::exception &e) {
        TMQ7_DEBUG() << "VellumetAPI::pingWS: exception caught:" << e.what();
        return false;
    }
}

bool VellumetAPI::pingDB()
{
    try {
        return besideEvents("pingDB", [this] { return m_protocol->pingDB(); });
    } catch (const std::exception &e) {
        TMQ7_DEBUG() << "VellumetAPI::pingDB: exception caught:" << e.what();
        return false;
    }
}

std::string VellumetAPI::getRegisteredForVellumetId(const QString &vellumetId)
{
    // Capturing by reference holds because besideEvents() returns only when the call has ended, so
    // the arguments outlive it.
    return guarded("getRegisteredForVellumetId", kWebNetworkError, Lost::Yes,
                   [&] { return m_protocol->getRegisteredForVellumetId(vellumetId.toUtf8().toStdString()); });
}

std::string VellumetAPI::GetUnivMAC(const std::string &zipCode)
{
    return guarded("GetUnivMAC", kWebExceptionThrown, Lost::Yes, [&] { return m_protocol->GetUnivMAC(zipCode); });
}

std::string VellumetAPI::fetchCourseList()
{
    return guarded("fetchCourseList", kWebNetworkError, Lost::Yes, [&] {
        // The sign-in is read inside the call, so the manager is used on the thread that makes the
        // call, and an exception from it becomes a failure text too.
        std::string email;
        std::string password;
        storedUserInfo(email, password);
        // Without a complete sign-in no request goes out. The empty text is a normal return, so no
        // disconnection is reported.
        if (email.empty()) {
            TMQ7_DEBUG() << "VellumetAPI::fetchCourseList: no e-mail address stored";
            return std::string();
        }
        if (password.empty()) {
            TMQ7_DEBUG() << "VellumetAPI::fetchCourseList: no password stored";
            return std::string();
        }
        return m_protocol->fetchCourseList(email, password);
    });
}

std::string VellumetAPI::startSession(WebServerCourse course)
{
    // Unlike the course list, an empty sign-in does not hold this request back.
    return guarded("startSession", kWebExceptionThrown, Lost::Yes, [&] {
        std::string email;
        std::string password;
        storedUserInfo(email, password);
        return m_protocol->startSession(course, email, password);
    });
}

std::string VellumetAPI::closeSession(WebServerCourse course)
{
    return guarded("closeSession", kWebExceptionThrown, Lost::Yes, [&] {
        std::string email;
        std::string password;
        storedUserInfo(email, password);
        return m_protocol->closeSession(course, email, password);
    });
}

std::string VellumetAPI::startPolling(IVoteSessionMutators *poll, const BaseIdx &baseIdx,
                                      SessionsParameters *parameters)
{
    // The poll and the parameters are handed on as pointers, so they have to stay alive until this
    // returns.
    return guarded("startPolling", kWebExceptionThrown, Lost::Yes,
                   [&] { return m_protocol->startPolling(poll, baseIdx, parameters); });
}

std::string VellumetAPI::stopPolling(SessionsParameters *parameters)
{
    return guarded("stopPolling", kWebExceptionThrown, Lost::Yes, [&] { return m_protocol->stopPolling(parameters); });
}

std::string VellumetAPI::FetchVotes(const std::string &sessionId)
{
    return guarded("FetchVotes", kWebExceptionThrown, Lost::Yes, [&] {
        std::string email;
        std::string password;
        storedUserInfo(email, password);
        return m_protocol->fetchVotes(sessionId, email, password);
    });
}

std::string VellumetAPI::registerInstructorMAC(RegisterInstrParameters *parameters)
{
    return guarded("registerInstructorMAC", kWebExceptionThrown, Lost::Yes, [&] {
        std::string email;
        std::string password;
        storedUserInfo(email, password);
        return m_protocol->registerInstructorMAC(parameters, email, password);
    });
}

std::string VellumetAPI::deleteCourse(std::string &courseName, bool &succeeded)
{
    // guarded() does not set succeeded, so after an exception it may still hold what the caller
    // put in.
    return guarded("deleteCourse", kWebExceptionThrown, Lost::Yes, [&] {
        std::string email;
        std::string password;
        storedUserInfo(email, password);
        return m_protocol->deleteCourse(courseName, email, password, succeeded);
    });
}

std::string VellumetAPI::renameCourse(std::string &courseName, std::string &newName)
{
    return guarded("renameCourse", kWebExceptionThrown, Lost::Yes, [&] {
        std::string email;
        std::string password;
        storedUserInfo(email, password);
        return m_protocol->renameCourse(courseName, newName, email, password);
    });
}

void VellumetAPI::setCallsAborted(bool aborted)
{
    // This and the next three go straight to the protocol object, without guarded() and its wait,
    // so that one thread can end or bound a call another thread is waiting for.
    m_protocol->setCallsAborted(aborted);
}

void VellumetAPI::setCallsDeadline(std::chrono::steady_clock::time_point deadline)
{
    m_protocol->setCallsDeadline(deadline);
}

void VellumetAPI::cutCallInFlight()
{
    m_protocol->cutCallInFlight();
}

int VellumetAPI::callLimitMs() const
{
    return m_protocol->callLimitMs();
}

std::string VellumetAPI::createCourse(WebServerCourse &)
{
    return "VellumetAPI::createCourse";
}

std::string VellumetAPI::searchInstitutions(QJsonObject &, const QString &, ErrResp &)
{
    return "VellumetAPI::searchInstitutions";
}

std::string VellumetAPI::getInstructorProfile(QJsonObject &, ErrResp &)
{
    return "VellumetAPI::getInstructorProfile";
}

std::string VellumetAPI::setInstructorProfile(QJsonObject &, ErrResp &)
{
    return "VellumetAPI::setInstructorProfile";
}

std::string VellumetAPI::passwordReset(QJsonObject &, ErrResp &)
{
    return "VellumetAPI::passwordReset";
}

std::string VellumetAPI::updatePassword(QJsonObject &, ErrResp &)
{
    return "VellumetAPI::updatePassword";
}

std::string VellumetAPI::sendCorrectAnswer(const QString &answer, const VoteSessionID &pollId, VornQuestion *question,
                                           bool flag)
{
    // Lost::No: an exception still becomes the failure text, but the base stays connected for the
    // vote source.
    return guarded("sendCorrectAnswer", kWebExceptionThrown, Lost::No,
                   [&] { return m_protocol->sendCorrectAnswer(answer, pollId, question, flag); });
}

std::string VellumetAPI::sendDeleteQuestion(VornQuestion *question, ErrResp &error)
{
    return guarded("sendDeleteQuestion", kWebExceptionThrown, Lost::No,
                   [&] { return m_protocol->sendDeleteQuestion(question, error); });
}

std::string VellumetAPI::sendDeleteSession(QUuid session, ErrResp &error)
{
    return guarded("sendDeleteSession", kWebExceptionThrown, Lost::No,
                   [&] { return m_protocol->sendDeleteSession(session, error); });
}
