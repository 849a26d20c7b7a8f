// The dialogs that create and edit the cloud account, on the real cloud
// chain against the cloud test peer.
#include "gui/cloud/cloudchain.h"
#include "testsupport.h"

#include "core/base64.h"
#include "gui/cloud/createinstructoraccount.h"
#include "gui/cloud/editinstructoraccount.h"
#include "services/cloud/asynchhttprequest.h"
#include "services/cloud/vornconfigmanager.h"
#include "settings/credentialstore.h"

#include "ui_createinstructoraccount.h"
#include "ui_editinstructoraccount.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QtTest>

#include <memory>

using tallomir::test::TempWorkFolder;

namespace {

// Registered at the peer in initTestCase. The create tests that expect a successful creation use
// other addresses.
const QString kEmail = QStringLiteral("ann@example.edu");
// Nine characters with a capital, small letters, a digit and a hyphen, so it passes all four
// indicators that createRule checks.
const QString kPassword = QStringLiteral("S3cret-pw");
const QUuid kUserId = QUuid(QStringLiteral("{6f1c2a8e-3b5d-4e7f-9a0b-1c2d3e4f5a6b}"));
const QUuid kSecKey = QUuid(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}"));
// Both the id registered at the peer and the value expected in request bodies, so a test can tell
// that a typed name was turned into its id.
const QString kInstitutionId = QStringLiteral("44444444-4444-4444-8444-444444444444");
const QString kOtherInstitutionId = QStringLiteral("55555555-5555-4555-8555-555555555555");
// Relative, so it resolves against the current directory. The tests use it to remove the file, to
// read it and to check that it is absent.
const QString kConfig = QStringLiteral("Resources/vorn_config.xml");

// Builds an answer to hand to addReply, which lets a test replace the peer's own reply for a path
// fragment such as "/account/login".
CloudPeer::Reply scripted(const QByteArray &path, int status, const QByteArray &body)
{
    CloudPeer::Reply reply;
    reply.pathContains = path;
    reply.status = status;
    reply.body = body;
    return reply;
}

// Compares the icon's pixels with the resource image, because a button doesn't tell which file its
// icon came from.
bool verified(QToolButton *button)
{
    // QImage equality also takes the format into account, so both sides are converted to the same
    // one. Premultiplied alpha also makes fully transparent pixels equal whatever colour they held
    // before.
    const QImage::Format format = QImage::Format_ARGB32_Premultiplied;
    return button->icon().pixmap(16, 16).toImage().convertToFormat(format) ==
           QImage(QStringLiteral(":/resources/Icons/verified_circle.png")).convertToFormat(format);
}

// A body that isn't a JSON object gives an empty object, and a key that is absent then reads as an
// empty string.
QJsonObject bodyOf(const CloudPeer::Request &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

} // namespace

// One peer and one credential store serve the whole class, while init and cleanup give each test,
// and each row of a data-driven test, a new CloudChain and no config file. Create tests fill the
// form through fill; edit tests first call signedInAccount, since the edit dialog opens on an
// account that is already stored.
class TestVornAccountDialogs : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempWorkFolder> work;
    // Installed by address in initTestCase, so it must outlive its use as the current store;
    // cleanupTestCase puts the former one back before this object goes away.
    tallomir::MemoryCredentialStore store;
    // What setCredentialStore returned when the test's own store was installed, kept for
    // cleanupTestCase.
    tallomir::ICredentialStore *previousStore = nullptr;
    std::unique_ptr<PeerThread> peer;
    // Built in init and dropped in cleanup. Dialogs hold pointers into it, so they are locals of
    // the test functions and are gone before cleanup runs.
    std::unique_ptr<CloudChain> chain;
    int accounts = 0;

