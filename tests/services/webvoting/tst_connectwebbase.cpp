// The web base's connection loop against the test web-voting service.
#include "driver/debugcapture.h"
#include "model/basemanagementeventsqt.h"
#include "services/webvoting/connectwebbase.h"
#include "services/webvoting/protocolvellumetgotest.h"
#include "services/webvoting/webbasemanagement.h"
#include "services/webvoting/webbasetestkit.h"
#include "settings/tlssettings.h"
#include "testsupport.h"
#include "webvotingpeer.h"

#include <QtTest>

#include <memory>

using drivertest::DebugCapture;
using webbasetest::BridgeLog;
using webbasetest::StepSleeper;

namespace {

// A loop that never returns would hang the test; this many pauses end it.
constexpr int kRunaway = 60;

QStringList repeated(const QString &name, int times)
{
    QStringList names;
    for (int i = 0; i < times; ++i)
        names << name;
    return names;
}

} // namespace

class TstConnectWebBase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_peer = std::make_unique<WebVotingPeer>();
        QVERIFY(m_peer->isValid());
        qputenv(TlsSettings::environmentVariable(), QFile::encodeName(m_peer->caFile()));
        QVERIFY(m_peer->start());
    }

    void init()
    {
        m_folder = std::make_unique<tallomir::test::TempWorkFolder>();
        m_peer->clearRequests();
        m_peer->setMisbehaviour(WebVotingPeer::Misbehaviour::None);
        m_protocol = std::make_unique<ProtocolVellumetGoTest>(m_peer->endpointUrl(), m_peer->namespaceUri(),
                                                              m_peer->serviceUser(), m_peer->servicePassword());
        m_bridge = std::make_unique<BaseManagementEventsQt>();
        m_log = std::make_unique<BridgeLog>(*m_bridge);
        m_management = std::make_unique<WebBaseManagement>(m_bridge.get());
        m_sleeper = std::make_unique<StepSleeper>();
        m_watcher = std::make_unique<ConnectWebBase>(m_protocol.get(), m_sleeper.get(), m_management.get());
        m_watcher->setConfiguredCheck([] { return true; });
    }

    void cleanup()
    {
        m_watcher.reset();
        m_folder.reset();
    }

    void cleanupTestCase()
    {
        m_peer.reset();
        qunsetenv(TlsSettings::environmentVariable());
    }

    // Unanswered pings (scripted faults) before the service answers.
    void reaching_data()
    {
        QTest::addColumn<int>("unanswered");
        QTest::addColumn<int>("pingFailedReports");
        QTest::newRow("first ping answered") << 0 << 0;
        QTest::newRow("two unanswered") << 2 << 0;
        QTest::newRow("three unanswered") << 3 << 1;
        QTest::newRow("five unanswered") << 5 << 3;
    }

    void reaching()
    {
        QFETCH(int, unanswered);
        QFETCH(int, pingFailedReports);
        if (unanswered > 0)
            m_peer->setMisbehaviour(WebVotingPeer::Misbehaviour::Fault);
        int pauses = 0;
        m_sleeper->after = [&](char) {
            if (++pauses == unanswered)
                m_peer->setMisbehaviour(WebVotingPeer::Misbehaviour::None);
            if (pauses == kRunaway)
                m_watcher->requestStop();
        };

        m_watcher->connectOnce();

        const QStringList expected =
            repeated("basePingFailed", pingFailedReports) + QStringList{"baseOpening", "baseIsOpen"};
        QCOMPARE(m_log->names(), expected);
        QCOMPARE(m_peer->requests().size(), unanswered + 1);
        QVERIFY(m_watcher->testBaseIsPresent());
    }

    // A stopped service, and a stop requested after the given pause.
    void reachingAStoppedService_data()
    {
        QTest::addColumn<int>("pausesBeforeStop");
        QTest::addColumn<int>("pingFailedReports");
        QTest::newRow("two pings") << 2 << 0;
        QTest::newRow("three pings") << 3 << 1;
        QTest::newRow("five pings") << 5 << 3;
    }

    void reachingAStoppedService()
    {
        QFETCH(int, pausesBeforeStop);
        QFETCH(int, pingFailedReports);
        WebVotingPeer gone;
        QVERIFY(gone.start());
        ProtocolVellumetGoTest protocol(gone.endpointUrl(), gone.namespaceUri(), gone.serviceUser(),
                                        gone.servicePassword());
        gone.stop();
        ConnectWebBase watcher(&protocol, m_sleeper.get(), m_management.get());
        watcher.setConfiguredCheck([] { return true; });
        int pauses = 0;
        m_sleeper->after = [&](char) {
            if (++pauses == pausesBeforeStop)
                watcher.requestStop();
        };

        watcher.connectOnce();

        QCOMPARE(pauses, pausesBeforeStop);
        QCOMPARE(m_log->names(), repeated("basePingFailed", pingFailedReports));
        QVERIFY(!watcher.testBaseIsPresent());
    }

    // Watching phases in a row, each given its number of answered pings
    // before the one that fails.
    void watching_data()
    {
        QTest::addColumn<QList<int>>("answeredPerPhase");
        QTest::addColumn<int>("disconnections");
        QTest::addColumn<int>("notForwarded");
        QTest::newRow("ended after answered pings") << QList<int>{2} << 0 << 1;
        QTest::newRow("three at their first ping") << QList<int>{0, 0, 0} << 1 << 2;
        QTest::newRow("an answered ping resets the count") << QList<int>{0, 0, 1} << 0 << 3;
        QTest::newRow("the count restarts after a report") << QList<int>{0, 0, 0, 0, 0, 0} << 2 << 4;
    }

    void watching()
    {
        QFETCH(QList<int>, answeredPerPhase);
        QFETCH(int, disconnections);
        QFETCH(int, notForwarded);
        DebugCapture capture;
        int pings = 0;
        for (int answered : answeredPerPhase) {
            m_peer->setMisbehaviour(answered > 0 ? WebVotingPeer::Misbehaviour::None
                                                 : WebVotingPeer::Misbehaviour::Fault);
            int pauses = 0;
            m_sleeper->after = [&](char) {
                if (++pauses == answered)
                    m_peer->setMisbehaviour(WebVotingPeer::Misbehaviour::Fault);
                if (pauses == kRunaway)
                    m_watcher->requestStop();
            };
            m_watcher->baseIsPresent();
            QCOMPARE(pauses, answered);
            pings += answered + 1;
        }

        QCOMPARE(m_log->count("basePingFailed"), answeredPerPhase.size());
        QCOMPARE(m_log->count("baseDisconnected"), disconnections);
        QCOMPARE(m_log->names().size(), answeredPerPhase.size() + disconnections);
        QCOMPARE(capture.lines().count("web base disconnected"), disconnections);
        QCOMPARE(capture.lines().count("web base disconnected: Not forwarding event"), notForwarded);
        QCOMPARE(m_peer->requests().size(), pings);
    }

    // The loop with its default check of the configuration file, stopped
    // after some pauses.
    void loopContactsTheServiceOnlyWhenConfigured_data()
    {
        QTest::addColumn<bool>("configured");
        QTest::newRow("configuration file present") << true;
        QTest::newRow("configuration file absent") << false;
    }

    void loopContactsTheServiceOnlyWhenConfigured()
    {
        QFETCH(bool, configured);
        tallomir::test::TempWorkFolder folder;
        if (configured)
            QVERIFY(tallomir::test::writeAll(folder.filePath("Resources/Web_Voting_Config.xml"), "<WebVotingRoot/>"));
        ConnectWebBase watcher(m_protocol.get(), m_sleeper.get(), m_management.get());
        QString kinds;
        m_sleeper->after = [&](char kind) {
            kinds += QLatin1Char(kind);
            if (kinds.size() == 5)
                watcher.requestStop();
        };

        watcher.connectLoop();

        QCOMPARE(kinds.size(), 5);
        if (configured) {
            QCOMPARE(m_log->names(), (QStringList{"baseOpening", "baseIsOpen"}));
            QCOMPARE(kinds, QStringLiteral("sssss"));
            QCOMPARE(m_peer->requests().size(), 6);
        } else {
            QCOMPARE(m_log->names(), QStringList());
            QCOMPARE(kinds, QStringLiteral("ppppp"));
            QCOMPARE(m_peer->requests().size(), 0);
        }
    }

    // The loop over a service that answers or not, set at each pause: one
    // character per pause, 'a' answers and 'f' faults from there on (the
    // first holds from the start); the loop stops after the last.
    void absenceIsLoggedOnce_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("expected");
        const QString unreachable = QStringLiteral("Warning: web-voting service cannot be reached: ");
        const QString lost = QStringLiteral("Warning: web-voting service no longer answers: ");
        const QString back = QStringLiteral("Info: web-voting service answers again");
        QTest::newRow("answers throughout") << "aaaaaa" << QStringList();
        QTest::newRow("never answers") << QString(30, QLatin1Char('f')) << QStringList{unreachable};
        QTest::newRow("answers after a while") << "ffffffaaa" << QStringList{unreachable, back};
        QTest::newRow("lost, then back") << "aaffffffaaa" << QStringList{lost, back};
        QTest::newRow("lost twice") << "aaffffaaaffffaa" << QStringList{lost, back, lost, back};
    }

    void absenceIsLoggedOnce()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, expected);
        const auto set = [this](QChar state) {
            m_peer->setMisbehaviour(state == QLatin1Char('a') ? WebVotingPeer::Misbehaviour::None
                                                              : WebVotingPeer::Misbehaviour::Fault);
        };
        set(script.at(0));
        int pauses = 0;
        m_sleeper->after = [&](char) {
            if (++pauses < script.size())
                set(script.at(pauses));
            else
                m_watcher->requestStop();
        };

        m_watcher->connectLoop();

        const QStringList entries = tallomir::test::errorLogEntries();
        QCOMPARE(entries.size(), expected.size());
        for (int i = 0; i < entries.size(); ++i) {
            QVERIFY2(entries.at(i).startsWith(expected.at(i)), qPrintable(entries.at(i)));
            if (entries.at(i).startsWith(QLatin1String("Warning")))
                QVERIFY2(entries.at(i).contains(WebVotingPeer::faultText()), qPrintable(entries.at(i)));
        }
    }

    // The loop over a service that fails for a while, then answers, in the
    // time the pauses stand for: pings back off from 100 ms, doubling to 30 s,
    // and keep a second apart again once one is answered.
    void failingServiceIsBackedOff_data()
    {
        QTest::addColumn<bool>("watchingFirst");
        QTest::addColumn<int>("failingMs");
        QTest::addColumn<int>("mostPings");
        QTest::newRow("never reached, a minute") << false << 60000 << 12;
        QTest::newRow("lost while watched, a minute") << true << 60000 << 12;
        QTest::newRow("never reached, five minutes") << false << 300000 << 20;
    }

    void failingServiceIsBackedOff()
    {
        QFETCH(bool, watchingFirst);
        QFETCH(int, failingMs);
        QFETCH(int, mostPings);
        m_peer->setMisbehaviour(watchingFirst ? WebVotingPeer::Misbehaviour::None : WebVotingPeer::Misbehaviour::Fault);
        qint64 elapsedMs = 0;
        qint64 failingSince = watchingFirst ? -1 : 0;
        QList<int> pausesWhileFailing;
        QList<int> pausesAfter;
        int pingsWhileFailing = 0;
        m_sleeper->after = [&](char) {
            elapsedMs += m_sleeper->standsForMs;
            if (failingSince < 0) {
                // One answered watching ping, then the service fails.
                failingSince = elapsedMs;
                m_peer->clearRequests();
                m_peer->setMisbehaviour(WebVotingPeer::Misbehaviour::Fault);
            } else if (elapsedMs - failingSince < failingMs) {
                pausesWhileFailing << m_sleeper->standsForMs;
            } else if (pausesAfter.isEmpty()) {
                pingsWhileFailing = m_peer->requests().size();
                m_peer->setMisbehaviour(WebVotingPeer::Misbehaviour::None);
                pausesAfter << m_sleeper->standsForMs;
            } else {
                pausesAfter << m_sleeper->standsForMs;
                if (pausesAfter.size() == 4)
                    m_watcher->requestStop();
            }
            if (pausesWhileFailing.size() + pausesAfter.size() == 10 * kRunaway)
                m_watcher->requestStop();
        };

        m_watcher->connectLoop();

        QVERIFY2(pingsWhileFailing <= mostPings, qPrintable(QString::number(pingsWhileFailing)));
        QVERIFY(pausesWhileFailing.size() >= 2);
        QCOMPARE(pausesWhileFailing.first(), ConnectWebBase::kFirstBackOffMs);
        for (int i = 1; i < pausesWhileFailing.size(); ++i)
            QCOMPARE(pausesWhileFailing.at(i),
                     std::min(2 * pausesWhileFailing.at(i - 1), ConnectWebBase::kLongestBackOffMs));
        // The first answer ends the back-off: the pause that ended with it,
        // then the watch's second between answered pings.
        QCOMPARE(pausesAfter.mid(1), (QList<int>{1000, 1000, 1000}));
    }

private:
    std::unique_ptr<tallomir::test::TempWorkFolder> m_folder;
    std::unique_ptr<WebVotingPeer> m_peer;
    std::unique_ptr<ProtocolVellumetGoTest> m_protocol;
    std::unique_ptr<BaseManagementEventsQt> m_bridge;
    std::unique_ptr<BridgeLog> m_log;
    std::unique_ptr<WebBaseManagement> m_management;
    std::unique_ptr<StepSleeper> m_sleeper;
    std::unique_ptr<ConnectWebBase> m_watcher;
};

QTEST_GUILESS_MAIN(TstConnectWebBase)
#include "tst_connectwebbase.moc"
