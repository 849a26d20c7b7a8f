/*
 * Drives HttpCommunication against a scripted HTTPS peer and checks the returned status text, the
 * body, what the peer received and what landed in errorlog.txt. A call without a connector waits
 * and returns the reason phrase, such as "OK". A call with one returns "504" at once, and its
 * outcome reaches the connector's slots later, while the event loop runs. The peer is started once
 * and shared by the tests, while the work folder and captured log are fresh for each test run. The
 * time-out and reply limits are static settings, so tests that change them rely on cleanup() to
 * put them back.
 */
#include "lmstestsetup.h"
#include "services/lms/httpcommunication.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTimer>
#include <QUrlQuery>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using tallomir::test::readAll;
using tallomir::test::slowedMs;
using tallomir::test::TempWorkFolder;

// QTest::addColumn() and QFETCH pass column values through Qt's meta-type system, so the two types
// used as columns are declared to it.
Q_DECLARE_METATYPE(LmsPeer::Reply)
Q_DECLARE_METATYPE(TestCertificates::Kind)
using Form = QMap<QString, QString>;

namespace {

// Filled by capture() and emptied in init(), so a test sees only the messages of its own run.
QStringList g_log;
// Short, so that the stalled peer row ends quickly. It must stay above the delays scripted for
// replies that are meant to arrive, the longest being 400 ms in requestDuringAnotherWait(). Tests
// whose replies run longer raise the time-out themselves.
const int kTransferTimeoutMs = 800;

void capture(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_log.append(message);
}

// Counts the failure entries logged so far in the current test run. The tests compare the result
// with absolute numbers, which works because init() makes a new work folder for each run.
int failureLines()
{
    return QString::fromUtf8(readAll(QStringLiteral("errorlog.txt")))
        .count(QStringLiteral("Warning: HttpCommunication::RequestFinished: errorCode="));
}

// Fills in only what nearly every script needs. Callers set the special behaviour, such as
// delayMs, stall, endless or keep, on the returned copy before handing it to addReply().
LmsPeer::Reply reply(const QByteArray &path, int status, const QByteArray &body = QByteArray())
{
    LmsPeer::Reply r;
    r.path = path;
    r.status = status;
    r.body = body;
    return r;
}

} // namespace

class TstHttpCommunication : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void syncReplies_data();
    void syncReplies();
    void failuresWithoutAnAnswer_data();
    void failuresWithoutAnAnswer();
    void formPost_data();
    void formPost();
    void putHeaders();
    void bearerToken();
    void asynchronousRepliesReachTheConnectorOnly();
    void refusedBackgroundPost();
    void headerValues();
    void queryMapReplacesTheQuery();
    void requestDuringAnotherWait();
    void failureLineHoldsNoQuery();
    void plainHttpWarnedOnce();
    void endlessReplyFails_data();
    void endlessReplyFails();
    void endlessReplyWhileTheClientIsBusy();
    void abortEndsTheRequestInFlight_data();
    void abortEndsTheRequestInFlight();

private:
    // Made anew by init() and dropped by cleanup(), so one data row's errorlog.txt cannot raise
    // the counts of the next.
    std::unique_ptr<TempWorkFolder> m_work;
    // Lives for the whole test case, since trustPeer() is run for it just once. Connections to its
    // signals outlive a test function unless they are cut there.
    std::unique_ptr<LmsPeer> m_peer;
};

void TstHttpCommunication::initTestCase()
{
    m_peer = std::make_unique<LmsPeer>(LmsPeer::Scheme::Https);
    QVERIFY(m_peer->start());
    QVERIFY(trustPeer(*m_peer));
    HttpCommunication::setTransferTimeoutMs(kTransferTimeoutMs);
    // Turns the debug lines on. Without them failureLineHoldsNoQuery() would search a log in which
    // the request URLs never appeared, and its check would prove little.
    QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=true"));
    qInstallMessageHandler(capture);
}

void TstHttpCommunication::init()
{
    m_work = std::make_unique<TempWorkFolder>();
    // Tests read requests()[0] and compare requests().size() with exact counts, so they depend on
    // starting from a reset peer.
    m_peer->reset();
    // failuresWithoutAnAnswer() leaves another certificate in place, with which every later https
    // request would fail.
    m_peer->setCertificate(TestCertificates::Kind::Good);
    g_log.clear();
}

// QtTest runs this after a failed check too, so a test that returns early still leaves the static
// limits and time-out as the next one expects them.
void TstHttpCommunication::cleanup()
{
    HttpCommunication::setReplyLimits(tallomir::kLmsReplyLimits);
    HttpCommunication::setTransferTimeoutMs(kTransferTimeoutMs);
    m_work.reset();
}

