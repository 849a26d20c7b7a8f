// Demographic questions chosen, polled and charted in the running program.
#include "startupfixture.h"

#include "gui/chart/chartcontainer.h"
#include "gui/chart/chartwebkit.h"
#include "gui/demographics/createquestion.h"
#include "gui/demographics/demographicspage.h"
#include "gui/demographics/demographicspageform.h"
#include "gui/demographics/questionviewer.h"
#include "gui/gradebook/gradebookresultschart.h"
#include "gui/settingswindow/settingswidget.h"
#include "gui/toolbar/tallomirlite.h"
#include "gui/widgets/lineeditwithfocus.h"
#include "gui/widgets/plaintexteditwithcharlimit.h"
#include "settings/crypt/decryption.h"

#include <QDomDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

#include <type_traits>

using namespace startuptest;

// Both tests drive the whole running program through a small state machine. Each prepares a work
// folder, installs a beforeClose hook that starts a 50 ms timer, and then blocks in runProgram().
// Meanwhile the timer's handler advances one step at a time and records what it sees in a shared
// Walk. The assertions run only after the program has returned, on the recorded values and on the
// files and databases left in the folder. Inside the handlers, an unmet condition simply means
// waiting for another tick.
class TestStartupDemographics : public StartupTestCase
{
    Q_OBJECT

private slots:
    // A course's stored demographic selection offered in the toolbar, its
    // poll's answers stored with encrypted remote IDs, and the next poll's
    // results split by them in the results window.
    void demographicPollOverSimulatedBase()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Sociology"));
        // The same file is used twice: seeded here before the program runs, and read back
        // afterwards for the answers it stored.
        const QString database = course + QStringLiteral("/Demographics.sqlite");
        {
            // The inner scope destroys the QSqlDatabase and QSqlQuery before removeDatabase() is
            // called. Qt requires that no object still uses a connection when it is removed.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("selection"));
            db.setDatabaseName(database);
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral(
                "CREATE TABLE demographicsPoll (ROWID integer primary key AUTOINCREMENT, SEEDID integer, TITLE "
                "varchar(30), DESCRIPTION varchar(300), CAPTION_A varchar(80), CAPTION_B varchar(80), CAPTION_C "
                "varchar(80), CAPTION_D varchar(80), CAPTION_E varchar(80), DELETE_FLAG TEXT NOT NULL DEFAULT "
                "'FALSE')")));
            // SEEDID 1 is the number the later checks rely on: the stored answers must carry it as
            // QUESTION_ID. All five captions are filled, so the split chart must show five groups.
            // DELETE_FLAG is left to its default, 'FALSE'.
            QVERIFY(query.exec(QStringLiteral("INSERT INTO demographicsPoll (SEEDID, TITLE, DESCRIPTION, CAPTION_A, "
                                              "CAPTION_B, CAPTION_C, CAPTION_D, CAPTION_E) VALUES (1, 'Age', "
                                              "'What is your age?', '14-18', '19-24', '25-40', '41-60', '61+')")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("selection"));

        // The walk: the demographic question from the toolbar's menu, then a
        // multiple-choice poll whose chart is shown and split by the question.
        struct Walk
        {
            // The normal path is 0, 1, 2, 3, 4, 5, 9. Step 9 is the common way out, and an empty
            // question menu jumps there straight from 0.
            int step = 0;
            // Counts timer firings while the toolbar is visible. It is set to zero on entering the
            // steps that read it; 40 ticks of 50 ms are about two seconds.
            int ticks = 0;
            QStringList menu;
            QString groups;
            QString counts;
            bool done = false;
        };
        // The timer's handler, the hook and this function share the state, so each lambda holds
        // its own reference to it.
        auto walk = std::make_shared<Walk>();
        // The timer has no parent and is not started here; the hook starts it, and it is deleted
        // by hand once runProgram() has returned.
        auto *timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [walk, timer] {
            TallomirLite *toolbar = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *t = qobject_cast<TallomirLite *>(w); t && t->isVisible())
                    toolbar = t;
            }
            if (!toolbar || walk->done)
                return;
            QAction *startStop = findAction(toolbar, "action Start & Stop");
            // Layout 0 with an enabled start/stop action is taken as "no poll running". The steps
            // that stop a poll test for the opposite, a layout other than 0.
            const bool ready = toolbar->currentLayout() == 0 && startStop && startStop->isEnabled();
            ++walk->ticks;
            switch (walk->step) {
            case 0:
                if (ready) {
                    QAction *select = anyAction("selectDemographicsQuestion");
                    // A missing action or menu gives an empty list, which leads to step 9. The
                    // program then still closes, and the menu comparison at the end reports the
                    // failure.
                    const QList<QAction *> entries =
                        select && select->menu() ? select->menu()->actions() : QList<QAction *>();
                    for (QAction *entry : entries)
                        walk->menu << entry->text();
                    walk->step = entries.isEmpty() ? 9 : 1;
                    walk->ticks = 0;
                    // The trigger is queued so that this handler returns first. An action that
                    // opened its own event loop would otherwise hold the handler up. The step is
                    // changed before queuing, so the next tick already sees the new state.
                    if (!entries.isEmpty())
                        QTimer::singleShot(0, entries.first(), &QAction::trigger);
                }
                break;
            // Both steps wait while a poll runs and stop it after more than 40 ticks. The
            // increment therefore leads from 1 to 2 and from 3 to 4.
            case 1:
            case 3:
                if (toolbar->currentLayout() != 0 && walk->ticks > 40) {
                    ++walk->step;
                    QTimer::singleShot(0, startStop, &QAction::trigger);
                } else if (walk->step == 3 && walk->ticks == 5) {
                    // Testing for exactly tick 5 fires this action once per poll. A "greater than"
                    // test would trigger it again on each following tick.
                    anyAction("action Show & Hide")->trigger();
                }
                break;
            case 2:
                if (ready) {
                    walk->step = 3;
                    walk->ticks = 0;
                    // ticks is cleared before the poll starts, so the waiting time in step 3 is
                    // counted from here and not from the demographic poll.
                    startPoll(toolbar, startStop, {IVoteConstants::MultipleChoice, false});
                }
                break;
            case 4:
                // The split can only be requested once the poll has ended and a chart is on
                // screen. The argument 1 equals the SEEDID stored for "Age".
                if (ready && !visibleCharts().isEmpty()) {
                    walk->step = 5;
                    walk->ticks = 0;
                    visibleCharts().first()->demographicsApplyRequest(1);
                }
                break;
            case 5:
                // More than 20 ticks, about one second, leave the page time to redraw with the
                // split before its text is read.
                if (walk->ticks > 20 && !visibleCharts().isEmpty()) {
                    QWebFrame *page = visibleCharts().first()->chartView()->webView()->page()->currentFrame();
                    // Reads the text of the matching elements from the live page. The index [0]
                    // takes the first group of the d3 selection, whose elements are joined with
                    // commas, so five labels come back as "14-18,19-24,25-40,41-60,61+".
                    auto text = [page](const char *selector) {
                        return page
                            ->evaluateJavaScript(QStringLiteral("d3.selectAll('%1')[0].map(function(e){return "
                                                                "e.textContent;}).join(',')")
                                                     .arg(QLatin1String(selector)))
                            .toString();
                    };
                    walk->groups = text("text.grouptext");
                    walk->counts = text("text.demographicsbins");
                    walk->step = 9;
                }
                break;
            case 9:
                if (ready) {
                    // done is set before the closing action is queued, because the hook returns
                    // false only once it sees this flag.
                    walk->done = true;
                    timer->stop();
                    if (QAction *close = findAction(toolbar, "showCourseWidget"))
                        QTimer::singleShot(0, close, &QAction::trigger);
                }
                break;
            default:
                break;
            }
        });
        bool started = false;
        // The hook has to be called repeatedly: one call may only queue the selection of the
        // course, and a later one finds row 0 current and starts the session. It returns true
        // until the walk is done. Capturing started by reference works because runProgram()
        // returns before this scope ends.
        beforeClose = [walk, timer, &started](MainWindow *main) {
            if (walk->done)
                return false;
            if (!started) {
                if (main->form()->courseListWidget->currentRow() != 0) {
                    QTimer::singleShot(0, main, [main] { main->form()->courseListWidget->setCurrentRow(0); });
                    return true;
                }
                QAction *start = main->getAction(MainWindow::ActionStartNewSession);
                if (!start->isEnabled())
                    return true;
                // Set before the action is queued, so that further calls of the hook do not start
                // a second session.
                started = true;
                // The timer is started first so that it is already running when the session's
                // toolbar appears.
                timer->start(50);
                QTimer::singleShot(0, start, &QAction::trigger);
            }
            return true;
        };
        const int result = runProgram();
        // Deleted before the first assertion, since a failing QCOMPARE returns from the function
        // at once and would leave the timer behind.
        delete timer;
        QCOMPARE(result, 0);
        QCOMPARE(walk->menu, QStringList{"&1. Age"});
        // On failure the message is the number of the step at which the walk got stuck.
        QVERIFY2(walk->done, qPrintable(QString::number(walk->step)));

        // One encrypted row per virtual remote, under the key the first start wrote.
        QDomDocument global;
        QVERIFY(
            global.setContent(tallomir::test::readAll(work.filePath(QStringLiteral("Resources/global_config.xml")))));
        // A missing element makes the rest of the chain yield null elements and finally an empty
        // text, which the length check below then catches.
        const QString key = global.documentElement()
                                .firstChildElement(QStringLiteral("StoredDataKeys"))
                                .firstChildElement(QStringLiteral("Key2"))
                                .text();
        QCOMPARE(key.size(), 36);
        QVERIFY(tallomir::test::readAll(work.filePath(QStringLiteral("errorlog.txt")))
                    .contains("stored-data keys in global_config.xml were generated"));
        // Declared outside the database scope because the values are needed after the connection
        // has been removed.
        QStringList stored;
        QStringList decrypted;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("answers"));
            db.setDatabaseName(database);
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("SELECT QUESTION_ID, REMOTEID FROM demographicsResponse")));
            // Each remote ID is kept both as stored and as decrypted: the first form shows that no
            // plain ID was written, the second that the right remotes answered.
            Decryption decryption;
            while (query.next()) {
                QCOMPARE(query.value(0).toString(), QStringLiteral("1"));
                stored << query.value(1).toString();
                decrypted << decryption.aes256CBCDecode(key, query.value(1).toString());
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("answers"));
        const QString file = sessionFileOf(course);
        QVERIFY(!file.isEmpty());
        clsSession session(0, course + QStringLiteral("/SessionData/") + file, course, file);
        QStringList remotes;
        // The first character of each key is dropped to get the bare remote ID. The list keeps the
        // order of keys(), so the comparison below relies on that order being ascending.
        for (const QString &remote : session.answerRecords().keys())
            remotes << remote.mid(1);
        // The query has no ORDER BY, so the rows are sorted here before being compared.
        decrypted.sort();
        QCOMPARE(decrypted, remotes);
        // Without a fixed count, two empty lists would also compare equal.
        QCOMPARE(remotes.size(), 3);
        for (const QString &remote : remotes)
            QVERIFY(!stored.contains(remote));
        // The chart split by the question: one group per caption, every
        // remote in the group of its demographic answer.
        QCOMPARE(walk->groups, QStringLiteral("14-18,19-24,25-40,41-60,61+"));
        // Only the total is checked, so the answers may fall into any groups: bins reading
        // "1,0,2,0,0" would add up to 3. Text that is not a number counts as 0.
        int counted = 0;
        for (const QString &n : walk->counts.split(QLatin1Char(',')))
            counted += n.toInt();
        QCOMPARE(counted, 3);
    }

    // The Demographics tab of the real settings window chooses "Age" and a
    // new question; the class session offers both, shows the polled one to
    // the class and stores its answers; a chart split by "Age" leaves its
    // picture, which the gradebook's results chart shows as a tab.
    void demographicSettingsInTheRunningProgram()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Sociology"));
        struct Walk
        {
            // Step 0 belongs to the hook, and the timer's handler covers 1 to 12: settings in 1 to
            // 4, the demographic poll in 5 to 7, the multiple-choice poll and its split chart in 8
            // to 10, and closing in 11 and 12.
            int step = 0;
            int ticks = 0;
            QStringList menu;
            bool viewerShown = false;
            QString viewerText;
            bool viewerOnTop = false;
            bool viewerHiddenAfterStop = false;
            QStringList chartTabs;
            bool done = false;
        };
        auto walk = std::make_shared<Walk>();
        auto *timer = new QTimer;
        // Returns the first visible top-level window of the requested type, or null. The argument
        // is a typed null pointer that only carries the type and is never dereferenced.
        auto visible = [](auto *type) {
            using T = std::remove_pointer_t<decltype(type)>;
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
                    return t;
            }
            return static_cast<T *>(nullptr);
        };
        // Kept apart from the helper above because step 7 asks for a viewer that exists but is
        // hidden, which a search for visible windows could not tell from a missing one.
        auto viewer = [] { return topLevel<PollingQuestionViewer>(); };
        QObject::connect(timer, &QTimer::timeout, [=] {
            if (walk->done)
                return;
            // Counted on every tick, with or without a toolbar, since the settings steps run
            // before the session's toolbar is there.
            ++walk->ticks;
            TallomirLite *toolbar = visible(static_cast<TallomirLite *>(nullptr));
            QAction *startStop = toolbar ? findAction(toolbar, "action Start & Stop") : nullptr;
            const bool ready = toolbar && toolbar->currentLayout() == 0 && startStop && startStop->isEnabled();
            // Changes the step and clears the tick count together, so each wait is measured from
            // the start of its own step.
            auto next = [walk](int step) {
                walk->step = step;
                walk->ticks = 0;
            };
            switch (walk->step) {
            case 1: {
                SettingsWidget *settings = visible(static_cast<SettingsWidget *>(nullptr));
                // The page may not exist or may still have an empty list on the first ticks; both
                // cases are retried on the next one.
                DemographicsPage *page = settings ? settings->demographicsPage() : nullptr;
                if (!page || page->form()->availableList->count() == 0)
                    break;
                const QList<QListWidgetItem *> age =
                    page->form()->availableList->findItems(QStringLiteral("Age"), Qt::MatchExactly);
                if (age.isEmpty())
                    break;
                // The row has to be selected before moveRightClicked() is called, as that call
                // takes no argument saying which question is meant.
                age.first()->setSelected(true);
                page->moveRightClicked();
                next(2);
                // Queued because the question editor is a modal window: step 2 finds and fills it
                // from this same timer, which requires the present handler to have returned.
                QTimer::singleShot(0, page, &DemographicsPage::newClicked);
                break;
            }
            case 2:
                if (auto *editor = qobject_cast<CreateQuestion *>(QApplication::activeModalWidget())) {
                    editor->form()->title->setText(QStringLiteral("Pets"));
                    editor->form()->qPlainTextEdit->setPlainText(QStringLiteral("Do you have pets?"));
                    editor->form()->a->setText(QStringLiteral("Yes"));
                    editor->form()->b->setText(QStringLiteral("No"));
                    next(3);
                    // The click is queued after the step has changed, so a tick that still sees
                    // the editor open waits in step 3 instead of filling it again.
                    QTimer::singleShot(0, editor->form()->buttonBox->button(QDialogButtonBox::Yes),
                                       &QAbstractButton::click);
                }
                break;
            case 3:
                // Saving waits until the editor is gone and the selection holds two entries, "Age"
                // moved over and "Pets" newly created.
                if (SettingsWidget *settings = visible(static_cast<SettingsWidget *>(nullptr));
                    settings && !qobject_cast<CreateQuestion *>(QApplication::activeModalWidget()) &&
                    settings->demographicsPage()->form()->selectedList->count() == 2) {
                    next(4);
                    QTimer::singleShot(0, settings->saveButton(), &QAbstractButton::click);
                }
                break;
            case 4:
                // The session is started only after the settings window has disappeared and the
                // start action is enabled.
                if (!visible(static_cast<SettingsWidget *>(nullptr))) {
                    if (MainWindow *main = visible(static_cast<MainWindow *>(nullptr))) {
                        QAction *start = main->getAction(MainWindow::ActionStartNewSession);
                        if (start->isEnabled()) {
                            next(5);
                            QTimer::singleShot(0, start, &QAction::trigger);
                        }
                    }
                }
                break;
            case 5:
                if (ready) {
                    QAction *select = anyAction("selectDemographicsQuestion");
                    const QList<QAction *> entries =
                        select && select->menu() ? select->menu()->actions() : QList<QAction *>();
                    for (QAction *entry : entries)
                        walk->menu << entry->text();
                    // With no questions offered there is nothing to poll, so the walk goes
                    // directly to closing and the menu check fails afterwards.
                    if (entries.isEmpty()) {
                        next(11);
                    } else {
                        next(6);
                        QTimer::singleShot(0, entries.first(), &QAction::trigger);
                    }
                }
                break;
            case 6:
                // Captured once, more than 10 ticks into the running poll. The recorded text
                // doubles as the marker: as soon as it is not empty, this block is skipped.
                if (toolbar && toolbar->currentLayout() != 0 && walk->ticks > 10 && walk->viewerText.isEmpty() &&
                    viewer()) {
                    walk->viewerShown = viewer()->isVisible();
                    walk->viewerText = viewer()->form()->plainTextEdit->toPlainText();
                    walk->viewerOnTop = viewer()->windowFlags() & Qt::WindowStaysOnTopHint;
                }
                if (toolbar && toolbar->currentLayout() != 0 && walk->ticks > 40) {
                    next(7);
                    QTimer::singleShot(0, startStop, &QAction::trigger);
                }
                break;
            case 7:
                if (ready) {
                    // Read before the next poll is started, so that it reflects the end of the
                    // demographic poll alone.
                    walk->viewerHiddenAfterStop = viewer() && !viewer()->isVisible();
                    next(8);
                    startPoll(toolbar, startStop, {IVoteConstants::MultipleChoice, false});
                }
                break;
            case 8:
                // The two conditions cannot hold on the same tick: the action is triggered at tick
                // 5 and the poll is stopped after tick 40.
                if (toolbar && toolbar->currentLayout() != 0 && walk->ticks == 5)
                    anyAction("action Show & Hide")->trigger();
                if (toolbar && toolbar->currentLayout() != 0 && walk->ticks > 40) {
                    next(9);
                    QTimer::singleShot(0, startStop, &QAction::trigger);
                }
                break;
            case 9:
                if (ready && !visibleCharts().isEmpty()) {
                    next(10);
                    visibleCharts().first()->demographicsApplyRequest(1);
                }
                break;
            case 10:
                // Gives the split chart about a second to leave its picture, which step 12 looks
                // for on disk.
                if (walk->ticks > 20)
                    next(11);
                break;
            case 11:
                if (ready) {
                    next(12);
                    if (QAction *close = findAction(toolbar, "showCourseWidget"))
                        QTimer::singleShot(0, close, &QAction::trigger);
                }
                break;
            case 12:
                // Waits until the toolbar is gone and the main window is back, so the session has
                // been left before the pictures are examined.
                if (MainWindow *main = visible(static_cast<MainWindow *>(nullptr)); main && !toolbar) {
                    // The stored picture split by the question, beside the poll's own.
                    const QStringList split = QDir(course + QStringLiteral("/Images"))
                                                  .entryList({QStringLiteral("*_D1_ID*.jpg")}, QDir::Files);
                    // Anything but exactly one split picture leaves chartTabs empty, which the
                    // last comparison reports. The walk still finishes, so the program does not
                    // hang.
                    if (split.size() == 1) {
                        // Derives the poll's own picture from the split one by cutting at the
                        // marker: "X_D1_ID5.jpg" becomes "X" and then "X.jpg".
                        const QString chart = course + QStringLiteral("/Images/") +
                                              split.first().section(QStringLiteral("_D1_"), 0, 0) +
                                              QStringLiteral(".jpg");
                        GradebookResultsChart results(chart, true, main->getSettings());
                        QTabWidget *tabs = results.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
                        // The null check is part of the loop condition, so a missing tab widget
                        // records no tabs instead of crashing.
                        for (int i = 0; tabs && i < tabs->count(); ++i)
                            walk->chartTabs << tabs->tabText(i);
                    }
                    walk->done = true;
                    timer->stop();
                }
                break;
            default:
                break;
            }
        });
        beforeClose = [walk, timer](MainWindow *main) {
            if (walk->done)
                return false;
            // Step 0 means that nothing has been started. Moving to 1 before the settings are
            // opened ensures that this block runs only once.
            if (walk->step == 0) {
                if (main->form()->courseListWidget->currentRow() != 0) {
                    QTimer::singleShot(0, main, [main] { main->form()->courseListWidget->setCurrentRow(0); });
                    return true;
                }
                walk->step = 1;
                timer->start(50);
                QTimer::singleShot(0, anyAction("showSettingsAction"), &QAction::trigger);
            }
            return true;
        };
        const int result = runProgram();
        delete timer;
        QCOMPARE(result, 0);
        QVERIFY2(walk->done, qPrintable(QString::number(walk->step)));

        // The new question became catalogue row 83; the selection holds both.
        QStringList selection;
        QStringList answers;
        QStringList catalogue;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("selection"));
            db.setDatabaseName(course + QStringLiteral("/Demographics.sqlite"));
            QVERIFY(db.open());
            QSqlQuery query(db);
            // Ordering by ROWID gives the questions in the order they were stored, which must
            // match the numbering in the toolbar's menu.
            QVERIFY(query.exec(QStringLiteral("SELECT SEEDID, TITLE FROM demographicsPoll ORDER BY ROWID")));
            while (query.next())
                selection << query.value(0).toString() + QLatin1Char('|') + query.value(1).toString();
            QVERIFY(query.exec(QStringLiteral("SELECT QUESTION_ID, TITLE FROM demographicsResponse")));
            while (query.next())
                answers << query.value(0).toString() + QLatin1Char('|') + query.value(1).toString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("selection"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("catalogue"));
            // This is the shared list of questions in Resources, not the course's own selection.
            // The RowId found here must reappear as SEEDID in the course's database.
            db.setDatabaseName(work.filePath(QStringLiteral("Resources/seedDemographics.sqlite")));
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("SELECT RowId FROM seedQuestions WHERE title = 'Pets'")));
            while (query.next())
                catalogue << query.value(0).toString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("catalogue"));
        QCOMPARE(catalogue, QStringList{"83"});
        QCOMPARE(selection, QStringList({"1|Age", "83|Pets"}));
        QCOMPARE(walk->menu, QStringList({"&1. Age", "&2. Pets"}));
        QVERIFY(walk->viewerShown);
        QVERIFY(walk->viewerOnTop);
        // The expected layout is the question, an empty line, and then one line per caption with
        // its letter, a parenthesis and a tab, the last line also ending in a line break.
        QCOMPARE(walk->viewerText, QStringLiteral("What is your age?\n\nA)\t14-18\nB)\t19-24\nC)\t25-40\nD)\t41-60\n"
                                                  "E)\t61+\n"));
        QVERIFY(walk->viewerHiddenAfterStop);
        QCOMPARE(answers.size(), 3);
        // Together with the size check this shows that all three answers belong to "Age" and none
        // to "Pets", which was offered but not polled.
        QCOMPARE(answers.filter(QStringLiteral("1|Age")).size(), 3);
        // "Responses" stands for the poll's own picture, and the tab named after the question
        // shows that the split picture was found beside it.
        QCOMPARE(walk->chartTabs, QStringList({"Responses", "Age"}));
    }
};

int main(int argc, char **argv)
{
    return startupMain<TestStartupDemographics>(argc, argv);
}
#include "tst_startupdemographics.moc"
