/*
 * Drives the update dialog end to end against a local HTTPS peer: a check through a state machine,
 * the download, the signature and the installation into a temporary program folder. init() gives
 * each test a new work folder, program folder and set of connected objects, and cleanup() takes
 * the objects down in the reverse order. A test first queues replies on the peer, then calls
 * check(), clicks the dialog's buttons and reads the outcome from labels, requests, boxes, files
 * and logs. The signing key, the package and the peer outlive the single test, so init() resets
 * the peer while the tests leave the other two unchanged.
 */
#include "lmspeer.h"
#include "messageboxanswerer.h"
#include "testsupport.h"

#include "control/iactionlist.h"
#include "control/states/stateupdater.h"
#include "control/updater/updaterwin.h"
#include "control/updater/winupdatedownloadmanager.h"
#include "core/tallomirvariables.h"
#include "gui/updater/updatefaildialogs.h"
#include "gui/updater/updatergui.h"
#include "gui/updater/updaterguiform.h"
#include "services/tls/tlstrust.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tlssettings.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QStateMachine>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <openssl/evp.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <functional>
#include <memory>
#include <sys/stat.h>

using tallomir::test::readAll;
using tallomir::test::writeAll;

namespace {

// An Ed25519 key made at test time.
class SigningKey
{
public:
    // A failure at any step leaves m_key null. The constructor cannot report it, so initTestCase()
    // checks that publicKey() is not empty.
    SigningKey()
    {
        EVP_PKEY_CTX *context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        if (context && EVP_PKEY_keygen_init(context) == 1)
            EVP_PKEY_keygen(context, &m_key);
        EVP_PKEY_CTX_free(context);
    }
    // EVP_PKEY_free() ignores null, so an object without a key can be destroyed too.
    ~SigningKey() { EVP_PKEY_free(m_key); }
    // Gives the raw key as base64, the form writeSettings() puts into signingKey; empty when there
    // is no key.
    QString publicKey() const
    {
        unsigned char raw[32];
        // Goes in as the buffer's size and comes back as the number of bytes written, 32 for
        // Ed25519.
        size_t length = sizeof raw;
        if (!m_key || EVP_PKEY_get_raw_public_key(m_key, raw, &length) != 1)
            return QString();
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(raw), int(length)).toBase64());
    }
    // The signature of the package's SHA-256, in base64.
    QByteArray sign(const QByteArray &package) const
    {
        // The message that gets signed is the 32-byte digest, not the package, so a signature over
        // the package bytes themselves would not match.
        const QByteArray digest = QCryptographicHash::hash(package, QCryptographicHash::Sha256);
        unsigned char signature[64];
        size_t length = sizeof signature;
        EVP_MD_CTX *context = EVP_MD_CTX_new();
        // The digest type stays null because Ed25519 hashes internally and OpenSSL accepts no
        // separate digest for it. The chain stops at the first failure, and the context is freed
        // on either path.
        const bool ok =
            m_key && EVP_DigestSignInit(context, nullptr, nullptr, nullptr, m_key) == 1 &&
            EVP_DigestSign(context, signature, &length, reinterpret_cast<const unsigned char *>(digest.constData()),
                           size_t(digest.size())) == 1;
        EVP_MD_CTX_free(context);
        // An empty result means signing failed. On success 64 bytes become 88 base64 characters,
        // none of which needs escaping in the XML attribute that description() builds.
        return ok ? QByteArray(reinterpret_cast<const char *>(signature), int(length)).toBase64() : QByteArray();
    }

private:
    EVP_PKEY *m_key = nullptr;
};

// Stands in for the application's action list and offers just the quit action. The tests take a
// rise of quits as the sign that an installation went through to its end.
class Actions : public IActionList
{
public:
    Actions()
    {
        QObject::connect(&quit, &QAction::triggered, [this] { ++quits; });
    }
    // The interface returns a mutable pointer from a const method, hence the cast. Any key but
    // Quit gets null.
    QAction *action(int key) const override { return key == Quit ? const_cast<QAction *>(&quit) : nullptr; }
    QAction quit;
    // Set back to 0 in init(), because the one Actions object serves all tests.
    int quits = 0;
};

// Packs the entries in the order given; a name ending in "/" becomes a directory. Returns an empty
// array if the archive or an entry cannot be opened.
QByteArray zipOf(const QList<QPair<QString, QByteArray>> &entries)
{
    // The folder and the archive in it vanish on return, so the result is handed back as bytes.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.zip"));
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return QByteArray();
    for (const auto &[name, data] : entries) {
        QuaZipNewInfo info(name);
        // The Unix mode belongs in the upper 16 bits of the external attributes. A regular file
        // with 0755 is 0x81ED and gives 0x81ED0000, a directory is 0x41ED and gives 0x41ED0000.
        // The cast comes before the shift because 0x81ED shifted by 16 does not fit a signed int.
        info.externalAttr = quint32(name.endsWith(QLatin1Char('/')) ? S_IFDIR | 0755 : S_IFREG | 0755) << 16;
        QuaZipFile out(&zip);
        if (!out.open(QIODevice::WriteOnly, info))
            return QByteArray();
        out.write(data);
        // QuaZip keeps one entry open at a time, so each is closed before the next is opened.
        out.close();
    }
    // Closing writes the central directory; bytes read before this would not form a complete
    // archive.
    zip.close();
    return readAll(path);
}

// Serves both as the path the peer answers and as the path the check is expected to ask for.
const char kDescriptionPath[] = "/tmq7files/tallomir/QA/tallomir-QA-124.xml";
const char kPackagePath[] = "/files/update.zip";

