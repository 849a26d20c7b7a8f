// Every connector against its LMS on the test peer, with one request answered
// 200 by a body that is not the LMS's answer to it: an error document, a
// page, nothing, or the LMS's own body cut short. The request fails, never
// as an empty list or a success, and no file of the working folder changes.
#include "bbplugin.h"
#include "canvasplugin.h"
#include "d2lfixture.h"
#include "gradetexts.h"
#include "lmstestsetup.h"
#include "model/rosterstudent.h"
#include "moodleplugin.h"
#include "sakaiplugin.h"
#include "services/lms/bbintegrator.h"
#include "services/lms/canvasintegrator.h"
#include "services/lms/d2lintegrator.h"
#include "services/lms/httpcommunication.h"
#include "services/lms/ilmsmessages.h"
#include "services/lms/lmsshared.h"
#include "services/lms/moodleintegrator.h"
#include "services/lms/sakaiintegrator.h"
#include "settings/credentialstore.h"
#include "testsupport.h"

#include <QDirIterator>
#include <QDomDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using tallomir::test::TempWorkFolder;
using Table = QMap<int, QStringList>;
using Rows = QList<QStringList>;

namespace {

// Moodle, Sakai and Blackboard answer in XML here, Canvas and D2L in JSON. isPlugin() draws that
// line, and the functions that build bodies depend on it.
enum class Lms { Moodle, Sakai, Blackboard, Canvas, D2L };
// Names a request by its purpose. For Canvas and D2L, Upload means the request that creates the
// grade column, which comes before the grade itself is written.
enum class Ask { SignIn, CourseList, SectionList, Roster, Assignments, GradeList, Upload };
// The ways a 200 can carry no answer. Cut keeps the first half of the LMS's own body, so its
// beginning still looks right.
enum class Body { ErrorDocument, Page, Empty, Cut };
// A well-formed reply that is not the answer asked for: the LMS's answer to
// another request, a JSON array where an object is read or the reverse, the
// LMS's own answer with its items' fields taken away, or with every field
// blank (XML) or of another type (JSON).
enum class Shape { OtherKind, Flipped, NoFields, BlankOrWrongType };

// The peer and the Canvas connector both take the token from here, so the sign-in itself succeeds
// and only the changed answer can fail.
const QString kToken = QStringLiteral("c4nv4s~T0ken");
const QString kLmsMessage = QStringLiteral("Course is hidden from students");
// Apart from being no LMS answer, this page is well-formed XML. An XML connector cannot turn it
// away on a parse error and has to look at what the document is.
const QByteArray kPage = "<!DOCTYPE html>\n<html><head><title>Gateway</title></head><body><p>The site is being "
                         "updated.</p></body></html>";

// Collects the roster errors the user would see, so that a test can require exactly one box with
// the expected text.
class RecordedMessages : public ILmsMessages
{
public:
    void showRosterDownloadError(const QString &text) override { shown.append(text); }
    QStringList shown;
};

// Every file under the working folder with its bytes, the logs aside.
QMap<QString, QByteArray> folderFiles(const QString &root)
{
    // QMap keeps its keys sorted, so two snapshots list the same files in the same order and the
    // key lists can be compared directly.
    QMap<QString, QByteArray> files;
    // Hidden files and subfolders are included, so a temporary file left beside a roster shows up
    // as a difference.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!it.fileInfo().fileName().startsWith(QLatin1String("errorlog")))
            files.insert(path, tallomir::test::readAll(path));
    }
    return files;
}

// The score sync's side of an upload, as the dialog drives it: asks again
// after every empty completion until the table is done or a row list, no
// scores or an error ends it.
struct UploadRun
{
    Table scores;
    Table sessions;
    QString course;
    // Row 0 holds the headings, so the first student is row 1. Nothing in this struct moves the
    // number on: the run depends on uploadGrades() advancing it, or an empty completion would ask
    // for the same row again.
    int row = 1;
    Rows rows;
    bool noScores = false;
    QStringList errors;
    // The flag the tests wait for. Each way a run can finish sets it, so a wait that times out
    // means that none of the signals came.
    bool ended = false;

    // Connects the three outcomes and then starts the upload. The handlers keep pointers to this
    // object and to the connector, so the object must stay where it is, not copied or destroyed,
    // until the run has ended.
    void run(LMSIntegrator &connector)
    {
        QObject::connect(&connector, &LMSIntegrator::on_completedGradesUpload, &connector,
                         [this, &connector](QList<QStringList> got) {
                             // Rows mean that something was refused, which ends the run even if
                             // students are left.
                             if (!got.isEmpty()) {
                                 rows = got;
                                 ended = true;
                             } else if (row > scores.size() - 1) {
                                 // With one student the table has two rows and its last index is
                                 // 1. Once the row number is 2, an empty completion means the
                                 // upload is done and succeeded.
                                 ended = true;
                             } else {
                                 connector.uploadGrades(tallomir::test::gradeTable(scores, sessions), course, row, 1,
                                                        false);
                             }
                         });
        // Kept apart from success: this signal also comes without rows, and the tests require that
        // a bad reply is not reported this way.
        QObject::connect(&connector, &LMSIntegrator::on_noScoresToUpload, &connector, [this] {
            noScores = true;
            ended = true;
        });
        QObject::connect(&connector, &LMSIntegrator::on_errReturnedGradesUpload, &connector,
                         [this](QNetworkReply::NetworkError, QString text) {
                             errors.append(text);
                             ended = true;
                         });
        // Called after the connections are made, so a signal sent from within this call is not
        // lost.
        connector.uploadGrades(tallomir::test::gradeTable(scores, sessions), course, row, 1, false);
    }
};

// Student s1 of course 7 with a score in one session, "Quiz".
UploadRun oneStudentUpload()
{
    // Returned by value before run() is called, so no handler is holding the object's address yet.
    UploadRun upload;
    upload.scores = {{0, {"Last Name", "First Name", "Student ID", "Remote ID", "1_Total"}},
                     {1, {"Adams", "Ann", "s1", "#0000000A", "5.00"}}};
    // The key 1 is what "1_Total" in the headings refers to. The name "Quiz" and the 10.00 points
    // are what the grade column in the LMS is matched against or created from.
    upload.sessions = {{1, {"10.00", "Quiz", "6.00", "4.00", "9/21/17"}}};
    upload.course = QStringLiteral("7");
    return upload;
}

