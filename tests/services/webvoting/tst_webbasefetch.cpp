// The web-voting source's fetch threads against the test web-voting service:
// polls started and stopped back to back while web votes arrive, the GUI
// thread reading each poll while its loop fills it, and the source ended
// with a fetch in flight. Also built under ThreadSanitizer
// (scripts/checks/tsan-webvoting.sh), which watches the fetch threads, the
// protocol object's lock and the connection watch.
#include "core/tallomirvariables.h"
#include "driver/sessionsparameters.h"
#include "model/basemanagementeventsqt.h"
#include "model/modeltesthelpers.h"
#include "model/votesessionstack.h"
#include "services/mainwindowpeers.h"
#include "services/webvoting/protocolvellumetgotest.h"
#include "services/webvoting/tallomirwebbase.h"
#include "services/webvoting/vellumetapi.h"
#include "settings/tlssettings.h"
#include "testsupport.h"
#include "webvotingpeer.h"

#include <QFile>
#include <QLoggingCategory>
#include <QtTest>

#include <memory>

namespace {

const QString kCourse = QStringLiteral("Bio");
const QByteArray kCourseList = "<Courses><InstHdr FirstName=\"Ann\" MiddleName=\"Q\" LastName=\"Lee\"/>"
                               "<Cd CourseName=\"Bio\" StartTime=\"080000\" EndTime=\"090000\" UnivName=\"State U\" "
                               "Zip=\"12345\"/></Courses>";

// The manager's stored sign-in; the course counts as a web course.
class StoredSignIn : public IWebVotingManager
{
public:
    bool isGOEnabled() override { return true; }
    void loadData() override {}
    void loadDataForOneCourse() override {}
    bool deleteCourse(const QString &) override { return false; }
    void getStoredUserInfo(std::string &email, std::string &password) override
    {
        email = "ann@example.edu";
        password = "pw";
    }
    void getInstructorName(QString &, QString &, QString &) const override {}
    void getInstitution(QString &, QString &) const override {}
    bool getRegisteredForVellumetId(const QString &, QString &, QString &, QString &, QString &) override
    {
        return false;
    }
};

QString voter(int n)
{
    return QStringLiteral("3f2b8c1e-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'));
}

// Every poll's rows so far: poll p has `perPoll` voters, p*1000 + 1 on.
QByteArray votesUpTo(int polls, int perPoll)
{
    QByteArray out = "<Votes>";
    for (int p = 1; p <= polls; ++p)
        for (int v = 1; v <= perPoll; ++v)
            out += QStringLiteral("<Poll IdX=\"%1\" Vote=\"%2\" StudentID=\"%3\"/>")
                       .arg(p)
                       .arg(QChar('A' + (v % 4)))
                       .arg(voter(p * 1000 + v))
                       .toUtf8();
    return out + "</Votes>";
}

int countOf(const QList<WebVotingPeer::Request> &requests, const char *operation)
{
    int n = 0;
    for (const WebVotingPeer::Request &r : requests)
        n += r.operation == QLatin1String(operation);
    return n;
}

struct Chain
{
    explicit Chain(WebVotingPeer &peer) : peer(peer) {}

    BaseSessionID open()
    {
        ErrResp error;
        return source->openSession(kCourse, QStringLiteral("BIO-1"), QUuid::createUuid(), error);
    }
    IVoteSession *start()
    {
        const VoteSessionID id = stack.newVoteSession(IVoteConstants::MultipleChoice, false, false, 0);
        IVoteSession *poll = stack.getCurrentSession();
        poll->setBaseQuestionNumber(BaseQuestionNumber(id), source->getBaseIdx());
        poll->setStatus(Starting);
        parameters.questionNumber = int(id);
        return source->startVotes(poll, source->getBaseIdx(), &parameters) ? poll : nullptr;
    }
    bool stop(IVoteSession *poll)
    {
        poll->setStatus(Stopping);
        return source->stopVotes(poll, source->getBaseIdx(), &parameters);
    }

    WebVotingPeer &peer;
    StoredSignIn manager;
    TallomirVariables variables{nullptr};
    BaseManagementEventsQt bridge;
    ProtocolVellumetGoTest protocol{peer.endpointUrl(), peer.namespaceUri(), peer.serviceUser(),
                                    peer.servicePassword()};
    VellumetAPI api{&bridge, &manager, &protocol};
    modeltest::TestCourseSettings courseSettings;
    modeltest::RecordingVoteEvents voteEvents;
    VoteSessionStack stack{&voteEvents, &courseSettings, nullptr};
    SessionsParameters parameters;
    // Ended before everything its loops use.
    std::unique_ptr<TallomirWebBase> source{
        std::make_unique<TallomirWebBase>(&bridge, &api, &manager, &variables, nullptr)};
};

} // namespace

class TestWebBaseFetch : public QObject
{
    Q_OBJECT
    std::unique_ptr<WebVotingPeer> peer;

private slots:
    void initTestCase()
    {
        peer = std::make_unique<WebVotingPeer>();
        QVERIFY(peer->isValid());
        qputenv(TlsSettings::environmentVariable(), QFile::encodeName(peer->caFile()));
        QVERIFY(peer->start());
        // A line per vote would drown the report.
        QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=false"));
    }
    void cleanupTestCase()
    {
        peer.reset();
        qunsetenv(TlsSettings::environmentVariable());
    }
    void init()
    {
        peer->setMisbehaviour(WebVotingPeer::Misbehaviour::None);
        peer->setDelay(0);
        peer->setDelay(QStringLiteral("FetchVotesMAC"), 0);
        peer->setReply(QStringLiteral("FetchCourseDetailsMAC"), kCourseList);
        peer->setReply(QStringLiteral("StartSessionMAC"), "<R><Session ID=\"S-9\"/></R>");
        for (const char *op : {"EndSessionMAC", "StartPollingMAC", "EndPollingMAC"})
            peer->setReply(QLatin1String(op), QByteArray());
        peer->setReply(QStringLiteral("FetchVotesMAC"), votesUpTo(0, 0));
        peer->clearRequests();
    }

