#include "sessionfiles/resumefile.h"

#include "core/textfiles.h"
#include "sessionfiles/clssession.h"

#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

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

// An ASCII name without a prefix: both readers take it alike.
bool plainName(const QStringRef &name)
{
    if (name.isEmpty())
        return false;
    for (int i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        const bool other = (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!letter && !(i > 0 && other))
            return false;
    }
    return true;
}

bool predefinedEntityAt(const QString &text, int at)
{
    for (const char *entity : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"}) {
        if (QStringView(text).mid(at).startsWith(QLatin1String(entity)))
            return true;
    }
    return false;
}

// No DTD, CDATA or processing instruction past the declaration, and no
// attribute value with a literal tab or line break (the stream reader turns
// them into spaces, the DOM keeps them) or a reference other than the five
// predefined entities. Exact for the documents the stream reader accepts.
bool plainMarkup(const QString &text)
{
    const QChar *c = text.constData();
    const int n = text.size();
    int i = 0;
    while (i < n) {
        if (c[i] != QLatin1Char('<')) {
            ++i;
            continue;
        }
        if (QStringView(text).mid(i).startsWith(QLatin1String("<!--"))) {
            const int end = text.indexOf(QLatin1String("-->"), i + 4);
            if (end < 0)
                return false;
            i = end + 3;
            continue;
        }
        if (i + 1 < n && c[i + 1] == QLatin1Char('!'))
            return false;
        if (i + 1 < n && c[i + 1] == QLatin1Char('?')) {
            if (i > 0)
                return false;
            const int end = text.indexOf(QLatin1String("?>"), i + 2);
            if (end < 0)
                return false;
            i = end + 2;
            continue;
        }
        char16_t quote = 0;
        for (++i; i < n; ++i) {
            const char16_t u = c[i].unicode();
            if (quote) {
                if (u == quote)
                    quote = 0;
                else if (u == '\t' || u == '\n' || u == '\r')
                    return false;
                else if (u == '&' && !predefinedEntityAt(text, i))
                    return false;
            } else if (u == '"' || u == '\'') {
                quote = u;
            } else if (u == '>') {
                break;
            }
        }
        ++i;
    }
    return true;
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

QString trimmedValue(const QXmlStreamAttributes &attributes, const char *name)
{
    return attributes.value(QLatin1String(name)).trimmed().toString();
}

ReadQuestion readQuestion(const QXmlStreamAttributes &attributes)
{
    ReadQuestion question;
    const QStringRef idx = attributes.value(QLatin1String("idx")).trimmed();
    bool ok = false;
    const int key = idx.toInt(&ok, 10);
    question.key = ok ? key : 0;
    question.deleted = attributes.value(QLatin1String("isDel")).trimmed().toString().toUpper() == QLatin1String("Y");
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

ReadVote readVote(const QXmlStreamAttributes &attributes)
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
    fields.scored = !attributes.value(QLatin1String("scr")).trimmed().isEmpty();
    fields.time = resumeFloat(attributes.value(QLatin1String("fanst")).trimmed());
    fields.attempts = resumeInt(attributes.value(QLatin1String("att")).trimmed());
    fields.firstTime = resumeFloat(attributes.value(QLatin1String("tm")).trimmed());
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
    if (!plainDeclaration(text) || !plainMarkup(text))
        return false;

    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    bool selfPaced = false;
    QVector<ReadQuestion> questions;
    // The questions whose element is open, innermost last, with their depths:
    // a vote belongs to every question around it.
    QVector<QPair<int, int>> open;
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
        case QXmlStreamReader::EndDocument:
        case QXmlStreamReader::Comment:
            break;
        case QXmlStreamReader::Characters:
            if (!reader.isWhitespace())
                return false;
            break;
        case QXmlStreamReader::EndElement:
            if (!open.isEmpty() && open.last().second == depth)
                open.removeLast();
            --depth;
            break;
        case QXmlStreamReader::StartElement: {
            ++depth;
            const QStringRef name = reader.qualifiedName();
            const QXmlStreamAttributes attributes = reader.attributes();
            if (!plainName(name) || !reader.namespaceDeclarations().isEmpty())
                return false;
            for (const QXmlStreamAttribute &attribute : attributes) {
                if (!plainName(attribute.qualifiedName()))
                    return false;
            }
            if (depth == 1) {
                selfPaced = trimmedValue(attributes, "spp").toUpper() == QLatin1String("TRUE");
            } else if (name == QLatin1String("p")) {
                if (attributes.value(QLatin1String("qn")).trimmed().contains(QLatin1String("Demographics Question")))
                    break;
                questions.append(readQuestion(attributes));
                open.append({questions.size() - 1, depth});
            } else if (name == QLatin1String("v") && !open.isEmpty()) {
                const ReadVote vote = readVote(attributes);
                for (const auto &question : open)
                    questions[question.first].votes.append(vote);
            }
            break;
        }
        default:
            return false;
        }
    }
    if (reader.hasError())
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
