#include "debugcapture.h"
#include "driver/protocoltallomir.h"
#include "driver/settingsapi.h"
#include "driver/specificationcollectiontallomir1479f03rev7.h"
#include "driver/writerbaseloop.h"
#include "driverfakes.h"
#include "testsupport.h"

#include <boost/thread/thread.hpp>

#include <QRegularExpression>
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

using drivertest::FakeHID;
using drivertest::RecordingSleeper;
using drivertest::Throw;
using Bytes = std::vector<unsigned char>;
using Calls = std::vector<std::string>;

// Needed to use the types as test data columns. The macro has to stand outside any namespace and
// before the first use in addColumn or QFETCH.
Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(drivertest::Throw)

namespace {

// The whole chain below the protocol, wired by pointers. The order of the members matters: each
// one takes the addresses of those above it, and they are destroyed in reverse.
struct Rig
{
    FakeHID hid;
    // Records the protocol's own pauses, also those carried out later by the writer; the writer
    // has a separate sleeper, so the two do not mix.
    RecordingSleeper sleeper;
    RecordingSleeper writerSleeper;
    WriterBaseLoop writer{&hid, &writerSleeper, 64};
    SpecificationCollectionTallomir1479F03Rev7 table{&hid, &writer};
    SettingsAPI settings;
    ProtocolTallomir protocol{&sleeper, &table, &settings};

    // Reports the operations queued, in order.
    std::vector<Bytes> queued()
    {
        // Forgets earlier traffic first, so that the result holds only what this pass of the
        // writer sends. The sending, and any pause queued with it, happens here on the calling
        // thread.
        hid.clear();
        writer.executeCommand();
        return hid.written();
    }
};

// Builds an expected report: byte 1 is 1, byte 2 the command value, the data starts at byte 3 and
// the rest is 0. report(30, {0x12, 0x34, 0x56}) is 0, 1, 30, 0x12, 0x34, 0x56 and 58 zeros. There
// is room for 61 bytes of data; the copy does not check this.
Bytes report(unsigned char value, const Bytes &data = Bytes())
{
    Bytes r(64, 0);
    r[1] = 1;
    r[2] = value;
    std::copy(data.begin(), data.end(), r.begin() + 3);
    return r;
}

using Operation = std::function<bool(ProtocolTallomir &)>;

// The operations that end in a command of the table, with what each sends.
struct TableOperation
{
    const char *name;
    Operation run;
    Bytes sent;   // report on a kind-0 base with the raw device open
    Calls pauses; // pauses on a kind-0 base, whether sent or not
    // The kind-1 base is never sent a report by these operations, yet the result is not always
    // false: resetBase still returns true and takes its pause.
    bool kind1Result;
    Calls kind1Pauses;
};

// Built once and then shared. The data function passes only the index of an entry to the test, so
// both must see the same list in the same order.
const std::vector<TableOperation> &allTableOperations()
{
    static const std::vector<TableOperation> ops = {
        {"prepareStopVotes",
         [](ProtocolTallomir &p) { return p.prepareStopVotes(); },
         report(23, {1, 3, 7}),
         {},
         false,
         {}},
        {"getInstructorRemoteId",
         [](ProtocolTallomir &p) { return p.getInstructorRemoteId(); },
         report(32),
         {},
         false,
         {}},
        {"clearInstructorRemoteId",
         [](ProtocolTallomir &p) { return p.clearInstructorRemoteId(); },
         report(31),
         {},
         false,
         {}},
        {"stopRFActivity", [](ProtocolTallomir &p) { return p.stopRFActivity(); }, report(18), {"40m"}, false, {}},
        {"queryBaseFirmwareVersion",
         [](ProtocolTallomir &p) { return p.queryBaseFirmwareVersion(); },
         report(23, {4}),
         {},
         false,
         {}},
        {"clearBaseStatusInfo",
         [](ProtocolTallomir &p) { return p.clearBaseStatusInfo(); },
         report(23, {5}),
         {},
         false,
         {}},
        {"setEnabledCapabilities",
         [](ProtocolTallomir &p) { return p.setEnabledCapabilities(); },
         report(50, {0, 4}),
         {},
         false,
         {}},
        {"resetBase", [](ProtocolTallomir &p) { return p.resetBase(); }, report(24), {"40m"}, true, {"40m"}},
    };
    return ops;
}

// Reads the log from the folder that is current at the time of the call, so a test must still be
// in the work folder in which the error was written.
QString errorLog()
{
    return QString::fromUtf8(tallomir::test::readAll(QDir::current().absoluteFilePath("errorlog.txt")));
}

} // namespace

