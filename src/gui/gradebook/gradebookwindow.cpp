/*
 * Runs the gradebook window, which turns a course's sessions, roster and clicker registrations
 * into a grid: row 0 opens sessions, rows 1 to 3 summarise, and students and unregistered clickers
 * follow. loadGradebook leads to loadTableData and loadTableDataWork, where a thread reads the
 * sessions while the window's thread reads the roster; row cells are then made on helper threads
 * and inserted in order. Clearing loadingActive stops a build at its next check. While a busy
 * count protects work that reads the course, requests to rebuild, release or empty wait as pending
 * flags for endBusy. Registrations must be loaded before voters are sorted.
 */
#include "gui/gradebook/gradebookwindow.h"

#include "control/iactionlist.h"
#include "core/diskwriteerror.h"
#include "core/freememory.h"
#include "core/quitsignalsblocked.h"
#include "core/tallomirvariables.h"
#include "core/threadname.h"
#include "core/tmq7logging.h"
#include "gui/actions/actionlist.h"
#include "gui/dialogs/openaddress.h"
#include "gui/gradebook/freezetablewidget.h"
#include "gui/gradebook/loadsessionsthread.h"
#include "gui/gradebook/sessionviewwindow.h"
#include "gui/gradebook/studentdetails.h"
#include "gui/gradebook/unregisteredclicker.h"
#include "gui/mainwindow/coursemodel.h"
#include "gui/rosterimport/rosterimport.h"
#include "gui/settingswindow/settingswidget.h"
#include "sessionfiles/clslectures.h"
#include "sessionfiles/clssession.h"
#include "sessionfiles/removedclickerid.h"
#include "sessionfiles/sessionpoints.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/lmstypes.h"
#include "settings/rosters/lmsmanagement.h"
#include "settings/tallomirsettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRunnable>
#include <QScreen>
#include <QSemaphore>
#include <QSet>
#include <QSettings>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStyle>
#include <QThreadPool>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

const QColor kBlue(0, 0, 255, 255);

// An ID that holds a "#" anywhere comes back unchanged, so a second call adds nothing: "1A2B" and
// "#1A2B" both give "#1A2B". Score lookups by registered ID use this form.
QString withHash(const QString &id)
{
    return id.contains(QLatin1Char('#')) ? id : QLatin1Char('#') + id;
}

// Registered IDs are compared without "#", so voter IDs pass through here first. The parameter is
// a copy, and the caller's string keeps its "#".
QString withoutHash(QString id)
{
    return id.remove(QLatin1Char('#'));
}

// Two decimals in the user's locale: 3.5 becomes "3.50" or "3,50". The grid build parses such
// texts back with the same default locale, so both sides must keep using QLocale().
QString points(double value)
{
    return QLocale().toString(value, 'f', 2);
}

// Rounded to a whole number, 66.7 gives "67%". Code that parses the text back has to strip the "%"
// first and gets the rounded value.
QString percent(double value)
{
    return QLocale().toString(value, 'f', 0) + QLatin1Char('%');
}

// Numbers also travel in a user role, so reports read values, not texts.
void setNumber(QStandardItem *item, const QString &text, double value)
{
    item->setText(text);
    item->setData(value, Qt::UserRole);
}

// LMSEntry::lessThanByLastAndFirstName on names lower-cased once each rather
// than on every comparison; the same comparisons give the same order.
QList<LMSEntry> sortedRoster(const QList<LMSEntry> &entries)
{
    struct Keyed
    {
        QString last;
        QString first;
        int index;
    };
    // The keys carry an index instead of the entry, so sorting moves small records and the roster
    // entries are copied once, at the end.
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(entries.size()));
    for (int i = 0; i < entries.size(); ++i)
        keyed.push_back({entries.at(i).getLastName().toLower(), entries.at(i).getFirstName().toLower(), i});
    const auto before = [](const Keyed &a, const Keyed &b) {
        if (a.last != b.last)
            return a.last < b.last;
        return a.first < b.first;
    };
    // A list already in strict order (a roster sorted before) is its own
    // sort; with equal names the sort decides their order, as it always did.
    const bool strict = std::adjacent_find(keyed.begin(), keyed.end(), [&before](const Keyed &a, const Keyed &b) {
                            // before() is false for equal names as well as for reversed ones, so
                            // either kind of neighbour sends the list through the sort. Empty and
                            // one-entry lists have no neighbours and are returned as they are.
                            return !before(a, b);
                        }) == keyed.end();
    if (strict)
        return entries;
    std::sort(keyed.begin(), keyed.end(), before);
    QList<LMSEntry> sorted;
    sorted.reserve(entries.size());
    for (const Keyed &entry : keyed)
        sorted.append(entries.at(entry.index));
    return sorted;
}

// Makes a few rows on a pool of threads and the caller's, and hands each
// row to the caller in row order. Every run waits for its threads before it
// returns.
class RowHelpers
{
public:
    // Zero or negative counts mean no helpers, and run() then makes the rows on the calling thread
    // alone. The pool's own limit still stays at 1 or more.
    explicit RowHelpers(int threads) : helpers(std::max(0, threads)) { pool.setMaxThreadCount(std::max(1, helpers)); }

    // `build(i, cells)` runs on the calling thread for i = 0..count-1 in
    // order; false stops the run.
    template <typename CellsOf, typename Build>
    bool run(int count, const CellsOf &cellsOf, const Build &build)
    {
        using Cells = decltype(cellsOf(0));
        std::vector<Cells> cells(size_t(std::max(0, count)));
        // One flag per row, all false at the start. The release store after a row is written pairs
        // with the acquire load in the waiting loop, so a reader that sees true also sees the
        // finished cells.
        std::unique_ptr<std::atomic<bool>[]> ready(new std::atomic<bool>[size_t(std::max(1, count))]());
        std::atomic<int> next{0};
        const auto work = [&]() {
            // The shared counter gives each index to one thread only, so no two threads write the
            // same row. A thread that draws a number of count or more has nothing left to do.
            for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
                cells[size_t(i)] = cellsOf(i);
                ready[size_t(i)].store(true, std::memory_order_release);
            }
        };
        // The caller makes rows too, so one helper fewer than there are rows is enough: with 3
        // helpers, 11 rows start 3 and 2 rows start 1. A single row starts none.
        const int started = std::max(0, std::min(helpers, count - 1));
        QSemaphore finished;
        {
            const tallomir::QuitSignalsBlocked quitSignalsBlocked;
            for (int h = 0; h < started; ++h) {
                pool.start(QRunnable::create([&work, &finished]() {
                    // The pool is this window's own: its threads serve no one else.
                    tallomir::nameCurrentThread("GradebookRows");
                    work();
                    finished.release();
                }));
            }
        }
        bool built = true;
        for (int i = 0; i < count && built; ++i) {
            // While row i is still being made elsewhere, the caller takes another unclaimed row
            // instead of idling. It yields only when no row is left to claim. This also makes the
            // run finish when no helper was started.
            while (!ready[size_t(i)].load(std::memory_order_acquire)) {
                const int mine = next.fetch_add(1);
                if (mine < count) {
                    cells[size_t(mine)] = cellsOf(mine);
                    ready[size_t(mine)].store(true, std::memory_order_release);
                } else {
                    std::this_thread::yield();
                }
            }
            // Only the calling thread gets here, and strictly in row order, so build may touch the
            // model and the window's maps, which cellsOf must not change.
            built = build(i, cells[size_t(i)]);
        }
        // Left-over rows after a stop are not needed: the helpers skip them.
        next.store(count);
        // The helpers use work, cells, ready and next by reference, and all of these live on this
        // stack frame. Returning before each started helper has released the semaphore would leave
        // them with dangling references.
        finished.acquire(started);
        return built;
    }

private:
    const int helpers;
    QThreadPool pool;
};

} // namespace

