// The driver of the start-up tests and the helpers they share.
#include "startupfixture.h"

#include "cloudpeer.h"

#include "app/startup.h"
#include "core/textfiles.h"
#include "core/tmq7logging.h"
#include "core/workinflight.h"
#include "gui/chart/chartcontainer.h"
#include "gui/chart/chartwebkit.h"
#include "gui/dialogs/selectlanguage.h"
#include "gui/export/exportcustomization.h"
#include "gui/export/exportsessiondata.h"
#include "gui/gradebook/unregisteredclicker.h"
#include "gui/gradebook/unregisteredremotes.h"
#include "gui/reports/gradebookreportcourse.h"
#include "gui/reports/templatechecks.h"
#include "gui/rollcall/rollcallgui.h"
#include "gui/toolbar/tallomirlite.h"
#include "gui/toolbar/votecontrolwidget.h"
#include "model/ivotesession.h"
#include "sessionfiles/reports/dlsessionsummary.h"
#include "sessionfiles/reports/reportfixture.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"
#include "settings/tlssettings.h"
#include "settings/webvotingsettings.h"

#include <QComboBox>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QQuickItem>
#include <QQuickWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QToolButton>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <QWindow>

#include <algorithm>
#include <csignal>

#include <sys/resource.h>

namespace startuptest {

tallomir::MemoryCredentialStore credentials;
Seen seen;
std::function<void()> onMainWindowShown;
bool inMainWindowHook = false;
std::function<bool(MainWindow *)> afterClassSession;
std::function<void(GradebookWindow *)> onGradebookLoaded;
std::function<bool(GradebookWindow *)> gradebookWalk;
bool runClassSession = false;
int classStep = 0;
int pollTicks = 0;
const PlannedPoll kPolls[kPollCount] = {{IVoteConstants::MultipleChoice, false},
                                        {IVoteConstants::Numeric, false},
                                        {IVoteConstants::ShortAnswer, false},
                                        {IVoteConstants::MultipleChoice, true}};
const PlannedPoll *pollPlan = kPolls;
int pollIndex = 0;
int pollsPlanned = kPollCount;
bool resumeSession = false;
std::function<bool()> beforeClassSession;
std::function<bool(int poll, int tick, QAction *startStop)> duringPoll;
std::function<void(int poll)> beforePollStart;
std::function<bool(MainWindow *)> beforeClose;
std::function<void()> onApplicationMade;
std::function<void(QMessageBox *)> closeBox;
bool answerBoxes = false;
tallomir::test::MessageBoxAnswerer *answerer = nullptr;
QList<tallomir::test::MessageBoxAnswerer::Seen> answered;
int killAtPoll = -1;
QString selfPath;
bool withoutRegistrationRecord = false;
bool leaveBoxesOpen = false;
ChartCheck chartCheck;
RollCallWalk rollCallWalk;
const tallomir::platform::SimulatedBase::RemoteId kRollCallRemote1{0x21, 0x43, 0x65};
const tallomir::platform::SimulatedBase::RemoteId kRollCallRemote2{0x13, 0x57, 0x9B};
LoanWalk loanWalk;
const tallomir::platform::SimulatedBase::RemoteId kLoanRemote{0x1A, 0x2B, 0x3C};
bool loanRemoteVotes = false;
const QStringList kVirtualRemotes{QStringLiteral("20000020"), QStringLiteral("20000121"), QStringLiteral("20000222")};

namespace {

// Only while runProgram runs: the application of a test's own making gets no driver.
bool driverEnabled = false;

// A write past the file-size limit, as a store would make it.
bool writeFailsPastFileSizeLimit()
{
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit zero = old;
    zero.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &zero);
    const bool failed = !tallomir::writeFileAtomically(
        QDir::current().absoluteFilePath(QStringLiteral("limit-check.xml")), QByteArray(4096, 'x'));
    setrlimit(RLIMIT_FSIZE, &old);
    return failed && !QFile::exists(QStringLiteral("limit-check.xml"));
}

ChartContainer *mainChart = nullptr;

// One driver tick of the chart check; true while it is still busy.
bool stepChartCheck(TallomirSettings *settings)
{
    if (!chartCheck.enabled || chartCheck.done || !settings)
        return false;
    ChartCheck &c = chartCheck;
    if (!c.chart) {
        const QString course = settings->getCurrentCoursePath();
        const QStringList files =
            QDir(course + QStringLiteral("/SessionData")).entryList({QStringLiteral("L??????????.xml")}, QDir::Files);
        if (files.isEmpty())
            return true;
        clsSession session(0, course + QStringLiteral("/SessionData/") + files.first(), course, files.first());
        if (session.loadFailed() || session.questionTable().isEmpty())
            return true;
        for (const QChar letter : QStringLiteral("ABCDE"))
            c.stored.insert(letter, 0);
        for (const auto &answers : session.answerRecords())
            ++c.stored[answers.value(1).answerText];
        c.chart = new ChartWebKit(settings, nullptr, false, 0, 0);
        QObject::connect(c.chart, &ChartWebKit::readySignal, c.chart, [] { ++chartCheck.loads; });
        c.chart->resize(480, 380);
        c.chart->show();
        return true;
    }
    if (c.loads == 1) {
        c.loads = 2;
        c.chart->resetChart(IVoteConstants::MultipleChoice, true);
    } else if (c.loads == 3) {
        c.loads = 4;
        c.chart->init();
        int total = 0;
        for (int n : c.stored)
            total += n;
        c.chart->updateValues(c.stored, {}, {}, unsigned(total), 0, 5, 1, IVoteConstants::MultipleChoice, true);
    } else if (c.loads == 4 && ++c.ticks > 12) {
        const QString drawn = c.chart->webView()
                                  ->page()
                                  ->currentFrame()
                                  ->evaluateJavaScript(QStringLiteral(
                                      "Array.prototype.map.call(document.querySelectorAll('.bins .value'),"
                                      " function (e) { return e.textContent; }).join('|')"))
                                  .toString();
        c.drawn = drawn.split(QLatin1Char('|'));
        delete c.chart;
        c.chart = nullptr;
        c.done = true;
        return false;
    }
    return true;
}

// Reads the command, then triggers it as its shortcut or remote key would.
void tryUnavailable(const QString &name, QAction *action)
{
    if (!action) {
        seen.unavailable.insert(name, QStringLiteral("missing"));
        return;
    }
    seen.unavailable.insert(name, QStringLiteral("%1|%2").arg(action->isEnabled()).arg(action->toolTip()));
    // A command that is in the program does its work: only the others are tried.
    if (!action->isEnabled())
        action->trigger();
}

// During the first poll: the chart action shows the chart, Compare opens a
// second window beside it and closes it again.
void chartWalkTick(int tick)
{
    if (tick == 3) {
        mainChart = nullptr;
        anyAction("action Show & Hide")->trigger();
    } else if (tick == 20) {
        const QList<ChartContainer *> charts = visibleCharts();
        seen.chartShownWhilePolling = charts.size() == 1;
        if (charts.size() == 1) {
            mainChart = charts.first();
            QMetaObject::invokeMethod(mainChart, "compareRequest");
        }
    } else if (tick == 25 && mainChart) {
        for (ChartContainer *c : visibleCharts()) {
            if (c != mainChart)
                seen.compareOffset = c->pos() - mainChart->pos();
        }
        QMetaObject::invokeMethod(mainChart, "compareRequest");
    } else if (tick == 30 && mainChart) {
        seen.compareGone = visibleCharts() == QList<ChartContainer *>{mainChart};
        if (IVoteSession *poll = mainChart->shownSession()) {
            seen.registeredInPoll = poll->isRegisteredRemote(remoteText(kRollCallRemote1)) &&
                                    !poll->isRegisteredRemote(remoteText(kRollCallRemote2));
        }
    }
}

// One driver tick of the roll-call walk; true while it is still busy.
bool stepRollCall(TallomirLite *toolbar)
{
    RollCallWalk &r = rollCallWalk;
    if (!r.enabled || r.closed)
        return false;
    RollCallGUI *window = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *g = qobject_cast<RollCallGUI *>(w))
            window = g;
    }
    // The virtual remotes' letters could complete a student's code by
    // chance: they are silent while the roll call runs.
    auto base = tallomir::platform::programSimulatedBase();
    auto finish = [&r, base] {
        r.closed = true;
        if (base)
            base->setVirtualRemotes(3, 200);
    };
    if (r.step == 0) {
        r.step = 1;
        if (base)
            base->setVirtualRemotes(0, 200);
        anyAction("RollCall")->trigger();
    } else if (r.step == 1 && window && window->isVisible()) {
        r.instruction = window->findChild<QLabel *>(QStringLiteral("info"))->text();
        // The codes of s01 and s02 as their cards show them.
        QMap<QString, QString> codes;
        if (auto *scene = window->findChild<QQuickWidget *>(); scene && scene->rootObject()) {
            for (QQuickItem *item : scene->rootObject()->findChildren<QQuickItem *>()) {
                const QString id = item->property("idLabel").toString();
                if (!id.isEmpty())
                    codes.insert(id, item->property("codeLabel").toString());
            }
        }
        if (!base || codes.value(QStringLiteral("s01")).isEmpty() || codes.value(QStringLiteral("s02")).isEmpty())
            return ++r.ticks < 100;
        for (const QChar letter : codes.value(QStringLiteral("s01")))
            base->sendChoice(kRollCallRemote1, letter.toLatin1());
        for (const QChar letter : codes.value(QStringLiteral("s02")) + QStringLiteral("DD"))
            base->sendChoice(kRollCallRemote2, letter.toLatin1());
        r.step = 2;
    } else if (r.step == 2 && window) {
        r.counter = window->findChild<QLabel *>(QStringLiteral("registered"))->text();
        if (r.counter == QLatin1String("1/21") || ++r.ticks > 100) {
            r.step = 3;
            window->findChild<QPushButton *>(QStringLiteral("close"))->click();
        }
    } else if (r.step == 3 && window && !window->isVisible() && toolbar->currentLayout() == 0) {
        finish();
        return false;
    } else if (++r.ticks > 200) {
        finish(); // the test finds the walk unfinished
        return false;
    }
    return true;
}

