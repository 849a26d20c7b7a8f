/*
 * Runs the main window: it keeps the course list, the status rows and the session actions in step
 * with the current course, the base and the polling services. A course choice ends in
 * courseChanged(), which waits for pending stores, writes the new path into settings and then
 * refreshes actions and service state. Switch, delete and create requests made during a hold go
 * into waitingRequests and run after courseReleased, while a rename is refused. courseListUpdating
 * and blocked list signals keep the code's own list edits from counting as choices. Enabling reads
 * courseSelected, scanStatus and the service flags, so those are set first.
 */
#include "gui/mainwindow/mainwindow.h"

#include "control/commandavailability.h"
#include "control/controller.h"
#include "core/applicationrunning.h"
#include "core/fatalexit.h"
#include "core/tallomirvariables.h"
#include "core/tmq7logging.h"
#include "gui/actions/actionlist.h"
#include "gui/dialogs/aboutapp.h"
#include "gui/dialogs/diskwriteerrormessage.h"
#include "gui/dialogs/openaddress.h"
#include "gui/loanclicker/loanclicker.h"
#include "gui/mainwindow/coursemodel.h"
#include "gui/mainwindow/createcoursedialog.h"
#include "gui/mainwindow/mainwindowform.h"
#include "gui/spp/newanswerkey.h"
#include "gui/spp/sppfilechooser.h"
#include "gui/spp/sppsettings.h"
#include "gui/toolbar/idesignstyle.h"
#include "gui/widgets/toolpushbuttonstyle.h"
#include "services/mainwindowpeers.h"
#include "sessionfiles/csvprocessingthread.h"
#include "sessionfiles/resumesessionparser.h"
#include "sessionfiles/sessionstorequeue.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomiroptions.h"
#include "settings/tallomirsettings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QListWidgetItem>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSplashScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <utility>

namespace {
// Settings key of the course to reopen at the next start: selectCourse() writes it,
// fillCourseList() reads it and removeCurrentCourse() drops it.
const char *const kLastCourseUsed = "lastCourseUsed";
// QT_TRANSLATE_NOOP only marks these texts for the translation files; the pointers keep the
// English source. They become visible text through translated(), so a label set before a language
// change has to be set again afterwards.
const char *const kWelcome = QT_TRANSLATE_NOOP("MainWindow", "Welcome, %1");
const char *const kGoOn = QT_TRANSLATE_NOOP("MainWindow", "Tallomir Vorn (mobile) enabled");
const char *const kGoOff = QT_TRANSLATE_NOOP("MainWindow", "Tallomir Vorn (mobile) disabled");
const char *const kVornOn = QT_TRANSLATE_NOOP("MainWindow", "Tallomir Vorn (mobile) enabled");
const char *const kVornOff = QT_TRANSLATE_NOOP("MainWindow", "Tallomir Vorn (mobile) disabled");
const char *const kBaseOn = QT_TRANSLATE_NOOP("MainWindow", "Clicker responses enabled");
const char *const kBaseOff = QT_TRANSLATE_NOOP("MainWindow", "Please connect a base to enable clicker responses");

// The context has to be the same "MainWindow" as in the marked texts above. With another one the
// lookup finds nothing and gives back the English source.
QString translated(const char *text)
{
    return QApplication::translate("MainWindow", text);
}
} // namespace

