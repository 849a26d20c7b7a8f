/*
 * Drives a web-voting client against a local TLS peer and checks both sides of each exchange: what
 * the peer received and what the caller got back. One peer serves the whole run. Each test sets
 * its reply, delay or misbehaviour, makes calls through a fresh client and then inspects the
 * recorded requests. Data rows hold the call itself as a function, so one test body can run many
 * operations. The peer's settings are shared state: init() resets the misbehaviour, delay and
 * request list before each row, and a test that swaps the certificate must put the good one back
 * itself.
 */
#include "driver/sessionsparameters.h"
#include "model/modeltesthelpers.h"
#include "model/votesession.h"
#include "services/webvoting/protocolvellumetgotest.h"
#include "services/webvoting/registerinstrparameters.h"
#include "services/webvoting/vellumetexception.h"
#include "services/webvoting/webvotingpayload.h"
#include "settings/tlssettings.h"
#include "testsupport.h"
#include "webvotingpeer.h"

#include <QLoggingCategory>
#include <QXmlStreamReader>
#include <QtTest>

#include <functional>
#include <future>
#include <memory>
#include <thread>

using namespace modeltest;
using Peer = WebVotingPeer;

namespace {

// The instructor's sign-in values arrive base64-encoded from the caller.
const std::string kEmail = "aW5zdEBzY2hvb2wuZWR1";
// Both sign-in values must reach the wire byte for byte as they stand here. Encoding them a second
// time would break the comparisons in operations() and wireForm().
const std::string kPassword = "cMKrk3GkCBzepaC+";

using Call = std::function<std::string(IProtocolVellumet &)>;

// Gives the expected form of the parameters the client encodes itself, over the UTF-8 bytes of the
// text. The sign-in values are not passed through it, since they are encoded already.
QByteArray b64(const std::string &text)
{
    return QByteArray::fromStdString(text).toBase64();
}

// The name and university hold an ampersand, angle brackets, quotes and non-ASCII letters, so a
// missing XML escape or a wrong text encoding shows up when the payload is read back.
WebServerCourse course()
{
    WebServerCourse c;
    c.courseName = QStringLiteral("Bio & <Chem> \"Ä\"");
    c.startTime = QStringLiteral("0800");
    c.endTime = QStringLiteral("0950");
    c.univName = QStringLiteral("Université Zürich");
    c.zip = QStringLiteral("8006");
    return c;
}

// An apostrophe joins the characters that need escaping here. Enabled and remote are texts, not
// booleans, and are expected on the wire with exactly this spelling.
RegisterInstrParameters registration()
{
    RegisterInstrParameters p;
    p.firstName = QStringLiteral("Zoë");
    p.middleName = QStringLiteral("Q");
    p.lastName = QStringLiteral("O'Brien & \"Sons\"");
    p.courseName = QStringLiteral("Physics <1>");
    p.startTime = QStringLiteral("000000");
    p.endTime = QStringLiteral("000000");
    p.univName = QStringLiteral("École & Co");
    p.zip = QStringLiteral("H3A 0G4");
    p.enabled = QStringLiteral("True");
    p.remote = QStringLiteral("False");
    return p;
}

// The controller's multiple-choice record: not anonymous, no timer.
SessionsParameters multipleChoice()
{
    SessionsParameters p;
    p.voteMode = IVoteConstants::MultipleChoice;
    p.questionName = QStringLiteral("Question 3");
    p.sessionPoints = p.partReq = p.perfPoints = p.correctPoints = p.partPoints = 1;
    // Reaches the wire as CapPoints=-1, so the minus sign must survive the formatting.
    p.capPoints = -1;
    p.timerMode = QStringLiteral("Up");
    p.timerSeconds = 0;
    p.sessionId = QStringLiteral("S-42");
    // Not the source of IdX in the poll details: that number comes from the VoteSession. With this
    // field at 3 and no matching poll, IdX is still -1.
    p.questionNumber = 3;
    return p;
}

// Bundles a VoteSession with the settings and events it is given pointers to. Members are
// destroyed in reverse order, so poll must stay declared last to go before the two objects it
// points to.
struct Poll
{
    explicit Poll(int questionNumber)
    {
        poll = std::make_unique<VoteSession>(1, IVoteConstants::MultipleChoice, false, false, 1, &events, &settings,
                                             nullptr, 0, 0, nullptr);
        // The number is filed under one base index. Poll(5) has number 5 for index 2, and a
        // request for index 3 finds none.
        poll->setBaseQuestionNumber(questionNumber, kBase);
    }
    static constexpr BaseIdx kBase = 2;
    TestCourseSettings settings;
    RecordingVoteEvents events;
    std::unique_ptr<VoteSession> poll;
};

// Attribute names and values of every element of an XML text, in order.
QStringList readBack(const std::string &text)
{
    // Flattens the document in reading order: a Session element with ID S-42 that holds a Poll
    // with IdX 3 becomes "Session", "ID=S-42", "Poll", "IdX=3". Nesting is lost, but element and
    // attribute order are kept, so comparing whole lists also checks the order.
    QStringList out;
    QXmlStreamReader reader(QByteArray::fromStdString(text));
    while (!reader.atEnd()) {
        // End tags and character data are skipped, so text between elements would not appear in
        // the result.
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        out << reader.name().toString();
        for (const QXmlStreamAttribute &a : reader.attributes())
            out << a.name() + QLatin1Char('=') + a.value();
    }
    // A parse error also ends the loop above. The extra entry keeps a document that breaks off
    // after the expected attributes from matching an exact list.
    if (reader.hasError())
        out << QStringLiteral("ERROR ") + reader.errorString();
    return out;
}

// Everything written through the message handler while it is installed.
struct LogCapture
{
    LogCapture()
    {
        // The list is static and outlives each capture, so lines from an earlier one have to be
        // dropped first.
        lines().clear();
        QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=true"));
        // The handler is a plain function pointer, so the lambda cannot capture this object. That
        // is why the lines are kept in a static list.
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
            // Each entry starts with the numeric message type: a warning, type 1, is stored as "1
            // text". The message is substituted last, so a percent sequence inside it is not taken
            // for a placeholder.
            lines() << QStringLiteral("%1 %2").arg(int(type)).arg(message);
        });
    }
    // Puts the former handler back, so messages after the capture, including the test output, take
    // their usual way again.
    ~LogCapture() { qInstallMessageHandler(previous); }
    static QStringList &lines()
    {
        static QStringList captured;
        return captured;
    }
    QString all() const { return lines().join(QLatin1Char('\n')); }
    int count(QtMsgType type) const
    {
        // The space after the number belongs to the prefix, so the match covers the whole type
        // number and not just its first digit.
        const QString prefix = QStringLiteral("%1 ").arg(int(type));
        return int(std::count_if(lines().cbegin(), lines().cend(),
                                 [&](const QString &line) { return line.startsWith(prefix); }));
    }
    QtMessageHandler previous;
};

} // namespace