// One driver tick of the loan walk; true while it is still busy.
bool stepLoan(TallomirLite *toolbar)
{
    LoanWalk &l = loanWalk;
    if (!l.enabled || l.done)
        return false;
    QDialog *dialog = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->inherits("LoanClicker"))
            dialog = qobject_cast<QDialog *>(w);
    }
    auto *field = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("remoteIDLineEdit")) : nullptr;
    if (l.step == 0) {
        l.step = 1;
        QTimer::singleShot(0, anyAction("loanClicker"), &QAction::trigger);
    } else if (l.step == 1 && dialog && dialog->isVisible() && field) {
        auto *temporary = dialog->findChild<QRadioButton *>(QStringLiteral("temporaryRadioButton"));
        auto *transmit = dialog->findChild<QToolButton *>(QStringLiteral("transmitToolButton"));
        l.report = QStringLiteral("modal=%1 temporary=%2 transmit=%3")
                       .arg(dialog->isModal())
                       .arg(temporary && temporary->isChecked() && temporary->isEnabled())
                       .arg(transmit && transmit->isEnabled());
        if (auto base = tallomir::platform::programSimulatedBase())
            base->sendChoice(kLoanRemote, 'F'); // the login key
        l.step = 2;
    } else if (l.step == 2 && field && field->text() == remoteText(kLoanRemote)) {
        l.report += QStringLiteral(" field=") + field->text();
        auto *students = dialog->findChild<QComboBox *>(QStringLiteral("studentComboBox"));
        students->setCurrentIndex(students->findData(QStringLiteral("s02")));
        dialog->findChild<QDialogButtonBox *>(QStringLiteral("cancelSaveBox"))->button(QDialogButtonBox::Save)->click();
        l.step = 3;
    } else if (l.step == 3 && dialog && !dialog->isVisible() && toolbar->currentLayout() == 0) {
        l.done = true;
        return false;
    } else if (++l.ticks > 200) {
        l.done = true; // the test finds the walk unfinished
        return false;
    }
    return true;
}

