/*
 * Drives the Prod and Dev variants of the web-voting protocol through the same calls against one
 * local peer, then compares both the returned text and the requests the peer recorded. A test
 * first sets the peer's reply or misbehaviour, then gets a protocol from make(), which also tells
 * the peer whether to expect an Authorization header. The peer lives for the whole run, so init()
 * clears its record and its misbehaviour before each test and data row. The checks on exact
 * request counts rest on that reset.
 */
#include "services/webvoting/protocolvellumetdev.h"
#include "services/webvoting/protocolvellumetprod.h"
#include "services/webvoting/vellumetexception.h"
#include "services/webvoting/webvotingpayload.h"
#include "settings/tlssettings.h"
#include "testsupport.h"
#include "webvotingpeer.h"

#include <QtTest>

#include <functional>
#include <memory>

using Peer = WebVotingPeer;

namespace {

// Both sign-in texts are expected in the request byte for byte, whereas course names and session
// ids are expected base64-encoded. That is why these two never go through b64() in the expected
// children.
const std::string kEmail = "aW5zdEBzY2hvb2wuZWR1";
const std::string kPassword = "cGFzcw==";

// The two operations these classes leave out, so that they can be made.
template <typename Base>
class Complete : public Base
{
public:
    using Base::Base;
    using Base::deleteCourse;
    std::string getRegisteredForVellumetId(const std::string &) override { return std::string(); }
    // Declaring this overload hides every deleteCourse of Base by name; the using-declaration
    // above keeps the shorter ones callable on the completed class.
    std::string deleteCourse(std::string &, std::string &, std::string &, bool &) override { return std::string(); }
};
using Prod = Complete<ProtocolVellumetProd>;
using Dev = Complete<ProtocolVellumetDev>;

using Call = std::function<std::string(IProtocolVellumet &)>;

WebServerCourse course()
{
    WebServerCourse c;
    // The markup characters here and the non-ASCII letter below make the payload one that would
    // change if its escaping or its UTF-8 encoding did.
    c.courseName = QStringLiteral("Chem & <Bio>");
    c.univName = QStringLiteral("Università");
    return c;
}

// Encodes the raw UTF-8 bytes, as the peer should see an encoded argument: "A" gives "QQ==" and
// "S" gives "Uw==".
QByteArray b64(const std::string &text)
{
    return QByteArray::fromStdString(text).toBase64();
}

} // namespace

// Lets QTest keep a Call in a data column and QFETCH take it out again. The macro has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Call)

class TstProtocolVellumetVariants : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // QTest pairs this with the test by its _data suffix, so the two names must change together.
    void sharedOperations_data();
    void sharedOperations();
    void fetchVotesDecodesInProdOnly();
    void getUnivMacFailure();

private:
    std::unique_ptr<IProtocolVellumet> make(bool dev) const;

    std::unique_ptr<Peer> m_peer;
    std::unique_ptr<tallomir::test::TempWorkFolder> m_folder;
};

void TstProtocolVellumetVariants::initTestCase()
{
    m_peer = std::make_unique<Peer>();
    QVERIFY(m_peer->isValid());
    // Set before any protocol is made, so that the client side can find the CA file that belongs
    // to this peer.
    qputenv(TlsSettings::environmentVariable(), QFile::encodeName(m_peer->caFile()));
    QVERIFY(m_peer->start());
}

void TstProtocolVellumetVariants::init()
{
    m_folder.reset();                                              // back to the first folder before the next one
    m_folder = std::make_unique<tallomir::test::TempWorkFolder>(); // takes the error log
    // getUnivMacFailure() leaves the peer answering faults; without this line the next test would
    // inherit them.
    m_peer->setMisbehaviour(Peer::Misbehaviour::None);
    m_peer->clearRequests();
}

void TstProtocolVellumetVariants::cleanupTestCase()
{
    m_peer.reset();
    qunsetenv(TlsSettings::environmentVariable());
}

// Can be const because only the pointer is const here, not the peer it points to. The header
// expectation stays on the peer after the return, so use each protocol before making one of the
// other variant.
std::unique_ptr<IProtocolVellumet> TstProtocolVellumetVariants::make(bool dev) const
{
    // The peer refuses a Basic header from Dev and wants one from Prod.
    m_peer->setExpectAuthorization(!dev);
    if (dev)
        return std::make_unique<Dev>(m_peer->endpointUrl(), m_peer->namespaceUri());
    return std::make_unique<Prod>(m_peer->endpointUrl(), m_peer->namespaceUri(), m_peer->serviceUser(),
                                  m_peer->servicePassword());
}

