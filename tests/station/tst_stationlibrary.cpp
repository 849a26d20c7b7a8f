/*
 * Runs the station library's C interface against simulated bases and compares what the application
 * sees (result codes, state, event texts) with the exact command bytes that the base received. A
 * typical test opens a station through OpenStation, clears the base's log to drop the opening
 * commands, makes one call and compares commands() with hex text from its _data function. Events
 * travel the other way: the base is told to send something, and the test waits until the event log
 * holds the expected number before it reads the texts. Two tests start this same program again as
 * a helper process, so main() looks at its arguments before it hands them to QtTest.
 */
#include "platform/simulatedbase.h"
#include "station/stationinternal.h"
#include "station/stationlinks.h"
#include "station/tallomirstation.h"
#include "stationfixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <thread>
#include <unistd.h>

using namespace tallomir::test;
using tallomir::platform::SimulatedBase;
using Kind = SimulatedBase::Kind;

// QFETCH and addColumn carry the value in a QVariant, which needs the type registered. The macro
// has to stand at global scope, so it cannot move into the unnamed namespace below.
Q_DECLARE_METATYPE(Kind)

namespace {

// The fourth byte is the XOR of the first three: 0x12 ^ 0x34 = 0x26, and 0x26 ^ 0x56 = 0x70. Calls
// that take a remote ID refuse it when this byte does not match, and it is not sent to the base.
const uint8_t kInstructor[4] = {0x12, 0x34, 0x56, 0x70};

// Rows for tests that must behave alike on the three kinds of base. The fetching test needs a
// column named "kind" and no other.
void addKindRows()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("kind 0") << Kind::Kind0;
    QTest::newRow("serial 24 GHz") << Kind::Serial24;
    QTest::newRow("HID 24 GHz") << Kind::Hid24;
}

// Builds one configuration entry from a short text, so that data rows can state good and badly
// marked entries alike. When a text holds both marks, '=' wins and the entry is valid.
tallomir_config_entry_t entry(const QString &text)
{
    // "key=value" is valid; "key~value" carries a mark other than 7.
    tallomir_config_entry_t e;
    // The zero fill also ends the strings: at most 31 bytes are copied into each field below, so a
    // longer text is cut and still has a zero behind it.
    std::memset(&e, 0, sizeof e);
    const bool invalid = text.contains('~') && !text.contains('=');
    const int at = text.indexOf(invalid ? '~' : '=');
    const QByteArray key = text.left(at).toLatin1();
    const QByteArray value = text.mid(at + 1).toLatin1();
    std::memcpy(e.key, key.constData(), size_t(std::min(key.size(), 31)));
    std::memcpy(e.value, value.constData(), size_t(std::min(value.size(), 31)));
    e.valid = invalid ? 3 : TALLOMIR_CONFIG_VALID;
    return e;
}

// Keeps the order of the texts, which matters because the library reports a bad entry by its
// index. An empty list gives an empty vector whose data() may be null; configGet passes such a
// list with count 0 and expects success.
std::vector<tallomir_config_entry_t> entries(const QStringList &texts)
{
    std::vector<tallomir_config_entry_t> out;
    for (const auto &s : texts)
        out.push_back(entry(s));
    return out;
}

} // namespace

// QtTest finds the tests through these private slots and runs them in the order declared. A slot
// whose name ends in _data fills the rows for the slot of the same name without the ending, so the
// two names must be changed together.
class TestStationLibrary : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this after each test and after each of its data rows, also when the test has
    // failed.
    void cleanup();
    void errorNames_data();
    void errorNames();
    void openRefusesUnknownKind();
    void inUseNames_data();
    void inUseNames();
    void listOrder();
    void handshakes_data();
    void handshakes();
    void wireFraming();
    void openFailureLeavesNothing_data();
    void openFailureLeavesNothing();
    void openMissingDevice_data();
    void openMissingDevice();
    void sameStationTwiceInOneProcess();
    void wrongStateSendsNothing_data();
    void wrongStateSendsNothing();
    void loginWithInstructor_data();
    void loginWithInstructor();
    void instructorKeyTexts();
    void votingModes_data();
    void votingModes();
    void votingFromLoginReturnsToLogin_data();
    void votingFromLoginReturnsToLogin();
    void quizzing_data();
    void quizzing();
    void correctAnswers_data();
    void correctAnswers();
    void refusedCommandKeepsState_data();
    void refusedCommandKeepsState();
    void firmware_data();
    void firmware();
    void frequencyCheck_data();
    void frequencyCheck();
    void refusedCheckClearsPending();
    void configSet_data();
    void configSet();
    void configGet_data();
    void configGet();
    void configGetDuplicateKeys();
    void timeoutAndLateReply();
    void wrongReadLength();
    void secondExchangeIsBusy();
    void connectedAnswersWhileAnOperationWaits_data();
    void connectedAnswersWhileAnOperationWaits();
    void eventsEndToEnd_data();
    void eventsEndToEnd();
    void batchedEventsComeAnInputAtATime_data();
    void batchedEventsComeAnInputAtATime();
    void serialFrameProblems();
    void lostLink_data();
    void lostLink();
    void virtualRemotes_data();
    void virtualRemotes();
    void otherProcessSeesInUse();
    void crashedHolderDoesNotBlock();
};

void TestStationLibrary::cleanup()
{
    // The timeout is set without naming a station, so a value shortened by one test would carry
    // over to the next. Tests that change it rely on this line to put 5000 ms back.
    tallomir::station::setCommandTimeoutMs(5000);
}

void TestStationLibrary::errorNames_data()
{
    QTest::addColumn<uint>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0u << "TALLOMIR_ERR_NONE";
    QTest::newRow("1") << 1u << "TALLOMIR_ERR_INVALID_PARAM";
    QTest::newRow("3") << 3u << "TALLOMIR_ERR_INVALID_STATE_CHANGE";
    QTest::newRow("7") << 7u << "TALLOMIR_ERR_CMD_NAK";
    QTest::newRow("11") << 11u << "TALLOMIR_ERR_DEVICE_IN_USE";
    // Both 12 and the largest 32-bit number must give the unknown name, so the lookup has to hold
    // for numbers beyond its named codes.
    QTest::newRow("12") << 12u << "TALLOMIR_ERR_UNKNOWN";
    QTest::newRow("huge") << 0xFFFFFFFFu << "TALLOMIR_ERR_UNKNOWN";
}

void TestStationLibrary::errorNames()
{
    QFETCH(uint, code);
    QFETCH(QString, name);
    QCOMPARE(QString::fromLatin1(tallomir_error_name(code)), name);
}

// A descriptor with kind 3, just past the known kinds 0 to 2, must be refused as a bad parameter,
// with the caller's pointer reset.
void TestStationLibrary::openRefusesUnknownKind()
{
    tallomir_station_desc_t d;
    std::memset(&d, 0, sizeof d);
    d.format = 1;
    d.kind = 3;
    // A pointer value that is neither null nor usable. It is never dereferenced; it shows whether
    // a failed open writes null to the output or leaves it as it was.
    auto *sentinel = reinterpret_cast<tallomir_station_t *>(0x1);
    tallomir_station_t *out = sentinel;
    const auto r = tallomir_station_open(d, nullptr, nullptr, &out);
    QCOMPARE(r.ok, 0u);
    QCOMPARE(r.error, uint32_t(TALLOMIR_ERR_INVALID_PARAM));
    QCOMPARE(out, static_cast<tallomir_station_t *>(nullptr));
}

// The number in the name is the 64-bit FNV-1a hash of the path bytes. An empty path therefore
// gives the hash's start value, CBF29CE484222325. A change to the prefix or the hash would let two
// builds of the library open the same station at once, since each would look for a different name.
void TestStationLibrary::inUseNames_data()
{
    QTest::addColumn<uint>("kind");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("empty kind 0") << 0u << QByteArray() << "tallomir_2_CBF29CE484222325";
    QTest::newRow("narrow a") << 2u << QByteArray("a") << "tallomir_24ghz_hid_AF63DC4C8601EC8C";
    // For kind 1 both bytes of a UTF-16 unit are hashed, so "a" gives another number here than in
    // the narrow row above. The explicit length 2 keeps the zero byte in the array.
    QTest::newRow("UTF-16 a") << 1u << QByteArray("a\0", 2) << "tallomir_24ghz_ser_089BE207B544F1E4";
    QTest::newRow("UTF-16 tty") << 1u << QByteArray::fromHex("2f006400650076002f007000740073002f003700")
                                << "tallomir_24ghz_ser_98426E31D988EC1D";
}

void TestStationLibrary::inUseNames()
{
    QFETCH(uint, kind);
    QFETCH(QByteArray, path);
    QFETCH(QString, name);
    tallomir_station_desc_t d;
    // The zeroed descriptor also supplies the end of the path, because only the path's own bytes
    // are copied into it.
    std::memset(&d, 0, sizeof d);
    d.kind = kind;
    std::memcpy(d.path, path.constData(), size_t(path.size()));
    QCOMPARE(QString::fromStdString(tallomir::station::inUseName(d)), name);
}

