/*
 * Turns a session's polls into a CSV text saved under two names, or an XML session file with a
 * twin. exportData refreshes the scoring fields first, since both forms score with them, then
 * writes CSV on the calling thread or queues the XML. For XML, xmlExportInputs copies the data on
 * the calling thread and buildXmlExportLists works from that copy alone, so it can run on the
 * store thread. There StoredColumns keeps the finished vote cells of each question between stores,
 * and unchanged ones are reused. During a demographic run the calling thread builds the lists,
 * without reuse.
 */
#include "sessionfiles/votesessionstackexporter.h"

#include "core/csvtext.h"
#include "core/diskwriteerror.h"
#include "core/fatalexit.h"
#include "core/freememory.h"
#include "core/textfiles.h"
#include "core/tmq7logging.h"
#include "model/ivotesessionstack.h"
#include "sessionfiles/clsxml.h"
#include "sessionfiles/isessionexportpeers.h"
#include "sessionfiles/sessionstorequeue.h"
#include "sessionfiles/sessionxmltext.h"
#include "sessionfiles/votesessionstackprocess.h"
#include "settings/tallomirsettings.h"

#include <QHash>
#include <QLocale>

#include <cstring>
#include <optional>
#include <vector>

namespace {

const QString kBlankCell = QStringLiteral(" ");
const QString kLineEnd = QStringLiteral("\n");
// Six cells, as many as an answered question fills, so the columns of later questions stay in line
// when a row has nothing for this one.
const QString kNoResponse = QStringLiteral(" , , , , , ,");

// Up to six significant digits without trailing zeros: 10 gives "10", 2.5 gives "2.5", and the -1
// that stands for no maximum gives "-1".
QString shortNumber(double value)
{
    return QString::number(value, 'g', 6);
}

// A fixed two decimals: 1 gives "1.00". Scores and times both go through here, in the CSV and in
// the vote cells.
QString twoDecimalsText(double value)
{
    return QString::number(value, 'f', 2);
}

// The correct answer and its "|"-separated parts, split once per question.
struct CorrectAnswer
{
    // For "A|B" the answers "A", "B" and the whole "A|B" match. The comparison is exact, with case
    // and spaces. An empty text splits into one empty part, so it matches an empty answer and no
    // other.
    explicit CorrectAnswer(const QString &text) : text(text), parts(text.split(QLatin1Char('|'))) {}
    bool matches(const QString &answer) const { return answer == text || parts.contains(answer); }
    QString text;
    QStringList parts;
};

// Splits the correct answer on each call, which suits the few response rows. The loop over
// students builds one CorrectAnswer per question instead.
bool matchesCorrect(const QString &answer, const QString &correct)
{
    return CorrectAnswer(correct).matches(answer);
}

// A self-paced question's row of the answer key. The poll marks no correct
// answer; the session file takes the key's, and the writer scores the
// responses against it trimmed and without case, as is done here.
struct KeyAnswer
{
    // Commas and bars both separate answers here: "A,b" becomes "a|b" and then the parts "a" and
    // "b", to be compared with lower-case answers. The points are read in the C locale, so "1.5"
    // means the same whatever the user's locale; text that is no number gives 0.
    explicit KeyAnswer(const ClsXml::AnswerKeyRow &row)
        : parts(row.answers.toUpper().replace(QLatin1Char(','), QLatin1Char('|')).toLower().split(QLatin1Char('|'))),
          points(float(QLocale::c().toDouble(row.points.trimmed())))
    {}
    bool matches(const QString &answer) const { return parts.contains(answer.trimmed().toLower()); }
    QStringList parts;
    float points;
};

// Appends the six cells of one answered question to a student row.
void appendStudentBlock(QString &out, const StudentResponse &r, float score, bool anonymous)
{
    // A negative count is raised to 0 before it becomes unsigned; -1 would otherwise print as
    // 4294967295.
    const QString att = QString::number(unsigned(qMax(0, r.numAtt)));
    // An anonymous question hides both answers behind the %ap% marker but keeps the score, the
    // times and the attempts. The order of the six cells is the same in both branches: answer,
    // score, time, attempts, first answer, first time.
    if (anonymous) {
        out += QLatin1String("%ap%,");
        out += twoDecimalsText(score);
        out += QLatin1Char(',');
        out += twoDecimalsText(r.time);
        out += QLatin1Char(',');
        out += att;
        out += QLatin1String(",%ap%,");
        out += twoDecimalsText(r.time1);
        out += QLatin1Char(',');
        return;
    }
    out += tallomir::csvCell(r.answer);
    out += QLatin1Char(',');
    out += twoDecimalsText(score);
    out += QLatin1Char(',');
    out += twoDecimalsText(r.time);
    out += QLatin1Char(',');
    out += att;
    out += QLatin1Char(',');
    out += tallomir::csvCell(r.answer1);
    out += QLatin1Char(',');
    out += twoDecimalsText(r.time1);
    out += QLatin1Char(',');
}

// Declared ahead because the store jobs in exportData call it; the body follows after
// buildXmlExportLists.
bool writeSessionFile(const VoteSessionStackExporter::XmlExportLists &lists, const QString &path);

bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The text trimmed: most answers have no space at either end and are used
// as they are, without a copy.
const QString &trimmedText(const QString &text, QString &made)
{
    // The result refers to one of the two arguments, so both must live as long as it is used. The
    // empty test comes first because front() and back() need at least one character.
    if (text.isEmpty() || (!text.front().isSpace() && !text.back().isSpace()))
        return text;
    made = text.trimmed();
    return made;
}

// One question's vote attributes on a student's row, as the session file
// writer takes them: the cells of the text block above, split and trimmed.
// Written as text at once: a list of cells for every vote cost more than
// the writing.
void appendStudentVote(sessionxmltext::RowTexts::Column &column, const StudentResponse &r, const QString &score,
                       bool anonymous)
{
    static const QString kAnonymous = QStringLiteral("%ap%");
    const QString timeText = twoDecimalsText(r.time);
    // When both times have the same bits, the text already made serves for both and one number is
    // formatted less.
    const QString time1Text = sameBits(r.time1, r.time) ? timeText : twoDecimalsText(r.time1);
    const QString numAttText = QString::number(unsigned(qMax(0, r.numAtt)));
    // These hold the trimmed copies, when there are any, that the pointers below refer to, so they
    // have to live until the append is done.
    QString answer, answer1;
    // The values are matched to the attribute names by position alone. The order is that of the
    // text block: answer, score, time, attempts, first answer, first time.
    const QString *const values[] = {
        anonymous ? &kAnonymous : &trimmedText(r.answer, answer),   &score,    &timeText, &numAttText,
        anonymous ? &kAnonymous : &trimmedText(r.answer1, answer1), &time1Text};
    column.append(ClsXml::answerAttributes(), values);
}

// A student without a vote still gets the attributes, with empty values. That differs from
// Column::skip(), which marks the row as having nothing in the column. Either way one span is
// added, so row i of a column stays the i-th remote.
void appendNoVote(sessionxmltext::RowTexts::Column &column)
{
    static const QString kEmpty;
    const QString *const values[] = {&kEmpty, &kEmpty, &kEmpty, &kEmpty, &kEmpty, &kEmpty};
    column.append(ClsXml::answerAttributes(), values);
}

// The label and two blank cells fill the three leading columns, which on a student's row hold the
// ID, the name and the total. The blocks of the questions are then appended behind them.
QString responseHead(const QString &answer)
{
    return tallomir::csvCell(QStringLiteral("Response ") + answer) + QStringLiteral(", , ,");
}

// One student's row while the questions are added: as CSV text (a session
// file's votes go to their question's text).
struct StudentRow
{
    QString blocks;
    // The sum of the question scores alone. Participation points and the maximum are applied once,
    // after the last question.
    float total = 0.0f;
    unsigned answered = 0;
};

} // namespace

