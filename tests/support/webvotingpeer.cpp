#include "webvotingpeer.h"

#include "WebVotingPeerSoapServiceSoapService.h"
#include "core/base64.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <mutex>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

// Per connection: the peer and the bytes read so far.
struct Connection
{
    // Lives on the stack of serveConnection() and is reached through the context's user pointer,
    // which is how the plain C callbacks and serve() find the peer.
    WebVotingPeer *peer = nullptr;
    // The context's own receive and send functions, which the two replacements below call to do
    // the real work.
    size_t (*frecv)(struct soap *, char *, size_t) = nullptr;
    int (*fsend)(struct soap *, const char *, size_t) = nullptr;
    QByteArray raw;
    // Holds the answer's text, because gSOAP writes out the result only after serve() has returned
    // a pointer to it.
    std::string reply;
    bool trickle = false; // the answer being sent goes out a byte a second
};

// Keeps a copy of what gSOAP reads, headers included, so that serve() can look at the request as
// it was sent. At the end of the stream or on a time-out n is 0 and nothing is added.
size_t recordingRecv(struct soap *context, char *buffer, size_t length)
{
    auto *connection = static_cast<Connection *>(context->user);
    const size_t n = connection->frecv(context, buffer, length);
    connection->raw.append(buffer, static_cast<int>(n));
    return n;
}

int tricklingSend(struct soap *context, const char *data, size_t length)
{
    auto *connection = static_cast<Connection *>(context->user);
    if (!connection->trickle)
        return connection->fsend(context, data, length);
    // Each byte arrives within about a second, so a client's time-out for a single read keeps
    // starting again; only a bound on the whole call ends the wait. SOAP_EOF on a stop breaks off
    // the sending.
    for (size_t i = 0; i < length; ++i) {
        if (!connection->peer->waitUnlessStopping(std::chrono::seconds(1)))
            return SOAP_EOF;
        const int sent = connection->fsend(context, data + i, 1);
        if (sent != SOAP_OK)
            return sent;
    }
    return SOAP_OK;
}

// The name must be given in lower case, since only the line's side is lowered. The first match
// wins, and a missing header gives an empty value just as an empty one does.
QByteArray headerValue(const QByteArray &raw, const QByteArray &name)
{
    const int end = raw.indexOf("\r\n\r\n");
    const QList<QByteArray> lines = raw.left(end < 0 ? raw.size() : end).split('\n');
    for (const QByteArray &line : lines) {
        // "Authorization: Basic abc\r" gives the name "authorization" and the value "Basic abc";
        // trimming also removes the CR that the split at LF leaves.
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name)
            return line.mid(colon + 1).trimmed();
    }
    return QByteArray();
}

// Finds the namespace the client really put on the operation's element, whatever prefix it used,
// as name() is the local name. The result is empty if the element is missing or the XML breaks off
// before it.
QString elementNamespace(const QByteArray &raw, const QString &operation)
{
    const int end = raw.indexOf("\r\n\r\n");
    QXmlStreamReader reader(raw.mid(end < 0 ? 0 : end + 4));
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == operation)
            return reader.namespaceUri().toString();
    }
    return QString();
}

// The generated service puts its own namespace table (with the placeholder
// URI) in place before every request; this one puts the peer's back.
class PeerService : public WebVotingPeerSoap::ServiceSoapService
{
public:
    PeerService(struct soap *context, const Namespace *table) : ServiceSoapService(context), m_table(table)
    {
        // While the base constructor runs, a virtual call cannot reach the override below, so the
        // table is set here as well.
        soap_set_namespaces(context, m_table);
    }

    void ServiceSoapService_init(soap_mode imode, soap_mode omode) override
    {
        // The base goes first; in the other order its own table would replace the peer's.
        ServiceSoapService::ServiceSoapService_init(imode, omode);
        soap_set_namespaces(soap, m_table);
    }

private:
    const Namespace *m_table;
};

} // namespace

WebVotingPeer::WebVotingPeer()
{
    m_valid = m_certificates.isValid();
}

WebVotingPeer::~WebVotingPeer()
{
    // The threads use this object's members, and destroying a std::thread that was not joined
    // would end the program.
    stop();
}

QString WebVotingPeer::caFile() const
{
    return m_certificates.caFile();
}