// The list must be ordered by kind, whatever the order in which the bases appeared. They are
// created in the order 2, 1, 0 for that reason. The comparison covers the whole list, so any
// further base found on the machine would make the test fail.
void TestStationLibrary::listOrder()
{
    auto hid24 = SimulatedBase::create(Kind::Hid24);
    auto serial = SimulatedBase::create(Kind::Serial24);
    auto kind0 = SimulatedBase::create(Kind::Kind0);
    // An unplugged base of kind 0 must not appear in the list, although its object still exists.
    auto gone = SimulatedBase::create(Kind::Kind0);
    gone->unplug();

    QStringList seen;
    tallomir_station_list_t *list = tallomir_station_list_get();
    for (auto *e = list; e; e = e->next) {
        QCOMPARE(e->format, 1u);
        QCOMPARE(e->kind, e->desc.kind);
        // Kind 1 keeps its path as UTF-16, the other kinds as plain bytes, so the two need
        // different reading. Taking a UTF-16 path as a C string would stop at the zero half of its
        // first character.
        const std::string path = e->kind == 1 ? tallomir::station::utf16PathToUtf8(e->desc.path, sizeof e->desc.path)
                                              : std::string(reinterpret_cast<const char *>(e->desc.path));
        seen << QStringLiteral("%1 %2").arg(e->kind).arg(QString::fromStdString(path));
    }
    tallomir_station_list_free(list);
    const QStringList expected{QStringLiteral("0 ") + QString::fromStdString(kind0->path()),
                               QStringLiteral("1 ") + QString::fromStdString(serial->path()),
                               QStringLiteral("2 ") + QString::fromStdString(hid24->path())};
    QCOMPARE(seen, expected);
}

// Commands of kind 0 start with 01 and a command byte. Those of the 24 GHz kinds hold a command
// byte, a length and the data: "1403ffffff" is command 14 with three data bytes.
void TestStationLibrary::handshakes_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("atOpen");
    QTest::addColumn<QString>("atClose");
    QTest::newRow("kind 0") << Kind::Kind0 << QStringList{"0112", "01320004", "011e"} << "0112";
    QTest::newRow("serial 24 GHz") << Kind::Serial24 << QStringList{"100100", "530100", "1403ffffff"} << "100100";
    QTest::newRow("HID 24 GHz") << Kind::Hid24 << QStringList{"100100", "530100", "1403ffffff"} << "100100";
}

// Checks the whole life of a station without any use in between: the commands of opening, one
// further command at closing, and no event from either.
void TestStationLibrary::handshakes()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, atOpen);
    QFETCH(QString, atClose);
    OpenStation s(kind);
    QCOMPARE(s.result.ok, 1u);
    QVERIFY(s.station);
    QVERIFY(tallomir_station_is_connected(s.station));
    QCOMPARE(s.commands(), atOpen);
    QCOMPARE(tallomir_station_close(s.station).ok, 1u);
    // The handle is closed at this point, so the fixture must no longer hold it.
    s.station = nullptr;
    // The base takes in its input on its own time, so the closing command may reach its log
    // slightly after close has returned. Reading the log at once could miss it.
    QVERIFY(s.base->waitForCommands(size_t(atOpen.size() + 1), 2000));
    QCOMPARE(s.commands(), atOpen + QStringList{atClose});
    QVERIFY(s.events.texts().isEmpty());
}

// Looks at the raw writes, which the command texts of the other tests do not show in full:
// padding, the report number and the bytes around a 24 GHz frame.
void TestStationLibrary::wireFraming()
{
    {
        OpenStation s(Kind::Kind0);
        QCOMPARE(s.result.ok, 1u);
        const auto raw = s.base->rawWrites();
        QVERIFY(!raw.empty());
        // A HID write has 65 bytes: report number 0 first, then a report of 64 bytes. The command
        // therefore starts at index 1, and the rest stays zero.
        std::vector<uint8_t> expected(65, 0);
        expected[1] = 0x01;
        expected[2] = 0x12;
        QCOMPARE(raw.front(), expected);
    }
    for (Kind kind : {Kind::Hid24, Kind::Serial24}) {
        OpenStation s(kind);
        QCOMPARE(s.result.ok, 1u);
        // Without this the first raw write would be one from the opening handshake, and the size
        // check below would count those too.
        s.base->clearLog();
        tallomir_fw_rev_t rev;
        QCOMPARE(tallomir_station_fw_rev_get(s.station, &rev).ok, 1u);
        const auto raw = s.base->rawWrites();
        QCOMPARE(raw.size(), size_t(1));
        // Both 24 GHz kinds send the same frame: 0x02, the command 0x16, the length 0 and the end
        // byte 0x0A. On HID it sits in a padded report behind the report number, on the serial
        // line the four bytes go out alone.
        std::vector<uint8_t> expected;
        if (kind == Kind::Hid24) {
            expected.assign(65, 0);
            expected[1] = 0x02;
            expected[2] = 0x16;
            expected[4] = 0x0A;
        } else {
            expected = {0x02, 0x16, 0x00, 0x0A};
        }
        QCOMPARE(raw.front(), expected);
    }
}

// The refused codes are taken from the opening sequences in handshakes_data, so that opening
// breaks off at its first, second or last step. If a sequence changes, these codes must follow.
void TestStationLibrary::openFailureLeavesNothing_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("refused");
    QTest::newRow("kind 0, first step") << Kind::Kind0 << 0x12;
    QTest::newRow("kind 0, last step") << Kind::Kind0 << 0x1E;
    QTest::newRow("serial 24 GHz, second step") << Kind::Serial24 << 0x53;
    QTest::newRow("HID 24 GHz, last step") << Kind::Hid24 << 0x14;
}

// An open that fails halfway must hand out no station and hold on to nothing that would block the
// next attempt.
void TestStationLibrary::openFailureLeavesNothing()
{
    QFETCH(Kind, kind);
    QFETCH(int, refused);
    auto base = SimulatedBase::create(kind);
    base->setRefused(uint8_t(refused), true);
    EventLog events;
    tallomir_station_t *st = nullptr;
    auto r = tallomir_station_open(descriptorOf(*base), &EventLog::callback, &events, &st);
    QCOMPARE(r.ok, 0u);
    QCOMPARE(r.error, uint32_t(TALLOMIR_ERR_CMD_NAK));
    QVERIFY(!st);
    // The in-use lock was given back.
    base->setRefused(uint8_t(refused), false);
    // The same base, now willing, must open. A lock kept by the failed attempt would turn this
    // into TALLOMIR_ERR_DEVICE_IN_USE.
    r = tallomir_station_open(descriptorOf(*base), &EventLog::callback, &events, &st);
    QCOMPARE(r.ok, 1u);
    tallomir_station_close(st);
}

void TestStationLibrary::openMissingDevice_data()
{
    QTest::addColumn<uint>("kind");
    QTest::addColumn<QString>("path");
    QTest::newRow("kind 0") << 0u << "sim:hid0:none";
    QTest::newRow("serial") << 1u << "/dev/no-such-tty-here";
    // An empty serial path has to end as a device that is not found, like a path that names
    // nothing, and not as a bad parameter.
    QTest::newRow("serial, empty path") << 1u << "";
    QTest::newRow("HID 24 GHz") << 2u << "/dev/no-such-hidraw";
}

void TestStationLibrary::openMissingDevice()
{
    QFETCH(uint, kind);
    QFETCH(QString, path);
    tallomir_station_desc_t d;
    std::memset(&d, 0, sizeof d);
    d.format = 1;
    d.kind = kind;
    // The path has to be stored in the form its kind expects: UTF-16 for the serial kind, plain
    // bytes for the two HID kinds.
    if (kind == 1) {
        tallomir::station::setUtf16Path(d, path.toStdString());
    } else {
        const QByteArray p = path.toLatin1();
        std::memcpy(d.path, p.constData(), size_t(p.size()));
    }
    tallomir_station_t *st = nullptr;
    const auto r = tallomir_station_open(d, nullptr, nullptr, &st);
    QCOMPARE(r.error, uint32_t(TALLOMIR_ERR_DEVICE_NOT_FOUND));
    QVERIFY(!st);
}

// A station held open refuses a second open within the same process, and closing it frees the
// device at once.
void TestStationLibrary::sameStationTwiceInOneProcess()
{
    OpenStation s(Kind::Hid24);
    QCOMPARE(s.result.ok, 1u);
    tallomir_station_t *second = nullptr;
    // Opening from another thread keeps the result independent of whether the lock would let its
    // own thread in twice.
    std::thread other([&] {
        const auto r = tallomir_station_open(descriptorOf(*s.base), nullptr, nullptr, &second);
        QCOMPARE(r.error, uint32_t(TALLOMIR_ERR_DEVICE_IN_USE));
    });
    // The lambda writes to "second", so it may be read only after the join.
    other.join();
    QVERIFY(!second);
    tallomir_station_close(s.station);
    s.station = nullptr;
    const auto r = tallomir_station_open(descriptorOf(*s.base), nullptr, nullptr, &second);
    QCOMPARE(r.ok, 1u);
    tallomir_station_close(second);
}

void TestStationLibrary::wrongStateSendsNothing_data()
{
    addKindRows();
}