// Walks the dialog's own boxes as the user would: the failure dialogs by one
// of their buttons, from a timer while a modal loop runs.
class FailDialogAnswerer : public QObject
{
public:
    // Must exist before the action that raises the dialog, since the caller is then held in the
    // modal loop and just the timer still runs. It looks every 20 ms until it is destroyed.
    explicit FailDialogAnswerer(const QString &button) : m_button(button)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (!w->isVisible() || !qobject_cast<UpdateFailWarning *>(w))
                    continue;
                for (QPushButton *b : w->findChildren<QPushButton *>()) {
                    // Buttons are found by their visible text, so the caller passes the text in
                    // the language in effect.
                    if (b->text() == m_button) {
                        ++shown;
                        b->click();
                        // Leaves at once, because the click may close the dialog and the copied
                        // widget lists could then hold pointers to widgets that are gone.
                        return;
                    }
                }
            }
        });
        m_timer.start(20);
    }
    int shown = 0;

private:
    QString m_button;
    QTimer m_timer;
};

} // namespace

// The objects under test hold raw pointers to one another, so their creation and destruction order
// matters. The unique_ptr members are declared in the order of creation, which makes implicit
// destruction run the right way as well.
class TestUpdaterGui : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void checkShowsUpToDateOrNewVersion_data();
    void checkShowsUpToDateOrNewVersion();
    void textsFollowTheLanguage();
    void diskSpaceRule_data();
    void diskSpaceRule();
    void progress_data();
    void progress();
    void actionsAndDetails();
    void updateInstallsTheSignedPackage();
    void failuresShowOneBoxAndLeave_data();
    void failuresShowOneBoxAndLeave();
    void cancelDuringDownload();
    void reenteringDuringAQuerySendsAnother();
    void tryAgainInstallsOnce();
    void failedCheckLogsAddressAndError();

private:
    void writeSettings(const QString &key, const QString &host = QString());
    QByteArray description(bool available, const QByteArray &signature = QByteArray(),
                           const QByteArray &address = QByteArray()) const;
    void build();
    // The check through the state machine; waits for the dialog's answer.
    bool check();
    // False while there is no machine. The machine changes state from the event loop, so tests
    // wait for this with QTRY_VERIFY instead of asking once after a click.
    bool inMainState() const { return m_machine && m_machine->configuration().contains(m_main); }
    void servePackage(const QByteArray &package, const QByteArray &signature);
    int cleanUps() const;

    std::unique_ptr<LmsPeer> m_peer;
    SigningKey m_key;
    // Made once and shared; a test that needs a damaged package alters a copy.
    QByteArray m_package;
    std::unique_ptr<tallomir::test::TempWorkFolder> m_work;
    std::unique_ptr<QTemporaryDir> m_programDir;
    QString m_program;
    std::unique_ptr<TallomirVariables> m_identity;
    Actions m_actions;
    std::unique_ptr<UpdaterWin> m_updater;
    std::unique_ptr<WinUpdateDownloadManager> m_downloads;
    std::unique_ptr<UpdaterGUI> m_dialog;
    std::unique_ptr<QStateMachine> m_machine;
    // This state and m_state belong to m_machine and are valid no longer than it; build() sets
    // both anew.
    QState *m_main = nullptr;
    StateUpdater *m_state = nullptr;
    // Stands for the menu entry that starts a check. It outlives the machines, and build() ties it
    // to each new one by a transition.
    QAction m_checkAction;
    std::unique_ptr<tallomir::test::MessageBoxAnswerer> m_boxes;
};

void TestUpdaterGui::initTestCase()
{
    m_peer = std::make_unique<LmsPeer>(LmsPeer::Scheme::Https);
    QVERIFY(m_peer->start());
    // The peer's CA has to be known to Qt before the first check, because the tests with the Good
    // certificate expect the connection to be accepted.
    qputenv(TlsSettings::environmentVariable(), QFile::encodeName(m_peer->caFile()));
    QVERIFY(tallomir::applyExtraCaToQt());
    QVERIFY(!m_key.publicKey().isEmpty());
    // Libs/libnew.so is missing from the program folder that init() makes, and the two guides have
    // other contents there, so the bytes on disk tell whether the package was installed.
    m_package = zipOf({{QStringLiteral("tallomir"), "#!/bin/sh\nexit 0\n"},
                       {QStringLiteral("Libs/"), QByteArray()},
                       {QStringLiteral("Libs/libnew.so"), "new lib"},
                       {QStringLiteral("UserGuide.pdf"), "new guide"},
                       {QStringLiteral("QuickStartGuide.pdf"), "new quick"}});
    QVERIFY(!m_package.isEmpty());
}

// Replaces the whole settings file. An empty host stands for the peer's own address, and an empty
// key writes an empty signingKey element. A failing QVERIFY returns from this helper alone, and
// the caller goes on.
void TestUpdaterGui::writeSettings(const QString &key, const QString &host)
{
    clsGlobalSettingsXml::resetFirstReadCheck();
    QVERIFY(
        writeAll(m_work->filePath(QStringLiteral("Resources/global_config.xml")),
                 "<?xml version=\"1.0\"?>\n<Settings>\n    <Build>124</Build>\n    <Updater>\n        <updateHost>" +
                     (host.isEmpty() ? m_peer->hostAndPort() : host).toUtf8() +
                     "</updateHost>\n        <updateSecure>true</updateSecure>\n        <signingKey>" + key.toUtf8() +
                     "</signingKey>\n    </Updater>\n</Settings>\n"));
}