QString WebVotingPeer::keyFile(Certificate certificate) const
{
    const TestCertificates::Kind kind = certificate == Certificate::Good        ? TestCertificates::Kind::Good
                                        : certificate == Certificate::WrongHost ? TestCertificates::Kind::WrongHost
                                                                                : TestCertificates::Kind::Untrusted;
    // gSOAP's server context takes the private key and the certificate from a single PEM file,
    // hence the combined one.
    return m_certificates.keyAndCertificateFile(kind);
}

QString WebVotingPeer::endpointUrl() const
{
    // Uses the port that start() found, so ask for the address after start().
    return QStringLiteral("https://127.0.0.1:%1/webservice/webvoting.asmx").arg(m_port);
}

// Returns false if the certificates could not be made or the peer already runs. Port 0 lets the
// kernel choose; a given port allows a restart at the same address. On a failure m_listener stays
// null, so a later call may try again.
bool WebVotingPeer::start(quint16 port)
{
    if (!m_valid || m_listener)
        return false;
    // A client that gave up leaves a closed socket to write to.
    std::signal(SIGPIPE, SIG_IGN);
    soap_ssl_init();
    // Left true by an earlier stop(); without the reset the accept loop would end at once.
    m_stopping = false;
    // The table below keeps a pointer into m_uri, so the string must not change while the peer
    // runs.
    m_uri = namespaceUri().toStdString();
    m_namespaces = {
        {"SOAP-ENV", "http://www.w3.org/2003/05/soap-envelope", "http://schemas.xmlsoap.org/soap/envelope/", nullptr},
        {"SOAP-ENC", "http://www.w3.org/2003/05/soap-encoding", "http://schemas.xmlsoap.org/soap/encoding/", nullptr},
        {"xsi", "http://www.w3.org/2001/XMLSchema-instance", "http://www.w3.org/*/XMLSchema-instance", nullptr},
        {"xsd", "http://www.w3.org/2001/XMLSchema", "http://www.w3.org/*/XMLSchema", nullptr},
        {"WebVotingServiceGoTest1", m_uri.c_str(), nullptr, nullptr},
        {nullptr, nullptr, nullptr, nullptr},
    };
    struct soap *listener = soap_new();
    soap_set_namespaces(listener, m_namespaces.data());
    const QByteArray key = QFile::encodeName(keyFile(m_certificate));
    if (soap_ssl_server_context(listener, SOAP_SSL_NO_AUTHENTICATION, key.constData(), nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr) != SOAP_OK) {
        soap_print_fault(listener, stderr);
        soap_free(listener);
        return false;
    }
    // Lets a restarted peer bind its old port while connections of the earlier run are still in
    // TIME_WAIT.
    listener->bind_flags = SO_REUSEADDR;
    // gSOAP takes a negative time-out as microseconds and a positive one as seconds.
    listener->accept_timeout = -200000; // 0.2 s, so the loop sees stop()
    if (!soap_valid_socket(soap_bind(listener, "127.0.0.1", port, 16))) {
        soap_print_fault(listener, stderr);
        soap_free(listener);
        return false;
    }
    // Asks the socket for its port, which matters when port was 0.
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (getsockname(listener->master, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        soap_free(listener);
        return false;
    }
    m_port = ntohs(address.sin_port);
    // A set m_listener marks the peer as running for start() and stop(), and acceptLoop() uses it,
    // so it is stored before the thread starts.
    m_listener = listener;
    m_acceptThread = std::thread(&WebVotingPeer::acceptLoop, this);
    return true;
}

// Does nothing when the peer is not running, so it may be called before the destructor calls it
// again. It blocks until the connection threads are done.
void WebVotingPeer::stop()
{
    if (!m_listener)
        return;
    {
        // The flag changes under the mutex, so a waiter that has just checked it cannot miss the
        // notification.
        std::lock_guard<std::mutex> lock(m_stopMutex);
        m_stopping = true;
    }
    m_stopped.notify_all();
    // Joined first: after that nothing adds to m_connections, and the swap below catches all of
    // them.
    m_acceptThread.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard<std::mutex> lock(m_threadsMutex);
        connections.swap(m_connections);
    }
    for (std::thread &thread : connections)
        thread.join();
    // gSOAP's order: first the managed C++ objects, then the other data, then the context itself.
    soap_destroy(m_listener);
    soap_end(m_listener);
    soap_free(m_listener); // closes the listening socket
    m_listener = nullptr;
}

