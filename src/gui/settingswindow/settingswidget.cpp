/*
 * Holds the settings pages in one tabbed dialog and moves values between them and the course
 * settings. Showing the window goes through displaySettingsWindow, which reloads the pages, fits
 * the window to the screen and shows it. Saving goes the other way: pages that can refuse are
 * asked first, the rest follow, and then the course file is written and listeners are told. Some
 * tabs are added after construction, so titles and positions are found by looking up the page, not
 * by fixed numbers. The scan status can lock the buttons and the close request.
 */
#include "gui/settingswindow/settingswidget.h"

#include "core/tmq7logging.h"
#include "gui/demographics/demographicspage.h"
#include "gui/dialogs/diskwriteerrormessage.h"
#include "gui/settingswindow/pages/basedisplaypage.h"
#include "gui/settingswindow/pages/generalpage.h"
#include "gui/settingswindow/pages/pollingpage.h"
#include "gui/settingswindow/pages/resultspage.h"
#include "gui/settingswindow/pages/rollcallregistrationpage.h"
#include "gui/settingswindow/pages/scoringpage.h"
#include "gui/settingswindow/pages/vornpollingpage.h"
#include "gui/settingswindow/settingswidgetpeers.h"
#include "gui/webvoting/tallomirgopage.h"
#include "gui/widgets/fixedsize.h"
#include "gui/widgets/windowplacement.h"
#include "sessionfiles/demographics/demographicssettings.h"
#include "settings/tallomirsettings.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// The tabs that depend on later calls start as null pointers, and so does the Demographics page
// when no store is given. Code that uses them tests for null first, while the six pages built
// unconditionally are used without a test.
SettingsWidget::SettingsWidget(TallomirSettings *settings, TallomirVariables *variables, ICourseRenamer *mainWindow,
                               SelectLanguage *language, IRegistrationSender *registration, IToolbarSizeStyle *toolbar,
                               QWidget *neighbour, DemographicsSettings *demographics, QWidget *parent)
    : QDialog(parent),
      pendingFrequencies{'A', 'A'},
      courseNameError(false),
      tabWidget(new QTabWidget(this)),
      buttonBox(new QDialogButtonBox(this)),
      settings(settings),
      variables(variables),
      mainWindow(mainWindow),
      neighbourWindow(neighbour),
      general(nullptr),
      language(language),
      registration(registration),
      rollCall(nullptr),
      polling(nullptr),
      scoring(nullptr),
      results(nullptr),
      baseDisplay(nullptr),
      saveBtn(nullptr),
      cancelBtn(nullptr),
      courseWarning(nullptr),
      mode(0),
      scanStatus(0),
      demographics(demographics)
{
    general = new GeneralPage(settings, mainWindow, language, this);
    rollCall = new RollCallRegistrationPage(settings, this);
    polling = new PollingPage(settings, toolbar, this);
    scoring = new ScoringPage(settings, this);
    results = new ResultsPage(settings, this);
    baseDisplay = new BaseDisplayPage(settings, this);
    if (demographics)
        demographicsTab = new DemographicsPage(settings, demographics, this);

    saveBtn = new QPushButton(this);
    cancelBtn = new QPushButton(this);
    courseWarning = new QMessageBox(this);

    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowStaysOnTopHint);
    setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    setModal(true);

    // Titles are left empty here and filled in by retranslate, which finds the tab by its page.
    tabWidget->addTab(general, QString());
    tabWidget->addTab(polling, QString());
    tabWidget->addTab(scoring, QString());
    tabWidget->addTab(results, QString());
    tabWidget->addTab(baseDisplay, QString());
    // Inserting at the Toolbar tab's index pushes that tab back: Toolbar moves from 1 to 2 and
    // Roll Call takes 1, between General and Toolbar.
    tabWidget->insertTab(tabWidget->indexOf(polling), rollCall, QString());
    if (demographicsTab)
        tabWidget->addTab(demographicsTab, QString());
    retranslate();

    saveBtn->setAutoDefault(true);
    buttonBox->addButton(saveBtn, QDialogButtonBox::AcceptRole);
    buttonBox->addButton(cancelBtn, QDialogButtonBox::RejectRole);
    connect(saveBtn, &QPushButton::clicked, this, &SettingsWidget::saveClicked);
    connect(cancelBtn, &QPushButton::clicked, this, &SettingsWidget::cancelClicked);
    // Connected after the tabs are in place, so filling the tab widget does not call the slot.
    connect(tabWidget, &QTabWidget::currentChanged, this, &SettingsWidget::updateCurrentTab);

    // Every tab title shows whole, in every language: the window takes the
    // width they need rather than hiding some behind scroll arrows.
    tabWidget->setUsesScrollButtons(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabWidget);
    layout->addWidget(buttonBox);
    // The position is computed from sizeHint, so the layout has to be filled before this call.
    setDefaultSizeAndPosition();
    // The dialog now follows its layout's size hint and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Order matters: the tab widget owns the pages added to it, and the button box owns its buttons.
