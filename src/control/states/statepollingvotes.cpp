#include "control/states/statepollingvotes.h"

#include "control/controller.h"
#include "control/iactionlist.h"
#include "control/ilcdscreenmessage.h"
#include "control/iscreenshot.h"
#include "control/states/statechartshown.h"
#include "control/states/statepeers.h"
#include "control/states/statepollingstopped.h"
#include "driver/isettingsapi.h"
#include "driver/sessionsparameters.h"
#include "model/ivoteconstants.h"
#include "sessionfiles/votetimer.h"

#include <QAction>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

StatePollingVotes::StatePollingVotes(Controller *controller, ILCDScreenMessage *lcdScreenMessage,
                                     IPollingToolbarView *toolbar, IScreenshot *screenshot,
                                     StateChartShown *chartShownState, VoteTimer *voteTimer, IActionList *actionList,
                                     ISettingsAPI *settingsApi, ISppProgressView *sppProgress,
                                     IFrequencyAlertView *freqAlertMessage, IQuestionViewerView *pollingQuestionViewer,
                                     QState *parent)
    : EntryActionState(parent),
      controller(controller),
      lcdScreenMessage(lcdScreenMessage),
      toolbar(toolbar),
      screenshot(screenshot),
      chartShownState(chartShownState),
      voteTimer(voteTimer),
      actionList(actionList),
      settingsApi(settingsApi),
      sppProgress(sppProgress),
      freqAlertMessage(freqAlertMessage),
      pollingQuestionViewer(pollingQuestionViewer)
{
    sppEndBox = new QMessageBox(toolbar ? toolbar->widget() : nullptr);
    sppEndCheckBox = new QCheckBox(sppEndBox);
    sppEndBox->setCheckBox(sppEndCheckBox);
    setSppEndTexts();
    sppEndBox->setWindowFlag(Qt::Sheet);
    sppEndBox->setIcon(QMessageBox::Warning);
    sppEndBox->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    sppEndBox->setDefaultButton(QMessageBox::No);
    connect(sppEndBox->button(QMessageBox::Yes), &QAbstractButton::clicked, this, &StatePollingVotes::stopSpp);
    connect(sppEndBox, &QMessageBox::finished, this, &StatePollingVotes::msgBoxResponded);
    if (sppProgress && sppProgress->events())
        connect(sppProgress->events(), &SppProgressEvents::closePriorToOpeningSppProgressWarning, this,
                &StatePollingVotes::emitStopSppSignal);
    // Without a parent window the box belongs to this state.
    if (!sppEndBox->parent())
        connect(this, &QObject::destroyed, sppEndBox, &QObject::deleteLater);
}

void StatePollingVotes::setSppEndTexts()
{
    // Start-up builds this state before the language is chosen, and the
    // language can change between two shows: the texts are those in effect.
    sppEndBox->setWindowTitle(tr("Self-Paced Polling"));
    sppEndBox->setText(tr("Once ended, a Self-Paced Polling session cannot be resumed. Do you want to end this "
                          "session?"));
    sppEndCheckBox->setText(tr("Show the progress window after the session has ended."));
}

bool StatePollingVotes::selfPaced() const
{
    const SessionsParameters *p = controller ? controller->getSessionsParameters() : nullptr;
    return p && p->voteMode == IVoteConstants::SelfPaced;
}

void StatePollingVotes::onEntry(QEvent *event)
{
    runEntryActions();
    stopRequested = false;
    stopEmitted = false;
    pollingRunning = true;
    voteFetchSucceeded = controller && controller->vornPollingEnabled;
    QState::onEntry(event);
    if (stoppedState)
        stoppedState->pollStarted();

    DemographicsQuestion question;
    bool runAll = false;
    int count = 0;
    const int index = toolbar ? toolbar->getCurrentDemographicsQuestion(&question, &runAll, &count) : 0;
    if (toolbar) {
        if (index != 0) {
            toolbar->selectDefaultMode();
            toolbar->setDemographicsSessionParameters(true, index);
        } else {
            toolbar->setDemographicsSessionParameters(false, 0);
        }
    }

    const bool spp = selfPaced();
    bool screenshotSaved = true;
    if (!spp) {
        const bool shownBefore = freqAlertMessage && freqAlertMessage->getShownBeforeTakingScreenshot();
        screenshotSaved = takeStartScreenshots(shownBefore, count);
        if (index != 0)
            screenshotSaved = false;
        if (freqAlertMessage)
            freqAlertMessage->clearShownBeforeTakingScreenshot();
    }

    if (pollingQuestionViewer) {
        if (index == 0) {
            if (pollingQuestionViewer->isViewerVisible())
                pollingQuestionViewer->hideViewer();
        } else {
            pollingQuestionViewer->setQuestion(question);
            pollingQuestionViewer->showViewer();
        }
    }

    if (controller) {
        controller->clearPingFailedFlags();
        if (spp) {
            if (sppProgress)
                sppProgress->startSession();
            controller->startSppVoteSession(screenshot, sppProgress ? sppProgress->progress() : nullptr);
        } else if (!screenshotSaved) {
            controller->startVoteSession(nullptr);
            QTimer::singleShot(100, this, &StatePollingVotes::callbackFreqAlertUI);
        } else {
            controller->startVoteSession(screenshot);
        }
    }

    if (chartShownState) {
        chartShownState->setPolling(true);
        chartShownState->setCorrectAnswerPending(false);
    }
    if (lcdScreenMessage)
        lcdScreenMessage->start();
    doubleClickHandle();
    QTimer::singleShot(0, this, &StatePollingVotes::callbackUI);
    if (voteTimer)
        voteTimer->start();
    if (actionList && actionList->action(StartStop))
        connect(actionList->action(StartStop), &QAction::triggered, this,
                &StatePollingVotes::handleToggleStartStopTriggered, Qt::UniqueConnection);
}

