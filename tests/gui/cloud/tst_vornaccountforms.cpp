// The cloud account forms on the real cloud chain against the cloud test
// peer: the account-form base and the institution field, the sign-in,
// password-reset and password-confirmation dialogs.
#include "gui/cloud/cloudchain.h"
#include "messageboxanswerer.h"
#include "testsupport.h"
#include "whenmodal.h"

#include "core/base64.h"
#include "gui/cloud/forgotpassword.h"
#include "gui/cloud/institutionid.h"
#include "gui/cloud/instructoraccount.h"
#include "gui/cloud/loginvornpollingaccount.h"
#include "gui/cloud/validatepassword.h"
#include "gui/cloud/vornaccounttexts.h"
#include "services/cloud/asynchhttprequest.h"
#include "services/cloud/vornconfigmanager.h"
#include "settings/credentialstore.h"

#include "ui_forgotpassword.h"
#include "ui_loginvornpollingaccount.h"
#include "ui_validatepassword.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

using tallomir::test::MessageBoxAnswerer;
using tallomir::test::TempWorkFolder;

namespace {

const QString kEmail = QStringLiteral("ann@example.edu");
// Blanks around it: the sign-in must send it as typed.
const QString kPassword = QStringLiteral(" s3cret X ");
const QUuid kUserId = QUuid(QStringLiteral("{6f1c2a8e-3b5d-4e7f-9a0b-1c2d3e4f5a6b}"));
const QUuid kSecKey = QUuid(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}"));
// Relative to the current directory, so initTestCase() creates the Resources folder once the work
// folder stands. init() deletes the file before each test, which lets signInFailures() take its
// existence as a sign that an account was stored.
const QString kConfig = QStringLiteral("Resources/vorn_config.xml");

// Builds a canned answer for requests whose path contains the given text. Without keep it serves
// one request, after which the peer answers from its own data again. With keep it goes on
// answering, as is needed when the network stack repeats a request. Callers set hold, close and
// delayMs on the result.
CloudPeer::Reply scripted(const QByteArray &path, int status, const QByteArray &body, bool keep = false)
{
    CloudPeer::Reply reply;
    reply.pathContains = path;
    reply.status = status;
    reply.body = body;
    reply.keep = keep;
    return reply;
}

using tallomir::test::whenModal;

QStringList rows(const QAbstractItemModel *model)
{
    QStringList list;
    for (int row = 0; model && row < model->rowCount(); ++row)
        list << model->index(row, 0).data().toString();
    return list;
}

// A settings page as the institution field's contract wants it.
class InstitutionPage : public QWidget, public InstitutionId
{
public:
    explicit InstitutionPage(TallomirVornManager *manager)
        : InstitutionId(manager, nullptr, nullptr, nullptr, nullptr), field(new QLineEdit(this))
    {
        // textChanged comes from setText() as well as from typing, but not when the text stays the
        // same. The lambda runs inside setText(), so a search it starts is over, answered or
        // failed, when setText() returns, and the tests can check the outcome on the next line.
        connect(field, &QLineEdit::textChanged, this, [this](const QString &text) {
            m_institutionEdited = true;
            institutionTextChanged(field, text);
        });
    }
    QLineEdit *field;
    const ErrResp &lastSearch() const { return m_errResp; }
};

} // namespace