// Lets QTest::addColumn and QFETCH keep a Call in a QVariant. The macro specialises a Qt template
// and has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Call)

class TstProtocolVellumetGoTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void operations_data();
    void operations();
    void wireForm();
    void serviceAccountOnEveryRequest();
    void pollDetailsOfAMultipleChoicePoll();
    void pollWithoutQuestionNumberSendsMinusOne();
    void timerAndPollTypeOnTheWire_data();
    void timerAndPollTypeOnTheWire();
    void textsReadBackWithEntitiesAndUtf8();
    void emptySessionIdIsSentEmpty();
    void unreachableService_data();
    void unreachableService();
    void failedExchanges_data();
    void failedExchanges();
    void getUnivMacThrowsTheFaultText();
    void failureReportsGoToTheErrorLog_data();
    void failureReportsGoToTheErrorLog();
    void badCertificateFailsThePing_data();
    void badCertificateFailsThePing();
    void emptyResultIsASuccess();
    void brokenBase64DecodesUpToTheForeignCharacter();
    void nextCallAfterAFailureGoesThrough();
    void callsNeverOverlap();
    void noOpsSendNothingAndWaitForTheLock();
    void debugLogHoldsRepliesButNoCredential();
    void missingServicePasswordIsReportedOnce();

private:
    std::unique_ptr<ProtocolVellumetGoTest> client(const QString &password = QString()) const;
    std::unique_ptr<Peer> m_peer;
    std::unique_ptr<tallomir::test::TempWorkFolder> m_folder; // takes the error log
    QString m_refusingEndpoint;                               // a port nothing listens on any more
};

void TstProtocolVellumetGoTest::initTestCase()
{
    // The peer has to exist before its CA file can be named in the environment, and the variable
    // is set before any client is built. cleanupTestCase() unsets it again.
    m_peer = std::make_unique<Peer>();
    QVERIFY(m_peer->isValid());
    qputenv(TlsSettings::environmentVariable(), QFile::encodeName(m_peer->caFile()));
    QVERIFY(m_peer->start());
    // Started only to be given an address. The local peer is destroyed when this function returns,
    // which leaves m_refusingEndpoint without a listener.
    Peer gone;
    QVERIFY(gone.start());
    m_refusingEndpoint = gone.endpointUrl();
}

void TstProtocolVellumetGoTest::init()
{
    // Assignment alone would build the new folder while the old one still exists and destroy the
    // old one last, so the old folder's clean-up would run on top of the new one's set-up.
    m_folder.reset(); // back to the first folder before the next one
    m_folder = std::make_unique<tallomir::test::TempWorkFolder>();
    // Qt Test calls init() before each data row too, so a delay or fault set by one row does not
    // reach the next. Replies are not reset here: a test that depends on a reply text sets it
    // itself.
    m_peer->setMisbehaviour(Peer::Misbehaviour::None);
    m_peer->setDelay(0);
    m_peer->clearRequests();
}

void TstProtocolVellumetGoTest::cleanupTestCase()
{
    m_peer.reset();
    qunsetenv(TlsSettings::environmentVariable());
}

// A null password selects the peer's own one, while an empty but non-null string is passed on as
// an empty password. The endpoint is read on each call, so a client made after the peer was
// restarted gets the current address.
std::unique_ptr<ProtocolVellumetGoTest> TstProtocolVellumetGoTest::client(const QString &password) const
{
    return std::make_unique<ProtocolVellumetGoTest>(m_peer->endpointUrl(), m_peer->namespaceUri(),
                                                    m_peer->serviceUser(),
                                                    password.isNull() ? m_peer->servicePassword() : password);
}

