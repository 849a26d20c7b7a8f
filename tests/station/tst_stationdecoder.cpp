/*
 * Feeds hand-written bytes to the station decoder and the frame assembler and compares what comes
 * out, as short texts, with the expectation in each data row. Kind-0 input goes in as whole
 * reports through feed0(), 24-type input as single frames through feed24(), and both deliver
 * events to a Collector. The assembler tests work one step earlier, turning a byte stream into the
 * frames that feed24() takes, and record them in an AssemblyLog. Every row starts with a new
 * decoder or assembler, because sequence numbers and half-read frames carry over between calls.
 */
#include "eventtext.h"
#include "station/frameassembler.h"
#include "station/stationdecoder.h"

#include <QtTest>

#include <cstring>
#include <vector>

using namespace tallomir::station;
using tallomir::test::eventText;
using tallomir::test::hex;

namespace {

// Keeps each event twice: as text for comparing whole sequences, and as a copy of the record for
// tests that look at single fields.
struct Collector
{
    QStringList texts;
    std::vector<TallomirEventData> events;
    static void take(void *self, const TallomirEventData &e)
    {
        auto *c = static_cast<Collector *>(self);
        c->texts << eventText(e);
        c->events.push_back(e);
    }
    // The sink holds a pointer to this object, so the Collector must stay in place for as long as
    // the sink is used.
    EventSink sink() { return EventSink{&Collector::take, this}; }
    QString joined() const { return texts.join(QStringLiteral(" | ")); }
};

// Builds a 64-byte report: 0x02, 0x30, the report sequence, a count, then the records from byte 4.
// The count is in bytes, not records, so one five-byte key record gives 5. Passing a count
// overrides it, which lets a row claim more or less than is there; at most 60 bytes of records are
// copied.
QByteArray kind0Report(uint8_t seq, const QByteArray &records, int count = -1)
{
    QByteArray r(64, '\0');
    r[0] = char(0x02);
    r[1] = char(0x30);
    r[2] = char(seq);
    r[3] = char(count < 0 ? records.size() : count);
    std::memcpy(r.data() + 4, records.constData(), size_t(std::min<int>(records.size(), 60)));
    return r;
}

void feed0(DecoderState &s, const QByteArray &report, Collector &c)
{
    decodeKind0Report(s, reinterpret_cast<const uint8_t *>(report.constData()), size_t(report.size()), 7, c.sink());
}

void feed24(DecoderState &s, const QByteArray &frame, Collector &c)
{
    decode24Frame(s, reinterpret_cast<const uint8_t *>(frame.constData()), size_t(frame.size()), 7, c.sink());
}

// Records carry three id bytes while events show four. In the ids used here the fourth is the
// exclusive or of the other three: 0x12 ^ 0x34 ^ 0x56 is 0x70, and AA, BB, CC give DD.
const uint8_t kInstructor[4] = {0x12, 0x34, 0x56, 0x70};

// Notes frames and rejected input in one list, so their order is compared too. An entry such as
// bad6:200141 holds the reason and then the bytes handed over.
struct AssemblyLog : FrameAssembler::Sink
{
    QStringList items;
    void frame(const uint8_t *b, size_t n) override
    {
        items << QStringLiteral("frame:") +
                     QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(b), int(n)).toHex());
    }
    void bad(uint32_t reason, const uint8_t *b, size_t n) override
    {
        items << QStringLiteral("bad%1:").arg(reason) +
                     QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(b), int(n)).toHex());
    }
};

} // namespace

class TestStationDecoder : public QObject
{
    Q_OBJECT

private slots:
    void kind0Records_data();
    void kind0Records();
    void kind0ReportSequence_data();
    void kind0ReportSequence();
    void kind0ScanAndUnknown_data();
    void kind0ScanAndUnknown();
    void kind0TextFieldsStayTerminated();
    void numeric_data();
    void numeric();
    void alpha_data();
    void alpha();
    void frames24_data();
    void frames24();
    void badInputKeepsAtMost128Bytes_data();
    void badInputKeepsAtMost128Bytes();
    void assembler_data();
    void assembler();
    void assemblerTimeout_data();
    void assemblerTimeout();
};