// What one question gave a student's row: nothing, its points for any
// answer or its points for the correct one; kept to add them again.
enum class RowScore : quint8 { None, Any, Both };

// A session file is written again whole after every poll, and its vote
// cells were most of the making: a question's are kept with what they were
// made from. The records are held, so a map still shared with them is the
// same records.
struct VoteSessionStackExporter::StoredColumns
{
    // What was kept for one question: the inputs its cells were made from, for madeFrom to
    // compare, and the results, namely the column and the scores. The scores let a later store add
    // up the totals without reading the responses again.
    struct Entry
    {
        // A shared copy, not a deep one. As long as it is held, a change to the live map makes
        // that map detach, after which isSharedWith gives false and the question is made anew.
        // Without this copy, a map changed in place could pass for the old one.
        QMap<QString, StudentResponse> responses;
        QString correctAnswer;
        bool anonymous = false;
        std::optional<ClsXml::AnswerKeyRow> keyRow;
        sessionxmltext::RowTexts::Column column;
        // One per row of the column, in the same order. madeFrom wants both to have as many rows
        // as there were remotes, so the two must be changed together.
        std::vector<RowScore> scores;
        // The points of a RowScore::Both row. They are kept per question because an answer-key row
        // can give each question its own points.
        float bothPoints = 0.0f;

        // remotes: how many were kept.
        bool madeFrom(const QMap<QString, StudentResponse> &records, const Question &question,
                      const ClsXml::AnswerKeyRow *key, size_t remotes) const
        {
            // A column lent to a store and not given back has no rows.
            return column.rows.size() == remotes && scores.size() == remotes && responses.isSharedWith(records) &&
                   anonymous == question.anonymous && correctAnswer == question.correctAnswer &&
                   keyRow.has_value() == (key != nullptr) &&
                   (!key || (keyRow->answers == key->answers && keyRow->points == key->points));
        }
    };
    // The remotes that the rows of every kept column stand for. Row i of a column belongs to
    // remotes.at(i), so this list is replaced together with the entries.
    QStringList remotes;
    float anyChoicePoints = 0.0f;
    float correctChoicePoints = 0.0f;
    std::vector<Entry> entries;

    // The columns a store wrote, back with their entries, in no more room
    // than they fill.
    void giveBack(std::vector<sessionxmltext::RowTexts::Column> &columns)
    {
        // Column q goes back to entry q, both counted from 0. The columns are moved out of the
        // lists, so this may run only after the file is written, as the rows of the document refer
        // to these texts.
        for (size_t q = 0; q < columns.size() && q < entries.size(); ++q) {
            entries[q].column = std::move(columns[q]);
            entries[q].column.text.shrinkToFit();
            entries[q].column.rows.shrink_to_fit();
        }
    }

    // The kept row of each of the remotes now, -1 for a remote new to the
    // session; both lists are in key order.
    std::vector<int> rowsOf(const QStringList &now) const
    {
        // Walks both sorted lists once. With A and C kept and A, B, C now, the result is 0, -1, 1.
        // A kept remote that is gone now is passed over and its row is not referred to.
        std::vector<int> rows(size_t(now.size()), -1);
        int j = 0;
        for (int i = 0; i < now.size(); ++i) {
            while (j < remotes.size() && remotes.at(j) < now.at(i))
                ++j;
            if (j < remotes.size() && remotes.at(j) == now.at(i))
                rows[size_t(i)] = j;
        }
        return rows;
    }

    // The kept cells of a question for the remotes now: its own column when
    // they are the remotes kept (rowOf empty), else each remote's kept row
    // copied and an empty one for a remote new to the session. False, and
    // nothing given, when a new remote has a record among the question's.
    static bool give(Entry &kept, const QStringList &now, const std::vector<int> &rowOf,
                     sessionxmltext::RowTexts::Column &column)
    {
        // The remotes are the same, so the column is moved out without copying a byte. The entry
        // has no rows from here until giveBack, and madeFrom refuses it in the meantime.
        if (rowOf.empty()) {
            column = std::move(kept.column);
            return true;
        }
        // Checked before anything is appended, so that on false the column is still untouched and
        // the caller can fill it from the records. A remote with a record but no kept row needs
        // real cells, which only the records can give.
        for (size_t i = 0; i < rowOf.size(); ++i) {
            if (rowOf[i] < 0 && kept.responses.contains(now.at(int(i))))
                return false;
        }
        // Room for the kept text plus 64 bytes for each row the column grows by: 30 rows kept and
        // 32 now gives 128 bytes extra. The comparison keeps the unsigned difference from wrapping
        // when there are fewer rows now.
        const size_t added = rowOf.size() > kept.column.rows.size() ? rowOf.size() - kept.column.rows.size() : 0;
        column.text.reserve(kept.column.text.size() + 64 * added);
        column.rows.reserve(rowOf.size());
        std::vector<RowScore> scores(rowOf.size(), RowScore::None);
        for (size_t i = 0; i < rowOf.size(); ++i) {
            if (rowOf[i] < 0) {
                appendNoVote(column);
                continue;
            }
            column.appendRowOf(kept.column, size_t(rowOf[i]));
            scores[i] = kept.scores[size_t(rowOf[i])];
        }
        // The scores now follow the new row order, as the copied column does. The old column is
        // dropped at once, since its rows were copied and would only hold memory during the write.
        kept.scores = std::move(scores);
        kept.column = sessionxmltext::RowTexts::Column();
        return true;
    }
};