// Calls that do not fit the present state, or carry a bad ID, must be refused before a command
// goes out. The empty log after each group proves that, and the state must stay as it was.
void TestStationLibrary::wrongStateSendsNothing()
{
    QFETCH(Kind, kind);
    OpenStation s(kind);
    QCOMPARE(s.result.ok, 1u);
    s.base->clearLog();
    // Leaving login while idle succeeds without a word to the base.
    QCOMPARE(tallomir_state_exit_login(s.station).ok, 1u);
    QCOMPARE(tallomir_state_exit_voting(s.station, nullptr, 0, nullptr, 0).error,
             uint32_t(TALLOMIR_ERR_STATE_CONFLICT));
    QCOMPARE(tallomir_state_exit_quizzing(s.station).error, uint32_t(TALLOMIR_ERR_STATE_CONFLICT));
    // The check byte should be 0x70 for these three bytes, so 0x71 makes the ID invalid. The state
    // allows a login here, which leaves the ID as the sole reason for the refusal.
    const uint8_t badId[4] = {0x12, 0x34, 0x56, 0x71};
    QCOMPARE(tallomir_state_enter_login(s.station, badId).error, uint32_t(TALLOMIR_ERR_INVALID_PARAM));
    QVERIFY(s.commands().isEmpty());

    QCOMPARE(tallomir_state_enter_voting(s.station, 0).ok, 1u);
    // The voting command itself is dropped from the log, so that what follows can be tested
    // against an empty one.
    s.base->clearLog();
    QCOMPARE(tallomir_state_enter_login(s.station, nullptr).error, uint32_t(TALLOMIR_ERR_STATE_CONFLICT));
    QCOMPARE(tallomir_state_exit_login(s.station).error, uint32_t(TALLOMIR_ERR_STATE_CONFLICT));
    QCOMPARE(tallomir_state_enter_voting(s.station, 0).error, uint32_t(TALLOMIR_ERR_STATE_CONFLICT));
    // The 24 GHz kinds refuse quizzing as a bad parameter when idle (see quizzing_data). Here they
    // answer with a state conflict, so the state is checked before the kind.
    QCOMPARE(tallomir_state_enter_quizzing(s.station, 1, 1, 1).error, uint32_t(TALLOMIR_ERR_STATE_CONFLICT));
    QVERIFY(s.commands().isEmpty());
    QCOMPARE(tallomir::station::stationState(s.station), uint32_t(TALLOMIR_STATE_VOTING));
}

// Entering sets the instructor first and then turns login on; leaving stops first and then clears
// the instructor. Kind 0 clears it with a bare 011e, the 24 GHz kinds by writing ffffff as the ID.
void TestStationLibrary::loginWithInstructor_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("enter");
    QTest::addColumn<QStringList>("exit");
    QTest::newRow("kind 0") << Kind::Kind0 << QStringList{"011e123456", "0116"} << QStringList{"0112", "011e"};
    QTest::newRow("serial 24 GHz") << Kind::Serial24 << QStringList{"1403123456", "100140"}
                                   << QStringList{"100100", "1403ffffff"};
    QTest::newRow("HID 24 GHz") << Kind::Hid24 << QStringList{"1403123456", "100140"}
                                << QStringList{"100100", "1403ffffff"};
}

// Follows an instructor's remote through login: its presses come as "ikey" while login is on, and
// as plain "key" once login has ended.
void TestStationLibrary::loginWithInstructor()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, enter);
    QFETCH(QStringList, exit);
    OpenStation s(kind);
    QCOMPARE(s.result.ok, 1u);
    s.base->clearLog();
    QCOMPARE(tallomir_state_enter_login(s.station, kInstructor).ok, 1u);
    QCOMPARE(s.commands(), enter);
    // The base gets three ID bytes, without the check byte.
    QCOMPARE(s.base->instructor(), (std::vector<uint8_t>{0x12, 0x34, 0x56}));
    QVERIFY(s.base->loginOn());
    QCOMPARE(tallomir::station::stationState(s.station), uint32_t(TALLOMIR_STATE_LOGIN));

    s.base->sendChoice({{0x12, 0x34, 0x56}}, 'B');
    // This ID differs from the instructor's in its last byte alone, so it must come as an ordinary
    // key. The library adds the check byte again: 0x12 ^ 0x34 ^ 0x57 = 0x71, hence 12345771 in the
    // event text.
    s.base->sendChoice({{0x12, 0x34, 0x57}}, 'B');
    QVERIFY(s.events.waitFor(2));
    QCOMPARE(s.events.texts(), (QStringList{"ikey:12345670:2", "key:12345771:2"}));

    s.base->clearLog();
    QCOMPARE(tallomir_state_exit_login(s.station).ok, 1u);
    QCOMPARE(s.commands(), exit);
    QVERIFY(s.base->instructor().empty());
    // The remote that counted as instructor before presses again. Had the exit cleared the
    // instructor on the base but not in the library, this would still come as "ikey".
    s.base->sendChoice({{0x12, 0x34, 0x56}}, 'A');
    QVERIFY(s.events.waitFor(3));
    QCOMPARE(s.events.texts().last(), QStringLiteral("key:12345670:1"));
}

// The base reports special instructor keys as display texts, which the library turns into codes.
// "--118811" becomes 129, for example, while the letters keep their usual codes, E as 5 and F as
// 128.
void TestStationLibrary::instructorKeyTexts()
{
    OpenStation s(Kind::Kind0);
    QCOMPARE(tallomir_state_enter_login(s.station, kInstructor).ok, 1u);
    const SimulatedBase::RemoteId id{{0x12, 0x34, 0x56}};
    // The last text matches no known key. It must still produce an event, with code 0, and not be
    // dropped. The order counts, as the expected list is compared position by position.
    const QStringList keys{"--118811", "--228822", "--  88  ", "--008800", "--338833",
                           "--448844", "F",        "E",        "--998899"};
    for (const auto &k : keys)
        s.base->sendInstructorKey(id, k.toStdString());
    QVERIFY(s.events.waitFor(keys.size()));
    QCOMPARE(s.events.texts(), (QStringList{"ikey:12345670:129", "ikey:12345670:130", "ikey:12345670:131",
                                            "ikey:12345670:132", "ikey:12345670:133", "ikey:12345670:134",
                                            "ikey:12345670:128", "ikey:12345670:5", "ikey:12345670:0"}));
}

// Kind 0 needs two commands, one to choose the mode (0119 with 66, 67 or 68) and one to start
// (0111). The 24 GHz kinds start with a single command and take mode 0, but refuse mode 1. Error 1
// is TALLOMIR_ERR_INVALID_PARAM, and such rows expect nothing to be sent.
void TestStationLibrary::votingModes_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("mode");
    QTest::addColumn<uint>("error");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("kind 0, choice") << Kind::Kind0 << 0 << 0u << QStringList{"011966", "0111"};
    QTest::newRow("kind 0, numeric") << Kind::Kind0 << 1 << 0u << QStringList{"011967", "0111"};
    QTest::newRow("kind 0, alphanumeric") << Kind::Kind0 << 2 << 0u << QStringList{"011968", "0111"};
    QTest::newRow("kind 0, mode 3") << Kind::Kind0 << 3 << 1u << QStringList{};
    QTest::newRow("HID 24 GHz, choice") << Kind::Hid24 << 0 << 0u << QStringList{"100180"};
    QTest::newRow("HID 24 GHz, numeric") << Kind::Hid24 << 1 << 1u << QStringList{};
    QTest::newRow("serial 24 GHz, choice") << Kind::Serial24 << 0 << 0u << QStringList{"100180"};
}

void TestStationLibrary::votingModes()
{
    QFETCH(Kind, kind);
    QFETCH(int, mode);
    QFETCH(uint, error);
    QFETCH(QStringList, sent);
    OpenStation s(kind);
    QCOMPARE(s.result.ok, 1u);
    s.base->clearLog();
    const auto r = tallomir_state_enter_voting(s.station, uint8_t(mode));
    QCOMPARE(r.error, error);
    QCOMPARE(s.commands(), sent);
    // The base must be running exactly when the call succeeded, so a refused mode may not leave it
    // half started.
    QCOMPARE(s.base->running(), error == 0);
}

// Kind 0 stops, puts the choice mode back with 011966 and then turns login on again with 0116. The
// 24 GHz base goes from voting to login with one command and is not stopped in between.
void TestStationLibrary::votingFromLoginReturnsToLogin_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("atStop");
    QTest::newRow("kind 0") << Kind::Kind0 << QStringList{"0112", "011966", "0116"};
    QTest::newRow("HID 24 GHz") << Kind::Hid24 << QStringList{"100140"};
}

