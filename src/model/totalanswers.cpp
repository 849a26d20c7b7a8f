/*
 * Tallies the votes of a poll. A vote is parsed and shortened in prepareVote without the lock,
 * then addAnswer takes the exclusive lock, withdraws the remote's previous answer, stores a new
 * record and raises the counts. Self-paced votes are kept per question, the others in voteMap,
 * which the histogram also reads for numeric polls that are not categorized. Getters pick the
 * histogram, the registered counts or the full counts. Methods ending in Unlocked expect the
 * caller to hold the lock.
 */
#include "model/totalanswers.h"

#include "core/fromstring.h"
#include "core/sharedtext.h"
#include "core/tmq7logging.h"
#include "model/histogramdata.h"
#include "model/icoursesettings.h"
#include "model/isppprogress.h"
#include "model/ivotesession.h"

#include <QHash>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace {

// Key under which a record remembers, as "1" or "0", whether its remote was registered when the
// vote was counted.
const QString kRegistered = QStringLiteral("Registered");

// The value's kept digits and decimal exponent after cutting to numSig
// significant figures on its decimal digits (15 significant digits printed),
// a negative value with a non-zero dropped digit moving one unit away from zero.
struct CutNumber
{
    bool negative = false;
    std::string digits; // exactly numSig digits, the first one non-zero
    int exponent = 0;
};

// Expects a finite, non-zero value and numSig of at least 1; showableNumber sorts out the rest
// first. At three figures 12.39 is cut to 12.3, while -12.34 drops a 4 and so becomes -12.4.
CutNumber cutDecimal(double value, int numSig)
{
    CutNumber cut;
    cut.negative = value < 0;
    char printed[40];
    // d.dddddddddddddde+XX: 15 significant digits.
    std::snprintf(printed, sizeof printed, "%.14e", std::fabs(value));
    // Fifteen printed digits hide the binary error of a double: 0.3 prints as 3.00000000000000e-01
    // and is cut to 0.30 at two figures, where its exact binary value would give 0.29.
    std::string mantissa;
    const char *p = printed;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.')
            mantissa.push_back(*p);
    cut.exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    // More figures than the 15 printed are filled up with zeros, so the result has numSig digits
    // in any case.
    if (int(mantissa.size()) < numSig)
        mantissa.append(std::size_t(numSig) - mantissa.size(), '0');
    std::string kept = mantissa.substr(0, std::size_t(numSig));
    const bool droppedNonZero = mantissa.find_first_not_of('0', std::size_t(numSig)) != std::string::npos;
    if (cut.negative && droppedNonZero) {
        // One unit more in the last kept place, carrying.
        int i = int(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[std::size_t(i)] == '9') {
                kept[std::size_t(i)] = '0';
            } else {
                ++kept[std::size_t(i)];
                break;
            }
        }
        // The carry ran past the first digit. At three figures -9.996 goes from 999 to 000, then
        // 1000, then 100 with the exponent raised from 0 to 1, which is -10.
        if (i < 0) {
            kept.insert(kept.begin(), '1');
            kept.pop_back();
            ++cut.exponent;
        }
    }
    cut.digits = kept;
    return cut;
}

// A numeric vote's value and shown text depend on its text and the
// precision alone. Parsing and cutting a number are the dearest steps of such
// a vote, and a class sends the same few answers over and over: each vote
// source's thread keeps its results at one precision, so it needs no lock.
struct NumericText
{
    double value = 0.0;
    bool isNumber = false;
    QString shown;
};

NumericText parsedNumber(const QString &answer, int numSig)
{
    NumericText number;
    number.value = numericAnswerToDouble(answer, &number.isNumber);
    number.shown = TotalAnswers::showableNumber(number.value, answer, numSig);
    return number;
}

NumericText numericText(const QString &answer, int numSig)
{
    // Numbers typed on a remote; longer texts are seldom repeated.
    constexpr int kLongestKept = 24;
    // A class's answers fit many times over.
    constexpr int kMostKept = 1024;
    // A long text is parsed afresh and not stored, which bounds the size of a kept key.
    if (answer.size() > kLongestKept)
        return parsedNumber(answer, numSig);
    thread_local int keptNumSig = 0;
    thread_local QHash<QString, NumericText> kept;
    // The key is the text alone, so results made at another precision must go before the look-up.
    // A full table is emptied as a whole and fills again from the next votes.
    if (keptNumSig != numSig || kept.size() >= kMostKept) {
        kept.clear();
        keptNumSig = numSig;
    }
    auto it = kept.find(answer);
    if (it == kept.end())
        it = kept.insert(answer, parsedNumber(answer, numSig));
    return it.value();
}

} // namespace