// Deleting either container first would destroy its children, and the later deletes would then
// free them a second time. The Mobile page has no delete of its own and goes with the tab widget.
SettingsWidget::~SettingsWidget()
{
    delete general;
    delete rollCall;
    delete polling;
    delete scoring;
    delete results;
    delete baseDisplay;
    delete demographicsTab;
    delete tabWidget;
    delete courseWarning;
    delete saveBtn;
    delete cancelBtn;
    delete buttonBox;
}

void SettingsWidget::retranslate()
{
    saveBtn->setText(tr("Save"));
    cancelBtn->setText(tr("Cancel"));
    courseWarning->setText(
        tr("Warning: the course is not set yet. These settings will be stored only for this session."));
    setWindowTitle(tr("Course Settings"));
    retranslateTabs();
}

void SettingsWidget::retranslateTabs()
{
    // A page that is null or not in the tab widget gives index -1 and is skipped, so this can run
    // at any stage, also before the optional tabs exist.
    const auto name = [this](QWidget *page, const QString &text) {
        const int index = page ? tabWidget->indexOf(page) : -1;
        if (index >= 0)
            tabWidget->setTabText(index, text);
    };
    name(general, tr("General"));
    name(polling, tr("Toolbar"));
    name(scoring, tr("Scoring"));
    name(results, tr("Results"));
    name(baseDisplay, tr("Base Display"));
    name(rollCall, tr("Roll Call"));
    name(demographicsTab, tr("Demographics"));
    name(registrationPage ? registrationPage->tabPage() : nullptr, tr("Registration"));
    name(lmsPage ? lmsPage->tabPage() : nullptr, tr("Gradebook"));
    // This title is looked up in the Branding translation context, not in that of this class.
    name(vornPolling, QCoreApplication::translate("Branding", "Mobile"));
}

void SettingsWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // The pages take their new texts after this window has: measured then.
        QMetaObject::invokeMethod(
            this, [this] { tallomir::remeasureForNewTexts(this); }, Qt::QueuedConnection);
    }
    QDialog::changeEvent(event);
}

// Looked up at each call, because later insertions can shift the tabs. Index 0 is General.
int SettingsWidget::defaultTabIndex() const
{
    return registrationPage ? tabWidget->indexOf(registrationPage->tabPage()) : 0;
}

// The first page given wins; null or a second page is ignored. The tab goes in directly after
// General, ahead of Mobile and Gradebook even if those came earlier. The title is set by the call
// at the end.
void SettingsWidget::setInstructorRegistrationPage(IRegistrationTab *page)
{
    if (registrationPage || !page)
        return;
    registrationPage = page;
    tabWidget->insertTab(tabWidget->indexOf(general) + 1, page->tabPage(), QString());
    retranslateTabs();
}