GradebookWindow::GradebookWindow(const GradebookWindowParts &windowParts, QWidget *parent)
    : QMainWindow(parent),
      gridModel(new QStandardItemModel(this)),
      gridView(new FreezeTableWidget(gridModel)),
      statusLabel(new QLabel),
      parts(windowParts),
      loadProgressDialog(new MyQProgressDialog(this, Qt::WindowFlags()))
{
    // parts may lack its members, here and in most methods below; each use is guarded, and the
    // window then goes without that function.
    if (parts.courseModel)
        classesDir = parts.courseModel->getClassesDir();
    setWindowFlags(windowFlags() & ~Qt::CustomizeWindowHint);
    ui.setupUi(this);

    if (parts.actions) {
        ui.menuCourse->addAction(parts.actions->action(CourseSettings));
        ui.menuCourse->addAction(ui.actionLoan_Clicker);
        ui.menuCourse->addSeparator();
        ui.menuCourse->addAction(ui.actionDelete_Course);
        ui.menuHelp->addSeparator();
        ui.menuHelp->addAction(parts.actions->action(About));
        if (parts.actions->gradebookToolBar)
            addToolBar(Qt::TopToolBarArea, parts.actions->gradebookToolBar);
    }
    statusBar()->addPermanentWidget(statusLabel);

    loadProgressDialog->runningValue = 0;
    loadProgressDialog->setLabelText(tr("Opening Gradebook"));
    // A QProgressDialog can bring itself up some time after it is created. The reset here and the
    // hide() below keep it out of sight until a build shows it.
    loadProgressDialog->reset();
    loadProgressDialog->runningValue = 0;
    auto *label = new QLabel(loadProgressDialog);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop | Qt::AlignVCenter);
    // The new label has to be in place before retranslateLoading() runs, because setLabelText()
    // writes to the label the dialog has at that moment.
    loadProgressDialog->setLabel(label);
    retranslateLoading();
    loadProgressDialog->setRange(0, 100);
    // With automatic closing and resetting off, reaching 100 leaves the dialog open.
    // finishLoading() is what takes it down, after a finished build as well as a stopped one.
    loadProgressDialog->setAutoClose(false);
    loadProgressDialog->setAutoReset(false);
    loadProgressDialog->hide();

    ui.verticalLayout->addWidget(gridView);
    gridView->setItemDelegate(new MyStyledItemDelegate(gridView));
    gridView->frozenColumnView->setItemDelegate(new MyStyledItemDelegate(gridView->frozenColumnView));
    // No sessions are loaded yet, so only the five fixed columns get headers, and the empty flag
    // list leaves them as plain text.
    setHeaderLabels(getHeaderLabels(), QList<bool>());

    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    connect(ui.actionDownloads, &QAction::triggered, this, &GradebookWindow::actionDownloadsRequest);
    connect(ui.actionTallomir_Help, &QAction::triggered, this, &GradebookWindow::actionTallomir_HelpRequest);
    connect(statusBar(), &QStatusBar::messageChanged, this, &GradebookWindow::statusBarMessageChanged);
    connect(gridView, &QAbstractItemView::clicked, this, &GradebookWindow::itemClicked);
    // The frozen names column is a view of its own, so its clicks need their own connection. Both
    // views lead to the same handler.
    connect(gridView->frozenColumnView, &QAbstractItemView::clicked, this, &GradebookWindow::itemClicked);
    if (parts.settings) {
        connect(parts.settings, &TallomirSettings::onCourseNameEditedSignal, this, &GradebookWindow::courseNameEdited);
        connect(parts.settings, &TallomirSettings::onForceRefreshGradeBookWindow, this,
                &GradebookWindow::onSettingChanged);
    }
    if (parts.courseModel)
        connect(parts.courseModel, &CourseModel::changeSettled, this, &GradebookWindow::courseChangeSettled);
    // A load running when the program quits ends before the sessions go.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &GradebookWindow::stopLoading);

    sessionViewWindow =
        new SessionViewWindow(this, parts.courseModel, parts.controller, parts.webVotingManager, parts.settings,
                              parts.userStore, parts.actions, parts.designStyle, parts.variables, nullptr);
}

GradebookWindow::~GradebookWindow()
{
    // The order matters: the session view is given the lectures object when it shows a session, so
    // it goes first. The loader is then waited for, since it reads the sessions that the last call
    // gives away.
    delete sessionViewWindow;
    sessionViewWindow = nullptr;
    stopLoading();
    disposeOfSessions();
}

bool GradebookWindow::isLoading() const
{
    return loader && loader->isRunning();
}

// Clears the flag first so that the loader and a running build can notice it, then blocks until
// the thread has ended. After it returns, the loader no longer uses the sessions.
void GradebookWindow::stopLoading()
{
    loadingActive = false;
    if (loader)
        loader->wait();
}

// ---- showing, hiding, closing ------------------------------------------------

void GradebookWindow::setDisplayWin(bool visible)
{
    // Comes before the load, as it decides which sync and import actions the toolbar offers and
    // may open the settings window. Its result is not used here.
    checkGradebookSetup();
    displayWin = visible;
    if (visible) {
        clearStatus();
        loadGradebook(false);
        show();
        if (parts.settings)
            parts.settings->setGradebookShown(true);
    } else {
        hide();
        if (parts.settings)
            parts.settings->setGradebookShown(false);
    }
}

void GradebookWindow::setVisible(bool visible)
{
    // show() and hide() both end up in this virtual method, so the title and course name are taken
    // anew each time the window appears.
    takeCourseName();
    QMainWindow::setVisible(visible);
}

void GradebookWindow::takeCourseName()
{
    // The last course used is the fallback; a name that is set in the course settings takes its
    // place.
    courseName = getLastCourseUsed();
    if (parts.settings && !parts.settings->getCourseName().isEmpty())
        courseName = parts.settings->getCourseName();
    setWindowTitle(tr("%1").arg(courseName));
}

void GradebookWindow::closeEvent(QCloseEvent *event)
{
    // A running build is also busy, but it can be stopped, so it takes the other branch, where
    // releaseCourseData() tells it to end. Other work cannot be cut short, so the release waits
    // for endBusy().
    if (isBusy() && !building) {
        // A report or an export still reads the course: it goes afterwards.
        rebuildPending = false;
        releasePending = true;
    } else {
        releaseCourseAfterClose();
    }
    if (parts.settings)
        parts.settings->setGradebookShown(false);
    // The window is hidden, not closed: ignoring the event keeps the object and its connections
    // for the next time it is shown.
    event->ignore();
    setVisible(false);
    emit hidden();
}

void GradebookWindow::releaseCourseAfterClose()
{
    releaseCourseData();
    // The course's session files were read on worker threads, whose allocator
    // room outlives them. Not on every rebuild: the next build's threads would
    // only grow it again. After the free, on its thread: it walks the heap.
    disposal.post(tallomir::giveBackFreeMemory);
}

void GradebookWindow::keyPressEvent(QKeyEvent *event)
{
    // Key events that reach the window end here, without QMainWindow's own handling and without
    // going on to a parent.
    event->accept();
}

void GradebookWindow::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
}

void GradebookWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
}

void GradebookWindow::retranslateLoading()
{
    loadProgressDialog->setWindowTitle(tr("Loading"));
    loadProgressDialog->setLabelText(tr("Loading student data. Please wait."));
}

void GradebookWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(this);
        // The form's title is a placeholder: the window is named after its course.
        setWindowTitle(courseName);
        retranslateToolbar();
        retranslateLoading();
    }
    QMainWindow::changeEvent(event);
}

void GradebookWindow::retranslateToolbar()
{
    if (parts.actions) {
        const auto set = [this](int key, const QString &text, const QString &tip) {
            // Not every key needs to have an action; one that is missing is passed over.
            if (QAction *action = parts.actions->action(key)) {
                action->setText(text);
                action->setToolTip(tip);
            }
        };
        set(GradebookSettings, tr("Settings"), tr("Change selected course settings."));
        set(GradebookReports, tr("Reports"),
            tr("Generate spreadsheet reports, choosing from a list of available summaries."));
        set(GradebookExport, tr("Export"), tr("Export session data to a CSV file."));
        set(GradebookSync, tr("Sync"), tr("Sync web registrations."));
        set(GradebookSyncRoster, tr("Sync Roster"), tr("Sync roster."));
        set(GradebookSyncScores, tr("Sync Scores"), tr("Sync scores."));
        set(GradebookImportRoster, tr("Roster"), tr("Import roster file."));
        set(GradebookStudents, tr("Students"), tr("View unregistered students."));
        set(GradebookUploadScores, tr("Upload Scores"), tr("Upload Scores."));
    }
    // Headers and captions such as "Possible Points" are translated when they are made, not when
    // they are painted. The headers are redone here, and a visible grid is built again for its
    // cells.
    rebuildColumnHeaders();
    if (isVisible())
        loadGradebook(false);
}

void GradebookWindow::courseNameEdited(const QString &newCourseName)
{
    if (newCourseName == courseName)
        return;
    courseName = getLastCourseUsed();
    setWindowTitle(tr("%1").arg(courseName));
}

void GradebookWindow::onSettingChanged(bool saveButtonClicked)
{
    // Changes that were not saved leave the grid alone, and so do changes while the window is
    // hidden, since setDisplayWin() loads the course again when it shows the window.
    if (!isVisible() || !saveButtonClicked)
        return;
    clearStatus();
    loadGradebook(true);
    show();
}

// ---- status bar and web pages ----------------------------------------------------

void GradebookWindow::statusBarMessageChanged(const QString &message)
{
    // QStatusBar reports an empty message when a timed one runs out. The permanent label has no
    // timer of its own, so this makes the text set by showStatusMessage() vanish along with it.
    if (message.isEmpty())
        statusLabel->clear();
}

void GradebookWindow::clearStatus()
{
    statusBar()->clearMessage();
    statusLabel->setText(tr(""));
}

void GradebookWindow::showStatusMessage(const QString &message, const QString &labelText, int timeoutMs)
{
    statusBar()->showMessage(message, timeoutMs);
    statusLabel->setText(labelText);
    // Lets the message be painted before the caller goes on with longer work. Other waiting events
    // run here too, so the state of the window can have changed when this returns.
    QCoreApplication::processEvents();
}

void GradebookWindow::actionVideo_TutorialsRequest()
{
    if (parts.variables)
        tallomir::openMakerPage(tallomir::videosPageAddress(*parts.variables), this);
}

void GradebookWindow::actionCustomer_SupportRequest()
{
    if (parts.variables)
        tallomir::openMakerPage(tallomir::supportPageAddress(*parts.variables), this);
}

void GradebookWindow::actionDownloadsRequest()
{
    if (parts.variables)
        tallomir::openMakerPage(tallomir::downloadsPageAddress(*parts.variables), this);
}

