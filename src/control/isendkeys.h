#pragma once

#include <QObject>

// Presses keys for the application that has the keyboard focus (the
// instructor remote's Prev and Next page a presentation). This base sends
// nothing.
class ISendKeys : public QObject
{
    Q_OBJECT
public:
    explicit ISendKeys(QObject *parent = nullptr) : QObject(parent) {}

public slots:
    virtual void sendLeft();
    virtual void sendRight();
    virtual void sendPageUp();
    virtual void sendPageDown();
};
