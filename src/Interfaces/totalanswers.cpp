/*
 * Counts the answers of a vote session by their shown text, in total, per question, and separately
 * for registered remotes. addAnswer() turns a vote into its shown text, withdraws the remote's
 * earlier record through removeAnswerUnlocked() and counts the new one through
 * addAnswerUnlocked(); changePrecision() rebuilds the totals from the kept records. Numeric
 * sessions that are not categorized take their figures from the histogram instead. One shared
 * mutex guards counts and records; it is not recursive, so methods ending in Unlocked expect the
 * caller to hold it and must not call the locking ones.
 */
#include "Interfaces/totalanswers.h"

#include "Implementations/Core/tmq7logging.h"
#include "Implementations/histogramdata.h"
#include "Interfaces/icoursesettings.h"
#include "Interfaces/isppprogress.h"
#include "TallomirAPI/Interfaces/ivotesession.h"

#include <cmath>
#include <mutex>

namespace {

// Key under which a vote record keeps the registration it was counted with, "1" or "0".
const QString kRegistered = QStringLiteral("Registered");

bool isReservedNumericAnswer(const QString &text)
{
    // Compares text, not value: blanks around it are ignored, but "555.30" does not match.
    const QString t = text.trimmed();
    return t == QLatin1String("555.3") || t == QLatin1String("555.8") || t == QLatin1String("666.3")
        || t == QLatin1String("666.8");
}

// The value's kept digits and decimal exponent after cutting to numSig
// significant figures on its decimal digits (15 significant digits printed),
// a negative value with a non-zero dropped digit moving one unit away from zero.
struct CutNumber
{
    bool negative = false;
    QString digits; // exactly numSig digits, first one non-zero
    // Power of ten of the first digit: 2 for 123, -3 for 0.00123.
    int exponent = 0;
};

CutNumber cutDecimal(double value, int numSig)
{
    CutNumber cut;
    cut.negative = value < 0;
    // d.dddddddddddddde+XX: 15 significant digits.
    const QString printed = QString::number(std::fabs(value), 'e', 14);
    const int ePos = printed.indexOf(QLatin1Char('e'));
    QString mantissa = printed.left(ePos);
    mantissa.remove(QLatin1Char('.'));
    cut.exponent = printed.mid(ePos + 1).toInt();
    // Only 15 digits are printed, so a larger numSig is filled up with zeros and nothing is
    // dropped.
    while (mantissa.size() < numSig)
        mantissa.append(QLatin1Char('0'));
    QString kept = mantissa.left(numSig);
    const QString dropped = mantissa.mid(numSig);
    bool droppedNonZero = false;
    for (const QChar c : dropped) {
        if (c != QLatin1Char('0')) {
            droppedNonZero = true;
            break;
        }
    }
    // Positive values are just cut, so both signs move toward minus infinity.
    if (cut.negative && droppedNonZero) {
        // Add one unit in the last kept place, carrying.
        int i = kept.size() - 1;
        while (i >= 0) {
            if (kept.at(i) == QLatin1Char('9')) {
                kept[i] = QLatin1Char('0');
                --i;
            } else {
                kept[i] = QChar(kept.at(i).unicode() + 1);
                break;
            }
        }
        // All kept digits were 9. With numSig 3, -9.996 turns 999 into 000, then 1000, then 100
        // with the exponent raised from 0 to 1, which is -10.0.
        if (i < 0) {
            kept.prepend(QLatin1Char('1'));
            kept.chop(1);
            ++cut.exponent;
        }
    }
    cut.digits = kept;
    return cut;
}

} // namespace

