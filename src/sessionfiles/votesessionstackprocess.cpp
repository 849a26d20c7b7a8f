/*
 * Turns each finished poll of the stack into records kept under running numbers from 1: the
 * question's data, one response per remote, and two answer tallies. storeData builds these records
 * from the live poll and then has the exporter write them; refreshLateVotes and updateStoredData
 * amend them later without exporting. The other direction, beginUpdateStack followed by
 * updateStackStep until it returns true, opens new polls in the stack and replays the stored
 * records into them. The record maps share their keys, so a question's entries are written
 * together. An exporter has to be set before the first store, because exportStored ends the
 * program without one.
 */
#include "sessionfiles/votesessionstackprocess.h"

#include "core/fatalexit.h"
#include "core/sharedtext.h"
#include "core/tmq7logging.h"
#include "model/ivotesessionstack.h"
#include "model/totalanswers.h"
#include "model/voteconstantsqt.h"
#include "model/voteelement.h"
#include "sessionfiles/votesessionstackexporter.h"

namespace {

// Seconds with whole milliseconds between two stamps. Web and cloud votes are
// stamped with their whole second, so one fetched in the poll's first second
// can come before the start: stored as 0, never negative.
float secondsSince(const VoteTime &from, const VoteTime &to)
{
    // Dividing the integer difference first drops anything below a millisecond: a difference of
    // 1234567 becomes 1234, stored as 1.234.
    const qint64 milliseconds = qMax<qint64>(0, (to - from) / 1000);
    return float(milliseconds) / 1000.0f;
}

void addOne(AnswerCounts &counts, const QString &text)
{
    counts[text] += 1;
}

// Negative counts become 0, since a plain cast of -1 to quint32 would give 4294967295.
AnswerCounts toAnswerCounts(const QMap<QString, int> &counts)
{
    AnswerCounts out;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        out.insert(it.key(), quint32(qMax(0, it.value())));
    return out;
}

} // namespace

// A null stack is accepted here, and the store and refresh methods test for it, but rebuilding
// uses the pointer unchecked and so needs a real stack.
VoteSessionStackProcess::VoteSessionStackProcess(IVoteSessionStack *stack, QObject *parent)
    : QObject(parent), stack(stack)
{
    if (stack)
        stack->setStackProcess(this);
}

VoteSessionStackProcess::~VoteSessionStackProcess() = default;

// Set after construction because the exporter's own constructor takes this object.
void VoteSessionStackProcess::setExporter(VoteSessionStackExporter *newExporter)
{
    exporter = newExporter;
}

void VoteSessionStackProcess::clear()
{
    summarysession.clear();
    cleansession.clear();
    asession.clear();
    qsession.clear();
    // Has to go together with the records: refreshLateVotes walks these entries and would
    // otherwise write responses and counts back for questions that were just dropped.
    storedVoteCounts.clear();
    currentSession = 0;
    numSession = 0;
    isSpp = false;
    if (exporter)
        exporter->forgetStoredColumns();
}

// Logs a running count beside the key, so a gap in the numbering shows up as the two drifting
// apart.
void VoteSessionStackProcess::inspect() const
{
    int running = 0;
    for (auto it = qsession.cbegin(); it != qsession.cend(); ++it)
        TMQ7_DEBUG() << "stored question" << ++running << "key" << it.key() << it->voteMode;
}

IVoteConstants::VoteMode VoteSessionStackProcess::resumeVoteMode(const QString &code)
{
    if (code == QLatin1String("MC"))
        return IVoteConstants::MultipleChoice;
    if (code == QLatin1String("NU"))
        return IVoteConstants::Numeric;
    // Stored quiz questions replay as short answers: the replayed votes carry
    // no quiz question, and a multiple-choice poll would refuse their texts.
    if (code == QLatin1String("AN") || code == QLatin1String("AN_QUIZ"))
        return IVoteConstants::ShortAnswer;
    if (code == QLatin1String("LA"))
        return IVoteConstants::LongAnswer;
    TMQ7_DEBUG() << "default MC";
    return IVoteConstants::MultipleChoice;
}