// Each row pairs a call with the operation name on the wire, the child elements as sent and the
// expected result. The wire names often differ from the method names: closeSession goes out as
// EndSessionMAC, for example. Ping results are turned into "true" or "false" so that one signature
// fits all rows.
void TstProtocolVellumetGoTest::operations_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QList<QByteArray>>("children");
    QTest::addColumn<QString>("result");

    const QByteArray email = QByteArray::fromStdString(kEmail);
    const QByteArray password = QByteArray::fromStdString(kPassword);
    // The expected payload comes from the same webvotingpayload functions, so these rows check its
    // place and encoding, not its content. The tests that use readBack() check the content.
    const QByteArray detail = b64(webvotingpayload::courseDetail(course()));
    const QString reply = QStringLiteral("<Reply>Grüße & more</Reply>");

    // The peer answers pings with the same Reply text as the other operations, so true means that
    // a result arrived, not that it said something particular.
    QTest::newRow("pingWS") << Call([](IProtocolVellumet &p) { return std::string(p.pingWS() ? "true" : "false"); })
                            << "PingWS" << QList<QByteArray>{} << "true";
    QTest::newRow("pingDB") << Call([](IProtocolVellumet &p) { return std::string(p.pingDB() ? "true" : "false"); })
                            << "PingDB" << QList<QByteArray>{} << "true";
    QTest::newRow("GetUnivMAC") << Call([](IProtocolVellumet &p) { return p.GetUnivMAC("K1A 0B1"); }) << "GetUnivMAC"
                                << QList<QByteArray>{b64("K1A 0B1")} << reply;
    QTest::newRow("getRegisteredForVellumetId")
        << Call([](IProtocolVellumet &p) { return p.getRegisteredForVellumetId("Wé-0042"); })
        << "GetRegisteredForClickerMAC" << QList<QByteArray>{b64("Wé-0042")} << reply;
    QTest::newRow("fetchCourseList") << Call([](IProtocolVellumet &p) {
        std::string e = kEmail, w = kPassword;
        return p.fetchCourseList(e, w);
    }) << "FetchCourseDetailsMAC" << QList<QByteArray>{email, password}
                                     << reply;
    QTest::newRow("startSession") << Call([](IProtocolVellumet &p) {
        std::string e = kEmail, w = kPassword;
        return p.startSession(course(), e, w);
    }) << "StartSessionMAC" << QList<QByteArray>{email, password, detail}
                                  << reply;
    QTest::newRow("closeSession") << Call([](IProtocolVellumet &p) {
        std::string e = kEmail, w = kPassword;
        return p.closeSession(course(), e, w);
    }) << "EndSessionMAC" << QList<QByteArray>{email, password, detail}
                                  << reply;
    // The expected 3 is the number the Poll helper files under kBase, so this row also checks that
    // the client looks it up with the base index it was given.
    QTest::newRow("startPolling") << Call([](IProtocolVellumet &p) {
        Poll poll(3);
        SessionsParameters parameters = multipleChoice();
        return p.startPolling(poll.poll.get(), Poll::kBase, &parameters);
    }) << "StartPollingMAC" << QList<QByteArray>{b64(webvotingpayload::pollDetails(multipleChoice(), 3))}
                                  << reply;
    QTest::newRow("stopPolling") << Call([](IProtocolVellumet &p) {
        SessionsParameters parameters = multipleChoice();
        return p.stopPolling(&parameters);
    }) << "EndPollingMAC" << QList<QByteArray>{b64(webvotingpayload::pollEnd(multipleChoice()))}
                                 << reply;
    QTest::newRow("fetchVotes") << Call([](IProtocolVellumet &p) {
        std::string e = kEmail, w = kPassword;
        return p.fetchVotes("Sé-7", e, w);
    }) << "FetchVotesMAC" << QList<QByteArray>{email, password, b64("Sé-7")}
                                << reply;
    // Here the details come first and the sign-in values after them, the reverse of the order used
    // by startSession and closeSession.
    QTest::newRow("registerInstructorMAC")
        << Call([](IProtocolVellumet &p) {
               std::string e = kEmail, w = kPassword;
               RegisterInstrParameters parameters = registration();
               return p.registerInstructorMAC(&parameters, e, w);
           })
        << "RegisterInstructorMAC"
        << QList<QByteArray>{b64(webvotingpayload::registration(registration())), email, password} << reply;
    QTest::newRow("deleteCourse") << Call([](IProtocolVellumet &p) {
        std::string name = "Bio ü", e = kEmail, w = kPassword;
        // Starts as false and is folded into the result, so a call that returns the right text
        // without setting the flag fails with "flag not set".
        bool succeeded = false;
        const std::string result = p.deleteCourse(name, e, w, succeeded);
        return succeeded ? result : std::string("flag not set");
    }) << "DelCourseSrvMAC" << QList<QByteArray>{email, password, b64("Bio ü")}
                                  << reply;
    QTest::newRow("renameCourse") << Call([](IProtocolVellumet &p) {
        std::string name = "Bio ü", newName = "Bio & Chem", e = kEmail, w = kPassword;
        return p.renameCourse(name, newName, e, w);
    }) << "RenCourseSrvMAC" << QList<QByteArray>{email, password, b64("Bio ü"), b64("Bio & Chem")}
                                  << reply;
}

// Each operation: one request with its children in order, its SOAP action,
// and the reply decoded.
void TstProtocolVellumetGoTest::operations()
{
    QFETCH(Call, call);
    QFETCH(QString, operation);
    QFETCH(QList<QByteArray>, children);
    QFETCH(QString, result);
    m_peer->setReply(operation, QStringLiteral("<Reply>Grüße & more</Reply>").toUtf8());

    const auto protocol = client();
    QCOMPARE(QString::fromStdString(call(*protocol)), result);

    const QList<Peer::Request> requests = m_peer->requests();
    // QCOMPARE returns from the test when it fails, so the indexing below is reached only with
    // exactly one request present.
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].operation, operation);
    QCOMPARE(requests[0].children, children);
    // The action is the namespace directly followed by the operation name, with nothing put
    // between them.
    QCOMPARE(requests[0].soapAction, (m_peer->namespaceUri() + operation).toUtf8());
    QCOMPARE(requests[0].namespaceUri, m_peer->namespaceUri());
}