// A record is a type byte, three id bytes, the payload and a vote sequence in its last byte.
// 8412345601 is thus type 0x84 from 12 34 56 with sequence 1, and becomes key 4. The quiz types
// have two more bytes before the sequence, the question and then the quiz: 03 07 gives quiz 7,
// question 3.
void TestStationDecoder::kind0Records_data()
{
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<int>("count"); // -1: the records' size
    QTest::addColumn<bool>("instructor");
    QTest::addColumn<QString>("expected");

    QTest::newRow("answer key from a student") << hex("8412345601") << -1 << false << "key:12345670:4";
    QTest::newRow("answer key from the instructor") << hex("8412345601") << -1 << true << "ikey:12345670:4";
    QTest::newRow("key F is the login key") << hex("86aabbcc01") << -1 << false << "key:AABBCCDD:128";
    QTest::newRow("numeric") << hex("87aabbcc34560f0f0f01") << -1 << false << "text:AABBCCDD:1234";
    QTest::newRow("numeric with point") << hex("87aabbcc34560f0f4001") << -1 << false << "text:AABBCCDD:1.234";
    QTest::newRow("alphanumeric dotted then plain")
        << hex("88aabbcc830300000000000001") << -1 << false << "text:AABBCCDD:.DA";
    QTest::newRow("code beyond the plain table ends the text")
        << hex("88aabbcc034503000000000001") << -1 << false << "text:AABBCCDD:A";
    QTest::newRow("code beyond the dotted table ends the text")
        << hex("88aabbcc03c503000000000001") << -1 << false << "text:AABBCCDD:A";
    QTest::newRow("alphanumeric 16") << hex("8baabbcc030405060708090a0b0c0d0e0f10111201") << -1 << false
                                     << "text:AABBCCDD:ABCDEFGHIJKLMNOP";
    QTest::newRow("numeric quiz answer") << hex("89aabbcc34560f0f0f030701") << -1 << false << "quiz:AABBCCDD:7:3:1234";
    QTest::newRow("alphanumeric quiz answer")
        << hex("8aaabbcc0304000000000000020901") << -1 << false << "quiz:AABBCCDD:9:2:AB";
    QTest::newRow("long alphanumeric quiz answer") << hex("8caabbcc0303030303030303030303030303030304050601") << -1
                                                   << false << "quiz:AABBCCDD:5:4:AAAAAAAAAAAAAAAA";
    // From the instructor's id, a text record comes out as a key event instead of a text event.
    // These eight codes give key 129, and the variant with spaces gives 131.
    QTest::newRow("instructor key text") << hex("88123456"
                                                "1f1f23232a2a2323"
                                                "01")
                                         << -1 << true << "ikey:12345670:129";
    QTest::newRow("instructor key text with spaces") << hex("88123456"
                                                            "1f1f01012a2a0101"
                                                            "01")
                                                     << -1 << true << "ikey:12345670:131";
    // The same numeric record from a student would give a text event; from the instructor it gives
    // key code 0.
    QTest::newRow("instructor numeric is no key") << hex("8712345634560f0f0f01") << -1 << true << "ikey:12345670:0";
    QTest::newRow("two records") << hex("8112345601"
                                        "82aabbcc02")
                                 << -1 << false << "key:12345670:1 | key:AABBCCDD:2";
    // The vote sequence runs across senders: 1 from one id, then 5 from another, reports
    // vloss:5:1. The loss comes ahead of the vote that revealed it, and that vote is still
    // delivered.
    QTest::newRow("vote sequence skipped") << hex("8112345601"
                                                  "82aabbcc05")
                                           << -1 << false << "key:12345670:1 | vloss:5:1 | key:AABBCCDD:2";
    QTest::newRow("same vote sequence again is no loss") << hex("8112345601"
                                                                "8112345601")
                                                         << -1 << false << "key:12345670:1 | key:12345670:1";
    // A 0x87 record takes ten bytes and only four are left. The complete first record is still
    // delivered, and the bad event then counts the whole 64-byte report, not just the remainder.
    QTest::newRow("record longer than the bytes left") << hex("8112345601"
                                                              "87aabbcc")
                                                       << -1 << false << "key:12345670:1 | bad:3:64";
    // Nothing is reported for the unknown type, not even as bad input, and the valid record behind
    // it is not reached.
    QTest::newRow("unknown record stops decoding") << hex("9012345601"
                                                          "8112345601")
                                                   << -1 << false << "";
    QTest::newRow("count zero") << hex("8112345601") << 0 << false << "";
    QString twelve;
    QByteArray full;
    // Twelve five-byte records make exactly 60 bytes. Their sequences run from 0 to 11, so no loss
    // event gets in between.
    for (int i = 0; i < 12; ++i) {
        full += hex("81aabbcc") + char(i);
        twelve += (i ? " | " : "") + QStringLiteral("key:AABBCCDD:1");
    }
    QTest::newRow("count 60 fills the report") << full << 60 << false << twelve;
    // Four header bytes and 60 record bytes fill the 64-byte report. With a count of 61 nothing
    // comes out at all, although the twelve records themselves are intact.
    QTest::newRow("count 61 reaches past the report") << full << 61 << false << "";
    QTest::newRow("count 255") << full << 255 << false << "";
}

