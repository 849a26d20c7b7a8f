/*
 * Sends the web-voting requests over gSOAP and TLS, one at a time, and keeps each within its
 * deadlines. A public method takes its turn on the call lock, builds the text of its elements and
 * hands both to exchange(), which makes the call and returns the result or, after reporting the
 * reason, nothing. While the call runs, hooks in the gSOAP context and in OpenSSL's handshake ask
 * callMayGoOn() before each step. Other threads end a call by raising a flag and shutting its
 * socket down. The fields that describe the current call belong to the holder of the call lock;
 * the tracked socket has a lock of its own.
 */
#include "services/webvoting/vellumetsoapprotocol.h"

#include "core/base64.h"
#include "core/tmq7logging.h"
#include "driver/sessionsparameters.h"
#include "model/ivotesession.h"
#include "services/replylimits.h"
#include "services/tls/tlstrust.h"
#include "services/webvoting/registerinstrparameters.h"
#include "services/webvoting/vellumetexception.h"
#include "services/webvoting/webvotingpayload.h"
#include "settings/webvotingsettings.h"

#include <openssl/bio.h>
#include <openssl/ssl.h>
#include <stdsoap2.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <type_traits>

// The tracked socket is handed to ::shutdown and is also filled from SSL_get_fd, and both deal in
// int descriptors.
static_assert(std::is_same<SOAP_SOCKET, int>::value, "sockets are descriptors");

using webvotingsoap::Operation;

