/*
 * Checks an LMS reply against a static table of expected shapes before a connector reads it.
 * judgeReply looks up the row for the connector and reply kind, parses the body by the row's form,
 * then runs the field checks over the top members and the items. The first fault ends the check:
 * its details go to the log, while the caller gets a general text in m_failure and no items. A
 * reply is therefore accepted or refused as a whole.
 */
#include "services/lms/replyshapes.h"

#include "core/tmq7logging.h"
#include "services/lms/lmsshared.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <vector>

namespace tallomir::lms {

namespace {

// How a reply is written: XML (after the Blackboard block's base64), a JSON
// array, a JSON object, or the bare "OK" of a write. PagedArray: an array,
// or a page object that carries only its paging ("PagingInfo"), read as no
// items.
enum class Form { Xml, Array, PagedArray, Object, Ok };
// Id: a whole number, or text holding one. Key: a number or a text, whose
// use the reader judges.
enum class Type { Text, Number, Bool, Object, Array, Id, Key };
// Optional: checked only when there (a JSON null is not there). OneOf: at
// least one of an item's OneOf fields is there and not blank.
enum class Need { Optional, Present, NotBlank, OneOf };

// One rule for one value. For XML, xmlFieldsFault reads only path and need, since an attribute is
// text whatever type says.
struct Field
{
    const char *path; // JSON members joined by "."; an XML attribute
    Type type;
    Need need;
};

// One row of the table. The rows are filled by position, so a new member belongs at the end with a
// default, as studentsOnly has; put in between, it would shift the values of the rows.
struct Shape
{
    Connector connector;
    Reply reply;
    Form form;
    bool noContent;            // a 204 without a body passes, with no items
    std::vector<Field> top;    // members of a JSON object itself
    const char *itemArray;     // the object's member that holds the items; null: see JudgedReply
    std::vector<Field> item;   // fields of every item
    bool studentsOnly = false; // XML: only members whose userType (default "S") is "S" are read
};

// Used by the three plug-in course lists. Being Optional in an XML row, published is never tested.
const std::vector<Field> kPluginCourse{{"id", Type::Text, Need::NotBlank},
                                       {"name", Type::Text, Need::NotBlank},
                                       {"published", Type::Text, Need::Optional}};
// Moodle and Sakai members are keyed by emailid, so a missing id does not refuse the roster here.
const std::vector<Field> kToolStudent{{"emailid", Type::Text, Need::NotBlank},
                                      {"firstname", Type::Text, Need::OneOf},
                                      {"lastname", Type::Text, Need::OneOf},
                                      {"id", Type::Text, Need::Optional},
                                      {"clickerid", Type::Text, Need::Optional}};
// Blackboard members must carry id instead; emailid is not asked for.
const std::vector<Field> kBlockStudent{{"id", Type::Text, Need::NotBlank},
                                       {"firstname", Type::Text, Need::OneOf},
                                       {"lastname", Type::Text, Need::OneOf},
                                       {"clickerid", Type::Text, Need::Optional}};
// Serves both the assignment list and the reply to a column write, where the object itself is the
// one item. A null points_possible passes, but the text "10" refuses the reply.
const std::vector<Field> kCanvasAssignment{{"id", Type::Key, Need::NotBlank},
                                           {"name", Type::Text, Need::NotBlank},
                                           {"points_possible", Type::Number, Need::Optional},
                                           {"published", Type::Bool, Need::Optional}};
// Present is enough for Id, because isId already turns down blank text.
const std::vector<Field> kD2lGradeObject{
    {"Id", Type::Id, Need::Present}, {"Name", Type::Text, Need::NotBlank}, {"MaxPoints", Type::Number, Need::Optional}};

// Every reply the connectors read, with what their readers take of it.
const std::vector<Shape> &shapes()
{
    // Built on the first call and kept, so the pointers that shapeOf hands out stay valid while
    // the program runs.
    static const std::vector<Shape> table{
        // The plug-ins: a sign-in or upload reply is a document read for its
        // errors only; lists are the document element's child elements.
        {Connector::Moodle, Reply::SignIn, Form::Xml, true, {}, nullptr, {}},
        {Connector::Moodle, Reply::CourseList, Form::Xml, false, {}, nullptr, kPluginCourse},
        {Connector::Moodle, Reply::Roster, Form::Xml, true, {}, nullptr, kToolStudent, true},
        {Connector::Moodle, Reply::BulkPost, Form::Xml, true, {}, nullptr, {}},
        {Connector::Sakai, Reply::SignIn, Form::Xml, true, {}, nullptr, {}},
        {Connector::Sakai, Reply::CourseList, Form::Xml, false, {}, nullptr, kPluginCourse},
        {Connector::Sakai, Reply::Roster, Form::Xml, true, {}, nullptr, kToolStudent, true},
        {Connector::Sakai, Reply::BulkPost, Form::Xml, true, {}, nullptr, {}},
        {Connector::Blackboard, Reply::SignIn, Form::Xml, false, {}, nullptr, {}},
        {Connector::Blackboard, Reply::CourseList, Form::Xml, false, {}, nullptr, kPluginCourse},
        {Connector::Blackboard, Reply::Roster, Form::Xml, true, {}, nullptr, kBlockStudent, true},
        {Connector::Blackboard, Reply::BulkPost, Form::Xml, true, {}, nullptr, {}},

        {Connector::Canvas, Reply::SignIn, Form::Array, false, {}, nullptr, {}},
        {Connector::Canvas,
         Reply::CourseList,
         Form::Array,
         false,
         {},
         nullptr,
         {{"id", Type::Key, Need::NotBlank},
          {"name", Type::Text, Need::NotBlank},
          {"course_code", Type::Text, Need::Optional},
          {"enrollments", Type::Array, Need::Optional},
          {"sections", Type::Array, Need::Optional}}},
        {Connector::Canvas,
         Reply::Roster,
         Form::Array,
         false,
         {},
         nullptr,
         {{"role", Type::Text, Need::Present},
          {"user", Type::Object, Need::Present},
          {"user.id", Type::Key, Need::NotBlank},
          {"user.sortable_name", Type::Text, Need::Optional},
          {"user.sis_user_id", Type::Text, Need::Optional},
          {"user.sis_login_id", Type::Text, Need::Optional}}},
        {Connector::Canvas, Reply::Assignments, Form::Array, false, {}, nullptr, kCanvasAssignment},
        {Connector::Canvas, Reply::ColumnWrite, Form::Object, false, {}, nullptr, kCanvasAssignment},
        {Connector::Canvas,
         Reply::GradeList,
         Form::Array,
         false,
         {},
         nullptr,
         {{"assignment_id", Type::Key, Need::NotBlank},
          {"user_id", Type::Key, Need::NotBlank},
          {"score", Type::Number, Need::Optional}}},
        // The submission written; its members are not read.
        {Connector::Canvas, Reply::GradeWrite, Form::Object, true, {}, nullptr, {}},
        {Connector::Canvas,
         Reply::BulkPost,
         Form::Object,
         false,
         {},
         nullptr,
         {{"workflow_state", Type::Text, Need::Present},
          {"url", Type::Text, Need::Optional},
          {"tag", Type::Text, Need::Optional}}},

        {Connector::D2L,
         Reply::CourseList,
         Form::Object,
         false,
         {{"PagingInfo", Type::Object, Need::Present},
          {"PagingInfo.HasMoreItems", Type::Bool, Need::Optional},
          {"PagingInfo.Bookmark", Type::Text, Need::Optional}},
         "Items",
         {{"OrgUnit", Type::Object, Need::Present},
          {"OrgUnit.Id", Type::Id, Need::Present},
          {"OrgUnit.Name", Type::Text, Need::NotBlank},
          {"OrgUnit.Code", Type::Text, Need::Optional},
          {"OrgUnit.Type.Code", Type::Text, Need::Optional},
          {"Access.CanAccess", Type::Bool, Need::Optional},
          {"Access.IsActive", Type::Bool, Need::Optional}}},
        {Connector::D2L,
         Reply::SectionList,
         Form::Array,
         false,
         {},
         nullptr,
         {{"SectionId", Type::Id, Need::Present}, {"Name", Type::Text, Need::NotBlank}}},
        // The enrollments are user IDs, taken as they come.
        {Connector::D2L,
         Reply::Section,
         Form::Object,
         false,
         {{"Enrollments", Type::Array, Need::Present},
          {"PagingInfo", Type::Object, Need::Optional},
          {"PagingInfo.HasMoreItems", Type::Bool, Need::Optional},
          {"PagingInfo.Bookmark", Type::Text, Need::Optional}},
         nullptr,
         {}},
        {Connector::D2L,
         Reply::Roster,
         Form::PagedArray,
         false,
         {},
         nullptr,
         {{"Identifier", Type::Text, Need::NotBlank},
          {"DisplayName", Type::Text, Need::NotBlank},
          {"Username", Type::Text, Need::Optional}}},
        {Connector::D2L, Reply::Assignments, Form::Array, false, {}, nullptr, kD2lGradeObject},
        {Connector::D2L, Reply::ColumnWrite, Form::Object, false, {}, nullptr, kD2lGradeObject},
        {Connector::D2L,
         Reply::GradeList,
         Form::PagedArray,
         false,
         {},
         nullptr,
         {{"GradeObjectIdentifier", Type::Id, Need::Present}, {"PointsNumerator", Type::Number, Need::Optional}}},
        {Connector::D2L, Reply::GradeWrite, Form::Ok, true, {}, nullptr, {}},
    };
    return table;
}

// The first matching row wins, so a second row for the same pair would never be read. Null for a
// pair without a row, such as Sakai with GradeList.
const Shape *shapeOf(Connector connector, Reply reply)
{
    for (const Shape &shape : shapes()) {
        if (shape.connector == connector && shape.reply == reply)
            return &shape;
    }
    return nullptr;
}

// Walks the path name by name: "OrgUnit.Type.Code" goes from the item to OrgUnit, to Type, to
// Code. A step that meets no object ends in Undefined, so a missing or null parent makes its
// members missing too. A member whose own name holds a dot cannot be reached.
QJsonValue memberAt(const QJsonObject &object, const char *path)
{
    QJsonValue value(object);
    for (const QString &name : QString::fromLatin1(path).split(QLatin1Char('.'))) {
        if (!value.isObject())
            return QJsonValue(QJsonValue::Undefined);
        value = value.toObject().value(name);
    }
    return value;
}

// The numbers 30 and 30.0 pass and 30.5 does not; the text " 30 " passes, while "", "3a" and a
// number too large for a qlonglong fail. Other JSON types leave ok false.
bool isId(const QJsonValue &value)
{
    if (value.isDouble())
        return std::floor(value.toDouble()) == value.toDouble();
    bool ok = false;
    if (value.isString())
        value.toString().trimmed().toLongLong(&ok);
    return ok;
}

// Compares without converting: the text "5" is no Number and 1 is no Bool. Only Id and Key accept
// two JSON types.
bool hasType(const QJsonValue &value, Type type)
{
    switch (type) {
    case Type::Text:
        return value.isString();
    case Type::Number:
        return value.isDouble();
    case Type::Bool:
        return value.isBool();
    case Type::Object:
        return value.isObject();
    case Type::Array:
        return value.isArray();
    case Type::Id:
        return isId(value);
    case Type::Key:
        return value.isDouble() || value.isString();
    }
    // No enumerator gets here; a new Type without its own case would fail each field that uses it.
    return false;
}

// Why the object does not hold the fields; empty when it does.
QString jsonFieldsFault(const QJsonObject &object, const std::vector<Field> &fields)
{
    bool oneOfDeclared = false;
    bool oneOfFound = false;
    for (const Field &field : fields) {
        const QJsonValue value = memberAt(object, field.path);
        // A member that is absent comes back Undefined and an explicit null comes back Null; both
        // count as not there, so "score": null passes as Optional.
        const bool there = !value.isNull() && !value.isUndefined();
        if (!there) {
            if (field.need == Need::Present || field.need == Need::NotBlank)
                return QStringLiteral("%1 is missing").arg(QLatin1String(field.path));
            // A missing OneOf field is no fault alone, but it has to be noted: otherwise an item
            // lacking all of them would pass the test after the loop.
            oneOfDeclared = oneOfDeclared || field.need == Need::OneOf;
            continue;
        }
        // This holds for Optional fields too: once there, a value must have its type.
        if (!hasType(value, field.type))
            return QStringLiteral("%1 is of another type").arg(QLatin1String(field.path));
        // Only text can be blank, so a Key holding the number 0 passes NotBlank.
        const bool blank = value.isString() && value.toString().trimmed().isEmpty();
        if (field.need == Need::NotBlank && blank)
            return QStringLiteral("%1 is blank").arg(QLatin1String(field.path));
        if (field.need == Need::OneOf) {
            oneOfDeclared = true;
            oneOfFound = oneOfFound || !blank;
        }
    }
    return oneOfDeclared && !oneOfFound ? QStringLiteral("every name is blank") : QString();
}

// The counterpart of jsonFieldsFault for attributes. It acts on NotBlank and OneOf only, so an XML
// row that needs an attribute must say NotBlank; Present would go untested.
QString xmlFieldsFault(const QDomElement &element, const std::vector<Field> &fields)
{
    bool oneOfDeclared = false;
    bool oneOfFound = false;
    for (const Field &field : fields) {
        const QString name = QLatin1String(field.path);
        // attribute() gives empty text for an absent attribute, so this covers missing and blank
        // alike; hasAttribute tells them apart for the log.
        const bool blank = element.attribute(name).trimmed().isEmpty();
        if (field.need == Need::NotBlank && blank)
            return QStringLiteral("%1 is %2")
                .arg(name, element.hasAttribute(name) ? QStringLiteral("blank") : QStringLiteral("missing"));
        if (field.need == Need::OneOf) {
            oneOfDeclared = true;
            oneOfFound = oneOfFound || !blank;
        }
    }
    // A firstname of "" with a lastname of "Lee" passes; both blank or absent is a fault. A list
    // without OneOf fields passes here.
    return oneOfDeclared && !oneOfFound ? QStringLiteral("every name is blank") : QString();
}

// An absent userType and " s " both count as a student. An empty userType does not, because the
// default applies only when the attribute is absent.
bool readAsStudent(const QDomElement &element)
{
    return element.attribute(QStringLiteral("userType"), QStringLiteral("S")).trimmed().toUpper() == QLatin1String("S");
}

// The item faults as the error log keeps them: the reply's kind, the
// first item that fails and why.
void logFault(const Shape &shape, int index, const QString &why, const QString &body)
{
    // The reason and the body go into one arg call, so a "%5" within the reason is not taken for a
    // placeholder. Item numbers start at 0; -1 stands for the reply itself.
    const QString line = QStringLiteral("LMS reply of kind %1/%2 is not the answer asked for: item %3: %4: %5")
                             .arg(int(shape.connector))
                             .arg(int(shape.reply))
                             .arg(index)
                             .arg(why, loggedReplyBody(body));
    // The console line is cut to 400 characters; writeErrorLog gets the uncut one.
    qCWarning(tmq7Category).noquote() << line.left(400);
    writeErrorLog(QtWarningMsg, line);
}

} // namespace

// Lets a caller ask first, since judging a pair without a row fails and logs a critical message.
bool hasReplyShape(Connector connector, Reply reply)
{
    return shapeOf(connector, reply) != nullptr;
}

// Handles the empty 204, then Ok, then XML; each of these branches returns, so the rest deals with
// JSON only. The status counts just for the 204 test and the Ok form; elsewhere the body alone
// decides.
JudgedReply judgeReply(Connector connector, Reply reply, const QString &body, int status)
{
    JudgedReply judged;
    const Shape *shape = shapeOf(connector, reply);
    if (!shape) {
        qCCritical(tmq7Category) << "LMS reply without a declared shape:" << int(connector) << int(reply);
        judged.m_failure = noAnswerText();
        return judged;
    }
    // Has to come before the parsers, which would otherwise be given the empty body. A 204 that
    // carries text is read like other replies, and so is an empty 204 where noContent is false, as
    // for a course list.
    if (status == 204 && shape->noContent && body.trimmed().isEmpty())
        return judged;
    if (shape->form == Form::Ok) {
        const QString text = body.trimmed();
        // An empty body or "ok" in any case passes, but only with status 200; "OK" with a 201 goes
        // on to the failure below.
        if (status == 200 && (text.isEmpty() || text.compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0))
            return judged;
        // An error object still says what the LMS had against the write.
        const QString failure = jsonReplyFailure(body, JsonShape::Object);
        judged.m_failure = failure.isEmpty() ? noAnswerText() : failure;
        // Logged only when the body gave no reason of its own; otherwise that reason is what the
        // caller gets.
        if (failure.isEmpty())
            logFault(*shape, 0, QStringLiteral("no empty or OK body"), body);
        return judged;
    }
    if (shape->form == Form::Xml) {
        judged.m_failure = xmlReplyFailure(body, &judged.m_document);
        if (!judged.passed())
            return judged;
        const QDomElement root = judged.m_document.documentElement();
        int index = 0;
        // Only direct children of the root count as items. Where the row has no item fields, as
        // for a sign-in, they are collected unchecked.
        for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            // A member who is no student skips the check but is still appended below, so an
            // instructor without an emailid does not refuse the roster. A reader must not take
            // each element as checked.
            if (!shape->studentsOnly || readAsStudent(child)) {
                const QString fault = xmlFieldsFault(child, shape->item);
                if (!fault.isEmpty()) {
                    logFault(*shape, index, fault, body);
                    judged.m_failure = noAnswerText();
                    // Drops the elements that passed before the fault, so no part of a refused
                    // list can be used.
                    judged.m_elements.clear();
                    judged.m_document = QDomDocument();
                    return judged;
                }
            }
            judged.m_elements.append(child);
            // Counts the skipped members too, so the logged number is the child's position in the
            // reply.
            ++index;
        }
        return judged;
    }

