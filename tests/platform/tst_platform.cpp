#include "platform/hiddevice.h"
#include "platform/inuselock.h"
#include "platform/processes.h"
#include "platform/serialdiscovery.h"
#include "platform/serialport.h"
#include "platform/simulatedbase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <thread>
#include <unistd.h>

using namespace tallomir::platform;

namespace {

bool contains(const std::vector<std::string> &list, const std::string &item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

void writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void environmentStartsTheProgramBase();
    void hidListingAndOpeningFromManyThreads();
    void inUseLock();
    void inUseLockRefusesOddNames_data();
    void inUseLockRefusesOddNames();
    void serialDiscovery();
    void inputBufferCounts();
    void unplugHidesTheBase();
    void serialPortOnPseudoTerminal();
    void endProcessKillsWhatIgnoresTerm();
    void moveNeverReplaces();
};

void TestPlatform::environmentStartsTheProgramBase()
{
    // Must run first: the variable is read once, before the first listing.
    qputenv("TALLOMIR_SIMULATED_BASE", "2");
    const auto paths = hidEnumerate(kBaseVendor, kKind0Product);
    QCOMPARE(paths.size(), size_t(1));
    QVERIFY(QString::fromStdString(paths[0]).startsWith("sim:"));
    auto dev = hidOpen(std::string(), kBaseVendor, kKind0Product);
    QVERIFY(dev);
    // Started, the base answers a command.
    uint8_t cmd[65] = {0x00, 0x01, 0x15};
    QCOMPARE(dev->write(cmd, sizeof cmd), 65);
    uint8_t reply[64] = {};
    QCOMPARE(dev->read(reply, sizeof reply, 1000), 64);
    QCOMPARE(int(reply[0]), 0x01);
    QCOMPARE(int(reply[1]), 0x15);
    dev.reset();
    removeAllSimulatedBases();
    QVERIFY(hidEnumerate(kBaseVendor, kKind0Product).empty());
    qunsetenv("TALLOMIR_SIMULATED_BASE");
}

void TestPlatform::hidListingAndOpeningFromManyThreads()
{
    // The library keeps the error of the last listing or open in one global
    // string, freed and replaced by each call: called from several threads at
    // once it leaks or frees that string twice, which the sanitizer build
    // reports.
    const auto expected = hidEnumerate(kBaseVendor, kKind0Product);
    std::atomic<int> wrongListings{0};
    std::atomic<int> openedMissing{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 1000; ++i) {
                if (hidEnumerate(kBaseVendor, kKind0Product) != expected)
                    ++wrongListings;
                if (hidOpen("/nonexistent/hidraw9", kBaseVendor, kKind0Product))
                    ++openedMissing;
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
    QCOMPARE(wrongListings.load(), 0);
    QCOMPARE(openedMissing.load(), 0);
}

void TestPlatform::inUseLock()
{
    const std::string name = "tallomir_test_" + std::to_string(getpid());
    auto first = InUseLock::tryAcquire(name);
    QVERIFY(first);
    QVERIFY(!InUseLock::tryAcquire(name));
    QVERIFY(InUseLock::tryAcquire(name + "_other"));
    first.reset();
    auto again = InUseLock::tryAcquire(name);
    QVERIFY(again);
    again.reset();
    ::unlink(InUseLock::filePath(name).c_str());
    ::unlink(InUseLock::filePath(name + "_other").c_str());
}

void TestPlatform::inUseLockRefusesOddNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    QTest::newRow("slash") << "../etc/passwd";
    QTest::newRow("dot dot") << "..";
}

void TestPlatform::inUseLockRefusesOddNames()
{
    QFETCH(QString, name);
    QVERIFY(!InUseLock::tryAcquire(name.toStdString()));
}

void TestPlatform::serialDiscovery()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString r = root.path();
    // An ACM base, a serial-converter base, a kind-0 base and another vendor.
    writeFile(r + "/1-1/idVendor", "1881\n");
    writeFile(r + "/1-1/idProduct", "0800\n");
    writeFile(r + "/1-1/1-1:1.0/tty/ttyACM3/dev", "166:3\n");
    writeFile(r + "/1-2/idVendor", "1881\n");
    writeFile(r + "/1-2/idProduct", "0150\n");
    writeFile(r + "/1-2/1-2:1.0/tty/ttyACM4/dev", "166:4\n");
    writeFile(r + "/2-1/idVendor", "1881\n");
    writeFile(r + "/2-1/idProduct", "0800\n");
    writeFile(r + "/2-1/2-1:1.0/ttyUSB0/dev", "188:0\n");
    writeFile(r + "/2-2/idVendor", "0403\n");
    writeFile(r + "/2-2/idProduct", "0800\n");
    writeFile(r + "/2-2/2-2:1.0/ttyUSB1/dev", "188:1\n");
    const auto found = serialBasePathsUnder(r.toStdString());
    QCOMPARE(found, (std::vector<std::string>{"/dev/ttyACM3", "/dev/ttyUSB0"}));
    QVERIFY(serialBasePathsUnder((r + "/missing").toStdString()).empty());
}