void TestStationDecoder::kind0Records()
{
    QFETCH(QByteArray, records);
    QFETCH(int, count);
    QFETCH(bool, instructor);
    QFETCH(QString, expected);
    DecoderState s;
    s.setInstructor(instructor ? kInstructor : nullptr);
    Collector c;
    feed0(s, kind0Report(1, records, count), c);
    QCOMPARE(c.joined(), expected);
}

void TestStationDecoder::kind0ReportSequence_data()
{
    QTest::addColumn<QList<int>>("sequences");
    QTest::addColumn<QString>("expected");
    // Each report carries one vote whose sequence follows the report's.
    QTest::newRow("next") << QList<int>{5, 6} << "key:AABBCCDD:1 | key:AABBCCDD:1";
    QTest::newRow("skipped") << QList<int>{5, 7} << "key:AABBCCDD:1 | rloss:7:5 | key:AABBCCDD:1";
    // The second report's vote is missing from the expectation: a repeated report is turned into
    // bad input with reason 2 as a whole.
    QTest::newRow("repeated is not decoded") << QList<int>{5, 5} << "key:AABBCCDD:1 | bad:2:64";
    QTest::newRow("wraps") << QList<int>{255, 0} << "key:AABBCCDD:1 | key:AABBCCDD:1";
    // After the rejected repeat the last accepted sequence is still 5, so 6 follows without a
    // loss.
    QTest::newRow("repeat does not move the sequence")
        << QList<int>{5, 5, 6} << "key:AABBCCDD:1 | bad:2:64 | key:AABBCCDD:1";
}

void TestStationDecoder::kind0ReportSequence()
{
    QFETCH(QList<int>, sequences);
    QFETCH(QString, expected);
    DecoderState s;
    Collector c;
    uint8_t vote = 0;
    for (int seq : sequences) {
        // The vote sequence is 1 in every record. A repeated vote sequence is no loss, so any loss
        // in these rows comes from the report sequence alone.
        QByteArray rec = hex("81aabbcc") + char(vote++ / 2 * 0 + 1);
        feed0(s, kind0Report(uint8_t(seq), rec), c);
    }
    QCOMPARE(c.joined(), expected);
}

