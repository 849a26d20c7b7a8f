#include "gui/diagnostics/sessionstatistics.h"

#include "core/tmq7logging.h"
#include "sessionfiles/diagnostics/parsesessionstatistics.h"
#include "settings/tallomirsettings.h"
#include "ui_sessionstatistics.h"

SessionStatistics::SessionStatistics(QWidget *parent) : QDialog(parent), ui(new Ui::SessionStatistics)
{
    ui->setupUi(this);
    connect(ui->listSessionWidget, &QListWidget::currentItemChanged, this,
            static_cast<void (SessionStatistics::*)(QListWidgetItem *, QListWidgetItem *)>(
                &SessionStatistics::sessionChanged));
}

SessionStatistics::~SessionStatistics()
{
    delete ui;
}

void SessionStatistics::setSessionList(const QStringList &sessionNames, TallomirSettings *courseSettings)
{
    settings = courseSettings;
    ui->listSessionWidget->clear();
    ui->listSessionWidget->addItems(sessionNames);
}

void SessionStatistics::sessionChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    Q_UNUSED(previous)
    if (current)
        sessionChanged(current->text());
}

void SessionStatistics::sessionChanged(const QString &name)
{
    if (name.isEmpty())
        return;
    QString path;
    if (settings && !settings->getCurrentCoursePath().isEmpty()) {
        path = settings->getCurrentCoursePath() + QStringLiteral("/") + QStringLiteral("SessionData") +
               QStringLiteral("/") + name + QStringLiteral(".hex");
    }
    QString report;
    const ParseSessionStatistics statistics(name, path, report, nullptr);
    ui->sessionName->setPlainText(statistics.sessionName);
    ui->totalLossesOfVotes->setPlainText(statistics.lossCount);
    ui->seqNumOfLosVotes->setPlainText(statistics.lostPairs);
    ui->totalCountedVotes->setPlainText(statistics.countedCount);
    ui->totalCountedVotesAfterPollingStopped->setPlainText(statistics.receivedAfterStopCount);
    ui->totalRxVotes->setPlainText(statistics.receivedCount);
    ui->sessionRxHostoryFile->setPlainText(statistics.historyFile);
    TMQ7_DEBUG() << "Session selected:" << name;
}