// Turns a value into its shown text: special cases first, then scientific notation for very large
// or small magnitudes, otherwise plain digits placed by hand from the cut number. The answer text
// matters solely for the reserved answers; numbers are formatted from the value.
QString TotalAnswers::showableNumber(double value, const QString &answer, int numSig)
{
    if (numSig < 1)
        numSig = 1;
    if (numSig >= 4 && FromString::isReservedNumericAnswer(answer))
        return answer.trimmed();
    // Zero has no first significant digit, so it must not reach cutDecimal; negative zero compares
    // equal and is shown as 0 too.
    if (value == 0.0)
        return QStringLiteral("0");
    if (!std::isfinite(value))
        return QString::number(value, 'E', numSig - 1);

    const CutNumber cut = cutDecimal(value, numSig);
    // The cut value is digits x 10^(exponent - numSig + 1), its magnitude in
    // [10^exponent, 10^(exponent + 1)).
    const bool exactPowerOfTen = cut.digits.find_first_not_of('0', 1) == std::string::npos && cut.digits[0] == '1';
    // The test looks at the cut digits. At two figures 1e14 is written out with its 14 zeros, 2e14
    // becomes 2.0E+14 and 1e-15 becomes 1.0E-15.
    if (cut.exponent <= -15 || cut.exponent > 14 || (cut.exponent == 14 && !exactPowerOfTen)) {
        // The digits are read as a whole number, so the exponent drops by numSig - 1: digits 124
        // with exponent 20 become 124e18, which is 1.24e20.
        const double x = (cut.negative ? -1.0 : 1.0) *
                         std::strtod((cut.digits + "e" + std::to_string(cut.exponent - numSig + 1)).c_str(), nullptr);
        return QString::number(x, 'E', numSig - 1);
    }

    // Number of decimals the text gets, and the limit for stripping zeros below. Three figures of
    // 12.3 give 3 - 1 - 1 = 1; three of 0.00123 give 3 - 1 + 3 = 5.
    const int d = numSig - 1 - cut.exponent;
    std::string text;
    if (cut.negative)
        text.push_back('-');
    if (cut.exponent >= 0) {
        const int intDigits = cut.exponent + 1;
        // With no figure left for decimals, zeros fill the places up to the units: 12345 at three
        // figures is 123 plus two zeros, 12300.
        if (intDigits >= numSig) {
            text += cut.digits;
            text.append(std::size_t(intDigits - numSig), '0');
        } else {
            text += cut.digits.substr(0, std::size_t(intDigits));
            text.push_back('.');
            text += cut.digits.substr(std::size_t(intDigits));
        }
    } else {
        // An exponent of -3 needs two zeros after the point before the digits: 0.00123.
        text += "0.";
        text.append(std::size_t(-cut.exponent - 1), '0');
        text += cut.digits;
    }
    // Zeros are stripped from decimals alone, so 12300 keeps its own. 0.500 becomes 0.5, and 10.0
    // loses its zero and then its point.
    if (text.find('.') != std::string::npos) {
        int removed = 0;
        while (removed < d && text.back() == '0') {
            text.pop_back();
            ++removed;
        }
        if (text.back() == '.')
            text.pop_back();
    }
    return QString::fromLatin1(text.data(), int(text.size()));
}

TotalAnswers::TotalAnswers(IVoteSession *voteSession, ICourseSettings *settings)
    : voteSession(voteSession), settings(settings)
{
    // Without settings the three precisions keep the values they were initialized with.
    if (settings) {
        numSig = int(settings->getNumSig());
        numBins = int(settings->getNumBins());
        alphaSig = int(settings->getAlphaSig());
    }
    // The histogram gets the address of voteMap and sees votes without being handed them. It is
    // made after numBins has been read from the settings.
    histogramData = new HistogramData(&voteMap, settings, numBins);
}

TotalAnswers::~TotalAnswers()
{
    // The histogram goes first because it points at voteMap, whose records are deleted next. A
    // withdrawn record has left its map by the time the lock is released, so the retired list and
    // the maps never hold the same one.
    delete histogramData;
    qDeleteAll(voteMap);
    retiredRecords.forEach([](NumericAnswer *record) { delete record; });
    for (const VoteMap &map : qAsConst(voteMapsByQuestion))
        qDeleteAll(map);
}