    // A complete create form; the institution typed in other letter case.
    void fill(CreateInstructorAccount &dialog, const QString &email, const QString &confirm)
    {
        Ui_CreateInstructorAccount *ui = dialog.form();
        // Typed key by key because setText doesn't emit textEdited, while key events do. The name
        // must match "Lakeside College" apart from letter case for its id to be found.
        QTest::keyClicks(ui->institutionLineEdit, QStringLiteral("lakeside college"));
        // The leading space is deliberate input: createSignsInAndStores expects it unchanged in
        // the request.
        ui->firstNameLineEdit->setText(QStringLiteral(" Ann"));
        ui->lastNameLineEdit->setText(QStringLiteral("Lee"));
        ui->emailLineEdit->setText(email);
        // Takes kPassword whatever confirm holds. Passing a different confirm gives a mismatch,
        // and createRule overwrites this field afterwards.
        ui->passwordLineEdit->setText(kPassword);
        ui->confirmPasswordLineEdit->setText(confirm);
        // A click toggles the box, so calling fill twice on one dialog would withdraw the consent
        // again.
        ui->agreeToPolicyTermsCheckBox->click();
    }
    // A signed-in account with a profile at the peer, stored as the sign-in
    // stores it; its e-mail.
    QString signedInAccount()
    {
        // Incremented before use, so accounts still holds this account's number afterwards;
        // editSavesProfileAndPassword builds its new address from it.
        const QString email = QStringLiteral("edit%1@example.edu").arg(++accounts);
        ErrResp err;
        // The institution goes in as an id here, since no dialog is involved that would look up a
        // name.
        chain->controller.instructorAccountCreation(kInstitutionId, QStringLiteral("Biology"), QStringLiteral("Ann"),
                                                    QStringLiteral("Lee"), email, kPassword, err);
        const QString reply = chain->controller.login(email, kPassword, err);
        VornConfigManager *config = chain->manager.configManager();
        // The password is handed over beside the login reply, so that it is stored with the
        // account. This must happen before an edit dialog is constructed, because the dialog reads
        // the stored account.
        config->storeUserInfo(config->getConvertInfoToMAP(reply, kPassword));
        return email;
    }
    // Filters by method, so that reads of the same path don't count as a save.
    QList<CloudPeer::Request> puts(const QByteArray &path)
    {
        QList<CloudPeer::Request> found;
        for (const CloudPeer::Request &r : peer->requestsTo(path)) {
            if (r.method == "PUT")
                found << r;
        }
        return found;
    }

private slots:
    void initTestCase()
    {
        // Comes first because the Resources folder and the peer both depend on the work folder.
        work = std::make_unique<TempWorkFolder>();
        QDir().mkpath(QStringLiteral("Resources"));
        previousStore = tallomir::setCredentialStore(&store);
        tallomir::resetCredentialStateForTests();
        peer = std::make_unique<PeerThread>();
        QVERIFY(peer->start(*work));
        // Seeds the peer through on, as the other direct accesses to peer() in this class do,
        // rather than touching it straight from the test.
        peer->on([&] {
            peer->peer().setServiceEnabled(true);
            peer->peer().addAccount(kEmail, kPassword, kUserId, kSecKey);
            // Two disciplines, which with the placeholder make the three combo box entries that
            // createRule counts.
            peer->peer().setDisciplines(QJsonArray{QStringLiteral("Biology"), QStringLiteral("Chemistry")});
            peer->peer().addInstitution(kInstitutionId, QStringLiteral("Lakeside College"));
            peer->peer().addInstitution(kOtherInstitutionId, QStringLiteral("Hillside University"));
        });
    }
    void cleanupTestCase()
    {
        // The peer was started with the work folder, so it has to go before the folder does.
        peer.reset();
        tallomir::setCredentialStore(previousStore);
        work.reset();
    }
    void init()
    {
        // Cuts request timeouts to a fifth for the test. The setting is static and outlives the
        // chain, so cleanup sets it back to 1.
        AsynchHttpRequest::setTimeoutScale(0.2);
        // Removes what the previous test stored, before the new chain is built.
        // signInFailureCreatesAgain relies on the file being absent at the start.
        QFile::remove(kConfig);
        chain = std::make_unique<CloudChain>(*work, QStringLiteral("Bio"));
        // Comes after the chain is built, so that the request counts in a test start from nothing.
        peer->reset();
    }
    void cleanup()
    {
        chain.reset();
        AsynchHttpRequest::setTimeoutScale(1);
    }