// The pointers handed in stay owned elsewhere; the destructor deletes only what is created here.
// courseModel, settings and variables are used without a test and must not be null. goManager,
// vornManager, loanClicker, appSettings, actionList, designStyle, splash and sppProgress are
// tested before use and may be null.
MainWindow::MainWindow(CourseModel *courseModel, Controller *controller, IWebVotingManager *goManager,
                       ICloudVotingManager *vornManager, TallomirSettings *settings, class LoanClicker *loanClicker,
                       QSettings *appSettings, ResumeSessionParser *resumeSessionParser, ActionList *actionList,
                       IDesignStyle *designStyle, TallomirVariables *variables, QSplashScreen *splash,
                       QWidget *sppProgress, QWidget *parent)
    : QMainWindow(parent),
      courseModel(courseModel),
      controller(controller),
      goManager(goManager),
      vornManager(vornManager),
      settings(settings),
      loanClicker(loanClicker),
      options(new TallomirOptions(nullptr)),
      appSettings(appSettings),
      resumeSessionParser(resumeSessionParser),
      actionList(actionList),
      designStyle(designStyle),
      variables(variables),
      splash(splash),
      sppProgress(sppProgress),
      ui(new Ui_MainWindow),
      classesDir(courseModel->getClassesDir())
{
    frequencyConflictBox = new QMessageBox(this);
    aboutApp = new AboutApp(variables, nullptr);
    // Queued: the switch runs from the event loop, after the work that held
    // the course has unwound.
    connect(
        courseModel, &CourseModel::courseReleased, this,
        [this] {
            // A new hold can begin between the signal and this queued call. The requests then stay
            // in the queue until the next release.
            if (this->courseModel->isCourseHeld())
                return;
            // A hold during which nothing was asked ends here, without touching the current
            // course.
            if (waitingRequests.isEmpty() && !this->courseModel->isChangeWaiting())
                return;
            // The path is compared because a request need not change the course. A waiting switch
            // from A to B gives true, whereas a waiting creation that the user cancels leaves the
            // path as it was and gives false.
            const QString before = this->settings->getCurrentCoursePath();
            runWaitingRequests();
            // A gradebook shown meanwhile follows the course now current.
            this->courseModel->settleChange(this->settings->getCurrentCoursePath() != before);
        },
        Qt::QueuedConnection);

    // With CustomizeWindowHint the title bar buttons follow these flags one by one, so close and
    // minimise have to be named. Maximise is taken out to match the fixed size set at the end of
    // the constructor.
    setWindowFlags(
        (windowFlags() | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint | Qt::WindowMinimizeButtonHint) &
        ~Qt::WindowMaximizeButtonHint);
    ui->setupUi(this);

    frequencyConflictBox->setStandardButtons(QMessageBox::Ignore);
    // Made without a text: retranslateFixedTexts() supplies it, now and after each language
    // change. The pointer is kept because askFrequencyConflict() compares the clicked button with
    // it.
    changeFrequenciesButton = frequencyConflictBox->addButton(QString(), QMessageBox::AcceptRole);
    frequencyConflictBox->setIcon(QMessageBox::Critical);
    frequencyConflictBox->setDefaultButton(static_cast<QPushButton *>(changeFrequenciesButton));
    // Escape or closing the box counts as Ignore, which askFrequencyConflict() reports as
    // riskAccepted.
    frequencyConflictBox->setEscapeButton(frequencyConflictBox->button(QMessageBox::Ignore));

    // Writes to the box and to changeFrequenciesButton, so both must exist by now.
    retranslateFixedTexts();

    // Both are set before fillCourseList() below: it leads to applySessionStartRule(), which reads
    // scanStatus, and to setCourseSelectedSteps(), which saves and restores courseListUpdating.
    scanStatus = 0;
    courseListUpdating = false;
    setWindowTitle(variables->getEditionName() + QLatin1Char(' ') + variables->getDisplayVersion());

    if (designStyle)
        setStyleSheet(designStyle->getMainWindowStyleSheet());
    disableShowHideChartAction();
    statusBar()->setSizeGripEnabled(false);
    statusBar()->hide();

    updateBaseConnectedIndicator(false);
    ui->actionStart_Session->setEnabled(false);
    ui->actionResume_Session->setEnabled(false);
    setSelfPacedActionEnabled(false);
    // Self-paced polling is not in the program while its window is missing.
    if (!sppProgress) {
        for (QAction *a : {ui->actionStart_Self_Paced_Session, ui->actionNew_Answer_Key, ui->actionOpen_Answer_Key})
            tallomir::keepUnavailable(a);
    }

    ui->actionDelete_Course->setText(tr("Delete course"));
    ui->actionDelete_Course->setToolTip(tr("Delete the selected course"));

    if (QAction *a = listAction(CourseSettings))
        ui->menuCourse->addAction(a);
    if (QAction *a = listAction(ActionKey::LoanClicker))
        ui->menuCourse->addAction(a);
    ui->menuCourse->addSeparator();
    // Taking the action out and adding it again moves it to the end of the menu, after the
    // separator and the two actions just added.
    ui->menuCourse->removeAction(ui->actionDelete_Course);
    ui->menuCourse->addAction(ui->actionDelete_Course);
    ui->menuHelp->addSeparator();
    if (QAction *a = listAction(About))
        ui->menuHelp->addAction(a);

    // A tool button takes its text, icon and enabled state from its default action and follows
    // later changes. The rest of the code therefore enables the actions and seldom the buttons
    // themselves.
    ui->sessionButton->setDefaultAction(ui->actionStart_Session);
    ui->resumeSession->setDefaultAction(ui->actionResume_Session);
    connect(ui->actionResume_Session, &QAction::triggered, this, &MainWindow::resumeSession);
    connect(ui->actionTallomir_Help, &QAction::triggered, this, &MainWindow::actionTallomir_HelpRequest);
    connect(ui->actionDownloads, &QAction::triggered, this, &MainWindow::actionDownloadsRequest);
    connect(ui->actionVideo_Tutorials, &QAction::triggered, this, &MainWindow::actionVideo_TutorialsRequest);
    connect(ui->actionCustomer_Support, &QAction::triggered, this, &MainWindow::actionCustomer_SupportRequest);
    connect(ui->actionUser_Guide, &QAction::triggered, this, &MainWindow::actionUser_GuideRequest);
    if (sppProgress) {
        connect(ui->actionStart_Self_Paced_Session, &QAction::triggered, this,
                &MainWindow::actionStartSelfPacedSessionRequest);
        connect(ui->actionNew_Answer_Key, &QAction::triggered, this, &MainWindow::actionNewAnswerKeyRequest);
        connect(ui->actionOpen_Answer_Key, &QAction::triggered, this, &MainWindow::actionOpenAnswerKeyRequest);
    }
    ui->openGradebook->setDefaultAction(ui->actionOpen_Ledgrim);
    ui->sessionStatistics->setDefaultAction(ui->actionStatistics);
    ui->deleteCourse->setDefaultAction(ui->actionDelete_Course);
    if (QAction *a = listAction(CourseSettings))
        ui->courseSettings->setDefaultAction(a);
    // Styles are not owned by the widgets that use them.
    auto *defaultStyle = new ToolDefaultPushButtonStyle;
    // With the button as parent, the style is deleted together with it.
    defaultStyle->setParent(ui->sessionButton);
    ui->sessionButton->setStyle(defaultStyle);
    ui->sessionButton->setFocus();
    for (QToolButton *b : {ui->resumeSession, ui->openGradebook, ui->sessionStatistics}) {
        auto *style = new ToolPushButtonStyle;
        style->setParent(b);
        b->setStyle(style);
    }
    ui->createCourse->setEnabled(true);
    ui->createCourse->setText(QString());
    // The default action puts its text on the button, and does so again whenever the action
    // changes. That is why the text is cleared once more after later setEnabled() calls on the
    // delete and settings actions.
    ui->deleteCourse->setText(QString());
    ui->courseSettings->setText(QString());

    QFont rowFont = ui->goEnabledLabel->font();
    rowFont.setPointSize(7);
    ui->goEnabledLabel->setFont(rowFont);
    ui->baseConnectedLabel->setFont(rowFont);
    QFont buttonFont = ui->sessionButton->font();
    buttonFont.setPointSize(8);
    for (QToolButton *b : {ui->resumeSession, ui->openGradebook, ui->sessionStatistics})
        b->setFont(buttonFont);
    buttonFont.setPointSize(10);
    ui->sessionButton->setFont(buttonFont);

    // Measured once, before a name is shown. setInstructorDetails() shortens the welcome line to
    // this width, whatever the length of the name.
    welcomeLabelWidth = ui->nameLabel->width();
    ui->nameLabel->setText(QString());
    // Names come from the registration record or a service: never markup.
    ui->nameLabel->setTextFormat(Qt::PlainText);

    emptyListLines = emptyCourseListLines();
    // The dialog gets the address of this window's classesDir, so new folders are made in the same
    // directory that the list is read from.
    createCourseDialog = new CreateCourseDialog(&classesDir, this);
    currentCourseItem = nullptr;
    ui->courseListWidget->setAlternatingRowColors(true);
    // The list is filled before its signals are connected. The first selection therefore does not
    // pass through courseChanged(); fillCourseList() sets the path and the actions itself.
    fillCourseList();

    connect(ui->courseListWidget, &QListWidget::currentItemChanged, this,
            qOverload<QListWidgetItem *, QListWidgetItem *>(&MainWindow::courseChanged));
    // During a hold the list shows the held course: a click on it is a choice too.
    connect(ui->courseListWidget, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // Example with A held: choosing B reaches askSwitchWhileHeld() through currentItemChanged,
        // and the click on B is ignored here because B is not currentCourseItem. After the list is
        // back on A, a click on A changes no current item, so only this branch can take the
        // waiting switch to B back.
        if (item && item == currentCourseItem && this->courseModel->isCourseHeld() && !courseListUpdating)
            askSwitchWhileHeld(item->text());
    });
    connect(ui->createCourse, &QToolButton::clicked, this, &MainWindow::createNewCourse);
    connect(ui->actionDelete_Course, &QAction::triggered, this, &MainWindow::deleteCourse);
    connect(settings, &TallomirSettings::settingsUpdatedSignal, this,
            qOverload<bool, bool>(&MainWindow::settingsChanged));
    if (controller) {
        // The slot reads the state from the controller and takes nothing from the signal, so one
        // connection target serves all five.
        for (auto signal : {&Controller::remoteBaseConnectedSignal, &Controller::remoteBaseDisconnectedSignal,
                            &Controller::remoteBaseFoundSignal, &Controller::remoteBaseFrequenciesFreeSignal,
                            &Controller::remoteBaseFrequenciesOccupiedSignal})
            connect(controller, signal, this, &MainWindow::usbBaseStatusChanged);
    }

    setUpMobilePolling();

    if (controller) {
        for (auto signal : {&Controller::vornBaseConnectedSignal, &Controller::vornBaseDisconnectedSignal,
                            &Controller::vornBaseFrequenciesFreeSignal, &Controller::vornBaseFrequenciesOccupiedSignal})
            connect(controller, signal, this, &MainWindow::vornBaseStatusChanged);
    }

    setFixedSize(width(), height() + 21);
    ui->sessionStatistics->hide();
    ui->actionStatistics->setVisible(false);
    ui->sessionButton->setFocus();
}

MainWindow::~MainWindow()
{
    // The dialog and the message box also have this window as parent. Deleting a child removes it
    // from its parent's list, so neither is deleted twice. aboutApp and options are created with a
    // null parent and depend on these lines.
    delete createCourseDialog;
    delete frequencyConflictBox;
    delete aboutApp;
    delete ui;
    delete options;
}

QAction *MainWindow::listAction(int key) const
{
    return actionList ? actionList->action(key) : nullptr;
}

// Does nothing when there is no action list or it has no action for the key, so callers need no
// test of their own.
void MainWindow::setListActionEnabled(int key, bool enabled)
{
    if (QAction *a = listAction(key))
        a->setEnabled(enabled);
}

QString MainWindow::supportPageUrl() const
{
    return tallomir::supportPageAddress(*variables);
}

QString MainWindow::helpSiteUrl() const
{
    return tallomir::helpSiteAddress(*variables);
}

// openLedgrim() starts this file, and actionUser_GuideRequest() passes its folder on to the user
// guide lookup.
QString MainWindow::gradebookProgramPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/ledgrim");
}

