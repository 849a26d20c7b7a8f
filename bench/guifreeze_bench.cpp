// The longest stall of the GUI thread in each of an instructor's actions: the
// whole program run in this process (offscreen, over the simulated base),
// driven through its windows and dialogs as the instructor drives them, while
// a 10 ms timer of the GUI thread measures how late it fires.
//
// The course "Semester" holds 40 sessions of 500 students (20 questions
// each), the course "Resume" one session of 200 questions of 500 students.
// The actions, in order: open the gradebook on Semester, open a session view,
// the session and overall reports as a spreadsheet and as HTML, the exports
// for Moodle and Canvas, the import of a 500-student roster, closing the
// gradebook, the switch to Resume (the gradebook window hides the course
// list, so the gradebook opens again on the next course and lets go of the
// one it held), resuming Resume's session, a poll's stop and store, and
// closing the program.
//
// Prints each action's longest stall against the goal (100 ms).
// Usage: bench_guifreeze (GUIFREEZE_TRACE=1 prints when each action begins and ends)
#include "gradebookcourse.h"

#include "app/startup.h"
#include "gui/export/exportsessiondata.h"
#include "gui/gradebook/gradebookwindow.h"
#include "gui/gradebook/sessionviewwindow.h"
#include "gui/lms/listsessions.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/mainwindow/mainwindowform.h"
#include "gui/reports/reports.h"
#include "gui/rosterimport/rosterimport.h"
#include "gui/toolbar/tallomirlite.h"
#include "model/rosterstudent.h"
#include "sessionfiles/clslectures.h"
#include "settings/credentialstore.h"
#include "settings/tallomirsettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Also subtracted from each gap between ticks in Driver::tick(), so the timer's interval and the
// lateness computed from it must come from this one constant.
constexpr int kTickMs = 10;
constexpr double kGoalMs = 100.0;
constexpr int kSessions = 40;
constexpr int kStudents = 500;
constexpr int kQuestions = 20;
constexpr int kResumeQuestions = 200;
// Session reports of this many sessions; the overall report takes them all.
constexpr int kSessionReports = 3;

using benchcourse::makeSession;
using benchcourse::remoteId;
using benchcourse::writeFile;

// The second field runs from 01 to 28 before the first moves on, so every index has its own name:
// 0 gives L1701011000.xml and 39 gives L1702121000.xml.
QString sessionName(int i)
{
    return QStringLiteral("L17%1%2%3.xml")
        .arg(1 + i / 28, 2, 10, QLatin1Char('0'))
        .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
        .arg(QStringLiteral("1000"));
}

// The LMS rosters of the exports, the same students by the IDs RemoteID.csv names.
bool writeLmsRosters(const QString &course)
{
    // Both rosters must carry the id of roster.txt and RemoteID.csv. Student 7 is id007 in the
    // Moodle email column and in the Canvas login column, with 1007 as the number in either file.
    QByteArray moodle = "Surname\tFirst name\tEmail address\tInternal ID\r\n";
    QByteArray canvas = "Student,ID,SIS User ID,SIS Login ID\r\n";
    for (int s = 0; s < kStudents; ++s) {
        const QString n = QStringLiteral("%1").arg(s, 3, 10, QLatin1Char('0'));
        moodle += QStringLiteral("Last%1\tFirst%1\tid%1\t%2\r\n").arg(n).arg(1000 + s).toUtf8();
        canvas += QStringLiteral("\"Last%1, First%1\",%2,sis%1,id%1\r\n").arg(n).arg(1000 + s).toUtf8();
    }
    return writeFile(course + QStringLiteral("/MoodleRoster.txt"), moodle) &&
           writeFile(course + QStringLiteral("/roster_canvas.csv"), canvas);
}

