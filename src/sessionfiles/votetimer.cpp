/*
 * Keeps one poll clock that counts down from a set duration or, when that duration is zero, counts
 * up without limit. start() notes a clock reading in startMs, and the time on show is worked out
 * from that reading instead of being counted in ticks. A count-down also runs a single-shot
 * QTimer, whose time-out goes through internalStop() to the stopped() signal. Two flags record
 * whether a substitute duration stands in for the one from the settings.
 */
#include "sessionfiles/votetimer.h"

#include "core/tmq7logging.h"
#include "settings/tallomirsettings.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {
qint64 steadyMs()
{
    // The static initialisers start the timer once, on the first call, so readings count from that
    // moment and only the difference between two of them has meaning.
    static QElapsedTimer timer;
    static const bool startedOnce = (timer.start(), true);
    Q_UNUSED(startedOnce)
    return timer.elapsed();
}
} // namespace

VoteTimer::VoteTimer(unsigned int duration, unsigned int crement)
    : QObject(nullptr),
      durationOnInit(duration),
      wishedDuration(duration),
      crement(crement),
      mode(duration != 0 ? Stopwatch : Runaway),
      clock(steadyMs)
{}

VoteTimer::~VoteTimer() = default;

void VoteTimer::setClock(Clock newClock)
{
    // startMs is a reading of the clock in use at start(), so swap clocks only while none is being
    // timed: readings of two clocks give a meaningless difference.
    clock = newClock ? std::move(newClock) : Clock(steadyMs);
}

qint64 VoteTimer::elapsedMs() const
{
    return clock() - startMs;
}

void VoteTimer::releaseCountdownTimer()
{
    if (!countdownTimer)
        return;
    // stop() may run inside this timer's own time-out: delete it later.
    countdownTimer->stop();
    // Once disconnected, the old timer cannot reach internalStop() while it waits for deletion,
    // and the null pointer marks that no count-down runs.
    countdownTimer->disconnect(this);
    countdownTimer->deleteLater();
    countdownTimer = nullptr;
}

void VoteTimer::start()
{
    if (status == Started) {
        TMQ7_DEBUG() << "Trying to start VoteTimer while status is not Inactive";
        return;
    }
    status = Started;
    if (wishedDuration != 0) {
        mode = Stopwatch;
        actualDuration = 0;
        // Seconds added or taken during the last run are dropped here: a duration of 60 raised to
        // 75 by add() starts from 60 again.
        wishedDuration = durationOnInit;
        releaseCountdownTimer();
        countdownTimer = new QTimer(this);
        countdownTimer->setSingleShot(true);
        countdownTimer->setInterval(int(wishedDuration) * 1000);
        connect(countdownTimer, &QTimer::timeout, this, &VoteTimer::internalStop);
        countdownTimer->start();
    } else {
        mode = Runaway;
        actualDuration = 0;
    }
    startedOn = QDateTime::currentDateTime();
    startMs = clock();
    emit started();
}

void VoteTimer::stop()
{
    if (status != Started) {
        qCWarning(tmq7Category) << "Trying to stop VoteTimer while status is not Started";
        return;
    }
    status = Stopped;
    releaseCountdownTimer();
    stoppedOn = QDateTime::currentDateTime();
    // Fractions are cut off, not rounded: stopping after 12900 ms stores 12. A direct call of
    // stop() sends no stopped() signal; internalStop() does that.
    actualDuration = int(elapsedMs() / 1000);
}

void VoteTimer::internalStop()
{
    stop();
    emit stopped();
}

int VoteTimer::getTime() const
{
    switch (mode) {
    case Runaway:
        if (status == Started)
            return int(elapsedMs() / 1000);
        if (status == Stopped)
            return actualDuration;
        qCWarning(tmq7Category) << "runaway but not started not stopped " << wishedDuration;
        return int(wishedDuration);
    case Stopwatch:
        // The fraction goes after the subtraction, so 500 ms into a count-down of 60 the clock
        // already shows 59.
        if (status == Started) {
            // A duration re-read while counting down can leave less than
            // nothing; the clock then shows zero.
            const int left = int(double(int(wishedDuration)) - double(elapsedMs()) / 1000.0);
            return qMax(0, left);
        }
        if (status == Stopped)
            return 0;
        qCWarning(tmq7Category) << "stopwatch but not started not stopped " << wishedDuration;
        return int(wishedDuration);
    }
    qCWarning(tmq7Category) << "VoteTimer::getTime no mode !!";
    return int(wishedDuration);
}

