/*
 * Serves a small Canvas REST API from in-memory lists that a test fills, and records what clients
 * write. The constructor registers serve() with the peer; serve() checks the token first, then
 * matches the split path and method against the supported routes, and returns false for API paths
 * it does not know. List routes gather their full result and pass it to page(), which cuts out one
 * page and adds the Link header. Single grades change the scores that later reads return, while
 * bulk posts are recorded and followed by progress replies taken from a script. New assignments,
 * single grades and bulk jobs draw their ids from one counter.
 */
#include "canvasplugin.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

namespace {

// Returns the first match for a repeated name. An absent name gives a null string, which callers
// treat like an empty one.
QString queryValue(const QList<QPair<QString, QString>> &items, const QString &name)
{
    for (const auto &item : items) {
        if (item.first == name)
            return item.second;
    }
    return QString();
}

// Names are encoded as well as values, so "student_ids[]" becomes "student_ids%5B%5D" and the link
// stays a valid URL.
QByteArray encodedQuery(const QList<QPair<QString, QString>> &items)
{
    QList<QByteArray> parts;
    for (const auto &item : items)
        parts.append(QUrl::toPercentEncoding(item.first) + '=' + QUrl::toPercentEncoding(item.second));
    return parts.join('&');
}

} // namespace

// The peer is held by reference and its callback points back to this object, so each has to
// outlive the other's use of it.
CanvasPlugin::CanvasPlugin(LmsPeer &peer, const QString &token) : token(token), m_peer(peer)
{
    peer.addResponder([this](const LmsPeer::Request &request, LmsPeer::Reply *reply) { return serve(request, reply); });
}

// These values repeat the initialisers in the class, so a changed default or a new data member has
// to be changed in both places. The callback stays registered.
void CanvasPlugin::reset()
{
    pageSize = 10;
    linkPerPage = 50;
    paging = Paging::Numbered;
    courses = QJsonArray();
    courseEnrollments.clear();
    sectionEnrollments.clear();
    assignments.clear();
    scores.clear();
    nextId = 7001;
    bulkState = QStringLiteral("queued");
    progressStates.clear();
    whileOnePrefix = false;
    grades.clear();
    refused = 0;
    progressReads = 0;
    bulkPosts = 0;
    jobs.clear();
}

// The match is exact and case-sensitive, and the first of several equal names wins. The pointer
// leads into the list, so it is good only until assignments is changed.
const CanvasPlugin::Assignment *CanvasPlugin::assignmentNamed(const QString &name) const
{
    for (const Assignment &assignment : assignments) {
        if (assignment.name == name)
            return &assignment;
    }
    return nullptr;
}

// Meant for arrays and objects: another kind of value would go out as an empty object, because
// toObject() yields one.
LmsPeer::Reply CanvasPlugin::json(const QJsonValue &value, int status)
{
    LmsPeer::Reply reply;
    reply.status = status;
    reply.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json; charset=utf-8")));
    if (value.isArray())
        reply.body = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    else
        reply.body = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    return reply;
}

// Ids are kept as text but sent as JSON numbers, so a test's own ids need to be numeric; other
// text would be sent as 0.
QJsonObject CanvasPlugin::assignmentObject(const Assignment &assignment)
{
    return QJsonObject{{"id", assignment.id.toDouble()},
                       {"name", assignment.name},
                       {"points_possible", assignment.points},
                       {"published", assignment.published}};
}

// The request's "per_page" has no effect on the cut; pageSize alone decides. A client that works
// out offsets from the per_page in the links will therefore miss items, where one that follows
// "next" will not.
LmsPeer::Reply CanvasPlugin::page(const LmsPeer::Request &request, const QJsonArray &all) const
{
    const QList<QPair<QString, QString>> query = LmsPeer::decodeForm(request.query);
    const QString asked = queryValue(query, QStringLiteral("page"));
    const int size = qMax(1, pageSize);
    // Rounds up: 25 items at size 10 give (25 + 9) / 10 = 3 pages. An empty list still counts as
    // one page.
    const int last = qMax(1, (all.size() + size - 1) / size);
    int start = 0;
    if (paging == Paging::Bookmark)
        start = bookmarkOffset(asked);
    else
        start = (qMax(1, asked.toInt()) - 1) * size;
    QJsonArray items;
    // A start beyond the end runs no rounds and gives an empty array, not an error.
    for (int i = start; i < all.size() && i < start + size; ++i)
        items.append(all.at(i));
    LmsPeer::Reply reply = json(items);
    QList<QPair<QString, QString>> kept;
    // The paging items are dropped here because link() adds its own. The rest, such as search_term
    // or repeated assignment_ids[], must survive, or following "next" would list something else.
    for (const auto &item : query) {
        if (item.first != QLatin1String("page") && item.first != QLatin1String("per_page"))
            kept.append(item);
    }
    const auto link = [&](const QString &target, const char *rel) {
        QList<QPair<QString, QString>> items = kept;
        items.append({QStringLiteral("page"), target});
        items.append({QStringLiteral("per_page"), QString::number(linkPerPage)});
        return "<" + m_peer.url(QString::fromUtf8(request.path)).toUtf8() + "?" + encodedQuery(items) + ">; rel=\"" +
               rel + "\"";
    };
    // A list that fits on one page carries no Link header at all.
    if (last <= 1)
        return reply;
    QList<QByteArray> parts;
    if (paging == Paging::Bookmark) {
        parts.append(link(bookmark(start), "current"));
        // For 25 items at size 10, the page starting at 10 links to 20, and the one starting at 20
        // has no "next" because 30 is past the end.
        if (start + size < all.size())
            parts.append(link(bookmark(start + size), "next"));
        // The word "first" lacks the bookmark prefix, so bookmarkOffset() turns it into offset 0.
        parts.append(link(QStringLiteral("first"), "first"));
    } else {
        const int number = start / size + 1;
        parts.append(link(QString::number(number), "current"));
        if (number < last)
            parts.append(link(QString::number(number + 1), "next"));
        parts.append(link(QStringLiteral("1"), "first"));
        if (paging == Paging::Numbered)
            parts.append(link(QString::number(last), "last"));
    }
    reply.headers.append(qMakePair(QByteArray("Link"), parts.join(',')));
    return reply;
}

