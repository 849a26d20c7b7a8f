#pragma once

#include <QState>

class BaseManagementEventsQt;
class QAction;

// After a poll the instructor remote's E key selects the next answer.
class StateEKeySelectAnswer : public QState
{
    Q_OBJECT
public:
    StateEKeySelectAnswer(BaseManagementEventsQt *events, QAction *action, QState *parent = nullptr);

public slots:
    void onEntry(QEvent *event) override;
    void onExit(QEvent *event) override;

private:
    BaseManagementEventsQt *events;
    QAction *action;
};