// Formats value with numSig significant digits, in plain notation from 1e-14 to 1e14 and in
// scientific notation outside that range. With numSig 3, 1234.5 becomes "1230" and 0.05 becomes
// "0.05".
QString TotalAnswers::showableNumber(double value, const QString &answer, int numSig)
{
    if (numSig < 1)
        numSig = 1;
    QString result;
    // Zero has no non-zero first digit for cutDecimal() to work with. Negative zero also compares
    // equal and loses its sign.
    if (value == 0.0) {
        result = QStringLiteral("0");
    } else if (!std::isfinite(value)) {
        // Infinity and NaN print without an exponent part, which cutDecimal() relies on.
        result = QString::number(value, 'E', numSig - 1);
    } else {
        const CutNumber cut = cutDecimal(value, numSig);
        // The digits are read as a whole number, so the exponent is lowered by numSig - 1: digits
        // 123 with exponent 3 give 123e1, or 1230. This value serves the range check and the
        // scientific form; the plain form is built from the digits themselves, free of binary
        // rounding.
        const double x = (cut.negative ? -1.0 : 1.0)
            * QStringLiteral("%1e%2").arg(cut.digits).arg(cut.exponent - numSig + 1).toDouble();
        const double magnitude = std::fabs(x);
        if (magnitude < 1e-14 || magnitude > 1e14) {
            result = QString::number(x, 'E', numSig - 1);
        } else {
            // Number of digits after the point when the text has one: numSig 3 and exponent 0 give
            // 2.
            const int d = numSig - 1 - cut.exponent;
            QString text;
            if (cut.exponent >= 0) {
                const int intDigits = cut.exponent + 1;
                // The kept digits end before the units place, so zeros fill the gap: digits 123
                // with exponent 4 give "12300".
                if (intDigits >= numSig) {
                    text = cut.digits + QString(intDigits - numSig, QLatin1Char('0'));
                } else {
                    // Digits 123 with exponent 1 give "12.3".
                    text = cut.digits.left(intDigits) + QLatin1Char('.') + cut.digits.mid(intDigits);
                }
            } else {
                // Digits 123 with exponent -3 give "0.00123".
                text = QStringLiteral("0.") + QString(-cut.exponent - 1, QLatin1Char('0')) + cut.digits;
            }
            // Without this check the zeros of a whole number such as "1230" would be stripped too.
            // "1.00" loses two zeros and then its point, leaving "1".
            if (text.contains(QLatin1Char('.'))) {
                int removed = 0;
                while (removed < d && text.endsWith(QLatin1Char('0'))) {
                    text.chop(1);
                    ++removed;
                }
                if (text.endsWith(QLatin1Char('.')))
                    text.chop(1);
            }
            result = cut.negative ? QLatin1Char('-') + text : text;
        }
    }
    // From four digits on, a reserved answer is returned as it was typed, whatever was worked out
    // above.
    if (numSig >= 4 && isReservedNumericAnswer(answer))
        return answer.trimmed();
    return result;
}

TotalAnswers::TotalAnswers(IVoteSession *voteSession, ICourseSettings *settings)
    : voteSession(voteSession), settings(settings)
{
    if (settings) {
        numSig = int(settings->getNumSig());
        numBins = int(settings->getNumBins());
        alphaSig = int(settings->getAlphaSig());
    }
    // Built last because it takes numBins. It gets the address of voteMap, not a copy.
    histogramData = new HistogramData(&voteMap, settings, numBins);
}

TotalAnswers::~TotalAnswers()
{
    // The histogram goes first, as it holds a pointer to the map whose records are deleted next.
    delete histogramData;
    qDeleteAll(voteMap);
    for (const VoteMap &map : qAsConst(voteMapsByQuestion))
        qDeleteAll(map);
}

void TotalAnswers::initMultipleChoiceAnswers()
{
    std::unique_lock<std::shared_mutex> l(lock);
    // Zero entries make all five letters appear in the summary before anyone has voted. Insert
    // overwrites, so a count already held under a letter returns to zero.
    for (const char *letter : {"A", "B", "C", "D", "E"}) {
        answerCounts.insert(QString::fromLatin1(letter), 0);
        registeredAnswerCounts.insert(QString::fromLatin1(letter), 0);
    }
}

// Takes no lock itself, so it can be called with or without the mutex held.
bool TotalAnswers::isDistributed() const
{
    return voteSession && voteSession->getVoteMode() == IVoteConstants::Numeric && !voteSession->isCategorized();
}

bool TotalAnswers::registeredOnly() const
{
    return settings && (settings->getOnlyRegistered() || settings->getShowRegisteredRemoteOnly());
}

