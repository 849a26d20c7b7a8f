// The device reader and the raw-report queue.
#include "driver/basemanagement.h"
#include "driver/devicereader.h"
#include "driver/rawdataelement.h"
#include "facadefakes.h"
#include "model/ibasedataevents.h"

#include <QtTest>

#include <thread>

using namespace facadetest;
using Log = std::vector<std::string>;
using Read = ScriptedProtocol::Read;

namespace {

class LoggingNotifier : public IBaseDataEvents
{
public:
    explicit LoggingNotifier(CallLog &log) : log(log) {}
    void inputReportReceived() override { log.add("notify"); }
    CallLog &log;
};

// Logs before it blocks, so a test can hold back baseIsOpen() until the reader has reached its
// wait.
class WaitLoggingBaseManagement : public BaseManagement
{
public:
    WaitLoggingBaseManagement(IBaseManagementEvents *events, CallLog &log) : BaseManagement(events), log(log) {}
    void blockUntilBaseConnected() override
    {
        log.add("blockUntilBaseConnected");
        BaseManagement::blockUntilBaseConnected();
    }
    CallLog &log;
};

// DeviceReader gets plain pointers to the members above it, so it is declared last and destroyed
// first.
struct Reader
{
    CallLog log;
    RecordingBaseEvents events{log};
    WaitLoggingBaseManagement management{&events, log};
    ScriptedProtocol protocol{log};
    LoggingNotifier notifier{log};
    IRawData queue;
    DeviceReader reader{&protocol, &notifier, &management, &queue, nullptr};
};

// Counts the elements alive. The overriding destructor also runs when an element is deleted
// through a RawDataElement pointer, as the queue does.
class CountedElement : public RawDataElement
{
public:
    CountedElement() : RawDataElement(nullptr, 64, nullptr) { ++live; }
    ~CountedElement() override { --live; }
    static int live;
};
int CountedElement::live = 0;

} // namespace

class TstDeviceReader : public QObject
{
    Q_OBJECT

private slots:
    void readsOnlyOnceOpenAndQueuesEachEvent()
    {
        qint64 tick = 1000;
        // The clock moves on by one with each call, so stamps taken one after the other strictly
        // increase. It refers to the local tick and must be put back before this test returns.
        const auto previous = tallomir::setVoteClock([&] { return tick++; });
        Reader r;
        r.protocol.scriptReads({{true, TALLOMIR_EVENT_TEXT_VOTE},
                                {true, 0},
                                {true, TALLOMIR_EVENT_SCAN_RESULT},
                                {true, TALLOMIR_EVENT_INSTRUCTOR_KEY},
                                {false, 0}});
        std::thread thread([&] { r.reader.readDevice(); });
        // Opening the base before this entry appears could swap the first two entries of the
        // expected log.
        QVERIFY(r.log.waitFor("blockUntilBaseConnected", 1));
        r.management.baseIsOpen();
        // The scripted failed read ends readDevice(), so the join returns. The clock is restored
        // after it, when the reader no longer takes stamps.
        thread.join();
        tallomir::setVoteClock(previous);

        QCOMPARE(r.log.entries(), (Log{"blockUntilBaseConnected", "baseIsOpen", "read", "notify", "read", "read",
                                       "notify", "read", "notify", "readFailed", "baseDisconnected"}));
        QCOMPARE(int(r.queue.size()), 3);
        const int types[] = {TALLOMIR_EVENT_TEXT_VOTE, TALLOMIR_EVENT_SCAN_RESULT, TALLOMIR_EVENT_INSTRUCTOR_KEY};
        VoteTime last;
        for (int type : types) {
            auto element = r.queue.takeFront();
            QVERIFY(element);
            QCOMPARE(element->getEventData()->type, type);
            QCOMPARE(element->getLength(), 64u);
            QCOMPARE(int(element->getData()[0]), 0x5A);
            QVERIFY(!element->getTimeStamp().isSpecial());
            // A default VoteTime is special, so the first element has nothing to be compared with;
            // each later one must be newer than the one before.
            QVERIFY(last.isSpecial() || element->getTimeStamp().microseconds() > last.microseconds());
            last = element->getTimeStamp();
        }
        // Taking from an empty queue gives a null element and does not wait.
        QVERIFY(!r.queue.takeFront());
    }

