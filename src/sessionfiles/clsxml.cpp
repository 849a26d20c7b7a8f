/*
 * Turns the settings, question titles, response rows and vote rows of a class session into its XML
 * document and writes that to one or two files. The title, time, answer and vote rows share one
 * layout: three leading cells, then six cells per question, so a single column index c addresses a
 * question in each of them. The writing logic is templated over two document forms, a DOM tree and
 * a plain text form, and small overloads hide where the two differ. Root attributes have to be set
 * before the questions are written, because the question step reads spp and akfile back from the
 * root to decide whether an answer key applies. A key read from SQLite then replaces the correct
 * answers and points question by question.
 */
#include "sessionfiles/clsxml.h"

#include "core/csvtext.h"
#include "core/textfiles.h"
#include "core/tmq7logging.h"
#include "sessionfiles/sessionxmltext.h"

#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

using namespace SessionXml;

namespace {

// Numbers are read and written in this fixed locale, so the stored text does not change with the
// regional settings of the machine.
const QLocale &englishUs()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// Surrounding blanks are ignored and grouped digits are accepted: "1,234.5" gives 1234.5. Text
// that neither locale can read gives 0, so callers cannot tell a bad number from a zero.
double toNumber(const QString &text)
{
    bool ok = false;
    const double value = englishUs().toDouble(text.trimmed(), &ok);
    if (ok)
        return value;
    return QLocale::c().toDouble(text.trimmed());
}

QString twoDecimals(double value)
{
    // A copy is changed, not the shared locale. Without the option 1234.5 would come out as
    // "1,234.50"; with it the result is "1234.50".
    QLocale locale = englishUs();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', 2);
}

// Rows may end early, so a cell past the end reads as empty. The index must not be negative, as
// only the upper end is checked.
QString cell(const QStringList &row, int index)
{
    return index < row.size() ? row.at(index) : QString();
}

// The defaults are what a title holding nothing but a name ends up with.
struct Descriptor
{
    QString name;
    QString type = QStringLiteral("MC");
    QString sig = QStringLiteral("16");
    QString anonymous = no;
    QString selfPaced = no;
    QString deleted = no;
};

// Parts after the name are recognised by their content, not their position, and unknown ones are
// ignored; when two parts set the same field the later one wins. "Q1|nu|3|AP" gives the name Q1,
// type NU, sig 3 and the anonymous flag.
Descriptor parseDescriptor(const QStringList &parts)
{
    Descriptor d;
    d.name = parts.value(0).trimmed();
    static const QStringList types = {QStringLiteral("MC"), QStringLiteral("AN"), QStringLiteral("NU"),
                                      QStringLiteral("AN_QUIZ"), QStringLiteral("LA")};
    for (int i = 1; i < parts.size(); ++i) {
        const QString text = parts.at(i).trimmed();
        const QString upper = text.toUpper();
        bool isNumber = false;
        const int number = text.toInt(&isNumber);
        if (isNumber) {
            // A number outside 1 to 16 is dropped here and the earlier value stays: "Q1|20" keeps
            // sig at 16.
            if (number >= 1 && number <= 16)
                d.sig = text;
        } else if (types.contains(upper)) {
            // Stored in upper case because the writer compares the type exactly with "MC" and
            // "LA".
            d.type = upper;
        } else if (upper == QLatin1String("AP")) {
            d.anonymous = yes;
        } else if (upper == QLatin1String("SPP")) {
            d.selfPaced = yes;
        } else if (upper == QLatin1String("YY")) {
            d.deleted = yes;
        }
    }
    return d;
}

// Count and points of a "count||points" (or older "count,points") value.
void splitCountPoints(const QString &value, qint64 *count, double *points)
{
    const QString v = value.trimmed();
    // The newer separator is looked for first, so a comma inside the points does not split the
    // value: "3||1,000.00" gives 3 and 1000. A value with neither separator is read as a count
    // with 0 points.
    const QString sep = v.contains(countPointsSeparator) ? countPointsSeparator : oldSeparator;
    const QStringList parts = v.split(sep);
    *count = parts.value(0).trimmed().toLongLong();
    *points = parts.size() > 1 ? toNumber(parts.at(1)) : 0.0;
}

// The answer of a "Response <answer>" cell. Only the leading word goes, so an
// answer that itself holds the word "Response" keeps it.
QString responseText(const QString &firstCell)
{
    QString text = firstCell.trimmed();
    if (text.startsWith(QLatin1String("Response")))
        text.remove(0, 8);
    return text.trimmed();
}

// Running total for one answer of a question that is not MC. Points stay text so that an answer
// met in just one row is written with its points as that row gave them.
struct ResponseRecord
{
    qint64 count = 0;
    QString points;
    QString text;
};

const char *const kWriterName =
    "bool ClsXml::formatPollingAndVotes(QDomDocument, QDomElement, const QStringList&, const QString&, const "
    "QStringList&, const QStringList&, const QStringList&, const QStringList&, const QStringList&, QString, QString, "
    "const QString&, const QStringList&)";

// The two kinds of session document the writer builds: a DOM tree (edited
// further by callers) or the plain text form a store writes.
void addComment(QDomDocument &document, const QString &text)
{
    // The comment becomes a sibling of the root element, so whether it stands before or after the
    // root depends on when this is called.
    document.appendChild(document.createComment(text));
}

void addComment(sessionxmltext::Document &document, const QString &text)
{
    document.appendComment(text);
}

// Looks below the document's own root element and ignores the second argument, so the root must
// already be appended to the document for its existing questions to count.
int questionElements(const QDomDocument &document, const QDomElement &)
{
    return document.documentElement().elementsByTagName(p).count();
}

// Counts the descendants at every depth but not the element itself, which matches what
// elementsByTagName does for the tree form.
int questionElements(const sessionxmltext::Element &element)
{
    int count = 0;
    for (const sessionxmltext::Element &child : element.children())
        count += (child.tagName() == p ? 1 : 0) + questionElements(child);
    return count;
}

// Here the count starts from the root handed in, not from the document.
int questionElements(const sessionxmltext::Document &, const sessionxmltext::Element &root)
{
    return questionElements(root);
}

// One remote's vote on the question whose cells start at column c.
void appendVote(QDomDocument &document, QDomElement &question, const QStringList &fields, int c)
{
    // The first three cells describe the remote and repeat under each question; the cells from c
    // on belong to this question. The caller must make sure that the row reaches c + 4, since
    // those cells are read without a check.
    QDomElement vote = document.createElement(v);
    vote.setAttribute(id, fields.at(0));
    vote.setAttribute(lto, fields.at(1));
    vote.setAttribute(tscr, fields.at(2));
    vote.setAttribute(ans, fields.at(c));
    vote.setAttribute(scr, fields.at(c + 1));
    vote.setAttribute(fanst, fields.at(c + 2));
    vote.setAttribute(att, fields.at(c + 3));
    vote.setAttribute(fans, fields.at(c + 4));
    // The sixth cell may be missing and then gives an empty attribute. The name is qualified
    // because the C library's struct tm can make a plain tm ambiguous.
    vote.setAttribute(SessionXml::tm, cell(fields, c + 5));
    question.appendChild(vote);
}

int voteRows(const QList<QStringList> &votes)
{
    return votes.size();
}

int voteRows(const sessionxmltext::RowTexts &votes)
{
    return votes.rowCount();
}

// The votes of the question whose cells start at column c.
void appendVotes(QDomDocument &document, QDomElement &question, const QList<QStringList> &votes, int c)
{
    for (const QStringList &fields : votes) {
        // A row that ends before the question's fifth cell adds no vote. For the first question,
        // at c = 3, a row needs at least eight cells.
        if (fields.size() > c + 4)
            appendVote(document, question, fields, c);
    }
}

// The text form takes the rows' attribute text made beforehand, alive until
// the document is written: a vote is most of a session file, and an element
// of its own each cost more than the writing.
void appendVotes(sessionxmltext::Document &, sessionxmltext::Element &question, const sessionxmltext::RowTexts &votes,
                 int c)
{
    // Turns the cell index back into a question number: c = 3 is column 0, c = 9 is column 1. A
    // table prepared for fewer questions simply adds no votes to the later ones.
    const int column = (c - 3) / 6;
    if (column < 0 || column >= int(votes.columns.size()))
        return;
    const std::vector<sessionxmltext::RowTexts::Span> &rows = votes.columns[size_t(column)].rows;
    question.reserveRows(rows.size());
    for (int row = 0; row < int(rows.size()); ++row) {
        // A negative size marks a row without a vote on this question. The row number still
        // advances, because it also selects the remote's text that goes with the answer.
        if (rows[size_t(row)].size >= 0)
            question.appendRow(v, votes, row, column);
    }
}

// Serialises the whole tree and ignores the root argument, so a root that was not appended to the
// document would be missing from the bytes.
QByteArray documentBytes(const QDomDocument &document, const QDomElement &)
{
    return ClsXml::serialise(document);
}

QByteArray documentBytes(const sessionxmltext::Document &document, const sessionxmltext::Element &root)
{
    return document.serialise(root);
}

// Writes a legend of the element and attribute names as XML comments, in table order. The
// addComment overloads let one body serve both document forms.
template <typename Document>
void namingConvention(Document &document)
{
    static const char *const tagged[][2] = {
        {"qn", " : Question Name"},
        {"quuid", " : Question Universally Unique Identifier"},
        {"resp", " : Response prefix"},
        {"strt", " : Start Time"},
        {"stp", " : Stop Time"},
        {"isspp", " : is self paced polling"},
        {"isap", " : is Anonymous polling"},
        {"qType", " : Question Type"},
        {"sig", " : Significiant Characters"},
        {"idx", " : Question Index (SrNo)"},
        {"cans", " : Correct answer"},
        {"ssn", " : Session tag"},
        {"v", " : Voting"},
        {"ans", " : Final Response recorded"},
        {"fans", " : first response"},
        {"id", " : Clicker ID"},
        {"scr", " : Score"},
        {"fanst", " : Final answer time"},
        {"att", " : Number of attempts"},
        {"tm", " : Time"},
        {"lto", " : Loaned clicker to"},
        {"p", " : Polling tag name"},
        {"part", " : Participation Points"},
        {"perf", " : performance points"},
        {"minrep", " : Minimum reply"},
        {"ssnn", " : Session Name"},
        {"anspt", " : Correct answer points"},
        {"tscr", " : total score across polling questions for the student"},
        {"isDel", " : flag to indicate whether the quesiton is deleted"},
        {"MinPart_S", " : store the Participation Requirement setting as it was selected in Tallomir -> Scoring tab"},
        {"spp", " : store information whether the session was an SPP session"},
        {"akfile", " : store information about the answer key file used to run this SPP session"},
        {"extra", " : store extra information required for future internal or external use"},
        {"anypt", " : this tag will be used to store response any choice points"},
    };
    static const char *const trailer[] = {
        "File naming convention : for example if the file name is 'L1309231102.xml'",
        "L - Indication that this is a session log file the deleted session files will prefix with x",
        "13 - Year",
        "09 - Month",
        "23 - Day",
        "11 - Hour",
        "02 - Minute",
        "******************************************",
    };
    addComment(document, QStringLiteral("**************** Naming Convention **********"));
    for (const auto &entry : tagged)
        addComment(document, QString::fromLatin1(entry[0]) + QString::fromLatin1(entry[1]));
    for (const char *text : trailer)
        addComment(document, QString::fromLatin1(text));
}

template <typename Element>
void rootNode(Element &root, const QString &scoringLine, const QString &participationRule,
              const QString &sessionFilePath, const QString &sessionUuid, bool selfPaced, const QString &answerKeyFile,
              const QString &extraText)
{
    // The scoring line is a comma-separated list of "name=value" items and, without "=", the
    // session name. For example "Performance=10,Min Reply=75,Quiz 4" sets perf to 10, minrep to 75
    // and ssnn to "Quiz 4".
    const QStringList items = scoringLine.split(QLatin1Char(','));

    // The full yyMMddhhmm stamp of the file name: readers take the date from
    // its first six characters and the start time from its last four.
    QString stamp;
    if (!sessionFilePath.isEmpty()) {
        // Drops the one-letter prefix and then everything from the first dot: "L1309231102.xml"
        // gives "1309231102". An empty path leaves the stamp empty.
        QString name = QFileInfo(sessionFilePath).fileName().mid(1);
        const int dot = name.indexOf(QLatin1Char('.'));
        if (dot >= 0)
            name.truncate(dot);
        stamp = name.left(10);
    }

    root.setAttribute(MinPart_S, participationRule.trimmed());
    if (selfPaced) {
        root.setAttribute(spp, QStringLiteral("true"));
        root.setAttribute(akfile, answerKeyFile.trimmed());
    } else {
        root.setAttribute(spp, QStringLiteral("false"));
        // Without self pacing the key file is blanked even if one was passed in, so the question
        // step will not look for a key.
        root.setAttribute(akfile, QString());
    }
    root.setAttribute(extra, extraText.trimmed());

    for (QString item : items) {
        item.remove(QLatin1Char('"'));
        item = item.trimmed();
        if (item.isEmpty())
            continue;
        // The name is blanked for each non-empty item, so a session name lasts only as the last
        // such item. These three attributes are set inside the loop, so a scoring line without
        // items leaves them unset.
        root.setAttribute(ssnn, QString());
        root.setAttribute(cdts, stamp.trimmed());
        root.setAttribute(suuid, sessionUuid);
        // Takes the text between the first and second "="; an item without "=" gives an empty
        // value.
        const QString value = item.section(QLatin1Char('='), 1, 1).trimmed();
        if (item.startsWith(QLatin1String("Performance")))
            root.setAttribute(perf, value);
        else if (item.startsWith(QLatin1String("Participation")))
            root.setAttribute(part, value);
        else if (item.startsWith(QLatin1String("Min Reply")))
            root.setAttribute(minrep, value);
        else if (item.startsWith(QLatin1String("Min Correct")) || item.startsWith(QLatin1String("Scoring")))
            continue;
        else
            root.setAttribute(ssnn, item);
    }
}

// Adds one element per question to the root, then writes the finished document. It may be called
// on a root that already holds questions: numbering continues after them. False means that a write
// failed; true can also mean that there was nothing to write.
template <typename Document, typename Element, typename Votes>
bool pollingAndVotes(Document &document, Element &root, const QStringList &questionTitles,
                     const QString &correctChoicePoints, const QStringList &startTimes, const QStringList &stopTimes,
                     const QStringList &correctAnswers, const QStringList &responseRows, const Votes &votes,
                     const QString &xmlPath, const QString &secondPath, const QString &anyChoicePoints,
                     const QStringList &questionUuids)
{
    // Both document forms log under the one writer's name.
    TMQ7_DEBUG() << kWriterName << "any choice points" << anyChoicePoints << "responses" << responseRows.size()
                 << "votes" << voteRows(votes);

    // Both marks are needed: a key file name on the root and spp reading true in any letter case.
    // Otherwise no key is opened and the questions keep their own answers.
    const bool selfPaced = !root.attribute(akfile).trimmed().isEmpty() &&
                           root.attribute(spp, QStringLiteral("false")).toUpper().trimmed() == QLatin1String("TRUE");
    const QList<ClsXml::AnswerKeyRow> answerKey =
        selfPaced ? ClsXml::loadAnswerKey(root.attribute(akfile).trimmed()) : QList<ClsXml::AnswerKeyRow>();

    // Split every row once; the question loop then reads cells by index, so
    // the cost stays linear in questions x rows.
    QList<QStringList> responses;
    responses.reserve(responseRows.size());
    for (const QString &row : responseRows)
        responses << tallomir::parseCsvLine(row);
    // Counted once and then kept by hand, since counting again for each question would walk the
    // whole document every time.
    int elementCount = questionElements(document, root);

    // A question counts only when all six of its cells are present: nine titles give one question,
    // fifteen give two.
    for (int c = 3; questionTitles.size() > c + 5; c += 6) {
        const QStringList parts = questionTitles.at(c).split(QLatin1Char('|'));
        // Skipped before the count is raised, so demographic questions use up neither a question
        // number nor a row of the answer key. The column still moves on by six, which keeps later
        // questions on their own cells.
        if (parts.value(0).contains(QLatin1String("Demographics Question")))
            continue;
        const int n = elementCount;
        const Descriptor d = parseDescriptor(parts);
        auto question = document.createElement(p);
        // An unnamed question is named after its place: with two questions already in the document
        // it becomes "Question 3".
        question.setAttribute(qn, d.name.isEmpty() ? QStringLiteral("Question %1").arg(n + 1) : d.name);
        question.setAttribute(idx, QString::number(n + 1));
        question.setAttribute(qType, d.type);
        question.setAttribute(sig, d.sig);
        question.setAttribute(isspp, d.selfPaced);
        question.setAttribute(isap, d.anonymous);
        question.setAttribute(isDel, d.deleted);
        question.setAttribute(strt, cell(startTimes, c).trimmed());
        question.setAttribute(stp, cell(stopTimes, c).trimmed());
        // Left out altogether, not written empty, when the list has no cell for this question.
        if (questionUuids.size() > c)
            question.setAttribute(quuid, questionUuids.at(c));
        QString correct = cell(correctAnswers, c).trimmed();
        if (d.type == QLatin1String("LA"))
            correct = correct.toUpper();
        question.setAttribute(cans, correct);
        question.setAttribute(anspt, correctChoicePoints);

        // A key shorter than the session keeps the question's own answers and points.
        const bool keyed = selfPaced && n < answerKey.size();
        QString keyPoints;
        if (keyed) {
            // The key row is chosen by the question's position in the document. It overwrites the
            // answer and points set just above; commas in the key become the document's separator,
            // so "a,c" is stored as "A|C".
            keyPoints = answerKey.at(n).points;
            question.setAttribute(cans, answerKey.at(n).answers.toUpper().replace(QLatin1Char(','), QLatin1Char('|')));
            question.setAttribute(anspt, keyPoints);
        }
        if (!anyChoicePoints.trimmed().isEmpty())
            question.setAttribute(anypt, anyChoicePoints);

        if (d.type == QLatin1String("MC")) {
            // All five letters get an attribute first, so a choice without a response row is still
            // present in the file.
            for (const char *letter : {"a", "b", "c", "d", "e"})
                question.setAttribute(resp + QStringLiteral("_") + QLatin1String(letter), emptyCountPoints);
            for (const QStringList &fields : responses) {
                // Only a single letter from a to e has an attribute to go to, so "Response B" is
                // used while "Response AB" is passed over.
                const QString key = responseText(fields.value(0)).toLower();
                if (key.size() != 1 || key.at(0) < QLatin1Char('a') || key.at(0) > QLatin1Char('e'))
                    continue;
                const QString attribute = resp + QStringLiteral("_") + key;
                if (fields.size() > c + 1) {
                    QString count = fields.at(c).trimmed();
                    if (count.isEmpty())
                        count = QStringLiteral("0");
                    QString points = fields.at(c + 1).trimmed();
                    if (points.isEmpty())
                        points = QStringLiteral("0.00");
                    qint64 currentCount = 0;
                    double currentPoints = 0.0;
                    // When a letter occurs in more than one row, count and points are replaced as
                    // a pair if either is higher; they are not added up. With "5||1.00" stored, a
                    // row of 3 and 2.00 gives "3||2.00".
                    splitCountPoints(question.attribute(attribute, emptyCountPoints), &currentCount, &currentPoints);
                    if (count.toLongLong() > currentCount || toNumber(points) > currentPoints)
                        question.setAttribute(attribute, count + countPointsSeparator + points);
                } else if (fields.size() == c + 1) {
                    // The row ends with this one cell, so it is stored as it stands, without
                    // comparing it with the value already there.
                    question.setAttribute(attribute, fields.at(c).trimmed());
                }
                // A row that stops before the question's count is passed over.
            }
        } else {
            QString correctUpper = cell(correctAnswers, c).trimmed().toUpper();
            if (keyed)
                correctUpper = answerKey.at(n).answers.toUpper().replace(QLatin1Char(','), QLatin1Char('|'));
            // Splitting an empty string still gives one empty part, so without this test a
            // question with no correct answer would get a blank answer row.
            if (!correctUpper.isEmpty()) {
                auto list = document.createElement(cansLs);
                for (const QString &answer : correctUpper.split(QLatin1Char('|'))) {
                    auto row = document.createElement(cansR);
                    row.setAttribute(cans, answer);
                    // The row is moved into the list, so its attributes have to be set before this
                    // and it must not be used afterwards. The same holds for the lists and for the
                    // question itself.
                    list.appendChild(std::move(row));
                }
                question.appendChild(std::move(list));
            }
            const QStringList correctLower = correctUpper.toLower().split(QLatin1Char('|'));
            // Keyed by the lower-case answer, so answers that differ only in case share one
            // record. The map is sorted, which makes the order of the written rows independent of
            // the input order.
            QMap<QString, ResponseRecord> records;
            for (const QStringList &fields : responses) {
                if (fields.size() <= c + 1)
                    continue;
                QString count = fields.at(c).trimmed();
                QString points = fields.at(c + 1).trimmed();
                const QString text = responseText(fields.value(0));
                const QString key = text.toLower();
                // With a key, a correct answer earns the any-choice points plus the key's points,
                // whatever the row says: 0.5 and 1 give "1.50". The match ignores case, and a
                // blank any-choice value counts as 0.
                if (keyed && !points.isEmpty() && !text.isEmpty() && correctLower.contains(text.trimmed().toLower()))
                    points = twoDecimals(toNumber(anyChoicePoints) + toNumber(keyPoints));
                // Rows without points are dropped even if they have a count. Otherwise one of the
                // two must be above zero: a count of 0 with 1.00 points is kept.
                if (points.isEmpty() || !(count.toLongLong() > 0 || toNumber(points) > 0))
                    continue;
                if (count.isEmpty())
                    count = QStringLiteral("0");
                auto it = records.find(key);
                if (it == records.end()) {
                    records.insert(key, {count.toLongLong(), points, text});
                } else {
                    // Counts add up, points keep the higher value and the latest spelling wins.
                    // "Paris" with 2 and 1.00 followed by "paris" with 3 and 0.50 gives a count of
                    // 5, points "1.00" and the text "paris".
                    it->count += count.toLongLong();
                    it->points = twoDecimals(qMax(toNumber(it->points), toNumber(points)));
                    it->text = text;
                }
            }
            if (!records.isEmpty()) {
                auto list = document.createElement(respLs);
                for (auto it = records.cbegin(); it != records.cend(); ++it) {
                    auto row = document.createElement(respR);
                    row.setAttribute(respLS, it.key());
                    row.setAttribute(respCP, QString::number(it->count) + countPointsSeparator + it->points);
                    row.setAttribute(respS, it->text);
                    list.appendChild(std::move(row));
                }
                question.appendChild(std::move(list));
            }
        }

        // Votes are added for every question type, and must be added before the question is moved
        // into the root.
        appendVotes(document, question, votes, c);
        root.appendChild(std::move(question));
        ++elementCount;
    }

    // Nothing is written for a root without children, and a file already at the path stays as it
    // was, yet the call succeeds.
    if (!root.hasChildNodes())
        return true;

    // Serialised once, so both copies hold the same bytes.
    const QByteArray bytes = documentBytes(document, root);
    QString error;
    if (!tallomir::writeFileAtomically(xmlPath, bytes, &error)) {
        TMQ7_DEBUG() << "session file not written:" << xmlPath << error;
        return false;
    }
    // The second copy is optional. If it fails the result is false although the first file has
    // already been written.
    if (!secondPath.trimmed().isEmpty() && !tallomir::writeFileAtomically(secondPath, bytes, &error)) {
        TMQ7_DEBUG() << "second copy not written:" << secondPath << error;
        return false;
    }
    return true;
}

} // namespace

