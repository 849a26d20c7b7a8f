#include "control/states/statepollingstopped.h"

#include "control/controller.h"
#include "control/ilcdscreenmessage.h"
#include "control/iscreenshot.h"
#include "control/states/statechartshown.h"
#include "control/states/statepeers.h"
#include "core/tmq7logging.h"
#include "driver/sessionsparameters.h"
#include "model/ivoteconstants.h"
#include "services/webvoting/webcalldeadline.h"
#include "sessionfiles/exportextensions.h"
#include "sessionfiles/votesessionstackprocess.h"
#include "sessionfiles/votetimer.h"
#include "settings/tallomirsettings.h"

#include <QMessageBox>
#include <QPushButton>

StatePollingStopped::StatePollingStopped(Controller *controller, ILCDScreenMessage *lcdScreenMessage,
                                         IPollingToolbarView *toolbar, TallomirSettings *settings,
                                         IScreenshot *screenshot, StateChartShown *chartShownState,
                                         VoteSessionStackProcess *stackProcess, VoteTimer *voteTimer,
                                         IQuestionViewerView *pollingQuestionViewer, QState *parent)
    : EntryActionState(parent),
      controller(controller),
      lcdScreenMessage(lcdScreenMessage),
      toolbar(toolbar),
      settings(settings),
      screenshot(screenshot),
      chartShownState(chartShownState),
      stackProcess(stackProcess),
      voteTimer(voteTimer),
      pollingQuestionViewer(pollingQuestionViewer)
{
    connect(this, &StatePollingStopped::stopVotes, this, &StatePollingStopped::stopQueued, Qt::QueuedConnection);
}

void StatePollingStopped::pollStarted()
{
    pollOpen = true;
    pollStopped = false;
}

void StatePollingStopped::stopQueued()
{
    if (pollOpen)
        stopNow(true);
}

void StatePollingStopped::stopNow(bool beside)
{
    if (pollStopped)
        return;
    pollStopped = true;
    if (!controller)
        return;
    // The poll's own stop leaves the GUI thread free while the base takes
    // it; a poll stored at once after its stop is stopped in full first.
    if (beside)
        controller->beginStopVoteSession();
    else
        controller->stopVoteSession();
}

void StatePollingStopped::closeOpenPoll(bool finishNow)
{
    if (!pollOpen)
        return;
    stopNow();
    if (voteTimer)
        voteTimer->stop();
    if (finishNow && controller)
        controller->asyncFinish();
    store();
}

void StatePollingStopped::onEntry(QEvent *event)
{
    runEntryActions();
    QState::onEntry(event);
    if (toolbar)
        toolbar->setWidgetLayout(5);
    emit stopVotes();
    if (voteTimer)
        voteTimer->stop();
    if (toolbar && pollingQuestionViewer) {
        DemographicsQuestion question;
        bool runAll = false;
        int count = 0;
        if (toolbar->getCurrentDemographicsQuestion(&question, &runAll, &count) > 0)
            pollingQuestionViewer->hideViewer();
    }
}

void StatePollingStopped::onExit(QEvent *event)
{
    QState::onExit(event);
    if (!pollOpen)
        return;
    // Left before the queued stop ran (the base was lost at once): stop first.
    stopNow();
    store();
}

// The exit steps of a stopped poll: final chart picture, the CSV log, the
// base display, a pending correct answer, the lost web-votes warning and the
// demographic series.
void StatePollingStopped::store()
{
    pollOpen = false;
    // Stored before its delayed finish (left at once, closing): the sources
    // take no more votes first.
    if (controller)
        controller->completeStopVoteSession();
    const SessionsParameters *p = controller ? controller->getSessionsParameters() : nullptr;
    const bool selfPaced = p && p->voteMode == IVoteConstants::SelfPaced;
    if (!selfPaced && screenshot && chartShownState && chartShownState->chart())
        screenshot->takeScreenshotChartWindow(chartShownState->chart()->widget());

    DemographicsQuestion question;
    bool runAll = false;
    int count = 0;
    int index = toolbar ? toolbar->getCurrentDemographicsQuestion(&question, &runAll, &count) : 0;
    if (index == 0 && toolbar)
        toolbar->setDemographicsSeriesEnded(false);
    if (stackProcess)
        stackProcess->storeData(index, controller ? controller->sppAnswerKeyName : QString(), CSV, QString());
    if (lcdScreenMessage)
        lcdScreenMessage->stop();
    if (chartShownState) {
        chartShownState->setPolling(false);
        if (chartShownState->isCorrectAnswerPending())
            chartShownState->emitReceivedCorrectAnswer();
    }

    bool webReached = true;
    if (controller && controller->webPollingEnabled && settings && settings->getCheckNetworkInPolling()) {
        // Every attempt within the one bound.
        const tallomir::WebCallDeadline bound(tallomir::WebAction::PollCheck);
        webReached = controller->checkNetworkConnectionWithGOServer(false) && !controller->isWebPingFailed();
    }
    if (!webReached) {
        QMessageBox box(QMessageBox::Warning, tr("Tallomir GO Network Connection Error"), QString(),
                        QMessageBox::NoButton, toolbar ? toolbar->widget() : nullptr);
        box.setWindowFlag(Qt::Sheet);
        box.setText(tr("Tallomir GO Network Connection Error"));
        box.setInformativeText(tr("A network connection error occurred during polling for this question and some "
                                  "Tallomir GO votes may have been lost. Check your connection and re-poll this "
                                  "question if you have students using Tallomir GO."));
        box.addButton(tr("OK"), QMessageBox::AcceptRole);
        box.exec();
    }

    if (!toolbar)
        return;
    index = toolbar->getCurrentDemographicsQuestion(&question, &runAll, &count);
    if (index == 0) {
        toolbar->setDemographicsSeriesEnded(false);
        toolbar->setWidgetLayout(0);
    } else if (runAll && index < count) {
        toolbar->nextDemographicsQuestion();
    } else {
        toolbar->resetDemographicsQuestionIndex();
        toolbar->setDemographicsSeriesEnded(true);
        toolbar->restoreTimerDuration();
        toolbar->setWidgetLayout(0);
    }
}
