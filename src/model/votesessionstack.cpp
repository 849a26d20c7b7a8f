/*
 * Owns the polls of a session, keyed by rising IDs, and tracks which one is current. Roll-call and
 * remote-capture sessions sit beside them in a single special slot and never enter the poll map,
 * so going back and forth moves among polls only. The stack also keeps answer counters that run
 * across polls, the registered remotes read from the course's file, and the session UUID. Polls
 * report correct answers and usage back to the stack, and waitUnusage blocks until that usage has
 * ended. Remotes are guarded by a shared mutex, the usage count and UUID by usageMutex.
 */
#include "model/votesessionstack.h"

#include "core/besideevents.h"
#include "core/csvtext.h"
#include "core/fatalexit.h"
#include "core/servicewaitbound.h"
#include "core/textfiles.h"
#include "core/tmq7logging.h"
#include "model/icoursesettings.h"
#include "model/ispecialsessionfactory.h"
#include "model/ivotesessionstackprocess.h"
#include "model/totalanswers.h"
#include "model/votesession.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

RemoteIDWatcher::RemoteIDWatcher(IVoteSessionStack *stack, QObject *parent) : QObject(parent), m_stack(stack)
{
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &RemoteIDWatcher::notifyFileChanged);
}

void RemoteIDWatcher::notifyFileChanged(const QString &)
{
    if (m_stack)
        m_stack->loadRegisteredRemotes();
}

VoteSessionStack::VoteSessionStack(IVoteEvents *voteEvents, ICourseSettings *settings,
                                   ISpecialSessionFactory *specialSessions)
    : voteEvents(voteEvents), settings(settings), specialSessions(specialSessions)
{
    // Created without a parent, so the destructor has to delete it.
    remoteIDWatcher = new RemoteIDWatcher(this, nullptr);
}

VoteSessionStack::~VoteSessionStack()
{
    // The watcher goes first because its notification calls back into this stack.
    delete remoteIDWatcher;
    remoteIDWatcher = nullptr;
    reInit();
}

void VoteSessionStack::setStackProcess(IVoteSessionStackProcess *process)
{
    stackProcess = process;
}

void VoteSessionStack::reInit()
{
    TMQ7_DEBUG() << "Session stack going to be cleaned";
    // Cleared before any session is deleted, so the current pointer never names a deleted one.
    currentSession = nullptr;
    delete specialSession;
    specialSession = nullptr;
    remoteVoteCount.clear();
    rawAnswerCount.clear();
    countedAnswerCount.clear();
    // The map is copied and emptied before the polls are deleted, so a lookup made during their
    // destruction finds none of them.
    const QMap<VoteSessionID, IVoteSession *> polls = voteSessions;
    voteSessions.clear();
    for (IVoteSession *poll : polls)
        delete poll;
    std::unique_lock<std::shared_mutex> lock(registeredRemotesLock);
    registeredRemotes.clear();
    registeredRemoteIds.clear();
    registeredRemoteIdsChanged();
}