namespace {

// One question's block on every student's row, with the points it earns
// (the CSV log and the XML lists share this); a self-paced question is
// scored against its answer-key row when there is one. Both the remotes and
// the responses are in key order, so one pass pairs them without lookups.
// Gives the points a correct answer earns.
float addStudentBlocks(const QStringList &remotes, const QMap<QString, StudentResponse> &responses,
                       const Question &question, float anyChoicePoints, float correctChoicePoints,
                       std::vector<StudentRow> &rows, int forms, sessionxmltext::RowTexts::Column *votes = nullptr,
                       const KeyAnswer *key = nullptr, std::vector<RowScore> *scores = nullptr)
{
    // Starts with None for each remote, so the loop below only has to set the rows that have a
    // response.
    if (scores)
        scores->assign(size_t(remotes.size()), RowScore::None);
    const bool text = forms & VoteSessionStackExporter::RowText;
    const bool cells = votes && (forms & VoteSessionStackExporter::RowCells);
    const CorrectAnswer correct(question.correctAnswer);
    // A correct answer earns the points for any answer plus those for the correct one: 1 and 2
    // give 3. With a key row, the row's own points take the place of the second part.
    const float bothPoints = anyChoicePoints + (key ? key->points : correctChoicePoints);
    // A question has only two possible scores, so their texts are made once here and not for each
    // student.
    const QString anyScore = cells ? twoDecimalsText(anyChoicePoints) : QString();
    const QString bothScore = cells ? twoDecimalsText(bothPoints) : QString();
    // The responses were filed under the very texts of the remotes list:
    // the same text is the same remote without a comparison.
    const auto same = [](const QString &a, const QString &b) { return a.constData() == b.constData() || a == b; };
    auto r = responses.cbegin();
    // For remotes A, B, D and responses B, C: A finds B waiting and gets no vote, B matches, and D
    // moves past B and C to the end and gets no vote. A response whose remote is not in the list
    // is passed over in this way. The pass works only while both sides are sorted alike.
    for (int i = 0; i < remotes.size(); ++i) {
        const QString &remote = remotes.at(i);
        // Comparing the data pointers first ends the loop without a string comparison when the key
        // is the very text of the remote.
        while (r != responses.cend() && r.key().constData() != remote.constData() && r.key() < remote)
            ++r;
        StudentRow &row = rows[size_t(i)];
        if (r == responses.cend() || !same(r.key(), remote)) {
            if (text)
                row.blocks += kNoResponse;
            if (cells)
                appendNoVote(*votes);
            continue;
        }
        // An anonymous question never earns the points for a correct answer, only those for any
        // answer. The match is made on countedAnswer, while the cells show answer and answer1.
        const bool earnsBoth =
            !question.anonymous && (key ? key->matches(r->countedAnswer) : correct.matches(r->countedAnswer));
        const float score = earnsBoth ? bothPoints : anyChoicePoints;
        row.total += score;
        row.answered += 1;
        if (scores)
            (*scores)[size_t(i)] = earnsBoth ? RowScore::Both : RowScore::Any;
        if (text)
            appendStudentBlock(row.blocks, *r, score, question.anonymous);
        if (cells)
            appendStudentVote(*votes, *r, earnsBoth ? bothScore : anyScore, question.anonymous);
    }
    // Handed back so that the caller can keep it with the scores and later add the same points
    // without going through the responses.
    return bothPoints;
}

} // namespace

// Registers itself with the process object when there is one. The kept columns are behind a shared
// pointer because queued stores hold them too and use them on their own thread.
VoteSessionStackExporter::VoteSessionStackExporter(IVoteSessionStack *stack, VoteSessionStackProcess *process,
                                                   TallomirSettings *settings,
                                                   IDemographicsVoteStore *demographicsSettings,
                                                   ITemporaryLoanLookup *loanClicker, IDemographicsRunState *toolbar,
                                                   QObject *parent)
    : QObject(parent),
      stack(stack),
      process(process),
      settings(settings),
      demographicsSettings(demographicsSettings),
      loanClicker(loanClicker),
      toolbar(toolbar),
      stores(new SessionStoreQueue(this)),
      storedColumns(std::make_shared<StoredColumns>())
{
    if (process)
        process->setExporter(this);
}

VoteSessionStackExporter::~VoteSessionStackExporter()
{
    // No store is lost: what is queued is written before the exporter goes.
    stores->stop();
    stack = nullptr;
    process = nullptr;
    settings = nullptr;
}

// Fractions are cut off: for 5 questions, rule 1 asks for 3 replies (3.75) and rule 2 for 2 (2.5).
// Rule 0 tests for no questions because 0 - 1 would wrap to a huge unsigned number. A result of 0,
// as for an unknown rule, gives the participation points to every listed remote.
unsigned VoteSessionStackExporter::minimumReplyCount(unsigned rule, unsigned questions)
{
    switch (rule) {
    case 0:
        return questions == 0 ? 0 : questions - 1;
    case 1:
        return unsigned(questions * 0.75);
    case 2:
        return unsigned(questions * 0.5);
    case 3:
        return questions;
    case 4:
        return 1;
    default:
        return 0;
    }
}

// The wording for the rule numbers of minimumReplyCount; a rule changed in one has to be changed
// in the other. An unknown rule gives a null text.
QString VoteSessionStackExporter::participationRuleText(unsigned rule)
{
    switch (rule) {
    case 0:
        return QStringLiteral("all but one question");
    case 1:
        return QStringLiteral("at least 75% of the questions");
    case 2:
        return QStringLiteral("at least 50% of the questions");
    case 3:
        return QStringLiteral("100% of questions");
    case 4:
        return QStringLiteral("at least one question");
    default:
        return QString();
    }
}