// Writes everything the program finds at its start: both courses, the LMS rosters of Semester, the
// roster to import and the registration. The first write that fails ends it with false, and main()
// then never starts the program.
bool makeFolder(const QString &work, QString *importRoster)
{
    QDir dir(work);
    dir.mkpath(QStringLiteral("Resources"));
    dir.mkpath(QStringLiteral("home/.config"));
    // A fixed seed gives the same votes in every run, so stalls of two runs are measured on equal
    // data. The sequence is shared by all sessions, so changing the order or size of one changes
    // those after it.
    QRandomGenerator random(7);
    const QString semester = dir.absoluteFilePath(QStringLiteral("Classes/Semester"));
    const QString resume = dir.absoluteFilePath(QStringLiteral("Classes/Resume"));
    for (const QString &course : {semester, resume}) {
        for (const char *sub : {"/Images", "/SessionData", "/Html"})
            dir.mkpath(course + QLatin1String(sub));
        if (!benchcourse::writeRosterAndRegistrations(course, kStudents, 3))
            return false;
    }
    for (int i = 0; i < kSessions; ++i) {
        if (!writeFile(semester + QStringLiteral("/SessionData/") + sessionName(i),
                       makeSession(random, kQuestions, kStudents)))
            return false;
    }
    if (!writeFile(resume + QStringLiteral("/SessionData/") + sessionName(0),
                   makeSession(random, kResumeQuestions, kStudents)) ||
        !writeLmsRosters(semester))
        return false;
    // The roster the instructor imports: the same IDs under new names.
    QByteArray roster;
    // The import action recognises its end by a first student whose name starts with "Surname";
    // the rosters written above start with "Last", so the two can't be confused.
    for (int s = 0; s < kStudents; ++s)
        roster += QStringLiteral("Surname%1, Given%1, id%1\r\n").arg(s, 3, 10, QLatin1Char('0')).toUtf8();
    *importRoster = dir.absoluteFilePath(QStringLiteral("import/roster.txt"));
    // A completed registration: its prompt stays away.
    return writeFile(*importRoster, roster) &&
           writeFile(dir.filePath(QStringLiteral("Resources/instructor_registration.json")),
                     R"({"api":{"applicationId":"aaaaaaaa-aaaa-4aaa-8aaa-aaaaaaaaaaaa","email":"ann@example.edu",)"
                     R"("firstName":"Ann","id":"r-1","institutionId":"11111111-1111-4111-8111-111111111111",)"
                     R"("institutionName":"North State"},"local":{"localTime":"2026-01-01","sendSuccess":true,)"
                     R"("serverTime":"2026-01-01T00:00:00"}})");
}

// Returns the first match, hidden windows included, or null. Callers that need a window on screen
// check isVisible() themselves.
template <class T>
T *topLevel()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *t = qobject_cast<T *>(w))
            return t;
    }
    return nullptr;
}

// Looks at the actions attached to the window itself first and then at those of its child widgets,
// since an action may hang on a toolbar or button. Returns null when no action has the name.
QAction *findAction(QWidget *window, const char *name)
{
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *w : widgets) {
        for (QAction *a : w->actions()) {
            if (a->objectName() == QLatin1String(name))
                return a;
        }
    }
    return nullptr;
}

