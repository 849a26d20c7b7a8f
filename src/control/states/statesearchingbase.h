#pragma once

#include <QState>

class IPollingToolbarView;

class StateSearchingBase : public QState
{
    Q_OBJECT
public:
    explicit StateSearchingBase(IPollingToolbarView *toolbar, QState *parent = nullptr);

public slots:
    void onEntry(QEvent *event) override;

private:
    IPollingToolbarView *toolbar;
};