void StatePollingVotes::requestStop()
{
    stopEmitted = true;
    emit on_receivedStopPolling();
}

void StatePollingVotes::onExit(QEvent *event)
{
    stopRequested = false;
    pollingRunning = false;
    if (actionList && actionList->action(StartStop))
        disconnect(actionList->action(StartStop), &QAction::triggered, this,
                   &StatePollingVotes::handleToggleStartStopTriggered);
    QState::onExit(event);
    // Left by another way than the stop (base lost, quit): the poll is
    // stopped and stored now, so no question is lost.
    if (stoppedState && !stopEmitted)
        stoppedState->closeOpenPoll(false);
}

bool StatePollingVotes::takeStartScreenshots(bool shownBefore, int demographicsCount)
{
    IChartWindow *current = chartShownState ? chartShownState->chart() : nullptr;
    if (demographicsCount > 0) {
        if (current)
            current->demographicsApplyRequest(0);
        pendingChart = current;
        QTimer::singleShot(20, this, &StatePollingVotes::callbackTakeScreenshotChartAfterResetDemographics);
    } else {
        pendingChart = nullptr;
        if (screenshot && current)
            screenshot->takeScreenshotChartWindow(current->widget());
    }
    if (!screenshot)
        return true;
    return screenshot->takeScreenshotOnStart(toolbar ? toolbar->widget() : nullptr, shownBefore);
}

void StatePollingVotes::doubleClickHandle()
{
    const int ms = settingsApi ? settingsApi->getDoubleClickTime() : 250;
    QTimer::singleShot(ms, this, &StatePollingVotes::timerCallback);
    if (actionList && actionList->action(StartStop))
        actionList->action(StartStop)->setEnabled(false);
}

void StatePollingVotes::timerCallback()
{
    if (actionList && actionList->action(StartStop))
        actionList->action(StartStop)->setEnabled(true);
}

void StatePollingVotes::callbackFreqAlertUI()
{
    if (selfPaced())
        return;
    if (screenshot)
        screenshot->takeScreenshotOnStartFromStoredData(toolbar ? toolbar->widget() : nullptr);
    if (controller)
        controller->sendScreenshot(screenshot);
}

void StatePollingVotes::callbackUI()
{
    if (toolbar)
        toolbar->setWidgetLayout(4);
}

void StatePollingVotes::callbackTakeScreenshotChartAfterResetDemographics()
{
    if (pendingChart && screenshot)
        screenshot->takeScreenshotChartWindow(pendingChart->widget());
}

void StatePollingVotes::handleToggleStartStopTriggered()
{
    if (!selfPaced()) {
        requestStop();
        return;
    }
    if (sppProgress)
        sppProgress->closeWindow();
    if (voteTimer && voteTimer->isCountdownStopped()) {
        voteTimer->retrieveSppNoTimeLimit();
        voteTimer->start();
    }
    if (!sppEndBox->isVisible()) {
        setSppEndTexts();
        sppEndCheckBox->setChecked(sppProgress && sppProgress->isWindowVisible());
        sppEndBox->setDefaultButton(QMessageBox::No);
        sppEndBox->show();
        if (sppProgress)
            sppProgress->setEndConfirmationOpen(true);
    }
}

void StatePollingVotes::stopSpp()
{
    stopRequested = true;
    const bool spp = selfPaced();
    if (spp && controller) {
        controller->showSppProgressAfterSession = sppEndCheckBox->isChecked();
        controller->updateSppDuration(-1);
    }
    const bool show = controller && controller->showSppProgressAfterSession;
    if (show && sppProgress && sppProgress->isProgressAlertShown() && !sppProgress->isWindowVisible()) {
        controller->showSppProgressAfterSession = false;
        sppProgress->displayProgressWindow();
        return;
    }
    if (!show && sppProgress && sppProgress->isWindowVisible())
        sppProgress->hideWindow();
    if (stopRequested && spp)
        requestStop();
}

void StatePollingVotes::msgBoxResponded()
{
    if (sppProgress)
        sppProgress->setEndConfirmationOpen(false);
}

void StatePollingVotes::emitStopSppSignal()
{
    if (stopRequested && selfPaced())
        requestStop();
}