// Works on the raw bytes, because a parsed request would hide the prefix, the whitespace and the
// place of the action. With SOAP 1.2 the action is a parameter of Content-Type and not a header of
// its own.
void TstProtocolVellumetGoTest::wireForm()
{
    std::string name = "A", newName = "B", e = kEmail, w = kPassword;
    client()->renameCourse(name, newName, e, w);
    // value(0) yields a default request when none arrived, so the checks below fail instead of
    // reading past the end of the list.
    const QByteArray raw = m_peer->requests().value(0).raw;
    QVERIFY(raw.contains("Content-Type: application/soap+xml; charset=utf-8; action=\"" +
                         m_peer->namespaceUri().toUtf8() + "RenCourseSrvMAC\""));
    QVERIFY(raw.contains("xmlns:WebVotingServiceGoTest1=\"" + m_peer->namespaceUri().toUtf8() + "\""));
    QVERIFY(raw.contains("\"http://www.w3.org/2003/05/soap-envelope\""));
    const QByteArray p = "WebVotingServiceGoTest1:";
    // One unbroken run of bytes: no whitespace between elements, a prefix on each tag and a fixed
    // parameter order. The names are encoded, so "A" must appear as QQ== and "B" as Qg==, while
    // email and password appear unchanged.
    const QByteArray body = "<" + p + "RenCourseSrvMAC><" + p + "pVarInstEmail>" + QByteArray::fromStdString(kEmail) +
                            "</" + p + "pVarInstEmail><" + p + "pVarPassword>" + QByteArray::fromStdString(kPassword) +
                            "</" + p + "pVarPassword><" + p + "pVarCourseName>" + b64("A") + "</" + p +
                            "pVarCourseName><" + p + "pVarCourseNewName>" + b64("B") + "</" + p +
                            "pVarCourseNewName></" + p + "RenCourseSrvMAC>";
    QVERIFY2(raw.contains(body), raw.constData());
}

void TstProtocolVellumetGoTest::serviceAccountOnEveryRequest()
{
    // Two pings through one client must give exactly two requests, both with the header. The
    // account is thus sent up front and not only after the service has asked for it.
    const auto protocol = client();
    QVERIFY(protocol->pingWS());
    QVERIFY(protocol->pingDB());
    const QByteArray expected =
        "Basic " + (m_peer->serviceUser() + QLatin1Char(':') + m_peer->servicePassword()).toUtf8().toBase64();
    const QList<Peer::Request> requests = m_peer->requests();
    QCOMPARE(requests.size(), 2);
    for (const Peer::Request &request : requests)
        QCOMPARE(request.authorization, expected);
}

void TstProtocolVellumetGoTest::pollDetailsOfAMultipleChoicePoll()
{
    Poll poll(3);
    SessionsParameters parameters = multipleChoice();
    client()->startPolling(poll.poll.get(), Poll::kBase, &parameters);
    const QList<Peer::Request> requests = m_peer->requests();
    QCOMPARE(requests.size(), 1);
    // The whole list is compared, so a moved, missing or added attribute fails the test. Question
    // text and correct choice are expected as a single space, not as empty strings, and the
    // anonymity flag in capitals.
    QCOMPARE(
        readBack(requests[0].decoded.value(0).toStdString()),
        QStringList({"Session", "ID=S-42", "Poll", "IdX=3", "QuestionName=Question 3", "SessionPoints=1", "PartReq=1",
                     "PerfPoints=1", "CorrectPoints=1", "PartPoints=1", "CapPoints=-1", "TimerMode=Up",
                     "TimerVal=00:00", "AnonPoll=FALSE", "QuestionText= ", "CorrectChoice= ", "PollType=0"}));
}

void TstProtocolVellumetGoTest::pollWithoutQuestionNumberSendsMinusOne()
{
    Poll other(5); // numbered for another base index only
    SessionsParameters parameters = multipleChoice();
    const auto protocol = client();
    // Poll::kBase + 1 is 3, while the number 5 was filed under 2, so the lookup finds nothing. The
    // next call has no poll at all. Both must send -1 and not fall back on the parameters'
    // questionNumber.
    protocol->startPolling(other.poll.get(), Poll::kBase + 1, &parameters);
    protocol->startPolling(nullptr, Poll::kBase, &parameters);
    const QList<Peer::Request> requests = m_peer->requests();
    QCOMPARE(requests.size(), 2);
    for (const Peer::Request &request : requests)
        QVERIFY(readBack(request.decoded.value(0).toStdString()).contains(QStringLiteral("IdX=-1")));
}

// Minutes are the seconds divided by 60 and are not carried into hours: 90 gives 01:30 and 6000
// gives 100:00, so the field can grow past five characters. Poll types do not follow the order of
// the vote modes: 103 maps to 2, 104 to 1 and 107 to 3, while 102, 105 and 106 share 0.
void TstProtocolVellumetGoTest::timerAndPollTypeOnTheWire_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("voteMode");
    QTest::addColumn<QString>("timerVal");
    QTest::addColumn<QString>("pollType");
    QTest::newRow("0 s, multiple choice") << 0 << 102 << "00:00"
                                          << "0";
    QTest::newRow("59 s, numeric") << 59 << 103 << "00:59"
                                   << "2";
    QTest::newRow("60 s, short answer") << 60 << 104 << "01:00"
                                        << "1";
    QTest::newRow("90 s, 105") << 90 << 105 << "01:30"
                               << "0";
    QTest::newRow("3599 s, self-paced") << 3599 << 106 << "59:59"
                                        << "0";
    QTest::newRow("6000 s, long answer") << 6000 << 107 << "100:00"
                                         << "3";
}

