#include "control/lcdscreenmessage.h"

#include "control/controller.h"
#include "core/asciifold.h"
#include "core/tmq7logging.h"
#include "model/ivotesession.h"
#include "model/ivotesessionstack.h"
#include "model/totalanswers.h"
#include "sessionfiles/votetimer.h"
#include "settings/tallomirsettings.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// count * 100 / total to the nearest integer, halves upward, in single precision.
int percentOf(int count, int total)
{
    // Callers make sure that total is not 0. 1 of 8 gives 12.5 and so 13.
    const float value = static_cast<float>(count) * 100.0f / static_cast<float>(total);
    return static_cast<int>(std::floor(value + 0.5f));
}

// A period setting of 0 would divide by zero; it counts as 1.
quint32 period(unsigned int value)
{
    return value == 0 ? 1u : value;
}

} // namespace

LCDScreenMessage::LCDScreenMessage(TallomirSettings *settings, Controller *controller, IVoteSessionStack *stack,
                                   VoteTimer *voteTimer)
    : QObject(nullptr),
      settings(settings),
      controller(controller),
      stack(stack),
      voteTimer(voteTimer),
      updateTimer(new QTimer(nullptr)),
      idleTimeText(QStringLiteral("--:--"))
{
    connect(updateTimer, &QTimer::timeout, this, &LCDScreenMessage::callback);
}

LCDScreenMessage::~LCDScreenMessage()
{
    delete updateTimer;
}

void LCDScreenMessage::start()
{
    updateTimer->start(1000);
}

void LCDScreenMessage::stop()
{
    updateTimer->stop();
}

bool LCDScreenMessage::isActive() const
{
    return updateTimer->isActive();
}

void LCDScreenMessage::callback()
{
    if (!stack || !stack->hasCurrentSession())
        return;
    IVoteSession *poll = stack->getCurrentSession();
    const IVoteConstants::VoteMode mode = poll->getVoteMode();
    // The first callback after a poll stops still finds wasRunning set and builds one last frame,
    // with the idle text in place of the time; the next one resets the counters.
    running = poll->getStatus() == Running;
    if (!running && !wasRunning) {
        wasRunning = false;
        counter = 0;
        tick = 0;
        return;
    }
    wasRunning = running;

    bool sendLine2 = true;
    if (mode == IVoteConstants::Numeric)
        sendLine2 = tick % period(settings ? settings->getBaseNum2() : 1) == 0;
    else if (mode == IVoteConstants::ShortAnswer || mode == IVoteConstants::SelfPaced ||
             mode == IVoteConstants::LongAnswer)
        sendLine2 = tick % period(settings ? settings->getBaseAlpha2() : 1) == 0;

    QString line1 = running && voteTimer ? voteTimer->getTimeString() : idleTimeText;
    QString line2;
    if (mode == IVoteConstants::MultipleChoice)
        callbackMC(line1, line2);
    else if (mode == IVoteConstants::SelfPaced)
        callbackQUIZ(line1, line2, mode, sendLine2);
    else
        callbackNUAN(line1, line2, mode, sendLine2);

    TotalAnswers *tally = poll->getTotalAnswers();
    const int shown = tally ? tally->getNumberOfAnswersShown() : 0;
    const int width = std::max(0, 15 - line1.length());
    line1 += QLatin1Char(' ') + QStringLiteral("%1").arg(shown, width);

    // The display shows ASCII only: accented letters of a translation or an
    // answer would come out as '?'.
    if (controller) {
        controller->printToScreen(tallomir::foldToAscii(line1), 1);
        if (sendLine2)
            controller->printToScreen(tallomir::foldToAscii(line2), 2);
    }
    ++tick;
}