// Feeds one stored response back into the poll as a fresh vote stamped with the present time, then
// takes the counted text from the tally. The poll is Running just for the addVote call and is left
// Finished, so replayed polls do not stay open. The stored times, attempt count and first answer
// in the record are left as they were.
void VoteSessionStackProcess::replayVote(IVoteSession *poll, TotalAnswers *tally, IVoteConstants::VoteMode mode,
                                         StudentResponse &record)
{
    ++replaySequence;
    // The sequence is cut to one byte, so it wraps: the 256th replay gets 0 and the 300th gets 44.
    auto *element = new VoteElement(VoteTime::now(), toStdString(record.clickerID), toStdString(record.answer), mode,
                                    static_cast<unsigned char>(replaySequence & 0xFF), false, false, -1, 0);
    poll->setStatus(Running);
    poll->addVote(element);
    poll->setStatus(Finished);
    const QString counted = tally ? tally->getAnswer(record.clickerID) : QString();
    // A refused replay keeps the stored text, so later scores do not change.
    if (!counted.isEmpty())
        record.countedAnswer = counted;
}

// Works on a copy of the responses, which replayVote may alter, and puts it back at the end. With
// no responses or no poll an entry is still inserted, so that later lookups by this id find one,
// even if empty.
void VoteSessionStackProcess::insertAnswers(VoteSessionID id, IVoteSession *poll, IVoteConstants::VoteMode mode)
{
    QMap<QString, StudentResponse> records = asession.value(id);
    if (records.isEmpty() || !poll) {
        asession.insert(id, records);
        return;
    }
    TotalAnswers *tally = poll->getTotalAnswers();
    for (auto it = records.begin(); it != records.end(); ++it) {
        if (it->numAtt != 0)
            replayVote(poll, tally, mode, *it);
    }
    asession.insert(id, records);
}

// Restores a chart from counts alone, without any vote elements. updateStackStep uses it for
// anonymous questions, whose responses are not replayed per remote.
void VoteSessionStackProcess::insertOnlyChart(VoteSessionID id, IVoteSession *poll)
{
    TotalAnswers *tally = poll ? poll->getTotalAnswers() : nullptr;
    if (!tally)
        return;
    const AnswerCounts counts = summarysession.value(id);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        tally->setAnswerCount(it.key(), int(it.value()));
}

// Runs the whole rebuild in one go; a caller that must stay responsive can call the begin and step
// methods itself.
void VoteSessionStackProcess::updateStack()
{
    beginUpdateStack();
    while (!updateStackStep()) {
    }
}

void VoteSessionStackProcess::beginUpdateStack()
{
    // The map's size serves as the highest question number, which holds as long as the keys run
    // from 1 without gaps, as storeData assigns them. Keys 1, 2 and 4 would give 3, and question 4
    // would not be visited.
    currentSession = numSession = qsession.size();
    rebuild = Rebuild();
}