// Rows come back in the order of the Question column, whose value is not kept: a row's place in
// the list is all that ties it to a question. Any failure is at most logged and gives an empty
// list, after which the questions keep their own answers and points.
QList<ClsXml::AnswerKeyRow> ClsXml::loadAnswerKey(const QString &answerKeyFile)
{
    QList<AnswerKeyRow> rows;
    // Opening a missing SQLite file would create an empty one.
    if (answerKeyFile.isEmpty() || !QFileInfo(answerKeyFile).isFile())
        return rows;
    // Qt keeps connections by name for the whole process, so a fresh name avoids replacing a
    // connection that is still in use.
    const QString connection = QStringLiteral("forSave-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(answerKeyFile);
        // Options take effect only when set before open().
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral(
                    "SELECT Question, CorrectAnswer, Points FROM UTB_SPP_ANSWER_KEY ORDER BY Question ASC"))) {
                while (query.next()) {
                    AnswerKeyRow row;
                    row.answers = query.value(1).toString().trimmed();
                    row.points = twoDecimals(query.value(2).toDouble());
                    rows << row;
                }
            } else {
                TMQ7_DEBUG() << "answer key not readable:" << answerKeyFile;
            }
            db.close();
        } else {
            TMQ7_DEBUG() << "answer key not opened:" << answerKeyFile;
        }
    }
    // The connection may be removed only once no database or query object uses it, which is why
    // both live in the inner block that ends just above.
    QSqlDatabase::removeDatabase(connection);
    return rows;
}

