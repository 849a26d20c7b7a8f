#pragma once

#include "control/states/statepeers.h"
#include "gui/settingswindow/settingswidgetpeers.h"
#include "sessionfiles/isessionexportpeers.h"

class FreqAlertMessage;
class MainWindow;
class SettingsWidget;
class TallomirLite;

// The windows as the application states and the settings window see them.
// Each view borrows its window; the window outlives the view's users.

class PollingToolbarView : public IPollingToolbarView, public IToolbarSizeStyle, public IDemographicsRunState
{
public:
    explicit PollingToolbarView(TallomirLite *toolbar) : toolbar(toolbar) {}
    QObject *object() override;
    QObject *voteControlObject() override;
    QWidget *widget() override;
    bool isToolbarVisible() const override;
    void setWidgetLayout(int layout) override;
    int getCurrentDemographicsQuestion(DemographicsQuestion *question, bool *runAll, int *count) override;
    void setDemographicsSessionParameters(bool demographics, int questionNumber) override;
    void selectDefaultMode() override;
    void setLongAnswerModeEnabled(bool enabled) override;
    void loadDemographicsSettings() override;
    void restorePosition() override;
    void saveToolbarPosition() override;
    void resetModeMenu() override;
    void nextDemographicsQuestion() override;
    void resetDemographicsQuestionIndex() override;
    void setDemographicsSeriesEnded(bool ended) override { seriesEnded = ended; }
    void restoreTimerDuration() override;
    // IDemographicsRunState, for the session exporter.
    int getCurrentDemographicsQuestion(DemographicsQuestion &question, bool *running, int *count) override;
    bool isDemographicsRunFinished() const override { return seriesEnded; }
    // IToolbarSizeStyle
    void switchSmallStyle() override;
    void switchNormalStyle() override;

private:
    TallomirLite *toolbar;
    bool seriesEnded = false;
};

class MainWindowView : public IMainWindowView, public ICourseRenamer
{
public:
    explicit MainWindowView(MainWindow *window) : window(window) {}
    QObject *object() override;
    QWidget *widget() override;
    void setVisible(bool visible) override;
    bool isGOEnabled() override;
    bool isVornEnabled() override;
    void updateVornEnabledIndicator(bool enabled, unsigned int status) override;
    QAction *getAction(int which) override;
    void disableShowHideChartAction() override;
    // ICourseRenamer
    int safeRename(QString oldName, QString newName) override;
    int renameCourseInCourseList(QString oldName, QString newName) override;

private:
    MainWindow *window;
};

class SettingsWindowView : public ISettingsWindowView
{
public:
    explicit SettingsWindowView(SettingsWidget *window) : window(window) {}
    QObject *object() override;
    QChar getFrequency(int n) override;
    void displaySettingsWindow(bool setTabIndex, int tabIndex) override;
    void updateLMSModel() override;

private:
    SettingsWidget *window;
};

class FrequencyAlertView : public IFrequencyAlertView
{
public:
    explicit FrequencyAlertView(FreqAlertMessage *alert) : alert(alert) {}
    QObject *object() override;
    bool isAlertVisible() const override;
    void hideAlert() override;
    void showWindow() override;
    void startAutoCloseCountdown(int seconds) override;
    bool isWarnAgainOnNext() const override;
    void clearWarnAgainOnNext() override;
    bool getShownBeforeTakingScreenshot() const override;
    void clearShownBeforeTakingScreenshot() override;

private:
    FreqAlertMessage *alert;
};