void SettingsWidget::setLmsRegistrationPage(IGradebookTab *page)
{
    if (lmsPage || !page)
        return;
    lmsPage = page;
    // Picks the last tab present that Gradebook must follow. With General at 0, Registration at 1
    // and Mobile at 2, it lands at 3; with General alone, at 1. Because the other two setters
    // insert nearer to General, the final order is the same whatever the order of the calls.
    QWidget *before = general;
    if (vornPolling)
        before = vornPolling;
    else if (registrationPage)
        before = registrationPage->tabPage();
    tabWidget->insertTab(tabWidget->indexOf(before) + 1, page->tabPage(), QString());
    retranslateTabs();
}

int SettingsWidget::gradebookTabIndex() const
{
    return lmsPage ? tabWidget->indexOf(lmsPage->tabPage()) : 0;
}

void SettingsWidget::displaySettingsWindow(bool bSetTabIndex, int index)
{
    // Has to run before the pages are refreshed, so that the Demographics page loads the data
    // carried over.
    if (demographics)
        demographics->portFromXmlToDatabase(QString());
    if (bSetTabIndex)
        tabWidget->setCurrentIndex(index);
    refreshPages();
    // Comes after the refresh because loaded values can change the size hint the position is
    // fitted to.
    keepOnScreen();
    show();
}

void SettingsWidget::displaySettingsWindow(bool bSetTabIndex)
{
    displaySettingsWindow(bSetTabIndex, defaultTabIndex());
}

// With false the index is not used, so the window comes back on the tab that was last selected.
void SettingsWidget::displaySettingsWindow()
{
    displaySettingsWindow(false, defaultTabIndex());
}

// Overwrites what the pages show with the stored values, which also drops edits left from a
// cancelled visit. The Mobile page comes last; its refresh waits for the service.
void SettingsWidget::refreshPages()
{
    general->retrieveSettings();
    if (registrationPage)
        registrationPage->loadSettings();
    if (lmsPage)
        lmsPage->loadSettings();
    rollCall->loadSettings();
    polling->retrieveSettings();
    scoring->retrieveSettings();
    results->retrieveSettings();
    baseDisplay->retrieveSettings();
    if (demographicsTab)
        demographicsTab->loadSettings();
    if (vornPolling)
        vornPolling->retrieveSettings();
}

void SettingsWidget::setVornManager(TallomirVornManager *manager)
{
    // With the mobileTab setting off no page is built and vornPolling stays null, so a later call
    // can still add the tab once the setting is on.
    if (vornPolling || !manager || !settings || !settings->getMobileTab())
        return;
    vornPolling = new VornPollingPage(settings, manager, this);
    // After the Registration tab where there is one, else after General.
    const int index = tabWidget->indexOf(registrationPage ? registrationPage->tabPage() : general);
    tabWidget->insertTab(index + 1, vornPolling, QString());
    retranslateTabs();
}

void SettingsWidget::setDefaultSizeAndPosition()
{
    if (!neighbourWindow) {
        TMQ7_DEBUG() << "No neighbourWindow set for SettingsWidget. use SettingsWidget::setNeighbourwindow";
        return;
    }
    const QRect frame = neighbourWindow->frameGeometry();
    // Wanted place: aligned with the neighbour's left edge, 100 pixels below its bottom edge. A
    // neighbour at top 200 with height 80 ends at 279, giving 379. fittedPosition then adjusts
    // this to the available screen areas.
    const QPoint wanted(frame.left(), frame.top() + frame.height() - 1 + 100);
    move(tallomir::fittedPosition(sizeHint(), wanted, frame, tallomir::availableScreenAreas()));
}

// Starts from the current position instead of the default one, so a window the user has moved is
// not sent back under its neighbour. Without a neighbour the dialog's own frame serves as the
// reference.
void SettingsWidget::keepOnScreen()
{
    const QRect neighbour = neighbourWindow ? neighbourWindow->frameGeometry() : frameGeometry();
    move(tallomir::fittedPosition(sizeHint(), pos(), neighbour, tallomir::availableScreenAreas()));
}

