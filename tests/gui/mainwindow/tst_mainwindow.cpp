/*
 * Runs the main window on a real folder tree with real settings and actions, while small fakes
 * take the place of web voting, the registration prompt and the cloud source. Env holds these
 * objects; a test prepares course folders, stored settings and logs, then calls make(), since the
 * window reads them while it is built. Tests then act through the form, the window's methods or
 * controller signals, and compare widgets, settings and disk. Message boxes block their caller, so
 * a BoxAnswers object has to exist before the step that opens one.
 */
#include "control/controlfixture.h"
#include "control/controller.h"
#include "core/applicationrunning.h"
#include "core/tallomirvariables.h"
#include "gui/actions/actionlist.h"
#include "gui/mainwindow/coursemodel.h"
#include "gui/mainwindow/createcoursedialog.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/mainwindow/mainwindowform.h"
#include "gui/toolbar/idesignstyle.h"
#include "services/mainwindowpeers.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>
#include <QSplashScreen>
#include <QStatusBar>
#include <QtTest>

#include <memory>
#include <thread>

using namespace tallomir::test;

namespace {

// Answers modal message boxes in turn: each takes the next answer (a button
// text, or "Escape"); records what each box showed.
class BoxAnswers : public QObject
{
public:
    // Polling starts at once, and the ticks arrive through the event loop that a modal box runs.
    // Create the object just before the step under test; boxes opened earlier would use up its
    // answers.
    explicit BoxAnswers(QStringList answers) : answers(std::move(answers))
    {
        connect(&timer, &QTimer::timeout, this, [this] { poll(); });
        timer.start(5);
    }
    // Holds copies of what the box displayed, because the box itself may be gone when the test
    // looks at the record.
    struct Seen
    {
        // The text is the main text, a newline and the informative text; a box without informative
        // text therefore ends in a newline.
        QString title, text;
        QStringList buttons;
        QMessageBox::Icon icon;
    };
    // In order of appearance. Its size is the number of boxes answered, so 0 proves that no
    // question was asked.
    QList<Seen> seen;

private:
    // Handles at most one box per tick. A box that is not visible yet, or a modal window of
    // another kind, is left for a later tick.
    void poll()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        Seen s{box->windowTitle(), box->text() + QLatin1Char('\n') + box->informativeText(), {}, box->icon()};
        for (QAbstractButton *b : box->buttons())
            s.buttons << b->text();
        // Recorded before the click, since the click closes the box and lets the blocked caller
        // continue.
        seen << s;
        // When the script has run out the answer is "OK", so a closing information box needs no
        // entry: convertAll() gives one answer for two boxes.
        const QString answer = answers.isEmpty() ? QStringLiteral("OK") : answers.takeFirst();
        for (QAbstractButton *b : box->buttons()) {
            if (b->text() == answer) {
                b->click();
                return;
            }
        }
        // Reached when no button bears the answer's text. This is how the word "Escape" works, and
        // it keeps a mistyped answer from blocking the test for good.
        QTest::keyClick(box, Qt::Key_Escape);
    }
    QStringList answers;
    QTimer timer;
};

// Web voting under the test's control: it records the calls that load data or delete a course and
// otherwise gives fixed answers.
class FakeGo : public IWebVotingManager
{
public:
    // Setting this does not tell the window; the new value counts once the window asks again, for
    // example through updateGOState().
    bool enabled = false;
    bool deleteSucceeds = true;
    // Building the window or creating a course can add entries, so tests clear the list before the
    // step whose calls they compare.
    QStringList calls;
    bool isGOEnabled() override { return enabled; }
    void loadData() override { calls << QStringLiteral("loadData"); }
    void loadDataForOneCourse() override { calls << QStringLiteral("loadDataForOneCourse"); }
    bool deleteCourse(const QString &name) override
    {
        calls << QStringLiteral("deleteCourse ") + name;
        // A successful deletion also switches web voting off, while a failed one leaves it on.
        if (deleteSucceeds)
            enabled = false;
        return deleteSucceeds;
    }
    void getStoredUserInfo(std::string &, std::string &) override {}
    void getInstructorName(QString &, QString &, QString &) const override {}
    void getInstitution(QString &, QString &) const override {}
    bool getRegisteredForVellumetId(const QString &, QString &, QString &, QString &, QString &) override
    {
        return false;
    }
};

// Says yes to showing the registration and counts the questions, so a test can tell one question
// from two.
class FakePrompt : public IInstructorRegistrationPrompt
{
public:
    int asked = 0;
    bool isShowInstructorRegistration() override
    {
        ++asked;
        return true;
    }
};

// The cloud vote source; its course deletion can fail.
class FakeCloud : public controltest::FakeNetworkSource
{
public:
    FakeCloud() : FakeNetworkSource(TallomirInterface::Cloud) {}
    bool fail = false;
    bool askRequestDeleteVornCourse(const QString &id, QStringList &list, bool flag, ErrResp &err) override
    {
        // The base call comes first, so the request is on record even when it is about to fail;
        // deleteWithServices() looks for it in both cases.
        FakeNetworkSource::askRequestDeleteVornCourse(id, list, flag, err);
        // A failure is reported twice, in the error object and by the return value, so code that
        // reads either one sees it.
        if (fail)
            err.error = true;
        return !fail;
    }
};

// A small log in the older format: a heading line, a line of column names and one row of data. The
// conversion tests write it under several file names.
const QByteArray kLog = "Scoring, Performance = 1\n"
                        "Question,,,Q1|MC,Score,Final Answer Time,Number of Attempts,First Response,Time\n"
                        "#1234ABCD,,1,A,1,10:00:30,1,A,10:00:30\n";

// Gives the window a sheet with recognisable text, so that emptyClassesFolder() can tell that the
// style object's sheet was applied.
class SheetStyle : public IDesignStyle
{
public:
    SheetStyle() { mainWindowStyleSheet = QStringLiteral("#goEnabledToolButton:disabled { background: orange; }"); }
};

// Members are built in the order written, and later ones take paths or addresses from earlier
// ones: app needs work, settings needs variables, controller needs settings and actions. Keep that
// order when adding a member. The model stands before the window, so the window is destroyed
// first.
struct Env
{
    TempWorkFolder work;
    TallomirVariables variables{nullptr};
    TallomirSettings settings{&variables};
    // The user settings go to a file in the temporary tree, so a run neither reads nor changes the
    // settings of the person running it.
    QSettings app{work.filePath(QStringLiteral("user.ini")), QSettings::IniFormat};
    ActionList actions{&variables};
    Controller controller{&settings, nullptr, nullptr, nullptr, nullptr, &actions, nullptr};
    FakeGo go;
    SheetStyle style;
    // Null until make() is called, as is the window; ui() dereferences the window, so it needs
    // make() first.
    std::unique_ptr<CourseModel> model;
    std::unique_ptr<MainWindow> window;