// The file is parsed into local containers and swapped in at the end, so readers are held up only
// for the swap. Without a course or a readable file the containers stay empty, and the swap then
// clears the registrations.
void VoteSessionStack::loadRegisteredRemotes()
{
    QMap<QString, QString> loaded;
    TMQ7_DEBUG() << "loadRegisteredRemotes()";
    const QString course = settings ? settings->getCurrentCoursePath() : QString();
    const QString path = course + QStringLiteral("/SessionData/RemoteID.csv");
    QString text;
    // Without a course there is no file (never a "/SessionData" at the root).
    if (!course.isEmpty() && tallomir::readTextFile(path, &text)) {
        // Matches a whole line such as "#1A2B3C4D","S17", which registers 1A2B3C4D with the value
        // S17. An ID with lower-case letters or fewer than 8 characters is skipped, as is an empty
        // second cell.
        static const QRegularExpression pattern(
            QRegularExpression::anchoredPattern(QStringLiteral("\"#[-0-9A-F]{8,36}\",\".+\"")));
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (QString line : lines) {
            // Lines ending in CR LF keep the CR after the split, and the anchored pattern would
            // then refuse them.
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            TMQ7_DEBUG() << line;
            if (!pattern.match(line).hasMatch())
                continue;
            TMQ7_DEBUG() << "Matched RemoteID!";
            // Quoted cells with doubled quotes read back whole; plain lines
            // give the same cells as splitting at the commas.
            const QStringList cells = tallomir::parseCsvLine(line);
            if (cells.size() < 2)
                continue;
            // The leading # is not part of the key. If an ID occurs twice, the later line wins.
            QString id = cells.at(0);
            if (id.startsWith(QLatin1Char('#')))
                id.remove(0, 1);
            // The whole ID is the key: web and cloud IDs match their registrations.
            loaded.insert(id, cells.at(1));
        }
    }
    QSet<QString> ids;
    ids.reserve(loaded.size());
    for (auto it = loaded.cbegin(); it != loaded.cend(); ++it)
        ids.insert(it.key());
    // The lock is declared after loaded and ids, so it is released first and the old contents they
    // now hold are freed outside it.
    std::unique_lock<std::shared_mutex> lock(registeredRemotesLock);
    registeredRemotes.swap(loaded);
    registeredRemoteIds.swap(ids);
    registeredRemoteIdsChanged();
}

void VoteSessionStack::reloadRegisteredRemotes()
{
    loadRegisteredRemotes();
}

// IDs follow the highest one in the map: after polls 1 to 3 the next is 4. The first poll gets 1,
// which leaves 0 free to mean no poll.
VoteSessionID VoteSessionStack::newId()
{
    const VoteSessionID id = getLastVoteSessionID() + 1;
    if (voteSessions.contains(id)) {
        const QString message =
            QStringLiteral("Trying to create an IVoteSession with an existing ID, getLastVoteSessionID()");
        TMQ7_DEBUG() << message;
        writeErrorLog(QtFatalMsg, QStringLiteral("VoteSessionStack::newVoteSession(): ") + message);
        tallomir::fatalExit(-1);
    }
    return id;
}

VoteSessionID VoteSessionStack::newVoteSession(IVoteConstants::VoteMode mode, bool anonymous, bool demographics,
                                               unsigned int questionNumber)
{
    sppSession = false;
    const VoteSessionID id = newId();
    int number = int(questionNumber);
    if (!demographics) {
        // Worked out before the new poll enters the map, so the search sees earlier polls only.
        // After question 3 and a demographics poll, the next question is 4; a demographics poll
        // keeps the number it was given and stays out of questionIndex.
        number = int(getLastQuestionNumber()) + 1;
        questionIndex.insert(number, id);
    }
    IVoteSession *poll =
        new VoteSession(id, mode, anonymous, demographics, number, voteEvents, settings, this, 0, 0, nullptr);
    voteSessions.insert(id, poll);
    if (mode == IVoteConstants::MultipleChoice) {
        TMQ7_DEBUG() << "Multiple choice session";
        // Each letter starts at 0, so one that nobody chose still has an entry. insert() replaces
        // a count left from an earlier poll.
        for (const char *letter : {"A", "B", "C", "D", "E"})
            rawAnswerCount.insert(QString::fromLatin1(letter), 0);
    }
    currentSession = poll;
    return id;
}

VoteSessionID VoteSessionStack::newVoteSession(IVoteConstants::VoteMode mode, bool anonymous, int precision,
                                               bool demographics, unsigned int questionNumber)
{
    sppSession = false;
    const VoteSessionID id = newVoteSession(mode, anonymous, demographics, questionNumber);
    // The call above has made the new poll current, so the precision reaches that poll.
    if (currentSession)
        currentSession->setPrecision(precision);
    return id;
}

VoteSessionID VoteSessionStack::newSppVoteSession(IVoteConstants::VoteMode mode, bool anonymous,
                                                  int newQuizQuestionCount, int newQuizId, ISppProgress *sppProgress)
{
    sppSession = true;
    const VoteSessionID id = newId();
    quizQuestionCount = newQuizQuestionCount;
    quizId = newQuizId;
    // A self-paced poll carries question number 0 and gets no entry in questionIndex, as its
    // questions live inside the quiz.
    IVoteSession *poll = new VoteSession(id, mode, anonymous, false, 0, voteEvents, settings, this,
                                         newQuizQuestionCount, newQuizId, sppProgress);
    voteSessions.insert(id, poll);
    currentSession = poll;
    return id;
}

