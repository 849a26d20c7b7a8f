#pragma once

#include <QState>

class IPollingToolbarView;

class StateConnectingBase : public QState
{
    Q_OBJECT
public:
    explicit StateConnectingBase(IPollingToolbarView *toolbar, QState *parent = nullptr);

public slots:
    void onEntry(QEvent *event) override;

private:
    IPollingToolbarView *toolbar;
};
