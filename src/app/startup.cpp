#include "app/startup.h"

// Before actionlist.h, whose key LoanClicker hides the class of that name.
#include "gui/dialogs/multipleclickerswarning.h"
#include "gui/loanclicker/loanclicker.h"
#include "gui/webvoting/webwaitcursor.h"

#include "app/quitroads.h"
#include "app/startupviews.h"
#include "control/controller.h"
#include "control/lcdscreenmessage.h"
#include "control/sendkeysxtest.h"
#include "control/signalstriggeractions.h"
#include "control/statemachine.h"
#include "control/states/stateupdater.h"
#include "control/updater/updaterwin.h"
#include "control/updater/winupdatedownloadmanager.h"
#include "core/applicationrunning.h"
#include "core/appsettings.h"
#include "core/diskwriteerror.h"
#include "core/quitsignalsblocked.h"
#include "core/singleinstanceguard.h"
#include "core/startupphases.h"
#include "core/tallomirvariables.h"
#include "core/tmq7logging.h"
#include "core/workinflight.h"
#include "driver/sessionsparameters.h"
#include "driver/settingsapi.h"
#include "driver/tallomirapi.h"
#include "driver/tallomirhid.h"
#include "gui/actions/actionlist.h"
#include "gui/chart/chartfactory.h"
#include "gui/cloud/tallomirvornmanager.h"
#include "gui/demographics/questionviewer.h"
#include "gui/dialogs/afterlanguage.h"
#include "gui/dialogs/diskwriteerrormessage.h"
#include "gui/dialogs/selectlanguage.h"
#include "gui/dialogs/signinbrowser.h"
#include "gui/dialogs/singleinstancemessage.h"
#include "gui/export/exportsessiondata.h"
#include "gui/export/synchronize.h"
#include "gui/gradebook/gradebookwindow.h"
#include "gui/gradebook/unregisteredremotes.h"
#include "gui/lms/lmsregistrationpage.h"
#include "gui/lms/synclms.h"
#include "gui/lms/uploadsessiondata.h"
#include "gui/mainwindow/coursemodel.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/registration/instructorregistration.h"
#include "gui/registration/instructorregistrationpage.h"
#include "gui/reports/reports.h"
#include "gui/rollcall/rollcallgui.h"
#include "gui/screenshot/screenshot.h"
#include "gui/settingswindow/settingswidget.h"
#include "gui/spp/sppprogress.h"
#include "gui/toolbar/freqalertmessage.h"
#include "gui/toolbar/idesignstyle.h"
#include "gui/toolbar/leftbar.h"
#include "gui/toolbar/tallomirlite.h"
#include "gui/updater/updatergui.h"
#include "gui/webvoting/tallomirgomanager.h"
#include "gui/webvoting/votesourcemessagebox.h"
#include "gui/widgets/dialogstacking.h"
#include "model/basemanagementeventsqt.h"
#include "model/rollcall/specialsessions.h"
#include "model/voteeventsqt.h"
#include "model/votesessionstack.h"
#include "platform/simulatedbase.h"
#include "services/cloud/protocolvornclicker.h"
#include "services/cloud/serverpath.h"
#include "services/cloud/tallomirvornbase.h"
#include "services/cloud/vornclickerapi.h"
#include "services/tls/tlstrust.h"
#include "services/webvoting/protocolvellumetgotest.h"
#include "services/webvoting/tallomirwebbase.h"
#include "services/webvoting/vellumetapi.h"
#include "sessionfiles/demographics/demographicssettings.h"
#include "sessionfiles/resumesessionparser.h"
#include "sessionfiles/votesessionstackexporter.h"
#include "sessionfiles/votesessionstackprocess.h"
#include "sessionfiles/votetimer.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/coursesettingssnapshot.h"
#include "settings/credentialstore.h"
#include "settings/crypt/schoolcryptkey.h"
#include "settings/tallomirsettings.h"
#include "settings/webvotingsettings.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSessionManager>
#include <QSettings>
#include <QSplashScreen>
#include <QStorageInfo>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QWebSettings>

#include <csignal>
#include <limits>
#include <memory>
#include <type_traits>