void VoteSessionStack::newRollCallSession()
{
    sppSession = false;
    if (!specialSessions) {
        TMQ7_DEBUG() << "newRollCallSession: no roll-call sessions available";
        return;
    }
    // The new session is made before the old one is deleted, and currentSession is set straight
    // afterwards because it may have named the old one.
    IVoteSession *session = specialSessions->newRollCallSession(voteEvents);
    delete specialSession; // a session still current from an earlier call
    specialSession = session;
    currentSession = session;
}

void VoteSessionStack::newCaptureBaseCodeSession()
{
    sppSession = false;
    if (!specialSessions) {
        TMQ7_DEBUG() << "newCaptureBaseCodeSession: no remote-capture sessions available";
        return;
    }
    IVoteSession *session = specialSessions->newCaptureBaseCodeSession(voteEvents);
    // Roll call and capture share this slot, so starting either one ends whichever was there.
    delete specialSession;
    specialSession = session;
    currentSession = session;
}

void VoteSessionStack::endSpecialSession()
{
    // The special session goes even when a poll became current meanwhile (the
    // sources deliver to that poll then); a poll belongs to voteSessions and
    // stays current.
    const bool wasCurrent = !currentSession || currentSession == specialSession;
    // wasCurrent has to be settled before this point, since the comparison needs the pointer as it
    // was.
    delete specialSession;
    specialSession = nullptr;
    if (wasCurrent)
        currentSession = voteSessions.value(getLastVoteSessionID(), nullptr);
    loadRegisteredRemotes();
}

void VoteSessionStack::endRollCallSession()
{
    endSpecialSession();
}

void VoteSessionStack::endCaptureBaseCodeSession()
{
    endSpecialSession();
}

// Adds each vote to the caller's map and to the stack's counters. The counters run on from call to
// call until reInit, and out is added to, not cleared, so it shows these votes alone only if it
// came in empty.
void VoteSessionStack::countVotes(const QMap<QClickerID, IVoteElement *> &votes, bool anonymous,
                                  const std::function<QString(const QClickerID &)> &countedAnswer,
                                  QMap<QString, int> &out)
{
    for (auto it = votes.cbegin(); it != votes.cend(); ++it) {
        IVoteElement *element = it.value();
        const QString remote = toQString(element->getClickerID());
        const QString counted = countedAnswer(remote);
        remoteVoteCount[remote] += 1;
        countedAnswerCount[counted] += 1;
        out[counted] += 1;
        // Anonymous polls leave no trace in the raw answer counts.
        if (!anonymous)
            rawAnswerCount[toQString(element->getVoteAnswer())] += 1;
    }
}

void VoteSessionStack::countCurrentAnswers(QMap<QString, int> &out)
{
    countAnswers(currentSession, out);
}

void VoteSessionStack::countAnswers(IVoteSession *poll, QMap<QString, int> &out)
{
    if (!poll)
        return;
    TotalAnswers *tally = poll->getTotalAnswers();
    // Without a tally, votes are counted under an empty answer instead of being skipped.
    countVotes(
        poll->getValidVotes(), poll->isAnonymous(),
        [tally](const QClickerID &id) { return tally ? tally->getAnswer(id) : QString(); }, out);
}

void VoteSessionStack::countSppQuestionAnswers(QMap<QString, int> &out, int question)
{
    // Unlike countAnswers, this starts from an empty result, also when there is no current
    // session.
    out.clear();
    if (!currentSession)
        return;
    TotalAnswers *tally = currentSession->getTotalAnswers();
    countVotes(
        currentSession->getValidQuizVotes(question), currentSession->isAnonymous(),
        [tally, question](const QClickerID &id) {
            return tally ? tally->getAnswerForQuestion(id, question) : QString();
        },
        out);
}