// The folder, the credential store and the peer serve the whole run, while the chain is made anew
// for each test. The peer's account and institutions, added through peer->on(), last until the
// end; recorded requests and scripted replies are dropped between tests. A test builds a form on
// the chain, drives its widgets and then checks what the form shows and what the peer received.
class TestVornAccountForms : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempWorkFolder> work;
    tallomir::MemoryCredentialStore store;
    tallomir::ICredentialStore *previousStore = nullptr;
    std::unique_ptr<PeerThread> peer;
    std::unique_ptr<CloudChain> chain;

    // Lists the texts searched for since the last peer->reset(), in request order. A body without
    // a value still adds an empty string, so the size equals the number of searches.
    QStringList searches()
    {
        QStringList values;
        for (const CloudPeer::Request &r : peer->requestsTo("/search"))
            values << QJsonDocument::fromJson(r.body).object().value(QStringLiteral("value")).toString();
        return values;
    }
    // The account as the sign-in stores it.
    void storeAccount()
    {
        // The password goes in as the base64 of its UTF-8 bytes, outer blanks included. A QVERIFY
        // that fails here leaves this helper alone: the test is marked as failed, but the caller
        // runs on.
        QMap<QString, QString> account{
            {QStringLiteral("email"), kEmail},
            {QStringLiteral("userid"), kUserId.toString()},
            {QStringLiteral("pwd"), QString::fromStdString(base64Encode(kPassword.toUtf8().toStdString()))}};
        QVERIFY(chain->manager.configManager()->storeUserInfo(account));
    }