void TestStationDecoder::kind0ScanAndUnknown_data()
{
    QTest::addColumn<bool>("pending");
    QTest::addColumn<QByteArrayList>("reports");
    QTest::addColumn<QString>("expected");
    // Extends the few given bytes to the length of a full report, which is why the bad rows expect
    // 64.
    auto r = [](const char *h) {
        QByteArray b = hex(h);
        b.resize(64);
        return b;
    };
    // 0x2c ends a channel check and 0x2b marks it busy. A result is due only while a check is
    // pending: scan:1 if no busy report came before the end, scan:0 if one did.
    QTest::newRow("finished, nothing pending") << false << QByteArrayList{r("022c")} << "";
    QTest::newRow("finished, free") << true << QByteArrayList{r("022c")} << "scan:1";
    QTest::newRow("busy then finished") << true << QByteArrayList{r("022b"), r("022c")} << "scan:0";
    // The first finish clears the pending flag, so the second one reports nothing.
    QTest::newRow("finished once only") << true << QByteArrayList{r("022c"), r("022c")} << "scan:1";
    QTest::newRow("reply byte first") << false << QByteArrayList{r("0112aa")} << "bad:1:64";
    QTest::newRow("unknown report type") << false << QByteArrayList{r("0231")} << "bad:1:64";
    QTest::newRow("short report") << false << QByteArrayList{hex("02")} << "bad:1:1";
    QTest::newRow("empty report") << false << QByteArrayList{QByteArray()} << "bad:1:0";
    // Three bytes stop just before the count, so the report is refused before any record is looked
    // at.
    QTest::newRow("vote report without count") << false << QByteArrayList{hex("023001")} << "bad:1:3";
}

void TestStationDecoder::kind0ScanAndUnknown()
{
    QFETCH(bool, pending);
    QFETCH(QByteArrayList, reports);
    QFETCH(QString, expected);
    DecoderState s;
    s.checkPending = pending;
    Collector c;
    for (const auto &rep : reports)
        feed0(s, rep, c);
    QCOMPARE(c.joined(), expected);
    // Once a result has been reported, the flag has to be cleared. Rows that expect no event may
    // leave it as it was.
    QVERIFY(!s.checkPending || expected.isEmpty());
}

void TestStationDecoder::kind0TextFieldsStayTerminated()
{
    // The longest texts: 16 dotted codes give 32 characters.
    DecoderState s;
    Collector c;
    feed0(s, kind0Report(1, hex("8caabbcc") + QByteArray(16, char(0x80)) + hex("020301")), c);
    // Report and vote sequence both move on to 2, so no loss event adds to the two expected ones.
    feed0(s, kind0Report(2, hex("8baabbcc") + QByteArray(16, char(0x99)) + hex("02")), c);
    QCOMPARE(c.events.size(), size_t(2));
    // The QByteArray is built from a plain char pointer and reads up to the first zero byte, so a
    // missing terminator would make the text differ.
    QCOMPARE(QByteArray(c.events[0].body.quiz.text), QByteArray(".A").repeated(16));
    QCOMPARE(QByteArray(c.events[1].body.vote.text), QByteArray(".Z").repeated(16));
}

// Four bytes hold up to eight characters, one per nibble, and the fifth places the decimal point.
// Nibble 3 is the digit 1, so 34 56 reads 1234, and a nibble of 15 or 0 ends the text. In the row
// names p is the place the point takes, counted from one: p=2 turns 1234 into 1.234.
void TestStationDecoder::numeric_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("digits") << hex("34560f0f0f") << "1234";
    QTest::newRow("point p=2") << hex("34560f0f40") << "1.234";
    QTest::newRow("point p=3") << hex("34560f0f20") << "12.34";
    QTest::newRow("point p=4") << hex("34560f0f10") << "123.4";
    QTest::newRow("point p=5 after four") << hex("34560f0f07") << "1234.";
    // A place past the end of the text is ignored, whereas p=5 after four digits, in the row
    // above, still appends the point.
    QTest::newRow("point beyond the text") << hex("34560f0f0b") << "1234";
    QTest::newRow("point p=1 is none") << hex("34560f0f80") << "1234";
    QTest::newRow("eight characters, p=8") << hex("3456789a0e") << "1234567.8";
    // A byte below 0x10 gives one character instead of two, so 03 04 05 06 reads like 34 56.
    QTest::newRow("small bytes give one character") << hex("030405060f") << "1234";
    QTest::newRow("space, E, minus, caret") << hex("1cde0f0f0f") << " E-^";
    QTest::newRow("nibble zero ends") << hex("30450f0f0f") << "1";
    QTest::newRow("first nibble 15 ends") << hex("f3450f0f0f") << "";
    QTest::newRow("unknown point byte") << hex("34560f0f33") << "1234";
}