// The gradebook's remote dialogs in the running program: a click on the first
// unregistered remote's row, assigned to Student02 by Save; the rebuilt row;
// the Students button's window; then the gradebook is closed.
void stepGradebookDialogs(GradebookWindow *gradebook)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (auto *clicker = qobject_cast<UnregisteredClicker *>(modal)) {
        clicker->findChild<QComboBox *>(QStringLiteral("studentNameList"))->setCurrentIndex(1);
        seen.gradebookStep = 2;
        clicker->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Save)->click();
        return;
    }
    if (auto *remotes = qobject_cast<UnregisteredRemotes *>(modal)) {
        const QListWidget *list = remotes->findChild<QListWidget *>(QStringLiteral("clickerListWidget"));
        for (int i = 0; i < list->count(); ++i)
            seen.unregisteredListed << list->item(i)->text();
        seen.gradebookStep = 4;
        remotes->reject();
        return;
    }
    if (modal || gradebook->isBusy())
        return;
    const QStandardItemModel *model = gradebook->model();
    if (seen.gradebookStep == 0) {
        seen.gradebookStep = 1;
        for (int row = 4; row < model->rowCount(); ++row) {
            const QString text = model->index(row, 0).data().toString();
            if (!text.startsWith(QLatin1String("Student"))) {
                seen.assignedRemote = text;
                QTimer::singleShot(0, gradebook,
                                   [gradebook, row] { gradebook->itemClicked(gradebook->model()->index(row, 0)); });
                return;
            }
        }
    } else if (seen.gradebookStep == 2) {
        if (gradebook->unregisteredRemotes().contains(QLatin1Char('#') + seen.assignedRemote))
            return; // not rebuilt yet
        seen.gradebookStep = 3;
        for (int row = 4; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() != QLatin1String("Student02, First02"))
                continue;
            for (int c = 0; c < model->columnCount(); ++c)
                seen.assignedRow << model->index(row, c).data().toString();
            seen.assignedBlue = model->item(row, 0)->foreground().color() == QColor(0, 0, 255);
        }
        if (QAction *students = findAction(gradebook, "gradebookStudentsAction"))
            QTimer::singleShot(0, students, &QAction::trigger);
    } else if (seen.gradebookStep == 4 || seen.gradebookStep == 1) {
        // Then the export of all sessions through the gradebook's Export button.
        auto *exporter = gradebook->findChild<ExportSessionData *>();
        if (exporter && !answerBoxes) {
            seen.gradebookStep = 6;
            exporter->setSaveFileChooser([](QWidget *, const QString &, const QString &path, const QString &) {
                seen.exportPath = path;
                return path;
            });
            if (QAction *exportAction = findAction(gradebook, "gradebookExportAction"))
                QTimer::singleShot(0, exportAction, &QAction::trigger);
            return;
        }
        seen.gradebookStep = 5;
        QTimer::singleShot(0, gradebook, &QWidget::close);
    } else if (seen.gradebookStep == 6 && !seen.exportPath.isEmpty()) {
        seen.gradebookStep = 5;
        QTimer::singleShot(0, gradebook, &QWidget::close);
    }
}

// The session summary data document of the newest session, written over
// the running gradebook into the course's Reports folder.
void writeSessionSummary(GradebookWindow *gradebook)
{
    GradebookReportCourse course(gradebook, nullptr);
    DLSessionSummary summary(&course);
    reporttest::StepProgress progress;
    QStringList names;
    const QString folder = gradebook->getCurrentCoursePath() + QStringLiteral("/Reports/");
    QDir().mkpath(folder);
    seen.sessionSummaryResult = summary.generateSessionSummaryXMLsForCourse(
        &names, folder, QStringLiteral("Physics"), {0}, QStringLiteral("@name, @StudentId, @RemoteId, "), &progress, 0);
    QDomDocument doc;
    if (names.size() != 1 || !doc.setContent(tallomir::test::readAll(
                                 folder + names.first().section(QLatin1Char('|'), 0, 0) + QStringLiteral(".xml")))) {
        seen.sessionSummaryResult = -100;
        return;
    }
    const QDomNodeList students = doc.elementsByTagName(QStringLiteral("student"));
    for (int i = 0; i < students.size(); ++i) {
        const QDomElement student = students.at(i).toElement();
        QStringList votes;
        const QDomNodeList cells = student.elementsByTagName(QStringLiteral("q"));
        for (int q = 0; q < cells.size(); ++q)
            votes << cells.at(q).toElement().attribute(QStringLiteral("vote"));
        seen.sessionSummaryRows << student.attribute(QStringLiteral("RemoteId")) + QLatin1Char('=') +
                                       student.attribute(QStringLiteral("Total")) + QLatin1Char('=') +
                                       votes.join(QLatin1Char('|'));
    }
}

void writeRegisteredRecord()
{
    const QString path = QStringLiteral("Resources/instructor_registration.json");
    if (withoutRegistrationRecord || QFile::exists(path))
        return;
    const QJsonObject api{{QStringLiteral("applicationId"), QStringLiteral("aaaaaaaa-aaaa-4aaa-8aaa-aaaaaaaaaaaa")},
                          {QStringLiteral("email"), QStringLiteral("ann@example.edu")},
                          {QStringLiteral("firstName"), QStringLiteral("Ann")},
                          {QStringLiteral("id"), QStringLiteral("r-1")},
                          {QStringLiteral("institutionId"), QStringLiteral("11111111-1111-4111-8111-111111111111")},
                          {QStringLiteral("institutionName"), QStringLiteral("North State")}};
    const QJsonObject local{{QStringLiteral("sendSuccess"), true},
                            {QStringLiteral("serverTime"), QStringLiteral("2026-01-01T00:00:00")},
                            {QStringLiteral("localTime"), QStringLiteral("2026-01-01")}};
    tallomir::test::writeAll(
        path, QJsonDocument(QJsonObject{{QStringLiteral("api"), api}, {QStringLiteral("local"), local}}).toJson());
}