void clickOk(QWidget *dialog)
{
    if (auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox")))
        box->button(QDialogButtonBox::Ok)->click();
}

// Clicks instead of setting the state, so the dialog's handlers for a click run as they do for a
// user. A click toggles a check box, hence only when the state differs. A name the dialog doesn't
// have is passed over.
void setChecked(QWidget *dialog, const char *name, bool on)
{
    if (auto *box = dialog->findChild<QAbstractButton *>(QString::fromLatin1(name)); box && box->isChecked() != on)
        box->click();
}

// One action of the instructor: begin() starts it, done() holds once it has
// finished; the stall is the longest lateness from begin() to settle ms
// after done().
struct Action
{
    const char *name;
    std::function<void()> begin;
    std::function<bool()> done;
    // Work that is queued when done() first holds can still block the GUI thread, so ticks keep
    // counting for this long.
    int settleMs = 500;
    // False for steps that only bring the program into the state the next action needs; they run
    // the same way but are left out of the table.
    bool measured = true;
    // Negative until the action has ended; the table prints such an action as not reached.
    double stallMs = -1.0;
    bool finished = false;
};

// Runs the actions one after another from two timers of the GUI thread: tick() measures, step()
// moves on. Because both share the thread with the program, neither runs during a stall, and the
// tick after it shows its length.
struct Driver
{
    std::vector<Action> actions;
    size_t current = 0;
    bool begun = false;
    QElapsedTimer since; // since done(), or since begin()
    bool settling = false;
    QElapsedTimer clock;
    qint64 lastTick = -1;
    // The longest lateness since the current action began, in milliseconds; step() resets it for
    // each action.
    double worst = 0.0;
    QStringList boxes;
    // Raised by the open-file chooser set in main(). A report action compares it with its value at
    // the start to see that its own report was offered.
    int reportOffers = 0;
    // Filled by the export's save chooser and emptied when an export begins, so a path here means
    // that the current export got as far as saving.
    QString exportPath;
    QString importRoster;
    QString reportFolder;
    double closeStall = -1.0;
    qint64 quitAt = -1;
    bool closing = false;
    const bool trace = qEnvironmentVariableIsSet("GUIFREEZE_TRACE");

    // Lateness is the gap since the previous tick less the interval: ticks 135 ms apart give 125
    // ms. The very first tick has no predecessor and only sets the start.
    void tick()
    {
        const qint64 now = clock.nsecsElapsed();
        if (lastTick >= 0)
            worst = std::max(worst, double(now - lastTick - kTickMs * 1000000LL) / 1e6);
        lastTick = now;
    }

    // Message boxes take the first button that goes on.
    bool answerBox()
    {
        // Returns true when a visible box was found, which makes step() wait. The text is kept so
        // that the final output shows which boxes came up during the measurement.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box || !box->isVisible())
                continue;
            boxes << box->text();
            // Queued so that the click runs from the event loop and not inside step(). With the
            // box as context, the call is dropped if the box is destroyed first.
            QTimer::singleShot(0, box, [box] {
                if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                    ok->click();
                else if (QAbstractButton *yes = box->button(QMessageBox::Yes))
                    yes->click();
                else
                    box->accept();
            });
            return true;
        }
        return false;
    }

    // Called every 20 ms. An action passes through three phases over several calls: begun, waiting
    // for done(), then settling. One call does at most one change of phase, so the event loop gets
    // its turn in between.
    void step()
    {
        // While a message box is open the action is not asked whether it is done; the box is
        // answered first.
        if (current >= actions.size() || answerBox())
            return;
        Action &action = actions[current];
        if (!begun) {
            begun = true;
            settling = false;
            worst = 0.0;
            since.start();
            if (trace)
                std::fprintf(stderr, "begin %s at %lld ms\n", action.name, clock.elapsed());
            // Must not be called directly: Qt doesn't deliver a timer again while its slot is
            // still running, so a begin() that opens a modal dialog would stop step() and nobody
            // would answer the dialog.
            QTimer::singleShot(0, qApp, action.begin);
            return;
        }
        if (!settling) {
            // Five minutes without done() ends the whole run. Moving the index past the last
            // action makes later calls return at once, and the actions that never began keep their
            // -1.
            if (since.elapsed() > 300000) {
                std::printf("guifreeze: %s did not finish in 5 minutes\n", action.name);
                std::fflush(stdout);
                action.stallMs = worst;
                QCoreApplication::exit(0);
                current = actions.size();
                return;
            }
            // For actions with dialogs this call also does the work of the user: it looks for the
            // dialog now open and schedules its input.
            if (!action.done())
                return;
            settling = true;
            if (trace)
                std::fprintf(stderr, "done %s after %lld ms\n", action.name, since.elapsed());
            // From here the clock measures the settling time. The worst value is not reset, so the
            // stall covers the action and what it leaves behind.
            since.restart();
            return;
        }
        if (since.elapsed() < action.settleMs)
            return;
        action.stallMs = worst;
        action.finished = true;
        ++current;
        begun = false;
    }
};