void TestStationDecoder::numeric()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    // decodeNumeric() is given no input length, so each row must supply exactly five bytes.
    QCOMPARE(bytes.size(), 5);
    char out[16];
    // Filled with x beforehand, so that a missing terminator shows up as extra characters.
    std::memset(out, 'x', sizeof out);
    decodeNumeric(reinterpret_cast<const uint8_t *>(bytes.constData()), out, sizeof out);
    QCOMPARE(QString::fromLatin1(out), expected);
}

// Codes below 0x40 give one plain character, and those from 0x80 to below 0xc0 a dot and a
// character. The letters are not lined up between the two ranges: 0x03 is A but 0x83 is .D, as the
// dotted letters begin at 0x80. A code outside the tables ends the text, so the 03 after it must
// not add another A.
void TestStationDecoder::alpha_data()
{
    QTest::addColumn<QByteArray>("codes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain letters") << hex("03041c") << "ABZ";
    QTest::newRow("plain signs") << hex("01021d1e1f2c2d2e") << "   +-=_^";
    QTest::newRow("plain digits and E") << hex("21222b") << "E09";
    QTest::newRow("plain 32 ends") << hex("032003") << "A";
    QTest::newRow("plain 47 ends") << hex("032f03") << "A";
    QTest::newRow("dotted letters") << hex("80998300") << ".A.Z.D";
    QTest::newRow("dotted signs and digits") << hex("9b9c9d9e9fa1a2ab") << ".+.-.=._.^.E.0.9";
    // The dot is written before the code is looked up, so an unassigned dotted code ends the text
    // but leaves its dot.
    QTest::newRow("dotted 26 leaves the dot") << hex("039a03") << "A.";
    QTest::newRow("0x40 ends") << hex("034003") << "A";
    QTest::newRow("0x7f ends") << hex("037f03") << "A";
    QTest::newRow("0xc0 ends") << hex("03c003") << "A";
    QTest::newRow("0xff ends") << hex("03ff03") << "A";
}

void TestStationDecoder::alpha()
{
    QFETCH(QByteArray, codes);
    QFETCH(QString, expected);
    char out[64];
    decodeAlpha(reinterpret_cast<const uint8_t *>(codes.constData()), size_t(codes.size()), out, sizeof out);
    QCOMPARE(QString::fromLatin1(out), expected);
    // A small buffer is never overrun and stays terminated.
    char small[4];
    std::memset(small, 'x', sizeof small);
    decodeAlpha(reinterpret_cast<const uint8_t *>(codes.constData()), size_t(codes.size()), small, sizeof small);
    QVERIFY(std::memchr(small, 0, sizeof small) != nullptr);
    // What fits must be the beginning of the full text. Four bytes leave room for three
    // characters, so ABZ fits completely and longer texts are cut.
    QVERIFY(expected.startsWith(QString::fromLatin1(small)));
}