QByteArray ClsXml::serialise(const QDomDocument &document)
{
    return document.toString(1).toUtf8();
}

ClsXml::ClsXml(QObject *parent) : QObject(parent) {}

// Passing by value still changes the caller's document, since copies of a QDomDocument share the
// same tree. The same goes for the QDomElement roots below.
void ClsXml::formatNamingConvention(QDomDocument document)
{
    namingConvention(document);
}

void ClsXml::formatNamingConvention(sessionxmltext::Document &document)
{
    namingConvention(document);
}

void ClsXml::formatRootNode(QDomElement root, const QString &scoringLine, QString unused, QString participationRule,
                            QString sessionFilePath, QString sessionUuid, bool selfPaced, QString answerKeyFile,
                            QString extraText)
{
    // The third argument has no influence on the result.
    Q_UNUSED(unused)
    rootNode(root, scoringLine, participationRule, sessionFilePath, sessionUuid, selfPaced, answerKeyFile, extraText);
}

void ClsXml::formatRootNode(sessionxmltext::Element &root, const QString &scoringLine, const QString &participationRule,
                            const QString &sessionFilePath, const QString &sessionUuid, bool selfPaced,
                            const QString &answerKeyFile, const QString &extraText)
{
    rootNode(root, scoringLine, participationRule, sessionFilePath, sessionUuid, selfPaced, answerKeyFile, extraText);
}