// The working folder byte for byte as it was.
void compareFolder(const QString &root, const QMap<QString, QByteArray> &before)
{
    const QMap<QString, QByteArray> after = folderFiles(root);
    // Comparing the names first catches files that were added or removed. The loop then needs only
    // the earlier files, and a difference is reported with the path concerned.
    QCOMPARE(after.keys(), before.keys());
    for (auto it = before.constBegin(); it != before.constEnd(); ++it)
        QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
}

// Gives the first part of a data row's name, as in "Canvas roster, cut". The switch has no
// default, so a compiler can warn when a new LMS is left out, and the last return serves only
// values outside the enum.
const char *lmsName(Lms lms)
{
    switch (lms) {
    case Lms::Moodle:
        return "Moodle";
    case Lms::Sakai:
        return "Sakai";
    case Lms::Blackboard:
        return "Blackboard";
    case Lms::Canvas:
        return "Canvas";
    case Lms::D2L:
        return "Desire2Learn";
    }
    return "";
}

const char *askName(Ask ask)
{
    switch (ask) {
    case Ask::SignIn:
        return "sign-in";
    case Ask::CourseList:
        return "course list";
    case Ask::SectionList:
        return "section list";
    case Ask::Roster:
        return "roster";
    case Ask::Assignments:
        return "assignment list";
    case Ask::GradeList:
        return "grade list";
    case Ask::Upload:
        return "upload";
    }
    return "";
}

// Ends the row's name. Together with the LMS and the request it must be unique, or a failed row
// could not be told from another.
const char *bodyName(Body body)
{
    switch (body) {
    case Body::ErrorDocument:
        return "LMS error";
    case Body::Page:
        return "page";
    case Body::Empty:
        return "empty";
    case Body::Cut:
        return "cut";
    }
    return "";
}

// The requests each connector makes, by what they ask for.
QList<Ask> asks(Lms lms)
{
    // GradeList is left out for all of them, because it is asked only when the LMS already has a
    // matching column. The test that uses this list sets up none.
    switch (lms) {
    case Lms::Moodle:
    case Lms::Sakai:
    case Lms::Blackboard:
        return {Ask::SignIn, Ask::CourseList, Ask::Roster, Ask::Upload};
    case Lms::Canvas:
        return {Ask::SignIn, Ask::CourseList, Ask::Roster, Ask::Assignments, Ask::Upload};
    case Lms::D2L:
        // D2L has no sign-in entry. It has a section list instead, which the connector fetches as
        // part of its course list.
        return {Ask::CourseList, Ask::SectionList, Ask::Roster, Ask::Assignments, Ask::Upload};
    }
    return {};
}

// The method and peer path of a request.
QPair<QByteArray, QByteArray> target(Lms lms, Ask ask)
{
    // The result must match the request the connector really sends. If it did not, the changed
    // answer would not be used, which the tests notice through a flag or a saved body.
    switch (lms) {
    case Lms::Moodle: {
        const QByteArray base = "/moodle/blocks/tallomir/rest.php/";
        // The last branch stands for the upload, since a plug-in is asked only for the four
        // requests named in asks().
        const QByteArray path = ask == Ask::SignIn       ? "authenticate"
                                : ask == Ask::CourseList ? "courses"
                                : ask == Ask::Roster     ? "students/7"
                                                         : "gradebook/7";
        return {"POST", base + path};
    }
    case Lms::Sakai: {
        const QString path = ask == Ask::SignIn       ? QStringLiteral("authenticate")
                             : ask == Ask::CourseList ? QStringLiteral("courses")
                             : ask == Ask::Roster     ? QStringLiteral("students/7")
                                                      : QStringLiteral("gradebook/7");
        return {"POST", SakaiPlugin::path(path).toUtf8()};
    }
    case Lms::Blackboard: {
        const QString page = ask == Ask::SignIn       ? QStringLiteral("getVerifyUser.jsp")
                             : ask == Ask::CourseList ? QStringLiteral("getCourses.jsp")
                             : ask == Ask::Roster     ? QStringLiteral("getRoster.jsp")
                                                      : QStringLiteral("putGrades.jsp");
        return {"POST", BbPlugin::pagePath(page).toUtf8()};
    }
    case Lms::Canvas:
        switch (ask) {
        case Ask::Roster:
            return {"GET", "/api/v1/courses/7/enrollments"};
        case Ask::Assignments:
            return {"GET", "/api/v1/courses/7/assignments"};
        case Ask::GradeList:
            return {"GET", "/api/v1/courses/7/students/submissions"};
        case Ask::Upload:
            // The same path as the assignment list, told apart by the method: GET reads the
            // columns and POST creates one.
            return {"POST", "/api/v1/courses/7/assignments"};
        default:
            // Sign-in and course list share this request, so for Canvas the sign-in rows change
            // the answer to a course query.
            return {"GET", "/api/v1/courses"};
        }
    case Lms::D2L:
        switch (ask) {
        case Ask::SectionList:
            return {"GET", "/d2l/api/lp/1.4/7/sections/"};
        case Ask::Roster:
            return {"GET", "/d2l/api/le/1.4/7/classlist/"};
        case Ask::Assignments:
            return {"GET", "/d2l/api/le/1.4/7/grades/"};
        case Ask::GradeList:
            // The grade list is read for one student here, and s1 is the only one in the uploaded
            // table.
            return {"GET", "/d2l/api/le/1.4/7/grades/values/s1/"};
        case Ask::Upload:
            return {"POST", "/d2l/api/le/1.4/7/grades/"};
        default:
            // The 1.4 in these paths is the version that connector() forces in the settings. The
            // two have to be changed together.
            return {"GET", "/d2l/api/lp/1.4/enrollments/myenrollments/"};
        }
    }
    return {};
}

// The LMS's error document as each one writes it, in the 200 of any request.
QByteArray errorDocument(Lms lms)
{
    // Each body is valid in its LMS's own format, so a connector can fail only by recognizing the
    // error and not by failing to parse.
    switch (lms) {
    case Lms::Moodle:
    case Lms::Sakai:
        return "<error><message>" + kLmsMessage.toUtf8() + "</message></error>";
    case Lms::Blackboard:
        // Blackboard sends a code and not a sentence. The connector turns it into its own text,
        // which expectedMessage() gives for the comparison. The body is encoded because this
        // block's answers travel as base64.
        return BbPlugin::encode(QStringLiteral("<error><code>UnrecognizedCourseId</code></error>")).toLatin1();
    case Lms::Canvas:
        return "{\"errors\":[{\"message\":\"" + kLmsMessage.toUtf8() + "\"}]}";
    case Lms::D2L:
        // The member names have capitals here, unlike the lower-case "errors" and "message" of
        // Canvas.
        return "{\"Errors\":[{\"Message\":\"" + kLmsMessage.toUtf8() + "\"}]}";
    }
    return {};
}

