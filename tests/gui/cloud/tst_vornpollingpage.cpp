// The "Mobile" tab in the real course-settings window against the cloud
// test peer: the two panels, and enabling, editing, editing the account
// and disabling through the dialogs, as an instructor clicks them.
#include "gui/cloud/cloudchain.h"
#include "messageboxanswerer.h"
#include "testsupport.h"

#include "core/base64.h"
#include "gui/cloud/createinstructoraccount.h"
#include "gui/cloud/disablevornpolling.h"
#include "gui/cloud/editinstructoraccount.h"
#include "gui/cloud/loginvornpollingaccount.h"
#include "gui/cloud/validatepassword.h"
#include "gui/cloud/vorncoursesettingdetails.h"
#include "gui/settingswindow/pages/generalpage.h"
#include "gui/settingswindow/pages/vornpollingpage.h"
#include "gui/settingswindow/settingswidget.h"
#include "services/cloud/asynchhttprequest.h"
#include "services/cloud/vornconfigmanager.h"
#include "settings/credentialstore.h"

#include "ui_createinstructoraccount.h"
#include "ui_disablevornpolling.h"
#include "ui_editinstructoraccount.h"
#include "ui_loginvornpollingaccount.h"
#include "ui_validatepassword.h"
#include "ui_vorncoursesettingdetails.h"
#include "ui_vornpollingpage.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <functional>
#include <memory>

using tallomir::test::MessageBoxAnswerer;
using tallomir::test::TempWorkFolder;

namespace {

// Drives the settings window's "Mobile" page against a cloud peer that lasts for the whole run,
// while the service chain and the window are built anew for each test and data row. A test queues
// its answers in a ModalScript and then clicks a page button; the script's timer fires inside the
// dialogs' own event loops, so the click returns once the dialogs are closed. The outcome is then
// read from the page, the settings, config.csv and the peer. Peer data is read inside peer->on(),
// and the tests rely on the lambda having finished when on() returns.
const QString kPassword = QStringLiteral("S3cret-pw");
const QString kInstitutionId = QStringLiteral("44444444-4444-4444-8444-444444444444");
// Relative path, so it resolves against the current directory. init() deletes this file so that no
// test starts with the account an earlier one stored.
const QString kConfig = QStringLiteral("Resources/vorn_config.xml");

// Plays the instructor in the modal dialogs, one step per dialog, in order;
// a step takes the dialog of its type once it is the active modal widget.
class ModalScript : public QObject
{
public:
    template <class T>
    void then(std::function<void(T *)> step)
    {
        // Wraps the typed step so that steps for different dialog classes fit in one list. The
        // bool says whether the widget was a T: on false the step stays queued and is tried again
        // at a later tick.
        m_steps.append([step](QWidget *w) {
            T *dialog = qobject_cast<T *>(w);
            if (dialog)
                step(dialog);
            return dialog != nullptr;
        });
    }
    // Polling starts at construction, so a script has to exist before the click that opens the
    // first dialog. Steps may be added afterwards, because the timer cannot fire until an event
    // loop runs.
    ModalScript()
    {
        m_timer.setInterval(10);
        // The clock is never restarted: the 20 seconds cover the whole script, not each dialog.
        m_clock.start();
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            // A dialog left open would hang the test: give up on it.
            if (modal && m_clock.elapsed() > 20000) {
                // Past the limit every tick rejects the dialog then active, so nested dialogs
                // close one after another. Steps not yet run stay queued, done() stays false and
                // the caller's QVERIFY fails.
                if (auto *dialog = qobject_cast<QDialog *>(modal)) {
                    qWarning("ModalScript: %s left open", modal->metaObject()->className());
                    dialog->reject();
                }
                return;
            }
            // A dialog that has had its step can stay active for some ticks while it works or
            // closes. Skipping it keeps a following step of the same type from running on the same
            // dialog.
            if (m_steps.isEmpty() || !modal || modal == m_last)
                return;
            // The step is still first in the list while it runs, and its click may spin an event
            // loop. With the timer running, a tick in that loop would start the same step again.
            // For the same reason a step must not wait on a dialog that a later step has to
            // answer.
            m_timer.stop();
            if (m_steps.first()(modal)) {
                m_last = modal;
                m_steps.removeFirst();
            }
            m_timer.start();
        });
        m_timer.start();
    }
    // True once every step has found its dialog and returned. It does not tell whether the dialogs
    // accepted the input, so callers check the results as well.
    bool done() const { return m_steps.isEmpty(); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    QList<std::function<bool(QWidget *)>> m_steps;
    // A QPointer becomes null when the dialog is destroyed, so a later dialog allocated at the
    // same address is not taken for the one already answered.
    QPointer<QWidget> m_last;
};