class TstProtocolTallomir : public QObject
{
    Q_OBJECT
private slots:
    void openSequence()
    {
        Rig r;
        r.hid.rawOpen = false; // as in the program: the raw device is never opened
        r.settings.setFrequenciesInit('C', 'B');
        r.settings.setInstructorRemoteIdInit("12345670");
        r.settings.setWelcomeMessageScreenInit("Line one", "Line two");
        QVERIFY(r.protocol.openBase());
        // An open begins with a close. The frequencies and the stop of any vote come before the
        // check for a base, and the login and the two welcome lines after it.
        QCOMPARE(r.hid.calls(),
                 (Calls{"close", "open", "ready", "setFrequencies(CB,1)", "stopVotes(102,0,0)", "isDeviceConnected",
                        "enterLogin(12345670)", "display(1,Line one)", "display(2,Line two)"}));
        QCOMPARE(r.sleeper.taken(), Calls{"100m"});
        // The open uses direct calls only. With the raw device closed, it must not depend on a
        // command of the table.
        QCOMPARE(r.writer.queuedReports(), size_t(0));
    }

    // Shows which steps decide the result. The nine calls are those listed in openSequence(): a
    // failed open ends after close and open (2), a base that is not ready after one more (3), and
    // other failures let the sequence run to its end.
    void openResult_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("calls");
        QTest::newRow("close is ignored") << "close" << true << 9;
        QTest::newRow("open fails") << "open" << false << 2;
        QTest::newRow("not ready") << "ready" << false << 3;
        QTest::newRow("frequencies ignored") << "setFrequencies" << true << 9;
        QTest::newRow("stop votes ignored") << "stopVotes" << true << 9;
        QTest::newRow("login ignored") << "enterLogin" << true << 9;
        // The failure applies to both display lines; the count of 9 shows that the second is still
        // sent after the first was refused.
        QTest::newRow("display decides") << "display" << false << 9;
    }
    void openResult()
    {
        QFETCH(QString, failing);
        QFETCH(bool, result);
        QFETCH(int, calls);
        Rig r;
        r.settings.setInstructorRemoteIdInit("12345670");
        // Results are set by call name, so each call of that name fails, not only the first.
        r.hid.results[failing.toStdString()] = false;
        QCOMPARE(r.protocol.openBase(), result);
        QCOMPARE(int(r.hid.calls().size()), calls);
    }

    // Only the capital letters A to D are accepted, in either order. '@' and 'E' are the
    // characters right next to that range.
    void frequencies_data()
    {
        QTest::addColumn<char>("f1");
        QTest::addColumn<char>("f2");
        QTest::addColumn<bool>("sent");
        QTest::newRow("lower case") << 'a' << 'B' << false;
        QTest::newRow("E") << 'A' << 'E' << false;
        QTest::newRow("before A") << '@' << 'A' << false;
        QTest::newRow("A D") << 'A' << 'D' << true;
        QTest::newRow("D A") << 'D' << 'A' << true;
    }
    void frequencies()
    {
        QFETCH(char, f1);
        QFETCH(char, f2);
        QFETCH(bool, sent);
        Rig r;
        drivertest::DebugCapture capture;
        QCOMPARE(r.protocol.setFrequencies(f1, f2, true), sent);
        // A refused pair must not reach the station at all.
        QCOMPARE(r.hid.calls().size(), size_t(sent ? 1 : 0));
        // Each refusal writes its message exactly once, even if only one of the two letters is
        // wrong.
        QCOMPARE(capture.count("Invalid frequency values: ASCII received:"), sent ? 0 : 1);
    }

    // The duration may be 1 to 30 seconds, both ends included; 0 and 31 test just outside. The
    // second letter is always a valid B, so only the first or the time can cause a refusal.
    void soundFrequencies_data()
    {
        QTest::addColumn<char>("f1");
        QTest::addColumn<uint>("seconds");
        QTest::addColumn<bool>("sent");
        QTest::newRow("0 s") << 'A' << 0u << false;
        QTest::newRow("1 s") << 'A' << 1u << true;
        QTest::newRow("30 s") << 'A' << 30u << true;
        QTest::newRow("31 s") << 'A' << 31u << false;
        QTest::newRow("bad letter") << 'E' << 5u << false;
    }
    void soundFrequencies()
    {
        QFETCH(char, f1);
        QFETCH(uint, seconds);
        QFETCH(bool, sent);
        Rig r;
        QCOMPARE(r.protocol.soundFrequencies(f1, 'B', seconds), sent);
        // For 'A' and 30 seconds the logged call is soundFrequencies(AB,30); a refusal logs
        // nothing.
        QCOMPARE(r.hid.calls(),
                 sent ? Calls{std::string("soundFrequencies(") + f1 + "B," + std::to_string(seconds) + ")"} : Calls{});
    }

    // An id is eight hex digits, in either case, whose last byte checks the first three. In the
    // valid rows it is their XOR: 0x12 ^ 0x34 ^ 0x56 = 0x70, so 12345670 passes and 12345634 does
    // not. Likewise 0xAB ^ 0xCD ^ 0xEF = 0x89.
    void remoteIdCheck_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("valid");
        QTest::newRow("check byte matches") << "12345670" << true;
        QTest::newRow("check byte wrong") << "12345634" << false;
        QTest::newRow("seven digits") << "1234567" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("not hex") << "1234567G" << false;
        QTest::newRow("lower case") << "abcdef89" << true;
        QTest::newRow("upper case") << "ABCDEF89" << true;
        QTest::newRow("after the eighth is not looked at") << "12345670ZZ" << true;
        QTest::newRow("zeros") << "00000000" << true;
    }
    void remoteIdCheck()
    {
        QFETCH(QString, id);
        QFETCH(bool, valid);
        unsigned char bytes[4] = {0, 0, 0, 0};
        QCOMPARE(ProtocolTallomir::isValidRemoteId(id.toStdString(), bytes), valid);

        Rig r;
        // The login starts for an invalid id too and returns true; the difference shows only in
        // the argument given to the station.
        QVERIFY(r.protocol.startLogin(id.toStdString()));
        // A valid id is cut to its eight digits and put in capitals: abcdef89 arrives as ABCDEF89
        // and 12345670ZZ as 12345670. An invalid one arrives as null.
        const std::string expected =
            valid ? "enterLogin(" + id.left(8).toUpper().toStdString() + ")" : "enterLogin(null)";
        QCOMPARE(r.hid.calls(), Calls{expected});
    }

    void instructorRemote_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("result");
        QTest::addColumn<Bytes>("sent");
        // The single digit 0 is no valid id but a request to clear, so it has to be recognised
        // before the id is checked.
        QTest::newRow("0 clears") << "0" << 0 << true << report(31);
        QTest::newRow("empty clears") << "" << 0 << true << report(31);
        // The check byte 0x70 serves only for the test of the id and is not part of the report.
        QTest::newRow("valid: three bytes only") << "12345670" << 0 << true << report(30, {0x12, 0x34, 0x56});
        QTest::newRow("invalid") << "12345634" << 0 << false << Bytes();
        QTest::newRow("kind 1 clears nothing") << "0" << 1 << false << Bytes();
        QTest::newRow("kind 1 sets nothing") << "12345670" << 1 << false << Bytes();
    }
    void instructorRemote()
    {
        QFETCH(QString, id);
        QFETCH(int, kind);
        QFETCH(bool, result);
        QFETCH(Bytes, sent);
        Rig r;
        r.hid.setKind(kind);
        QCOMPARE(r.protocol.setSmartInstructorRemoteId(id.toStdString()), result);
        const std::vector<Bytes> queued = r.queued();
        // Compares the whole queue, so an extra report fails the test as much as a wrong one.
        QCOMPARE(queued, sent.empty() ? std::vector<Bytes>{} : std::vector<Bytes>{sent});
    }

    // The id is valid, so the refusal can only come from the base that was not found. The queue is
    // looked at without sending, since nothing may even be put into it.
    void setInstructorRemoteIdNeedsABase()
    {
        Rig r;
        r.hid.found = false;
        QVERIFY(!r.protocol.setInstructorRemoteId("12345670"));
        QCOMPARE(r.writer.queuedReports(), size_t(0));
    }

    // Runs each operation in four situations. A kind-2 base with the raw device open expects the
    // same as kind 0; only kind 1 has expectations of its own.
    void tableOperations_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("rawOpen");
        for (int i = 0; i < int(allTableOperations().size()); ++i) {
            const char *name = allTableOperations()[size_t(i)].name;
            QTest::addRow("%s kind 0", name) << i << 0 << true;
            QTest::addRow("%s kind 1", name) << i << 1 << true;
            QTest::addRow("%s raw closed", name) << i << 0 << false;
            QTest::addRow("%s kind 2", name) << i << 2 << true;
        }
    }
    void tableOperations()
    {
        QFETCH(int, op);
        QFETCH(int, kind);
        QFETCH(bool, rawOpen);
        const TableOperation &o = allTableOperations()[size_t(op)];
        Rig r;
        r.hid.setKind(kind);
        r.hid.rawOpen = rawOpen;
        const bool result = o.run(r.protocol);
        // Must come before the pauses are compared: they are taken by the writer while it works
        // through the queue, not by the operation itself.
        const std::vector<Bytes> queued = r.queued();
        if (kind == 1) {
            QCOMPARE(result, o.kind1Result);
            // With the raw device closed the operation has to report the failure at once and not
            // leave a report behind for later.
            QVERIFY(queued.empty());
        } else if (!rawOpen) {
            QVERIFY(!result);
            QVERIFY(queued.empty());
        } else {
            QVERIFY(result);
            QCOMPARE(queued, std::vector<Bytes>{o.sent});
        }
        // The pauses are the same whether or not a report went out: stopRFActivity with the raw
        // device closed still takes its 40m.
        QCOMPARE(r.sleeper.taken(), kind == 1 ? o.kind1Pauses : o.pauses);
    }

    // The pause reaches the link ahead of the report, taken by the writer:
    // the caller never waits it out.
    void stopRFActivityPausesBeforeTheSend()
    {
        Rig r;
        QVERIFY(r.protocol.stopRFActivity());
        // Right after the call the report is queued but no pause has been taken yet, so the caller
        // was not held up.
        QVERIFY(r.sleeper.taken().empty());
        QCOMPARE(r.writer.queuedReports(), size_t(1));
        // Runs at the moment of the pause and looks at what was sent so far. queued() has cleared
        // the record before, so one written report here would mean that the send came first.
        r.sleeper.onSleep = [&] { QVERIFY(r.hid.written().empty()); };
        QCOMPARE(r.queued(), std::vector<Bytes>{report(18)});
        // Also proves that the hook above has run; without a pause its check would never have been
        // made.
        QCOMPARE(r.sleeper.taken(), Calls{"40m"});
    }

    void passThrough()
    {
        Rig r;
        QVERIFY(r.protocol.startVotes(IVoteConstants::SelfPaced, 5, 7));
        // Starting a vote also stores its mode in the settings, which other parts read later.
        QCOMPARE(int(r.settings.getVoteMode()), 106);
        QVERIFY(r.protocol.stopVotes(IVoteConstants::Numeric, 0, 0));
        unsigned int version = 0;
        // Asks the station directly and returns the version in the argument, whereas
        // queryBaseFirmwareVersion() only queues a report.
        QVERIFY(r.protocol.getBaseFirmwareVersion(version));
        QCOMPARE(version, 0x0102u);
        // The protocol takes the text first and the line second; the station gets them the other
        // way round, as display(2,hi).
        QVERIFY(r.protocol.PrintToScreenDevice("hi", 2));
        QVERIFY(r.protocol.stopLogin());
        QVERIFY(r.protocol.closeBase());
        QCOMPARE(r.hid.calls(), (Calls{"startVotes(106,5,7)", "stopVotes(103,0,0)", "firmware", "display(2,hi)",
                                       "exitLogin", "close"}));
    }

    // The protocol asks for a base first. In the row without one the station would accept the
    // message, so the false result can come only from that check.
    void welcomeNeedsABase_data()
    {
        QTest::addColumn<bool>("found");
        QTest::addColumn<bool>("stationResult");
        QTest::newRow("no base") << false << true;
        QTest::newRow("station refuses") << true << false;
        QTest::newRow("station accepts") << true << true;
    }
    void welcomeNeedsABase()
    {
        QFETCH(bool, found);
        QFETCH(bool, stationResult);
        Rig r;
        r.hid.found = found;
        r.hid.results["setWelcome"] = stationResult;
        QCOMPARE(r.protocol.setWelcomeMessage("HELLO"), found && stationResult);
        // Without a base the call for the welcome message must not be made at all.
        const Calls expected = found ? Calls{"isDeviceConnected", "setWelcome(HELLO)"} : Calls{"isDeviceConnected"};
        QCOMPARE(r.hid.calls(), expected);
    }

    void pingReportsFound_data()
    {
        QTest::addColumn<bool>("found");
        QTest::newRow("found") << true;
        QTest::newRow("none") << false;
    }
    // Both queries have to follow the state of the fake, in the positive and in the negative case.
    void pingReportsFound()
    {
        QFETCH(bool, found);
        Rig r;
        r.hid.found = found;
        QCOMPARE(r.protocol.pingBasePlug(), found);
        QCOMPARE(r.protocol.isDeviceConnectedAndReady(), found);
    }

    // Each row names the operation, the station call that throws inside it, and the text the log
    // must show: an exception from the USB side is logged with its own message, any other as
    // catch(...).
    void exceptionGuard_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("throwing");
        QTest::addColumn<drivertest::Throw>("kind");
        QTest::addColumn<QString>("error");
        const QString usb = "base went away";
        const QString other = "catch(...)";
        QTest::newRow("ping usb") << "pingBasePlug"
                                  << "isDeviceConnected" << Throw::Usb << usb;
        QTest::newRow("open usb") << "openBase"
                                  << "open" << Throw::Usb << usb;
        // Here the very first call of the open throws. A close that returns false is ignored, but
        // one that throws ends the open.
        QTest::newRow("open other") << "openBase"
                                    << "close" << Throw::Other << other;
        QTest::newRow("read usb") << "readDeviceTimeOut"
                                  << "readDeviceTimeOut" << Throw::Usb << usb;
        QTest::newRow("read other") << "readDeviceTimeOut"
                                    << "readDeviceTimeOut" << Throw::Other << other;
        QTest::newRow("frequencies") << "setFrequencies"
                                     << "setFrequencies" << Throw::Other << other;
        QTest::newRow("start votes") << "startVotes"
                                     << "startVotes" << Throw::Usb << usb;
        QTest::newRow("display") << "PrintToScreenDevice"
                                 << "display" << Throw::Usb << usb;
        // The operation only queues a report, so what throws is the table's question whether the
        // raw device is open.
        QTest::newRow("table send") << "getInstructorRemoteId"
                                    << "isDeviceOpen" << Throw::Usb << usb;
        QTest::newRow("firmware") << "getBaseFirmwareVersion"
                                  << "firmware" << Throw::Other << other;
    }
    void exceptionGuard()
    {
        QFETCH(QString, operation);
        QFETCH(QString, throwing);
        QFETCH(drivertest::Throw, kind);
        QFETCH(QString, error);
        // Created before the rig, so that the error log of this row goes into a folder of its own
        // and starts empty.
        tallomir::test::TempWorkFolder work;
        Rig r;
        r.hid.throwOn = throwing.toStdString();
        r.hid.throwKind = kind;

        // The keys serve twice: they pick the operation, and the same name must appear in the log
        // line after ProtocolTallomir::.
        const std::map<QString, Operation> ops = {
            {"pingBasePlug", [](ProtocolTallomir &p) { return p.pingBasePlug(); }},
            {"openBase", [](ProtocolTallomir &p) { return p.openBase(); }},
            {"readDeviceTimeOut",
             [](ProtocolTallomir &p) {
                 unsigned char buffer[64];
                 TallomirEventData event{};
                 bool got = false;
                 return p.readDeviceTimeOut(buffer, 64, &event, &got, 1000);
             }},
            {"setFrequencies", [](ProtocolTallomir &p) { return p.setFrequencies('A', 'B', true); }},
            {"startVotes", [](ProtocolTallomir &p) { return p.startVotes(IVoteConstants::Numeric, 0, 0); }},
            {"PrintToScreenDevice", [](ProtocolTallomir &p) { return p.PrintToScreenDevice("x", 1); }},
            {"getInstructorRemoteId", [](ProtocolTallomir &p) { return p.getInstructorRemoteId(); }},
            {"getBaseFirmwareVersion",
             [](ProtocolTallomir &p) {
                 unsigned int v = 0;
                 return p.getBaseFirmwareVersion(v);
             }},
        };
        // Catches a misspelt name in a row here, before at() would throw.
        QVERIFY(ops.count(operation));
        // The exception must not leave the protocol; the caller sees a plain false.
        QVERIFY(!ops.at(operation)(r.protocol));

        // Matches one full line of the log, with the time down to milliseconds and the carriage
        // return at its end. The inserted texts are escaped because catch(...) would otherwise be
        // read as a pattern.
        const QRegularExpression line(
            QString("^Warning: ProtocolTallomir::%1\\(\\): error=%2 at .+ \\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d\\r$")
                .arg(QRegularExpression::escape(operation), QRegularExpression::escape(error)),
            QRegularExpression::MultilineOption);
        QVERIFY2(errorLog().contains(line), qPrintable(errorLog()));

        // The protocol lock is free again: a read goes through.
        r.hid.throwKind = Throw::Nothing;
        // The read comes from a second thread, because a lock still held by this one would stop it
        // there. The join is limited, so a lock that was kept shows as a failed check after ten
        // seconds.
        boost::thread reader([&] {
            unsigned char buffer[64];
            TallomirEventData event{};
            bool got = false;
            r.protocol.readDeviceTimeOut(buffer, 64, &event, &got, 1000);
        });
        QVERIFY(reader.try_join_for(boost::chrono::seconds(10)));
    }

    // An interruption is how a boost thread is asked to end, so the guard must let it through. If
    // it were turned into a false result like the other exceptions, a reading loop would simply go
    // on.
    void interruptionIsNotSwallowed()
    {
        tallomir::test::TempWorkFolder work;
        Rig r;
        r.hid.throwOn = "readDeviceTimeOut";
        r.hid.throwKind = Throw::Interrupt;
        unsigned char buffer[64];
        TallomirEventData event{};
        bool got = false;
        QVERIFY_EXCEPTION_THROWN(r.protocol.readDeviceTimeOut(buffer, 64, &event, &got, 1000),
                                 boost::thread_interrupted);
        // An interruption is no error and must leave nothing in the log.
        QVERIFY(errorLog().isEmpty());
        r.hid.throwKind = Throw::Nothing;
        QVERIFY(r.protocol.openBase()); // the lock was released
    }

    // The timeout of 1000 has to reach the station unchanged, and the event filled in there has to
    // reach the caller's struct, with got telling that there is one.
    void readPassesItsArgumentsAndTheEvent()
    {
        Rig r;
        r.hid.eventToDeliver.type = TALLOMIR_EVENT_TEXT_VOTE;
        unsigned char buffer[64];
        TallomirEventData event{};
        bool got = false;
        QVERIFY(r.protocol.readDeviceTimeOut(buffer, 64, &event, &got, 1000));
        QVERIFY(got);
        QCOMPARE(event.type, int32_t(TALLOMIR_EVENT_TEXT_VOTE));
        QCOMPARE(r.hid.calls(), Calls{"readDeviceTimeOut(1000)"});
    }

    // A reader calling back to back must not keep a waiting open from the
    // lock: once an open waits, the next read comes after it.
    void waitingOpenGoesBeforeTheNextRead()
    {
        Rig r;
        std::mutex latchMutex;
        std::condition_variable latch;
        bool inFirstRead = false;
        bool release = false;
        // Holds the first read, and with it the protocol lock, until release is set. Later reads
        // return at once, so the reader then calls back to back.
        r.hid.onRead = [&] {
            std::unique_lock<std::mutex> lock(latchMutex);
            if (inFirstRead)
                return;
            inFirstRead = true;
            latch.notify_all();
            latch.wait(lock, [&] { return release; });
        };
        std::atomic<bool> stop{false};
        boost::thread reader([&] {
            unsigned char buffer[64];
            TallomirEventData event{};
            bool got = false;
            // Goes straight into the next read without a pause, which gives it the best chance of
            // taking the lock again ahead of the open.
            while (!stop)
                r.protocol.readDeviceTimeOut(buffer, 64, &event, &got, 1000);
        });
        {
            std::unique_lock<std::mutex> lock(latchMutex);
            // The condition is checked before waiting, so it does not matter if the first read has
            // already signalled.
            QVERIFY(latch.wait_for(lock, std::chrono::seconds(10), [&] { return inFirstRead; }));
        }
        std::atomic<pid_t> openerId{0};
        auto opening = std::async(std::launch::async, [&] {
            // Published before the open is called, so the test thread can watch this thread while
            // it blocks on the lock.
            openerId = gettid();
            const bool ok = r.protocol.openBase();
            // Ends the reader's loop only after the open is through, so reads compete with it the
            // whole time.
            stop = true;
            return ok;
        });
        QTRY_VERIFY_WITH_TIMEOUT(openerId.load() != 0, 10000);
        // The open waits at the lock held by the first read: the opener sleeps.
        QTRY_VERIFY_WITH_TIMEOUT(drivertest::threadSleeps(openerId.load()), 10000);
        {
            // Set under the mutex, so the change cannot slip in between the reader's check of the
            // condition and its wait, where the wake-up would be lost.
            std::lock_guard<std::mutex> lock(latchMutex);
            release = true;
        }
        latch.notify_all();
        QCOMPARE(opening.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        QVERIFY(opening.get());
        QVERIFY(reader.try_join_for(boost::chrono::seconds(10)));
        const Calls calls = r.hid.calls();
        // Makes sure that the two entries read below exist.
        QVERIFY(calls.size() >= 2);
        QCOMPARE(calls[0], std::string("readDeviceTimeOut(1000)"));
        // close is the first call of an open. If the reader had got the lock again, a second
        // readDeviceTimeOut(1000) would stand here.
        QCOMPARE(calls[1], std::string("close"));
    }
};

// Provides main() without a GUI application; the moc output included below belongs to the test
// class defined above.
QTEST_GUILESS_MAIN(TstProtocolTallomir)
#include "tst_protocoltallomir.moc"