    // Each indicator follows its own part of the password rule; Create needs
    // all four, the trimmed fields and the accepted terms.
    void createRule_data()
    {
        QTest::addColumn<QString>("password");
        // One digit per indicator, 1 for fulfilled. The order must match the buttons array in
        // createRule.
        QTest::addColumn<QString>("indicators"); // length, upper, lower, special
        // Eight characters is the shortest length accepted, and the digit is what fulfils the
        // special part: it is the sole character here that isn't a letter.
        QTest::newRow("valid") << QStringLiteral("Abcdefg1") << QStringLiteral("1111");
        // One character short, with the other three parts fulfilled, so just the first digit is 0.
        QTest::newRow("seven characters") << QStringLiteral("Abcdef1") << QStringLiteral("0111");
        QTest::newRow("no capital") << QStringLiteral("abcdefg1") << QStringLiteral("1011");
        QTest::newRow("no small letter") << QStringLiteral("ABCDEFG1") << QStringLiteral("1101");
        QTest::newRow("letters only") << QStringLiteral("Abcdefgh") << QStringLiteral("1110");
        // The é stands where the valid row has its digit, and eight characters remain, so the
        // special part can be fulfilled by it alone.
        QTest::newRow("accented letter counts as special") << QStringLiteral("Abcdefg\u00e9") << QStringLiteral("1111");
    }
    void createRule()
    {
        QFETCH(QString, password);
        QFETCH(QString, indicators);
        CreateInstructorAccount dialog(&chain->manager, &chain->controller, nullptr);
        Ui_CreateInstructorAccount *ui = dialog.form();
        QCOMPARE(ui->disciplineComboBox->currentText(), QStringLiteral("Select a Discipline"));
        // The placeholder plus the two disciplines seeded in initTestCase.
        QCOMPARE(ui->disciplineComboBox->count(), 3);
        fill(dialog, kEmail, password);
        // fill has put the row's password in the confirmation and kPassword here; this makes the
        // two agree, so a mismatch can't influence the button.
        ui->passwordLineEdit->setText(password);
        // Same order as the digits in the indicators column: length, upper, lower, special.
        QToolButton *buttons[4] = {ui->characterToolButton, ui->upperToolButton, ui->lowerToolButton,
                                   ui->specialToolButton};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(verified(buttons[i]), indicators.at(i) == QLatin1Char('1'));
        const bool valid = indicators == QLatin1String("1111");
        QCOMPARE(dialog.createButton()->isEnabled(), valid);
        // In the other rows Create is disabled already, so the steps below would show nothing
        // about the field or the terms.
        if (!valid)
            return;
        // Three blanks trim to nothing and count as an empty field.
        ui->lastNameLineEdit->setText(QStringLiteral("   "));
        QVERIFY(!dialog.createButton()->isEnabled());
        ui->lastNameLineEdit->setText(QStringLiteral("Lee"));
        // The second click after the one in fill unticks the box, with everything else valid
        // again.
        ui->agreeToPolicyTermsCheckBox->click();
        QVERIFY(!dialog.createButton()->isEnabled());
    }