// The result column is the status text get() returns, data is what getReturnData() holds
// afterwards, and failed says whether one failure line is logged.
void TstHttpCommunication::syncReplies_data()
{
    QTest::addColumn<LmsPeer::Reply>("script");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("failed");

    QTest::newRow("200 empty body") << reply("/r", 200) << QStringLiteral("OK") << QString() << false;
    // The peer does send "missing", but the body of an error reply is not handed on, so the
    // expected data is empty.
    QTest::newRow("404") << reply("/r", 404, "missing") << QStringLiteral("Not Found") << QString() << true;
    LmsPeer::Reply custom = reply("/r", 500, "oops");
    custom.reason = "Trouble Here";
    QTest::newRow("500 own reason") << custom << QStringLiteral("Trouble Here") << QString() << true;
    // The explicit length 7 (3 + 1 + 3 bytes) is needed, as QByteArray would otherwise stop at the
    // NUL itself and the peer would send just "abc".
    QTest::newRow("NUL ends the body") << reply("/r", 200, QByteArray("abc\0def", 7)) << QStringLiteral("OK")
                                       << QStringLiteral("abc") << false;
    // The bytes C3 A9 are one character in UTF-8, U+00E9. Decoding as Latin-1 would give two
    // characters and fail the comparison.
    QTest::newRow("UTF-8 body") << reply("/r", 200, "caf\xc3\xa9 [1]") << QStringLiteral("OK")
                                << QStringLiteral("caf\u00e9 [1]") << false;
    LmsPeer::Reply closed = reply("/r", 200);
    closed.close = true;
    closed.keep = true; // Qt sends again once after an early close
    QTest::newRow("closed connection") << closed << QString() << QString() << true;
    // No status line ever comes, so the transfer time-out ends the wait and the status text is
    // empty rather than a reason phrase.
    LmsPeer::Reply stalled = reply("/r", 200);
    stalled.stall = true;
    QTest::newRow("stalled peer") << stalled << QString() << QString() << true;
}

void TstHttpCommunication::syncReplies()
{
    QFETCH(LmsPeer::Reply, script);
    QFETCH(bool, failed);
    m_peer->addReply(script);
    HttpCommunication transport;
    QElapsedTimer clock;
    clock.start();
    QFETCH(QString, result);
    QCOMPARE(transport.get(m_peer->url(QStringLiteral("/r")), QString(), QString()), result);
    // Generous next to the 800 ms time-out. It shows that the stalled row ended by that time-out
    // and did not hang for long.
    QVERIFY(clock.elapsed() < 10000);
    QFETCH(QString, data);
    QCOMPARE(transport.getReturnData(), data);
    QCOMPARE(failureLines(), failed ? 1 : 0);
    // Asks for at least one request, not exactly one, because the closed connection row can be
    // sent twice.
    QVERIFY(!m_peer->requests().isEmpty());
    // get() was given an empty content type and no token, and neither may turn into an empty
    // header.
    QVERIFY(!m_peer->requests()[0].hasHeader("Content-Type"));
    QVERIFY(!m_peer->requests()[0].hasHeader("Authorization"));
}

void TstHttpCommunication::failuresWithoutAnAnswer_data()
{
    QTest::addColumn<TestCertificates::Kind>("certificate");
    QTest::addColumn<bool>("unreachable");
    QTest::newRow("certificate of another CA") << TestCertificates::Kind::Untrusted << false;
    QTest::newRow("certificate of another host") << TestCertificates::Kind::WrongHost << false;
    QTest::newRow("nobody listening") << TestCertificates::Kind::Good << true;
}

// Covers failures before any HTTP exchange: the certificate rows break off in the TLS handshake,
// and the last row gets no connection. The peer therefore records no request, and the body it had
// ready must not show up in getReturnData().
void TstHttpCommunication::failuresWithoutAnAnswer()
{
    QFETCH(TestCertificates::Kind, certificate);
    QFETCH(bool, unreachable);
    m_peer->setCertificate(certificate);
    m_peer->addReply(reply("/r", 200, "secret roster"));
    QString url = m_peer->url(QStringLiteral("/r"));
    // Listening makes the system pick a free port. The server is destroyed at the end of this
    // block, so the URL then names a port where nobody answers.
    if (unreachable) {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        url = QStringLiteral("https://127.0.0.1:%1/r").arg(closed.serverPort());
    }
    HttpCommunication transport;
    ConnectorSlots connector(&transport);
    QCOMPARE(transport.get(url, QString(), QString()), QString());
    QVERIFY(transport.getReturnData().isEmpty());
    QCOMPARE(failureLines(), 1);
    QVERIFY(m_peer->requests().isEmpty());

    // A background request fails the same way, through the connector's error slot.
    QCOMPARE(transport.post(url, {}, QString(), &connector, QStringLiteral("x=1")), QStringLiteral("504"));
    // The failure is delivered from the event loop, which QTRY_COMPARE keeps running while it
    // waits.
    QTRY_COMPARE(connector.errorTexts.size(), 1);
    QCOMPARE(connector.errorTexts[0], HttpCommunication::uploadFailureMessage());
    // No HTTP answer came, so there is no status text when the error slot runs. Compare
    // refusedBackgroundPost(), where the same slot sees "Forbidden".
    QCOMPARE(connector.statusTextsAtError[0], QString());
    QVERIFY(connector.finished.isEmpty());
}