    QJsonValue whole;
    // PagedArray asks for Any because an array and a page object can both be right; which one came
    // is sorted out below.
    const JsonShape top = shape->form == Form::Array    ? JsonShape::Array
                          : shape->form == Form::Object ? JsonShape::Object
                                                        : JsonShape::Any;
    judged.m_failure = jsonReplyFailure(body, top, QString(), &whole);
    if (!judged.passed())
        return judged;
    // Returns a copy of judged, so a call site can return it directly. m_json is set only at the
    // very end and stays unset on this path.
    const auto fail = [&](int index, const QString &why) {
        logFault(*shape, index, why, body);
        judged.m_failure = noAnswerText();
        judged.m_items = QJsonArray();
        return judged;
    };
    QJsonArray items;
    if (whole.isArray()) {
        items = whole.toArray();
    } else if (shape->form == Form::PagedArray) {
        // With PagingInfo there, items stays empty and the reply passes as a list of none; without
        // it, an unexpected object would look like an empty roster.
        if (!whole.toObject().value(QStringLiteral("PagingInfo")).isObject())
            return fail(-1, QStringLiteral("an object without PagingInfo where a list is read"));
    } else {
        const QJsonObject object = whole.toObject();
        const QString fault = jsonFieldsFault(object, shape->top);
        if (!fault.isEmpty())
            return fail(-1, fault);
        // The object becomes its own single item, so the item fields are checked on it: the reply
        // to a Canvas column write meets kCanvasAssignment this way.
        if (!shape->itemArray) {
            items.append(object);
        } else {
            const QJsonValue list = object.value(QLatin1String(shape->itemArray));
            // A missing list is Undefined and is refused here, while an empty one passes with no
            // items.
            if (!list.isArray())
                return fail(-1, QStringLiteral("%1 is no list").arg(QLatin1String(shape->itemArray)));
            items = list.toArray();
        }
    }
    // Rows without item fields skip this, so their items need not be objects.
    if (!shape->item.empty()) {
        for (int i = 0; i < items.size(); ++i) {
            if (!items.at(i).isObject())
                return fail(i, QStringLiteral("no object"));
            const QString fault = jsonFieldsFault(items.at(i).toObject(), shape->item);
            if (!fault.isEmpty())
                return fail(i, fault);
        }
    }
    // Reached only when no item failed. m_json keeps the whole reply because members such as
    // PagingInfo.Bookmark lie outside the items.
    judged.m_items = items;
    judged.m_json = whole;
    return judged;
}

} // namespace tallomir::lms
