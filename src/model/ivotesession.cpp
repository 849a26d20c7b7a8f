/*
 * Carries a poll through its states and keeps the votes it received. Status changes stamp the
 * start and stop times and raise the events; durations and time texts are derived from those
 * stamps. Valid votes of all remotes share one history list, where each entry links by index to
 * the same remote's previous one. The newest index per remote sits in a hash while votes arrive
 * and moves to a sorted vector when releaseSpareRoom() runs. The arrival-ordered vote list owns
 * the elements; the maps and the history only point to them.
 */
#include "model/ivotesession.h"

#include "core/tmq7logging.h"
#include "model/icoursesettings.h"
#include "model/ivoteevents.h"

#include <QDateTime>

#include <algorithm>
#include <cstdio>

IVoteSessionMutators::IVoteSessionMutators(VoteSessionID id, IVoteConstants::VoteMode mode, int quizQuestionCount,
                                           int quizId, ISppProgress *sppProgress)
    : voteSessionID(id), voteMode(mode), quizQuestionCount(quizQuestionCount), quizId(quizId), sppProgress(sppProgress)
{}

// Plain store without times or events; IVoteSession overrides it to add both.
void IVoteSessionMutators::setStatus(int newStatus)
{
    status.store(newStatus);
}

int IVoteSessionMutators::getStatus() const
{
    return status.load();
}

bool IVoteSessionMutators::isFinished() const
{
    // A poll that is Stopping doesn't count as finished yet.
    return status.load() == Finished;
}

void IVoteSessionMutators::aVoteIsLostSlot()
{
    // The flag latches: no method here sets it back to false.
    voteLost.store(true);
}

void IVoteSessionMutators::aReportIsLostSlot()
{
    reportLost.store(true);
}

IVoteConstants::VoteMode IVoteSessionMutators::getVoteMode() const
{
    return voteMode;
}

int IVoteSessionMutators::getQuizQuestionCount() const
{
    return quizQuestionCount;
}

int IVoteSessionMutators::getQuizId() const
{
    return quizId;
}

VoteSessionID IVoteSessionMutators::getVoteSessionID() const
{
    return voteSessionID;
}

IVoteSession::IVoteSession(VoteSessionID id, IVoteConstants::VoteMode mode, bool anonymous, bool demographics,
                           int questionNumber, IVoteEvents *voteEvents, ICourseSettings *settings,
                           IVoteSessionStack *stack, int quizQuestionCount, int quizId, ISppProgress *sppProgress)
    : IVoteSessionMutators(id, mode, quizQuestionCount, quizId, sppProgress),
      stack(stack),
      voteEvents(voteEvents),
      settings(settings),
      anonymous(anonymous),
      demographics(demographics),
      questionNumber(questionNumber)
{
    const bool numeric = mode == IVoteConstants::Numeric;
    // The setting matters for numeric polls only. Other modes, and a numeric poll without
    // settings, start categorized.
    categorized.store(numeric ? (settings ? settings->getResultsNum() : true) : true);
}

IVoteSession::~IVoteSession()
{
    TMQ7_DEBUG() << "called IVoteSession destructor";
    std::lock_guard<std::mutex> lock(m_pollMutex);
    // Elements are deleted through the owning list alone. The maps and the history hold the same
    // pointers, so deleting through them as well would free an element twice.
    votes.forEach([](IVoteElement *element) { delete element; });
    votes.clear();
    validVotes.clear();
    validQuizVotes.clear();
    invalidVotes.clear();
    invalidQuizVotes.clear();
    historyHeads.clear();
    settledHeads.clear();
    historyVotes.clear();
}

void IVoteSession::setStatus(int newStatus)
{
    // The status is stored before the event goes out, so a listener that asks for it sees the new
    // value.
    status.store(newStatus);
    const VoteTime now = VoteTime::now();
    switch (newStatus) {
    case Running:
        // Stamped before voteStarted(), so a listener can already read the start time. Entering
        // Running again restarts the clock.
        startTime = now;
        if (voteEvents)
            voteEvents->voteStarted();
        break;
    case Stopping:
        stopTime = now;
        if (voteEvents)
            voteEvents->voteStopping();
        break;
    case Finished:
        // Leaves the stop time alone: it is taken on Stopping, and a poll that skips that state
        // ends without one.
        if (voteEvents)
            voteEvents->voteStopped();
        break;
    default:
        break;
    }
}

void IVoteSession::aVoteIsLostSlot()
{
    voteLost.store(true);
    TMQ7_DEBUG() << "Vote loss!!!";
    std::fputs("Vote loss!!!", stdout);
    std::fputs("Vote loss!!!", stderr);
}

void IVoteSession::aReportIsLostSlot()
{
    reportLost.store(true);
    TMQ7_DEBUG() << "Report loss!!!";
    std::fputs("Report loss!!!", stdout);
    std::fputs("Report loss!!!", stderr);
    writeErrorLog(QtFatalMsg, QStringLiteral("IVoteSession::aReportIsLostSlot(): Report loss at %1 !!!")
                                  .arg(QDateTime::currentDateTime().toString(Qt::TextDate)));
}

