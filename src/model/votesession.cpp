/*
 * Takes votes from several source threads, checks them against the poll's mode and files them in
 * the tally and the per-remote maps. One source at a time does the filing, batch by batch, while
 * the others leave their votes in a queue and return. Each batch is filed under the poll mutex,
 * and the accepted votes are reported after it is released. The tally calls back into addValidVote
 * and addInvalidVote, which move a remote between the maps. Marked correct answers are guarded by
 * the same mutex and passed on to the stack outside it.
 */
#include "model/votesession.h"

#include "core/tmq7logging.h"
#include "model/ivoteevents.h"
#include "model/ivotesessionstack.h"
#include "model/totalanswers.h"

VoteSession::VoteSession(VoteSessionID id, IVoteConstants::VoteMode mode, bool anonymous, bool demographics,
                         int questionNumber, IVoteEvents *voteEvents, ICourseSettings *settings,
                         IVoteSessionStack *stack, int quizQuestionCount, int quizId, ISppProgress *sppProgress)
    : IVoteSession(id, mode, anonymous, demographics, questionNumber, voteEvents, settings, stack, quizQuestionCount,
                   quizId, sppProgress)
{
    totalAnswers = new TotalAnswers(this, settings);
    if (mode == IVoteConstants::MultipleChoice)
        totalAnswers->initMultipleChoiceAnswers();
}

VoteSession::~VoteSession()
{
    TMQ7_DEBUG() << "Called VoteSession destructor";
    delete totalAnswers;
    totalAnswers = nullptr;
}

bool VoteSession::isValidMultipleChoiceAnswer(const QString &answer)
{
    // One letter A to E in either case; tested in place, as no other text
    // upper-cases to a single one of those letters.
    if (answer.size() != 1)
        return false;
    const char16_t c = answer.at(0).unicode();
    return (c >= u'A' && c <= u'E') || (c >= u'a' && c <= u'e');
}

// The first source to arrive files its own vote and then keeps emptying the queue until it finds
// nothing there. A vote handed in from a receiver called by fileAndTell finds m_filing set and is
// only queued, so the filing never nests.
void VoteSession::addVote(IVoteElement *element)
{
    if (!element)
        return;
    // Made on the source's own thread, before any lock.
    Filing filing{element, totalAnswers->prepareVote(element, toQString(element->getVoteAnswer()))};
    // A batch the filing thread is done with, freed here: the filing thread
    // is the one every source waits on.
    std::vector<Filing> filed;
    {
        // While one source files votes, another only queues its vote: the
        // filing thread takes it in its next pass, so sources on several
        // cores do not hand the poll lock to each other vote by vote.
        std::lock_guard<tallomir::SpinLock> lock(m_pendingMutex);
        if (m_filing) {
            m_pending.push_back(std::move(filing));
            // The finished batch moves into a local declared outside the locked block, so its
            // memory is freed after the spin lock is released.
            filed.swap(m_filed);
            return;
        }
        // From here until m_filing is cleared, this thread alone may use m_batch and m_told, which
        // is why fileAndTell can work on them without the spin lock.
        m_filing = true;
    }
    fileAndTell(&filing, 1);
    for (;;) {
        std::vector<Filing> spare;
        // Room for the votes queued during the next pass, made before the lock.
        std::vector<Filing> room;
        // After a batch of 40 votes the next queue starts with room for 40; on the first turn
        // m_batch is empty and nothing is reserved.
        room.reserve(m_batch.size());
        {
            std::lock_guard<tallomir::SpinLock> lock(m_pendingMutex);
            // The finished batch is parked for a queuing source to free. If the last one is still
            // parked there, this one goes to spare and is freed by this thread, outside the lock.
            if (m_filed.empty())
                m_filed.swap(m_batch);
            else
                spare.swap(m_batch);
            // The empty test and the clearing of m_filing share one lock. A source either queued
            // its vote before the test and is served, or comes later and files for itself; apart,
            // a vote could stay queued with nobody filing.
            if (m_pending.empty()) {
                m_filing = false;
                return;
            }
            m_batch.swap(m_pending);
            m_pending.swap(room);
        }
        fileAndTell(m_batch.data(), m_batch.size());
    }
}

void VoteSession::releaseSpareRoom()
{
    {
        std::lock_guard<std::mutex> lock(m_pollMutex);
        // Only a shortcut is dropped: moveVote finds no entry for a remote, inserts into
        // validVotes again and notes the new iterator.
        validVoteEntries = QHash<QClickerID, QMap<QClickerID, IVoteElement *>::iterator>();
    }
    {
        std::lock_guard<tallomir::SpinLock> lock(m_pendingMutex);
        // While a source is filing it reads m_batch and m_told without this lock, so they are left
        // alone. When nobody files, m_pending is empty, because m_filing is cleared only then, and
        // no queued vote is lost. Swapping with a temporary gives back the capacity that clear()
        // would keep.
        if (!m_filing) {
            std::vector<Filing>().swap(m_pending);
            std::vector<Filing>().swap(m_batch);
            std::vector<Filing>().swap(m_filed);
            std::vector<const Filing *>().swap(m_told);
        }
    }
    totalAnswers->releaseSpareRoom();
    IVoteSession::releaseSpareRoom();
}