void TstHttpCommunication::formPost_data()
{
    QTest::addColumn<Form>("form");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("sent");

    // QMap iterates in key order, so the pairs go out as a=1&b=2 although b was given first.
    QTest::newRow("key order") << QMap<QString, QString>{{QStringLiteral("b"), QStringLiteral("2")},
                                                         {QStringLiteral("a"), QStringLiteral("1")}}
                               << QString() << QByteArray("a=1&b=2");
    // Delimiters are percent-encoded in keys as well as values: & becomes %26, = becomes %3D, +
    // becomes %2B and % itself %25. A space is sent as %20, not as +, and U+00E9 as its UTF-8
    // bytes %C3%A9.
    QTest::newRow("delimiters in values")
        << QMap<QString, QString>{{QStringLiteral("_password"), QStringLiteral("p&x=1+2%3 \u00e9")},
                                  {QStringLiteral("k&y"), QStringLiteral("<a b=\"&amp;\"/>")}}
        << QString() << QByteArray("_password=p%26x%3D1%2B2%253%20%C3%A9&k%26y=%3Ca%20b%3D%22%26amp%3B%22%2F%3E");
    // A body that is not blank is sent as it stands, and the map is left out rather than appended.
    QTest::newRow("body wins over the map") << QMap<QString, QString>{{QStringLiteral("a"), QStringLiteral("1")}}
                                            << QStringLiteral("z=9") << QByteArray("z=9");
    // A body of spaces counts as no body, so the map is used. As that is empty too, nothing is
    // sent, yet the request still carries Content-Length: 0.
    QTest::newRow("empty") << QMap<QString, QString>() << QStringLiteral("  ") << QByteArray();
}

void TstHttpCommunication::formPost()
{
    // The alias is needed because QFETCH is a macro: the comma in QMap<QString, QString> would
    // split the type into two arguments.
    QFETCH(Form, form);
    QFETCH(QString, body);
    QFETCH(QByteArray, sent);
    m_peer->addReply(reply("/form", 200, "done"));
    HttpCommunication transport;
    QCOMPARE(transport.post(m_peer->url(QStringLiteral("/form")), form, QString(), nullptr, body),
             QStringLiteral("OK"));
    QCOMPARE(transport.getReturnData(), QStringLiteral("done"));
    QCOMPARE(transport.getStatusCode(), 200);
    QCOMPARE(m_peer->requests().size(), 1);
    const LmsPeer::Request &request = m_peer->requests()[0];
    QCOMPARE(request.body, sent);
    // The length counts encoded bytes, not characters of the form values. A second Content-Length
    // header would make the request ambiguous, hence the count below.
    QCOMPARE(request.header("Content-Length"), QByteArray::number(sent.size()));
    QCOMPARE(request.headerCount("Content-Length"), 1);
    QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    // Mirrors the rule for choosing between body and map: the form was sent only if the body is
    // blank after trimming.
    if (body.trimmed().isEmpty()) {
        // Every value arrives whole at a form-decoding server.
        QCOMPARE(request.form.size(), form.size());
        for (auto it = form.constBegin(); it != form.constEnd(); ++it)
            QCOMPARE(request.formValue(it.key()), it.value());
    }
}