void TestUpdaterGui::init()
{
    // The peer is shared by all tests, so requests, queued replies and a certificate switched by
    // an earlier row must not carry over.
    m_peer->reset();
    m_peer->setCertificate(TestCertificates::Kind::Good);
    m_work = std::make_unique<tallomir::test::TempWorkFolder>();
    // cleanUps() counts entries in this log, which therefore starts empty for each test.
    QVERIFY(writeAll(m_work->filePath(QStringLiteral("logdump.txt")), QByteArray()));
    writeSettings(m_key.publicKey());
    m_programDir = std::make_unique<QTemporaryDir>();
    m_program = m_programDir->path();
    QVERIFY(writeAll(m_program + QStringLiteral("/tallomir"), "#!/bin/sh\nexit 0\n"));
    QFile::setPermissions(m_program + QStringLiteral("/tallomir"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // No file of this name is in the package; it shows whether a failed update left the old Libs
    // folder alone.
    QVERIFY(writeAll(m_program + QStringLiteral("/Libs/libold.so"), "old lib"));
    QVERIFY(writeAll(m_program + QStringLiteral("/UserGuide.pdf"), "old guide"));
    QVERIFY(writeAll(m_program + QStringLiteral("/QuickStartGuide.pdf"), "old quick"));
    TallomirVariables::BuildValues values = TallomirVariables::BuildValues::current();
    values.executableName = QStringLiteral("tallomir");
    m_identity = std::make_unique<TallomirVariables>(values, nullptr);
    m_actions.quits = 0;
    m_boxes = std::make_unique<tallomir::test::MessageBoxAnswerer>(QMessageBox::Ok);
    build();
}

// Creates the updater, the downloads and the dialog in that order, as each takes pointers to the
// ones before. To call it a second time, reset the machine, dialog, downloads and updater first;
// otherwise assigning m_updater would destroy an object that the old dialog still refers to.
void TestUpdaterGui::build()
{
    m_updater = std::make_unique<UpdaterWin>(&m_actions, m_identity.get(), m_program, QStringLiteral("ledgrim"));
    m_updater->setArchiveTool(QStringLiteral("/usr/bin/7za"));
    m_downloads = std::make_unique<WinUpdateDownloadManager>(m_updater.get(), m_identity.get());
    // Shorter than the 4000 ms limit in failuresShowOneBoxAndLeave(), so a reply that stalls ends
    // by this time-out first.
    m_downloads->setTransferTimeout(1500);
    m_dialog = std::make_unique<UpdaterGUI>(m_updater.get(), m_downloads.get(), m_identity.get());
    // A fixed amount keeps the tests independent of the real disk. The 2500 kB and 1000 kB in
    // description() lie far below it.
    m_dialog->setAvailableSpaceKB(1000000);
    // The update check's wiring as the application state machine has it.
    m_machine = std::make_unique<QStateMachine>();
    m_main = new QState(m_machine.get());
    m_state = new StateUpdater(m_dialog.get(), m_identity.get(), nullptr);
    m_machine->addState(m_state);
    m_state->setTransferTimeout(1500);
    // A check can start from the main state alone; triggering the action elsewhere has no effect.
    // Both dialog actions lead back there, which is why tests read inMainState() as the end of an
    // update.
    m_main->addTransition(&m_checkAction, &QAction::triggered, m_state);
    m_state->addTransition(m_dialog->getAction(UpdaterGUI::ActionUpdate), &QAction::triggered, m_main);
    m_state->addTransition(m_dialog->getAction(UpdaterGUI::ActionCancel), &QAction::triggered, m_main);
    // The machine shows and hides the dialog by assigning this property on entry to a state, so
    // the tests check visibility after they have seen the state.
    m_main->assignProperty(m_dialog.get(), "visible", false);
    m_state->assignProperty(m_dialog.get(), "visible", true);
    m_machine->setInitialState(m_main);
    m_machine->start();
    // start() merely schedules the entry into the initial state. An action triggered before that
    // would find no active transition and be lost.
    QTRY_VERIFY(inMainState());
}

// The machine goes first because its states and transitions refer to the dialog, then the dialog
// before the objects it was built from. m_identity stays until init() replaces it, when nothing
// uses it any more.
void TestUpdaterGui::cleanup()
{
    m_machine.reset();
    m_dialog.reset();
    m_downloads.reset();
    m_updater.reset();
    m_boxes.reset();
    m_programDir.reset();
    m_work.reset();
}

// Builds the server's answer. Without an update the available attribute is 0 and a noUpdate
// element is added; an empty address means the package path on the peer. Needs m_identity, so it
// works only after init().
QByteArray TestUpdaterGui::description(bool available, const QByteArray &signature, const QByteArray &address) const
{
    const QByteArray url = address.isEmpty() ? m_peer->url(QString::fromLatin1(kPackagePath)).toUtf8() : address;
    // The weights 2, 10, 1 are out of order on purpose. Sorted as numbers from the highest they
    // give First, Second, Third; sorted as text "2" would come before "10" and the test would
    // notice.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<build><mergedHistory><description>"
           "<framework>Tallomir Classic</framework><version>7.20.0</version><date>2018-07-03</date>"
           "<preamble>Better &amp; faster</preamble>"
           "<url available=\"" +
           QByteArray(available ? "1" : "0") + "\" os=\"" + m_identity->getOsCode().toUtf8() +
           "\" sizekB=\"2500\" packageSizekB=\"1000\" signature=\"" + signature + "\">" + url + "</url>" +
           (available ? "" : "<noUpdate/>") +
           "</description><changes app=\"Tallomir\"><list kind=\"Fixes\">"
           "<li weight=\"2\"><desc>Second</desc><longDesc>two</longDesc></li>"
           "<li weight=\"10\"><desc>First</desc><longDesc>ten &lt;b&gt;</longDesc></li>"
           "<li weight=\"1\"><desc>Third</desc><longDesc>one</longDesc></li>"
           "</list></changes></mergedHistory></build>\n";
}

// Returns true once the peer has received one more request than before, which can be earlier than
// the dialog shows the answer, so callers then wait for a text or a button. Call it in the main
// state. If no request arrives it gives up after 10 seconds with false.
bool TestUpdaterGui::check()
{
    const int before = m_peer->requests().size();
    m_checkAction.trigger();
    return QTest::qWaitFor([&] { return m_peer->requests().size() > before; }, 10000);
}

// Queues the description and one package reply. The signature is a separate argument, so package
// and signature need not belong together.
void TestUpdaterGui::servePackage(const QByteArray &package, const QByteArray &signature)
{
    LmsPeer::Reply reply;
    reply.path = kDescriptionPath;
    reply.body = description(true, signature);
    m_peer->addReply(reply);
    LmsPeer::Reply file;
    file.path = kPackagePath;
    file.body = package;
    m_peer->addReply(file);
}

// Counts how often the clean-up ran by its log line, since a second run would leave no other trace
// in the program folder.
int TestUpdaterGui::cleanUps() const
{
    return QString::fromUtf8(readAll(m_work->filePath(QStringLiteral("logdump.txt"))))
        .count(QStringLiteral("IUpdater::postInstallation() started"));
}

void TestUpdaterGui::checkShowsUpToDateOrNewVersion_data()
{
    QTest::addColumn<bool>("available");
    QTest::newRow("up to date") << false;
    QTest::newRow("new version") << true;
}

// A free function outside the unnamed namespace, because Q_INIT_RESOURCE cannot be used within a
// namespace. The explicit call matters when resources sit in a static library, where the linker
// may drop their registration.
static void initTranslationResources()
{
    Q_INIT_RESOURCE(translations);
}

// The dialog is built before the language form installs the catalogue; what
// it shows later is in the language in effect then.
void TestUpdaterGui::textsFollowTheLanguage()
{
    initTranslationResources();
    QTranslator catalogue;
    QVERIFY(catalogue.load(QStringLiteral(":/translations/TallomirLite_pt_BR.qm")));
    QCoreApplication::installTranslator(&catalogue);
    LmsPeer::Reply reply;
    reply.path = kDescriptionPath;
    reply.body = description(false);
    m_peer->addReply(reply);
    // The outcome is stored here and checked after the catalogue is removed, since a failing
    // QVERIFY returns on the spot.
    const bool checked = check();
    Ui_UpdaterGUI *ui = m_dialog->form();
    const QString upToDate =
        QCoreApplication::translate("UpdaterGUI", "Your %1 software is up to date.").arg("Tallomir Classic");
    const bool shown = QTest::qWaitFor([&] { return ui->title->text() == upToDate; });
    const QString title = ui->title->text();
    QCoreApplication::removeTranslator(&catalogue);
    QVERIFY(checked);
    // Guards the comparison: if the catalogue lacked this text, translate() would return the
    // English source and the test would prove nothing.
    QVERIFY(upToDate != QStringLiteral("Your Tallomir Classic software is up to date."));
    QVERIFY2(shown, qPrintable(title));
}

void TestUpdaterGui::checkShowsUpToDateOrNewVersion()
{
    QFETCH(bool, available);
    LmsPeer::Reply reply;
    reply.path = kDescriptionPath;
    reply.body = description(available);
    m_peer->addReply(reply);
    QVERIFY(check());
    Ui_UpdaterGUI *ui = m_dialog->form();
    // check() returns when the request arrives, so the first title may still be showing; the wait
    // ends when any other replaces it.
    QTRY_VERIFY(ui->title->text() != QLatin1String("Checking for available updates ..."));
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_peer->requests().size(), 1);
    const LmsPeer::Request request = m_peer->requests().first();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.path, QByteArray(kDescriptionPath));
    QCOMPARE(request.query, "OS=" + m_identity->getOsCode().toUtf8());
    QCOMPARE(request.header("User-Agent"), QByteArray("tallomir 124"));
    QCOMPARE(m_boxes->count(), 0);
    if (!available) {
        QCOMPARE(ui->title->text(), QStringLiteral("Your Tallomir Classic software is up to date."));
        QCOMPARE(ui->message->text(), QStringLiteral("Tallomir Classic v7.19.0 \nThis version of the software is the "
                                                     "most current version at this time."));
        QCOMPARE(ui->cancelButton->text(), QStringLiteral("Close"));
        QVERIFY(ui->updateButton->isHidden() && ui->details->isHidden() && ui->rssText->isHidden());
    } else {
        QCOMPARE(
            ui->title->text(),
            QStringLiteral("A new version of Tallomir Classic is available. \nWould you like to download it now?"));
        QVERIFY(ui->updateButton->isEnabled());
        QCOMPARE(ui->cancelButton->text(), QStringLiteral("Not Now"));
        QCOMPARE(ui->tableVersion->item(0, 0)->text(), QStringLiteral("Tallomir Classic v7.20.0"));
        // The table shows the date in the locale's short form, while the change log keeps it as
        // the server wrote it.
        QCOMPARE(ui->tableVersion->item(0, 1)->text(), QLocale().toString(QDate(2018, 7, 3), QLocale::ShortFormat));
        // From sizekB="2500": 2500 / 1000 = 2.50.
        QCOMPARE(ui->tableVersion->item(0, 2)->text(), QStringLiteral("2.50 MB"));
        QVERIFY(!(ui->tableVersion->item(0, 0)->flags() & Qt::ItemIsEditable));
        // The change log: heading, date, preamble, items by weight, texts as text.
        const QString log = ui->rssText->toPlainText();
        QVERIFY2(log.contains(QLatin1String("Tallomir Classic 7.20.0")), qPrintable(log));
        QVERIFY2(log.contains(QLatin1String("Released on 2018-07-03")), qPrintable(log));
        QVERIFY2(log.contains(QLatin1String("Better & faster")), qPrintable(log));
        // The server sent &lt;b&gt;, and it has to appear as the characters <b>, not act as
        // markup.
        const int first = log.indexOf(QLatin1String("First. ten <b>"));
        const int second = log.indexOf(QLatin1String("Second. two"));
        const int third = log.indexOf(QLatin1String("Third. one"));
        // indexOf() gives -1 for a missing text. With the first at 0 or above and the positions
        // rising, all three are proved present and in order of weight 10, 2, 1.
        QVERIFY2(first >= 0 && first < second && second < third, qPrintable(log));
    }
    // Close / Not Now: back in the main state, the dialog hidden.
    ui->cancelButton->click();
    QTRY_VERIFY(inMainState());
    QVERIFY(!m_dialog->isVisible());
    // Closing the dialog must not send a further request.
    QCOMPARE(m_peer->requests().size(), 1);
}