// The startup function takes no arguments, so the driver reaches it through this pointer. It is
// set in main() before the program starts and cleared after it has returned.
Driver *g_driver = nullptr;

// Null while the window is hidden, as it is behind a session view or after being closed.
GradebookWindow *shownGradebook()
{
    GradebookWindow *gradebook = topLevel<GradebookWindow>();
    return gradebook && gradebook->isVisible() ? gradebook : nullptr;
}

// The model must have more than its four leading rows, so an empty grid doesn't count, and no
// dialog may be open. The path is compared by its end, so callers pass the name with its slash,
// such as "/Resume".
bool gradebookReady(const QString &course)
{
    GradebookWindow *gradebook = shownGradebook();
    return gradebook && !gradebook->isBusy() && !gradebook->isLoading() && gradebook->model()->rowCount() > 4 &&
           !QApplication::activeModalWidget() && gradebook->getCurrentCoursePath().endsWith(course);
}

// A name not in the list leaves the selection as it is; the action's done() then doesn't see the
// new path.
void selectCourse(MainWindow *main, const QString &name)
{
    QListWidget *list = main->form()->courseListWidget;
    const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty())
        list->setCurrentItem(found.first());
}

// A report run from the gradebook's Reports button: the kinds and format
// chosen, then the sessions, then the folder (answered by the chooser).
void reportAction(Driver &d, const char *name, bool overall, bool html)
{
    Action a{name, {}, {}};
    // The stage is 0 before the Reports dialog, 1 once its choices are scheduled and 2 once the
    // sessions are. It is shared because begin and done are stored as separate copies that must
    // see the same value.
    auto stage = std::make_shared<int>(0);
    auto offersBefore = std::make_shared<int>(0);
    a.begin = [&d, stage, offersBefore] {
        *stage = 0;
        *offersBefore = d.reportOffers;
        if (QAction *reports = findAction(shownGradebook(), "gradebookReportsAction"))
            reports->trigger();
    };
    a.done = [&d, stage, offersBefore, overall, html] {
        QWidget *modal = QApplication::activeModalWidget();
        if (*stage == 0 && qobject_cast<Reports *>(modal)) {
            *stage = 1;
            // Queued for the same reason as begin(): OK may open the next modal dialog, and step()
            // must have returned by then to be called again for it.
            QTimer::singleShot(0, modal, [modal, overall, html] {
                setChecked(modal, "overallSummary", overall);
                setChecked(modal, "sessionSummary", !overall);
                setChecked(modal, "studentSummary", false);
                setChecked(modal, "questionDetail", false);
                setChecked(modal, html ? "htmlRadioButton" : "excelRadioButton", true);
                clickOk(modal);
            });
        } else if (*stage == 1 && qobject_cast<ListSessions *>(modal)) {
            *stage = 2;
            QTimer::singleShot(0, modal, [modal, overall] {
                QTableWidget *table = modal->findChild<QTableWidget *>(QStringLiteral("table"));
                // With the 40 sessions of Semester, a session report ticks the first 3 rows and an
                // overall report all 40. The lower bound keeps a shorter list from being read past
                // its end.
                const int rows = overall ? table->rowCount() : std::min(kSessionReports, table->rowCount());
                for (int row = 0; row < rows; ++row)
                    table->item(row, 0)->setCheckState(Qt::Checked);
                clickOk(modal);
            });
        }
        // The overall report alone asks for no sessions.
        return *stage >= 1 && !modal && d.reportOffers > *offersBefore && !shownGradebook()->isBusy();
    };
    d.actions.push_back(a);
}