private slots:
    // The work folder comes first, since the relative Resources path and the peer both need it,
    // and the memory store is in place before init() makes the first chain. Should the peer not
    // start, Qt Test runs no test function.
    void initTestCase()
    {
        work = std::make_unique<TempWorkFolder>();
        QDir().mkpath(QStringLiteral("Resources"));
        previousStore = tallomir::setCredentialStore(&store);
        tallomir::resetCredentialStateForTests();
        peer = std::make_unique<PeerThread>();
        QVERIFY(peer->start(*work));
        peer->on([&] {
            peer->peer().addAccount(kEmail, kPassword, kUserId, kSecKey);
            // Two names differ in letter case alone, and one id has braces while the other has
            // none. With Northern they give a search for "north" three results that can be told
            // apart by id.
            peer->peer().addInstitution(QStringLiteral("11111111-1111-4111-8111-111111111111"),
                                        QStringLiteral("North State"));
            peer->peer().addInstitution(QStringLiteral("{22222222-2222-4222-8222-222222222222}"),
                                        QStringLiteral("north state"));
            peer->peer().addInstitution(QStringLiteral("33333333-3333-4333-8333-333333333333"),
                                        QStringLiteral("Northern"));
            peer->peer().addInstitution(QStringLiteral("44444444-4444-4444-8444-444444444444"),
                                        QStringLiteral("Abcd College"));
        });
    }
    void cleanupTestCase()
    {
        peer.reset();
        tallomir::setCredentialStore(previousStore);
        work.reset();
    }
    void init()
    {
        // A fifth of the normal timeouts keeps the tests without an answer short. The delayed
        // reply in institutionFieldSearches() still has to arrive within the scaled limit, so a
        // smaller factor can turn that slow search into a failed one.
        AsynchHttpRequest::setTimeoutScale(0.2);
        // File and secret of an earlier test's account go before the chain is built, so the chain
        // starts with no stored account.
        QFile::remove(kConfig);
        tallomir::removeSecret(VornConfigManager::passwordKey());
        chain = std::make_unique<CloudChain>(*work, QStringLiteral("Bio"));
        peer->reset();
    }
    // Qt Test runs this after a failed test too. A reply added with keep would otherwise answer
    // the next test, and the timeout scale is shared by the whole process, so both are put back
    // here.
    void cleanup()
    {
        chain.reset();
        peer->reset();
        AsynchHttpRequest::setTimeoutScale(1);
    }

    // Addresses from the settings become links only as http or https URLs.
    void linkMarkup_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("markup");
        const QString text = QStringLiteral("Can't &amp; won't");
        QTest::newRow("https") << QStringLiteral("https://example.edu/request")
                               << QStringLiteral("<a href=\"https://example.edu/request\">%1</a>").arg(text);
        QTest::newRow("http, ampersand escaped")
            << QStringLiteral("http://example.edu/a?b=c&d=1")
            << QStringLiteral("<a href=\"http://example.edu/a?b=c&amp;d=1\">%1</a>").arg(text);
        // The scheme alone is not enough: an https address holding a quote gives the bare label
        // too, because the quote would end the href value and let the rest through as markup.
        QTest::newRow("quote cannot end the attribute") << QStringLiteral("https://example.edu/\"><b>x") << text;
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << text;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << text;
        QTest::newRow("empty") << QString() << text;
    }
    void linkMarkup()
    {
        QFETCH(QString, address);
        QFETCH(QString, markup);
        QCOMPARE(vornaccount::linkMarkup(address, QStringLiteral("Can't & won't")), markup);
    }

    // The rows pin four conditions that must hold together: eight characters or more, an ASCII
    // capital, an ASCII small letter and a character that is not an ASCII letter. "Abcde1x" meets
    // the last three and fails on its length of 7.
    void passwordRule_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("valid");
        QTest::newRow("7 characters") << QStringLiteral("Abcde1x") << false;
        QTest::newRow("8 characters") << QStringLiteral("Abcdef1x") << true;
        QTest::newRow("no capital") << QStringLiteral("abcdef1x") << false;
        QTest::newRow("no small letter") << QStringLiteral("ABCDEF1X") << false;
        QTest::newRow("letters only") << QStringLiteral("AbcdefXy") << false;
        // Valid without a digit: é lies outside ASCII and so serves as the character that is no
        // letter. For the same reason it cannot serve as the small letter in the row below.
        QTest::newRow("accented letter is no letter") << QStringLiteral("Abcdefx\u00e9") << true;
        QTest::newRow("8 accented characters, no ASCII small")
            << QStringLiteral("A\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9") << false;
    }
    void passwordRule()
    {
        QFETCH(QString, password);
        QFETCH(bool, valid);
        InstructorAccount account(&chain->manager);
        QCOMPARE(account.isValidPassword(password), valid);
    }

    // The count is the number of array elements, while entries lists what the map holds
    // afterwards. In the first row two elements share the name "State U", so one entry with the
    // second id remains. In the second row the number 7 and the nameless object both land under
    // the empty name, the later id replacing the null one, so three elements make two entries.
    void parseInstitutions_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("repeated name keeps the later id")
            << QByteArray(R"({"institutions":[{"id":"11111111-1111-4111-8111-111111111111","name":"State U"},)"
                          R"({"id":"{22222222-2222-4222-8222-222222222222}","name":"State U"}]})")
            << 2 << QStringList{"State U=22222222-2222-4222-8222-222222222222"};
        // An element that is no object counts as an empty one.
        QTest::newRow("missing name and bad id")
            << QByteArray(R"({"institutions":[7,{"id":"11111111-1111-4111-8111-111111111111"},)"
                          R"({"id":"not-a-uuid","name":"Odd"}]})")
            << 3 << QStringList{"=11111111-1111-4111-8111-111111111111", "Odd=00000000-0000-0000-0000-000000000000"};
        QTest::newRow("no array") << QByteArray(R"({"institutions":{"id":"x","name":"y"}})") << 0 << QStringList();
        // QMap orders its keys by character code, so "Zed" (Z is 90) comes before "abc" (a is 97).
        // An empty id becomes the null id; the entry is not dropped.
        QTest::newRow("capitals sort first")
            << QByteArray(R"({"institutions":[{"id":"","name":"abc"},{"id":"","name":"Zed"}]})") << 2
            << QStringList{"Zed=00000000-0000-0000-0000-000000000000", "abc=00000000-0000-0000-0000-000000000000"};
    }
    void parseInstitutions()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, count);
        QFETCH(QStringList, entries);
        InstructorAccount account(&chain->manager);
        // The map starts with an entry no row expects, which shows that parsing replaces the
        // content, even when the reply holds no array.
        QMap<QString, QUuid> map{{QStringLiteral("stale"), QUuid::createUuid()}};
        QCOMPARE(account.parseInstitutions(map, QJsonDocument::fromJson(reply).object()), count);
        QStringList seen;
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            seen << it.key() + "=" + it.value().toString(QUuid::WithoutBraces);
        QCOMPARE(seen, entries);
    }

    // The search fills the completer in map order; the lookup ignores case,
    // takes the first match and rewrites its argument; a failed search
    // after a good one leaves nothing behind.
    void searchAndLookup()
    {
        InstructorAccount account(&chain->manager);
        ErrResp err;
        bool isEmpty = true;
        QAbstractItemModel *model = account.modelFromVorn(QStringLiteral("north"), isEmpty, err);
        QVERIFY(!err.error);
        QVERIFY(!isEmpty);
        // Capital N (78) sorts before small n (110), and the blank after "North" (32) before the
        // "e" of "Northern" (101).
        QCOMPARE(rows(model), (QStringList{"North State", "Northern", "north state"}));
        QCOMPARE(searches(), QStringList{"north"});

        // Both spellings match when case is ignored; the capitalised one comes first in the map,
        // so its id is returned and the argument becomes "North State". The lookup does not trim:
        // with a leading blank, further down, it gives a null id and leaves the argument alone.
        QString name = QStringLiteral("NORTH STATE");
        QCOMPARE(account.helperLookupInstitutionId(name),
                 QUuid(QStringLiteral("11111111-1111-4111-8111-111111111111")));
        QCOMPARE(name, QStringLiteral("North State"));
        name = QStringLiteral(" north state");
        QVERIFY(account.helperLookupInstitutionId(name).isNull());
        QCOMPARE(name, QStringLiteral(" north state"));

        peer->addReply(scripted("/search", 500, CloudPeer::errorBody(500, QStringLiteral("down"))));
        ErrResp failed;
        model = account.modelFromVorn(QStringLiteral("north"), isEmpty, failed);
        QVERIFY(failed.error);
        QVERIFY(isEmpty);
        QCOMPARE(model->rowCount(), 0);
        QVERIFY(account.institutions().isEmpty());
        // This name was found a few lines up; a null id now shows that the failed search also
        // emptied the list the lookup reads.
        name = QStringLiteral("North State");
        QVERIFY(account.helperLookupInstitutionId(name).isNull());
    }

    // A search starts once the trimmed text has three characters, and it sends the trimmed text. "
    // ab  " is six characters long but two after trimming, so nothing is sent; " abc" sends "abc".
    void institutionFieldSearches()
    {
        InstitutionPage page(&chain->manager);
        page.show();
        page.field->setText(QStringLiteral("ab"));
        page.field->setText(QStringLiteral("  ab  "));
        QCOMPARE(searches(), QStringList());
        page.field->setText(QStringLiteral(" abc"));
        QCOMPARE(searches(), QStringList{"abc"});
        page.field->setText(QStringLiteral("abcd"));
        QCOMPARE(searches(), (QStringList{"abc", "abcd"}));
        QCOMPARE(page.field->completer(), page.completer());
        QCOMPARE(rows(page.completer()->model()), QStringList{"Abcd College"});

        // Shrinking below three characters keeps the list and the outcome.
        peer->addReply(scripted("/search", 500, CloudPeer::errorBody(500, QStringLiteral("down"))));
        page.field->setText(QStringLiteral("abcde"));
        QVERIFY(page.lastSearch().error);
        QCOMPARE(rows(page.completer()->model()), QStringList());
        page.field->setText(QStringLiteral("ab"));
        QVERIFY(page.lastSearch().error);
        QCOMPARE(searches().size(), 3);

        // An edit made while a slow search waits starts none; the next one
        // searches with the whole text.
        CloudPeer::Reply slow = scripted("/search", 200, R"({"institutions":[]})");
        // The reply takes 1200 ms so that the timer's edit at 300 ms falls into the wait.
        slow.delayMs = 1200;
        peer->addReply(slow);
        // Has to be armed before setText(), which does not return until the search is over; the
        // timer gets its turn from the event loop that runs while the search waits.
        QTimer::singleShot(300, [&] { page.field->setText(QStringLiteral("Abcd Co")); });
        page.field->setText(QStringLiteral("Abcd C"));
        QCOMPARE(page.field->text(), QStringLiteral("Abcd Co"));
        QVERIFY(!page.lastSearch().error);
        QCOMPARE(searches().size(), 4);
        QCOMPARE(searches().last(), QStringLiteral("Abcd C"));
        // With the wait over, edits search again. The scripted reply is used up, so the peer's own
        // institutions answer this one.
        page.field->setText(QStringLiteral("Abcd Col"));
        QCOMPARE(searches().size(), 5);
        QCOMPARE(rows(page.completer()->model()), QStringList{"Abcd College"});
    }

    // The password reset.
    void resetAddressValidator_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("acceptable");
        QTest::newRow("plain") << kEmail << true;
        QTest::newRow("signs of the pattern") << QStringLiteral("a.b-c_d@x-y.z.q") << true;
        QTest::newRow("no dot after @") << QStringLiteral("ann@example") << false;
        QTest::newRow("nothing after @") << QStringLiteral("ann@") << false;
        QTest::newRow("no @") << QStringLiteral("ann") << false;
    }
    void resetAddressValidator()
    {
        QFETCH(QString, address);
        QFETCH(bool, acceptable);
        ForgotPassword dialog(&chain->manager, nullptr);
        // setText() does not apply a line edit's validator the way typing does, so incomplete text
        // gets in and isEmailInvalid() has to judge it. Send is enabled for text of either kind.
        dialog.form()->emailLineEdit->setText(address);
        QCOMPARE(dialog.isEmailInvalid(), !acceptable);
        QVERIFY(dialog.sendButton()->isEnabled());
    }

    void resetRefusesInvalidThenSendsOnlyTheAddress()
    {
        ForgotPassword dialog(&chain->manager, nullptr);
        dialog.show();
        QLineEdit *field = dialog.form()->emailLineEdit;
        QVERIFY(!dialog.sendButton()->isEnabled());
        // A blank and "+" cannot be typed.
        QTest::keyClicks(field, QStringLiteral("an n+@example"));
        // What is left has no dot after the @: the validator lets it stand while typing, but the
        // click on Send refuses it.
        QCOMPARE(field->text(), QStringLiteral("ann@example"));
        QVERIFY(dialog.sendButton()->isEnabled());
        dialog.sendButton()->click();
        QVERIFY(field->styleSheet().contains(QLatin1String("border: 2px solid red")));
        QVERIFY(dialog.form()->emailWarningLabel->isVisible());
        QVERIFY(dialog.form()->warningLabel->isVisible());
        QVERIFY(dialog.form()->warningLabel->text().endsWith(QLatin1String("Please enter a valid email address.")));
        QVERIFY(peer->requests().isEmpty());

        field->clear();
        QVERIFY(!dialog.sendButton()->isEnabled());
        field->setText(kEmail);
        // The confirmation is a modal box, so click() returns after the box is closed. The
        // answerer that closes it has to exist before the click.
        MessageBoxAnswerer answerer;
        dialog.sendButton()->click();
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.seen().first().windowTitle, QStringLiteral("Forgot Password"));
        QVERIFY(answerer.seen().first().text.startsWith(QLatin1String("An email has been sent with instructions\n")));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QList<CloudPeer::Request> sent = peer->requestsTo("/account/password/reset");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(QJsonDocument::fromJson(sent.first().body).object(), (QJsonObject{{"email", kEmail}}));
    }

    // Any answer of the service confirms; no answer keeps the dialog open.
    void resetOutcomes_data()
    {
        // A held reply runs into the timeout and a closed one ends the connection, so in neither
        // case does the status reach the dialog. A 404 is still an answer and therefore brings the
        // same confirmation as a successful reset.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("hold");
        QTest::addColumn<bool>("close");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("service error") << 404 << false << false << true;
        QTest::newRow("no answer in time") << 200 << true << false << false;
        QTest::newRow("connection closed") << 200 << false << true << false;
    }
    void resetOutcomes()
    {
        QFETCH(int, status);
        QFETCH(bool, hold);
        QFETCH(bool, close);
        QFETCH(bool, confirmed);
        CloudPeer::Reply reply =
            scripted("/account/password/reset", status, CloudPeer::errorBody(status, QStringLiteral("No account")));
        reply.hold = hold;
        reply.close = close;
        // The network stack sends once more after a closed connection.
        reply.keep = close;
        peer->addReply(reply);
        ForgotPassword dialog(&chain->manager, nullptr);
        dialog.show();
        dialog.form()->emailLineEdit->setText(kEmail);
        MessageBoxAnswerer answerer;
        dialog.sendButton()->click();
        QCOMPARE(answerer.count(), confirmed ? 1 : 0);
        QCOMPARE(dialog.result() == QDialog::Accepted, confirmed);
        QCOMPARE(dialog.isVisible(), !confirmed);
        if (!confirmed) {
            QVERIFY(dialog.form()->warningLabel->isVisible());
            QVERIFY(dialog.form()->warningLabel->text().endsWith(
                QLatin1String("Could not connect to VORN. Please try again later.")));
            QVERIFY(dialog.sendButton()->isEnabled());
        }
    }

    // The sign-in.
    void signInStoresTheAccount()
    {
        LoginVornPollingAccount dialog(&chain->controller, &chain->settings, &chain->manager, nullptr);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Sign in to your Tallomir account to enable Tallomir Vorn"));
        QVERIFY(!dialog.signInButton()->isEnabled());
        // The blanks around the address are trimmed before sending, as the body checked below
        // shows, whereas those around the password belong to it. A password of blanks alone counts
        // as empty.
        dialog.form()->txtEmail->setText(QStringLiteral("  ") + kEmail + QStringLiteral(" "));
        dialog.form()->txtPassword->setText(QStringLiteral("   "));
        QVERIFY(!dialog.signInButton()->isEnabled());
        dialog.form()->txtPassword->setText(kPassword);
        QVERIFY(dialog.signInButton()->isEnabled());
        dialog.signInButton()->click();

        // 2 stands for a completed sign-in; other tests here see 1 after a failed or cancelled one
        // and 0 when the user asks to create an account.
        QCOMPARE(dialog.getLoginResult(), 2);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QList<CloudPeer::Request> sent = peer->requestsTo("/account/login");
        QCOMPARE(sent.size(), 1);
        const QJsonObject body = QJsonDocument::fromJson(sent.first().body).object();
        QCOMPARE(body.value("email").toString(), kEmail);
        QCOMPARE(body.value("password").toString(), kPassword);

        const QByteArray file = tallomir::test::readAll(kConfig);
        QVERIFY(file.contains("<userid>" + kUserId.toString(QUuid::WithoutBraces).toUtf8() + "</userid>"));
        // The password must be in the file neither as typed nor in the base64 form that
        // storeUserInfo() takes. It goes to the credential store, where it is found as typed.
        QVERIFY(!file.contains("s3cret"));
        QVERIFY(!file.contains(QByteArray::fromStdString(base64Encode(kPassword.toUtf8().toStdString()))));
        QString secret;
        QCOMPARE(tallomir::loadSecret(VornConfigManager::passwordKey(), &secret), tallomir::CredentialResult::Ok);
        QCOMPARE(secret, kPassword);
    }

    // A status of 0 leaves the answer to the peer's own account check, a positive one scripts the
    // answer with that body, and -1 closes the connection. sent tells whether a sign-in request is
    // expected at all: blank fields are caught before one is made.
    void signInFailures_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("status"); // 0: the service answers
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("shown"); // as the label's markup holds it
        const QString cannot = QStringLiteral("Could not connect to VORN. Please try again later.");
        const QString notFound = QStringLiteral("Account not found. Check your email and password.");
        QTest::newRow("e-mail blank") << QStringLiteral("   ") << kPassword << 0 << QByteArray() << false
                                      << QStringLiteral("Email id field cannot be blank.");
        QTest::newRow("password blank") << kEmail << QStringLiteral("  ") << 0 << QByteArray() << false
                                        << QStringLiteral("Password field cannot be blank.");
        // Differs from the account's password by the outer blanks alone, so they count as part of
        // it.
        QTest::newRow("wrong password") << kEmail << QStringLiteral("s3cret X") << 0 << QByteArray() << true
                                        << QStringLiteral("Wrong e-mail or password");
        QTest::newRow("error without desc")
            << kEmail << kPassword << 500 << QByteArray(R"({"error":{"code":500}})") << true << cannot;
        QTest::newRow("no answer") << kEmail << kPassword << -1 << QByteArray() << true << cannot;
        // A 200 without a userid, whether the body is no JSON or an object lacking the field,
        // counts as account not found and not as a connection fault.
        QTest::newRow("not JSON") << kEmail << kPassword << 200 << QByteArray("hello") << true << notFound;
        QTest::newRow("no userid") << kEmail << kPassword << 200 << QByteArray(R"({"firstName":"Ann"})") << true
                                   << notFound;
        // The description is trimmed and escaped before it goes into the label, whose text is
        // itself markup.
        QTest::newRow("desc holding markup")
            << kEmail << kPassword << 403 << CloudPeer::errorBody(403, QStringLiteral(" <b>Locked</b> & gone ")) << true
            << QStringLiteral("&lt;b&gt;Locked&lt;/b&gt; &amp; gone");
    }
    void signInFailures()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, sent);
        QFETCH(QString, shown);
        if (status != 0) {
            // keep matters for the closed connection: the network stack sends once more, and with
            // a one-time reply the second request would reach the peer's real account and sign in.
            CloudPeer::Reply reply = scripted("/account/login", status, body, true);
            reply.close = status < 0;
            peer->addReply(reply);
        }
        LoginVornPollingAccount dialog(&chain->controller, &chain->settings, &chain->manager, nullptr);
        dialog.show();
        dialog.form()->txtEmail->setText(email);
        dialog.form()->txtPassword->setText(password);
        // The slot is called directly because the sign-in button is disabled while a field is
        // blank, and clicking a disabled button does nothing. This way the form's own blank checks
        // are reached.
        dialog.loginClicked();

        QCOMPARE(dialog.getLoginResult(), 1);
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.form()->lblError->isVisible());
        QVERIFY2(dialog.form()->lblError->text().endsWith(shown + QStringLiteral("</span>")),
                 qPrintable(dialog.form()->lblError->text()));
        QVERIFY(dialog.form()->lblError->text().startsWith(
            QLatin1String("<img src=\":/resources/images/vorn_warning.png\"><span style=\"color:#ff0000;\">   ")));
        QCOMPARE(!peer->requestsTo("/account/login").isEmpty(), sent);
        QVERIFY(!QFile::exists(kConfig));
    }

    void createAccountCancelAndForgotPassword()
    {
        {
            LoginVornPollingAccount dialog(&chain->controller, &chain->settings, &chain->manager, nullptr);
            dialog.show();
            // Apply is the button for creating an account. It closes the dialog as Accepted just
            // like a sign-in, so a caller has to read getLoginResult() to tell 0 from 2.
            dialog.form()->buttonBox->button(QDialogButtonBox::Apply)->click();
            QCOMPARE(dialog.getLoginResult(), 0);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        {
            LoginVornPollingAccount dialog(&chain->controller, &chain->settings, &chain->manager, nullptr);
            dialog.show();
            dialog.form()->txtEmail->setText(kEmail);
            dialog.form()->txtPassword->setText(kPassword);
            // The reset dialog opens over it; the sign-in is unchanged after.
            bool opened = false;
            // Has to be armed before the link is activated: the reset dialog is modal and holds up
            // the emit until it is closed, which the callback does with reject().
            whenModal<ForgotPassword>([&](ForgotPassword *reset) {
                opened = reset->parentWidget() == &dialog;
                reset->reject();
            });
            emit dialog.form()->lblForgotPassword->linkActivated(QStringLiteral("#forgot"));
            QVERIFY(opened);
            QVERIFY(dialog.isVisible());
            QCOMPARE(dialog.form()->txtEmail->text(), kEmail);
            QCOMPARE(dialog.form()->txtPassword->text(), kPassword);
            QCOMPARE(dialog.getLoginResult(), 1);

            dialog.form()->buttonBox->button(QDialogButtonBox::Cancel)->click();
            QCOMPARE(dialog.getLoginResult(), 1);
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
        QVERIFY(peer->requests().isEmpty());
    }

    // The sign-in form on a bare dialog: it keeps a given object name,
    // hides the password, and connects only Cancel.
    void signInFormAlone()
    {
        // A plain QDialog shows what the form brings by itself. Its title is "Dialog" until
        // LoginVornPollingAccount sets its own, and Ok and Apply have no effect here.
        QDialog dialog;
        dialog.setObjectName(QStringLiteral("mine"));
        Ui_LoginVornPollingAccount form;
        form.setupUi(&dialog);
        QCOMPARE(dialog.objectName(), QStringLiteral("mine"));
        QCOMPARE(dialog.size(), QSize(553, 203));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
        QCOMPARE(form.label_2->text(), QStringLiteral("      Email:"));
        QCOMPARE(form.txtPassword->echoMode(), QLineEdit::Password);
        QCOMPARE(form.lblForgotPassword->cursor().shape(), Qt::PointingHandCursor);
        // With external links off, a click makes the label emit linkActivated() instead of opening
        // a browser; that signal is what opens the reset dialog.
        QVERIFY(!form.lblForgotPassword->openExternalLinks());
        dialog.show();
        form.buttonBox->button(QDialogButtonBox::Ok)->click();
        form.buttonBox->button(QDialogButtonBox::Apply)->click();
        QVERIFY(dialog.isVisible());
        form.buttonBox->button(QDialogButtonBox::Cancel)->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // The password confirmation.
    void confirmationAcceptsOnlyTheStoredPassword()
    {
        storeAccount();
        ValidatePassword dialog(&chain->manager, nullptr);
        dialog.show();
        QCOMPARE(dialog.form()->emailAddressLabel->text(), kEmail);
        QLineEdit *field = dialog.form()->passwordLineEdit;
        QVERIFY(!dialog.continueButton()->isEnabled());
        // The three differ from the stored password in the case of one letter, in the missing
        // outer blanks and in one more blank at the end. Four rounds make twelve refusals, after
        // which Continue is still enabled.
        const QStringList wrong{QStringLiteral(" S3cret X "), QStringLiteral("s3cret X"), kPassword + QLatin1Char(' ')};
        for (int round = 0; round < 4; ++round) {
            for (const QString &attempt : wrong) {
                field->setText(attempt);
                // Setting the next attempt must already hide the warning of the one before.
                // Neighbouring attempts differ, also from the last back to the first, so
                // textChanged fires each time.
                QVERIFY(!dialog.form()->warningLabel->isVisible());
                dialog.continueButton()->click();
                QVERIFY(dialog.form()->warningLabel->isVisible());
                QVERIFY(dialog.form()->warningLabel->text().endsWith(QLatin1String("Passwords do not match.")));
                QVERIFY(dialog.continueButton()->isEnabled());
                QVERIFY(!dialog.isValidated);
                QCOMPARE(field->text(), attempt);
            }
        }
        field->clear();
        QVERIFY(!dialog.continueButton()->isEnabled());
        QVERIFY(!dialog.form()->warningLabel->isVisible());

        // The reset dialog opens over it and leaves it as it was.
        field->setText(QStringLiteral("typed"));
        bool opened = false;
        whenModal<ForgotPassword>([&](ForgotPassword *reset) {
            opened = reset->parentWidget() == &dialog;
            reset->reject();
        });
        emit dialog.form()->hyperLinkLabel->linkActivated(QStringLiteral("#forgot"));
        QVERIFY(opened);
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.isValidated);
        QCOMPARE(field->text(), QStringLiteral("typed"));

        field->setText(kPassword);
        dialog.continueButton()->click();
        QVERIFY(dialog.isValidated);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The typed password is compared with the locally stored one; neither the refusals nor the
        // match ask the service.
        QVERIFY(peer->requests().isEmpty());
    }
};

// QTEST_MAIN makes the QApplication that widgets need. The moc output is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestVornAccountForms)
#include "tst_vornaccountforms.moc"
