#pragma once

// Recording stand-ins of the windows the state machine drives, behind the
// interfaces the machine uses. Each gives its signals to the machine through
// its notifier, as the windows do.

#include "control/controller.h"
#include "control/isendkeys.h"
#include "control/states/statepeers.h"

#include <QAction>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVariant>

namespace smtest {

// Counts calls of the relayed commands by name.
class SlotRecorder : public ISendKeys
{
    Q_OBJECT
public:
    QStringList calls;
public slots:
    void displayReportsWindow() { calls << QStringLiteral("reports"); }
    void displayExportSessionDataWindow() { calls << QStringLiteral("export"); }
    void displayUploadSessionDataWindow() { calls << QStringLiteral("upload"); }
    void displaySynchronizeWindow() { calls << QStringLiteral("sync"); }
    void displaySyncRosterWindow() { calls << QStringLiteral("syncRoster"); }
    void displaySyncScoresWindow() { calls << QStringLiteral("syncScores"); }
    void displayStudentsWindow() { calls << QStringLiteral("students"); }
    void sendPageUp() override { calls << QStringLiteral("pageUp"); }
    void sendPageDown() override { calls << QStringLiteral("pageDown"); }
};

class Toolbar : public IPollingToolbarView
{
public:
    bool displayWin = false;
    bool polling = false;
    bool minimized = false;
    QList<int> layouts;
    QString voteTriggerToolTip;
    QString showHideChartsToolTip;
    int demographicIndex = 0;
    int demographicCount = 0;
    bool runAll = false;
    bool seriesEnded = false;
    QStringList calls;

    void setDisplayWin(bool display) override { displayWin = display; }
    void setPolling(bool p) override { polling = p; }
    void setMinimized(bool m) override { minimized = m; }
    void setVoteTriggerToolTip(const QString &text) override { voteTriggerToolTip = text; }
    void setShowHideChartsToolTip(const QString &text) override { showHideChartsToolTip = text; }
    QWidget *window = nullptr;
    QWidget *widget() override { return window; }
    bool isToolbarVisible() const override { return displayWin; }
    void setWidgetLayout(int layout) override { layouts << layout; }
    int getCurrentDemographicsQuestion(DemographicsQuestion *, bool *all, int *count) override
    {
        if (all)
            *all = runAll;
        if (count)
            *count = demographicCount;
        return demographicIndex;
    }
    void setDemographicsSessionParameters(bool, int) override {}
    void selectDefaultMode() override {}
    void setLongAnswerModeEnabled(bool) override {}
    void loadDemographicsSettings() override {}
    void restorePosition() override {}
    void saveToolbarPosition() override { calls << QStringLiteral("saveToolbarPosition"); }
    void resetModeMenu() override {}
    void nextDemographicsQuestion() override { ++demographicIndex; }
    void resetDemographicsQuestionIndex() override { demographicIndex = 0; }
    void setDemographicsSeriesEnded(bool ended) override { seriesEnded = ended; }
    void restoreTimerDuration() override { calls << QStringLiteral("restoreTimerDuration"); }
};

class MainWindow : public QObject, public IMainWindowView
{
    Q_OBJECT
public:
    MainWindow()
    {
        connect(this, &MainWindow::riskAccepted, &notifier, &MainWindowEvents::riskAccepted);
        connect(this, &MainWindow::riskRefused, &notifier, &MainWindowEvents::riskRefused);
        connect(this, &MainWindow::showInstructorRegistration, &notifier,
                &MainWindowEvents::showInstructorRegistration);
        connect(this, &MainWindow::clearChartRequest, &notifier, &MainWindowEvents::clearChartRequest);
    }
    bool visible = false;
    uint scanStatus = 99;
    bool settingsEnabled = false;
    QAction actions[3];
    int about = 0;
    MainWindowEvents notifier;

    MainWindowEvents *events() override { return &notifier; }
    QWidget *widget() override { return nullptr; }
    void setVisible(bool v) override { visible = v; }
    void setScanStatus(unsigned int status) override { scanStatus = status; }
    void setSettingsEnabled(bool enabled) override { settingsEnabled = enabled; }
    bool isGOEnabled() override { return false; }
    bool isVornEnabled() override { return false; }
    void updateVornEnabledIndicator(bool, unsigned int) override {}
    QAction *getAction(int which) override { return which >= 0 && which < 3 ? &actions[which] : nullptr; }
    void disableShowHideChartAction() override {}

signals:
    void riskAccepted();
    void riskRefused();
    void showInstructorRegistration();
    void clearChartRequest();

public:
    void aboutApplication() override { ++about; }
};

class SettingsWindow : public ISettingsWindowView
{
public:
    uint scanStatus = 99;
    uint mode = 99;
    QChar pending[2] = {QLatin1Char('A'), QLatin1Char('A')};
    QList<int> shownTabs; // -1: opened without a tab
    SettingsWindowEvents notifier;