// Sends two background PUTs from one instance. The first has a blank token, an empty content type
// and a map, so it goes without Authorization and with the form type as default. The second sets
// all of them and sends a raw body.
void TstHttpCommunication::putHeaders()
{
    HttpCommunication transport;
    ConnectorSlots connector(&transport);
    m_peer->addReply(reply("/p", 200, "first"));
    m_peer->addReply(reply("/p", 200, "second"));
    QCOMPARE(transport.put(m_peer->url(QStringLiteral("/p")), QStringLiteral("  "), {{"a", "1"}}, QString(), &connector,
                           QString()),
             QStringLiteral("504"));
    // The first reply is awaited before the second request goes out, which fixes the order of the
    // recorded requests and of the bodies in connector.finished.
    QTRY_COMPARE(connector.finished.size(), 1);
    QCOMPARE(transport.put(m_peer->url(QStringLiteral("/p")), QStringLiteral("tok"), {}, QStringLiteral(" text/plain "),
                           &connector, QStringLiteral("raw")),
             QStringLiteral("504"));
    QTRY_COMPARE(connector.finished.size(), 2);
    QCOMPARE(connector.finished, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    const auto &requests = m_peer->requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[0].method, QByteArray("PUT"));
    QVERIFY(!requests[0].hasHeader("Authorization"));
    QCOMPARE(requests[0].header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(requests[0].body, QByteArray("a=1"));
    QCOMPARE(requests[1].header("Authorization"), QByteArray("Bearer tok"));
    QCOMPARE(requests[1].headerCount("Host"), 1);
    QCOMPARE(requests[1].header("Host"), m_peer->hostAndPort().toUtf8());
    // The surrounding spaces of " text/plain " are trimmed before the header is set.
    QCOMPARE(requests[1].header("Content-Type"), QByteArray("text/plain"));
    QCOMPARE(transport.getStatusCode(), 200);
}

// Uses a different token for each call on one instance, so a token kept from the GET would show up
// in the POST.
void TstHttpCommunication::bearerToken()
{
    m_peer->addReply(reply("/g", 200, "[]"));
    m_peer->addReply(reply("/f", 200, "ok"));
    HttpCommunication transport;
    QCOMPARE(transport.get(m_peer->url(QStringLiteral("/g")), QStringLiteral("application/json"), QString(),
                           QStringLiteral("tok-1")),
             QStringLiteral("OK"));
    QCOMPARE(transport.post(m_peer->url(QStringLiteral("/f")), {{"a", "1"}}, QString(), nullptr, QString(),
                            QStringLiteral("tok-2")),
             QStringLiteral("OK"));
    const auto &requests = m_peer->requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[0].header("Authorization"), QByteArray("Bearer tok-1"));
    QCOMPARE(requests[0].header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(requests[1].header("Authorization"), QByteArray("Bearer tok-2"));
    for (const auto &request : requests) {
        QCOMPARE(request.headerCount("Host"), 1);
        QCOMPARE(request.header("Host"), m_peer->hostAndPort().toUtf8());
    }
}

void TstHttpCommunication::asynchronousRepliesReachTheConnectorOnly()
{
    HttpCommunication transport;
    // Made without a transport, unlike in other tests: here it is the post() argument alone that
    // ties the connector to the request.
    ConnectorSlots connector;
    LmsPeer::Reply slow = reply("/async", 200, "async body");
    // Long enough that the reply cannot be there when post() returns, so the empty list checked
    // right after the call shows that post() did not wait.
    slow.delayMs = 200;
    m_peer->addReply(slow);
    m_peer->addReply(reply("/sync", 200, "sync body"));
    m_peer->addReply(reply("/sync-post", 200, "sync post"));
    QCOMPARE(transport.post(m_peer->url(QStringLiteral("/async")), {}, QString(), &connector, QString()),
             QStringLiteral("504"));
    QVERIFY(connector.finished.isEmpty());
    QTRY_COMPARE(connector.finished, QStringList{QStringLiteral("async body")});

    // The bound instance's later synchronous requests go to their callers only.
    QCOMPARE(transport.get(m_peer->url(QStringLiteral("/sync")), QString(), QString()), QStringLiteral("OK"));
    QCOMPARE(transport.getReturnData(), QStringLiteral("sync body"));
    QCOMPARE(transport.post(m_peer->url(QStringLiteral("/sync-post")), {}, QString(), nullptr, QString()),
             QStringLiteral("OK"));
    // Bounded: checks that the synchronous replies reach no connector.
    QTest::qWait(50);
    QCOMPARE(connector.finished, QStringList{QStringLiteral("async body")});
    QVERIFY(connector.errorTexts.isEmpty());
}

// An HTTP error status takes the error slot just like a failed connection, and never the finished
// one. The text given is the general upload message, while the status text and code can still be
// read from the transport inside the slot.
void TstHttpCommunication::refusedBackgroundPost()
{
    HttpCommunication transport;
    ConnectorSlots connector(&transport);
    m_peer->addReply(reply("/grades", 403, "{\"errors\":[]}"));
    QCOMPARE(transport.post(m_peer->url(QStringLiteral("/grades")), {{"s", "1"}}, QString(), &connector, QString()),
             QStringLiteral("504"));
    QTRY_COMPARE(connector.errorTexts.size(), 1);
    QCOMPARE(connector.errorCodes[0], QNetworkReply::ContentAccessDenied);
    QCOMPARE(connector.errorTexts[0], HttpCommunication::uploadFailureMessage());
    QCOMPARE(connector.statusTextsAtError[0], QStringLiteral("Forbidden"));
    QCOMPARE(connector.statusCodesAtError[0], 403);
    QVERIFY(connector.finished.isEmpty());
    QCOMPARE(failureLines(), 1);
}

void TstHttpCommunication::headerValues()
{
    LmsPeer::Reply paged = reply("/page", 200, "[]");
    // The value is split at every comma with nothing trimmed or dropped. The double comma gives an
    // empty entry, and the spaces after the commas stay, so four entries come out, the third of
    // them empty.
    paged.headers = {{"Link", "<a>; rel=\"current\", <b>; rel=\"next\",, <d>; rel=\"last\""}};
    m_peer->addReply(paged);
    m_peer->addReply(reply("/page", 200, "[]"));
    HttpCommunication transport;
    // The header name is trimmed and matched without regard to case: " LINK " finds "Link".
    QCOMPARE(transport.get(m_peer->url(QStringLiteral("/page")), QString(), QStringLiteral(" LINK ")),
             QStringLiteral("OK"));
    QCOMPARE(transport.getHeaderValues(),
             (QStringList{QStringLiteral("<a>; rel=\"current\""), QStringLiteral(" <b>; rel=\"next\""), QString(),
                          QStringLiteral(" <d>; rel=\"last\"")}));
    QCOMPARE(transport.get(m_peer->url(QStringLiteral("/page")), QString(), QStringLiteral("link")),
             QStringLiteral("OK"));
    // The second reply has no such header. The values of the first are gone, and the list holds
    // one empty string instead of being empty, so callers cannot test for a missing header with
    // isEmpty().
    QCOMPARE(transport.getHeaderValues(), QStringList{QString()});
}

void TstHttpCommunication::queryMapReplacesTheQuery()
{
    m_peer->addReply(reply("/q", 200, "[]"));
    HttpCommunication transport;
    // The second value would break apart if sent unescaped: its & would start a third item named
    // c, and the count of two below would fail.
    const QMap<QString, QString> query{{QStringLiteral("per_page"), QStringLiteral("100")},
                                       {QStringLiteral("search"), QStringLiteral("a b&c=d+e")}};
    // The URL's own query goes altogether: old disappears, and per_page arrives as 100 once, not
    // as 5 and 100.
    QCOMPARE(transport.get(m_peer->url(QStringLiteral("/q?old=1&per_page=5")), QString(), query, QString()),
             QStringLiteral("OK"));
    QCOMPARE(m_peer->requests().size(), 1);
    const QUrlQuery received(QString::fromUtf8(m_peer->requests()[0].query));
    QCOMPARE(received.queryItems(QUrl::FullyDecoded).size(), 2);
    QVERIFY(!received.hasQueryItem(QStringLiteral("old")));
    QCOMPARE(received.queryItemValue(QStringLiteral("per_page")), QStringLiteral("100"));
    QCOMPARE(received.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded), QStringLiteral("a b&c=d+e"));
}