// Leaving voting returns to the state from which it was entered, so the library has to remember
// that state. The test covers both origins in one session, which also shows that the remembered
// login does not stick for the second round.
void TestStationLibrary::votingFromLoginReturnsToLogin()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, atStop);
    OpenStation s(kind);
    QCOMPARE(tallomir_state_enter_login(s.station, nullptr).ok, 1u);
    QCOMPARE(tallomir_state_enter_voting(s.station, 0).ok, 1u);
    s.base->clearLog();
    QCOMPARE(tallomir_state_exit_voting(s.station, nullptr, 0, nullptr, 0).ok, 1u);
    QCOMPARE(s.commands(), atStop);
    QCOMPARE(tallomir::station::stationState(s.station), uint32_t(TALLOMIR_STATE_LOGIN));
    QVERIFY(s.base->loginOn());
    // And from idle straight back to idle.
    QCOMPARE(tallomir_state_exit_login(s.station).ok, 1u);
    // This time voting starts from idle, so the same exit call must end in idle.
    QCOMPARE(tallomir_state_enter_voting(s.station, 0).ok, 1u);
    QCOMPARE(tallomir_state_exit_voting(s.station, nullptr, 0, nullptr, 0).ok, 1u);
    QCOMPARE(tallomir::station::stationState(s.station), uint32_t(TALLOMIR_STATE_IDLE));
}

// On the wire the number of questions comes before the quiz number, the reverse of the call's
// parameters: 12 questions in quiz 7 give 0c07 after the type byte 6a.
void TestStationLibrary::quizzing_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<uint>("quiz");
    QTest::addColumn<uint>("questions");
    QTest::addColumn<uint>("error");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("type 2") << Kind::Kind0 << 2 << 7u << 12u << 0u << QStringList{"01196a0c07", "0111"};
    // Both numbers stand at their upper limit: 99 questions are 0x63 and quiz 255 is 0xff. The
    // next rows step just past the limits with 0 and 100 questions and quiz 256. The blank in the
    // text is taken out by the test.
    QTest::newRow("type 1, limits") << Kind::Kind0 << 1 << 255u << 99u << 0u << QStringList{"0119696 3ff", "0111"};
    QTest::newRow("no questions") << Kind::Kind0 << 1 << 1u << 0u << 1u << QStringList{};
    QTest::newRow("100 questions") << Kind::Kind0 << 1 << 1u << 100u << 1u << QStringList{};
    QTest::newRow("quiz 256") << Kind::Kind0 << 1 << 256u << 5u << 1u << QStringList{};
    QTest::newRow("type 3") << Kind::Kind0 << 3 << 1u << 5u << 1u << QStringList{};
    // The values themselves would pass for kind 0; it is the 24 GHz base that makes this a bad
    // parameter.
    QTest::newRow("24 GHz") << Kind::Hid24 << 1 << 1u << 5u << 1u << QStringList{};
}

void TestStationLibrary::quizzing()
{
    QFETCH(Kind, kind);
    QFETCH(int, type);
    QFETCH(uint, quiz);
    QFETCH(uint, questions);
    QFETCH(uint, error);
    QFETCH(QStringList, sent);
    // Blanks in the rows are there for reading only, while commands() gives plain hex.
    for (auto &s : sent)
        s.remove(' ');
    OpenStation s(kind);
    s.base->clearLog();
    QCOMPARE(tallomir_state_enter_quizzing(s.station, uint8_t(type), quiz, questions).error, error);
    QCOMPARE(s.commands(), sent);
    // A refused start leaves no quiz to end, so the rest applies to the accepted rows alone.
    if (error)
        return;
    QCOMPARE(tallomir::station::stationState(s.station), uint32_t(TALLOMIR_STATE_QUIZZING));
    s.base->clearLog();
    QCOMPARE(tallomir_state_exit_quizzing(s.station).ok, 1u);
    // Ending a quiz stops the base and switches it back to the choice mode, the same pair that
    // ends voting from idle.
    QCOMPARE(s.commands(), (QStringList{"0112", "011966"}));
    QCOMPARE(tallomir::station::stationState(s.station), uint32_t(TALLOMIR_STATE_IDLE));
}

// On a 24 GHz base the answers go out in command 40, filled up to four with 'X' (0x58). Its last
// byte is 01 when a list of IDs follows and 00 when none does. The stop command comes last, after
// the answers and IDs. An idCount of -1 stands for "no ID list" and is valid only together with a
// null pointer.
void TestStationLibrary::correctAnswers_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("answers"); // "-" for a null array
    QTest::addColumn<int>("idCount");
    QTest::addColumn<bool>("idsGiven");
    QTest::addColumn<bool>("badId");
    QTest::addColumn<uint>("error");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("two answers, no IDs") << Kind::Hid24 << QStringList{"A", "B"} << -1 << false << false << 0u
                                         << QStringList{"40054142585800", "100100"};
    // IDs are sent without their check byte, three bytes each and at most five to a command here.
    // Seven IDs thus make one command with 15 data bytes (0f) and one with 6.
    QTest::newRow("seven IDs") << Kind::Hid24 << QStringList{"C"} << 7 << true << false << 0u
                               << QStringList{"40054358585801", "410f102030102131102232102333102434",
                                              "4106102535102636", "100100"};
    // A count of 0 differs from -1: the answers are meant for nobody, so even command 40 is left
    // out and voting just stops.
    QTest::newRow("ID count 0 sends no answers")
        << Kind::Hid24 << QStringList{"A"} << 0 << false << false << 0u << QStringList{"100100"};
    // Without answers the ID list has no use, so neither is sent.
    QTest::newRow("no answers, IDs") << Kind::Hid24 << QStringList{} << 3 << true << false << 0u
                                     << QStringList{"100100"};
    QTest::newRow("four answers") << Kind::Serial24 << QStringList{"A", "B", "C", "E"} << -1 << false << false << 0u
                                  << QStringList{"40054142434500", "100100"};
    // Four is the most a command can carry. The fifth answer makes the whole call fail before the
    // first byte goes out, and voting continues.
    QTest::newRow("five answers") << Kind::Hid24 << QStringList{"A", "B", "C", "D", "E"} << -1 << false << false << 1u
                                  << QStringList{};
    QTest::newRow("two-letter answer") << Kind::Hid24 << QStringList{"AB"} << -1 << false << false << 1u
                                       << QStringList{};
    QTest::newRow("letter F") << Kind::Hid24 << QStringList{"F"} << -1 << false << false << 1u << QStringList{};
    QTest::newRow("null answers, count 1")
        << Kind::Hid24 << QStringList{"-"} << -1 << false << false << 1u << QStringList{};
    QTest::newRow("null IDs, count 2") << Kind::Hid24 << QStringList{"A"} << 2 << false << false << 1u << QStringList{};
    QTest::newRow("IDs, count -1") << Kind::Hid24 << QStringList{"A"} << -1 << true << false << 1u << QStringList{};
    QTest::newRow("bad check byte") << Kind::Hid24 << QStringList{"A"} << 3 << true << true << 1u << QStringList{};
    // The same arguments would be refused on a 24 GHz base for two reasons, five answers and a
    // null list with count 7. Kind 0 neither sends nor checks them.
    QTest::newRow("kind 0 ignores both") << Kind::Kind0 << QStringList{"A", "B", "C", "D", "E"} << 7 << false << false
                                         << 0u << QStringList{"0112", "011966"};
}

// Turns a row into the C arrays the interface expects and checks that a refusal is complete:
// nothing sent and still voting.
void TestStationLibrary::correctAnswers()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, answers);
    QFETCH(int, idCount);
    QFETCH(bool, idsGiven);
    QFETCH(bool, badId);
    QFETCH(uint, error);
    QFETCH(QStringList, sent);
    const bool nullAnswers = answers == QStringList{"-"};
    // At least one element is kept, so that data() is a real pointer even with no answers. A null
    // pointer is thus passed just for the rows that ask for it with "-".
    std::vector<std::array<char, 128>> texts(size_t(std::max<int>(answers.size(), 1)));
    for (int i = 0; i < answers.size(); ++i) {
        texts[size_t(i)].fill(0);
        std::memcpy(texts[size_t(i)].data(), answers[i].toLatin1().constData(), size_t(answers[i].size()));
    }
    uint8_t ids[8][4];
    for (int i = 0; i < 8; ++i) {
        ids[i][0] = 0x10;
        ids[i][1] = uint8_t(0x20 + i);
        ids[i][2] = uint8_t(0x30 + i);
        // The row number cancels out in the XOR: 0x10 ^ 0x20 ^ 0x30 is 0, and so is 0x10 ^ 0x21 ^
        // 0x31. The eight check bytes are therefore 0.
        ids[i][3] = uint8_t(ids[i][0] ^ ids[i][1] ^ ids[i][2]);
    }
    // Spoils the second ID, not the first, so the check has to go through the list. The row passes
    // a count of 3, which includes it.
    if (badId)
        ids[1][3] ^= 1;

    OpenStation s(kind);
    QCOMPARE(tallomir_state_enter_voting(s.station, 0).ok, 1u);
    s.base->clearLog();
    // The cast relies on the vector keeping its arrays one after another, each with exactly the
    // 128 characters of a C row. For "-" the count is set to 1 beside the null pointer, which must
    // be refused.
    const auto r = tallomir_state_exit_voting(
        s.station, nullAnswers ? nullptr : reinterpret_cast<const char(*)[128]>(texts.data()),
        nullAnswers ? 1 : int32_t(answers.size()), idsGiven ? ids : nullptr, idCount);
    QCOMPARE(r.error, error);
    QCOMPARE(s.commands(), sent);
    QCOMPARE(tallomir::station::stationState(s.station), uint32_t(error ? TALLOMIR_STATE_VOTING : TALLOMIR_STATE_IDLE));
}

