#include "app/startupviews.h"

#include "gui/mainwindow/mainwindow.h"
#include "gui/settingswindow/settingswidget.h"
#include "gui/toolbar/freqalertmessage.h"
#include "gui/toolbar/tallomirlite.h"
#include "gui/toolbar/votecontrolwidget.h"

QObject *PollingToolbarView::object()
{
    return toolbar;
}
QObject *PollingToolbarView::voteControlObject()
{
    return toolbar->getVoteControlWidget();
}
QWidget *PollingToolbarView::widget()
{
    return toolbar;
}
bool PollingToolbarView::isToolbarVisible() const
{
    return toolbar->isVisible();
}
void PollingToolbarView::setWidgetLayout(int layout)
{
    toolbar->setWidgetLayout(layout);
}

int PollingToolbarView::getCurrentDemographicsQuestion(DemographicsQuestion *question, bool *runAll, int *count)
{
    DemographicsQuestion q;
    bool all = false;
    int n = 0;
    const int current = toolbar->getCurrentDemographicsQuestion(q, all, n);
    if (question)
        *question = q;
    if (runAll)
        *runAll = all;
    if (count)
        *count = n;
    return current;
}

int PollingToolbarView::getCurrentDemographicsQuestion(DemographicsQuestion &question, bool *running, int *count)
{
    return getCurrentDemographicsQuestion(&question, running, count);
}

void PollingToolbarView::setDemographicsSessionParameters(bool demographics, int questionNumber)
{
    toolbar->setDemographicsSessionParameters(demographics, questionNumber);
}

void PollingToolbarView::selectDefaultMode()
{
    if (VoteControlWidget *controls = toolbar->getVoteControlWidget())
        controls->selectDefaultMode();
}

void PollingToolbarView::setLongAnswerModeEnabled(bool enabled)
{
    if (VoteControlWidget *controls = toolbar->getVoteControlWidget())
        controls->setLongAnswerModeEnabled(enabled);
}

void PollingToolbarView::loadDemographicsSettings()
{
    toolbar->loadDemographicsSettings();
}
void PollingToolbarView::restorePosition()
{
    toolbar->restorePosition();
}
void PollingToolbarView::saveToolbarPosition()
{
    toolbar->saveToolbarPosition();
}
void PollingToolbarView::resetModeMenu()
{
    toolbar->resetModeMenu();
}
void PollingToolbarView::nextDemographicsQuestion()
{
    toolbar->nextDemographicsQuestion();
}
void PollingToolbarView::resetDemographicsQuestionIndex()
{
    toolbar->setDemographicsQuestionCounter(0);
}
void PollingToolbarView::restoreTimerDuration()
{
    toolbar->restoreTimerDuration();
}
void PollingToolbarView::switchSmallStyle()
{
    toolbar->switchSmallStyle();
}
void PollingToolbarView::switchNormalStyle()
{
    toolbar->switchNormalStyle();
}

QObject *MainWindowView::object()
{
    return window;
}
QWidget *MainWindowView::widget()
{
    return window;
}
void MainWindowView::setVisible(bool visible)
{
    window->setVisible(visible);
}
bool MainWindowView::isGOEnabled()
{
    return window->isGOEnabled();
}
bool MainWindowView::isVornEnabled()
{
    return window->isVornEnabled();
}
void MainWindowView::updateVornEnabledIndicator(bool enabled, unsigned int status)
{
    window->updateVornEnabledIndicator(enabled, status);
}
QAction *MainWindowView::getAction(int which)
{
    return window->getAction(MainWindow::ActionMenu(which));
}
void MainWindowView::disableShowHideChartAction()
{
    window->disableShowHideChartAction();
}
int MainWindowView::safeRename(QString oldName, QString newName)
{
    return window->safeRename(oldName, newName);
}
int MainWindowView::renameCourseInCourseList(QString oldName, QString newName)
{
    return window->renameCourseInCourseList(oldName, newName);
}

QObject *SettingsWindowView::object()
{
    return window;
}
QChar SettingsWindowView::getFrequency(int n)
{
    return QLatin1Char(window->getFrequency(n));
}
void SettingsWindowView::displaySettingsWindow(bool setTabIndex, int tabIndex)
{
    window->displaySettingsWindow(setTabIndex, tabIndex);
}
void SettingsWindowView::updateLMSModel()
{
    window->updateLMSModel();
}

QObject *FrequencyAlertView::object()
{
    return alert;
}
bool FrequencyAlertView::isAlertVisible() const
{
    return alert->isVisible();
}
void FrequencyAlertView::hideAlert()
{
    alert->hideWindow();
}
void FrequencyAlertView::showWindow()
{
    alert->showWindow();
}
void FrequencyAlertView::startAutoCloseCountdown(int seconds)
{
    alert->startAutoCloseCountdown(seconds);
}
bool FrequencyAlertView::isWarnAgainOnNext() const
{
    return alert->isWarnAgainOnNext();
}
void FrequencyAlertView::clearWarnAgainOnNext()
{
    alert->clearWarnAgainOnNext();
}
bool FrequencyAlertView::getShownBeforeTakingScreenshot() const
{
    return alert->getShownBeforeTakingScreenshot();
}
void FrequencyAlertView::clearShownBeforeTakingScreenshot()
{
    alert->clearShownBeforeTakingScreenshot();
}