// A waiting get() keeps the event loop running, so another request can start and finish inside
// that wait. The two instances must not mix up their replies or end each other's wait.
void TstHttpCommunication::requestDuringAnotherWait()
{
    LmsPeer::Reply slow = reply("/slow", 200, "slow body");
    // Leaves time for the whole inner request, yet stays below the 800 ms transfer time-out.
    slow.delayMs = 400;
    m_peer->addReply(slow);
    m_peer->addReply(reply("/fast", 200, "fast body"));
    HttpCommunication outer;
    HttpCommunication inner;
    QString innerResult;
    bool innerDoneFirst = false;
    // The inner request goes once the outer one is at the peer, out of the peer's handler.
    const QMetaObject::Connection arrived =
        connect(m_peer.get(), &LmsPeer::requestReceived, this, [&](const LmsPeer::Request &request) {
            // The inner request raises this signal as well. Without the filter it would start yet
            // another inner request.
            if (request.path != "/slow")
                return;
            QTimer::singleShot(0, this, [&] {
                innerResult = inner.get(m_peer->url(QStringLiteral("/fast")), QString(), QString());
                // The outer body still being empty at this point shows that the inner call
                // returned from within the outer wait, not after it.
                innerDoneFirst = outer.getReturnData().isEmpty();
            });
        });
    QCOMPARE(outer.get(m_peer->url(QStringLiteral("/slow")), QString(), QString()), QStringLiteral("OK"));
    // The lambda refers to local variables, while the peer lives on after this function.
    disconnect(arrived);
    QCOMPARE(outer.getReturnData(), QStringLiteral("slow body"));
    QCOMPARE(innerResult, QStringLiteral("OK"));
    QCOMPARE(inner.getReturnData(), QStringLiteral("fast body"));
    QVERIFY(innerDoneFirst);
}

void TstHttpCommunication::failureLineHoldsNoQuery()
{
    m_peer->addReply(reply("/missing", 404));
    HttpCommunication transport;
    QCOMPARE(transport.get(m_peer->url(QStringLiteral("/missing?x_a=Secret9&x_b=Secret8")), QString(), QString()),
             QStringLiteral("Not Found"));
    const QString errorLog = QString::fromUtf8(readAll(QStringLiteral("errorlog.txt")));
    // 203 is Qt's code for content not found. The path is expected in the line, as it helps find
    // the failing call, while the query values must not be there. The line ends in CR LF.
    static const QRegularExpression line(QStringLiteral(
        "Warning: HttpCommunication::RequestFinished: errorCode=203, errorStr=.*/missing.* at \\w+ \\w+ \\d+ \\d{4} "
        "\\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\r\\n"));
    QVERIFY2(line.match(errorLog).hasMatch(), qPrintable(errorLog));
    // Both places are searched, the error file and the captured messages, since the URL is written
    // to each.
    const QString all = errorLog + g_log.join(QLatin1Char('\n'));
    QVERIFY(!all.contains(QStringLiteral("Secret9")));
    QVERIFY(!all.contains(QStringLiteral("Secret8")));
    // Guards the two checks above: the request URL was really logged, so the missing values were
    // left out and not merely unlogged.
    QVERIFY(g_log.join(QLatin1Char('\n')).contains(QStringLiteral("get - req.url()=")));
}