void GradebookWindow::actionTallomir_HelpRequest()
{
    if (parts.variables)
        tallomir::openMakerPage(tallomir::helpSiteAddress(*parts.variables), this);
}

void GradebookWindow::actionUser_GuideRequest()
{
    tallomir::openUserGuide(this);
}

// ---- access point ----------------------------------------------------------------

QString GradebookWindow::getCurrentCoursePath() const
{
    return parts.settings ? parts.settings->getCurrentCoursePath() : QString();
}

QString GradebookWindow::getLastCourseUsed() const
{
    return parts.userStore ? parts.userStore->value(QStringLiteral("lastCourseUsed")).toString() : QString();
}

bool GradebookWindow::isUploadZeroAsZero() const
{
    return parts.settings && parts.settings->getUploadZeroAsZero();
}

bool GradebookWindow::isUploadAbsentAsZero() const
{
    return parts.settings && parts.settings->getUploadAbsentAsZero();
}

QString GradebookWindow::getLmsProgressIdentifier() const
{
    return parts.settings ? parts.settings->getLmsProgressIdentifier() : QString();
}

void GradebookWindow::saveLmsProgressIdentifier(const QString &identifier)
{
    if (!parts.settings)
        return;
    parts.settings->setLmsProgressIdentifier(identifier);
    parts.settings->saveToDisk();
}

QString GradebookWindow::questionTypeName(const QString &type)
{
    if (type == QLatin1String("MC"))
        return tr("Multiple Choice");
    if (type == QLatin1String("NU"))
        return tr("Numeric");
    if (type == QLatin1String("AN"))
        return tr("Short Answer");
    if (type == QLatin1String("LA"))
        return tr("Long Answer");
    if (type == QLatin1String("AN_QUIZ"))
        return tr("Self Paced Polling");
    // A code that is not listed gives an empty name.
    return QString();
}

// Only the check for updates can be asked for here. Another value is logged and gives null, which
// the caller must expect.
QAction *GradebookWindow::getAction(ActionMenu which) const
{
    if (which == ActionCheckForUpdates)
        return ui.actionCheck_for_Updates;
    TMQ7_DEBUG() << "Fatal error index in getAction(ActionMenu)" << which;
    writeErrorLog(QtFatalMsg,
                  QStringLiteral("GradebookWindow::getAction(): Fatal error index in getAction(ActionMenu)"));
    return nullptr;
}

bool GradebookWindow::refreshGradebook()
{
    if (isVisible() && parts.settings)
        parts.settings->setGradebookShown(true);
    return loadGradebook(false);
}

// ---- busy guard --------------------------------------------------------------------

void GradebookWindow::beginBusy()
{
    // Calls may nest; only the first one locks the window and takes the hold on the course, and
    // only the last endBusy() undoes that.
    if (busyCount++ == 0) {
        // endBusy() can start a rebuild while the hold is still in place. That nested round keeps
        // the existing hold, so a waiting course switch cannot slip in between the two.
        if (!courseHold)
            courseHold.emplace(parts.courseModel);
        ui.centralwidget->setEnabled(false);
        ui.menubar->setEnabled(false);
        if (parts.actions && parts.actions->gradebookToolBar)
            parts.actions->gradebookToolBar->setEnabled(false);
    }
}

void GradebookWindow::endBusy()
{
    // A call without a matching beginBusy() is ignored, so the count cannot drop below zero.
    if (busyCount == 0 || --busyCount > 0)
        return;
    ui.centralwidget->setEnabled(true);
    ui.menubar->setEnabled(true);
    if (parts.actions && parts.actions->gradebookToolBar)
        parts.actions->gradebookToolBar->setEnabled(true);
    // A course change that waited for this work runs first: the rebuild
    // then follows it, over the course that is current by then.
    const bool changeWaits = parts.courseModel && parts.courseModel->isChangeWaiting();
    // If a course change waits, rebuildPending stays set on purpose: the reset at the end lets the
    // change run, and courseChangeSettled() then does the rebuild. Starting it here would read a
    // course that is about to be replaced.
    if (rebuildPending && !changeWaits) {
        rebuildPending = false;
        releasePending = false;
        loadTableData();
    } else if (releasePending || emptyPending) {
        // clear() also drops the headers, which the release below would leave, since
        // clearCourseData() only removes rows. An emptied grid must show nothing of the old
        // course.
        if (emptyPending)
            gridModel->clear();
        releasePending = false;
        emptyPending = false;
        releaseCourseAfterClose();
    }
    // After the course is rebuilt or freed: a switch that waited comes next.
    courseHold.reset();
}

void GradebookWindow::courseChangeSettled(bool replaced)
{
    // A change that replaced nothing, or that came while the window was hidden, needs a load only
    // if a rebuild was already waiting.
    const bool shownReplaced = replaced && isVisible();
    if (!rebuildPending && !shownReplaced)
        return;
    rebuildPending = false;
    if (isVisible())
        takeCourseName();
    // Another course shown is like a gradebook opened on it.
    loadGradebook(!shownReplaced);
}

// ---- roster and registrations ------------------------------------------------------

void GradebookWindow::loadRegistrations(QStringList *registeredIds)
{
    // Starts from empty maps so that students and loans of the course before do not linger. The
    // loans by person are cleared here but filled in sortVoters(), which has to run afterwards.
    registration.clear();
    registration.loadRegisteredStudents(getCurrentCoursePath());
    TMQ7_DEBUG() << "GradebookWindow: course folder" << getCurrentCoursePath();
    const unsigned int cms = parts.settings ? parts.settings->getCMS() : 1;
    // The list read on the next line is the one this call refreshes, so the two must stay in this
    // order.
    LMSManagement::updateLoanClickerStudentList(getCurrentCoursePath(), cms);
    rosterList = sortedRoster(LMSManagement::getLoanClickerStudentList());
    studentRemoteIds.clear();
    loanedByPerson.clear();
    rosterIds.clear();
    // These two maps are reached through functions and not through members of the window, so other
    // code that asks for them sees the new roster too.
    studentIdToLmsId().clear();
    lmsIdToStudentId().clear();
    for (const LMSEntry &entry : qAsConst(rosterList)) {
        const QString id = entry.getStudentID().toLower();
        // rosterIds holds trimmed lower-case IDs, while the maps here use IDs that are only
        // lower-cased. A lookup has to prepare its key in the same way as the container it asks.
        rosterIds.insert(entry.getStudentID().trimmed().toLower());
        CardData card(entry.getFirstName(), entry.getLastName(), entry.getStudentID(), nullptr);
        registration.insertStudent(card);
        studentIdToLmsId().insert(id, entry.getFourth());
        lmsIdToStudentId().insert(entry.getFourth(), id);
        QStringList remotes;
        // The student is inserted above before being asked about here. A student without remote
        // IDs stays out of studentRemoteIds, and the grid later tells registered from unregistered
        // names by that absence.
        if (registration.getRemoteIDs(id, remotes) && !remotes.isEmpty()) {
            studentRemoteIds.insert(id, remotes);
            if (registeredIds)
                *registeredIds += remotes;
        }
    }
}

// Makes everything from its argument without touching the window's members, so a build can prepare
// the result early and put it in place later. The name, text and ID lists run in parallel:
// position i means the same student in each of them.
GradebookWindow::RosterIndexes GradebookWindow::rosterIndexes(const QList<LMSEntry> &entries)
{
    RosterIndexes indexes;
    for (const LMSEntry &entry : entries) {
        const QString id = entry.getStudentID().toLower();
        indexes.lastNames.append(entry.getLastName());
        indexes.firstNames.append(entry.getFirstName());
        QStringList &ids =
            indexes.fullNameIds[(entry.getFirstName() + QLatin1Char(' ') + entry.getLastName()).toLower()];
        // Namesakes share one key: two students called Ann Lee give "ann lee" with two IDs. The
        // same ID listed twice is kept once.
        if (!ids.contains(id))
            ids.append(id);
        indexes.firstNameSet.insert(entry.getFirstName().toLower(), true);
        indexes.lastNameSet.insert(entry.getLastName().toLower(), true);
        // For example "Lee, Ann (s123)", with the ID in lower case.
        indexes.displayTexts.append(entry.getLastName() + QStringLiteral(", ") + entry.getFirstName() +
                                    QStringLiteral(" (") + id + QLatin1Char(')'));
        indexes.studentIds.append(id);
    }
    return indexes;
}

void GradebookWindow::setRosterIndexes(RosterIndexes indexes)
{
    rosterIndex = std::move(indexes);
}

void GradebookWindow::fillRosterIndexes(const QList<LMSEntry> &entries)
{
    setRosterIndexes(rosterIndexes(entries));
}

bool GradebookWindow::loadRosterAndRegistration()
{
    // Outside a grid build nothing can cancel: an earlier cancelled build
    // must not make an outside caller's reload fail.
    loadRegistrations(nullptr);
    studentRows.clear();
    fillRosterIndexes(rosterList);
    return true;
}