void TstProtocolVellumetGoTest::timerAndPollTypeOnTheWire()
{
    QFETCH(int, seconds);
    QFETCH(int, voteMode);
    QFETCH(QString, timerVal);
    QFETCH(QString, pollType);
    SessionsParameters parameters = multipleChoice();
    parameters.timerSeconds = seconds;
    parameters.voteMode = voteMode;
    // A null poll is enough here, as it affects IdX and not the two attributes under test.
    client()->startPolling(nullptr, 0, &parameters);
    const QStringList attributes = readBack(m_peer->requests().value(0).decoded.value(0).toStdString());
    QVERIFY2(attributes.contains(QStringLiteral("TimerVal=") + timerVal), qPrintable(attributes.join(' ')));
    QVERIFY2(attributes.contains(QStringLiteral("PollType=") + pollType), qPrintable(attributes.join(' ')));
}

void TstProtocolVellumetGoTest::textsReadBackWithEntitiesAndUtf8()
{
    const auto protocol = client();
    std::string e = kEmail, w = kPassword;
    protocol->startSession(course(), e, w);
    RegisterInstrParameters parameters = registration();
    protocol->registerInstructorMAC(&parameters, e, w);

    const QList<Peer::Request> requests = m_peer->requests();
    QCOMPARE(requests.size(), 2);
    const WebServerCourse c = course();
    // Index 2 is the course detail, after email and password. The XML reader resolves the
    // entities, so equality with the original strings shows that escaping and UTF-8 survive the
    // round trip. Enabled=True is not part of course(); the payload adds it.
    QCOMPARE(readBack(requests[0].decoded.value(2).toStdString()),
             QStringList({"Session", "Cd", "CourseName=" + c.courseName, "StartTime=" + c.startTime,
                          "EndTime=" + c.endTime, "UnivName=" + c.univName, "Zip=" + c.zip, "Enabled=True"}));
    const RegisterInstrParameters r = registration();
    // In a registration the details are the first child, hence index 0. The last name is expected
    // before the middle name, unlike the order in which registration() fills them.
    QCOMPARE(readBack(requests[1].decoded.value(0).toStdString()),
             QStringList({"InstCourseDetails", "InstHdr", "FirstName=" + r.firstName, "LastName=" + r.lastName,
                          "MiddleName=" + r.middleName, "Cd", "CourseName=" + r.courseName, "StartTime=" + r.startTime,
                          "EndTime=" + r.endTime, "UnivName=" + r.univName, "Zip=" + r.zip, "Enabled=" + r.enabled,
                          "Remote=" + r.remote}));
}

void TstProtocolVellumetGoTest::emptySessionIdIsSentEmpty()
{
    std::string e = kEmail, w = kPassword;
    client()->fetchVotes(std::string(), e, w);
    const Peer::Request request = m_peer->requests().value(0);
    // An empty id must not drop its element: the service still gets three children, the third of
    // them empty.
    QCOMPARE(request.children.size(), 3);
    QVERIFY(request.children[2].isEmpty());
    QVERIFY(request.raw.contains("WebVotingServiceGoTest1:pVarSessionId"));
}

// Records how each operation tells its caller about a failure. Pings return false, GetUnivMAC
// throws, and getRegisteredForVellumetId, fetchCourseList and renameCourse return "Network error".
// The others return an empty string, and deleteCourse also clears its flag. Callers can depend on
// these differences, so a change to one row is a change of behaviour.
void TstProtocolVellumetGoTest::unreachableService_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("failure");
    QTest::newRow("pingWS") << Call([](IProtocolVellumet &p) { return std::string(p.pingWS() ? "true" : "false"); })
                            << "false";
    QTest::newRow("pingDB") << Call([](IProtocolVellumet &p) { return std::string(p.pingDB() ? "true" : "false"); })
                            << "false";
    QTest::newRow("GetUnivMAC") << Call([](IProtocolVellumet &p) {
        // The exception is turned into a text so that this row fits the common signature. Only a
        // VellumetException counts; another type would escape and not match.
        try {
            return p.GetUnivMAC("02139");
        } catch (const VellumetException &) {
            return std::string("thrown");
        }
    }) << "thrown";
    QTest::newRow("getRegisteredForVellumetId")
        << Call([](IProtocolVellumet &p) { return p.getRegisteredForVellumetId("W1"); }) << "Network error";
    QTest::newRow("fetchCourseList") << Call([](IProtocolVellumet &p) {
        std::string e = kEmail, w = kPassword;
        return p.fetchCourseList(e, w);
    }) << "Network error";
    QTest::newRow("startSession") << Call([](IProtocolVellumet &p) {
        std::string e = kEmail, w = kPassword;
        return p.startSession(course(), e, w);
    }) << "";
    QTest::newRow("closeSession") << Call([](IProtocolVellumet &p) {
        std::string e = kEmail, w = kPassword;
        return p.closeSession(course(), e, w);
    }) << "";
    QTest::newRow("startPolling") << Call([](IProtocolVellumet &p) {
        SessionsParameters parameters = multipleChoice();
        return p.startPolling(nullptr, 0, &parameters);
    }) << "";
    QTest::newRow("stopPolling") << Call([](IProtocolVellumet &p) {
        SessionsParameters parameters = multipleChoice();
        return p.stopPolling(&parameters);
    }) << "";
    QTest::newRow("fetchVotes") << Call([](IProtocolVellumet &p) {
        std::string e = kEmail, w = kPassword;
        return p.fetchVotes("S", e, w);
    }) << "";
    QTest::newRow("registerInstructorMAC") << Call([](IProtocolVellumet &p) {
        std::string e = kEmail, w = kPassword;
        RegisterInstrParameters parameters = registration();
        return p.registerInstructorMAC(&parameters, e, w);
    }) << "";
    QTest::newRow("deleteCourse") << Call([](IProtocolVellumet &p) {
        std::string name = "C", e = kEmail, w = kPassword;
        // Starts as true, the opposite of the success row, so "|false" proves that the failed call
        // cleared the flag itself.
        bool succeeded = true;
        const std::string result = p.deleteCourse(name, e, w, succeeded);
        return result + (succeeded ? "|true" : "|false");
    }) << "|false";
    QTest::newRow("renameCourse") << Call([](IProtocolVellumet &p) {
        std::string name = "C", newName = "D", e = kEmail, w = kPassword;
        return p.renameCourse(name, newName, e, w);
    }) << "Network error";
}