const char *shapeName(Shape shape)
{
    switch (shape) {
    case Shape::OtherKind:
        return "another kind of answer";
    case Shape::Flipped:
        return "array for object or the reverse";
    case Shape::NoFields:
        return "items without the fields read";
    case Shape::BlankOrWrongType:
        return "fields blank or of another type";
    }
    return "";
}

bool isPlugin(Lms lms)
{
    // Written as an exclusion, so an LMS added to the enum counts as an XML plug-in until it is
    // named here.
    return lms != Lms::Canvas && lms != Lms::D2L;
}

// The requests whose replies have items to read, by what they ask for.
QList<Ask> readingAsks(Lms lms)
{
    // Sign-in is left out, as are the uploads of the XML plug-ins. For Canvas and D2L the upload
    // is included, because the answer to a create is an item whose fields are read.
    switch (lms) {
    case Lms::Moodle:
    case Lms::Sakai:
    case Lms::Blackboard:
        return {Ask::CourseList, Ask::Roster};
    case Lms::Canvas:
        return {Ask::CourseList, Ask::Roster, Ask::Assignments, Ask::GradeList, Ask::Upload};
    case Lms::D2L:
        return {Ask::CourseList, Ask::SectionList, Ask::Roster, Ask::Assignments, Ask::GradeList, Ask::Upload};
    }
    return {};
}

// The LMS's answer to another of its requests, well formed.
QByteArray otherKind(Lms lms, Ask ask)
{
    const QByteArray courses = "<courses><course id=\"7\" name=\"Biology\"/></courses>";
    const QByteArray students = "<students><student userType=\"S\" firstname=\"Ann\" lastname=\"Adams\" "
                                "emailid=\"s1\" id=\"11\"/></students>";
    switch (lms) {
    case Lms::Moodle:
    case Lms::Sakai:
        // A roster request gets the course list, and the other requests get the student list, so
        // the document is complete but its root is the wrong one.
        return ask == Ask::Roster ? courses : students;
    case Lms::Blackboard:
        // The block marks its course list; a list of courses without the mark is no answer of it.
        return BbPlugin::encode(ask == Ask::Roster ? QStringLiteral("<coursemembership><course id=\"7\" "
                                                                    "name=\"Biology\"/></coursemembership>")
                                                   : QString::fromUtf8(courses))
            .toLatin1();
    case Lms::Canvas:
        switch (ask) {
        case Ask::CourseList:
            return "[{\"role\":\"StudentEnrollment\",\"user\":{\"id\":11,\"sortable_name\":\"Adams, Ann\"}}]";
        case Ask::Roster:
            return "[{\"id\":7,\"name\":\"Biology\",\"course_code\":\"BIO\"}]";
        case Ask::Assignments:
            // A grade where a column is expected: it has an assignment_id but neither id nor name.
            // The grade list gets the reverse, a column without a user.
            return "[{\"assignment_id\":5001,\"user_id\":11,\"score\":3}]";
        case Ask::GradeList:
            return "[{\"id\":5001,\"name\":\"Quiz\",\"points_possible\":10}]";
        default:
            // The create is answered with a job object that has no id for a new assignment, so
            // there is nothing to write a grade to.
            return "{\"workflow_state\":\"queued\",\"url\":\"/api/v1/progress/1\"}";
        }
    case Lms::D2L:
        switch (ask) {
        case Ask::SectionList:
            return "[{\"Identifier\":\"11\",\"Username\":\"s1\",\"DisplayName\":\"Ann Adams\"}]";
        case Ask::Roster:
            return "[{\"SectionId\":70,\"Name\":\"Morning\"}]";
        case Ask::Assignments:
            return "[{\"GradeObjectIdentifier\":\"1\",\"PointsNumerator\":3}]";
        case Ask::GradeList:
            return "[{\"Id\":1,\"Name\":\"Quiz\",\"MaxPoints\":10}]";
        default:
            return "{\"Enrollments\":[11]}";
        }
    }
    return {};
}

// Every member of an object of another JSON type.
QJsonObject retyped(const QJsonObject &object)
{
    // Keeps each member's name and changes only its type, so a reader that merely checks that a
    // member exists would be misled. For example, {"id":7,"name":"Biology"} becomes
    // {"id":true,"name":5}.
    QJsonObject changed;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const QJsonValue v = it.value();
        // Texts become a number, numbers a boolean and booleans a text. Objects, arrays and null
        // fall to the last branch, so a nested "user" object becomes "x".
        changed.insert(it.key(), v.isString()   ? QJsonValue(5)
                                 : v.isDouble() ? QJsonValue(true)
                                 : v.isBool()   ? QJsonValue(QStringLiteral("yes"))
                                                : QJsonValue(QStringLiteral("x")));
    }
    return changed;
}