void TestUpdaterGui::diskSpaceRule_data()
{
    QTest::addColumn<QByteArray>("sizes");
    QTest::addColumn<uint>("available");
    QTest::addColumn<bool>("enabled");
    // The need is the sum of both sizes plus 5 percent: (100 + 50) * 1.05 = 157.5 kB. So 157 is
    // too little and 158 is enough.
    QTest::newRow("157 kB for 157.5") << QByteArray("sizekB=\"100\" packageSizekB=\"50\"") << 157u << false;
    QTest::newRow("158 kB for 157.5") << QByteArray("sizekB=\"100\" packageSizekB=\"50\"") << 158u << true;
    // Sizes that cannot be read must not block the update, even with 0 kB free.
    QTest::newRow("sizes not numbers") << QByteArray("sizekB=\"x\" packageSizekB=\"\"") << 0u << true;
}

void TestUpdaterGui::diskSpaceRule()
{
    QFETCH(QByteArray, sizes);
    QFETCH(uint, available);
    QFETCH(bool, enabled);
    m_dialog->setAvailableSpaceKB(available);
    QByteArray text = description(true);
    // Matches the attribute text in description() literally. If that text is edited there, nothing
    // is replaced and the rows run with 2500 and 1000.
    text.replace("sizekB=\"2500\" packageSizekB=\"1000\"", sizes);
    // Hands the description straight to the dialog, so neither the peer nor the state machine
    // takes part.
    m_dialog->setReadyForInfo(text);
    QCOMPARE(m_dialog->form()->updateButton->isEnabled(), enabled);
    QCOMPARE(m_boxes->count(), enabled ? 0 : 1);
    if (!enabled)
        QCOMPARE(m_boxes->seen().first().windowTitle, QStringLiteral("Warning: not enough space on disk"));
}