void TstHttpCommunication::plainHttpWarnedOnce()
{
    LmsPeer plain(LmsPeer::Scheme::Http);
    QVERIFY(plain.start());
    LmsPeer::Reply ok = reply("/h", 200, "plain");
    // One scripted reply serves both the GET and the POST. Two plain requests are needed to show
    // that the warning is not repeated.
    ok.keep = true;
    plain.addReply(ok);
    HttpCommunication transport;
    QCOMPARE(transport.get(plain.url(QStringLiteral("/h")), QString(), QString()), QStringLiteral("OK"));
    QCOMPARE(transport.getReturnData(), QStringLiteral("plain"));
    QCOMPARE(transport.post(plain.url(QStringLiteral("/h")), {}, QString(), nullptr, QString()), QStringLiteral("OK"));
    QCOMPARE(QString::fromUtf8(readAll(QStringLiteral("errorlog.txt"))).count(QStringLiteral("without https")), 1);
}

void TstHttpCommunication::endlessReplyFails_data()
{
    QTest::addColumn<int>("chunkEveryMs");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<int>("maxMs");
    QTest::addColumn<QString>("why");
    // Here the size limit must act first: 1 << 20 is the 1048576 named in the message, and a
    // minute is far away. The next row reverses this, with 64 MiB out of reach at one chunk every
    // 20 ms, so the 1500 ms limit ends it.
    QTest::newRow("as fast as it is read") << 0 << (qint64(1) << 20) << 60000 << "passed 1048576 bytes";
    // Bytes every 20 ms: the transfer time-out never ends it.
    QTest::newRow("a little at a time") << 20 << (qint64(64) << 20) << 1500 << "took more than 1500 ms";
}

// A reply that never ends fails at its limit as a time-out does, waited for
// or in the background, and is not read on.
void TstHttpCommunication::endlessReplyFails()
{
    QFETCH(int, chunkEveryMs);
    QFETCH(qint64, maxBytes);
    QFETCH(int, maxMs);
    QFETCH(QString, why);
    HttpCommunication::setReplyLimits({maxBytes, maxMs});
    // Kept well away from the limits under test, so that the transfer time-out is not what ends
    // the request.
    HttpCommunication::setTransferTimeoutMs(10000);
    LmsPeer::Reply endless = reply("/r", 200);
    endless.endless = true;
    endless.chunkEveryMs = chunkEveryMs;
    endless.keep = true;
    m_peer->addReply(endless);
    // Should the client never give up, the peer stops after this bound, so
    // the failure shows here instead of as a test that never ends.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, m_peer.get(), &PeerServer::endStreams);
    watchdog.start(30000);
    // Counts are compared as differences from here, so streams of earlier rows or tests do not
    // matter.
    const qint64 streamedBefore = m_peer->streamedBytes();
    const int closedBefore = m_peer->streamsClosedByClient();

    HttpCommunication transport;
    ConnectorSlots connector(&transport);
    transport.get(m_peer->url(QStringLiteral("/r")), QString(), QString());
    // Still active means that the client gave up by itself and the watchdog did not have to end
    // the stream.
    QVERIFY(watchdog.isActive());
    QVERIFY(transport.getReturnData().isEmpty());
    QCOMPARE(failureLines(), 1);
    QTRY_COMPARE(m_peer->streamsClosedByClient(), closedBefore + 1);
    // What reached the client is the limit and what the sockets held.
    QVERIFY2(m_peer->streamedBytes() - streamedBefore < maxBytes + (qint64(48) << 20),
             qPrintable(QString::number(m_peer->streamedBytes() - streamedBefore)));

    QCOMPARE(transport.post(m_peer->url(QStringLiteral("/r")), {}, QString(), &connector, QStringLiteral("x=1")),
             QStringLiteral("504"));
    // The default wait of the QTRY macros is five seconds. This one matches the watchdog's span
    // instead.
    QTRY_COMPARE_WITH_TIMEOUT(connector.errorTexts.size(), 1, 30000);
    QVERIFY(watchdog.isActive());
    QCOMPARE(connector.errorTexts[0], HttpCommunication::uploadFailureMessage());
    QVERIFY(connector.finished.isEmpty());
    QCOMPARE(failureLines(), 2);
    QTRY_COMPARE(m_peer->streamsClosedByClient(), closedBefore + 2);
    // One line from the waiting GET and one from the background POST. The text names the host and
    // the limit that was passed.
    QCOMPARE(
        QString::fromUtf8(readAll(QStringLiteral("errorlog.txt")))
            .count(QStringLiteral("HttpCommunication: the reply from 127.0.0.1 %1; the request is cancelled").arg(why)),
        2);
}