// Continues the last session if its file allows it. After a self-paced session it stops with a
// message; after the other failures it tells the user and goes on as a new session. In both cases
// that go on, the start action is what begins the session.
void MainWindow::resumeSession()
{
    TMQ7_DEBUG() << "Resume session clicked";
    QMap<QString, QString> loans;
    int kind = 0;
    // The parser fills loans and kind through references. Without a parser both keep their initial
    // values and the session counts as not resumed.
    const bool resumed = resumeSessionParser &&
                         resumeSessionParser->checkForResumeFromXML(settings->getCurrentCoursePath(), loans, kind);
    if (!resumed) {
        QString text;
        if (kind == ResumeSessionParser::SelfPacedSession) {
            text = tr("The last session was a Self-Paced Polling session and cannot be resumed.");
        } else if (kind == ResumeSessionParser::UnreadableSessionFile) {
            // The file stays as it is; the new session takes the next free name.
            text = tr("The last session file cannot be read:\n%1\n\nIt is left as it is. A new session will be used.")
                       .arg(QDir::toNativeSeparators(resumeSessionParser->unreadableFile()));
        } else {
            text = tr("Unable to find a Resume session file.\nA new session will be used.\n\n ");
            TMQ7_DEBUG() << "No session file available. Starting new session";
        }
        QMessageBox::critical(nullptr, tr("Cannot resume session"), text, QMessageBox::Ok, QMessageBox::NoButton);
        if (kind == ResumeSessionParser::SelfPacedSession)
            return;
    }
    // The chart is cleared and the loaned remote IDs are put back before the start action is
    // triggered, so that the session starts with both already in place.
    emit clearChartRequest();
    if (loanClicker)
        loanClicker->restoreTemporaryRemoteIDs(true, loans);
    ui->actionStart_Session->activate(QAction::Trigger);
}

void MainWindow::aboutApplication()
{
    aboutApp->show();
    aboutApp->raise();
}

void MainWindow::actionTallomir_HelpRequest()
{
    tallomir::openMakerPage(helpSiteUrl(), this);
}

void MainWindow::actionDownloadsRequest()
{
    tallomir::openMakerPage(tallomir::downloadsPageAddress(*variables), this);
}

void MainWindow::actionVideo_TutorialsRequest()
{
    tallomir::openMakerPage(tallomir::videosPageAddress(*variables), this);
}

void MainWindow::actionCustomer_SupportRequest()
{
    tallomir::openMakerPage(supportPageUrl(), this);
}

void MainWindow::openLedgrim()
{
    // By absolute path from this program's folder, never through the program search.
    const QString program = gradebookProgramPath();
    if (QFileInfo(program).isExecutable())
        QProcess::startDetached(program, {});
}

void MainWindow::actionUser_GuideRequest()
{
    tallomir::openUserGuide(this, QFileInfo(gradebookProgramPath()).absolutePath());
}

// ---- Self-paced polling ---------------------------------------------------------

void MainWindow::actionStartSelfPacedSessionRequest()
{
    TMQ7_DEBUG() << "actionStartSelfPacedSessionRequest() entered";
    // exec() returns when the dialog closes; the choices are then read from its fields. Closing it
    // without asking for a start only resets sppRequested.
    SppSettings dialog(settings, nullptr);
    dialog.exec();
    if (dialog.startRequested) {
        controller->updateSppDuration(dialog.durationSeconds);
        // Raised before the next call passes it on, so the session gets the new number and not
        // that of the one before.
        controller->incrementSppSessionCounter();
        controller->setSppParameters(dialog.numberOfQuestions, controller->sppSessionCounter, dialog.answerKeyPath,
                                     dialog.durationSeconds);
        if (QAction *a = listAction(SppStartStop))
            a->activate(QAction::Trigger);
    } else {
        controller->sppRequested = false;
    }
    TMQ7_DEBUG() << "actionStartSelfPacedSessionRequest() done";
}

void MainWindow::actionNewAnswerKeyRequest()
{
    TMQ7_DEBUG() << "actionNewAnswerKeyRequest() entered";
    // The empty path is what tells this call apart from opening an existing key, where the chosen
    // file is passed instead.
    NewAnswerKey editor(courseModel, controller, settings, variables, QString(), nullptr);
    editor.exec();
    TMQ7_DEBUG() << "actionNewAnswerKeyRequest() done";
}

void MainWindow::actionOpenAnswerKeyRequest()
{
    TMQ7_DEBUG() << "actionOpenAnswerKeyRequest() entered";
    const QString file = tallomir::spp::chooseFile(tallomir::spp::FileDialogKind::Open, this, tr("Select Answer Key"),
                                                   QDir(settings->getCurrentCoursePath().trimmed()).absolutePath(),
                                                   tr("Sqllite files (*.sqlite);;Self-Paced Polling files (*.spp)"));
    if (!file.isEmpty()) {
        NewAnswerKey editor(courseModel, controller, settings, variables, file, nullptr);
        editor.exec();
    }
    TMQ7_DEBUG() << "actionOpenAnswerKeyRequest() done";
}

QAction *MainWindow::getAction(ActionMenu which) const
{
    // There is no default label, so a compiler that checks switches over enums can point out an
    // ActionMenu value added later without a case here.
    switch (which) {
    case ActionStartNewSession:
        return ui->actionStart_Session;
    case ActionCheckForUpdate:
        return ui->actionCheck_for_Updates;
    case ActionOpenGradebook:
        return ui->actionOpen_Ledgrim;
    case ActionStartSelfPacedSession:
        return ui->actionStart_Self_Paced_Session;
    }
    writeErrorLog(QtFatalMsg, QStringLiteral("MainWindow::getAction(): Fatal error index in getAction(ActionMenu)"));
    return nullptr;
}

// ---- Course list at construction and mobile polling ---------------------------

