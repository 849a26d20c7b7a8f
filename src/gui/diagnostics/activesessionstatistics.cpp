#include "gui/diagnostics/activesessionstatistics.h"

#include "sessionfiles/diagnostics/parsesessionstatistics.h"
#include "ui_activesessionstatistics.h"

ActiveSessionStatistics::ActiveSessionStatistics(QWidget *parent) : QDialog(parent), ui(new Ui::ActiveSessionStatistics)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
}

ActiveSessionStatistics::~ActiveSessionStatistics()
{
    delete ui;
}

void ActiveSessionStatistics::showSessionStatistics(const QString &sessionName, const QString &historyFilePath)
{
    QString report;
    const ParseSessionStatistics statistics(sessionName, historyFilePath, report, nullptr);
    ui->sessionName->setPlainText(statistics.sessionName);
    ui->totalLossesOfVotes->setPlainText(statistics.lossCount);
    ui->seqNumOfLosVotes->setPlainText(statistics.lostPairs);
    ui->totalCountedVotes->setPlainText(statistics.countedCount);
    ui->totalCountedVotesAfterPollingStopped->setPlainText(statistics.receivedAfterStopCount);
    ui->totalRxVotes->setPlainText(statistics.receivedCount);
    ui->sessionRxHostoryFile->setPlainText(statistics.historyFile);
}