// A peer on a thread of its own streams an endless reply as fast as the
// socket takes it while the client's thread is held for a moment: the
// network thread may not read on past the limit in the meantime.
void TstHttpCommunication::endlessReplyWhileTheClientIsBusy()
{
    const qint64 maxBytes = qint64(1) << 20;
    HttpCommunication::setReplyLimits({maxBytes, 60000});
    HttpCommunication::setTransferTimeoutMs(10000);
    // Plain sockets on a thread keep sending during the hold below. A peer served by this thread's
    // event loop would pause along with the client and prove nothing.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(listener >= 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    QVERIFY(::bind(listener, reinterpret_cast<sockaddr *>(&address), length) == 0);
    QVERIFY(::listen(listener, 1) == 0);
    // The port was left at 0 for bind(), so the system chose one. This call writes it back into
    // address, from which the request URL is built.
    QVERIFY(::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) == 0);
    std::atomic<qint64> streamed{0};
    std::atomic<bool> stop{false};
    std::thread peer([listener, &streamed, &stop] {
        const int connection = ::accept(listener, nullptr, nullptr);
        if (connection < 0)
            return;
        char request[4096];
        (void)::recv(connection, request, sizeof request, 0);
        // Without a Content-Length the body lasts until the connection closes, which makes an
        // endless body valid HTTP.
        const QByteArray head("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n");
        (void)::send(connection, head.constData(), size_t(head.size()), MSG_NOSIGNAL);
        const QByteArray chunk(64 * 1024, ' ');
        // Bounded so that a client that never gives up still lets the test end.
        while (!stop && streamed < (qint64(4) << 30)) {
            // MSG_NOSIGNAL matters here: the client closes mid-stream, and the resulting SIGPIPE
            // would otherwise kill the test process. With it send() just fails and the loop ends.
            const ssize_t sent = ::send(connection, chunk.constData(), size_t(chunk.size()), MSG_NOSIGNAL);
            if (sent <= 0)
                break;
            streamed += sent;
        }
        ::close(connection);
    });
    // Ends the thread on every way out, including the early return of a failed QVERIFY. Destroying
    // a std::thread that is still joinable would terminate the program.
    struct Join
    {
        std::thread &peer;
        std::atomic<bool> &stop;
        int listener;
        ~Join()
        {
            // The order counts. The flag stops the send loop, shutdown() wakes a thread still
            // waiting in accept(), and the listener is closed only after the join, when the thread
            // can no longer use it.
            stop = true;
            ::shutdown(listener, SHUT_RDWR);
            peer.join();
            ::close(listener);
        }
    } join{peer, stop, listener};

    // Held once the reply streams: a hold before the request starts would
    // only delay it.
    QTimer hold;
    hold.setInterval(1);
    // Runs inside the event loop of the waiting get(). It polls each millisecond until bytes have
    // left the peer, then blocks this thread once for 600 ms.
    connect(&hold, &QTimer::timeout, &hold, [&hold, &streamed] {
        if (streamed == 0)
            return;
        hold.stop();
        QThread::msleep(600);
    });
    hold.start();
    HttpCommunication transport;
    transport.get(QStringLiteral("http://127.0.0.1:%1/r").arg(ntohs(address.sin_port)), QString(), QString());
    QVERIFY(transport.getReturnData().isEmpty());
    QCOMPARE(QString::fromUtf8(readAll(QStringLiteral("errorlog.txt")))
                 .count(QStringLiteral("HttpCommunication: the reply from 127.0.0.1 passed %1 bytes").arg(maxBytes)),
             1);
    // What left the peer is the limit and what the sockets held.
    QVERIFY2(streamed < maxBytes + (qint64(48) << 20), qPrintable(QString::number(streamed)));
}

void TstHttpCommunication::abortEndsTheRequestInFlight_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("throughParent");
    // Gives eight rows: each of the four kinds of waiting, aborted once on the instance itself and
    // once on its parent.
    for (const char *request : {"get", "post", "background post", "pause"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, own").arg(QLatin1String(request))))
            << QString::fromLatin1(request) << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, parent's").arg(QLatin1String(request))))
            << QString::fromLatin1(request) << true;
    }
}