void TestUpdaterGui::progress_data()
{
    QTest::addColumn<qint64>("received");
    QTest::addColumn<qint64>("total");
    // A value of -1 means that the bar has to keep the value it had before.
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("label");
    const QString none = QStringLiteral("[-- MB / -- MB]");
    // 1500000 of 12000000 is 12.5 percent, and the bar shows the whole part, 12. A MB is 1000000
    // bytes here.
    QTest::newRow("1.5 of 12.0 MB") << qint64(1500000) << qint64(12000000) << 12 << "[1.5 MB/ 12.0 MB]";
    QTest::newRow("all of it") << qint64(12000000) << qint64(12000000) << 100 << "[12.0 MB/ 12.0 MB]";
    QTest::newRow("total 0") << qint64(10) << qint64(0) << -1 << none;
    // QNetworkReply reports a total of -1 when the size is unknown.
    QTest::newRow("no total") << qint64(10) << qint64(-1) << -1 << none;
    QTest::newRow("nothing yet") << qint64(0) << qint64(100) << -1 << none;
    QTest::newRow("more than the total") << qint64(200) << qint64(100) << -1 << none;
    // 64-bit arithmetic: a package beyond 21 MB would overflow 32 bits.
    QTest::newRow("large") << qint64(3000000000) << qint64(4000000000) << 75 << "[3000.0 MB/ 4000.0 MB]";
}

void TestUpdaterGui::progress()
{
    QFETCH(qint64, received);
    QFETCH(qint64, total);
    Ui_UpdaterGUI *ui = m_dialog->form();
    // Read beforehand, so the rows with -1 need no assumption about the bar's initial value.
    const int before = ui->progressBar->value();
    m_dialog->updateProgress(received, total);
    // The dialog is not shown in this test, so isVisible() would be false regardless; isHidden()
    // tells the widget's own setting.
    QVERIFY(!ui->progressBar->isHidden() && !ui->progressBarLabel->isHidden());
    QFETCH(int, value);
    QCOMPARE(ui->progressBar->value(), value < 0 ? before : value);
    QTEST(ui->progressBarLabel->text(), "label");
}