// For kind 0 the refused 0x11 is the second command of entering voting, so the base has already
// accepted the mode. For the serial base 0x10 is the only one.
void TestStationLibrary::refusedCommandKeepsState_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("refused");
    QTest::newRow("kind 0") << Kind::Kind0 << 0x11;
    QTest::newRow("serial 24 GHz") << Kind::Serial24 << 0x10;
}

// The library's state moves on only after the base has accepted the whole sequence. After a
// refusal it is still idle, so the same call can simply be repeated.
void TestStationLibrary::refusedCommandKeepsState()
{
    QFETCH(Kind, kind);
    QFETCH(int, refused);
    OpenStation s(kind);
    // This has to come after opening, because the serial handshake uses command 0x10 as well and
    // would be refused.
    s.base->setRefused(uint8_t(refused), true);
    QCOMPARE(tallomir_state_enter_voting(s.station, 0).error, uint32_t(TALLOMIR_ERR_CMD_NAK));
    QCOMPARE(tallomir::station::stationState(s.station), uint32_t(TALLOMIR_STATE_IDLE));
    s.base->setRefused(uint8_t(refused), false);
    QCOMPARE(tallomir_state_enter_voting(s.station, 0).ok, 1u);
}

// Kind 0 reports four revision bytes, the 24 GHz kinds two. The format field tells the caller
// which it is, 0 or 1.
void TestStationLibrary::firmware_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<uint>("format");
    QTest::addColumn<QByteArray>("rev");
    QTest::newRow("kind 0") << Kind::Kind0 << 0u << QByteArray::fromHex("09080706");
    QTest::newRow("serial 24 GHz") << Kind::Serial24 << 1u << QByteArray::fromHex("09080000");
    QTest::newRow("HID 24 GHz") << Kind::Hid24 << 1u << QByteArray::fromHex("09080000");
}

void TestStationLibrary::firmware()
{
    QFETCH(Kind, kind);
    QFETCH(uint, format);
    QFETCH(QByteArray, rev);
    OpenStation s(kind);
    s.base->setFirmware({{9, 8, 7, 6}});
    tallomir_fw_rev_t out;
    // The fill makes leftovers visible. For a 24 GHz base the last two bytes must come back as 0,
    // so the library has to clear them and not just write the two it received.
    std::memset(&out, 0xEE, sizeof out);
    QCOMPARE(tallomir_station_fw_rev_get(s.station, &out).ok, 1u);
    QCOMPARE(out.format, format);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(out.rev), 4), rev);
}

// Kind 0 sends the first letter as 0x21 for A, the second as its ASCII code, then 05 and the XOR
// of those bytes: 0x21 ^ 0x42 ^ 0x05 = 0x66. The 24 GHz kinds send both letters in ASCII.
void TestStationLibrary::frequencyCheck_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<uint>("error");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("event");
    QTest::newRow("kind 0 free") << Kind::Kind0 << "AB" << false << 0u << QStringList{"012a21420566"} << "scan:1";
    QTest::newRow("kind 0 busy") << Kind::Kind0 << "AB" << true << 0u << QStringList{"012a21420566"} << "scan:0";
    QTest::newRow("HID 24 GHz free") << Kind::Hid24 << "CD" << false << 0u << QStringList{"50024344"} << "scan:1";
    QTest::newRow("serial 24 GHz busy") << Kind::Serial24 << "CD" << true << 0u << QStringList{"50024344"} << "scan:0";
    QTest::newRow("A and E pass the letter test")
        << Kind::Hid24 << "AE" << false << 0u << QStringList{"50024145"} << "scan:1";
    QTest::newRow("E and E fail") << Kind::Kind0 << "EE" << false << 1u << QStringList{} << "";
}

// The call itself tells only whether the check was started. The outcome follows as an event,
// "scan:1" for a free frequency and "scan:0" for a busy one.
void TestStationLibrary::frequencyCheck()
{
    QFETCH(Kind, kind);
    QFETCH(QString, letters);
    QFETCH(bool, busy);
    QFETCH(uint, error);
    QFETCH(QStringList, sent);
    QFETCH(QString, event);
    OpenStation s(kind);
    s.base->setScanBusy(busy);
    s.base->setScanDurationMs(40);
    s.base->clearLog();
    // The first letter goes into the low byte, so "AB" becomes 0x4241. With the bytes swapped, the
    // commands would carry the letters in the wrong order.
    const uint16_t pair = uint16_t(letters[0].toLatin1() | (letters[1].toLatin1() << 8));
    QCOMPARE(tallomir_station_check_frequency(s.station, pair).error, error);
    QCOMPARE(s.commands(), sent);
    // Rows with an empty event are refused calls, after which no scan result can arrive.
    if (event.isEmpty())
        return;
    QVERIFY(s.events.waitFor(1));
    QCOMPARE(s.events.texts(), QStringList{event});
}

// A check the base refuses must not leave the library waiting for a result, or the next matching
// report would be taken for one.
void TestStationLibrary::refusedCheckClearsPending()
{
    OpenStation s(Kind::Kind0);
    s.base->setRefused(0x2A, true);
    QCOMPARE(tallomir_station_check_frequency(s.station, uint16_t('A' | ('B' << 8))).error,
             uint32_t(TALLOMIR_ERR_CMD_NAK));
    // A stray "finished" report now means nothing.
    s.base->sendRaw({0x02, 0x2C});
    // The stray report should cause no event, which cannot be waited for. A key press sent after
    // it can: once that is in the log, the earlier report has been dealt with, and the key must
    // stand there alone.
    s.base->sendChoice({{1, 2, 3}}, 'A');
    QVERIFY(s.events.waitFor(1));
    QCOMPARE(s.events.texts(), QStringList{"key:01020300:1"});
}