void SettingsWidget::setNeighbourwindow(QWidget *neighbour)
{
    neighbourWindow = neighbour;
}

void SettingsWidget::setToolbar(IToolbarSizeStyle *toolbar)
{
    polling->setToolbar(toolbar);
}

// Editing on the web-voting page is allowed in mode 0 and barred in mode 1. A higher value is
// stored but leaves the page as it was.
void SettingsWidget::setMode(unsigned int value)
{
    mode = value;
    if (tallomirGoPage && value <= 1)
        tallomirGoPage->setEditingAllowed(value == 0);
}

// Status 2 disables Save and Cancel together, and closeEvent refuses to close meanwhile. Other
// values up to 5 enable them again; anything above 5 leaves the buttons as they are.
void SettingsWidget::setScanStatus(unsigned int status)
{
    TMQ7_DEBUG() << "SettingsWidget::setScanStatus() _scanStatus" << status;
    scanStatus = status;
    general->showScanStatus(status);
    if (status == 2)
        buttonBox->setEnabled(false);
    else if (status <= 5)
        buttonBox->setEnabled(true);
}

// Asks for a scan when the mode is not 0 and both pending letters lie between A and D. Both start
// as A, so B and D in mode 1 emit the signal, while a letter E or mode 0 does not.
void SettingsWidget::checkScanNeeded()
{
    auto inRange = [](char c) { return c >= 'A' && c <= 'D'; };
    if (mode != 0 && inRange(pendingFrequencies[0]) && inRange(pendingFrequencies[1]))
        emit scanNeededSignal();
}

// Positions count from 1: 1 reads the first letter, 2 the second, and any other number gives the
// null character.
char SettingsWidget::getFrequency(const int &n) const
{
    if (n == 1 || n == 2)
        return pendingFrequencies[n - 1];
    return 0;
}

// The letter is stored unchecked; its range is tested in checkScanNeeded. A position other than 1
// or 2 is ignored.
void SettingsWidget::setPendingFrequency(int n, char letter)
{
    if (n == 1 || n == 2)
        pendingFrequencies[n - 1] = letter;
}

// setCourseNameError only records the flag, so this must be called after it for the button to
// change.
void SettingsWidget::updateSaveButton()
{
    saveBtn->setEnabled(!courseNameError);
    saveBtn->setStyleSheet(courseNameError ? QStringLiteral("color:red") : QString());
}

void SettingsWidget::updateLMSModel()
{
    if (lmsPage)
        lmsPage->updateLMSModel();
}

// A lookup that finds no tab gives -1, and the current tab then stays.
void SettingsWidget::selectTab(int index)
{
    if (index >= 0)
        tabWidget->setCurrentIndex(index);
}

