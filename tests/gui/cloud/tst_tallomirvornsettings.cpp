// The cloud polling settings dialog and its all-courses dialog, opened
// through the cloud manager's showSettings over a real web-voting page, on
// the real cloud chain against the cloud test peer.
#include "cloudchain.h"
#include "driver/debugcapture.h"
#include "markingtranslator.h"
#include "messageboxanswerer.h"
#include "services/cloud/throwingprotocol.h"
#include "testsupport.h"
#include "whenmodal.h"

#include "core/base64.h"
#include "gui/cloud/allcoursestallomirvornsettings.h"
#include "gui/cloud/createinstructoraccount.h"
#include "gui/cloud/editinstructoraccount.h"
#include "gui/cloud/tallomirvornsettings.h"
#include "gui/webvoting/allcoursestallomirgosettings.h"
#include "gui/webvoting/tallomirgomanager.h"
#include "gui/webvoting/tallomirgopage.h"
#include "gui/webvoting/tallomirgosettings.h"
#include "services/cloud/asynchhttprequest.h"
#include "services/cloud/vornconfigmanager.h"
#include "settings/credentialstore.h"

#include "ui_allcoursestallomirvornsettings.h"
#include "ui_tallomirvornsettings.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

using tallomir::test::MessageBoxAnswerer;
using tallomir::test::TempWorkFolder;

