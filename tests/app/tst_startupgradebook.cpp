// The gradebook and its reports after a class session in the running program.
#include "startupfixture.h"

#include "gui/gradebook/sessionviewwindow.h"
#include "gui/gradebook/sessionviewwindowform.h"
#include "gui/lms/listsessions.h"
#include "gui/reports/gradebookreportcourse.h"
#include "gui/reports/progress.h"
#include "gui/reports/reports.h"
#include "gui/reports/templatechecks.h"
#include "sessionfiles/reports/dlsessionsummary.h"
#include "sessionfiles/reports/myexcelreport.h"
#include "sessionfiles/reports/reportfixture.h"

#include <QStandardItemModel>
#include <QTableWidget>

using namespace startuptest;

// Runs the whole program through a class session of virtual remotes, then checks what the
// gradebook makes of it. Each test first plants hooks (onGradebookLoaded, gradebookWalk or
// afterClassSession), then calls runProgram, which returns when the program has ended. During that
// call the hooks act on the live windows and store what they see in the test's locals, which they
// capture by reference. The checks come after the run and read those locals and the files left in
// the course folder. The report parameters and the Reports choosers are shared beyond one test, so
// tests set them before the run.
class TestStartupGradebook : public StartupTestCase
{
    Q_OBJECT

private slots:
    // The session summary workbook from the templates embedded in the program,
    // built over the running gradebook after a class session.
    void sessionSummaryWorkbookInRunningProgram()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/roster.txt"), rosterOf(21)));
        // An earlier run may have pointed the kind at a test template.
        MyReport::reportParameters.insert(QStringLiteral("sessionSummary.xlsx"),
                                          QStringLiteral(":/Reports/Excel/rpt_SessionSummary_xslt.zip"));
        MyReport::reportParameters.insert(QStringLiteral("ImagesPath"), course + QStringLiteral("/Images"));
        planClassSession(kPolls, 1);
        // Stays at -100 when the hook never runs or leaves early, so neither case can pass for the
        // 0 expected of createReport.
        int built = -100;
        QString data, workbook;
        onGradebookLoaded = [&](GradebookWindow *gradebook) {
            GradebookReportCourse reportCourse(gradebook, nullptr);
            DLSessionSummary summary(&reportCourse);
            reporttest::StepProgress progress;
            QStringList names;
            const QString folder = course + QStringLiteral("/Reports");
            QDir().mkpath(folder);
            // One session is asked for, so the call must return 0 and add exactly one name;
            // otherwise the hook leaves before a workbook is built.
            if (summary.generateSessionSummaryXMLsForCourse(
                    &names, folder + QLatin1Char('/'), QStringLiteral("Physics"), {0},
                    QStringLiteral("@name, @StudentId, @RemoteId, "), &progress, 0) != 0 ||
                names.size() != 1)
                return;
            // The entry holds fields parted by '|', and the first is the file name without its
            // ending: "abc|x" gives abc.xml for the data and abc.xlsx for the workbook.
            const QString base = names.first().section(QLatin1Char('|'), 0, 0);
            data = folder + QLatin1Char('/') + base + QStringLiteral(".xml");
            workbook = folder + QLatin1Char('/') + base + QStringLiteral(".xlsx");
            built = MyExcelReport().createReport(QStringLiteral("sessionSummary.xlsx"), folder, data,
                                                 base + QStringLiteral(".xlsx"), base, &progress);
        };
        const int result = runProgram();
        QCOMPARE(result, 0);
        // Checked before the workbook, so a class session that stopped early shows up as that and
        // not as a report failure.
        QCOMPARE(classStep, 4);
        QVERIFY2(built == 0, qPrintable(MyReport::lastErrorText));