// Decides which voters get a row as unregistered and adds the loaned clickers to their borrowers.
// During a build it returns false as soon as loadingActive is cleared, leaving its lists half
// filled for the caller to discard. lectures must not be null.
bool GradebookWindow::sortVoters(const QStringList &registeredIds)
{
    unRegisteredRemoteList.clear();
    unRegisteredLongIdList.clear();
    const QHash<QString, QString> loans = lectures->getLoanedClickers();
    const QMap<QString, QString> removed = RemovedClickerID().loadRemovedClickerID(getCurrentCoursePath());
    const QSet<QString> registered(registeredIds.cbegin(), registeredIds.cend());
    // A build asks right after the load, whose list is the same as a fresh
    // collection in the same order.
    const QStringList voters = building ? lectures->getClickerIds() : collectVoterIDs();
    for (const QString &id : voters) {
        if (building && !loadingActive)
            return false;
        if (removed.contains(id))
            continue;
        // The removed list is asked with the ID as it stands, the registrations without its "#". A
        // voter found in neither still needs a session that counts it, with the roster's IDs taken
        // into account.
        if (!registered.contains(withoutHash(id)) && lectures->isClickerInAnySession(id, &rosterIds)) {
            // The length counts a "#" if there is one. The two kinds stay apart because IDs from
            // the long list become web rows, whose course average is worked out differently.
            if (id.size() > 35)
                unRegisteredLongIdList.append(id);
            else
                unRegisteredRemoteList.append(id);
        }
    }
    for (auto it = loans.constBegin(); it != loans.constEnd(); ++it) {
        if (building && !loadingActive)
            return false;
        // Appends to what is there, so calling this twice without loadRegistrations() in between
        // would list each loan twice.
        loanedByPerson[it.value()].append(withoutHash(it.key()));
    }
    // Only the short IDs are sorted; the long ones keep the order in which the voters came.
    std::sort(unRegisteredRemoteList.begin(), unRegisteredRemoteList.end());
    return true;
}

// Refreshes the roster and the voter lists without touching the grid, for work that holds the
// window while the roster changes. The voters are left as they were while the loader still fills
// the sessions.
void GradebookWindow::reloadRosterData()
{
    QStringList registeredIds;
    loadRegistrations(&registeredIds);
    registeredIds.removeDuplicates();
    fillRosterIndexes(rosterList);
    if (lectures && (!loader || loader->isFinished()))
        sortVoters(registeredIds);
}

// Goes through the sessions in order and lists each ID once, at the place where it is first met.
// Without a loaded course the list is empty.
QStringList GradebookWindow::collectVoterIDs() const
{
    QStringList ids;
    if (!lectures)
        return ids;
    QSet<QString> seen;
    for (clsSession *session : lectures->getSessions()) {
        const clsSession::ScoreTable &scores = session->studentScores();
        if (seen.isEmpty())
            seen.reserve(scores.size());
        for (auto it = scores.constBegin(); it != scores.constEnd(); ++it) {
            // One lookup: the set grows only for an ID not seen before.
            const int count = seen.size();
            seen.insert(it.key());
            if (seen.size() != count)
                ids.append(it.key());
        }
    }
    return ids;
}

const QStringList &GradebookWindow::getUniqueUnRegisteredList()
{
    uniqueUnRegisteredList.clear();
    for (const QString &id : unRegisteredRemoteList + unRegisteredLongIdList) {
        const QString bare = withoutHash(id);
        // "#1a2b" and "1A2B" count as one clicker, and the spelling met first is kept. The result
        // is a reference to a member that the next call fills anew, so a caller that needs the old
        // list must copy it.
        if (!uniqueUnRegisteredList.contains(bare, Qt::CaseInsensitive))
            uniqueUnRegisteredList.append(bare);
    }
    TMQ7_DEBUG() << "GradebookWindow: unregistered" << uniqueUnRegisteredList;
    return uniqueUnRegisteredList;
}

QString GradebookWindow::findSessionRemoteID(const QStringList &registered, const QStringList &remoteIds,
                                             clsSession *session) const
{
    return tallomir::scores::findSessionRemoteId(registered, remoteIds, session);
}

void GradebookWindow::registrationWriteFailed()
{
    tallomir::diskWriteFailed(tr("Error writing to disk"), tr("Unable to save the course's registrations."),
                              getCurrentCoursePath());
}

bool GradebookWindow::addMissingRemoteIDs(const QMap<QString, QString> &remoteToStudent)
{
    // Maps remote IDs to students. IDs that already have a registration are left out, so this
    // never moves a clicker to another student; replaceRemoteID() is the method for that. The rest
    // goes to disk in one call.
    QMap<QString, QString> missing;
    for (auto it = remoteToStudent.constBegin(); it != remoteToStudent.constEnd(); ++it) {
        if (!registration.isRemoteIDRegistered(it.key()))
            missing.insert(it.key(), it.value().toLower());
    }
    if (!missing.isEmpty() && !registration.appendRemoteID(getCurrentCoursePath(), missing))
        registrationWriteFailed();
    return true;
}

void GradebookWindow::replaceRemoteID(const QString &remoteId, const QString &studentId)
{
    // A course without registrations has no file yet: the first one starts it.
    const QString course = getCurrentCoursePath();
    const bool written = QFileInfo::exists(RemoteIDFileHandler::filePath(course))
                             ? registration.deleteExistingRemoteIDAndAppendNewRemoteID(course, remoteId, studentId)
                             : registration.appendRemoteID(course, remoteId, studentId);
    if (!written)
        registrationWriteFailed();
}

AdminWizardConfig GradebookWindow::getAdminWizardConfig(int &index)
{
    QList<AdminWizardConfig> configs;
    LMSConfig(QStringLiteral("./")).getAdminWizardConfig(configs);
    // For an empty configuration list the index is 0 and the result a default object, whose fields
    // the caller must be ready to find blank.
    index = 0;
    if (configs.isEmpty())
        return AdminWizardConfig();
    const int wanted = parts.settings ? static_cast<int>(parts.settings->getLMSAdminWizardIndex()) : 0;
    // The first entry stands in when none has the wanted position. The index handed back is the
    // position of the entry chosen, which can therefore differ from the one in the settings.
    AdminWizardConfig chosen = configs.first();
    for (const AdminWizardConfig &config : qAsConst(configs)) {
        if (config.position == wanted) {
            chosen = config;
            break;
        }
    }
    index = chosen.position;
    return chosen;
}

bool GradebookWindow::checkRosterFile()
{
    const unsigned int cms = parts.settings ? parts.settings->getCMS() : 1;
    TMQ7_DEBUG() << "GradebookWindow::checkRosterFile LMS type" << cms;
    // Type 1 is never asked for a roster file. With other types a missing file brings up the
    // message and the result false.
    if (cms == 1 || !LMSManagement::rosterFileMissing(cms, getCurrentCoursePath()))
        return true;
    QMessageBox box(QMessageBox::Information, tr("Roster File Not Found"), QString(), QMessageBox::Ok, this, Qt::Sheet);
    box.setInformativeText(tr("Your course roster will not appear in the gradebook until you sync it from your LMS "
                              "or get the correct file in your course folder."));
    box.exec();
    return false;
}

bool GradebookWindow::loadGradebook(bool quiet)
{
    const unsigned int cms = parts.settings ? parts.settings->getCMS() : 1;
    const bool wizard = tallomir::lms::adminWizardFileExists(QStringLiteral("./"));
    // The question appears only when all of this holds: no admin wizard file, a type other than 1,
    // a caller that did not ask for quiet, a missing roster and the alert switched on. Otherwise
    // the grid is built at once, with or without a roster.
    if (!wizard && cms != 1 && !quiet && LMSManagement::rosterFileMissing(cms, getCurrentCoursePath()) &&
        clsGlobalSettingsXml::isShowGBRosterNotFoundAlert()) {
        QMessageBox box(QMessageBox::Information, tr("Roster not found."),
                        tr("There is no roster file present for the LMS selected in settings. Please check your "
                           "settings to ensure you have selected the correct LMS. To manually import your roster, "
                           "select Import Roster. Click OK to close this window."),
                        QMessageBox::Yes | QMessageBox::No, this, Qt::Sheet);
        box.setWindowFlags(box.windowFlags() & ~Qt::WindowCloseButtonHint);
        box.button(QMessageBox::Yes)->setText(tr("OK"));
        // The standard buttons are only relabelled: Yes stands for "OK" and No for "Import
        // Roster". That is why the result No below leads to the import.
        box.button(QMessageBox::No)->setText(tr("Import Roster"));
        box.setDefaultButton(QMessageBox::No);
        if (box.exec() == QMessageBox::No) {
            // The window is shared by the courses: until an import loads
            // this one, it shows nothing of the course before.
            emptyGrid();
            handleRosterImport_Action();
            return false;
        }
    }
    return loadTableData();
}

void GradebookWindow::handleRosterImport_Action()
{
    if (!parts.settings)
        return;
    RosterImport dialog(parts.settings, this);
    dialog.setWindowFlags(dialog.windowFlags() | Qt::Sheet);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A pass that holds the window (an export) goes on to read the roster:
    // it gets the new one now, and the grid follows when the pass lets go.
    if (isBusy() && !building)
        reloadRosterData();
    // When the window is held by other work, this only marks the rebuild as pending.
    loadTableData();
}

