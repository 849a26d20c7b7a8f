#pragma once

#include <QDialog>

namespace Ui {
class ActiveSessionStatistics;
}

// Shows the vote-loss statistics of one given vote-history file (the session
// just run) in a window that stays on top.
class ActiveSessionStatistics : public QDialog
{
    Q_OBJECT

public:
    explicit ActiveSessionStatistics(QWidget *parent = nullptr);
    ~ActiveSessionStatistics() override;

    void showSessionStatistics(const QString &sessionName, const QString &historyFilePath);
    Ui::ActiveSessionStatistics *form() const { return ui; }

private:
    Ui::ActiveSessionStatistics *ui;
};