// Copies the scoring settings into the fields that both exports read. The maximum becomes -1 when
// session points are off, and since the totals are capped only by a maximum above 0, that means no
// cap. Without settings the fields keep what they had.
void VoteSessionStackExporter::refreshScoringFields()
{
    if (!settings)
        return;
    performanceMaxPoints = settings->getSessionPoints() ? settings->getPerformanceMaxPoints() : -1.0f;
    participationPoints = settings->getParticipationPoints();
    correctChoicePoints = settings->getPerformanceCorrectChoice();
    anyChoicePoints = settings->getPerformanceAnyChoice();
}

// A null text means that no loan was found. xmlExportInputs tests for exactly that, to leave the
// remote out of its names.
QString VoteSessionStackExporter::loanName(const QString &remoteId) const
{
    QString student;
    if (loanClicker && loanClicker->getTemporaryStudent(remoteId, student))
        return student;
    return QString();
}

// Both exports call this for each question before using its records. The CSV then reads them with
// operator[], which would insert an empty record for a missing key, and the XML lists dereference
// the result of constFind without a test.
void VoteSessionStackExporter::requireRecords(int question) const
{
    const VoteSessionID key = VoteSessionID(question);
    if (!process->qsession.contains(key))
        missingRecord("qsession", question);
    if (!process->asession.contains(key))
        missingRecord("asession", question);
}

void VoteSessionStackExporter::missingRecord(const char *which, int question) const
{
    const QString text = QString::fromLatin1(which) + QStringLiteral(" not having session in exportDataCSV");
    TMQ7_DEBUG() << text << question;
    writeErrorLog(QtFatalMsg, QStringLiteral("VoteSessionStackExporter::exportDataToCSV(): ") + text);
    tallomir::fatalExit(-1);
}

// Gives an empty text on every path, so the result tells nothing about success. Write errors are
// reported through sessionFileWriteFailed, or through the Failure passed along with a queued
// store. Nothing is written without settings, without a course path or before the first vote
// session.
QString VoteSessionStackExporter::exportData(extensions _ext, bool onExitFromToolbar, const QString &_baseFilename)
{
    TMQ7_DEBUG() << "stored questions:" << (process ? process->qsession.size() : 0);
    if (process)
        process->inspect();
    if (!settings)
        return QString();
    sessionName = settings->getSessionName();
    const QString coursePath = settings->getCurrentCoursePath();
    if (coursePath.isEmpty()) {
        TMQ7_DEBUG() << "Session Mode";
        return QString();
    }
    // Has to come before the inputs are taken or the CSV is made, as both use the fields set here.
    refreshScoringFields();
    if (!stack || stack->getLastVoteSessionID() == 0)
        return QString();

    const QString base = _baseFilename.isEmpty() ? sessionName : _baseFilename;
    const QString folder = coursePath + QLatin1Char('/') + sessionDataFolder + QLatin1Char('/');
    const QString title = tr("Error writing to disk");
    const QString detail = tr("Unable to save session data.");
    if (_ext == XML) {
        const QString path = folder + base + QStringLiteral(".xml");
        // The texts for an error message are made now and travel with the job, since the write may
        // fail long after this call has returned.
        const SessionStoreQueue::Failure failure{title, detail, path};
        if (!demographicsInRun()) {
            // The text of every poll is built on the store thread, from
            // copies of the data as it is now.
            stores->enqueue(
                [inputs = xmlExportInputs(), path, stored = storedColumns]() mutable {
                    // The job holds its own reference to the kept columns and does not capture the
                    // exporter, so all it reads is the inputs and those columns.
                    XmlExportLists lists = buildXmlExportLists(inputs, RowCells, stored.get());
                    // The copied maps are not needed once the lists exist. Letting go of them
                    // before the write frees their memory and ends the sharing of the outer maps
                    // with the live data, so fewer changes there have to copy.
                    inputs = XmlExportInputs();
                    const bool written = writeSessionFile(lists, path);
                    // Done after the write, which still reads the columns, and whether or not it
                    // succeeded: the cells are right even if the file was not written.
                    stored->giveBack(lists.studentTexts.columns);
                    // The lists are emptied first, so that their memory is already free when free
                    // memory is given back.
                    lists = XmlExportLists();
                    tallomir::giveBackFreeMemory();
                    return written;
                },
                failure);
            return QString();
        }
        const bool saved = exportDataToXML(path, onExitFromToolbar, [&](XmlExportLists &&lists) {
            // The lists are this store's own: nothing the GUI thread changes
            // later is shared with them but through copy-on-write texts.
            stores->enqueue(
                [lists = std::move(lists), path]() mutable {
                    const bool written = writeSessionFile(lists, path);
                    // The text of the file and the lists went: given back as after every store.
                    lists = XmlExportLists();
                    tallomir::giveBackFreeMemory();
                    return written;
                },
                failure);
        });
        // False here means that the demographic store failed. A failure of the file itself goes
        // through the queue.
        if (!saved) {
            // A failed session file write of the same store is the one reported.
            stores->waitForStores();
            tallomir::sessionFileWriteFailed(title, detail, path);
        }
        return QString();
    }
    // The CSV is made and written on the calling thread. Both files get the same bytes, and a
    // failure of the first is reported without keeping the second from being written.
    const QByteArray bytes = exportDataToCSV().toUtf8();
    const QString csvPath = folder + base + QStringLiteral(".csv");
    const QString rawPath = folder + base + QLatin1Char('.') + rawSuffix;
    if (!tallomir::writeFileAtomically(csvPath, bytes))
        tallomir::sessionFileWriteFailed(title, detail, csvPath);
    if (!tallomir::writeFileAtomically(rawPath, bytes))
        tallomir::sessionFileWriteFailed(title, detail, rawPath);
    return QString();
}

QString VoteSessionStackExporter::exportData(extensions _ext, bool onExitFromToolbar)
{
    return exportData(_ext, onExitFromToolbar, QString());
}

QString VoteSessionStackExporter::exportData(extensions _ext)
{
    return exportData(_ext, false, QString());
}

// Without arguments the form is CSV, under the name of the session.
QString VoteSessionStackExporter::exportData()
{
    return exportData(CSV, false, QString());
}

