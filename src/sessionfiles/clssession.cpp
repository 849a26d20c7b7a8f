/*
 * Reads one stored class session from its XML file, scores the votes in it, answers queries about
 * the results and writes edits back. Many calls begin by comparing the file with the bytes parsed
 * last; a changed file is parsed anew and raises m_documentGeneration. The question index, the
 * question tables and the scores each remember the generation they were built from and are rebuilt
 * when it differs. Scoring runs before the tables are filled, because the average per question
 * comes from its sums. An edit changes the DOM in memory or runs a stylesheet over the file, and
 * as a rule the session is then scored again from what is on disk.
 */
#include "sessionfiles/clssession.h"

#include "core/safepath.h"
#include "core/textfiles.h"
#include "core/tmq7logging.h"
#include "sessionfiles/clsxml.h"
#include "sessionfiles/sessionstorequeue.h"
#include "sessionfiles/xmlfilehandler.h"
#include "sessionfiles/xslttemplates.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

namespace {

// Numbers in session files are English (United States), grouping accepted.
const QLocale &fileLocale()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// Text that is no number, and a value that is not finite, reads as 0, so a missing or damaged
// attribute adds nothing to a sum instead of spoiling it. "1,234.5" gives 1234.5.
double readNumber(const QString &text)
{
    bool ok = false;
    const double value = fileLocale().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// Grouping is accepted, a fraction is not: "1,200" gives 1200, while "2.5" fails and gives 0.
int readWholeNumber(const QString &text)
{
    bool ok = false;
    const int value = fileLocale().toInt(text.trimmed(), &ok);
    return ok ? value : 0;
}

// Keys are plain decimal digits without the grouping the counts may have, so "1,2" gives 0 here.
// An idx that cannot be read gets key 0 too.
int readKey(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

// The text carries the grouping comma of the file locale: 1234.5 becomes "1,234.50". readNumber()
// takes that form back, but a comma in the points is also why splitCountPoints() must look for
// "||" first.
QString twoDecimals(double value)
{
    return fileLocale().toString(value, 'f', 2);
}

// A count-and-points value: "count||points", or "count,points" in older files.
QStringList splitCountPoints(const QString &value)
{
    // The order of the two tests matters, since points of a thousand or more hold a comma
    // themselves: "3||1,234.50" must split into "3" and "1,234.50", not at the comma.
    if (value.contains(QLatin1String("||")))
        return value.split(QStringLiteral("||"));
    return value.split(QLatin1Char(','));
}

// Demographic questions carry no score. The index and the edits in this class skip them, so they
// get no row number and no points.
bool isDemographic(const QDomElement &question)
{
    return question.attribute(QStringLiteral("qn")).trimmed().contains(QLatin1String("Demographics Question"));
}

// These types keep their responses as respR child rows with the answer in an attribute; the other
// types keep one "resp_" attribute per answer on the question itself. The comparison is exact, so
// callers pass the type trimmed and upper-cased.
bool isRowStoredType(const QString &upperType)
{
    return upperType == QLatin1String("LA") || upperType == QLatin1String("AN") || upperType == QLatin1String("NU") ||
           upperType == QLatin1String("AN_QUIZ");
}

// The placeholder stands in a vote instead of a real answer. The scorer prices it from the first
// row or the first answered response rather than by looking up its text.
bool isPlaceholderAnswer(const QString &answer)
{
    return answer.compare(QLatin1String("%AP%"), Qt::CaseInsensitive) == 0;
}

// Every element of the tag below parent, at any depth, in document order.
QVector<QDomElement> elementsBelow(const QDomNode &parent, const QString &tag)
{
    // The walk uses its own stack instead of recursion, so nesting costs heap and not call stack.
    // The result is a finished list of handles that share the nodes of the document: a caller may
    // remove or change elements while going through it, and such changes reach the document.
    QVector<QDomElement> found;
    if (parent.isNull())
        return found;
    QVector<QDomNode> stack;
    // Children go on the stack from last to first, so that taking from its end yields the first
    // child next and the result comes out in document order. The rule that the last vote of a
    // remote stands depends on this order.
    for (QDomNode n = parent.lastChild(); !n.isNull(); n = n.previousSibling())
        stack.append(n);
    while (!stack.isEmpty()) {
        const QDomNode node = stack.takeLast();
        if (!node.isElement())
            continue;
        const QDomElement element = node.toElement();
        if (element.tagName() == tag)
            found.append(element);
        // The children of an element are pushed after the element is recorded, so a parent comes
        // before its descendants and these come before its next sibling.
        for (QDomNode n = element.lastChild(); !n.isNull(); n = n.previousSibling())
            stack.append(n);
    }
    return found;
}

// Response attributes of an attribute-stored question, in name order so that
// the pass over them does not depend on how the parser stored them.
QStringList responseAttributeNames(const QDomElement &question, const QString &prefix)
{
    QStringList names;
    const QDomNamedNodeMap attributes = question.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QString name = attributes.item(i).nodeName();
        if (name.startsWith(prefix))
            names.append(name);
    }
    names.sort();
    return names;
}

// Remote key of the question results: upper-cased, then normalized.
QString remoteKey(const QString &id)
{
    // Upper-casing comes before padding, so "1a2b" and "#00001A2B" both give "#00001A2B" and meet
    // in one entry of a result.
    return normalizeClickerId(id.trimmed().toUpper());
}

// The declared encoding of an XML declaration, lower-cased; empty without one.
QByteArray declaredEncoding(const QByteArray &bytes)
{
    // A UTF-8 byte order mark may stand before the declaration; the search starts behind its three
    // bytes.
    int start = 0;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        start = 3;
    // The declaration counts only at the very start of the content. Anything else there means that
    // no encoding is declared, and loadDocument() then decodes the bytes as text itself.
    if (bytes.mid(start, 5) != "<?xml")
        return QByteArray();
    const int end = bytes.indexOf("?>", start);
    if (end < 0)
        return QByteArray();
    const QByteArray declaration = bytes.mid(start, end - start);
    const int at = declaration.indexOf("encoding");
    if (at < 0)
        return QByteArray();
    // Eight is the length of "encoding". The scan goes on to the first quote of either kind, and
    // the value ends at the next quote of the same kind: encoding='ISO-8859-1' gives "iso-8859-1".
    // A declaration cut off before either quote gives an empty result.
    int quote = at + 8;
    while (quote < declaration.size() && declaration.at(quote) != '"' && declaration.at(quote) != '\'')
        ++quote;
    if (quote >= declaration.size())
        return QByteArray();
    const int close = declaration.indexOf(declaration.at(quote), quote + 1);
    if (close < 0)
        return QByteArray();
    return declaration.mid(quote + 1, close - quote - 1).trimmed().toLower();
}

// The order decides which text participationRuleText() returns when several rules ask for the same
// number. With four active questions and a stored minimum of 3, both "all but one question" and
// "at least 75% of the questions" fit, and the earlier one is shown.
const char *const kRuleTexts[] = {
    "100% of questions",     "all but one question", "at least 75% of the questions", "at least 50% of the questions",
    "at least one question",
};

// The kind of failure logged last. loadDocument() compares against it so that a file that stays
// unreadable is reported once and not at each query.
enum LoggedFailure { NoFailure = 0, OpenFailure = 1, ParseFailure = 2 };

char16_t codeAt(const char16_t *text, int i)
{
    return text[i];
}

// The cast through uchar keeps bytes above 0x7F from being sign-extended: the byte 0xC3 becomes
// 0x00C3 and not 0xFFC3, so both overloads give comparable codes.
char16_t codeAt(const char *text, int i)
{
    return char16_t(uchar(text[i]));
}

template <typename Char>
bool markerAt(const Char *text, int n, int at, const char *marker)
{
    // A marker that would run past the end of the text does not match; the bound is tested before
    // the character is read.
    int k = 0;
    for (; marker[k]; ++k) {
        if (at + k >= n || codeAt(text, at + k) != char16_t(marker[k]))
            return false;
    }
    return true;
}

// The position just after the first marker at or after from; n when none.
template <typename Char>
int skipPast(const Char *text, int n, int from, const char *marker)
{
    // Callers subtract one from the result because their own loop adds one afterwards. When the
    // marker is missing the result is n, which ends that loop.
    for (int i = from; i < n; ++i) {
        if (markerAt(text, n, i, marker))
            return i + int(std::strlen(marker));
    }
    return n;
}

// One pass over the markup: a start tag goes one level down (an empty-element
// tag only for itself), an end tag one up; comments, CDATA, processing
// instructions and declarations count nothing, and a '>' inside a quoted
// attribute value ends no tag. Only ASCII is looked at, so the bytes of any
// ASCII-based encoding read as their text does.
template <typename Char>
bool markupNestsDeeperThan(const Char *text, int n, int limit)
{
    // With a limit of 2, the text <a><b><c/></b></a> goes from 0 to 1 at a and to 2 at b; c would
    // stand on level 3, so the answer is true although c has no end tag of its own.
    int depth = 0;
    for (int i = 0; i < n; ++i) {
        if (codeAt(text, i) != '<' || i + 1 >= n)
            continue;
        const char16_t next = codeAt(text, i + 1);
        if (next == '/') {
            --depth;
            i = skipPast(text, n, i, ">") - 1;
        } else if (next == '?') {
            i = skipPast(text, n, i + 2, "?>") - 1;
        } else if (next == '!') {
            // The two long markers are tested before the general case, because a comment or CDATA
            // section may contain '>' and even whole tags; skipping only to the next '>' would
            // count that content as markup.
            if (markerAt(text, n, i, "<!--"))
                i = skipPast(text, n, i + 4, "-->") - 1;
            else if (markerAt(text, n, i, "<![CDATA["))
                i = skipPast(text, n, i + 9, "]]>") - 1;
            else
                i = skipPast(text, n, i, ">") - 1;
        } else {
            // Holds the quote character that opened the current attribute value, or 0 outside of
            // one. The other kind of quote inside a value is plain text, as in title="it's > 3".
            char16_t quote = 0;
            int j = i + 1;
            for (; j < n; ++j) {
                const char16_t c = codeAt(text, j);
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            // A start tag without its end leaves nothing more to count. The answer is then no, and
            // the parser is left to report the broken markup.
            if (j >= n)
                return false;
            // An empty-element tag stands one level down too.
            if (depth + 1 > limit)
                return true;
            // A '/' directly before the closing '>' marks an empty element, which leaves the depth
            // as it was. A '/' at the end of a quoted value does not match, since the quote stands
            // between it and the '>'.
            if (codeAt(text, j - 1) != '/')
                ++depth;
            i = j;
        }
    }
    return false;
}

} // namespace

// This overload is for text that is already decoded; it walks the UTF-16 units without making a
// copy.
bool clsSession::nestsDeeperThan(const QString &text, int limit)
{
    return markupNestsDeeperThan(reinterpret_cast<const char16_t *>(text.utf16()), text.size(), limit);
}

// This overload is for files that declare an encoding other than UTF-8, whose bytes go to the
// parser undecoded.
bool clsSession::nestsDeeperThan(const QByteArray &bytes, int limit)
{
    return markupNestsDeeperThan(bytes.constData(), bytes.size(), limit);
}

// Brings the spellings of a remote's ID to one form, "#" and at least eight characters padded with
// zeros: "12AB" gives "#000012AB". Case is kept and longer IDs are not cut. An empty ID would
// become "#00000000" and look like a real remote, so the index tests for empty IDs before it calls
// this.
QString normalizeClickerId(const QString &clickerId)
{
    // Already "#" and at least eight characters: share the text.
    if (clickerId.size() >= 9 && clickerId.at(0) == QLatin1Char('#') && clickerId.indexOf(QLatin1Char('#'), 1) < 0)
        return clickerId;
    QString id = clickerId;
    id.remove(QLatin1Char('#'));
    if (id.size() < 8)
        id.prepend(QString(8 - id.size(), QLatin1Char('0')));
    return QLatin1Char('#') + id;
}

// The counterpart of normalizeClickerId(), for files that store IDs without leading zeros:
// "#000012AB" gives "#12AB". An ID of nothing but zeros gives "#" alone.
QString compactClickerId(const QString &clickerId)
{
    QString id = clickerId;
    id.remove(QLatin1Char('#'));
    int zeros = 0;
    while (zeros < id.size() && id.at(zeros) == QLatin1Char('0'))
        ++zeros;
    return QLatin1Char('#') + id.mid(zeros);
}

// The input is a full date such as "20240115", as getSessionDateYmd() builds it, and the output
// follows the user's locale. A text that is no real date gives an empty string.
QString formatSessionDate(const QString &dateYmd, QLocale::FormatType format)
{
    const QDate date = QDate::fromString(dateYmd, QStringLiteral("yyyyMMdd"));
    if (!date.isValid())
        return QString();
    return QLocale().toString(date, format);
}

// What the scorer needs of one question to price an answer.
struct clsSession::ResponseLookup
{
    // Chooses which half of the lookup is in use: rowPoints and the first-row fields when set, the
    // attribute fields otherwise. The fields of the other half keep their defaults.
    bool rowStored = false;
    bool numeric = false;
    // Significant digits for numeric answers. Row keys and votes are both formatted with this
    // count before they are compared, so the two must not use different values.
    int sig = 0;
    QDomElement question;
    QHash<QString, double> rowPoints; // respLS (cut for NU) -> points of its first row
    bool hasFirstRow = false;
    // The price of a placeholder answer on a row-stored question. It stays 0 when the question has
    // no rows, and hasFirstRow tells that case apart.
    double firstRowPoints = 0.0;
    QHash<QString, double> attributePoints; // name after "resp_" -> points
    QHash<QString, double> directPoints;    // answers that need no lower-casing -> points
    // The price of a placeholder answer on an attribute-stored question: the points of the first
    // response among a to d that somebody chose, or of e when there is none.
    double placeholderPoints = 0.0;
};

namespace {

// "3||1.50" gives 1.5. A value with a count but no points part, such as "3", gives 0.
double pointsOf(const QString &countAndPoints)
{
    const QStringList parts = splitCountPoints(countAndPoints);
    return parts.size() >= 2 ? readNumber(parts.at(1)) : 0.0;
}

} // namespace

clsSession::clsSession(int sessionNumber, const QString &filePath, const QString &coursePath, const QString &fileName,
                       QObject *parent)
    : QObject(parent), m_filePath(filePath), m_coursePath(coursePath), m_fileName(fileName)
{
    // reset() comes first because it gives the two generations a value no document has, which
    // makes the scoring below run for a newly built object. The numbered name set next is a
    // default that stands until refreshSessionName() finds a name in the file.
    reset();
    m_sessionName = QStringLiteral("Session %1").arg(sessionNumber);
    // One read of the file for the whole construction.
    holdDocument(true);
    // Within the hold, the refreshRoot() calls made by computeStudentScores() and loadQuestions()
    // answer from this read, even when it failed.
    loadDocument();
    m_rootElement = m_document.documentElement();
    computeStudentScores();
    holdDocument(false);
}

clsSession::~clsSession() = default;

// Empties what scoring and table loading produce. The parsed document, the bytes it came from and
// its generation stay, so the next scoring can work without parsing again. The total of possible
// points and the deleted flags are set back by computeStudentScores() itself.
void clsSession::reset()
{
    m_studentScores.clear();
    m_questionTable.clear();
    m_voteTable.clear();
    // With no scored questions the empty vote table is already complete. computeStudentScores()
    // clears this flag once it has stored questions to build from.
    m_voteTableBuilt = true;
    m_scoredQuestions.clear();
    m_answerStatisticsTable.clear();
    m_questionRowMap.clear();
    m_loanedClickers.clear();
    m_loanedClickersByStudent.clear();
    m_votingClickers.clear();
    m_questionResponseCounts.clear();
    m_answerRecords.clear();
    m_questionPointsTotals.clear();
    m_participationPoints = 0.0;
    m_performancePointsPossible = 0.0;
    m_correctAnswerPoints = 0.0;
    m_averageTotal = 0.0;
    m_averagePerformance = 0.0;
    m_averageParticipation = 0.0;
    m_performanceLimit = 0.0;
    m_minReply = 0;
    m_classTotalSum = 0.0;
    m_classPerformanceSum = 0.0;
    m_classParticipationSum = 0.0;
    m_averagePerformancePercent = 0.0;
    m_averageParticipationPercent = 0.0;
    m_partPointsSum = 0.0;
    m_perfPointsSum = 0.0;
    m_anyChoicePoints = 0.0;
    m_sessionDateShort.clear();
    m_sessionTime.clear();
    // The tables were emptied: the next loading and scoring must rebuild them.
    m_tablesGeneration = ~quint64(0);
    m_scoredGeneration = ~quint64(0);
}

// ---------------------------------------------------------------------------
// Document access

bool clsSession::setCoursePath(const QString &coursePath)
{
    // Only the path changes here. The content of the new file comes in with the next call that
    // goes through loadDocument().
    m_filePath = coursePath + QStringLiteral("/SessionData/") + m_fileName;
    return true;
}

// L2401151030.xml becomes xL2401151030.xml in the same folder, so it no longer begins with the "L"
// of the live session files. The object keeps its old path, and the document in memory stays as it
// is.
bool clsSession::markFileDeleted()
{
    const QFileInfo info(m_filePath);
    const QString target = info.absolutePath() + QStringLiteral("/x") + info.fileName();
#ifdef Q_OS_WIN
    const std::filesystem::path from(m_filePath.toStdWString());
    const std::filesystem::path to(target.toStdWString());
#else
    const std::filesystem::path from(QFile::encodeName(m_filePath).toStdString());
    const std::filesystem::path to(QFile::encodeName(target).toStdString());
#endif
    // One rename that replaces an older deleted copy only when it succeeds.
    std::error_code error;
    // This overload reports through the error code instead of throwing, so a locked or missing
    // file ends in the log line and a false result.
    std::filesystem::rename(from, to, error);
    if (error) {
        TMQ7_DEBUG() << "clsSession::markFileDeleted could not move" << m_filePath << "to" << target << ":"
                     << QString::fromStdString(error.message());
        return false;
    }
    return true;
}

// Brings m_document up to date with the file. Unchanged bytes leave everything as it is; a file
// that cannot be read leaves the old document in place; a broken file replaces it with an empty
// one. The last two set m_loadFailed, which stops edits. Only a new parse raises the generation,
// and that is what makes the index, tables and scores rebuild.
void clsSession::loadDocument()
{
    // A held document is read once; later calls answer from that one read.
    if (m_holdDocument && m_heldRead)
        return;
    // Set before the file is touched, so that a failed read uses up the one read of a hold as
    // well.
    m_heldRead = m_holdDocument;
    ++m_readCount;
    // The file of the running class session may still be on its way to disk.
    SessionStoreQueue::waitForAllStores();
    QFile file(m_filePath);
    QByteArray bytes;
    bool readable = file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    // Equal sizes are the cheap condition for the byte comparison below. A different size means
    // the file changed, and it is read and parsed at once.
    if (readable && m_haveParsedBytes && file.size() == m_parsedBytes.size()) {
        // Compare with the bytes last parsed without holding a second copy.
        char chunk[16384];
        qint64 position = 0;
        bool same = true;
        for (;;) {
            const qint64 n = file.read(chunk, sizeof chunk);
            if (n < 0) {
                readable = false;
                break;
            }
            if (n == 0)
                break;
            // The file may grow between the size test and the reads, so the bound is tested before
            // memcmp() to keep it inside the stored bytes.
            if (position + n > m_parsedBytes.size() ||
                std::memcmp(chunk, m_parsedBytes.constData() + position, size_t(n)) != 0) {
                same = false;
                break;
            }
            position += n;
        }
        // The position test catches a file that became shorter during the comparison: all its
        // chunks matched, yet it is no longer the same content.
        if (readable && same && position == m_parsedBytes.size()) {
            // The same bytes give the same outcome, so a file that did not parse before still
            // counts as failed, and an earlier failure to open it is forgotten. The generation
            // stays, which is why repeated queries on an unchanged file rebuild nothing.
            m_loadFailed = m_parseFailed;
            m_loggedFailure = m_parseFailed ? ParseFailure : NoFailure;
            return;
        }
        // The comparison moved the read position, so the full read must start over at the
        // beginning.
        readable = readable && file.seek(0);
    }
    if (readable) {
        bytes = file.readAll();
        // A read that breaks off in the middle must not pass as a short file, so the error state
        // decides and not the number of bytes.
        readable = file.error() == QFileDevice::NoError;
    }
    file.close();
    if (!readable) {
        // The document keeps what it held: a session whose file went away
        // still answers from memory.
        m_loadFailed = true;
        if (m_loggedFailure != OpenFailure) {
            writeErrorLog(QtWarningMsg, QStringLiteral("clsSession: cannot read the session file %1").arg(m_filePath));
            m_loggedFailure = OpenFailure;
        }
        return;
    }

    ++m_parseCount;
    QDomDocument document;
    QString error;
    int line = 0;
    int column = 0;
    const QByteArray encoding = declaredEncoding(bytes);
    bool parsed;
    bool tooDeep;
    // With another declared encoding the parser gets the raw bytes and decodes them by the
    // declaration. Without one, or with UTF-8, the bytes are decoded here first and the parser
    // gets finished text.
    if (!encoding.isEmpty() && encoding != "utf-8" && encoding != "utf8") {
        tooDeep = nestsDeeperThan(bytes, kMaxElementDepth);
        parsed = !tooDeep && document.setContent(bytes, false, &error, &line, &column);
    } else {
        const QString text = tallomir::decodeText(bytes);
        // The depth is tested before setContent() sees the text; a document beyond the limit is
        // not parsed at all and is handled like a broken one.
        tooDeep = nestsDeeperThan(text, kMaxElementDepth);
        parsed = !tooDeep && document.setContent(text, false, &error, &line, &column);
    }
    if (parsed && document.documentElement().isNull()) {
        parsed = false;
        error = QStringLiteral("no root element");
    }

    // The bytes are kept for a failed parse too. The next call then finds them unchanged and
    // returns early, so a broken file is parsed and logged once rather than at each query.
    m_parsedBytes = bytes;
    m_haveParsedBytes = true;
    ++m_documentGeneration;
    if (parsed) {
        m_document = document;
        m_parseFailed = false;
        m_loadFailed = false;
        m_loggedFailure = NoFailure;
        return;
    }
    // A broken file scores as an empty session; the file itself is left alone.
    m_document = QDomDocument();
    // Remembered apart from m_loadFailed, because an early return for unchanged bytes must restore
    // this outcome after a passing failure to open the file.
    m_parseFailed = true;
    m_loadFailed = true;
    if (tooDeep) {
        writeErrorLog(QtWarningMsg, QStringLiteral("clsSession: the session file %1 nests its elements deeper than %2 "
                                                   "levels; the session is read as empty")
                                        .arg(m_filePath)
                                        .arg(kMaxElementDepth));
    } else {
        writeErrorLog(QtWarningMsg, QStringLiteral("clsSession: the session file %1 is not well-formed (%2 at line %3, "
                                                   "column %4); the session is read as empty")
                                        .arg(m_filePath, error)
                                        .arg(line)
                                        .arg(column));
    }
    m_loggedFailure = ParseFailure;
}

// Every edit of m_document needs this call. Dropping the stored bytes forces the next
// loadDocument() to parse again, and the new generation marks the index, tables and scores as out
// of date. Without it a file that still has its old bytes would count as current while memory
// holds the edit.
void clsSession::markDocumentEdited()
{
    m_parsedBytes.clear();
    m_haveParsedBytes = false;
    ++m_documentGeneration;
}

// Frees the parsed document until the next call that needs it reads the file again. Scores and
// tables remain usable. The root handle and the index must go as well, since DOM handles keep
// their nodes alive; m_scoredQuestions is left alone, so voteTable() can still be built
// afterwards.
void clsSession::releaseDocument()
{
    m_document = QDomDocument();
    m_rootElement = QDomElement();
    m_questionIndex.clear();
    m_parsedBytes.clear();
    m_haveParsedBytes = false;
    ++m_documentGeneration;
}

// The root must be taken again after each load: a new parse replaces m_document, and an old handle
// would go on pointing into the previous tree. After a failed parse the root is null, and reading
// its attributes gives the defaults.
void clsSession::refreshRoot()
{
    loadDocument();
    m_rootElement = m_document.documentElement();
}

// Walks the document once per generation and keeps the result, so that scoring and table loading
// share one reading of questions and votes. Deleted questions are included with their flag set.
// The reference is valid until the next rebuild or releaseDocument().
const QVector<clsSession::QuestionEntry> &clsSession::questionIndex()
{
    if (m_indexGeneration == m_documentGeneration)
        return m_questionIndex;
    m_questionIndex.clear();
    const QDomElement root = m_document.documentElement();
    for (const QDomElement &question : elementsBelow(root, QStringLiteral("p"))) {
        if (isDemographic(question))
            continue;
        QuestionEntry entry;
        entry.element = question;
        entry.type = question.attribute(QStringLiteral("qType")).trimmed();
        entry.upperType = entry.type.toUpper();
        entry.idxText = question.attribute(QStringLiteral("idx")).trimmed();
        entry.key = readKey(entry.idxText);
        entry.deleted =
            question.attribute(QStringLiteral("isDel"), QStringLiteral("N")).trimmed().toUpper() == QLatin1String("Y");
        const QVector<QDomElement> votes = elementsBelow(question, QStringLiteral("v"));
        entry.votes.resize(votes.size());
        // Maps a normalized ID to the position of its latest vote on this question. For votes of
        // one remote at positions 0 and 3, position 0 loses its last flag when 3 is reached, and 3
        // takes its place here.
        QHash<QString, int> lastVote;
        for (int i = 0; i < votes.size(); ++i) {
            VoteEntry &vote = entry.votes[i];
            vote.element = votes.at(i);
            vote.storedId = vote.element.attribute(QStringLiteral("id"));
            vote.id = vote.storedId.trimmed();
            vote.answer = vote.element.attribute(QStringLiteral("ans")).trimmed();
            if (vote.id.isEmpty())
                continue;
            // The comparison uses the normalized ID, so "#12AB" and "#000012AB" count as one
            // remote. The ID as written stays in storedId, because scores and answer records are
            // keyed by it.
            vote.normalized = normalizeClickerId(vote.id);
            auto previous = lastVote.find(vote.normalized);
            if (previous != lastVote.end()) {
                entry.votes[previous.value()].last = false;
                previous.value() = i;
            } else {
                lastVote.insert(vote.normalized, i);
            }
        }
        m_questionIndex.append(entry);
    }
    m_indexGeneration = m_documentGeneration;
    return m_questionIndex;
}

// ---------------------------------------------------------------------------
// Dates

QString clsSession::stampSource(bool forTime)
{
    // Returns the text that holds the session's stamp, from the cdts attribute when it is long
    // enough for the purpose and from the file name otherwise. A cdts of "240115" serves for the
    // date, but the time needs all ten digits and then comes from L2401151030.xml as "2401151030".
    refreshRoot();
    const QString cdts = m_rootElement.attribute(QStringLiteral("cdts"));
    const QString trimmed = cdts.trimmed();
    if (!trimmed.isEmpty() && !(forTime && trimmed.size() < 10))
        return forTime ? trimmed : cdts;
    // The stamp of L<yyMMddhhmm>.xml; a date-only cdts takes its time from here.
    QString name = QFileInfo(m_filePath).fileName().mid(1);
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return name;
}

QString clsSession::getSessionDateStamp()
{
    // The first six digits are year, month and day: "2401151030" gives "240115".
    return stampSource(false).left(6);
}

QString clsSession::getSessionTimeStamp()
{
    // The last four digits are hour and minute. "1030" gives "10:30:00"; the stamp holds no
    // seconds, so they are written as zero.
    const QString hhmm = stampSource(true).right(4);
    return hhmm.left(2) + QLatin1Char(':') + hhmm.mid(2, 2) + QStringLiteral(":00");
}

QString clsSession::getSessionDateYmd()
{
    return QStringLiteral("20%1").arg(getSessionDateStamp());
}

namespace {

QDate stampDate(const QString &stamp)
{
    // Needs exactly six characters, and the two-digit year counts from 2000. A stamp with letters
    // or with an impossible month or day gives an invalid date, which the callers turn into an
    // empty text.
    if (stamp.size() != 6)
        return QDate();
    bool okYear = false, okMonth = false, okDay = false;
    const int year = stamp.left(2).toInt(&okYear, 10);
    const int month = stamp.mid(2, 2).toInt(&okMonth, 10);
    const int day = stamp.right(2).toInt(&okDay, 10);
    if (!okYear || !okMonth || !okDay)
        return QDate();
    return QDate(2000 + year, month, day);
}

} // namespace

// The text is kept after the first success. A stamp that gives no date leaves it blank, so the
// next call reads the file and tries again. Format and language follow the user's locale.
QString clsSession::getSessionDateShort()
{
    if (m_sessionDateShort.trimmed().isEmpty()) {
        const QDate date = stampDate(getSessionDateStamp());
        logDump(QStringLiteral("Actual Date:") + date.toString(Qt::TextDate));
        m_sessionDateShort = date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString();
    }
    logDump(m_sessionDateShort);
    return m_sessionDateShort;
}

QString clsSession::getSessionDateLong()
{
    if (m_sessionDateLong.trimmed().isEmpty()) {
        const QDate date = stampDate(getSessionDateStamp());
        logDump(QStringLiteral("Actual Date:") + date.toString(Qt::TextDate));
        m_sessionDateLong = date.isValid() ? QLocale().toString(date, QLocale::LongFormat) : QString();
    }
    return m_sessionDateLong;
}

QString clsSession::getSessionTime()
{
    if (m_sessionTime.trimmed().isEmpty()) {
        const QTime time = QTime::fromString(getSessionTimeStamp(), QStringLiteral("hh:mm:ss"));
        m_sessionTime = time.isValid() ? time.toString(Qt::TextDate) : QString();
    }
    return m_sessionTime;
}

QString clsSession::getSessionTimeAmPm()
{
    // Formatted with the C locale so that the AM or PM mark does not change with the user's
    // language: a stamp ending in 1430 gives "2:30 PM".
    if (m_sessionTimeAmPm.trimmed().isEmpty()) {
        const QTime time = QTime::fromString(getSessionTimeStamp(), QStringLiteral("hh:mm:ss"));
        m_sessionTimeAmPm = time.isValid() ? QLocale::c().toString(time, QStringLiteral("h:m AP")) : QString();
    }
    return m_sessionTimeAmPm;
}

bool clsSession::isSppSession()
{
    refreshRoot();
    return m_rootElement.attribute(QStringLiteral("spp"), QStringLiteral("false")).trimmed().toUpper() ==
           QLatin1String("TRUE");
}

void clsSession::loadSessionUuid()
{
    refreshRoot();
    const QString text = m_rootElement.attribute(QStringLiteral("suuid"));
    // A missing or blank attribute, and a text that is no UUID, all give the null UUID.
    m_sessionUuid = text.trimmed().isEmpty() ? QUuid() : QUuid(text);
}

QUuid clsSession::getSessionUuid()
{
    loadSessionUuid();
    return m_sessionUuid;
}

// Counts from m_questionTable and does not read the file, so loadQuestions() must have filled the
// table before. Any flag other than "Y" counts as active.
int clsSession::getActiveQuestionCount()
{
    m_activeQuestionCount = 0;
    for (auto it = m_questionTable.cbegin(); it != m_questionTable.cend(); ++it) {
        if (it.value().value(QStringLiteral("isDeleted")).value(0) != QLatin1String("Y"))
            ++m_activeQuestionCount;
    }
    return m_activeQuestionCount;
}

void clsSession::logDump(const QString &message)
{
    writeLogDump(QtDebugMsg, QMessageLogContext(), QStringLiteral("clsSession: ") + message.trimmed());
}

// ---------------------------------------------------------------------------
// Participation rules and points

double clsSession::getPerformancePointsPossible() const
{
    // The total includes the participation points, so they are taken off before the limit is
    // applied. With a total of 12, participation of 2 and a limit of 8, the 10 points left are cut
    // to 8. A limit of 0 means there is none.
    const double possible = m_totalPointsPossible - m_participationPoints;
    if (m_performanceLimit > 0 && possible > m_performanceLimit)
        return m_performanceLimit;
    return possible;
}

double clsSession::getAveragePercentages(double &performancePercent, double &participationPercent)
{
    // Uses the averages of the last scoring and does not score itself. Each division runs only
    // with a positive average and a positive maximum; otherwise the result is 0, or for the two
    // parts the value kept from before, which reset() sets to 0.
    double result = 0.0;
    if (m_averageTotal > 0 && m_totalPointsPossible > 0)
        result = m_averageTotal / m_totalPointsPossible * 100.0;
    if (m_averagePerformance > 0 && m_performancePointsPossible > 0)
        m_averagePerformancePercent = m_averagePerformance / m_performancePointsPossible * 100.0;
    if (m_averageParticipation > 0 && m_participationPoints > 0)
        m_averageParticipationPercent = m_averageParticipation / m_participationPoints * 100.0;
    performancePercent = m_averagePerformancePercent;
    participationPercent = m_averageParticipationPercent;
    return result;
}

QString clsSession::participationRuleText()
{
    refreshRoot();
    if (m_rootElement.hasAttribute(QStringLiteral("MinPart_S")))
        return m_rootElement.attribute(QStringLiteral("MinPart_S"));
    // Older files: the first rule that asks exactly the stored minimum reply.
    if (m_minReply <= 0)
        return QString();
    for (const char *rule : kRuleTexts) {
        const QString text = QString::fromLatin1(rule);
        if (minimumAnsweredForParticipation(text) == m_minReply)
            return text;
    }
    return QString();
}

// Turns a rule text into a number of questions by the figures found in it, rounding down: "at
// least 75% of the questions" with five active questions gives 375 / 100 = 3. A text that fits no
// rule asks for one answer. The count comes from the question table, so the table must be loaded
// first.
int clsSession::minimumAnsweredForParticipation(const QString &ruleText)
{
    const int active = getActiveQuestionCount();
    int result;
    if (ruleText.startsWith(QLatin1String("100")))
        result = active;
    else if (ruleText.indexOf(QLatin1String("75"), 1) > 0)
        result = active * 75 / 100;
    else if (ruleText.indexOf(QLatin1String("50"), 1) > 0)
        result = active / 2;
    else if (ruleText.trimmed().toUpper() == QLatin1String("ALL BUT ONE QUESTION"))
        result = active - 1;
    else
        return 1;
    // With no active question, "all but one" would give -1.
    return std::max(result, 0);
}

namespace {

// The score table is keyed by the ID as the file spells it, which may be padded or without leading
// zeros, so both forms are tried. The found flag tells a remote with a score of 0 from one that is
// not in the session.
double lookupScore(const clsSession::ScoreTable &scores, const QString &clickerId, const QString &field, bool *found)
{
    auto it = scores.constFind(normalizeClickerId(clickerId));
    if (it == scores.cend())
        it = scores.constFind(compactClickerId(clickerId));
    if (it == scores.cend()) {
        if (found)
            *found = false;
        return 0.0;
    }
    if (found)
        *found = true;
    return it.value().value(field, 0.0);
}

} // namespace

double clsSession::getStudentPerfPoints(const QString &clickerId) const
{
    return lookupScore(m_studentScores, clickerId, QStringLiteral("PerfPoints"), nullptr);
}

double clsSession::getStudentPartPoints(const QString &clickerId) const
{
    return lookupScore(m_studentScores, clickerId, QStringLiteral("PartPoints"), nullptr);
}

double clsSession::getStudentTotalScore(const QString &clickerId, bool *notInSession) const
{
    bool found = false;
    const double value = lookupScore(m_studentScores, clickerId, QStringLiteral("totalScore"), &found);
    // The flag is raised but not lowered here, so the caller must set it to false before the call.
    if (!found && notInSession)
        *notInSession = true;
    return value;
}

// A score belongs to the remote itself when the remote was not on loan. For a loaned remote it
// counts only if a roster is given and the borrower is not on it. The roster IDs must be
// lower-case, because the borrower's ID is lower-cased before the lookup.
bool clsSession::hasOwnVotes(const QString &clickerId, const QSet<QString> *rosterIds) const
{
    if (!m_studentScores.contains(clickerId))
        return false;
    const auto loan = m_loanedClickers.constFind(clickerId);
    return loan == m_loanedClickers.cend() || (rosterIds && !rosterIds->contains(loan.value().toLower()));
}

bool clsSession::hasMultipleClickers(const QStringList &clickerIds, QStringList &voted) const
{
    // The list comes back with the IDs as the caller spelled them. Votes on deleted questions
    // count too, since the scorer records the voting remotes before it skips such a question.
    voted.clear();
    for (const QString &id : clickerIds) {
        if (m_votingClickers.contains(normalizeClickerId(id)))
            voted.append(id);
    }
    return voted.size() > 1;
}

// ---------------------------------------------------------------------------
// Per-question points and answer forms

double clsSession::getStudentQuestionPoints(int questionIndex, const QString &clickerId, bool reload)
{
    // Returns -1 when the question does not exist or the remote gave no answer, and 0 for a
    // deleted question or an answer without points, so a caller can tell "no answer" from "no
    // points". The performance limit is not applied. Without reload the document in memory is used
    // as it stands.
    const QString normalized = normalizeClickerId(clickerId);
    const QString compact = compactClickerId(clickerId);
    if (reload)
        loadDocument();
    m_rootElement = m_document.documentElement();

    for (const QDomElement &question : elementsBelow(m_rootElement, QStringLiteral("p"))) {
        if (isDemographic(question))
            continue;
        if (readKey(question.attribute(QStringLiteral("idx"), QStringLiteral("0"))) != questionIndex)
            continue;
        if (question.attribute(QStringLiteral("isDel"), QStringLiteral("N")).trimmed().toUpper() == QLatin1String("Y"))
            return 0.0;

        QHash<QString, double> points;
        const QString type = question.attribute(QStringLiteral("qType")).trimmed().toUpper();
        if (isRowStoredType(type)) {
            for (const QDomElement &row : elementsBelow(question, QStringLiteral("respR")))
                points.insert(row.attribute(QStringLiteral("respS")),
                              pointsOf(row.attribute(QStringLiteral("respCP"))));
        } else {
            const QString prefix = QStringLiteral("resp_");
            for (const QString &name : responseAttributeNames(question, prefix))
                points.insert(name.mid(prefix.size()).toLower(), pointsOf(question.attribute(name)));
        }

        // The last vote of the remote is the one that stands.
        QDomElement vote;
        for (const QDomElement &v : elementsBelow(question, QStringLiteral("v"))) {
            const QString id = v.attribute(QStringLiteral("id")).trimmed();
            // Votes may be stored under either spelling of the ID, so both are compared.
            if (id == normalized || id == compact)
                vote = v;
        }
        if (vote.isNull())
            return -1.0;
        const QString answer = vote.attribute(QStringLiteral("ans")).trimmed();
        if (answer.isEmpty())
            return -1.0;
        // The keys above are the upper- or lower-case forms the file uses, so the answer is tried
        // as given and then in both cases. The first hit wins.
        for (const QString &key : {answer, answer.toLower(), answer.toUpper()}) {
            auto it = points.constFind(key);
            if (it != points.cend())
                return it.value();
        }
        return 0.0;
    }
    return -1.0;
}

QString clsSession::toAnswerLetter(const QString &answer)
{
    // Letters A to E and "?" come back unchanged, case included; the numbers 1 to 5 become
    // letters, so "2" gives "B". Anything else gives an empty text.
    const QString letter = answer.trimmed().toUpper();
    if (letter.size() == 1 && QStringLiteral("ABCDE?").contains(letter))
        return answer;
    bool ok = false;
    const int number = answer.trimmed().toInt(&ok, 10);
    if (ok && number >= 1 && number <= 5)
        return QString(QLatin1Char(char('A' + number - 1)));
    return QString();
}

QString clsSession::firstAnsweredResponseAttribute(const QDomElement &question)
{
    // Looks for the first of the responses a to d that has a count above 0. When none has, the
    // name for e is returned without testing that it exists, and the lookup in
    // buildResponseLookup() then gives 0 for a missing one.
    for (const char letter : {'a', 'b', 'c', 'd'}) {
        const QString name = QStringLiteral("resp_") + QLatin1Char(letter);
        if (!question.hasAttribute(name))
            continue;
        bool ok = false;
        const int count = fileLocale().toInt(splitCountPoints(question.attribute(name)).value(0).trimmed(), &ok);
        if (ok && count > 0)
            return name;
    }
    return QStringLiteral("resp_e");
}

// Cuts a number to a count of significant digits, toward minus infinity and not to the nearest:
// 1234.5 at two digits gives "1200" and -1234.5 gives "-1300". Row keys and votes both pass
// through here and are compared as text, so a change of the output form changes which answers
// count as equal.
QString clsSession::formatSignificantDigits(double value, int digits)
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (value == 0.0)
        return QStringLiteral("0");
    // A double holds no more than 17 significant digits.
    const int n = std::clamp(digits, 1, 17);

    // Cut the shortest decimal text of the value, not value x 10^d in binary,
    // so that 0.29 at two figures stays 0.29.
    const QString shortest = QString::number(std::fabs(value), 'e', QLocale::FloatingPointShortest);
    const int ePos = shortest.indexOf(QLatin1Char('e'));
    QString mantissa = shortest.left(ePos);
    // The mantissa now holds only digits, and the exponent tells where the point belongs: 0.29 is
    // "29" with exponent -1, and 1234.5 is "12345" with exponent 3.
    mantissa.remove(QLatin1Char('.'));
    int exponent = shortest.mid(ePos + 1).toInt();
    const bool negative = value < 0;
    const int d = n - exponent - 1; // decimals kept, from the value's own magnitude

    QString kept = mantissa.left(n);
    const QString dropped = mantissa.mid(n);
    if (kept.size() < n)
        kept.append(QString(n - kept.size(), QLatin1Char('0')));
    // Toward minus infinity: a negative value that loses digits grows by one unit.
    bool roundAway = false;
    for (const QChar c : dropped) {
        if (c != QLatin1Char('0')) {
            roundAway = negative;
            break;
        }
    }
    if (roundAway) {
        int i = kept.size() - 1;
        // Adds one unit to the last kept digit, carrying through nines.
        while (i >= 0 && kept.at(i) == QLatin1Char('9')) {
            kept[i] = QLatin1Char('0');
            --i;
        }
        if (i >= 0) {
            kept[i] = QChar(kept.at(i).unicode() + 1);
        } else {
            // All kept digits were nines. -9.99 at two digits has "99" turned to "00"; the leading
            // 1 makes "100", one digit is cut again, and the exponent rises by one, so the result
            // is "-10".
            kept.prepend(QLatin1Char('1'));
            kept.chop(1);
            ++exponent;
        }
    }

    // Taken from the cut digits and not from the input, so that the choice of notation follows the
    // number that will be shown. The digits "29" with exponent -1 read as 0.29e0.
    const double magnitude =
        QString(QStringLiteral("0.") + kept + QStringLiteral("e") + QString::number(exponent + 1)).toDouble();
    const QString sign = negative ? QStringLiteral("-") : QString();
    // Very small and very large values use exponent notation and keep their trailing zeros there:
    // 1.5e20 at three digits gives "1.50E+20".
    if (magnitude < 1e-14 || magnitude > 1e14) {
        QString text = kept.left(1);
        if (n > 1)
            text += QLatin1Char('.') + kept.mid(1, n - 1);
        const QString exp = QString::number(std::abs(exponent)).rightJustified(2, QLatin1Char('0'));
        return sign + text + QLatin1Char('E') + (exponent < 0 ? QLatin1Char('-') : QLatin1Char('+')) + exp;
    }

    // Fixed notation with max(d, 0) decimals, built from the digits.
    const int decimals = std::max(d, 0);
    // Digits of the value as an integer count of 10^-decimals units.
    QString units = kept;
    // Zero when decimals are kept, and the number of zeros to add when digits left of the point
    // were cut: 1234.5 at two digits has exponent 3, so 3 - 1 + 0 = 2 and "12" becomes "1200". A
    // carry makes it one larger.
    const int shift = exponent - (n - 1) + decimals; // power of ten of the last kept digit, scaled
    if (shift >= 0)
        units.append(QString(shift, QLatin1Char('0')));
    else
        units.chop(std::min<int>(-shift, units.size()));
    // Fills up so that one digit remains before the point: for 0.29 the digits "29" with two
    // decimals become "029" and then "0.29".
    if (units.size() <= decimals)
        units.prepend(QString(decimals - units.size() + 1, QLatin1Char('0')));
    QString text =
        decimals > 0 ? units.left(units.size() - decimals) + QLatin1Char('.') + units.right(decimals) : units;
    // Leading zeros of the integer part beyond one.
    int lead = 0;
    while (lead < text.size() - 1 && text.at(lead) == QLatin1Char('0') && text.at(lead + 1) != QLatin1Char('.'))
        ++lead;
    text.remove(0, lead);
    if (text.contains(QLatin1Char('.'))) {
        // Only decimals may lose zeros: 1.5 at three digits is built as "1.50" and shortened to
        // "1.5". The test for a point keeps the zeros of "1200".
        int removable = d;
        while (removable > 0 && text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
            --removable;
        }
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return sign + text;
}

// ---------------------------------------------------------------------------
// Question rows

int clsSession::getQuestionKey(int row) const
{
    // Rows count from 1 in the order of the index. An unknown row gives 0, as does a table that
    // has not been loaded yet.
    return m_questionRowMap.value(row, 0);
}

QString clsSession::getQuestionType(int row)
{
    loadQuestions();
    const int key = getQuestionKey(row);
    auto it = m_questionTable.constFind(key);
    if (it == m_questionTable.cend())
        return QStringLiteral("MC");
    return it.value().value(QStringLiteral("Type")).value(0);
}

QString clsSession::getQuestionTypeAndAnonymity(int row, bool &anonymous)
{
    // Set before the lookup, so the caller gets a defined value for an unknown row as well.
    anonymous = false;
    loadQuestions();
    const int key = getQuestionKey(row);
    auto it = m_questionTable.constFind(key);
    if (it == m_questionTable.cend())
        return QStringLiteral("MC");
    anonymous = it.value().value(QStringLiteral("isAnonymous")).value(0).trimmed().toUpper() == QLatin1String("Y");
    return it.value().value(QStringLiteral("Type")).value(0);
}

QUuid clsSession::getQuestionUuid(int row)
{
    loadQuestions();
    auto it = m_questionTable.constFind(getQuestionKey(row));
    if (it == m_questionTable.cend())
        return QUuid();
    return QUuid(it.value().value(QStringLiteral("quuid")).value(0));
}

bool clsSession::isQuestionDeleted(int row)
{
    loadQuestions();
    auto it = m_questionTable.constFind(getQuestionKey(row));
    return it != m_questionTable.cend() && it.value().value(QStringLiteral("isDeleted")).value(0) == QLatin1String("Y");
}

QString clsSession::getChartImage(int row)
{
    loadQuestions();
    auto it = m_questionTable.constFind(getQuestionKey(row));
    return it == m_questionTable.cend() ? QString() : it.value().value(QStringLiteral("chartImage")).value(0);
}

QString clsSession::getDesktopImage(int row)
{
    loadQuestions();
    auto it = m_questionTable.constFind(getQuestionKey(row));
    return it == m_questionTable.cend() ? QString() : it.value().value(QStringLiteral("desktopImage")).value(0);
}

// The result is a list of 13 texts that callers read by position, and the branch for an unknown
// row fills the same positions with defaults. An entry added or moved in one branch must be
// changed in the other too. The return value is true in both cases.
bool clsSession::getQuestionProperties(int row, QStringList &properties, QStringList &correctAnswers)
{
    properties.clear();
    correctAnswers.clear();
    loadQuestions();
    auto it = m_questionTable.constFind(getQuestionKey(row));
    if (it == m_questionTable.cend()) {
        properties << QStringLiteral("N") << QString() << QString() << QString() << QString() << QString() << QString()
                   << QString() << QStringLiteral("N") << QStringLiteral("N") << QStringLiteral("MC") << QString()
                   << QString();
        return true;
    }
    const QHash<QString, QStringList> &q = it.value();
    auto value = [&q](const char *name) { return q.value(QLatin1String(name)).value(0); };
    properties << value("isSelfPaced") << value("CorrectAnswerPoints") << QString() << value("Name") << QString()
               << value("StopTime") << value("StartTime") << value("SigDigits") << value("isAnonymous")
               << value("isDeleted") << value("Type") << value("quuid") << QString();
    // This is a list with one entry: several correct answers stand in it joined by '|'.
    // getCorrectAnswers() gives them apart.
    correctAnswers = q.value(QStringLiteral("CorrectAnswer"));
    return true;
}

// ---------------------------------------------------------------------------
// Question table loading

void clsSession::loadQuestions()
{
    refreshRoot();
    // Same document as the tables were built from: they are already current.
    if (m_tablesGeneration == m_documentGeneration)
        return;

    // The three containers are filled from the same walk and refer to each other by key, so they
    // are emptied together.
    m_answerStatisticsTable.clear();
    m_questionRowMap.clear();
    m_questionTable.clear();
    int row = 0;

    const QFileInfo info(m_filePath);
    // The session file lies one folder below the course folder, so the path goes up two steps from
    // the file: <course>/SessionData/L2401151030.xml gives <course>.
    const QString courseFolder = QFileInfo(info.absolutePath()).absolutePath();
    QString baseName = info.fileName();
    if (baseName.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
        baseName.chop(4);
    const QString imageFolder = courseFolder + QStringLiteral("/Images/");

    for (const QuestionEntry &entry : questionIndex()) {
        const QDomElement &question = entry.element;
        const int key = entry.key;

        QHash<QString, QStringList> properties;
        auto set = [&properties](const QString &name, const QString &value) {
            properties.insert(name, QStringList(value));
        };
        auto trimmedAttr = [&question](const char *name) { return question.attribute(QLatin1String(name)).trimmed(); };
        set(QStringLiteral("isAnonymous"), trimmedAttr("isap"));
        set(QStringLiteral("StopTime"), trimmedAttr("stp"));
        set(QStringLiteral("Type"), entry.type);
        set(QStringLiteral("quuid"), trimmedAttr("quuid"));
        set(QStringLiteral("isSelfPaced"), trimmedAttr("isspp"));
        set(QStringLiteral("SigDigits"), trimmedAttr("sig"));
        set(QStringLiteral("Name"), trimmedAttr("qn"));
        set(QStringLiteral("StartTime"), trimmedAttr("strt"));
        set(QStringLiteral("isDeleted"),
            question.attribute(QStringLiteral("isDel"), QStringLiteral("N")).trimmed().toUpper());
        const QString answerPointsText = question.attribute(QStringLiteral("anspt"), QStringLiteral("0")).trimmed();
        set(QStringLiteral("CorrectAnswerPoints"), answerPointsText);

        // Correct answer; several multiple-choice answers each become a letter.
        const QString cans = trimmedAttr("cans");
        QString correct = cans;
        if (entry.upperType == QLatin1String("MC")) {
            // Each part is converted by itself: "1|3" gives "A|C". A part that is neither a letter
            // nor a number from 1 to 5 becomes empty but keeps its place.
            QStringList parts = cans.split(QLatin1Char('|'));
            for (QString &part : parts)
                part = toAnswerLetter(part);
            correct = parts.join(QLatin1Char('|'));
        }
        set(QStringLiteral("CorrectAnswer"), correct);

        // Image paths: <course>/Images/<session>_C<idx>.jpg and _Q<idx>.jpg.
        set(QStringLiteral("chartImage"), imageFolder + tallomir::safeFileName(baseName + QStringLiteral("_C") +
                                                                               entry.idxText + QStringLiteral(".jpg")));
        set(QStringLiteral("desktopImage"),
            imageFolder +
                tallomir::safeFileName(baseName + QStringLiteral("_Q") + entry.idxText + QStringLiteral(".jpg")));

        // Response statistics.
        QVector<QPair<QString, QString>> responses; // key, count-and-points
        if (isRowStoredType(entry.upperType)) {
            for (const QDomElement &r : elementsBelow(question, QStringLiteral("respR")))
                responses.append({r.attribute(QStringLiteral("respS")), r.attribute(QStringLiteral("respCP"))});
        } else {
            for (const QString &name : responseAttributeNames(question, QStringLiteral("resp")))
                responses.append({QString(name).remove(QStringLiteral("resp_")), question.attribute(name)});
        }
        // Percentages relate to the sum of the stored counts and not to the number of votes. With
        // counts 3 and 5 the first answer gets 3 / 8 = "37.5".
        double total = 0.0;
        for (const auto &response : responses)
            total += readNumber(splitCountPoints(response.second).value(0));
        QHash<QString, QHash<QString, QString>> statistics;
        for (const auto &response : responses) {
            const QStringList parts = splitCountPoints(response.second);
            const double count = readNumber(parts.value(0));
            QHash<QString, QString> stat;
            stat.insert(QStringLiteral("VoteCount"), parts.value(0).trimmed());
            stat.insert(QStringLiteral("Percentage"), count > 0 && total > 0
                                                          ? QString::number(count / total * 100.0, 'g', 6)
                                                          : QStringLiteral("0.00"));
            stat.insert(QStringLiteral("Points"), parts.size() >= 2 ? parts.at(1).trimmed() : QStringLiteral("0"));
            statistics.insert(response.first, stat);
        }

        // Vote counts; the last vote of a remote is the one that counts.
        QStringList correctSet = correct.trimmed().split(QLatin1Char('|'));
        for (QString &c : correctSet)
            c = c.trimmed();
        // Splitting an empty text leaves one empty part. Without this removal a question with no
        // correct answer would count its votes as incorrect instead of as plain responses.
        correctSet.removeAll(QString());
        int responseCount = 0, correctCount = 0, incorrectCount = 0, participants = 0;
        for (const VoteEntry &vote : entry.votes) {
            if (!vote.last)
                continue;
            // An empty answer still makes the remote a participant, though neither a right nor a
            // wrong one.
            ++participants;
            if (vote.answer.isEmpty())
                continue;
            if (correctSet.isEmpty())
                ++responseCount;
            else if (correctSet.contains(vote.answer))
                ++correctCount;
            else
                ++incorrectCount;
        }
        set(QStringLiteral("ResponseCount"), QString::number(responseCount));
        set(QStringLiteral("CorrectResponseCount"), QString::number(correctCount));
        set(QStringLiteral("InCorrectResponseCount"), QString::number(incorrectCount));
        set(QStringLiteral("TotalParticipants"), QString::number(participants));

        // Average: the class's mean points on the question per participant.
        double average = 0.0;
        if (participants > 0 && m_questionPointsTotals.contains(key))
            average = m_questionPointsTotals.value(key) / participants;
        set(QStringLiteral("Average"), twoDecimals(average));

        const double anypt = readNumber(question.attribute(QStringLiteral("anypt")));
        // Without a correct answer only the points for any answer can be earned; with one, both
        // add up.
        const double possible =
            question.attribute(QStringLiteral("cans")).isEmpty() ? anypt : readNumber(answerPointsText) + anypt;
        set(QStringLiteral("PointsPossible"), twoDecimals(possible));

        m_questionTable.insert(key, properties);
        // Rows include deleted questions, so deleting or restoring a question does not shift the
        // row numbers of the others.
        m_questionRowMap.insert(++row, key);
        if (!statistics.isEmpty())
            m_answerStatisticsTable.insert(key, statistics);
    }
    m_tablesGeneration = m_documentGeneration;
}

// ---------------------------------------------------------------------------
// Scoring

void clsSession::buildResponseLookup(const QDomElement &question, const QString &type, ResponseLookup &lookup) const
{
    // Sets every field back first, since the scorer uses one object for all questions and values
    // of the previous one must not remain.
    lookup = ResponseLookup();
    lookup.question = question;
    lookup.rowStored = isRowStoredType(type);
    lookup.numeric = type == QLatin1String("NU");
    lookup.sig =
        question.hasAttribute(QStringLiteral("sig")) ? readKey(question.attribute(QStringLiteral("sig"))) : 9999;
    if (!lookup.rowStored) {
        const QString prefix = QStringLiteral("resp_");
        for (const QString &name : responseAttributeNames(question, prefix)) {
            const QString suffix = name.mid(prefix.size());
            const double points = pointsOf(question.attribute(name));
            lookup.attributePoints.insert(suffix, points);
            // Only a lower-case name can match; its upper-case answer is found
            // without lower-casing every answer.
            if (suffix == suffix.toLower()) {
                lookup.directPoints.insert(suffix, points);
                lookup.directPoints.insert(suffix.toUpper(), points);
            }
        }
        const QString first = firstAnsweredResponseAttribute(question);
        lookup.placeholderPoints = lookup.attributePoints.value(first.mid(prefix.size()), 0.0);
        return;
    }
    for (const QDomElement &row : elementsBelow(question, QStringLiteral("respR"))) {
        // Row keys are compared with the lower-cased answer, so this uses respLS and not respS.
        // Numeric keys are formatted like the votes, which lets "2.50" in a vote meet "2.5" in a
        // row.
        QString key = row.attribute(QStringLiteral("respLS"));
        if (lookup.numeric)
            key = formatSignificantDigits(readNumber(key), lookup.sig);
        const double points = pointsOf(row.attribute(QStringLiteral("respCP")));
        if (!lookup.hasFirstRow) {
            lookup.hasFirstRow = true;
            lookup.firstRowPoints = points;
        }
        // When a key appears more than once, its first row sets the price. After numeric
        // formatting, different texts may fall on one key.
        if (!lookup.rowPoints.contains(key))
            lookup.rowPoints.insert(key, points);
    }
}

// Prices one non-empty answer. Upper- and lower-case letters are usually found in directPoints at
// once; the slower path trims, lower-cases and handles the placeholder. An answer the question
// does not list gives 0.
double clsSession::answerPoints(const ResponseLookup &lookup, const QString &answer)
{
    if (!lookup.rowStored) {
        auto direct = lookup.directPoints.constFind(answer);
        if (direct != lookup.directPoints.cend())
            return direct.value();
    }
    const QString a = answer.trimmed().toLower();
    const bool placeholder = isPlaceholderAnswer(a);
    if (lookup.rowStored) {
        if (placeholder)
            return lookup.hasFirstRow ? lookup.firstRowPoints : 0.0;
        const QString key = lookup.numeric ? formatSignificantDigits(readNumber(a), lookup.sig) : a;
        return lookup.rowPoints.value(key, 0.0);
    }
    return placeholder ? lookup.placeholderPoints : lookup.attributePoints.value(a, 0.0);
}

// Scores the whole session from the file: one pass over questions and votes collects points per
// remote, and a second pass adds participation and forms the class averages. It returns early when
// the document is the one scored last, so callers may call it freely. Code that changed the DOM
// must call markDocumentEdited() first.
void clsSession::computeStudentScores()
{
    refreshRoot();
    // A pass over the document of the last pass gives the same results.
    if (m_scoredGeneration == m_documentGeneration)
        return;
    reset();
    // reset() leaves these two alone, so they are set back here before the sums start.
    m_questionDeleted.clear();
    m_totalPointsPossible = 0.0;

    m_participationPoints = readNumber(m_rootElement.attribute(QStringLiteral("part")));
    m_performanceLimit = readNumber(m_rootElement.attribute(QStringLiteral("perf")));
    m_minReply = readWholeNumber(m_rootElement.attribute(QStringLiteral("minrep")));
    const bool capped = m_performanceLimit > 0;

    struct Running
    {
        double total = 0.0;
        int count = 0;
    };
    // Keyed by the ID as the file spells it, and the score table takes over that key. Lookups with
    // another spelling go through lookupScore().
    QHash<QString, Running> running;
    ResponseLookup lookup;
    // A copy for voteTable(), which builds its result on demand. The index itself may be rebuilt
    // for a newer document before then, while these votes still match the scores.
    m_scoredQuestions = questionIndex();
    m_voteTableBuilt = false;
    for (const QuestionEntry &entry : questionIndex()) {
        const QDomElement &question = entry.element;
        const int key = entry.key;
        m_questionDeleted.insert(key, entry.deleted);

        for (const VoteEntry &vote : entry.votes) {
            // Recorded before the test for deleted questions, so a remote that voted only on
            // deleted ones is still known as having voted.
            if (!vote.id.isEmpty())
                m_votingClickers.insert(vote.normalized, QString());
        }
        if (entry.deleted)
            continue;

        const double anspt = readNumber(question.attribute(QStringLiteral("anspt")));
        m_correctAnswerPoints = anspt;
        const QString cans = question.attribute(QStringLiteral("cans")).trimmed();
        buildResponseLookup(question, entry.upperType, lookup);
        const bool numeric = entry.upperType == QLatin1String("NU");
        double best = 0.0;
        int answerCount = 0;
        double pointsTotal = 0.0;
        bool anyVote = false;

        for (const VoteEntry &vote : entry.votes) {
            // A vote without a remote belongs to no student; a remote's earlier
            // votes on the question were replaced by its last one.
            if (vote.id.isEmpty() || !vote.last)
                continue;
            anyVote = true;
            AnswerRecord record;
            record.correctAnswerText = cans;
            double points = 0.0;
            if (vote.answer.isEmpty()) {
                // An empty answer gives a record to display but does not enter the running totals.
                // A remote with nothing but empty answers therefore gets no score entry and does
                // not count in the averages.
                record.answerText = QStringLiteral("(NR)");
            } else {
                ++answerCount;
                const QString lto = vote.element.attribute(QStringLiteral("lto")).trimmed();
                if (!lto.isEmpty())
                    m_loanedClickers.insert(vote.normalized, lto);
                points = answerPoints(lookup, vote.answer);
                // Taken before the limit is applied, because it measures what the question is
                // worth and not what this student may still earn.
                best = std::max(best, points);
                if (capped && points >= m_performanceLimit)
                    points = m_performanceLimit;

                Running &student = running[vote.storedId];
                // The limit applies to the single answer and again to the running sum: with a
                // limit of 10, a student at 8 who earns 5 more stays at 10.
                student.total += points;
                if (capped && student.total > m_performanceLimit)
                    student.total = m_performanceLimit;
                ++student.count;

                record.answerText = isPlaceholderAnswer(vote.answer) ? QStringLiteral("-NA-") : vote.answer;
                record.votePoints = points;
                if (numeric)
                    record.numericAnswer = formatSignificantDigits(readNumber(vote.answer), lookup.sig);
            }
            m_answerRecords[vote.storedId].insert(key, record);
            pointsTotal += points;
        }
        if (anyVote) {
            // Recorded only for questions with at least one vote that has an ID; the others have
            // no entry, and loadQuestions() then shows an average of 0.
            m_questionResponseCounts.insert(key, answerCount);
            m_questionPointsTotals.insert(key, pointsTotal);
        }

        // Points for any answer.
        if (question.hasAttribute(QStringLiteral("anypt"))) {
            const double anypt = readNumber(question.attribute(QStringLiteral("anypt")));
            if (anypt > m_anyChoicePoints)
                m_anyChoicePoints = anypt;
        } else {
            // Without the anypt attribute, the points for any answer are worked out from the
            // prices stored with the responses.
            QStringList values;
            if (lookup.rowStored) {
                for (const QDomElement &row : elementsBelow(question, QStringLiteral("respR")))
                    values.append(row.attribute(QStringLiteral("respCP")));
            } else {
                for (const QString &name : responseAttributeNames(question, QStringLiteral("resp_")))
                    values.append(question.attribute(name));
            }
            for (const QString &value : values) {
                const QStringList parts = splitCountPoints(value);
                if (parts.size() < 2)
                    continue;
                const double p = readNumber(parts.at(1));
                // A price above anspt is that of a correct answer, which includes the points for
                // any answer. Taking anspt off leaves those: a price of 3.00 with anspt 2.00 gives
                // 1.00.
                if (p > m_anyChoicePoints)
                    m_anyChoicePoints = (anspt > 0 && p - anspt > 0) ? p - anspt : p;
            }
        }
        // The worth of the question. The highest points anyone earned are the lower bound, since a
        // response may have been given its own price above the regular one.
        m_totalPointsPossible += cans.isEmpty() ? best : std::max(anspt + m_anyChoicePoints, best);
    }

    // The limit cuts the performance part only, so participation is added after it: 12 points of
    // questions with a limit of 10 and participation of 2 make 12 possible points.
    if (capped && m_totalPointsPossible > m_performanceLimit)
        m_totalPointsPossible = m_performanceLimit;
    m_totalPointsPossible += m_participationPoints;

    // Final pass: participation for those who answered enough questions.
    const QString perfKey = QStringLiteral("PerfPoints");
    const QString partKey = QStringLiteral("PartPoints");
    const QString totalKey = QStringLiteral("totalScore");
    const QString countKey = QStringLiteral("responseCount");
    m_studentScores.reserve(running.size());
    for (auto it = running.cbegin(); it != running.cend(); ++it) {
        const Running &student = it.value();
        QHash<QString, double> scores;
        scores.insert(perfKey, student.total);
        scores.insert(countKey, student.count);
        // With a minimum of 3, a student with two answers keeps the points earned but gets no
        // participation points.
        if (student.count >= m_minReply) {
            const double performance =
                capped && student.total > m_performanceLimit ? m_performanceLimit : student.total;
            scores.insert(totalKey, performance + m_participationPoints);
            scores.insert(partKey, m_participationPoints);
            m_classTotalSum += performance + m_participationPoints;
            m_classPerformanceSum += performance;
            m_classParticipationSum += m_participationPoints;
        } else {
            scores.insert(totalKey, student.total);
            scores.insert(partKey, 0.0);
            m_classTotalSum += student.total;
            m_classPerformanceSum += student.total;
        }
        m_perfPointsSum += student.total;
        m_partPointsSum += scores.value(partKey);
        m_studentScores.insert(it.key(), scores);
    }
    const int students = m_studentScores.size();
    // Without any scored student the averages keep the 0 from reset(), and nothing is divided by
    // zero. The count is that of remotes with at least one answer, not that of the roster.
    if (students > 0) {
        m_averageTotal = m_classTotalSum / students;
        m_averagePerformance = m_classPerformanceSum / students;
        m_averageParticipation = m_classParticipationSum / students;
    }
    m_performancePointsPossible = m_totalPointsPossible - m_participationPoints;
    // Turns the loans around, so that one student's entry lists the remotes borrowed. The student
    // ID is lower-cased for lookups and the remote IDs lose their "#".
    for (auto it = m_loanedClickers.cbegin(); it != m_loanedClickers.cend(); ++it)
        m_loanedClickersByStudent[it.value().toLower()].append(QString(it.key()).remove(QLatin1Char('#')));
    // Set before loadQuestions(), which looks at the file again. If a newer file comes in there,
    // its generation differs from this one and the next call scores anew.
    m_scoredGeneration = m_documentGeneration;

    // The tables of the last loading came before these scores: build anew.
    m_tablesGeneration = ~quint64(0);
    loadQuestions();
}

// Built at the first request after a scoring and kept until the next one, so sessions whose votes
// nobody asks for do not pay for it. Deleted questions are included; questions without any vote
// that has an ID get no entry.
const clsSession::VoteTable &clsSession::voteTable() const
{
    if (m_voteTableBuilt)
        return m_voteTable;
    // The votes of the last scoring: the last vote of each remote per question.
    // Names made once: a name built per lookup costs more than the lookup.
    static const QString voteFields[] = {QStringLiteral("ans"), QStringLiteral("fans"),  QStringLiteral("id"),
                                         QStringLiteral("scr"), QStringLiteral("fanst"), QStringLiteral("att"),
                                         QStringLiteral("tm"),  QStringLiteral("lto"),   QStringLiteral("tscr")};
    for (const QuestionEntry &entry : m_scoredQuestions) {
        QMap<QString, QStringList> questionVotes;
        for (const VoteEntry &vote : entry.votes) {
            if (vote.id.isEmpty() || !vote.last)
                continue;
            // The nine fields keep the order of voteFields, and readers find them by position. A
            // missing attribute gives an empty text, so no position shifts.
            QStringList fields;
            fields.reserve(9);
            for (const QString &field : voteFields)
                fields.append(vote.element.attribute(field).trimmed());
            questionVotes.insert(vote.normalized, fields);
        }
        if (!questionVotes.isEmpty())
            m_voteTable.insert(entry.key, questionVotes);
    }
    m_voteTableBuilt = true;
    return m_voteTable;
}

double clsSession::getAveragePoints(double &averagePerformance, double &averageParticipation)
{
    computeStudentScores();
    averagePerformance = m_averagePerformance;
    averageParticipation = m_averageParticipation;
    return m_averageTotal;
}

// Scores again only when the file differs from the one scored last; with unchanged bytes both
// calls return without rebuilding anything.
void clsSession::reloadAndRescore()
{
    loadDocument();
    computeStudentScores();
}

// ---------------------------------------------------------------------------
// Question results

QStringList clsSession::getCorrectAnswers(int row) const
{
    // Reads the table as last loaded and does not look at the file. An unknown row gives an empty
    // list, while a question without a correct answer gives a list with one empty text.
    auto it = m_questionTable.constFind(getQuestionKey(row));
    if (it == m_questionTable.cend())
        return QStringList();
    return it.value().value(QStringLiteral("CorrectAnswer")).value(0).trimmed().split(QLatin1Char('|'));
}

QHash<QString, QString> clsSession::getStudentAnswers(int row)
{
    m_rootElement = m_document.documentElement();
    const QString keyText = QString::number(getQuestionKey(row));
    QHash<QString, QString> answers;
    for (const QDomElement &question : elementsBelow(m_rootElement, QStringLiteral("p"))) {
        if (isDemographic(question))
            continue;
        if (question.attribute(QStringLiteral("idx"), QStringLiteral("999999")) != keyText)
            continue;
        // Votes come in document order and a later insert replaces an earlier one, so the last
        // answer of a remote remains.
        for (const QDomElement &vote : elementsBelow(question, QStringLiteral("v")))
            answers.insert(remoteKey(vote.attribute(QStringLiteral("id"))), vote.attribute(QStringLiteral("ans")));
    }
    return answers;
}

QMap<QString, QMap<QString, double>> clsSession::getAnswerStatistics(int row, QStringList *answersByVotes)
{
    loadQuestions();
    QMap<QString, QMap<QString, double>> result;
    auto it = m_answerStatisticsTable.constFind(getQuestionKey(row));
    if (it == m_answerStatisticsTable.cend())
        return result;
    // A sorted map used for its order alone: read from the end, it gives the responses by falling
    // count, and those with equal counts by name. Counts of 3 for A, 5 for B and 3 for C give B,
    // A, C. The names are appended to whatever the caller's list already holds.
    QMap<double, QStringList> byCount;
    for (auto r = it.value().cbegin(); r != it.value().cend(); ++r) {
        QMap<QString, double> numbers;
        for (const char *name : {"Percentage", "VoteCount", "Points"})
            numbers.insert(QLatin1String(name), readNumber(r.value().value(QLatin1String(name))));
        byCount[numbers.value(QStringLiteral("VoteCount"))].append(r.key());
        result.insert(r.key(), numbers);
    }
    if (answersByVotes) {
        for (auto group = byCount.end(); group != byCount.begin();) {
            --group;
            QStringList keys = group.value();
            std::sort(keys.begin(), keys.end());
            answersByVotes->append(keys);
        }
    }
    return result;
}

QHash<QString, double> clsSession::getStudentPoints(int row)
{
    loadQuestions();
    m_rootElement = m_document.documentElement();
    const QString keyText = QString::number(getQuestionKey(row));
    QHash<QString, double> points;
    for (const QDomElement &question : elementsBelow(m_rootElement, QStringLiteral("p"))) {
        if (isDemographic(question))
            continue;
        if (question.attribute(QStringLiteral("idx"), QStringLiteral("999999")) != keyText)
            continue;
        // Each vote gets what the scorer gives it, before the performance cap.
        ResponseLookup lookup;
        buildResponseLookup(question, question.attribute(QStringLiteral("qType")).trimmed().toUpper(), lookup);
        for (const QDomElement &vote : elementsBelow(question, QStringLiteral("v"))) {
            const QString answer = vote.attribute(QStringLiteral("ans")).trimmed();
            points.insert(remoteKey(vote.attribute(QStringLiteral("id"))),
                          answer.isEmpty() ? 0.0 : answerPoints(lookup, answer));
        }
        break;
    }
    return points;
}

// ---------------------------------------------------------------------------
// Edits of the stored session

namespace {

// Count text of a count-and-points value, "0" when the value has none.
QString countText(const QString &countAndPoints)
{
    // Keeps the stored count when only the points of a response change. A value such as "||2.00"
    // gives "0", so the text written back has both parts.
    const QString count = splitCountPoints(countAndPoints).value(0);
    return count.trimmed().isEmpty() ? QStringLiteral("0") : count;
}

// Read as an unsigned decimal number; 0 when it is not one.
unsigned int readUnsigned(const QString &text)
{
    bool ok = false;
    const unsigned int value = text.trimmed().toUInt(&ok, 10);
    return ok ? value : 0u;
}

bool containsIgnoringCase(const QStringList &list, const QString &text)
{
    for (const QString &entry : list) {
        if (entry.compare(text, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Direct child elements of a tag.
QVector<QDomElement> childElements(const QDomElement &parent, const QString &tag)
{
    // Unlike elementsBelow() this looks one level down only, which leaves lists nested deeper in
    // the question untouched.
    QVector<QDomElement> found;
    for (QDomElement e = parent.firstChildElement(tag); !e.isNull(); e = e.nextSiblingElement(tag))
        found.append(e);
    return found;
}

void removeElements(const QVector<QDomElement> &elements)
{
    // Takes a finished list, so removing a node does not disturb a walk through the tree.
    for (const QDomElement &e : elements)
        e.parentNode().removeChild(e);
}

} // namespace

// An edit needs a document that matches a readable file. After a failed read the old document may
// still be in memory for queries, but saving it would write old content to a path whose present
// content is unknown.
bool clsSession::documentUsable() const
{
    return !m_loadFailed && !m_document.documentElement().isNull();
}

bool clsSession::saveDocument(const QString &filePath)
{
    try {
        // Without a root there is nothing to store; writing would replace the file with an empty
        // document.
        if (m_document.documentElement().isNull())
            return false;
        // The bytes are UTF-8 whatever an older file declared, so the
        // declaration must say so or the next read would decode them wrongly.
        QDomDocument document = m_document;
        // The copy shares its nodes with m_document, so the changed declaration appears there too.
        // A document without a declaration is written without one and is read as UTF-8 next time.
        QDomNode first = document.firstChild();
        if (first.isProcessingInstruction() && first.nodeName() == QLatin1String("xml"))
            first.toProcessingInstruction().setData(QStringLiteral("version='1.0' encoding='UTF-8'"));
        QString error;
        if (!tallomir::writeFileAtomically(filePath, ClsXml::serialise(document), &error)) {
            TMQ7_DEBUG() << "clsSession::saveDocument: not written" << filePath << error;
            return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

// The common end of the DOM edits. The result tells whether the file was written; document, scores
// and tables follow the file in either case.
bool clsSession::saveAndRescore()
{
    const bool saved = saveDocument(m_filePath);
    // Parse the file again even when its bytes did not change, so a failed
    // save drops the edit from memory too.
    markDocumentEdited();
    computeStudentScores();
    return saved;
}

bool clsSession::writeTextFile(const QString &text, const QString &filePath)
{
    try {
        QString error;
        if (!tallomir::writeTextFileAtomically(filePath, text, &error)) {
            TMQ7_DEBUG() << "clsSession::writeTextFile: not written" << filePath << error;
            return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool clsSession::applyTemplateAndWrite(const QString &stylesheet, const QString &xml, const QString &filePath)
{
    try {
        QString out;
        // A blank result counts as a failure, so a stylesheet that produces nothing cannot empty
        // the target file.
        if (XmlFileHandler::applyTemplate_xsl_xml_FromStrings(stylesheet, xml, out) != XmlFileHandler::kApplied ||
            out.trimmed().isEmpty())
            return false;
        return writeTextFile(out, filePath);
    } catch (...) {
        return false;
    }
}

// The file is both input and target. It is read completely and transformed in memory before it is
// written.
bool clsSession::applyTemplateToFile(const QString &stylesheet, const QString &filePath)
{
    try {
        QString out;
        if (XmlFileHandler::applyTemplate_xsl_xml_FromStringFile(stylesheet, filePath, out) !=
                XmlFileHandler::kApplied ||
            out.trimmed().isEmpty())
            return false;
        return writeTextFile(out, filePath);
    } catch (...) {
        return false;
    }
}

// --- Document edits ---------------------------------------------------------

bool clsSession::clearLoanedTo(const QString &loanedTo)
{
    try {
        refreshRoot();
        if (!documentUsable())
            return false;
        // Both sides are trimmed and upper-cased, so the student ID matches in any case.
        const QString target = loanedTo.trimmed().toUpper();
        bool changed = false;
        for (const QDomElement &question : elementsBelow(m_rootElement, QStringLiteral("p"))) {
            if (isDemographic(question))
                continue;
            // At most one vote per question carries a loan to one student.
            for (QDomElement vote : elementsBelow(question, QStringLiteral("v"))) {
                if (vote.attribute(QStringLiteral("lto")).trimmed().toUpper() == target) {
                    vote.setAttribute(QStringLiteral("lto"), QString());
                    changed = true;
                    break;
                }
            }
        }
        // No vote carried the loan: the file is left untouched and the call counts as a success,
        // which lets a course-wide pass go on to the next session.
        if (!changed)
            return true;
        markDocumentEdited();
        return saveAndRescore();
    } catch (...) {
        return false;
    }
}

bool clsSession::removeClickerVotes(const QString &clickerId)
{
    try {
        QString bare = clickerId;
        bare.remove(QLatin1Char('#'));
        QString padded;
        QString compact;
        // IDs of up to eight characters may be stored padded or without leading zeros, so both
        // spellings are prepared: "12AB" is looked for as "#000012AB" and "#12AB". A longer ID has
        // no padding and therefore one form.
        if (bare.size() <= 8) {
            padded = normalizeClickerId(bare).trimmed().toUpper();
            compact = compactClickerId(bare).trimmed().toUpper();
        } else {
            padded = compact = (QLatin1Char('#') + bare).trimmed().toUpper();
        }
        refreshRoot();
        if (!documentUsable())
            return false;
        for (const QDomElement &question : elementsBelow(m_rootElement, QStringLiteral("p"))) {
            if (isDemographic(question))
                continue;
            QVector<QDomElement> gone;
            for (const QDomElement &vote : elementsBelow(question, QStringLiteral("v"))) {
                const QString id = vote.attribute(QStringLiteral("id")).toUpper().trimmed();
                if (id == padded || id == compact)
                    gone.append(vote);
            }
            removeElements(gone);
        }
        markDocumentEdited();
        return saveAndRescore();
    } catch (...) {
        return false;
    }
}

// The questions are marked and not removed, so their votes stay in the file. Each question with
// the name is marked, in any case of its letters. The scores follow through saveAndRescore().
bool clsSession::deleteQuestionsByName(const QString &questionName)
{
    try {
        refreshRoot();
        if (!documentUsable())
            return false;
        const QString target = questionName.trimmed().toUpper();
        for (QDomElement question : elementsBelow(m_rootElement, QStringLiteral("p"))) {
            if (isDemographic(question))
                continue;
            if (question.attribute(QStringLiteral("qn")).trimmed().toUpper() == target)
                question.setAttribute(QStringLiteral("isDel"), QStringLiteral("Y"));
        }
        markDocumentEdited();
        return saveAndRescore();
    } catch (...) {
        return false;
    }
}

// --- Stylesheet edits ---------------------------------------------------------

bool clsSession::markQuestion(const QString &filePath, int row, const QString &mark)
{
    // Anything other than "Y" in either case means "N", so the stylesheet receives one of two
    // fixed values.
    const QString flag = mark.toUpper() == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N");
    // The idx is a number we format ourselves, never text from the file.
    const QString stylesheet = XsltTemplates::markQuestionFor(QString::number(getQuestionKey(row)), flag);
    const QString text = XmlFileHandler::ReadFileToString(filePath);
    // The result of the first stylesheet stays in memory and goes straight into the second, which
    // sees the changed flag. Only the final text is written, so a failure in either step leaves
    // the file as it was.
    QString marked;
    if (XmlFileHandler::applyTemplate_xsl_xml_FromStrings(stylesheet, text, marked) != XmlFileHandler::kApplied)
        return false;
    return applyTemplateAndWrite(XsltTemplates::GetTemplate(QStringLiteral("XSLT_For_RecalcMinrep")), marked, filePath);
}

bool clsSession::setQuestionDeleted(int row, const QString &mark)
{
    bool ok = false;
    try {
        ok = markQuestion(m_filePath, row, mark);
        // The stylesheet changed the file and not the DOM, so markDocumentEdited() is not needed:
        // loadDocument() sees that the bytes differ. After a failed step they are the same, and
        // the call returns quickly.
        computeStudentScores();
    } catch (...) {
        return false;
    }
    return ok;
}

bool clsSession::deleteQuestion(int row)
{
    return setQuestionDeleted(row, QStringLiteral("Y"));
}

bool clsSession::restoreQuestion(int row)
{
    return setQuestionDeleted(row, QStringLiteral("N"));
}

// Works on the file at the given path and does not score this session again. If it is this
// session's own file, the change comes in with the next call that reads the document.
bool clsSession::removeClickerQuestion(const QString &filePath, const QString &firstId, const QString &secondId)
{
    return applyTemplateToFile(XsltTemplates::removeClickerQuestionFor(firstId, secondId), filePath);
}

// --- Session name -------------------------------------------------------------

bool clsSession::setSessionName(const QString &name)
{
    try {
        refreshRoot();
        if (!documentUsable())
            return false;
        m_rootElement.setAttribute(QStringLiteral("ssnn"), name);
        // Called before the save, so that after a failed write the refreshRoot() below parses the
        // file again and drops the new name from memory.
        markDocumentEdited();
        if (!saveDocument(m_filePath)) {
            // Memory keeps showing the file as it is.
            refreshRoot();
            return false;
        }
        m_sessionName = name;
        return true;
    } catch (...) {
        return false;
    }
}

void clsSession::refreshSessionName()
{
    refreshRoot();
    // Falls back to the name already held when the file has none, which is "Session" with its
    // number after construction.
    const QString stored = m_rootElement.hasAttribute(QStringLiteral("ssnn"))
                               ? m_rootElement.attribute(QStringLiteral("ssnn"))
                               : m_sessionName;
    // A blank name keeps the default in memory; a read never writes the file.
    if (!stored.trimmed().isEmpty())
        m_sessionName = stored;
}

QString clsSession::getSessionName()
{
    refreshSessionName();
    return m_sessionName;
}

// ---------------------------------------------------------------------------
// Scoring settings and correct answers

bool clsSession::setScoring(double correctAnswerPoints, double anyAnswerPoints, QString &participationRule,
                            double participationPoints, double performanceLimit)
{
    // Start from the file: unsaved changes are dropped, the tables follow it.
    computeStudentScores();
    try {
        if (!documentUsable())
            return false;
        // The scoring above may have parsed the file again, so the root is taken from the current
        // document before it is changed.
        m_rootElement = m_document.documentElement();
        // The rule becomes a number of questions at the moment of the call, counted from the table
        // that computeStudentScores() just brought up to date.
        m_rootElement.setAttribute(QStringLiteral("minrep"),
                                   QString::number(minimumAnsweredForParticipation(participationRule)));
        // A negative value means that the setting stays as it is in the file; the same holds for
        // participation below.
        if (performanceLimit >= 0)
            m_rootElement.setAttribute(QStringLiteral("perf"), twoDecimals(performanceLimit));
        if (participationPoints >= 0)
            m_rootElement.setAttribute(QStringLiteral("part"), twoDecimals(participationPoints));
        m_rootElement.setAttribute(QStringLiteral("MinPart_S"), participationRule);

        const QString anyText = twoDecimals(anyAnswerPoints);
        const QString correctText = twoDecimals(correctAnswerPoints);
        // A correct answer earns both parts: with 1 point for any answer and 2 for the correct
        // one, its price is 3. This replaces prices set for single responses earlier.
        const double correctPrice = anyAnswerPoints + correctAnswerPoints;
        for (QDomElement question : elementsBelow(m_rootElement, QStringLiteral("p"))) {
            if (isDemographic(question))
                continue;
            question.setAttribute(QStringLiteral("anypt"), anyText);
            const QString type = question.attribute(QStringLiteral("qType")).trimmed().toUpper();
            const QStringList correct = question.attribute(QStringLiteral("cans")).trimmed().split(QLatin1Char('|'));

            // Keys in ascending order, so the rebuilt rows come out the same every time.
            QMap<QString, double> points;
            QMap<QString, int> counts;
            if (isRowStoredType(type)) {
                const bool numeric = type == QLatin1String("NU");
                const int sig = int(readUnsigned(question.attribute(QStringLiteral("sig"))));
                for (const QDomElement &row : elementsBelow(question, QStringLiteral("respR"))) {
                    const QString key = row.attribute(QStringLiteral("respLS"));
                    if (key.trimmed().isEmpty())
                        continue;
                    if (!points.contains(key)) {
                        // Numeric keys are cut to the question's digits before they are compared
                        // with the correct answers, which are stored in that form.
                        const QString compared = numeric ? formatSignificantDigits(readNumber(key), sig) : key;
                        points.insert(key, containsIgnoringCase(correct, compared) ? correctPrice : anyAnswerPoints);
                    }
                    // The last row of a key gives its count.
                    const QString value = row.attribute(QStringLiteral("respCP"));
                    counts.insert(key, readWholeNumber(splitCountPoints(value).value(0)));
                }
                // The old lists go before the new one is appended, and their keys and counts have
                // been collected above. A question whose rows all had blank keys is left without a
                // list.
                removeElements(childElements(question, QStringLiteral("respLs")));
                if (!points.isEmpty()) {
                    QDomElement list = m_document.createElement(QStringLiteral("respLs"));
                    question.appendChild(list);
                    for (auto it = points.cbegin(); it != points.cend(); ++it) {
                        QDomElement row = m_document.createElement(QStringLiteral("respR"));
                        row.setAttribute(QStringLiteral("respLS"), it.key());
                        row.setAttribute(QStringLiteral("respS"), it.key().toUpper());
                        row.setAttribute(QStringLiteral("respCP"), fileLocale().toString(counts.value(it.key())) +
                                                                       QStringLiteral("||") + twoDecimals(it.value()));
                        list.appendChild(row);
                    }
                }
            } else {
                // Names and counts are collected first and written afterwards, so the attribute
                // map is not changed while the loop goes through it.
                const QDomNamedNodeMap attributes = question.attributes();
                for (int i = 0; i < attributes.count(); ++i) {
                    const QDomNode attribute = attributes.item(i);
                    const QString name = attribute.nodeName();
                    if (!name.startsWith(QLatin1String("resp")))
                        continue;
                    const QString key = QString(name).remove(QStringLiteral("resp_"));
                    if (key.trimmed().isEmpty())
                        continue;
                    points.insert(key, containsIgnoringCase(correct, key) ? correctPrice : anyAnswerPoints);
                    counts.insert(key, readWholeNumber(splitCountPoints(attribute.nodeValue()).value(0)));
                }
                for (auto it = points.cbegin(); it != points.cend(); ++it)
                    question.setAttribute(QStringLiteral("resp_") + it.key(),
                                          fileLocale().toString(counts.value(it.key())) + QStringLiteral("||") +
                                              twoDecimals(it.value()));
            }
            // Written after the response prices, for each question that is not demographic, so
            // that the scorer finds anspt and prices that fit together.
            question.setAttribute(QStringLiteral("anspt"), correctText);
        }
        markDocumentEdited();
        return saveAndRescore();
    } catch (...) {
        return false;
    }
}

// Changes the price of one response and keeps its count: "3||1.00" with 2.5 points becomes
// "3||2.50". An unknown question or response changes nothing and still returns true.
bool clsSession::setResponsePoints(int row, QString &response, double points, bool reloadFirst)
{
    if (reloadFirst)
        loadDocument();
    const int key = getQuestionKey(row);
    try {
        if (!documentUsable())
            return false;
        m_rootElement = m_document.documentElement();
        for (QDomElement question : elementsBelow(m_rootElement, QStringLiteral("p"))) {
            if (isDemographic(question))
                continue;
            if (readKey(question.attribute(QStringLiteral("idx"), QStringLiteral("9999"))) != key)
                continue;
            const QString type = question.attribute(QStringLiteral("qType")).trimmed().toUpper();
            const QString pointsText = twoDecimals(points);
            if (isRowStoredType(type)) {
                const QString wanted = response.trimmed();
                // The response must match the lower-case key of a row exactly. The first matching
                // row is changed and saved at once.
                for (QDomElement r : elementsBelow(question, QStringLiteral("respR"))) {
                    if (r.attribute(QStringLiteral("respLS")) != wanted)
                        continue;
                    r.setAttribute(QStringLiteral("respCP"), countText(r.attribute(QStringLiteral("respCP"))) +
                                                                 QStringLiteral("||") + pointsText);
                    markDocumentEdited();
                    return saveAndRescore();
                }
            } else {
                const QString name = QStringLiteral("resp_") + response.trimmed();
                if (question.hasAttribute(name)) {
                    const QString current = question.attribute(name);
                    const QString value = countText(current) + QStringLiteral("||") + pointsText;
                    // A price that is already stored causes no write and no new scoring.
                    if (value.trimmed() != current.trimmed()) {
                        question.setAttribute(name, value);
                        markDocumentEdited();
                        return saveAndRescore();
                    }
                }
            }
            break;
        }
        return true;
    } catch (...) {
        return false;
    }
}

// Replaces the correct answers of one question and moves the prices accordingly. With "A|B" stored
// and B and C given, A falls back to the points for any answer, B keeps its price and C gets the
// full price. The map is a copy, so the changes made to it here do not reach the caller.
bool clsSession::setCorrectAnswer(int row, QMap<QString, double> answers, bool reloadFirst)
{
    const int key = getQuestionKey(row);
    if (reloadFirst)
        loadDocument();
    try {
        if (!documentUsable())
            return false;
        // The parts follow the key order of the map, so the same set of answers gives the same
        // text however the caller filled it.
        QString answerText;
        for (auto it = answers.cbegin(); it != answers.cend(); ++it) {
            const QString part = it.key().trimmed();
            if (answerText.trimmed().isEmpty())
                answerText = part;
            else
                answerText += QLatin1Char('|') + part;
        }
        const QString newText = answerText.trimmed().toUpper();

        m_rootElement = m_document.documentElement();
        for (QDomElement question : elementsBelow(m_rootElement, QStringLiteral("p"))) {
            if (isDemographic(question))
                continue;
            const QString type = question.attribute(QStringLiteral("qType")).trimmed().toUpper();
            if (readKey(question.attribute(QStringLiteral("idx"))) != key)
                continue;

            // Price of a correct answer: its own points and those for any answer, 2 + 1 = 3.
            // Without an anypt attribute the value found by the last scoring is used. The numbers
            // the caller put into the map are replaced by this price.
            const double anspt = readNumber(question.attribute(QStringLiteral("anspt")));
            const bool hasAny = question.hasAttribute(QStringLiteral("anypt"));
            const double price =
                anspt + (hasAny ? readNumber(question.attribute(QStringLiteral("anypt"))) : m_anyChoicePoints);
            for (auto it = answers.begin(); it != answers.end(); ++it)
                it.value() = price;

            const QString stored = question.attribute(QStringLiteral("cans"));
            // The same answers in another case count as no change; nothing is written and the call
            // returns true.
            if (newText == stored.trimmed().toUpper())
                continue;

            const bool rowStored = isRowStoredType(type);
            const QString anyText = hasAny ? question.attribute(QStringLiteral("anypt")) : QStringLiteral("0.00");
            const QStringList oldList = stored.split(QLatin1Char('|'));
            // One list of rows serves the searches below. Its handles share the nodes, so a price
            // set through them lands in the document.
            const QVector<QDomElement> rows =
                rowStored ? elementsBelow(question, QStringLiteral("respR")) : QVector<QDomElement>();
            auto firstRow = [&rows](const QString &response) {
                for (const QDomElement &r : rows) {
                    if (r.attribute(QStringLiteral("respLS")) == response)
                        return r;
                }
                return QDomElement();
            };

            // Answers that stop being correct fall back to the points for any answer.
            for (const QString &entry : oldList) {
                if (entry.trimmed().isEmpty() || answers.contains(entry))
                    continue;
                if (rowStored) {
                    QDomElement r = firstRow(entry.trimmed().toLower());
                    if (r.isNull())
                        continue;
                    const QString count = countText(r.attribute(QStringLiteral("respCP")));
                    // A row nobody chose keeps its old price; only rows with votes are set back.
                    if (readWholeNumber(count) > 0)
                        r.setAttribute(QStringLiteral("respCP"), count + QStringLiteral("||") + anyText);
                } else {
                    const QString name = QStringLiteral("resp_") + entry.trimmed().toLower();
                    if (!question.hasAttribute(name))
                        continue;
                    const QString count = countText(question.attribute(name));
                    // Multiple-choice responses stay even with a count of 0. For other
                    // attribute-stored types a response without votes existed only as a correct
                    // answer, so it is removed.
                    if (readWholeNumber(count) > 0 ||
                        question.attribute(QStringLiteral("qType"), QStringLiteral("MC")).trimmed().toUpper() ==
                            QLatin1String("MC"))
                        question.setAttribute(name, count + QStringLiteral("||") + anyText);
                    else
                        question.removeAttribute(name);
                }
            }
            // Must follow the loop above, which still asks the full map which old answers remain
            // correct. What is left now are the newly correct answers; the others keep the price
            // they have.
            for (const QString &entry : oldList)
                answers.remove(entry);

            if (rowStored) {
                // The list of correct answers is built anew from the upper-cased text, one cansR
                // per answer. With no correct answer the old list is removed and none is added.
                removeElements(elementsBelow(question, QStringLiteral("cansLs")));
                if (!newText.isEmpty()) {
                    QDomElement list = m_document.createElement(QStringLiteral("cansLs"));
                    question.appendChild(list);
                    for (const QString &part : newText.split(QLatin1Char('|'))) {
                        QDomElement c = m_document.createElement(QStringLiteral("cansR"));
                        c.setAttribute(QStringLiteral("cans"), part);
                        list.appendChild(c);
                    }
                }
            }
            question.setAttribute(QStringLiteral("cans"), answerText.trimmed());

            // Answers that become correct earn the correct-answer price.
            for (auto it = answers.cbegin(); it != answers.cend(); ++it) {
                const QString value = twoDecimals(it.value());
                if (rowStored) {
                    // A row exists only for a response somebody gave, so a correct answer without
                    // a row gets none here. The attribute form below does create an entry, with a
                    // count of 0.
                    QDomElement r = firstRow(it.key().trimmed().toLower());
                    if (!r.isNull())
                        r.setAttribute(QStringLiteral("respCP"),
                                       countText(r.attribute(QStringLiteral("respCP"))) + QStringLiteral("||") + value);
                } else {
                    const QString name = QStringLiteral("resp_") + it.key().trimmed().toLower();
                    if (question.hasAttribute(name))
                        question.setAttribute(name, countText(question.attribute(name)) + QStringLiteral("||") + value);
                    else
                        question.setAttribute(name, QStringLiteral("0||") + value);
                }
            }
            markDocumentEdited();
            return saveAndRescore();
        }
        return true;
    } catch (...) {
        return false;
    }
}

// ---------------------------------------------------------------------------
// Significant characters

int clsSession::getSigCharacters(int row)
{
    // Gives 16 for an unknown row and for types without a digit setting. Numeric questions fall
    // back to 8 and the two AN types to 16 when no sig is stored.
    refreshRoot();
    const unsigned int key = unsigned(getQuestionKey(row));
    int result = 16;
    for (const QDomElement &question : elementsBelow(m_rootElement, QStringLiteral("p"))) {
        if (isDemographic(question))
            continue;
        if (readUnsigned(question.attribute(QStringLiteral("idx"), QStringLiteral("9999"))) != key)
            continue;
        const QString type = question.attribute(QStringLiteral("qType"), QStringLiteral("MC")).toUpper();
        if (type == QLatin1String("NU"))
            result = readKey(question.attribute(QStringLiteral("sig"), QStringLiteral("8")));
        else if (type == QLatin1String("AN") || type == QLatin1String("AN_QUIZ"))
            result = readKey(question.attribute(QStringLiteral("sig"), QStringLiteral("16")));
    }
    return result;
}

// Changes the digits of a numeric question and regroups its votes: 3.141 and 3.149 at three digits
// both become "3.14" with a count of 2. Other types, an unknown row and a count that is already
// stored leave the file as it is and return true.
bool clsSession::setSigCharacters(unsigned int row, unsigned int sigCount)
{
    refreshRoot();
    const unsigned int key = unsigned(getQuestionKey(int(row)));
    try {
        if (!documentUsable())
            return false;
        QDomElement question;
        for (const QDomElement &p : elementsBelow(m_rootElement, QStringLiteral("p"))) {
            if (isDemographic(p))
                continue;
            if (readUnsigned(p.attribute(QStringLiteral("idx"), QStringLiteral("9999"))) == key &&
                p.attribute(QStringLiteral("qType"), QStringLiteral("MC")).toUpper() == QLatin1String("NU")) {
                question = p;
                break;
            }
        }
        if (question.isNull())
            return true;
        if (readUnsigned(question.attribute(QStringLiteral("sig"), QStringLiteral("0"))) == sigCount)
            return true;
        // A question without votes is left as it is in the file.
        const QVector<QDomElement> votes = elementsBelow(question, QStringLiteral("v"));
        if (votes.isEmpty())
            return true;

        // A count outside 1 to 8 does not change the attribute; the rows are then rebuilt with the
        // digits stored before.
        if (sigCount >= 1 && sigCount <= 8)
            question.setAttribute(QStringLiteral("sig"), QString::number(sigCount));
        removeElements(childElements(question, QStringLiteral("respLs")));

        const int figures = int(readUnsigned(question.attribute(QStringLiteral("sig"), QStringLiteral("8"))));
        QMap<QString, int> counts; // QString order: "-1" < "10" < "9"
        // The counts come from the votes and not from the old rows, because digits cut at an
        // earlier setting cannot be won back from those.
        for (const QDomElement &vote : votes)
            ++counts[formatSignificantDigits(readNumber(vote.attribute(QStringLiteral("ans"), QStringLiteral("0"))),
                                             figures)];

        const QStringList correct = question.attribute(QStringLiteral("cans")).trimmed().split(QLatin1Char('|'));
        const double anypt = readNumber(question.attribute(QStringLiteral("anypt")));
        const double anspt = readNumber(question.attribute(QStringLiteral("anspt")));
        QDomElement list = m_document.createElement(QStringLiteral("respLs"));
        question.appendChild(list);
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            TMQ7_DEBUG() << correct;
            // The correct answers are compared as text with the formatted vote, so they match only
            // when written in the same form, such as "3.14" at three digits.
            const double points = anypt + (correct.contains(it.key()) ? anspt : 0.0);
            QDomElement r = m_document.createElement(QStringLiteral("respR"));
            r.setAttribute(QStringLiteral("respLS"), it.key());
            r.setAttribute(QStringLiteral("respS"), it.key().toUpper());
            r.setAttribute(QStringLiteral("respCP"),
                           QString::number(it.value()) + QStringLiteral("||") + QString::number(points, 'g', 6));
            list.appendChild(r);
        }

        // Repeated correct answers and empty leading parts go.
        const QString cans = question.attribute(QStringLiteral("cans"));
        if (!cans.trimmed().isEmpty()) {
            QStringList seen;
            QString joined;
            for (const QString &part : cans.split(QLatin1Char('|'))) {
                // For "|5|5|7" the empty part comes first and is replaced by "5", the second "5"
                // is skipped, and "5|7" remains.
                if (seen.contains(part))
                    continue;
                seen.append(part);
                if (joined.trimmed().isEmpty())
                    joined = part;
                else
                    joined += QLatin1Char('|') + part;
            }
            if (!joined.trimmed().isEmpty())
                question.setAttribute(QStringLiteral("cans"), joined);
        }
        markDocumentEdited();
        return saveAndRescore();
    } catch (...) {
        return false;
    }
}

bool clsSession::setSigCharactersForAN(QString filePath, unsigned int row, unsigned int sigCount)
{
    // A blank path means this session's own file.
    if (filePath.trimmed().isEmpty())
        filePath = m_filePath;
    const int key = getQuestionKey(int(row));
    try {
        // An idx or count that is no plain number gives an empty stylesheet,
        // which never compiles, so nothing is written.
        const QString stylesheet = sigCount > unsigned(std::numeric_limits<int>::max())
                                       ? QString()
                                       : XsltTemplates::significantCharactersFor(QString::number(key), int(sigCount));
        const bool ok = applyTemplateToFile(stylesheet, filePath);
        // Called whether or not the stylesheet succeeded: memory is parsed anew from this
        // session's file, and the scores are built from that.
        markDocumentEdited();
        computeStudentScores();
        return ok;
    } catch (...) {
        writeLogDump(QtDebugMsg, QMessageLogContext(),
                     QStringLiteral("clsSession::setSigCharactersForAN() caught an exception"));
        return false;
    }
}