    // Call this before make(): the window fills its course list from the folders it finds while it
    // is built.
    void courses(const QStringList &names)
    {
        for (const QString &n : names)
            work.makeCourse(n);
    }
    // The self-paced window is in the program unless a test takes it out.
    bool withSelfPaced = true;
    // Not shown by the tests. It makes the self-paced pointer non-null without holding the main
    // window back, as the visible widget in visibility() does.
    QWidget sppStandIn;
    // An explicit spp wins; otherwise sppStandIn is passed, or null when withSelfPaced was
    // cleared. Null turns the self-paced commands off, so the flag has to be set before this call.
    void make(bool withGo = false, QWidget *spp = nullptr, QSplashScreen *splash = nullptr)
    {
        if (!spp && withSelfPaced)
            spp = &sppStandIn;
        model = std::make_unique<CourseModel>(qobject_cast<QApplication *>(QCoreApplication::instance()));
        window = std::make_unique<MainWindow>(model.get(), &controller, withGo ? &go : nullptr, nullptr, &settings,
                                              nullptr, &app, nullptr, &actions, &style, &variables, splash, spp);
    }
    Ui_MainWindow *ui() const { return window->form(); }
    // Without a name this gives the Classes folder itself.
    QString classes(const QString &name = QString()) const { return work.filePath(QStringLiteral("Classes/") + name); }
    // Returns the rows as displayed, so with no courses it holds the hint and its blank padding
    // rows instead of names.
    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < ui()->courseListWidget->count(); ++i)
            out << ui()->courseListWidget->item(i)->text();
        return out;
    }
    // The listing is unsorted, so which folder comes first depends on the file system and has to
    // be looked up. Hidden folders are left out because QDir::Hidden is not asked for. With no
    // folders the result is an empty string.
    QString firstListed() const
    {
        return QDir(classes()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort).value(0);
    }
};

// Lists plain files whose names start with L. A folder such as L1309231103.raw in
// failureStopsTheRun() does not appear.
QStringList sessionFiles(const QString &course)
{
    return QDir(course + QStringLiteral("/SessionData")).entryList({QStringLiteral("L*")}, QDir::Files, QDir::Name);
}

// The file time can be set on an open file, hence the open(). A failed QVERIFY leaves just this
// helper: the test is marked as failed but its next lines still run.
void setAge(const QString &path, int secondsAgo)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime));
}

} // namespace