// Moves votes already counted from their previous answer to the current one. The per-remote and
// raw counts stay as they are, so a vote is not counted twice there. If B stands at 1 and C at 2,
// a remote going from B to C removes B and brings C to 3.
void VoteSessionStack::recountAnswers(IVoteSession *session, QMap<QString, int> &out)
{
    if (!session)
        return;
    TotalAnswers *tally = session->getTotalAnswers();
    const QMap<QClickerID, IVoteElement *> votes = session->getValidVotes();
    for (auto it = votes.cbegin(); it != votes.cend(); ++it) {
        const QString remote = toQString(it.value()->getClickerID());
        const QString previous = tally ? tally->getPreviousAnswer(remote) : QString();
        const QString current = tally ? tally->getAnswer(remote) : QString();
        // find() avoids creating an entry for an answer that was never counted. A count of 1 is
        // erased rather than left at 0, so answers nobody holds now do not linger.
        auto counted = countedAnswerCount.find(previous);
        if (counted != countedAnswerCount.end()) {
            if (counted.value() > 1)
                counted.value() -= 1;
            else
                countedAnswerCount.erase(counted);
        }
        countedAnswerCount[current] += 1;
        out[current] += 1;
    }
}

void VoteSessionStack::setCorrectAnswer(VoteSessionID id, const QVoteAnswer &answer)
{
    if (stackProcess)
        stackProcess->addCorrectAnswer(id, answer);
}

void VoteSessionStack::unsetCorrectAnswer(VoteSessionID id, const QVoteAnswer &answer)
{
    if (stackProcess)
        stackProcess->removeCorrectAnswer(id, answer);
}

VoteSessionID VoteSessionStack::getLastVoteSessionID() const
{
    // The map is sorted by ID, so its last key is the highest; 0 stands for no polls.
    return voteSessions.isEmpty() ? 0 : voteSessions.lastKey();
}

unsigned int VoteSessionStack::getLastQuestionNumber() const
{
    // Walks back from the newest poll and stops at the first that is not demographics.
    for (auto it = voteSessions.cend(); it != voteSessions.cbegin();) {
        --it;
        if (!it.value()->isDemographics())
            return unsigned(it.value()->getQuestionNumber());
    }
    return 0;
}

IVoteSession *VoteSessionStack::getVoteSession(const VoteSessionID &id) const
{
    return voteSessions.value(id, nullptr);
}

IVoteSession *VoteSessionStack::getVoteSessionByQuestionNumber(const int &questionNumber) const
{
    // An unknown question number maps to ID 0, which newId never hands out, so the result is null.
    return voteSessions.value(questionIndex.value(questionNumber, 0), nullptr);
}

void VoteSessionStack::resetSessionUuid()
{
    {
        std::lock_guard<std::mutex> lock(usageMutex);
        sessionUuid = QUuid();
    }
    if (stackProcess)
        stackProcess->setSessionUuid(QUuid());
}

// The reply is stored as received, whatever it holds. The UUID changes only when the reply is a
// JSON object with a non-null id: a string is parsed, any other type gives a null UUID, and a
// reply without an id leaves the old one.
void VoteSessionStack::setQBaseSessionID(const QString &reply, const BaseIdx &baseIdx)
{
    qBaseSessionIDs.insert(baseIdx, reply);
    const QJsonDocument document = QJsonDocument::fromJson(reply.toUtf8());
    QUuid uuid;
    {
        std::lock_guard<std::mutex> lock(usageMutex);
        if (document.isObject()) {
            const QJsonObject object = document.object();
            const auto id = object.constFind(QStringLiteral("id"));
            if (id != object.constEnd() && !id.value().isNull())
                sessionUuid = id.value().isString() ? QUuid(id.value().toString()) : QUuid();
        }
        // Copied under the lock so that the processing object is called without holding it.
        uuid = sessionUuid;
    }
    if (stackProcess)
        stackProcess->setSessionUuid(uuid);
}

QString VoteSessionStack::getQBaseSessionID(const BaseIdx &baseIdx) const
{
    return qBaseSessionIDs.value(baseIdx);
}