namespace {

// The longest wait of one step, not of a call; callMayGoOn() shortens it when a deadline is
// nearer.
constexpr int kTimeoutSeconds = 2;

// Copied by the constructor, so a later change reaches only objects made after it.
std::atomic<int> g_defaultCallLimitMs{tallomir::kCloudReplyLimits.maxMs};

// The deleter of m_context. The objects and the data the context manages go first, because both
// calls still need the context.
void freeContext(struct soap *context)
{
    soap_destroy(context);
    soap_end(context);
    soap_free(context);
}

// The context's fault report on one line.
QString faultReport(struct soap *context)
{
    // A longer report is cut to the buffer; simplified() then folds its line breaks into single
    // spaces.
    char text[1024] = {};
    soap_sprint_fault(context, text, sizeof text);
    return QString::fromUtf8(text).simplified();
}

// The protocol object of a TLS context, for the handshake's hooks.
int protocolIndex()
{
    // One index serves the whole process; each TLS context stores its own object under it.
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

// Pings are kept apart because their failures go to lastPingFailure() and not to the error log.
bool isPing(Operation operation)
{
    return operation == Operation::PingWS || operation == Operation::PingDB;
}

void initialiseTlsOnce()
{
    // Several objects may be constructed at the same time, yet the process-wide set-up has to run
    // just once and before the first TLS context.
    static std::once_flag once;
    std::call_once(once, [] { soap_ssl_init(); });
}

std::string orSetting(const QString &given, const QString &setting)
{
    return (given.isEmpty() ? setting : given).toUtf8().toStdString();
}

} // namespace

// Ends the action's hold on the call in flight, also by an exception.
struct VellumetSoapProtocol::AtCallEnd
{
    // Runs when exchange() returns, while its caller still holds the turn, so the call's fields
    // are reset under the call lock. The cut function is withdrawn under the lock it was set with,
    // before the scope is let go, so the action cannot cut a later call that is not its own.
    VellumetSoapProtocol *self;
    ~AtCallEnd()
    {
        if (self->m_callScope) {
            std::lock_guard<std::mutex> lock(self->m_callScope->cutLock);
            self->m_callScope->cutCall = nullptr;
        }
        self->m_callScope.reset();
        self->m_callerDeadline = std::chrono::steady_clock::time_point::max();
        self->m_cutRequested = false;
        // Whatever the runtime did with the call's socket, a later cut must
        // not reach a descriptor it may have closed.
        std::lock_guard<std::mutex> lock(self->m_socketLock);
        self->m_socketInFlight = SOAP_INVALID_SOCKET;
    }
};

VellumetSoapProtocol::VellumetSoapProtocol(const Variant &variant, const QString &endpoint, const QString &namespaceUri,
                                           const QString &serviceUser, const std::optional<QString> &servicePassword)
    : m_variant(variant), m_context(soap_new(), &freeContext), m_callLimitMs(g_defaultCallLimitMs.load())
{
    initialiseTlsOnce();
    const std::string extraCa = tallomir::extraCaFileForSoap();
    // SOAP_SSL_DEFAULT verifies the server's certificate and its host name.
    if (soap_ssl_client_context(m_context.get(), SOAP_SSL_DEFAULT, nullptr, nullptr,
                                extraCa.empty() ? nullptr : extraCa.c_str(), tallomir::kSystemCaPath,
                                nullptr) != SOAP_OK) {
        // The failure is logged and construction goes on; nothing is thrown to the owner.
        qCWarning(tmq7Category) << "web-voting client: the TLS context could not be set up";
        writeErrorLog(QtWarningMsg, QStringLiteral("web-voting client: the TLS context could not be set up: %1")
                                        .arg(faultReport(m_context.get())));
    }
    if (m_variant.basicAuthorization) {
        m_serviceUser = orSetting(serviceUser, WebVotingSettings::serviceUser());
        // A password given here, even an empty one, is final. Without one the setting is read at
        // the first call instead.
        if (servicePassword) {
            m_servicePassword = servicePassword->toUtf8().toStdString();
            m_passwordRead = true;
            warnWithoutPassword();
        }
    }
    m_proxy = m_variant.makeProxy(m_context.get());
    m_context->connect_timeout = kTimeoutSeconds;
    m_context->send_timeout = kTimeoutSeconds;
    m_context->recv_timeout = kTimeoutSeconds;
    m_context->accept_timeout = kTimeoutSeconds;
    // Each step's time-out restarts with every byte; a service that trickles
    // would keep a call going for as long as it trickles.
    m_context->user = this;
    // The runtime's own functions are kept before they are replaced, as each hook passes on to
    // them. The hooks are static and find their object through the context's user pointer, so that
    // has to be set first.
    m_recv = m_context->frecv;
    m_send = m_context->fsend;
    m_context->frecv = &VellumetSoapProtocol::boundedRecv;
    m_context->fsend = &VellumetSoapProtocol::boundedSend;
    m_open = m_context->fopen;
    m_closeSocket = m_context->fclosesocket;
    m_context->fopen = &VellumetSoapProtocol::trackedOpen;
    m_context->fclosesocket = &VellumetSoapProtocol::trackedCloseSocket;
    m_shutDown = m_context->fshutdownsocket;
    m_context->fshutdownsocket = &VellumetSoapProtocol::shutDownBothWays;
    // The TLS context may be made now or at the first connection.
    m_tlsAuth = m_context->fsslauth;
    m_context->fsslauth = &VellumetSoapProtocol::tlsContextMade;
    watchHandshakes();

    m_endpoint = orSetting(endpoint, WebVotingSettings::endpointUrl());
    m_namespaceUri = orSetting(namespaceUri, WebVotingSettings::serviceNamespace());
    // The envelope's namespaces come from the runtime's table; ours is a setting.
    for (const Namespace *entry = namespaces; entry->id; ++entry)
        m_namespaces.push_back(*entry);
    // The table keeps the pointer of m_namespaceUri, so that string must not change from here on.
    // The copy above stops before the runtime's end entry, which is why a new one is added after
    // ours.
    m_namespaces.push_back(Namespace{m_variant.elementPrefix, m_namespaceUri.c_str(), nullptr, nullptr});
    m_namespaces.push_back(Namespace{nullptr, nullptr, nullptr, nullptr});
    // The context keeps a pointer into the vector; an entry added later could move the data and
    // leave it dangling.
    soap_set_namespaces(m_context.get(), m_namespaces.data());
}

// Comes at most once per object: from the constructor for a given password, or from the first call
// after the setting was read.
void VellumetSoapProtocol::warnWithoutPassword() const
{
    if (m_servicePassword.empty())
        qCWarning(tmq7Category) << "web-voting client: no service password in the protected store; the "
                                   "service will refuse the requests";
}

VellumetSoapProtocol::~VellumetSoapProtocol()
{
    // The proxy leaves the context to us; it goes first.
    m_proxy.reset();
}

std::string VellumetSoapProtocol::logText(const char *what) const
{
    // The %1 of the pattern becomes the variant's log name: with the name "A", "error GetUnivMAC
    // %1" gives "error GetUnivMAC A".
    return QString::fromLatin1(what).arg(QLatin1String(m_variant.logName)).toStdString();
}

void VellumetSoapProtocol::setDefaultCallLimitMs(int ms)
{
    g_defaultCallLimitMs = ms;
}

// Asked before each step of a call. It refuses when the call was aborted, cut, cancelled or is
// past a deadline, and otherwise sets the step's time-outs to what is left, at most two seconds.
// With 1.2 s left the wait becomes -1200000, in microseconds, and m_waitCut names the deadline;
// with 3 s left it stays at 2 and nothing is noted.
bool VellumetSoapProtocol::callMayGoOn(struct soap *context)
{
    if (m_aborted.load() || m_cutRequested.load() || (m_callScope && m_callScope->cancelled.load())) {
        // A wait shortened earlier is no longer the reason, so exchange() must not blame a
        // deadline for this end.
        m_waitCut = WaitCut::No;
        return false;
    }
    const auto now = std::chrono::steady_clock::now();
    // The instructor's action's deadline is one the calls share too.
    const std::chrono::steady_clock::time_point shared =
        std::min(std::chrono::steady_clock::time_point{std::chrono::steady_clock::duration(m_sharedDeadline.load())},
                 m_callerDeadline);
    // On a tie the call's own limit counts as the one that ran out.
    const bool sharedFirst = shared < m_deadline;
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>((sharedFirst ? shared : m_deadline) - now);
    if (left.count() <= 0) {
        (sharedFirst ? m_pastShared : m_overran) = true;
        return false;
    }
    // Negative time-outs are microseconds. A wait cut to a deadline that
    // times out ends the call at that deadline.
    const bool cut = left.count() < kTimeoutSeconds * 1000000;
    m_waitCut = !cut ? WaitCut::No : sharedFirst ? WaitCut::Shared : WaitCut::Own;
    const int wait = cut ? -int(left.count()) : kTimeoutSeconds;
    context->recv_timeout = wait;
    context->send_timeout = wait;
    context->connect_timeout = wait;
    return true;
}

int VellumetSoapProtocol::trackedOpen(struct soap *context, const char *endpoint, const char *host, int port)
{
    auto *self = static_cast<VellumetSoapProtocol *>(context->user);
    if (!self->callMayGoOn(context))
        return SOAP_INVALID_SOCKET;
    // Until this returns there is no descriptor to shut down, so connect_timeout bounds the
    // connection; trackSocket() then catches up on a cut that came meanwhile.
    const SOAP_SOCKET socket = self->m_open(context, endpoint, host, port);
    if (soap_valid_socket(socket))
        self->trackSocket(socket);
    return socket;
}

int VellumetSoapProtocol::trackedCloseSocket(struct soap *context, SOAP_SOCKET socket)
{
    auto *self = static_cast<VellumetSoapProtocol *>(context->user);
    // Forgetting and closing happen under one lock. Otherwise a cut could shut down a descriptor
    // number that was closed and given to another connection in between.
    std::lock_guard<std::mutex> lock(self->m_socketLock);
    if (self->m_socketInFlight == socket)
        self->m_socketInFlight = SOAP_INVALID_SOCKET;
    return self->m_closeSocket(context, socket);
}

int VellumetSoapProtocol::shutDownBothWays(struct soap *context, SOAP_SOCKET socket, int how)
{
    auto *self = static_cast<VellumetSoapProtocol *>(context->user);
    // The runtime's TLS close would wait up to five seconds for the
    // service's goodbye, outside any deadline; nothing more is read from a
    // connection that closes.
    return self->m_shutDown(context, socket, how == SOAP_SHUT_WR ? SOAP_SHUT_RDWR : how);
}

void VellumetSoapProtocol::trackSocket(SOAP_SOCKET socket)
{
    std::lock_guard<std::mutex> lock(m_socketLock);
    m_socketInFlight = socket;
    // A cut asked for before the socket was known.
    if (m_cutRequested.load() || m_aborted.load() || (m_callScope && m_callScope->cancelled.load()))
        ::shutdown(socket, SHUT_RDWR);
}

void VellumetSoapProtocol::cutCallInFlight()
{
    // The flag goes up before the lock is taken. If trackSocket() had the lock first, the socket
    // is seen here; if it comes later, it sees the flag. Either way the cut takes effect. The
    // socket is shut down and not closed, which wakes a blocked step but leaves the descriptor for
    // the runtime to close.
    m_cutRequested = true;
    std::lock_guard<std::mutex> lock(m_socketLock);
    if (soap_valid_socket(m_socketInFlight))
        ::shutdown(m_socketInFlight, SHUT_RDWR);
}

int VellumetSoapProtocol::tlsContextMade(struct soap *context)
{
    auto *self = static_cast<VellumetSoapProtocol *>(context->user);
    // The runtime's function goes first, as it may be what creates the TLS context that is then
    // watched.
    const int result = self->m_tlsAuth(context);
    self->watchHandshakes();
    return result;
}

void VellumetSoapProtocol::watchHandshakes()
{
    // Does nothing while there is no TLS context or when it is watched already, so it may be
    // called as often as needed.
    SSL_CTX *tls = m_context->ctx;
    if (!tls || SSL_CTX_get_ex_data(tls, protocolIndex()) == this)
        return;
    SSL_CTX_set_ex_data(tls, protocolIndex(), this);
    SSL_CTX_set_info_callback(tls, &VellumetSoapProtocol::handshakeInfo);
}

void VellumetSoapProtocol::handshakeInfo(const SSL *ssl, int where, int)
{
    // OpenSSL reports each state change here; only the start of a handshake matters, when the
    // connection has its BIOs but has not yet exchanged anything.
    if (!(where & SSL_CB_HANDSHAKE_START))
        return;
    auto *self = static_cast<VellumetSoapProtocol *>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), protocolIndex()));
    if (!self)
        return;
    // The runtime waits a tenth of a second at most between its tries, so
    // every deadline is seen within that.
    for (BIO *bio : {SSL_get_rbio(ssl), SSL_get_wbio(ssl)}) {
        // Reading and writing may share one BIO; setting the same hook on it twice changes
        // nothing.
        if (!bio)
            continue;
        BIO_set_callback_arg(bio, reinterpret_cast<char *>(self));
        BIO_set_callback_ex(bio, &VellumetSoapProtocol::handshakeIo);
    }
    const int socket = SSL_get_fd(ssl);
    if (socket >= 0)
        self->trackSocket(socket);
}