// The peer is stopped: its port refuses every connection.
void TstProtocolVellumetGoTest::unreachableService()
{
    QFETCH(Call, call);
    QFETCH(QString, failure);
    // Built directly because client() takes its endpoint from the running peer. Namespace and
    // account stay the same, so the address is the only difference from a working client.
    ProtocolVellumetGoTest protocol(m_refusingEndpoint, m_peer->namespaceUri(), m_peer->serviceUser(),
                                    m_peer->servicePassword());
    QCOMPARE(QString::fromStdString(call(protocol)), failure);
}

// Here the connection succeeds and the exchange itself goes wrong: a late answer, a SOAP fault or
// a reply without its result element. The results must match those for an unreachable service, so
// callers need not tell the cases apart.
void TstProtocolVellumetGoTest::failedExchanges_data()
{
    QTest::addColumn<int>("misbehaviour");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("failure");
    const Call ping = [](IProtocolVellumet &p) { return std::string(p.pingWS() ? "true" : "false"); };
    const Call courses = [](IProtocolVellumet &p) {
        std::string e = kEmail, w = kPassword;
        return p.fetchCourseList(e, w);
    };
    const Call start = [](IProtocolVellumet &p) {
        std::string e = kEmail, w = kPassword;
        return p.startSession(course(), e, w);
    };
    // The enumerators travel through the table as int, which needs no metatype declaration, and
    // failedExchanges() casts them back.
    const int none = int(Peer::Misbehaviour::None);
    const int fault = int(Peer::Misbehaviour::Fault);
    const int noResult = int(Peer::Misbehaviour::NoResult);
    // The stalled peer answers after 3 s, past the 2 s receive time-out.
    QTest::newRow("stall, pingWS") << none << 3000 << ping << "false";
    QTest::newRow("stall, getRegisteredForVellumetId")
        << none << 3000 << Call([](IProtocolVellumet &p) { return p.getRegisteredForVellumetId("W1"); })
        << "Network error";
    QTest::newRow("fault, pingWS") << fault << 0 << ping << "false";
    QTest::newRow("fault, fetchCourseList") << fault << 0 << courses << "Network error";
    QTest::newRow("no result, pingWS") << noResult << 0 << ping << "false";
    QTest::newRow("no result, fetchCourseList") << noResult << 0 << courses << "Network error";
    QTest::newRow("no result, startSession") << noResult << 0 << start << "";
}

void TstProtocolVellumetGoTest::failedExchanges()
{
    QFETCH(int, misbehaviour);
    QFETCH(int, delayMs);
    QFETCH(Call, call);
    QFETCH(QString, failure);
    // Proper replies are in place for the non-ping calls. If the client waited out the 3 s delay,
    // it would return one of these texts and the row would fail.
    m_peer->setReply(QStringLiteral("GetRegisteredForClickerMAC"), "<Student/>");
    m_peer->setReply(QStringLiteral("FetchCourseDetailsMAC"), "<Courses/>");
    m_peer->setReply(QStringLiteral("StartSessionMAC"), "<Session ID=\"1\"/>");
    m_peer->setMisbehaviour(Peer::Misbehaviour(misbehaviour));
    m_peer->setDelay(delayMs);
    const auto protocol = client();
    QCOMPARE(QString::fromStdString(call(*protocol)), failure);
    // One request means the client did not send the failed call again by itself.
    QCOMPARE(m_peer->requests().size(), 1);
}

void TstProtocolVellumetGoTest::failureReportsGoToTheErrorLog_data()
{
    QTest::addColumn<int>("misbehaviour");
    QTest::addColumn<QString>("report");
    QTest::newRow("fault") << int(Peer::Misbehaviour::Fault) << Peer::faultText();
    QTest::newRow("no result") << int(Peer::Misbehaviour::NoResult)
                               << QStringLiteral("FetchCourseDetailsMAC reply without its result");
}