// Reads numSig and alphaSig, which change under the lock, so the caller must hold it.
QString TotalAnswers::showableText(IVoteConstants::VoteMode mode, const QString &answer, double value) const
{
    switch (mode) {
    case IVoteConstants::Numeric:
        return showableNumber(value, answer, numSig);
    case IVoteConstants::ShortAnswer:
    case IVoteConstants::SelfPaced:
        // Trimmed before cutting, so leading blanks do not use up the length: "  Paris" with
        // alphaSig 3 gives "Par".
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

// Keeps one record per remote, or per remote and question when self-paced; a newer vote replaces
// the older one.
void TotalAnswers::addAnswer(IVoteElement *element, int quizQuestionCount, int, ISppProgress *spp)
{
    const QClickerID clickerID = toQString(element->getClickerID());
    const QString answer = toQString(element->getVoteAnswer());
    const IVoteConstants::VoteMode mode = element->getVoteMode();
    const int question = element->getQuizQuestionNum();
    const bool registered = voteSession && voteSession->isRegisteredRemote(clickerID);

    bool isNumber = true;
    double value = 0.0;
    if (mode == IVoteConstants::Numeric)
        value = numericAnswerToDouble(answer, &isNumber);

    // One write-locked step: withdrawing the old answer and counting the new
    // one are never seen apart by a reader.
    std::unique_lock<std::shared_mutex> l(lock);
    sppProgress = spp;
    const QString shown = showableText(mode, answer, value);
    VoteMap &map = mode == IVoteConstants::SelfPaced ? voteMapsByQuestion[question] : voteMap;

    const auto existing = map.find(clickerID);
    if (existing != map.end()) {
        NumericAnswer *old = existing.value();
        // An old text whose count falls to zero leaves the summary, unless it is a multiple-choice
        // letter or a correct answer; those stay listed with zero.
        const bool dropZero = mode != IVoteConstants::MultipleChoice && !correctAnswers.contains(old->getShowableText());
        // Withdrawn under the registration it was counted with, so the
        // registered counts stay exact when the registrations are reloaded.
        removeAnswerUnlocked(clickerID, old->getShowableText(), dropZero, question, quizQuestionCount,
                             old->compareKey(kRegistered, QStringLiteral("1")));
        map.erase(existing);
        delete old;
    }
    // Set before the number check, since even an invalid vote may have removed a record above.
    histogramData->setDirty();

    // The old answer is already withdrawn here, so a text that is not a number leaves the remote
    // without any counted answer.
    if (!isNumber) {
        voteSession->addInvalidVote(element, clickerID);
        return;
    }

    // The map owns the record until a newer vote replaces it or the destructor runs.
    auto *record = new NumericAnswer(clickerID, answer, shown, value);
    record->insertKey(kRegistered, registered ? QStringLiteral("1") : QStringLiteral("0"));
    map.insert(clickerID, record);
    addAnswerUnlocked(clickerID, shown, question, quizQuestionCount, spp, registered);
    voteSession->addValidVote(element, clickerID);
}

// Counts a text that is already in its shown form. No vote record is kept, so getAnswer() does not
// find it and changePrecision() does not count it again.
void TotalAnswers::addAnswer(const QClickerID &clickerID, const QVoteAnswer &shownAnswer, int question,
                             int quizQuestionCount, int, ISppProgress *spp)
{
    const bool registered = voteSession && voteSession->isRegisteredRemote(clickerID);
    std::unique_lock<std::shared_mutex> l(lock);
    addAnswerUnlocked(clickerID, shownAnswer, question, quizQuestionCount, spp, registered);
}

void TotalAnswers::addAnswerUnlocked(const QClickerID &clickerID, const QVoteAnswer &shown, int question,
                                     int quizQuestionCount, ISppProgress *spp, bool registered)
{
    sppProgress = spp;
    // Only a question from 1 up in a quiz goes to the per-question counts; everything else goes to
    // the general ones. removeAnswerUnlocked() must decide the same way, or counts would be taken
    // from the wrong place.
    const bool sppAnswer = quizQuestionCount > 0 && question >= 1;
    if (sppAnswer)
        answerCountsByQuestion[question][shown] += 1;
    else
        answerCounts[shown] += 1;

    if (registered) {
        if (sppAnswer) {
            registeredAnswerCountsByQuestion[question][shown] += 1;
            registeredQuestionAnswerCounts[question] += 1;
        } else {
            registeredAnswerCounts[shown] += 1;
            numberOfRegisteredAnswers += 1;
        }
    }

    // Outside a quiz every answer counts as one, and progress and scores do not apply.
    if (quizQuestionCount <= 0) {
        numberOfAnswers += 1;
        return;
    }
    if (question < 1)
        return;

    // The key stays empty without a progress object, and then no scores are kept.
    ISppProgress::AnswerKey key;
    if (sppProgress)
        key = sppProgress->getAnswerKey();
    double score = 0.0;
    const auto keyEntry = key.constFind(question);
    if (keyEntry != key.constEnd() && keyEntry->answers.contains(shown.trimmed()))
        score = 1.0;

    QMap<int, QString> &answers = studentAnswers[clickerID];
    // In a quiz numberOfAnswers counts the remotes that have answered everything. With three
    // questions the size goes 1, 2, 3 and only the third answer adds one; changing an answer later
    // keeps the size at 3 and adds nothing.
    const int before = answers.size();
    answers.insert(question, shown);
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
        // Divides by all questions, so open ones count as wrong: with four questions, two answered
        // and one of them right, the score is 25 and percentComplete is 50.
        info.score = sum * 100.0 / quizQuestionCount;
    }
    studentAnswerInfos.insert(clickerID, info);
    questionAnswerCounts[question] += 1;
}

// Takes the registration as it is now, not as it was when the answer was counted. Question and
// quiz size must match those used for adding, so that the same counts are lowered.
void TotalAnswers::removeAnswer(const QClickerID &clickerID, const QVoteAnswer &previousAnswer, bool dropZero,
                                int question, int quizQuestionCount)
{
    const bool registered = voteSession && voteSession->isRegisteredRemote(clickerID);
    std::unique_lock<std::shared_mutex> l(lock);
    removeAnswerUnlocked(clickerID, previousAnswer, dropZero, question, quizQuestionCount, registered);
}

namespace {
void lower(QMap<QString, int> &counts, const QString &text, bool dropZero)
{
    // This reference is invalid once the entry is removed below, so it must not be used after
    // that.
    int &count = counts[text];
    count -= 1;
    if (dropZero && count <= 0)
        counts.remove(text);
}
} // namespace

// Reverses the counts of addAnswerUnlocked(). For a quiz it leaves the student's answers, scores
// and completion count alone; the next answer to the same question overwrites the first two.
void TotalAnswers::removeAnswerUnlocked(const QClickerID &, const QVoteAnswer &previous, bool dropZero, int question,
                                        int quizQuestionCount, bool registered)
{
    const bool sppAnswer = quizQuestionCount > 0 && question >= 1;
    if (sppAnswer) {
        // find() avoids creating an empty entry for a question that has no answers yet.
        auto it = answerCountsByQuestion.find(question);
        if (it != answerCountsByQuestion.end())
            lower(it.value(), previous, dropZero);
    } else {
        lower(answerCounts, previous, dropZero);
    }

    if (registered) {
        if (sppAnswer) {
            auto it = registeredAnswerCountsByQuestion.find(question);
            if (it != registeredAnswerCountsByQuestion.end())
                lower(it.value(), previous, dropZero);
            auto qc = registeredQuestionAnswerCounts.find(question);
            if (qc != registeredQuestionAnswerCounts.end())
                qc.value() -= 1;
        } else {
            lower(registeredAnswerCounts, previous, dropZero);
            numberOfRegisteredAnswers -= 1;
        }
    }

    if (sppAnswer) {
        auto qc = questionAnswerCounts.find(question);
        if (qc != questionAnswerCounts.end() && qc.value() > 0)
            qc.value() -= 1;
    } else if (quizQuestionCount <= 0) {
        // Skipped for a quiz answer without a valid question, which addAnswerUnlocked() did not
        // add to this total either.
        numberOfAnswers -= 1;
    }
}

void TotalAnswers::setCorrectAnswer(const QVoteAnswer &answer)
{
    std::unique_lock<std::shared_mutex> l(lock);
    // Stored trimmed, because addAnswer() looks up shown texts here, and numeric and short answers
    // are trimmed in that form.
    correctAnswers.insert(answer.trimmed());
}

void TotalAnswers::unsetCorrectAnswer(const QVoteAnswer &answer)
{
    std::unique_lock<std::shared_mutex> l(lock);
    correctAnswers.remove(answer);
}

// Empties the general counts and fills them again from the kept records, all under one write lock,
// so readers never see a half-filled state.
void TotalAnswers::changePrecision(const int &precision, int question, int quizQuestionCount, int,
                                   ISppProgress *spp)
{
    std::unique_lock<std::shared_mutex> l(lock);
    sppProgress = spp;
    setPrecisionUnlocked(precision);
    answerCounts.clear();
    registeredAnswerCounts.clear();
    numberOfAnswers = 0;
    numberOfRegisteredAnswers = 0;

    // The general counts stay empty here because the getters read the histogram in this mode;
    // precision is then its number of bins.
    if (isDistributed()) {
        histogramData->setPrecision(precision);
        return;
    }

    const IVoteConstants::VoteMode mode = voteSession ? voteSession->getVoteMode() : IVoteConstants::ShortAnswer;
    for (auto it = voteMap.cbegin(); it != voteMap.cend(); ++it) {
        // Starts from the raw text and value, not from the text shown before, so raising the
        // precision brings back digits that a lower one had cut off.
        NumericAnswer *record = it.value();
        QString shown;
        if (mode == IVoteConstants::Numeric)
            shown = showableNumber(record->getValue(), record->getRawText(), numSig);
        else
            shown = showableText(mode, record->getRawText(), record->getValue());
        record->setShowableText(shown);
        // Uses the registration stored with the record, as addAnswer() does when withdrawing it,
        // so the two stay in step.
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
    // Numeric implies that a session exists, since a missing one was taken as ShortAnswer above.
    if (mode == IVoteConstants::Numeric)
        return voteSession->isCategorized() ? numSig : numBins;
    return alphaSig;
}

void TotalAnswers::setPrecision(int precision)
{
    std::unique_lock<std::shared_mutex> l(lock);
    setPrecisionUnlocked(precision);
}

// The number means significant digits for categorized numeric votes, bins for other numeric votes,
// and text length for all other modes or without a session.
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

void TotalAnswers::setAnswerCount(const QString &answer, int count)
{
    std::unique_lock<std::shared_mutex> l(lock);
    answerCounts.insert(answer, count);
    numberOfAnswers += count;
}

int TotalAnswers::getNumberOfAnswers() const
{
    if (isDistributed()) {
        // Histogram reads take the lock exclusively although this method is const; the shared lock
        // is kept for the plain counts.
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

// Unlike getNumberOfAnswers(), this follows the settings that limit the display to registered
// remotes.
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
    // A distributed session has a single histogram, so the question number is ignored.
    if (isDistributed()) {
        std::unique_lock<std::shared_mutex> l(lock);
        return histogramData->getNumInHisto();
    }
    const bool onlyRegistered = registeredOnly();
    std::shared_lock<std::shared_mutex> l(lock);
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
    // Copies the map but not the records: the pointers still belong to this object and are deleted
    // when the remote votes again. In other modes voteMapOut is left untouched.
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
    // A question without answers gives an empty summary.
    return onlyRegistered ? registeredAnswerCountsByQuestion.value(question) : answerCountsByQuestion.value(question);
}

QString TotalAnswers::getAnswer(const QClickerID &clickerID) const
{
    std::shared_lock<std::shared_mutex> l(lock);
    const NumericAnswer *record = voteMap.value(clickerID);
    // An unknown remote gives a null record and so an empty string.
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
    // constFind() does not insert, which operator[] would do for a new question while only the
    // shared lock is held.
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

// Returns true even for an unknown remote; the caller recognises that case by the empty clickerID
// and the zero figures.
bool TotalAnswers::getStudentAnswer(const QClickerID &clickerID, StudentAnswerInfo &info) const
{
    std::shared_lock<std::shared_mutex> l(lock);
    const auto it = studentAnswerInfos.constFind(clickerID);
    if (it != studentAnswerInfos.constEnd()) {
        info = it.value();
    } else {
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
        // Only the pointer is read under the lock. The call comes after its release, so the
        // progress object can call back into this class without a deadlock.
        std::shared_lock<std::shared_mutex> l(lock);
        spp = sppProgress;
    }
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
        // The map runs in key order and only a higher count wins, so ties go to the first text: B
        // and D with 4 each give B. Counts of zero never win, which leaves the result empty before
        // the first vote.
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
    const QString best = mostPopularAnswerUnlocked();
    return best.isEmpty() ? 0 : answerCounts.value(best);
}

// Logs the general counts only, not those kept per question.
void TotalAnswers::inspect() const
{
    std::shared_lock<std::shared_mutex> l(lock);
    for (auto it = answerCounts.cbegin(); it != answerCounts.cend(); ++it)
        TMQ7_DEBUG() << it.key() << it.value();
}