void TstProtocolVellumetVariants::sharedOperations_data()
{
    QTest::addColumn<bool>("dev");
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QList<QByteArray>>("children");
    QTest::addColumn<QString>("result");

    const QByteArray email = QByteArray::fromStdString(kEmail);
    const QByteArray password = QByteArray::fromStdString(kPassword);
    const QString reply = QStringLiteral("<Ok/>");
    const Call ping = [](IProtocolVellumet &p) { return std::string(p.pingWS() ? "true" : "false"); };
    const Call courses = [](IProtocolVellumet &p) {
        std::string e = kEmail, w = kPassword;
        return p.fetchCourseList(e, w);
    };
    const Call start = [](IProtocolVellumet &p) {
        std::string e = kEmail, w = kPassword;
        return p.startSession(course(), e, w);
    };
    const Call remove = [](IProtocolVellumet &p) {
        std::string name = "Chem é", e = kEmail, w = kPassword;
        // The variants' own delete, without the flag.
        if (auto *prod = dynamic_cast<ProtocolVellumetProd *>(&p))
            return prod->deleteCourse(name, e, w);
        // A reference cast throws std::bad_cast when the object is neither variant, instead of
        // yielding a null pointer.
        return dynamic_cast<ProtocolVellumetDev &>(p).deleteCourse(name, e, w);
    };
    const Call rename = [](IProtocolVellumet &p) {
        std::string name = "A", newName = "B", e = kEmail, w = kPassword;
        return p.renameCourse(name, newName, e, w);
    };
    // Five operations times two variants give ten rows; the variant's name in front keeps the row
    // names distinct.
    for (const bool dev : {false, true}) {
        const char *v = dev ? "Dev" : "Prod";
        QTest::addRow("%s pingWS", v) << dev << ping << "PingWS" << QList<QByteArray>{} << "true";
        QTest::addRow("%s fetchCourseList", v)
            << dev << courses << "FetchCourseDetailsMAC" << QList<QByteArray>{email, password} << reply;
        // The children are compared as a list, so their order counts: e-mail, password, then the
        // operation's own arguments.
        QTest::addRow("%s startSession", v)
            << dev << start << "StartSessionMAC"
            << QList<QByteArray>{email, password, b64(webvotingpayload::courseDetail(course()))} << reply;
        QTest::addRow("%s deleteCourse", v)
            << dev << remove << "DelCourseSrvMAC" << QList<QByteArray>{email, password, b64("Chem é")} << reply;
        QTest::addRow("%s renameCourse", v)
            << dev << rename << "RenCourseSrvMAC" << QList<QByteArray>{email, password, b64("A"), b64("B")} << reply;
    }
}

// Same requests as the test variant, under each variant's own prefix; Prod
// sends the service account, Dev no Authorization header at all.
void TstProtocolVellumetVariants::sharedOperations()
{
    QFETCH(bool, dev);
    QFETCH(Call, call);
    QFETCH(QString, operation);
    QFETCH(QList<QByteArray>, children);
    QFETCH(QString, result);
    m_peer->setReply(operation, "<Ok/>");

    const auto protocol = make(dev);
    QCOMPARE(QString::fromStdString(call(*protocol)), result);

    const QList<Peer::Request> requests = m_peer->requests();
    // Must come before requests[0] is read: QCOMPARE leaves the function on a mismatch, so an
    // empty list is never indexed.
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].operation, operation);
    QCOMPARE(requests[0].children, children);
    QCOMPARE(requests[0].soapAction, (m_peer->namespaceUri() + operation).toUtf8());
    const QByteArray prefix = dev ? "WebVotingServiceDev" : "WebVotingServiceProd";
    // The prefix is looked for in the raw text because the recorded operation name is compared
    // without one.
    QVERIFY(requests[0].raw.contains("<" + prefix + ":" + operation.toUtf8() + ">"));
    QVERIFY(requests[0].raw.contains("xmlns:" + prefix + "=\"" + m_peer->namespaceUri().toUtf8() + "\""));
    // The expected Prod header is base64 over user, colon and password together: user "u" with
    // password "p" would give "Basic dTpw".
    if (dev)
        QCOMPARE(requests[0].authorization, QByteArray());
    else
        QCOMPARE(requests[0].authorization,
                 "Basic " + (m_peer->serviceUser() + ':' + m_peer->servicePassword()).toUtf8().toBase64());
}

void TstProtocolVellumetVariants::fetchVotesDecodesInProdOnly()
{
    m_peer->setReply(QStringLiteral("FetchVotesMAC"), "<Poll IdX=\"1\"/>");
    std::string e = kEmail, w = kPassword;
    // Both variants get the same reply. Prod hands back the XML itself, Dev its base64 form, so a
    // caller of Dev still has to decode it.
    QCOMPARE(make(false)->fetchVotes("S", e, w), std::string("<Poll IdX=\"1\"/>"));
    QCOMPARE(make(true)->fetchVotes("S", e, w), b64("<Poll IdX=\"1\"/>").toStdString());
    const QList<Peer::Request> requests = m_peer->requests();
    QCOMPARE(requests.size(), 2);
    // Index 1 is Dev's request, as Prod's call came first.
    QCOMPARE(requests[1].children,
             QList<QByteArray>({QByteArray::fromStdString(kEmail), QByteArray::fromStdString(kPassword), b64("S")}));
}

// Prod throws like the test variant; Dev answers the empty text.
void TstProtocolVellumetVariants::getUnivMacFailure()
{
    m_peer->setMisbehaviour(Peer::Misbehaviour::Fault);
    // Stays empty if the call throws nothing, and the comparison after the try block then reports
    // the missing exception.
    QString thrown;
    try {
        make(false)->GetUnivMAC("02139");
    } catch (const VellumetException &e) {
        thrown = QString::fromUtf8(e.what());
    }
    QCOMPARE(thrown, Peer::faultText());
    QCOMPARE(make(true)->GetUnivMAC("02139"), std::string());
}

QTEST_GUILESS_MAIN(TstProtocolVellumetVariants)
#include "tst_protocolvellumetvariants.moc"