// An export from the gradebook's Export button for the LMS type of the course.
void exportAction(Driver &d, const char *name, unsigned int lmsType)
{
    // The course's LMS type, set as the settings window saves it, and the
    // gradebook built again on its roster; not measured.
    Action setType{"set the LMS type", {}, {}};
    // Each export adds two actions: this one, which waits until the grid has been rebuilt, and the
    // export itself. Kept apart, the rebuild doesn't count towards the export's stall.
    setType.measured = false;
    setType.begin = [lmsType] {
        TallomirSettings *settings = topLevel<MainWindow>()->getSettings();
        settings->setCMS(lmsType);
        settings->notifySettingsUpdated(true, true);
    };
    setType.done = [] { return gradebookReady(QStringLiteral("/Semester")); };
    d.actions.push_back(setType);

    Action a{name, {}, {}};
    a.begin = [&d] {
        // A path left by the previous export would make done() hold before this one has saved
        // anything.
        d.exportPath.clear();
        // The first page is the same dialog at every export.
        for (ExportSessionData *page : shownGradebook()->findChildren<ExportSessionData *>())
            page->setProperty("benchPressed", false);
        if (QAction *exporting = findAction(shownGradebook(), "gradebookExportAction"))
            exporting->trigger();
    };
    a.done = [&d] {
        QWidget *modal = QApplication::activeModalWidget();
        // Each page of the export is pressed once and marked by a property on the dialog itself.
        // The second page is recognised by its class name, as its type is not included here.
        if (modal && (qobject_cast<ExportSessionData *>(modal) || modal->inherits("ExportCustomization")) &&
            !modal->property("benchPressed").toBool()) {
            // Marked before the click is queued, so that a later step() that still finds the page
            // open doesn't press it again.
            modal->setProperty("benchPressed", true);
            QTimer::singleShot(0, modal, [modal] {
                // A page without this button is confirmed as it stands.
                if (auto *all = modal->findChild<QAbstractButton *>(QStringLiteral("selectAll")))
                    all->click();
                clickOk(modal);
            });
        }
        return !modal && !d.exportPath.isEmpty() && !shownGradebook()->isBusy();
    };
    d.actions.push_back(a);
}