void TestUpdaterGui::actionsAndDetails()
{
    QVERIFY(m_dialog->getAction(UpdaterGUI::ActionUpdate));
    QVERIFY(m_dialog->getAction(UpdaterGUI::ActionCancel));
    // 2 is neither of the two actions above, and the dialog answers with null.
    QVERIFY(!m_dialog->getAction(UpdaterGUI::ActionMenu(2)));
    Ui_UpdaterGUI *ui = m_dialog->form();
    m_dialog->show();
    QVERIFY(ui->quitLedgrim->isHidden() && !ui->quitLedgrim->isEnabled());
    QVERIFY(ui->archive->isHidden() && ui->tableVersion->isHidden());
    ui->details->click();
    QVERIFY(!ui->archive->isHidden() && !ui->tableVersion->isHidden() && !ui->rssText->isHidden());
    QCOMPARE(ui->details->text(), QStringLiteral("Hide Details"));
    // The details stay open through a way back to checking.
    m_dialog->abandonUpdate();
    QCOMPARE(ui->details->text(), QStringLiteral("Hide Details"));
    QVERIFY(!ui->archive->isHidden());
    ui->details->click();
    QVERIFY(ui->archive->isHidden() && ui->tableVersion->isHidden());
    QCOMPARE(ui->details->text(), QStringLiteral("Show Details"));
    // Installing: the window does not close.
    m_dialog->setInstallingState();
    m_dialog->close();
    QVERIFY(m_dialog->isVisible());
}

void TestUpdaterGui::updateInstallsTheSignedPackage()
{
    servePackage(m_package, m_key.sign(m_package));
    QVERIFY(check());
    Ui_UpdaterGUI *ui = m_dialog->form();
    // The button becomes enabled when the description has been read and enough space is available;
    // a click before that would do nothing.
    QTRY_VERIFY(ui->updateButton->isEnabled());
    ui->updateButton->click();
    // Quitting is the last step of an installation, so the files can be compared after this.
    QTRY_COMPARE(m_actions.quits, 1);
    QCOMPARE(m_boxes->count(), 0);
    QCOMPARE(ui->updateButton->text(), QStringLiteral("Installing ..."));
    // No request for an archive tool: the description, then the package.
    QCOMPARE(m_peer->requests().size(), 2);
    QCOMPARE(m_peer->requests().at(1).path, QByteArray(kPackagePath));
    // The download names the version, whereas the check names the build number, "tallomir 124".
    QCOMPARE(m_peer->requests().at(1).header("User-Agent"), QByteArray("tallomir 7.19.0"));
    QCOMPARE(readAll(m_program + QStringLiteral("/Libs/libnew.so")), QByteArray("new lib"));
    QCOMPARE(readAll(m_program + QStringLiteral("/UserGuide.pdf")), QByteArray("new guide"));
    // The replaced files are kept in a folder named after the old version and build.
    QCOMPARE(readAll(m_program + QStringLiteral("/Archive/Version_7.19.0_b124/UserGuide.pdf")),
             QByteArray("old guide"));
    QVERIFY(QFile::exists(m_program + QStringLiteral("/updateFlag")));
}

void TestUpdaterGui::failuresShowOneBoxAndLeave_data()
{
    QTest::addColumn<QString>("failure");
    // Tells whether the row gets as far as asking for the package. The expected number of requests
    // and of clean-ups follows from it.
    QTest::addColumn<bool>("packageAsked");
    for (const char *name : {"description 404 page", "description 404 XHTML", "description broken XML",
                             "description 200 HTML page", "description of another root", "description stalls",
                             "description never ends", "wrong host certificate", "untrusted certificate"})
        QTest::newRow(name) << QString::fromLatin1(name) << false;
    for (const char *name : {"package 404", "package stalls", "package never ends", "package trickles on",
                             "one changed byte", "wrong key", "no signature"})
        QTest::newRow(name) << QString::fromLatin1(name) << true;
    // Here the description is fine and the button is pressed, yet the update ends before the
    // package is requested.
    QTest::newRow("empty signingKey") << "empty signingKey" << false;
}

