#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>

// The shapes of the LMSs' replies, one table for every connector, and the
// judge that checks a reply against its shape before anything reads it.
namespace tallomir::lms {

enum class Connector { Moodle, Sakai, Blackboard, Canvas, D2L };
// What a request asks for, and so what its reply must be.
enum class Reply {
    SignIn,
    CourseList,
    SectionList,
    Section, // one section with its enrollments
    Roster,
    Assignments, // an assignment or grade-object list
    ColumnWrite, // an assignment or grade object created or changed
    GradeList,   // the grades the LMS holds
    GradeWrite,  // one grade written
    BulkPost,    // a grade document or a bulk grade job
};

// A reply that was judged; only judgeReply makes one, so a reader that takes
// it cannot be reached by a reply that skipped the judge. The items are what
// the shape declares: the document element's child elements of an XML
// reply, or the objects of a JSON list (a JSON object read whole is its one
// item). A failed reply holds no items.
class JudgedReply
{
public:
    bool passed() const { return m_failure.isEmpty(); }
    // Empty when passed; else what the user is told (the LMS's own message
    // where an error document carries one, else noAnswerText()).
    const QString &failure() const { return m_failure; }
    const QList<QDomElement> &elements() const { return m_elements; }
    const QJsonArray &items() const { return m_items; }
    // The whole JSON document.
    const QJsonValue &json() const { return m_json; }

private:
    JudgedReply() = default;
    friend JudgedReply judgeReply(Connector connector, Reply reply, const QString &body, int status);

    QString m_failure;
    QDomDocument m_document; // keeps the elements' nodes
    QList<QDomElement> m_elements;
    QJsonArray m_items;
    QJsonValue m_json;
};

// Judges the body of a request's successful reply (status 200 or 204) by the
// connector's declared shape for it: the LMS's error documents, pages, empty
// or cut bodies, a document of another kind (an array where an object is
// read, or the reverse), and an item without the fields its reader takes,
// with a blank key or name or a field of another type, all fail. An empty
// list passes with no items.
JudgedReply judgeReply(Connector connector, Reply reply, const QString &body, int status = 200);

// True when the table declares a shape for the connector's reply.
bool hasReplyShape(Connector connector, Reply reply);

} // namespace tallomir::lms
