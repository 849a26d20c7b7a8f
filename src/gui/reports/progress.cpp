/*
 * Counts the steps of a report run and lets a Stop click or a delayed show take effect while the
 * run holds the GUI thread. A run begins with displayProgressWindow(), moves on through advance()
 * and ends with hideProgressWindow(). advance() handles pending events after each update, which is
 * when the timer and the button get their turn.
 */
#include "gui/reports/progress.h"

#include "ui_progress.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

Progress::Progress(TallomirSettings *settings, TallomirVariables *variables, QWidget *parent)
    : QDialog(parent), ui(new Ui::Progress), m_settings(settings), m_variables(variables)
{
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    setWindowModality(Qt::WindowModal);
    ui->setupUi(this);
    setFixedSize(width(), height());
    ui->label->setText(tr("Generating Report..."));
    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &Progress::timerTimeOut);
    connect(ui->stopButton, &QPushButton::clicked, this, &Progress::stopButtonClicked);
}

Progress::~Progress()
{
    delete ui;
}

// Made with the report dialog at start-up, before the language is chosen.
void Progress::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        ui->label->setText(tr("Generating Report..."));
    }
    QDialog::changeEvent(event);
}

void Progress::advance(int steps)
{
    currentProgress += steps;
    // QProgressBar ignores a value above its maximum, so the count is capped: 16 steps of an
    // announced 14 show 14, while currentSteps() still gives 16.
    ui->progressBar->setValue(currentProgress > maxProgress ? maxProgress : currentProgress);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

int Progress::progressValue() const
{
    return ui->progressBar->value();
}

int Progress::progressMaximum() const
{
    return ui->progressBar->maximum();
}

void Progress::displayProgressWindow(int maximum)
{
    jobDone = false;
    maxProgress = maximum;
    ui->progressBar->setRange(0, maximum);
    ui->progressBar->setValue(0);
    stopRequested = false;
    timer->start(PROGRESS_WINDOW_DELAY_MS);
}

void Progress::hideProgressWindow()
{
    jobDone = true;
    currentProgress = 0;
    hide();
    reject();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Progress::timerTimeOut()
{
    // A QTimer repeats by default; stopping it here makes the delay fire once per job.
    timer->stop();
    if (!jobDone)
        show();
}

void Progress::stopButtonClicked()
{
    currentProgress = 0;
    stopRequested = true;
    reject();
    ui->progressBar->setValue(0);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