// Answers the program's windows as an instructor would, every 50 ms: the
// language form is closed, a message box is confirmed, the main window is
// closed once it has shown (its close quits the program); with a class
// session it walks the session, the toolbar and the gradebook first.
void startDriver()
{
    if (!driverEnabled)
        return;
    auto *timer = new QTimer(qApp);
    QElapsedTimer clock;
    clock.start();
    answerer = nullptr;
    if (onApplicationMade)
        onApplicationMade();
    if (answerBoxes) {
        answerer = new tallomir::test::MessageBoxAnswerer(QMessageBox::Ok, qApp);
        answerer->setRoleAnswers(QVector<QMessageBox::ButtonRole>(50, QMessageBox::AcceptRole).toList());
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { answered = answerer->seen(); });
    }
    QObject::connect(timer, &QTimer::timeout, [timer, clock] {
        if (inMainWindowHook)
            return;
        if (answerer)
            answered = answerer->seen();
        if (clock.elapsed() > 30000) {
            timer->stop();
            QCoreApplication::exit(99);
            return;
        }
        if (qEnvironmentVariableIsSet("TALLOMIR_TRACE_DRIVER")) {
            QStringList shown;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    shown << QString::fromLatin1(w->metaObject()->className());
            int layout = -1;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *t = qobject_cast<TallomirLite *>(w))
                    layout = t->currentLayout();
            fprintf(stderr, "DRIVER step %d layout %d %s\n", classStep, layout, qPrintable(shown.join(' ')));
        }
        // Boxes and alerts first: they stand in front of the other windows.
        QList<QWidget *> windows = QApplication::topLevelWidgets();
        std::stable_sort(windows.begin(), windows.end(), [](QWidget *a, QWidget *b) {
            auto front = [](QWidget *w) { return qobject_cast<QMessageBox *>(w) || w->inherits("FreqAlertMessage"); };
            return front(a) && !front(b);
        });
        // The export pages run modally over the gradebook: Select All and
        // Next, then Export, each page once.
        if (QWidget *modal = QApplication::activeModalWidget();
            modal && !seen.exportPages.contains(modal) &&
            (qobject_cast<ExportSessionData *>(modal) || qobject_cast<ExportCustomization *>(modal))) {
            seen.exportPages << modal;
            QTimer::singleShot(0, modal, [modal] {
                if (auto *all = modal->findChild<QAbstractButton *>(QStringLiteral("selectAll")))
                    all->click();
                modal->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
                    ->button(QDialogButtonBox::Ok)
                    ->click();
            });
            return;
        }
        for (QWidget *w : windows) {
            if (!w->isVisible())
                continue;
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                if (answerer)
                    return;
                if (leaveBoxesOpen) {
                    if (!box->property("tmNamed").toBool()) {
                        box->setProperty("tmNamed", true);
                        fprintf(stdout, "BOX %s\n", qPrintable(box->text()));
                        fflush(stdout);
                    }
                    return;
                }
                seen.messages << box->text();
                fprintf(stderr, "BOX %s\n", qPrintable(box->text()));
                const QWidgetList all = QApplication::topLevelWidgets();
                if (std::any_of(all.begin(), all.end(), [box](const QWidget *other) {
                        return other != box && other->isVisible() &&
                               other->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                    })) {
                    const QWindow *owner = box->windowHandle()->transientParent();
                    const bool above =
                        box->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && owner && owner->isVisible();
                    (above ? seen.boxesOverOnTop : seen.buriedBoxes) << box->text();
                }
                if (closeBox)
                    closeBox(box);
                else if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                    ok->click();
                else if (QAbstractButton *yes = box->button(QMessageBox::Yes))
                    yes->click();
                else
                    box->accept();
                return;
            }
            if (w->inherits("FreqAlertMessage")) {
                QMetaObject::invokeMethod(w, "closeClicked", Qt::QueuedConnection);
                return;
            }
            if (qobject_cast<SelectLanguage *>(w)) {
                seen.languageShown = true;
                QTimer::singleShot(0, w, &QWidget::close);
                return;
            }
            if (auto *main = qobject_cast<MainWindow *>(w)) {
                if (onMainWindowShown) {
                    const std::function<void()> hook = std::move(onMainWindowShown);
                    onMainWindowShown = nullptr;
                    inMainWindowHook = true;
                    hook();
                    inMainWindowHook = false;
                }
                if (!seen.mainWindowShown) {
                    struct sigaction action;
                    seen.fileSizeSignalIgnored =
                        sigaction(SIGXFSZ, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
                    seen.writePastLimitFailed = seen.fileSizeSignalIgnored && writeFailsPastFileSizeLimit();
                }
                seen.mainWindowShown = true;
                if (runClassSession && classStep == 0) {
                    if (beforeClassSession) {
                        if (beforeClassSession())
                            return;
                        beforeClassSession = nullptr;
                    }
                    // Deferred, so that a modal box it opens never blocks this timer.
                    if (main->form()->courseListWidget->currentRow() != 0) {
                        QTimer::singleShot(0, main, [main] { main->form()->courseListWidget->setCurrentRow(0); });
                        return;
                    }
                    QAction *start = resumeSession ? main->form()->actionResume_Session
                                                   : main->getAction(MainWindow::ActionStartNewSession);
                    if (start->isEnabled()) {
                        classStep = 1;
                        QTimer::singleShot(0, start, &QAction::trigger);
                    }
                    return;
                }
                if (runClassSession && classStep < 4)
                    continue;
                if (runClassSession && afterClassSession) {
                    inMainWindowHook = true;
                    const bool done = afterClassSession(main);
                    inMainWindowHook = false;
                    if (done)
                        afterClassSession = nullptr;
                    return;
                }
                if (runClassSession && !seen.mainCommandsTried) {
                    seen.mainCommandsTried = true;
                    tryUnavailable(QStringLiteral("Check for Updates"),
                                   main->getAction(MainWindow::ActionCheckForUpdate));
                    return; // the main window must still be in front at the next tick
                }
                if (beforeClose) {
                    if (beforeClose(main))
                        return;
                    beforeClose = nullptr;
                }
                // The web runs end with steps of their own and answer every box.
                if (runClassSession && !answerBoxes && !seen.gradebookAsked) {
                    seen.gradebookAsked = true;
                    QTimer::singleShot(0, main->getAction(MainWindow::ActionOpenGradebook), &QAction::trigger);
                    return;
                }
                if (runClassSession && !answerBoxes && seen.gradebookHidden == 0)
                    continue;
                seen.mainAfterGradebook = seen.gradebookHidden > 0;
                timer->stop();
                seen.webRowOn = main->form()->goEnabledToolButton->isEnabled();
                QTimer::singleShot(0, w, &QWidget::close);
                return;
            }
            if (auto *gradebook = qobject_cast<GradebookWindow *>(w); gradebook && runClassSession) {
                if (seen.gradebookColumn.isEmpty() && !gradebook->isBusy()) {
                    QObject::connect(gradebook, &GradebookWindow::hidden, [] { ++seen.gradebookHidden; });
                    const QStandardItemModel *model = gradebook->model();
                    for (int row = 4; row < model->rowCount(); ++row)
                        seen.gradebookColumn << model->index(row, 0).data().toString() + QLatin1Char('=') +
                                                    model->index(row, model->columnCount() - 1).data().toString();
                    writeSessionSummary(gradebook);
                    if (onGradebookLoaded)
                        std::exchange(onGradebookLoaded, nullptr)(gradebook);
                }
                if (!seen.gradebookColumn.isEmpty() && gradebookWalk) {
                    if (!gradebookWalk(gradebook)) {
                        gradebookWalk = nullptr;
                        seen.gradebookStep = 5;
                        QTimer::singleShot(0, gradebook, &QWidget::close);
                    }
                    return;
                }
                if (!seen.gradebookColumn.isEmpty())
                    stepGradebookDialogs(gradebook);
                return;
            }
            if (auto *toolbar = qobject_cast<TallomirLite *>(w); toolbar && runClassSession) {
                QAction *startStop = findAction(toolbar, "action Start & Stop");
                QAction *closeToolbar = findAction(toolbar, "showCourseWidget");
                if (classStep == 1 && pollIndex == 0 && (toolbar->currentLayout() == 0 || rollCallWalk.step > 0) &&
                    stepRollCall(toolbar)) {
                    return;
                }
                if (classStep == 1 && pollIndex == 0 && (toolbar->currentLayout() == 0 || loanWalk.step > 0) &&
                    stepLoan(toolbar)) {
                    return;
                }
                if (classStep == 1 && toolbar->currentLayout() == 0 && startStop && startStop->isEnabled()) {
                    classStep = 2;
                    pollTicks = 0;
                    if (beforePollStart)
                        beforePollStart(pollIndex);
                    startPoll(toolbar, startStop, pollPlan[pollIndex]);
                } else if (classStep == 2 && pollIndex == killAtPoll) {
                    if (toolbar->currentLayout() == 4 && ++pollTicks == 10) {
                        fprintf(stdout, "LOAN %s\n", qPrintable(loanWalk.report));
                        fputs("POLLING\n", stdout);
                        fflush(stdout);
                    }
                } else if (classStep == 2 && toolbar->currentLayout() == 4) {
                    ++pollTicks;
                    if (duringPoll && duringPoll(pollIndex, pollTicks, startStop))
                        return;
                    if (pollIndex == 0 && chartCheck.enabled)
                        chartWalkTick(pollTicks);
                    // The remote registered by the roll call answers the first poll.
                    if (pollIndex == 0 && rollCallWalk.enabled && pollTicks == 5) {
                        if (auto base = tallomir::platform::programSimulatedBase())
                            base->sendChoice(kRollCallRemote1, 'B');
                    }
                    if (pollIndex == 0 && loanRemoteVotes && pollTicks == 5) {
                        if (auto base = tallomir::platform::programSimulatedBase())
                            base->sendChoice(kLoanRemote, 'C');
                    }
                    if (pollTicks > 40) {
                        classStep = 3;
                        QTimer::singleShot(0, startStop, &QAction::trigger);
                    }
                } else if (classStep == 3 && toolbar->currentLayout() == 0 && pollIndex == 0 && chartCheck.enabled &&
                           mainChart && !seen.chartHidden) {
                    // The stopped poll's count, then the chart action hides the chart.
                    if (mainChart->isVisible() && seen.chartVotesAtStop.isEmpty()) {
                        seen.chartVotesAtStop = mainChart->findChild<QLabel *>(QStringLiteral("votesLabel"))->text();
                        seen.chartSize = mainChart->size();
                        anyAction("action Show & Hide")->trigger();
                    } else if (!mainChart->isVisible()) {
                        seen.chartHidden = true;
                    }
                    return;
                } else if (classStep == 3 && toolbar->currentLayout() == 0 && stepChartCheck(mainWindowSettings())) {
                    return;

                } else if (classStep == 3 && toolbar->currentLayout() == 0 && pollIndex + 1 < pollsPlanned) {
                    ++pollIndex;
                    classStep = 1;
                } else if (classStep == 3 && (toolbar->currentLayout() == 5 || toolbar->currentLayout() == 0)) {
                    if (qEnvironmentVariableIsSet("TALLOMIR_TRACE_DRIVER"))
                        fprintf(stderr, "DRIVER close %p %d\n", (void *)closeToolbar,
                                closeToolbar ? closeToolbar->isEnabled() : -1);
                    if (closeToolbar && closeToolbar->isEnabled()) {
                        classStep = 4;
                        QTimer::singleShot(0, closeToolbar, &QAction::trigger);
                    }
                }
                return;
            }
        }
    });
    timer->start(50);
}
Q_COREAPP_STARTUP_FUNCTION(startDriver)