// Does one piece of the rebuild and returns true once all questions are done. A step either
// continues a replay in progress, ends the rebuild, or opens the next question. A poll with 150
// responses takes four steps: one to open it, then replays of 64, 64 and 22. False means call
// again, also when a number had no question.
bool VoteSessionStackProcess::updateStackStep()
{
    // Votes replayed per step: a long poll is rebuilt over several steps.
    constexpr int kRecordsPerStep = 64;
    if (rebuild.replaying) {
        for (int i = 0; i < kRecordsPerStep && rebuild.record != rebuild.records.end(); ++i, ++rebuild.record) {
            if (rebuild.record->numAtt != 0)
                replayVote(rebuild.poll, rebuild.tally, rebuild.mode, *rebuild.record);
        }
        // Tested in the same step as the loop, so a poll of exactly 128 responses finishes with
        // its second batch and needs no empty third one. The altered responses reach asession
        // here, not earlier.
        if (rebuild.record == rebuild.records.end()) {
            asession.insert(rebuild.id, rebuild.records);
            rebuild.records.clear();
            rebuild.replaying = false;
            finishRebuiltQuestion();
        }
        return false;
    }
    if (rebuild.next > numSession) {
        stack->setResumedSession(true);
        TMQ7_DEBUG() << "resumed questions" << numSession << "last poll" << stack->getLastVoteSessionID();
        return true;
    }
    const int n = rebuild.next++;
    const auto found = qsession.constFind(VoteSessionID(n));
    if (found == qsession.cend())
        return false;
    const Question question = found.value();
    rebuild.mode = resumeVoteMode(question.voteMode);
    // The responses and counts below are looked up by the id returned here, not by n, so the two
    // have to agree for a question to get its own votes.
    rebuild.id = stack->newVoteSession(rebuild.mode, question.anonymous, question.precision, question.isDemographics,
                                       question.questionNumber);
    rebuild.poll = stack->getCurrentSession();
    rebuild.correctAnswer = question.correctAnswer;
    if (question.anonymous) {
        insertOnlyChart(rebuild.id, rebuild.poll);
        finishRebuiltQuestion();
        return false;
    }
    rebuild.records = asession.value(rebuild.id);
    if (rebuild.records.isEmpty() || !rebuild.poll) {
        asession.insert(rebuild.id, rebuild.records);
        finishRebuiltQuestion();
        return false;
    }
    rebuild.tally = rebuild.poll->getTotalAnswers();
    // begin() detaches the copy from the map in asession, so replayed texts change just this copy.
    // The iterator is kept between steps, so rebuild.records must not be altered or shared until
    // the replay is over.
    rebuild.record = rebuild.records.begin();
    rebuild.replaying = true;
    return false;
}

// Marks the correct answers after the votes or counts are in, then drops the poll pointers so that
// they do not outlive this question's turn. A stored text of "A|C" marks A and C; skipping empty
// parts means an empty text marks nothing.
void VoteSessionStackProcess::finishRebuiltQuestion()
{
    if (rebuild.poll) {
        for (const QString &answer : rebuild.correctAnswer.split(QLatin1Char('|'), Qt::SkipEmptyParts))
            rebuild.poll->setCorrectAnswer(answer);
    }
    rebuild.poll = nullptr;
    rebuild.tally = nullptr;
}

// Changes the stored text, not the poll. An unknown id is ignored and a duplicate is not added. A
// new answer goes to the end, so adding B to "A|C" gives "A|C|B", unlike the sorted text from
// buildQuestion.
void VoteSessionStackProcess::addCorrectAnswer(VoteSessionID id, const QVoteAnswer &answer)
{
    auto it = qsession.find(id);
    if (it == qsession.end())
        return;
    QStringList parts = it->correctAnswer.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    if (!parts.contains(answer))
        parts << answer;
    it->correctAnswer = parts.join(QLatin1Char('|'));
}

void VoteSessionStackProcess::removeCorrectAnswer(VoteSessionID id, const QVoteAnswer &answer)
{
    auto it = qsession.find(id);
    if (it == qsession.end())
        return;
    QStringList parts = it->correctAnswer.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    // An answer that is not in the list leaves the remaining parts as they are.
    parts.removeOne(answer);
    it->correctAnswer = parts.join(QLatin1Char('|'));
}

Question VoteSessionStackProcess::buildQuestion(IVoteSession *poll) const
{
    Question q;
    q.voteMode = VoteConstantsQt().getVoteModeCode(poll->getVoteMode());
    q.startTime = poll->getStartTimeText();
    q.stopTime = poll->getStopTimeText();
    // The poll keeps its correct answers as a set; sorted, the stored text
    // does not change from one write to the next.
    QStringList correct = poll->getCorrectAnswers();
    correct.sort();
    q.correctAnswer = correct.join(QLatin1Char('|'));
    q.anonymous = poll->isAnonymous();
    q.uuid = poll->getUuid();
    q.isDemographics = poll->isDemographics();
    q.questionNumber = quint32(qMax(0, poll->getQuestionNumber()));
    q.precision = poll->getPrecision();
    // Comes after the poll's own precision is copied, so it replaces that value for uncategorised
    // numeric polls.
    if (poll->getVoteMode() == IVoteConstants::Numeric && !poll->isCategorized())
        q.precision = 16;
    return q;
}