void SettingsWidget::saveClicked()
{
    if (settings) {
        // Both marks are cleared before the pages save, so when they are read at the end they tell
        // what this save changed.
        settings->setInstructorRemoteChanged(false);
        settings->setLmsChanged(false);
    }
    // Saving with Enter can happen while the course name is still being edited. The name is
    // settled first, and if that fails nothing is saved.
    if (general->hasCourseFocus() && !general->editCourseName())
        return;

    saveBtn->setStyleSheet(QString());
    TMQ7_DEBUG() << "saveClicked";

    // A page that refuses is brought to the front and the save stops with the window open. Values
    // stored by the pages before it stay in the settings, but config.csv is not written.
    if (!general->saveSettings()) {
        selectTab(tabWidget->indexOf(general));
        return;
    }
    bool sent = false;
    if (registrationPage && !registrationPage->saveSettings(sent)) {
        selectTab(tabWidget->indexOf(registrationPage->tabPage()));
        return;
    }
    if (lmsPage && !lmsPage->saveSettings(sent)) {
        selectTab(tabWidget->indexOf(lmsPage->tabPage()));
        return;
    }
    rollCall->saveSettings();
    polling->saveSettings();
    scoring->saveSettings();
    results->saveSettings();
    baseDisplay->saveSettings();
    // A failure here does not stop the save; it is remembered and reported together with a
    // config.csv that could not be written.
    const bool demographicsSaved = !demographicsTab || demographicsTab->saveSettings();

    if (!settings) {
        hide();
        return;
    }
    const QString path = settings->getCurrentCoursePath();
    QStringList unwritten;
    if (!demographicsSaved)
        unwritten << QStringLiteral("Demographics.sqlite");
    // Without a course folder there is no file to write. The user is warned, and the save goes on
    // with the values kept for the session.
    if (path.isEmpty()) {
        courseWarning->exec();
    } else if (settings->saveConfigFile(path)) {
        TMQ7_DEBUG() << "Settings correctly saved in folder" << path;
    } else {
        unwritten << QStringLiteral("config.csv");
    }
    if (!unwritten.isEmpty()) {
        // The instructor must know a course file was not written; the
        // values stay in memory and the window stays open for another try.
        warnCourseSettingsNotWritten(this, windowTitle(), unwritten.join(tr(" and ")));
        return;
    }
    hide();
    // Reached only when no write failed, so listeners are not notified after an incomplete save.
    settings->notifySettingsUpdated(true, true);
    if (settings->isInstructorRemoteChanged() || settings->isLmsChanged()) {
        // The course list is updated before the registration is sent, and also when there is no
        // sender.
        settings->updateRegistrationCourseList();
        if (registration)
            registration->sendRegistrationInfoInBackground(false, false);
    }
}

// Leaves the settings alone. The edits stay in the hidden pages until the next display reloads
// them.
void SettingsWidget::cancelClicked()
{
    TMQ7_DEBUG() << "CancelClicked";
    saveBtn->setEnabled(true);
    saveBtn->setStyleSheet(QString());
    hide();
}

void SettingsWidget::updateCurrentTab(int tabIndex)
{
    // The arrow buttons have their laid-out widths only once the tab was shown.
    if (demographicsTab && !demographicsTabVisited && tabIndex == tabWidget->indexOf(demographicsTab)) {
        demographicsTab->adjustArrowButtonWidths();
        demographicsTabVisited = true;
    }
}

// Does not pass keys on to QDialog, so Escape runs cancelClicked instead of the dialog's own
// reject.
void SettingsWidget::keyPressEvent(QKeyEvent *event)
{
    const int current = tabWidget->currentIndex();
    const int count = tabWidget->count();
    switch (event->key()) {
    case Qt::Key_Escape:
        cancelClicked();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        saveClicked();
        break;
    case Qt::Key_PageUp: {
        int next = current - 1;
        // Steps over one disabled tab, then wraps round: from tab 2 with tab 1 disabled it goes to
        // 0, and from tab 0 to the last one.
        if (next >= 0 && !tabWidget->isTabEnabled(next))
            next = current - 2;
        tabWidget->setCurrentIndex(next < 0 ? count - 1 : next);
        break;
    }
    case Qt::Key_PageDown: {
        int next = current + 1;
        if (next < count && !tabWidget->isTabEnabled(next))
            next = current + 2;
        // Wraps the other way: with 8 tabs, going on from index 7 gives 8, which becomes 0.
        tabWidget->setCurrentIndex(next >= count ? 0 : next);
        break;
    }
    default:
        break;
    }
}

// A close request is refused while the scan status is 2. Otherwise the window closes without
// saving, and the next display reloads the stored values.
void SettingsWidget::closeEvent(QCloseEvent *event)
{
    TMQ7_DEBUG() << "Close button";
    if (scanStatus == 2) {
        event->ignore();
        return;
    }
    event->accept();
}