// Enters the five letters at zero so that a letter nobody chose still shows up in the summary.
// addAnswer keeps such zeros when it withdraws a choice.
void TotalAnswers::initMultipleChoiceAnswers()
{
    std::unique_lock<std::shared_mutex> l(lock);
    for (const char *letter : {"A", "B", "C", "D", "E"}) {
        answerCounts.insert(QString::fromLatin1(letter), 0);
        registeredAnswerCounts.insert(QString::fromLatin1(letter), 0);
    }
}

// True for a numeric poll shown as histogram bins instead of counted texts. It takes no lock,
// since changePrecision calls it with the lock held and the getters call it before locking.
bool TotalAnswers::isDistributed() const
{
    return voteSession && voteSession->getVoteMode() == IVoteConstants::Numeric && !voteSession->isCategorized();
}

// Either of the two settings is enough to restrict the figures to registered remotes; without
// settings the full counts are used.
bool TotalAnswers::registeredOnly() const
{
    return settings && (settings->getOnlyRegistered() || settings->getShowRegisteredRemoteOnly());
}

QString TotalAnswers::showableText(IVoteConstants::VoteMode mode, const QString &answer, double value) const
{
    switch (mode) {
    case IVoteConstants::Numeric:
        return showableNumber(value, answer, numSig);
    case IVoteConstants::ShortAnswer:
    case IVoteConstants::SelfPaced:
        // The text is trimmed before it is cut, so leading blanks use up no characters: with
        // alphaSig 3, " paris" is shown as "par".
        return answer.trimmed().left(alphaSig);
    default:
        return answer;
    }
}

QString TotalAnswers::studentInputToShowableAnswer(const double &value, const QString &answer) const
{
    std::shared_lock<std::shared_mutex> l(lock);
    return showableNumber(value, answer, numSig);
}

// Does the costly part of a vote, the registration query and the number parsing, before the
// exclusive lock is taken. The precisions used travel along in the result so that addAnswer can
// tell whether they are still current.
TotalAnswers::PreparedVote TotalAnswers::prepareVote(IVoteElement *element, const QString &answer) const
{
    PreparedVote vote;
    vote.clickerID = toQString(element->getClickerID());
    vote.answer = answer;
    vote.registered = voteSession && voteSession->isRegisteredRemote(vote.clickerID);
    const IVoteConstants::VoteMode mode = element->getVoteMode();
    vote.numSig = numSig.load(std::memory_order_relaxed);
    vote.alphaSig = alphaSig.load(std::memory_order_relaxed);
    switch (mode) {
    case IVoteConstants::Numeric: {
        const NumericText number = numericText(answer, vote.numSig);
        vote.value = number.value;
        vote.isNumber = number.isNumber;
        vote.shown = number.shown;
        break;
    }
    case IVoteConstants::ShortAnswer:
    case IVoteConstants::SelfPaced:
        vote.shown = answer.trimmed().left(vote.alphaSig);
        break;
    default:
        vote.shown = answer;
        break;
    }
    return vote;
}

void TotalAnswers::addAnswer(IVoteElement *element, int quizQuestionCount, int quizId, ISppProgress *spp)
{
    addAnswer(element, prepareVote(element, toQString(element->getVoteAnswer())), quizQuestionCount, quizId, spp);
}

