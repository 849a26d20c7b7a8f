#pragma once

#include "sessionfiles/reports/ireportprogress.h"

#include <QDialog>

class QTimer;
class TallomirSettings;
class TallomirVariables;

namespace Ui {
class Progress;
}

// The progress window of report runs, which run on the GUI thread: it comes
// up only when a job still runs PROGRESS_WINDOW_DELAY_MS after it was
// announced, and its Stop button sets stopRequested, which the jobs read
// before their steps. Escape and the close box only hide it.
class Progress : public QDialog, public IReportProgress
{
    Q_OBJECT
public:
    static constexpr int PROGRESS_WINDOW_DELAY_MS = 5000;
    static constexpr int STUDENTS_PER_PROGRESS_STEP = 10;

    Progress(TallomirSettings *settings, TallomirVariables *variables, QWidget *parent);
    ~Progress() override;

    // Adds steps, shows at most the announced maximum, then runs pending events.
    void advance(int steps) override;
    bool isStopRequested() const override { return stopRequested; }
    bool isWindowShown() const override { return isVisible(); }
    void showUnlessDone() override { timerTimeOut(); }

    int progressValue() const;
    int progressMaximum() const;
    int currentSteps() const { return currentProgress; }

    bool stopRequested = false;

public slots:
    void displayProgressWindow(int maxProgress);
    void hideProgressWindow();
    void timerTimeOut();
    void stopButtonClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui::Progress *ui;
    TallomirSettings *m_settings;
    TallomirVariables *m_variables;
    QTimer *timer;
    int currentProgress = 0;
    int maxProgress = 0;
    bool jobDone = false;
};
