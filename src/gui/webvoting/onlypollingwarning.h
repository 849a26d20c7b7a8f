#pragma once

#include <QDialog>

class QEvent;
class Ui_OnlyPollingWarning;

// Tells the instructor to close the class session before editing the web
// voting settings. Changes nothing; shown with exec() in place of the
// settings dialog while editing is not allowed, and blocks only the window
// it belongs to. GUI thread only.
class OnlyPollingWarning : public QDialog
{
    Q_OBJECT
public:
    explicit OnlyPollingWarning(QWidget *parent);
    ~OnlyPollingWarning() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui_OnlyPollingWarning *ui = nullptr;
};