// Works in a fixed order: find the remote's entry, withdraw its old answer from the counts, retire
// that record, then either drop the entry for an invalid number or put the new record in and count
// it. The last answer of a remote replaces the earlier one.
void TotalAnswers::addAnswer(IVoteElement *element, const PreparedVote &vote, int quizQuestionCount, int,
                             ISppProgress *spp)
{
    const IVoteConstants::VoteMode mode = element->getVoteMode();
    const int question = element->getQuizQuestionNum();
    const bool registered = vote.registered;
    const bool isNumber = vote.isNumber;
    const double value = vote.value;

    // One write-locked step: withdrawing the old answer and counting the new
    // one are never seen apart by a reader.
    std::unique_lock<std::shared_mutex> l(lock);
    sppProgress = spp;
    const bool selfPaced = mode == IVoteConstants::SelfPaced;
    // In self-paced mode a remote has one record per question, so answering question 2 leaves its
    // answer to question 1 alone. In the other modes it has a single record.
    VoteMap &map = selfPaced ? voteMapsByQuestion[question] : voteMap;
    const auto existing = selfPaced ? map.find(vote.clickerID) : findVoteMapEntry(vote.clickerID);
    NumericAnswer *old = existing != map.end() ? existing.value() : nullptr;

    // The records below keep these texts for the poll's lifetime: one shared
    // copy over all polls instead of one per vote. A remote voting again
    // already holds its shared ID, often its answer too.
    const QClickerID clickerID = old ? existing.key() : tallomir::sharedText(vote.clickerID);
    const QString answer =
        old && old->getRawText() == vote.answer ? old->getRawText() : tallomir::sharedText(vote.answer);
    // The precision may have changed between prepareVote and the lock. A 12.34 prepared at three
    // figures as 12.3 is then formatted again, as 12 at two figures, to match the texts already
    // counted.
    const QString shownText =
        vote.numSig == numSig && vote.alphaSig == alphaSig ? vote.shown : showableText(mode, answer, value);
    // A choice is shown as it came.
    const QString shown = shownText == answer ? answer : tallomir::sharedText(shownText);

    if (old) {
        // A choice or a correct answer stays listed with no votes left; other texts leave the
        // summary together with their last vote.
        const bool dropZero =
            mode != IVoteConstants::MultipleChoice && !correctAnswers.contains(old->getShowableText());
        // Withdrawn under the registration it was counted with, so the
        // registered counts stay exact when the registrations are reloaded.
        removeAnswerUnlocked(clickerID, old->getShowableText(), dropZero, question, quizQuestionCount,
                             old->compareKey(kRegistered, QStringLiteral("1")));
        // Kept until the tally goes: a summary's copy of the map handed to
        // the GUI may still point at it.
        retiredRecords.push_back(old);
    }
    // Histogram queries take this same exclusive lock, so none can run between this mark and the
    // map change below.
    histogramData->setDirty();

    // The old answer is already withdrawn: a remote that sends 12 and then a text that is no
    // number ends up with no answer at all.
    if (!isNumber) {
        if (existing != map.end()) {
            // The index holds an iterator to the node erased next, so its entry has to go as well.
            if (!selfPaced)
                voteMapEntries.remove(clickerID);
            map.erase(existing);
        }
        voteSession->addInvalidVote(element, clickerID);
        return;
    }

    auto *record = new NumericAnswer(clickerID, answer, shown, value);
    record->insertKey(kRegistered, registered ? QStringLiteral("1") : QStringLiteral("0"));
    // The remote's entry takes the new record where it stands: one search of the map per vote.
    if (existing != map.end())
        existing.value() = record;
    else if (selfPaced)
        map.insert(clickerID, record);
    else
        voteMapEntries.insert(clickerID, map.insert(clickerID, record));
    addAnswerUnlocked(clickerID, shown, question, quizQuestionCount, spp, registered);
    // Called with the exclusive lock held, as is addInvalidVote above. The session must not call
    // back from there into a method that locks, because std::shared_mutex cannot be taken twice by
    // one thread.
    voteSession->addValidVote(element, clickerID);
}

// Finds a remote's record through a hash of map iterators, falling back to a map search that fills
// the hash. QMap iterators survive inserts and erasures of other keys, but not a move to new
// nodes.
VoteMap::iterator TotalAnswers::findVoteMapEntry(const QString &clickerID)
{
    if (!voteMap.isDetached()) {
        // A summary's copy shares the nodes: the map gets nodes of its own.
        voteMap.detach();
        // The indexed iterators still point at the nodes left to the copy; writing through them
        // would change the copy and not this map.
        voteMapEntries.clear();
    }
    const auto entry = voteMapEntries.constFind(clickerID);
    if (entry != voteMapEntries.constEnd())
        return entry.value();
    const auto found = voteMap.find(clickerID);
    if (found != voteMap.end())
        voteMapEntries.insert(found.key(), found);
    return found;
}

void TotalAnswers::releaseSpareRoom()
{
    std::unique_lock<std::shared_mutex> l(lock);
    // Assigning a new hash gives its memory back. Later votes still work, since findVoteMapEntry
    // searches the map and indexes the remote again.
    voteMapEntries = QHash<QString, VoteMap::iterator>();
}

void TotalAnswers::addAnswer(const QClickerID &clickerID, const QVoteAnswer &shownAnswer, int question,
                             int quizQuestionCount, int, ISppProgress *spp)
{
    // The session is asked before locking, which keeps its code out of the locked section.
    const bool registered = voteSession && voteSession->isRegisteredRemote(clickerID);
    std::unique_lock<std::shared_mutex> l(lock);
    addAnswerUnlocked(clickerID, shownAnswer, question, quizQuestionCount, spp, registered);
}