// Each row spoils one thing in an otherwise good update, and all rows then share the same checks:
// one box, the main state again and an untouched program folder.
void TestUpdaterGui::failuresShowOneBoxAndLeave()
{
    QFETCH(QString, failure);
    QFETCH(bool, packageAsked);
    // True when the check itself fails, so that no Update button is pressed. "empty signingKey"
    // and the package rows give false and go on to the click.
    const bool ofDescription = failure.startsWith(QLatin1String("description")) || failure.contains("certificate");
    LmsPeer::Reply reply;
    reply.path = kDescriptionPath;
    QByteArray package = m_package;
    QByteArray signature = m_key.sign(m_package);
    if (failure == QLatin1String("description 404 page")) {
        reply.status = 404;
        reply.body = "<html><body><h1>Not Found<br></h1></body></html>";
    } else if (failure == QLatin1String("description 404 XHTML")) {
        reply.status = 404;
        reply.body = "<?xml version=\"1.0\"?><html><body><h1>Not Found</h1></body></html>";
    } else if (failure == QLatin1String("description broken XML")) {
        reply.body = "<build><description><version>7.20";
    } else if (failure == QLatin1String("description 200 HTML page")) {
        // A portal's sign-in page, well-formed, answered 200.
        reply.body = "<!DOCTYPE html><html><head><title>Sign in</title></head><body><form action=\"/login\">"
                     "<input name=\"user\"/></form></body></html>";
    } else if (failure == QLatin1String("description of another root")) {
        // Changes nothing but the root element; the rest remains a valid offer, so the root alone
        // has to cause the refusal.
        reply.body = description(true, signature).replace("<build>", "<release>").replace("</build>", "</release>");
    } else if (failure == QLatin1String("description stalls")) {
        reply.stall = true;
    } else if (failure == QLatin1String("description never ends")) {
        reply.endless = true;
    } else if (failure == QLatin1String("wrong host certificate")) {
        m_peer->setCertificate(TestCertificates::Kind::WrongHost);
    } else if (failure == QLatin1String("untrusted certificate")) {
        m_peer->setCertificate(TestCertificates::Kind::Untrusted);
    } else if (failure == QLatin1String("one changed byte")) {
        package[package.size() / 2] = char(package.at(package.size() / 2) ^ 0x01);
    } else if (failure == QLatin1String("wrong key")) {
        // A well-formed signature over the right package, but by a key other than the one in the
        // settings.
        signature = SigningKey().sign(m_package);
    } else if (failure == QLatin1String("no signature")) {
        signature.clear();
    } else if (failure == QLatin1String("empty signingKey")) {
        // The settings change after build() has run, so this row relies on the key being read
        // later than that, unlike the host.
        writeSettings(QString());
    }
    // Rows that set no body get the good description, except those that stall or never end. This
    // comes after the chain above so that a changed or cleared signature is included.
    if (!reply.stall && !reply.endless && reply.body.isEmpty())
        reply.body = description(true, signature);
    m_peer->addReply(reply);
    LmsPeer::Reply file;
    file.path = kPackagePath;
    file.body = package;
    if (failure == QLatin1String("package 404")) {
        file.status = 404;
        file.body = "<html>missing</html>";
    }
    file.stall = failure == QLatin1String("package stalls");
    // "package never ends" and "package trickles on" both run without end; they differ in the pace
    // set below.
    file.endless = failure.startsWith(QLatin1String("package never")) || failure.contains(QLatin1String("trickles"));
    // Bytes every 20 ms: the transfer time-out never ends it, the whole-time limit does.
    file.chunkEveryMs = failure.contains(QLatin1String("trickles")) ? 20 : 0;
    m_peer->addReply(file);
    // 256 << 10 is 262144 bytes, and 4000 is in ms. The package is far smaller and a stall ends at
    // 1500 ms, so just the endless replies meet these limits.
    m_state->setReplyLimits({qint64(256) << 10, 4000});
    m_downloads->setReplyLimits({qint64(256) << 10, 4000});

    // A refused certificate ends the check before any request.
    const bool tlsFails = failure.contains(QLatin1String("certificate"));
    // check() would wait for a request that never comes and report failure, so the action is
    // triggered directly.
    if (tlsFails)
        m_checkAction.trigger();
    else
        QVERIFY(check());
    if (!ofDescription) {
        QTRY_VERIFY(m_dialog->form()->updateButton->isEnabled());
        m_dialog->form()->updateButton->click();
    }
    // The default wait of 5 seconds would leave little room above the 4000 ms limit.
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes->count(), 1, 10000);
    QCOMPARE(m_boxes->seen().first().windowTitle, QStringLiteral("Software update error"));
    QTRY_VERIFY(inMainState());
    QVERIFY(!m_dialog->isVisible());
    // No second box may follow: a late failure would come right behind the first.
    QTest::qWait(100);
    QCOMPARE(m_boxes->count(), 1);
    // No request for a refused certificate, two when the package was asked for, otherwise one.
    // "empty signingKey" belongs to the last case.
    QCOMPARE(m_peer->requests().size(), tlsFails ? 0 : packageAsked ? 2 : 1);
    // A reply that never ends was cut off at its limit, not by chance at its time-out.
    const bool endless = failure.contains(QLatin1String("never ends")) || failure.contains(QLatin1String("trickles"));
    // This entry tells a cut-off at the limit from a time-out: a stalled reply must show the box
    // but leave the count at 0.
    QCOMPARE(QString::fromUtf8(readAll(m_work->filePath(QStringLiteral("errorlog.txt"))))
                 .count(QStringLiteral("the request is cancelled")),
             endless ? 1 : 0);
    // Nothing written, nothing installed; a failed download was cleaned up once.
    QVERIFY(!QFile::exists(m_program + QStringLiteral("/update.zip")));
    QVERIFY(!QFile::exists(m_program + QStringLiteral("/Archive")));
    QCOMPARE(readAll(m_program + QStringLiteral("/Libs/libold.so")), QByteArray("old lib"));
    QCOMPARE(m_actions.quits, 0);
    QCOMPARE(cleanUps(), packageAsked ? 1 : 0);
    // Lists the top folder alone, which is why Libs/libold.so is checked separately above. Hidden
    // files are included so that a leftover with a leading dot is found.
    QDirIterator left(m_program, QDir::Files | QDir::Hidden);
    QStringList files;
    while (left.hasNext())
        files << QFileInfo(left.next()).fileName();
    // QDirIterator promises no order. The sort puts capitals first, so "tallomir" comes last.
    files.sort();
    QCOMPARE(files, (QStringList{"QuickStartGuide.pdf", "UserGuide.pdf", "tallomir"}));
}

void TestUpdaterGui::cancelDuringDownload()
{
    LmsPeer::Reply reply;
    reply.path = kDescriptionPath;
    reply.body = description(true, m_key.sign(m_package));
    m_peer->addReply(reply);
    LmsPeer::Reply file;
    file.path = kPackagePath;
    file.stall = true;
    m_peer->addReply(file);
    // Replaces the 1500 ms from build(), so that the cancel and not a time-out ends the stalled
    // download.
    m_downloads->setTransferTimeout(60000);
    QVERIFY(check());
    Ui_UpdaterGUI *ui = m_dialog->form();
    QTRY_VERIFY(ui->updateButton->isEnabled());
    ui->updateButton->click();
    // Waits until the package request has arrived, so the cancel meets a running download.
    QTRY_COMPARE(m_peer->requests().size(), 2);
    QCOMPARE(ui->cancelButton->text(), QStringLiteral("Cancel Update"));
    QCOMPARE(ui->updateButton->text(), QStringLiteral("Downloading ..."));
    ui->cancelButton->click();
    QTRY_VERIFY(inMainState());
    // No box may follow: a cancelled download tells nothing.
    QTest::qWait(100);
    QCOMPARE(m_boxes->count(), 0);
    QCOMPARE(cleanUps(), 1);
    QVERIFY(!m_downloads->isDownloading());
    QVERIFY(!QFile::exists(m_program + QStringLiteral("/update.zip")));
    QCOMPARE(ui->title->text(), QStringLiteral("Checking for available updates ..."));
    // A cancel with nothing running cleans nothing.
    m_downloads->abortDownload();
    QCOMPARE(cleanUps(), 1);
}