void WebVotingPeer::acceptLoop()
{
    while (!m_stopping) {
        if (!soap_valid_socket(soap_accept(m_listener))) {
            // A time-out lets the loop look at m_stopping; a real error must
            // not spin: a pause, which the stop ends.
            if (m_listener->errnum) {
                std::unique_lock<std::mutex> lock(m_stopMutex);
                m_stopped.wait_for(lock, std::chrono::milliseconds(10), [this] { return m_stopping.load(); });
            }
            continue;
        }
        // The copy takes the accepted socket into a context that the new thread has to itself,
        // while the listener goes on accepting.
        struct soap *connection = soap_copy(m_listener);
        if (!connection)
            continue;
        std::lock_guard<std::mutex> lock(m_threadsMutex);
        // A thread that has finished stays in the list until stop() joins it.
        m_connections.emplace_back(&WebVotingPeer::serveConnection, this, connection);
    }
}

void WebVotingPeer::serveConnection(struct soap *context)
{
    Connection connection;
    connection.peer = this;
    connection.frecv = context->frecv;
    connection.fsend = context->fsend;
    // Set before the callbacks are replaced, as both of them read it.
    context->user = &connection;
    context->frecv = &recordingRecv;
    context->fsend = &tricklingSend;
    context->recv_timeout = 5;
    context->send_timeout = 5;
    // Counted before the handshake, so a client that refuses the certificate is counted too.
    ++m_accepted;
    if (m_handshakeTrickle) {
        // A server hello's record header that announces 16 kB, then its
        // body a byte at a time: the client's handshake waits for all of it.
        const char header[] = {0x16, 0x03, 0x03, 0x40, 0x00};
        bool sent = ::send(context->socket, header, sizeof header, MSG_NOSIGNAL) == sizeof header;
        // 0x4000 is 16384 bytes; at one every 50 ms the record would take about 819 s. The loop
        // ends when the client closes or the peer stops.
        while (sent && waitUnlessStopping(std::chrono::milliseconds(50)))
            sent = ::send(context->socket, "\0", 1, MSG_NOSIGNAL) == 1;
    } else if (soap_ssl_accept(context) == SOAP_OK) {
        // The handshake has succeeded here, so the client can send its request but gets no answer.
        if (m_neverRead) {
            waitUnlessStopping(std::chrono::hours(1));
        } else {
            PeerService service(context, m_namespaces.data());
            service.serve();
        }
    }
    // Freed while connection is still in scope, as the context points to it.
    soap_destroy(context);
    soap_end(context);
    soap_free(context);
}