// Raises the counts for one shown text, per question for a numbered quiz question and for the
// whole poll otherwise. The quiz part further down also updates the student's answers, score and
// progress.
void TotalAnswers::addAnswerUnlocked(const QClickerID &clickerID, const QVoteAnswer &shown, int question,
                                     int quizQuestionCount, ISppProgress *spp, bool registered)
{
    sppProgress = spp;
    const bool sppAnswer = quizQuestionCount > 0 && question >= 1;
    if (sppAnswer)
        answerCountsByQuestion[question][shown] += 1;
    else
        answerCountEntries.findOrAdd(answerCounts, shown).value() += 1;

    if (registered) {
        if (sppAnswer) {
            registeredAnswerCountsByQuestion[question][shown] += 1;
            registeredQuestionAnswerCounts[question] += 1;
        } else {
            registeredCountEntries.findOrAdd(registeredAnswerCounts, shown).value() += 1;
            numberOfRegisteredAnswers += 1;
        }
    }

    if (quizQuestionCount <= 0) {
        numberOfAnswers += 1;
        return;
    }
    if (question < 1)
        return;

    ISppProgress::AnswerKey key;
    if (sppProgress)
        key = sppProgress->getAnswerKey();
    double score = 0.0;
    const auto keyEntry = key.constFind(question);
    // A question missing from the key scores 0, like a wrong answer.
    if (keyEntry != key.constEnd() && keyEntry->answers.contains(shown.trimmed()))
        score = 1.0;

    QMap<int, QString> &answers = studentAnswers[clickerID];
    const int before = answers.size();
    answers.insert(question, shown);
    // In a quiz the total counts students who have finished. With three questions a student is
    // added on answering the third different one; changing an answer leaves the size at 3 and adds
    // nothing.
    if (before < quizQuestionCount && answers.size() == quizQuestionCount)
        numberOfAnswers += 1;

    if (!key.isEmpty())
        studentScores[clickerID].insert(question, score);

    StudentAnswerInfo info;
    info.clickerID = clickerID;
    info.percentComplete = answers.size() * 100.0 / quizQuestionCount;
    if (!key.isEmpty()) {
        double sum = 0.0;
        for (double s : studentScores.value(clickerID))
            sum += s;
        // Divides by the whole quiz, so open questions weigh as wrong: one right answer out of
        // four questions gives 25, however many were answered.
        info.score = sum * 100.0 / quizQuestionCount;
    }
    studentAnswerInfos.insert(clickerID, info);
    questionAnswerCounts[question] += 1;
}

void TotalAnswers::removeAnswer(const QClickerID &clickerID, const QVoteAnswer &previousAnswer, bool dropZero,
                                int question, int quizQuestionCount)
{
    const bool registered = voteSession && voteSession->isRegisteredRemote(clickerID);
    std::unique_lock<std::shared_mutex> l(lock);
    removeAnswerUnlocked(clickerID, previousAnswer, dropZero, question, quizQuestionCount, registered);
}

TotalAnswers::CountEntries::Entry &TotalAnswers::CountEntries::entryFor(const QString &text)
{
    // Picks the slot from the address of the text's buffer, without reading the characters. Texts
    // that fall on the same slot displace each other, which costs a map search and no wrong count.
    return entries[(reinterpret_cast<quintptr>(text.constData()) / sizeof(void *)) % entries.size()];
}

QMap<QString, int>::iterator TotalAnswers::CountEntries::find(QMap<QString, int> &counts, const QString &text)
{
    // A summary's copy shares the nodes: the map gets nodes of its own. Any
    // write elsewhere may have done the same while that copy lived.
    counts.detach();
    // The end iterator belongs to the map's own node block. If it differs from the remembered one,
    // the map has moved to other nodes and the cached iterators must be dropped.
    if (counts.cend() != mapEnd) {
        clear();
        mapEnd = counts.cend();
    }
    Entry &entry = entryFor(text);
    // Same buffer and same length mean the same text: the entry holds a reference to the buffer,
    // so its address cannot be reused for another text meanwhile. An equal text in another buffer
    // just takes the search below.
    if (entry.used && entry.text.constData() == text.constData() && entry.text.size() == text.size())
        return entry.at;
    const auto it = counts.find(text);
    if (it != counts.end()) {
        entry.text = text;
        entry.at = it;
        entry.used = true;
    }
    return it;
}

QMap<QString, int>::iterator TotalAnswers::CountEntries::findOrAdd(QMap<QString, int> &counts, const QString &text)
{
    const auto it = find(counts, text);
    if (it != counts.end())
        return it;
    // find has already detached the map, so this insert moves no nodes and the other cached
    // iterators stay valid. The count starts at 0 and the caller adjusts it.
    const auto added = counts.insert(text, 0);
    Entry &entry = entryFor(text);
    entry.text = text;
    entry.at = added;
    entry.used = true;
    return added;
}