    // Only the first failing check is shown, and the next Create clears it.
    void createShowsFirstFailureOnly()
    {
        CreateInstructorAccount dialog(&chain->manager, &chain->controller, nullptr);
        Ui_CreateInstructorAccount *ui = dialog.form();
        // Two faults at once: an address without a dot in its domain, and a confirmation that
        // differs from kPassword. Only the first may be reported.
        fill(dialog, QStringLiteral("ann@example"), QStringLiteral("Other-pw1"));
        // Called directly, so the checks run whatever state the button is in.
        dialog.createButtonClicked();
        QVERIFY(ui->warningLabel->text().endsWith(QStringLiteral(" Please enter a valid e-mail address.")));
        // The dialog is never shown, so isVisible would be false for each label; isHidden reports
        // the label's own state.
        QVERIFY(!ui->emailWarningLabel->isHidden());
        QVERIFY(ui->confirmPasswordWarningLabel->isHidden());

        // Mends the address and leaves the mismatch, so the second check is now the first to fail.
        ui->emailLineEdit->setText(QStringLiteral("ann.new@example.edu"));
        dialog.createButtonClicked();
        QVERIFY(ui->warningLabel->text().endsWith(QStringLiteral(" Passwords do not match.")));
        QVERIFY(ui->emailWarningLabel->isHidden());
        QVERIFY(ui->emailLineEdit->styleSheet().isEmpty());
        QVERIFY(!ui->confirmPasswordWarningLabel->isHidden());
        QVERIFY(peer->requestsTo("/account/create").isEmpty());
        QVERIFY(!dialog.m_accountCreated);
    }

    // Creation, sign-in and the stored account; the institution goes as the
    // service's id, the placeholder discipline as empty, the names as typed.
    void createSignsInAndStores()
    {
        CreateInstructorAccount dialog(&chain->manager, &chain->controller, nullptr);
        fill(dialog, QStringLiteral("new1@example.edu"), kPassword);
        QVERIFY(dialog.createButton()->isEnabled());
        // The results are checked straight after this call, so creation, sign-in and storing must
        // all be finished when click returns.
        dialog.createButton()->click();

        QVERIFY(dialog.m_accountCreated);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QList<CloudPeer::Request> created = peer->requestsTo("/account/create");
        QCOMPARE(created.size(), 1);
        const QJsonObject sent = bodyOf(created.first());
        QCOMPARE(sent.value(QStringLiteral("institutionId")).toString(), kInstitutionId);
        // The combo box was left on "Select a Discipline", and that text must not reach the
        // service.
        QCOMPARE(sent.value(QStringLiteral("discipline")).toString(), QString());
        QCOMPARE(sent.value(QStringLiteral("firstName")).toString(), QStringLiteral(" Ann"));
        QCOMPARE(peer->requestsTo("/account/login").size(), 1);
        QFile config(kConfig);
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QByteArray text = config.readAll();
        QVERIFY(text.contains("new1@example.edu"));
        // The file may hold the address but not the password in plain text; the next check shows
        // that the password can still be read back.
        QVERIFY(!text.contains(kPassword.toUtf8()));
        // A newly constructed manager is asked, so the value comes from what was stored and not
        // from the dialog's own manager.
        QCOMPARE(QString::fromStdString(VornConfigManager().getNodeValue("pwd", true)), kPassword);
    }

    // A refused sign-in after a successful creation: the dialog stays open
    // and the next Create asks for the account again.
    void signInFailureCreatesAgain()
    {
        CreateInstructorAccount dialog(&chain->manager, &chain->controller, nullptr);
        fill(dialog, QStringLiteral("new2@example.edu"), kPassword);
        // The sign-in is tried twice.
        for (int i = 0; i < 2; ++i)
            peer->addReply(scripted("/account/login", 500, CloudPeer::errorBody(500, QStringLiteral("Try <later>"))));
        dialog.createButton()->click();
        QVERIFY(!dialog.m_accountCreated);
        // The description arrives with angle brackets and must be shown escaped, so that the label
        // can't take it for markup.
        QVERIFY(dialog.form()->warningLabel->text().endsWith(QStringLiteral(" Try &lt;later&gt;")));
        // The account was created but not signed in, so nothing about it may be stored.
        QVERIFY(!QFile::exists(kConfig));
        QVERIFY(dialog.createButton()->isEnabled());

        dialog.createButton()->click();
        // One request from each click: the dialog doesn't remember that the first creation
        // succeeded.
        QCOMPARE(peer->requestsTo("/account/create").size(), 2);
        // The account exists by now: the service's refusal is shown.
        QVERIFY(!dialog.m_accountCreated);
        QVERIFY(dialog.form()->warningLabel->text().endsWith(QStringLiteral(" The account exists")));

        // A failure without a description gets the fixed text.
        peer->addReply(scripted("/account/create", 503, "Service Unavailable"));
        // The scripted body is plain text rather than JSON, so it has no description to show.
        dialog.createButton()->click();
        QVERIFY(dialog.form()->warningLabel->text().endsWith(
            QStringLiteral(" Could not connect to VORN. Please try again later.")));
    }