// Makes the whole text in one pass over the questions: the header lines, the response rows and the
// student rows all grow by six cells per question, so they must all be extended in every round.
// Totals and the minimum of replies are settled after the loop, when the number of questions is
// known.
QString VoteSessionStackExporter::exportDataToCSV() const
{
    QString questionLine = QStringLiteral("Question, , , ");
    QString startLine = QStringLiteral("Start Time, , , ");
    QString stopLine = QStringLiteral("Stop Time, , ,");
    QString correctLine = QStringLiteral("Correct Answer, , ,");

    // One row per answer text of the session. A text found in both counts is inserted twice under
    // the same key and so still makes one row; the map also fixes the order of the rows.
    QMap<QString, QString> responseRows;
    for (auto it = stack->rawAnswerCount.cbegin(); it != stack->rawAnswerCount.cend(); ++it)
        responseRows.insert(it.key(), responseHead(it.key()));
    for (auto it = stack->countedAnswerCount.cbegin(); it != stack->countedAnswerCount.cend(); ++it)
        responseRows.insert(it.key(), responseHead(it.key()));
    const QStringList remotes = stack->remoteVoteCount.keys();
    std::vector<StudentRow> rows(size_t(remotes.size()));

    const int n = process->qsession.size();
    unsigned done = 0;
    for (int q = 1; q <= n; ++q) {
        const VoteSessionID key = VoteSessionID(q);
        requireRecords(q);
        const Question &question = process->qsession[key];
        const QMap<QString, StudentResponse> &responses = process->asession[key];
        // A question without a summary is only logged and gets blank response blocks, unlike a
        // missing question or response record, which requireRecords treats as fatal.
        const auto summaryIt = process->summarysession.constFind(key);
        const bool hasSummary = summaryIt != process->summarysession.cend();
        if (!hasSummary)
            TMQ7_DEBUG() << "summarysession not having session in exportDataCSV" << q;
        ++done;

        QString title =
            QStringLiteral("Question %1|%2|%3").arg(q).arg(question.voteMode).arg(unsigned(question.precision));
        if (question.anonymous)
            title += QStringLiteral("|AP");
        questionLine += QLatin1Char('"') + title +
                        QStringLiteral("\", Score, Final Answer Time, Number of Attempts, First Response, Time, ");
        startLine += question.startTime + QStringLiteral(", , , , , ,");
        stopLine += question.stopTime + QStringLiteral(", , , , , ,");
        correctLine += question.correctAnswer + QStringLiteral(", , , , , ,");

        // Collected by answer first, so that each answer row gets exactly one block for this
        // question. The counted answers come second, and insert replaces: an answer in both maps
        // ends up with its count and its points instead of the count alone.
        QMap<QString, QString> questionBlocks;
        for (auto it = stack->rawAnswerCount.cbegin(); it != stack->rawAnswerCount.cend(); ++it) {
            // Without a summary the iterator is a default one that belongs to no map; the test of
            // hasSummary must stay in front so that it is never compared.
            const auto count = hasSummary ? summaryIt->constFind(it.key()) : AnswerCounts::const_iterator();
            if (hasSummary && count != summaryIt->cend())
                questionBlocks.insert(it.key(), QString::number(count.value()) + QStringLiteral(", , , , , ,"));
            else
                questionBlocks.insert(it.key(), kNoResponse);
        }
        for (auto it = stack->countedAnswerCount.cbegin(); it != stack->countedAnswerCount.cend(); ++it) {
            const auto count = hasSummary ? summaryIt->constFind(it.key()) : AnswerCounts::const_iterator();
            if (hasSummary && count != summaryIt->cend()) {
                const float points = matchesCorrect(it.key(), question.correctAnswer)
                                         ? anyChoicePoints + correctChoicePoints
                                         : anyChoicePoints;
                // Count and points are two cells and the tail has four blank ones: 5 votes worth 3
                // points give "5,3.00, , , , ,", again six cells.
                questionBlocks.insert(it.key(), QString::number(count.value()) + QLatin1Char(',') +
                                                    twoDecimalsText(points) + QStringLiteral(", , , , ,"));
            } else {
                questionBlocks.insert(it.key(), kNoResponse);
            }
        }
        for (auto it = questionBlocks.cbegin(); it != questionBlocks.cend(); ++it)
            responseRows[it.key()] += it.value();

        addStudentBlocks(remotes, responses, question, anyChoicePoints, correctChoicePoints, rows, RowText);
    }

    const unsigned minReply = minimumReplyCount(settings ? settings->getParticipationRequirement() : 0, done);
    QString text = QStringLiteral("Scoring,Performance = ") + shortNumber(performanceMaxPoints) +
                   QStringLiteral(",Participation = ") + shortNumber(participationPoints) +
                   QStringLiteral(",Min Reply = ") + QString::number(minReply) + QStringLiteral(",Min Correct = ") +
                   QString::number(minCorrect) + QStringLiteral(",\"\"") + kLineEnd;
    text += questionLine + kLineEnd + startLine + kLineEnd + stopLine + kLineEnd + correctLine + kLineEnd;
    for (auto it = responseRows.cbegin(); it != responseRows.cend(); ++it)
        text += it.value() + kLineEnd;
    for (int i = 0; i < remotes.size(); ++i) {
        const QString &remote = remotes.at(i);
        const StudentRow &row = rows[size_t(i)];
        float total = row.total;
        // The participation points are added before the cap, so they cannot lift a total above the
        // maximum: 9 points and 2 for participation with a maximum of 10 give 10.
        if (row.answered >= minReply)
            total += participationPoints;
        if (performanceMaxPoints > 0 && total > performanceMaxPoints)
            total = performanceMaxPoints;
        QString name = loanName(remote);
        // Quotes inside the name are doubled, as CSV wants within a quoted cell. A remote without
        // a loan gets an empty quoted cell.
        name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        text += QLatin1Char('#') + remote + QStringLiteral(",\"") + name + QStringLiteral("\", ") + shortNumber(total) +
                QLatin1Char(',') + row.blocks + kLineEnd;
    }
    return text;
}