namespace {

const QString kEmail = QStringLiteral("ann@example.edu");
const QString kPassword = QStringLiteral("s3cret");
const QUuid kUserId = QUuid(QStringLiteral("{6f1c2a8e-3b5d-4e7f-9a0b-1c2d3e4f5a6b}"));
const QUuid kSecKey = QUuid(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}"));
const QString kCourseId = QStringLiteral("c0c0c0c0-1111-4222-8333-444444444444");

struct Form
{
    QString email, confirmEmail, psw, confirmPsw, first, last, zip;
    bool university;
};

void fill(Ui_TallomirVornSettings *ui, const Form &f)
{
    ui->email->setText(f.email);
    ui->confirmEmail->setText(f.confirmEmail);
    ui->psw->setText(f.psw);
    ui->confirmPsw->setText(f.confirmPsw);
    ui->firstName->setText(f.first);
    ui->lastName->setText(f.last);
    ui->zipCode->setText(f.zip);
    ui->univList->clear();
    if (f.university)
        ui->univList->addItem(QStringLiteral("State U"));
    ui->univList->setCurrentIndex(f.university ? 0 : -1);
}

using tallomir::test::whenModal;

QPushButton *buttonOf(QWidget *dialog, const QString &text)
{
    for (QPushButton *b : dialog->findChildren<QPushButton *>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Form)

class TestTallomirVornSettings : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempWorkFolder> work;
    tallomir::MemoryCredentialStore store;
    tallomir::ICredentialStore *previousStore = nullptr;
    std::unique_ptr<PeerThread> peer;
    std::unique_ptr<CloudChain> chain;
    std::unique_ptr<TallomirGOManager> goManager;
    std::unique_ptr<QWidget> parent;
    TallomirGoPage *page = nullptr;

    // The account file of an earlier sign-in; the password in the store.
    void storeAccountFile()
    {
        QVERIFY(tallomir::test::writeAll(QStringLiteral("Resources/vorn_config.xml"),
                                         "<?xml version='1.0' encoding='UTF-8'?>\r\n<Config>\r\n <email>" +
                                             kEmail.toUtf8() +
                                             "</email>\r\n <firstName>Ann</firstName>\r\n"
                                             " <lastName>Lee</lastName>\r\n</Config>\r\n"));
        QCOMPARE(tallomir::saveSecret(VornConfigManager::passwordKey(), kPassword), tallomir::CredentialResult::Ok);
    }

private slots:
    void init()
    {
        work = std::make_unique<TempWorkFolder>();
        QDir().mkpath(QStringLiteral("Resources"));
        previousStore = tallomir::setCredentialStore(&store);
        tallomir::resetCredentialStateForTests();
        AsynchHttpRequest::setTimeoutScale(0.2);
        peer = std::make_unique<PeerThread>();
        QVERIFY(peer->start(*work));
        peer->on([&] { peer->peer().addAccount(kEmail, kPassword, kUserId, kSecKey); });
        chain = std::make_unique<CloudChain>(*work, QStringLiteral("Bio"));
        chain->settings.setCourseId(kCourseId);
        goManager = std::make_unique<TallomirGOManager>(&chain->settings);
        parent = std::make_unique<QWidget>();
        page = new TallomirGoPage(goManager.get(), parent.get());
        // The institution of the last registration.
        chain->manager.registerInstructor(kEmail, kPassword, QStringLiteral("Ann"), QString(), QStringLiteral("Lee"),
                                          QStringLiteral("12345"), QStringLiteral("State U"));
    }
    void cleanup()
    {
        parent.reset();
        goManager.reset();
        chain.reset();
        peer.reset();
        tallomir::setCredentialStore(previousStore);
        AsynchHttpRequest::setTimeoutScale(1);
        work.reset();
    }

    void submit_data()
    {
        QTest::addColumn<Form>("form");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("informative");
        QTest::addColumn<bool>("accepted");
        const Form ok{"a@b.edu", "a@b.edu", "pw", "pw", "Ann", "Lee", "12345", true};
        auto with = [&](auto change) {
            Form f = ok;
            change(f);
            return f;
        };
        QTest::newRow("1 email") << with([](Form &f) { f.email.clear(); }) << "Email cannot be blank"
                                 << "Please enter your valid email id" << false;
        QTest::newRow("2 password") << with([](Form &f) { f.psw.clear(); }) << "Password cannot be blank"
                                    << "Please enter your password" << false;
        QTest::newRow("3 confirm email case")
            << with([](Form &f) { f.confirmEmail = "A@b.edu"; }) << "Invalid email Id"
            << "Please enter your valid email id. Your email id does not match with confirm email" << false;
        QTest::newRow("4 confirm password case")
            << with([](Form &f) { f.confirmPsw = "pW"; }) << "Invalid password"
            << "Your password confirmation does not match. Please check your password" << false;
        QTest::newRow("5 first") << with([](Form &f) { f.first.clear(); }) << "Instructor's first name cannot be blank"
                                 << "Please enter your first name" << false;
        QTest::newRow("6 last") << with([](Form &f) { f.last.clear(); }) << "Instructor's last name cannot be blank"
                                << "Please enter your last name" << false;
        QTest::newRow("7 zip") << with([](Form &f) { f.zip.clear(); }) << "Institution Zip/Postal Code cannot be blank"
                               << "Please enter your zip code and institution name." << false;
        QTest::newRow("8 university") << with([](Form &f) { f.university = false; })
                                      << "University name cannot be blank"
                                      << "Please select your university name from the drop down menu" << false;
        QTest::newRow("first failure wins") << with([](Form &f) {
            f.psw.clear();
            f.last.clear();
        }) << "Password cannot be blank"
                                            << "Please enter your password" << false;
        // The ZIP changed since the last lookup: the lookup runs again, finds
        // nothing, and Submit stops without a message.
        QTest::newRow("zip edited, lookup empty")
            << with([](Form &f) { f.zip = "54321"; }) << QString() << QString() << false;
        QTest::newRow("valid") << ok << QString() << QString() << true;
    }
    void submit()
    {
        QFETCH(Form, form);
        QFETCH(QString, message);
        QFETCH(QString, informative);
        QFETCH(bool, accepted);
        MessageBoxAnswerer answerer;
        bool stayedOpen = false;
        int institutions = -1;
        whenModal<TallomirVornSettings>([&](TallomirVornSettings *dialog) {
            fill(dialog->form(), form);
            buttonOf(dialog, QStringLiteral("Submit"))->click();
            institutions = dialog->form()->univList->count();
            stayedOpen = dialog->isVisible() && dialog->result() != QDialog::Accepted;
            if (stayedOpen)
                dialog->reject();
        });
        QCOMPARE(chain->manager.showSettings(page), accepted);
        QCOMPARE(stayedOpen, !accepted);
        QCOMPARE(answerer.count(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(answerer.seen().first().text, message);
            QCOMPARE(answerer.seen().first().informativeText, informative);
            QCOMPARE(answerer.seen().first().icon, QMessageBox::Warning);
        }
        QString zip, institution;
        chain->manager.getInstitutionInfo(zip, institution);
        if (accepted) {
            QCOMPARE(zip, form.zip);
            QCOMPARE(institution, QStringLiteral("State U"));
        } else {
            QCOMPARE(zip, QStringLiteral("12345"));
        }
        if (form.zip == QLatin1String("54321"))
            QCOMPARE(institutions, 0);
    }

    // The cloud service cannot be reached: Lookup keeps the list it had;
    // an edited ZIP's lookup warns, keeps the old list, and Submit's own
    // check warns again and keeps the dialog open.
    void networkFailureKeepsTheList()
    {
        ThrowingProtocol protocol; // reaches nothing
        protocol.scripted = true;
        NoPause sleeper;
        TallomirVornManager manager(&chain->settings);
        manager.registerInstructor(kEmail, kPassword, QStringLiteral("Ann"), QString(), QStringLiteral("Lee"),
                                   QStringLiteral("12345"), QStringLiteral("State U"));
        VornClickerAPI api(nullptr, &manager, &protocol, &sleeper);
        TallomirVornBase source(nullptr, &api, &manager, &chain->variables, &chain->boxes, nullptr, 100);
        Controller controller(&chain->settings, nullptr, new SessionsParameters, nullptr, &manager, nullptr, nullptr);
        controller.addBaseInterface(&source);

        MessageBoxAnswerer answerer;
        QStringList afterLookup;
        bool stayedOpen = false;
        whenModal<TallomirVornSettings>([&](TallomirVornSettings *dialog) {
            Ui_TallomirVornSettings *ui = dialog->form();
            fill(ui, {"a@b.edu", "a@b.edu", "pw", "pw", "Ann", "Lee", "54321", true});
            ui->lookUp->click();
            afterLookup << QString::number(answerer.count()) << ui->univList->currentText();
            buttonOf(dialog, QStringLiteral("Submit"))->click();
            stayedOpen = dialog->isVisible();
            dialog->reject();
        });
        QVERIFY(!manager.showSettings(page));
        stopApplicationRunning();
        QCOMPARE(afterLookup, (QStringList{"1", "State U"}));
        QVERIFY(stayedOpen);
        QCOMPARE(answerer.count(), 3);
        for (const MessageBoxAnswerer::Seen &box : answerer.seen()) {
            QCOMPARE(box.text, QStringLiteral("Tallomir VORN Network Connection Error"));
            QCOMPARE(
                box.informativeText,
                QStringLiteral("There was an error connecting to the network. Check your connection and try again."));
        }
        QString zip, institution;
        manager.getInstitutionInfo(zip, institution);
        QCOMPARE(zip, QStringLiteral("12345"));
    }

    // The form shows the stored account, and "Allowed" exactly when the
    // course check said yes.
    void opensWithTheStoredAccount_data()
    {
        QTest::addColumn<bool>("courseKnown");
        QTest::newRow("course on the service") << true;
        QTest::newRow("course unknown") << false;
    }
    void opensWithTheStoredAccount()
    {
        QFETCH(bool, courseKnown);
        storeAccountFile();
        if (courseKnown) {
            peer->on([&] {
                peer->peer().addCourse(kCourseId, QJsonObject{{"id", kCourseId},
                                                              {"name", "Bio"},
                                                              {"userId", kUserId.toString(QUuid::WithoutBraces)}});
            });
        }
        QCOMPARE(chain->manager.isVornCourseEnabled(), courseKnown);
        // The account as a sign-in reply of the service holds it.
        QVERIFY(chain->manager.configManager()->storeUserInfo(
            {{"email", kEmail},
             {"firstName", "Ann"},
             {"lastName", "Lee"},
             {"userid", kUserId.toString()},
             {"pwd", QString::fromStdString(base64Encode(kPassword.toStdString()))}}));
        bool checked = false;
        whenModal<TallomirVornSettings>([&](TallomirVornSettings *dialog) {
            Ui_TallomirVornSettings *ui = dialog->form();
            QCOMPARE(ui->email->text(), kEmail);
            QCOMPARE(ui->confirmEmail->text(), kEmail);
            QCOMPARE(ui->psw->text(), kPassword);
            QCOMPARE(ui->confirmPsw->text(), kPassword);
            QCOMPARE(ui->psw->echoMode(), QLineEdit::Password);
            QCOMPARE(ui->firstName->text(), QStringLiteral("Ann"));
            QCOMPARE(ui->lastName->text(), QStringLiteral("Lee"));
            QCOMPARE(ui->zipCode->text(), QStringLiteral("12345"));
            QCOMPARE(ui->allowed->isChecked(), courseKnown);
            QCOMPARE(ui->notAllowed->isChecked(), !courseKnown);
            // The service offers no names for a ZIP: nothing can be selected.
            QCOMPARE(ui->univList->currentIndex(), -1);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Tallomir GO Settings"));
            QCOMPARE(dialog->size(), QSize(520, 460));
            checked = true;
            dialog->reject();
        });
        QVERIFY(!chain->manager.showSettings(page));
        QVERIFY(checked);
    }

    // The all-courses list: the current course left out by exact name,
    // repeated names listed twice, only checked rows disabled.
    void allCourses_data()
    {
        QTest::addColumn<QStringList>("service");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("check");
        QTest::newRow("no other course") << QStringList{"Bio"} << QStringList() << QStringList();
        QTest::newRow("case differs") << QStringList{"Bio", "bio", "BIO "} << QStringList{"BIO ", "bio"}
                                      << QStringList{"bio"};
        QTest::newRow("repeated name") << QStringList{"Chem", "Chem", "Math"} << QStringList{"Chem", "Chem", "Math"}
                                       << QStringList{"Chem"};
        QTest::newRow("nothing checked") << QStringList{"Chem", "Math"} << QStringList{"Chem", "Math"} << QStringList();
    }
    void allCourses()
    {
        QFETCH(QStringList, service);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, check);
        storeAccountFile();
        peer->on([&] {
            for (const QString &name : service) {
                const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
                peer->peer().addCourse(
                    id, QJsonObject{{"id", id}, {"name", name}, {"userId", kUserId.toString(QUuid::WithoutBraces)}});
            }
        });
        chain->manager.isVornCourseEnabled(); // signs in
        QStringList rows;
        QStringList deleted;
        bool subAccepted = false;
        drivertest::DebugCapture log;
        whenModal<TallomirVornSettings>([&](TallomirVornSettings *dialog) {
            whenModal<AllCoursesTallomirVornSettings>([&](AllCoursesTallomirVornSettings *courses) {
                QListWidget *list = courses->form()->listCourses;
                for (int row = 0; row < list->count(); ++row) {
                    QListWidgetItem *item = list->item(row);
                    rows << item->text();
                    QCOMPARE(item->checkState(), Qt::Unchecked);
                    QVERIFY(item->flags() & Qt::ItemIsUserCheckable);
                    if (check.contains(item->text()))
                        item->setCheckState(Qt::Checked);
                }
                QCOMPARE(courses->windowTitle(), QStringLiteral("Manage Tallomir Courses"));
                buttonOf(courses, QStringLiteral("Disable Course(s)"))->click();
                subAccepted = courses->result() == QDialog::Accepted;
            });
            dialog->form()->manage->click();
            dialog->reject();
        });
        QVERIFY(!chain->manager.showSettings(page));
        QVERIFY(subAccepted);
        for (const QString &line : log.lines()) {
            const int at = line.indexOf(QLatin1String("course Selected: "));
            if (at >= 0)
                deleted << line.mid(at + 17).remove(QLatin1Char('"'));
        }
        rows.sort();
        QCOMPARE(rows, listed);
        QStringList expected;
        for (const QString &name : listed) {
            if (check.contains(name))
                expected << name;
        }
        deleted.sort();
        QCOMPARE(deleted, expected);
        QCOMPARE(log.count(QStringLiteral("Delete clicked")), 1);
    }

    // A course list that fails is said where the list would be, with the
    // service's text when it sent one; nothing is listed.
    void allCoursesListFailure_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("close");
        QTest::addColumn<QString>("shown");
        const QString cannot = QStringLiteral("Could not connect to VORN. Please try again later.");
        QTest::newRow("401 with the service's text")
            << 401 << CloudPeer::errorBody(401, QStringLiteral("Your session has expired.")) << false
            << QStringLiteral("Your session has expired.");
        QTest::newRow("401 without a body") << 401 << QByteArray() << false << cannot;
        QTest::newRow("500 with the service's text")
            << 500 << CloudPeer::errorBody(500, QStringLiteral("Courses are being moved.")) << false
            << QStringLiteral("Courses are being moved.");
        QTest::newRow("500 with a proxy's page")
            << 500 << QByteArray("<html><body>Bad gateway</body></html>") << false << cannot;
        QTest::newRow("connection closed") << 200 << QByteArray() << true << cannot;
        // A success whose body is not the course list.
        QTest::newRow("200 with a proxy's page")
            << 200 << QByteArray("<html><body>Maintenance</body></html>") << false << cannot;
        QTest::newRow("200 with an empty body") << 200 << QByteArray() << false << cannot;
        QTest::newRow("200 with a cut body") << 200 << QByteArray("{\"courses\":[{\"id\":\"") << false << cannot;
        QTest::newRow("200 without the list") << 200 << QByteArray("{\"total\":1}") << false << cannot;
        QTest::newRow("200 with the service's error")
            << 200 << CloudPeer::errorBody(403, QStringLiteral("Your account is locked.")) << false
            << QStringLiteral("Your account is locked.");
    }
    void allCoursesListFailure()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, close);
        QFETCH(QString, shown);
        storeAccountFile();
        peer->on([&] {
            const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
            peer->peer().addCourse(
                id, QJsonObject{{"id", id}, {"name", "Chem"}, {"userId", kUserId.toString(QUuid::WithoutBraces)}});
        });
        chain->manager.isVornCourseEnabled(); // signs in
        peer->on([&] {
            CloudPeer::Reply reply;
            reply.method = "GET";
            reply.pathContains = "/quesla/v1/account/course/";
            reply.status = status;
            reply.body = body;
            reply.close = close;
            // The settings dialog asks for the list too, before its button.
            reply.keep = true;
            peer->peer().addReply(reply);
        });
        QString label;
        int rows = -1;
        whenModal<TallomirVornSettings>([&](TallomirVornSettings *dialog) {
            whenModal<AllCoursesTallomirVornSettings>([&](AllCoursesTallomirVornSettings *courses) {
                rows = courses->form()->listCourses->count();
                label = courses->form()->detailLabel->text();
                courses->reject();
            });
            dialog->form()->manage->click();
            dialog->reject();
        });
        QVERIFY(!chain->manager.showSettings(page));
        QCOMPARE(rows, 0);
        QVERIFY2(label.contains(shown.toHtmlEscaped()), qPrintable(label));
        // The next list that comes is listed again, without the failure.
        peer->on([&] { peer->peer().reset(); });
        rows = -1;
        whenModal<TallomirVornSettings>([&](TallomirVornSettings *dialog) {
            whenModal<AllCoursesTallomirVornSettings>([&](AllCoursesTallomirVornSettings *courses) {
                rows = courses->form()->listCourses->count();
                label = courses->form()->detailLabel->text();
                courses->reject();
            });
            dialog->form()->manage->click();
            dialog->reject();
        });
        QVERIFY(!chain->manager.showSettings(page));
        QCOMPARE(rows, 1);
        QVERIFY2(label.startsWith(QLatin1String("You can disable")), qPrintable(label));
    }

    // The shared bases show each dialog's texts in that dialog's own
    // translation context, as each dialog had them before.
    void textsInTheDialogsOwnContext_data()
    {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("marked");
        QTest::newRow("web-voting settings") << 0 << "TallomirGOSettings"
                                             << "<<Submit>>";
        QTest::newRow("cloud settings") << 1 << "TallomirVornSettings"
                                        << "<<Tallomir GO Settings>>";
        QTest::newRow("web-voting courses") << 2 << "AllCoursesTallomirGoSettings"
                                            << "<<Disable Course(s)>>";
        QTest::newRow("cloud courses") << 3 << "AllCoursesTallomirVornSettings"
                                       << "<<Manage Tallomir Courses>>";
        QTest::newRow("account creation") << 4 << "CreateInstructorAccount"
                                          << "&lt;&lt;Can't find your institution?&gt;&gt;";
        QTest::newRow("account editing") << 5 << "EditInstructorAccount"
                                         << "&lt;&lt;Can't find your institution?&gt;&gt;";
    }
    void textsInTheDialogsOwnContext()
    {
        QFETCH(int, dialog);
        QFETCH(QString, context);
        QFETCH(QString, marked);
        const QByteArray name = context.toLatin1();
        tallomir::test::MarkingTranslator own(name.constData());
        QVERIFY(QCoreApplication::installTranslator(&own));
        std::unique_ptr<QDialog> shown;
        switch (dialog) {
        case 0:
            shown = std::make_unique<TallomirGOSettings>(nullptr, nullptr, nullptr, nullptr);
            break;
        case 1:
            shown = std::make_unique<TallomirVornSettings>(nullptr, nullptr, nullptr, nullptr);
            break;
        case 2:
            shown = std::make_unique<AllCoursesTallomirGoSettings>(nullptr, nullptr, nullptr);
            break;
        case 3:
            shown = std::make_unique<AllCoursesTallomirVornSettings>(nullptr, nullptr, nullptr);
            break;
        case 4:
            shown = std::make_unique<CreateInstructorAccount>(nullptr, nullptr, nullptr);
            break;
        default:
            shown = std::make_unique<EditInstructorAccount>(nullptr, nullptr, nullptr);
            break;
        }
        QVERIFY(QCoreApplication::removeTranslator(&own));
        QStringList texts{shown->windowTitle()};
        for (const QAbstractButton *button : shown->findChildren<QAbstractButton *>())
            texts << button->text();
        for (const QLabel *label : shown->findChildren<QLabel *>())
            texts << label->text();
        QVERIFY2(texts.join(QLatin1Char('\n')).contains(marked), qPrintable(texts.join(QLatin1Char('|'))));
    }
};

QTEST_MAIN(TestTallomirVornSettings)
#include "tst_tallomirvornsettings.moc"