// Works out what a cell stands for from its place in the grid, without opening anything. It relies
// on the row order used by the build, so a change in one needs the same change in the other.
GradebookWindow::ClickTarget GradebookWindow::clickTarget(const QModelIndex &index) const
{
    if (!index.isValid())
        return ClickTarget::Nothing;
    const QString text = index.data(Qt::DisplayRole).toString();
    const int row = index.row();
    const int column = index.column();
    // Session columns start at 5. Only the cells with the view text open a session, so a click on
    // a student's points does nothing.
    if (column > 4 && text == tallomir::gradebook::viewText())
        return ClickTarget::SessionView;
    if (column != 0 || row <= 3)
        return ClickTarget::Nothing;
    const int unregistered = unRegisteredRemoteList.size() + unRegisteredLongIdList.size();
    const bool top = parts.settings && parts.settings->getUnregisteredShow();
    // Rows 0 to 3 are the summary. With 2 unregistered clickers on top, rows 4 and 5 are theirs
    // and students start at 6. With 30 students on top, they fill rows 4 to 33 and the clickers
    // start at 34.
    const bool unregisteredRow = top ? row <= unregistered + 3 : row > rosterList.size() + 3;
    if (!unregisteredRow)
        return ClickTarget::StudentDetails;
    // Voters shown as the unknown cloud user have no ID in the cell that a dialog could work with,
    // so they are told apart by that text.
    if (text.trimmed().toUpper() == tallomir::gradebook::unknownVornUser().trimmed().toUpper())
        return ClickTarget::CloudVoter;
    // Assigning a clicker needs a student to choose; without a roster the click only brings a
    // message.
    if (rosterIndex.displayTexts.isEmpty())
        return ClickTarget::EmptyRoster;
    return ClickTarget::UnregisteredClicker;
}

void GradebookWindow::itemClicked(const QModelIndex &index)
{
    if (isBusy())
        return;
    switch (clickTarget(index)) {
    case ClickTarget::EmptyRoster:
        showStatusMessage(tr("Empty roster file."), QString(), 60000);
        break;
    case ClickTarget::SessionView:
        // Column 5 is session 0. The check against the session count keeps a click on an outdated
        // column from asking for a session that is not there.
        if (lectures && index.column() - 5 < lectures->getSessionCount()) {
            sessionViewWindow->showSession(courseName, lectures, index.column() - 5);
            sessionViewWindow->setVisible(true);
        }
        break;
    case ClickTarget::StudentDetails: {
        // The student comes from studentRows, which the build fills with the same row numbers as
        // the grid.
        StudentDetails dialog(courseName, parts.webVotingManager, parts.settings, lectures, -1,
                              studentRows.value(index.row()), &registration, loanedByPerson, this);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        // A deletion counts even if the dialog was cancelled afterwards, as it has already
        // happened. Other changes count only when the dialog was accepted.
        if ((accepted && dialog.registrationsChanged) || dialog.studentDeleted)
            refreshGradebook();
        break;
    }
    case ClickTarget::UnregisteredClicker: {
        TMQ7_DEBUG() << "GradebookWindow: roster entries" << rosterIndex.displayTexts;
        UnregisteredClicker dialog(index.data(Qt::DisplayRole).toString(), rosterIndex.displayTexts,
                                   rosterIndex.studentIds, parts.settings, lectures, &registration, this);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        if ((accepted && dialog.clickerSaved) || dialog.clickerRemoved)
            refreshGradebook();
        break;
    }
    case ClickTarget::CloudVoter:
    case ClickTarget::Nothing:
        break;
    }
}

// ---- set-up check -----------------------------------------------------------------------

bool GradebookWindow::checkGradebookSetup()
{
    // Shows either the general sync action or the two separate ones, depending on whether an admin
    // wizard file exists, and may then offer to open the settings. The result is true only if the
    // user chose to go there.
    LMSConfig config(QStringLiteral("./"));
    const unsigned int cms = parts.settings ? parts.settings->getCMS() : 1;
    const auto setVisible = [this](int key, bool visible) {
        if (parts.actions && parts.actions->action(key))
            parts.actions->action(key)->setVisible(visible);
    };
    if (!tallomir::lms::adminWizardFileExists(QStringLiteral("./"))) {
        setVisible(GradebookSync, true);
        setVisible(GradebookSyncRoster, false);
        setVisible(GradebookSyncScores, false);
        setVisible(GradebookImportRoster, cms != 1);
        return false;
    }
    wizardConfig = getAdminWizardConfig(wizardIndex);
    setVisible(GradebookSync, false);
    setVisible(GradebookSyncRoster, true);
    setVisible(GradebookSyncScores, true);
    setVisible(GradebookImportRoster, false);
    if (!parts.settings)
        return false;
    const QString courseMap = parts.settings->getSelectedCourseMapForLms();
    // For type 4 a chosen course together with a filled ssoKey counts as set up, so the fields
    // below are not looked at.
    if (cms == 4 && !courseMap.isEmpty() && !wizardConfig.ssoKey.trimmed().isEmpty())
        return false;
    // One filled field out of these five is enough to keep the question away; spaces alone do not
    // count as filled.
    const bool noKeys = wizardConfig.D2L_Userid.trimmed().isEmpty() && wizardConfig.D2L_Userkey.trimmed().isEmpty() &&
                        wizardConfig.instSSOKey.trimmed().isEmpty() && wizardConfig.UserName.trimmed().isEmpty() &&
                        wizardConfig.Pwd.trimmed().isEmpty();
    if (!noKeys || !wizardConfig.ShowSetupWarning || !config.getAutoLogin() ||
        !clsGlobalSettingsXml::isShowGBSettingAlert())
        return false;

    QMessageBox box(QMessageBox::Information, tr("Gradebook Setup"),
                    tr("Your Gradebook has not been set up yet. Do you want to set up your Gradebook now?"),
                    QMessageBox::NoButton, this, Qt::Sheet);
    QPushButton *settingsButton = box.addButton(tr("Gradebook Settings"), QMessageBox::ActionRole);
    box.addButton(QMessageBox::Cancel);
    box.exec();
    // Done whichever button was pressed, so the question is not repeated for this configuration.
    // The maps are cleared and saved before the settings window opens, so that it starts from the
    // cleared choice.
    config.setShowSetupWarning(false, static_cast<unsigned int>(wizardIndex));
    wizardConfig.ShowSetupWarning = false;
    parts.settings->setSelectedCourseMapForLms(QString());
    if (cms != 4)
        parts.settings->setSelectedSectionMapForLms(QString());
    parts.settings->saveToDisk();
    if (box.clickedButton() != settingsButton)
        return false;
    if (parts.settingsWidget)
        parts.settingsWidget->displaySettingsWindow(true, parts.settingsWidget->gradebookTabIndex());
    return true;
}

// ---- headers and cell texts ----------------------------------------------------------------

QStringList GradebookWindow::getHeaderLabels() const
{
    // Two lines each, in the order the language puts the words.
    return {tr("Name"), tr("Course\nAverage"), tr("Course\nTotal"), tr("Performance\nTotal"),
            tr("Participation\nTotal")};
}

void GradebookWindow::setHeaderLabels(const QStringList &labels, const QList<bool> &selfPaced)
{
    // Sets plain texts first; a column that has a flag is then overwritten with the centred HTML
    // form. An empty flag list therefore keeps the plain headers, and a list shorter than the
    // labels changes only the first columns.
    gridModel->setHorizontalHeaderLabels(labels);
    for (int c = 0; c < selfPaced.size() && c < labels.size(); ++c) {
        const QString html = selfPaced.at(c) ? QStringLiteral("<p align=\"center\"><b>SPP</b>\n%1</p>")
                                             : QStringLiteral("<p align=\"center\">%1</p>");
        gridModel->setHeaderData(c, Qt::Horizontal, html.arg(labels.at(c)), Qt::DisplayRole);
    }
}

// Gives one label per session in the order of the session list, which is also the column order.
// Each flag is appended to the caller's list, so entries already there keep their places.
QStringList GradebookWindow::sessionColumnHeaders(QList<bool> *selfPaced) const
{
    QStringList labels;
    if (!lectures)
        return labels;
    for (clsSession *session : lectures->getSessions()) {
        labels.append(session->getSessionName() + QLatin1Char('\n') +
                      formatSessionDate(session->getSessionDateYmd(), QLocale::ShortFormat));
        if (selfPaced)
            selfPaced->append(session->isSppSession());
    }
    return labels;
}

void GradebookWindow::fitSummaryCaptions()
{
    // The names column shows the program's own captions whole, in every
    // language: the summary rows' and the unknown cloud user's (as the grid
    // shows them). It is never made narrower here.
    int needed = 0;
    const QAbstractItemDelegate *shown = gridView->frozenColumnView->itemDelegate();
    for (int row = 1; row < gridModel->rowCount(); ++row) {
        const QStandardItem *caption = gridModel->item(row, 0);
        // Below the three summary rows only the unknown cloud user's caption is measured.
        // Students' names may be cut off without widening the column.
        if (!caption || (row > 3 && caption->text() != tallomir::gradebook::unknownVornUser()))
            continue;
        // The delegate may show a text differently from how the item stores it, so the width is
        // taken from the displayed form.
        const auto *styled = qobject_cast<const QStyledItemDelegate *>(shown);
        const QString text = styled ? styled->displayText(caption->text(), locale()) : caption->text();
        needed = std::max(needed, gridView->fontMetrics().horizontalAdvance(text));
    }
    needed += 2 * gridView->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, gridView) + 8;
    if (gridView->columnWidth(0) < needed)
        gridView->setColumnWidth(0, needed);
}

