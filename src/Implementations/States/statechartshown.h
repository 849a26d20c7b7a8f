/*
 * Declares a QState that owns one chart window and swaps it for a new one in resetCharts(); the
 * factory, action list, controller and views are borrowed and never deleted here. Polling is a Qt
 * property, so a state machine can set it with assignProperty().
 */
#pragma once

#include <QState>

class ActionList;
class Controller;
class IChartFactory;
class IChartWindow;
class IPollingToolbarView;
class ISppProgressView;

// The results chart is on screen. Owns the class session's main chart window.
class StateChartShown : public QState
{
    Q_OBJECT
    Q_PROPERTY(bool polling READ isPolling WRITE setPolling)
public:
    StateChartShown(IChartFactory *charts, ActionList *actionList, Controller *controller,
                    IPollingToolbarView *toolbar, ISppProgressView *sppProgress, QState *parent = nullptr);
    ~StateChartShown() override;

    // Null without a factory. Fetch it again after resetCharts(), which deletes the old window.
    IChartWindow *chart() const { return mainChart; }
    bool isPolling() const { return polling; }
    void setPolling(const bool &value);
    bool isCorrectAnswerPending() const { return correctAnswerPending; }
    // Only stores the flag; nothing in this class acts on it.
    void setCorrectAnswerPending(bool pending) { correctAnswerPending = pending; }
    void emitReceivedCorrectAnswer() { emit on_receivedCorrectAnswer(); }
    // Hides the main chart.
    void clearCharts();
    // A new, empty main chart for the next class session.
    void resetCharts();

signals:
    void on_receivedCorrectAnswer();

public slots:
    void selectNextAnswerSlot();

protected:
    void onEntry(QEvent *event) override;
    void onExit(QEvent *event) override;

private:
    bool selfPaced() const;
    void createMainChart();

    bool polling = false;
    IChartFactory *charts;
    ActionList *actionList;
    Controller *controller;
    IPollingToolbarView *toolbar;
    ISppProgressView *sppProgress;
    // Owned: deleted on replacement and in the destructor.
    IChartWindow *mainChart = nullptr;
    bool correctAnswerPending = false;
};