// The LMS's own answer with its items changed: the document element's
// children, the array's objects, the "Items" of a page object, or the
// object itself.
QByteArray changedItems(Lms lms, const QByteArray &body, Shape shape)
{
    // Changes the items and leaves what surrounds them, such as the root element or the paging
    // data. The connector therefore recognizes the kind of answer and has to notice that the items
    // themselves cannot be read.
    if (isPlugin(lms)) {
        const bool block = lms == Lms::Blackboard;
        QDomDocument document;
        // A body that is not XML is handed back unchanged. Blackboard's is decoded first and
        // encoded again at the end.
        if (!document.setContent(block ? BbPlugin::decode(QString::fromLatin1(body)) : QString::fromUtf8(body)))
            return body;
        for (QDomElement item = document.documentElement().firstChildElement(); !item.isNull();
             item = item.nextSiblingElement()) {
            const QDomNamedNodeMap attributes = item.attributes();
            // The names are collected before anything is removed, because the attribute map
            // follows the element. Removing by index while counting up would skip entries.
            QStringList names;
            for (int i = 0; i < attributes.count(); ++i)
                names.append(attributes.item(i).nodeName());
            for (const QString &name : names) {
                // A member that is no student is not read at all.
                if (shape == Shape::NoFields || name != QLatin1String("userType"))
                    item.removeAttribute(name);
                // A single blank and not an empty text, so a check for emptiness alone does not
                // catch it. The value has to be trimmed first.
                if (shape == Shape::BlankOrWrongType && name != QLatin1String("userType"))
                    item.setAttribute(name, QStringLiteral(" "));
            }
            // Leaves the item with an attribute that nobody reads, so it is a present but
            // meaningless item and not an empty element.
            if (shape == Shape::NoFields)
                item.setAttribute(QStringLiteral("note"), QStringLiteral("x"));
        }
        // An indent of -1 adds no white space, so the body differs from the LMS's own only in the
        // changed attributes.
        const QString text = document.toString(-1);
        return block ? BbPlugin::encode(text).toLatin1() : text.toUtf8();
    }
    // Without its fields, an item becomes {"note":"x"}: still an object, so checking the type of
    // the array's elements is not enough.
    const auto change = [shape](const QJsonValue &item) {
        return shape == Shape::NoFields ? QJsonObject{{"note", "x"}} : retyped(item.toObject());
    };
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (document.isArray()) {
        QJsonArray items;
        for (const QJsonValue &item : document.array())
            items.append(change(item));
        return QJsonDocument(items).toJson(QJsonDocument::Compact);
    }
    QJsonObject object = document.object();
    // An object without "Items" is a single item, as in the answer to a create, and is changed as
    // a whole. With "Items", the page keeps its other members and only the list is rewritten.
    if (!object.contains(QStringLiteral("Items")))
        return QJsonDocument(change(object)).toJson(QJsonDocument::Compact);
    QJsonArray items;
    for (const QJsonValue &item : object.value(QStringLiteral("Items")).toArray())
        items.append(change(item));
    object.insert(QStringLiteral("Items"), items);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// An array where an object is read (its first object) or the reverse.
QByteArray flipped(const QByteArray &body)
{
    // An array gives its first object, or {} when it is empty, and an object is put into an array
    // of one. So [{"id":7}] becomes {"id":7}, and the other way round. The fields stay right and
    // only the outer type is wrong.
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (document.isArray())
        return QJsonDocument(document.array().isEmpty() ? QJsonObject() : document.array().first().toObject())
            .toJson(QJsonDocument::Compact);
    return QJsonDocument(QJsonArray{document.object()}).toJson(QJsonDocument::Compact);
}

QString expectedMessage(Lms lms)
{
    // The text that the connector makes from the code in errorDocument(). For the others, the
    // LMS's own message has to reach the user.
    if (lms == Lms::Blackboard)
        return QStringLiteral("The Blackboard course id was not recognized. Please check your course exists in "
                              "blackboard and try again");
    return kLmsMessage;
}

} // namespace

// Needed to put these enums into test columns. The macro has to stand at global scope, so it comes
// after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Lms)
Q_DECLARE_METATYPE(Ask)
Q_DECLARE_METATYPE(Body)
Q_DECLARE_METATYPE(Shape)

class TstLmsReplies : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void unreadReplyFailsTheRequest_data();
    void unreadReplyFailsTheRequest();
    void wrongShapeFailsTheRequest_data();
    void wrongShapeFailsTheRequest();
    void gradeWriteIsJudged_data();
    void gradeWriteIsJudged();
    void blockAnswerWithWhiteSpace_data();
    void blockAnswerWithWhiteSpace();

private:
    void serveLms(Lms lms);
    void writeEarlierRosters();
    // Makes the request and gives what the user is told of its failure.
    void askFailing(Lms lms, Ask ask, LMSIntegrator &made, QString *failure);
    std::unique_ptr<LMSIntegrator> connector(Lms lms);

    // The plug-ins work on this peer, some holding a reference from their constructor. cleanup()
    // therefore removes them before it.
    std::unique_ptr<LmsPeer> m_peer;
    std::unique_ptr<TempWorkFolder> m_work;
    // At most one of the five plug-ins exists in a test, the one serveLms() made. The others stay
    // null, and the checks on stored grades use that to tell which LMS is being served.
    std::unique_ptr<MoodlePlugin> m_moodle;
    std::unique_ptr<SakaiPlugin> m_sakai;
    std::unique_ptr<BbPlugin> m_bb;
    std::unique_ptr<CanvasPlugin> m_canvas;
    std::unique_ptr<D2lPlugin> m_d2l;
    // Connectors keep a pointer to this object. init() assigns a fresh value to it, which clears
    // what was recorded but leaves the address as it was.
    d2ltest::RecordingGradebook m_gradebook;
    RecordedMessages m_messages;
    tallomir::MemoryCredentialStore m_store;
    QString m_course;
};

void TstLmsReplies::initTestCase()
{
    // QSignalSpy and queued connections handle signal arguments by their registered type, and the
    // upload error signal carries this one.
    qRegisterMetaType<QNetworkReply::NetworkError>();
    // Half of the ten seconds the tests wait. A request that hangs then fails by itself and is
    // reported, before the wait gives up without a reason.
    HttpCommunication::setTransferTimeoutMs(5000);
    tallomir::setCredentialStore(&m_store);
}

void TstLmsReplies::init()
{
    // Comes first, because the course folder and the settings written further down go into this
    // folder.
    m_work = std::make_unique<TempWorkFolder>();
    m_course = m_work->makeCourse(QStringLiteral("Bio"));
    m_gradebook = d2ltest::RecordingGradebook();
    m_peer = std::make_unique<LmsPeer>(LmsPeer::Scheme::Https);
    QVERIFY(m_peer->start());
    // The peer speaks HTTPS, so it has to be trusted before a connector can reach it. Otherwise
    // each request would fail at the connection, for a reason these tests are not about.
    QVERIFY(trustPeer(*m_peer));
    QVERIFY(d2ltest::writeGlobal(*m_peer));
    QVERIFY(d2ltest::writeConfig());
}

void TstLmsReplies::cleanup()
{
    // This object lives as long as the test class, so its texts are dropped here and not by being
    // destroyed.
    m_messages.shown.clear();
    m_moodle.reset();
    m_sakai.reset();
    m_bb.reset();
    m_canvas.reset();
    m_d2l.reset();
    m_peer.reset();
    m_work.reset();
}