void IVoteSession::setBaseSessionID(const BaseSessionID &id, const BaseIdx &baseIdx)
{
    // A second ID for the same source index replaces the first.
    baseSessionIDs.insert(baseIdx, toQString(id));
}

BaseSessionID IVoteSession::getBaseSessionID(const BaseIdx &baseIdx) const
{
    // IDs are stored once, as QString, and converted back to UTF-8 here.
    return toStdString(getQBaseSessionID(baseIdx));
}

void IVoteSession::setBaseQuestionNumber(const BaseQuestionNumber &number, const BaseIdx &baseIdx)
{
    baseQuestionNumbers.insert(baseIdx, number);
}

BaseQuestionNumber IVoteSession::getBaseQuestionNumber(const BaseIdx &baseIdx) const
{
    const auto it = baseQuestionNumbers.constFind(baseIdx);
    if (it == baseQuestionNumbers.constEnd()) {
        TMQ7_DEBUG() << "IVoteSession::getBaseQuestionNumber no such baseIdx" << baseIdx;
        // Same value as for a source that has no number stored, so callers need no separate check.
        return -1;
    }
    return it.value();
}

void IVoteSession::setQBaseSessionID(const QBaseSessionID &id, const BaseIdx &baseIdx)
{
    baseSessionIDs.insert(baseIdx, id);
}

QBaseSessionID IVoteSession::getQBaseSessionID(const BaseIdx &baseIdx) const
{
    const auto it = baseSessionIDs.constFind(baseIdx);
    if (it == baseSessionIDs.constEnd()) {
        TMQ7_DEBUG() << "IVoteSession::getQBaseSessionID no such baseIdx" << baseIdx;
        return QString(QLatin1String(""));
    }
    return it.value();
}

void IVoteSession::setUuid(const QUuid &newUuid)
{
    uuid = newUuid;
}

QUuid IVoteSession::getUuid() const
{
    return uuid;
}

VoteTime IVoteSession::getStartTime() const
{
    return startTime;
}

VoteTime IVoteSession::getStopTime() const
{
    return stopTime;
}

QString IVoteSession::getStartTimeText() const
{
    if (startTime.isSpecial())
        return QString();
    return toQTime(startTime).toString(QStringLiteral("hh:mm:ss"));
}

QString IVoteSession::getStopTimeText() const
{
    if (stopTime.isSpecial())
        return QString();
    return toQTime(stopTime).toString(QStringLiteral("hh:mm:ss"));
}

QDateTime IVoteSession::getStartDateTime() const
{
    return toQDateTime(startTime);
}

QDateTime IVoteSession::getStopDateTime() const
{
    return toQDateTime(stopTime);
}

QTime IVoteSession::getStartQTime() const
{
    return toQTime(startTime);
}

QTime IVoteSession::getStopQTime() const
{
    return toQTime(stopTime);
}

QDateTime IVoteSession::toQDateTime(const VoteTime &time) const
{
    return time.toLocalDateTimeWholeSeconds();
}

QTime IVoteSession::toQTime(const VoteTime &time) const
{
    return time.toLocalTimeWholeSeconds();
}

// Counts up to the present while running and up to the stop time afterwards; 0 before the start.
// Both ends are cut to whole seconds first, so the result matches the displayed times:
// 10:00:00.900 to 10:00:02.100 gives 2, not 1.
int IVoteSession::getDuration() const
{
    const int s = status.load();
    QDateTime from;
    QDateTime to;
    if (s == Running) {
        from = getStartDateTime();
        to = VoteTime::now().toLocalDateTimeWholeSeconds();
    } else if (s == Stopping || s == Finished) {
        from = getStartDateTime();
        to = getStopDateTime();
    } else {
        return 0;
    }
    // A poll finished without a stop time (resumption) or never started has no duration.
    if (!from.isValid() || !to.isValid())
        return 0;
    const qint64 ms = to.toMSecsSinceEpoch() - from.toMSecsSinceEpoch();
    return static_cast<int>(ms / 1000);
}

QString IVoteSession::getDurationText() const
{
    // Adds the seconds to midnight to reuse the time formatting: 75 becomes "01:15".
    return QTime(0, 0, 0).addSecs(getDuration()).toString(QStringLiteral("mm:ss"));
}

bool IVoteSession::isAnonymous() const
{
    return anonymous;
}

bool IVoteSession::isDemographics() const
{
    return demographics;
}

int IVoteSession::getQuestionNumber() const
{
    return questionNumber;
}

bool IVoteSession::isRegisteredRemote(QClickerID) const
{
    // Default for polls that know no registrations; a derived class can override it.
    return false;
}

void IVoteSession::setText(const QString &newText)
{
    text = newText;
}

QString IVoteSession::getText() const
{
    return text;
}

