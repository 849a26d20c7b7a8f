// The main window's resume command over the real session parser, its web
// pages, about box and the separate gradebook program.
#include "control/controller.h"
#include "core/tallomirvariables.h"
#include "gui/actions/actionlist.h"
#include "gui/dialogs/aboutapp.h"
#include "gui/mainwindow/coursemodel.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/mainwindow/mainwindowform.h"
#include "gui/spp/newanswerkey.h"
#include "gui/spp/sppfilechooser.h"
#include "gui/spp/sppsettings.h"
#include "gui/toolbar/idesignstyle.h"
#include "model/votesessionstack.h"
#include "sessionfiles/dbconnection.h"
#include "sessionfiles/resumesessionparser.h"
#include "sessionfiles/votesessionstackprocess.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"
#include "testsupport.h"

#include "model/modeltesthelpers.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace tallomir::test;

namespace {

// One multiple-choice question with one vote. The placeholder takes the self-paced flag as "true"
// or "false", and the single p element is the reason a resumed stack is expected to hold exactly
// one session.
const char *const kSession = R"(<ssn spp="%1" ssnn="" suuid="" perf="-1" part="0" minrep="1">
 <p qn="Q1" idx="1" qType="MC" sig="16" isspp="N" isap="N" isDel="N" strt="10:00:00" stp="10:01:00" quuid="" cans="A" anspt="1">
  <v id="#0A1B2C3D" lto="Jane Doe" tscr="1" ans="A" scr="1.00" fanst="1" att="1" fans="A" tm="1"/>
 </p>
</ssn>
)";

// Confirms each modal message box and records its icon, title and text.
class BoxRecorder : public QObject
{
public:
    // Polls every 5 ms instead of waiting for a box: an action that shows a modal box does not
    // return from trigger() until the box closes, but the timer still fires in the box's own event
    // loop. An instance must therefore exist before the action is triggered.
    BoxRecorder()
    {
        connect(&timer, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // Recorded before the click, because the click closes the box. Icon, title and text
            // are joined with bars, so a critical box reads "3|title|text". Title and text go in
            // by one arg() call, so a percent sign in the title is not taken for a placeholder.
            seen << QStringLiteral("%1|%2|%3").arg(int(box->icon())).arg(box->windowTitle(), box->text());
            // The lookup needs a box that has an Ok button; button() returns null for a box
            // without one.
            box->button(QMessageBox::Ok)->click();
        });
        timer.start(5);
    }
    QStringList seen;

private:
    QTimer timer;
};

// Stands in for the desktop's opener. QDesktopServices calls open() by its name, so it has to be a
// slot of a class with Q_OBJECT.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

// Builds the main window over real settings, stack and parser. Later members take pointers to
// earlier ones, so the declaration order is also the construction order they depend on;
// collaborators the cases do not use are passed as null.
struct Env
{
    TempWorkFolder work;
    TallomirVariables variables{nullptr};
    TallomirSettings settings{&variables};
    QSettings app{work.filePath(QStringLiteral("user.ini")), QSettings::IniFormat};
    ActionList actions{&variables};
    modeltest::TestCourseSettings courseSettings;
    modeltest::RecordingVoteEvents events;
    VoteSessionStack stack{&events, &courseSettings, nullptr};
    VoteSessionStackProcess process{&stack};
    ResumeSessionParser parser{&settings, &process, &stack};
    Controller controller{&settings, nullptr, nullptr, nullptr, nullptr, &actions, nullptr};
    IDesignStyle style;
    std::unique_ptr<CourseModel> model;
    std::unique_ptr<MainWindow> window;
    QString course;
    QStringList order; // clear-chart and session-start, as they happen

