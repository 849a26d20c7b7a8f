/*
 * Judges what an LMS answered and shapes the text sent to it or shown to the user. The body
 * judges, xmlReplyFailure and jsonReplyFailure, return empty text for a usable document and
 * otherwise a message, with noAnswerText as the fallback. Replies refused by status go through
 * judgedFailureText first, and refusalText then picks between the connector's wording and the
 * plain status text. The rest fills roster rows, formats numbers and path segments, and builds
 * sign-on keys. The page limit and the replaceable clock are the only state, process-wide and held
 * without a lock.
 */
#include "services/lms/lmsshared.h"

#include "core/csvtext.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDomDocument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>
#include <QUrl>

namespace tallomir::lms {

namespace {

int g_maxListPages = 10000;

// The clock is built on first use, so it exists even for a caller that runs during static
// initialisation. Reader and setter share this one object through the reference.
UtcSecondsClock &clockSlot()
{
    static UtcSecondsClock clock;
    return clock;
}

QString flattened(QString value)
{
    // One blank replaces each character, so a CR LF pair becomes two blanks and the length stays
    // the same.
    for (QChar &c : value) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    }
    return value;
}

QLocale numberLocale()
{
    QLocale locale(QLocale::English, QLocale::UnitedStates);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

bool isNamed(const QDomElement &element, const char *name)
{
    return element.tagName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

QDomElement childNamed(const QDomElement &parent, const char *name)
{
    // Looks at direct children only and takes the first match; a null element means there is none.
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (isNamed(child, name))
            return child;
    }
    return QDomElement();
}

QString messageOrNoAnswer(const QString &message)
{
    const QString text = message.simplified();
    return text.isEmpty() ? noAnswerText() : text;
}

// Descends until it meets a string: an array is judged by its first element alone, an object by
// the first of the four names that yields text. {"errors":[{"message":"","error":"Denied"}]}
// therefore gives "Denied" for its "errors" value. Numbers, booleans and null give empty text.
QString jsonMessage(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isArray())
        return value.toArray().isEmpty() ? QString() : jsonMessage(value.toArray().first());
    if (!value.isObject())
        return QString();
    const QJsonObject object = value.toObject();
    for (const char *name : {"message", "Message", "error", "Error"}) {
        const QString text = jsonMessage(object.value(QLatin1String(name)));
        if (!text.trimmed().isEmpty())
            return text;
    }
    return QString();
}

} // namespace

QString noAnswerText()
{
    return QCoreApplication::translate("LMSIntegrator",
                                       "The LMS server gave no usable answer. Check your internet connection "
                                       "and the LMS address, then try again.");
}

QString listCutText()
{
    return QCoreApplication::translate("LMSIntegrator",
                                       "The list from the LMS was too long to be read whole, so nothing was changed. "
                                       "Please try again later or contact your LMS administrator.");
}

int maxListPages()
{
    return g_maxListPages;
}

void setMaxListPages(int pages)
{
    g_maxListPages = pages;
}

QString pathSegment(const QString &value)
{
    // "." and ".." would step through the path, so their dots are encoded too.
    const bool dotsOnly = !value.isEmpty() && value.count(QLatin1Char('.')) == value.size();
    // Percent-encoding leaves dots alone unless they are listed. "a.b" stays as it is, while ".."
    // becomes "%2E%2E".
    return QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArray(), dotsOnly ? QByteArray(".") : QByteArray()));
}

double readNumber(const QString &text, bool *ok)
{
    // Grouping is accepted here although writeNumber omits it: "1,234.5" reads as 1234.5. Text
    // that is no number gives 0, which only ok tells apart from a real zero.
    return QLocale(QLocale::English, QLocale::UnitedStates).toDouble(text.trimmed(), ok);
}

QString writeNumber(double value)
{
    return numberLocale().toString(value, 'f', 2);
}

// The first listed placeholder that matches at a position wins, so where one name begins another,
// the longer must be listed first.
QString fillRosterRow(const QString &rowTemplate, const RosterValues &values, RosterRowStyle style)
{
    QString row;
    bool quotedField = false; // inside a field the template quotes
    int i = 0;
    while (i < rowTemplate.size()) {
        const QPair<QString, QString> *hit = nullptr;
        for (const auto &value : values) {
            // An empty name would match at every position and advance by nothing, so the loop
            // would never end.
            if (!value.first.isEmpty() && rowTemplate.midRef(i).startsWith(value.first)) {
                hit = &value;
                break;
            }
        }
        if (!hit) {
            const QChar c = rowTemplate.at(i);
            // Only quotes of the template switch the state; quotes inside inserted values do not.
            // In the template ":a:" with its quotes, the value x"y comes out as "x""y".
            if (style == RosterRowStyle::Csv && c == QLatin1Char('"'))
                quotedField = !quotedField;
            row.append(c);
            ++i;
            continue;
        }
        const QString value = flattened(hit->second);
        if (style == RosterRowStyle::Tab)
            row.append(value);
        else if (quotedField)
            row.append(QString(value).replace(QLatin1Char('"'), QLatin1String("\"\"")));
        else
            row.append(tallomir::csvCell(value));
        i += hit->first.size();
    }
    return row;
}

