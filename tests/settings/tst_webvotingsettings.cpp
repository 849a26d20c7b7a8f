/*
 * Checks how the web voting settings are read from the global XML file and how a plain-text
 * service password moves from there into the credential store. Each test writes a complete
 * settings file into its own work folder, calls WebVotingSettings, and then looks at the returned
 * values, the store and the bytes left in the file. init() installs an in-memory store and a
 * handler that counts reports of an unavailable store; cleanup() takes them down again, the
 * handler first.
 */
#include "fixedresultstore.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/credentialstore.h"
#include "settings/webvotingsettings.h"
#include "testsupport.h"

#include <QtTest>

#include <memory>

using tallomir::CredentialResult;
using tallomir::test::readAll;
using tallomir::test::TempWorkFolder;
using tallomir::test::writeAll;

namespace {

const QString kGlobal = QStringLiteral("Resources/global_config.xml");

// The fragment goes in unescaped between the VORN section and the closing tag, so it has to be
// well-formed XML and bring its own indentation and line end. An empty fragment gives a file
// without a WebVoting section.
QByteArray fileWith(const QByteArray &webVoting)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Settings>\n    <Build>124</Build>\n"
           "    <VORN>\n        <enabled>true</enabled>\n    </VORN>\n" +
           webVoting + "</Settings>\n";
}

// The password is inserted as raw XML, so callers escape it themselves: "p&amp;ss w&lt;rd" stands
// for p&ss w<rd. An empty one yields the same empty element that a finished move leaves behind.
QByteArray webVotingWith(const QByteArray &password)
{
    return fileWith("    <WebVoting>\n        <serviceHost>ws.example.invalid</serviceHost>\n"
                    "        <serviceUser>account</serviceUser>\n        <servicePassword>" +
                    password + "</servicePassword>\n    </WebVoting>\n");
}

} // namespace

class TstWebVotingSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void values_data();
    void values();
    void passwordMovesIntoTheStore();
    void nothingToMove();
    void withoutKeyringThePasswordServesThisRun();
    void storeTookItButTheFileCannotBeRewritten();

private:
    QByteArray globalFile() const { return readAll(m_work->filePath(kGlobal)); }

    std::unique_ptr<TempWorkFolder> m_work;
    std::unique_ptr<tallomir::MemoryCredentialStore> m_store;
    // Built on the raw pointer to m_store, so it has to be destroyed before it. Declaring it after
    // m_store gives that order even when cleanup() has not run.
    std::unique_ptr<settingstest::ScopedCredentialStore> m_scoped;
    // Counts the calls of the unavailable handler in the current test.
    int m_told = 0;
};

void TstWebVotingSettings::init()
{
    m_work = std::make_unique<TempWorkFolder>();
    clsGlobalSettingsXml::resetFirstReadCheck();
    m_store = std::make_unique<tallomir::MemoryCredentialStore>();
    m_scoped = std::make_unique<settingstest::ScopedCredentialStore>(m_store.get());
    m_told = 0;
    // The lambda captures this, so cleanup() has to remove it before the test object goes away.
    tallomir::setCredentialStoreUnavailableHandler([this] { ++m_told; });
}

void TstWebVotingSettings::cleanup()
{
    tallomir::setCredentialStoreUnavailableHandler(nullptr);
    m_scoped.reset();
    m_store.reset();
    m_work.reset();
}

void TstWebVotingSettings::values_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("nameSpace");
    QTest::addColumn<QString>("user");
    // An empty "file" means that values() writes nothing, so this row reads the work folder as it
    // was set up.
    QTest::newRow("default file") << QByteArray() << QStringLiteral("webvoting.tallomir-cloud.invalid")
                                  << QStringLiteral("http://webvoting.tallomir-cloud.invalid/")
                                  << QStringLiteral("vellumet");
    QTest::newRow("no WebVoting section")
        << fileWith("") << QStringLiteral("webvoting.tallomir-cloud.invalid")
        << QStringLiteral("http://webvoting.tallomir-cloud.invalid/") << QStringLiteral("vellumet");
    // Three spellings of blank, namely a lone space, an empty pair of tags and a self-closing tag,
    // all have to give the defaults.
    QTest::newRow("blank elements") << fileWith("    <WebVoting>\n        <serviceHost> </serviceHost>\n"
                                                "        <serviceNamespace></serviceNamespace>\n"
                                                "        <serviceUser/>\n    </WebVoting>\n")
                                    << QStringLiteral("webvoting.tallomir-cloud.invalid")
                                    << QStringLiteral("http://webvoting.tallomir-cloud.invalid/")
                                    << QStringLiteral("vellumet");
    QTest::newRow("own values") << fileWith(
                                       "    <WebVoting>\n        <serviceHost>vote.school.invalid:8443</serviceHost>\n"
                                       "        <serviceNamespace>urn:school:voting</serviceNamespace>\n"
                                       "        <serviceUser>svc&amp;1</serviceUser>\n    </WebVoting>\n")
                                << QStringLiteral("vote.school.invalid:8443") << QStringLiteral("urn:school:voting")
                                << QStringLiteral("svc&1");
}