// One course "7" with one student, whose score table uploads one column.
void TstLmsReplies::serveLms(Lms lms)
{
    // Has to run before connector(), which reads the login and address from the plug-in made here.
    // The data is the same for each LMS: course 7, "Biology", with the student Ann Adams, s1.
    switch (lms) {
    case Lms::Moodle:
        m_moodle = std::make_unique<MoodlePlugin>(*m_peer);
        m_moodle->courseList = "<courses><course id=\"7\" name=\"Biology\"/></courses>";
        m_moodle->rosters.insert(QStringLiteral("7"), "<students><student userType=\"S\" firstname=\"Ann\" "
                                                      "lastname=\"Adams\" emailid=\"s1\" id=\"11\"/></students>");
        break;
    case Lms::Sakai:
        m_sakai = std::make_unique<SakaiPlugin>();
        m_sakai->install(*m_peer);
        m_sakai->courses = {{QStringLiteral("7"), QStringLiteral("Biology"), QString()}};
        m_sakai->rosters.insert(QStringLiteral("7"), {{QStringLiteral("s1"), QStringLiteral("11"),
                                                       QStringLiteral("Ann"), QStringLiteral("Adams"), QString()}});
        break;
    case Lms::Blackboard:
        m_bb = std::make_unique<BbPlugin>();
        m_bb->install(*m_peer);
        m_bb->courses = {{QStringLiteral("7"), QStringLiteral("Biology"), QString()}};
        m_bb->rosters.insert(QStringLiteral("7"),
                             {{QStringLiteral("s1"), QStringLiteral("Ann"), QStringLiteral("Adams"), QString()}});
        break;
    case Lms::Canvas:
        m_canvas = std::make_unique<CanvasPlugin>(*m_peer, kToken);
        // The course id is a number here but "7" in the tables and paths, so the connector has to
        // accept a JSON number as an id.
        m_canvas->courses = QJsonArray{QJsonObject{{"id", 7}, {"course_code", "BIO"}, {"name", "Biology"}}};
        m_canvas->courseEnrollments.insert(
            QStringLiteral("7"),
            QJsonArray{QJsonObject{{"role", "StudentEnrollment"},
                                   {"user", QJsonObject{{"id", 11}, {"sortable_name", "Adams, Ann"}}}}});
        break;
    case Lms::D2L: {
        m_d2l = std::make_unique<D2lPlugin>(*m_peer, d2ltest::kAppId, d2ltest::kAppKey, d2ltest::kUserId,
                                            d2ltest::kUserKey);
        // Access and type are filled in so that the course counts as an open course offering. The
        // section list test relies on it being listed.
        const QJsonObject course{{"Access", QJsonObject{{"CanAccess", true}, {"IsActive", true}}},
                                 {"OrgUnit", QJsonObject{{"Id", 7},
                                                         {"Code", "BIO"},
                                                         {"Name", "Biology"},
                                                         {"Type", QJsonObject{{"Code", "Course Offering"}}}}}};
        // HasMoreItems is false, so one page is the whole list and the connector has no reason to
        // ask for a second one that would not be changed.
        const QJsonObject page{{"PagingInfo", QJsonObject{{"Bookmark", ""}, {"HasMoreItems", false}}},
                               {"Items", QJsonArray{course}}};
        m_d2l->setPages("/d2l/api/lp/1.4/enrollments/myenrollments/",
                        {QJsonDocument(page).toJson(QJsonDocument::Compact)});
        m_d2l->setPages("/d2l/api/lp/1.4/7/sections/", {"[{\"SectionId\":70,\"Name\":\"Morning\"}]"});
        m_d2l->setPages("/d2l/api/le/1.4/7/classlist/",
                        {"[{\"Identifier\":\"11\",\"Username\":\"s1\",\"DisplayName\":\"Ann Adams\"}]"});
        break;
    }
    }
}

std::unique_ptr<LMSIntegrator> TstLmsReplies::connector(Lms lms)
{
    // Stays null for a value outside the enum, as it does when the D2L settings cannot be written.
    // Callers check the pointer before using it.
    std::unique_ptr<LMSIntegrator> made;
    switch (lms) {
    case Lms::Moodle:
        made = std::make_unique<MoodleIntegrator>(&m_gradebook, AdminWizardConfig(), 0u);
        // The login is copied from the plug-in, so the peer accepts it and a failure can come only
        // from the changed answer.
        made->m_lmsUrl = m_moodle->lmsUrl();
        made->m_userName = m_moodle->login;
        made->m_password = m_moodle->password;
        break;
    case Lms::Sakai:
        made = std::make_unique<SakaiIntegrator>(&m_gradebook, AdminWizardConfig(), 0u);
        made->m_lmsUrl = m_peer->url(QStringLiteral("/"));
        made->m_userName = m_sakai->userName;
        made->m_password = m_sakai->password;
        break;
    case Lms::Blackboard:
        made = std::make_unique<BBIntegrator>(&m_gradebook, AdminWizardConfig(), 0u);
        made->m_lmsUrl = m_peer->url(QStringLiteral("/"));
        made->m_userName = m_bb->userName;
        made->m_password = m_bb->password;
        break;
    case Lms::Canvas:
        made = std::make_unique<CanvasIntegrator>(&m_gradebook, AdminWizardConfig(), 0u);
        made->m_lmsUrl = m_peer->url(QStringLiteral("/"));
        made->m_accessToken = kToken;
        break;
    case Lms::D2L: {
        // Written before wizardRecord() is called and before the connector exists. This also puts
        // a file into the working folder, which is why the tests take their snapshot after calling
        // connector().
        if (!d2ltest::writeWizard("D2LForceAPIVersion=\"1.4\""))
            return nullptr;
        AdminWizardConfig record = d2ltest::wizardRecord();
        record.D2L_Userid = d2ltest::kUserId;
        record.D2L_Userkey = d2ltest::kUserKey;
        made = std::make_unique<D2LIntegrator>(&m_gradebook, record, 0u);
        made->m_lmsUrl = m_peer->url(QStringLiteral("/"));
        // The user's id and key are set on the connector as well as in the record it was built
        // from.
        made->m_d2lUserId = d2ltest::kUserId;
        made->m_d2lUserKey = d2ltest::kUserKey;
        break;
    }
    }
    return made;
}

// Puts a roster in place under five file names, whichever LMS is tested. A failed download that
// emptied or replaced its file then shows as changed bytes, which an absent file could not show.
void TstLmsReplies::writeEarlierRosters()
{
    QVERIFY(tallomir::test::writeAll(m_course + QStringLiteral("/MoodleRoster.txt"), "earlier roster\n"));
    QVERIFY(tallomir::test::writeAll(m_course + QStringLiteral("/sakaigradebook.csv"), "earlier roster\n"));
    QVERIFY(tallomir::test::writeAll(m_course + QStringLiteral("/gb_export.csv"), "earlier roster\n"));
    QVERIFY(tallomir::test::writeAll(m_course + QStringLiteral("/roster_canvas.csv"), "earlier roster\n"));
    QVERIFY(tallomir::test::writeAll(m_course + QStringLiteral("/gradesexport.csv"), "earlier roster\n"));
}

