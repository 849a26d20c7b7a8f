#include "fixedresultstore.h"
#include "settings/credentialstore.h"
#include "testsupport.h"

#include <QtTest>

#include <memory>

using tallomir::CredentialResult;
using tallomir::test::readAll;
using tallomir::test::TempWorkFolder;

Q_DECLARE_METATYPE(tallomir::CredentialResult)

namespace {

const QByteArray kUnavailableLine = "no keyring service could be reached";

} // namespace

class TstCredentialStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void memoryStoreKeepsSecretsByKey();
    void savedSecretsGoToTheStore();
    void refusedSecretIsKeptForTheRun_data();
    void refusedSecretIsKeptForTheRun();
    void unreachableKeyringIsToldOncePerRun();
    void storedSecretReplacesTheRunValue();

private:
    QByteArray errorLog() const { return readAll(m_work->filePath(QStringLiteral("errorlog.txt"))); }

    std::unique_ptr<TempWorkFolder> m_work;
    int m_told = 0;
};

void TstCredentialStore::init()
{
    m_work = std::make_unique<TempWorkFolder>();
    m_told = 0;
    tallomir::resetCredentialStateForTests();
    tallomir::setCredentialStoreUnavailableHandler([this] { ++m_told; });
}

void TstCredentialStore::cleanup()
{
    tallomir::setCredentialStoreUnavailableHandler(nullptr);
    tallomir::resetCredentialStateForTests();
    m_work.reset();
}

void TstCredentialStore::memoryStoreKeepsSecretsByKey()
{
    tallomir::MemoryCredentialStore store;
    QString secret = QStringLiteral("untouched");
    QCOMPARE(store.read(QStringLiteral("a"), &secret), CredentialResult::NotFound);
    QCOMPARE(secret, QStringLiteral("untouched"));
    QCOMPARE(store.write(QStringLiteral("a"), QStringLiteral("one")), CredentialResult::Ok);
    QCOMPARE(store.write(QStringLiteral("b"), QStringLiteral("two")), CredentialResult::Ok);
    QCOMPARE(store.write(QStringLiteral("a"), QStringLiteral("three")), CredentialResult::Ok);
    QCOMPARE(store.read(QStringLiteral("a"), &secret), CredentialResult::Ok);
    QCOMPARE(secret, QStringLiteral("three"));
    QCOMPARE(store.size(), 2);
    QCOMPARE(store.remove(QStringLiteral("a")), CredentialResult::Ok);
    QCOMPARE(store.remove(QStringLiteral("a")), CredentialResult::NotFound);
    QVERIFY(!store.contains(QStringLiteral("a")));
    QVERIFY(store.contains(QStringLiteral("b")));
}

void TstCredentialStore::savedSecretsGoToTheStore()
{
    tallomir::MemoryCredentialStore store;
    settingstest::ScopedCredentialStore scoped(&store);
    QCOMPARE(tallomir::credentialStore(), &store);
    QCOMPARE(tallomir::saveSecret(QStringLiteral("k"), QStringLiteral("pw")), CredentialResult::Ok);
    QString inStore;
    QCOMPARE(store.read(QStringLiteral("k"), &inStore), CredentialResult::Ok);
    QCOMPARE(inStore, QStringLiteral("pw"));
    QString loaded;
    QCOMPARE(tallomir::loadSecret(QStringLiteral("k"), &loaded), CredentialResult::Ok);
    QCOMPARE(loaded, QStringLiteral("pw"));
    QCOMPARE(tallomir::removeSecret(QStringLiteral("k")), CredentialResult::Ok);
    QCOMPARE(tallomir::loadSecret(QStringLiteral("k"), &loaded), CredentialResult::NotFound);
    QCOMPARE(loaded, QString());
    QCOMPARE(m_told, 0);
    QVERIFY(errorLog().isEmpty());
}

void TstCredentialStore::refusedSecretIsKeptForTheRun_data()
{
    QTest::addColumn<CredentialResult>("answer");
    QTest::addColumn<int>("told");
    QTest::addColumn<QByteArray>("logLine");
    QTest::newRow("keyring unreachable") << CredentialResult::Unavailable << 1 << kUnavailableLine;
    QTest::newRow("keyring refuses") << CredentialResult::Failed << 0
                                     << QByteArray("the keyring did not take the secret k");
}

void TstCredentialStore::refusedSecretIsKeptForTheRun()
{
    QFETCH(CredentialResult, answer);
    QFETCH(int, told);
    QFETCH(QByteArray, logLine);
    settingstest::FixedResultStore store(answer);
    settingstest::ScopedCredentialStore scoped(&store);

    QCOMPARE(tallomir::saveSecret(QStringLiteral("k"), QStringLiteral("run-only secret")), answer);
    QString loaded;
    QCOMPARE(tallomir::loadSecret(QStringLiteral("k"), &loaded), CredentialResult::Ok);
    QCOMPARE(loaded, QStringLiteral("run-only secret"));
    QCOMPARE(m_told, told);
    const QByteArray log = errorLog();
    QCOMPARE(log.count(logLine), 1);
    QVERIFY(!log.contains("run-only secret"));

    // Removing forgets the run's value too.
    tallomir::removeSecret(QStringLiteral("k"));
    QVERIFY(tallomir::loadSecret(QStringLiteral("k"), &loaded) != CredentialResult::Ok);
    QCOMPARE(loaded, QString());
}

void TstCredentialStore::unreachableKeyringIsToldOncePerRun()
{
    settingstest::FixedResultStore store(CredentialResult::Unavailable);
    settingstest::ScopedCredentialStore scoped(&store);
    QString loaded = QStringLiteral("x");
    QCOMPARE(tallomir::loadSecret(QStringLiteral("a"), &loaded), CredentialResult::Unavailable);
    QCOMPARE(loaded, QString());
    tallomir::saveSecret(QStringLiteral("a"), QStringLiteral("1"));
    tallomir::saveSecret(QStringLiteral("b"), QStringLiteral("2"));
    tallomir::removeSecret(QStringLiteral("c"));
    QCOMPARE(store.calls(), 4);
    QCOMPARE(m_told, 1);
    QCOMPARE(errorLog().count(kUnavailableLine), 1);

    // A new run (as the tests reset it) tells again.
    tallomir::resetCredentialStateForTests();
    tallomir::saveSecret(QStringLiteral("a"), QStringLiteral("1"));
    QCOMPARE(m_told, 2);
}

void TstCredentialStore::storedSecretReplacesTheRunValue()
{
    settingstest::FixedResultStore unreachable(CredentialResult::Unavailable);
    tallomir::MemoryCredentialStore memory;
    settingstest::ScopedCredentialStore scoped(&unreachable);
    tallomir::saveSecret(QStringLiteral("k"), QStringLiteral("old"));
    QCOMPARE(tallomir::setCredentialStore(&memory), &unreachable);
    QCOMPARE(tallomir::saveSecret(QStringLiteral("k"), QStringLiteral("new")), CredentialResult::Ok);
    QVERIFY(memory.write(QStringLiteral("k"), QStringLiteral("changed in the store")) == CredentialResult::Ok);
    QString loaded;
    QCOMPARE(tallomir::loadSecret(QStringLiteral("k"), &loaded), CredentialResult::Ok);
    QCOMPARE(loaded, QStringLiteral("changed in the store"));
}

QTEST_GUILESS_MAIN(TstCredentialStore)
#include "tst_credentialstore.moc"