// A frame is a type byte, the number of bytes that follow, and those bytes; start and end bytes
// are already gone. In 200543aabbcc01 five bytes follow 0x20 0x05: the letter C for key 3, three
// id bytes and the vote sequence.
void TestStationDecoder::frames24_data()
{
    QTest::addColumn<bool>("pending");
    QTest::addColumn<bool>("instructor");
    QTest::addColumn<QByteArrayList>("frames");
    QTest::addColumn<QString>("expected");
    QTest::newRow("key press") << false << false << QByteArrayList{hex("200543aabbcc01")} << "key:AABBCCDD:3";
    QTest::newRow("instructor key") << false << true
                                    << QByteArrayList{hex("200541123456"
                                                          "01")}
                                    << "ikey:12345670:1";
    QTest::newRow("F") << false << false << QByteArrayList{hex("200546aabbcc01")} << "key:AABBCCDD:128";
    // A letter without a key still gives an event, with code 0, and is not treated as bad input.
    QTest::newRow("unknown letter") << false << false << QByteArrayList{hex("20055aaabbcc01")} << "key:AABBCCDD:0";
    QTest::newRow("vote skipped") << false << false << QByteArrayList{hex("200541aabbcc01"), hex("200542aabbcc04")}
                                  << "key:AABBCCDD:1 | vloss:4:1 | key:AABBCCDD:2";
    // One byte short: the vote sequence at the end is missing.
    QTest::newRow("six-byte key frame") << false << false << QByteArrayList{hex("200541aabbcc")} << "bad:1:6";
    QTest::newRow("finished, nothing pending") << false << false << QByteArrayList{hex("520100")} << "";
    QTest::newRow("finished, free") << true << false << QByteArrayList{hex("520100")} << "scan:1";
    QTest::newRow("busy then finished") << true << false << QByteArrayList{hex("5103000000"), hex("520100")}
                                        << "scan:0";
    // Busy alone reports nothing; the result waits for the finished frame.
    QTest::newRow("busy alone") << true << false << QByteArrayList{hex("5103000000")} << "";
    QTest::newRow("stray acknowledgement") << false << false << QByteArrayList{hex("aa0110")} << "bad:1:3";
    QTest::newRow("empty frame") << false << false << QByteArrayList{QByteArray()} << "bad:1:0";
}

void TestStationDecoder::frames24()
{
    QFETCH(bool, pending);
    QFETCH(bool, instructor);
    QFETCH(QByteArrayList, frames);
    QFETCH(QString, expected);
    DecoderState s;
    s.checkPending = pending;
    s.setInstructor(instructor ? kInstructor : nullptr);
    Collector c;
    for (const auto &f : frames)
        feed24(s, f, c);
    QCOMPARE(c.joined(), expected);
}

void TestStationDecoder::badInputKeepsAtMost128Bytes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("kept");
    QTest::newRow("64") << 64 << 64;
    QTest::newRow("128") << 128 << 128;
    QTest::newRow("300") << 300 << 128;
}

void TestStationDecoder::badInputKeepsAtMost128Bytes()
{
    QFETCH(int, size);
    QFETCH(int, kept);
    QByteArray input(size, '\0');
    for (int i = 0; i < size; ++i)
        input[i] = char(i);
    // Valid reports here begin with 0x02, so 0x07 makes the whole input bad. It takes the place of
    // the 0 that the loop wrote.
    input[0] = char(0x07);
    DecoderState s;
    Collector c;
    // Goes to the decoder directly, not through kind0Report(), so the input can be longer than a
    // report. Of 300 bytes the event must keep the first 128 and also give 128 as its count.
    feed0(s, input, c);
    QCOMPARE(c.events.size(), size_t(1));
    QCOMPARE(int(c.events[0].body.bad.count), kept);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(c.events[0].body.bad.raw), kept), input.left(kept));
}

