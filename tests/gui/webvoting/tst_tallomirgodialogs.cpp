// The web-voting page and settings dialogs on the real manager, protected
// store and configuration file. Without a Controller the network check
// passes and the service offers no institutions.
#include "markingtranslator.h"
#include "messageboxanswerer.h"
#include "testsupport.h"

#include "core/tallomirvariables.h"
#include "gui/webvoting/allcoursestallomirgosettings.h"
#include "gui/webvoting/onlypollingwarning.h"
#include "gui/webvoting/tallomirgomanager.h"
#include "gui/webvoting/tallomirgopage.h"
#include "gui/webvoting/tallomirgosettings.h"
#include "settings/credentialstore.h"
#include "settings/tallomirsettings.h"

#include "ui_tallomirgopage.h"
#include "ui_tallomirgosettings.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QtTest>

#include <memory>

using tallomir::test::MessageBoxAnswerer;
using tallomir::test::TempWorkFolder;

namespace {

// One set of inputs for the settings dialog. It is an aggregate, so brace lists fill it in
// declaration order and a reordered field would silently change their meaning. The flag says
// whether the university list gets one selected entry or stays empty.
struct Form
{
    QString email, confirmEmail, psw, confirmPsw, first, last, zip;
    bool university;
};

// setText() bypasses a line edit's validator, so values a user could not type can be tested as
// well.
void fill(Ui_TallomirGOSettings *ui, const Form &f)
{
    ui->email->setText(f.email);
    ui->confirmEmail->setText(f.confirmEmail);
    ui->psw->setText(f.psw);
    ui->confirmPsw->setText(f.confirmPsw);
    ui->firstName->setText(f.first);
    ui->lastName->setText(f.last);
    ui->zipCode->setText(f.zip);
    // Drops whatever the dialog loaded, so the list ends up with one entry or none.
    ui->univList->clear();
    if (f.university)
        ui->univList->addItem(QStringLiteral("State U"));
    // Index -1 is Qt's "nothing selected", the state the blank university message is about.
    ui->univList->setCurrentIndex(f.university ? 0 : -1);
}

// Presses a dialog button once the dialog runs modally.
void pressWhenShown(const QString &buttonText)
{
    // Call this before exec(): the timer waits for the modal event loop and then looks up
    // whichever dialog is active. The button text is compared whole, including any mnemonic
    // ampersand, and nothing is pressed when no button matches.
    QTimer::singleShot(0, [buttonText] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        for (QPushButton *b : modal->findChildren<QPushButton *>()) {
            if (b->text() == buttonText) {
                // The click may close the dialog, so the search ends here and does not touch the
                // remaining buttons.
                b->click();
                return;
            }
        }
    });
}

} // namespace

// A test data column needs a registered metatype. The macro specialises a Qt template and
// therefore has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Form)

class TestTallomirGODialogs : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempWorkFolder> work;
    // A member, so it outlives the objects that init() builds while it is the installed store.
    tallomir::MemoryCredentialStore store;
    tallomir::ICredentialStore *previousStore = nullptr;
    std::unique_ptr<TallomirVariables> variables;
    std::unique_ptr<TallomirSettings> settings;
    // Built last and released first: it is handed the settings pointer, and the settings in turn
    // are handed the variables pointer.
    std::unique_ptr<TallomirGOManager> manager;

