#pragma once

#include "services/webvoting/iprotocolvellumet.h"
#include "services/webvoting/soap/webvotingsoapproxy.h"
#include "services/webvoting/webcalldeadline.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct soap;
struct Namespace;
struct bio_st;
struct ssl_st;

// The call course shared by the web-voting protocol objects: one gSOAP
// context and one generated proxy per object, every operation one request
// under the call lock. The variants differ in their proxy (element prefix),
// authorization, log texts and a few failure results.
class VellumetSoapProtocol : public IProtocolVellumet
{
public:
    struct Variant
    {
        const char *elementPrefix;
        std::unique_ptr<webvotingsoap::IClientProxy> (*makeProxy)(struct soap *);
        bool basicAuthorization;         // the service account on every request
        const char *logName;             // "Prod" or "Dev" in the log texts
        const char *pingWsOkLine;        // nullptr: no success line
        const char *registerFailureLine; // the other failure lines share one form
        bool univThrows;                 // a failed GetUnivMAC throws instead of returning ""
        bool decodeVotes;                // fetchVotes decodes its reply
        bool logDeletedOk;               // deleteCourse logs its success
    };

    ~VellumetSoapProtocol() override;
    VellumetSoapProtocol(const VellumetSoapProtocol &) = delete;
    VellumetSoapProtocol &operator=(const VellumetSoapProtocol &) = delete;

    bool pingWS() override;
    bool pingDB() override;
    std::string lastPingFailure() override;
    std::string GetUnivMAC(const std::string &zipCode) override;
    std::string fetchCourseList(std::string &email, std::string &password) override;
    std::string startSession(const WebServerCourse &course, std::string &email, std::string &password) override;
    std::string closeSession(const WebServerCourse &course, std::string &email, std::string &password) override;
    std::string startPolling(IVoteSessionMutators *poll, const BaseIdx &baseIdx,
                             SessionsParameters *parameters) override;
    std::string stopPolling(SessionsParameters *parameters) override;
    std::string fetchVotes(const std::string &sessionId, std::string &email, std::string &password) override;
    std::string registerInstructorMAC(RegisterInstrParameters *parameters, std::string &email,
                                      std::string &password) override;
    std::string renameCourse(std::string &courseName, std::string &newName, std::string &email,
                             std::string &password) override;
    std::string sendCorrectAnswer(const QString &answer, const VoteSessionID &pollId, VornQuestion *question,
                                  bool flag) override;
    std::string sendDeleteQuestion(VornQuestion *question, ErrResp &error) override;
    std::string sendDeleteSession(QUuid session, ErrResp &error) override;
    void setCallsAborted(bool aborted) override;
    void setCallsDeadline(std::chrono::steady_clock::time_point deadline) override;
    // Its socket shut down.
    void cutCallInFlight() override;
    int callLimitMs() const override { return m_callLimitMs.load(); }

    // The longest a whole call may take, connection to last byte; past it
    // the call fails as after a network error.
    void setCallLimitMs(int ms) { m_callLimitMs = ms; }
    // The limit of the objects made from now on (tallomir::kCloudReplyLimits;
    // tests lower it).
    static void setDefaultCallLimitMs(int ms);

    // While an instructor's call (one made inside a tallomir::WebCallDeadline)
    // waits for the call lock, the call in flight is cut once the wait has
    // lasted this long or half of the time the waiting call has left,
    // whichever is shorter, so the waiting call keeps the rest.
    static constexpr std::chrono::milliseconds kYieldAfter{1000};

protected:
    // Empty endpoint, namespace or user: the WebVotingSettings value. A
    // given service password is used as it is; without one (the subclasses'
    // default constructors) the protected store is read at the first call, so
    // a run that never calls the service never asks the keyring.
    VellumetSoapProtocol(const Variant &variant, const QString &endpoint, const QString &namespaceUri,
                         const QString &serviceUser, const std::optional<QString> &servicePassword);