// Gathers all that buildXmlExportLists reads, so the build needs neither the stack, the process
// nor the settings and can run on another thread. The Qt containers are shared until one side
// changes them, so taking them copies little. Call it on the thread that changes the data.
VoteSessionStackExporter::XmlExportInputs VoteSessionStackExporter::xmlExportInputs() const
{
    XmlExportInputs in;
    in.rawAnswerCount = stack->rawAnswerCount;
    in.countedAnswerCount = stack->countedAnswerCount;
    in.remotes = stack->remoteVoteCount.keys();
    const int n = process->qsession.size();
    // Checks the records before they are copied, because the build takes both maps to hold every
    // question from 1 to n.
    for (int q = 1; q <= n; ++q) {
        const VoteSessionID key = VoteSessionID(q);
        requireRecords(q);
        if (!process->summarysession.contains(key))
            TMQ7_DEBUG() << "summarysession not having session in exportDataXML" << q;
    }
    in.qsession = process->qsession;
    in.asession = process->asession;
    in.summarysession = process->summarysession;
    in.cleansession = process->cleansession;
    // Looked up here and not in the build, which would otherwise call the loan lookup from the
    // store thread. Remotes without a loan are left out, and the build reads a null name for them.
    for (const QString &remote : qAsConst(in.remotes)) {
        const QString name = loanName(remote);
        if (!name.isNull())
            in.loanNames.insert(remote, name);
    }
    // The key the session file's writer takes cans and anspt from.
    in.answerKeyFile = process->answerKeyFileName.trimmed();
    // Only a self-paced session with a key file has key rows. In all other cases the list stays
    // empty and the questions are scored against their own correct answer.
    if (process->isSpp && !in.answerKeyFile.isEmpty())
        in.answerKey = ClsXml::loadAnswerKey(in.answerKeyFile);
    in.sessionUuid = process->sessionUuid;
    in.selfPaced = process->isSpp;
    in.participationRequirement = settings ? settings->getParticipationRequirement() : 0;
    in.performanceMaxPoints = performanceMaxPoints;
    in.participationPoints = participationPoints;
    in.minCorrect = minCorrect;
    in.correctChoicePoints = correctChoicePoints;
    in.anyChoicePoints = anyChoicePoints;
    // These two are read from the settings now and end up only as texts in the lists. The scores
    // use the fields copied above, which are as old as the last refreshScoringFields.
    in.performanceCorrectChoice = settings ? settings->getPerformanceCorrectChoice() : 0.0f;
    in.performanceAnyChoice = settings ? settings->getPerformanceAnyChoice() : 0.0f;
    return in;
}

// Builds from the data as it is now and without kept columns, so every cell is made from the
// records.
VoteSessionStackExporter::XmlExportLists VoteSessionStackExporter::buildXmlExportLists(int rowForms) const
{
    return buildXmlExportLists(xmlExportInputs(), rowForms);
}