// Fills records and summary, both expected empty, from the poll's votes. For a quiz, byRemote
// caches each remote's votes split by question, so that they are gathered once and reused for
// later questions; the map must therefore serve one poll only. A null byRemote means an ordinary
// poll, and quizQuestion is then unused.
void VoteSessionStackProcess::buildResponses(IVoteSession *poll, int quizQuestion,
                                             QMap<QString, IVoteSession::VotesByQuestion> *byRemote,
                                             QMap<QString, StudentResponse> &records, AnswerCounts &summary) const
{
    TotalAnswers *tally = poll->getTotalAnswers();
    const VoteTime start = poll->getStartTime();
    // The stack's list of remotes decides who is looked at; a remote missing from it gets no
    // record here.
    const QList<QString> remotes = stack->remoteVoteCount.keys();
    for (const QString &remote : remotes) {
        QList<IVoteElement *> history;
        if (byRemote) {
            auto found = byRemote->find(remote);
            if (found == byRemote->end()) {
                found = byRemote->insert(remote, IVoteSession::VotesByQuestion());
                poll->getRemoteVotesByQuestion(remote, found.value());
            }
            history = found->value(quizQuestion).value(remote);
        } else {
            history = poll->getVoteHistory(remote);
        }
        if (history.isEmpty())
            continue;
        // The history runs newest first. A remote that sent A and then C has C as answer, A as
        // answer1 and 2 attempts.
        IVoteElement *latest = history.first();
        IVoteElement *first = history.last();
        StudentResponse r;
        r.clickerID = remote;
        // Kept until the class session ends: answers repeat over remotes and polls.
        r.answer = tallomir::sharedText(toQString(latest->getVoteAnswer()));
        const QString latestRemote = toQString(latest->getClickerID());
        if (tally)
            r.countedAnswer =
                byRemote ? tally->getAnswerForQuestion(latestRemote, quizQuestion) : tally->getAnswer(latestRemote);
        r.time = secondsSince(start, latest->getTime());
        r.numAtt = history.size();
        r.answer1 = first == latest ? r.answer : tallomir::sharedText(toQString(first->getVoteAnswer()));
        r.time1 = secondsSince(start, first->getTime());
        addOne(summary, r.countedAnswer);
        // A remote adds to two entries when its raw and counted texts differ: "4.0" counted as "4"
        // raises both. The summary's total can thus exceed the number of remotes, and
        // updateStoredData relies on this rule when it adjusts the counts.
        if (r.answer != r.countedAnswer)
            addOne(summary, r.answer);
        records.insert(remote, r);
    }
}

// Passes XML and an empty base name whatever extension and name the caller of storeData gave.
QString VoteSessionStackProcess::exportStored()
{
    if (!exporter) {
        TMQ7_DEBUG() << "callback failed";
        writeErrorLog(QtFatalMsg, QStringLiteral("VoteSessionStackProcess::storeData(): callback failed"));
        tallomir::fatalExit(-1);
    }
    return exporter->exportData(XML, false, QString());
}