    void failureRightAfterOpeningReportsOneDisconnection()
    {
        Reader r;
        // Opened beforehand because readDevice() runs on this thread here and would otherwise
        // block for good.
        r.management.baseIsOpen();
        r.protocol.scriptReads({{false, 0}});
        r.reader.readDevice();
        QCOMPARE(r.log.count("baseDisconnected"), 1);
        QVERIFY(!r.management.isBaseOpen());
        QVERIFY(r.queue.isEmpty());
        QCOMPARE(r.log.count("notify"), 0);
    }

    void elementsOutliveTheReadSession()
    {
        Reader r;
        r.management.baseIsOpen();
        r.protocol.scriptReads({{true, TALLOMIR_EVENT_TEXT_VOTE}, {false, 0}});
        r.reader.readDevice();
        // A failed read has closed the base, so it must be opened again before the second session.
        // The first element stays queued meanwhile and must still hold its own event afterwards.
        r.management.baseIsOpen();
        r.protocol.scriptReads({{true, TALLOMIR_EVENT_QUIZ_ANSWER}, {false, 0}});
        r.reader.readDevice();
        QCOMPARE(r.log.count("baseDisconnected"), 2);
        QCOMPARE(int(r.queue.size()), 2);
        QCOMPARE(r.queue.takeFront()->getEventData()->type, int(TALLOMIR_EVENT_TEXT_VOTE));
        QCOMPARE(r.log.count("dirty"), 0);
    }

    void elementKeepsBytesOfAnyLength_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("given"); // false: filled with zeros
        // Lengths on both sides of the usual 64 bytes, and zero, show that the element is not tied
        // to one report size.
        for (int length : {0, 1, 63, 64, 65, 200})
            QTest::addRow("%d bytes", length) << length << true;
        QTest::addRow("64 zeros") << 64 << false;
        QTest::addRow("100 zeros") << 100 << false;
    }

    void elementKeepsBytesOfAnyLength()
    {
        QFETCH(int, length);
        QFETCH(bool, given);
        // The extra byte keeps data() non-null at length 0, so an empty input stays distinct from
        // the null pointer that asks for zeros.
        std::vector<unsigned char> bytes(std::size_t(length) + 1);
        for (int i = 0; i < length; ++i)
            bytes[std::size_t(i)] = static_cast<unsigned char>(0x80 + i);
        TallomirEventData event{};
        event.type = TALLOMIR_EVENT_ANSWER_KEY;
        RawDataElement element(given ? bytes.data() : nullptr, unsigned(length), &event);
        // Refilled with a longer and then the first input: nothing of one is left in the other.
        const std::vector<unsigned char> longer(300, 0x11);
        // A null event must reset the type to 0 and not keep the one from the constructor.
        element.setData(longer.data(), unsigned(longer.size()), nullptr);
        QCOMPARE(element.getLength(), 300u);
        QCOMPARE(int(element.getData()[299]), 0x11);
        QCOMPARE(element.getEventData()->type, 0);
        element.setData(given ? bytes.data() : nullptr, unsigned(length), &event);
        QCOMPARE(element.getLength(), unsigned(length));
        QCOMPARE(element.getEventData()->type, int(TALLOMIR_EVENT_ANSWER_KEY));
        // Values wrap at 256 as they did when the input was filled: index 130 gives 0x80 + 130 =
        // 258, stored as 2.
        for (int i = 0; i < length; ++i)
            QCOMPARE(int(element.getData()[i]), given ? (0x80 + i) & 0xFF : 0);
    }

    void queueDeletesWhatItStillHolds()
    {
        {
            IRawData queue;
            queue.append(std::make_unique<CountedElement>());
            queue.append(std::make_unique<CountedElement>());
            // Taking moves ownership out of the queue without deleting, so both elements are still
            // alive. At the end of the inner scope taken deletes one and the queue the other.
            auto taken = queue.takeFront();
            QCOMPARE(CountedElement::live, 2);
        }
        QCOMPARE(CountedElement::live, 0);
    }
};

QTEST_GUILESS_MAIN(TstDeviceReader)
#include "tst_devicereader.moc"