QString VoteTimer::getTimeString() const
{
    const int t = getTime();
    // 75 seconds give 01:15. Minutes do not roll over into hours, so 3600 seconds give 60:00.
    return QStringLiteral("%1:%2").arg(t / 60, 2, 10, QLatin1Char('0')).arg(t % 60, 2, 10, QLatin1Char('0'));
}

void VoteTimer::add(uint _crement)
{
    rescheduleTimer(_crement == 0 ? int(crement) : int(_crement));
}

void VoteTimer::add()
{
    add(0);
}

void VoteTimer::sub(uint _crement)
{
    rescheduleTimer(_crement == 0 ? -int(crement) : -int(_crement));
}

void VoteTimer::sub()
{
    sub(0);
}

void VoteTimer::rescheduleTimer(int change)
{
    TMQ7_DEBUG() << "rescheduling:" << change;
    if (mode != Stopwatch)
        return;
    if (status == Started) {
        const int remaining = int(wishedDuration) - int(elapsedMs() / 1000);
        // A cut is limited to the time left. With a duration of 60, 50 seconds gone and a change
        // of -15, change becomes -10: the timer restarts at 0 and fires from the event loop, and
        // wishedDuration ends at 50, the time used.
        if (change < 0 && remaining <= -change)
            change = -remaining;
        if (countdownTimer)
            countdownTimer->start(qMax(0, remaining + change) * 1000);
    }
    const int n = int(wishedDuration) + change;
    // The duration normally stops at zero; with a demographics duration in effect, a change that
    // would bring it to zero or below is ignored instead.
    if (!demographicsDurationInEffect)
        wishedDuration = unsigned(qMax(0, n));
    else if (n > 0)
        wishedDuration = unsigned(n);
}

void VoteTimer::setDurations(unsigned int seconds)
{
    durationOnInit = seconds;
    wishedDuration = seconds;
    mode = seconds != 0 ? Stopwatch : Runaway;
}

void VoteTimer::loadFromSettings()
{
    if (!settings) {
        TMQ7_DEBUG() << "Warning, settings are not set!";
        return;
    }
    setDurations(settings->getTimer());
    TMQ7_DEBUG() << "Timer settings updated";
}

void VoteTimer::retrieveSettings()
{
    // An Spp duration outranks the settings until -1 arrives or a demographics duration takes
    // over.
    if (sppDurationInEffect)
        return;
    loadFromSettings();
}

void VoteTimer::retrieveSppDuration(int seconds)
{
    demographicsDurationInEffect = false;
    // -1 ends the substitute and goes back to the settings; other negative values become 0, which
    // means no time limit.
    if (seconds == -1) {
        sppDurationInEffect = false;
        loadFromSettings();
        return;
    }
    sppDurationInEffect = true;
    setDurations(unsigned(qMax(0, seconds)));
    TMQ7_DEBUG() << "Spp duration updated";
}

void VoteTimer::retrieveSppNoTimeLimit()
{
    sppDurationInEffect = true;
    demographicsDurationInEffect = false;
    setDurations(0);
    TMQ7_DEBUG() << "Spp duration updated";
}

void VoteTimer::retrieveDemographicsDuration(int seconds)
{
    sppDurationInEffect = false;
    if (seconds == -1) {
        demographicsDurationInEffect = false;
        loadFromSettings();
        return;
    }
    demographicsDurationInEffect = true;
    setDurations(unsigned(qMax(0, seconds)));
    TMQ7_DEBUG() << "Demographics duration updated";
}

void VoteTimer::inspect(QString _str)
{
    const double elapsed = status == Inactive ? 0.0 : double(elapsedMs()) / 1000.0;
    TMQ7_DEBUG() << "VoteTimer inspect ---------------------";
    TMQ7_DEBUG() << "Function : " << _str;
    TMQ7_DEBUG() << "Duration on init " << durationOnInit;
    TMQ7_DEBUG() << "Whished Duration " << wishedDuration;
    TMQ7_DEBUG() << "Crement " << crement;
    TMQ7_DEBUG() << "timer status " << status;
    TMQ7_DEBUG() << "timer mode " << mode;
    TMQ7_DEBUG() << "start time " << startMs;
    TMQ7_DEBUG() << "started on " << startedOn;
    TMQ7_DEBUG() << "stopped on " << stoppedOn;
    TMQ7_DEBUG() << "actual duration " << actualDuration;
    TMQ7_DEBUG() << "seconds elapsed since start" << elapsed;
    TMQ7_DEBUG() << "remaining seconds" << double(wishedDuration) - elapsed;
}