bool ClsXml::formatPollingAndVotes(QDomDocument document, QDomElement root, const QStringList &questionTitles,
                                   const QString &correctChoicePoints, const QStringList &startTimes,
                                   const QStringList &stopTimes, const QStringList &correctAnswers,
                                   const QStringList &responseRows, const QStringList &studentRows, QString xmlPath,
                                   QString secondPath, const QString &anyChoicePoints, const QStringList &questionUuids)
{
    // This form takes the votes as raw CSV lines and has them split, trimmed and upper-cased
    // first.
    return pollingAndVotes(document, root, questionTitles, correctChoicePoints, startTimes, stopTimes, correctAnswers,
                           responseRows, splitVoteRows(studentRows), xmlPath, secondPath, anyChoicePoints,
                           questionUuids);
}

bool ClsXml::formatPollingAndVotes(sessionxmltext::Document &document, sessionxmltext::Element &root,
                                   const QStringList &questionTitles, const QString &correctChoicePoints,
                                   const QStringList &startTimes, const QStringList &stopTimes,
                                   const QStringList &correctAnswers, const QStringList &responseRows,
                                   const QList<QStringList> &voteCells, const QString &xmlPath,
                                   const QString &secondPath, const QString &anyChoicePoints,
                                   const QStringList &questionUuids)
{
    // Steps through the titles just as the writer does and also counts demographic questions, so
    // that each text column matches the column the writer works out from c. The vote cells are
    // used as given, without trimming or upper-casing.
    int questions = 0;
    for (int c = 3; questionTitles.size() > c + 5; c += 6)
        ++questions;
    return pollingAndVotes(document, root, questionTitles, correctChoicePoints, startTimes, stopTimes, correctAnswers,
                           responseRows, voteRowTexts(voteCells, questions), xmlPath, secondPath, anyChoicePoints,
                           questionUuids);
}