// Only fills the list; nothing runs yet. The order matters, since each action starts from the
// windows and the course that the one before it left.
void planActions(Driver &d)
{
    // Looked up anew at each call, because no window exists while the plan is made.
    auto main = [] { return topLevel<MainWindow>(); };
    d.actions.push_back({"choose the course", [main] { selectCourse(main(), QStringLiteral("Semester")); },
                         [main] {
                             return main()->getSettings()->getCurrentCoursePath().endsWith(
                                        QLatin1String("/Semester")) &&
                                    main()->getAction(MainWindow::ActionOpenGradebook)->isEnabled();
                         },
                         500, false});
    d.actions.push_back({"open the gradebook",
                         [main] { main()->getAction(MainWindow::ActionOpenGradebook)->trigger(); },
                         [] { return gradebookReady(QStringLiteral("/Semester")); }, 1000});
    // The session view takes the gradebook's place while it shows.
    d.actions.push_back({"open a session view",
                         [] {
                             GradebookWindow *gradebook = shownGradebook();
                             // The cells that open a session view lie among the four rows above
                             // the students. Column 5 is searched for the cell with the view text,
                             // and the search stops at the first, so that a single view opens.
                             for (int row = 0; row < 4; ++row) {
                                 const QModelIndex cell = gradebook->model()->index(row, 5);
                                 if (cell.data().toString() == tallomir::gradebook::viewText()) {
                                     gradebook->itemClicked(cell);
                                     return;
                                 }
                             }
                         },
                         [] {
                             GradebookWindow *gradebook = topLevel<GradebookWindow>();
                             return gradebook->sessionView() && gradebook->sessionView()->isVisible();
                         }});
    d.actions.push_back({"close the session view", [] { topLevel<GradebookWindow>()->sessionView()->close(); },
                         [] { return gradebookReady(QStringLiteral("/Semester")); }, 500, false});
    reportAction(d, "session reports, spreadsheet", false, false);
    reportAction(d, "overall report, spreadsheet", true, false);
    reportAction(d, "session reports, HTML", false, true);
    reportAction(d, "overall report, HTML", true, true);
    exportAction(d, "export for Moodle", 6);
    exportAction(d, "export for Canvas", 4);
    // The last export left the LMS type at 4. It goes back to 1, and the grid is rebuilt, before
    // the roster import is measured.
    Action general{"set the LMS type", {}, {}};
    general.measured = false;
    general.begin = [main] {
        main()->getSettings()->setCMS(1);
        main()->getSettings()->notifySettingsUpdated(true, true);
    };
    general.done = [] { return gradebookReady(QStringLiteral("/Semester")); };
    d.actions.push_back(general);
    Action rosterImport{"import a 500-student roster", {}, {}};
    auto pressed = std::make_shared<bool>(false);
    rosterImport.begin = [pressed] {
        *pressed = false;
        if (QAction *roster = findAction(shownGradebook(), "gradebookImportRosterAction"))
            roster->trigger();
    };
    rosterImport.done = [pressed] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<RosterImport *>(modal); dialog && !*pressed) {
            *pressed = true;
            // Browse gets its path from the file chooser set in main(), so it must come before OK.
            QTimer::singleShot(0, dialog, [dialog] {
                dialog->browseButtonClicked();
                dialog->okButtonClicked();
            });
        }
        // Row 4 is the first student below the four leading rows. A ready grid alone isn't enough,
        // as it may still show the old roster; the new surname proves that the import has reached
        // it.
        return *pressed && gradebookReady(QStringLiteral("/Semester")) &&
               shownGradebook()->model()->index(4, 0).data().toString().startsWith(QLatin1String("Surname"));
    };
    d.actions.push_back(rosterImport);
    // The gradebook window hides the course list: the instructor closes it,
    // picks the next course and opens the gradebook again, which lets go of
    // the course it held and builds the next one.
    d.actions.push_back({"close the gradebook", [] { shownGradebook()->close(); },
                         [main] { return !shownGradebook() && main()->isVisible(); }, 1000});
    d.actions.push_back({"choose the next course", [main] { selectCourse(main(), QStringLiteral("Resume")); },
                         [main] {
                             return main()->getSettings()->getCurrentCoursePath().endsWith(QLatin1String("/Resume")) &&
                                    main()->getAction(MainWindow::ActionOpenGradebook)->isEnabled();
                         },
                         500, false});
    // The single session of Resume, against 40 in Semester, shows that the window holds the next
    // course's data and not only its path.
    d.actions.push_back({"switch course, gradebook on the next one",
                         [main] { main()->getAction(MainWindow::ActionOpenGradebook)->trigger(); },
                         [] {
                             return gradebookReady(QStringLiteral("/Resume")) &&
                                    shownGradebook()->sessions()->getSessionCount() == 1;
                         },
                         1000});
    d.actions.push_back({"close the gradebook again", [] { shownGradebook()->close(); },
                         [main] { return !shownGradebook() && main()->isVisible(); }, 1000, false});
    d.actions.push_back({"resume the 200-question session", [main] { main()->form()->actionResume_Session->trigger(); },
                         [] {
                             TallomirLite *toolbar = topLevel<TallomirLite>();
                             QAction *start = toolbar ? findAction(toolbar, "action Start & Stop") : nullptr;
                             return toolbar && toolbar->isVisible() && toolbar->currentLayout() == 0 && start &&
                                    start->isEnabled();
                         },
                         1000});
    auto startStop = [] { return findAction(topLevel<TallomirLite>(), "action Start & Stop"); };
    // One action both starts and stops a poll, so the layout tells the two apart: 4 once the poll
    // has started and 0 again after the stop. Starting is not measured, only the stop and store
    // that follow.
    d.actions.push_back({"start a poll", [startStop] { startStop()->trigger(); },
                         [] { return topLevel<TallomirLite>()->currentLayout() == 4; }, 1000, false});
    d.actions.push_back({"a poll's stop and store", [startStop] { startStop()->trigger(); },
                         [] { return topLevel<TallomirLite>()->currentLayout() == 0; }, 1500});
    d.actions.push_back({"leave the toolbar",
                         [] { findAction(topLevel<TallomirLite>(), "showCourseWidget")->trigger(); },
                         [main] { return main()->isVisible(); }, 1000, false});
    // Closing the program: its stall up to the end of the event loop; the
    // teardown after the loop is printed apart.
    d.actions.push_back({"close the program",
                         [&d, main] {
                             // Set before close(), so that the aboutToQuit handler knows the loop
                             // ends because of this action. Its done() never holds: the handler
                             // takes the stall instead of step().
                             d.closing = true;
                             main()->close();
                         },
                         [] { return false; }, 0});
}