void TotalAnswers::CountEntries::clear()
{
    for (Entry &entry : entries) {
        // Lets go of the shared text buffer. The iterator stays behind unusable, which is why used
        // is tested before it.
        entry.text = QString();
        entry.used = false;
    }
}

// Takes one vote off a text. The per-question maps pass null for entries because they have no
// iterator cache.
void TotalAnswers::lowerCount(QMap<QString, int> &counts, CountEntries *entries, const QString &text, bool dropZero)
{
    // One search per vote; a text counted nowhere is entered at -1 only where
    // zeros are kept (in a distributed poll a record is shown as its bin).
    if (!dropZero) {
        (entries ? entries->findOrAdd(counts, text).value() : counts[text]) -= 1;
        return;
    }
    const auto it = entries ? entries->find(counts, text) : counts.find(text);
    if (it == counts.end())
        return;
    it.value() -= 1;
    if (it.value() <= 0) {
        // A count of 2 falls to 1 and stays; a count of 1 is erased, and the cache is emptied
        // because it may hold the iterator to that node.
        counts.erase(it);
        if (entries)
            entries->clear();
    }
}

// Mirrors the counting of addAnswerUnlocked and needs the same question, quiz size and
// registration as when the answer was counted, or another count would be lowered.
void TotalAnswers::removeAnswerUnlocked(const QClickerID &, const QVoteAnswer &previous, bool dropZero, int question,
                                        int quizQuestionCount, bool registered)
{
    const bool sppAnswer = quizQuestionCount > 0 && question >= 1;
    if (sppAnswer) {
        auto it = answerCountsByQuestion.find(question);
        // Uses find instead of the index operator so that a withdrawal creates no empty map for a
        // question.
        if (it != answerCountsByQuestion.end())
            lowerCount(it.value(), nullptr, previous, dropZero);
    } else {
        lowerCount(answerCounts, &answerCountEntries, previous, dropZero);
    }

    if (registered) {
        if (sppAnswer) {
            auto it = registeredAnswerCountsByQuestion.find(question);
            if (it != registeredAnswerCountsByQuestion.end())
                lowerCount(it.value(), nullptr, previous, dropZero);
            auto qc = registeredQuestionAnswerCounts.find(question);
            if (qc != registeredQuestionAnswerCounts.end())
                qc.value() -= 1;
        } else {
            lowerCount(registeredAnswerCounts, &registeredCountEntries, previous, dropZero);
            numberOfRegisteredAnswers -= 1;
        }
    }

    if (sppAnswer) {
        auto qc = questionAnswerCounts.find(question);
        if (qc != questionAnswerCounts.end() && qc.value() > 0)
            qc.value() -= 1;
    } else if (quizQuestionCount <= 0) {
        // Outside a quiz this undoes the increment of addAnswerUnlocked. In a quiz the total
        // counts finished students, and the student's old answer stays in studentAnswers until it
        // is overwritten.
        numberOfAnswers -= 1;
    }
}

void TotalAnswers::setCorrectAnswer(const QVoteAnswer &answer)
{
    std::unique_lock<std::shared_mutex> l(lock);
    correctAnswers.insert(answer.trimmed());
}

void TotalAnswers::unsetCorrectAnswer(const QVoteAnswer &answer)
{
    std::unique_lock<std::shared_mutex> l(lock);
    correctAnswers.remove(answer);
}

// Sets the new precision and then counts the stored votes again, since two answers that were shown
// alike may now differ, or the reverse.
void TotalAnswers::changePrecision(const int &precision, int question, int quizQuestionCount, int, ISppProgress *spp)
{
    std::unique_lock<std::shared_mutex> l(lock);
    sppProgress = spp;
    setPrecisionUnlocked(precision);
    // Counts restored from a stored poll have no votes behind them to count
    // again: they stay as stored.
    const bool keepRestored = restoredCounts && voteMap.isEmpty();
    if (!keepRestored) {
        answerCounts.clear();
        registeredAnswerCounts.clear();
        // Clearing the maps frees the nodes that the cached iterators point at, so both caches are
        // emptied with them.
        answerCountEntries.clear();
        registeredCountEntries.clear();
        numberOfAnswers = 0;
        numberOfRegisteredAnswers = 0;
    }

    // Here the precision is a number of bins: the histogram takes it over and the records keep
    // their shown texts.
    if (isDistributed()) {
        histogramData->setPrecision(precision);
        return;
    }
    if (keepRestored)
        return;

    const IVoteConstants::VoteMode mode = voteSession ? voteSession->getVoteMode() : IVoteConstants::ShortAnswer;
    for (auto it = voteMap.cbegin(); it != voteMap.cend(); ++it) {
        NumericAnswer *record = it.value();
        QString shown;
        // Starts from the stored value and not from the shown text, so figures cut earlier come
        // back: 12.34567 shown as 12.3 becomes 12.345 at five figures.
        if (mode == IVoteConstants::Numeric)
            shown = showableNumber(record->getValue(), record->getRawText(), numSig);
        else
            shown = showableText(mode, record->getRawText(), record->getValue());
        record->setShowableText(shown);
        // Counted under the registration noted in the record, the same one a later withdrawal will
        // use.
        addAnswerUnlocked(it.key(), shown, question, quizQuestionCount, spp,
                          record->compareKey(kRegistered, QStringLiteral("1")));
    }
}