// Makes the lists of a session file from the inputs alone. With stored given, the cells of
// unchanged questions are taken from it and its entries are replaced by this build's. Their
// columns go out with the lists and are missing from the entries until the caller hands them to
// giveBack after the write.
VoteSessionStackExporter::XmlExportLists
VoteSessionStackExporter::buildXmlExportLists(const XmlExportInputs &in, int rowForms, StoredColumns *stored)
{
    XmlExportLists out;
    // Each header list starts with three cells, to match the ID, the name and the total that lead
    // a student's row.
    out.questionTitles << QStringLiteral("Question") << kBlankCell << kBlankCell;
    out.startTimes << QStringLiteral("Start Time") << kBlankCell << kBlankCell;
    out.stopTimes << QStringLiteral("Stop Time") << kBlankCell << kBlankCell;
    out.correctAnswers << QStringLiteral("Correct Answer") << kBlankCell << kBlankCell;
    out.questionUuids << QStringLiteral("Uuid") << kBlankCell << kBlankCell;

    QMap<QString, QString> responseRows;
    for (auto it = in.rawAnswerCount.cbegin(); it != in.rawAnswerCount.cend(); ++it)
        responseRows.insert(it.key(), responseHead(it.key()));
    for (auto it = in.countedAnswerCount.cbegin(); it != in.countedAnswerCount.cend(); ++it)
        responseRows.insert(it.key(), responseHead(it.key()));
    const QStringList &remotes = in.remotes;
    std::vector<StudentRow> rows(size_t(remotes.size()));

    const int n = in.qsession.size();
    const QList<ClsXml::AnswerKeyRow> &answerKey = in.answerKey;
    sessionxmltext::RowTexts &votes = out.studentTexts;
    if (rowForms & RowCells) {
        // Sized once for all questions before the loop, which takes pointers to single columns;
        // growing the vector later would leave those dangling.
        votes.columns.resize(size_t(n));
        votes.headSpans.reserve(size_t(remotes.size()));
    }
    // Kept cells are the cells alone, made with the same points.
    if (rowForms != RowCells)
        stored = nullptr;
    // The score texts are part of the kept cells, so a change of either number of points makes all
    // of them useless. The bits are compared because they decide the text.
    const bool reuse = stored && sameBits(stored->anyChoicePoints, in.anyChoicePoints) &&
                       sameBits(stored->correctChoicePoints, in.correctChoicePoints);
    // Left empty when the remotes are the same, which tells give() to move the kept columns
    // instead of copying their rows.
    const std::vector<int> keptRows =
        reuse && stored->remotes != remotes ? stored->rowsOf(remotes) : std::vector<int>();
    const size_t keptRemotes = stored ? size_t(stored->remotes.size()) : 0;
    // The new entries are gathered apart, as the old ones are still read in the loop, and take
    // their place after it.
    std::vector<StoredColumns::Entry> made(stored ? size_t(n) : 0);
    for (int q = 1; q <= n; ++q) {
        const VoteSessionID key = VoteSessionID(q);
        // Both were there when the inputs were taken.
        const Question &question = *in.qsession.constFind(key);
        const QMap<QString, StudentResponse> &responses = *in.asession.constFind(key);
        static const AnswerCounts kNone;
        const auto summaryIt = in.summarysession.constFind(key);
        // A question without a summary refers to one empty map that lives on, so the lookups below
        // need no case of their own.
        const AnswerCounts &summary = summaryIt == in.summarysession.cend() ? kNone : summaryIt.value();
        const auto cleanIt = in.cleansession.constFind(key);
        const AnswerCounts &clean = cleanIt == in.cleansession.cend() ? kNone : cleanIt.value();

        QString title;
        // Self-paced questions are numbered by their place in the session, all others by their own
        // questionNumber, with demographic questions named as such.
        if (in.selfPaced)
            title = QStringLiteral("Question %1").arg(q);
        else
            title = (question.isDemographics ? QStringLiteral("Demographics Question ") : QStringLiteral("Question ")) +
                    QString::number(question.questionNumber);
        title +=
            QLatin1Char('|') + question.voteMode + QLatin1Char('|') + QString::number(unsigned(question.precision));
        if (question.anonymous)
            title += QStringLiteral("|AP");
        out.questionTitles << title << QStringLiteral("Score") << QStringLiteral("Final Answer Time")
                           << QStringLiteral("Number of Attempts") << QStringLiteral("First Response")
                           << QStringLiteral("Time");
        out.startTimes << question.startTime << kBlankCell << kBlankCell << kBlankCell << kBlankCell << kBlankCell;
        out.stopTimes << question.stopTime << kBlankCell << kBlankCell << kBlankCell << kBlankCell << kBlankCell;
        out.questionUuids << question.uuid.toString(QUuid::WithoutBraces) << kBlankCell << kBlankCell << kBlankCell
                          << kBlankCell << kBlankCell;
        out.correctAnswers << question.correctAnswer << kBlankCell << kBlankCell << kBlankCell << kBlankCell
                           << kBlankCell;

        QMap<QString, QString> questionBlocks;
        for (auto it = in.rawAnswerCount.cbegin(); it != in.rawAnswerCount.cend(); ++it) {
            const auto count = summary.constFind(it.key());
            questionBlocks.insert(it.key(), count != summary.cend()
                                                ? QString::number(count.value()) + QStringLiteral(", , , , , ,")
                                                : kNoResponse);
        }
        for (auto it = in.countedAnswerCount.cbegin(); it != in.countedAnswerCount.cend(); ++it) {
            const auto count = summary.constFind(it.key());
            // A counted answer must also be in this question's cleansession counts to show its
            // count and points. If it is not, the blank block replaces the count that the raw
            // answers may have put there.
            if (count != summary.cend() && clean.contains(it.key())) {
                const float points = matchesCorrect(it.key(), question.correctAnswer)
                                         ? in.anyChoicePoints + in.correctChoicePoints
                                         : in.anyChoicePoints;
                questionBlocks.insert(it.key(), QString::number(count.value()) + QLatin1Char(',') +
                                                    twoDecimalsText(points) + QStringLiteral(", , , , ,"));
            } else {
                questionBlocks.insert(it.key(), kNoResponse);
            }
        }
        for (auto it = questionBlocks.cbegin(); it != questionBlocks.cend(); ++it)
            responseRows[it.key()] += it.value();

        // Key rows belong to questions by position: question 3 takes the row at index 2. A
        // question past the end of the key has no row and is scored against its own correct
        // answer.
        const ClsXml::AnswerKeyRow *keyAnswers = q <= answerKey.size() ? &answerKey.at(q - 1) : nullptr;
        sessionxmltext::RowTexts::Column *column = (rowForms & RowCells) ? &votes.columns[size_t(q - 1)] : nullptr;
        StoredColumns::Entry *entry = stored ? &made[size_t(q - 1)] : nullptr;
        // A question added since the last store has no entry yet and is made from its records.
        StoredColumns::Entry *kept =
            reuse && size_t(q) <= stored->entries.size() ? &stored->entries[size_t(q - 1)] : nullptr;
        // madeFrom has to come first, as give() may empty the kept entry. If give() declines, the
        // column has nothing in it and the question is made below like a new one. The column
        // pointer is set here, since reuse implies that cells are wanted.
        if (kept && kept->madeFrom(responses, question, keyAnswers, keptRemotes) &&
            StoredColumns::give(*kept, remotes, keptRows, *column)) {
            *entry = std::move(*kept);
            // The student rows start from zero in every build, so a reused question must still add
            // its points and its answer, or the totals would lack it. The points for any answer
            // are the same as when the cells were made, as reuse requires.
            for (size_t i = 0; i < rows.size(); ++i) {
                if (entry->scores[i] != RowScore::None) {
                    rows[i].total += entry->scores[i] == RowScore::Both ? entry->bothPoints : in.anyChoicePoints;
                    rows[i].answered += 1;
                }
            }
            continue;
        }
        if (column) {
            // A vote's text is some sixty bytes.
            column->rows.reserve(size_t(remotes.size()));
            column->text.reserve(64 * size_t(remotes.size()));
        }
        std::optional<KeyAnswer> keyRow;
        if (keyAnswers)
            keyRow.emplace(*keyAnswers);
        const float bothPoints =
            addStudentBlocks(remotes, responses, question, in.anyChoicePoints, in.correctChoicePoints, rows, rowForms,
                             column, keyRow ? &*keyRow : nullptr, entry ? &entry->scores : nullptr);
        if (entry) {
            entry->bothPoints = bothPoints;
            // A shared copy that the next build compares with the live map; any change to the
            // responses in between makes the two differ.
            entry->responses = responses;
            entry->correctAnswer = question.correctAnswer;
            entry->anonymous = question.anonymous;
            if (keyAnswers)
                entry->keyRow = *keyAnswers;
        }
    }
    // Entries, remotes and points change together, as the next build judges the entries by the
    // other three.
    if (stored) {
        stored->entries = std::move(made);
        stored->remotes = remotes;
        stored->anyChoicePoints = in.anyChoicePoints;
        stored->correctChoicePoints = in.correctChoicePoints;
    }
    out.questionTitles << kLineEnd;
    out.startTimes << kLineEnd;
    out.stopTimes << kLineEnd;
    out.correctAnswers << kLineEnd;
    out.questionUuids << kLineEnd;

    const unsigned rule = in.participationRequirement;
    const unsigned minReply = minimumReplyCount(rule, unsigned(n));
    out.participationRule = participationRuleText(rule);
    out.scoringLine = QStringLiteral("Scoring,Performance = ") + shortNumber(in.performanceMaxPoints) +
                      QStringLiteral(",Participation = ") + shortNumber(in.participationPoints) +
                      QStringLiteral(",Min Reply = ") + QString::number(minReply) + QStringLiteral(",Min Correct = ") +
                      QString::number(in.minCorrect) + QStringLiteral(",\"\"") + kLineEnd;
    for (auto it = responseRows.cbegin(); it != responseRows.cend(); ++it)
        out.responseRows << it.value() + kLineEnd;
    // Totals repeat over the remotes: each is formatted once.
    QHash<float, QString> totalTexts;
    for (int i = 0; i < remotes.size(); ++i) {
        const QString &remote = remotes.at(i);
        const StudentRow &row = rows[size_t(i)];
        float total = row.total;
        if (row.answered >= minReply)
            total += in.participationPoints;
        // A maximum of 0 or below means no cap.
        if (in.performanceMaxPoints > 0 && total > in.performanceMaxPoints)
            total = in.performanceMaxPoints;
        const QString name = in.loanNames.value(remote);
        if (rowForms & RowText)
            out.studentRows << QLatin1Char('#') + remote + QLatin1Char(',') + tallomir::csvCell(name) +
                                   QStringLiteral(", ") + shortNumber(total) + QLatin1Char(',') + row.blocks + kLineEnd;
        // The head holds ID, name and total, by position as in remoteAttributes(). It is made anew
        // in every build because the total can change with each poll, while the vote columns may
        // be kept.
        if (rowForms & RowCells) {
            // The cells of the text row after the split: the ID upper-case,
            // every cell trimmed.
            auto totalText = totalTexts.constFind(total);
            if (totalText == totalTexts.cend())
                totalText = totalTexts.insert(total, shortNumber(total));
            // Holds the texts that the pointers in the next line refer to until appendHead has
            // copied them.
            const QString head[] = {(QLatin1Char('#') + remote).toUpper(), name.trimmed(), *totalText};
            const QString *const values[] = {&head[0], &head[1], &head[2]};
            votes.appendHead(ClsXml::remoteAttributes(), values);
        }
    }
    out.correctChoicePoints = shortNumber(in.performanceCorrectChoice);
    out.anyChoicePoints = shortNumber(in.performanceAnyChoice);
    out.sessionUuid = in.sessionUuid.toString(QUuid::WithoutBraces);
    out.selfPaced = in.selfPaced;
    out.answerKeyFile = in.answerKeyFile;
    return out;
}