long VellumetSoapProtocol::handshakeIo(BIO *bio, int operation, const char *, size_t, int, long, int ret, size_t *)
{
    // OpenSSL calls this before and after an operation. The later call carries an extra return bit
    // and so matches neither value: only steps about to happen are checked.
    if (operation != BIO_CB_READ && operation != BIO_CB_WRITE)
        return ret;
    auto *self = reinterpret_cast<VellumetSoapProtocol *>(BIO_get_callback_arg(bio));
    if (!self || self->callMayGoOn(self->m_context.get()))
        return ret;
    // A failed step alone would be tried again at once: the read meets the
    // end of the stream instead, and the handshake fails.
    if (operation == BIO_CB_READ) {
        // The read itself is let through, since the positive ret allows it, and finds the stream
        // ended.
        const int socket = BIO_get_fd(bio, nullptr);
        if (socket >= 0)
            ::shutdown(socket, SHUT_RD);
        return ret;
    }
    // A negative return keeps the write from happening, and errno makes it look like a lost
    // connection and not like a step to retry.
    errno = ECONNRESET;
    return -1;
}

size_t VellumetSoapProtocol::boundedRecv(struct soap *context, char *buffer, size_t length)
{
    auto *self = static_cast<VellumetSoapProtocol *>(context->user);
    // Zero bytes is the end of the stream for the runtime, so a refused step ends the call like a
    // closed connection. Each piece of a reply passes here, which is how a slow trickle meets the
    // deadline.
    return self->callMayGoOn(context) ? self->m_recv(context, buffer, length) : 0;
}

