/*
 * Checks how command lookups turn into 64-byte reports on a fake device. A test asks the table for
 * an entry by type and value and calls sendCommand(), which queues a report in the writer; nothing
 * reaches the fake HID until drain() runs the writer. The expected bytes come from report(), which
 * spells out the layout independently of the driver. Two conversions are tested beside this path:
 * welcome text to display codes, and hex digits to numbers.
 */
#include "debugcapture.h"
#include "driver/specificationcollectiontallomir1479f03rev7.h"
#include "driver/writerbaseloop.h"
#include "driverfakes.h"

#include <QtTest>

#include <vector>

using drivertest::FakeHID;
using drivertest::RecordingSleeper;
using Bytes = std::vector<unsigned char>;

// Lets QTest columns and QFETCH carry Bytes through QVariant.
Q_DECLARE_METATYPE(Bytes)

namespace {

// Members are constructed in the order they are declared, and the writer and the table take the
// addresses of those above them. Keep that order, which also destroys the users before what they
// point to.
struct Table
{
    FakeHID hid;
    RecordingSleeper sleeper;
    WriterBaseLoop writer{&hid, &sleeper, 64};
    SpecificationCollectionTallomir1479F03Rev7 table{&hid, &writer};

    // Writes what the commands queued and returns the reports.
    std::vector<Bytes> drain()
    {
        // Clearing first limits the result to reports written by this one run of the writer.
        hid.clear();
        writer.executeCommand();
        return hid.written();
    }
};

// Byte 0 stays zero, byte 1 is the command type, byte 2 the value, and the data starts at byte 3;
// the rest is zero. The copy has no bounds check, so data must not exceed 61 bytes.
Bytes report(unsigned char value, const Bytes &data)
{
    Bytes r(64, 0);
    r[1] = 1;
    r[2] = value;
    std::copy(data.begin(), data.end(), r.begin() + 3);
    return r;
}

} // namespace