    // The dialog opens on the profile and the stored account; the current
    // password is left for the instructor to type.
    void editOpensOnProfile()
    {
        const QString email = signedInAccount();
        EditInstructorAccount dialog(&chain->settings, &chain->manager, nullptr);
        Ui_EditInstructorAccount *ui = dialog.form();
        QCOMPARE(ui->institutionLineEdit->text(), QStringLiteral("Lakeside College"));
        QCOMPARE(ui->disciplineComboBox->currentText(), QStringLiteral("Biology"));
        QCOMPARE(ui->firstNameLineEdit->text(), QStringLiteral("Ann"));
        QCOMPARE(ui->emailLineEdit->text(), email);
        QVERIFY(ui->oldPasswordLineEdit->text().isEmpty());
        // The form is otherwise complete, so the empty current password alone keeps Save disabled.
        QVERIFY(!dialog.saveButton()->isEnabled());
        ui->oldPasswordLineEdit->setText(kPassword);
        QVERIFY(dialog.saveButton()->isEnabled());
        // A confirmation without a new password is a mismatch, while both fields empty means that
        // the password stays.
        ui->confirmPasswordLineEdit->setText(QStringLiteral("x"));
        QVERIFY(!dialog.saveButton()->isEnabled());
    }

    // The five checks in their order, each stopping before any request.
    void editChecks_data()
    {
        QTest::addColumn<QString>("institution"); // typed; empty: untouched
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("message");
        // No dot in the domain, as in the create test.
        const QString wrongEmail = QStringLiteral("ann@example");
        // Rows also carry a later fault where there is one, which is what proves the order. Here
        // the address and the current password are wrong too, yet only the institution may be
        // reported.
        QTest::newRow("search finds nothing")
            << QStringLiteral("Nowhere") << wrongEmail << QStringLiteral("x") << QString() << QString()
            << QStringLiteral("New institutions are not supported");
        QTest::newRow("e-mail") << QString() << wrongEmail << QStringLiteral("x") << QString() << QString()
                                << QStringLiteral("Please enter a valid e-mail address.");
        // "s3cret-pw" differs from the stored password in one capital, so the comparison must
        // respect case. The new password is also too short and unconfirmed, which must not be
        // reported yet.
        QTest::newRow("current password by case")
            << QString() << QString() << kPassword.toLower() << QStringLiteral("Ab1") << QString()
            << QStringLiteral("Password not recognized.");
        // Three characters, and the confirmation differs as well: length is checked before
        // equality.
        QTest::newRow("too short") << QString() << QString() << kPassword << QStringLiteral("Ab1")
                                   << QStringLiteral("Ab2")
                                   << QStringLiteral("Password must be at least 8 characters.");
        // Both have the full eight characters and differ in the last, so nothing but the
        // comparison can fail.
        QTest::newRow("mismatch") << QString() << QString() << kPassword << QStringLiteral("Abcdefg1")
                                  << QStringLiteral("Abcdefg2") << QStringLiteral("Passwords do not match.");
    }
    void editChecks()
    {
        QFETCH(QString, institution);
        QFETCH(QString, email);
        QFETCH(QString, current);
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        signedInAccount();
        EditInstructorAccount dialog(&chain->settings, &chain->manager, nullptr);
        Ui_EditInstructorAccount *ui = dialog.form();
        if (!institution.isEmpty()) {
            // The field opens with the profile's institution, and typed keys would be added to
            // that text.
            ui->institutionLineEdit->clear();
            QTest::keyClicks(ui->institutionLineEdit, institution);
        }
        if (!email.isEmpty())
            ui->emailLineEdit->setText(email);
        ui->oldPasswordLineEdit->setText(current);
        ui->passwordLineEdit->setText(password);
        ui->confirmPasswordLineEdit->setText(confirm);
        // Drops the requests made by signing in and opening the dialog, so that what is counted
        // below comes from Save.
        peer->reset();
        // Some rows leave Save disabled, for example through the differing confirmation, so the
        // slot is called without the button.
        dialog.saveButtonClicked();
        QVERIFY2(ui->warningLabel->text().contains(message), qPrintable(ui->warningLabel->text()));
        QVERIFY(puts("/profile").isEmpty());
        QVERIFY(puts("/password").isEmpty());
        QVERIFY(!dialog.m_saved);
    }