QString judgedFailureText(int status, const QString &text)
{
    // The composed text begins with the status, so a 403 becomes "403 : tallomir_service.php:820",
    // which a connector's processResponse can recognise by its start.
    if (text == QLatin1String("Forbidden"))
        return QString::number(status) + QLatin1String(" : tallomir_service.php:820");
    if (text.isEmpty())
        return noAnswerText();
    return shownReplyBody(text);
}

QString serverErrorPrefix()
{
    return QCoreApplication::translate("LMSIntegrator", "The server returned the following error: ");
}

QStringList serverErrorRow(const QString &text)
{
    return {QStringLiteral("1"), serverErrorPrefix() + text, QString(), QString(), QString(), QString()};
}

QString httpErrorText(int status, const QString &text)
{
    const QString detail = text.simplified();
    return serverErrorPrefix() + QString::number(status) +
           (detail.isEmpty() ? QString() : QStringLiteral(" : ") + detail);
}

QString refusalText(int status, const QString &text, const QString &judged, const QString &own)
{
    // A connector returns the judged text unchanged when it has no wording for it, so equality
    // means "nothing of its own". The fallback uses the raw text, not the judged one.
    return own != judged && !own.trimmed().isEmpty() ? own : httpErrorText(status, text);
}

QString xmlReplyFailure(const QString &body, QDomDocument *document)
{
    QDomDocument parsed;
    // The body is trimmed because an XML declaration is valid only at the very start of a
    // document.
    if (body.trimmed().isEmpty() || !parsed.setContent(body.trimmed()))
        return noAnswerText();
    const QDomElement root = parsed.documentElement();
    if (isNamed(root, "html"))
        return noAnswerText();
    // A "code" child marks an error under a root of whatever name. The message is preferred, then
    // the code, then the root's text; a message element that is present but blank gives
    // noAnswerText, not the code.
    const QDomElement code = childNamed(root, "code");
    if (isNamed(root, "error") || isNamed(root, "exception") || !code.isNull()) {
        QDomElement message = childNamed(root, "message");
        if (message.isNull())
            message = code;
        return messageOrNoAnswer(message.isNull() ? root.text() : message.text());
    }
    if (document)
        *document = parsed;
    return QString();
}

QString jsonReplyFailure(const QString &body, JsonShape shape, const QString &member, QJsonValue *value)
{
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(body.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return noAnswerText();
    if (parsed.isObject()) {
        const QJsonObject object = parsed.object();
        for (const char *name : {"errors", "Errors"}) {
            // The member's presence is enough: even an empty "errors" array fails the reply, with
            // noAnswerText.
            if (object.contains(QLatin1String(name)))
                return messageOrNoAnswer(jsonMessage(object.value(QLatin1String(name))));
        }
    }
    // A member that is null counts as absent. The test matters for the Object shape only; Array
    // and Any ignore member.
    const bool hasMember =
        member.isEmpty() || (parsed.object().contains(member) && !parsed.object().value(member).isNull());
    const bool whole = shape == JsonShape::Array    ? parsed.isArray()
                       : shape == JsonShape::Object ? parsed.isObject() && hasMember
                                                    : parsed.isArray() || parsed.isObject();
    if (!whole)
        return noAnswerText();
    if (value)
        *value = parsed.isArray() ? QJsonValue(parsed.array()) : QJsonValue(parsed.object());
    return QString();
}

QString shownReplyBody(const QString &body)
{
    return body.left(2000);
}

QString loggedReplyBody(const QString &body)
{
    return body.left(64 * 1024);
}

QString signOnKey(const QString &sharedKey, qint64 seconds)
{
    const QString time = QString::number(seconds);
    // The digest and the part after the bar must use the same time string, since the key can be
    // checked only by hashing that time again. " abc " at 1700000000 hashes "abc:1700000000".
    const QByteArray digest =
        QCryptographicHash::hash((sharedKey.trimmed() + QLatin1Char(':') + time).toUtf8(), QCryptographicHash::Sha1);
    return QString::fromLatin1(digest.toHex()) + QLatin1Char('|') + time;
}

qint64 utcSecondsNow()
{
    const UtcSecondsClock &clock = clockSlot();
    return clock ? clock() : QDateTime::currentSecsSinceEpoch();
}

UtcSecondsClock setUtcSecondsClock(UtcSecondsClock clock)
{
    // The old clock is moved out before the slot is overwritten, so a caller can put it back
    // later.
    UtcSecondsClock previous = std::move(clockSlot());
    clockSlot() = std::move(clock);
    return previous;
}

} // namespace tallomir::lms
