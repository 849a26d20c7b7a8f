// The transport and the protocol over the station library and the simulated base.
#include "driver/hidhidapi.h"
#include "driver/ideviceid.h"
#include "driver/protocoltallomir.h"
#include "driver/settingsapi.h"
#include "driver/specificationcollectiontallomir1479f03rev7.h"
#include "driver/writerbaseloop.h"
#include "driverfakes.h"
#include "platform/simulatedbase.h"
#include "station/stationlinks.h"

#include <boost/thread/thread.hpp>

#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

using drivertest::RecordingSleeper;
using tallomir::platform::SimulatedBase;
using Kind = SimulatedBase::Kind;

Q_DECLARE_METATYPE(tallomir::platform::SimulatedBase::Kind)

namespace {

const SimulatedBase::RemoteId kRemote{{0x21, 0x43, 0x65}};

struct Stack
{
    DeviceIDHID id{0x1881, 0x0150};
    HIDHIDAPI hid{&id};
    RecordingSleeper sleeper;
    WriterBaseLoop writer{&hid, &sleeper, 64};
    SpecificationCollectionTallomir1479F03Rev7 table{&hid, &writer};
    SettingsAPI settings;
    ProtocolTallomir protocol{&sleeper, &table, &settings};

    bool open() { return protocol.pingBasePlug() && protocol.openBase(); }

    // One read as the device reader makes it.
    bool read(TallomirEventData &event, bool &got, int timeOutMs)
    {
        unsigned char buffer[64] = {};
        return protocol.readDeviceTimeOut(buffer, 64, &event, &got, timeOutMs);
    }
};

// The command codes, in the order sent: a kind-0 command has its code after
// a byte of its own, a 24 GHz frame begins with it.
std::vector<int> commandCodes(const SimulatedBase &base)
{
    const size_t at = base.kind() == Kind::Kind0 ? 1 : 0;
    std::vector<int> codes;
    for (const auto &c : base.commands())
        codes.push_back(c.size() > at ? c[at] : -1);
    return codes;
}

// Replies the base does not give are waited for this long (and the check's
// result as long as asked), for one test.
struct ShortWaits
{
    explicit ShortWaits(int checkBoundMs = 0, int commandMs = 300)
    {
        tallomir::station::setCommandTimeoutMs(commandMs);
        HIDHIDAPI::setFrequencyCheckBoundMs(checkBoundMs);
    }
    ~ShortWaits()
    {
        tallomir::station::setCommandTimeoutMs(5000);
        HIDHIDAPI::setFrequencyCheckBoundMs(0);
    }
};

// The reads of the device reader until a frequency check's result, for at
// most 10 s: false when the reads end first.
bool readUntilScanResult(HIDHIDAPI &hid, TallomirEventData &result)
{
    QElapsedTimer clock;
    clock.start();
    BaseEvents events;
    while (clock.elapsed() < 10000) {
        events.clear();
        if (!hid.readDeviceEvents(events, 100))
            return false;
        for (const BaseEvent &e : events) {
            if (e.event.type == TALLOMIR_EVENT_SCAN_RESULT) {
                result = e.event;
                return true;
            }
        }
    }
    return false;
}

std::string padded(const std::string &text)
{
    std::string s = text;
    s.resize(16, ' ');
    return s;
}

} // namespace

class TstHIDHIDAPI : public QObject
{
    Q_OBJECT
    std::shared_ptr<SimulatedBase> base;

    void plugIn(Kind kind)
    {
        base = SimulatedBase::create(kind);
        QVERIFY(base);
    }

private slots:
    void initTestCase() { qunsetenv("TALLOMIR_SIMULATED_BASE"); }
    void cleanup()
    {
        if (base)
            base->unplug();
        base.reset();
    }