// The commands show the order of the checks. Entry marks, duplicates, letters and lengths are
// tested first, with nothing sent. Then 0115 or 1100 asks about the lock, 0122 or 1800 about the
// fixed room, and only then is anything written. Error 1 is a bad parameter, 8 a locked room and 9
// a fixed room in the way.
void TestStationLibrary::configSet_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<uint>("error");
    // Position of the entry at fault, counted from 0. Rows that succeed, and those with a locked
    // room, do not have it compared.
    QTest::addColumn<qint64>("index");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("room"); // as the base keeps it afterwards
    QTest::addColumn<QString>("fixedAfter");

    const Kind k0 = Kind::Kind0, k2 = Kind::Hid24;
    // The letters A and E are refused as a room here, although frequencyCheck accepts the same
    // pair on a HID 24 GHz base.
    QTest::newRow("k0 room A E") << k0 << false << "" << QStringList{"roomcode=AE"} << 1u << qint64(0) << QStringList{}
                                 << "AA"
                                 << "";
    // The second entry is fine, but an entry with a wrong mark makes the call fail as a whole, so
    // the room stays AA.
    QTest::newRow("k0 room") << k0 << false << "" << QStringList{"welcome~X", "roomcode=AB"} << 1u << qint64(0)
                             << QStringList{} << "AA"
                             << "";
    // Kind 0 gets the first letter as 0x21, the second as 0x42 and their XOR 0x63. The 24 GHz base
    // in the next row gets plain ASCII and no XOR byte.
    QTest::newRow("k0 room AB") << k0 << false << "" << QStringList{"roomcode=AB"} << 0u << qint64(0)
                                << QStringList{"0115", "0122", "0110214263"} << "AB"
                                << "";
    QTest::newRow("k2 room AB") << k2 << false << "" << QStringList{"roomcode=AB"} << 0u << qint64(0)
                                << QStringList{"1100", "1800", "12024142"} << "AB"
                                << "";
    // Setting both to a value is a contradiction. The reported index is that of the fixed room in
    // whichever order the two come: 1 here, 0 in the next row.
    QTest::newRow("k0 room and fixed room") << k0 << false << "" << QStringList{"roomcode=AB", "fixroom=CD"} << 1u
                                            << qint64(1) << QStringList{"0115"} << "AA"
                                            << "";
    QTest::newRow("k2 room and fixed room") << k2 << false << "" << QStringList{"fixroom=CD", "roomcode=AB"} << 1u
                                            << qint64(0) << QStringList{"1100"} << "AA"
                                            << "";
    // With a fixed room set on the base, the room code cannot be changed. This is found out by
    // asking the base, so two queries are sent, but no write.
    QTest::newRow("k0 fixed room set") << k0 << false << "BC" << QStringList{"roomcode=AB"} << 9u << qint64(0)
                                       << QStringList{"0115", "0122"} << "AA"
                                       << "BC";
    QTest::newRow("k2 fixed room set") << k2 << false << "BC" << QStringList{"roomcode=AB"} << 9u << qint64(0)
                                       << QStringList{"1100", "1800"} << "AA"
                                       << "BC";
    // An empty fixed room clears it and so makes way for the new room code in the same call. No
    // query for the fixed room is needed.
    QTest::newRow("k0 empty fixed room first") << k0 << false << "BC" << QStringList{"fixroom=", "roomcode=AB"} << 0u
                                               << qint64(0) << QStringList{"0115", "0121", "0110214263"} << "AB"
                                               << "";
    // The clearing is sent first even though its entry comes second; the other way round the room
    // would still be fixed when its code arrives. This kind clears with the letters EE (4545),
    // where kind 0 sends a bare 0121.
    QTest::newRow("k2 empty fixed room first") << k2 << false << "BC" << QStringList{"roomcode=AB", "fixroom="} << 0u
                                               << qint64(0) << QStringList{"1100", "17024545", "12024142"} << "AB"
                                               << "";
    // Kind 0 takes the pair as one hex byte, sent twice (cdcd), and gets the room code written as
    // well. The 24 GHz base below gets the fixed room alone and keeps AA as its room.
    QTest::newRow("k0 fixed room also sets the room")
        << k0 << false << "" << QStringList{"fixroom=CD"} << 0u << qint64(0)
        << QStringList{"0115", "0121cdcd", "0110234467"} << "CD"
        << "CD";
    QTest::newRow("k2 fixed room leaves the room")
        << k2 << false << "" << QStringList{"fixroom=CD"} << 0u << qint64(0) << QStringList{"1100", "17024344"} << "AA"
        << "CD";
    QTest::newRow("k0 empty fixed room alone")
        << k0 << false << "BC" << QStringList{"fixroom="} << 0u << qint64(0) << QStringList{"0115", "0121"} << "AA"
        << "";
    // The lock query comes first and ends the call, so the fixed room is not even asked for.
    QTest::newRow("k0 room locked") << k0 << true << "" << QStringList{"roomcode=AB"} << 8u << qint64(0)
                                    << QStringList{"0115"} << "AA"
                                    << "";
    QTest::newRow("k2 room locked") << k2 << true << "" << QStringList{"fixroom=AB"} << 8u << qint64(0)
                                    << QStringList{"1100"} << "AA"
                                    << "";
    // Kind 0 has its own character codes, in which H is 92 and T is 9e. Lower-case letters have
    // none and become 80, the code of a blank. The last byte is the XOR of the eight characters,
    // 10 in this case.
    QTest::newRow("k0 welcome outside the alphabet") << k0 << false << "" << QStringList{"welcome=hi THERE"} << 0u
                                                     << qint64(0) << QStringList{"01298080809e928f9c8f10"} << "AA"
                                                     << "";
    // The 24 GHz base takes ASCII, so lower case survives. The text is filled with blanks to eight
    // characters.
    QTest::newRow("k2 welcome") << k2 << false << "" << QStringList{"welcome=Hello"} << 0u << qint64(0)
                                << QStringList{"300848656c6c6f202020"} << "AA"
                                << "";
    // Eight characters are the limit for the welcome text. A ninth is refused, not cut off.
    QTest::newRow("k0 welcome of 9") << k0 << false << "" << QStringList{"welcome=123456789"} << 1u << qint64(0)
                                     << QStringList{} << "AA"
                                     << "";
    // The lines have 16 characters and are filled up with blanks, so a shorter text replaces an
    // older, longer one completely.
    QTest::newRow("k0 line 1") << k0 << false << "" << QStringList{"line1=Hello"} << 0u << qint64(0)
                               << QStringList{"011348656c6c6f2020202020202020202020"} << "AA"
                               << "";
    QTest::newRow("k0 line of 17") << k0 << false << "" << QStringList{"line2=12345678901234567"} << 1u << qint64(0)
                                   << QStringList{} << "AA"
                                   << "";
    // A 24 GHz base has no such lines. The entries are accepted without a command, and as the next
    // row shows, their length is not checked either.
    QTest::newRow("k2 lines are not written")
        << k2 << false << "" << QStringList{"line1=Hello", "line2=x"} << 0u << qint64(0) << QStringList{} << "AA"
        << "";
    QTest::newRow("k2 long line is not checked")
        << k2 << false << "" << QStringList{"line1=12345678901234567"} << 0u << qint64(0) << QStringList{} << "AA"
        << "";
    // Unknown keys are passed over without an error. Keys are compared with regard to case, so
    // ROOMCODE is unknown too.
    QTest::newRow("unknown keys only") << k0 << false << "" << QStringList{"volume=3", "ROOMCODE=AB"} << 0u << qint64(0)
                                       << QStringList{} << "AA"
                                       << "";
    // The index names the second occurrence, entry 2. The valid room code in between is not
    // written.
    QTest::newRow("duplicate keys") << k0 << false << "" << QStringList{"welcome=A", "roomcode=AB", "welcome=B"} << 1u
                                    << qint64(2) << QStringList{} << "AA"
                                    << "";
    QTest::newRow("k0 order of writes") << k0 << false << ""
                                        << QStringList{"line2=2", "welcome=W", "line1=1", "roomcode=BA"} << 0u
                                        << qint64(0)
                                        << QStringList{"0115",
                                                       "0122",
                                                       "0110224163",
                                                       "0129a18080808080808021",
                                                       "011331" + QString("20").repeated(15),
                                                       "011432" + QString("20").repeated(15)}
                                        << "BA"
                                        << "";
}

// Puts the base into the state of the row, makes one call and compares the commands as well as
// what the base holds afterwards. The second part catches a write that was sent but had the wrong
// content.
void TestStationLibrary::configSet()
{
    QFETCH(Kind, kind);
    QFETCH(bool, locked);
    QFETCH(QString, fixed);
    QFETCH(QStringList, items);
    QFETCH(uint, error);
    QFETCH(qint64, index);
    QFETCH(QStringList, sent);
    QFETCH(QString, room);
    QFETCH(QString, fixedAfter);
    OpenStation s(kind);
    s.base->setRoomLocked(locked);
    s.base->setFixedRoomDirect(fixed.toStdString());
    s.base->clearLog();
    auto list = entries(items);
    const auto r = tallomir_config_set(s.station, list.data(), uint32_t(list.size()));
    QCOMPARE(r.error, error);
    // The locked rows settle the error code alone; an index is expected only where a single entry
    // is to blame.
    if (error && !locked)
        QCOMPARE(r.index, index);
    QCOMPARE(s.commands(), sent);
    QCOMPARE(QString::fromStdString(s.base->roomCode()), room);
    QCOMPARE(QString::fromStdString(s.base->fixedRoom()), fixedAfter);
}

// "key=" means that the key is known and its value empty, "key!" that the base or the library has
// nothing to give for it. The two must not be mixed up: an unset fixed room is empty, a kind 0
// welcome that was never written is absent.
void TestStationLibrary::configGet_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QStringList>("expected"); // key=value, or key! when absent
    QTest::newRow("kind 0, nothing written")
        << Kind::Kind0 << QStringList{}
        << QStringList{"roomcode=AA", "fixroom=", "welcome!", "line1!", "line2!", "other!"};
    // The welcome comes back as the base can show it: "ok" has turned into blanks, and the blanks
    // at the end are gone. The room follows the fixed room, since kind 0 writes both.
    QTest::newRow("kind 0, written") << Kind::Kind0
                                     << QStringList{"fixroom=DC", "welcome=ok GO", "line1=first", "line2=second"}
                                     << QStringList{"roomcode=DC", "fixroom=DC",   "welcome=   GO",
                                                    "line1=first", "line2=second", "other!"};
    QTest::newRow("HID 24 GHz, written") << Kind::Hid24 << QStringList{"roomcode=CB", "welcome=ok GO", "line1=first"}
                                         << QStringList{"roomcode=CB", "fixroom=", "welcome=ok GO   ",
                                                        "line1!",      "line2!",   "other!"};
    QTest::newRow("serial 24 GHz, fixed room")
        << Kind::Serial24 << QStringList{"fixroom=AD"}
        << QStringList{"roomcode=AA", "fixroom=AD", "welcome=        ", "line1!", "line2!", "other!"};
}

void TestStationLibrary::configGet()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, written);
    QFETCH(QStringList, expected);
    OpenStation s(kind);
    auto w = entries(written);
    QCOMPARE(tallomir_config_set(s.station, w.data(), uint32_t(w.size())).ok, 1u);
    auto list = entries({"roomcode~", "fixroom~", "welcome~", "line1~", "line2~", "other~"});
    for (auto &e : list) {
        // The entries go in with wrong values and marked valid, so a key the library fails to fill
        // in would show up as a row of z. The last byte stays 0 to keep the text terminated.
        std::memset(e.value, 'z', sizeof e.value - 1);
        e.valid = TALLOMIR_CONFIG_VALID;
    }
    QCOMPARE(tallomir_config_get(s.station, list.data(), uint32_t(list.size())).ok, 1u);
    QStringList got;
    for (const auto &e : list)
        got << QString::fromLatin1(e.key) +
                   (e.valid == TALLOMIR_CONFIG_VALID ? "=" + QString::fromLatin1(e.value) : QString("!"));
    QCOMPARE(got, expected);
}

// A refused read must not leave entries looking valid: the mark is cleared in the whole list,
// including the entries that come before the duplicate.
void TestStationLibrary::configGetDuplicateKeys()
{
    OpenStation s(Kind::Kind0);
    auto list = entries({"line1=a", "roomcode=AB", "line1=b"});
    const auto r = tallomir_config_get(s.station, list.data(), uint32_t(list.size()));
    QCOMPARE(r.error, uint32_t(TALLOMIR_ERR_INVALID_PARAM));
    QCOMPARE(r.index, qint64(2));
    for (const auto &e : list)
        QCOMPARE(e.valid, 0u);
}