// Stores the stack's latest poll as the next question and exports; returns an empty string when
// there is no poll. Self-paced polls branch off to storeDataSpp. The records must be complete
// before exportStored, which works from them.
QString VoteSessionStackProcess::storeData(int whichDemographicsQuestion, QString _answerKeyFileName, extensions _ext,
                                           const QString &_baseFilename)
{
    Q_UNUSED(whichDemographicsQuestion)
    IVoteSession *poll = stack ? stack->voteSessions.value(stack->getLastVoteSessionID(), nullptr) : nullptr;
    if (!poll)
        return QString();
    if (poll->getVoteMode() == IVoteConstants::SelfPaced) {
        isSpp = true;
        answerKeyFileName = _answerKeyFileName;
        return storeDataSpp(_ext, _baseFilename);
    }
    isSpp = false;
    // Clears the name left by an earlier self-paced store, so it does not carry over to an
    // ordinary poll.
    answerKeyFileName.clear();

    QMap<QString, int> counted;
    stack->countCurrentAnswers(counted);
    ++numSession;
    currentSession = numSession;
    const VoteSessionID key = VoteSessionID(currentSession);
    cleansession.insert(key, toAnswerCounts(counted));
    qsession.insert(key, buildQuestion(poll));
    QMap<QString, StudentResponse> records;
    AnswerCounts summary;
    buildResponses(poll, 0, nullptr, records, summary);
    asession.insert(key, records);
    summarysession.insert(key, summary);
    // Keeps the poll's id beside the question number, together with the vote count, so that
    // refreshLateVotes can find the poll and notice votes that came in afterwards.
    storedVoteCounts.insert(key, StoredPoll{stack->getLastVoteSessionID(), poll->getVoteCount()});
    // Before the store: its thread gives the freed room back to the system
    // after the write, with the file's text; the heap's trim takes tens of
    // milliseconds, too long for the GUI thread.
    poll->releaseSpareRoom();
    return exportStored();
}

// Rebuilds the responses and both tallies of each stored poll whose vote count has changed, say
// from 30 to 32. The question's own data is left alone, and a poll no longer in the stack keeps
// its records. Self-paced sessions are skipped.
void VoteSessionStackProcess::refreshLateVotes()
{
    if (!stack || isSpp)
        return;
    for (auto it = storedVoteCounts.begin(); it != storedVoteCounts.end(); ++it) {
        IVoteSession *poll = stack->voteSessions.value(it->poll, nullptr);
        if (!poll || poll->getVoteCount() == it->votes)
            continue;
        // Remembered at once, so the next call does not rebuild the question again for the same
        // votes.
        it->votes = poll->getVoteCount();
        TMQ7_DEBUG() << "votes after the poll was stored:" << it.key();
        QMap<QString, int> counted;
        stack->countAnswers(poll, counted);
        cleansession.insert(it.key(), toAnswerCounts(counted));
        QMap<QString, StudentResponse> records;
        AnswerCounts summary;
        buildResponses(poll, 0, nullptr, records, summary);
        asession.insert(it.key(), records);
        summarysession.insert(it.key(), summary);
    }
}

QString VoteSessionStackProcess::storeData(int whichDemographicsQuestion, QString _answerKeyFileName, extensions _ext)
{
    return storeData(whichDemographicsQuestion, _answerKeyFileName, _ext, QString());
}

QString VoteSessionStackProcess::storeData(int whichDemographicsQuestion, QString _answerKeyFileName)
{
    return storeData(whichDemographicsQuestion, _answerKeyFileName, CSV, QString());
}