void TestPlatform::inputBufferCounts()
{
    auto base = SimulatedBase::create(SimulatedBase::Kind::Hid24);
    auto dev = hidOpen(base->path(), kBaseVendor, kHid24Product);
    QVERIFY(dev);
    int count = -1;
    QCOMPARE(hid_SetNumInputBuffers(dev.get(), 512), 512);
    QCOMPARE(hid_GetNumInputBuffers(dev.get(), &count), 1);
    QCOMPARE(count, 512);
    QCOMPARE(hid_SetNumInputBuffers(dev.get(), 0), 0);
    QCOMPARE(hid_SetNumInputBuffers(nullptr, 5), 0);
    QCOMPARE(hid_GetNumInputBuffers(nullptr, &count), 0);
}

void TestPlatform::unplugHidesTheBase()
{
    auto base = SimulatedBase::create(SimulatedBase::Kind::Hid24);
    auto dev = hidOpen(base->path(), kBaseVendor, kHid24Product);
    QVERIFY(dev);
    QVERIFY(contains(hidEnumerate(kBaseVendor, kHid24Product), base->path()));
    QVERIFY(!contains(hidEnumerate(kBaseVendor, kKind0Product), base->path()));
    base->unplug();
    QVERIFY(!contains(hidEnumerate(kBaseVendor, kHid24Product), base->path()));
    uint8_t buf[64];
    QCOMPARE(dev->read(buf, sizeof buf, 10), -1);
    QCOMPARE(dev->write(buf, sizeof buf), -1);
    QVERIFY(!hidOpen(base->path(), kBaseVendor, kHid24Product));
    base->plug();
    QVERIFY(contains(hidEnumerate(kBaseVendor, kHid24Product), base->path()));
    QCOMPARE(dev->read(buf, sizeof buf, 10), 0);
}

void TestPlatform::serialPortOnPseudoTerminal()
{
    auto base = SimulatedBase::create(SimulatedBase::Kind::Serial24);
    const std::string path = base->path();
    QVERIFY(contains(serialBasePaths(), path));
    SerialPort port;
    QVERIFY(port.open(path));
    QVERIFY(!SerialPort().open("/dev/no-such-port"));
    // A firmware read and its reply, framed as on the wire.
    const uint8_t cmd[] = {0x02, 0x16, 0x00, 0x0A};
    QVERIFY(port.writeAll(cmd, sizeof cmd));
    QByteArray got;
    for (int i = 0; i < 50 && got.size() < 9; ++i) {
        if (port.waitReadable(100) == SerialPort::Wait::Readable) {
            uint8_t buf[64];
            const long n = port.readSome(buf, sizeof buf);
            QVERIFY(n >= 0);
            got.append(reinterpret_cast<const char *>(buf), int(n));
        }
    }
    QCOMPARE(got.toHex(), QByteArray("02160500000001020a"));
    QCOMPARE(port.bytesWaiting(), size_t(0));
    // Unplugged: the port reports the device gone.
    base->unplug();
    QVERIFY(!contains(serialBasePaths(), path));
    SerialPort::Wait w = SerialPort::Wait::Timeout;
    for (int i = 0; i < 20 && w != SerialPort::Wait::Gone; ++i) {
        w = port.waitReadable(100);
        if (w == SerialPort::Wait::Readable) {
            uint8_t buf[8];
            if (port.readSome(buf, sizeof buf) < 0)
                w = SerialPort::Wait::Gone;
        }
    }
    QCOMPARE(int(w), int(SerialPort::Wait::Gone));
}

void TestPlatform::endProcessKillsWhatIgnoresTerm()
{
    QProcess stubborn;
    stubborn.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("trap '' TERM; echo ready; "
                                                                                    "while :; do sleep 1; done")});
    QVERIFY(stubborn.waitForReadyRead(5000));
    const int pid = int(stubborn.processId());
    QVERIFY(isProcessAlive(pid));
    QVERIFY(askToClose(pid));
    QVERIFY(!stubborn.waitForFinished(300));
    QVERIFY(endProcess(pid, 300));
    QVERIFY(!isProcessAlive(pid));
    QVERIFY(stubborn.waitForFinished(5000));
    // Nothing to end.
    QVERIFY(endProcess(pid, 300));
}

void TestPlatform::moveNeverReplaces()
{
    QTemporaryDir dir;
    const std::string a = QFile::encodeName(dir.filePath(QStringLiteral("a"))).toStdString();
    const std::string b = QFile::encodeName(dir.filePath(QStringLiteral("b"))).toStdString();
    writeFile(dir.filePath(QStringLiteral("a")), "a");
    writeFile(dir.filePath(QStringLiteral("b")), "b");
    QVERIFY(!moveNoReplace(a, b));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("empty"))));
    QVERIFY(!moveNoReplace(QFile::encodeName(dir.filePath(QStringLiteral("empty"))).toStdString(), b));
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("b"))));
    QVERIFY(moveNoReplace(a, b));
    QVERIFY(!moveNoReplace(a, b)); // the source is gone
    QFile moved(dir.filePath(QStringLiteral("b")));
    QVERIFY(moved.open(QIODevice::ReadOnly));
    QCOMPARE(moved.readAll(), QByteArray("a"));
}

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