void GradebookWindow::rebuildColumnHeaders()
{
    // The five fixed columns get their flags beforehand, so that the flags appended for the
    // sessions line up with the labels from column 5 on.
    QList<bool> flags{false, false, false, false, false};
    const QStringList labels = getHeaderLabels() + sessionColumnHeaders(&flags);
    setHeaderLabels(labels, flags);
}

QString GradebookWindow::getPossiblePointsContent(int column, const QString &, int session) const
{
    if (column == 0)
        return tr("Possible Points");
    if (column == 1 || !lectures)
        return QString();
    if (column == 2)
        return points(lectures->getTotalPointsPossible());
    if (column == 3)
        return points(lectures->getPerformancePointsPossible());
    if (column == 4)
        return points(lectures->getParticipationPointsPossible());
    // value() gives null for a session number out of range, and the cell then shows zero points
    // instead of failing.
    const clsSession *s = lectures->getSessions().value(session);
    return points(s ? s->getTotalPointsPossible() : 0.0);
}

double GradebookWindow::getAveragePointsCourseTotal() const
{
    return lectures ? lectures->getAverageTotalPoints() : 0.0;
}

double GradebookWindow::getAveragePointsSession(const QString &, int session) const
{
    clsSession *s = lectures ? lectures->getSessions().value(session) : nullptr;
    // The call needs somewhere to put the two partial averages; only the total it returns is used
    // here.
    double perf = 0.0;
    double part = 0.0;
    return s ? s->getAveragePoints(perf, part) : 0.0;
}

clsLectures::Averages GradebookWindow::courseAverages(int column) const
{
    // Only columns 2 to 4 show course-wide averages. For the others the pass over the scores is
    // saved and an object is returned that their texts do not read.
    return lectures && column > 1 && column < 5 ? lectures->getAverages() : clsLectures::Averages();
}

QString GradebookWindow::getAveragePointsContent(int column, const QString &, int session) const
{
    return averagePointsText(column, session, courseAverages(column));
}

QString GradebookWindow::getAveragePercentContent(int column, const QString &, int session) const
{
    return averagePercentText(column, session, courseAverages(column));
}

QString GradebookWindow::averagePointsText(int column, int session, const clsLectures::Averages &averages) const
{
    if (column == 0)
        return tr("Average Points");
    if (column == 1 || !lectures)
        return QString();
    if (column == 2)
        return points(averages.totalPoints);
    if (column == 3)
        return points(averages.perfPoints);
    if (column == 4)
        return points(averages.partPoints);
    return points(getAveragePointsSession(QString(), session));
}

QString GradebookWindow::averagePercentText(int column, int session, const clsLectures::Averages &averages) const
{
    if (column == 0)
        return tr("Average %");
    if (column == 1 || !lectures)
        return QString();
    if (column == 2)
        return percent(averages.totalPercentage);
    if (column == 3)
        return percent(averages.perfPercentage);
    if (column == 4)
        return percent(averages.partPercentage);
    const clsSession *s = lectures->getSessions().value(session);
    const double average = getAveragePointsSession(QString(), session);
    const double possible = s ? s->getTotalPointsPossible() : 0.0;
    // An average of 7.5 out of 10 possible points gives "75%". A session without possible points
    // or without an average shows "0%", which also avoids dividing by zero.
    return percent(average > 0.0 && possible > 0.0 ? average / possible * 100.0 : 0.0);
}

// Session columns add to perfSum and partSum, so a caller starts both at 0 for each student and
// goes through the columns of the row. Columns 2 to 4 come before the sessions and give "0",
// because the sums are not known yet.
QString GradebookWindow::getStudentContent(int column, const QString &name, const QString &studentId,
                                           const QString &remoteId, const QString &unused, int session, double &perfSum,
                                           double &partSum)
{
    if (column == 0)
        return getStudentDisplayName(name, studentId, remoteId);
    if (column == 1)
        return getStudentCourseAverage(name, studentId, remoteId, unused);
    if (column < 5)
        return QStringLiteral("0");
    return getStudentSessionPoints(name, studentId, remoteId, unused, session, perfSum, partSum);
}

QString GradebookWindow::getStudentDisplayName(const QString &name, const QString &studentId,
                                               const QString &remoteId) const
{
    // Takes the best thing known: the name, then the student ID, then the clicker's ID without
    // "#". A bare ID of 36 characters is replaced by the caption for unknown cloud users.
    if (!name.isEmpty())
        return name;
    if (!studentId.isEmpty())
        return studentId;
    const QString bare = withoutHash(remoteId);
    return bare.size() == 36 ? tallomir::gradebook::unknownVornUser() : bare;
}

QString GradebookWindow::getStudentCourseAverage(const QString &name, const QString &studentId, const QString &remoteId,
                                                 const QString &) const
{
    QStringList registered;
    // A row without name and student ID is a bare clicker and has no registrations to look up.
    if (!name.isEmpty() || !studentId.isEmpty())
        registration.getRemoteIDs(studentId, registered);
    return courseAverageText(name, studentId, remoteId, registered);
}

QString GradebookWindow::courseAverageText(const QString &name, const QString &studentId, const QString &remoteId,
                                           const QStringList &registered) const
{
    // Without a session there is nothing to average, and the cell shows "0%".
    if (!lectures || lectures->getSessionCount() == 0)
        return percent(0.0);
    double value = 0.0;
    if (name.isEmpty() && studentId.isEmpty()) {
        value = lectures->getStudentTotalPercentage(remoteId);
    } else {
        // A student may have voted with several clickers, whose percentages add up: 40 with one
        // and 35 with another give "75%". A student without registered clickers stays at 0.
        for (const QString &id : registered)
            value += lectures->getStudentTotalPercentage(withHash(id));
    }
    return percent(value);
}

QString GradebookWindow::getStudentSessionPoints(const QString &name, const QString &studentId, const QString &remoteId,
                                                 const QString &, int session, double &perfSum, double &partSum)
{
    // The counterpart for single cells: it works out the text and records the scored key at once,
    // while a grid build collects the keys of a whole row first.
    QStringList scoredKeys;
    const QString text = sessionPointsText(name, studentId, remoteId, session, nullptr, perfSum, partSum, scoredKeys);
    addScoredKeys(studentId, scoredKeys);
    return text;
}

// Gives the text of one session cell and adds its points to the row's sums. It is const because
// helper threads run it during a build, so the scored keys go into the caller's list and not into
// scoredRemoteIdMap.
QString GradebookWindow::sessionPointsText(const QString &name, const QString &studentId, const QString &remoteId,
                                           int session, const QStringList *registered, double &perfSum, double &partSum,
                                           QStringList &scoredKeys) const
{
    using tallomir::scores::Voter;
    const bool unregistered = name.isEmpty() && studentId.isEmpty();
    Voter voter = unregistered ? Voter::remote(remoteId) : Voter::student(studentId);
    // The IDs found once for the row are passed on here; a null pointer means that the caller has
    // none ready. For a bare clicker they would have no meaning.
    voter.registered = unregistered ? nullptr : registered;
    voter.rosterIds = &rosterIds;
    const tallomir::scores::SessionPoints found = tallomir::scores::sessionPoints(
        tallomir::scores::PointsRules::Gradebook, lectures, session, voter, &registration);
    // An absent student gets the absent text and adds nothing to the sums.
    if (!found.present)
        return tallomir::gradebook::absentText();
    // Points found without a remote key are shown in the cell but stay out of the performance and
    // participation sums, so the totals in columns 2 to 4 need not equal the sum of the visible
    // cells.
    if (!found.remoteKey.isEmpty()) {
        perfSum += found.performance;
        partSum += found.participation;
    }
    if (!unregistered && !found.remoteKey.isEmpty() && !scoredKeys.contains(found.remoteKey))
        scoredKeys.append(found.remoteKey);
    return points(found.total);
}

void GradebookWindow::addScoredKeys(const QString &studentId, const QStringList &keys)
{
    // Leaving early matters: the lookup below would create an empty entry for a student who scored
    // nowhere, and also one under the empty ID of unregistered rows.
    if (keys.isEmpty())
        return;
    QStringList &scoredIds = scoredRemoteIdMap[studentId];
    for (const QString &key : keys) {
        if (!scoredIds.contains(key))
            scoredIds.append(key);
    }
}

void GradebookWindow::setTableRow(int row, const QList<QStandardItem *> &items)
{
    // A whole row in one insertion: each setItem() into a model with views
    // has them lay out every row again.
    if (row >= gridModel->rowCount()) {
        // insertRow() needs a row number within the model, so a gap is first filled with empty
        // rows. For row 6 in a model of 4 rows the count becomes 6, and the items then go in as
        // row 6.
        if (row > gridModel->rowCount())
            gridModel->setRowCount(row);
        gridModel->insertRow(row, items);
        return;
    }
    // An existing row is replaced cell by cell; the model takes over the new items and deletes the
    // ones they replace.
    for (int c = 0; c < items.size(); ++c)
        gridModel->setItem(row, c, items.at(c));
}

// ---- the grid build ------------------------------------------------------------------------

void GradebookWindow::releaseCourseData()
{
    // Asked during a build (from events the build processes): stop the build,
    // whose stop path releases the data once nothing uses it any more.
    if (building) {
        loadingActive = false;
        return;
    }
    clearCourseData();
}