void TestUpdaterGui::reenteringDuringAQuerySendsAnother()
{
    LmsPeer::Reply stalled;
    stalled.path = kDescriptionPath;
    // Gives the test time to cancel before the answer is sent. The body is not a valid
    // description, so if the dialog took it in, a failure box would appear and be counted.
    stalled.delayMs = 300;
    stalled.body = "<html>late</html>";
    m_peer->addReply(stalled);
    LmsPeer::Reply reply;
    reply.path = kDescriptionPath;
    reply.body = description(false);
    m_peer->addReply(reply);
    QVERIFY(check());
    m_dialog->getAction(UpdaterGUI::ActionCancel)->trigger();
    QTRY_VERIFY(inMainState());
    // The second check can start only from the main state, hence the wait before it.
    QVERIFY(check());
    QTRY_COMPARE(m_dialog->form()->cancelButton->text(), QStringLiteral("Close"));
    // The aborted query's late answer changes nothing: it was due 300 ms after its request.
    QTest::qWait(500);
    QCOMPARE(m_peer->requests().size(), 2);
    QCOMPARE(m_boxes->count(), 0);
    QCOMPARE(m_dialog->form()->title->text(), QStringLiteral("Your Tallomir Classic software is up to date."));
    // The dialog still shows the second answer; the late first one has not closed it.
    QVERIFY(!inMainState());
}

void TestUpdaterGui::tryAgainInstallsOnce()
{
    // The first installation fails at its tenth step and is undone.
    int refused = 0;
    // The counter rises only when the new guide is moved. The first time refused++ yields 0 and
    // the move fails; the second time it yields 1 and the file is renamed, which leaves refused at
    // 2.
    m_updater->setMover([&refused](const QString &source, const QString &target) {
        if (source.endsWith(QLatin1String("newVersion/UserGuide.pdf")) && refused++ == 0)
            return false;
        return QFile::rename(source, target);
    });
    servePackage(m_package, m_key.sign(m_package));
    LmsPeer::Reply good;
    good.path = kPackagePath;
    good.body = m_package;
    // A second package reply for the new attempt, as servePackage() queued just one.
    m_peer->addReply(good);
    // Has to be running before the click, because the failure dialog is modal and waits for an
    // answer.
    FailDialogAnswerer tryAgain(QStringLiteral("Try Again"));
    QVERIFY(check());
    QTRY_VERIFY(m_dialog->form()->updateButton->isEnabled());
    m_dialog->form()->updateButton->click();
    // Allows for two downloads, an undone installation and a full one.
    QTRY_COMPARE_WITH_TIMEOUT(m_actions.quits, 1, 20000);
    QCOMPARE(tryAgain.shown, 1);
    QCOMPARE(refused, 2);
    // No second installation may follow the one that quit.
    QTest::qWait(200);
    QCOMPARE(m_actions.quits, 1);
    // One description and two packages: trying again repeats the download but not the check.
    QCOMPARE(m_peer->requests().size(), 3);
    QCOMPARE(readAll(m_program + QStringLiteral("/Libs/libnew.so")), QByteArray("new lib"));
    // The failure dialog is answered by tryAgain and is not counted among the message boxes.
    QCOMPARE(m_boxes->count(), 0);
}

// Nothing listens at the update host: the box as before, and one warning that
// names the address asked and the cause.
void TestUpdaterGui::failedCheckLogsAddressAndError()
{
    // Lets the system pick a free port. Its number is read while the server listens, as
    // serverPort() is 0 after close(); from then on a connection to it is refused.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const QString host = QStringLiteral("127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    writeSettings(m_key.publicKey(), host);
    // The same order as in cleanup(), so that build() finds no old object still pointing to
    // another.
    m_machine.reset();
    m_dialog.reset();
    m_downloads.reset();
    m_updater.reset();
    build(); // the state reads the host when it is made
    const QString address = m_state->queryUrl();
    // Makes sure the new host is in use; with the peer's address the check would not fail as
    // intended.
    QVERIFY2(address.startsWith(QStringLiteral("https://") + host + QLatin1Char('/')), qPrintable(address));

    m_checkAction.trigger();
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes->count(), 1, 10000);
    QCOMPARE(m_boxes->seen().first().windowTitle, QStringLiteral("Software update error"));
    QCOMPARE(m_boxes->seen().first().text,
             QStringLiteral("An error occurred when trying to contact the update server.\n\nUpdate canceled."));
    QTRY_VERIFY(inMainState());
    // Log entries are separated by this sequence. After the split each string is one entry, and
    // "^" in the filter matches the start of an entry only.
    const QStringList entries = QString::fromUtf8(readAll(m_work->filePath(QStringLiteral("errorlog.txt"))))
                                    .split(QStringLiteral("\r\n\n"), Qt::SkipEmptyParts);
    const QStringList warnings = entries.filter(QRegularExpression(QStringLiteral("^Warning: ")));
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(address), qPrintable(warnings.first()));
    QVERIFY2(warnings.first().contains(QLatin1String("Connection refused")), qPrintable(warnings.first()));
}

// The Q_OBJECT class is declared in a .cpp, so the moc include that follows is needed to link it.
QTEST_MAIN(TestUpdaterGui)
#include "tst_updatergui.moc"