namespace {

// The serialising and the two writes of a session file, from the lists alone:
// run on the store queue's thread.
bool writeSessionFile(const VoteSessionStackExporter::XmlExportLists &lists, const QString &path)
{
    // The twin has the same name with another ending: "a.xml" gives "a.xraw". A path without the
    // .xml ending just gets .xraw added.
    QString secondPath = path;
    if (secondPath.endsWith(QLatin1String(".xml")))
        secondPath.chop(4);
    secondPath += QStringLiteral(".xraw");

    ClsXml writer;
    // Written from its text form: a DOM tree of every vote would cost many times the write.
    sessionxmltext::Document document;
    // The element keeps only pointers to the row texts it is given, so the lists must stay whole
    // until the writer below is done.
    sessionxmltext::Element root = document.createElement(SessionXml::ssn);
    writer.formatNamingConvention(document);
    writer.formatRootNode(root, lists.scoringLine, lists.participationRule, QString(), lists.sessionUuid,
                          lists.selfPaced, lists.answerKeyFile, QString());
    return writer.formatPollingAndVotes(document, root, lists.questionTitles, lists.correctChoicePoints,
                                        lists.startTimes, lists.stopTimes, lists.correctAnswers, lists.responseRows,
                                        lists.studentTexts, path, secondPath, lists.anyChoicePoints,
                                        lists.questionUuids);
}

} // namespace

// Writes on the calling thread, past the queue, and returns when the file is done. True needs both
// the session file and, during a demographic run, the demographic store to succeed. It uses the
// scoring fields as they are, without refreshing them.
bool VoteSessionStackExporter::exportDataToXML(QString path, bool onExitFromToolbar) const
{
    bool written = true;
    const bool saved = exportDataToXML(path, onExitFromToolbar,
                                       [&](XmlExportLists &&lists) { written = writeSessionFile(lists, path); });
    return written && saved;
}

// True while a demographic question is current and also once the run is finished. exportDataToXML
// makes the same test when it builds the lists; the two must agree, since exportData chooses
// between its two ways of storing by this one. Without a toolbar there is no run.
bool VoteSessionStackExporter::demographicsInRun() const
{
    DemographicsQuestion question;
    bool running = false;
    int count = 0;
    const int current = toolbar ? toolbar->getCurrentDemographicsQuestion(question, &running, &count) : 0;
    return current != 0 || (toolbar && toolbar->isDemographicsRunFinished());
}

// Builds the lists on the calling thread and gives them to write, which may save them at once or
// queue them. The result covers the demographic store alone; whoever passes write has to see to
// the file's own success.
bool VoteSessionStackExporter::exportDataToXML(const QString &path, bool onExitFromToolbar,
                                               const std::function<void(XmlExportLists &&)> &write) const
{
    DemographicsQuestion question;
    bool running = false;
    int count = 0;
    const int current = toolbar ? toolbar->getCurrentDemographicsQuestion(question, &running, &count) : 0;
    const bool runFinished = toolbar && toolbar->isDemographicsRunFinished();
    const bool demographics = current != 0 || runFinished;
    // The text rows only feed the demographic store.
    XmlExportLists lists = buildXmlExportLists(demographics ? RowText | RowCells : RowCells);
    // Taken out before the lists are moved away, as the demographic store needs these rows after
    // write has been called.
    const QStringList studentRows = lists.studentRows;
    lists.studentRows.clear();

    if (!demographics) {
        write(std::move(lists));
        return true;
    }

    // During a demographic run the ordinary questions are still written after
    // every poll (the writer leaves demographic questions out), so a crash in
    // the run loses nothing; a failure of either store is reported.
    Q_UNUSED(onExitFromToolbar)
    write(std::move(lists));
    // With no current question, what the toolbar left in the variable is dropped. The empty
    // question has no identifier, which below keeps the result of saveVotes from counting.
    if (current == 0)
        question = DemographicsQuestion();
    bool saved = true;
    if (demographicsSettings) {
        const bool result = demographicsSettings->saveVotes(question, studentRows);
        // A question without identifier (the flag-only case) stores nothing.
        if (!question.identifier.isEmpty())
            saved = result;
    }
    return saved;
}

// exportData returns before a queued session file is written; call this where the file has to be
// complete first.
void VoteSessionStackExporter::waitForStores()
{
    stores->waitForStores();
}

void VoteSessionStackExporter::stopStores()
{
    stores->stop();
}

// Done as a job of the queue because the kept columns are used on its thread without a lock.
// Afterwards the held responses are released and the next store makes every question from its
// records again.
void VoteSessionStackExporter::forgetStoredColumns()
{
    // After the stores asked for before, which may still use them.
    stores->enqueue(
        [stored = storedColumns]() {
            *stored = StoredColumns();
            // Emptying the columns cannot fail, so the empty Failure passed along is never needed.
            return true;
        },
        SessionStoreQueue::Failure());
}