void GradebookWindow::emptyGrid()
{
    // Work that reads the course keeps it until it lets go.
    if (building || isBusy()) {
        // The latest request wins: a rebuild still waiting would bring back the course that is to
        // be cleared away.
        rebuildPending = false;
        emptyPending = true;
        return;
    }
    gridModel->clear();
    releaseCourseData();
}

void GradebookWindow::clearCourseData()
{
    // The model owns the items; the row map only names them.
    gridModel->removeRows(0, gridModel->rowCount());
    rowItems.clear();
    // A loader that is still running goes on writing into the sessions, so they stay until it has
    // ended. Both callers that matter, the build's start and its stop path, come here with no
    // loader at work.
    if (!loader || loader->isFinished())
        disposeOfSessions();
    unRegisteredRemoteList.clear();
    unRegisteredLongIdList.clear();
}

void GradebookWindow::disposeOfSessions()
{
    // Calling this twice does no harm: lectures is null after the first time. Pointers to the
    // sessions that others kept are invalid from here on, as the objects are handed over to be
    // deleted.
    if (!lectures)
        return;
    // The sessions are not the list's children: they go on their own.
    disposal.disposeAll(lectures->takeSessions());
    disposal.dispose(lectures);
    lectures = nullptr;
}

bool GradebookWindow::finishLoading(bool release)
{
    // Resetting also clears the cancelled state, so the next build does not begin as if it had
    // been cancelled already.
    loadProgressDialog->reset();
    loadProgressDialog->setValue(loadProgressDialog->maximum());
    loadProgressDialog->hide();
    if (release)
        clearCourseData();
    return true;
}

bool GradebookWindow::loadTableData()
{
    // There is never more than one build at a time. A request that comes meanwhile is remembered
    // once, however often it is made, and takes back a release or emptying that was still waiting.
    if (building || isBusy()) {
        rebuildPending = true;
        releasePending = false;
        emptyPending = false;
        return false;
    }
    releaseCourseData();
    loadProgressDialog->setWindowModality(Qt::WindowModal);
    building = true;
    bool result = false;
    {
        const BusyHold busy(this);
        result = loadTableDataWork();
        // Cleared while the busy hold still exists: when the hold ends, a pending rebuild may
        // start at once, and with building still true it would only mark itself as pending again.
        building = false;
    }
    return result;
}

// Waits in a local event loop, so the window keeps painting and the cancel button works while the
// files are read. The result is false if the load was cancelled, released or interrupted.
bool GradebookWindow::waitForLoader(float stepPerFile)
{
    QEventLoop loop;
    QTimer timer;
    timer.setInterval(200);
    connect(&timer, &QTimer::timeout, this, [this, stepPerFile]() {
        if (!loadingActive)
            return;
        // Loading fills the first half of the bar. With 20 files the step is 2.5, so 8 files read
        // put it at 20.
        const int value = static_cast<int>(static_cast<float>(lectures->getLoadProgress()) * stepPerFile);
        loadProgressDialog->setValue(value);
        if (loadProgressDialog->wasCanceled())
            loadingActive = false;
    });
    // Cancel hides the dialog; it stays up, window-modal, until the loader stops.
    const QMetaObject::Connection keepShown =
        connect(loadProgressDialog, &QProgressDialog::canceled, loadProgressDialog, &QWidget::show);
    connect(loader.data(), &QThread::finished, &loop, &QEventLoop::quit);
    timer.start();
    // The loader deletes itself after it has finished, once events run, so the pointer can turn
    // null during exec() and is checked again each time.
    while (loader && !loader->isFinished()) {
        loop.exec();
        if (loader && !loader->isFinished()) {
            // The loop ended for another reason (the program quits): stop
            // the loader and wait for it here.
            loadingActive = false;
            loader->wait();
        }
    }
    timer.stop();
    disconnect(keepShown);
    // A loader that has ended does not mean a complete load; the flag tells whether it was
    // stopped.
    return loadingActive;
}

// Builds the whole grid in a fixed order: start the loader, read the roster, wait, sort the
// voters, then headers, summary rows and the rows of people. Events run during the waits and
// progress steps and may clear loadingActive, so each stage checks it and leaves through stop().
bool GradebookWindow::loadTableDataWork()
{
    gridModel->clear();
    loadingActive = true;
    loadProgressDialog->setValue(0);
    loadProgressDialog->show();
    QCoreApplication::processEvents();
    bool result = true;
    // The common way out of a stopped build. The documents are let go before finishLoading(true),
    // because that call gives the sessions away.
    const auto stop = [this]() {
        holdSessionDocuments(false);
        finishLoading(true);
        return false;
    };

    clearCourseData();
    lectures = new clsLectures(getCurrentCoursePath());
    const int fileCount = lectures->getSessionFileCount();
    // A course without files skips the loading half of the bar; the rows then get the full 100
    // further down.
    const float stepPerFile = fileCount > 0 ? 50.0f / static_cast<float>(fileCount) : 0.0f;
    loader = new LoadSessionsThread(this, lectures);
    // The thread object goes away by itself, and loader turns null with it. Other methods
    // therefore treat a null loader as one that has finished.
    connect(loader.data(), &QThread::finished, loader.data(), &QObject::deleteLater);
    loadProgressDialog->setValue(0);
    loadProgressDialog->show();
    // The roster and registrations are read while the loader reads the
    // sessions; neither uses the other's data.
    {
        const tallomir::QuitSignalsBlocked quitSignalsBlocked;
        loader->start(QThread::InheritPriority);
    }
    QStringList registeredIds;
    loadRegistrations(&registeredIds);
    registeredIds.removeDuplicates();
    // The roster's order and indexes need no session either; they take
    // effect at the point of the build where they always did.
    QList<LMSEntry> sortedRosterList = sortedRoster(rosterList);
    RosterIndexes indexes = rosterIndexes(sortedRosterList);
    if (!waitForLoader(stepPerFile))
        return stop();
    // The loader read every file; the build asks its questions of that read.
    holdSessionDocuments(true);
    loadProgressDialog->setValue(static_cast<int>(static_cast<float>(lectures->getLoadProgress()) * stepPerFile));

    // Has to follow the wait, as it reads the voters of the loaded sessions, and has to precede
    // the row counts below, which depend on its lists.
    if (!sortVoters(registeredIds))
        return stop();

    const int columns = 5 + lectures->getSessionCount();
    rebuildColumnHeaders();

    QList<QStandardItem *> viewRow;
    for (int c = 0; c < columns; ++c) {
        if (!loadingActive) {
            // These items do not belong to the model until setTableRow(), so a stop before that
            // must delete them here.
            qDeleteAll(viewRow);
            return stop();
        }
        auto *item = new GradebookTableWidgetItem;
        if (c > 4) {
            item->setText(tallomir::gradebook::viewText());
            item->setForeground(QBrush(kBlue));
            item->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        }
        item->setEditable(false);
        viewRow.append(item);
    }
    setTableRow(0, viewRow);
    rowItems.insert(0, viewRow);
    // The course averages once for both rows, not a pass over the scores per cell.
    const clsLectures::Averages averages = lectures->getAverages();
    for (int row = 1; row <= 3; ++row) {
        QList<QStandardItem *> items;
        for (int c = 0; c < columns; ++c) {
            if (!loadingActive) {
                qDeleteAll(items);
                return stop();
            }
            const int session = c > 4 ? c - 5 : 0;
            const QString text = row == 1   ? getPossiblePointsContent(c, QString(), session)
                                 : row == 2 ? averagePointsText(c, session, averages)
                                            : averagePercentText(c, session, averages);
            auto *item = new GradebookTableWidgetItem(text);
            // The number is read back from the displayed text, so it carries the same rounding: an
            // average of 66.7% is stored as 67. The name column and the empty course average
            // column get no number.
            if (c > 1)
                item->setData(QLocale().toDouble(QString(text).remove(QLatin1Char('%'))), Qt::UserRole);
            if (c > 0)
                item->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
            item->setEditable(false);
            items.append(item);
        }
        setTableRow(row, items);
        rowItems.insert(row, items);
    }

    const int rowsToBuild = rosterList.size() + unRegisteredRemoteList.size() + unRegisteredLongIdList.size();
    // With files, the rows share the second half of the bar: 40 rows give 1.25 each, and after 11
    // rows a bar that stood at 50 shows 63.
    const float stepPerRow =
        rowsToBuild == 0 ? 0.0f : (stepPerFile == 0.0f ? 100.0f : 50.0f) / static_cast<float>(rowsToBuild);
    const float progressBase = static_cast<float>(loadProgressDialog->value());
    int firstRow = 4;
    int offset = 0;
    int rowsBuilt = 0;
    // The same setting decides in clickTarget() which rows are clickers, so the grid has to be
    // rebuilt after it changes.
    const bool top = parts.settings && parts.settings->getUnregisteredShow();
    if (top) {
        result = addUnregisteredRows(progressBase, stepPerRow, rowsBuilt, firstRow, offset, result, columns);
        if (!loadingActive)
            return stop();
        // The students start below the clickers: with 3 of them, at row 7. The offset starts again
        // at 0, because it counts from the new first row.
        firstRow = 4 + unRegisteredRemoteList.size() + unRegisteredLongIdList.size();
        offset = 0;
    }
    rosterList.swap(sortedRosterList);
    studentRows.clear();
    // Loses nothing from the clicker rows built above, since rows without a student ID add no
    // scored keys.
    scoredRemoteIdMap.clear();
    setRosterIndexes(std::move(indexes));
    // The rows up to the next progress step are made on helper threads while
    // this thread puts them in the grid in row order. Nothing changes the
    // course while they read it: events run only between steps.
    const int helpers = tmq7Category().isDebugEnabled() ? 0 : std::min(QThread::idealThreadCount() - 1, 3);
    RowHelpers rowHelpers(helpers);
    for (int first = 0; first < rosterList.size();) {
        // A batch ends exactly where rowProgress() next runs events. With 5 clicker rows already
        // built and 30 students, the batches are 6, 11, 11 and 2.
        const int count = std::min(11 - rowsBuilt % 11, rosterList.size() - first);
        // Filled before the helpers start and only read after that, so they need no lock.
        QVector<QString> ids(count);
        QVector<bool> registered(count);
        for (int i = 0; i < count; ++i) {
            ids[i] = rosterList.at(first + i).getStudentID().toLower();
            registered[i] = studentRemoteIds.contains(ids.at(i));
        }
        const auto cellsOf = [&](int i) {
            const LMSEntry &entry = rosterList.at(first + i);
            return rowCells(entry.getLastName() + QStringLiteral(", ") + entry.getFirstName(), ids.at(i), QString(),
                            false, columns, registered.at(i));
        };
        // Runs on this thread in row order, which is why it may write to studentRows, the model
        // and the offset. The student is entered first, so a row in the grid always has its entry
        // for clicks.
        const auto build = [&](int i, RowCells &cells) {
            const LMSEntry &entry = rosterList.at(first + i);
            const int row = firstRow + offset;
            const QString &id = ids.at(i);
            studentRows.insert(row, RosterStudent{id, entry.getFirstName(), entry.getLastName(), QString(), QString()});
            if (!buildRow(row, cells, id, columns))
                return false;
            ++offset;
            // The last row's step processes events, after the helpers stopped.
            return i == count - 1 || rowProgress(progressBase, stepPerRow, rowsBuilt);
        };
        if (!rowHelpers.run(count, cellsOf, build))
            return stop();
        first += count;
        // Makes up for the step that the last row of the batch left out, now that no helper reads
        // the course and events may change it.
        if (!rowProgress(progressBase, stepPerRow, rowsBuilt))
            return stop();
    }
    if (!top) {
        result = addUnregisteredRows(progressBase, stepPerRow, rowsBuilt, firstRow, offset, result, columns);
        if (!loadingActive)
            return stop();
    }
    // Cuts off rows beyond the last one built, so the row count matches what clickTarget()
    // expects.
    gridModel->setRowCount(firstRow + offset);
    fitSummaryCaptions();
    holdSessionDocuments(false);
    finishLoading(false);
    return result;
}