        const templatecheck::Workbook book = templatecheck::readWorkbook(workbook);
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        verifySessionWorkbook(book, course);
    }

    // After a class session the gradebook's Reports button, Next, the
    // session picker and the folder chooser deliver the session summary of
    // that session with the virtual remotes' answers.
    void reportsButtonInRunningProgram()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/roster.txt"), rosterOf(21)));
        // An earlier run may have pointed the kind at a test template.
        MyReport::reportParameters.insert(QStringLiteral("sessionSummary.xlsx"),
                                          QStringLiteral(":/Reports/Excel/rpt_SessionSummary_xslt.zip"));
        const QString destination = work.filePath(QStringLiteral("Delivered"));
        QVERIFY(QDir().mkpath(destination));
        QStringList folderAsked, offered;
        // The setter hands back the chooser it replaces, which is kept so it can be put back after
        // the run.
        const auto previousFolder = Reports::setFolderChooser([&](QWidget *, const QString &, const QString &start) {
            folderAsked << start;
            return destination;
        });
        const auto previousOpen =
            Reports::setOpenFileChooser([&](QWidget *, const QString &, const QString &start, const QString &filter) {
                // Each offer adds two entries, the start path and the filter. The empty result
                // stands for no file chosen.
                offered << start << filter;
                return QString();
            });
        planClassSession(kPolls, 1);
        int step = 0;
        int ticks = 0;
        gradebookWalk = [&](GradebookWindow *gradebook) {
            // Bounds the walk: the 401st call gives up, step stays below 4, and the check after
            // the run fails instead of the test waiting forever.
            if (++ticks > 400)
                return false;
            QWidget *modal = QApplication::activeModalWidget();
            if (step == 0) {
                QAction *action = findAction(gradebook, "gradebookReportsAction");
                if (action && action->isEnabled() && !modal) {
                    // Posted and not called directly, because the action leads to a modal dialog;
                    // this hook has to return so that its later calls can answer that dialog.
                    QTimer::singleShot(0, action, &QAction::trigger);
                    step = 1;
                }
            } else if (step == 1 && qobject_cast<Reports *>(modal)) {
                // Moves on before the clicks are queued, so a further call that still finds this
                // dialog open does not press its buttons again.
                step = 2;
                QTimer::singleShot(0, modal, [modal] {
                    // The order matters: everything is selected first, then one click each toggles
                    // the overall and student summaries off again, which leaves the session
                    // summary.
                    modal->findChild<QAbstractButton *>(QStringLiteral("selectAll"))->click();
                    modal->findChild<QAbstractButton *>(QStringLiteral("overallSummary"))->click();
                    modal->findChild<QAbstractButton *>(QStringLiteral("studentSummary"))->click();
                    modal->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
                        ->button(QDialogButtonBox::Ok)
                        ->click();
                });
            } else if (step == 2 && qobject_cast<ListSessions *>(modal)) {
                step = 3;
                QTimer::singleShot(0, modal, [modal] {
                    // Ticks only the first listed session; the single delivered workbook expected
                    // below rests on this.
                    modal->findChild<QTableWidget *>(QStringLiteral("table"))->item(0, 0)->setCheckState(Qt::Checked);
                    modal->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
                        ->button(QDialogButtonBox::Ok)
                        ->click();
                });
            } else if (step == 3 && !modal && !offered.isEmpty() && !gradebook->isBusy()) {
                // Reached only when the offer was recorded, no dialog is up and the gradebook is
                // idle. The offer alone would not show that the work has finished.
                step = 4;
                return false;
            }
            return true;
        };
        const int result = runProgram();
        // Both choosers go back before the first check, since a failing QCOMPARE returns from the
        // test at once and would leave lambdas behind that refer to dead locals.
        Reports::setFolderChooser(previousFolder);
        Reports::setOpenFileChooser(previousOpen);
        QCOMPARE(result, 0);
        QCOMPARE(classStep, 4);
        QCOMPARE(step, 4);
        QCOMPARE(folderAsked, QStringList{course + QStringLiteral("/Reports")});
        // Comparing the whole list also proves there was a single offer, as a second one would
        // make it four entries long.
        QCOMPARE(offered, (QStringList{destination, "Report Files (*.xlsx)"}));
        QVERIFY2(seen.messages.isEmpty(), qPrintable(seen.messages.join('|')));

        const QStringList delivered =
            QDir(destination).entryList({QStringLiteral("Session_Report_*")}, QDir::Files | QDir::NoDotAndDotDot);
        QCOMPARE(delivered.size(), 1);
        QVERIFY2(delivered.first().endsWith(QLatin1String(".xlsx")), qPrintable(delivered.first()));
        // Drops the five characters of ".xlsx": "Session_Report_1.xlsx" becomes
        // "Session_Report_1", and its archived data must then match "Session_Report_1_*.xml".
        const QString base = delivered.first().chopped(5);
        QCOMPARE(QDir(destination + QStringLiteral("/xmlDataArchive"))
                     .entryList({base + QStringLiteral("_*.xml")}, QDir::Files)
                     .size(),
                 1);
        const templatecheck::Workbook book =
            templatecheck::readWorkbook(destination + QLatin1Char('/') + delivered.first());
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        verifySessionWorkbook(book, course);
    }

    // After a class session, the session's "View" cell opens the session view
    // on its first question with the virtual remotes' counts; ticking a correct
    // answer and closing the view shows the rescored grid.
    void sessionViewAfterClassSession()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        planClassSession(kPolls, 1);
        struct Walk
        {
            // Steps: 0 not begun, 1 waiting for the loaded grid, 2 "View" clicked, 3 answer ticked
            // and view closing, 4 rescored grid read.
            int step = 0;
            QStringList before, after, counts;
            QString firstQuestion, ticked;
        } walk;
        QTimer walker;
        // Reads the session's column as "id=score" texts, such as "ABC=1.50". Remotes start at row
        // 4; the rows above are headings, one of which holds the "View" cell.
        const auto sessionColumn = [](GradebookWindow *gradebook) {
            QStringList cells;
            const QStandardItemModel *model = gradebook->model();
            for (int row = 4; row < model->rowCount(); ++row)
                cells << model->index(row, 0).data().toString() + QLatin1Char('=') +
                             model->index(row, 5).data().toString();
            return cells;
        };
        QObject::connect(&walker, &QTimer::timeout, [&] {
            GradebookWindow *gradebook = topLevel<GradebookWindow>();
            if (!gradebook || QApplication::activeModalWidget())
                return;
            SessionViewWindow *view = gradebook->sessionView();
            if (walk.step == 1 && gradebook->isVisible() && !gradebook->isBusy() && !gradebook->isLoading() &&
                gradebook->model()->rowCount() > 4) {
                // Taken before the view opens, as the scores to compare with after the tick.
                walk.before = sessionColumn(gradebook);
                for (int row = 0; row < 4; ++row) {
                    const QModelIndex cell = gradebook->model()->index(row, 5);
                    if (cell.data().toString() == QLatin1String("View")) {
                        // Set only when a "View" cell was found; without one the step stays 1 and
                        // the next tick searches again.
                        walk.step = 2;
                        QTimer::singleShot(0, gradebook, [gradebook, cell] { gradebook->itemClicked(cell); });
                        break;
                    }
                }
            } else if (walk.step == 2 && view->isVisible()) {
                walk.firstQuestion = view->form()->questionNum->text();
                QTableWidget *table = view->form()->tableWidget;
                for (int row = 0; row < table->rowCount(); ++row) {
                    walk.counts << table->item(row, 1)->text() + QLatin1Char('=') + table->item(row, 4)->text();
                    // Keeps the first answer somebody voted for: with A=0, B=2, C=1 it is B.
                    // Marking an answer without votes as correct would give no remote points for
                    // it.
                    if (walk.ticked.isEmpty() && table->item(row, 4)->text() != QLatin1String("0"))
                        walk.ticked = table->item(row, 1)->text();
                }
                QTableWidgetItem *box = view->rowItems(walk.ticked).value(0);
                box->setCheckState(Qt::Checked);
                // Setting the check state in code does not count as a click, so the view's click
                // handling is called by hand, after the box already has its new state.
                view->itemClicked(box);
                walk.step = 3;
                QTimer::singleShot(0, view, &QWidget::close);
            } else if (walk.step == 3 && !view->isVisible() && gradebook->isVisible() && !gradebook->isBusy() &&
                       !gradebook->isLoading()) {
                // The conditions above wait until the view is gone and the gradebook has finished
                // loading, so this does not pick up the old grid.
                walk.after = sessionColumn(gradebook);
                walk.step = 4;
                walker.stop();
                QTimer::singleShot(0, gradebook, &QWidget::close);
            }
        });
        // Called repeatedly: the first call starts the walk, and the result stays false until the
        // walk has read the second grid.
        afterClassSession = [&](MainWindow *main) {
            if (walk.step == 0) {
                // This walk opens the gradebook; the shared one stays out of it.
                seen.gradebookAsked = true;
                seen.gradebookStep = 5;
                walk.step = 1;
                walker.start(50);
                QTimer::singleShot(0, main->getAction(MainWindow::ActionOpenGradebook), &QAction::trigger);
                return false;
            }
            return walk.step == 4;
        };
        const int result = runProgram();
        // Step 4 stops the timer already; this covers a run that ended before the walk got there.
        walker.stop();
        QCOMPARE(result, 0);
        QCOMPARE(walk.step, 4);
        QCOMPARE(walk.firstQuestion, QStringLiteral("Question 1"));
        // Multiple choice: A to E, the three virtual remotes' votes among them.
        QCOMPARE(walk.counts.size(), 5);
        // Sums the numbers after '=': A=0, B=2, C=1, D=0, E=0 gives 3, one vote for each virtual
        // remote.
        int votes = 0;
        for (const QString &count : walk.counts)
            votes += count.section(QLatin1Char('='), 1).toInt();
        QCOMPARE(votes, 3);
        const QStringList files =
            QDir(course + QStringLiteral("/SessionData")).entryList({QStringLiteral("L??????????.xml")}, QDir::Files);
        QCOMPARE(files.size(), 1);
        // Loads the session anew from its file, so the checks below show that the tick was saved
        // and not merely displayed.
        clsSession session(0, course + QStringLiteral("/SessionData/") + files.first(), course, files.first());
        session.computeStudentScores();
        // The ticked answer must be the only correct one of question 1.
        QCOMPARE(session.getCorrectAnswers(1), QStringList(walk.ticked));
        // The rebuilt grid shows the rescored points of every remote.
        QCOMPARE(walk.after.size(), walk.before.size());
        QVERIFY2(walk.after != walk.before, qPrintable(walk.after.join(QLatin1Char(' '))));
        for (const QString &cell : qAsConst(walk.after)) {
            // The grid shows ids without the leading '#' that the session's score keys carry:
            // "ABC=1.50" is looked up as "#ABC" and its score text must be "1.50".
            const QString remote = QLatin1Char('#') + cell.section(QLatin1Char('='), 0, 0);
            // Rows whose remote has no score in this session are passed over.
            if (session.studentScores().contains(remote))
                QCOMPARE(cell.section(QLatin1Char('='), 1),
                         QLocale().toString(session.getStudentTotalScore(remote), 'f', 2));
        }
    }
};

int main(int argc, char **argv)
{
    return startupMain<TestStartupGradebook>(argc, argv);
}
#include "tst_startupgradebook.moc"