void startDriver()
{
    // Runs while the application object is being constructed, before any window exists. The timers
    // made here only begin to fire once an event loop runs.
    if (!g_driver)
        return;
    Driver &d = *g_driver;
    auto *ticker = new QTimer(qApp);
    // Qt's default timer type may be off by about 5% of the interval; the precise type keeps to
    // milliseconds, so that the lateness comes from the thread and not from the timer.
    ticker->setTimerType(Qt::PreciseTimer);
    QObject::connect(ticker, &QTimer::timeout, [&d] { d.tick(); });
    auto *stepper = new QTimer(qApp);
    // On the heap because both lambdas below use it long after this function has returned; the
    // aboutToQuit handler frees it.
    bool *mainSeen = new bool(false);
    QObject::connect(stepper, &QTimer::timeout, [&d, mainSeen] {
        if (!*mainSeen) {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                // The language dialog may stand before the main window. It is found by class name
                // and its slot is called through the event loop, so the click doesn't run inside
                // this timer's slot.
                if (w->isVisible() && w->inherits("SelectLanguage")) {
                    QMetaObject::invokeMethod(w, "clickOkButton", Qt::QueuedConnection);
                    return;
                }
            }
            MainWindow *main = topLevel<MainWindow>();
            // The actions start only when the main window is visible and no message box is left
            // open, so the boxes of the program's start are not counted in the first action.
            if (!main || !main->isVisible() || d.answerBox())
                return;
            *mainSeen = true;
        }
        d.step();
    });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&d, mainSeen] {
        delete mainSeen;
        d.quitAt = d.clock.nsecsElapsed();
        // Skipped when the run ended at the time limit, as the index is then past the last action.
        if (d.closing && d.current < d.actions.size()) {
            // The timer won't fire again, so one last tick by hand adds the time since the
            // previous one. Without it, a stall that lasts up to the end of the loop would be
            // missed.
            d.tick();
            d.closeStall = d.worst;
        }
    });
    // Started again here, before the first tick, so that the ticks and quitAt are counted from the
    // same moment.
    d.clock.start();
    ticker->start(kTickMs);
    stepper->start(20);
}
Q_COREAPP_STARTUP_FUNCTION(startDriver)

} // namespace