// A reply that trickles 16 bytes a second is aborted while it comes: its
// request ends well within a second of the abort (a slower build's check
// allows more), nothing reaches the
// connector, and later requests fail unsent until the abort is lifted.
void TstHttpCommunication::abortEndsTheRequestInFlight()
{
    QFETCH(QString, request);
    QFETCH(bool, throughParent);
    // Far beyond the watchdog, so only the abort can end the request in time.
    HttpCommunication::setTransferTimeoutMs(60000);
    LmsPeer::Reply trickle = reply("/r", 200);
    trickle.endless = true;
    trickle.chunkEveryMs = 1000;
    m_peer->addReply(trickle);
    QTimer watchdog; // ends the trickle should the abort not, so the failure shows
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, m_peer.get(), &PeerServer::endStreams);
    watchdog.start(20000);

    HttpCommunication parent;
    HttpCommunication transport(throughParent ? &parent : nullptr);
    HttpCommunication &aborting = throughParent ? parent : transport;
    ConnectorSlots connector;
    QElapsedTimer sinceAbort;
    // The clock starts just before the abort. If a wait ends without one, isValid() stays false
    // and the check fails instead of measuring nothing.
    const auto abort = [&] {
        sinceAbort.start();
        aborting.setAborted(true);
    };
    const int closedBefore = m_peer->streamsClosedByClient();
    const QString url = m_peer->url(QStringLiteral("/r"));
    QString status = QStringLiteral("unset");
    const int bound = slowedMs(1000);
    // A pause is a wait without a request. The abort has to cut its 30 seconds short and make it
    // return false.
    if (request == QLatin1String("pause")) {
        QTimer::singleShot(300, this, abort);
        QVERIFY(!transport.pause(30000));
        QVERIFY2(sinceAbort.isValid() && sinceAbort.elapsed() < bound,
                 qPrintable(QString::number(sinceAbort.elapsed())));
    } else {
        // The abort comes once the head of the reply is in, the body trickling.
        connect(m_peer.get(), &LmsPeer::requestReceived, this, [&] { QTimer::singleShot(300, this, abort); });
        if (request == QLatin1String("get"))
            status = transport.get(url, QString(), QString());
        else if (request == QLatin1String("post"))
            status = transport.post(url, {{"a", "1"}}, QString(), nullptr, QString());
        else
            status = transport.post(url, {{"a", "1"}}, QString(), &connector, QString());
        if (request == QLatin1String("background post")) {
            // The background call has returned before the abort, so its status is still "504". The
            // end of its request shows only in the stream closing at the peer, checked below.
            QCOMPARE(status, QStringLiteral("504"));
            QTRY_VERIFY(sinceAbort.isValid());
        } else {
            QVERIFY2(sinceAbort.isValid() && sinceAbort.elapsed() < bound,
                     qPrintable(QString::number(sinceAbort.elapsed())));
            // The head with status 200 had already arrived, but an aborted request reports neither
            // a status text nor the part of the body received.
            QCOMPARE(status, QString());
            QVERIFY(transport.getReturnData().isEmpty());
            QCOMPARE(transport.getNetworkError(), QNetworkReply::OperationCanceledError);
            QVERIFY(!transport.replySucceeded());
        }
        // Without this the later request that is allowed through would set off another abort, and
        // the lambda would outlive the locals it refers to.
        disconnect(m_peer.get(), &LmsPeer::requestReceived, this, nullptr);
        QTRY_COMPARE(m_peer->streamsClosedByClient(), closedBefore + 1);
        QVERIFY2(sinceAbort.elapsed() < bound, qPrintable(QString::number(sinceAbort.elapsed())));
    }
    QVERIFY(watchdog.isActive());
    // Holds in the parent rows too: a child counts as aborted while its parent is.
    QVERIFY(transport.isAborted());

    // Later requests are not sent, in the background neither.
    const int asked = m_peer->requests().size();
    // Stays queued at the peer through the refused calls, and the GET after the abort is lifted is
    // the one to receive it.
    m_peer->addReply(reply("/later", 200, "later"));
    const QString later = m_peer->url(QStringLiteral("/later"));
    QCOMPARE(transport.get(later, QString(), QString()), QString());
    QCOMPARE(transport.getNetworkError(), QNetworkReply::OperationCanceledError);
    // An unsent background request returns an empty string, not "504", so the caller can tell that
    // no slot will be called for it.
    QCOMPARE(transport.post(later, {}, QString(), &connector, QString()), QString());
    QVERIFY(!transport.pause(10));
    // Bounded: a reply would have had time to come.
    QTest::qWait(100);
    QCOMPARE(m_peer->requests().size(), asked);
    QVERIFY(connector.finished.isEmpty());
    QVERIFY(connector.errorTexts.isEmpty());

    // Lifted on the object it was set on. The same transport then works again, with no need for a
    // new instance.
    aborting.setAborted(false);
    QCOMPARE(transport.get(later, QString(), QString()), QStringLiteral("OK"));
    QCOMPARE(transport.getReturnData(), QStringLiteral("later"));
}

// Runs the tests under a QCoreApplication, which supplies the event loop without needing a
// display.
QTEST_GUILESS_MAIN(TstHttpCommunication)
#include "tst_httpcommunication.moc"
