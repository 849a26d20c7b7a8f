#pragma once

#include "control/ilcdscreenmessage.h"
#include "model/ivoteconstants.h"
#include "model/numericanswer.h"

#include <QObject>
#include <QPair>
#include <QString>
#include <QVector>

class Controller;
class IVoteSessionStack;
class QTimer;
class TallomirSettings;
class VoteTimer;

// Once a second while a poll runs, builds the base display's two 16-column
// lines (timer and answer count; counts, percentages or the most frequent
// answers) and hands them to the Controller. GUI thread only.
class LCDScreenMessage : public QObject, public ILCDScreenMessage
{
    Q_OBJECT
public:
    using SummaryFlat = QVector<QPair<int, QString>>;

    LCDScreenMessage(TallomirSettings *settings, Controller *controller, IVoteSessionStack *stack,
                     VoteTimer *voteTimer);
    ~LCDScreenMessage() override;
    LCDScreenMessage(const LCDScreenMessage &) = delete;
    LCDScreenMessage &operator=(const LCDScreenMessage &) = delete;

    void start() override;
    void stop() override;

    void callbackMC(QString &line1, QString &line2);
    void callbackQUIZ(QString &line1, QString &line2, IVoteConstants::VoteMode mode, bool sendLine2);
    void callbackNUAN(QString &line1, QString &line2, IVoteConstants::VoteMode mode, bool sendLine2);
    static void orderVoteSummary(const VoteSummary &summary, SummaryFlat &flat);

    bool isActive() const;
    bool getShowNumbers() const { return showNumbers; }
    quint32 getCounter() const { return counter; }
    quint32 getTick() const { return tick; }

public slots:
    void callback();

private:
    TallomirSettings *settings;
    Controller *controller;
    IVoteSessionStack *stack;
    VoteTimer *voteTimer;
    QTimer *updateTimer;
    bool running = false;
    bool wasRunning = false;
    QString idleTimeText;
    quint32 counter = 0;
    bool showNumbers = false;
    quint32 tick = 0;
};