    SettingsWindowEvents *events() override { return &notifier; }
    void setScanStatus(unsigned int status) override { scanStatus = status; }
    void setMode(unsigned int m) override { mode = m; }
    QChar getFrequency(int n) override { return n == 1 || n == 2 ? pending[n - 1] : QChar(); }
    void displaySettingsWindow(bool setTab, int tab) override { shownTabs << (setTab ? tab : -1); }
    void updateLMSModel() override {}
    void displaySettingsWindow() override { shownTabs << -1; }
};

class Loans : public ILoanDialogView
{
public:
    int shown = 0;
    bool active = false;
    void clearTemporaryRemoteIDs() override {}
    void setSessionActive(bool a) override { active = a; }
    void displayLoanClicker() override { ++shown; }
};

// The roll-call window: closing stops the roll call as the real one does.
class RollCallWindow : public IRollCallView
{
public:
    RollCallWindow(Controller *controller, int *deleted) : controller(controller), deleted(deleted) {}
    ~RollCallWindow() override { ++*deleted; }
    bool loadResult = true;
    QStringList calls;
    bool loadData() override
    {
        calls << QStringLiteral("loadData");
        return loadResult;
    }
    void showWindow() override { calls << QStringLiteral("show"); }
    void closeClicked() override
    {
        calls << QStringLiteral("closeClicked");
        controller->stopRollCall();
    }
    void finishRollCall() override { calls << QStringLiteral("finishRollCall"); }
    void acceptWindow() override { calls << QStringLiteral("accept"); }

private:
    Controller *controller;
    int *deleted;
};

class Alert : public QObject, public IFrequencyAlertView
{
    Q_OBJECT
public:
    Alert() { connect(this, &Alert::messageReceived, &notifier, &FrequencyAlertEvents::messageReceived); }
    bool visible = false;
    bool warnAgain = false;
    bool shownBefore = false;
    QList<int> countdowns;
    int shows = 0;
    FrequencyAlertEvents notifier;
    FrequencyAlertEvents *events() override { return &notifier; }
    bool isAlertVisible() const override { return visible; }
    void hideAlert() override { visible = false; }
    void showWindow() override
    {
        visible = true;
        shownBefore = true;
        ++shows;
    }
    void startAutoCloseCountdown(int seconds) override { countdowns << seconds; }
    bool isWarnAgainOnNext() const override { return warnAgain; }
    void clearWarnAgainOnNext() override { warnAgain = false; }
    bool getShownBeforeTakingScreenshot() const override { return shownBefore; }
    void clearShownBeforeTakingScreenshot() override { shownBefore = false; }
signals:
    void messageReceived();
};

class Chart : public QObject, public IChartWindow
{
    Q_OBJECT
public:
    Chart(QStringList *journal, QString name, VoteSessionID question = 0)
        : journal(journal), name(std::move(name)), question(question)
    {
        connect(this, &Chart::correctAnswerSignal, &notifier, &ChartWindowEvents::correctAnswerSignal);
        connect(this, &Chart::recomputePrecision, &notifier, &ChartWindowEvents::recomputePrecision);
        connect(this, &Chart::demographicsQuestionSignal, &notifier, &ChartWindowEvents::demographicsQuestionSignal);
        connect(this, &Chart::compareRequest, &notifier, &ChartWindowEvents::compareRequest);
        connect(this, &Chart::windowClosed, &notifier, &ChartWindowEvents::windowClosed);
    }
    ~Chart() override { *journal << name + QStringLiteral(" deleted"); }
    QStringList *journal;
    QString name;
    VoteSessionID question;
    bool visible = false;
    QWidget *window = nullptr;
    ChartWindowEvents notifier;
    ChartWindowEvents *events() override { return &notifier; }
    QWidget *widget() override { return window; }
    void showChart() override
    {
        visible = true;
        log(QStringLiteral("show"));
    }
    void hideChart() override
    {
        visible = false;
        log(QStringLiteral("hide"));
    }
    bool isChartVisible() const override { return visible; }
    void init() override { log(QStringLiteral("init")); }
    void setPolling(bool p) override { log(QStringLiteral("polling %1").arg(p)); }
    void resetForNewVoteSession() override { log(QStringLiteral("reset")); }
    void resetForNewSppVoteSession() override { log(QStringLiteral("spp reset")); }
    void refreshCurrentQuestion() override {}
    bool isLastQuestionSelected() override { return true; }
    void demographicsApplyRequest(int) override {}
    void selectNextAnswer() override { log(QStringLiteral("next answer")); }
    void setCorrectBin(const QString &key, VoteSessionID id) override
    {
        log(QStringLiteral("set %1 %2").arg(key).arg(id));
    }
    void unsetCorrectBin(const QString &key, VoteSessionID id) override
    {
        log(QStringLiteral("unset %1 %2").arg(key).arg(id));
    }
    void updateGUI(const QString &, bool, int) override { log(QStringLiteral("redraw")); }
    void setPrecision(int precision, VoteSessionID id) override
    {
        log(QStringLiteral("precision %1 %2").arg(precision).arg(id));
    }
    void setDemographicsQuestion(const QString &menuId, VoteSessionID id) override
    {
        log(QStringLiteral("filter %1 %2").arg(menuId).arg(id));
    }
    VoteSessionID getCurrentQuestion() const override { return question; }
    void setCurrentQuestion(VoteSessionID id) override
    {
        question = id;
        log(QStringLiteral("question %1").arg(id));
    }

signals:
    void correctAnswerSignal(QString key, VoteSessionID id, VornQuestion *question, bool set);
    void recomputePrecision(int precision, VoteSessionID id);
    void demographicsQuestionSignal(QString menuId, VoteSessionID id);
    void compareRequest();
    void windowClosed();

private:
    // The main chart's lines stay bare, as the machine's tests read them.
    void log(const QString &line) { *journal << (name == QLatin1String("main") ? line : name + ' ' + line); }
};

class Charts : public IChartFactory
{
public:
    QStringList journal;
    int made = 0;
    QStringList sppAnswers; // "q/n:answers" per self-paced chart made
    IChartWindow *createMainChart() override
    {
        ++made;
        return new Chart(&journal, QStringLiteral("main"));
    }
    IChartWindow *createCompareChart(VoteSessionID question) override
    {
        auto *c = new Chart(&journal, QStringLiteral("compare"), question);
        c->showChart();
        return c;
    }
    IChartWindow *createSppChart(int question, int count, const QStringList &answers) override
    {
        sppAnswers << QStringLiteral("%1/%2:%3").arg(question).arg(count).arg(answers.join(','));
        return new Chart(&journal, QStringLiteral("spp%1").arg(question));
    }
};

class Language : public QObject, public IWindowView
{
    Q_OBJECT
public:
    Language() { connect(this, &Language::closed, &notifier, &WindowClosedEvents::closed); }
    bool visible = false;
    WindowClosedEvents notifier;
    void setVisible(bool v) override { visible = v; }
    WindowClosedEvents *events() override { return &notifier; }
signals:
    void closed();
};

// The duplicate-remote warning: with nothing to warn about it emits the
// signal of its initiator as soon as it is asked to show, or, holding its
// check, when giveSignal() is called (unless the check was dropped).
class Warning : public QObject, public IMultipleClickersWarningView
{
    Q_OBJECT
public:
    Warning()
    {
        connect(this, &Warning::on_mainWinShown, &notifier, &MultipleClickersWarningEvents::mainWinShown);
        connect(this, &Warning::on_openGradebook, &notifier, &MultipleClickersWarningEvents::openGradebook);
        connect(this, &Warning::on_closeGradebook, &notifier, &MultipleClickersWarningEvents::closeGradebook);
    }
    uint showInitiator = 99;
    bool startPolling = false;
    bool shown = false;
    MultipleClickersWarningEvents notifier;
    MultipleClickersWarningEvents *warningEvents() override { return &notifier; }
    void setShowInitiator(unsigned int initiator) override { showInitiator = initiator; }
    void setStartPolling(bool started) override { startPolling = started; }
    bool holdCheck = false;
    bool checking = false;
    void dropCheck() override { checking = false; }
    bool displayWin() const { return shown; }
    void setDisplayWin(bool show) override
    {
        shown = show;
        checking = show && holdCheck;
        if (show && !checking)
            giveSignal();
    }
    void giveSignal()
    {
        if (holdCheck && !checking)
            return;
        checking = false;
        if (showInitiator == 0)
            emit on_mainWinShown();
        else if (showInitiator == 1)
            emit on_openGradebook();
        else if (showInitiator == 2)
            emit on_closeGradebook();
    }
signals:
    void on_mainWinShown();
    void on_openGradebook();
    void on_closeGradebook();
};

// The self-paced progress window: counts its displays; reject() is its Close.
class SppProgressWindow : public ISppProgressView
{
public:
    SppProgressEvents notifier;
    bool visible = false;
    int displays = 0;
    SppProgressEvents *events() override { return &notifier; }
    ISppProgress *progress() override { return nullptr; }
    bool isWindowVisible() const override { return visible; }
    void displayProgressWindow() override
    {
        ++displays;
        visible = true;
    }
    void hideWindow() override { visible = false; }
    void closeWindow() override {}
    void startSession() override {}
    bool isProgressAlertShown() const override { return false; }
    void setEndConfirmationOpen(bool) override {}
    void reject()
    {
        visible = false;
        emit notifier.rejected();
    }
};

class Gradebook : public QObject, public IGradebookWindowView
{
    Q_OBJECT
public:
    Gradebook() { connect(this, &Gradebook::hidden, &notifier, &WindowClosedEvents::closed); }
    bool visible = false;
    bool displayWin = false;
    int rosterImports = 0;
    WindowClosedEvents notifier;
    void setVisible(bool v) override { visible = v; }
    WindowClosedEvents *events() override { return &notifier; }
    void setDisplayWin(bool display) override { displayWin = display; }
    void importRoster() override { ++rosterImports; }
signals:
    void hidden();
};

} // namespace smtest