// A failed check leaves only this function and not the test that called it. Callers must look at
// QTest::currentTestFailed() before they use the text in failure.
void TstLmsReplies::askFailing(Lms lms, Ask ask, LMSIntegrator &made, QString *failure)
{
    // An earlier request's messages would break the comparison that expects exactly one.
    m_messages.shown.clear();
    made.setMessages(&m_messages);
    switch (ask) {
    case Ask::SignIn:
        *failure = made.verifyCredentials();
        break;
    case Ask::CourseList: {
        // An empty list alone could also mean a user without courses. The failure text, fetched
        // right after, is what tells the two apart.
        const QMap<QString, QString> courses = made.downloadCourseList();
        QVERIFY(courses.isEmpty());
        *failure = made.courseListFailure();
        break;
    }
    case Ask::SectionList: {
        const QMap<QString, QString> courses = made.downloadCourseList();
        // Losing the sections does not fail the course list: the failure text is empty, the course
        // is there, and the notice carries the warning.
        QCOMPARE(made.courseListFailure(), QString());
        // The course is listed, without its sections, and that is said.
        QCOMPARE(courses.keys(), QStringList{QStringLiteral("7")});
        QCOMPARE(made.courseListNotice(), D2LIntegrator::sectionsUnreadText());
        *failure = made.courseListNotice();
        break;
    }
    case Ask::Roster: {
        // Set up before the request, so a completion that comes early is still counted.
        QSignalSpy completed(&made, &LMSIntegrator::on_processRosterCompleted);
        const bool plugin = isPlugin(lms);
        // The plug-ins' rosters come in the background, as the dialog asks them.
        const QString result = made.downloadCourseRoster(m_course, QStringLiteral("7"), !plugin);
        if (plugin) {
            // The background download gives its result through the signal. It must come exactly
            // once, also on failure, or the dialog would go on waiting.
            QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 1, 10000);
            // One box, with the same text that rosterFailure() gives, so the user is not told
            // twice or told something else.
            QCOMPARE(m_messages.shown, QStringList{made.rosterFailure()});
            *failure = made.rosterFailure();
        } else {
            *failure = result;
        }
        // An answer that could not be read must not look like a course without students, nor like
        // one without a roster.
        QVERIFY(*failure != LMSIntegrator::noStudentsText());
        QVERIFY(*failure != QStringLiteral("No roster found"));
        break;
    }
    case Ask::Assignments:
    case Ask::GradeList:
    case Ask::Upload: {
        // What the LMS held before: only the create that was answered wrong is written.
        const int assignments = m_canvas ? m_canvas->assignments.size() : 0;
        // Counted before the upload, because some tests have put a column and a grade there
        // already. The checks compare the growth and not a fixed number.
        const int gradeObjects = m_d2l ? m_d2l->gradeObjects(QStringLiteral("7")).size() : 0;
        const int gradeValues = m_d2l ? m_d2l->gradeValues(QStringLiteral("7")).size() : 0;
        // The changed answer hides from the connector that the peer has carried out the create, so
        // one column exists after an Upload request. After a list that could not be read, nothing
        // may be created.
        const int written = ask == Ask::Upload ? 1 : 0;
        // Gives s1 its LMS id, so the upload is not held up by a student the LMS does not know.
        tallomir::gradebook::studentIdToLmsId() = {{QStringLiteral("s1"), QStringLiteral("11")}};
        UploadRun upload = oneStudentUpload();
        upload.run(made);
        QTRY_VERIFY_WITH_TIMEOUT(upload.ended, 10000);
        // The connection worked and the status was 200, so the failure has to come as a row and
        // not through the network error signal.
        QCOMPARE(upload.errors, QStringList());
        QVERIFY(!upload.noScores);
        QCOMPARE(upload.rows.size(), 1);
        // The issue column starts with the prefix for server errors, which separates this from a
        // row about a single student.
        QVERIFY2(upload.rows.at(0).value(1).startsWith(tallomir::lms::serverErrorPrefix()),
                 qPrintable(upload.rows.at(0).value(1)));
        *failure = upload.rows.at(0).value(1);
        // Nothing is written after an unread list; an unread create stops before the grades.
        if (m_canvas) {
            // Even when the column was created, no grade may follow, since the connector could not
            // read the new column's id.
            QCOMPARE(m_canvas->grades.size(), 0);
            QCOMPARE(m_canvas->assignments.size(), assignments + written);
        }
        if (m_d2l) {
            QCOMPARE(m_d2l->gradeValues(QStringLiteral("7")).size(), gradeValues);
            QCOMPARE(m_d2l->gradeObjects(QStringLiteral("7")).size(), gradeObjects + written);
            // The peer's own list of writes holds at most the create. This also catches a write
            // that leaves the stored values as they were.
            QCOMPARE(m_d2l->writes.size(), written);
        }
        break;
    }
    }
}

// Combines each LMS with its own requests and the four bodies. The five lists hold 4 + 4 + 4 + 5 +
// 5 = 22 requests, which makes 88 rows.
void TstLmsReplies::unreadReplyFailsTheRequest_data()
{
    QTest::addColumn<Lms>("lms");
    QTest::addColumn<Ask>("ask");
    QTest::addColumn<Body>("body");
    for (Lms lms : {Lms::Moodle, Lms::Sakai, Lms::Blackboard, Lms::Canvas, Lms::D2L}) {
        for (Ask ask : asks(lms)) {
            for (Body body : {Body::ErrorDocument, Body::Page, Body::Empty, Body::Cut})
                QTest::addRow("%s %s, %s", lmsName(lms), askName(ask), bodyName(body)) << lms << ask << body;
        }
    }
}

void TstLmsReplies::unreadReplyFailsTheRequest()
{
    QFETCH(Lms, lms);
    QFETCH(Ask, ask);
    QFETCH(Body, body);
    // Comes before target() is used and before connector(), since both the answer to be changed
    // and the login belong to the plug-in made here.
    serveLms(lms);
    writeEarlierRosters();

    const auto [method, path] = target(lms, ask);
    // Shows at the end that the request was really made. Without it, a connector that failed
    // earlier for another reason would pass.
    bool changed = false;
    m_peer->changeNextAnswer(method, path, [&](LmsPeer::Reply *reply) {
        changed = true;
        // A status of 200 with the reason phrase cleared leaves the body as the only sign that
        // something is wrong.
        reply->status = 200;
        reply->reason.clear();
        switch (body) {
        case Body::ErrorDocument:
            reply->body = errorDocument(lms);
            break;
        case Body::Page:
            reply->body = kPage;
            break;
        case Body::Empty:
            reply->body.clear();
            break;
        case Body::Cut:
            // Half of the body the peer would have sent. A reply of 80 bytes keeps its first 40,
            // so XML and JSON both lose their closing part.
            reply->body.truncate(reply->body.size() / 2);
            break;
        }
    });
    auto made = connector(lms);
    QVERIFY(made);
    // Taken after connector(), which writes a settings file for D2L, and before the request, so
    // each difference found later comes from the request.
    const QMap<QString, QByteArray> before = folderFiles(m_work->path());

    // What the user is told of the failure.
    QString failure;
    askFailing(lms, ask, *made, &failure);
    // The helper may have stopped before it set the text. Going on would add a second, misleading
    // message to the real one.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(changed);
    QVERIFY2(!failure.trimmed().isEmpty(), "the request read as a success");
    // Bounds what the user is shown, so a connector cannot paste a reply of any length into its
    // message.
    QVERIFY2(failure.size() < 2100, qPrintable(failure));
    // The section list is left out because its notice is a fixed text that does not repeat what
    // the LMS said.
    if (body == Body::ErrorDocument && ask != Ask::SectionList)
        QVERIFY2(failure.contains(expectedMessage(lms)), qPrintable(failure));
    compareFolder(m_work->path(), before);
}