void MainWindow::fillCourseList()
{
    // Hidden folders (a course being built) are not courses.
    courseNames = classesDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    // setCourseSelected(false) fills the list with the hint lines. noCourses records that those
    // rows are not courses, and createNewCourse() clears them before the first real one is added.
    if (courseNames.isEmpty()) {
        noCourses = true;
        setCourseSelected(false);
        return;
    }
    noCourses = false;
    ui->courseListWidget->setEnabled(true);
    ui->courseListWidget->addItems(courseNames);

    // Reopens the last course only if a folder with exactly that spelling is in the list. If it
    // was deleted or renamed outside the program, control falls through to the first row, whose
    // name then replaces the one given to options here.
    if (appSettings && appSettings->contains(QLatin1String(kLastCourseUsed))) {
        const QString last = appSettings->value(QLatin1String(kLastCourseUsed), QString()).toString();
        options->setSelectedClass(QStringLiteral("./"), last);
        if (!last.isEmpty()) {
            const QList<QListWidgetItem *> found =
                ui->courseListWidget->findItems(last, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (!found.isEmpty()) {
                ui->courseListWidget->setCurrentItem(found.first());
                currentCourseItem = found.first();
                // The path must be set before setCourseSelected(true): that call looks for older
                // logs in the folder that settings names as current.
                settings->setCurrentCoursePath(classesDir.absolutePath() + QLatin1Char('/') + last);
                setCourseSelected(true);
                return;
            }
        }
    }
    // entryList() was asked not to sort, so row 0 is whichever folder came first. The remembered
    // last course is not rewritten here; that happens when a course is next selected.
    ui->courseListWidget->setCurrentRow(0);
    currentCourseItem = ui->courseListWidget->item(0);
    const QString first = currentCourseItem->text();
    options->setSelectedClass(QStringLiteral("./"), first);
    settings->setCurrentCoursePath(classesDir.absolutePath() + QLatin1Char('/') + first);
    setCourseSelected(true);
}

// Chooses one of three starts for the mobile row: off when the mobile tab is not in use, the cloud
// state asked at once when Vorn is enabled, and otherwise the web list, which waits for the first
// show.
void MainWindow::setUpMobilePolling()
{
    if (!settings->getMobileTab()) {
        updateVornEnabledIndicator(false, 0);
    } else if (clsGlobalSettingsXml::isVornEnabled()) {
        updateVornState(true);
    } else {
        // A slow service must not keep the window from showing: the course
        // list is asked once it shows, the web row off until then.
        updateGOEnabledIndicator(false);
        webCourseListPending = true;
    }
}

void MainWindow::loadWebCourseList()
{
    // The state below is asked after the load, so that it reflects the list just fetched.
    if (goManager)
        goManager->loadData();
    const bool enabled = goManager && goManager->isGOEnabled();
    // Opened only to log whether it can be read; the result does not affect polling. The path is
    // relative, so it depends on the working directory of the process.
    QFile config(QStringLiteral("Resources/Web_Voting_Config.xml"));
    const bool readable = config.open(QIODevice::ReadOnly);
    config.close();
    const QMessageLogContext context(__FILE__, __LINE__, Q_FUNC_INFO, "tmq7Category");
    writeLogDump(QtDebugMsg, context,
                 QStringLiteral("MainWindow: web voting enabled %1, configuration readable %2")
                     .arg(enabled ? 1 : 0)
                     .arg(readable ? 1 : 0));
    updateGOState();
}

// ---- Window behaviour ---------------------------------------------------------

void MainWindow::setVisible(bool visible)
{
    // Hiding the window also turns off the start, resume, self-paced and delete actions. The show
    // branch works out their state again from the flags, so changes made while the window was
    // hidden are taken in.
    if (!visible) {
        QMainWindow::setVisible(false);
        ui->actionStart_Session->setEnabled(false);
        ui->actionResume_Session->setEnabled(false);
        setSelfPacedActionEnabled(false);
        ui->actionDelete_Course->setEnabled(false);
        ui->deleteCourse->setText(QString());
        ui->sessionButton->setFocus();
        return;
    }
    // A request to show the window is dropped while the self-paced progress window is visible.
    if (sppProgress && sppProgress->isVisible())
        return;
    QMainWindow::setVisible(true);
    if (webCourseListPending) {
        // Cleared before the load is scheduled, so hiding and showing again does not ask the
        // service a second time.
        webCourseListPending = false;
        // After the show's own work, so the window is up while the service is waited for.
        QTimer::singleShot(0, this, &MainWindow::loadWebCourseList);
    }
    // One working source of answers is enough. With no base but goEnabled true, start and resume
    // are enabled, while self-paced polling stays off because it follows clickerResponsesEnabled
    // alone.
    const bool usable = clickerResponsesEnabled || goEnabled || (vornBaseConnected && vornEnabled);
    if (courseSelected && usable) {
        ui->actionStart_Session->setEnabled(true);
        ui->actionResume_Session->setEnabled(true);
        setSelfPacedActionEnabled(clickerResponsesEnabled);
    } else {
        ui->actionStart_Session->setEnabled(false);
        ui->actionResume_Session->setEnabled(false);
        setSelfPacedActionEnabled(false);
    }
    ui->actionDelete_Course->setEnabled(courseSelected);
    ui->deleteCourse->setText(QString());
    // The registration can be asked for on the first completed show only. firstShow is cleared
    // below even if nothing was asked, so a registration that becomes due later is not raised from
    // here.
    if (firstShow && instructorRegistration && instructorRegistration->isShowInstructorRegistration())
        emit showInstructorRegistration();
    firstShow = false;
    ui->sessionButton->setFocus();
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // Return and the keypad's Enter start a session while the session button has the focus, which
    // is why so many paths give it the focus back. Other keys end here, since the base class is
    // not called.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && ui->sessionButton->hasFocus() && ui->sessionButton->defaultAction())
        ui->sessionButton->defaultAction()->trigger();
}

void MainWindow::keyReleaseEvent(QKeyEvent *) {}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The window agrees to close in every case. The quit action, if there is one, is triggered
    // before the event is accepted.
    stopApplicationRunning();
    if (QAction *quit = listAction(Quit))
        quit->trigger();
    event->accept();
}

void MainWindow::showEvent(QShowEvent *event)
{
    ui->sessionButton->setFocus();
    QMainWindow::showEvent(event);
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Three layers in a fixed order: the form's texts, then the actions' texts on the buttons,
        // then the texts this class sets. Since setDefaultAction() puts a text on the delete and
        // settings buttons, retranslateDynamicTexts() has to come after the loop to clear it.
        ui->retranslateUi(this);
        // The form's own texts of the buttons give way to their actions' again.
        for (QToolButton *button : {ui->sessionButton, ui->resumeSession, ui->openGradebook, ui->sessionStatistics,
                                    ui->deleteCourse, ui->courseSettings}) {
            if (QAction *action = button->defaultAction())
                button->setDefaultAction(action);
        }
        retranslateFixedTexts();
        retranslateDynamicTexts();
    }
    QMainWindow::changeEvent(event);
}

// ---- Status rows ----------------------------------------------------------------

bool MainWindow::isGOEnabled() const
{
    return goManager && goManager->isGOEnabled();
}

bool MainWindow::isVornEnabled() const
{
    return vornManager && vornManager->isVornEnabled();
}

// Besides the row it sets clickerResponsesEnabled, which setVisible() and setScanStatus() read
// later. The self-paced action follows the base directly, without a look at the selected course.
void MainWindow::updateBaseConnectedIndicator(bool connected)
{
    clickerResponsesEnabled = connected;
    ui->baseConnectedToolButton->setEnabled(connected);
    ui->baseConnectedLabel->setText(translated(connected ? kBaseOn : kBaseOff));
    setSelfPacedActionEnabled(connected);
}

void MainWindow::usbBaseStatusChanged()
{
    // Only state 2 counts as connected; every other state, and a missing controller, shows the
    // base as off.
    updateBaseConnectedIndicator(controller && controller->remoteBaseState == 2);
}

void MainWindow::updateGOEnabledIndicator(bool enabled)
{
    goEnabled = enabled;
    ui->goEnabledToolButton->setEnabled(enabled);
    ui->goEnabledLabel->setText(translated(enabled ? kGoOn : kGoOff));
}

// Asks the manager afresh and gives the controller and the row the same answer. Without a manager
// the answer is false.
void MainWindow::updateGOState()
{
    const bool enabled = isGOEnabled();
    if (controller)
        controller->setWebPollingEnabled(enabled);
    updateGOEnabledIndicator(enabled);
}

// Uses the same button and label as updateGOEnabledIndicator(), so the row shows whichever of the
// two was called last. The second argument is not used.
void MainWindow::updateVornEnabledIndicator(bool enabled, unsigned int)
{
    vornEnabled = enabled;
    ui->goEnabledToolButton->setEnabled(enabled);
    ui->goEnabledLabel->setText(translated(enabled ? kVornOn : kVornOff));
}

// Refreshes the cloud state of the current course. With check false the manager is not asked and
// the course counts as not enabled. Without the mobile tab nothing changes, not even the
// controller's setting.
void MainWindow::updateVornState(bool check)
{
    if (!settings->getMobileTab())
        return;
    if (check) {
        vornCourseEnabled = vornManager && vornManager->isVornCourseEnabled();
        // An enabled cloud course counts as a connected base. With vornEnabled set at the end of
        // this method, both halves of the test vornBaseConnected && vornEnabled are then true and
        // a session can be started.
        if (vornCourseEnabled)
            vornBaseConnected = true;
    } else {
        vornCourseEnabled = false;
    }
    if (controller)
        controller->setCloudPollingEnabled(vornCourseEnabled);
    updateVornEnabledIndicator(vornCourseEnabled, 0);
}

void MainWindow::setVornBaseConnected(bool connected)
{
    if (!settings->getMobileTab())
        return;
    // A connected base alone does not light the row: updateVornState() still asks whether the
    // current course is enabled, and vornEnabled follows that answer.
    vornBaseConnected = connected;
    updateVornState(connected);
}

void MainWindow::vornBaseStatusChanged()
{
    setVornBaseConnected(controller && controller->vornBaseState == 2);
}

void MainWindow::settingsChanged(bool bUpdateWebEnabled, bool bSaveButtonClicked)
{
    // With Vorn enabled, bUpdateWebEnabled plays no part. After the save button the cloud state is
    // not asked again here; in both cases the controller is told to send its base signal again.
    if (clsGlobalSettingsXml::isVornEnabled()) {
        if (!bSaveButtonClicked)
            updateVornState(true);
        if (controller)
            controller->reemitCloudBaseConnected();
    } else if (bUpdateWebEnabled) {
        updateGOState();
    }
}

void MainWindow::settingsChanged(bool bUpdateWebEnabled)
{
    settingsChanged(bUpdateWebEnabled, false);
}

void MainWindow::settingsChanged()
{
    settingsChanged(true, false);
}

void MainWindow::setSelfPacedActionEnabled(bool enabled)
{
    ui->actionStart_Self_Paced_Session->setEnabled(enabled);
}