// Offset 10 becomes the JSON text "[10]" and then "bookmark:WzEwXQ". The URL alphabet without
// padding keeps "+", "/" and "=" out of the query value.
QString CanvasPlugin::bookmark(int offset)
{
    const QByteArray json = QJsonDocument(QJsonArray{offset}).toJson(QJsonDocument::Compact);
    return QStringLiteral("bookmark:") +
           QString::fromLatin1(json.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

int CanvasPlugin::bookmarkOffset(const QString &page)
{
    if (!page.startsWith(QLatin1String("bookmark:")))
        return 0;
    // Nine is the length of "bookmark:". Text that does not decode to a JSON array with a number
    // first gives 0, and a negative offset is raised to 0.
    const QByteArray json = QByteArray::fromBase64(page.mid(9).toLatin1(), QByteArray::Base64UrlEncoding);
    return qMax(0, QJsonDocument::fromJson(json).array().at(0).toInt());
}

bool CanvasPlugin::serve(const LmsPeer::Request &request, LmsPeer::Reply *reply)
{
    const QString path = QString::fromUtf8(request.path);
    if (!path.startsWith(QLatin1String("/api/v1/")))
        return false;
    const QList<QPair<QString, QString>> query = LmsPeer::decodeForm(request.query);
    // Checked before routing, so an unknown API path with a wrong token gets 401 as well. A token
    // in the query is refused even beside a correct header.
    if (request.header("Authorization") != "Bearer " + token.toUtf8() ||
        !queryValue(query, QStringLiteral("access_token")).isEmpty()) {
        ++refused;
        *reply = json(QJsonObject{{"errors", QJsonArray{QJsonObject{{"message", "Invalid access token."}}}}}, 401);
        return true;
    }
    // "courses/12/enrollments" splits into three parts with the id at index 1; the routes below
    // rely on these positions.
    const QStringList parts = path.mid(QStringLiteral("/api/v1/").size()).split(QLatin1Char('/'));
    const QByteArray &method = request.method;
    QRegularExpressionMatch match;

    if (method == "GET" && parts == QStringList{"courses"}) {
        *reply = page(request, courses);
        return true;
    }
    if (method == "GET" && parts.size() == 3 && parts.at(2) == QLatin1String("enrollments")) {
        // A first part other than "courses" is looked up as a section. An unknown id gives an
        // empty list and not a 404.
        const QJsonArray all = parts.at(0) == QLatin1String("courses") ? courseEnrollments.value(parts.at(1))
                                                                       : sectionEnrollments.value(parts.at(1));
        *reply = page(request, all);
        return true;
    }
    if (parts.size() == 3 && parts.at(0) == QLatin1String("courses") && parts.at(2) == QLatin1String("assignments")) {
        if (method == "GET") {
            const QString term = queryValue(query, QStringLiteral("search_term"));
            QJsonArray found;
            // The course id in the path is not consulted: one assignment list serves all courses.
            // Without a search_term the empty term matches every name.
            for (const Assignment &assignment : qAsConst(assignments)) {
                if (assignment.name.contains(term, Qt::CaseInsensitive))
                    found.append(assignmentObject(assignment));
            }
            *reply = page(request, found);
            return true;
        }
        if (method == "POST") {
            Assignment created;
            created.id = QString::number(nextId++);
            created.name = request.formValue(QStringLiteral("assignment[name]"));
            created.points = request.formValue(QStringLiteral("assignment[points_possible]")).toDouble();
            // Only the exact text "true" publishes, so a create that leaves the field out makes an
            // unpublished assignment, despite the struct's default.
            created.published = request.formValue(QStringLiteral("assignment[published]")) == QLatin1String("true");
            created.sectionOverride =
                request.formValue(QStringLiteral("assignment[assignment_overrides][0][course_section_id]"));
            created.onlyVisibleToOverrides =
                request.formValue(QStringLiteral("assignment[only_visible_to_overrides]")) == QLatin1String("true");
            assignments.append(created);
            *reply = json(assignmentObject(created), 201);
            reply->reason = "Created";
            return true;
        }
    }
    if (method == "PUT" && parts.size() == 4 && parts.at(0) == QLatin1String("courses") &&
        parts.at(2) == QLatin1String("assignments")) {
        // The loop takes references so that the edit lands in the stored assignment. All three
        // fields are set from the form, and one left out becomes empty, 0 or false; the override
        // fields keep their values.
        for (Assignment &assignment : assignments) {
            if (assignment.id != parts.at(3))
                continue;
            assignment.name = request.formValue(QStringLiteral("assignment[name]"));
            assignment.points = request.formValue(QStringLiteral("assignment[points_possible]")).toDouble();
            assignment.published = request.formValue(QStringLiteral("assignment[published]")) == QLatin1String("true");
            *reply = json(assignmentObject(assignment));
            return true;
        }
        *reply = json(QJsonObject{{"errors", "not found"}}, 404);
        return true;
    }
    if (method == "GET" && parts.size() == 4 && parts.at(2) == QLatin1String("students") &&
        parts.at(3) == QLatin1String("submissions")) {
        // Without student_ids[]=all a teacher is given only their own submissions: none.
        QStringList assignmentIds;
        bool allStudents = false;
        // The whole query is read before any lookup because student_ids[] may come after the
        // assignment ids.
        for (const auto &item : query) {
            if (item.first == QLatin1String("assignment_ids[]"))
                assignmentIds.append(item.second);
            if (item.first == QLatin1String("student_ids[]") && item.second == QLatin1String("all"))
                allStudents = true;
        }
        QJsonArray found;
        for (const QString &assignmentId : qAsConst(assignmentIds)) {
            const QHash<QString, QJsonValue> given =
                allStudents ? scores.value(assignmentId) : QHash<QString, QJsonValue>();
            // Results follow the order of the requested assignments, but students within one come
            // in QHash order, which is arbitrary.
            for (auto it = given.constBegin(); it != given.constEnd(); ++it)
                found.append(QJsonObject{{"assignment_id", assignmentId.toDouble()},
                                         {"user_id", it.key().toDouble()},
                                         {"score", it.value()}});
        }
        *reply = page(request, found);
        return true;
    }
    if (parts.size() == 6 && parts.at(2) == QLatin1String("assignments") &&
        parts.at(4) == QLatin1String("submissions")) {
        // In "courses/5/assignments/7001/submissions/42" the scope is "courses/5", the assignment
        // 7001 and the user 42.
        const QString scope = parts.at(0) + QLatin1Char('/') + parts.at(1);
        if (method == "PUT") {
            const QString posted = request.formValue(QStringLiteral("submission[posted_grade]"));
            grades.append({scope, parts.at(3), parts.at(5), posted, false});
            // Updating scores lets a later submissions read return the new grade; text that is no
            // number is stored as 0, while grades keeps the text as posted.
            scores[parts.at(3)].insert(parts.at(5), posted.toDouble());
            *reply = json(QJsonObject{{"id", double(nextId++)}, {"score", posted.toDouble()}});
            return true;
        }
        if (method == "POST" && parts.at(5) == QLatin1String("update_grades")) {
            ++bulkPosts;
            // Picks the user id out of a name such as "grade_data[42][posted_grade]", here 42;
            // other form fields are passed over. The entries go to grades and leave scores as it
            // is.
            static const QRegularExpression field(QStringLiteral("^grade_data\\[(.+)\\]\\[posted_grade\\]$"));
            for (const auto &item : request.form) {
                match = field.match(item.first);
                if (match.hasMatch())
                    grades.append({scope, parts.at(3), match.captured(1), item.second, true});
            }
            const QString id = QString::number(nextId++);
            jobs.append(id);
            *reply = json(QJsonObject{{"id", id.toDouble()},
                                      {"tag", "submissions_update"},
                                      {"workflow_state", bulkState},
                                      {"url", m_peer.url(QStringLiteral("/api/v1/progress/") + id)}});
            return true;
        }
    }
    if (method == "GET" && parts.size() == 2 && parts.at(0) == QLatin1String("progress")) {
        ++progressReads;
        // Entries are taken off until one is left, which then repeats: "running", "503" answers
        // running once and 503 from then on. The job id in the path is not compared with jobs.
        const QString state = progressStates.isEmpty()     ? QStringLiteral("completed")
                              : progressStates.size() == 1 ? progressStates.first()
                                                           : progressStates.takeFirst();
        bool isStatus = false;
        const int status = state.toInt(&isStatus);
        if (isStatus) {
            *reply = json(QJsonObject{{"errors", QJsonArray{QJsonObject{{"message", "progress unavailable"}}}}});
            reply->status = status;
            return true;
        }
        *reply = json(QJsonObject{{"id", parts.at(1).toDouble()},
                                  {"tag", "submissions_update"},
                                  {"workflow_state", state},
                                  {"url", m_peer.url(path)}});
        // Added after serialising, since the prefixed body is no longer valid JSON; a client has
        // to strip it before parsing. Error replies above do not get it.
        if (whileOnePrefix)
            reply->body.prepend("while(1);");
        return true;
    }
    return false;
}