// Stores one self-paced poll as a series of questions numbered from 1, all sharing the poll's
// times, uuid and correct answers. Each question is exported as soon as it is stored, so three
// questions mean three exports, and the last one's result is returned. With no questions nothing
// is exported and the result is empty.
QString VoteSessionStackProcess::storeDataSpp(extensions _ext, const QString &_baseFilename)
{
    Q_UNUSED(_ext)
    Q_UNUSED(_baseFilename)
    QString result;
    const int questions = stack->getQuizQuestionCount();
    IVoteSession *poll = stack->voteSessions.value(stack->getLastVoteSessionID(), nullptr);
    if (!poll)
        return result;
    // A self-paced poll is the only poll of its class session; records of
    // ordinary polls here would be overwritten by the quiz's numbers.
    for (auto it = qsession.cbegin(); it != qsession.cend(); ++it) {
        if (it->voteMode != QLatin1String("AN_QUIZ")) {
            writeErrorLog(QtWarningMsg,
                          QStringLiteral("VoteSessionStackProcess::storeDataSpp(): ordinary polls stored before a "
                                         "self-paced poll are replaced by its questions"));
            break;
        }
    }
    // Restarting the numbering makes a repeated store overwrite the same keys instead of appending
    // the quiz again.
    numSession = 0;
    // Before the stores, as for a poll: their thread gives the room back.
    poll->releaseSpareRoom();
    Question question = buildQuestion(poll);
    question.isDemographics = false;
    question.questionNumber = 0;
    // Declared outside the loop so that votes gathered for the first question are reused for the
    // rest.
    QMap<QString, IVoteSession::VotesByQuestion> byRemote;
    for (int q = 1; q <= questions; ++q) {
        QMap<QString, int> counted;
        stack->countSppQuestionAnswers(counted, q);
        ++numSession;
        currentSession = numSession;
        const VoteSessionID key = VoteSessionID(currentSession);
        cleansession.insert(key, toAnswerCounts(counted));
        qsession.insert(key, question);
        QMap<QString, StudentResponse> records;
        AnswerCounts summary;
        buildResponses(poll, q, &byRemote, records, summary);
        asession.insert(key, records);
        summarysession.insert(key, summary);
        result = exportStored();
    }
    return result;
}

// Brings the stored counts, precision and counted texts in line with a recount, without exporting.
// Raw answers, times and attempts stay unchanged. If the poll, its responses or its summary is
// missing, it stops after the counts and precision.
void VoteSessionStackProcess::updateStoredData(int precision, VoteSessionID sessionID)
{
    IVoteSession *poll = stack ? stack->voteSessions.value(sessionID, nullptr) : nullptr;
    QMap<QString, int> counted;
    bool hasVotes = false;
    if (poll) {
        stack->recountAnswers(poll, counted);
        hasVotes = !poll->getValidVotes().isEmpty();
    }
    // A poll resumed from its counts alone has no votes to count again.
    if (hasVotes || !cleansession.contains(sessionID))
        cleansession.insert(sessionID, toAnswerCounts(counted));

    auto question = qsession.find(sessionID);
    if (question != qsession.end())
        question->precision = precision;

    if (!poll || !asession.contains(sessionID) || !summarysession.contains(sessionID))
        return;
    QMap<QString, StudentResponse> records = asession.value(sessionID);
    AnswerCounts summary = summarysession.value(sessionID);
    TotalAnswers *tally = poll->getTotalAnswers();
    const QList<QString> remotes = stack->remoteVoteCount.keys();
    for (const QString &remote : remotes) {
        auto record = records.find(remote);
        if (record == records.end())
            continue;
        const QList<IVoteElement *> history = poll->getVoteHistory(remote);
        if (history.isEmpty())
            continue;
        const QString oldText = record->countedAnswer;
        // Read after recountAnswers above, so that the comparison with the stored text is made
        // against the recounted tally.
        const QString newText = tally ? tally->getAnswer(toQString(history.first()->getClickerID())) : QString();
        record->countedAnswer = newText;
        if (newText != oldText) {
            // The raw answer has its own place in the summary and must keep it. With raw "3.14"
            // and counted text going from "3.1" to "3", "3.1" loses one, "3" gains one and "3.14"
            // stays. Going from "3.1" to "3.14" just removes one "3.1", as the raw text is counted
            // already.
            if (oldText != record->answer) {
                auto old = summary.find(oldText);
                if (old != summary.end()) {
                    // Erasing at 1 leaves no zero entries and keeps the unsigned count from
                    // wrapping.
                    if (old.value() <= 1)
                        summary.erase(old);
                    else
                        old.value() -= 1;
                }
            }
            if (newText != record->answer)
                addOne(summary, newText);
        }
    }
    asession.insert(sessionID, records);
    summarysession.insert(sessionID, summary);
}