void MainWindow::showVornIndicator()
{
    ui->goEnabledLabel->show();
    ui->goEnabledToolButton->show();
}

void MainWindow::hideVornIndicator()
{
    ui->goEnabledLabel->hide();
    ui->goEnabledToolButton->hide();
}

void MainWindow::showBaseIndicator()
{
    ui->baseConnectedLabel->show();
    ui->baseConnectedToolButton->show();
}

void MainWindow::hideBaseIndicator()
{
    ui->baseConnectedLabel->hide();
    ui->baseConnectedToolButton->hide();
}

void MainWindow::setInstructorDetails(QString email, QString firstName, QString lastName, QString institutionName,
                                      QString institutionId)
{
    // The details are stored even when they are incomplete. The welcome line changes only if both
    // email and institution are filled in; otherwise the earlier line stays.
    instructorEmail = email;
    instructorFirstName = firstName;
    instructorLastName = lastName;
    this->institutionName = institutionName;
    this->institutionId = institutionId;
    if (email.trimmed().isEmpty() || institutionName.trimmed().isEmpty())
        return;
    // The first name that is not blank is greeted: first name, then last name, then email. The
    // test trims the text, but the stored text is shown as it came.
    if (!firstName.trimmed().isEmpty())
        welcomeName = firstName;
    else if (!lastName.trimmed().isEmpty())
        welcomeName = lastName;
    else
        welcomeName = email;
    const QString line = translated(kWelcome).arg(welcomeName);
    // A name too long for the width measured at start-up ends in an ellipsis.
    ui->nameLabel->setText(ui->nameLabel->fontMetrics().elidedText(line, Qt::ElideRight, welcomeLabelWidth));
}

QStringList MainWindow::emptyCourseListLines()
{
    // Seven rows with the hint in the fourth; the blank rows above push it down the list.
    // retranslateFixedTexts() relies on the number and order of the rows staying the same in every
    // language.
    return {QString(), QString(), QString(), tr("Create a new course to begin."), QString(), QString(), QString()};
}

void MainWindow::retranslateFixedTexts()
{
    // Made at start-up: the hint of an empty course list follows the language.
    const QStringList shownHint = emptyListLines;
    emptyListLines = emptyCourseListLines();
    QListWidget *list = ui->courseListWidget;
    // The rows are the hint only if no course is selected and their number matches the lines shown
    // before. Each row is also compared with its old text, so in practice just the fourth one
    // changes its wording.
    if (!courseSelected && list->count() == shownHint.size()) {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text() == shownHint.at(i))
                list->item(i)->setText(emptyListLines.at(i));
        }
    }
    frequencyConflictBox->setText(tr("The frequencies you are using are in conflict with another nearby base."));
    frequencyConflictBox->setInformativeText(tr("Do you want to change them?"));
    changeFrequenciesButton->setText(tr("Change Frequencies"));
}

void MainWindow::retranslateDynamicTexts()
{
    setWindowTitle(variables->getEditionName() + QLatin1Char(' ') + variables->getDisplayVersion());
    ui->createCourse->setText(QString());
    ui->deleteCourse->setText(QString());
    ui->courseSettings->setText(QString());
    ui->goEnabledLabel->setText(translated(goEnabled ? kGoOn : kGoOff));
    ui->baseConnectedLabel->setText(translated(clickerResponsesEnabled ? kBaseOn : kBaseOff));
}

void MainWindow::setScanStatus(unsigned int status)
{
    // Stored for each status, including those with no case below, because applySessionStartRule()
    // reads it at the next course change, where only 3 counts as ready.
    scanStatus = status;
    switch (status) {
    case 0:
    case 1:
        ui->actionStart_Session->setEnabled(false);
        ui->actionResume_Session->setEnabled(false);
        setSelfPacedActionEnabled(false);
        ui->actionDelete_Course->setEnabled(courseSelected);
        setListActionEnabled(CourseSettings, courseSelected);
        ui->menuSelf_Paced->setEnabled(courseSelected);
        settingsEnabled = courseSelected;
        break;
    case 3:
        ui->actionStart_Session->setEnabled(courseSelected);
        ui->actionResume_Session->setEnabled(courseSelected);
        ui->actionDelete_Course->setEnabled(courseSelected);
        setListActionEnabled(CourseSettings, courseSelected);
        ui->menuSelf_Paced->setEnabled(courseSelected);
        setSelfPacedActionEnabled(courseSelected && clickerResponsesEnabled);
        settingsEnabled = courseSelected;
        if (courseSelected)
            ui->sessionButton->setFocus();
        break;
    case 4:
        // Statuses 4 and 5 only switch things on, and only with a course selected. Without one the
        // actions stay as the previous status left them.
        if (courseSelected) {
            ui->actionStart_Session->setEnabled(true);
            setSelfPacedActionEnabled(true);
            ui->sessionButton->setFocus();
        }
        break;
    case 5:
        if (courseSelected) {
            ui->actionStart_Session->setEnabled(true);
            setSelfPacedActionEnabled(true);
        }
        break;
    default:
        break;
    }
    if (status <= 5)
        ui->courseSettings->setText(QString());
    // These are the statuses whose cases touch the delete action, which may have put its text back
    // on the button. The settings button above is cleared for the same reason.
    if (status == 0 || status == 1 || status == 3)
        ui->deleteCourse->setText(QString());
    // Comes last because the box blocks until it is answered; by then the actions already match
    // the new status. While the window is hidden, the question is not asked.
    if (status == 5 && isVisible())
        askFrequencyConflict();
}

void MainWindow::askFrequencyConflict()
{
    frequencyConflictBox->exec();
    if (frequencyConflictBox->clickedButton() == changeFrequenciesButton)
        emit riskRefused();
    else
        emit riskAccepted();
}

// Ends a course change: it turns the settings commands on again, which courseChanged() switches
// off at its start and which phase 1 leaves alone.
void MainWindow::setCourseActionsEnabled(bool enabled)
{
    courseSelected = enabled;
    setListActionEnabled(CourseSettings, enabled);
    ui->menuSelf_Paced->setEnabled(enabled);
    ui->courseSettings->setEnabled(enabled);
    ui->courseSettings->setText(QString());
}

void MainWindow::disableShowHideChartAction()
{
    setListActionEnabled(ShowHideChart, false);
}

// ---- Course selection -----------------------------------------------------------

void MainWindow::setCourseSelected(bool selected)
{
    setCourseSelectedSteps(selected, true);
}

void MainWindow::setCourseSelectedForCourseChangedPhase1(bool selected)
{
    setCourseSelectedSteps(selected, false);
}

// Shared by both kinds of selection. withSettingsCommands is false during courseChanged(), where
// the settings commands must stay off until the service state of the new course is known.
void MainWindow::setCourseSelectedSteps(bool selected, bool withSettingsCommands)
{
    TMQ7_DEBUG() << "setCourseSelected" << (selected ? "true" : "false") << scanStatus
                 << (scanStatus == 3 ? "true" : "false");
    courseSelected = selected;
    if (!selected) {
        ui->courseListWidget->setEnabled(false);
        if (withSettingsCommands)
            ui->menuSelf_Paced->setEnabled(false);
        // The former value is restored and not simply set to false, because a caller may already
        // be in the middle of its own list update.
        const bool updating = courseListUpdating;
        courseListUpdating = true;
        ui->courseListWidget->clear();
        // clear() deletes the items, so the pointer would dangle. It is reset after the call
        // because the signals sent while clearing can still assign it.
        currentCourseItem = nullptr;
        ui->courseListWidget->insertItems(0, emptyListLines);
        courseListUpdating = updating;
        if (withSettingsCommands)
            setListActionEnabled(CourseSettings, false);
        setListActionEnabled(ActionKey::LoanClicker, false);
        ui->actionDelete_Course->setEnabled(false);
        ui->actionStart_Session->setEnabled(false);
        ui->actionResume_Session->setEnabled(false);
        setSelfPacedActionEnabled(false);
        ui->actionOpen_Ledgrim->setEnabled(false);
        ui->actionStatistics->setEnabled(false);
        ui->deleteCourse->setText(QString());
        ui->deleteCourse->setEnabled(false);
        if (withSettingsCommands) {
            ui->courseSettings->setText(QString());
            ui->courseSettings->setEnabled(false);
        }
        hideVornIndicator();
        hideBaseIndicator();
        return;
    }

    // Reads the course path from settings, so the caller must have set it. It can open a message
    // box and wait for the user before any action below is enabled.
    convertOlderLogs();
    if (withSettingsCommands) {
        setListActionEnabled(CourseSettings, true);
        ui->menuSelf_Paced->setEnabled(true);
    }
    setListActionEnabled(ActionKey::LoanClicker, true);
    ui->actionDelete_Course->setEnabled(true);
    applySessionStartRule();
    ui->actionOpen_Ledgrim->setEnabled(true);
    ui->actionStatistics->setEnabled(true);
    ui->deleteCourse->setText(QString());
    ui->deleteCourse->setEnabled(true);
    if (withSettingsCommands) {
        ui->courseSettings->setText(QString());
        ui->courseSettings->setEnabled(true);
    }
    showVornIndicator();
    showBaseIndicator();
}