    // Save changes the password, then the profile (a body of its own), signs
    // in with the new password and stores it.
    void editSavesProfileAndPassword()
    {
        const QString email = signedInAccount();
        // Reuses the number that signedInAccount has just taken, so the new address is unique in
        // the run too.
        const QString newEmail = QStringLiteral("renamed%1@example.edu").arg(accounts);
        const QString newPassword = QStringLiteral("N3w-secret");
        EditInstructorAccount dialog(&chain->settings, &chain->manager, nullptr);
        Ui_EditInstructorAccount *ui = dialog.form();
        ui->institutionLineEdit->clear();
        QTest::keyClicks(ui->institutionLineEdit, QStringLiteral("hillside university"));
        // Choosing the placeholder clears the discipline, which is sent as an empty string.
        ui->disciplineComboBox->setCurrentText(QStringLiteral("Select a Discipline"));
        // Unlike the create dialog, this one sends the name trimmed; the profile check below
        // expects "Lee-Park".
        ui->lastNameLineEdit->setText(QStringLiteral(" Lee-Park "));
        ui->emailLineEdit->setText(newEmail);
        ui->oldPasswordLineEdit->setText(kPassword);
        ui->passwordLineEdit->setText(newPassword);
        ui->confirmPasswordLineEdit->setText(newPassword);
        QVERIFY(dialog.saveButton()->isEnabled());
        dialog.saveButton()->click();

        QVERIFY2(dialog.m_saved, qPrintable(ui->warningLabel->text()));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QList<CloudPeer::Request> profilePuts = puts("/profile");
        QCOMPARE(profilePuts.size(), 1);
        const QJsonObject profile = bodyOf(profilePuts.first());
        // QJsonObject returns its keys sorted, so the expected list has to be alphabetical.
        // Comparing the whole list also shows that neither password travels with the profile.
        QCOMPARE(profile.keys(), (QStringList{"discipline", "email", "firstName", "institutionId", "lastName"}));
        QCOMPARE(profile.value(QStringLiteral("institutionId")).toString(), kOtherInstitutionId);
        QCOMPARE(profile.value(QStringLiteral("discipline")).toString(), QString());
        QCOMPARE(profile.value(QStringLiteral("lastName")).toString(), QStringLiteral("Lee-Park"));
        // A failing check leaves just this lambda, not the test function, so the checks after it
        // still run. The account must now be found under the new address, with no profile left
        // under the old one.
        peer->on([&] {
            QCOMPARE(peer->peer().password(newEmail), newPassword);
            QVERIFY(peer->peer().profile(email).isEmpty());
        });
        QCOMPARE(QString::fromStdString(VornConfigManager().getNodeValue("pwd", true)), newPassword);
        QCOMPARE(QString::fromStdString(VornConfigManager().getNodeValue("email", false)), newEmail);
    }