// The three plug-ins give 2 requests in 3 shapes each, 18 rows. Canvas adds 5 x 4 = 20 and D2L 6 x
// 4 = 24, so there are 62 in all.
void TstLmsReplies::wrongShapeFailsTheRequest_data()
{
    QTest::addColumn<Lms>("lms");
    QTest::addColumn<Ask>("ask");
    QTest::addColumn<Shape>("shape");
    for (Lms lms : {Lms::Moodle, Lms::Sakai, Lms::Blackboard, Lms::Canvas, Lms::D2L}) {
        for (Ask ask : readingAsks(lms)) {
            for (Shape shape : {Shape::OtherKind, Shape::Flipped, Shape::NoFields, Shape::BlankOrWrongType}) {
                // Arrays and objects are JSON terms, so this shape has no counterpart in the XML
                // answers.
                if (shape == Shape::Flipped && isPlugin(lms))
                    continue;
                QTest::addRow("%s %s, %s", lmsName(lms), askName(ask), shapeName(shape)) << lms << ask << shape;
            }
        }
    }
}

// A well-formed 200 of the wrong shape is the request's failure: no list,
// no roster, no success, no write after it, and the working folder as it was.
void TstLmsReplies::wrongShapeFailsTheRequest()
{
    QFETCH(Lms, lms);
    QFETCH(Ask, ask);
    QFETCH(Shape, shape);
    serveLms(lms);
    // Lists with items to change: a column the upload finds, and its grade.
    if (ask == Ask::Assignments || ask == Ask::GradeList) {
        // The column has the name and the points of the session being uploaded. The connector
        // therefore finds it and goes on to read the grades, which it would not do with an empty
        // list. The Upload rows leave it out, so that the create is sent.
        if (m_canvas) {
            CanvasPlugin::Assignment quiz;
            quiz.id = QStringLiteral("5001");
            quiz.name = QStringLiteral("Quiz");
            quiz.points = 10;
            m_canvas->assignments.append(quiz);
            // A stored grade of 3 gives the grade list an item to change. The upload offers 5.00.
            m_canvas->scores[QStringLiteral("5001")].insert(QStringLiteral("11"), 3);
        }
        if (m_d2l) {
            m_d2l->addGradeObject(QStringLiteral("7"), QStringLiteral("Quiz"), 10);
            // The id is given out by the peer when the column is added, so it is read back from
            // there.
            m_d2l->setGradeValue(QStringLiteral("7"), m_d2l->gradeObjects(QStringLiteral("7")).first().id,
                                 QStringLiteral("s1"), 3);
        }
    }
    writeEarlierRosters();
    const auto [method, path] = target(lms, ask);
    QByteArray own;
    m_peer->changeNextAnswer(method, path, [&](LmsPeer::Reply *reply) {
        // Keeps the LMS's real answer before it is replaced. A body that is still empty at the end
        // means that the request never came or that there was nothing to change.
        own = reply->body;
        reply->status = 200;
        reply->reason.clear();
        switch (shape) {
        case Shape::OtherKind:
            reply->body = otherKind(lms, ask);
            break;
        case Shape::Flipped:
            reply->body = flipped(reply->body);
            break;
        case Shape::NoFields:
        case Shape::BlankOrWrongType:
            // Works on the answer the peer gave to this very request, so ids and names are the
            // right ones apart from the intended change.
            reply->body = changedItems(lms, reply->body, shape);
            break;
        }
    });
    auto made = connector(lms);
    QVERIFY(made);
    // Taken after the connector and the earlier rosters are in place, so that neither counts as a
    // change.
    const QMap<QString, QByteArray> before = folderFiles(m_work->path());

    QString failure;
    askFailing(lms, ask, *made, &failure);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(!own.isEmpty(), "the request was not made, or the LMS had nothing to answer");
    QVERIFY2(!failure.trimmed().isEmpty(), "the request read as a success");
    compareFolder(m_work->path(), before);
}

// Pairs an answer to the grade write with the text the user must see, empty when the grade counts
// as written. The two LMSs are held to different rules, so a body taken by one may be refused by
// the other.
void TstLmsReplies::gradeWriteIsJudged_data()
{
    QTest::addColumn<Lms>("lms");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("said"); // empty: the write is taken
    const QString none = tallomir::lms::noAnswerText();
    // Breaks off inside a member name, so it begins like a submission but is not valid JSON.
    const QByteArray cut = "{\"id\":11,\"sco";
    const Lms canvas = Lms::Canvas;
    QTest::newRow("Canvas, 204") << canvas << 204 << QByteArray() << QString();
    QTest::newRow("Canvas, the submission") << canvas << 200 << QByteArray("{\"id\":11,\"score\":5}") << QString();
    // An object without members is taken: Canvas needs an object that reports no error, not a
    // particular field.
    QTest::newRow("Canvas, an empty object") << canvas << 200 << QByteArray("{}") << QString();
    QTest::newRow("Canvas, an error object") << canvas << 200 << errorDocument(canvas) << kLmsMessage;
    QTest::newRow("Canvas, a page") << canvas << 200 << kPage << none;
    // Only a 204 may be empty for Canvas. An empty 200 is refused, while D2L takes it.
    QTest::newRow("Canvas, an empty 200") << canvas << 200 << QByteArray() << none;
    QTest::newRow("Canvas, cut") << canvas << 200 << cut << none;
    QTest::newRow("Canvas, OK") << canvas << 200 << QByteArray("OK") << none;
    const Lms d2l = Lms::D2L;
    QTest::newRow("Desire2Learn, 204") << d2l << 204 << QByteArray() << QString();
    QTest::newRow("Desire2Learn, empty") << d2l << 200 << QByteArray() << QString();
    // The blank and the line end around OK do not matter. The same word from Canvas is refused,
    // since it is not JSON.
    QTest::newRow("Desire2Learn, OK") << d2l << 200 << QByteArray(" OK\r\n") << QString();
    QTest::newRow("Desire2Learn, an error object") << d2l << 200 << errorDocument(d2l) << kLmsMessage;
    QTest::newRow("Desire2Learn, a page") << d2l << 200 << kPage << none;
    QTest::newRow("Desire2Learn, cut") << d2l << 200 << cut << none;
    // Valid JSON without an error, and still refused: D2L does not answer a grade write with an
    // object, so this may be the answer to something else.
    QTest::newRow("Desire2Learn, an object") << d2l << 200 << QByteArray("{\"PointsNumerator\":5}") << none;
}