    void withoutStation()
    {
        Stack s;
        bool found = true;
        QVERIFY(s.hid.isDeviceConnected(found));
        QVERIFY(!found);
        QVERIFY(!s.protocol.pingBasePlug());
        QVERIFY(!s.hid.tallomirBaseOpen());
        QVERIFY(!s.hid.isBaseReady());
        QVERIFY(!s.hid.tallomirBaseClose());
        QVERIFY(!s.hid.tallomirBaseEnterLogin(nullptr));
        QVERIFY(!s.hid.tallomirBaseExitLogin());
        QVERIFY(!s.hid.tallomirBaseStartVotes(IVoteConstants::MultipleChoice, 0, 0));
        QVERIFY(!s.hid.tallomirBaseStopVotes(IVoteConstants::MultipleChoice, 0, 0));
        QVERIFY(!s.hid.tallomirBaseSetFrequencies('A', 'B', true));
        QVERIFY(!s.hid.tallomirBaseSoundFrequencies('A', 'B', 5));
        QVERIFY(!s.hid.tallomirBaseSetWelcomeMessageForRemote("HI")); // no success without a station
        QVERIFY(!s.hid.setFrontDisplayLine("x", 1));
        QVERIFY(!s.hid.tallomirBaseSetInstructorRemoteId(reinterpret_cast<const unsigned char *>("ab"), 2));
        unsigned int version = 77;
        QVERIFY(!s.hid.tallomirBaseFirmwareVersion(version));
        QCOMPARE(version, 0u);
        TallomirEventData event{};
        bool got = false;
        QVERIFY(!s.read(event, got, 10));
        QVERIFY(!got);
        QVERIFY(!s.hid.isDeviceOpen());
        QVERIFY(!s.hid.init());
    }

    void openSequenceOnKind0()
    {
        plugIn(Kind::Kind0);
        Stack s;
        s.settings.setFrequenciesInit('C', 'B');
        s.settings.setInstructorRemoteIdInit("12345670");
        s.settings.setWelcomeMessageScreenInit("Tallomir System", "Ready");
        QVERIFY(s.open());
        QCOMPARE(s.hid.getBaseKind(), 0);
        QCOMPARE(base->roomCode(), std::string("CB"));
        QVERIFY(base->loginOn());
        QCOMPARE(base->instructor(), (std::vector<uint8_t>{0x12, 0x34, 0x56}));
        QCOMPARE(base->line(1), padded("Tallomir System"));
        QCOMPARE(base->line(2), padded("Ready"));
        // Room code (lock read, fixed-room read, write), login with the
        // instructor remote, then the two display lines.
        const std::vector<int> codes = commandCodes(*base);
        QVERIFY(codes.size() >= 7);
        QCOMPARE(std::vector<int>(codes.end() - 7, codes.end()),
                 (std::vector<int>{0x15, 0x22, 0x10, 0x1E, 0x16, 0x13, 0x14}));
        QVERIFY(s.protocol.closeBase());
        QVERIFY(!s.hid.isBaseReady());
    }