// Prepares the folder, the environment and the choosers, then runs the whole program through
// qMain() and prints the table once it has returned. The exit code is 0 in every case, so results
// must be read from the output.
int main(int, char **)
{
    QTemporaryDir work;
    QString importRoster;
    if (!makeFolder(work.path(), &importRoster)) {
        std::printf("guifreeze: the course could not be written\n");
        return 0;
    }
    const QString previous = QDir::currentPath();
    QDir::setCurrent(work.path());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Home and the XDG folders point into the temporary folder, so the run neither reads nor
    // changes the settings of the user who starts it. They must be set before qMain() creates the
    // application.
    qputenv("HOME", QFile::encodeName(work.filePath(QStringLiteral("home"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.filePath(QStringLiteral("home/.config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(work.filePath(QStringLiteral("home/.local/share"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(work.filePath(QStringLiteral("home/.cache"))));
    qunsetenv("TALLOMIR_SIMULATED_BASE");
    // A run of its own: the single-instance lock of another run stays apart.
    const QString runtime = work.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    // The XDG specification requires the runtime folder to be accessible to its owner alone.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    // Static because the program is handed only a pointer; the store then outlives everything in
    // main().
    static tallomir::MemoryCredentialStore credentials;
    tallomir::setCredentialStore(&credentials);

    Driver driver;
    driver.importRoster = importRoster;
    driver.reportFolder = work.filePath(QStringLiteral("Delivered"));
    QDir().mkpath(driver.reportFolder);
    planActions(driver);
    g_driver = &driver;
    Reports::setFolderChooser([&](QWidget *, const QString &, const QString &) { return driver.reportFolder; });
    // Called when a finished report is offered for opening; the count is the signal that
    // reportAction() waits for.
    Reports::setOpenFileChooser([&](QWidget *, const QString &, const QString &, const QString &) {
        ++driver.reportOffers;
        return QString();
    });
    RosterImport::setFileChooser([&](QWidget *, const QString &, const QString &) { return driver.importRoster; });
    // The export dialog is made with the gradebook; its save chooser is set
    // once the gradebook exists.
    auto *chooserSet = new bool(false);
    // Does nothing while there is no gradebook, and returns at once after it has succeeded, so it
    // may run before every export.
    auto setExportChooser = [&driver, chooserSet] {
        if (*chooserSet)
            return;
        if (GradebookWindow *gradebook = topLevel<GradebookWindow>()) {
            if (auto *exporter = gradebook->findChild<ExportSessionData *>()) {
                *chooserSet = true;
                exporter->setSaveFileChooser(
                    [&driver](QWidget *, const QString &, const QString &path, const QString &) {
                        driver.exportPath = path;
                        return path;
                    });
            }
        }
    };
    for (Action &action : driver.actions) {
        if (std::strcmp(action.name, "export for Moodle") == 0 || std::strcmp(action.name, "export for Canvas") == 0) {
            // The old begin is copied first, since the new one replaces it and calls it. The names
            // compared above must stay equal to those in planActions(), or an export would run
            // without its chooser.
            auto begin = action.begin;
            action.begin = [setExportChooser, begin] {
                setExportChooser();
                begin();
            };
        }
    }

    // Arguments are passed as writable char pointers, hence the byte arrays. They and the count
    // must live until qMain() returns, because QApplication keeps references to them.
    QByteArray name("tallomir"), option("--simulated-base"), count("3");
    char *programArgv[] = {name.data(), option.data(), count.data(), nullptr};
    int programArgc = 3;
    driver.clock.start();
    const int result = qMain(programArgc, programArgv);
    // Measured from aboutToQuit to the return of qMain(); -1 when that signal never came.
    const double afterLoopMs = driver.quitAt < 0 ? -1.0 : (driver.clock.nsecsElapsed() - driver.quitAt) / 1e6;
    delete chooserSet;
    g_driver = nullptr;
    QDir::setCurrent(previous);

    std::printf("guifreeze: %d sessions x %d students (%d questions), a %d-question session resumed; longest "
                "lateness of a %d ms GUI-thread timer per action (program exit code %d)\n",
                kSessions, kStudents, kQuestions, kResumeQuestions, kTickMs, result);
    double worstOfAll = 0.0;
    for (Action &action : driver.actions) {
        if (!action.measured)
            continue;
        // step() never completes this action, so its stall comes from the aboutToQuit handler. If
        // the handler took none, the value stays negative and the line below reports it as not
        // reached.
        if (std::strcmp(action.name, "close the program") == 0)
            action.stallMs = driver.closeStall;
        if (action.stallMs < 0) {
            std::printf("  %-40s  not reached\n", action.name);
            continue;
        }
        worstOfAll = std::max(worstOfAll, action.stallMs);
        std::printf("  %-40s %8.1f ms  goal < %.0f ms  ratio %.2f\n", action.name, action.stallMs, kGoalMs,
                    action.stallMs / kGoalMs);
    }
    std::printf("  longest of all                           %8.1f ms  goal < %.0f ms  ratio %.2f\n", worstOfAll,
                kGoalMs, worstOfAll / kGoalMs);
    std::printf("  (the program's teardown after its event loop ended, windows gone: %.1f ms)\n", afterLoopMs);
    if (!driver.boxes.isEmpty())
        std::printf("  message boxes answered: %s\n", qPrintable(driver.boxes.join(QStringLiteral(" | "))));
    return 0;
}