// Nothing on standard error. A failed call leaves one warning, also when it
// is retried; after a success the next failure is logged again. A failed
// ping is left to its caller.
void TstProtocolVellumetGoTest::failureReportsGoToTheErrorLog()
{
    QFETCH(int, misbehaviour);
    QFETCH(QString, report);
    m_peer->setReply(QStringLiteral("FetchCourseDetailsMAC"), "<Courses/>");
    const auto protocol = client();
    const auto courses = [&] {
        std::string e = kEmail, w = kPassword;
        return protocol->fetchCourseList(e, w);
    };
    const QString stderrFile = m_folder->filePath(QStringLiteral("stderr.txt"));
    // Installed before the first failing call, so whatever the client writes to standard error
    // lands in a file that must turn out empty.
    tallomir::test::StandardErrorToFile redirected(stderrFile);

    m_peer->setMisbehaviour(Peer::Misbehaviour(misbehaviour));
    QVERIFY(!protocol->pingWS());
    QCOMPARE(tallomir::test::errorLogEntries(), QStringList());
    // The ping leaves nothing in the error log, so lastPingFailure() is where its caller finds the
    // reason. The text is compared for the fault case only.
    if (misbehaviour == int(Peer::Misbehaviour::Fault))
        QVERIFY2(QString::fromStdString(protocol->lastPingFailure()).contains(report),
                 protocol->lastPingFailure().c_str());
    // Two equal failures in a row must share one log entry. The success that follows ends the
    // series, so the failure after it makes the second entry.
    QCOMPARE(courses(), std::string("Network error"));
    QCOMPARE(courses(), std::string("Network error"));
    m_peer->setMisbehaviour(Peer::Misbehaviour::None);
    QCOMPARE(courses(), std::string("<Courses/>"));
    m_peer->setMisbehaviour(Peer::Misbehaviour(misbehaviour));
    QCOMPARE(courses(), std::string("Network error"));
    redirected.restore();

    QCOMPARE(tallomir::test::readAll(stderrFile), QByteArray());
    const QStringList entries = tallomir::test::errorLogEntries();
    QCOMPARE(entries.size(), 2);
    for (const QString &entry : entries) {
        // The entry names the call as FetchCourseList, while the report for a missing result names
        // the wire operation, FetchCourseDetailsMAC.
        QVERIFY2(entry.startsWith(QLatin1String("Warning: web-voting service: error FetchCourseList ")),
                 qPrintable(entry));
        QVERIFY2(entry.contains(report), qPrintable(entry));
    }
    // One ping and four course calls. The repeated failure was therefore really sent again and
    // only its log entry was held back.
    QCOMPARE(m_peer->requests().size(), 5);
}

void TstProtocolVellumetGoTest::getUnivMacThrowsTheFaultText()
{
    const auto protocol = client();
    m_peer->setMisbehaviour(Peer::Misbehaviour::Fault);
    // The marker separates a call that did not throw from one that threw with an empty message.
    // The second half needs this, because there an empty message is the expected outcome.
    QString message = QStringLiteral("not thrown");
    try {
        protocol->GetUnivMAC("02139");
    } catch (const VellumetException &e) {
        message = QString::fromUtf8(e.what());
    }
    QCOMPARE(message, Peer::faultText());

    m_peer->setMisbehaviour(Peer::Misbehaviour::NoResult);
    message = QStringLiteral("not thrown");
    try {
        protocol->GetUnivMAC("02139");
    } catch (const VellumetException &e) {
        message = QString::fromUtf8(e.what());
    }
    QCOMPARE(message, QString());
}

void TstProtocolVellumetGoTest::badCertificateFailsThePing_data()
{
    QTest::addColumn<int>("certificate");
    QTest::newRow("issued for another host") << int(Peer::Certificate::WrongHost);
    QTest::newRow("self-signed") << int(Peer::Certificate::Untrusted);
}

void TstProtocolVellumetGoTest::badCertificateFailsThePing()
{
    QFETCH(int, certificate);
    m_peer->stop();
    m_peer->setCertificate(Peer::Certificate(certificate));
    QVERIFY(m_peer->start());
    // The result is only stored here and checked once the good certificate is back. A failing
    // QVERIFY leaves the function at once and would hand the wrong certificate to the tests that
    // follow.
    const bool pinged = client()->pingWS();
    m_peer->stop();
    m_peer->setCertificate(Peer::Certificate::Good);
    QVERIFY(m_peer->start());
    QVERIFY(!pinged);
    // The refusal has to come during the TLS handshake, before a request with the service account
    // in its header reaches the peer.
    QVERIFY(m_peer->requests().isEmpty());
    // The same call succeeds with the good certificate, which ties the failure above to the
    // certificate and not to the restart.
    QVERIFY(client()->pingWS());
}

void TstProtocolVellumetGoTest::emptyResultIsASuccess()
{
    // A result element that is present but empty counts as an answer, unlike the NoResult case,
    // where the element is missing and the call fails.
    m_peer->setMisbehaviour(Peer::Misbehaviour::EmptyResult);
    const auto protocol = client();
    QVERIFY(protocol->pingWS());
    std::string name = "C", e = kEmail, w = kPassword;
    QCOMPARE(protocol->fetchCourseList(e, w), std::string());
    // deleteCourse returns an empty string on failure as well, so the flag is the only thing that
    // tells the two outcomes apart.
    bool succeeded = false;
    QCOMPARE(protocol->deleteCourse(name, e, w, succeeded), std::string());
    QVERIFY(succeeded);
}

void TstProtocolVellumetGoTest::brokenBase64DecodesUpToTheForeignCharacter()
{
    // The line break after the first eight characters is not in the base64 alphabet. Decoding
    // stops there and keeps "Hello "; a decoder that skipped foreign characters would return the
    // second group too.
    m_peer->setRawReply(QStringLiteral("FetchVotesMAC"), "SGVsbG8g\nV29ybGQ=");
    std::string e = kEmail, w = kPassword;
    QCOMPARE(client()->fetchVotes("S", e, w), std::string("Hello "));
}

void TstProtocolVellumetGoTest::nextCallAfterAFailureGoesThrough()
{
    // One client makes both calls on purpose: a new one would hide a connection or error state
    // left behind by the fault.
    const auto protocol = client();
    m_peer->setMisbehaviour(Peer::Misbehaviour::Fault);
    QVERIFY(!protocol->pingWS());
    m_peer->setMisbehaviour(Peer::Misbehaviour::None);
    QVERIFY(protocol->pingWS());
}