VoteSessionID VoteSessionStack::previousVoteSession()
{
    if (!currentSession)
        return 0;
    auto it = voteSessions.find(currentSession->getVoteSessionID());
    // The pointer is compared as well as the ID, because a special session could carry the ID of a
    // poll.
    if (it == voteSessions.end() || it.value() != currentSession)
        return 0; // a special session is not among the polls
    // At the first poll the position holds: with polls 1 to 3 and 1 current, the result is 1
    // again.
    if (it != voteSessions.begin())
        --it;
    currentSession = it.value();
    return it.key();
}

VoteSessionID VoteSessionStack::nextVoteSession()
{
    if (!currentSession)
        return 0;
    auto it = voteSessions.find(currentSession->getVoteSessionID());
    if (it == voteSessions.end() || it.value() != currentSession)
        return 0;
    auto next = std::next(it);
    // Likewise stays on the last poll instead of running past the end.
    if (next != voteSessions.end())
        it = next;
    currentSession = it.value();
    return it.key();
}

void VoteSessionStack::changePrecision(int precision, VoteSessionID id)
{
    IVoteSession *poll = voteSessions.value(id, nullptr);
    if (!poll) {
        TMQ7_DEBUG() << "Change precision for question" << id << ": NO SESSIONID";
        return;
    }
    TMQ7_DEBUG() << "Change precision session level";
    // The poll changes before the stored data, which is touched only if the processing object
    // already holds this question.
    poll->changePrecision(precision, 0);
    if (stackProcess && stackProcess->hasStoredQuestion(id))
        stackProcess->updateStoredData(precision, id);
}

void VoteSessionStack::registerUsage()
{
    std::lock_guard<std::mutex> lock(usageMutex);
    ++registerUsageCnt;
    TMQ7_DEBUG() << "++registerUsageCnt = " << registerUsageCnt;
}

void VoteSessionStack::unregisterUsage()
{
    // Keeps the value this call produced, so the test after the lock is not affected by other
    // threads changing the counter.
    int count;
    {
        std::lock_guard<std::mutex> lock(usageMutex);
        count = --registerUsageCnt;
    }
    TMQ7_DEBUG() << "--registerUsageCnt = " << count;
    if (count == 0)
        usageCondition.notify_all();
}

int VoteSessionStack::getUsageCount() const
{
    std::lock_guard<std::mutex> lock(usageMutex);
    return registerUsageCnt;
}

bool VoteSessionStack::waitUnusage()
{
    tallomir::requireServiceWaitBound("VoteSessionStack::waitUnusage");
    // Taken once, so all passes share one time limit instead of each getting its own.
    const auto deadline = tallomir::ServiceWaitBound::deadline();
    bool released = true;
    const auto wait = [this, deadline, &released] {
        // Reaching zero once does not end the wait. Each pass takes the lock anew and checks
        // again, so a usage registered between two passes is waited for as well; a timeout ends
        // all passes.
        for (int pass = 0; pass < 6 && released; ++pass) {
            std::unique_lock<std::mutex> lock(usageMutex);
            // The count is tested again after each wake-up, as a condition variable may wake
            // without a notification.
            while (registerUsageCnt != 0 && released) {
                TMQ7_DEBUG() << "waiting condition in VoteSessionStack until usage release, registerUsageCnt ="
                             << registerUsageCnt;
                // The largest time point means there is no limit. With a limit, a wait that times
                // out still succeeds if the count has reached zero by then.
                if (deadline == std::chrono::steady_clock::time_point::max())
                    usageCondition.wait(lock);
                else
                    released = usageCondition.wait_until(lock, deadline) == std::cv_status::no_timeout ||
                               registerUsageCnt == 0;
                TMQ7_DEBUG() << "waiting in VoteSessionStack is over, registerUsageCnt =" << registerUsageCnt;
            }
        }
    };
    // With nothing in use, the passes run directly on this thread. Otherwise they run beside the
    // event loop with user input held. The lambda writes to released by reference, so it must have
    // finished before the result is returned.
    if (getUsageCount() == 0)
        wait();
    else
        tallomir::runBesideEvents(wait, tallomir::UserInput::Held);
    return released;
}

QUuid VoteSessionStack::getSessionUuid() const
{
    std::lock_guard<std::mutex> lock(usageMutex);
    return sessionUuid;
}