// Slots get fresh state from their own Env. Two things lie outside it: errorlog.txt in the current
// directory and the global applicationRunning flag. A test that uses either has to clear or
// restore it.
class TstMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void emptyClassesFolder()
    {
        Env env;
        env.make();
        auto *ui = env.ui();
        QVERIFY(env.window->hasNoCourses());
        QVERIFY(!env.window->isCourseSelected());
        QVERIFY(!ui->courseListWidget->isEnabled());
        // Seven rows with the hint in row 3, counted from 0. deleteTheOnlyCourse() expects the
        // hint in the same row once the last course is gone.
        QCOMPARE(env.listed(), (QStringList{"", "", "", "Create a new course to begin.", "", "", ""}));
        for (QAction *a : {ui->actionStart_Session, ui->actionResume_Session, ui->actionDelete_Course,
                           ui->actionStart_Self_Paced_Session, ui->actionOpen_Ledgrim})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        QVERIFY(!env.actions.action(CourseSettings)->isEnabled());
        QVERIFY(!env.actions.action(ActionKey::LoanClicker)->isEnabled());
        // isHidden() is asked because the window has not been shown: isVisible() would be false
        // for these widgets whatever the code did, while isHidden() tells whether they were hidden
        // on purpose.
        QVERIFY(ui->goEnabledLabel->isHidden() && ui->goEnabledToolButton->isHidden());
        QVERIFY(ui->baseConnectedLabel->isHidden() && ui->baseConnectedToolButton->isHidden());
        QCOMPARE(env.settings.getCurrentCoursePath(), QString());
        // Form and menus as built.
        QCOMPARE(env.window->size(), QSize(622, 393));
        QVERIFY(ui->sessionStatistics->isHidden());
        QVERIFY(!ui->actionStatistics->isVisible());
        QVERIFY(env.window->statusBar()->isHidden());
        const QList<QAction *> course = ui->menuCourse->actions();
        QCOMPARE(course.size(), 4);
        QCOMPARE(course.at(0), env.actions.action(CourseSettings));
        QCOMPARE(course.at(1), env.actions.action(ActionKey::LoanClicker));
        QVERIFY(course.at(2)->isSeparator());
        QCOMPARE(course.at(3), ui->actionDelete_Course);
        // This is the text after building. A language change gives "Delete Course" with a capital
        // C, as languageChange() checks.
        QCOMPARE(ui->actionDelete_Course->text(), QStringLiteral("Delete course"));
        QCOMPARE(ui->menuHelp->actions().last(), env.actions.action(About));
        // The tool buttons take their enabled state and click from these actions, so switching the
        // action is enough to switch the button.
        QCOMPARE(ui->sessionButton->defaultAction(), ui->actionStart_Session);
        QCOMPARE(ui->deleteCourse->defaultAction(), ui->actionDelete_Course);
        // Setting a default action also copies its text to the tool button, so the delete button's
        // text has to be cleared after that step.
        QVERIFY(ui->deleteCourse->text().isEmpty() && ui->courseSettings->text().isEmpty() &&
                ui->createCourse->text().isEmpty());
        QCOMPARE(env.window->windowTitle(),
                 env.variables.getEditionName() + QLatin1Char(' ') + env.variables.getDisplayVersion());
        QCOMPARE(env.window->styleSheet(), env.style.getMainWindowStyleSheet());
    }

    // The stored name is a QVariant because two cases must differ: an invalid one means the key is
    // absent, a valid empty one means the key holds an empty string.
    void startSelection_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QVariant>("last");    // invalid: key absent
        QTest::addColumn<QString>("expected"); // empty: the first listed folder
        QTest::newRow("exact match") << QStringList{"Biology", "Physics", "Chem"} << QVariant("Physics") << "Physics";
        // The stored "Biology" does not match the folder "biology", so the choice falls back to
        // the first listed folder.
        QTest::newRow("case differs") << QStringList{"biology", "Physics"} << QVariant("Biology") << "";
        QTest::newRow("empty value") << QStringList{"biology", "Physics"} << QVariant("") << "";
        QTest::newRow("no key") << QStringList{"biology", "Physics"} << QVariant() << "";
        QTest::newRow("hidden folder not a course") << QStringList{".newcourse-x", "Physics"} << QVariant() << "";
    }
    void startSelection()
    {
        QFETCH(QStringList, folders);
        QFETCH(QVariant, last);
        QFETCH(QString, expected);
        Env env;
        env.courses(folders);
        // Written before make(), since the window picks its first course while it is built.
        if (last.isValid())
            env.app.setValue(QStringLiteral("lastCourseUsed"), last);
        env.make();
        // Resolved at run time, because the first folder in an unsorted listing differs between
        // file systems.
        if (expected.isEmpty())
            expected = env.firstListed();
        QVERIFY(!expected.startsWith(QLatin1Char('.')));
        QVERIFY(!env.listed().contains(QStringLiteral(".newcourse-x")));
        QCOMPARE(env.ui()->courseListWidget->currentItem()->text(), expected);
        QCOMPARE(env.settings.getCurrentCoursePath(), QDir(env.classes()).absolutePath() + "/" + expected);
        QVERIFY(env.window->isCourseSelected());
        QVERIFY(env.ui()->courseListWidget->isEnabled());
        QVERIFY(!env.ui()->baseConnectedLabel->isHidden());
        QVERIFY(env.ui()->actionDelete_Course->isEnabled());
        // Without a base and web voting no session can start.
        QVERIFY(!env.ui()->actionStart_Session->isEnabled());
        if (!last.isValid() || !last.toString().isEmpty() || expected == env.firstListed()) {
            const QByteArray options = readAll(env.classes(QStringLiteral("Options.csv")));
            // Options.csv must name the course when no name was stored or the stored name was the
            // one selected. For the "case differs" and "empty value" rows nothing is asserted
            // about the file.
            if (!last.isValid() || last.toString() == expected)
                QVERIFY2(options.contains(expected.toUtf8()), options.constData());
        }
    }

    void getAction()
    {
        Env env;
        env.make();
        QCOMPARE(env.window->getAction(MainWindow::ActionStartNewSession), env.ui()->actionStart_Session);
        QCOMPARE(env.window->getAction(MainWindow::ActionCheckForUpdate), env.ui()->actionCheck_for_Updates);
        QCOMPARE(env.window->getAction(MainWindow::ActionOpenGradebook), env.ui()->actionOpen_Ledgrim);
        QCOMPARE(env.window->getAction(MainWindow::ActionStartSelfPacedSession),
                 env.ui()->actionStart_Self_Paced_Session);
        // An older log would spoil the count of 1 and the check on the first characters below.
        QFile::remove(QStringLiteral("errorlog.txt"));
        // A value for which getAction() has no action gives null and one log entry. The entry says
        // "Fatal", yet the call returns and the program goes on.
        QCOMPARE(env.window->getAction(static_cast<MainWindow::ActionMenu>(4)), nullptr);
        const QByteArray log = readAll(QStringLiteral("errorlog.txt"));
        QCOMPARE(log.count("getAction(ActionMenu)"), 1);
        QVERIFY(log.startsWith("Fatal: "));
    }

    // Without the self-paced window its three commands stay off whatever the
    // course and the base say, and say why.
    void selfPacedUnavailableWithoutItsWindow()
    {
        Env env;
        env.courses({QStringLiteral("Biology")});
        env.withSelfPaced = false;
        env.make();
        // The signal carries no state, so the number has to be in the controller before the signal
        // makes the window read it.
        env.controller.remoteBaseState = 2;
        emit env.controller.remoteBaseConnectedSignal();
        // With a course and a connected base, status 3 enables self-paced start in scanStatus().
        // The missing window is then what keeps it off here.
        QVERIFY(env.window->setProperty("scanStatus", 3u));
        QVERIFY(env.ui()->actionStart_Session->isEnabled());
        for (QAction *a : {env.ui()->actionStart_Self_Paced_Session, env.ui()->actionNew_Answer_Key,
                           env.ui()->actionOpen_Answer_Key}) {
            QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
            QCOMPARE(a->toolTip(), QStringLiteral("Not available in this version"));
            QVERIFY(!a->text().isEmpty());
        }
    }

    // In these rows status 3 lets a session start without a base but ties self-paced start to one.
    // With 4 and 5, self-paced start is on without a base and the settings are off. Without a
    // course the four commands stay off, even at status 3 with a base.
    void scanStatus_data()
    {
        QTest::addColumn<bool>("course");
        QTest::addColumn<bool>("base");
        QTest::addColumn<uint>("status");
        QTest::addColumn<bool>("start");
        QTest::addColumn<bool>("selfPaced");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<bool>("settingsOn");
        QTest::newRow("0 course") << true << true << 0u << false << false << true << true;
        QTest::newRow("1 no course") << false << true << 1u << false << false << false << false;
        QTest::newRow("3 course, no base") << true << false << 3u << true << false << true << true;
        QTest::newRow("3 course, base") << true << true << 3u << true << true << true << true;
        QTest::newRow("3 no course") << false << true << 3u << false << false << false << false;
        QTest::newRow("4 course, no base") << true << false << 4u << true << true << true << false;
        QTest::newRow("5 hidden, course") << true << false << 5u << true << true << true << false;
    }
    void scanStatus()
    {
        QFETCH(bool, course);
        QFETCH(bool, base);
        QFETCH(uint, status);
        QFETCH(bool, start);
        QFETCH(bool, selfPaced);
        QFETCH(bool, remove);
        QFETCH(bool, settingsOn);
        Env env;
        if (course)
            env.courses({QStringLiteral("Biology")});
        env.make();
        env.window->setScanStatus(2); // base states between: nothing changes
        env.controller.remoteBaseState = base ? 2 : 0;
        emit env.controller.remoteBaseConnectedSignal();
        QSignalSpy accepted(env.window.get(), &MainWindow::riskAccepted);
        // setProperty() returns true for a property declared with Q_PROPERTY and false for one
        // made up on the spot, so this also proves that the name is declared and writable.
        QVERIFY(env.window->setProperty("scanStatus", status));
        QCOMPARE(env.window->property("scanStatus").toUInt(), status);
        QCOMPARE(env.ui()->actionStart_Session->isEnabled(), start);
        QCOMPARE(env.ui()->actionStart_Self_Paced_Session->isEnabled(), selfPaced);
        QCOMPARE(env.ui()->actionDelete_Course->isEnabled(), remove);
        QCOMPARE(env.window->isSettingsEnabled(), settingsOn);
        QCOMPARE(accepted.count(), 0); // hidden window: no question
    }

    // Escape counts as accepting the risk, the same as "Ignore"; "Change Frequencies" is the
    // answer that refuses it.
    void frequencyConflict_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("accepted");
        QTest::addColumn<int>("refused");
        QTest::newRow("ignore") << "Ignore" << 1 << 0;
        QTest::newRow("escape") << "Escape" << 1 << 0;
        QTest::newRow("change") << "Change Frequencies" << 0 << 1;
    }
    void frequencyConflict()
    {
        QFETCH(QString, answer);
        QFETCH(int, accepted);
        QFETCH(int, refused);
        Env env;
        env.courses({QStringLiteral("Biology")});
        env.make();
        // The question depends on the window being shown: scanStatus() sets the same status on a
        // hidden window and gets no signal.
        env.window->show();
        QSignalSpy acceptedSpy(env.window.get(), &MainWindow::riskAccepted);
        QSignalSpy refusedSpy(env.window.get(), &MainWindow::riskRefused);
        // Created before setScanStatus(5), which does not return until the box is answered. The
        // signal counts can therefore be read straight after that call.
        BoxAnswers answers({answer});
        env.window->setScanStatus(5);
        QCOMPARE(acceptedSpy.count(), accepted);
        QCOMPARE(refusedSpy.count(), refused);
        QCOMPARE(answers.seen.size(), 1);
        QCOMPARE(answers.seen.first().text,
                 QStringLiteral("The frequencies you are using are in conflict with another nearby base.\n"
                                "Do you want to change them?"));
        QCOMPARE(answers.seen.first().icon, QMessageBox::Critical);
    }

    void returnKey()
    {
        Env env;
        env.courses({QStringLiteral("Biology")});
        env.make();
        env.window->show();
        // Keyboard focus cannot be relied on until the window system has exposed the window.
        QVERIFY(QTest::qWaitForWindowExposed(env.window.get()));
        // A disabled action does not fire, so starting must be permitted first; otherwise the 0
        // for the list below would prove nothing.
        env.window->setScanStatus(3);
        QSignalSpy started(env.ui()->actionStart_Session, &QAction::triggered);
        env.ui()->courseListWidget->setFocus();
        QTest::keyClick(env.ui()->courseListWidget, Qt::Key_Return);
        // Return in the course list must not start a session. The counts below add up: 0 for the
        // list, 1 after Return on the button, 2 after Enter.
        QCOMPARE(started.count(), 0);
        env.ui()->sessionButton->setFocus();
        QTest::keyClick(env.ui()->sessionButton, Qt::Key_Return);
        QCOMPARE(started.count(), 1);
        // The keypad's Enter has a key code of its own, so code that handles Key_Return alone
        // would miss it.
        QTest::keyClick(env.ui()->sessionButton, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(started.count(), 2);
    }

    void visibility()
    {
        Env env;
        QWidget progress;
        progress.show();
        FakePrompt prompt;
        // The progress widget goes in as the self-paced window. As long as it is visible the main
        // window refuses to appear.
        env.make(false, &progress);
        env.window->setInstructorRegistration(&prompt);
        QSignalSpy registration(env.window.get(), &MainWindow::showInstructorRegistration);
        // Setting the property succeeds although the window stays hidden: the request is accepted
        // and then held back, and the next line shows its effect.
        QVERIFY(env.window->setProperty("visible", true));
        QVERIFY(!env.window->isVisible()); // behind the self-paced progress window
        QCOMPARE(prompt.asked, 0);
        progress.hide();
        env.window->setVisible(true); // first show, no course selected
        QVERIFY(env.window->isVisible());
        env.window->setVisible(false);
        env.window->setVisible(true);
        // The spy has watched from before the refused attempt, so a count of 1 covers three
        // things: nothing on the refusal, one signal on the first real show, and none on the
        // repeat.
        QCOMPARE(registration.count(), 1);
        QCOMPARE(prompt.asked, 1);
    }

    // A base that is found but not yet connected reads the same as no base; the text changes at
    // state 2.
    void baseRow_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << "Please connect a base to enable clicker responses";
        QTest::newRow("found") << 1 << "Please connect a base to enable clicker responses";
        QTest::newRow("connected") << 2 << "Clicker responses enabled";
    }
    void baseRow()
    {
        QFETCH(int, state);
        QFETCH(QString, text);
        Env env;
        env.courses({QStringLiteral("Biology")});
        env.make();
        env.controller.remoteBaseState = state;
        // The "found" signal is sent for state 0 and state 2 as well, so the row has to follow the
        // state in the controller and not the name of the signal.
        emit env.controller.remoteBaseFoundSignal();
        QCOMPARE(env.ui()->baseConnectedLabel->text(), text);
        QCOMPARE(env.ui()->baseConnectedToolButton->isEnabled(), state == 2);
        QCOMPARE(env.ui()->actionStart_Self_Paced_Session->isEnabled(), state == 2);
    }

    void webRow()
    {
        Env env;
        env.courses({QStringLiteral("Biology")});
        env.go.enabled = true;
        env.make(true);
        // Whatever the mobile tab says at start, an update asks the manager.
        env.window->updateGOState();
        QVERIFY(env.window->isGOEnabled());
        QCOMPARE(env.ui()->goEnabledLabel->text(), QStringLiteral("Tallomir Vorn (mobile) enabled"));
        QVERIFY(env.ui()->goEnabledToolButton->isEnabled());
        QVERIFY(env.controller.webPollingEnabled);
        env.go.enabled = false;
        // Nothing in the settings has changed; the signal alone must make the window ask the
        // manager again and find web voting off.
        emit env.settings.settingsUpdatedSignal(true, false);
        QCOMPARE(env.ui()->goEnabledLabel->text(), QStringLiteral("Tallomir Vorn (mobile) disabled"));
        QVERIFY(!env.ui()->goEnabledToolButton->isEnabled());
        QVERIFY(!env.controller.webPollingEnabled);
    }

    // The web course list is asked once the window shows, not while it is
    // built, so a slow service cannot keep the window away; once a run.
    void webCourseListAfterTheShow()
    {
        // Follows the fetch through three stages: not during make(), not during setVisible(), but
        // from the event loop afterwards.
        Env env;
        env.courses({QStringLiteral("Biology")});
        env.settings.setMobileTab(true);
        // Web voting: the cloud service off.
        QVERIFY(clsGlobalSettingsXml::globalSettingsFileExists() ||
                clsGlobalSettingsXml::createDefaultGlobalSettingsXmlFile());
        // Rewriting a node needs the settings file, which is why the lines above create it when it
        // is missing. This comes before make(), so the window is built with the cloud service off.
        QVERIFY(clsGlobalSettingsXml::rewriteNodeValue(QStringLiteral("VORN"), QStringLiteral("enabled"),
                                                       QStringLiteral("false")));
        env.go.enabled = true;
        env.make(true);
        QCOMPARE(env.go.calls, QStringList());
        // Off until the list says otherwise.
        QVERIFY(!env.controller.webPollingEnabled);
        QVERIFY(!env.ui()->goEnabledToolButton->isEnabled());
        QCOMPARE(env.ui()->goEnabledLabel->text(), QStringLiteral("Tallomir Vorn (mobile) disabled"));
        env.window->setVisible(true);
        // Not inside the show: after it, with the window up.
        QCOMPARE(env.go.calls, QStringList());
        // QTRY_COMPARE runs the event loop while it waits, which is what lets the queued fetch
        // happen.
        QTRY_COMPARE(env.go.calls, QStringList{"loadData"});
        QVERIFY(env.controller.webPollingEnabled);
        QVERIFY(env.ui()->goEnabledToolButton->isEnabled());
        QCOMPARE(env.ui()->goEnabledLabel->text(), QStringLiteral("Tallomir Vorn (mobile) enabled"));
        env.window->setVisible(false);
        env.window->setVisible(true);
        // Long enough for a queued fetch to have run: the next show asks nothing.
        QTest::qWait(100);
        // Still one entry after the second show, so the fetch is not repeated.
        QCOMPARE(env.go.calls, QStringList{"loadData"});
    }

    // One source is enough for a session: a ready base, web voting, or the cloud together with its
    // base. The cloud alone is not. Web and cloud do not help self-paced start, which is on in the
    // "ready" row and off in the rest.
    void sessionStartRule_data()
    {
        QTest::addColumn<uint>("status");
        QTest::addColumn<bool>("web");
        QTest::addColumn<bool>("cloud");
        QTest::addColumn<bool>("cloudBase");
        QTest::addColumn<bool>("start");
        QTest::addColumn<bool>("selfPaced");
        QTest::newRow("ready") << 3u << false << false << false << true << true;
        QTest::newRow("web only") << 0u << true << false << false << true << false;
        QTest::newRow("cloud without its base") << 0u << false << true << false << false << false;
        QTest::newRow("cloud with its base") << 0u << false << true << true << true << false;
        QTest::newRow("nothing") << 0u << false << false << false << false << false;
    }
    void sessionStartRule()
    {
        QFETCH(uint, status);
        QFETCH(bool, web);
        QFETCH(bool, cloud);
        QFETCH(bool, cloudBase);
        QFETCH(bool, start);
        QFETCH(bool, selfPaced);
        Env env;
        env.courses({QStringLiteral("Biology")});
        env.make(true);
        env.settings.setMobileTab(true);
        if (cloudBase) {
            // As with the remote base, the state is stored first and the signal then makes the
            // window look at it.
            env.controller.vornBaseState = 2;
            emit env.controller.vornBaseConnectedSignal();
        }
        if (cloud)
            env.window->updateVornEnabledIndicator(true, 0);
        // Changed after the window was built, so updateGOState() is needed for the window to
        // notice it.
        env.go.enabled = web;
        if (web)
            env.window->updateGOState();
        env.window->setScanStatus(status);
        env.window->setCourseSelected(true);
        QCOMPARE(env.ui()->actionStart_Session->isEnabled(), start);
        QCOMPARE(env.ui()->actionResume_Session->isEnabled(), start);
        QCOMPARE(env.ui()->actionStart_Self_Paced_Session->isEnabled(), selfPaced);
    }

    void welcomeLine_data()
    {
        QTest::addColumn<QStringList>("details"); // email, first, last, institution
        QTest::addColumn<QString>("line");        // empty: unchanged
        QTest::newRow("first name") << QStringList{"a@b.c", "Ann", "Lee", "Uni"} << "Welcome, Ann";
        QTest::newRow("blank first name") << QStringList{"a@b.c", "   ", "Lee", "Uni"} << "Welcome, Lee";
        QTest::newRow("no names") << QStringList{"a@b.c", "", " ", "Uni"} << "Welcome, a@b.c";
        QTest::newRow("no e-mail") << QStringList{" ", "Ann", "Lee", "Uni"} << "";
        QTest::newRow("blank institution") << QStringList{"a@b.c", "Ann", "Lee", "  "} << "";
        QTest::newRow("markup shown as text") << QStringList{"a@b.c", "<b>A</b>", "", "Uni"} << "Welcome, <b>A</b>";
    }
    void welcomeLine()
    {
        QFETCH(QStringList, details);
        QFETCH(QString, line);
        Env env;
        env.make();
        env.window->setInstructorDetails(details[0], details[1], details[2], details[3], QStringLiteral("7"));
        QCOMPARE(env.ui()->nameLabel->text(), line);
        // With the automatic format, "<b>A</b>" would be rendered in bold; plain text shows the
        // typed characters.
        QCOMPARE(env.ui()->nameLabel->textFormat(), Qt::PlainText);
    }

    void longWelcomeIsElided()
    {
        Env env;
        env.make();
        // 300 wide letters cannot fit, so the label has to shorten the line.
        const QString name(300, QLatin1Char('W'));
        env.window->setInstructorDetails(QStringLiteral("a@b.c"), name, QString(), QStringLiteral("Uni"), QString());
        const QString shown = env.ui()->nameLabel->text();
        QVERIFY(shown.startsWith(QStringLiteral("Welcome, W")));
        QVERIFY(shown.endsWith(QChar(0x2026)));
        // The limit of 202 pixels applies to the whole line, including "Welcome, " and the
        // ellipsis. The full name survives in getWelcomeName(), so the shortening affects the
        // display and not the stored value.
        QVERIFY(env.ui()->nameLabel->fontMetrics().horizontalAdvance(shown) <= 202);
        QCOMPARE(env.window->getWelcomeName(), name);
    }

    void languageChange()
    {
        Env env;
        env.courses({QStringLiteral("Biology")});
        env.withSelfPaced = false;
        env.make();
        env.controller.remoteBaseState = 2;
        emit env.controller.remoteBaseConnectedSignal();
        env.window->setInstructorDetails(QStringLiteral("a@b.c"), QStringLiteral("Ann"), QString(),
                                         QStringLiteral("Uni"), QString());
        QCOMPARE(env.ui()->actionDelete_Course->text(), QStringLiteral("Delete course"));
        // Emptied on purpose: a correct title afterwards can then come from nowhere but the
        // handling of the event.
        env.window->setWindowTitle(QString());
        QEvent change(QEvent::LanguageChange);
        // sendEvent() delivers at once and returns after the handler, so the checks need no
        // waiting.
        QApplication::sendEvent(env.window.get(), &change);
        QCOMPARE(env.ui()->actionDelete_Course->text(), QStringLiteral("Delete Course"));
        QCOMPARE(env.window->windowTitle(),
                 env.variables.getEditionName() + QLatin1Char(' ') + env.variables.getDisplayVersion());
        // Retranslating a form sets its texts afresh, so the icon buttons have to be cleared again
        // and the status rows filled from the current state. The base row must still say
        // "enabled", because the state is still 2.
        QVERIFY(env.ui()->createCourse->text().isEmpty());
        QVERIFY(env.ui()->deleteCourse->text().isEmpty());
        QVERIFY(env.ui()->courseSettings->text().isEmpty());
        QCOMPARE(env.ui()->baseConnectedLabel->text(), QStringLiteral("Clicker responses enabled"));
        QCOMPARE(env.ui()->goEnabledLabel->text(), QStringLiteral("Tallomir Vorn (mobile) disabled"));
        // The greeting for Ann was set before the event and is not restored after it.
        QVERIFY(env.ui()->nameLabel->text().isEmpty());
    }

    // A second thread waits for the end of the program as a background worker would; closing the
    // window has to clear the flag and wake it.
    void closeQuitsAndWakesTheWatcher()
    {
        Env env;
        env.make();
        QSignalSpy quit(env.actions.action(Quit), &QAction::triggered);
        std::atomic<bool> waiting{false};
        bool woken = false;
        std::thread watcher([&] {
            QMutexLocker lock(&applicationRunningMutex);
            // Set while the mutex is held. The mutex is released inside wait(), so code that takes
            // it to clear the flag cannot slip in between the check of the flag and the start of
            // the wait.
            waiting = true;
            // A condition may wake without cause, so the flag is tested again after a wake-up. The
            // limit of 60000 ms lets the thread end even if no wake-up comes.
            while (applicationRunning) {
                if (!applicationRunningCondition.wait(&applicationRunningMutex, 60000))
                    return; // timed out: never woken
            }
            woken = true;
        });
        while (!waiting)
            std::this_thread::yield();
        env.window->show();
        QVERIFY(env.window->close());
        // The plain bool woken is written by the other thread; join() makes it valid to read here.
        watcher.join();
        QVERIFY(woken);
        QVERIFY(!applicationRunning);
        QCOMPARE(quit.count(), 1);
        // The flag is global and outlives this Env, so it is put back for the tests that follow.
        applicationRunning = true;
    }

    // ---- Older logs -------------------------------------------------------------

    void noLogsNoPrompt()
    {
        Env env;
        env.courses({QStringLiteral("Biology"), QStringLiteral("Chem")});
        // A log that exists just as .xml is in the newer format and must not bring up the
        // question.
        writeAll(env.classes(QStringLiteral("Chem/SessionData/L1309231102.xml")), "<ssn/>");
        BoxAnswers answers({});
        env.make();
        env.window->courseChanged(QStringLiteral("Chem"));
        env.window->courseChanged(QStringLiteral("Biology"));
        QCOMPARE(answers.seen.size(), 0);
    }

    void stopAndCloseKeepsTheLogs()
    {
        Env env;
        env.courses({QStringLiteral("Biology"), QStringLiteral("Chem")});
        // Biology has the old logs, so Chem is made the starting course. Otherwise the question
        // would appear inside make(), before there is a BoxAnswers to reply.
        env.app.setValue(QStringLiteral("lastCourseUsed"), QStringLiteral("Chem"));
        const QString logs = env.classes(QStringLiteral("Biology/SessionData/"));
        writeAll(logs + "L1309231102.csv", kLog);
        writeAll(logs + "L1309231103.csv", kLog);
        env.make();
        BoxAnswers answers({QStringLiteral("Stop and Close"), QStringLiteral("Escape")});
        env.window->courseChanged(QStringLiteral("Biology"));
        // Choosing the same course again asks again, because "Stop and Close" converted nothing.
        // The second box is left with Escape, which must keep the logs too.
        env.window->courseChanged(QStringLiteral("Biology"));
        QCOMPARE(answers.seen.size(), 2);
        QCOMPARE(answers.seen.first().title,
                 env.variables.getEditionName() + QLatin1Char(' ') + env.variables.getDisplayVersion());
        QCOMPARE(answers.seen.first().buttons, (QStringList{"Convert Files", "Stop and Close"}));
        QCOMPARE(answers.seen.first().icon, QMessageBox::Question);
        QVERIFY(answers.seen.first().text.startsWith(
            QStringLiteral("You are using data from an older version of Tallomir.")));
        QCOMPARE(sessionFiles(env.classes(QStringLiteral("Biology"))),
                 (QStringList{"L1309231102.csv", "L1309231103.csv"}));
        // Declining the conversion does not undo the choice of course.
        QCOMPARE(env.settings.getCourseName(), QStringLiteral("Biology"));
    }

    void promptAtStartClosesTheSplash()
    {
        Env env;
        env.courses({QStringLiteral("Biology")});
        writeAll(env.classes(QStringLiteral("Biology/SessionData/L1309231102.csv")), kLog);
        QPixmap picture(40, 20);
        picture.fill(Qt::white);
        QSplashScreen splash(picture);
        splash.show();
        // Here the answers must exist before make(): Biology is the one course, gets selected
        // during the build, and its log raises the question there.
        BoxAnswers answers({QStringLiteral("Stop and Close")});
        env.make(false, nullptr, &splash);
        QCOMPARE(answers.seen.size(), 1);
        // The splash has to make way for the question, even though the window is still being
        // built.
        QVERIFY(!splash.isVisible());
        QVERIFY(QFileInfo::exists(env.classes(QStringLiteral("Biology/SessionData/L1309231102.csv"))));
    }

    void convertAll()
    {
        Env env;
        env.courses({QStringLiteral("Biology"), QStringLiteral("Chem")});
        env.app.setValue(QStringLiteral("lastCourseUsed"), QStringLiteral("Chem"));
        const QString logs = env.classes(QStringLiteral("Biology/SessionData/"));
        writeAll(logs + "L1309231102.csv", kLog);
        // The extension is in capitals on purpose; such a log must be found and converted like the
        // others.
        writeAll(logs + "L1309231103.CSV", kLog);
        // Already converted earlier and perhaps edited since: kept as it is.
        writeAll(logs + "L1309231104.csv", kLog);
        writeAll(logs + "L1309231104.xml", "edited");
        env.make();
        // One answer for two boxes: the result box takes the default "OK".
        BoxAnswers answers({QStringLiteral("Convert Files")});
        env.window->courseChanged(QStringLiteral("Biology"));
        QCOMPARE(answers.seen.size(), 2);
        const BoxAnswers::Seen &result = answers.seen.at(1);
        QVERIFY2(result.text.startsWith(QStringLiteral("Your data has been converted successfully.")),
                 qPrintable(result.text));
        QVERIFY(result.text.contains(QStringLiteral("L1309231104.csv")));
        QCOMPARE(result.buttons, QStringList{"OK"});
        QCOMPARE(result.icon, QMessageBox::Information);
        // A converted log leaves three files: .bak, .raw and .xml. L1309231104 already had its
        // .xml, so its .csv just becomes .bak and no .raw is made.
        QCOMPARE(sessionFiles(env.classes(QStringLiteral("Biology"))),
                 (QStringList{"L1309231102.bak", "L1309231102.raw", "L1309231102.xml", "L1309231103.bak",
                              "L1309231103.raw", "L1309231103.xml", "L1309231104.bak", "L1309231104.xml"}));
        QCOMPARE(readAll(logs + "L1309231104.xml"), QByteArray("edited"));
        // The .bak file is the old log byte for byte.
        QCOMPARE(readAll(logs + "L1309231103.bak"), kLog);
    }

    void failureStopsTheRun()
    {
        Env env;
        env.courses({QStringLiteral("Biology"), QStringLiteral("Chem")});
        env.app.setValue(QStringLiteral("lastCourseUsed"), QStringLiteral("Chem"));
        const QString logs = env.classes(QStringLiteral("Biology/SessionData/"));
        // Newest first: ...02, then ...03 (fails: its copy cannot be written), then ...04.
        writeAll(logs + "L1309231102.csv", kLog);
        writeAll(logs + "L1309231103.csv", kLog);
        writeAll(logs + "L1309231104.csv", kLog);
        // Fixes the order of the run through the modification times: 10 seconds old comes first,
        // then 20, then 30.
        setAge(logs + "L1309231102.csv", 10);
        setAge(logs + "L1309231103.csv", 20);
        setAge(logs + "L1309231104.csv", 30);
        // A folder under the name of the copy makes writing that file fail on the second log.
        QVERIFY(QDir(logs).mkdir(QStringLiteral("L1309231103.raw")));
        env.make();
        BoxAnswers answers({QStringLiteral("Convert Files")});
        env.window->courseChanged(QStringLiteral("Biology"));
        QCOMPARE(answers.seen.size(), 2);
        const QString text = answers.seen.at(1).text;
        QVERIFY2(text.startsWith(QStringLiteral("Your data conversion was not successful.")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("<a href='https://www.brantova.invalid/Response-Technology-Support'>"
                                             "www.brantova.invalid</a>")));
        QVERIFY(QFileInfo::exists(logs + "L1309231102.xml"));
        // The run stops at the failure, so the third log was not started.
        QVERIFY(!QFileInfo::exists(logs + "L1309231104.xml"));
        // The first log was converted, yet its .csv is still there and no .bak exists. The old
        // logs are thus renamed only after the whole run has succeeded, and a failed run can be
        // repeated.
        for (const char *log : {"L1309231102.csv", "L1309231103.csv", "L1309231104.csv"})
            QVERIFY(QFileInfo::exists(logs + log));
        QVERIFY(sessionFiles(env.classes(QStringLiteral("Biology"))).filter(QStringLiteral(".bak")).isEmpty());
    }

    // ---- Creation, selection, rename, deletion --------------------------------

    void createFirstCourse()
    {
        Env env;
        FakeGo &go = env.go;
        env.make(true);
        // The click below blocks in the dialog, so the input is queued first and runs in the
        // dialog's event loop.
        QTimer::singleShot(0, [&] {
            auto *dialog = env.window->getCreateCourseDialog();
            dialog->findChild<QLineEdit *>()->setText(QStringLiteral(" Chem 101 "));
            QMetaObject::invokeMethod(dialog, "createButtonClicked");
        });
        env.ui()->createCourse->click();
        QVERIFY(!env.window->hasNoCourses());
        QVERIFY(env.ui()->courseListWidget->isEnabled());
        // The hint and its blank rows are gone, and the name is stored without the spaces typed
        // around it.
        QCOMPARE(env.listed(), QStringList{"Chem 101"});
        QCOMPARE(env.ui()->courseListWidget->currentItem()->text(), QStringLiteral("Chem 101"));
        QCOMPARE(env.settings.getCourseName(), QStringLiteral("Chem 101"));
        QCOMPARE(env.app.value(QStringLiteral("lastCourseUsed")).toString(), QStringLiteral("Chem 101"));
        QVERIFY(readAll(env.classes(QStringLiteral("Options.csv"))).contains("Chem 101"));
        QCOMPARE(env.window->getCourseNames(), QStringList{"Chem 101"});
        QVERIFY(env.ui()->actionDelete_Course->isEnabled());
        QVERIFY(env.actions.action(CourseSettings)->isEnabled());
        QVERIFY(go.calls.contains(QStringLiteral("loadData")));
        QStringList folders, names, ids;
        QVERIFY(env.window->getCourseListSettings(folders, names, ids));
        QCOMPARE(folders, QStringList{"Chem 101"});
    }

    void changeThroughTheList()
    {
        Env env;
        env.courses({QStringLiteral("Biology"), QStringLiteral("Chem")});
        env.app.setValue(QStringLiteral("lastCourseUsed"), QStringLiteral("Chem"));
        env.make(true);
        auto *list = env.ui()->courseListWidget;
        QListWidgetItem *bio = list->findItems(QStringLiteral("Biology"), Qt::MatchExactly).first();
        // Drops what the start has logged, so the list below holds the calls caused by this change
        // of course alone.
        env.go.calls.clear();
        list->setCurrentItem(bio);
        QCOMPARE(env.settings.getCourseName(), QStringLiteral("Biology"));
        QCOMPARE(env.app.value(QStringLiteral("lastCourseUsed")).toString(), QStringLiteral("Biology"));
        QCOMPARE(env.go.calls, QStringList{"loadDataForOneCourse"});
        // If the list were left with its signals blocked, later clicks on a course would go
        // unnoticed.
        QVERIFY(!list->signalsBlocked());
        QVERIFY(env.actions.action(CourseSettings)->isEnabled());
        QVERIFY(env.ui()->menuSelf_Paced->isEnabled());
        // A wait cursor set during the change must be taken off again, or it would cover the whole
        // application.
        QVERIFY(QApplication::overrideCursor() == nullptr);
        // The item already current: nothing happens.
        env.go.calls.clear();
        env.window->courseChanged(bio, nullptr);
        QCOMPARE(env.go.calls, QStringList());
        // An empty name is ignored and does not clear the selection.
        env.window->courseChanged(QString());
        QCOMPARE(env.go.calls, QStringList());
    }

    // -2 means the name is taken, -1 that it is not acceptable as a folder name. The two-byte row
    // has 128 letters but 256 bytes, one over the limit.
    void renameRefusals_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<int>("result");
        QTest::newRow("taken") << "Chem" << -2;
        QTest::newRow("blank") << "  " << -1;
        QTest::newRow("slash") << "a/b" << -1;
        QTest::newRow("dot dot") << ".." << -1;
        QTest::newRow("dot") << "Bio.2" << -1;
        QTest::newRow("256 characters") << QString(256, QLatin1Char('b')) << -1;
        QTest::newRow("256 bytes") << QString(128, QChar(0x00e9)) << -1;
        // Unlike the create dialog, which trims the name, a rename refuses outer spaces.
        QTest::newRow("spaces around") << " Bio " << -1;
        QTest::newRow("backslash") << "Bio\\2" << -1;
        QTest::newRow("tab") << "Bio\t2" << -1;
        QTest::newRow("delete character") << QStringLiteral("Bio\x7f") << -1;
    }
    void renameRefusals()
    {
        QFETCH(QString, newName);
        QFETCH(int, result);
        Env env;
        env.courses({QStringLiteral("Biology"), QStringLiteral("Chem")});
        env.app.setValue(QStringLiteral("lastCourseUsed"), QStringLiteral("Biology"));
        env.make();
        const QStringList before = QDir(env.classes()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QCOMPARE(env.window->safeRename(QStringLiteral("Biology"), newName), result);
        // The listing is the same as before, so a refusal leaves no half-done rename behind.
        QCOMPARE(QDir(env.classes()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QCOMPARE(env.settings.getCourseName(), QStringLiteral("Biology"));
    }

    void renameOtherName()
    {
        Env env;
        env.courses({QStringLiteral("Biology"), QStringLiteral("Physics")});
        env.app.setValue(QStringLiteral("lastCourseUsed"), QStringLiteral("Biology"));
        env.make();
        const int row = env.ui()->courseListWidget->currentRow();
        // A rename has two steps. safeRename() moves the folder and points the settings at it;
        // renameCourseInCourseList() then updates the list and the stored last course.
        QCOMPARE(env.window->safeRename(QStringLiteral("Biology"), QStringLiteral("Chemistry")), 0);
        QVERIFY(QFileInfo(env.classes(QStringLiteral("Chemistry"))).isDir());
        QVERIFY(!QFileInfo::exists(env.classes(QStringLiteral("Biology"))));
        QCOMPARE(env.settings.getCourseName(), QStringLiteral("Chemistry"));
        QCOMPARE(env.window->renameCourseInCourseList(QStringLiteral("Biology"), QStringLiteral("Chemistry")), 0);
        // The entry is changed in place, so the selection stays on the same row.
        QCOMPARE(env.ui()->courseListWidget->currentRow(), row);
        QCOMPARE(env.ui()->courseListWidget->currentItem()->text(), QStringLiteral("Chemistry"));
        QCOMPARE(env.app.value(QStringLiteral("lastCourseUsed")).toString(), QStringLiteral("Chemistry"));
        QVERIFY(!env.window->getCourseNames().contains(QStringLiteral("Biology")));
        QCOMPARE(env.window->getCourseNames().count(QStringLiteral("Chemistry")), 1);
    }

    void renameCaseOnly()
    {
        Env env;
        // The second course occupies a name that a change of letter case might use on the way; it
        // must be neither overwritten nor renamed.
        env.courses({QStringLiteral("biology"), QStringLiteral("temp_(1)")});
        env.app.setValue(QStringLiteral("lastCourseUsed"), QStringLiteral("biology"));
        env.make();
        writeAll(env.classes(QStringLiteral("biology/roster.txt")), "x");
        // Where the file system ignores letter case, the new name already seems to exist. The
        // result must still be 0 and not the -2 for a taken name.
        QCOMPARE(env.window->safeRename(QStringLiteral("biology"), QStringLiteral("Biology")), 0);
        QCOMPARE(readAll(env.classes(QStringLiteral("Biology/roster.txt"))), QByteArray("x"));
        const QStringList after = QDir(env.classes()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        QCOMPARE(after, (QStringList{"Biology", "temp_(1)"})); // the taken temporary name was left alone
        QCOMPARE(env.window->renameCourseInCourseList(QStringLiteral("biology"), QStringLiteral("Biology")), 0);
        QCOMPARE(env.settings.getCourseName(), QStringLiteral("Biology"));
        QCOMPARE(env.ui()->courseListWidget->currentItem()->text(), QStringLiteral("Biology"));
    }

    void renameCaseOnlyOntoAnotherCourse()
    {
        Env env;
        env.courses({QStringLiteral("biology"), QStringLiteral("Biology")});
        // On a file system that ignores case the two names share one folder, so the clash cannot
        // be set up there.
        if (QDir(env.classes()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() != 2)
            QSKIP("the file system ignores letter case");
        env.app.setValue(QStringLiteral("lastCourseUsed"), QStringLiteral("biology"));
        env.make();
        // Here "Biology" really is another course, so a change of case alone must not be taken as
        // proof that the target is the same folder.
        QCOMPARE(env.window->safeRename(QStringLiteral("biology"), QStringLiteral("Biology")), -2);
        QCOMPARE(QDir(env.classes()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{"Biology", "biology"}));
    }

    void renameKeepsDuplicatesOut()
    {
        Env env;
        env.courses({QStringLiteral("Bio")});
        env.make();
        // A name listed twice loses both entries.
        env.window->renameCourseInCourseList(QStringLiteral("Bio"), QStringLiteral("Bio"));
        QCOMPARE(env.window->getCourseNames(), QStringList{"Bio"});
    }

    // Escape must act like "Cancel", so that closing the box cannot delete a course.
    void deleteAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("cancel") << "Cancel";
        QTest::newRow("escape") << "Escape";
    }
    void deleteAnswers()
    {
        QFETCH(QString, answer);
        Env env;
        env.courses({QStringLiteral("Biology")});
        env.make();
        BoxAnswers answers({answer});
        // trigger() returns after the box is answered, so the record can be read on the next line.
        env.ui()->actionDelete_Course->trigger();
        QCOMPARE(answers.seen.size(), 1);
        QCOMPARE(answers.seen.first().title, QStringLiteral("Delete Course"));
        QCOMPARE(answers.seen.first().text,
                 QStringLiteral("Are you sure you want to delete Biology?\nAll student data for this course will "
                                "be deleted if you delete the course.\n"));
        QCOMPARE(answers.seen.first().buttons, (QStringList{"Delete Course", "Cancel"}));
        QVERIFY(QFileInfo(env.classes(QStringLiteral("Biology"))).isDir());
        QCOMPARE(env.listed(), QStringList{"Biology"});
    }

    void deleteTheOnlyCourse()
    {
        Env env;
        env.courses({QStringLiteral("Biology")});
        const QString trash = env.work.filePath(QStringLiteral("Resources/DeletedCourses/"));
        // Two deleted courses of that name are already in the trash, so the next free name is
        // Biology_2; the older ones must not be overwritten.
        QDir().mkpath(trash + "Biology");
        QDir().mkpath(trash + "Biology_1");
        env.app.setValue(QStringLiteral("lastCourseUsed"), QStringLiteral("Biology"));
        env.make();
        BoxAnswers answers({QStringLiteral("Delete Course")});
        env.ui()->actionDelete_Course->trigger();
        QVERIFY(QFileInfo(trash + "Biology_2").isDir());
        QVERIFY(!QFileInfo::exists(env.classes(QStringLiteral("Biology"))));
        QVERIFY(env.window->hasNoCourses());
        QVERIFY(!env.window->isCourseSelected());
        QCOMPARE(env.listed().value(3), QStringLiteral("Create a new course to begin."));
        QVERIFY(!env.ui()->courseListWidget->isEnabled());
        QVERIFY(!env.ui()->actionDelete_Course->isEnabled());
        QVERIFY(!env.ui()->actionStart_Session->isEnabled());
        // The key is removed, not emptied, so the next start finds no stored name.
        QVERIFY(!env.app.contains(QStringLiteral("lastCourseUsed")));
        QCOMPARE(readAll(env.classes(QStringLiteral("Options.csv"))), QByteArray());
        QCOMPARE(env.window->getCourseNames(), QStringList());
        // The settings no longer name the deleted course, so nothing writes into it.
        QVERIFY(env.settings.getCurrentCoursePath().isEmpty());
        QVERIFY(env.settings.getCourseName().isEmpty());
        // With no current course there is nowhere to save. A stale path here could create the
        // deleted folder again, which the next line rules out.
        QVERIFY(!env.settings.saveToDisk());
        QVERIFY(!QFileInfo::exists(env.classes(QStringLiteral("Biology"))));
        // Deleting again does nothing.
        BoxAnswers none({});
        env.window->deleteCourse();
        QCOMPARE(none.seen.size(), 0);
    }

    void deleteMiddleCourse()
    {
        Env env;
        env.courses({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        env.make();
        // The order comes from the file system, so the test reads it instead of assuming A, B, C.
        const QStringList order = env.listed();
        env.ui()->courseListWidget->setCurrentRow(1);
        const QString middle = order.at(1);
        QCOMPARE(env.settings.getCourseName(), middle);
        BoxAnswers answers({QStringLiteral("Delete Course")});
        env.window->deleteCourse();
        QCOMPARE(env.listed(), (QStringList{order.at(0), order.at(2)}));
        // The following course takes over: if the list reads A, B, C and B is deleted, C becomes
        // current.
        QCOMPARE(env.settings.getCourseName(), order.at(2));
        QCOMPARE(env.ui()->courseListWidget->currentItem()->text(), order.at(2));
        QCOMPARE(env.app.value(QStringLiteral("lastCourseUsed")).toString(), order.at(2));
        QVERIFY(!env.window->getCourseNames().contains(middle));
        QVERIFY(QFileInfo(env.work.filePath(QStringLiteral("Resources/DeletedCourses/")) + middle).isDir());
    }

    // Deletion asks the cloud first, then web voting, and moves the folder last. If the cloud
    // fails, the course keeps its id and web voting is not asked. If web voting fails, the cloud
    // part is already done, so the id is cleared although the course stays.
    void deleteWithServices_data()
    {
        QTest::addColumn<bool>("cloudFails");
        QTest::addColumn<bool>("webFails");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QString>("courseIdAfter");
        QTest::addColumn<QString>("message");
        QTest::newRow("both succeed") << false << false << true << ""
                                      << "";
        QTest::newRow("cloud fails") << true << false << false << "c-42"
                                     << "The course cannot be deleted from Tallomir because Tallomir cannot "
                                        "communicate with VORN.";
        QTest::newRow("web fails") << false << true << false << ""
                                   << "Unable to Delete Course\nCourse could not be deleted because Tallomir GO "
                                      "could not be disabled.";
    }
    void deleteWithServices()
    {
        QFETCH(bool, cloudFails);
        QFETCH(bool, webFails);
        QFETCH(bool, deleted);
        QFETCH(QString, courseIdAfter);
        QFETCH(QString, message);
        Env env;
        env.courses({QStringLiteral("Biology"), QStringLiteral("Chem")});
        env.app.setValue(QStringLiteral("lastCourseUsed"), QStringLiteral("Biology"));
        FakeCloud cloud;
        cloud.fail = cloudFails;
        env.controller.addBaseInterface(&cloud);
        env.go.enabled = true;
        env.go.deleteSucceeds = !webFails;
        env.make(true);
        env.settings.setCourseId(QStringLiteral("c-42"));
        // Saved to disk so that config.csv holds the id; the check for "c-42" in that file further
        // down would otherwise prove nothing.
        QVERIFY(env.settings.saveToDisk());
        env.go.calls.clear();
        BoxAnswers answers({QStringLiteral("Delete Course")});
        env.window->deleteCourse();
        QVERIFY(cloud.calls.contains(QStringLiteral("askRequestDeleteVornCourse c-42")));
        // Web voting is asked exactly when the cloud part succeeded.
        QCOMPARE(env.go.calls.contains(QStringLiteral("deleteCourse Biology")), !cloudFails);
        QCOMPARE(QFileInfo::exists(env.classes(QStringLiteral("Biology"))), !deleted);
        if (!message.isEmpty()) {
            QCOMPARE(answers.seen.size(), 2);
            QVERIFY2(answers.seen.at(1).text.startsWith(message), qPrintable(answers.seen.at(1).text));
            QCOMPARE(answers.seen.at(1).icon, QMessageBox::Warning);
            QCOMPARE(env.listed().size(), 2);
            const QByteArray config = readAll(env.classes(QStringLiteral("Biology/SessionData/config.csv")));
            // Disk and memory must agree: after a cloud failure both hold "c-42", after a web
            // failure neither does.
            QCOMPARE(config.contains("c-42"), !courseIdAfter.isEmpty());
            QCOMPARE(env.settings.getCourseId(), courseIdAfter);
        } else {
            QCOMPARE(env.listed(), QStringList{"Chem"});
        }
    }

    void trashMoveFailureEndsTheProgram()
    {
        Env env;
        env.courses({QStringLiteral("Biology")});
        env.make();
        // A file where the trash folder should be: the move cannot succeed.
        const QString trash = env.work.filePath(QStringLiteral("Resources/DeletedCourses"));
        QDir(trash).removeRecursively();
        // A plain file in place of the trash folder means that no folder can be made below it.
        QVERIFY(writeAll(trash, "not a folder"));
        FatalExitCatcher catcher;
        // The first answer confirms the deletion; the second closes the error box, which otherwise
        // holds up the call before the program ends.
        BoxAnswers answers({QStringLiteral("Delete Course"), QStringLiteral("OK")});
        TM_EXPECT_FATAL_EXIT(env.window->deleteCourse(), -1);
        QCOMPARE(answers.seen.size(), 2);
        QVERIFY(answers.seen.at(1).text.contains(
            QStringLiteral("Unable to delete (move to internal trash) course folder.")));
        // The failed move leaves the course folder where it was, so the course's data stays in
        // place.
        QVERIFY(QFileInfo(env.classes(QStringLiteral("Biology"))).isDir());
    }
};

QTEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