    std::string registeredFor(const std::string &vellumetId);
    // succeeded: whether the reply carried its result.
    std::string deleteCourseOnService(std::string &courseName, std::string &email, std::string &password,
                                      bool &succeeded);

private:
    // One exchange under the caller's lock: the result child, or nothing when
    // the call failed. A failed ping keeps its fault report for
    // lastPingFailure(); any other failure goes to the error log, except a
    // repeat of the previous failure (a vote fetch retried while the service
    // is gone).
    using Turn = std::unique_lock<std::timed_mutex>;
    struct AtCallEnd;
    std::optional<std::string> exchange(Turn &turn, webvotingsoap::Operation operation,
                                        const std::vector<std::string> &children, const char *failureLine);
    // The call lock for one call. Inside an instructor's action the wait
    // ends at its deadline (then the turn is not owned), and the call in
    // flight is cut after kYieldAfter.
    Turn takeTurn();
    // The socket of the call in flight, known from its opening (or the start
    // of its TLS handshake) to its closing, so a cut never reaches a
    // descriptor reused after the close.
    static int trackedOpen(struct soap *context, const char *endpoint, const char *host, int port);
    static int trackedCloseSocket(struct soap *context, int socket);
    static int shutDownBothWays(struct soap *context, int socket, int how);
    void trackSocket(int socket);
    // The TLS handshake runs inside the runtime's connection, outside the
    // I/O hooks: its reads and writes are checked here.
    static void handshakeInfo(const struct ssl_st *ssl, int where, int ret);
    static int tlsContextMade(struct soap *context);
    void watchHandshakes();
    static long handshakeIo(struct bio_st *bio, int operation, const char *data, size_t length, int argi, long argl,
                            int ret, size_t *processed);
    void warnWithoutPassword() const;
    // The raw I/O of the context, run only while the call has time left and
    // is not aborted; each wait is cut to the time left.
    static size_t boundedRecv(struct soap *context, char *buffer, size_t length);
    static int boundedSend(struct soap *context, const char *data, size_t length);
    bool callMayGoOn(struct soap *context);
    // The log text with the variant's name in place of %1.
    std::string logText(const char *format) const;

    Variant m_variant;
    std::unique_ptr<struct soap, void (*)(struct soap *)> m_context;
    std::unique_ptr<webvotingsoap::IClientProxy> m_proxy;
    std::string m_serviceUser;
    std::string m_servicePassword;
    bool m_passwordRead = false; // under the call lock
    std::string m_endpoint;
    std::string m_namespaceUri;
    std::vector<Namespace> m_namespaces;
    std::string m_lastFault;
    std::string m_lastPingFailure;
    QString m_lastLoggedFailure; // empty after a call that succeeded
    std::timed_mutex m_callLock;

    size_t (*m_recv)(struct soap *, char *, size_t) = nullptr;
    int (*m_send)(struct soap *, const char *, size_t) = nullptr;
    int (*m_open)(struct soap *, const char *, const char *, int) = nullptr;
    int (*m_closeSocket)(struct soap *, int) = nullptr;
    int (*m_tlsAuth)(struct soap *) = nullptr;
    int (*m_shutDown)(struct soap *, int, int) = nullptr;
    std::mutex m_socketLock;
    int m_socketInFlight = -1; // under m_socketLock; -1: none
    // Set by a waiting instructor's call or the action's cancel: the call in
    // flight ends at its next step.
    std::atomic<bool> m_cutRequested{false};
    // The action of the call under the lock, and its deadline.
    std::shared_ptr<tallomir::WebCallDeadline::State> m_callScope;
    std::chrono::steady_clock::time_point m_callerDeadline = std::chrono::steady_clock::time_point::max();
    bool m_yielded = false; // the call was cut for a waiting instructor's call
    std::atomic<int> m_callLimitMs;
    std::atomic<bool> m_aborted{false};
    // setCallsDeadline's, as steady_clock ticks.
    std::atomic<std::chrono::steady_clock::rep> m_sharedDeadline{
        std::chrono::steady_clock::time_point::max().time_since_epoch().count()};
    std::chrono::steady_clock::time_point m_deadline; // of the call under the lock
    bool m_overran = false;                           // the call ran past its limit
    bool m_pastShared = false;                        // the call ran into setCallsDeadline's
    enum class WaitCut { No, Own, Shared };
    WaitCut m_waitCut = WaitCut::No; // the last wait granted ends at a deadline
};