int VellumetSoapProtocol::boundedSend(struct soap *context, const char *data, size_t length)
{
    auto *self = static_cast<VellumetSoapProtocol *>(context->user);
    return self->callMayGoOn(context) ? self->m_send(context, data, length) : SOAP_EOF;
}

void VellumetSoapProtocol::setCallsAborted(bool aborted)
{
    // Unlike a cut, which exchange() clears for each call, this stays in force for the calls that
    // follow until it is lowered. Lowering it does not revive a call already shut down.
    m_aborted = aborted;
    if (aborted) {
        std::lock_guard<std::mutex> lock(m_socketLock);
        if (soap_valid_socket(m_socketInFlight))
            ::shutdown(m_socketInFlight, SHUT_RDWR);
    }
}

VellumetSoapProtocol::Turn VellumetSoapProtocol::takeTurn()
{
    // Waits for the call lock and may return without it, which exchange() checks before it touches
    // anything the lock guards. Outside an instructor's action the wait has no end of its own.
    // Inside one it ends at the action's deadline or cancel, and the call in flight is cut part of
    // the way through.
    Turn turn(m_callLock, std::defer_lock);
    const std::shared_ptr<tallomir::WebCallDeadline::State> scope = tallomir::WebCallDeadline::current();
    if (!scope) {
        if (turn.try_lock())
            return turn;
        tallomir::requireServiceWaitBound("VellumetSoapProtocol::takeTurn");
        turn.lock();
        return turn;
    }
    // A free lock is taken even when the deadline has passed; exchange() then declines the call
    // and reports why.
    if (turn.try_lock())
        return turn;
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = scope->deadline;
    // The call in flight may go on for kYieldAfter or half of the time left, whichever is shorter:
    // with 3 s left, for at most 1.5 s. The other half remains for the action's own call. With no
    // time left the yield point is now.
    const auto yieldAt =
        deadline <= start ? start
                          : start + std::min<std::chrono::steady_clock::duration>(kYieldAfter, (deadline - start) / 2);
    bool cut = false;
    // Short slices, so that the action's cancel is seen.
    constexpr std::chrono::milliseconds kSlice{100};
    while (!scope->cancelled.load()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            break;
        // Again each slice: a call begun meanwhile gives way too.
        if (now >= yieldAt) {
            cut = true;
            cutCallInFlight();
        }
        // A slice of at most kSlice, waited as the time left on the wall
        // clock: the monotonic wait (pthread_mutex_clocklock) is a lock the
        // thread checks do not see, the wall-clock one they do; the slices
        // themselves are measured on the monotonic clock.
        const auto until = std::min({deadline, now + kSlice, cut ? deadline : yieldAt});
        if (turn.try_lock_until(std::chrono::system_clock::now() + (until - now)))
            break;
    }
    return turn;
}