// The IdX of a start- or end-polling request.
int pollNumberOf(const WebVotingPeer::Request &request)
{
    const QRegularExpression idx(QStringLiteral("IdX=\"(\\d+)\""));
    for (const QByteArray &child : request.decoded) {
        const QRegularExpressionMatch m = idx.match(QString::fromUtf8(child));
        if (m.hasMatch())
            return m.captured(1).toInt();
    }
    return -1;
}

} // namespace

QString remoteText(const tallomir::platform::SimulatedBase::RemoteId &id)
{
    const uint8_t check = id[0] ^ id[1] ^ id[2];
    return QString::asprintf("%02X%02X%02X%02X", id[0], id[1], id[2], check);
}

TallomirSettings *mainWindowSettings()
{
    MainWindow *main = topLevel<MainWindow>();
    return main ? main->getSettings() : nullptr;
}

QSet<QString> threadIds()
{
    QSet<QString> ids;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (tallomir::test::readAll(tasks.filePath(task + QStringLiteral("/comm"))).trimmed() != "QDBusConnection")
            ids.insert(task);
    }
    return ids;
}

int threadCount()
{
    return threadIds().size();
}

QAction *anyAction(const char *name)
{
    for (QWidget *w : QApplication::allWidgets()) {
        for (QAction *a : w->actions()) {
            if (a->objectName() == QLatin1String(name))
                return a;
        }
    }
    return nullptr;
}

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