// After a timeout the reply is still under way. It must not be taken as the answer to the next
// command, and the station must stay usable.
void TestStationLibrary::timeoutAndLateReply()
{
    OpenStation s(Kind::Kind0);
    // Shortened only after opening, so the handshake keeps its normal time. With 200 ms allowed
    // and a delay of 500 ms, the reply comes about 300 ms after the call has given up.
    tallomir::station::setCommandTimeoutMs(200);
    s.base->setReplyDelayMs(500);
    tallomir_fw_rev_t rev;
    const auto r = tallomir_station_fw_rev_get(s.station, &rev);
    QCOMPARE(r.error, uint32_t(TALLOMIR_ERR_TIMEOUT));
    // The structure was not initialised, so the 0 shows that the library clears it even when the
    // call fails.
    QCOMPARE(rev.format, 0u);
    // The late reply is unsolicited input now.
    QVERIFY(s.events.waitFor(1));
    QCOMPARE(s.events.texts(), QStringList{"bad:1:64"});
    s.base->setReplyDelayMs(0);
    QCOMPARE(tallomir_station_fw_rev_get(s.station, &rev).ok, 1u);
}

// A reply with the right command but too little data must end the call with an I/O error, not with
// a half-filled result.
void TestStationLibrary::wrongReadLength()
{
    OpenStation s(Kind::Hid24);
    // The base must not answer this command by itself, so that the reply made by hand below is the
    // one that arrives.
    s.base->setSilent(0x16, true);
    tallomir_result_t r{};
    std::thread reader([&] {
        tallomir_fw_rev_t rev;
        r = tallomir_station_fw_rev_get(s.station, &rev);
    });
    // Three commands come from opening, the fourth is the revision request. A reply sent before it
    // would meet no waiting call.
    QVERIFY(s.base->waitForCommands(4, 3000));
    // The length byte says 1, while a revision from a 24 GHz base has two bytes. The frame as such
    // is complete and well formed.
    s.base->sendRaw({0x02, 0x16, 0x01, 0x00, 0x0A});
    reader.join();
    QCOMPARE(r.error, uint32_t(TALLOMIR_ERR_IO));
}

// Tests the link below the station interface: one exchange at a time, with a second caller refused
// at once and not queued.
void TestStationLibrary::secondExchangeIsBusy()
{
    using namespace tallomir::station;
    auto base = SimulatedBase::create(Kind::Kind0);
    // The delay holds the first exchange open long enough for the second to run into it.
    base->setReplyDelayMs(300);
    Kind0HidWorker worker;
    QVERIFY(worker.open(base->path(), LinkCallbacks()));
    const uint8_t cmd[2] = {0x01, 0x15};
    int first = -1;
    uint8_t reply[64] = {};
    size_t got = 0;
    std::thread sender([&] { first = worker.exchange(cmd, 2, 3000, reply, &got, sizeof reply); });
    // Once the base has the command, the first exchange is certain to be waiting for its reply.
    QVERIFY(base->waitForCommands(1, 3000));
    uint8_t other[64];
    size_t otherGot = 0;
    QCOMPARE(worker.exchange(cmd, 2, 3000, other, &otherGot, sizeof other), int(ST_BUSY));
    // The first exchange must be undisturbed by the refused one. Its results are written on the
    // other thread and may be read only from here on.
    sender.join();
    QCOMPARE(first, int(ST_OK));
    QCOMPARE(got, size_t(64));
    QCOMPARE(int(reply[0]), 0x01);
    QCOMPARE(int(reply[1]), 0x15);
    // Commands outside the link's range never reach the device.
    QCOMPARE(worker.exchange(cmd, 1, 100, nullptr, nullptr, 0), int(ST_BAD_PARAM));
    worker.stop();
    QCOMPARE(worker.exchange(cmd, 2, 100, nullptr, nullptr, 0), int(ST_NOT_OPEN));
    // Of the four exchanges only the first reached the base; busy, bad parameter and not open were
    // decided before writing.
    QCOMPARE(base->commands().size(), size_t(1));
}

void TestStationLibrary::connectedAnswersWhileAnOperationWaits_data()
{
    addKindRows();
}

// The driver's reader asks before every read; an operation waiting for its
// reply must not hold it up.
void TestStationLibrary::connectedAnswersWhileAnOperationWaits()
{
    QFETCH(Kind, kind);
    tallomir::station::setCommandTimeoutMs(3000);
    OpenStation s(kind);
    QCOMPARE(s.result.ok, 1u);
    s.base->clearLog();
    // Silences the first command of entering voting for the kind at hand, so the operation waits
    // until its 3000 ms are over.
    s.base->setSilent(kind == Kind::Kind0 ? 0x19 : 0x10, true);
    std::atomic<bool> done{false};
    tallomir_result_t r{};
    std::thread voting([&] {
        r = tallomir_state_enter_voting(s.station, 0);
        done = true;
    });
    QVERIFY(s.base->waitForCommands(1, 3000));
    QVERIFY(tallomir_station_is_connected(s.station));
    // Read right after the question was answered. If that had waited behind the operation, "done"
    // would be true by now. The join comes later, because after it the flag is set in either case.
    const bool answeredDuringWait = !done;
    voting.join();
    QVERIFY(answeredDuringWait);
    QCOMPARE(r.error, uint32_t(TALLOMIR_ERR_TIMEOUT));
}

// The ID 0A0B0C gets its check byte 0x0A ^ 0x0B ^ 0x0C = 0x0D. In "vloss" and "rloss" the first
// number is the one received and the second the last one before it. A loss is reported ahead of
// the record that revealed it.
void TestStationLibrary::eventsEndToEnd_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("kind 0") << Kind::Kind0
                            << QStringList{"key:0A0B0C0D:3",
                                           "text:0A0B0C0D:12.5",
                                           "text:0A0B0C0D:HELLO",
                                           "text:0A0B0C0D:A.BC",
                                           "quiz:0A0B0C0D:7:4:ABC",
                                           "quiz:0A0B0C0D:2:1:42",
                                           "bad:1:64",
                                           "vloss:9:5",
                                           "key:0A0B0C0D:128",
                                           "rloss:9:6",
                                           "key:0A0B0C0D:1",
                                           "bad:2:64"};
    QTest::newRow("serial 24 GHz") << Kind::Serial24
                                   << QStringList{"key:0A0B0C0D:3", "bad:6:7", "vloss:4:0", "key:0A0B0C0D:1"};
    QTest::newRow("HID 24 GHz") << Kind::Hid24
                                << QStringList{"key:0A0B0C0D:3", "bad:6:64", "vloss:4:0", "key:0A0B0C0D:1"};
}

void TestStationLibrary::eventsEndToEnd()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, expected);
    OpenStation s(kind);
    const SimulatedBase::RemoteId id{{0x0A, 0x0B, 0x0C}};
    s.base->sendChoice(id, 'C');
    if (kind == Kind::Kind0) {
        s.base->sendNumeric(id, "12.5");
        s.base->sendAlpha(id, "HELLO");
        s.base->sendAlpha(id, "A.BC");
        s.base->sendQuiz(id, 4, 7, "ABC");
        s.base->sendQuiz(id, 1, 2, "42");
    }
    s.base->sendMalformed();
    // On kind 0 six votes have used the numbers 0 to 5, so leaving out three makes the next one 9:
    // "vloss:9:5". The 24 GHz kinds have sent only vote 0, which gives "vloss:4:0".
    s.base->skipVoteSequence(3);
    s.base->sendChoice(id, kind == Kind::Kind0 ? 'F' : 'A');
    if (kind == Kind::Kind0) {
        // Reports have a count of their own. The seven good ones so far used 0 to 6, the malformed
        // one taking no number, so after two skipped the next is 9: "rloss:9:6".
        s.base->skipReportSequence(2);
        s.base->sendChoice(id, 'A');
        // The vote number 0x0B is 11 and follows on from 9 and 10, so this report adds no vote
        // loss, just the "bad:2:64" at the end.
        s.base->sendReport({0x81, 0x0A, 0x0B, 0x0C, 0x0B}, true);
    }
    QVERIFY(s.events.waitFor(expected.size()));
    QCOMPARE(s.events.texts(), expected);
}

// The numbers in "calls" add up to the count of events: 3 + 2 + 1 = 6 for kind 0. A loss and the
// record that showed it belong to one input and so come in one call.
void TestStationLibrary::batchedEventsComeAnInputAtATime_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QList<int>>("calls");
    QTest::newRow("kind 0") << Kind::Kind0 << QStringList{"key:0A0B0C0D:1", "key:0A0B0C0D:2", "key:0A0B0C0D:3",
                                                          "vloss:5:2",      "key:0A0B0C0D:1", "lost"}
                            << QList<int>{3, 2, 1};
    QTest::newRow("serial 24 GHz") << Kind::Serial24
                                   << QStringList{"key:0A0B0C0D:3", "vloss:4:0", "key:0A0B0C0D:1", "lost"}
                                   << QList<int>{1, 2, 1};
    QTest::newRow("HID 24 GHz") << Kind::Hid24 << QStringList{"key:0A0B0C0D:3", "vloss:4:0", "key:0A0B0C0D:1", "lost"}
                                << QList<int>{1, 2, 1};
}