void VellumetSoapProtocol::setCallsDeadline(std::chrono::steady_clock::time_point deadline)
{
    // Kept as a tick count in an atomic, because a running call reads it at each step without a
    // lock. A deadline set now therefore also bounds the call in flight, from its next step on.
    m_sharedDeadline = deadline.time_since_epoch().count();
}

std::optional<std::string> VellumetSoapProtocol::exchange(Turn &turn, Operation operation,
                                                          const std::vector<std::string> &children,
                                                          const char *failureLine)
{
    // The one road to the service. The children become the operation's elements in the order
    // given, and the failure line is a logText() pattern. An empty optional means that there was
    // no usable result and that the reason has been reported.
    if (!turn.owns_lock()) {
        // The instructor's action ran out (or was cancelled) while a call
        // in flight held the lock; nothing of the lock's is touched.
        const std::shared_ptr<tallomir::WebCallDeadline::State> scope = tallomir::WebCallDeadline::current();
        const bool cancelled = scope && scope->cancelled.load();
        const QString report = (cancelled ? QStringLiteral("%1: cancelled")
                                          : QStringLiteral("%1: given up at the deadline the calls share"))
                                   .arg(QLatin1String(webvotingsoap::operationName(operation)));
        TMQ7_DEBUG() << logText(failureLine).c_str();
        TMQ7_DEBUG().noquote() << report;
        if (!isPing(operation) && !cancelled)
            writeErrorLog(
                QtWarningMsg,
                QStringLiteral("web-voting service: %1: %2").arg(QString::fromStdString(logText(failureLine)), report));
        return std::nullopt;
    }
    struct soap *context = m_context.get();
    m_callScope = tallomir::WebCallDeadline::current();
    m_callerDeadline = m_callScope ? m_callScope->deadline : std::chrono::steady_clock::time_point::max();
    m_yielded = false;
    m_cutRequested = false;
    // Lets the action's side end this call from another thread, through the same cut that a
    // waiting caller uses.
    if (m_callScope) {
        std::lock_guard<std::mutex> lock(m_callScope->cutLock);
        m_callScope->cutCall = [this] { cutCallInFlight(); };
    }
    // From here on a return, and also an exception out of the proxy, undoes the action's hold.
    const AtCallEnd atEnd{this};
    // The previous reply's data lives until here.
    soap_destroy(context);
    // Nothing handed out earlier is lost by this, since results leave exchange() as strings of
    // their own.
    soap_end(context);
    m_lastFault.clear();
    m_overran = false;
    m_waitCut = WaitCut::No;
    const auto start = std::chrono::steady_clock::now();
    // The limit counts from here; the time spent waiting for the turn is not part of it.
    m_deadline = start + std::chrono::milliseconds(m_callLimitMs.load());
    // Decided before the connection: with a shared deadline that has just passed, the call is not
    // tried although its own limit is still whole.
    m_pastShared =
        start >=
        std::min(std::chrono::steady_clock::time_point{std::chrono::steady_clock::duration(m_sharedDeadline.load())},
                 m_callerDeadline);
    // The last steps of the previous call may have left shortened, negative waits behind.
    context->recv_timeout = kTimeoutSeconds;
    context->send_timeout = kTimeoutSeconds;
    context->connect_timeout = kTimeoutSeconds;
    if (m_variant.basicAuthorization) {
        // Read once at the first call and then kept, so a password stored later is not picked up
        // by this object.
        if (!m_passwordRead) {
            m_servicePassword = WebVotingSettings::servicePassword().toUtf8().toStdString();
            m_passwordRead = true;
            warnWithoutPassword();
        }
        // The context only borrows these strings; the pointers are taken back right after the
        // call.
        context->userid = m_serviceUser.c_str();
        context->passwd = m_servicePassword.c_str();
    } else {
        context->userid = nullptr;
        context->passwd = nullptr;
    }
    const std::string action = m_namespaceUri + webvotingsoap::operationName(operation);
    // While aborted, or past the shared deadline, not even a connection is tried.
    const bool cancelled = m_callScope && m_callScope->cancelled.load();
    // A call that is not tried gets an error reply without a result, so it takes the same way
    // through the reporting below as one that failed.
    const webvotingsoap::Reply reply = m_aborted.load() || m_pastShared || cancelled
                                           ? webvotingsoap::Reply{SOAP_EOF, false, std::string()}
                                           : m_proxy->call(operation, children, m_endpoint.c_str(), action.c_str());
    context->userid = nullptr;
    context->passwd = nullptr;
    // A reply without a fault but also without its result element counts as a failure.
    if (reply.error == SOAP_OK && reply.hasResult) {
        // After a success the same failure may be logged anew. A ping does not count: one that
        // succeeds between failing requests would have the same entry written again and again.
        if (!isPing(operation))
            m_lastLoggedFailure.clear();
        return reply.result;
    }

    TMQ7_DEBUG() << logText(failureLine).c_str();
    // The runtime reports a wait that was shortened to a deadline as a plain time-out; here it is
    // credited to the deadline that shortened it.
    if (m_waitCut == WaitCut::Own)
        m_overran = true;
    else if (m_waitCut == WaitCut::Shared)
        m_pastShared = true;
    m_yielded = m_cutRequested.load() && !m_aborted.load();
    const bool ownCancel = m_callScope && m_callScope->cancelled.load();
    QString report;
    // The order of the cases matters. An action's cancel also arrives as a cut, so it is asked
    // before m_yielded. An overrun comes before an abort: a service that used up the limit is
    // named even if a stop came as well.
    if (ownCancel) {
        report = QStringLiteral("%1: cancelled").arg(QLatin1String(webvotingsoap::operationName(operation)));
    } else if (m_yielded) {
        report = QStringLiteral("%1: cut short for a call of the instructor's that waited")
                     .arg(QLatin1String(webvotingsoap::operationName(operation)));
    } else if (m_overran) {
        report = QStringLiteral("%1: no whole reply within %2 ms")
                     .arg(QLatin1String(webvotingsoap::operationName(operation)))
                     .arg(m_callLimitMs.load());
    } else if (m_aborted.load()) {
        report = QStringLiteral("%1: aborted").arg(QLatin1String(webvotingsoap::operationName(operation)));
    } else if (m_pastShared) {
        report = QStringLiteral("%1: given up at the deadline the calls share")
                     .arg(QLatin1String(webvotingsoap::operationName(operation)));
    } else if (reply.error != SOAP_OK) {
        // Only a real fault of the exchange leaves a text for GetUnivMAC() to throw; after a cut
        // or a deadline m_lastFault stays empty.
        const char **text = soap_faultstring(context);
        if (text && *text)
            m_lastFault = *text;
        report = faultReport(context);
    } else {
        report =
            QStringLiteral("%1 reply without its result").arg(QLatin1String(webvotingsoap::operationName(operation)));
    }
    TMQ7_DEBUG().noquote() << report;
    if (isPing(operation)) {
        m_lastPingFailure = report.toStdString();
    } else if ((!m_overran && m_aborted.load()) || ownCancel) {
        // Our own stop cut the call short: no fault of the service's to log.
    } else {
        const QString entry =
            QStringLiteral("web-voting service: %1: %2").arg(QString::fromStdString(logText(failureLine)), report);
        // Only repeats in a row are held back: the same entry three times is written once, while
        // A, B, A gives three entries.
        if (entry != m_lastLoggedFailure)
            writeErrorLog(QtWarningMsg, entry);
        m_lastLoggedFailure = entry;
    }
    return std::nullopt;
}

