#include "sessionfiles/resumefile.h"

#include "core/textfiles.h"
#include "sessionfiles/clssession.h"

#include <QRegularExpression>
#include <QStringList>
#include <QVarLengthArray>

#include <list>

namespace {

float resumeFloat(const QStringRef &text)
{
    bool ok = false;
    const float value = text.toFloat(&ok);
    return ok ? value : 0.0f;
}

int resumeInt(const QStringRef &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

// The attributes of one start tag: values as stored, the five predefined
// entities replaced.
class TagAttributes
{
public:
    void clear()
    {
        m_names.clear();
        m_values.clear();
        m_decoded.clear();
    }
    // False when the name was already given.
    bool append(const QStringRef &name, const QStringRef &value)
    {
        for (const QStringRef &other : m_names) {
            if (other == name)
                return false;
        }
        m_names.append(name);
        m_values.append(value);
        return true;
    }
    QString *decodedStore()
    {
        m_decoded.emplace_back();
        return &m_decoded.back();
    }
    // Empty when absent, as the DOM answers.
    QStringRef value(const char *name) const
    {
        const QLatin1String wanted(name);
        for (int i = 0; i < m_names.size(); ++i) {
            if (m_names.at(i) == wanted)
                return m_values.at(i);
        }
        return QStringRef();
    }

private:
    QVarLengthArray<QStringRef, 16> m_names;
    QVarLengthArray<QStringRef, 16> m_values;
    // Values with entities, decoded; a list, so their places stay put.
    std::list<QString> m_decoded;
};

// Reads the plain form of a session file: elements with attributes, white
// space and comments between them, nothing else. Stricter than both XML
// readers, so whatever it reads the DOM reads alike; anything else (text,
// CDATA, a DTD, processing instructions, other references than the five
// predefined entities, prefixed or non-ASCII names, literal tabs or line
// breaks in values, which the DOM keeps and a normalizing reader turns into
// spaces, control characters) is left to the DOM.
class PlainXml
{
public:
    explicit PlainXml(const QString &text) : m_text(text), m_c(text.constData()), m_n(text.size()) {}

    // Calls start(name, attributes, depth) and end(depth) for each element;
    // false when the text is not of the plain form.
    template <typename Start, typename End>
    bool read(Start start, End end)
    {
        if (m_n >= 2 && m_c[0] == QLatin1Char('<') && m_c[1] == QLatin1Char('?')) {
            const int close = m_text.indexOf(QLatin1String("?>"));
            if (close < 0)
                return false;
            m_i = close + 2;
        }
        QVarLengthArray<QStringRef, 16> open;
        if (!misc() || !at('<'))
            return false;
        TagAttributes attributes;
        for (;;) {
            // At '<' in the root element or at its start.
            if (m_i + 1 < m_n && m_c[m_i + 1] == QLatin1Char('/')) {
                m_i += 2;
                const QStringRef name = readName();
                if (open.isEmpty() || name != open.last() || !at('>'))
                    return false;
                ++m_i;
                end(open.size());
                open.removeLast();
                if (open.isEmpty())
                    break;
            } else if (startsComment()) {
                if (!comment())
                    return false;
            } else {
                ++m_i;
                const QStringRef name = readName();
                if (name.isEmpty())
                    return false;
                attributes.clear();
                bool empty = false;
                if (!readAttributes(attributes, empty))
                    return false;
                open.append(name);
                if (open.size() > clsSession::kMaxElementDepth)
                    return false; // refused by the DOM read
                start(name, attributes, open.size());
                if (empty) {
                    end(open.size());
                    open.removeLast();
                    if (open.isEmpty())
                        break;
                }
            }
            // White space up to the next tag.
            while (m_i < m_n && isSpace(m_c[m_i]))
                ++m_i;
            if (!at('<'))
                return false;
        }
        return misc() && m_i == m_n;
    }

private:
    static bool isSpace(QChar c)
    {
        const char16_t u = c.unicode();
        return u == ' ' || u == '\n' || u == '\t' || u == '\r';
    }
    // Characters both readers take in a value or comment (surrogate pairs
    // are let into values apart).
    static bool plainChar(char16_t u)
    {
        if (u < 0x20)
            return false;
        if (u >= 0x7F && u <= 0x9F)
            return false;
        return u < 0xD800 || (u >= 0xE000 && u < 0xFFFE);
    }
    bool at(char c) const { return m_i < m_n && m_c[m_i] == QLatin1Char(c); }
    bool startsComment() const { return QStringView(m_text).mid(m_i).startsWith(QLatin1String("<!--")); }

    // White space and comments.
    bool misc()
    {
        for (;;) {
            while (m_i < m_n && isSpace(m_c[m_i]))
                ++m_i;
            if (!startsComment())
                return true;
            if (!comment())
                return false;
        }
    }
    // A comment without "--" inside and not ending in '-'.
    bool comment()
    {
        m_i += 4;
        for (; m_i < m_n; ++m_i) {
            const char16_t u = m_c[m_i].unicode();
            if (u == '-' && m_i + 1 < m_n && m_c[m_i + 1] == QLatin1Char('-')) {
                if (m_i + 2 >= m_n || m_c[m_i + 2] != QLatin1Char('>') || m_c[m_i - 1] == QLatin1Char('-'))
                    return false;
                m_i += 3;
                return true;
            }
            if (!plainChar(u) && !isSpace(m_c[m_i]))
                return false;
        }
        return false;
    }
    // An ASCII name without a prefix; empty when there is none.
    QStringRef readName()
    {
        const int from = m_i;
        for (; m_i < m_n; ++m_i) {
            const char16_t c = m_c[m_i].unicode();
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
            const bool other = (c >= '0' && c <= '9') || c == '.' || c == '-';
            if (!letter && !(m_i > from && other))
                break;
        }
        return QStringRef(&m_text, from, m_i - from);
    }
    bool readAttributes(TagAttributes &attributes, bool &empty)
    {
        for (;;) {
            const int before = m_i;
            while (m_i < m_n && isSpace(m_c[m_i]))
                ++m_i;
            if (at('>')) {
                ++m_i;
                return true;
            }
            if (at('/')) {
                ++m_i;
                empty = true;
                if (!at('>'))
                    return false;
                ++m_i;
                return true;
            }
            if (m_i == before)
                return false; // attributes are parted by white space
            const QStringRef name = readName();
            if (name.isEmpty())
                return false;
            while (m_i < m_n && isSpace(m_c[m_i]))
                ++m_i;
            if (!at('='))
                return false;
            ++m_i;
            while (m_i < m_n && isSpace(m_c[m_i]))
                ++m_i;
            if (m_i >= m_n || (m_c[m_i] != QLatin1Char('"') && m_c[m_i] != QLatin1Char('\'')))
                return false;
            const QChar quote = m_c[m_i++];
            const int from = m_i;
            bool entities = false;
            for (; m_i < m_n && m_c[m_i] != quote; ++m_i) {
                const char16_t u = m_c[m_i].unicode();
                if (QChar::isHighSurrogate(u) && m_i + 1 < m_n && m_c[m_i + 1].isLowSurrogate()) {
                    ++m_i;
                    continue;
                }
                if (u == '<' || !plainChar(u))
                    return false;
                if (u == '&') {
                    if (!predefinedEntity(m_i))
                        return false;
                    entities = true;
                }
            }
            if (m_i >= m_n)
                return false;
            QStringRef value(&m_text, from, m_i - from);
            ++m_i;
            if (entities) {
                QString *decoded = attributes.decodedStore();
                *decoded = decodeEntities(value);
                value = QStringRef(decoded);
            }
            if (!attributes.append(name, value))
                return false;
        }
    }
    bool predefinedEntity(int at) const
    {
        for (const char *entity : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"}) {
            if (QStringView(m_text).mid(at).startsWith(QLatin1String(entity)))
                return true;
        }
        return false;
    }
    static QString decodeEntities(const QStringRef &value)
    {
        static const struct
        {
            const char *entity;
            char16_t character;
        } kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        QString decoded;
        decoded.reserve(value.size());
        for (int i = 0; i < value.size(); ++i) {
            if (value.at(i) != QLatin1Char('&')) {
                decoded.append(value.at(i));
                continue;
            }
            for (const auto &e : kEntities) {
                const QLatin1String entity(e.entity);
                if (value.mid(i).startsWith(entity)) {
                    decoded.append(QChar(e.character));
                    i += entity.size() - 1;
                    break;
                }
            }
        }
        return decoded;
    }

    const QString &m_text;
    const QChar *m_c;
    int m_n;
    int m_i = 0;
};

// No declaration, or one of version 1.0 in UTF-8 written the plain way.
bool plainDeclaration(const QString &text)
{
    if (!text.startsWith(QLatin1String("<?")))
        return true;
    static const QRegularExpression declaration(
        QStringLiteral("^<\\?xml version=([\"'])1\\.0\\1( encoding=([\"'])(?i:utf-?8)\\3)?"
                       "( standalone=([\"'])(yes|no)\\5)? ?\\?>"));
    return declaration.match(text, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchoredMatchOption)
        .hasMatch();
}

struct ReadVote
{
    QString id; // trimmed
    QString normalized;
    QString answer;
    QString loanedTo;
    ResumeFile::Vote fields;
    bool last = true;
};

struct ReadQuestion
{
    int key = 0;
    bool deleted = false;
    ResumeFile::Row row;
    QVector<ReadVote> votes;
};

QString trimmedValue(const TagAttributes &attributes, const char *name)
{
    return attributes.value(name).trimmed().toString();
}

ReadQuestion readQuestion(const TagAttributes &attributes)
{
    ReadQuestion question;
    const QStringRef idx = attributes.value("idx").trimmed();
    bool ok = false;
    const int key = idx.toInt(&ok, 10);
    question.key = ok ? key : 0;
    question.deleted = attributes.value("isDel").trimmed().toString().toUpper() == QLatin1String("Y");
    ResumeFile::Row &row = question.row;
    row.type = trimmedValue(attributes, "qType");
    const QString cans = trimmedValue(attributes, "cans");
    if (row.type.toUpper() == QLatin1String("MC")) {
        QStringList parts = cans.split(QLatin1Char('|'));
        for (QString &part : parts)
            part = clsSession::toAnswerLetter(part);
        row.correctAnswer = parts.join(QLatin1Char('|'));
    } else {
        row.correctAnswer = cans;
    }
    row.startTime = trimmedValue(attributes, "strt");
    row.stopTime = trimmedValue(attributes, "stp");
    row.anonymous = trimmedValue(attributes, "isap");
    row.precision = trimmedValue(attributes, "sig");
    row.uuid = trimmedValue(attributes, "quuid");
    return question;
}

ReadVote readVote(const TagAttributes &attributes)
{
    ReadVote vote;
    vote.id = trimmedValue(attributes, "id");
    if (!vote.id.isEmpty())
        vote.normalized = normalizeClickerId(vote.id);
    vote.answer = trimmedValue(attributes, "ans");
    vote.loanedTo = trimmedValue(attributes, "lto");
    ResumeFile::Vote &fields = vote.fields;
    fields.answer = vote.answer;
    fields.firstAnswer = trimmedValue(attributes, "fans");
    fields.scored = !attributes.value("scr").trimmed().isEmpty();
    fields.time = resumeFloat(attributes.value("fanst").trimmed());
    fields.attempts = resumeInt(attributes.value("att").trimmed());
    fields.firstTime = resumeFloat(attributes.value("tm").trimmed());
    return vote;
}

} // namespace

bool ResumeFile::Vote::operator==(const Vote &other) const
{
    return answer == other.answer && firstAnswer == other.firstAnswer && scored == other.scored && time == other.time &&
           attempts == other.attempts && firstTime == other.firstTime;
}

bool ResumeFile::Row::operator==(const Row &other) const
{
    return type == other.type && correctAnswer == other.correctAnswer && startTime == other.startTime &&
           stopTime == other.stopTime && anonymous == other.anonymous && precision == other.precision &&
           uuid == other.uuid && votes == other.votes;
}

bool ResumeFile::operator==(const ResumeFile &other) const
{
    // Loans compared in their order too: resuming copies them in that order.
    return selfPaced == other.selfPaced && loans == other.loans && loans.keys() == other.loans.keys() &&
           rows == other.rows;
}

bool ResumeFile::read(const QByteArray &bytes, ResumeFile &file)
{
    // The text the DOM is given for a file in UTF-8 or without a declaration.
    const QString text = tallomir::decodeText(bytes);
    if (!plainDeclaration(text))
        return false;
    bool selfPaced = false;
    QVector<ReadQuestion> questions;
    // The questions whose element is open, innermost last, with their depths:
    // a vote belongs to every question around it.
    QVector<QPair<int, int>> open;
    const auto start = [&](const QStringRef &name, const TagAttributes &attributes, int depth) {
        if (depth == 1) {
            selfPaced = trimmedValue(attributes, "spp").toUpper() == QLatin1String("TRUE");
        } else if (name == QLatin1String("p")) {
            if (attributes.value("qn").trimmed().contains(QLatin1String("Demographics Question")))
                return;
            questions.append(readQuestion(attributes));
            open.append({questions.size() - 1, depth});
        } else if (name == QLatin1String("v") && !open.isEmpty()) {
            const ReadVote vote = readVote(attributes);
            for (const auto &question : open)
                questions[question.first].votes.append(vote);
        }
    };
    const auto end = [&](int depth) {
        if (!open.isEmpty() && open.last().second == depth)
            open.removeLast();
    };
    if (!PlainXml(text).read(start, end))
        return false;

    file = ResumeFile();
    file.selfPaced = selfPaced;
    if (selfPaced)
        return true;
    // A remote's last vote on a question is the one that counts.
    for (ReadQuestion &question : questions) {
        QHash<QString, int> lastVote;
        for (int i = 0; i < question.votes.size(); ++i) {
            const QString &id = question.votes.at(i).normalized;
            if (question.votes.at(i).id.isEmpty())
                continue;
            auto previous = lastVote.find(id);
            if (previous != lastVote.end()) {
                question.votes[previous.value()].last = false;
                previous.value() = i;
            } else {
                lastVote.insert(id, i);
            }
        }
    }
    // Loans in the scoring's order; the rows by the question table's keys,
    // the last question of a key giving its texts and the last with votes
    // its votes.
    QVector<int> rowKeys;
    QHash<int, int> textsOf;
    QHash<int, int> votesOf;
    for (int q = 0; q < questions.size(); ++q) {
        const ReadQuestion &question = questions.at(q);
        rowKeys.append(question.key);
        textsOf.insert(question.key, q);
        bool voted = false;
        for (const ReadVote &vote : question.votes) {
            if (vote.id.isEmpty() || !vote.last)
                continue;
            voted = true;
            if (!question.deleted && !vote.answer.isEmpty() && !vote.loanedTo.isEmpty())
                file.loans.insert(vote.normalized, vote.loanedTo);
        }
        if (voted)
            votesOf.insert(question.key, q);
    }
    const int count = textsOf.size();
    file.rows.reserve(count);
    for (int r = 0; r < count; ++r) {
        const int key = rowKeys.at(r);
        Row row = questions.at(textsOf.value(key)).row;
        const auto voted = votesOf.constFind(key);
        if (voted != votesOf.cend()) {
            for (const ReadVote &vote : questions.at(voted.value()).votes) {
                if (!vote.id.isEmpty() && vote.last)
                    row.votes.insert(vote.normalized, vote.fields);
            }
        }
        file.rows.append(row);
    }
    return true;
}

ResumeFile ResumeFile::fromSession(clsSession &session)
{
    ResumeFile file;
    file.selfPaced = session.isSppSession();
    if (file.selfPaced)
        return file;
    file.loans = session.getLoanedClickers();
    session.loadQuestions();
    const int count = session.questionTable().size();
    const clsSession::VoteTable &votes = session.voteTable();
    for (int q = 1; q <= count; ++q) {
        QStringList properties;
        QStringList correctAnswers;
        session.getQuestionProperties(q, properties, correctAnswers);
        Row row;
        row.type = properties.value(10);
        row.correctAnswer = correctAnswers.join(QLatin1Char('|'));
        row.stopTime = properties.value(5);
        row.startTime = properties.value(6);
        row.anonymous = properties.value(8);
        row.precision = properties.value(7);
        row.uuid = properties.value(11);
        const auto table = votes.constFind(session.getQuestionKey(q));
        if (table != votes.cend()) {
            // Fields: ans, fans, id, scr, fanst, att, tm, lto, tscr.
            for (auto vote = table->cbegin(); vote != table->cend(); ++vote) {
                const QStringList &fields = vote.value();
                Vote read;
                read.answer = fields.value(0);
                read.firstAnswer = fields.value(1);
                read.scored = !fields.value(3).isEmpty();
                read.time = resumeFloat(QStringRef(&fields.at(4)));
                read.attempts = resumeInt(QStringRef(&fields.at(5)));
                read.firstTime = resumeFloat(QStringRef(&fields.at(6)));
                row.votes.insert(vote.key(), read);
            }
        }
        file.rows.append(row);
    }
    return file;
}