// Must be called with true only once the loader is done, and with false before the sessions are
// given away. Without a course there is nothing to hold.
void GradebookWindow::holdSessionDocuments(bool hold)
{
    if (!lectures)
        return;
    for (clsSession *session : lectures->getSessions())
        session->holdDocument(hold);
}

bool GradebookWindow::rowProgress(float progressBase, float stepPerRow, int &rowsBuilt)
{
    ++rowsBuilt;
    // Events run only after each 11th row, so a cancel is noticed up to 11 rows late. Between the
    // steps the result is true without a look at the flag, since nothing on this thread could have
    // cleared it.
    if (rowsBuilt % 11 != 0)
        return true;
    loadProgressDialog->setValue(static_cast<int>(progressBase + stepPerRow * static_cast<float>(rowsBuilt)));
    QCoreApplication::processEvents();
    if (loadProgressDialog->wasCanceled())
        loadingActive = false;
    return loadingActive;
}

bool GradebookWindow::addUnregisteredRows(float progressBase, float stepPerRow, int &rowsBuilt, int firstRow,
                                          int &offset, bool result, int columns)
{
    // Long IDs come first, so the index alone tells which rows are web rows. clickTarget() needs
    // only the number of both kinds together, not this order.
    const QStringList ids = unRegisteredLongIdList + unRegisteredRemoteList;
    for (int i = 0; i < ids.size(); ++i) {
        const bool web = i < unRegisteredLongIdList.size();
        // offset and rowsBuilt are the caller's counters and move on only for a row that went into
        // the grid. A stop therefore leaves offset at the number of rows added by this call.
        if (!buildRow(firstRow + offset, QString(), QString(), ids.at(i), web, columns, false))
            return false;
        ++offset;
        if (!rowProgress(progressBase, stepPerRow, rowsBuilt))
            return false;
    }
    return result;
}

bool GradebookWindow::buildRow(int row, const QString &name, const QString &studentId, const QString &remoteId,
                               bool webRow, int columns, bool registered)
{
    RowCells cells;
    // After a stop the cells stay empty, and the other buildRow() then takes its stop path without
    // inserting a row.
    if (loadingActive)
        cells = rowCells(name, studentId, remoteId, webRow, columns, registered);
    return buildRow(row, cells, studentId, columns);
}

GradebookWindow::RowCells::~RowCells()
{
    // Frees the items of rows that were made but never inserted, such as those left over when a
    // run stops. For an inserted row the list has been emptied before, so the model's items are
    // not touched.
    qDeleteAll(items);
}

// Makes one row's items without a model, so it can run on a helper thread. It only reads the
// window's data; whatever has to be stored there travels back in the returned cells.
GradebookWindow::RowCells GradebookWindow::rowCells(const QString &name, const QString &studentId,
                                                    const QString &remoteId, bool webRow, int columns,
                                                    bool registered) const
{
    RowCells cells;
    double perfSum = 0.0;
    double partSum = 0.0;
    // The student's remote IDs, looked up once for the row's columns.
    QStringList registeredIds;
    if (!name.isEmpty() || !studentId.isEmpty())
        registration.getRemoteIDs(studentId, registeredIds);
    // All items exist before the loop, so the totals can be written into columns 1 to 4 at the
    // end, after the sessions have been added up.
    cells.items.reserve(columns);
    for (int c = 0; c < columns; ++c)
        cells.items.append(new GradebookTableWidgetItem);
    cells.keysBefore.resize(columns);
    for (int c = 0; c < columns; ++c) {
        // Remembers how many keys were known before each column. With keys found in columns 5 and
        // 7, the value is 0 up to column 5, 1 for columns 6 and 7, and 2 from column 8 on.
        cells.keysBefore[c] = cells.scoredKeys.size();
        QStandardItem *item = cells.items.at(c);
        const QString text = c == 1   ? courseAverageText(name, studentId, remoteId, registeredIds)
                             : c > 4  ? sessionPointsText(name, studentId, remoteId, c - 5, &registeredIds, perfSum,
                                                          partSum, cells.scoredKeys)
                             : c == 0 ? getStudentDisplayName(name, studentId, remoteId)
                                      : QStringLiteral("0");
        item->setText(text);
        if (c == 0) {
            // Blue marks a student with a registered clicker; red marks one without, and also each
            // unregistered clicker.
            item->setForeground(QBrush(registered ? kBlue : QColor(Qt::red)));
        } else {
            // An absent cell gets red text and no number, so a report can tell it from a score of
            // zero. A session score is stored as the text shows it, rounded to two decimals.
            if (text == tallomir::gradebook::absentText())
                item->setForeground(QBrush(Qt::red));
            else if (c > 4)
                item->setData(QLocale().toDouble(text), Qt::UserRole);
            item->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        }
        item->setEditable(false);
    }
    // The sums are complete only after the last session column. With 11 points for performance and
    // 4 for participation the total is 15, and out of 20 possible points column 1 shows "75%".
    const double total = perfSum + partSum;
    setNumber(cells.items.at(3), points(perfSum), perfSum);
    setNumber(cells.items.at(4), points(partSum), partSum);
    setNumber(cells.items.at(2), points(total), total);
    // Web rows keep the text from courseAverageText() in column 1 and get no number there. For
    // other rows that text is replaced by the share of the course's possible points, or 0 if there
    // are none.
    if (!webRow) {
        const double possible = lectures ? lectures->getTotalPointsPossible() : 0.0;
        const double value = possible > 0.0 ? total / possible * 100.0 : 0.0;
        setNumber(cells.items.at(1), percent(value), value);
    }
    return cells;
}

bool GradebookWindow::buildRow(int row, RowCells &cells, const QString &studentId, int columns)
{
    // Entered before the insertion and taken out again on the stop path, so that the map does not
    // keep pointers to deleted items.
    rowItems.insert(row, cells.items);
    for (int c = 0; c < columns; ++c) {
        if (!loadingActive || cells.items.isEmpty()) {
            // Only the keys from columns before the stop are recorded: a stop at column 6 keeps
            // what column 5 found. For cells that were never made, value() gives 0 and nothing is
            // recorded.
            addScoredKeys(studentId, cells.scoredKeys.mid(0, cells.keysBefore.value(c)));
            qDeleteAll(cells.items);
            // Emptied right after the deletion, as the destructor of the cells would otherwise
            // delete the same items again.
            cells.items.clear();
            rowItems.remove(row);
            return false;
        }
    }
    addScoredKeys(studentId, cells.scoredKeys);
    setTableRow(row, cells.items);
    // The model owns them now.
    cells.items.clear();
    return true;
}