bool VellumetSoapProtocol::pingWS()
{
    // The turn is held in the method and not in exchange(), so it also covers what is done with
    // the reply afterwards.
    Turn turn = takeTurn();
    const auto reply = exchange(turn, Operation::PingWS, {}, "error Ping WS (%1)");
    if (reply && m_variant.pingWsOkLine)
        TMQ7_DEBUG() << logText(m_variant.pingWsOkLine).c_str() << reply->c_str();
    // The reply's text is not judged: a result of whatever content means that the service
    // answered.
    return reply.has_value();
}

std::string VellumetSoapProtocol::lastPingFailure()
{
    // exchange() writes the text under this lock, so the caller waits here until a call in flight
    // has ended, with no deadline of its own.
    std::lock_guard<std::timed_mutex> lock(m_callLock);
    return m_lastPingFailure;
}

bool VellumetSoapProtocol::pingDB()
{
    Turn turn = takeTurn();
    const auto reply = exchange(turn, Operation::PingDB, {}, "error Ping DB (%1)");
    if (reply)
        TMQ7_DEBUG() << logText("Ping DB SOAP OK (%1)").c_str() << reply->c_str();
    return reply.has_value();
}

std::string VellumetSoapProtocol::registeredFor(const std::string &vellumetId)
{
    Turn turn = takeTurn();
    const auto reply = exchange(turn, Operation::GetRegisteredForClickerMAC, {base64Encode(vellumetId)},
                                "error GetRegisteredForClickerMAC %1");
    // Both directions are base64, but the failure text is plain and must not be decoded.
    return reply ? base64Decode(*reply) : std::string("Network error");
}