int TotalAnswers::getPrecision() const
{
    std::shared_lock<std::shared_mutex> l(lock);
    const IVoteConstants::VoteMode mode = voteSession ? voteSession->getVoteMode() : IVoteConstants::ShortAnswer;
    if (mode == IVoteConstants::MultipleChoice)
        return 16;
    if (mode == IVoteConstants::Numeric)
        return voteSession->isCategorized() ? numSig.load() : numBins;
    return alphaSig;
}

void TotalAnswers::setPrecision(int precision)
{
    std::unique_lock<std::shared_mutex> l(lock);
    setPrecisionUnlocked(precision);
}

// One number serves three purposes: significant figures in a categorized numeric poll, bins in
// another numeric poll, and kept characters otherwise.
void TotalAnswers::setPrecisionUnlocked(int precision)
{
    const IVoteConstants::VoteMode mode = voteSession ? voteSession->getVoteMode() : IVoteConstants::ShortAnswer;
    if (mode == IVoteConstants::Numeric) {
        if (voteSession->isCategorized())
            numSig = precision;
        else
            numBins = precision;
    } else {
        alphaSig = precision;
    }
}

// Puts back a count from a stored poll without any vote record. A at 5 and B at 3 give a total of
// 8. The flag makes changePrecision leave these counts alone as long as voteMap is empty.
void TotalAnswers::setAnswerCount(const QString &answer, int count)
{
    std::unique_lock<std::shared_mutex> l(lock);
    restoredCounts = true;
    answerCounts.insert(answer, count);
    numberOfAnswers += count;
}

int TotalAnswers::getNumberOfAnswers() const
{
    if (isDistributed()) {
        // Votes merely mark the histogram dirty, so its getters run under the exclusive lock even
        // in a const method; a shared one would let two readers into it at once.
        std::unique_lock<std::shared_mutex> l(lock);
        return histogramData->getNumVoters();
    }
    std::shared_lock<std::shared_mutex> l(lock);
    return numberOfAnswers;
}

int TotalAnswers::getNumberOfRegisteredAnswers() const
{
    std::shared_lock<std::shared_mutex> l(lock);
    return numberOfRegisteredAnswers;
}

int TotalAnswers::getNumberOfAnswersShown() const
{
    if (isDistributed()) {
        std::unique_lock<std::shared_mutex> l(lock);
        return histogramData->getNumInHisto();
    }
    const bool onlyRegistered = registeredOnly();
    std::shared_lock<std::shared_mutex> l(lock);
    return onlyRegistered ? numberOfRegisteredAnswers : numberOfAnswers;
}

int TotalAnswers::getAnswerCount(int question) const
{
    if (isDistributed()) {
        std::unique_lock<std::shared_mutex> l(lock);
        return histogramData->getNumInHisto();
    }
    const bool onlyRegistered = registeredOnly();
    std::shared_lock<std::shared_mutex> l(lock);
    // value() gives 0 for an unknown question without inserting it, as a shared lock requires.
    return onlyRegistered ? registeredQuestionAnswerCounts.value(question) : questionAnswerCounts.value(question);
}

VoteSummary TotalAnswers::getVoteSummary(VoteMap *voteMapOut) const
{
    const bool multipleChoice = voteSession && voteSession->getVoteMode() == IVoteConstants::MultipleChoice;
    if (isDistributed()) {
        std::unique_lock<std::shared_mutex> l(lock);
        return histogramData->getVisualizedDataSource();
    }
    const bool onlyRegistered = registeredOnly();
    std::shared_lock<std::shared_mutex> l(lock);
    // The copy shares its nodes with voteMap, which is cheap here and makes the next vote detach.
    // Its record pointers stay valid until this tally is destroyed. In other modes the caller's
    // map is left untouched.
    if (multipleChoice && voteMapOut)
        *voteMapOut = voteMap;
    return onlyRegistered ? registeredAnswerCounts : answerCounts;
}

