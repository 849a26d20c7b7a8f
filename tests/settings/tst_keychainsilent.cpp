// The real keyring store against a secret service that takes calls and does
// not answer them (tm_secretservicepeer on the test's own session bus), as a
// keyring asking for a password nobody types.
#include "settings/keychaincredentialstore.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSocketNotifier>
#include <QtTest>

#include <memory>
#include <thread>
#include <unistd.h>

using tallomir::CredentialResult;

Q_DECLARE_METATYPE(tallomir::CredentialResult)

namespace {

// The wait that the unanswered call runs out; short, nothing answers it.
constexpr int kShortMs = 500;
// Far longer than any answer takes: only a call that queues behind the
// unanswered one comes near it.
constexpr int kLongMs = 30000;

struct Call
{
    CredentialResult result = CredentialResult::Failed;
    qint64 ms = 0;
};

enum class Op { Read, Write, Remove };

Call call(tallomir::KeychainCredentialStore &store, Op op, const QString &key)
{
    QElapsedTimer clock;
    clock.start();
    Call c;
    QString secret;
    switch (op) {
    case Op::Read:
        c.result = store.read(key, &secret);
        break;
    case Op::Write:
        c.result = store.write(key, QStringLiteral("s3cret"));
        break;
    case Op::Remove:
        c.result = store.remove(key);
        break;
    }
    c.ms = clock.elapsed();
    return c;
}

Call callFromWorker(tallomir::KeychainCredentialStore &store, Op op, const QString &key)
{
    Call c;
    std::thread worker([&] { c = call(store, op, key); });
    worker.join();
    return c;
}

int countOf(const QStringList &lines, const QString &part)
{
    return lines.filter(part).size();
}

} // namespace

class TstKeychainSilent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void unansweredCallHoldsNoLaterCall();

private:
    bool command(const QByteArray &line);
    int peerCalls() const { return m_peerLines.filter(QStringLiteral("call ")).size(); }

    std::unique_ptr<tallomir::test::TempWorkFolder> m_work;
    QProcess m_peer;
    QStringList m_peerLines;
};

void TstKeychainSilent::initTestCase()
{
    QVERIFY2(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"), "run under a session bus of the test's own");
    m_work = std::make_unique<tallomir::test::TempWorkFolder>();
    connect(&m_peer, &QProcess::readyReadStandardOutput, this, [this] {
        while (m_peer.canReadLine())
            m_peerLines << QString::fromUtf8(m_peer.readLine()).trimmed();
    });
    m_peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_peer.start(QStringLiteral(TM_SECRETSERVICEPEER), QStringList());
    QVERIFY(m_peer.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(m_peerLines.contains(QStringLiteral("ready")), 20000);
}

void TstKeychainSilent::cleanupTestCase()
{
    m_peer.closeWriteChannel();
    if (!m_peer.waitForFinished(10000))
        m_peer.kill();
    m_peer.waitForFinished();
    m_work.reset();
}

bool TstKeychainSilent::command(const QByteArray &line)
{
    return m_peer.write(line + '\n') == line.size() + 1 && m_peer.waitForBytesWritten(5000);
}

// One call waits out its time-out; until the keyring answers it, every call
// on any thread answers Unavailable at once; the late answer decides what
// follows.
void TstKeychainSilent::unansweredCallHoldsNoLaterCall()
{
    tallomir::KeychainCredentialStore shortWait(QStringLiteral("TallomirTest"), kShortMs);
    tallomir::KeychainCredentialStore longWait(QStringLiteral("TallomirTest"), kLongMs);
    const QString key = QStringLiteral("tst_keychainsilent");

    // The GUI thread's wait lets socket notifiers through (the quit signals
    // come by a pipe): a byte already in a pipe is seen inside the wait.
    int fds[2];
    QCOMPARE(::pipe(fds), 0);
    QSocketNotifier notifier(fds[0], QSocketNotifier::Read);
    bool waiting = false;
    bool seenInsideTheWait = false;
    connect(&notifier, &QSocketNotifier::activated, this, [&] {
        char byte;
        QCOMPARE(::read(fds[0], &byte, 1), ssize_t(1));
        seenInsideTheWait = waiting;
    });
    QCOMPARE(::write(fds[1], "q", 1), ssize_t(1));
    waiting = true;
    const Call first = call(shortWait, Op::Write, key);
    waiting = false;
    ::close(fds[1]);
    notifier.setEnabled(false);
    ::close(fds[0]);
    QCOMPARE(first.result, CredentialResult::Unavailable);
    QVERIFY(seenInsideTheWait);
    QTRY_VERIFY(peerCalls() > 0);
    QCOMPARE(countOf(tallomir::test::errorLogEntries(), QStringLiteral("did not answer within 500 ms")), 1);

    // Every later call, read, write or remove, on the GUI thread or a
    // worker, answers without waiting for the one still out.
    const QList<QPair<Op, bool>> later = {
        {Op::Read, false}, {Op::Write, true}, {Op::Remove, false}, {Op::Read, true}, {Op::Write, false}};
    for (int i = 0; i < later.size(); ++i) {
        const Call c =
            later[i].second ? callFromWorker(longWait, later[i].first, key) : call(longWait, later[i].first, key);
        QCOMPARE(c.result, CredentialResult::Unavailable);
        QVERIFY2(c.ms < kLongMs, qPrintable(QStringLiteral("later call %1 waited out its time-out").arg(i)));
    }
    QCOMPARE(countOf(tallomir::test::errorLogEntries(), QStringLiteral("did not answer within")), 1);

    // The keyring takes the write late: calls go to it again.
    QVERIFY(command("answer"));
    QTRY_COMPARE_WITH_TIMEOUT(countOf(tallomir::test::errorLogEntries(), QStringLiteral("late; calls go to it again")),
                              1, kLongMs);
    const int callsBefore = peerCalls();
    const Call afterAnswer = call(longWait, Op::Read, key);
    QCOMPARE(afterAnswer.result, CredentialResult::NotFound);
    QTRY_VERIFY(peerCalls() > callsBefore);
    const Call written = callFromWorker(longWait, Op::Write, key);
    QCOMPARE(written.result, CredentialResult::Ok);

    // Silent again, then failing the held call: the keyring counts as
    // unreachable for the run, though it would now answer.
    QVERIFY(command("hold"));
    QCOMPARE(call(shortWait, Op::Read, key).result, CredentialResult::Unavailable);
    QCOMPARE(countOf(tallomir::test::errorLogEntries(), QStringLiteral("did not answer within 500 ms")), 2);
    QVERIFY(command("fail"));
    QTRY_COMPARE_WITH_TIMEOUT(
        countOf(tallomir::test::errorLogEntries(), QStringLiteral("late; it stays unreachable for this run")), 1,
        kLongMs);
    for (const Op op : {Op::Read, Op::Write, Op::Remove}) {
        const Call c = call(longWait, op, key);
        QCOMPARE(c.result, CredentialResult::Unavailable);
        QVERIFY(c.ms < kLongMs);
        QCOMPARE(callFromWorker(longWait, op, key).result, CredentialResult::Unavailable);
    }
}

QTEST_GUILESS_MAIN(TstKeychainSilent)
#include "tst_keychainsilent.moc"