QList<ChartContainer *> visibleCharts()
{
    QList<ChartContainer *> charts;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *c = qobject_cast<ChartContainer *>(w); c && c->isVisible())
            charts << c;
    }
    return charts;
}

bool waitUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

GradebookWindow *openGradebook(MainWindow *main, int ms)
{
    GradebookWindow *gradebook = nullptr;
    auto ready = [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *g = qobject_cast<GradebookWindow *>(w); g && g->isVisible() && !g->isBusy())
                gradebook = g;
        }
        return gradebook && gradebook->model()->rowCount() > 4 && !QApplication::activeModalWidget();
    };
    QTimer::singleShot(0, main->getAction(MainWindow::ActionOpenGradebook), &QAction::trigger);
    return waitUntil(ready, ms) ? gradebook : nullptr;
}

QStringList gradebookNames(GradebookWindow *gradebook)
{
    QStringList out;
    for (int row = 4; row < gradebook->model()->rowCount(); ++row)
        out << gradebook->model()->index(row, 0).data().toString();
    return out;
}

EndAtBox::EndAtBox(const QString &text, const QString &road)
{
    const std::shared_ptr<Seen> seenHere = m_seen;
    onApplicationMade = [seenHere] {
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [seenHere] {
            if (seenHere->sinceSignal.isValid())
                seenHere->quitAfterMs = seenHere->sinceSignal.elapsed();
        });
    };
    closeBox = [seenHere, text, road](QMessageBox *shown) {
        seenHere->boxes << shown->text();
        if (shown->text() == text && !seenHere->sinceSignal.isValid()) {
            seenHere->sinceSignal.start();
            if (road == QLatin1String("SIGTERM")) {
                ::raise(SIGTERM);
            } else {
                QEvent die(QEvent::Quit);
                QCoreApplication::sendEvent(qApp, &die);
            }
            return;
        }
        // A box left standing is answered at last, so that the run ends.
        if (seenHere->sinceSignal.isValid() && seenHere->sinceSignal.elapsed() < 10000)
            return;
        shown->reject();
    };
}

bool baseReady()
{
    bool toolbarReady = false;
    bool usbOpen = false;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *toolbar = qobject_cast<TallomirLite *>(w))
            toolbarReady = toolbar->currentLayout() == 0;
        if (auto *main = qobject_cast<MainWindow *>(w))
            usbOpen = main->form()->baseConnectedToolButton->isEnabled();
    }
    return toolbarReady && usbOpen;
}

int runProgram()
{
    writeRegisteredRecord();
    seen = Seen();
    answered.clear();
    mainChart = nullptr; // a window of an earlier run is gone
    // Each run starts as a fresh process would.
    clsGlobalSettingsXml::resetFirstReadCheck();
    tallomir::resetCredentialStateForTests();
    tallomir::resetDebugLogForTests();
    driverEnabled = true;
    QByteArray name("tallomir"), option("--simulated-base"), count("3");
    char *argv[] = {name.data(), option.data(), count.data(), nullptr};
    int argc = 3;
    const int result = qMain(argc, argv);
    driverEnabled = false;
    return result;
}

void planClassSession(const PlannedPoll *plan, int count)
{
    runClassSession = true;
    resumeSession = false;
    classStep = 0;
    pollTicks = 0;
    pollIndex = 0;
    pollPlan = plan;
    pollsPlanned = count;
}

void forgetWebVoting()
{
    qunsetenv(TlsSettings::environmentVariable());
    credentials.remove(WebVotingSettings::instructorPasswordKey());
    credentials.remove(WebVotingSettings::servicePasswordKey());
    beforeClassSession = nullptr;
    duringPoll = nullptr;
    beforePollStart = nullptr;
    beforeClose = nullptr;
    answerBoxes = false;
    runClassSession = false;
    pollPlan = kPolls;
}

QByteArray builtGlobalConfig()
{
    static QByteArray text;
    if (text.isEmpty() && runProgram() == 0)
        text = tallomir::test::readAll(QStringLiteral("Resources/global_config.xml"));
    return text;
}

bool writeVornSettings(const tallomir::test::TempWorkFolder &work, const QList<std::pair<QString, QString>> &values)
{
    QString text = QString::fromUtf8(builtGlobalConfig());
    for (const auto &[element, value] : values) {
        const QRegularExpression pattern(QStringLiteral("(<VORN>.*?<%1>)[^<]*(</%1>)").arg(element),
                                         QRegularExpression::DotMatchesEverythingOption);
        if (!text.contains(pattern))
            return false;
        text.replace(pattern, QStringLiteral("\\1%1\\2").arg(value));
    }
    return tallomir::test::writeAll(work.filePath(QStringLiteral("Resources/global_config.xml")), text.toUtf8());
}