VoteSummary TotalAnswers::getVoteSummaryForQuestion(int question) const
{
    if (isDistributed()) {
        std::unique_lock<std::shared_mutex> l(lock);
        return histogramData->getVisualizedDataSource();
    }
    const bool onlyRegistered = registeredOnly();
    std::shared_lock<std::shared_mutex> l(lock);
    return onlyRegistered ? registeredAnswerCountsByQuestion.value(question) : answerCountsByQuestion.value(question);
}

// Looks in voteMap, so a self-paced answer has to be asked for with getAnswerForQuestion. An
// unknown remote gives a null record and an empty text.
QString TotalAnswers::getAnswer(const QClickerID &clickerID) const
{
    std::shared_lock<std::shared_mutex> l(lock);
    const NumericAnswer *record = voteMap.value(clickerID);
    return record ? record->getShowableText() : QString();
}

QString TotalAnswers::getPreviousAnswer(const QClickerID &clickerID) const
{
    std::shared_lock<std::shared_mutex> l(lock);
    const NumericAnswer *record = voteMap.value(clickerID);
    return record ? record->getPreviousShowableText() : QString();
}

QString TotalAnswers::getAnswerForQuestion(const QClickerID &clickerID, int question) const
{
    std::shared_lock<std::shared_mutex> l(lock);
    const auto q = voteMapsByQuestion.constFind(question);
    if (q == voteMapsByQuestion.constEnd())
        return QString();
    const NumericAnswer *record = q->value(clickerID);
    return record ? record->getShowableText() : QString();
}

QString TotalAnswers::getPreviousAnswerForQuestion(const QClickerID &clickerID, int question) const
{
    std::shared_lock<std::shared_mutex> l(lock);
    const auto q = voteMapsByQuestion.constFind(question);
    if (q == voteMapsByQuestion.constEnd())
        return QString();
    const NumericAnswer *record = q->value(clickerID);
    return record ? record->getPreviousShowableText() : QString();
}

bool TotalAnswers::getStudentAnswer(const QClickerID &clickerID, StudentAnswerInfo &info) const
{
    std::shared_lock<std::shared_mutex> l(lock);
    const auto it = studentAnswerInfos.constFind(clickerID);
    if (it != studentAnswerInfos.constEnd()) {
        info = it.value();
    } else {
        // A remote without quiz answers is recognized by the empty ID, as the return value is true
        // either way.
        info.clickerID = QString();
        info.score = 0.0;
        info.percentComplete = 0.0;
    }
    return true;
}

QString TotalAnswers::getSppProgressText() const
{
    ISppProgress *spp = nullptr;
    {
        std::shared_lock<std::shared_mutex> l(lock);
        spp = sppProgress;
    }
    // Called after the lock is released, so building the summary text does not hold up arriving
    // votes.
    return spp ? spp->getSummaryText() : QString();
}

QString TotalAnswers::getHistogramDataJSON(unsigned int totalVotes) const
{
    std::unique_lock<std::shared_mutex> l(lock);
    return histogramData->getHistogramDataJSON(totalVotes);
}

QString TotalAnswers::mostPopularAnswerUnlocked() const
{
    const QMap<QString, int> &counts = registeredOnly() ? registeredAnswerCounts : answerCounts;
    QString best;
    int bestCount = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // The strict comparison lets the first text in map order win a tie: with A at 3 and B and
        // C at 5 the result is B. Without a positive count it stays empty.
        if (it.value() > bestCount) {
            best = it.key();
            bestCount = it.value();
        }
    }
    return best;
}

QString TotalAnswers::getMostPopularAnswer() const
{
    std::shared_lock<std::shared_mutex> l(lock);
    return mostPopularAnswerUnlocked();
}

int TotalAnswers::getMostPopularAnswerCount() const
{
    std::shared_lock<std::shared_mutex> l(lock);
    // Calls the Unlocked variant because this thread already holds the lock.
    const QString best = mostPopularAnswerUnlocked();
    return best.isEmpty() ? 0 : answerCounts.value(best);
}

void TotalAnswers::inspect() const
{
    std::shared_lock<std::shared_mutex> l(lock);
    for (auto it = answerCounts.cbegin(); it != answerCounts.cend(); ++it)
        TMQ7_DEBUG() << it.key() << it.value();
}