// Start and resume need either a ready scan or a polling service; self-paced polling needs the
// ready scan. With scanStatus 1 and goEnabled true, start and resume are on and self-paced is off;
// with scanStatus 3 all three are on.
void MainWindow::applySessionStartRule()
{
    const bool ready = scanStatus == 3;
    const bool startable = ready || goEnabled || (vornBaseConnected && vornEnabled);
    ui->actionStart_Session->setEnabled(startable);
    ui->actionResume_Session->setEnabled(startable);
    setSelfPacedActionEnabled(startable && ready);
}

// Offers to turn the course's L*.csv logs into XML session files. It runs at each selection of a
// course, so logs that still carry the .csv ending are found and offered again.
void MainWindow::convertOlderLogs()
{
    const QString coursePath = settings->getCurrentCoursePath();
    if (coursePath.isEmpty())
        return;
    const QString sessionFolder = coursePath + QStringLiteral("/SessionData/");
    const QStringList logs =
        QDir(sessionFolder).entryList(QStringList() << QStringLiteral("L*.csv"), QDir::Files, QDir::Time);
    if (logs.isEmpty())
        return;

    // One box serves for both the question and the result. finish() closes the splash screen,
    // which could otherwise cover the question during start-up.
    QMessageBox box;
    if (splash)
        splash->finish(&box);
    box.setWindowTitle(variables->getEditionName() + QLatin1Char(' ') + variables->getDisplayVersion());
    box.setIcon(QMessageBox::Question);
    box.setWindowFlags(Qt::Sheet);
    box.setTextFormat(Qt::PlainText);
    box.setText(tr("You are using data from an older version of Tallomir. Tallomir needs to format this data from "
                   "CSV to XML."
                   "\n\nIf you do not have a copy of your CSV data files, it is advised you click \"Stop and Close\" "
                   "below and "
                   "save a copy of your data files for use in older versions of Tallomir."
                   "\n\nTo proceed, click \"Convert Files\" to convert your data files for use with the latest "
                   "version of Tallomir."));
    QPushButton *convert = box.addButton(tr("Convert Files"), QMessageBox::AcceptRole);
    QPushButton *stop = box.addButton(tr("Stop and Close"), QMessageBox::RejectRole);
    box.exec();
    if (box.clickedButton() != convert)
        return;

    // Two passes: nothing is renamed until the whole list has been converted or kept. If L1
    // converts and L2 fails, both stay .csv; at the next attempt L1 is kept because its .xml
    // exists, and L2 is tried again.
    bool converted = true;
    QStringList kept;
    for (const QString &log : logs) {
        const QString path = sessionFolder + log;
        // A session file from an earlier run may have been edited since: keep it.
        if (QFileInfo::exists(CsvProcessingThread::siblingPath(path, QStringLiteral(".xml")))) {
            kept << log;
            continue;
        }
        if (!CsvProcessingThread::convertCsvToXml(path)) {
            converted = false;
            break;
        }
    }

    QString result;
    if (converted) {
        QStringList notRenamed;
        for (const QString &log : logs) {
            const QString path = sessionFolder + log;
            const QString bak = CsvProcessingThread::siblingPath(path, QStringLiteral(".bak"));
            // An existing .bak is not replaced. Such a log keeps its .csv name, and the message
            // says that it will be offered again.
            if (QFileInfo::exists(bak) || !QFile::rename(path, bak))
                notRenamed << log;
        }
        // Plain text, because the message can hold file names from the disk.
        box.setTextFormat(Qt::PlainText);
        result = tr("Your data has been converted successfully.");
        if (!kept.isEmpty())
            result += QStringLiteral("\n\n") +
                      tr("These logs already had a session file, which was kept: %1").arg(kept.join(", "));
        if (!notRenamed.isEmpty())
            result += QStringLiteral("\n\n") +
                      tr("These logs could not be renamed and will be offered again: %1").arg(notRenamed.join(", "));
    } else {
        const QUrl support(supportPageUrl());
        // Rich text is needed for the link. Address and host are escaped, so that characters such
        // as "&" cannot break the markup.
        box.setTextFormat(Qt::RichText);
        result =
            tr("Your data conversion was not successful. Please try again. If you are still experiencing "
               "difficulty, please visit %1 for assistance.")
                .arg(QStringLiteral("<a href='%1'>%2</a>")
                         .arg(support.toString(QUrl::FullyEncoded).toHtmlEscaped(), support.host().toHtmlEscaped()));
    }
    box.setText(result);
    box.setIcon(QMessageBox::Information);
    box.addButton(tr("OK"), QMessageBox::AcceptRole);
    // removeButton() takes a button out of the box without deleting it, which is why both are
    // deleted here. The new OK button is then the only one when the box is shown again.
    box.removeButton(convert);
    box.removeButton(stop);
    delete convert;
    delete stop;
    box.exec();
}

// Makes a course current in all three places that remember it: the path in settings, the last
// course for the next start, and the options. It refreshes no action, so callers go on with one of
// the setCourseSelected variants.
void MainWindow::selectCourse(const QString &courseName)
{
    settings->setCurrentCoursePath(classesDir.absolutePath() + QLatin1Char('/') + courseName);
    if (appSettings)
        appSettings->setValue(QLatin1String(kLastCourseUsed), courseName);
    options->setSelectedClass(QStringLiteral("./"), courseName);
}

void MainWindow::courseChanged(QListWidgetItem *current, QListWidgetItem *)
{
    // The list reports a null item when nothing is current any more, for example after it was
    // cleared.
    if (!current)
        return;
    const QString name = current->data(Qt::DisplayRole).toString();
    // Work that reads the course (a report run of a closed gradebook) keeps
    // it until it ends; the last course chosen meanwhile follows then.
    if (courseModel->isCourseHeld() && !courseListUpdating && !name.isEmpty()) {
        askSwitchWhileHeld(name);
        return;
    }
    if (current == currentCourseItem)
        return;
    // While courseListUpdating is set this call returns at once, so the program's own edits move
    // only currentCourseItem and the caller does the real switch.
    courseChanged(name);
    currentCourseItem = current;
}

// Keeps at most one waiting switch, the latest. With A held, choosing B and then C leaves only C;
// choosing A afterwards leaves none. Waiting creations and deletions are not touched.
void MainWindow::askSwitchWhileHeld(const QString &courseName)
{
    const QString held = currentCourseItem ? currentCourseItem->text() : QString();
    // Counts down because removeAt() shifts the entries behind the removed one.
    for (int i = waitingRequests.size() - 1; i >= 0; --i) {
        if (waitingRequests.at(i).kind == WaitingRequest::Switch)
            waitingRequests.removeAt(i);
    }
    // The held course chosen again takes a waiting switch back.
    if (courseName != held) {
        waitingRequests.append({WaitingRequest::Switch, courseName});
        courseModel->markChangeWaiting();
    }
    // The list goes on showing the course in use (once the click is handled).
    QMetaObject::invokeMethod(
        this, [this] { showCourseInList(currentCourseItem ? currentCourseItem->text() : QString()); },
        Qt::QueuedConnection);
}