bool sessionUploadTable(TallomirSettings *settings, GradebookWindow *gradebook, DLExportData::GradeTable &table)
{
    DLExportData data(settings, nullptr, gradebook, gradebook);
    data.loadCourseData();
    return data.getUploadScoresData(table, {{0, {}}}, true, true, true, true, 0, 0);
}

QString sessionFileOf(const QString &course)
{
    const QStringList files =
        QDir(course + QStringLiteral("/SessionData")).entryList({QStringLiteral("L??????????.xml")}, QDir::Files);
    return files.size() == 1 ? files.first() : QString();
}

std::unique_ptr<clsSession> storedSessionOf(const QString &course)
{
    const QString file = sessionFileOf(course);
    if (file.isEmpty())
        return nullptr;
    auto session = std::make_unique<clsSession>(0, course + QStringLiteral("/SessionData/") + file, course, file);
    session->computeStudentScores();
    return session->loadFailed() ? nullptr : std::move(session);
}

QString webVoter(int n)
{
    return QStringLiteral("3f2b8c1e-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'));
}

QString webVoterKey(int n)
{
    return QLatin1Char('#') + webVoter(n).toUpper();
}

QByteArray webVote(int pollNumber, const QString &answer, int voter)
{
    return QStringLiteral("<Poll IdX=\"%1\" Vote=\"%2\" StudentID=\"%3\"/>")
        .arg(pollNumber)
        .arg(answer.toHtmlEscaped(), webVoter(voter))
        .toUtf8();
}

QByteArray webVotes(const QList<QByteArray> &rows)
{
    return "<Votes>" + rows.join() + "</Votes>";
}

QStringList operationsOf(const QList<WebVotingPeer::Request> &requests)
{
    QStringList out;
    for (const WebVotingPeer::Request &r : requests)
        out << r.operation;
    return out;
}

int endOfPoll(const QList<WebVotingPeer::Request> &requests, int pollNumber)
{
    for (int i = 0; i < requests.size(); ++i) {
        if (requests.at(i).operation == QLatin1String("EndPollingMAC") && pollNumberOf(requests.at(i)) == pollNumber)
            return i;
    }
    return -1;
}

ReplyAfterPollEnd::ReplyAfterPollEnd(WebVotingPeer &peer, int pollNumber, const QByteArray &reply)
    : m_thread([this, &peer, pollNumber, reply] {
          while (!m_stop.load()) {
              if (endOfPoll(peer.requests(), pollNumber) >= 0) {
                  peer.setReply(QStringLiteral("FetchVotesMAC"), reply);
                  m_done = true;
                  return;
              }
              // The peer signals no arrival: its requests are looked at again.
              std::this_thread::sleep_for(std::chrono::milliseconds(2));
          }
      })
{}

ReplyAfterPollEnd::~ReplyAfterPollEnd()
{
    m_stop = true;
    m_thread.join();
}

bool prepareWebVoting(const tallomir::test::TempWorkFolder &work, WebVotingPeer &peer, const QStringList &courses)
{
    const QString global = work.filePath(QStringLiteral("Resources/global_config.xml"));
    QString text = QString::fromUtf8(builtGlobalConfig());
    const QList<std::pair<QString, QString>> service{
        {QStringLiteral("serviceHost"), QStringLiteral("127.0.0.1:%1").arg(peer.port())},
        {QStringLiteral("serviceNamespace"), peer.namespaceUri()},
        {QStringLiteral("serviceUser"), peer.serviceUser()}};
    // Web voting is what the program offers when the cloud service is off.
    const QRegularExpression cloudOn(QStringLiteral("(<VORN>.*?<enabled>)[^<]*(</enabled>)"),
                                     QRegularExpression::DotMatchesEverythingOption);
    if (!text.contains(cloudOn))
        return false;
    text.replace(cloudOn, QStringLiteral("\\1false\\2"));
    for (const auto &[element, value] : service) {
        const QRegularExpression pattern(QStringLiteral("<%1>[^<]*</%1>").arg(element));
        if (!text.contains(pattern))
            return false;
        text.replace(pattern, QStringLiteral("<%1>%2</%1>").arg(element, value.toHtmlEscaped()));
    }
    const QByteArray email = QByteArray("ann@example.edu").toBase64();
    const QByteArray config =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<WebVotingRoot>\n\t<HostDetails wsHost=\"\" "
        "wsNameSpace=\"\" AutoSave=\"True\" ShowRemoteOption=\"True\" AuthFlag=\"True\" AuthUsr=\"\" "
        "AuthPwd=\"\" SatUnivName=\"\" SatZipCode=\"\" SatLastIndex=\"\"></HostDetails>\n\t<InstDetails "
        "UserName=\"" +
        email + "\" Pwd=\"\" AutoSave=\"True\"></InstDetails>\n</WebVotingRoot>";
    QByteArray list = "<Courses><InstHdr FirstName=\"Ann\" MiddleName=\"Q\" LastName=\"Lee\"/>";
    for (const QString &course : courses) {
        list += "<Cd CourseName=\"" + course.toUtf8() +
                "\" StartTime=\"080000\" EndTime=\"090000\" UnivName=\"State U\" Zip=\"12345\"/>";
    }
    peer.setReply(QStringLiteral("FetchCourseDetailsMAC"), list + "</Courses>");
    peer.setReply(QStringLiteral("StartSessionMAC"), "<R><Session ID=\"S-41\"/></R>");
    peer.setReply(QStringLiteral("FetchVotesMAC"), webVotes({}));
    trustCa(peer.caFile());
    // A run without the debug log switched every category off in this process.
    QLoggingCategory::setFilterRules(QString());
    return tallomir::test::writeAll(global, text.toUtf8()) &&
           tallomir::test::writeAll(work.filePath(QStringLiteral("Resources/Web_Voting_Config.xml")), config) &&
           tallomir::test::writeAll(work.filePath(QStringLiteral("tmq7debuglog.txt")), QByteArray()) &&
           credentials.write(WebVotingSettings::instructorPasswordKey(), QStringLiteral("inst-pw")) ==
               tallomir::CredentialResult::Ok &&
           credentials.write(WebVotingSettings::servicePasswordKey(), peer.servicePassword()) ==
               tallomir::CredentialResult::Ok;
}

void startPoll(TallomirLite *toolbar, QAction *startStop, PlannedPoll poll)
{
    VoteControlWidget *controls = toolbar->getVoteControlWidget();
    QTimer::singleShot(0, controls, [controls, startStop, poll] {
        controls->modeSelected(controls->modeAction(poll.mode));
        controls->anonymusClicked(poll.anonymous);
        startStop->trigger();
    });
}

void resetDriver()
{
    onMainWindowShown = nullptr;
    onApplicationMade = nullptr;
    closeBox = nullptr;
    inMainWindowHook = false;
    afterClassSession = nullptr;
    onGradebookLoaded = nullptr;
    gradebookWalk = nullptr;
    forgetWebVoting();
    resumeSession = false;
    classStep = 0;
    pollTicks = 0;
    pollIndex = 0;
    pollsPlanned = kPollCount;
    chartCheck = ChartCheck();
    rollCallWalk = RollCallWalk();
    loanWalk = LoanWalk();
    loanRemoteVotes = false;
    killAtPoll = -1;
    withoutRegistrationRecord = false;
    leaveBoxesOpen = false;
}

QByteArray rosterOf(int count)
{
    QByteArray roster;
    for (int i = 1; i <= count; ++i)
        roster += QStringLiteral("Student%1, First%1, s%1\n").arg(i, 2, 10, QLatin1Char('0')).toUtf8();
    return roster;
}

QByteArray registrationsOf(const QStringList &remotes)
{
    QByteArray registrations;
    for (int i = 1; i <= remotes.size(); ++i)
        registrations +=
            QStringLiteral("\"#%1\",\"s%2\"\n").arg(remotes.at(i - 1)).arg(i, 2, 10, QLatin1Char('0')).toUtf8();
    return registrations;
}

void trustCa(const QString &caFile)
{
    qputenv(TlsSettings::environmentVariable(), QFile::encodeName(caFile));
}

quint16 pointCloudHostAtFreePort(const tallomir::test::TempWorkFolder &work, const CloudPeer &peer)
{
    quint16 port = 0;
    onMainWindowShown = [&] { port = freeLocalPort(); };
    if (runProgram() != 0 || port == 0)
        return 0;
    const QString global = work.filePath(QStringLiteral("Resources/global_config.xml"));
    QByteArray text = tallomir::test::readAll(global);
    const QByteArray builtIn = "<wsHost>" + clsGlobalSettingsXml::builtInWsHost().toUtf8() + "</wsHost>";
    if (!text.contains(builtIn))
        return 0;
    text.replace(builtIn, "<wsHost>127.0.0.1:" + QByteArray::number(port) + "</wsHost>");
    if (!tallomir::test::writeAll(global, text))
        return 0;
    trustCa(peer.caFile());
    return port;
}

void verifySessionWorkbook(const templatecheck::Workbook &book, const QString &course)
{
    QCOMPARE(book.sheets.size(), 2);
    const QString summary = book.sheets.first();
    const QString question = book.sheets.last();
    QCOMPARE(summary, QStringLiteral("Session - Summary"));
    const QStringList files =
        QDir(course + QStringLiteral("/SessionData")).entryList({QStringLiteral("L??????????.xml")}, QDir::Files);
    QCOMPARE(files.size(), 1);
    clsSession session(0, course + QStringLiteral("/SessionData/") + files.first(), course, files.first());
    session.computeStudentScores();
    const auto records = session.answerRecords();
    QCOMPARE(records.size(), 3);
    QStringList remotes, answers;
    for (int row = 26; book.cells.contains(summary + QStringLiteral("!C%1").arg(row)); ++row) {
        remotes << book.text(summary, QStringLiteral("C%1").arg(row));
        answers << book.text(question, QStringLiteral("B%1").arg(row + 11));
    }
    for (auto it = records.cbegin(); it != records.cend(); ++it) {
        const int at = remotes.indexOf(it.key());
        QVERIFY2(at >= 0, qPrintable(it.key() + QLatin1Char(' ') + remotes.join(QLatin1Char(' '))));
        QCOMPARE(answers.at(at), it.value().value(1).answerText);
        QVERIFY(!answers.at(at).isEmpty() && answers.at(at) != QLatin1String("(NR)"));
    }
}

namespace {

// The program's user settings (last course, language marker) stay with this
// executable and the program it starts, away from start-up tests running
// beside it.
void keepUserSettingsInRuntimeFolder()
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/config"));
}

} // namespace

void StartupTestCase::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_runtime.isValid());
    QFile::setPermissions(m_runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    keepUserSettingsInRuntimeFolder();
    tallomir::setCredentialStore(&credentials);
    // An ending that cuts work in flight fails the test at once.
    tallomir::WorkInFlight::setCutsFatal(true);
}

void StartupTestCase::init()
{
    resetDriver();
}

void prepareChildRun(const char *workFolder)
{
    tallomir::WorkInFlight::setCutsFatal(true);
    QDir::setCurrent(QString::fromLocal8Bit(workFolder));
    QStandardPaths::setTestModeEnabled(true);
    keepUserSettingsInRuntimeFolder();
    tallomir::setCredentialStore(&credentials);
}

bool killedRun(int argc, char **argv, int *result)
{
    // Two polls, then a third that runs until the test ends the process.
    if (argc == 3 && qstrcmp(argv[1], "--killed-run") == 0) {
        prepareChildRun(argv[2]);
        runClassSession = true;
        pollsPlanned = 3;
        killAtPoll = 2;
        loanWalk.enabled = true;
        loanRemoteVotes = true;
        *result = runProgram();
        return true;
    }
    selfPath = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath();
    return false;
}

} // namespace startuptest