// m_told points into batch, so the batch must stay in place until the reporting loop is over.
void VoteSession::fileAndTell(const Filing *batch, size_t count)
{
    m_told.clear();
    {
        // One lock for the whole filing: the vote list, the per-remote maps and
        // the tally change together, so readers and a precision change never
        // see a remote half-moved. Each vote goes through every rule on its own.
        std::lock_guard<std::mutex> lock(m_pollMutex);
        for (size_t i = 0; i < count; ++i) {
            // The element joins the vote list before the rules are applied, so a refused vote is
            // listed too.
            votes.push_back(batch[i].element);
            if (fileVoteLocked(batch[i].element, batch[i].vote))
                m_told.push_back(&batch[i]);
        }
    }
    if (!voteEvents)
        return;
    // Outside the lock: a receiver on the same thread runs at once and may read the poll.
    for (const Filing *filing : m_told) {
        // Only self-paced polls report a question number; the others report 0.
        if (voteMode == IVoteConstants::SelfPaced)
            voteEvents->voteAnswerReceived(filing->vote.clickerID, true, filing->element->getQuizQuestionNum());
        else
            voteEvents->voteAnswerReceived(filing->vote.clickerID, false, 0);
    }
}

bool VoteSession::fileVoteLocked(IVoteElement *element, const TotalAnswers::PreparedVote &vote)
{
    const QString &answer = vote.answer;
    // Read once, so both tests below judge the same status even if it changes meanwhile.
    const int currentStatus = status.load();
    if (currentStatus == NotStarted) {
        TMQ7_DEBUG() << "Received vote while voteStatus == NotStarted !";
        return false;
    }
    if (currentStatus == Finished)
        TMQ7_DEBUG() << "Received votes while voteStatus == Finished !";

    const IVoteConstants::VoteMode eMode = element->getVoteMode();
    const bool keyPress = element->isKeyPress();
    const bool trimmedEmpty = answer.trimmed().isEmpty();

    // For multiple choice, "b" passes while "F", "AB" and special keys are refused.
    if (eMode == IVoteConstants::MultipleChoice && (!isValidMultipleChoiceAnswer(answer) || element->isSpecialKey()))
        return false;
    if (keyPress && eMode == IVoteConstants::Numeric)
        return false;
    if ((trimmedEmpty || keyPress) && (eMode == IVoteConstants::ShortAnswer || eMode == IVoteConstants::LongAnswer))
        return false;
    // A self-paced vote must carry text, a question number of at least 1 and the ID of this poll's
    // own quiz.
    if (eMode == IVoteConstants::SelfPaced && (trimmedEmpty || keyPress || element->getQuizQuestionNum() < 1 ||
                                               element->getQuizId() < 0 || element->getQuizId() != quizId))
        return false;

    // A short answer also counts in a long-answer poll, but not the other way round. A vote of
    // another mode that broke no rule above is left out of the tally, yet still returns true and
    // is reported.
    if (eMode == voteMode || (eMode == IVoteConstants::ShortAnswer && voteMode == IVoteConstants::LongAnswer)) {
        TMQ7_DEBUG() << "Inserting in vote session vote" << answer;
        totalAnswers->addAnswer(element, vote, quizQuestionCount, quizId, sppProgress);
    }
    return true;
}

void VoteSession::registerUsage()
{
    if (stack)
        stack->registerUsage();
}

void VoteSession::unregisterUsage()
{
    if (stack)
        stack->unregisterUsage();
}

void VoteSession::setCorrectAnswer(const QVoteAnswer &answer)
{
    {
        std::lock_guard<std::mutex> lock(m_pollMutex);
        correctAnswers.insert(answer);
        totalAnswers->setCorrectAnswer(answer);
    }
    // The processing object is told after the poll's own state is settled; it
    // may read the poll back.
    if (stack)
        stack->setCorrectAnswer(voteSessionID, answer);
}

void VoteSession::unsetCorrectAnswer(const QVoteAnswer &answer)
{
    {
        std::lock_guard<std::mutex> lock(m_pollMutex);
        correctAnswers.remove(answer);
        totalAnswers->unsetCorrectAnswer(answer);
    }
    if (stack)
        stack->unsetCorrectAnswer(voteSessionID, answer);
}

QStringList VoteSession::getCorrectAnswers() const
{
    std::lock_guard<std::mutex> lock(m_pollMutex);
    // The set keeps no order, so the list need not follow the order in which answers were marked.
    return correctAnswers.values();
}

bool VoteSession::isCorrectAnswer(const QVoteAnswer &answer) const
{
    std::lock_guard<std::mutex> lock(m_pollMutex);
    return correctAnswers.contains(answer);
}