class TstCommandTable : public QObject
{
    Q_OBJECT
private slots:
    void lookup_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("entryValue"); // -1: none
        QTest::newRow("(1,24) registered twice") << 1 << 24 << 24;
        QTest::newRow("(1,255)") << 1 << 255 << 255;
        QTest::newRow("(1,16) first") << 1 << 16 << 16;
        QTest::newRow("(1,50)") << 1 << 50 << 50;
        QTest::newRow("(1,26) not registered") << 1 << 26 << -1;
        // The type is part of the key: (0,18) gives 18, while the registered (1,18) gives 1 * 255
        // + 18 = 273.
        QTest::newRow("(0,18) other type") << 0 << 18 << -1;
        // Keys are type * 255 + value, so (2,0) and (1,255) both give 510 and find the same entry.
        // The entry still reports its own type 1, which is why lookup() expects 1 for every hit.
        QTest::newRow("(2,0) meets (1,255)") << 2 << 0 << 255;
    }
    void lookup()
    {
        QFETCH(int, type);
        QFETCH(int, value);
        QFETCH(int, entryValue);
        Table t;
        // Has to exist before Command() is called, or the message of a failed lookup would be
        // missed.
        drivertest::DebugCapture capture;
        IUSBSpecifications *entry = t.table.Command(type, value);
        if (entryValue < 0) {
            QVERIFY(!entry);
            // The double blanks are part of the expected text: QDebug adds a blank between
            // streamed items, next to the one already in the literal.
            const QString expected = QString("Command not found: commandType =  %1   commandValue =  %2   (key =  %3 )")
                                         .arg(type)
                                         .arg(value)
                                         .arg(type * 255 + value);
            QCOMPARE(capture.count("Command not found: commandType ="), 1);
            QCOMPARE(capture.lines().last(), expected);
        } else {
            QVERIFY(entry);
            QCOMPARE(entry->getCommandType(), 1);
            QCOMPARE(entry->getCommandValue(), entryValue);
        }
    }

    void tableShape()
    {
        Table t;
        QCOMPARE(t.table.size(), size_t(25));
        QCOMPARE(t.table.getSpecificationDocumentNumber(), 775);
        // The cast gives both sides the type IHID *, which QCOMPARE needs to compare them.
        QCOMPARE(t.table.getTransport(), static_cast<IHID *>(&t.hid));
        QCOMPARE(QString::fromStdString(t.table.Command(1, 16)->getDescription()),
                 QString("Set frequencies for communication with remote units"));
        QCOMPARE(QString::fromStdString(t.table.Command(1, 18)->getDescription()), QString("Stop vote"));
    }

    void reports_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<Bytes>("data");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("no data") << 24 << Bytes() << true;
        QTest::newRow("three bytes") << 30 << Bytes{0x12, 0x34, 0x56} << true;
        // Sixty bytes from position 3 end at 62 and leave byte 63 zero. One more would land on
        // byte 63, and the command is refused.
        QTest::newRow("60 bytes fill 3..62") << 23 << Bytes(60, 0xEE) << true;
        QTest::newRow("61 bytes refused") << 23 << Bytes(61, 0xEE) << false;
    }
    void reports()
    {
        QFETCH(int, value);
        QFETCH(Bytes, data);
        QFETCH(bool, accepted);
        Table t;
        const bool sent = t.table.Command(1, value)->sendCommand(data.data(), (unsigned char)data.size());
        QCOMPARE(sent, accepted);
        const std::vector<Bytes> written = t.drain();
        if (!accepted) {
            // A refused command must leave no report at all, not a shortened one.
            QVERIFY(written.empty());
            return;
        }
        QCOMPARE(written.size(), size_t(1));
        QCOMPARE(written.front(), report((unsigned char)value, data));
        QCOMPARE(written.front()[63], (unsigned char)0);
    }

    void sendWithoutDataIsAllZero()
    {
        Table t;
        // The overload without arguments must give the same report as sending zero bytes of data.
        QVERIFY(t.table.Command(1, 18)->sendCommand());
        const std::vector<Bytes> written = t.drain();
        QCOMPARE(written.size(), size_t(1));
        QCOMPARE(written.front(), report(18, Bytes()));
    }

    void closedRawDeviceQueuesNothing()
    {
        Table t;
        // With the raw device closed both overloads return false. The queue length is checked
        // directly, since an empty drain() would not show whether something had been queued.
        t.hid.rawOpen = false;
        const unsigned char data[] = {0x04};
        QVERIFY(!t.table.Command(1, 23)->sendCommand(data, 1));
        QVERIFY(!t.table.Command(1, 31)->sendCommand());
        QCOMPARE(t.writer.queuedReports(), size_t(0));
    }

    void welcomeCodes_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<Bytes>("codes");
        // Letters run from 0x8B for A to 0xA4 for Z (0x8B + 25). A blank gives 0x80, and so does a
        // character without a code, such as lower-case b.
        QTest::newRow("A blank b") << QByteArray("A b") << Bytes{0x8B, 0x80, 0x80};
        // Zero comes after nine: '1' is 0x81 and '0' is 0x8A.
        QTest::newRow("digits") << QByteArray("10") << Bytes{0x81, 0x8A};
        QTest::newRow("ends of alphabet") << QByteArray("Z-_") << Bytes{0xA4, 0xA5, 0xA9};
        QTest::newRow("signs") << QByteArray("+=?") << Bytes{0xA6, 0xA7, 0xA8};
        QTest::newRow("outside") << QByteArray("a!.") << Bytes{0x80, 0x80, 0x80};
        QTest::newRow("empty") << QByteArray() << Bytes();
    }
    void welcomeCodes()
    {
        QFETCH(QByteArray, text);
        QFETCH(Bytes, codes);
        // One guard byte more than the codes need. It keeps its 0x55 only if the conversion writes
        // one byte per character and no terminator.
        Bytes out(codes.size() + 1, 0x55);
        QVERIFY(SpecificationCollectionTallomir1479F03Rev7::convertStdStringToChar(text.toStdString(), out.data()));
        QCOMPARE(Bytes(out.begin(), out.begin() + codes.size()), codes);
        QCOMPARE(out.back(), (unsigned char)0x55); // nothing past the text
    }

    void hexDigits_data()
    {
        QTest::addColumn<char>("digit");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("valid");
        QTest::newRow("0") << '0' << 0 << true;
        QTest::newRow("9") << '9' << 9 << true;
        QTest::newRow("A") << 'A' << 10 << true;
        QTest::newRow("f") << 'f' << 15 << true;
        // An invalid digit gives 0, the same as '0', so only the logged message tells the two
        // apart.
        QTest::newRow("G") << 'G' << 0 << false;
        QTest::newRow("blank") << ' ' << 0 << false;
    }
    void hexDigits()
    {
        QFETCH(char, digit);
        QFETCH(int, value);
        QFETCH(bool, valid);
        drivertest::DebugCapture capture;
        QCOMPARE(int(convertHexAsciiToChar((unsigned char)digit)), value);
        QCOMPARE(capture.count("Invalid digit in convertHexAsciiToChar"), valid ? 0 : 1);
    }
};

QTEST_GUILESS_MAIN(TstCommandTable)
#include "tst_commandtable.moc"