bool ClsXml::formatPollingAndVotes(sessionxmltext::Document &document, sessionxmltext::Element &root,
                                   const QStringList &questionTitles, const QString &correctChoicePoints,
                                   const QStringList &startTimes, const QStringList &stopTimes,
                                   const QStringList &correctAnswers, const QStringList &responseRows,
                                   const sessionxmltext::RowTexts &voteTexts, const QString &xmlPath,
                                   const QString &secondPath, const QString &anyChoicePoints,
                                   const QStringList &questionUuids)
{
    // The row texts are only read here. They need one column for each group of six title cells,
    // demographic ones included.
    return pollingAndVotes(document, root, questionTitles, correctChoicePoints, startTimes, stopTimes, correctAnswers,
                           responseRows, voteTexts, xmlPath, secondPath, anyChoicePoints, questionUuids);
}

// The order of the names must match cells 0 to 2 of a vote row, because values are paired with
// names by position. The list is built once, on first use.
const sessionxmltext::AttributeText &ClsXml::remoteAttributes()
{
    static const sessionxmltext::AttributeText attributes({id, lto, tscr});
    return attributes;
}

// Pairs by position with the six cells from c on, in the same order in which appendVote reads
// them.
const sessionxmltext::AttributeText &ClsXml::answerAttributes()
{
    static const sessionxmltext::AttributeText attributes({ans, scr, fanst, att, fans, SessionXml::tm});
    return attributes;
}

