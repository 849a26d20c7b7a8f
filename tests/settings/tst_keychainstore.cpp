#include "settings/keychaincredentialstore.h"

#include <QElapsedTimer>
#include <QtTest>

#include <thread>

using tallomir::CredentialResult;

Q_DECLARE_METATYPE(tallomir::CredentialResult)

namespace {

// Far longer than any keyring answer takes here, so only a call that waits
// out its time-out comes near it.
constexpr int kTimeoutMs = 60000;

struct Call
{
    bool write = false;
    CredentialResult result = CredentialResult::Ok;
    QString secret;
    qint64 ms = 0;
};

Call readFrom(tallomir::KeychainCredentialStore &store, const QString &key)
{
    QElapsedTimer clock;
    clock.start();
    QString secret = QStringLiteral("untouched");
    Call call;
    call.result = store.read(key, &secret);
    call.ms = clock.elapsed();
    if (call.result != CredentialResult::Ok && secret != QLatin1String("untouched"))
        call.result = CredentialResult::Failed; // a failed read must not hand back text
    call.secret = secret;
    return call;
}

Call writeFrom(tallomir::KeychainCredentialStore &store, const QString &key)
{
    QElapsedTimer clock;
    clock.start();
    Call call;
    call.write = true;
    call.result = store.write(key, QStringLiteral("s3cret"));
    call.ms = clock.elapsed();
    return call;
}

} // namespace

// The real keyring store on the threads that use it: the GUI thread (the web
// manager's start) and the vote sources' connect threads. Run without a
// session bus, and under a session bus with no secret service.
class TstKeychainStore : public QObject
{
    Q_OBJECT

private slots:
    void callsFromEveryThreadReturn_data();
    void callsFromEveryThreadReturn();
};

void TstKeychainStore::callsFromEveryThreadReturn_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("the GUI thread, then a worker")
        << QStringList{QStringLiteral("gui"), QStringLiteral("worker"), QStringLiteral("gui")};
    QTest::newRow("a worker, then the GUI thread")
        << QStringList{QStringLiteral("worker"), QStringLiteral("gui"), QStringLiteral("worker")};
    QTest::newRow("two workers at once") << QStringList{QStringLiteral("workers"), QStringLiteral("gui")};
    QTest::newRow("writes, the GUI thread and a worker")
        << QStringList{QStringLiteral("gui write"), QStringLiteral("worker write"), QStringLiteral("gui")};
}

void TstKeychainStore::callsFromEveryThreadReturn()
{
    QFETCH(QStringList, steps);
    tallomir::KeychainCredentialStore store(QStringLiteral("TallomirTest"), kTimeoutMs);
    const QString key = QStringLiteral("tst_keychainstore/%1").arg(QTest::currentDataTag());
    QList<Call> calls;
    for (const QString &step : steps) {
        if (step == QLatin1String("gui")) {
            calls << readFrom(store, key);
        } else if (step == QLatin1String("gui write")) {
            calls << writeFrom(store, key);
        } else if (step == QLatin1String("worker") || step == QLatin1String("worker write")) {
            Call call;
            const bool write = step.endsWith(QLatin1String("write"));
            std::thread worker([&] { call = write ? writeFrom(store, key) : readFrom(store, key); });
            worker.join();
            calls << call;
        } else {
            Call first, second;
            std::thread a([&] { first = readFrom(store, key); });
            std::thread b([&] { second = readFrom(store, key); });
            a.join();
            b.join();
            calls << first << second;
        }
        // Whatever a job left for the GUI thread is delivered before the next step.
        QCoreApplication::processEvents();
    }
    // Every call ends before its time-out with the keyring's own answer,
    // never with text for a failed read; a keyring that took a write gives
    // the secret back to every later read, on any thread.
    bool written = false;
    for (int i = 0; i < calls.size(); ++i) {
        QVERIFY2(calls[i].ms < kTimeoutMs, qPrintable(QStringLiteral("call %1 waited out its time-out").arg(i)));
        QVERIFY2(calls[i].result != CredentialResult::Failed, qPrintable(QStringLiteral("call %1 failed").arg(i)));
        if (calls[i].write) {
            written = written || calls[i].result == CredentialResult::Ok;
        } else if (written) {
            QCOMPARE(calls[i].result, CredentialResult::Ok);
            QCOMPARE(calls[i].secret, QStringLiteral("s3cret"));
        }
    }
    store.remove(key);
}

QTEST_GUILESS_MAIN(TstKeychainStore)
#include "tst_keychainstore.moc"