void TstProtocolVellumetGoTest::callsNeverOverlap()
{
    // Keeps each request open long enough for a second one to arrive during it, so missing
    // serialisation would be seen by the peer.
    m_peer->setDelay(150);
    auto calls = [](IProtocolVellumet *p) {
        for (int i = 0; i < 3; ++i)
            p->pingDB();
    };
    {
        const auto one = client();
        std::thread first(calls, one.get());
        std::thread second(calls, one.get());
        // Both threads are joined before any check. A failing check returns early, and destroying
        // a std::thread that is still joinable terminates the program.
        first.join();
        second.join();
    }
    QCOMPARE(m_peer->requests().size(), 6);
    QVERIFY(!m_peer->sawOverlap());

    // Two objects do overlap at the peer: the check can see it.
    m_peer->clearRequests();
    // Calls are serialised per client object, not across the process. Code that needs strict order
    // at the service must therefore share one client.
    const auto a = client();
    const auto b = client();
    std::thread first(calls, a.get());
    std::thread second(calls, b.get());
    first.join();
    second.join();
    QVERIFY(m_peer->sawOverlap());
}

void TstProtocolVellumetGoTest::noOpsSendNothingAndWaitForTheLock()
{
    m_peer->setDelay(800);
    const auto protocol = client();
    ErrResp error;
    // Filled with recognisable values, so the checks at the end can show that the operations left
    // the caller's error object alone.
    error.errorCode = 5;
    error.errorText = QStringLiteral("kept");
    const QList<std::function<std::string()>> noOps = {
        [&] { return protocol->sendCorrectAnswer(QStringLiteral("A"), 1, nullptr, true); },
        [&] { return protocol->sendDeleteQuestion(nullptr, error); },
        [&] { return protocol->sendDeleteSession(QUuid::createUuid(), error); },
    };
    for (const auto &noOp : noOps) {
        m_peer->clearRequests();
        // The futures from std::async wait in their destructors. If a check returns early, the
        // tasks still finish before the client and error object they refer to are destroyed.
        auto ping = std::async(std::launch::async, [&] { return protocol->pingWS(); });
        QTRY_COMPARE(m_peer->requests().size(), 1); // the ping holds the lock for 0.8 s more
        auto waiting = std::async(std::launch::async, noOp);
        // 200 ms is well inside the 800 ms for which the ping is held, so a timeout here means the
        // no-op is blocked and not just slow to start.
        QCOMPARE(waiting.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
        QVERIFY(ping.get());
        QCOMPARE(waiting.get(), std::string());
        // The ping is still the only request, so the no-op waited its turn and then returned an
        // empty string without contacting the peer.
        QCOMPARE(m_peer->requests().size(), 1);
    }
    QCOMPARE(error.errorCode, 5);
    QCOMPARE(error.errorText, QStringLiteral("kept"));
}

void TstProtocolVellumetGoTest::debugLogHoldsRepliesButNoCredential()
{
    m_peer->setReply(QStringLiteral("PingDB"), "database fine");
    LogCapture log;
    {
        // The inner block destroys the client before the log is read, so messages written during
        // its destruction are searched as well.
        const auto protocol = client();
        QVERIFY(protocol->pingDB());
        Poll poll(3);
        SessionsParameters parameters = multipleChoice();
        protocol->startPolling(poll.poll.get(), Poll::kBase, &parameters);
        std::string name = "C", newName = "D", e = kEmail, w = kPassword;
        protocol->fetchCourseList(e, w);
        protocol->renameCourse(name, newName, e, w);
        // The remaining calls fail, because error paths write their own messages and could reveal
        // sign-in values that the success paths do not.
        m_peer->setMisbehaviour(Peer::Misbehaviour::Fault);
        protocol->fetchVotes("S", e, w);
        RegisterInstrParameters registrationParameters = registration();
        protocol->registerInstructorMAC(&registrationParameters, e, w);
    }
    const QString all = log.all();
    // The poll details are logged readable, before they are encoded, with the session id and the
    // number taken from the poll.
    QVERIFY2(all.contains(QStringLiteral("SessionDtl: <Session ID=\"S-42\"><Poll IdX=\"3\"")), qPrintable(all));
    QVERIFY(all.contains(QString::fromLatin1(b64("database fine")))); // as received
    QVERIFY(all.contains(QStringLiteral("error fetchVotes Prod")));
    const QString account = m_peer->serviceUser() + QLatin1Char(':') + m_peer->servicePassword();
    // Each secret is looked for in the forms it could take: the service password alone and as the
    // encoded user and password pair of the header, the instructor's values both encoded and
    // decoded.
    for (const QString &secret : {m_peer->servicePassword(), QString::fromLatin1(account.toUtf8().toBase64()),
                                  QString::fromStdString(kPassword), QString::fromStdString(kEmail),
                                  QString::fromUtf8(QByteArray::fromBase64(QByteArray::fromStdString(kPassword))),
                                  QString::fromUtf8(QByteArray::fromBase64(QByteArray::fromStdString(kEmail)))})
        QVERIFY2(!all.contains(secret), qPrintable(secret));
}

void TstProtocolVellumetGoTest::missingServicePasswordIsReportedOnce()
{
    LogCapture log;
    // The empty literal is not null, so client() passes it on instead of putting in the peer's
    // password.
    const auto protocol = client(QStringLiteral(""));
    QVERIFY(!protocol->pingWS());
    QVERIFY(!protocol->pingDB());
    // Two calls but one warning: the report is made once per client, not per request. Failed pings
    // do not add warnings of their own.
    QCOMPARE(log.count(QtWarningMsg), 1);
    // The requests went out with the account's name and an empty password.
    const QList<Peer::Request> requests = m_peer->requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[0].authorization, "Basic " + (m_peer->serviceUser() + QLatin1Char(':')).toUtf8().toBase64());
}

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp and not in a header.
QTEST_GUILESS_MAIN(TstProtocolVellumetGoTest)
#include "tst_protocolvellumetgotest.moc"