std::string VellumetSoapProtocol::GetUnivMAC(const std::string &zipCode)
{
    Turn turn = takeTurn();
    const auto reply = exchange(turn, Operation::GetUnivMAC, {base64Encode(zipCode)}, "error GetUnivMAC %1");
    if (reply)
        return base64Decode(*reply);
    // Depending on the variant a failure is thrown, which the facade turns into its own failure
    // text and a lost base, or comes back as an empty text that reports neither.
    if (m_variant.univThrows)
        throw VellumetException(m_lastFault);
    return std::string();
}

std::string VellumetSoapProtocol::fetchCourseList(std::string &email, std::string &password)
{
    Turn turn = takeTurn();
    const auto reply = exchange(turn, Operation::FetchCourseDetailsMAC, {email, password}, "error FetchCourseList %1");
    return reply ? base64Decode(*reply) : std::string("Network error");
}

std::string VellumetSoapProtocol::startSession(const WebServerCourse &course, std::string &email, std::string &password)
{
    Turn turn = takeTurn();
    const auto reply =
        exchange(turn, Operation::StartSessionMAC,
                 {email, password, base64Encode(webvotingpayload::courseDetail(course))}, "error StartSession %1");
    // A failure comes back as an empty text and not as an exception, so the facade does not take
    // it for a lost base.
    return reply ? base64Decode(*reply) : std::string();
}

std::string VellumetSoapProtocol::closeSession(const WebServerCourse &course, std::string &email, std::string &password)
{
    Turn turn = takeTurn();
    const auto reply =
        exchange(turn, Operation::EndSessionMAC,
                 {email, password, base64Encode(webvotingpayload::courseDetail(course))}, "error EndSession %1");
    return reply ? base64Decode(*reply) : std::string();
}