void MainWindow::runWaitingRequests()
{
    // In the order asked; what a request holds again waits on.
    while (!waitingRequests.isEmpty() && !courseModel->isCourseHeld()) {
        // Taken out of the queue before it runs. A request can open a dialog, during which further
        // requests may be added; this one cannot be run twice.
        const WaitingRequest request = waitingRequests.takeFirst();
        switch (request.kind) {
        case WaitingRequest::Switch:
            // A course that has left the list meanwhile gives false and its switch is dropped. The
            // list's signals are blocked while it is shown, so the change has to be called here.
            if (showCourseInList(request.course))
                courseChanged(request.course);
            break;
        case WaitingRequest::Delete:
            deleteCourseNamed(request.course);
            break;
        case WaitingRequest::Create:
            // The loop has just seen that nothing holds the course, so this opens the dialog and
            // does not queue the request again.
            createNewCourse();
            break;
        }
    }
}

// Moves the selection and currentCourseItem without changing the current course. An empty or
// unknown name returns false and leaves both as they were.
bool MainWindow::showCourseInList(const QString &courseName)
{
    QListWidget *list = ui->courseListWidget;
    const QList<QListWidgetItem *> found = list->findItems(courseName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (courseName.isEmpty() || found.isEmpty())
        return false;
    const bool wasBlocked = list->blockSignals(true);
    list->setCurrentItem(found.first());
    list->blockSignals(wasBlocked);
    currentCourseItem = found.first();
    return true;
}

void MainWindow::courseChanged(const QString &courseName)
{
    if (courseListUpdating || courseName.isEmpty())
        return;
    // The last store of the course left is on disk before the next is shown.
    SessionStoreQueue::waitForAllStores();
    // The settings commands stay off for the whole change, and setCourseActionsEnabled() at the
    // end turns them on again. Until then they could act on a course that is only half switched.
    setListActionEnabled(CourseSettings, false);
    ui->menuSelf_Paced->setEnabled(false);
    ui->courseSettings->setText(QString());

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // No second change can start inside this one.
    const bool wasBlocked = ui->courseListWidget->blockSignals(true);
    TMQ7_DEBUG() << "Course selected:" << courseName;
    // Comes before the selection step and the service calls, since from here on settings has to
    // name the new course.
    selectCourse(courseName);
    setCourseSelectedForCourseChangedPhase1(true);
    if (!clsGlobalSettingsXml::isVornEnabled()) {
        // Only the new course's data is loaded here, unlike in createNewCourse(), which loads the
        // whole list. The state is asked after the load.
        if (goManager)
            goManager->loadDataForOneCourse();
        updateGOState();
    } else {
        updateVornState(true);
    }
    // Blocking and wait cursor are both undone before the settings commands return. A new early
    // return in between would leave the list silent and the cursor waiting.
    ui->courseListWidget->blockSignals(wasBlocked);
    QApplication::restoreOverrideCursor();
    setCourseActionsEnabled(true);
}

void MainWindow::createNewCourse()
{
    TMQ7_DEBUG() << "Add a new course clicked";
    // A new course becomes the current one: not while work still reads the current one.
    if (courseModel->isCourseHeld()) {
        waitingRequests.append({WaitingRequest::Create, QString()});
        courseModel->markChangeWaiting();
        return;
    }
    // The dialog itself makes the folder, so after acceptance only the list, the settings and the
    // service state remain to be brought up to date.
    if (createCourseDialog->exec() != QDialog::Accepted)
        return;

    courseListUpdating = true;
    if (noCourses) {
        // The rows present now are the hint lines, not courses, and must go before the first
        // course is added. Clearing deletes the items, hence the reset of currentCourseItem.
        ui->courseListWidget->clear();
        currentCourseItem = nullptr;
        noCourses = false;
        ui->courseListWidget->setEnabled(true);
    }
    const QString name = createCourseDialog->getCourseName();
    // Created with the list as parent, the item adds itself at the end and belongs to the list.
    auto *item = new QListWidgetItem(name, ui->courseListWidget);
    // The signal raised here moves currentCourseItem to the new row; the switch itself follows
    // below through selectCourse() and setCourseSelected().
    ui->courseListWidget->setCurrentItem(item);
    ui->courseListWidget->setFocus(Qt::OtherFocusReason);
    courseListUpdating = false;
    TMQ7_DEBUG() << "Course selected:" << name;

    selectCourse(name);
    setCourseSelected(true);
    if (!clsGlobalSettingsXml::isVornEnabled()) {
        if (goManager)
            goManager->loadData();
        updateGOState();
    } else {
        updateVornState(true);
    }
    courseNames.append(name);
    settings->addRegistrationCourse(name);
}

bool MainWindow::getCourseListSettings(QStringList &courseFolders, QStringList &nameList, QStringList &idList)
{
    // The folder names come from courseNames and not from the disk, so creating, renaming and
    // deleting a course must each keep that list up to date.
    courseFolders = courseNames;
    settings->collectCourseNamesAndIds(classesDir.absolutePath(), courseNames, nameList, idList);
    return true;
}

// ---- Rename ---------------------------------------------------------------------

int MainWindow::safeRename(QString oldName, QString newName)
{
    // The folder of a course that work still reads stays where it is.
    if (courseModel->isCourseHeld()) {
        // Return values: 0 when the folder was renamed, -2 when the new name is already taken, and
        // -1 for a refusal or a rename that failed.
        TMQ7_DEBUG() << "The course is in use by a report or an export; not renamed";
        return -1;
    }
    // No session file may be on its way into the folder that moves.
    SessionStoreQueue::waitForAllStores();
    // The new name becomes a folder name: the same rule as for a new course.
    if (tallomir::checkCourseName(newName) != CourseCreated || newName != newName.trimmed()) {
        // checkCourseName() expects a trimmed name, so spaces at the ends are compared separately.
        // A name such as "Biology " is refused, not shortened.
        TMQ7_DEBUG() << "Course name not usable as a folder name" << newName;
        return -1;
    }
    const QString classesPath = classesDir.absolutePath() + QLatin1Char('/');
    const QString oldPath = classesPath + oldName;
    const QString newPath = classesPath + newName;

    // Only the letter case differs, as from "biology" to "Biology". Where the file system ignores
    // case, the new name would seem to exist already, so the folder goes through a temporary name.
    if (oldName.toLower() == newName.toLower()) {
        // On a file system that tells letter cases apart the new spelling may be another course.
        const QStringList entries =
            classesDir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        // Compares with the exact spellings on the disk, hidden entries and plain files included.
        // An entry spelled exactly like the new name blocks the rename.
        if (oldName != newName && entries.contains(newName)) {
            TMQ7_DEBUG() << "The renamed folder already exists";
            return -2;
        }
        QString tempPath;
        // Takes the first free number: if "temp_(1)" exists, "temp_(2)" is tried next.
        for (int n = 1;; ++n) {
            tempPath = classesPath + QStringLiteral("temp_(%1)").arg(n);
            if (!QFileInfo::exists(tempPath))
                break;
        }
        if (!classesDir.rename(oldPath, tempPath)) {
            TMQ7_DEBUG() << "Failed to rename temp folder";
            return -1;
        }
        TMQ7_DEBUG() << "Successfully renamed temp folder";
        if (classesDir.rename(tempPath, newPath)) {
            TMQ7_DEBUG() << "Successfully renamed CaseSensitive folder";
            return 0;
        }
        TMQ7_DEBUG() << "Failed to rename CaseSensitive folder";
        // The second step failed, so the folder gets its old name back. If that fails as well, it
        // stays under the temporary name, and the log entry is the record of where the data is.
        if (!classesDir.rename(tempPath, oldPath))
            writeErrorLog(
                QtCriticalMsg,
                QStringLiteral("MainWindow::safeRename(): course folder %1 left as %2").arg(oldName, tempPath));
        return -1;
    }

    if (classesDir.exists(newName)) {
        TMQ7_DEBUG() << "The renamed folder already exists";
        return -2;
    }
    if (!classesDir.rename(oldPath, newPath)) {
        TMQ7_DEBUG() << "Failed to rename folder" << oldName << "into" << newName;
        return -1;
    }
    TMQ7_DEBUG() << "Successfully renamed folder" << oldName << "into" << newName;
    // Makes the new folder path current in settings. The list row still carries the old name;
    // renameCourseInCourseList() changes it.
    courseChanged(newName);
    return 0;
}

int MainWindow::renameCourseInCourseList(QString oldName, QString newName)
{
    courseListUpdating = true;
    // The renamed course is taken to be the current row; oldName serves only to clean up
    // courseNames.
    if (QListWidgetItem *item = ui->courseListWidget->currentItem())
        item->setData(Qt::DisplayRole, newName);
    courseListUpdating = false;
    TMQ7_DEBUG() << "Course selected:" << newName;
    selectCourse(newName);
    setCourseSelected(true);
    // The name moves to the end of courseNames while its row stays in place, so the two must not
    // be matched by index.
    courseNames.removeAll(oldName);
    courseNames.append(newName);
    if (clsGlobalSettingsXml::isVornEnabled())
        updateVornState(true);
    else
        updateGOState();
    return 0;
}

// ---- Deletion -------------------------------------------------------------------

void MainWindow::deleteCourse()
{
    TMQ7_DEBUG() << "Delete course clicked";
    // Asked for the course in use: that one goes, whatever is current when a
    // hold lets the deletion run.
    const QString name = settings->getCourseName();
    if (courseModel->isCourseHeld()) {
        waitingRequests.append({WaitingRequest::Delete, name});
        courseModel->markChangeWaiting();
        return;
    }
    deleteCourseNamed(name);
}

void MainWindow::deleteCourseNamed(const QString &name)
{
    // The hint lines count as rows too, so the row count alone does not show that there are no
    // courses.
    if (noCourses || ui->courseListWidget->count() == 0)
        return;
    if (name.isEmpty())
        return;
    if (!CourseModel::staysInClasses(name)) {
        // Not a disk failure: the name cannot stand for a course folder at all.
        QMessageBox::warning(
            this, tr("Delete Course"),
            tr("The course \"%1\" cannot be deleted: its name is not the name of a course folder.").arg(name));
        return;
    }
    // Deleted meanwhile (a deletion that waited twice): nothing is asked.
    if (ui->courseListWidget->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
        return;

    {
        QMessageBox confirm(this);
        confirm.setWindowTitle(tr("Delete Course"));
        confirm.setIcon(QMessageBox::Question);
        confirm.setWindowFlags(Qt::Sheet);
        // Plain text, so that a course name with markup characters is shown as it is spelled.
        confirm.setTextFormat(Qt::PlainText);
        confirm.setText(tr("%1 %2?\n%3")
                            .arg(tr("Are you sure you want to delete"), name,
                                 tr("All student data for this course will be deleted if you delete the course.")));
        QPushButton *remove = confirm.addButton(tr("Delete Course"), QMessageBox::AcceptRole);
        confirm.addButton(tr("Cancel"), QMessageBox::RejectRole);
        confirm.exec();
        // Cancel, Escape and closing the box all end here; only the delete button goes on.
        if (confirm.clickedButton() != remove)
            return;
    }
    // The deletion reads the course's own settings (its cloud course): it
    // is current while it goes, then the course in use is again.
    const QString inUse = settings->getCourseName();
    // Example: A is in use and a waiting deletion names B. B is made current, removed with back
    // set to A, and A is selected again. If A itself is deleted, back is empty and a neighbour
    // takes over.
    const bool another = name != inUse;
    if (another) {
        if (!showCourseInList(name))
            return;
        courseChanged(name);
    }
    removeCurrentCourse(name, another ? inUse : QString());
}

// Expects the course to be the current one: the cloud id comes from the current settings and the
// row removed is the list's current row. The services are asked first and the folder is moved
// last, so a service that refuses leaves the course folder in place.
void MainWindow::removeCurrentCourse(const QString &name, const QString &back)
{
    // Returns to the course that was in use before. It does nothing when back is empty, that is,
    // when the course in use was itself to be deleted.
    const auto goBack = [this, &back] {
        if (!back.isEmpty() && showCourseInList(back))
            courseChanged(back);
    };
    // A store still writing into the folder would make it again.
    SessionStoreQueue::waitForAllStores();

    const QString courseId = settings->getCourseId().trimmed();
    if (!courseId.isEmpty()) {
        QStringList reply;
        ErrResp error;
        error.error = false;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (controller)
            controller->askRequestDeleteVornCourse(reply, error, false);
        QApplication::restoreOverrideCursor();
        if (error.error) {
            QMessageBox warning(this);
            warning.setWindowTitle(tr("Delete Course"));
            warning.setIcon(QMessageBox::Warning);
            warning.setWindowFlags(Qt::Sheet);
            warning.setText(tr("The course cannot be deleted from Tallomir because Tallomir cannot communicate with "
                               "VORN. Please check your internet connection and try again."));
            warning.addButton(tr("OK"), QMessageBox::AcceptRole);
            warning.exec();
            goBack();
            return;
        }
        // The id is cleared and saved at once. If the next service refuses and the user tries
        // again later, the cloud course is not asked to be deleted a second time.
        settings->setCourseId(QString());
        settings->saveToDisk();
    }

    if (goManager && goManager->isGOEnabled() && !goManager->deleteCourse(name)) {
        QMessageBox warning;
        warning.setWindowTitle(tr("Delete Course"));
        warning.setIcon(QMessageBox::Warning);
        warning.setWindowFlags(Qt::Sheet);
        warning.setText(tr("Unable to Delete Course\nCourse could not be deleted because Tallomir GO could not be "
                           "disabled. Please check your network settings and try again."));
        warning.addButton(tr("OK"), QMessageBox::AcceptRole);
        warning.exec();
        goBack();
        return;
    }

    QString trashName;
    if (!courseModel->eliminate(name, trashName)) {
        TMQ7_DEBUG() << "Error moving course" << name << "to trash";
        showDiskWriteErrorMessage(this, tr("Error writing to disk"),
                                  tr("Unable to delete (move to internal trash) course folder."),
                                  courseModel->getTrashPath());
        tallomir::fatalExit(-1);
    }
    TMQ7_DEBUG() << "Correctly moved course" << name << "into trash with name" << trashName;

    courseListUpdating = true;
    // Remembered before the item is taken out, because it is needed below to find the neighbour.
    // takeItem() hands the item over to the caller, hence the delete.
    const int row = ui->courseListWidget->currentRow();
    QListWidgetItem *item = ui->courseListWidget->takeItem(row);
    // If no signal has moved the pointer to another row, it still points to the item deleted on
    // the next line.
    if (item == currentCourseItem)
        currentCourseItem = nullptr;
    delete item;
    // Forgets the deleted course for the next start. If another course remains, courseChanged()
    // below stores that one's name through selectCourse().
    if (appSettings)
        appSettings->remove(QLatin1String(kLastCourseUsed));
    options->setSelectedClass(QStringLiteral("./"), QString());
    courseListUpdating = false;

    if (ui->courseListWidget->count() > 0) {
        QListWidgetItem *next = ui->courseListWidget->currentItem();
        // Another course's deletion that waited leaves the course in use current.
        const QList<QListWidgetItem *> kept =
            back.isEmpty() ? QList<QListWidgetItem *>()
                           : ui->courseListWidget->findItems(back, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!kept.isEmpty())
            next = kept.first();
        // Falls back to the row at the same position, or to the last one. With rows A, B, C and C
        // deleted, row is 2 and count is 2, so qMin(2, 1) picks B.
        if (!next)
            next = ui->courseListWidget->item(qMin(row, ui->courseListWidget->count() - 1));
        ui->courseListWidget->setCurrentItem(next);
        currentCourseItem = next;
        // Called directly because setCurrentItem() sends no signal when next is already the list's
        // current item, and the path in settings would then still name the deleted folder.
        courseChanged(next->text());
    } else {
        // The deleted folder must not stay the course that settings are saved for.
        settings->forgetCurrentCourse();
        // Replaces the empty list with the hint lines and turns the course actions off. noCourses
        // then marks those rows as not being courses.
        setCourseSelected(false);
        noCourses = true;
    }
    courseNames.removeAll(name);
    settings->removeRegistrationCourse(name);
}