void LCDScreenMessage::callbackMC(QString &line1, QString &line2)
{
    // Counted before the test below, so with a period of 3 the switch falls on frames 1, 4 and 7.
    ++counter;
    IVoteSession *poll = stack->getCurrentSession();
    TotalAnswers *tally = poll ? poll->getTotalAnswers() : nullptr;
    const VoteSummary summary = tally ? tally->getVoteSummary(nullptr) : VoteSummary();
    const int total = tally ? tally->getNumberOfAnswersShown() : 0;
    const int answers = tally ? tally->getNumberOfAnswers() : 0;

    // 0 fixes numbers, 1 fixes percentages and 2 alternates; another value leaves showNumbers as
    // it was. Without settings 0 applies, so the last branch may use the pointer.
    const unsigned int baseMc = settings ? settings->getBaseMc() : 0;
    if (baseMc == 0)
        showNumbers = true;
    else if (baseMc == 1)
        showNumbers = false;
    else if (baseMc == 2 && (counter - 1) % period(settings->getBaseMultiple()) == 0)
        showNumbers = !showNumbers;

    line1 += showNumbers ? QStringLiteral(" NUM ") : QStringLiteral(" PCT ");
    for (auto it = summary.cbegin(); it != summary.cend(); ++it) {
        const int count = it.value();
        if (showNumbers) {
            // An answer takes three columns. 100 would fill them and run into its neighbour, so
            // counts from 100 up show as +99.
            line2 += count > 99 ? QStringLiteral("+99") : QStringLiteral("%1").arg(count, 3);
        } else if (answers != 0 && total != 0) {
            const int p = percentOf(count, total);
            // 100 gets a fourth column to keep a space before it; with four other answers at 0 the
            // line has 4 * 3 + 4 = 16 columns.
            line2 += QStringLiteral("%1").arg(p, p == 100 ? 4 : 3);
        } else {
            line2 += QStringLiteral("%1").arg(0, 3);
        }
    }
    TMQ7_DEBUG() << "LCDScreenMessage MC: total" << total << "answers" << summary.size() << line2;
}

void LCDScreenMessage::callbackQUIZ(QString &line1, QString &line2, IVoteConstants::VoteMode mode, bool sendLine2)
{
    Q_UNUSED(line1)
    Q_UNUSED(mode)
    if (!sendLine2)
        return;
    IVoteSession *poll = stack->getCurrentSession();
    TotalAnswers *tally = poll ? poll->getTotalAnswers() : nullptr;
    line2 = tr("Avg Compl: %1").arg(tally ? tally->getSppProgressText() : QString());
    TMQ7_DEBUG() << "LCDScreenMessage QUIZ:" << line2;
}

void LCDScreenMessage::callbackNUAN(QString &line1, QString &line2, IVoteConstants::VoteMode mode, bool sendLine2)
{
    Q_UNUSED(line1)
    if (!sendLine2)
        return;
    const bool numeric = mode == IVoteConstants::Numeric;
    const bool percentages = settings ? (numeric ? settings->getBaseNum() : settings->getBaseAlpha()) : false;
    const int rotation = settings ? int(numeric ? settings->getBaseNum1() : settings->getBaseAlpha1()) : 1;

    IVoteSession *poll = stack->getCurrentSession();
    TotalAnswers *tally = poll ? poll->getTotalAnswers() : nullptr;
    const VoteSummary summary = tally ? tally->getVoteSummary(nullptr) : VoteSummary();
    const int total = tally ? tally->getNumberOfAnswersShown() : 0;
    SummaryFlat flat;
    if (total >= 1)
        orderVoteSummary(summary, flat);
    // A positive total with an empty summary has nothing to rotate through.
    if (total < 1 || flat.isEmpty()) {
        line2 = tr("No votes");
        return;
    }
    const int m = flat.size();
    const int limit = std::max(1, std::min(rotation, m));
    // flat is sorted upward, so m - 1 - i counts down from the most frequent answer. With 5
    // answers and a rotation of 3, i runs 0, 1, 2, 0 and the indexes are 4, 3, 2, 4.
    const int i = static_cast<int>(counter % static_cast<quint32>(limit));
    const QPair<int, QString> &shownPair = flat.at(m - 1 - i);

    // arg() fills the lowest marker, %1, and leaves %2 for the answer text below.
    QString text = percentages ? tr("%2 %1%").arg(percentOf(shownPair.first, total)) : tr("%2 %1").arg(shownPair.first);
    const int w = std::max(0, 18 - text.length());
    const int at = text.indexOf(QStringLiteral("%2"));
    // Folded before the cut, so a letter spelled in two (ß) keeps the width.
    if (at >= 0)
        text.replace(at, 2, tallomir::foldToAscii(shownPair.second).left(w).leftJustified(w, QLatin1Char(' ')));
    line2 = text;
    counter = static_cast<quint32>(i + 1);
    TMQ7_DEBUG() << "LCDScreenMessage NUAN: total" << total << "answers" << m << line2;
}

// Appends to flat, so the caller passes it empty. A:2, B:2, C:5 become (2,A), (2,B), (5,C); read
// from the end, ties show the later text first.
void LCDScreenMessage::orderVoteSummary(const VoteSummary &summary, SummaryFlat &flat)
{
    for (auto it = summary.cbegin(); it != summary.cend(); ++it)
        flat.append(qMakePair(it.value(), it.key()));
    std::stable_sort(flat.begin(), flat.end(), [](const QPair<int, QString> &a, const QPair<int, QString> &b) {
        return a.first < b.first || (a.first == b.first && a.second < b.second);
    });
    TMQ7_DEBUG() << "LCDScreenMessage order:" << flat.size() << "answers";
}