// The answer to a grade written decides whether the upload says success: a
// write the LMS did not answer as taken is a failed row with the LMS's text.
void TstLmsReplies::gradeWriteIsJudged()
{
    QFETCH(Lms, lms);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, said);
    serveLms(lms);
    bool changed = false;
    // No path is given, so the answer is chosen by its method. The requests before it in the
    // upload, the lists and the create, are GET and POST and keep their real answers.
    m_peer->changeNextAnswer("PUT", QByteArray(), [&](LmsPeer::Reply *reply) {
        changed = true;
        reply->status = status;
        reply->reason.clear();
        reply->body = body;
    });
    auto made = connector(lms);
    QVERIFY(made);
    tallomir::gradebook::studentIdToLmsId() = {{QStringLiteral("s1"), QStringLiteral("11")}};
    UploadRun upload = oneStudentUpload();
    upload.run(*made);
    QTRY_VERIFY_WITH_TIMEOUT(upload.ended, 10000);
    QVERIFY(changed);
    // Refused answers come as rows, also here. The network error signal stays silent for each
    // status in the table.
    QCOMPARE(upload.errors, QStringList());
    QVERIFY(!upload.noScores);
    // Success is a completion without rows once the table is done. The noScores check above keeps
    // an upload that sent nothing from passing as one.
    if (said.isEmpty()) {
        QCOMPARE(upload.rows, Rows());
        return;
    }
    QCOMPARE(upload.rows.size(), 1);
    const QString text = upload.rows.at(0).value(1);
    // Looks for the expected text inside the issue and not for equality, so the connector may add
    // which column or student it was about.
    QVERIFY2(text.startsWith(tallomir::lms::serverErrorPrefix()) && text.contains(said), qPrintable(text));
}

// Three ways of spacing out the base64 text for each of Blackboard's four requests, 12 rows in
// all.
void TstLmsReplies::blockAnswerWithWhiteSpace_data()
{
    QTest::addColumn<Ask>("ask");
    QTest::addColumn<QByteArray>("space"); // before the base64
    QTest::addColumn<int>("lineLength");   // 0: one line
    QTest::addColumn<QByteArray>("lineEnd");
    for (Ask ask : asks(Lms::Blackboard)) {
        // Blanks, a line end and a tab before the first character, with the text itself in one
        // piece.
        QTest::addRow("%s, white space before", askName(ask)) << ask << QByteArray(" \r\n\t") << 0 << QByteArray();
        QTest::addRow("%s, lines of 76", askName(ask)) << ask << QByteArray() << 76 << QByteArray("\n");
        QTest::addRow("%s, CR LF lines of 76", askName(ask)) << ask << QByteArray() << 76 << QByteArray("\r\n");
    }
}

// The block's base64 answer read whole whatever white space it carries.
void TstLmsReplies::blockAnswerWithWhiteSpace()
{
    QFETCH(Ask, ask);
    QFETCH(QByteArray, space);
    QFETCH(int, lineLength);
    QFETCH(QByteArray, lineEnd);
    serveLms(Lms::Blackboard);
    // A short answer is broken in the middle, so that it has two lines.
    const auto [method, path] = target(Lms::Blackboard, ask);
    bool changed = false;
    m_peer->changeNextAnswer(method, path, [&](LmsPeer::Reply *reply) {
        changed = true;
        QByteArray lines = space;
        // A body of 400 characters is split into five lines of 76 and one of 20. One of 100 gets
        // lines of 50, because half its length is less than 76, so a short answer is broken too.
        // With a line length of 0 the body stays in one piece.
        const int length = lineLength > 0 ? qMin(lineLength, reply->body.size() / 2) : reply->body.size();
        // mid() gives fewer characters when the last line is shorter. The line end also follows
        // the last line, so the answer has white space at its end as well.
        for (int at = 0; at < reply->body.size(); at += length)
            lines += reply->body.mid(at, length) + lineEnd;
        reply->body = lines;
    });
    auto made = connector(Lms::Blackboard);
    QVERIFY(made);
    switch (ask) {
    case Ask::SignIn:
        // An empty text means that the login was accepted.
        QCOMPARE(made->verifyCredentials(), QString());
        break;
    case Ask::CourseList:
        QCOMPARE(made->downloadCourseList(),
                 (QMap<QString, QString>{{QStringLiteral("7"), QStringLiteral("Biology")}}));
        break;
    case Ask::Roster: {
        // Created before the download starts, because the roster comes in the background and
        // reports through this signal.
        QSignalSpy completed(made.get(), &LMSIntegrator::on_processRosterCompleted);
        made->downloadCourseRoster(m_course, QStringLiteral("7"), false);
        QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 1, 10000);
        QCOMPARE(made->rosterFailure(), QString());
        // Compares the whole file, so a character lost at a line break would show in a heading or
        // a name.
        QCOMPARE(tallomir::test::readAll(m_course + QStringLiteral("/gb_export.csv")),
                 QByteArray("Last Name, First Name, Username\nAdams, Ann, s1\n"));
        break;
    }
    // Only the upload is left for this branch, as the rows come from asks().
    default: {
        UploadRun upload = oneStudentUpload();
        upload.run(*made);
        QTRY_VERIFY_WITH_TIMEOUT(upload.ended, 10000);
        QCOMPARE(upload.errors, QStringList());
        QCOMPARE(upload.rows, Rows());
        // One document reached the peer. An answer that was misread and then sent again would give
        // two.
        QCOMPARE(m_bb->documents().size(), 1);
        break;
    }
    }
    // Without this, a test whose spaced-out answer was never fetched would pass on ordinary
    // answers.
    QVERIFY(changed);
}

// Gives this test its own main(), so it has to be built as a program of its own and not together
// with another test that has one.
QTEST_MAIN(TstLmsReplies)
#include "tst_lmsreplies.moc"
