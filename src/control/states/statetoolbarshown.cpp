#include "control/states/statetoolbarshown.h"

#include "control/controller.h"
#include "control/iscreenshot.h"
#include "control/states/statechartshown.h"
#include "control/states/statepeers.h"
#include "control/states/statepollingstopped.h"
#include "core/tmq7logging.h"
#include "driver/sessionsparameters.h"
#include "model/ivoteconstants.h"
#include "model/ivotesessionstack.h"
#include "sessionfiles/exportextensions.h"
#include "sessionfiles/votesessionstackexporter.h"
#include "sessionfiles/votesessionstackprocess.h"
#include "settings/tallomirsettings.h"

#include <QMessageBox>
#include <QPushButton>
#include <QVariant>

StateToolBarShown::StateToolBarShown(TallomirSettings *settings, Controller *controller,
                                     IVoteSessionStack *voteSessionStack, VoteSessionStackProcess *stackProcess,
                                     VoteSessionStackExporter *stackExporter, IScreenshot *screenshot,
                                     StateChartShown *chartShownState, ILoanDialogView *loanClicker,
                                     IMainWindowView *mainWindow, IPollingToolbarView *toolbar,
                                     ISettingsWindowView *settingsWidget, QState *parent)
    : EntryActionState(parent),
      settings(settings),
      controller(controller),
      voteSessionStack(voteSessionStack),
      stackProcess(stackProcess),
      stackExporter(stackExporter),
      screenshot(screenshot),
      chartShownState(chartShownState),
      loanClicker(loanClicker),
      mainWindow(mainWindow),
      toolbar(toolbar),
      settingsWidget(settingsWidget)
{}

bool StateToolBarShown::selfPaced() const
{
    const SessionsParameters *p = controller ? controller->getSessionsParameters() : nullptr;
    return p && p->voteMode == IVoteConstants::SelfPaced;
}

void StateToolBarShown::updateDemographicsSubMenu()
{
    if (toolbar)
        toolbar->loadDemographicsSettings();
}

bool StateToolBarShown::goOnWithoutWebSession()
{
    QMessageBox box(QMessageBox::Warning, QString(), QString(), QMessageBox::NoButton,
                    mainWindow ? mainWindow->widget() : nullptr);
    box.setWindowFlag(Qt::Sheet);
    box.setText(tr("Tallomir GO Session Error"));
    box.setInformativeText(tr("There was an error initiating an Tallomir GO session. Verify your Tallomir GO "
                              "settings or temporarily disable Tallomir GO and continue with the session. If you "
                              "continue, only students with physical clickers may vote."));
    QPushButton *disable = box.addButton(tr("Disable and Continue"), QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(tr("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.exec();
    if (box.clickedButton() != disable) {
        controller->vornBaseErrorCreateCourseSession();
        return false;
    }
    controller->setWebPollingOffForSession(true);
    if (toolbar)
        toolbar->setLongAnswerModeEnabled(false);
    return true;
}

void StateToolBarShown::onEntry(QEvent *event)
{
    runEntryActions();
    QState::onEntry(event);
    // Before anything stores or uploads under the name: the session's own start time.
    if (settings)
        settings->nameStartingSession();
    if (toolbar)
        toolbar->setLongAnswerModeEnabled(controller && controller->webPollingEnabled && settings &&
                                          settings->getLongAnswerPolling());
    if (toolbar)
        toolbar->loadDemographicsSettings();
    if (settings)
        connect(settings, &TallomirSettings::settingsUpdatedSignal, this, &StateToolBarShown::updateDemographicsSubMenu,
                Qt::UniqueConnection);
    if (!controller)
        return;
    ErrResp error;
    controller->openSession(error);
    if (error.error) {
        QMessageBox box(QMessageBox::Warning, QString(), QString(), QMessageBox::NoButton,
                        mainWindow ? mainWindow->widget() : nullptr);
        box.setWindowFlag(Qt::Sheet);
        if (error.appErrorCode == 422) {
            box.setText(tr("Vorn Polling Error"));
            box.setInformativeText(tr("This course has ended. Please change the end date to use Vorn Polling for "
                                      "this course."));
        } else {
            box.setText(tr("Vorn Polling Error(%1)").arg(error.appErrorCode));
            // A create that failed without the service's word (no connection,
            // a page or a cut body in place of the session) still says why.
            box.setInformativeText(error.appErrorDescription.trimmed().isEmpty()
                                       ? tr("Could not connect to VORN. Please try again later.")
                                       : tr(error.appErrorDescription.toUtf8().constData()));
        }
        box.addButton(tr("Cancel"), QMessageBox::RejectRole);
        box.exec();
        controller->vornBaseErrorCreateCourseSession();
        return;
    }
    if (controller->webSessionOpenFailed() && !goOnWithoutWebSession())
        return;
    controller->vornCourseAvailable = true;
    if (voteSessionStack)
        voteSessionStack->loadRegisteredRemotes();
    if (settingsWidget)
        settingsWidget->updateLMSModel();
    if (toolbar) {
        toolbar->restorePosition();
        toolbar->setDisplayWin(true);
    }
    if (mainWindow)
        mainWindow->setVisible(false);
    if (loanClicker)
        loanClicker->setSessionActive(true);
    if (controller->sppRequested) {
        controller->startPendingSppSession();
        controller->sppRequested = false;
    } else {
        controller->applyToolbarStyle();
    }
}

void StateToolBarShown::onExit(QEvent *event)
{
    QState::onExit(event);
    if (settings)
        disconnect(settings, &TallomirSettings::settingsUpdatedSignal, this,
                   &StateToolBarShown::updateDemographicsSubMenu);
    if (toolbar)
        toolbar->setWidgetLayout(8);
    if (loanClicker)
        loanClicker->setSessionActive(false);
    // A poll still running, or stopped but not stored, is stored first so the
    // session file holds it.
    if (pollingStopped)
        pollingStopped->closeOpenPoll(true);
    if (controller) {
        controller->closeSession();
        controller->awaitFinalFetches();
    }
    if (stackProcess)
        stackProcess->refreshLateVotes();
    if (toolbar)
        toolbar->saveToolbarPosition();

    const bool spp = selfPaced();
    IChartWindow *chart = chartShownState ? chartShownState->chart() : nullptr;
    if (screenshot && chart && !spp) {
        DemographicsQuestion question;
        bool runAll = false;
        int count = 0;
        if (toolbar)
            toolbar->getCurrentDemographicsQuestion(&question, &runAll, &count);
        if (count == 0 && chart->isLastQuestionSelected())
            screenshot->takeScreenshotChartWindow(chart->widget());
    }
    // No file for a session without a poll (a refused opening, or closed at once).
    const bool hasPoll = voteSessionStack && voteSessionStack->getLastVoteSessionID() != 0;
    if (!spp && hasPoll && stackExporter)
        stackExporter->exportData(XML, true, QString());

    if (controller)
        controller->reInitBases();
    if (voteSessionStack)
        voteSessionStack->reInit();
    if (chartShownState)
        chartShownState->resetCharts();
    if (stackProcess)
        stackProcess->clear();
    if (settings) {
        settings->saveToDisk();
        settings->renewSessionName();
    }
    if (toolbar)
        toolbar->resetModeMenu();
    emit closeChartRequest();
    if (mainWindow)
        mainWindow->disableShowHideChartAction();
}