// Called by each generated operation on its connection's thread. It records the request, waits out
// the delay, checks the login and then sets result. The return value is gSOAP's: SOAP_OK sends
// result, 401 asks for a login, and other codes end the call as a fault or a broken connection.
int WebVotingPeer::serve(struct soap *context, const char *operation, const std::vector<const std::string *> &children,
                         std::string *&result)
{
    auto *connection = static_cast<Connection *>(context->user);
    Request request;
    request.operation = QString::fromLatin1(operation);
    for (const std::string *child : children) {
        // A missing child becomes an empty entry, so the others keep their positions in the list.
        const std::string text = child ? *child : std::string();
        request.children << QByteArray::fromStdString(text);
        request.decoded << QByteArray::fromStdString(base64Decode(text));
    }
    request.soapAction = context->action ? QByteArray(context->action) : QByteArray();
    request.raw = connection->raw;
    // A connection kept alive carries several requests; clearing lets the next one start with its
    // own bytes.
    connection->raw.clear();
    request.authorization = headerValue(request.raw, "authorization");
    request.namespaceUri = elementNamespace(request.raw, request.operation);

    // The previous request on this connection may have trickled its answer.
    connection->trickle = false;
    // fetch_add() returns the count before the addition: a second request that arrives while the
    // first is in its delay gets 1, which marks an overlap.
    if (m_active.fetch_add(1) > 0)
        m_overlap = true;
    Misbehaviour misbehaviour;
    Reply reply;
    int delayMs;
    bool expectAuthorization;
    {
        // Takes all settings in one go and lets the lock go before the waits, so the test and
        // other connections can go on during a delay.
        std::lock_guard<std::mutex> lock(m_mutex);
        // Recorded before the login is checked, so requests() also shows those answered with 401.
        m_requests << request;
        misbehaviour = m_operationMisbehaviours.value(request.operation, m_misbehaviour);
        QList<Reply> &queued = m_queuedReplies[request.operation];
        // Queued replies go first, oldest first, one for each request; once they are used up the
        // standing reply applies again.
        reply = queued.isEmpty() ? m_replies.value(request.operation) : queued.takeFirst();
        delayMs = m_operationDelays.value(request.operation, m_delayMs);
        expectAuthorization = m_expectAuthorization;
    }
    if (delayMs > 0)
        waitUnlessStopping(std::chrono::milliseconds(delayMs));
    // The request counts as active up to the end of its delay; the stalls below come after that
    // and mark no overlap.
    m_active.fetch_sub(1);

    // This works both ways: when a login is expected, name and password must both match; when none
    // is expected, a request that carries one is refused.
    const bool authorized = expectAuthorization ? (context->userid && context->passwd &&
                                                   serviceUser() == QString::fromUtf8(context->userid) &&
                                                   servicePassword() == QString::fromUtf8(context->passwd))
                                                : request.authorization.isEmpty();
    if (!authorized) {
        context->authrealm = "webvoting";
        return 401;
    }
    switch (misbehaviour) {
    case Misbehaviour::Fault:
        return soap_sender_fault(context, faultText().toUtf8().constData(), nullptr);
    case Misbehaviour::NoResult:
        result = nullptr;
        return SOAP_OK;
    // Here the result is present but empty, while NoResult leaves the pointer null.
    case Misbehaviour::EmptyResult:
        connection->reply.clear();
        break;
    case Misbehaviour::Stall:
        // Ends early when the peer stops, so a stalled connection does not hold up stop().
        waitUnlessStopping(std::chrono::hours(1));
        return SOAP_EOF;
    case Misbehaviour::StallAfterHeaders: {
        // The headers announce 100000 bytes of which none follow, so the client gets a good status
        // and then waits for the body.
        const char headers[] = "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\n"
                               "Content-Length: 100000\r\n\r\n";
        // The -1 leaves out the string's closing null byte.
        if (connection->fsend(context, headers, sizeof headers - 1) == SOAP_OK)
            waitUnlessStopping(std::chrono::hours(1));
        return SOAP_EOF;
    }
    case Misbehaviour::Trickle:
        // Takes effect after the return, when gSOAP sends the answer through tricklingSend(); the
        // HTTP headers trickle as well.
        connection->trickle = true;
        connection->reply = reply.raw ? reply.text.toStdString() : base64Encode(reply.text.toStdString());
        break;
    case Misbehaviour::None:
        // A normal reply is encoded here, so the text "ab" goes out as "YWI="; a raw one goes out
        // as it was given.
        connection->reply = reply.raw ? reply.text.toStdString() : base64Encode(reply.text.toStdString());
        break;
    }
    result = &connection->reply;
    return SOAP_OK;
}

// True when the whole pause has passed, false as soon as stop() is called, or at once if it
// already was.
bool WebVotingPeer::waitUnlessStopping(std::chrono::milliseconds pause)
{
    std::unique_lock<std::mutex> lock(m_stopMutex);
    return !m_stopped.wait_for(lock, pause, [this] { return m_stopping.load(); });
}

void WebVotingPeer::setReply(const QString &operation, const QByteArray &text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_replies.insert(operation, Reply{text, false});
}

// Stored without later encoding, so a test can send a result that is not valid base64.
void WebVotingPeer::setRawReply(const QString &operation, const QByteArray &result)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_replies.insert(operation, Reply{result, true});
}

// Adds to what is already queued. setReply() does not empty the queue, so these still come before
// the standing reply.
void WebVotingPeer::queueReplies(const QString &operation, const QList<QByteArray> &texts)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QList<Reply> &queued = m_queuedReplies[operation];
    for (const QByteArray &text : texts)
        queued << Reply{text, false};
}

void WebVotingPeer::setMisbehaviour(Misbehaviour misbehaviour)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_misbehaviour = misbehaviour;
    // The general setting wipes those for single operations, so set it first and the exceptions
    // after it.
    m_operationMisbehaviours.clear();
}