    // Without a search the profile's institution is sent; without a new
    // password the stored one signs in again.
    void editKeepsProfileInstitutionAndPassword()
    {
        signedInAccount();
        EditInstructorAccount dialog(&chain->settings, &chain->manager, nullptr);
        dialog.form()->firstNameLineEdit->setText(QStringLiteral("Anne"));
        dialog.form()->oldPasswordLineEdit->setText(kPassword);
        // The institution field is untouched and both new password fields are empty, so Save has
        // only the changed first name to bring in.
        dialog.saveButton()->click();
        QVERIFY(dialog.m_saved);
        QVERIFY(puts("/password").isEmpty());
        QCOMPARE(bodyOf(puts("/profile").first()).value(QStringLiteral("institutionId")).toString(), kInstitutionId);
        // The stored account must carry the new name as well, not just the profile at the peer.
        QCOMPARE(QString::fromStdString(VornConfigManager().getNodeValue("firstName", false)), QStringLiteral("Anne"));
    }

    // What a failed save shows: "new" first, else the member messages, the
    // last one present winning, else the fixed text; a refused password
    // change sends no profile.
    void editFailureMessage_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // Carries both "new" and an error with a description. The text of "new" wins, and its
        // brackets are shown escaped.
        QTest::newRow("new") << QByteArray("/password")
                             << QByteArray(R"({"new":"Too <weak>","error":{"code":400,"desc":"d"}})")
                             << QStringLiteral("Too &lt;weak&gt;");
        // The description "d" must not be shown here, in contrast to the create dialog, which does
        // show the service's description.
        QTest::newRow("error only") << QByteArray("/v3/profile") << CloudPeer::errorBody(400, QStringLiteral("d"))
                                    << QStringLiteral("Could not connect to VORN. Please try again later.");
        // "email" and "old" are both present, and "old" wins although the error member comes first
        // in the body.
        QTest::newRow("email and old") << QByteArray("/v3/profile")
                                       << QByteArray(R"({"error":{"code":400},"email":"E taken","old":"Old wrong"})")
                                       << QStringLiteral("Old wrong");
        QTest::newRow("institution") << QByteArray("/v3/profile") << QByteArray(R"({"institutionId":"Unknown"})")
                                     << QStringLiteral("Unknown");
    }
    void editFailureMessage()
    {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        const QString email = signedInAccount();
        EditInstructorAccount dialog(&chain->settings, &chain->manager, nullptr);
        Ui_EditInstructorAccount *ui = dialog.form();
        ui->oldPasswordLineEdit->setText(kPassword);
        // Each row asks for a new password, so in the "/v3/profile" rows the password request
        // comes first and gets through before the profile is refused.
        ui->passwordLineEdit->setText(QStringLiteral("N3w-secret"));
        ui->confirmPasswordLineEdit->setText(QStringLiteral("N3w-secret"));
        // Must come before addReply, so that the login from signedInAccount isn't counted below
        // and the scripted reply is set on a peer that has just been reset.
        peer->reset();
        peer->addReply(scripted(path, 400, body));
        dialog.saveButton()->click();
        QVERIFY(!dialog.m_saved);
        QVERIFY2(ui->warningLabel->text().endsWith(QLatin1Char(' ') + message), qPrintable(ui->warningLabel->text()));
        if (path == "/password")
            QVERIFY(puts("/profile").isEmpty());
        // Signing in again is the step after a successful profile change, so a failure in either
        // request must end the save before it.
        QVERIFY(peer->requestsTo("/account/login").isEmpty());
        QVERIFY(dialog.saveButton()->isEnabled());
        // The stored password changes only with a completed save, so the old one is still there in
        // each row.
        QCOMPARE(QString::fromStdString(VornConfigManager().getNodeValue("pwd", true)), kPassword);
        Q_UNUSED(email)
    }
};

// Supplies main. The generated moc file has to be included below because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_MAIN(TestVornAccountDialogs)
#include "tst_vornaccountdialogs.moc"
