#include "sessionfiles/resumefile.h"

#include "core/textfiles.h"
#include "sessionfiles/clssession.h"

#include <QRegularExpression>
#include <QStringList>

#include <libxml/parser.h>

#include <algorithm>
#include <cstring>

namespace {

float resumeFloat(const QString &text)
{
    bool ok = false;
    const float value = text.toFloat(&ok);
    return ok ? value : 0.0f;
}

int resumeInt(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

const char *chars(const xmlChar *text)
{
    return reinterpret_cast<const char *>(text);
}

// UTF-8 text as it stands: QString::fromUtf8 would drop a leading U+FEFF.
QString fromUtf8(const xmlChar *from, int size)
{
    int marks = 0;
    while (size - 3 * marks >= 3 && std::memcmp(from + 3 * marks, "\xEF\xBB\xBF", 3) == 0)
        ++marks;
    QString text = QString::fromUtf8(chars(from) + 3 * marks, size - 3 * marks);
    if (marks)
        text.prepend(QString(marks, QChar(0xFEFF)));
    return text;
}

// The attributes of one start tag as libxml2's SAX2 parser hands them over:
// five pointers each (name, prefix, URI, value, value end), the values with
// the predefined entities replaced but "&amp;", which comes as "&#38;".
class TagAttributes
{
public:
    TagAttributes(const xmlChar **attributes, int count) : m_attributes(attributes), m_count(count) {}

    // Empty when absent, as the DOM answers.
    QString value(const char *name) const
    {
        for (int i = 0; i < m_count; ++i) {
            const xmlChar *const *attribute = m_attributes + 5 * i;
            if (std::strcmp(chars(attribute[0]), name) != 0)
                continue;
            const int size = int(attribute[4] - attribute[3]);
            QString text = fromUtf8(attribute[3], size);
            // The reader refuses character references, so each '&' is an "&amp;".
            if (std::memchr(attribute[3], '&', size_t(size)))
                text.replace(QLatin1String("&#38;"), QLatin1String("&"));
            return text;
        }
        return QString();
    }

private:
    const xmlChar **m_attributes;
    int m_count;
};

// Reads the plain form of a session file: elements with attributes, white
// space and comments between them, nothing else. Stricter than both XML
// readers, so whatever it reads the DOM reads alike. libxml2 does the parsing;
// refused on top of what it refuses are text, CDATA, a DTD, processing
// instructions, character references (libxml2 hands their characters over as
// if written), prefixed or non-ASCII names, literal tabs or line breaks in
// values (the DOM keeps them, libxml2 turns them into spaces), white space
// before the '>' of an end tag, control characters from U+007F to U+009F, a
// NUL, empty comments and comments with characters outside the basic plane.
// Forms libxml2 hands over alike are told apart in the input, at the position
// it reports for each event.
template <typename Start, typename End>
class PlainXml
{
public:
    // The text as UTF-8; start(name, attributes, depth) and end(depth) are
    // called for each element.
    PlainXml(const QByteArray &utf8, Start start, End end) : m_text(utf8), m_start(start), m_end(end) {}

    // False when the text is not of the plain form.
    bool read()
    {
        // libxml2 would take a NUL for the end of the input and a leading
        // byte-order mark as no character; both are characters of the text.
        if (std::memchr(m_text.constData(), 0, size_t(m_text.size())) || m_text.startsWith("\xEF\xBB\xBF"))
            return false;
        static const bool initialized = (xmlInitParser(), true);
        Q_UNUSED(initialized);
        xmlSAXHandler handler;
        std::memset(&handler, 0, sizeof handler);
        handler.initialized = XML_SAX2_MAGIC;
        handler.startElementNs = startElement;
        handler.endElementNs = endElement;
        handler.characters = characters;
        handler.ignorableWhitespace = characters;
        handler.comment = comment;
        handler.cdataBlock = refuseBlock;
        handler.processingInstruction = refusePair;
        handler.reference = refuseName;
        handler.internalSubset = refuseDeclaration;
        handler.externalSubset = refuseDeclaration;
        // Errors go to this reader alone: nothing global of libxml2's changes.
        handler.serror = error;
        m_ctxt = xmlCreateIOParserCtxt(&handler, this, readInput, nullptr, this, XML_CHAR_ENCODING_NONE);
        if (!m_ctxt)
            return false;
        // No network, no DTD loading, no entity substitution, libxml2's size limits.
        xmlCtxtUseOptions(m_ctxt, XML_PARSE_NONET);
        m_nextReference = m_text.indexOf("&#");
        const bool parsed = xmlParseDocument(m_ctxt) == 0;
        xmlFreeParserCtxt(m_ctxt);
        m_ctxt = nullptr;
        return parsed && !m_refused && m_rootRead && m_depth == 0 && m_nextReference < 0;
    }

private:
    static PlainXml *reader(void *self) { return static_cast<PlainXml *>(self); }

    static int readInput(void *self, char *buffer, int length)
    {
        PlainXml *r = reader(self);
        const int n = std::min(length, int(r->m_text.size() - r->m_read));
        std::memcpy(buffer, r->m_text.constData() + r->m_read, size_t(n));
        r->m_read += n;
        return n;
    }

    static bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }
    static bool isNameChar(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || (c >= '0' && c <= '9') || c == '.' ||
               c == '-';
    }
    // An ASCII name without a prefix.
    static bool plainName(const xmlChar *prefix, const xmlChar *name)
    {
        if (prefix || !((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z') || name[0] == '_'))
            return false;
        for (const xmlChar *c = name + 1; *c; ++c) {
            if (!isNameChar(char(*c)))
                return false;
        }
        return true;
    }
    // No control character from U+007F to U+009F in the UTF-8 text.
    static bool plainText(const xmlChar *from, const xmlChar *to, bool &space)
    {
        for (const xmlChar *c = from; c < to; ++c) {
            if (*c == 0x7F || (*c == 0xC2 && c + 1 < to && c[1] <= 0x9F))
                return false;
            space = space || *c == ' ';
        }
        return true;
    }

    // The input position just past what libxml2 has read for the event.
    int position() const { return int(xmlByteConsumed(m_ctxt)); }

    void refuse()
    {
        m_refused = true;
        xmlStopParser(m_ctxt);
    }

    // Each "&#" of the input must lie in a comment. Events come in the
    // input's order and a character reference outside comments is part of
    // one (a start tag's values or characters), so an "&#" before the
    // position of an event is a reference unless the event is a comment.
    bool referenceBefore(int at) const { return m_nextReference >= 0 && m_nextReference < at; }
    void commentRead(int at)
    {
        if (referenceBefore(at))
            m_nextReference = m_text.indexOf("&#", at);
    }

    // The start tag ending at position at has no prefixed name (libxml2
    // drops some namespace declarations unsaid) and, when lines is set, no
    // tab or line break in its values (libxml2 has turned them into spaces).
    bool plainTag(int at, bool lines) const
    {
        const int from = m_text.lastIndexOf('<', at);
        if (!lines && !std::memchr(m_text.constData() + from, ':', size_t(at - from)))
            return true;
        char quote = 0;
        for (int i = from; i < at; ++i) {
            const char c = m_text.at(i);
            if (quote) {
                if (c == quote)
                    quote = 0;
                else if (c == '\t' || c == '\n' || c == '\r')
                    return false;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == ':') {
                return false;
            }
        }
        return true;
    }

    static void startElement(void *self, const xmlChar *name, const xmlChar *prefix, const xmlChar * /*uri*/,
                             int namespaceCount, const xmlChar **namespaces, int attributeCount, int /*defaulted*/,
                             const xmlChar **attributes)
    {
        PlainXml *r = reader(self);
        if (r->m_refused)
            return;
        const int at = r->position();
        if (r->referenceBefore(at) || !plainName(prefix, name))
            return r->refuse();
        bool space = false;
        // A default namespace declaration is an attribute named xmlns to the
        // DOM, given once.
        int declarations = r->m_droppedDeclarations;
        r->m_droppedDeclarations = 0;
        for (int i = 0; i < namespaceCount; ++i) {
            const xmlChar *uri = namespaces[2 * i + 1];
            if (namespaces[2 * i] || !plainText(uri, uri + std::strlen(chars(uri)), space))
                return r->refuse();
            ++declarations;
        }
        if (declarations > 1)
            return r->refuse();
        for (int i = 0; i < attributeCount; ++i) {
            const xmlChar *const *attribute = attributes + 5 * i;
            if (!plainName(attribute[1], attribute[0]) || !plainText(attribute[3], attribute[4], space))
                return r->refuse();
        }
        if (!r->plainTag(at, space))
            return r->refuse();
        if (++r->m_depth > clsSession::kMaxElementDepth)
            return r->refuse(); // refused by the DOM read
        r->m_rootRead = true;
        r->m_start(name, TagAttributes(attributes, attributeCount), r->m_depth);
    }

    static void endElement(void *self, const xmlChar * /*name*/, const xmlChar * /*prefix*/, const xmlChar * /*uri*/)
    {
        PlainXml *r = reader(self);
        if (r->m_refused)
            return;
        const int at = r->position();
        // Just past "</name>" or "/>": nothing but the name after the '/'.
        int i = at - 2;
        while (i >= 0 && isNameChar(r->m_text.at(i)))
            --i;
        if (r->referenceBefore(at) || i < 0 || r->m_text.at(i) != '/')
            return r->refuse();
        r->m_end(r->m_depth);
        --r->m_depth;
    }

    static void characters(void *self, const xmlChar *text, int length)
    {
        PlainXml *r = reader(self);
        if (r->m_refused)
            return;
        for (int i = 0; i < length; ++i) {
            if (!isBlank(char(text[i])))
                return r->refuse();
        }
        if (r->referenceBefore(r->position()))
            r->refuse();
    }

    static void comment(void *self, const xmlChar *text)
    {
        PlainXml *r = reader(self);
        if (r->m_refused)
            return;
        bool space = false;
        const xmlChar *end = text + std::strlen(chars(text));
        if (text == end || !plainText(text, end, space))
            return r->refuse();
        for (const xmlChar *c = text; c < end; ++c) {
            if (*c >= 0xF0)
                return r->refuse(); // outside the basic plane
        }
        r->commentRead(r->position());
    }

    static void refuseBlock(void *self, const xmlChar *, int) { reader(self)->refuse(); }
    static void refusePair(void *self, const xmlChar *, const xmlChar *) { reader(self)->refuse(); }
    static void refuseName(void *self, const xmlChar *) { reader(self)->refuse(); }
    static void refuseDeclaration(void *self, const xmlChar *, const xmlChar *, const xmlChar *)
    {
        reader(self)->refuse();
    }
    // Namespace errors do not make a document ill-formed; the names that draw
    // them are refused above. A default declaration of a reserved namespace
    // is dropped with one.
    static void error(void *self, xmlErrorPtr error)
    {
        PlainXml *r = reader(self);
        if (error->domain == XML_FROM_NAMESPACE) {
            if (error->code == XML_NS_ERR_XML_NAMESPACE)
                ++r->m_droppedDeclarations;
        } else if (error->level >= XML_ERR_ERROR) {
            r->refuse();
        }
    }

    const QByteArray &m_text;
    Start m_start;
    End m_end;
    xmlParserCtxtPtr m_ctxt = nullptr;
    int m_read = 0;
    int m_nextReference = -1;
    int m_depth = 0;
    int m_droppedDeclarations = 0;
    bool m_rootRead = false;
    bool m_refused = false;
};

template <typename Start, typename End>
bool readPlainXml(const QByteArray &utf8, Start start, End end)
{
    return PlainXml<Start, End>(utf8, start, end).read();
}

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
    return attributes.value(name).trimmed();
}

ReadQuestion readQuestion(const TagAttributes &attributes)
{
    ReadQuestion question;
    const QString idx = attributes.value("idx").trimmed();
    bool ok = false;
    const int key = idx.toInt(&ok, 10);
    question.key = ok ? key : 0;
    question.deleted = attributes.value("isDel").trimmed().toUpper() == QLatin1String("Y");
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
    // The text the DOM is given for a file in UTF-8 or without a declaration,
    // to libxml2 in UTF-8 whatever the file's bytes were.
    const QString text = tallomir::decodeText(bytes);
    if (!plainDeclaration(text))
        return false;
    const QByteArray utf8 = text.toUtf8();
    bool selfPaced = false;
    QVector<ReadQuestion> questions;
    // The questions whose element is open, innermost last, with their depths:
    // a vote belongs to every question around it.
    QVector<QPair<int, int>> open;
    const auto start = [&](const xmlChar *name, const TagAttributes &attributes, int depth) {
        if (depth == 1) {
            selfPaced = trimmedValue(attributes, "spp").toUpper() == QLatin1String("TRUE");
        } else if (std::strcmp(chars(name), "p") == 0) {
            if (attributes.value("qn").trimmed().contains(QLatin1String("Demographics Question")))
                return;
            questions.append(readQuestion(attributes));
            open.append({questions.size() - 1, depth});
        } else if (std::strcmp(chars(name), "v") == 0 && !open.isEmpty()) {
            const ReadVote vote = readVote(attributes);
            for (const auto &question : open)
                questions[question.first].votes.append(vote);
        }
    };
    const auto end = [&](int depth) {
        if (!open.isEmpty() && open.last().second == depth)
            open.removeLast();
    };
    if (!readPlainXml(utf8, start, end))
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
                read.time = resumeFloat(fields.at(4));
                read.attempts = resumeInt(fields.at(5));
                read.firstTime = resumeFloat(fields.at(6));
                row.votes.insert(vote.key(), read);
            }
        }
        file.rows.append(row);
    }
    return file;
}