// On the wire a frame stands between 0x02 and 0x0a. Its second byte tells how many data bytes
// follow, and the end byte is looked for only after those. Frames and rejected input are handed
// over without the start and end bytes.
void TestStationDecoder::assembler_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one frame") << hex("02160500000001020a") << QStringList{"frame:16050000000102"};
    // The stray 0x0a ahead of the start is skipped, while the first one after 52 01 is the single
    // data byte and must not end the frame.
    QTest::newRow("junk before the start") << hex("ff0a0252010a0a") << QStringList{"frame:52010a"};
    QTest::newRow("two frames") << hex("025201000a02aa01100a") << QStringList{"frame:520100", "frame:aa0110"};
    QTest::newRow("bad end byte") << hex("022001410b0252010a0a") << QStringList{"bad6:200141", "frame:52010a"};
    // The byte found in place of the end is examined again as a possible start. Were it simply
    // dropped, the second frame would be lost.
    QTest::newRow("bad end byte 0x02 starts a frame")
        << hex("02200141025201000a") << QStringList{"bad6:200141", "frame:520100"};
    // 0x3e announces 62 bytes, which with the type and length bytes makes the largest accepted
    // frame, 64 bytes.
    QByteArray exact = hex("02303e") + QByteArray(62, 'x') + hex("0a");
    QTest::newRow("64-byte frame fits") << exact
                                        << QStringList{"frame:" + QString::fromLatin1(
                                                                      (hex("303e") + QByteArray(62, 'x')).toHex())};
    // The length byte claims 255 bytes, so the frame is given up with reason 5 once 64 have been
    // collected. The assembler then looks for a start byte again and finds the next frame.
    QByteArray tooLong = hex("0230ff") + QByteArray(62, 'y') + hex("025201000a");
    QTest::newRow("frame reaching 64 bytes")
        << tooLong
        << QStringList{"bad5:" + QString::fromLatin1((hex("30ff") + QByteArray(62, 'y')).toHex()), "frame:520100"};
    // Waiting for more bytes is no error in itself; only checkTimeout() gives up on a started
    // frame.
    QTest::newRow("unfinished") << hex("022005") << QStringList{};
}

void TestStationDecoder::assembler()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, expected);
    // Whole and byte by byte must agree.
    for (int step : {input.size(), 1}) {
        FrameAssembler a;
        AssemblyLog log;
        // The lower bound of 1 keeps the loop advancing even if the step were zero.
        for (int i = 0; i < input.size(); i += std::max(step, 1))
            a.feed(reinterpret_cast<const uint8_t *>(input.constData()) + i,
                   size_t(std::min(step, int(input.size()) - i)), 100, log);
        QCOMPARE(log.items, expected);
    }
}

// A frame is late once more than 2000 ms have passed since its bytes came in. The difference is
// taken in unsigned 32-bit arithmetic, so it survives the tick's wrap: from 0xFFFFFF00 to 0x100 is
// 512 ms, and to 0x800 is 2304 ms, which is late.
void TestStationDecoder::assemblerTimeout_data()
{
    QTest::addColumn<uint>("start");
    QTest::addColumn<uint>("check");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("2000 ms is not yet late") << 1000u << 3000u << QStringList{};
    QTest::newRow("2001 ms is late") << 1000u << 3001u << QStringList{"bad4:2005"};
    QTest::newRow("tick wraps") << 0xFFFFFF00u << 0x100u << QStringList{};
    QTest::newRow("tick wraps, late") << 0xFFFFFF00u << 0x800u << QStringList{"bad4:2005"};
}

void TestStationDecoder::assemblerTimeout()
{
    QFETCH(uint, start);
    QFETCH(uint, check);
    QFETCH(QStringList, expected);
    FrameAssembler a;
    AssemblyLog log;
    const QByteArray in = hex("022005");
    a.feed(reinterpret_cast<const uint8_t *>(in.constData()), size_t(in.size()), start, log);
    a.checkTimeout(check, log);
    QCOMPARE(log.items, expected);
    // A timeout must also drop the started frame, or later bytes would be added to it. Without one
    // the frame stays open.
    QCOMPARE(a.inFrame(), expected.isEmpty());
}

// Creates no application object; no test here runs an event loop, and the assembler is given its
// time as an argument.
QTEST_APPLESS_MAIN(TestStationDecoder)
#include "tst_stationdecoder.moc"