bool VoteSession::isRegisteredRemote(QClickerID clickerID) const
{
    if (!stack)
        return false;
    const bool registered = stack->isRegisteredRemote(clickerID);
    TMQ7_DEBUG() << "is Registered Remote??" << clickerID << ":" << (registered ? "true" : "false");
    return registered;
}

int VoteSession::getPrecision() const
{
    return totalAnswers->getPrecision();
}

void VoteSession::setPrecision(int precision)
{
    totalAnswers->setPrecision(precision);
}

void VoteSession::moveVote(IVoteElement *element, const QClickerID &id, bool valid)
{
    // Must come before the stored iterators are used: writing through one into shared nodes would
    // change the caller's copy as well.
    if (!validVotes.isDetached()) {
        // A copy handed out shares the nodes: the map gets nodes of its own.
        validVotes.detach();
        validVoteEntries.clear();
    }
    if (valid) {
        // A remote stands in one of the two maps at a time; its latest vote decides which.
        invalidVotes.remove(id);
        const auto entry = validVoteEntries.constFind(id);
        if (entry != validVoteEntries.constEnd())
            entry.value().value() = element;
        else
            validVoteEntries.insert(id, validVotes.insert(id, element));
    } else {
        // The stored iterator goes before its node does, so no entry is left pointing at a removed
        // node.
        validVoteEntries.remove(id);
        validVotes.remove(id);
        invalidVotes.insert(id, element);
    }
}

void VoteSession::moveQuizVote(IVoteElement *element, const QClickerID &id, int question, bool valid)
{
    auto &from = valid ? invalidQuizVotes : validQuizVotes;
    auto &to = valid ? validQuizVotes : invalidQuizVotes;
    // find() is used so that a question without votes on this side gets no empty map; the target
    // side creates its map when needed.
    auto it = from.find(question);
    if (it != from.end())
        it->remove(id);
    to[question].insert(id, element);
}

void VoteSession::addValidVote(IVoteElement *element, const QClickerID &clickerID)
{
    // The tally passes the element's own ID, already converted.
    if (voteMode == IVoteConstants::SelfPaced)
        moveQuizVote(element, clickerID, element->getQuizQuestionNum(), true);
    else
        moveVote(element, clickerID, true);
    addToHistory(element, clickerID);
}

// Unlike addValidVote, this leaves the history untouched.
void VoteSession::addInvalidVote(IVoteElement *element, const QClickerID &clickerID)
{
    if (voteMode == IVoteConstants::SelfPaced)
        moveQuizVote(element, clickerID, element->getQuizQuestionNum(), false);
    else
        moveVote(element, clickerID, false);
}

void VoteSession::changePrecision(const int &precision, int question)
{
    std::lock_guard<std::mutex> lock(m_pollMutex);
    correctAnswers.clear();
    switch (voteMode) {
    case IVoteConstants::Numeric:
        // The range depends on the display: a precision of 2 is accepted only when categorized, 9
        // only for the histogram, and 3 to 8 by both.
        if (categorized.load()) {
            TMQ7_DEBUG() << "ChangePrecision numeric mode";
            if (precision < 1 || precision > 8) {
                TMQ7_DEBUG() << "Change precision out of bound for numeric question" << precision;
                return;
            }
        } else {
            TMQ7_DEBUG() << "Histogram ChangePrecision numeric mode";
            if (precision < 3 || precision > 10) {
                TMQ7_DEBUG() << "Histogram Change precision out of bound for numeric question" << precision;
                return;
            }
        }
        break;
    case IVoteConstants::ShortAnswer:
        TMQ7_DEBUG() << "ChangePrecision alphanumeric mode";
        if (precision < 1 || precision > 16) {
            TMQ7_DEBUG() << "Change precision out of bound for alphanumeric question" << precision;
            return;
        }
        break;
    default:
        TMQ7_DEBUG() << "Error: trying to change precision for a not allowed question type";
        return;
    }
    // The poll mutex is still held here and is not recursive, so nothing the tally calls back may
    // lock it again, as isCorrectAnswer does.
    totalAnswers->changePrecision(precision, question, quizQuestionCount, quizId, sppProgress);
}

void VoteSession::setCategorized(const bool &newCategorized, int question)
{
    // The flag is stored first because changePrecision reads it to choose the numeric range.
    categorized.store(newCategorized);
    changePrecision(getPrecision(), question);
}

void VoteSession::getRemoteVotesByQuestion(const QClickerID &clickerID, VotesByQuestion &result)
{
    std::lock_guard<std::mutex> lock(m_pollMutex);
    // The history is a chain of indexes: each entry names the remote's previous one and a negative
    // index ends it. Elements are appended to whatever result already holds, so calls for several
    // remotes can share one result.
    for (int i = historyHead(clickerID); i >= 0; i = historyVotes[std::size_t(i)].previous) {
        IVoteElement *element = historyVotes[std::size_t(i)].element;
        result[element->getQuizQuestionNum()][clickerID].append(element);
    }
}