// Builds a canned answer for requests whose path contains the given text; the other fields of
// Reply keep their defaults.
CloudPeer::Reply scripted(const QByteArray &path, int status, const QByteArray &body)
{
    CloudPeer::Reply reply;
    reply.pathContains = path;
    reply.status = status;
    reply.body = body;
    return reply;
}

} // namespace

class TestVornPollingPage : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempWorkFolder> work;
    // Installed by address in initTestCase(), so it has to stay alive until cleanupTestCase() puts
    // the previous store back.
    tallomir::MemoryCredentialStore store;
    tallomir::ICredentialStore *previousStore = nullptr;
    std::unique_ptr<PeerThread> peer;
    std::unique_ptr<CloudChain> chain;
    std::unique_ptr<SettingsWidget> window;
    // Fetched from window in init() for each test; not to be used once cleanup() has reset the
    // window.
    VornPollingPage *page = nullptr;
    int courses = 0;
    QString email;

    // A file that cannot be opened reads as empty text, the same as an empty file, so checks that
    // an id is absent also pass when there is no file.
    QString configText()
    {
        QFile file(QDir(chain->settings.getCurrentCoursePath()).filePath(QStringLiteral("SessionData/config.csv")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // 1 the enabled panel, 0 the not-enabled one, -1 both or neither.
    int panel()
    {
        Ui_VornPollingPage *ui = page->form();
        // isHidden() reports the widget's own flag, whereas isVisible() would be false for
        // everything here as long as the window is not shown, which is the case in most tests.
        const bool enabled = !ui->vornCourseDetailsGroupBox->isHidden();
        // The panels are in order when exactly one is hidden. Details shown and the other hidden
        // gives true == true, so 1; the reverse gives false == false, so 0; both shown gives true
        // == false, so -1.
        return enabled == ui->vornGroupBox->isHidden() ? int(enabled) : -1;
    }
    // An account at the peer with names, made through the service.
    QString makeAccount()
    {
        // Depends on courses, so init() has to raise the counter before calling this, or the
        // address would repeat one the peer already knows.
        const QString address = QStringLiteral("ann%1@example.edu").arg(courses);
        ErrResp err;
        chain->controller.instructorAccountCreation(kInstitutionId, QStringLiteral("Biology"), QStringLiteral("Ann"),
                                                    QStringLiteral("Lee"), address, kPassword, err);
        // An empty string stands for a failed creation; init() turns that into a test failure.
        return err.error ? QString() : address;
    }
    // Takes the password in clear and stores the base64 of its UTF-8 bytes. A failing QVERIFY
    // leaves just this helper, so the calling test is marked failed but runs on.
    void storeAccount(const QString &address, const QString &password)
    {
        QMap<QString, QString> account{
            {QStringLiteral("email"), address},
            {QStringLiteral("userid"), QUuid::createUuid().toString()},
            {QStringLiteral("pwd"), QString::fromStdString(base64Encode(password.toUtf8().toStdString()))}};
        QVERIFY(VornConfigManager().storeUserInfo(account));
    }
    // The cloud course under the local course's name, as the service's
    // course check wants it.
    void fillCourseForm(VornCourseSettingDetails *form)
    {
        // Key clicks make the line edit emit textEdited, as real typing does; the setText() that
        // completes the name emits textChanged alone.
        QTest::keyClicks(form->form()->InstitutionLineEdit, QStringLiteral("Lakeside"));
        form->form()->InstitutionLineEdit->setText(QStringLiteral("Lakeside College"));
        // A combo box that is not editable accepts only a text from its list, so the name must be
        // among the disciplines given to the peer in initTestCase().
        form->form()->disciplineComboBox->setCurrentText(QStringLiteral("Biology"));
        // Has to match the name init() gave the local course, as both are built from the same
        // counter.
        form->form()->courseLineEdit->setText(QStringLiteral("Course%1").arg(courses));
    }
    // Enable, sign in, fill the course form and save: the course is enabled.
    void enableBySignIn()
    {
        // Local to this helper, so its timer stops on return and cannot touch dialogs that a later
        // script is meant to answer.
        ModalScript script;
        script.then<LoginVornPollingAccount>([&](LoginVornPollingAccount *login) {
            login->form()->txtEmail->setText(email);
            login->form()->txtPassword->setText(kPassword);
            login->signInButton()->click();
        });
        script.then<VornCourseSettingDetails>([this](VornCourseSettingDetails *form) {
            fillCourseForm(form);
            form->saveButton()->click();
        });
        // Blocks until both dialogs are finished, which is why done() can be checked on the next
        // line. The sign-in dialog is expected even when an account is already stored, as
        // failedConfigWrite() does beforehand.
        page->form()->enableVornPolling->click();
        QVERIFY(script.done());
    }

private slots:
    void initTestCase()
    {
        work = std::make_unique<TempWorkFolder>();
        // The account file lies in this folder, which has to exist before storeAccount() can write
        // there.
        QDir().mkpath(QStringLiteral("Resources"));
        previousStore = tallomir::setCredentialStore(&store);
        tallomir::resetCredentialStateForTests();
        peer = std::make_unique<PeerThread>();
        QVERIFY(peer->start(*work));
        // Set once for all tests: the peer->reset() calls between them must leave the disciplines,
        // the institution and the accounts in place, because later sign-ins and course forms need
        // them.
        peer->on([&] {
            peer->peer().setServiceEnabled(true);
            peer->peer().setDisciplines(QJsonArray{QStringLiteral("Biology"), QStringLiteral("Chemistry")});
            peer->peer().addInstitution(kInstitutionId, QStringLiteral("Lakeside College"));
        });
    }
    void cleanupTestCase()
    {
        // The peer was started on the work folder, so it goes before the folder does.
        peer.reset();
        tallomir::setCredentialStore(previousStore);
        work.reset();
    }
    void init()
    {
        // A static setting that outlives the test, hence the return to 1 in cleanup().
        AsynchHttpRequest::setTimeoutScale(0.2);
        QFile::remove(kConfig);
        chain = std::make_unique<CloudChain>(*work, QStringLiteral("Course%1").arg(++courses));
        // Has to come before the window is built: a window created while the setting is off has no
        // page, as mobileTabPlaced() shows.
        chain->settings.setMobileTab(true);
        email = makeAccount();
        QVERIFY(!email.isEmpty());
        window = std::make_unique<SettingsWidget>(&chain->settings, &chain->variables, nullptr, nullptr, nullptr,
                                                  nullptr, nullptr);
        window->setVornManager(&chain->manager);
        page = window->vornPollingPage();
        QVERIFY(page);
        // Creating the account has already sent requests. Clearing them last lets a test take
        // every recorded request as caused by its own actions.
        peer->reset();
    }
    void cleanup()
    {
        // The window holds pointers to the chain's settings, variables and manager, so it has to
        // be destroyed first.
        window.reset();
        chain.reset();
        AsynchHttpRequest::setTimeoutScale(1);
    }

    // The tab sits after General, under its title.
    void mobileTabPlaced()
    {
        QTabWidget *tabs = window->tabs();
        const int index = tabs->indexOf(page);
        // A missing page cannot pass by accident: indexOf() would give -1 for it, while the
        // right-hand side is at least 0.
        QCOMPARE(index, tabs->indexOf(window->generalPage()) + 1);
        QCOMPARE(tabs->tabText(index), QStringLiteral("Mobile"));
        // Without the setting the window has no such tab.
        chain->settings.setMobileTab(false);
        SettingsWidget plain(&chain->settings, &chain->variables, nullptr, nullptr, nullptr, nullptr, nullptr);
        // The manager is set on a window without the page too, so this call has to cope with the
        // tab being absent.
        plain.setVornManager(&chain->manager);
        QVERIFY(!plain.vornPollingPage());
    }

    // No CourseId, no stored account, or a refused stored password: the
    // not-enabled panel, and nothing changed.
    void notEnabled_data()
    {
        QTest::addColumn<bool>("courseId");
        QTest::addColumn<QString>("storedPassword"); // empty: no account stored
        QTest::addColumn<bool>("signIn");
        // The stored password is the right one here, so the missing CourseId alone must keep the
        // page from contacting the service.
        QTest::newRow("no CourseId") << false << kPassword << false;
        QTest::newRow("no account") << true << QString() << false;
        QTest::newRow("password refused") << true << QStringLiteral("wrong") << true;
    }
    void notEnabled()
    {
        QFETCH(bool, courseId);
        QFETCH(QString, storedPassword);
        QFETCH(bool, signIn);
        // No course with this id is created at the peer. That does not matter, since the refused
        // sign-in has to end the refresh before any course request.
        const QString id = QStringLiteral("66666666-6666-4666-8666-666666666666");
        if (courseId)
            chain->settings.setCourseId(id);
        if (!storedPassword.isEmpty())
            storeAccount(email, storedPassword);
        // Read before the refresh and compared byte for byte afterwards. A missing file counts as
        // empty, so a refresh that wrote account data where there was none would be noticed.
        const QByteArray storedBefore = [] {
            QFile f(kConfig);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        window->refreshPages();
        QCOMPARE(panel(), 0);
        QVERIFY(page->form()->learnVornHyperlink->text().contains(QStringLiteral("Learn more")));
        const QList<CloudPeer::Request> sent = peer->requests();
        QCOMPARE(!sent.isEmpty(), signIn);
        for (const CloudPeer::Request &r : sent)
            QVERIFY(r.target.contains("/account/login"));
        // A refused password must not clear the CourseId: the course stays linked although the
        // not-enabled panel is shown.
        QCOMPARE(chain->settings.getCourseId(), courseId ? id : QString());
        QFile f(kConfig);
        QCOMPARE(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), storedBefore);
    }

    // The whole road: enable by signing in, edit the course, edit the
    // account, disable.
    void enableEditDisable()
    {
        // Created before the first refresh, so the later count of 1 also proves that refreshing
        // alone emits nothing.
        QSignalSpy updates(&chain->settings, &TallomirSettings::settingsUpdatedSignal);
        window->refreshPages();
        QCOMPARE(panel(), 0);
        QVERIFY(peer->requests().isEmpty());

        enableBySignIn();
        const QString id = chain->settings.getCourseId();
        // A UUID without braces has 32 hex digits and 4 hyphens, 36 characters in all; with braces
        // it would be 38.
        QCOMPARE(id.size(), 36);
        QVERIFY(configText().contains(id));
        int count = 0;
        // Taken as a baseline instead of expecting 1, because the peer may still hold courses from
        // earlier tests.
        peer->on([&] { count = peer->peer().courseCount(); });
        QCOMPARE(panel(), 1);
        QVERIFY(page->form()->profileHyperlink->text().startsWith(QStringLiteral("Ann Lee | <a ")));
        QVERIFY(page->form()->profileHyperlink->text().contains(QStringLiteral("Edit Account")));
        QCOMPARE(updates.size(), 1);
        QCOMPARE(updates.first(), (QList<QVariant>{true, false}));

        // Edit after the password check: the same cloud course, a new term.
        {
            ModalScript script;
            script.then<ValidatePassword>([](ValidatePassword *check) {
                check->form()->passwordLineEdit->setText(kPassword);
                check->continueButton()->click();
            });
            script.then<VornCourseSettingDetails>([](VornCourseSettingDetails *form) {
                // Changes the term alone and saves, so the form has to come up already filled with
                // the course's other values.
                form->form()->termLineEdit->setText(QStringLiteral("Fall"));
                form->saveButton()->click();
            });
            page->form()->editPushButton->click();
            QVERIFY(script.done());
        }
        QCOMPARE(chain->settings.getCourseId(), id);
        QJsonObject course;
        int countAfter = 0;
        peer->on([&] {
            course = peer->peer().course(id);
            countAfter = peer->peer().courseCount();
        });
        QCOMPARE(course.value(QStringLiteral("term")).toString(), QStringLiteral("Fall"));
        // An equal count shows that the edit updated the existing course and did not create a
        // second one.
        QCOMPARE(countAfter, count);
        // Still the one signal from enabling: editing the cloud course does not announce a
        // settings change. The account edit adds none either, so disabling brings the count to 2.
        QCOMPARE(updates.size(), 1);

        // Edit Account: a new first name shows on the page.
        {
            ModalScript script;
            script.then<EditInstructorAccount>([](EditInstructorAccount *edit) {
                edit->form()->firstNameLineEdit->setText(QStringLiteral("Anne"));
                edit->form()->oldPasswordLineEdit->setText(kPassword);
                edit->saveButton()->click();
            });
            // Emits the label's signal directly, which spares the test from finding the link's
            // position. The connected code runs before emit returns, so the script must be
            // finished on the next line.
            emit page->form()->profileHyperlink->linkActivated(QStringLiteral("#account"));
            QVERIFY(script.done());
        }
        QVERIFY(page->form()->profileHyperlink->text().startsWith(QStringLiteral("Anne Lee | ")));
        peer->on([&] {
            // Inside a lambda a failing QCOMPARE returns from the lambda alone; the test is marked
            // failed but goes on with the disabling.
            QCOMPARE(peer->peer().profile(email).value(QStringLiteral("firstName")).toString(), QStringLiteral("Anne"));
        });

        // Disable: the cloud course goes, CourseId is emptied and saved.
        {
            ModalScript script;
            script.then<DisableVornPolling>(
                [](DisableVornPolling *dialog) { dialog->form()->buttonBox->button(QDialogButtonBox::Ok)->click(); });
            page->form()->disablePushButton->click();
            QVERIFY(script.done());
        }
        QVERIFY(chain->settings.getCourseId().isEmpty());
        QVERIFY(!configText().contains(id));
        QCOMPARE(panel(), 0);
        peer->on([&] { QVERIFY(peer->peer().course(id).isEmpty()); });
        QCOMPARE(updates.size(), 2);
        QCOMPARE(updates.last(), (QList<QVariant>{true, false}));
    }

    // A removal that fails, then the title bar: the course stays enabled.
    void failedDisableChangesNothing()
    {
        enableBySignIn();
        const QString id = chain->settings.getCourseId();
        const QString config = configText();
        // Created after enabling, so the signal from that step is not counted and the list must
        // stay empty.
        QSignalSpy updates(&chain->settings, &TallomirSettings::settingsUpdatedSignal);
        // Queued after enabling and matched by path, so it is the deletion that gets the 500.
        peer->addReply(scripted("/course/delete", 500, CloudPeer::errorBody(500, QStringLiteral("Busy"))));
        // Deals with a message box the failure may raise; the script's single step accepts nothing
        // but the disable dialog.
        MessageBoxAnswerer answerer;
        ModalScript script;
        script.then<DisableVornPolling>([](DisableVornPolling *dialog) {
            dialog->form()->buttonBox->button(QDialogButtonBox::Ok)->click();
            // Checked straight after the click: the failed request must already be handled and the
            // dialog still open, so that the user can try again or close it.
            QVERIFY(dialog->isVisible());
            dialog->close();
        });
        page->form()->disablePushButton->click();
        QVERIFY(script.done());
        QCOMPARE(chain->settings.getCourseId(), id);
        QCOMPARE(configText(), config);
        QVERIFY(updates.isEmpty());
        peer->on([&] { QVERIFY(!peer->peer().course(id).isEmpty()); });
    }

    // config.csv not written after the course form's Save or after Disable:
    // the warning, and the page refreshes from the settings in memory.
    void failedConfigWrite_data()
    {
        QTest::addColumn<bool>("disable");
        QTest::newRow("create") << false;
        QTest::newRow("disable") << true;
    }
    void failedConfigWrite()
    {
        QFETCH(bool, disable);
        // The account file exists already, so the refresh can sign in.
        storeAccount(email, kPassword);
        // Enabling runs before the write limit starts, so in this row the disabling is the only
        // action whose save fails.
        if (disable)
            enableBySignIn();
        const QString config = configText();
        MessageBoxAnswerer answerer;
        {
            // Lives just for this block: the limit covers the action under test and is lifted
            // before the checks.
            tallomir::test::FileSizeLimit noWrites;
            if (disable) {
                ModalScript script;
                script.then<DisableVornPolling>([](DisableVornPolling *dialog) {
                    dialog->form()->buttonBox->button(QDialogButtonBox::Ok)->click();
                });
                page->form()->disablePushButton->click();
            } else {
                enableBySignIn();
            }
        }
        QCOMPARE(answerer.count(), 1);
        QVERIFY(answerer.seen().first().text.contains(QStringLiteral("could not be written to config.csv")));
        QCOMPARE(configText(), config);
        // Memory and file now differ on purpose. For "create" the CourseId is set and panel 1
        // shows, while config.csv keeps its text from before; for "disable" the id is gone from
        // memory and panel 0 shows, while the file still has it.
        QCOMPARE(chain->settings.getCourseId().isEmpty(), disable);
        QCOMPARE(panel(), disable ? 0 : 1);
    }

    // A language change translates the form again, keeps both logos and
    // asks the service once more.
    void languageChangeRefreshes()
    {
        enableBySignIn();
        // Drops the requests made while enabling, so the login and course info found below can
        // come only from the language change.
        peer->reset();
        QEvent change(QEvent::LanguageChange);
        // sendEvent() delivers directly and returns after the page has handled the event, so no
        // waiting is needed before the checks.
        QApplication::sendEvent(page, &change);
        // A QLabel loses its pixmap when its text is set, so translating the form again could wipe
        // the logos.
        QVERIFY(!page->form()->vornLogoLabel->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(!page->form()->vornLogoLabel2->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(!peer->requestsTo("/account/login").isEmpty());
        QVERIFY(!peer->requestsTo("/course/info").isEmpty());
        QCOMPARE(panel(), 1);
        QVERIFY(page->form()->profileHyperlink->text().startsWith(QStringLiteral("Ann Lee | ")));
    }

    // Tab from Enable reaches the "Learn more" link itself, so the keyboard
    // can follow it.
    void tabReachesLearnMoreLink()
    {
        window->refreshPages();
        // A widget on a tab that is not current cannot take the focus, and focusWidget() is null
        // without an active window; hence the tab switch, show() and the wait.
        window->tabs()->setCurrentWidget(page);
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        page->form()->enableVornPolling->setFocus();
        QTest::keyClick(page->form()->enableVornPolling, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), page->form()->learnVornHyperlink);
        // Focus on the label alone is not enough. A QLabel selects the text of the link that
        // keyboard focus has reached, so the selection proves that Enter would act on the link.
        QCOMPARE(page->form()->learnVornHyperlink->selectedText(), QStringLiteral("Learn more"));
    }

    // Create Account from the sign-in dialog, then the course form.
    void enableByNewAccount()
    {
        // Three dialogs answer one click, in this order: sign-in, account creation, course form.
        // The account made by init() is not used, so "Bo Park" on the page shows that the new
        // account is the one signed in.
        ModalScript script;
        script.then<LoginVornPollingAccount>(
            [](LoginVornPollingAccount *login) { login->form()->buttonBox->button(QDialogButtonBox::Apply)->click(); });
        script.then<CreateInstructorAccount>([](CreateInstructorAccount *create) {
            Ui_CreateInstructorAccount *ui = create->form();
            QTest::keyClicks(ui->institutionLineEdit, QStringLiteral("Lakeside College"));
            ui->firstNameLineEdit->setText(QStringLiteral("Bo"));
            ui->lastNameLineEdit->setText(QStringLiteral("Park"));
            ui->emailLineEdit->setText(QStringLiteral("bo@example.edu"));
            ui->passwordLineEdit->setText(kPassword);
            ui->confirmPasswordLineEdit->setText(kPassword);
            // click() toggles the box, so this relies on it starting unchecked.
            ui->agreeToPolicyTermsCheckBox->click();
            create->createButton()->click();
        });
        script.then<VornCourseSettingDetails>([this](VornCourseSettingDetails *form) {
            fillCourseForm(form);
            form->saveButton()->click();
        });
        page->form()->enableVornPolling->click();
        QVERIFY(script.done());
        QCOMPARE(panel(), 1);
        QVERIFY(page->form()->profileHyperlink->text().startsWith(QStringLiteral("Bo Park | ")));
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the private slots as
// tests.
QTEST_MAIN(TestVornPollingPage)
#include "tst_vornpollingpage.moc"