std::string VellumetSoapProtocol::startPolling(IVoteSessionMutators *poll, const BaseIdx &baseIdx,
                                               SessionsParameters *parameters)
{
    Turn turn = takeTurn();
    // Default parameters stand in for a null pointer, so the payload is built in either case.
    const SessionsParameters none;
    // Every poll is a full vote session; the interface hands over its mutating side.
    const auto *session = dynamic_cast<const IVoteSession *>(poll);
    // A null poll also fails the cast, and the question number is then -1.
    const int questionNumber = session ? session->getBaseQuestionNumber(baseIdx) : -1;
    const std::string text = webvotingpayload::pollDetails(parameters ? *parameters : none, questionNumber);
    TMQ7_DEBUG() << ("SessionDtl: " + text).c_str();
    const auto reply = exchange(turn, Operation::StartPollingMAC, {base64Encode(text)}, "error StartPolling %1");
    return reply ? base64Decode(*reply) : std::string();
}

std::string VellumetSoapProtocol::stopPolling(SessionsParameters *parameters)
{
    Turn turn = takeTurn();
    const SessionsParameters none;
    const std::string text = webvotingpayload::pollEnd(parameters ? *parameters : none);
    const auto reply = exchange(turn, Operation::EndPollingMAC, {base64Encode(text)}, "error EndPolling %1");
    return reply ? base64Decode(*reply) : std::string();
}

std::string VellumetSoapProtocol::fetchVotes(const std::string &sessionId, std::string &email, std::string &password)
{
    Turn turn = takeTurn();
    const auto reply =
        exchange(turn, Operation::FetchVotesMAC, {email, password, base64Encode(sessionId)}, "error fetchVotes %1");
    if (!reply)
        return std::string();
    // The variant decides whether votes arrive encoded. A failed fetch and an empty reply look the
    // same to the caller.
    return m_variant.decodeVotes ? base64Decode(*reply) : *reply;
}

std::string VellumetSoapProtocol::registerInstructorMAC(RegisterInstrParameters *parameters, std::string &email,
                                                        std::string &password)
{
    Turn turn = takeTurn();
    const RegisterInstrParameters none;
    const std::string text = webvotingpayload::registration(parameters ? *parameters : none);
    // Here the registration text comes first and the sign-in after it, the other way round than in
    // the session requests.
    const auto reply = exchange(turn, Operation::RegisterInstructorMAC, {base64Encode(text), email, password},
                                m_variant.registerFailureLine);
    return reply ? base64Decode(*reply) : std::string();
}

std::string VellumetSoapProtocol::deleteCourseOnService(std::string &courseName, std::string &email,
                                                        std::string &password, bool &succeeded)
{
    Turn turn = takeTurn();
    const auto reply = exchange(turn, Operation::DelCourseSrvMAC, {email, password, base64Encode(courseName)},
                                "error DelCourseSrvMAC %1");
    // Set on both outcomes, because the text alone cannot tell a failure from a service that
    // answered with nothing.
    succeeded = reply.has_value();
    if (!reply)
        return std::string();
    if (m_variant.logDeletedOk)
        TMQ7_DEBUG() << logText("DelCourseSrvMAC SOAP OK (%1)").c_str() << reply->c_str();
    return base64Decode(*reply);
}

std::string VellumetSoapProtocol::renameCourse(std::string &courseName, std::string &newName, std::string &email,
                                               std::string &password)
{
    Turn turn = takeTurn();
    // The old name has to come before the new one; both are sent as base64, the sign-in before
    // them.
    const auto reply =
        exchange(turn, Operation::RenCourseSrvMAC, {email, password, base64Encode(courseName), base64Encode(newName)},
                 "error RenCourseSrvMA %1");
    // An empty reply means "renamed" to the callers, so a failure must not look like one.
    if (!reply)
        return std::string("Network error");
    TMQ7_DEBUG() << logText("RenCourseSrvMA SOAP OK (%1)").c_str() << reply->c_str();
    return base64Decode(*reply);
}

std::string VellumetSoapProtocol::sendCorrectAnswer(const QString &, const VoteSessionID &, VornQuestion *, bool)
{
    std::lock_guard<std::timed_mutex> lock(m_callLock);
    return std::string();
}

std::string VellumetSoapProtocol::sendDeleteQuestion(VornQuestion *, ErrResp &)
{
    std::lock_guard<std::timed_mutex> lock(m_callLock);
    return std::string();
}

std::string VellumetSoapProtocol::sendDeleteSession(QUuid, ErrResp &)
{
    std::lock_guard<std::timed_mutex> lock(m_callLock);
    return std::string();
}