// The same records as one at a time, each report's or frame's in one call.
void TestStationLibrary::batchedEventsComeAnInputAtATime()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, expected);
    QFETCH(QList<int>, calls);
    OpenStation s(kind, true);
    QCOMPARE(s.result.ok, 1u);
    const SimulatedBase::RemoteId id{{0x0A, 0x0B, 0x0C}};
    if (kind == Kind::Kind0) {
        // Three votes in a single report, numbered 0, 1 and 2. The report after it carries number
        // 5, which gives "vloss:5:2".
        s.base->sendReport({0x81, 0x0A, 0x0B, 0x0C, 0, 0x82, 0x0A, 0x0B, 0x0C, 1, 0x83, 0x0A, 0x0B, 0x0C, 2});
        s.base->sendReport({0x81, 0x0A, 0x0B, 0x0C, 5});
    } else {
        s.base->sendChoice(id, 'C');
        s.base->skipVoteSequence(3);
        s.base->sendChoice(id, 'A');
    }
    // Everything but "lost" has to be in before the base is unplugged, or input still on its way
    // might go down with the link.
    QVERIFY(s.events.waitFor(expected.size() - 1));
    s.base->unplug();
    QVERIFY(s.events.waitFor(expected.size()));
    QCOMPARE(s.events.texts(), expected);
    QCOMPARE(s.events.callSizes(), calls);
}

// The serial link has to find the frame borders by itself. It must report frames that are too long
// or never end, and then pick up the next good frame.
void TestStationLibrary::serialFrameProblems()
{
    OpenStation s(Kind::Serial24);
    std::vector<uint8_t> tooLong{0x02, 0x30, 0xFF};
    // The length byte claims 255, more than a frame may have, and 65 bytes are sent in total. The
    // event counts 64, leaving out the leading 0x02. The unfinished frame further down likewise
    // counts 2 of its 3 bytes.
    tooLong.resize(3 + 62, 0x11);
    s.base->sendRaw(tooLong);
    s.base->sendRaw({0x02, 0x52, 0x01, 0x00, 0x0A}); // no scan pending: nothing
    // A frame that never ends is given up after 2000 ms.
    s.base->sendRaw({0x02, 0x20, 0x05});
    // The wait has to outlast the 2000 ms after which the unfinished frame is given up.
    QVERIFY(s.events.waitFor(2, 6000));
    QCOMPARE(s.events.texts(), (QStringList{"bad:5:64", "bad:4:2"}));
    // The link still works.
    s.base->sendChoice({{1, 2, 3}}, 'E');
    QVERIFY(s.events.waitFor(3));
    QCOMPARE(s.events.texts().last(), QStringLiteral("key:01020300:5"));
}

void TestStationLibrary::lostLink_data()
{
    addKindRows();
}

// Unplugging gives one event, after which calls fail at once and write nothing. The handle stays
// valid until it is closed.
void TestStationLibrary::lostLink()
{
    QFETCH(Kind, kind);
    OpenStation s(kind);
    QCOMPARE(s.result.ok, 1u);
    s.base->unplug();
    QVERIFY(s.events.waitFor(1));
    QCOMPARE(s.events.texts(), QStringList{"lost"});
    QVERIFY(!tallomir_station_is_connected(s.station));
    s.base->clearLog();
    QCOMPARE(tallomir_state_enter_login(s.station, nullptr).error, uint32_t(TALLOMIR_ERR_IO));
    auto list = entries({"roomcode=AB"});
    QCOMPARE(tallomir_config_set(s.station, list.data(), 1).error, uint32_t(TALLOMIR_ERR_IO));
    QVERIFY(s.base->rawWrites().empty());
    // Closing a lost station is quick and clean; a new open finds nothing.
    QCOMPARE(tallomir_station_close(s.station).ok, 1u);
    s.station = nullptr;
    tallomir_station_t *again = nullptr;
    QCOMPARE(tallomir_station_open(descriptorOf(*s.base), nullptr, nullptr, &again).error,
             uint32_t(TALLOMIR_ERR_DEVICE_NOT_FOUND));
    // The same descriptor works again once the base is back, so neither the lost link nor the
    // failed open has kept the lock.
    s.base->plug();
    QCOMPARE(tallomir_station_open(descriptorOf(*s.base), nullptr, nullptr, &again).ok, 1u);
    tallomir_station_close(again);
}

void TestStationLibrary::virtualRemotes_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("kind 0, choice") << Kind::Kind0 << 0 << "key:20";
    QTest::newRow("kind 0, numeric") << Kind::Kind0 << 1 << "text:20";
    QTest::newRow("kind 0, alphanumeric") << Kind::Kind0 << 2 << "text:20";
    QTest::newRow("serial 24 GHz") << Kind::Serial24 << 0 << "key:20";
}

// Lets the base produce votes by itself while voting runs, which tests a steady stream of events
// alongside the stop command.
void TestStationLibrary::virtualRemotes()
{
    QFETCH(Kind, kind);
    QFETCH(int, mode);
    QFETCH(QString, prefix);
    OpenStation s(kind);
    s.base->setVirtualRemotes(3, 5);
    QCOMPARE(tallomir_state_enter_voting(s.station, uint8_t(mode)).ok, 1u);
    // Six is a lower limit: votes go on until voting is left, so the log may hold more. The test
    // therefore counts different remotes and not events.
    QVERIFY(s.events.waitFor(6));
    QCOMPARE(tallomir_state_exit_voting(s.station, nullptr, 0, nullptr, 0).ok, 1u);
    QSet<QString> remotes;
    for (const auto &t : s.events.texts()) {
        QVERIFY2(t.startsWith(prefix), qPrintable(t));
        // The second field of an event text is the remote's ID.
        remotes << t.section(':', 1, 1);
    }
    QCOMPARE(remotes.size(), 3);
    QVERIFY(!s.base->running());
}

namespace {
// Starts this same program again with a mode and a path. It returns without waiting for the child,
// and the caller owns the process object.
QProcess *runChild(const QString &mode, const std::string &path)
{
    auto *p = new QProcess;
    p->start(QCoreApplication::applicationFilePath(), {mode, QString::fromStdString(path)});
    return p;
}
} // namespace

// The lock must hold between processes too. The child's exit code is the library's error code, so
// the refusal can be told apart from other failures. A serial base is used because the helper
// opens that kind alone.
void TestStationLibrary::otherProcessSeesInUse()
{
    OpenStation s(Kind::Serial24);
    QCOMPARE(s.result.ok, 1u);
    std::unique_ptr<QProcess> child(runChild("--try-open", s.base->path()));
    QVERIFY(child->waitForFinished(20000));
    QCOMPARE(child->exitCode(), int(TALLOMIR_ERR_DEVICE_IN_USE));
    tallomir_station_close(s.station);
    s.station = nullptr;
    // After closing, a second child must get the station. The base has to answer the child's
    // handshake while this thread blocks in waitForFinished.
    child.reset(runChild("--try-open", s.base->path()));
    QVERIFY(child->waitForFinished(20000));
    QCOMPARE(child->exitCode(), int(TALLOMIR_ERR_NONE));
}

// A process that ends with the station open must not lock others out for good.
void TestStationLibrary::crashedHolderDoesNotBlock()
{
    auto base = SimulatedBase::create(Kind::Serial24);
    std::unique_ptr<QProcess> child(runChild("--open-and-die", base->path()));
    QVERIFY(child->waitForFinished(20000));
    // 42 says that the child really had the station open when it ended. Any other code would mean
    // that there was no holder and make the rest of the test worthless.
    QCOMPARE(child->exitCode(), 42);
    tallomir_station_t *st = nullptr;
    const auto r = tallomir_station_open(descriptorOf(*base), nullptr, nullptr, &st);
    QCOMPARE(r.error, uint32_t(TALLOMIR_ERR_NONE));
    tallomir_station_close(st);
}

// A helper process: opens a serial station given by its tty path and reports
// the error code as its exit status; "--open-and-die" ends without closing.
static int childMain(const QString &mode, const QString &path)
{
    tallomir_station_desc_t d;
    std::memset(&d, 0, sizeof d);
    d.format = 1;
    d.kind = TALLOMIR_KIND_24GHZ_SER;
    tallomir::station::setUtf16Path(d, path.toStdString());
    tallomir_station_t *st = nullptr;
    const auto r = tallomir_station_open(d, nullptr, nullptr, &st);
    // _exit skips destructors and exit handlers, so the library gets no chance to tidy up, much as
    // in a crash.
    if (mode == QLatin1String("--open-and-die"))
        _exit(r.ok ? 42 : int(r.error));
    if (st)
        tallomir_station_close(st);
    return int(r.error);
}

int main(int argc, char **argv)
{
    // This has to come before QtTest, which would take the helper's arguments for its own. Other
    // calls, including those with two arguments for QtTest, go on to the tests.
    if (argc == 3 && (QString::fromLocal8Bit(argv[1]) == QLatin1String("--try-open") ||
                      QString::fromLocal8Bit(argv[1]) == QLatin1String("--open-and-die")))
        return childMain(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    TestStationLibrary t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_stationlibrary.moc"