    Env()
    {
        clsGlobalSettingsXml::resetFirstReadCheck();
        course = work.makeCourse(QStringLiteral("Bio"));
        courseSettings.coursePath = course;
        settings.setCurrentCoursePath(course);
        // The name the window starts with. The resume cases compare against it to see whether the
        // session name was taken from a file or left alone.
        settings.setSessionName(QStringLiteral("L2601010000"));
        model = std::make_unique<CourseModel>(qobject_cast<QApplication *>(QCoreApplication::instance()));
        window = std::make_unique<MainWindow>(model.get(), &controller, nullptr, nullptr, &settings, nullptr, &app,
                                              &parser, &actions, &style, &variables, nullptr, nullptr);
        QObject::connect(window.get(), &MainWindow::clearChartRequest, [this] { order << QStringLiteral("clear"); });
        QAction *start = window->getAction(MainWindow::ActionStartNewSession);
        // Enabled by hand so that recording "start" does not hang on the state the window gives
        // the action; a disabled action can drop its trigger.
        start->setEnabled(true);
        QObject::connect(start, &QAction::triggered, [this] { order << QStringLiteral("start"); });
    }
    ~Env()
    {
        // The window goes first, by hand: order is declared after it and would otherwise be
        // destroyed before it, leaving the lambdas connected above with a dead list during the
        // window's destruction.
        window.reset();
        // The static settings class outlives this Env, while variables dies with it, so the
        // pointer is cleared before the next case builds its own.
        clsGlobalSettingsXml::setVariables(nullptr);
    }
};

} // namespace

