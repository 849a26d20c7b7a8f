#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class QDomDocument;
class QJsonValue;

// Pieces every LMS connector shares.
namespace tallomir::lms {

// What a plug-in connector reports when no HTTP reply came at all.
QString noAnswerText();

// What the user is told of a list that was not read whole: it went on past
// maxListPages(), or a page named as the next one had already been read.
QString listCutText();

// No list is read further than this many pages (10,000; tests lower it).
int maxListPages();
void setMaxListPages(int pages);

// A value put into a URL path: percent-encoded as one segment, so a "/", "?"
// or "#" in an id never changes the path.
QString pathSegment(const QString &value);

// Numbers of grade documents, request bodies and the LMS's replies: English
// (United States) digits without grouping, whatever the user's language.
double readNumber(const QString &text, bool *ok = nullptr);
QString writeNumber(double value);

// One roster file row. The template is filled in a single pass, so a value
// that happens to hold a placeholder is never filled again. CR, LF and tab in
// a value become blanks. In Csv rows a value holding a comma or a double quote
// is quoted with inner quotes doubled, and inside a field that the template
// already quotes only the inner quotes are doubled; Tab rows are not quoted.
enum class RosterRowStyle { Csv, Tab };
using RosterValues = QList<QPair<QString, QString>>; // placeholder, value
QString fillRosterRow(const QString &rowTemplate, const RosterValues &values, RosterRowStyle style);

// Step 2 of the plug-in reply judging: for a request that did not end with
// status 200 or 204, the text the transport gave (shownReplyBody of it).
// "Forbidden" names the refusing status; an empty text (no HTTP reply)
// becomes noAnswerText().
QString judgedFailureText(int status, const QString &text);

// The first text of a transmission-report row for an error a server returned
// in place of an upload reply.
QString serverErrorPrefix();
QStringList serverErrorRow(const QString &text);

// An HTTP answer that is no success, where the connector has no text of its
// own for it: the server-error prefix, the status and the text the server
// gave with it ("... error: 500 : Internal Server Error").
QString httpErrorText(int status, const QString &text);
// The same answer when the connector judged it: its own text (own, when it
// differs from the judged text, judged), else httpErrorText(status, text).
QString refusalText(int status, const QString &text, const QString &judged, const QString &own);

// A reply read for what it says. A 200 is the LMS's answer only when its
// body is the document the connector reads, whole; these give empty text
// then, else what the user is told: the LMS's own message where its error
// document carries one, else noAnswerText().
//
// The plug-ins' XML: a well-formed document that is no page (an "html"
// element) and no error document (an "error" or "exception" element, or a
// "code" element right below the document element), whose message is its
// "message" or "code" text, else its text. The document fills *document.
QString xmlReplyFailure(const QString &body, QDomDocument *document = nullptr);
// The JSON of the REST connectors: a whole array, or a whole object holding
// member (any object when member is empty), or either (Any). An object with "errors" (or
// "Errors") is the LMS's error; its first message is said. The value fills
// *value.
enum class JsonShape { Array, Object, Any };
QString jsonReplyFailure(const QString &body, JsonShape shape, const QString &member = QString(),
                         QJsonValue *value = nullptr);

// A failed reply's body as the user sees it: plain text, at most 2,000
// characters of it; and as errorlog.txt keeps it, at most 64 kB.
QString shownReplyBody(const QString &body);
QString loggedReplyBody(const QString &body);

// The single sign-on key of the Sakai and Moodle plug-ins:
// sha1hex(trimmed shared key + ":" + seconds) + "|" + seconds.
QString signOnKey(const QString &sharedKey, qint64 seconds);

// Whole seconds since 1970-01-01 UTC: the time of the sign-in keys and
// request signatures. Tests replace the clock; an empty function restores the
// system clock. Returns the clock it replaced.
using UtcSecondsClock = std::function<qint64()>;
qint64 utcSecondsNow();
UtcSecondsClock setUtcSecondsClock(UtcSecondsClock clock);

} // namespace tallomir::lms