void WebVotingPeer::setMisbehaviour(const QString &operation, Misbehaviour misbehaviour)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_operationMisbehaviours.insert(operation, misbehaviour);
}

void WebVotingPeer::setDelay(int milliseconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Unlike the general misbehaviour, this leaves the delays of single operations in place.
    m_delayMs = milliseconds;
}

void WebVotingPeer::setDelay(const QString &operation, int milliseconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A value of 0 exempts the operation from the general delay.
    m_operationDelays.insert(operation, milliseconds);
}

void WebVotingPeer::setNeverRead(bool neverRead)
{
    // Looked at once for each connection, after its handshake, so one that is already being served
    // keeps going.
    m_neverRead = neverRead;
}

void WebVotingPeer::setHandshakeTrickle(bool trickle)
{
    // Looked at when a connection starts, before any TLS, and it takes precedence over
    // m_neverRead.
    m_handshakeTrickle = trickle;
}

void WebVotingPeer::setExpectAuthorization(bool expected)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_expectAuthorization = expected;
}

void WebVotingPeer::setCertificate(Certificate certificate)
{
    // start() loads the certificate, so a change on a running peer shows only after stop() and
    // another start().
    m_certificate = certificate;
}

QList<WebVotingPeer::Request> WebVotingPeer::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returns a copy made under the lock, which the test can go through while requests keep coming
    // in.
    return m_requests;
}

// Resets what was observed: requests, overlap mark and connection count. Replies, queues, delays
// and misbehaviours stay as set.
void WebVotingPeer::clearRequests()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.clear();
    m_overlap = false;
    m_accepted = 0;
}

// The generated service's operations, all answered by the peer.
namespace WebVotingPeerSoap {

namespace {
WebVotingPeer *peerOf(struct soap *context)
{
    // serveConnection() sets the user pointer before the service runs, so it is valid in every
    // operation.
    return static_cast<Connection *>(context->user)->peer;
}
} // namespace

// Defines one generated operation that hands its string parameters to serve(). The name as text,
// #Op, is the key that setReply(), setDelay() and the other setters must use. Without parameters
// the list is empty, and the cast to void keeps the unused request from causing a warning.
#define TM_PEER_OPERATION(Op, ...)                                                                                     \
    int ServiceSoapService::Op(_WebVotingServiceGoTest1__##Op *request,                                                \
                               _WebVotingServiceGoTest1__##Op##Response &response)                                     \
    {                                                                                                                  \
        (void)request;                                                                                                 \
        return peerOf(soap)->serve(soap, #Op, {__VA_ARGS__}, response.Op##Result);                                     \
    }

// The order of the parameters here is the order of Request::children and Request::decoded, so
// changing it changes what the tests see at each index.
TM_PEER_OPERATION(PingWS)
TM_PEER_OPERATION(PingDB)
TM_PEER_OPERATION(GetUnivMAC, &request->pVarZipCode)
TM_PEER_OPERATION(GetRegisteredForClickerMAC, &request->pVarClickerID)
TM_PEER_OPERATION(FetchCourseDetailsMAC, &request->pVarInstEmail, &request->pVarInstPwd)
TM_PEER_OPERATION(StartSessionMAC, &request->pVarInstEmail, &request->pVarInstPwd, &request->pVarCourseDtl)
TM_PEER_OPERATION(EndSessionMAC, &request->pVarInstEmail, &request->pVarInstPwd, &request->pVarCourseDtl)
TM_PEER_OPERATION(FetchVotesMAC, &request->pVarInstEmail, &request->pVarInstPwd, &request->pVarSessionId)
TM_PEER_OPERATION(StartPollingMAC, &request->pVarCourseDtl)
TM_PEER_OPERATION(EndPollingMAC, &request->pVarCourseDtl)
TM_PEER_OPERATION(DelCourseSrvMAC, &request->pVarInstEmail, &request->pVarPassword, &request->pVarCourseName)
TM_PEER_OPERATION(RenCourseSrvMAC, &request->pVarInstEmail, &request->pVarPassword, &request->pVarCourseName,
                  &request->pVarCourseNewName)
TM_PEER_OPERATION(RegisterInstructorMAC, &request->pVarCourseDtl, &request->pVarInstEmail, &request->pVarInstPwd)

#undef TM_PEER_OPERATION

} // namespace WebVotingPeerSoap
