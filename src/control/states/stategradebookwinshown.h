#pragma once

#include <QState>

class IMainWindowView;

// The gradebook replaces the main window.
class StateGradebookWinShown : public QState
{
    Q_OBJECT
public:
    StateGradebookWinShown(IMainWindowView *mainWindow, QObject *gradebookWindow, QState *parent = nullptr);

signals:
    void closeChartRequest();

protected:
    void onEntry(QEvent *event) override;
    void onExit(QEvent *event) override;

private:
    IMainWindowView *mainWindow;
    QObject *gradebookWindow;
};