namespace {

QString orientationName(Qt::ScreenOrientation orientation)
{
    switch (orientation) {
    case Qt::PrimaryOrientation:
        return QStringLiteral("Primary");
    case Qt::PortraitOrientation:
        return QStringLiteral("Portrait");
    case Qt::LandscapeOrientation:
        return QStringLiteral("Landscape");
    case Qt::InvertedPortraitOrientation:
        return QStringLiteral("Inverted portrait");
    case Qt::InvertedLandscapeOrientation:
        return QStringLiteral("Inverted landscape");
    }
    return QStringLiteral("Unknown");
}

void logScreens()
{
    TMQ7_DEBUG() << "Number of screens:" << QGuiApplication::screens().size();
    if (QScreen *primary = QGuiApplication::primaryScreen())
        TMQ7_DEBUG() << "Primary screen:" << primary->name();
    for (QScreen *screen : QGuiApplication::screens()) {
        auto rect = [](const QRect &r) {
            return QStringLiteral("%1 %2 %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        auto size = [](const QSize &s) { return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height()); };
        TMQ7_DEBUG() << "Information for screen:" << screen->name();
        TMQ7_DEBUG().noquote() << "  Available geometry:" << rect(screen->availableGeometry());
        TMQ7_DEBUG().noquote() << "  Available size:" << size(screen->availableSize());
        TMQ7_DEBUG().noquote() << "  Available virtual geometry:" << rect(screen->availableVirtualGeometry());
        TMQ7_DEBUG().noquote() << "  Available virtual size:" << size(screen->availableVirtualSize());
        TMQ7_DEBUG() << "  Depth:" << screen->depth() << "bits";
        TMQ7_DEBUG().noquote() << "  Geometry:" << rect(screen->geometry());
        TMQ7_DEBUG() << "  Logical DPI:" << screen->logicalDotsPerInch();
        TMQ7_DEBUG() << "  Logical DPI X:" << screen->logicalDotsPerInchX();
        TMQ7_DEBUG() << "  Logical DPI Y:" << screen->logicalDotsPerInchY();
        TMQ7_DEBUG() << "  Orientation:" << orientationName(screen->orientation());
        TMQ7_DEBUG() << "  Physical DPI:" << screen->physicalDotsPerInch();
        TMQ7_DEBUG() << "  Physical DPI X:" << screen->physicalDotsPerInchX();
        TMQ7_DEBUG() << "  Physical DPI Y:" << screen->physicalDotsPerInchY();
        TMQ7_DEBUG() << "  Physical size:" << screen->physicalSize().width() << "x" << screen->physicalSize().height()
                     << "mm";
        TMQ7_DEBUG() << "  Primary orientation:" << orientationName(screen->primaryOrientation());
        TMQ7_DEBUG() << "  Refresh rate:" << screen->refreshRate() << "Hz";
        TMQ7_DEBUG().noquote() << "  Size:" << size(screen->size());
        TMQ7_DEBUG().noquote() << "  Virtual geometry:" << rect(screen->virtualGeometry());
        TMQ7_DEBUG().noquote() << "  Virtual size:" << size(screen->virtualSize());
    }
}

// "--simulated-base N": the simulated base station with N virtual remotes.
int simulatedBaseArgument(const QStringList &arguments)
{
    const int at = arguments.indexOf(QStringLiteral("--simulated-base"));
    if (at < 0 || at + 1 >= arguments.size())
        return -1;
    bool ok = false;
    const int remotes = arguments.at(at + 1).toInt(&ok);
    return ok && remotes >= 0 ? remotes : -1;
}

// Told once per run, on the GUI thread, when no keyring holds the passwords.
void installKeyringUnavailableMessage()
{
    tallomir::setCredentialStoreUnavailableHandler([] {
        // At start-up the settings read their secrets before the language form shows.
        auto show = [] {
            tallomir::whenLanguageChosen([] {
                QMessageBox box(QMessageBox::Warning, QObject::tr("Passwords not remembered"),
                                QObject::tr("No keyring service could be reached. Passwords you enter are used "
                                            "until Tallomir closes and are not remembered."),
                                QMessageBox::Ok);
                // It may come before the main window shows: closing it then is
                // no close of the program's last window.
                box.setAttribute(Qt::WA_QuitOnClose, false);
                box.exec();
            });
        };
        if (QThread::currentThread() == qApp->thread())
            show();
        else
            QMetaObject::invokeMethod(qApp, show, Qt::QueuedConnection);
    });
}

// Space available to this user on the volume of folder, in 1000-byte units;
// 0 when it cannot be measured (the update then finds no room), at most the
// 32-bit maximum.
quint32 availableSpaceKB(const QString &folder)
{
    const QStorageInfo volume(folder);
    const qint64 bytes = volume.isValid() && volume.isReady() ? volume.bytesAvailable() : -1;
    if (bytes < 0)
        return 0;
    return quint32(std::min<qint64>(bytes / 1000, std::numeric_limits<quint32>::max()));
}

// Where and what the start-up hands the updater.
struct UpdaterStart
{
    QString programFolder;
    quint32 availableSpaceKB = 0;
    bool updateFlag = false;
};

// Builds the object graph in order, runs the event loop and ends every
// worker thread; the objects go in the reverse order of their making.
int runProgram(QApplication &application, TallomirVariables *variables, QSplashScreen &splash, bool debugLogOn,
               const UpdaterStart &updaterStart, tallomir::QuitSignals &quitSignals)
{
    auto actions = std::make_unique<ActionList>(variables, nullptr);
    sendKeysPlatformInit();
    std::unique_ptr<ISendKeys> sendKeys(getConcreteISendKeys());

    auto appSettings =
        std::make_unique<AppSettings>(variables->getOrganizationDomain(), variables->getApplicationName(), nullptr);
    TMQ7_DEBUG() << "Settings store:" << appSettings->fileName();

    // Construction in order: each part after the parts it is handed.
    auto settings = std::make_unique<TallomirSettings>(variables, nullptr);
    clsGlobalSettingsXml::setVariables(variables);
    // The updater: engine, downloads and dialog, for the whole run.
    auto updater = std::make_unique<UpdaterWin>(actions.get(), variables, updaterStart.programFolder,
                                                QFileInfo(MainWindow::gradebookProgramPath()).fileName());
    updater->setArchiveTool(clsGlobalSettingsXml::getUpdaterArchiveTool());
    auto updateDownloads = std::make_unique<WinUpdateDownloadManager>(updater.get(), variables, nullptr);
    auto updaterGui = std::make_unique<UpdaterGUI>(updater.get(), updateDownloads.get(), variables, nullptr);
    updaterGui->setAvailableSpaceKB(updaterStart.availableSpaceKB);
    // The stored-data keys, before the demographics store takes its key.
    SchoolCryptKey::loadTable();
    if (SchoolCryptKey::isGenerated())
        writeErrorLog(QtWarningMsg, QStringLiteral("The stored-data keys in global_config.xml were generated on this "
                                                   "computer: install the shared keys before demographic answers or "
                                                   "LMS_Wizard.xml entries are stored"));
    // Made before its users and so deleted after them.
    auto demographics = std::make_unique<DemographicsSettings>(settings.get(), nullptr);
    tallomir::markStartupPhase("settings, updater, stored-data keys, demographics");
    auto driverSettings = std::make_unique<SettingsAPI>(settings.get());
    // An administrator's service password leaves global_config.xml for the
    // protected store before anything reads it.
    WebVotingSettings::moveServicePasswordToStore();
    // Every TLS client trusts the extra CA file named in the settings, if any.
    tallomir::applyExtraCaToQt();
    tallomir::showWaitCursorWhileWebVotingWaits();
    auto goManager = std::make_unique<TallomirGOManager>(settings.get(), nullptr);
    auto serverPath = std::make_unique<ServerPath>(settings.get(), nullptr);
    auto vornManager = std::make_unique<TallomirVornManager>(settings.get(), nullptr);
    auto usbEvents = std::make_unique<BaseManagementEventsQt>();
    auto api = std::make_unique<TallomirAPI>(usbEvents.get(), driverSettings.get(), settings.get());
    auto hid = std::make_unique<TallomirHID>(api.get(), usbEvents.get(), usbEvents.get(), &splash, nullptr);
    // The message boxes of the web-voting and cloud vote sources; the first
    // one ends the splash screen.
    auto voteSourceBoxes = std::make_unique<VoteSourceMessageBox>(&splash);
    // The web-voting client: its base events, the SOAP protocol (endpoint and
    // service account from the settings), the facade and the vote source,
    // whose run() starts the watch of the service.
    auto webEvents = std::make_unique<BaseManagementEventsQt>();
    auto webProtocol = std::make_unique<ProtocolVellumetGoTest>();
    auto vellumet = std::make_unique<VellumetAPI>(webEvents.get(), goManager.get(), webProtocol.get());
    auto webBase = std::make_unique<TallomirWebBase>(webEvents.get(), vellumet.get(), goManager.get(), variables,
                                                     voteSourceBoxes.get(), nullptr);
    // The cloud client: its base events, the protocol object, the facade
    // (whose constructor starts the presence watch) and the vote source.
    auto vornEvents = std::make_unique<BaseManagementEventsQt>();
    auto vornProtocol = std::make_unique<ProtocolVornClicker>();
    auto vornApi = std::make_unique<VornClickerAPI>(vornEvents.get(), vornManager.get(), vornProtocol.get());
    auto vornBase = std::make_unique<TallomirVornBase>(vornEvents.get(), vornApi.get(), vornManager.get(), variables,
                                                       voteSourceBoxes.get(), nullptr);

    tallomir::markStartupPhase("driver, web-voting and cloud sources");
    auto voteTimer = std::make_unique<VoteTimer>(settings->getTimer(), 20);
    voteTimer->setSettings(settings.get());
    QObject::connect(settings.get(), &TallomirSettings::settingsUpdatedSignal, voteTimer.get(),
                     &VoteTimer::retrieveSettings);
    auto *parameters = new SessionsParameters; // the Controller takes it
    auto voteEvents = std::make_unique<VoteEventsQt>();
    auto courseSnapshot = std::make_unique<CourseSettingsSnapshot>(settings.get());
    // Roll-call and remote-capture sessions and their models; the stack makes the sessions.
    auto specialSessions = std::make_unique<SpecialSessions>(voteEvents.get());
    auto stack = std::make_unique<VoteSessionStack>(voteEvents.get(), courseSnapshot.get(), specialSessions.get());
    auto style = std::make_unique<StyleWhite>();
    auto toolbar =
        std::make_unique<TallomirLite>(&application, stack.get(), parameters, settings.get(), demographics.get(),
                                       actions.get(), voteTimer.get(), usbEvents.get(), style.get(), nullptr);
    toolbar->connectVoteEvents(voteEvents.get());
    PollingToolbarView toolbarView(toolbar.get());
    // Shows the class the demographic question being polled; the polling states show and hide it.
    auto questionViewer = std::make_unique<PollingQuestionViewer>(nullptr);
    auto controller = std::make_unique<Controller>(settings.get(), stack.get(), parameters, goManager.get(),
                                                   vornManager.get(), actions.get(), toolbar.get(), nullptr);
    controller->addBaseInterface(hid.get());
    controller->addBaseInterface(webBase.get());
    controller->addBaseInterface(vornBase.get());
    QObject::connect(controller.get(), &Controller::sppDurationUpdatedSignal, voteTimer.get(),
                     &VoteTimer::retrieveSppDuration);
    auto *freqAlert = new FreqAlertMessage(settings.get(), toolbar.get());

    // Qt's own output while the roll-call window would be built (not built yet).
    qInstallMessageHandler(nullptr);
    qInstallMessageHandler(debugLogMessageHandler);
    if (!debugLogOn)
        QLoggingCategory::setFilterRules(QStringLiteral("*=false"));

    // The loan dialog, hidden until its command; storing asks it for session loans.
    tallomir::markStartupPhase("toolbar, Controller");
    auto loanClicker =
        std::make_unique<class LoanClicker>(settings.get(), controller.get(), specialSessions->captureModel(),
                                            voteEvents.get(), style.get(), toolbar.get(), nullptr);

    auto process = std::make_unique<VoteSessionStackProcess>(stack.get());
    auto exporter = std::make_unique<VoteSessionStackExporter>(stack.get(), process.get(), settings.get(),
                                                               demographics.get(), loanClicker.get(), &toolbarView);
    process->setExporter(exporter.get());
    auto resumeParser = std::make_unique<ResumeSessionParser>(settings.get(), process.get(), stack.get());
    auto screenshot = std::make_unique<Screenshot>(settings.get(), stack.get());
    auto language =
        std::make_unique<SelectLanguage>(&application, appSettings.get(), settings.get(), variables, &splash);
    auto courseModel = std::make_unique<CourseModel>(&application);
    // The self-paced progress window, made before the main window that opens it.
    auto sppProgress = std::make_unique<SppProgress>(toolbar.get(), controller.get(), stack.get(), voteEvents.get(),
                                                     actions.get(), settings.get(), nullptr);
    auto mainWindow = std::make_unique<MainWindow>(
        courseModel.get(), controller.get(), goManager.get(), vornManager.get(), settings.get(), loanClicker.get(),
        appSettings.get(), resumeParser.get(), actions.get(), style.get(), variables, &splash, sppProgress.get());
    MainWindowView mainView(mainWindow.get());
    // The registration prompt and record, the main window's child: it checks
    // the record, starts one background send and gives the cloud client its
    // Client-Tag.
    tallomir::markStartupPhase("storing, main window and other windows");
    auto *registration =
        new InstructorRegistration(vornManager.get(), controller.get(), settings.get(), variables, mainWindow.get());
    vornProtocol->setInstructorRegistration(registration);
    // The course-settings window opens below the polling toolbar, its neighbour.
    tallomir::markStartupPhase("registration check");
    auto settingsWindow =
        std::make_unique<SettingsWidget>(settings.get(), variables, &mainView, language.get(), registration,
                                         &toolbarView, toolbar.get(), demographics.get());
    settingsWindow->setInstructorRegistrationPage(new InstructorRegistrationPage(
        vornManager.get(), nullptr, settings.get(), variables, registration, mainWindow.get(), settingsWindow.get()));
    SettingsWindowView settingsView(settingsWindow.get());
    settingsWindow->setVornManager(vornManager.get());
    settingsWindow->setLmsRegistrationPage(new LMSRegistrationPage(
        vornManager.get(), nullptr, settings.get(), variables, registration, mainWindow.get(), settingsWindow.get()));
    auto warning = std::make_unique<MultipleClickersWarning>(
        courseModel.get(), controller.get(), goManager.get(), settings.get(), loanClicker.get(), settingsWindow.get(),
        appSettings.get(), resumeParser.get(), actions.get(), style.get(), variables, &splash);
    FrequencyAlertView alertView(freqAlert);

    tallomir::markStartupPhase("settings window");
    GradebookWindowParts gradebookParts;
    gradebookParts.courseModel = courseModel.get();
    gradebookParts.controller = controller.get();
    gradebookParts.webVotingManager = goManager.get();
    gradebookParts.settings = settings.get();
    gradebookParts.loanDialog = loanClicker.get();
    gradebookParts.settingsWidget = settingsWindow.get();
    gradebookParts.multipleClickersWarning = warning.get();
    gradebookParts.userStore = appSettings.get();
    gradebookParts.resumeParser = resumeParser.get();
    gradebookParts.actions = actions.get();
    gradebookParts.designStyle = style.get();
    gradebookParts.variables = variables;
    gradebookParts.splash = &splash;
    auto gradebook = std::make_unique<GradebookWindow>(gradebookParts);
    // The gradebook's own duplicate-remote warning, its child.
    auto *gradebookWarning = new MultipleClickersWarning(
        courseModel.get(), controller.get(), goManager.get(), settings.get(), loanClicker.get(), settingsWindow.get(),
        appSettings.get(), resumeParser.get(), actions.get(), style.get(), variables, &splash, gradebook.get());
    // The export dialog, the gradebook's child; the export action's relay runs it.
    auto *exportDialog =
        new ExportSessionData(actions.get(), settings.get(), variables, gradebookWarning, gradebook.get());
    // The score upload's session picker, the gradebook's child; the upload
    // action's relay runs it.
    auto *uploadDialog =
        new UploadSessionData(actions.get(), settings.get(), variables, gradebookWarning, gradebook.get());
    // The report settings dialog, the gradebook's child; the report action's relay opens it.
    auto *reports = new Reports(settings.get(), variables, gradebookWarning, gradebook.get());
    // The gradebook's unregistered remotes and students, its child.
    auto *unregisteredRemotes = new UnregisteredRemotes(settings.get(), variables, gradebook.get());
    // The registration synchronisation, the gradebook's child; the Sync relay runs it.
    auto *synchronize = new Synchronize(goManager.get(), settings.get(), variables, gradebook.get());
    // The LMS roster and score synchronisation, the gradebook's child; the
    // Sync Roster and Sync Scores relays open it.
    auto *syncLms =
        new SyncLMS(goManager.get(), uploadDialog, actions.get(), settings.get(), variables, gradebook.get());

    tallomir::markStartupPhase("gradebook window and its dialogs");
    auto lcd = std::make_unique<LCDScreenMessage>(settings.get(), controller.get(), stack.get(), voteTimer.get());
    auto routing =
        std::make_unique<SignalsTriggerActions>(actions.get(), usbEvents.get(), voteEvents.get(), voteTimer.get(),
                                                loanClicker.get(), settingsView.events(), toolbar->getLeftBar());

    // Results windows: the chart state makes and owns them through the factory.
    auto charts = std::make_unique<ChartFactory>(stack.get(), voteEvents.get(), settings.get(), demographics.get(),
                                                 screenshot.get());

    // The roll-call window is the toolbar's child; the final state deletes it.
    auto *rollCall = new RollCallGUI(settings.get(), controller.get(), specialSessions->rollCallModel(),
                                     voteEvents.get(), toolbar.get());

    tallomir::markStartupPhase("roll-call window");
    WindowView languageView(language.get(), &SelectLanguage::closed);
    WindowView registrationView(registration, &InstructorRegistration::uiClosed);
    WindowView updaterView(updaterGui.get());
    GradebookWindowView gradebookView(gradebook.get());
    // The gradebook's dialogs, opened by their commands while they are there.
    auto open = [](auto *dialog, auto display) -> std::function<void()> {
        return [window = QPointer<std::remove_pointer_t<decltype(dialog)>>(dialog), display] {
            if (window)
                (window.data()->*display)();
        };
    };

    StateMachineParts parts;
    // Only the main event loop ends with the machine: after it a quit would
    // end every local loop still to come (the Quit road's, a store's box).
    bool inMainLoop = false;
    // Work begun while the final state was entered ends first: a quit
    // would end its own loops with the main one.
    parts.quitApplication = [&inMainLoop] {
        if (!inMainLoop)
            return;
        if (!tallomir::WorkInFlight::isIdle())
            TMQ7_DEBUG() << "Quit: the event loop ends after the work in flight:" << tallomir::WorkInFlight::running();
        tallomir::WorkInFlight::whenIdle(qApp, [] { QCoreApplication::quit(); });
    };
    parts.actions = actions.get();
    parts.toolbar = &toolbarView;
    parts.questionViewer = questionViewer.get();
    parts.controller = controller.get();
    parts.lcdScreenMessage = lcd.get();
    parts.usbEvents = usbEvents.get();
    parts.voteEvents = voteEvents.get();
    parts.voteTimer = voteTimer.get();
    parts.freqAlert = &alertView;
    parts.settingsWidget = &settingsView;
    parts.settings = settings.get();
    parts.driverSettings = driverSettings.get();
    parts.selectLanguage = &languageView;
    parts.mainWindow = &mainView;
    parts.multipleClickersWarning = warning.get();
    parts.gradebookWindow = &gradebookView;
    parts.openStudents = open(unregisteredRemotes, &UnregisteredRemotes::displayStudentsWindow);
    parts.openReports = open(reports, &Reports::displayReportsWindow);
    parts.openExportSessionData = open(exportDialog, &ExportSessionData::displayExportSessionDataWindow);
    parts.openUploadSessionData = open(uploadDialog, &UploadSessionData::displayUploadSessionDataWindow);
    parts.openSynchronize = open(synchronize, &Synchronize::displaySynchronizeWindow);
    parts.openSyncRoster = open(syncLms, &SyncLMS::displaySyncRosterWindow);
    parts.openSyncScores = open(syncLms, &SyncLMS::displaySyncScoresWindow);
    parts.sendKeys = sendKeys.get();
    parts.stack = stack.get();
    parts.exporter = exporter.get();
    parts.process = process.get();
    parts.screenshot = screenshot.get();
    parts.charts = charts.get();
    parts.rollCall = rollCall;
    parts.loanClicker = loanClicker.get();
    parts.instructorRegistration = &registrationView;
    parts.sppProgress = sppProgress.get();
    parts.updaterGui = &updaterView;
    parts.updateAction = updaterGui->getAction(UpdaterGUI::ActionUpdate);
    parts.cancelUpdateAction = updaterGui->getAction(UpdaterGUI::ActionCancel);
    UpdaterGUI *updateDialog = updaterGui.get();
    parts.makeUpdaterState = [updateDialog, variables](QState *parent) -> EntryActionState * {
        return new StateUpdater(updateDialog, variables, parent);
    };
    parts.applicationStopHook = [] { stopApplicationRunning(); };
    tallomir::markStartupPhase("views");
    auto stateMachine = std::make_unique<StateMachine>(parts, nullptr);
    tallomir::markStartupPhase("state machine (results window web view)");
    QObject::connect(&stateMachine->machine(), &QStateMachine::started, controller.get(), &Controller::openConnections,
                     Qt::QueuedConnection);
    // The first start after an installation: the clean-up, then the update check once more.
    if (updaterStart.updateFlag) {
        updater->setAction(mainWindow->getAction(MainWindow::ActionCheckForUpdate));
        QTimer::singleShot(500, updater.get(), &IUpdater::postInstallation);
    }

    // Every end short of a kill takes the Quit road: a signal, the end of
    // the desktop session, and (after the loop) the last window closed or an
    // exit. A signal has the road from the machine's start until the stores
    // at the end are written: the first is the quit, a later one the quit
    // under way, which only sends the boxes away. Before and after, a
    // signal ends the program as it would without a handler.
    QAction *quitAction = actions->action(Quit);
    QStateMachine &machine = stateMachine->machine();
    QObject::connect(&machine, &QStateMachine::started, &quitSignals,
                     [&quitSignals] { quitSignals.setQuitRoadOpen(true); });
    const QPointer<QStateMachine> running(&machine);
    // A box up under a state's entry holds the machine's Quit behind it:
    // it goes at once, and so does every box after it.
    tallomir::BoxesGoFromNowOn boxesGo;
    const auto quitWithoutBoxes = [running, quitAction, &boxesGo] {
        tallomir::answerNoBoxes();
        if (running && running->isRunning()) {
            quitAction->trigger();
            boxesGo.start();
        } else {
            tallomir::closeShownBoxes();
        }
    };
    QObject::connect(&quitSignals, &tallomir::QuitSignals::quitRequested, &quitSignals, quitWithoutBoxes);
    // A box that came on the Quit road before the machine finished goes
    // with it when nobody is there to answer it.
    QObject::connect(&machine, &QStateMachine::finished, &quitSignals, [] {
        if (tallomir::QuitSignals::signalTaken())
            tallomir::closeShownBoxes();
    });
    // A session manager's save, at a logout or a checkpoint: the polls
    // stopped so far are on disk when it returns. The class goes on; the
    // session's end, if it comes, is the manager's Die.
    QObject::connect(
        &application, &QGuiApplication::commitDataRequest, stateMachine.get(),
        [exporter = exporter.get()](QSessionManager &) {
            TMQ7_DEBUG() << "Session save: waiting for the stores";
            exporter->waitForStores();
        },
        Qt::DirectConnection);
    const tallomir::SessionEndWatch sessionEnd(quitWithoutBoxes, [quitAction] { quitAction->trigger(); });

    inMainLoop = true;
    const int result = application.exec();
    inMainLoop = false;
    tallomir::takeQuitRoad(machine, quitAction);

    stopApplicationRunning();
    api->stop();
    // A fetch loop still running ends after its fetch in flight, before the
    // session stack it reads goes.
    webBase->stopRFActivity();
    vornBase->stopFetching();
    vornApi->stopConnect();
    screenshot.reset();
    delete actions->gradebookToolBar;
    delete actions->sessionViewToolBar;
    // The chart windows go with the state machine; WebKit's font and memory
    // caches would outlive them and the application's fonts.
    stateMachine.reset();
    // Every store asked for until now (the last poll's, the export at the
    // toolbar's exit) is written, a failure reported, before the program ends.
    exporter->waitForStores();
    quitSignals.setQuitRoadOpen(false);
    exporter->stopStores();
    // The record goes with the main window; no request may read it after.
    vornProtocol->setInstructorRegistration(nullptr);
    QWebSettings::clearMemoryCaches();
    return result;
}

} // namespace

int qMain(int argc, char **argv)
{
    // A write past a file-size limit then fails like any other write and
    // reaches the disk-write message, instead of ending the program unseen.
    std::signal(SIGXFSZ, SIG_IGN);
    // A TLS peer that closes while a request is written would otherwise end
    // the program; the write fails and the call reports it instead.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    tallomir::markStartupPhase("entering qMain");
    // A session manager's save closes no window (the main window's close is
    // Quit): it waits for the stores and the class goes on.
    QGuiApplication::setFallbackSessionManagementEnabled(false);
    // The threads Qt starts with the application object (the X connection's)
    // start with the quit signals blocked. Those libraries start later, on
    // the GUI thread's mask (D-Bus, the network bearer, QML, WebKit), take
    // them: the handler writes to the pipe there as on the GUI thread.
    auto qtThreadsBlocked = std::make_unique<tallomir::QuitSignalsBlocked>();
    QApplication application(argc, argv);
    qtThreadsBlocked.reset();
    tallomir::QuitSignals quitSignals;
    tallomir::keepRunningWithoutSessionManager();
    tallomir::markStartupPhase("application object");
    QApplication::addLibraryPath(QApplication::applicationDirPath());
    QApplication::addLibraryPath(QApplication::applicationDirPath() + QStringLiteral("/plugins"));

    const bool debugLogOn = setupDebugLog();
    writeErrorLog(QtDebugMsg,
                  QStringLiteral("main(): entered at %1").arg(QDateTime::currentDateTime().toString(Qt::TextDate)));

    const int simulatedRemotes = simulatedBaseArgument(QApplication::arguments());
    if (simulatedRemotes >= 0)
        tallomir::platform::startSimulatedBase(simulatedRemotes);

    auto *variables = new TallomirVariables(&application);
    installDiskWriteErrorMessage();
    tallomir::noBoxesAfterQuitSignal();
    installKeyringUnavailableMessage();
    tallomir::holdBoxesUntilLanguageChosen();
    DialogStacking::install();
    tallomir::installSignInBrowser();

    QPixmap splashPicture(QStringLiteral(":/resources/Icons/splash_screen.png"));
    QSplashScreen splash(splashPicture);
    splash.setWindowFlags(splash.windowFlags() | Qt::WindowStaysOnTopHint);
    splash.show();

    logScreens();
    TMQ7_DEBUG() << "Program folder:" << QApplication::applicationDirPath();
    TMQ7_DEBUG() << "Plug-in folder:" << QLibraryInfo::location(QLibraryInfo::PluginsPath);
    TMQ7_DEBUG() << "Library folder:" << QLibraryInfo::location(QLibraryInfo::LibrariesPath);
    TMQ7_DEBUG() << "Working folder:" << QDir::currentPath();
    TMQ7_DEBUG() << "Resources folder:" << QDir::current().filePath(QStringLiteral("Resources"));
    TMQ7_DEBUG() << "Debug log:" << QDir::current().filePath(QStringLiteral("tmq7debuglog.txt"));

    UpdaterStart updaterStart;
    updaterStart.programFolder = QApplication::applicationDirPath();
    updaterStart.availableSpaceKB = availableSpaceKB(updaterStart.programFolder);
    TMQ7_DEBUG() << "Free disk space (kB):" << updaterStart.availableSpaceKB;
    updaterStart.updateFlag = IUpdater::updateFlagExistsIn(updaterStart.programFolder);

    SingleInstanceGuard guard;
    SingleInstanceGuard::Result held = guard.acquire(variables->getVersion());
    // After an installation the installing program quits right after starting
    // this one: its lock is waited for, never skipped.
    QElapsedTimer waited;
    waited.start();
    while (updaterStart.updateFlag && held == SingleInstanceGuard::AlreadyRunning && waited.elapsed() < 30000) {
        QThread::msleep(100);
        held = guard.acquire(variables->getVersion());
    }
    switch (held) {
    case SingleInstanceGuard::Acquired:
        break;
    case SingleInstanceGuard::AlreadyRunning:
    case SingleInstanceGuard::Failed: {
        // No language is chosen yet: the box speaks the one the last run
        // stored, read from the per-user store and the course's settings file.
        const QSettings userStore(QSettings::IniFormat, QSettings::UserScope, variables->getOrganizationDomain(),
                                  variables->getApplicationName());
        const bool running = held == SingleInstanceGuard::AlreadyRunning;
        tallomir::showSingleInstanceMessage(&splash,
                                            running ? tallomir::SingleInstanceRefusal::AlreadyRunning
                                                    : tallomir::SingleInstanceRefusal::CheckFailed,
                                            userStore, QDir::current().filePath(QStringLiteral("Classes")));
        return running ? 0 : -2;
    }
    }

    tallomir::markStartupPhase("splash, single-instance check");
    const int result = runProgram(application, variables, splash, debugLogOn, updaterStart, quitSignals);
    // The simulated base's threads end last, after the driver let go of it.
    tallomir::platform::removeAllSimulatedBases();
    clsGlobalSettingsXml::setVariables(nullptr);
    return result;
}