sessionxmltext::RowTexts ClsXml::voteRowTexts(const QList<QStringList> &voteCells, int questions)
{
    sessionxmltext::RowTexts texts;
    // A negative number of questions is treated as none.
    texts.columns.resize(size_t(qMax(0, questions)));
    texts.headSpans.reserve(size_t(voteCells.size()));
    for (sessionxmltext::RowTexts::Column &column : texts.columns)
        column.rows.reserve(size_t(voteCells.size()));
    // The pointers are set once and stay on these six slots; only the strings behind them change
    // from row to row. The remote's text uses the first three slots.
    QString values[6];
    const QString *pointers[6];
    for (int k = 0; k < 6; ++k)
        pointers[k] = &values[k];
    for (const QStringList &fields : voteCells) {
        for (int k = 0; k < 3; ++k)
            values[k] = cell(fields, k);
        texts.appendHead(remoteAttributes(), pointers);
        for (int q = 0; q < questions; ++q) {
            const int c = 3 + 6 * q;
            if (fields.size() <= c + 4) {
                // Each column needs an entry for every row, even one without a vote, so that a row
                // number means the same remote in all columns. The limit is the one the tree form
                // uses for leaving out a vote.
                texts.columns[size_t(q)].skip();
                continue;
            }
            for (int k = 0; k < 6; ++k)
                values[k] = cell(fields, c + k);
            texts.columns[size_t(q)].append(answerAttributes(), pointers);
        }
    }
    return texts;
}

// Vote cells are written trimmed, and the remote's ID upper-case, under every
// question: both are done once per row here.
QList<QStringList> ClsXml::splitVoteRows(const QStringList &studentRows)
{
    QList<QStringList> votes;
    votes.reserve(studentRows.size());
    for (const QString &row : studentRows) {
        QStringList fields = tallomir::parseCsvLine(row);
        for (QString &field : fields)
            field = field.trimmed();
        // Guards the access to the first cell in case the parsed line has none.
        if (!fields.isEmpty())
            fields[0] = fields.at(0).toUpper();
        // Every input line gives one entry, even an empty one, so positions match those in
        // studentRows.
        votes << fields;
    }
    return votes;
}