QMap<QClickerID, IVoteElement *> IVoteSession::getValidVotes() const
{
    std::lock_guard<std::mutex> lock(m_pollMutex);
    // The copy shares its data with the member until one of them changes, so the lock is held only
    // briefly and later votes don't alter the caller's map.
    return validVotes;
}

QMap<QClickerID, IVoteElement *> IVoteSession::getValidQuizVotes(int question) const
{
    std::lock_guard<std::mutex> lock(m_pollMutex);
    // value() yields an empty map for a question without votes and, unlike operator[], adds no
    // entry.
    return validQuizVotes.value(question);
}

QMap<QClickerID, IVoteElement *> IVoteSession::getInvalidVotes() const
{
    std::lock_guard<std::mutex> lock(m_pollMutex);
    return invalidVotes;
}

QMap<QClickerID, IVoteElement *> IVoteSession::getInvalidQuizVotes(int question) const
{
    std::lock_guard<std::mutex> lock(m_pollMutex);
    return invalidQuizVotes.value(question);
}

QList<IVoteElement *> IVoteSession::getVoteHistory(const QClickerID &clickerID) const
{
    std::lock_guard<std::mutex> lock(m_pollMutex);
    QList<IVoteElement *> history;
    // Follows the links from the newest entry down to -1. With votes from A, B, A at indexes 0, 1,
    // 2, A's head is 2 and the walk visits 2, then 0.
    for (int i = historyHead(clickerID); i >= 0; i = historyVotes[std::size_t(i)].previous)
        history.append(historyVotes[std::size_t(i)].element);
    return history;
}

namespace {
// Compares an entry with a bare ID, so lower_bound needs no temporary pair.
bool idBefore(const std::pair<QClickerID, int> &entry, const QClickerID &id)
{
    return entry.first < id;
}
} // namespace

// The caller holds the poll mutex. An ID is in the hash or in the sorted vector, never in both, so
// the first match is the right one.
int IVoteSession::historyHead(const QClickerID &clickerID) const
{
    const auto head = historyHeads.constFind(clickerID);
    if (head != historyHeads.constEnd())
        return head.value();
    const auto settled = std::lower_bound(settledHeads.begin(), settledHeads.end(), clickerID, idBefore);
    // lower_bound gives the first ID not less than the wanted one, which may be another remote's;
    // hence the equality check.
    return settled != settledHeads.end() && settled->first == clickerID ? settled->second : -1;
}

void IVoteSession::addToHistory(IVoteElement *element, const QClickerID &clickerID)
{
    // Links are indexes rather than pointers, so they survive the list growing or being shrunk.
    const int newest = int(historyVotes.size());
    // The vector is searched first: a remote already settled must keep its head there, or a second
    // head in the hash would hide its older votes.
    const auto settled = std::lower_bound(settledHeads.begin(), settledHeads.end(), clickerID, idBefore);
    if (settled != settledHeads.end() && settled->first == clickerID) {
        historyVotes.push_back(HistoryEntry{element, settled->second});
        settled->second = newest;
        return;
    }
    auto head = historyHeads.find(clickerID);
    // -1 marks the end of the chain, so a remote's first entry gets no predecessor.
    if (head == historyHeads.end())
        head = historyHeads.insert(clickerID, -1);
    historyVotes.push_back(HistoryEntry{element, head.value()});
    // The head moves only after the entry is stored; it must never point past the end of the list.
    head.value() = newest;
}

void IVoteSession::releaseSpareRoom()
{
    std::lock_guard<std::mutex> lock(m_pollMutex);
    // The newest entries move from the hash to a sorted vector: one small
    // entry per remote instead of a node.
    if (!historyHeads.isEmpty()) {
        settledHeads.reserve(settledHeads.size() + std::size_t(historyHeads.size()));
        for (auto it = historyHeads.cbegin(); it != historyHeads.cend(); ++it)
            settledHeads.emplace_back(it.key(), it.value());
        // Both lookups are binary searches and need this order. It has to be redone after each
        // merge, since the hash delivers its IDs unsorted.
        std::sort(
            settledHeads.begin(), settledHeads.end(),
            [](const std::pair<QClickerID, int> &a, const std::pair<QClickerID, int> &b) { return a.first < b.first; });
        // The moved heads must leave the hash: historyHead() looks there first and would keep
        // returning an outdated index once addToHistory() advanced the settled one.
        historyHeads = QHash<QClickerID, int>();
    }
    settledHeads.shrink_to_fit();
    historyVotes.shrink_to_fit();
    votes.shrink_to_fit();
}

QList<IVoteElement *> IVoteSession::getVotes() const
{
    std::lock_guard<std::mutex> lock(m_pollMutex);
    QList<IVoteElement *> all;
    all.reserve(int(votes.size()));
    // Appends in arrival order and includes every vote in the list, whether the poll found it
    // valid or not.
    votes.forEach([&all](IVoteElement *element) { all.append(element); });
    return all;
}

int IVoteSession::getVoteCount() const
{
    std::lock_guard<std::mutex> lock(m_pollMutex);
    return int(votes.size());
}