void TstWebVotingSettings::values()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, host);
    QFETCH(QString, nameSpace);
    QFETCH(QString, user);
    if (!file.isEmpty())
        QVERIFY(writeAll(m_work->filePath(kGlobal), file));
    QCOMPARE(WebVotingSettings::serviceHost(), host);
    QCOMPARE(WebVotingSettings::endpointUrl(), QStringLiteral("https://%1/webservice/webvoting.asmx").arg(host));
    QCOMPARE(WebVotingSettings::serviceNamespace(), nameSpace);
    QCOMPARE(WebVotingSettings::serviceUser(), user);
    // No row names a password and the store is new for each row, so the answer has to be empty.
    QCOMPARE(WebVotingSettings::servicePassword(), QString());
}

void TstWebVotingSettings::passwordMovesIntoTheStore()
{
    QVERIFY(writeAll(m_work->filePath(kGlobal), webVotingWith("p&amp;ss w&lt;rd")));
    QVERIFY(WebVotingSettings::moveServicePasswordToStore());

    QString stored;
    QCOMPARE(m_store->read(WebVotingSettings::servicePasswordKey(), &stored), CredentialResult::Ok);
    QCOMPARE(stored, QStringLiteral("p&ss w<rd"));
    const QByteArray file = globalFile();
    // The element stays in the file and only its content is removed.
    QVERIFY(file.contains("<servicePassword></servicePassword>"));
    // "ss w" occurs in both the escaped and the decoded spelling of the password, so one search
    // rules out either form.
    QVERIFY(!file.contains("ss w"));
    // The rest of the file stays.
    QVERIFY(file.contains("<serviceHost>ws.example.invalid</serviceHost>"));
    QVERIFY(file.contains("<serviceUser>account</serviceUser>"));
    QVERIFY(file.contains("<Build>124</Build>"));
    QCOMPARE(WebVotingSettings::servicePassword(), QStringLiteral("p&ss w<rd"));
    QCOMPARE(m_told, 0);
}

// An empty password element counts as success, but it must neither rewrite the file nor overwrite
// a password that an earlier move put into the store.
void TstWebVotingSettings::nothingToMove()
{
    const QByteArray original = webVotingWith("");
    QVERIFY(writeAll(m_work->filePath(kGlobal), original));
    QVERIFY(m_store->write(WebVotingSettings::servicePasswordKey(), QStringLiteral("from before")) ==
            CredentialResult::Ok);
    QVERIFY(WebVotingSettings::moveServicePasswordToStore());
    QCOMPARE(globalFile(), original);
    QCOMPARE(WebVotingSettings::servicePassword(), QStringLiteral("from before"));
}

// When the store is unavailable the move returns false and the file keeps its password, byte for
// byte, while servicePassword() still returns it. A second attempt fails as well, yet the handler
// call and the log entry must each occur once, not once per attempt.
void TstWebVotingSettings::withoutKeyringThePasswordServesThisRun()
{
    settingstest::FixedResultStore unreachable(CredentialResult::Unavailable);
    tallomir::setCredentialStore(&unreachable);
    const QByteArray original = webVotingWith("plain secret");
    QVERIFY(writeAll(m_work->filePath(kGlobal), original));

    QVERIFY(!WebVotingSettings::moveServicePasswordToStore());
    QCOMPARE(globalFile(), original);
    QCOMPARE(WebVotingSettings::servicePassword(), QStringLiteral("plain secret"));
    QVERIFY(!WebVotingSettings::moveServicePasswordToStore());
    QCOMPARE(m_told, 1);
    const QByteArray log = readAll(m_work->filePath(QStringLiteral("errorlog.txt")));
    QCOMPARE(log.count("no keyring service could be reached"), 1);
    // The log may state the failure but must not contain the password itself.
    QVERIFY(!log.contains("plain secret"));
}

// Covers a failure between the two halves of the move. The store receives the password before the
// file is emptied, so a failed rewrite leaves it in both places instead of losing it, and a
// repeated move must accept that the store already has it.
void TstWebVotingSettings::storeTookItButTheFileCannotBeRewritten()
{
    const QByteArray original = webVotingWith("secret");
    QVERIFY(writeAll(m_work->filePath(kGlobal), original));
    QCOMPARE(WebVotingSettings::serviceHost(), QStringLiteral("ws.example.invalid")); // first-read check done
    {
        // The size limit lasts until the closing brace, so the later move can write the file
        // again.
        tallomir::test::FileSizeLimit full;
        QVERIFY(!WebVotingSettings::moveServicePasswordToStore());
    }
    QCOMPARE(globalFile(), original);
    QVERIFY(m_store->contains(WebVotingSettings::servicePasswordKey()));
    // A later start finishes the move.
    QVERIFY(WebVotingSettings::moveServicePasswordToStore());
    QVERIFY(globalFile().contains("<servicePassword></servicePassword>"));
}

QTEST_GUILESS_MAIN(TstWebVotingSettings)
#include "tst_webvotingsettings.moc"