class TestMainWindowCommands : public QObject
{
    Q_OBJECT

private slots:
    void resume_data()
    {
        QTest::addColumn<QString>("newestFile"); // "": no file; "spp": self-paced
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QString>("sessionName");
        // The start of an expected entry in the form BoxRecorder writes. Entries are compared
        // whole, so the texts below must match to the last blank and line break.
        const QString critical = QString::number(int(QMessageBox::Critical)) + "|Cannot resume session|";
        QTest::newRow("nothing to resume: new session")
            << "" << QStringList{critical + "Unable to find a Resume session file.\nA new session will be used.\n\n "}
            << QStringList{"clear", "start"} << "L2601010000";
        // Neither "clear" nor "start" is expected here: a refused self-paced session leaves the
        // chart as it is and begins nothing in its place.
        QTest::newRow("self-paced: nothing starts")
            << "spp"
            << QStringList{critical + "The last session was a Self-Paced Polling session and cannot be resumed."}
            << QStringList{} << "L2601010000";
        // The expected name is the base name of the file written in resume(); the XML itself holds
        // no such name.
        QTest::newRow("resumed") << "class" << QStringList{} << QStringList{"clear", "start"} << "L1712050915";
    }
    // Writes the session file the row asks for, triggers the command and compares four outcomes:
    // boxes, order of clearing and starting, session name and restored sessions. The file must be
    // in place before the trigger, which looks for the newest one.
    void resume()
    {
        QFETCH(QString, newestFile);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, order);
        QFETCH(QString, sessionName);
        Env env;
        if (!newestFile.isEmpty()) {
            const QString xml = QString::fromLatin1(kSession).arg(newestFile == "spp" ? "true" : "false");
            QVERIFY(writeAll(env.course + "/SessionData/L1712050915.xml", xml.toUtf8()));
        }
        BoxRecorder boxes;
        env.window->form()->actionResume_Session->setEnabled(true);
        env.window->form()->actionResume_Session->trigger();
        QCOMPARE(boxes.seen, messages);
        QCOMPARE(env.order, order);
        QCOMPARE(env.settings.getSessionName(), sessionName);
        // Only the "class" row restores anything. In the other two rows the stack must stay empty,
        // even when a new session was started.
        QCOMPARE(env.stack.voteSessions.size(), newestFile == "class" ? 1 : 0);
    }

    // The newest session file is cut short: the message names it, it stays as
    // it is, and a new session starts under another name.
    void resumeOfUnreadableFileStartsNewSession()
    {
        Env env;
        const QString path = env.course + "/SessionData/L1712050915.xml";
        // 120 bytes end inside the p start tag: the first line takes 64 characters and a line
        // break, which leaves 55 for the second, longer line. The XML is thus not well formed,
        // although the file exists and has the right name.
        const QByteArray cut = QString::fromLatin1(kSession).arg("false").toUtf8().left(120);
        QVERIFY(writeAll(path, cut));
        BoxRecorder boxes;
        env.window->form()->actionResume_Session->setEnabled(true);
        env.window->form()->actionResume_Session->trigger();
        QCOMPARE(boxes.seen.size(), 1);
        QVERIFY2(boxes.seen.first().contains(QDir::toNativeSeparators(path)), qPrintable(boxes.seen.first()));
        QVERIFY(boxes.seen.first().contains(QStringLiteral("cannot be read")));
        QCOMPARE(env.order, (QStringList{"clear", "start"}));
        // Under the old name, saving the new session would write over the damaged file, so the
        // name has to differ; the byte comparison below shows that the file was not touched.
        QVERIFY(env.settings.getSessionName() != QStringLiteral("L1712050915"));
        QCOMPARE(readAll(path), cut);
    }

    void webPages_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("url");
        QTest::newRow("help") << "actionTallomir_Help"
                              << "https://support.brantova.invalid";
        QTest::newRow("downloads") << "actionDownloads"
                                   << "https://www.brantova.invalid/audience-response-system-downloads";
        QTest::newRow("videos") << "actionVideo_Tutorials"
                                << "https://www.brantova.invalid/classroom-clicker-videos";
        QTest::newRow("support") << "actionCustomer_Support"
                                 << "https://www.brantova.invalid/Response-Technology-Support";
    }
    // Each action is found by its object name, so renaming one in the form breaks the lookup here
    // and not the build. A web page must open without clearing the chart or starting a session.
    void webPages()
    {
        QFETCH(QString, action);
        QFETCH(QString, url);
        Env env;
        UrlRecorder urls;
        // From here https addresses go to the recorder instead of a browser.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &urls, "open");
        QAction *a = env.window->findChild<QAction *>(action);
        QVERIFY(a);
        a->setEnabled(true);
        a->trigger();
        // Unregistered before the comparison, since a failing QCOMPARE returns at once and the
        // recorder is a local object.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(urls.opened, QList<QUrl>{QUrl(url)});
        QVERIFY(env.order.isEmpty());
    }

    // No program opens the page (no handler, no opener on the path): the
    // instructor is told which address could not be opened.
    void webPageWithoutProgramSaysSo()
    {
        Env env;
        BoxRecorder boxes;
        QAction *a = env.window->findChild<QAction *>(QStringLiteral("actionDownloads"));
        QVERIFY(a);
        a->setEnabled(true);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QByteArray()); // no desktop opener can be found
        a->trigger();
        // PATH belongs to the whole process, so it is put back as soon as trigger() returns and
        // before a check can end the case early.
        qputenv("PATH", path);
        QCOMPARE(boxes.seen.size(), 1);
        QVERIFY2(boxes.seen.first().contains(
                     QStringLiteral("https://www.brantova.invalid/audience-response-system-downloads")),
                 qPrintable(boxes.seen.first()));
        QVERIFY(boxes.seen.first().contains(QStringLiteral("No program to open this address was found.")));
    }

    void userGuide_data()
    {
        QTest::addColumn<bool>("present");
        QTest::newRow("present") << true;
        QTest::newRow("missing") << false;
    }
    void userGuide()
    {
        QFETCH(bool, present);
        Env env;
        const QString guide = QDir::current().absoluteFilePath(QStringLiteral("UserGuide.pdf"));
        // A guide left by an earlier row or run would make the "missing" row pass an address on,
        // so both rows begin without one.
        QFile::remove(guide);
        if (present)
            QVERIFY(writeAll(guide, "%PDF-1.4"));
        UrlRecorder urls;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &urls, "open");
        env.window->form()->actionUser_Guide->setEnabled(true);
        env.window->form()->actionUser_Guide->trigger();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(urls.opened, present ? QList<QUrl>{QUrl::fromLocalFile(guide)} : QList<QUrl>{});
    }

    void aboutIsNotModal()
    {
        Env env;
        // The call has to return with the box still open; a box run modally would hold the case
        // here.
        env.window->aboutApplication();
        AboutApp *about = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *a = qobject_cast<AboutApp *>(w); a && a->isVisible())
                about = a;
        }
        QVERIFY(about);
        QVERIFY(!about->isModal());
        QVERIFY(!QApplication::activeModalWidget());
        about->hide();
        env.window->aboutApplication();
        // The pointer found after the first call is asked again, so the second call must show the
        // same box and not build another one.
        QVERIFY(about->isVisible());
    }

    void gradebookProgramByAbsolutePath()
    {
        const QString path = MainWindow::gradebookProgramPath();
        QVERIFY(QFileInfo(path).isAbsolute());
        QCOMPARE(QFileInfo(path).absolutePath(), QCoreApplication::applicationDirPath());
        // A precondition of the call below: with no program at that path, openLedgrim() has
        // nothing to launch.
        QVERIFY(!QFile::exists(path));
        Env env;
        env.window->openLedgrim(); // missing: nothing happens
        QVERIFY(env.order.isEmpty());
    }

    // Start Self-Paced Session hands the dialog's results to the Controller
    // and starts through the self-paced action; Cancel only clears the request.
    void selfPacedCommand_data()
    {
        QTest::addColumn<bool>("start");
        QTest::newRow("start") << true;
        QTest::newRow("cancel") << false;
    }
    void selfPacedCommand()
    {
        QFETCH(bool, start);
        Env env;
        QAction *sppAction = env.actions.action(SppStartStop);
        QVERIFY(sppAction);
        sppAction->setEnabled(true);
        QSignalSpy triggered(sppAction, &QAction::triggered);
        // Set by hand as the request that precedes the dialog. It must stay true after a start and
        // be false after a cancel, so both rows can check the same field.
        env.controller.sppRequested = true;
        // The counter runs modulo 256: 7 becomes 8 and 255 becomes 0. It is read first because the
        // expected value derives from it.
        const int counter = env.controller.sppSessionCounter;
        // Queued before the request below, which blocks in the dialog's event loop; the lambda
        // runs inside that loop and ends it by rejecting or accepting the dialog.
        QTimer::singleShot(0, [start] {
            auto *dialog = qobject_cast<SppSettings *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            if (!start) {
                dialog->reject();
                return;
            }
            dialog->findChild<QRadioButton *>(QStringLiteral("noAnswerKeyRadio"))->click();
            dialog->findChild<QLineEdit *>(QStringLiteral("qNumLineEdit"))->setText(QStringLiteral("12"));
            dialog->findChild<QRadioButton *>(QStringLiteral("openPollingForRadio"))->click();
            dialog->findChild<QLineEdit *>(QStringLiteral("hoursLineEdit"))->setText(QStringLiteral("1"));
            dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
        });
        env.window->actionStartSelfPacedSessionRequest();
        QCOMPARE(triggered.count(), start ? 1 : 0);
        QCOMPARE(env.controller.sppRequested, start);
        if (start) {
            QCOMPARE(env.controller.sppQuestionCount, 12);
            // The duration is kept in seconds: the 1 typed into the hours field becomes 3600.
            QCOMPARE(env.controller.sppDuration, 3600);
            QCOMPARE(env.controller.sppAnswerKeyName, QString());
            QCOMPARE(env.controller.sppSessionCounter, (counter + 1) % 256);
        }
    }

    // Open Answer Key asks for a key or an older file and opens the editor on it.
    void openAnswerKey()
    {
        Env env;
        QStringList asked;
        QString answer;
        // The chooser replaces the native dialog and returns answer, captured by reference: still
        // null at the first request, which counts as a cancel, and the path of the older file at
        // the second. The former chooser is kept to be put back.
        const tallomir::spp::FileChooser previous =
            tallomir::spp::setFileChooser([&](tallomir::spp::FileDialogKind, QWidget *, const QString &caption,
                                              const QString &folder, const QString &filter) {
                asked << caption + QLatin1Char('|') + folder + QLatin1Char('|') + filter;
                return answer;
            });
        env.window->actionOpenAnswerKeyRequest(); // cancelled: nothing opens
        QCOMPARE(asked, QStringList{"Select Answer Key|" + env.course +
                                    "|Sqllite files (*.sqlite);;Self-Paced Polling files (*.spp)"});
        answer = env.course + QStringLiteral("/older.spp");
        QVERIFY(tallomir::test::writeAll(answer, "AKCSV\n1,A,1\n2,B,2\n"));
        // -1 remains if no editor becomes modal, so that failure cannot be mistaken for an editor
        // with an empty table. The two key lines after the header are expected as two rows.
        int rows = -1;
        QTimer::singleShot(0, [&rows] {
            auto *editor = qobject_cast<NewAnswerKey *>(QApplication::activeModalWidget());
            if (!editor)
                return;
            rows = editor->tableModel()->rowCount();
            editor->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
                ->button(QDialogButtonBox::Cancel)
                ->click();
        });
        env.window->actionOpenAnswerKeyRequest();
        tallomir::spp::setFileChooser(previous);
        QCOMPARE(rows, 2);
    }
};

// Supplies the QApplication that Env hands to CourseModel. The moc file is included below it
// because classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(TestMainWindowCommands)
#include "tst_mainwindowcommands.moc"