    void pollsBackToBack_data();
    void pollsBackToBack();
    void endedWithFetchInFlight();
};

void TestWebBaseFetch::pollsBackToBack_data()
{
    QTest::addColumn<int>("polls");
    QTest::addColumn<int>("perPoll");
    QTest::newRow("one poll, many voters") << 1 << 200;
    QTest::newRow("six polls back to back") << 6 << 30;
}

// Each poll gets its own voters once each, while the GUI thread reads it
// and the next poll starts within the last one's final fetches; closing the
// class session ends every loop.
void TestWebBaseFetch::pollsBackToBack()
{
    QFETCH(int, polls);
    QFETCH(int, perPoll);
    Chain chain(*peer);
    QCOMPARE(QString::fromStdString(chain.open()), QStringLiteral("S-9"));

    QList<IVoteSession *> started;
    for (int p = 1; p <= polls; ++p) {
        peer->setReply(QStringLiteral("FetchVotesMAC"), votesUpTo(p, perPoll));
        IVoteSession *poll = chain.start();
        QVERIFY(poll);
        started << poll;
        // Read on this thread while the loop adds.
        QTRY_COMPARE(poll->getVoteCount(), perPoll);
        QVERIFY(chain.stop(poll));
    }
    ErrResp error;
    chain.source->closeSession(error);
    QTRY_COMPARE(chain.stack.getUsageCount(), 0);
    QVERIFY(chain.source->isVoteCollectionFinished());

    for (int p = 0; p < polls; ++p) {
        IVoteSession *poll = started.at(p);
        QCOMPARE(poll->getVoteCount(), perPoll);
        QVERIFY(!poll->getVoteHistory(voter((p + 1) * 1000 + 1)).isEmpty());
        QVERIFY(poll->getVoteHistory(voter((p + 2) * 1000 + 1)).isEmpty());
    }
    QCOMPARE(countOf(peer->requests(), "StartPollingMAC"), polls);
    QCOMPARE(countOf(peer->requests(), "EndPollingMAC"), polls);
    QCOMPARE(countOf(peer->requests(), "EndSessionMAC"), 1);
}

// Ending the source (the program's teardown) with a slow fetch in flight
// joins its loop: the poll keeps what it had and nothing reaches it after.
void TestWebBaseFetch::endedWithFetchInFlight()
{
    Chain chain(*peer);
    QCOMPARE(QString::fromStdString(chain.open()), QStringLiteral("S-9"));
    peer->setReply(QStringLiteral("FetchVotesMAC"), votesUpTo(1, 20));
    IVoteSession *poll = chain.start();
    QVERIFY(poll);
    QTRY_COMPARE(poll->getVoteCount(), 20);

    peer->setDelay(QStringLiteral("FetchVotesMAC"), 300);
    const int fetches = countOf(peer->requests(), "FetchVotesMAC");
    QTRY_VERIFY(countOf(peer->requests(), "FetchVotesMAC") > fetches);
    peer->setReply(QStringLiteral("FetchVotesMAC"), votesUpTo(1, 25));
    chain.source->stopRFActivity();
    chain.source.reset();
    const int after = poll->getVoteCount();
    QVERIFY(after == 20 || after == 25);
    QTest::qWait(400); // longer than the fetch's delay: a loop left running would add
    QCOMPARE(poll->getVoteCount(), after);
}

QTEST_GUILESS_MAIN(TestWebBaseFetch)
#include "tst_webbasefetch.moc"