    void votesOnKind0_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("modeByte");
        QTest::newRow("102") << 102 << 0x66;
        QTest::newRow("103") << 103 << 0x67;
        QTest::newRow("104") << 104 << 0x68;
        QTest::newRow("107") << 107 << 0x66;
        QTest::newRow("106 quizzing") << 106 << 0x6A;
    }
    void votesOnKind0()
    {
        QFETCH(int, mode);
        QFETCH(int, modeByte);
        plugIn(Kind::Kind0);
        Stack s;
        QVERIFY(s.open());
        base->clearLog();
        const auto m = IVoteConstants::VoteMode(mode);
        QVERIFY(s.protocol.startVotes(m, 5, 9));
        QCOMPARE(int(s.settings.getVoteMode()), mode);
        QVERIFY(base->running());
        QCOMPARE(base->mode(), modeByte);
        if (mode == 106) {
            // Question count first, then the quiz number.
            const auto cmds = base->commands();
            QVERIFY(!cmds.empty());
            QCOMPARE(int(cmds.front()[1]), 0x19);
            QCOMPARE(int(cmds.front()[3]), 5);
            QCOMPARE(int(cmds.front()[4]), 9);
        }
        QVERIFY(s.protocol.stopVotes(m, 0, 0));
        QVERIFY(!base->running());
    }

    void votesOn24GHz_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("works");
        QTest::newRow("102") << 102 << true;
        QTest::newRow("107") << 107 << true;
        QTest::newRow("103") << 103 << false;
        QTest::newRow("104") << 104 << false;
        QTest::newRow("106") << 106 << false;
    }
    void votesOn24GHz()
    {
        QFETCH(int, mode);
        QFETCH(bool, works);
        plugIn(Kind::Hid24);
        Stack s;
        QVERIFY(s.open());
        QCOMPARE(s.hid.getBaseKind(), 2);
        const auto m = IVoteConstants::VoteMode(mode);
        QCOMPARE(s.protocol.startVotes(m, 5, 9), works);
        QCOMPARE(base->running(), works);
        QCOMPARE(s.protocol.stopVotes(m, 0, 0), works);
        QVERIFY(!base->running());
    }

    // A stop the base does not answer leaves the station in its vote or quiz
    // (it changes state only on an answer); the next start leaves that first
    // and goes out, and a later start has nothing left to leave.
    void startAfterAnUnansweredStop_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("stopCommand");
        QTest::newRow("kind 0 vote") << Kind::Kind0 << 102 << 103 << 0x12;
        QTest::newRow("kind 0 self-paced, then a vote") << Kind::Kind0 << 106 << 102 << 0x12;
        QTest::newRow("kind 0 vote, then self-paced") << Kind::Kind0 << 102 << 106 << 0x12;
        QTest::newRow("24 GHz vote") << Kind::Hid24 << 102 << 102 << 0x10;
    }
    void startAfterAnUnansweredStop()
    {
        QFETCH(Kind, kind);
        QFETCH(int, first);
        QFETCH(int, next);
        QFETCH(int, stopCommand);
        plugIn(kind);
        Stack s;
        QVERIFY(s.open());
        const auto firstMode = IVoteConstants::VoteMode(first);
        const auto nextMode = IVoteConstants::VoteMode(next);
        QVERIFY(s.protocol.startVotes(firstMode, 5, 9));
        QVERIFY(base->running());

        base->setSilent(uint8_t(stopCommand), true);
        tallomir::station::setCommandTimeoutMs(300);
        const bool stopped = s.protocol.stopVotes(firstMode, 0, 0);
        tallomir::station::setCommandTimeoutMs(5000);
        base->setSilent(uint8_t(stopCommand), false);
        QVERIFY(!stopped);

        base->clearLog();
        QVERIFY(s.protocol.startVotes(nextMode, 5, 9));
        QVERIFY(base->running());
        if (kind == Kind::Kind0)
            QCOMPARE(base->mode(), next == 106 ? 0x6A : next == 103 ? 0x67 : 0x66);
        const std::vector<int> recovering = commandCodes(*base);
        QVERIFY(s.protocol.stopVotes(nextMode, 0, 0));
        QVERIFY(!base->running());

        base->clearLog();
        QVERIFY(s.protocol.startVotes(nextMode, 5, 9));
        QVERIFY(base->running());
        // The stop, then the same commands as a start that has nothing to leave.
        const std::vector<int> plain = commandCodes(*base);
        QVERIFY(!plain.empty());
        QVERIFY(recovering.size() > plain.size());
        QCOMPARE(recovering.front(), stopCommand);
        QCOMPARE(std::vector<int>(recovering.end() - plain.size(), recovering.end()), plain);
    }

    // Every command the station refuses in a vote sends a stop the base did
    // not answer again first. Answered, the command goes out after it;
    // unanswered once more, the base answers nothing: the command is not
    // sent, the station's reads end (so the device reader reports the base
    // lost), its operations fail at once, and an open starts it afresh.
    void commandsAfterAnUnansweredStop_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("answered");
        for (const char *command : {"enter login", "exit login", "set frequencies", "check frequencies", "start"}) {
            for (const bool answered : {true, false}) {
                const QString row =
                    QString("kind 0, %1, the stop %2").arg(command, answered ? "answered" : "missed again");
                QTest::newRow(qPrintable(row)) << Kind::Kind0 << 102 << QString(command) << answered;
            }
        }
        QTest::newRow("kind 0 self-paced, start, the stop missed again") << Kind::Kind0 << 106 << "start" << false;
        QTest::newRow("kind 0 self-paced, check frequencies, the stop answered")
            << Kind::Kind0 << 106 << "check frequencies" << true;
        QTest::newRow("24 GHz, check frequencies, the stop answered")
            << Kind::Hid24 << 102 << "check frequencies" << true;
        QTest::newRow("24 GHz, enter login, the stop missed again") << Kind::Hid24 << 102 << "enter login" << false;
    }
    void commandsAfterAnUnansweredStop()
    {
        QFETCH(Kind, kind);
        QFETCH(int, mode);
        QFETCH(QString, command);
        QFETCH(bool, answered);
        plugIn(kind);
        ShortWaits waits;
        Stack s;
        QVERIFY(s.open());
        // The vote begins in login only where the command is to leave it.
        if (command != "exit login")
            QVERIFY(s.protocol.stopLogin());
        const auto voteMode = IVoteConstants::VoteMode(mode);
        QVERIFY(s.protocol.startVotes(voteMode, 5, 9));
        const uint8_t stop = kind == Kind::Kind0 ? 0x12 : 0x10;
        base->setSilent(stop, true);
        QVERIFY(!s.protocol.stopVotes(voteMode, 0, 0));
        // A stop missed once is no lost base.
        QVERIFY(s.hid.isBaseReady());
        if (answered)
            base->setSilent(stop, false);
        base->clearLog();

        bool ok = false;
        if (command == "enter login")
            ok = s.protocol.startLogin("12345670");
        else if (command == "exit login")
            ok = s.protocol.stopLogin();
        else if (command == "set frequencies")
            ok = s.protocol.setFrequencies('C', 'D', true);
        else if (command == "check frequencies")
            ok = s.protocol.soundFrequencies('C', 'D', 3);
        else
            ok = s.protocol.startVotes(IVoteConstants::MultipleChoice, 0, 0);
        const std::vector<int> codes = commandCodes(*base);
        QVERIFY(!codes.empty());
        QCOMPARE(codes.front(), int(stop));
        QCOMPARE(ok, answered);
        QCOMPARE(s.hid.isBaseReady(), answered);
        BaseEvents events;
        if (answered) {
            QVERIFY(s.hid.readDeviceEvents(events, 0));
            if (command == "enter login") {
                QVERIFY(base->loginOn());
            } else if (command == "exit login") {
                QVERIFY(!base->loginOn());
            } else if (command == "set frequencies") {
                QCOMPARE(base->roomCode(), std::string("CD"));
            } else if (command == "check frequencies") {
                TallomirEventData result{};
                QVERIFY(readUntilScanResult(s.hid, result));
                QVERIFY(s.hid.isBaseReady());
            }
            QCOMPARE(base->running(), command == "start");
            return;
        }
        // Only the stop went out; the reads end and every operation fails
        // at once, the station's close and a new open aside.
        QCOMPARE(codes, std::vector<int>{stop});
        QVERIFY(!s.hid.readDeviceEvents(events, 1000));
        QVERIFY(!s.protocol.PrintToScreenDevice("lost", 1));
        QVERIFY(!s.protocol.startVotes(IVoteConstants::MultipleChoice, 0, 0));
        QCOMPARE(base->commands().size(), size_t(1));
        base->setSilent(stop, false);
        QVERIFY(s.open());
        QVERIFY(s.hid.isBaseReady());
        QVERIFY(s.hid.readDeviceEvents(events, 0));
        QVERIFY(!base->running());
        QVERIFY(s.protocol.startVotes(IVoteConstants::MultipleChoice, 0, 0));
        QVERIFY(base->running());
    }

    // A start the base does not answer leaves the station out of the vote,
    // while the base may poll all the same. Its stop enters the vote again
    // and leaves it, so the base stops; a base that answers neither is given
    // up, and its votes from then on are dropped.
    void stopAfterAnUnansweredStart_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("missed");
        QTest::addColumn<bool>("answered");
        QTest::newRow("kind 0 vote, the stop answered") << Kind::Kind0 << 102 << 0x11 << true;
        QTest::newRow("kind 0 vote, the stop missed too") << Kind::Kind0 << 102 << 0x11 << false;
        QTest::newRow("kind 0 self-paced, the stop answered") << Kind::Kind0 << 106 << 0x11 << true;
        QTest::newRow("kind 0 vote, its mode missed") << Kind::Kind0 << 103 << 0x19 << true;
        QTest::newRow("24 GHz vote, the stop answered") << Kind::Hid24 << 102 << 0x10 << true;
        QTest::newRow("24 GHz vote, the stop missed too") << Kind::Hid24 << 102 << 0x10 << false;
    }
    void stopAfterAnUnansweredStart()
    {
        QFETCH(Kind, kind);
        QFETCH(int, mode);
        QFETCH(int, missed);
        QFETCH(bool, answered);
        plugIn(kind);
        ShortWaits waits;
        Stack s;
        QVERIFY(s.open());
        const auto voteMode = IVoteConstants::VoteMode(mode);
        base->setSilent(uint8_t(missed), true);
        QVERIFY(!s.protocol.startVotes(voteMode, 5, 9));
        // Only the mode went out when its reply was missed.
        QCOMPARE(base->running(), missed != 0x19);
        if (answered)
            base->setSilent(uint8_t(missed), false);

        QCOMPARE(s.protocol.stopVotes(voteMode, 0, 0), answered);
        QCOMPARE(s.hid.isBaseReady(), answered);
        BaseEvents events;
        if (!answered) {
            QVERIFY(base->running());
            QVERIFY(!s.hid.readDeviceEvents(events, 1000));
            base->setSilent(uint8_t(missed), false);
            QVERIFY(s.open());
            QVERIFY(!base->running());
            return;
        }
        QVERIFY(!base->running());
        QVERIFY(base->loginOn()); // back where the start began
        // Nothing is left to leave: a second stop sends nothing.
        base->clearLog();
        QVERIFY(!s.protocol.stopVotes(voteMode, 0, 0));
        QVERIFY(base->commands().empty());
        QVERIFY(s.hid.readDeviceEvents(events, 0));
    }

    // A frequency check brings its result, or the base is given up: when the
    // station refuses the check, the base does not answer it, or no result
    // comes within the check's bound.
    void frequencyCheckEnds_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("ends");
        QTest::newRow("kind 0, free") << Kind::Kind0 << "free" << true;
        QTest::newRow("kind 0, busy") << Kind::Kind0 << "busy" << true;
        QTest::newRow("kind 0, refused") << Kind::Kind0 << "refused" << false;
        QTest::newRow("kind 0, unanswered") << Kind::Kind0 << "unanswered" << false;
        QTest::newRow("kind 0, without a result") << Kind::Kind0 << "without a result" << false;
        QTest::newRow("24 GHz, free") << Kind::Hid24 << "free" << true;
        QTest::newRow("24 GHz, without a result") << Kind::Hid24 << "without a result" << false;
    }
    void frequencyCheckEnds()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, how);
        QFETCH(bool, ends);
        plugIn(kind);
        // Results take 300 ms; a check that has none after 3 s has ended.
        ShortWaits waits(3000);
        Stack s;
        QVERIFY(s.open());
        const uint8_t check = kind == Kind::Kind0 ? 0x2A : 0x50;
        if (how == "busy")
            base->setScanBusy(true);
        else if (how == "refused")
            base->setRefused(check, true);
        else if (how == "unanswered")
            base->setSilent(check, true);
        else if (how == "without a result")
            base->setScanDurationMs(60000);
        QCOMPARE(s.protocol.soundFrequencies('B', 'C', 3), how != "refused" && how != "unanswered");
        TallomirEventData result{};
        QCOMPARE(readUntilScanResult(s.hid, result), ends);
        QCOMPARE(s.hid.isBaseReady(), ends);
        if (ends)
            QCOMPARE(int(result.body.scan.free), how == "busy" ? 0 : 1);
    }

    void firmware_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<uint>("version");
        QTest::newRow("kind 0: third and fourth revision bytes") << Kind::Kind0 << 0x1234u;
        QTest::newRow("24 GHz: fixed") << Kind::Hid24 << 0x0505u;
    }
    void firmware()
    {
        QFETCH(Kind, kind);
        QFETCH(uint, version);
        plugIn(kind);
        base->setFirmware({{9, 8, 0x12, 0x34}});
        Stack s;
        QVERIFY(s.open());
        unsigned int read = 0;
        QVERIFY(s.protocol.getBaseFirmwareVersion(read));
        QCOMPARE(read, version);
    }

    // An open holds the station for its commands, each waited for up to the
    // command time-out. The firmware asked meanwhile on the application's
    // thread (the windows') is given up after one command's wait; asked on
    // another thread it waits for the open and is read.
    void firmwareWhileTheStationOpens_data()
    {
        QTest::addColumn<bool>("applicationThread");
        QTest::newRow("application's thread") << true;
        QTest::newRow("another thread") << false;
    }
    void firmwareWhileTheStationOpens()
    {
        QFETCH(bool, applicationThread);
        plugIn(Kind::Kind0);
        base->setFirmware({{9, 8, 0x12, 0x34}});
        // Each reply just within the time-out: the open's three commands
        // hold the station for nearly three time-outs.
        ShortWaits waits(0, 1000);
        base->setReplyDelayMs(800);
        Stack s;
        bool found = false;
        QVERIFY(s.hid.isDeviceConnected(found) && found);
        std::atomic<bool> opened{false};
        std::thread opener([&] {
            s.hid.tallomirBaseOpen();
            opened = true;
        });
        // The open has begun: its first command reached the base.
        QVERIFY(base->waitForCommands(1, 5000));
        unsigned int version = 0;
        bool read = false;
        bool openedFirst = false;
        auto ask = [&] {
            read = s.hid.tallomirBaseFirmwareVersion(version);
            openedFirst = opened.load();
        };
        if (applicationThread) {
            ask();
        } else {
            std::thread asker(ask);
            asker.join();
        }
        opener.join();
        QVERIFY(opened.load());
        QCOMPARE(read, !applicationThread);
        QCOMPARE(openedFirst, !applicationThread);
        QCOMPARE(version, applicationThread ? 0u : 0x1234u);
        // Once open, the application's thread reads it as well.
        QVERIFY(s.hid.tallomirBaseFirmwareVersion(version));
        QCOMPARE(version, 0x1234u);
    }

    void frequenciesAreChangedAndSounded()
    {
        plugIn(Kind::Kind0);
        Stack s;
        QVERIFY(s.open());
        QVERIFY(s.protocol.setFrequencies('D', 'A', true));
        QCOMPARE(base->roomCode(), std::string("DA"));
        base->setRoomLocked(true);
        QVERIFY(!s.protocol.setFrequencies('B', 'B', true)); // a failed room-code write is a failure
        QCOMPARE(base->roomCode(), std::string("DA"));

        base->setScanDurationMs(10);
        QVERIFY(s.protocol.soundFrequencies('B', 'C', 5));
        TallomirEventData event{};
        bool got = false;
        for (int i = 0; i < 20 && !got; ++i)
            QVERIFY(s.read(event, got, 1000));
        QVERIFY(got);
        QCOMPARE(event.type, int32_t(TALLOMIR_EVENT_SCAN_RESULT));
    }

    void displayLines_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<uint>("line");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("line 1") << QByteArray("Hello") << 1u << true << QByteArray("Hello");
        QTest::newRow("line 2 cut to 16")
            << QByteArray("0123456789abcdefXYZ") << 2u << true << QByteArray("0123456789abcdef");
        QTest::newRow("non-ASCII mapped") << QByteArray("Gr\xc3\xbc\xc3\x9f"
                                                        "e \xe2\x82\xac"
                                                        "1")
                                          << 1u << true << QByteArray("Gr??e ?1");
        QTest::newRow("control characters") << QByteArray("a\tb\x7f") << 2u << true << QByteArray("a?b?");
        QTest::newRow("line 0") << QByteArray("x") << 0u << false << QByteArray();
        QTest::newRow("line 3") << QByteArray("x") << 3u << false << QByteArray();
    }
    void displayLines()
    {
        QFETCH(QByteArray, text);
        QFETCH(uint, line);
        QFETCH(bool, sent);
        QFETCH(QByteArray, shown);
        plugIn(Kind::Kind0);
        Stack s;
        QVERIFY(s.open());
        base->clearLog();
        QCOMPARE(s.protocol.PrintToScreenDevice(text.toStdString(), (unsigned short)line), sent);
        if (!sent) {
            QVERIFY(base->commands().empty());
            return;
        }
        QCOMPARE(base->line(int(line)), padded(shown.toStdString()));
        std::string l1, l2;
        QVERIFY(s.hid.tallomirBaseGetFrontDisplay(l1, l2));
        QCOMPARE(line == 1 ? l1 : l2, shown.toStdString());
    }

    void welcomeText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("result");
        QTest::newRow("fits") << QByteArray("HELLO") << true;
        QTest::newRow("eight") << QByteArray("ABCDEFGH") << true;
        QTest::newRow("nine refused by the station") << QByteArray("ABCDEFGHI") << false;
        QTest::newRow("longer than an entry") << QByteArray(40, 'A') << false;
    }
    void welcomeText()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, result);
        plugIn(Kind::Kind0);
        Stack s;
        QVERIFY(s.open());
        QCOMPARE(s.protocol.setWelcomeMessage(text.toStdString()), result);
        std::string back;
        QVERIFY(s.hid.tallomirBaseGetWelcomeMessageForRemote(back));
        QCOMPARE(back, result ? text.toStdString() : std::string());
        if (result)
            QCOMPARE(QByteArray::fromStdString(base->welcome()).trimmed(), text);
    }

    void readsTakeQueuedEvents()
    {
        plugIn(Kind::Kind0);
        Stack s;
        QVERIFY(s.open());
        TallomirEventData event{};
        bool got = false;
        QVERIFY(s.read(event, got, 20)); // nothing arrives: true, got untouched
        QVERIFY(!got);

        QVERIFY(s.protocol.startVotes(IVoteConstants::MultipleChoice, 0, 0));
        base->sendChoice(kRemote, 'C');
        QVERIFY(s.read(event, got, 10000));
        QVERIFY(got);
        QCOMPARE(event.type, int32_t(TALLOMIR_EVENT_ANSWER_KEY));
        QCOMPARE(event.body.key.code, 3); // 'C'
        QCOMPARE(int(event.body.key.id[0]), 0x21);

        // got is only ever set: a read with got already set takes nothing.
        base->sendChoice(kRemote, 'D');
        QTRY_COMPARE_WITH_TIMEOUT(s.hid.queuedEvents(), size_t(1), 10000);
        TallomirEventData untouched{};
        QVERIFY(s.read(untouched, got, 1000));
        QVERIFY(got);
        QCOMPARE(untouched.type, 0);
        QCOMPARE(s.hid.queuedEvents(), size_t(1));
    }

    // A waiting read returns when an event arrives, when the station is lost
    // and when a close begins, long before its time-out.
    void waitEndsEarly_data()
    {
        QTest::addColumn<int>("cause");
        QTest::newRow("event") << 0;
        QTest::newRow("station lost") << 1;
        QTest::newRow("close") << 2;
    }
    void waitEndsEarly()
    {
        QFETCH(int, cause);
        plugIn(Kind::Kind0);
        Stack s;
        QVERIFY(s.open());
        QVERIFY(s.protocol.startVotes(IVoteConstants::MultipleChoice, 0, 0));
        std::atomic<pid_t> readerId{0};
        bool readResult = false;
        bool readGot = false;
        TallomirEventData event{};
        boost::thread reader([&] {
            readerId = gettid();
            readResult = s.read(event, readGot, 60000);
        });
        QTRY_VERIFY_WITH_TIMEOUT(readerId.load() != 0, 10000);
        // The read has reached its wait: the reader sleeps.
        QTRY_VERIFY_WITH_TIMEOUT(drivertest::threadSleeps(readerId.load()), 10000);
        switch (cause) {
        case 0:
            base->sendChoice(kRemote, 'A');
            break;
        case 1:
            base->unplug();
            break;
        case 2:
            s.hid.tallomirBaseClose();
            break;
        }
        QVERIFY(reader.try_join_for(boost::chrono::seconds(20)));
        switch (cause) {
        case 0:
            QVERIFY(readResult);
            QVERIFY(readGot);
            QCOMPARE(event.type, int32_t(TALLOMIR_EVENT_ANSWER_KEY));
            break;
        case 1: {
            // The lost link arrives as a record; a read that only began after
            // the loss finds the station lost.
            if (readResult) {
                QVERIFY(readGot);
                QCOMPARE(event.type, int32_t(TALLOMIR_EVENT_LINK_LOST));
            } else {
                QVERIFY(!readGot);
            }
            bool more = false;
            QVERIFY(!s.read(event, more, 10));
            break;
        }
        case 2:
            QVERIFY(!readResult);
            QVERIFY(!readGot);
            break;
        }
    }

    void eventsSurviveAReconnect()
    {
        plugIn(Kind::Kind0);
        Stack s;
        QVERIFY(s.open());
        QVERIFY(s.protocol.startVotes(IVoteConstants::MultipleChoice, 0, 0));
        base->sendChoice(kRemote, 'A');
        base->sendChoice(kRemote, 'B');
        QTRY_COMPARE_WITH_TIMEOUT(s.hid.queuedEvents(), size_t(2), 10000);
        base->unplug();
        QTRY_COMPARE_WITH_TIMEOUT(s.hid.queuedEvents(), size_t(3), 10000);
        TallomirEventData event{};
        bool got = false;
        QVERIFY(!s.read(event, got, 10));
        QVERIFY(!got);

        base->plug();
        QVERIFY(s.open());
        std::vector<int> types;
        std::vector<int> keys;
        for (int i = 0; i < 3; ++i) {
            got = false;
            QVERIFY(s.read(event, got, 1000));
            QVERIFY(got);
            types.push_back(event.type);
            if (event.type == TALLOMIR_EVENT_ANSWER_KEY)
                keys.push_back(event.body.key.code);
        }
        QCOMPARE(types,
                 (std::vector<int>{TALLOMIR_EVENT_ANSWER_KEY, TALLOMIR_EVENT_ANSWER_KEY, TALLOMIR_EVENT_LINK_LOST}));
        QCOMPARE(keys, (std::vector<int>{1, 2}));
    }

    void operationsFailAfterClose()
    {
        plugIn(Kind::Kind0);
        Stack s;
        QVERIFY(s.open());
        QVERIFY(s.hid.tallomirBaseClose());
        QVERIFY(!s.hid.tallomirBaseClose());
        QVERIFY(!s.hid.tallomirBaseEnterLogin(nullptr));
        QVERIFY(!s.protocol.startVotes(IVoteConstants::MultipleChoice, 0, 0));
        QVERIFY(!s.protocol.setFrequencies('A', 'B', true));
        QVERIFY(!s.protocol.setWelcomeMessage("HI"));
        QVERIFY(!s.protocol.PrintToScreenDevice("x", 1));
        QVERIFY(!s.hid.isBaseReady());
        // The base is free again for the next open.
        QVERIFY(s.open());
    }

    // The raw device opened with init: the writer's reports leave in order,
    // each followed by its pause before the next one.
    void rawReportsLeaveThroughTheWriter()
    {
        plugIn(Kind::Kind0);
        Stack s;
        QVERIFY(!s.protocol.clearBaseStatusInfo()); // raw device closed: refused
        QVERIFY(s.hid.init());
        QVERIFY(s.hid.isDeviceOpen());
        QVERIFY(s.hid.setNumInputBuffers(64));
        int count = 0;
        QVERIFY(s.hid.getNumInputBuffers(count));
        QCOMPARE(count, 64);
        QCOMPARE(s.hid.getMaxNumInputBuffers(), 512);

        std::vector<size_t> writesAtPause;
        s.sleeper.onSleep = [&] { writesAtPause.push_back(base->rawWrites().size()); };
        QVERIFY(s.protocol.clearBaseStatusInfo());
        QVERIFY(s.protocol.queryBaseFirmwareVersion());
        QVERIFY(s.protocol.getInstructorRemoteId());
        boost::thread writerThread([&] { s.writer.loop(); });
        QTRY_COMPARE_WITH_TIMEOUT(s.sleeper.taken().size(), size_t(3), 10000);
        writerThread.interrupt();
        QVERIFY(writerThread.try_join_for(boost::chrono::seconds(10)));

        QCOMPARE(writesAtPause, (std::vector<size_t>{1, 2, 3}));
        QCOMPARE(s.sleeper.taken(), (std::vector<std::string>{"40m", "40m", "40m"}));
        const auto writes = base->rawWrites();
        QCOMPARE(writes.size(), size_t(3));
        std::vector<std::vector<uint8_t>> heads;
        for (const auto &w : writes) {
            QCOMPARE(w.size(), size_t(64));
            heads.push_back({w[0], w[1], w[2], w[3]});
        }
        QCOMPARE(heads, (std::vector<std::vector<uint8_t>>{{0, 1, 0x17, 5}, {0, 1, 0x17, 4}, {0, 1, 0x20, 0}}));

        QVERIFY(s.hid.closeDevice());
        QVERIFY(!s.hid.isDeviceOpen());
        QVERIFY(!s.protocol.clearBaseStatusInfo());
    }
};

QTEST_GUILESS_MAIN(TstHIDHIDAPI)
#include "tst_hidhidapi.moc"