private slots:
    // Rebuilds everything before each test, in dependency order: folder, credential store,
    // variables, settings, course path, manager. The store is swapped and the credential state
    // reset before the settings and the manager exist, so neither starts out with the previous
    // store.
    void init()
    {
        work = std::make_unique<TempWorkFolder>();
        // A relative path, resolved against the current directory, so the work folder has to be
        // set up before it.
        QDir().mkpath(QStringLiteral("Resources"));
        previousStore = tallomir::setCredentialStore(&store);
        tallomir::resetCredentialStateForTests();
        variables = std::make_unique<TallomirVariables>(nullptr);
        settings = std::make_unique<TallomirSettings>(variables.get());
        settings->setCurrentCoursePath(work->makeCourse(QStringLiteral("Bio")));
        manager = std::make_unique<TallomirGOManager>(settings.get());
        // The account that later tests read back. The course itself is not enabled by this, which
        // is what the placeholder texts and the checked "not allowed" button rely on.
        manager->registerInstructor(QStringLiteral("ann@example.edu"), QStringLiteral("pw"), QStringLiteral("Ann"),
                                    QString(), QStringLiteral("Lee"), QStringLiteral("12345"),
                                    QStringLiteral("State U"));
    }
    // Runs in the reverse order of init(). Each object goes before the one it holds a pointer to,
    // and the previous credential store returns only when the manager and settings are gone.
    void cleanup()
    {
        manager.reset();
        settings.reset();
        variables.reset();
        tallomir::setCredentialStore(previousStore);
        work.reset();
    }

    // A course that is not on the service shows nothing of the account.
    void pageOfACourseNotEnabled()
    {
        QWidget parent;
        // init() has already registered Ann Lee, so the placeholders come from the state of the
        // course and not from missing account data.
        TallomirGoPage page(manager.get(), &parent);
        page.show();
        QCOMPARE(page.form()->tallomirGOEnabled->text(), QStringLiteral("Not Allowed"));
        QCOMPARE(page.form()->InstrName->text(), QStringLiteral("[Not Yet Registered]"));
        QCOMPARE(page.form()->ZIP->text(), QStringLiteral("[Not Yet Registered]"));
        QCOMPARE(page.form()->SchoolName->text(), QStringLiteral("[Not Yet Registered]"));
    }

    void editingNotAllowedShowsTheWarning()
    {
        QWidget parent;
        TallomirGoPage page(manager.get(), &parent);
        page.setEditingAllowed(false);
        bool warned = false;
        // Queued before the click, because click() returns only after the modal dialog has closed.
        // The cast yields null for a dialog of another type, so the flag proves which dialog
        // opened, and reject() is what lets click() return.
        QTimer::singleShot(0, [&] {
            auto *warning = qobject_cast<OnlyPollingWarning *>(QApplication::activeModalWidget());
            warned = warning != nullptr;
            if (warning)
                warning->reject();
        });
        page.form()->Edit->click();
        QVERIFY(warned);

        // Allowed again: the settings dialog opens instead.
        page.setEditingAllowed(true);
        // The same page is used again, so this also shows that the permission is read at each
        // click and not fixed when the page is built.
        bool settingsShown = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<TallomirGOSettings *>(QApplication::activeModalWidget());
            settingsShown = dialog != nullptr;
            if (dialog)
                dialog->reject();
        });
        page.form()->Edit->click();
        QVERIFY(settingsShown);
    }

    void syncAlertFollowsTheLanguage()
    {
        QWidget parent;
        TallomirGoPage page(manager.get(), &parent);
        page.setSyncFailed(true);
        const QString alert =
            QStringLiteral("Unable to sync with Tallomir GO server. Information shown may not be up-to-date.");
        QCOMPARE(page.form()->warningLabel->text(), alert);
        tallomir::test::MarkingTranslator marking("TallomirGoPage");
        QCoreApplication::installTranslator(&marking);
        // Installing a translator only posts the language change; the label is translated again
        // when the event is delivered here.
        QCoreApplication::processEvents();
        QCOMPARE(page.form()->warningLabel->text(), QStringLiteral("<<%1>>").arg(alert));
        QCoreApplication::removeTranslator(&marking);
        // Clearing the flag empties the label at once, with no event processing in between.
        page.setSyncFailed(false);
        QCOMPARE(page.form()->warningLabel->text(), QString());
    }

    void validateForm_data()
    {
        QTest::addColumn<Form>("form");
        QTest::addColumn<QString>("message");
        // The valid baseline. Each failing row spoils a copy of it, so a message can be traced to
        // the field that was changed.
        const Form ok{"a@b.edu", "a@b.edu", "pw", "pw", "Ann", "Lee", "12345", true};
        // Works on a copy, so ok stays intact for the later rows. The parameter is auto because
        // every lambda has a type of its own.
        auto with = [&](auto change) {
            Form f = ok;
            change(f);
            return f;
        };
        QTest::newRow("email") << with([](Form &f) { f.email.clear(); }) << "Email cannot be blank";
        QTest::newRow("password") << with([](Form &f) { f.psw.clear(); }) << "Password cannot be blank";
        QTest::newRow("confirm email case") << with([](Form &f) { f.confirmEmail = "A@b.edu"; }) << "Invalid email Id";
        QTest::newRow("confirm password") << with([](Form &f) { f.confirmPsw = "pW"; }) << "Invalid password";
        QTest::newRow("first") << with([](Form &f) { f.first.clear(); }) << "Instructor's first name cannot be blank";
        QTest::newRow("last") << with([](Form &f) { f.last.clear(); }) << "Instructor's last name cannot be blank";
        QTest::newRow("zip") << with([](Form &f) { f.zip.clear(); }) << "Institution Zip/Postal Code cannot be blank";
        QTest::newRow("university") << with([](Form &f) { f.university = false; }) << "University name cannot be blank";
        // Password and last name are both blank. Only the password's message is expected, which
        // pins the order of the checks and the stop at the first failure.
        QTest::newRow("first failure wins") << with([](Form &f) {
            f.psw.clear();
            f.last.clear();
        }) << "Password cannot be blank";
        // A single space is not trimmed away and counts as a name; the empty message marks the row
        // as valid.
        QTest::newRow("a blank is content") << with([](Form &f) { f.first = " "; }) << QString();
        QTest::newRow("valid") << ok << QString();
    }

    void validateForm()
    {
        QFETCH(Form, form);
        QFETCH(QString, message);
        QWidget parent;
        TallomirGoPage page(manager.get(), &parent);
        // The null pointer takes the Controller's place, so no service is involved.
        TallomirGOSettings dialog(manager.get(), settings.get(), nullptr, &page);
        fill(dialog.form(), form);
        // In place before the call, because a failing form opens a message box that needs an
        // answer.
        MessageBoxAnswerer answerer;
        // An empty message means a valid form: the result is true and no box appears. Otherwise
        // the result is false with exactly one box.
        QCOMPARE(dialog.validateForm(), message.isEmpty());
        QCOMPARE(answerer.count(), message.isEmpty() ? 0 : 1);
        // first() must not be called on an empty list, and a valid form leaves the list empty.
        if (!message.isEmpty()) {
            QCOMPARE(answerer.seen().first().text, message);
            QCOMPARE(answerer.seen().first().icon, QMessageBox::Warning);
        }
    }

    // The stored answers fill the form; the password only in password echo.
    void loadsTheStoredAccount()
    {
        QWidget parent;
        TallomirGoPage page(manager.get(), &parent);
        // Construction alone fills the form; the dialog is never shown here.
        TallomirGOSettings dialog(manager.get(), settings.get(), nullptr, &page);
        Ui_TallomirGOSettings *ui = dialog.form();
        QCOMPARE(ui->email->text(), QStringLiteral("ann@example.edu"));
        QCOMPARE(ui->confirmEmail->text(), QStringLiteral("ann@example.edu"));
        QCOMPARE(ui->psw->echoMode(), QLineEdit::Password);
        QCOMPARE(ui->confirmPsw->text(), QStringLiteral("pw"));
        QCOMPARE(ui->zipCode->text(), QStringLiteral("12345"));
        QVERIFY(ui->notAllowed->isChecked());
        // No institutions offered: the stored one cannot be selected.
        QCOMPARE(ui->univList->currentIndex(), -1);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Tallomir GO Settings"));
        QCOMPARE(dialog.size(), QSize(520, 460));
    }

    void emailValidator_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("acceptable");
        // Dots and a plus before the at sign and a domain of several parts are accepted. The
        // remaining rows each break a single rule.
        QTest::newRow("plain") << "ann.lee+go@mail.example.edu" << true;
        QTest::newRow("angle bracket") << "a<b@example.edu" << false;
        QTest::newRow("second at") << "a@b@example.edu" << false;
        QTest::newRow("no domain dot") << "ann@example" << false;
    }

    void emailValidator()
    {
        QFETCH(QString, typed);
        QFETCH(bool, acceptable);
        QWidget parent;
        TallomirGoPage page(manager.get(), &parent);
        TallomirGOSettings dialog(manager.get(), settings.get(), nullptr, &page);
        // validate() takes both arguments by non-const reference, so it gets a copy of the typed
        // text. Comparing with Acceptable lets Intermediate and Invalid both count as not
        // acceptable.
        int pos = 0;
        QString text = typed;
        QCOMPARE(dialog.form()->email->validator()->validate(text, pos) == QValidator::Acceptable, acceptable);
    }

    // The sign-in could not be written: nothing is registered, the dialog stays.
    void failedStoreKeepsTheDialogOpen()
    {
        // A directory with the configuration file's name makes writing that file fail. The check
        // also catches a plain file already standing there, since mkpath() would then fail.
        QVERIFY(QDir().mkpath(QStringLiteral("Resources/Web_Voting_Config.xml")));
        QWidget parent;
        TallomirGoPage page(manager.get(), &parent);
        TallomirGOSettings dialog(manager.get(), settings.get(), nullptr, &page);
        // These values pass validateForm(), so the failure has to come from the saving step.
        fill(dialog.form(), {"new@b.edu", "new@b.edu", "pw2", "pw2", "Bo", "Moss", "12345", true});
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        MessageBoxAnswerer answerer;
        dialog.submitClicked();
        QCOMPARE(accepted.count(), 0);
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.seen().first().text, QStringLiteral("Tallomir GO settings not saved"));
        QString first, middle, last;
        // Still "Ann" and not "Bo": the failed save must keep the new data from reaching the
        // manager.
        manager->getInstructorName(first, middle, last);
        QCOMPARE(first, QStringLiteral("Ann"));
    }

    void managementDialogCancel()
    {
        QWidget parent;
        TallomirGoPage page(manager.get(), &parent);
        TallomirGOSettings dialog(manager.get(), settings.get(), nullptr, &page);
        AllCoursesTallomirGoSettings manage(settings.get(), manager.get(), &dialog);
        QCOMPARE(manage.windowTitle(), QStringLiteral("Manage Tallomir Courses"));
        // Each press is queued before its own exec(), which blocks until the button closes the
        // dialog. The second run reuses the same object, so its result has to replace the earlier
        // Rejected.
        pressWhenShown(QStringLiteral("Cancel"));
        QCOMPARE(manage.exec(), int(QDialog::Rejected));
        pressWhenShown(QStringLiteral("Disable Course(s)"));
        QCOMPARE(manage.exec(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestTallomirGODialogs)
#include "tst_tallomirgodialogs.moc"
