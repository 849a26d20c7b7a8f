#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

class QTimer;
class TallomirSettings;

// The one poll timer: counts down from the course's (or a substitute)
// duration and emits stopped() when it runs out, or counts up from zero.
// GUI thread only. Elapsed time comes from a monotonic clock.
class VoteTimer : public QObject
{
    Q_OBJECT
public:
    enum Status { Inactive = 0, Started = 1, Stopped = 2 };
    enum Mode { Runaway = 0, Stopwatch = 1 };

    // Milliseconds of a monotonic clock.
    using Clock = std::function<qint64()>;

    VoteTimer(unsigned int duration, unsigned int crement);
    ~VoteTimer() override;

    void setSettings(TallomirSettings *settings) { this->settings = settings; }
    // Tests replace the clock; an empty one restores the steady clock.
    void setClock(Clock clock);

    int getTime() const;
    QString getTimeString() const;
    void rescheduleTimer(int change);
    bool isCountdownStopped() const { return mode == Stopwatch && status == Stopped; }
    int isCountdown() const { return int(mode); }

    Status getStatus() const { return status; }
    Mode getMode() const { return mode; }
    unsigned int getDurationOnInit() const { return durationOnInit; }
    unsigned int getWishedDuration() const { return wishedDuration; }
    int getActualDuration() const { return actualDuration; }
    QDateTime getStartedOn() const { return startedOn; }
    QDateTime getStoppedOn() const { return stoppedOn; }
    // The running count-down's single-shot timer; null when none runs.
    const QTimer *getCountdownTimer() const { return countdownTimer; }

signals:
    void started();
    void stopped();

public slots:
    void start();
    void stop();
    void add(uint _crement);
    void add();
    void sub(uint _crement);
    void sub();
    void inspect(QString _str);
    void retrieveSettings();
    void retrieveSppDuration(int seconds);
    void retrieveSppNoTimeLimit();
    void retrieveDemographicsDuration(int seconds);
    void internalStop();

private:
    qint64 elapsedMs() const;
    void setDurations(unsigned int seconds);
    void loadFromSettings();
    void releaseCountdownTimer();

    unsigned int durationOnInit = 0;
    unsigned int wishedDuration = 0;
    unsigned int crement = 0;
    Status status = Inactive;
    Mode mode = Runaway;
    QTimer *countdownTimer = nullptr;
    Clock clock;
    qint64 startMs = 0;
    QDateTime startedOn;
    QDateTime stoppedOn;
    int actualDuration = 0;
    bool sppDurationInEffect = false;
    bool demographicsDurationInEffect = false;
    TallomirSettings *settings = nullptr;
};
