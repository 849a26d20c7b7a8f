/*
 * Drives a CanvasIntegrator against two local servers: an HTTPS peer, on which a Canvas plugin
 * answers from lists that the test fills, and an HTTP peer for the registration search. A reply
 * added to a peer takes the place of the plugin's answer, which is how errors and odd links are
 * made. The peers live for the whole run and are reset before each test, while each connector is
 * built by the test from the shared configuration and gradebook. Downloads are checked as soon as
 * they return. Uploads go on in the event loop, where UploadDriver makes the next call.
 */
#include "canvasplugin.h"
#include "lmstestsetup.h"
#include "services/lms/canvasintegrator.h"
#include "services/lms/gradetexts.h"
#include "services/lms/httpcommunication.h"
#include "services/lms/lmsshared.h"
#include "sessionfiles/ilmsgradebook.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/rosters/lmsentry.h"
#include "settings/rosters/lmsrosters.h"
#include "testsupport.h"

#include <QtTest>

#include <memory>

using tallomir::test::gradeTable;
using tallomir::test::readAll;
using tallomir::test::TempWorkFolder;
using tallomir::test::writeAll;
using Table = QMap<int, QStringList>;
using Rows = QList<QStringList>;
Q_DECLARE_METATYPE(Table)

namespace {

// A whole sync of several requests may outlast QTRY's 5 s under the
// sanitizer on two loaded cores.
constexpr int kWholeSyncMs = 30000;

const QString kToken = QStringLiteral("c4nv4s~T0ken");
const QByteArray kSearchPath = "/v1/registration/info/clicker/search";

// The gradebook window as the connector sees it.
class TestGradebook : public ILmsGradebook
{
public:
    // No session list is offered: the sessions travel inside the grade table that is passed to
    // uploadGrades().
    clsLectures *sessions() const override { return nullptr; }
    const QStringList &unregisteredRemotes() const override { return radio; }
    const QStringList &unregisteredLongIds() const override { return longIds; }
    RemoteIDFileHandler *registrationHandler() override { return nullptr; }
    const QList<LMSEntry> &roster() const override { return entries; }
    // A reference to the member, so changes made by the connector stay in the gradebook.
    QMap<QString, QStringList> &getStudentRemoteIdMap() override { return remoteIds; }
    bool isUploadAbsentAsZero() const override { return absentAsZero; }
    bool isUploadZeroAsZero() const override { return zeroAsZero; }
    bool addMissingRemoteIDs(const QMap<QString, QString> &remoteToStudent) override
    {
        added.append(remoteToStudent);
        return true;
    }
    bool loadRosterAndRegistration() override { return true; }
    QString getCurrentCoursePath() const override { return {}; }
    // The record of the last bulk job, as a progress URL. A test that sets it beforehand plays an
    // earlier upload whose job may still be running.
    QString getLmsProgressIdentifier() const override { return progress; }
    void saveLmsProgressIdentifier(const QString &identifier) override
    {
        // The current value and the history are kept apart: saved grows with each call, while
        // progress holds the latest one, also when that is empty.
        progress = identifier;
        saved.append(identifier);
    }
    void showStatusMessage(const QString &message, const QString &label, int) override
    {
        statuses.append(message + QLatin1Char('|') + label);
    }

    // Remote IDs with no known student, written with a leading '#'. The registration replies name
    // them without it.
    QStringList radio;
    QStringList longIds;
    QList<LMSEntry> entries;
    QMap<QString, QStringList> remoteIds;
    bool absentAsZero = false;
    bool zeroAsZero = false;
    QList<QMap<QString, QString>> added;
    QString progress;
    QStringList saved;
    QStringList statuses;
};

// The score sync's side of the upload: calls again after every empty
// completion while its counter is within the table.
class UploadDriver : public QObject
{
public:
    // The tables are copied, but the connector is held by reference and must live as long as an
    // upload of this driver is running.
    UploadDriver(CanvasIntegrator &connector, const Table &scores, const Table &sessions)
        : m_connector(connector), m_scores(scores), m_sessions(sessions)
    {
        // A completion with rows is a refusal or a server error and ends the upload. An empty one
        // means that a step is done and the next may be asked for.
        connect(&connector, &LMSIntegrator::on_completedGradesUpload, this, [this](const QList<QStringList> &rows) {
            if (!rows.isEmpty()) {
                // The parameter hides the member of the same name, so this-> is needed.
                this->rows = rows;
                done = true;
                return;
            }
            // Noted before the next call, because uploadGrades() takes the counter by reference
            // and moves it on.
            counters.append(counter);
            // The table's size includes the header row 0. With three students it is 4, so the
            // upload ends at the first counter above 3.
            if (counter > m_scores.size() - 1)
                done = true;
            else
                m_connector.uploadGrades(gradeTable(m_scores, m_sessions), QStringLiteral("77"), counter, 1, true);
        });
        // Having nothing to upload is an end of its own, without rows and without an error. It
        // sets done as well, or a waiting test would run into its time-out.
        connect(&connector, &LMSIntegrator::on_noScoresToUpload, this, [this] {
            noScores = true;
            done = true;
        });
        connect(&connector, &LMSIntegrator::on_errReturnedGradesUpload, this,
                [this](QNetworkReply::NetworkError, const QString &text) {
                    errors.append(text);
                    done = true;
                });
    }

    // Starts at row 1, below the header. The return value is that of the first call alone;
    // refusals found during that call are already in rows when it returns.
    QString start()
    {
        counter = 1;
        return m_connector.uploadGrades(gradeTable(m_scores, m_sessions), QStringLiteral("77"), counter, 1, true);
    }

    // Shared with the connector for the length of the upload. After the last completion it lies
    // beyond the last row of the table.
    int counter = 0;
    QList<int> counters;
    Rows rows;
    QStringList errors;
    bool noScores = false;
    bool done = false;

private:
    CanvasIntegrator &m_connector;
    Table m_scores;
    Table m_sessions;
};

// The id is a QJsonValue, so a test can pass a small number, one beyond 32 bits or a text such as
// "n/a".
QJsonObject student(const QJsonValue &id, const QString &name, const QString &login = QString(),
                    const QString &sisUser = QString(), const QString &sisLogin = QString())
{
    QJsonObject user{{"id", id}, {"sortable_name", name}};
    // Empty optional fields are left out and not sent as empty texts, so the connector's handling
    // of a missing login can be tested.
    if (!login.isEmpty())
        user.insert("login_id", login);
    if (!sisUser.isEmpty())
        user.insert("sis_user_id", sisUser);
    if (!sisLogin.isEmpty())
        user.insert("sis_login_id", sisLogin);
    return QJsonObject{{"role", "StudentEnrollment"}, {"user", user}};
}

// Shaped like a student's enrollment except for the role, so a roster that contains it has not
// looked at the role.
QJsonObject teacher(double id)
{
    return QJsonObject{{"role", "TeacherEnrollment"}, {"user", QJsonObject{{"id", id}, {"sortable_name", "Prof, X"}}}};
}

// Courses 1, 2, ... that the user teaches.
QJsonArray taughtCourses(int count)
{
    // None of these courses has sections, so each gives exactly one entry in the course list and
    // count entries are expected.
    QJsonArray courses;
    for (int i = 1; i <= count; ++i)
        courses.append(QJsonObject{{"id", i},
                                   {"course_code", QStringLiteral("C%1").arg(i)},
                                   {"name", QStringLiteral("Course %1").arg(i)},
                                   {"enrollments", QJsonArray{QJsonObject{{"role", "TeacherEnrollment"}}}}});
    return courses;
}

// Enrollments of students 1, 2, ...
QJsonArray students(int count)
{
    // The ids differ, so merging of repeated students cannot lower the number of rows.
    QJsonArray enrollments;
    for (int i = 1; i <= count; ++i)
        enrollments.append(student(i, QStringLiteral("S%1, F").arg(i)));
    return enrollments;
}

// Keys start at 1, as in the score table. The order of the cells is the one gradeTable() reads:
// total, name, performance, participation, date. The total of 10 is the 6 and 4 beside it.
Table sessionTable(int sessions)
{
    Table table;
    for (int s = 1; s <= sessions; ++s)
        table.insert(s, {QStringLiteral("10.00"), QStringLiteral("Quiz %1").arg(s), "6.00", "4.00", "9/21/17"});
    return table;
}

// Students 101, 102, ... with one score column per session.
Table scoreTable(const QList<QStringList> &scores)
{
    // Four text columns come first, since gradeTable() reads numbers from column 4 on. The first
    // row of scores decides how many score columns the header gets, so the rows must be equally
    // long.
    QStringList header{"Last Name", "First Name", "Student ID", "Remote ID"};
    for (int s = 1; s <= scores.value(0).size(); ++s)
        header.append(QStringLiteral("%1_Total").arg(s));
    // Row 0 is the header and the student at index i goes to row i + 1. Index 0, for example,
    // becomes row 1 with student ID 101 and remote ID 1A2B3C00.
    Table table{{0, header}};
    for (int i = 0; i < scores.size(); ++i)
        table.insert(i + 1,
                     QStringList{QStringLiteral("Last%1").arg(i), QStringLiteral("First%1").arg(i),
                                 QString::number(101 + i), QStringLiteral("1A2B3C%1").arg(i, 2, 10, QChar('0'))} +
                         scores.at(i));
    return table;
}

// The filter looks at the path without its query, but the whole target is returned, so a test can
// compare the query too. With "/" as the part every request of that method counts, which is how
// tests show that nothing was written.
QStringList requestTargets(const LmsPeer &peer, const QByteArray &method, const QByteArray &pathPart)
{
    QStringList targets;
    for (const LmsPeer::Request &request : peer.requests()) {
        if (request.method == method && request.path.contains(pathPart))
            targets.append(QString::fromUtf8(request.target));
    }
    return targets;
}

// Fields of assignment creates and updates that the Assignments API does not
// take as parameters (read-only ones among them).
QStringList undocumentedAssignmentFields(const LmsPeer &peer)
{
    static const QStringList documented{"assignment[name]",         "assignment[description]",
                                        "assignment[grading_type]", "assignment[points_possible]",
                                        "assignment[published]",    "assignment[only_visible_to_overrides]"};
    // Takes any override index and any field of small letters and underscores, for example
    // assignment[assignment_overrides][0][title].
    static const QRegularExpression override(
        QStringLiteral("^assignment\\[assignment_overrides\\]\\[\\d+\\]\\[[a-z_]+\\]$"));
    QStringList fields;
    for (const LmsPeer::Request &request : peer.requests()) {
        // Score requests also have /assignments in their path. They carry other fields and are
        // left out here.
        if ((request.method != "POST" && request.method != "PUT") || !request.path.contains("/assignments") ||
            request.path.contains("/submissions"))
            continue;
        for (const auto &item : request.form) {
            if (!documented.contains(item.first) && !override.match(item.first).hasMatch())
                fields.append(item.first);
        }
    }
    return fields;
}

// GETs of bulk job progress and bulk POSTs, in the order sent: "job <id>" for
// a progress read, "post <assignment id>" for an update_grades.
QStringList bulkSteps(const LmsPeer &peer)
{
    QStringList steps;
    for (const LmsPeer::Request &request : peer.requests()) {
        const QString path = QString::fromUtf8(request.path);
        if (request.method == "GET" && path.startsWith(QLatin1String("/api/v1/progress/")))
            steps.append("job " + path.section('/', -1));
        // Counted from the end, .../assignments/501/submissions/update_grades has update_grades at
        // -1, submissions at -2 and the assignment's id at -3.
        if (request.method == "POST" && path.endsWith(QLatin1String("/update_grades")))
            steps.append("post " + path.section('/', -3, -3));
    }
    return steps;
}

} // namespace

// The two servers, the plugin and the trusted CA are set up once. Folder, settings files,
// gradebook and configuration are made new for each test function and each data row.
class TstCanvasIntegrator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void verifyCredentials_data();
    void verifyCredentials();
    void courseListAcrossPages();
    void courseListSinglePageAndDisplayRuleOff();
    void linkPageCount_data();
    void linkPageCount();
    void nextLink_data();
    void nextLink();
    void listsGiveEveryItem_data();
    void listsGiveEveryItem();
    void failedLaterPageFailsTheList_data();
    void failedLaterPageFailsTheList();
    void nextLinkOffTheLms_data();
    void nextLinkOffTheLms();
    void nextLinkRepeatsAPage();
    void failedTransportIsNoAnswer_data();
    void failedTransportIsNoAnswer();
    void slowLongListIsReadWhole();
    void httpErrorsAreSaid_data();
    void httpErrorsAreSaid();
    void listsNotReadWhole_data();
    void listsNotReadWhole();
    void progressReplies_data();
    void progressReplies();
    void scoresToUpload_data();
    void scoresToUpload();
    void reportedErrorText();
    void roster_data();
    void roster();
    void rosterProgressSignals();
    void rosterCancelKeepsTheOldFile();
    void rosterWithoutStudents();
    void singleUploadCreatesAssignmentsAndCounts_data();
    void singleUploadCreatesAssignmentsAndCounts();
    void existingAssignmentsAreUpdatedOrKept();
    void refusals_data();
    void refusals();
    void sectionUpload();
    void bulkUpload();
    void bulkWaitsForEachJob_data();
    void bulkWaitsForEachJob();
    void bulkProgressRecordGuardsTheNextUpload();
    void failedBulkPostEndsTheUpload();
    void unansweredProgressEndsTheUpload();

private:
    // Takes the current m_config, so a test changes the configuration before it calls this.
    std::unique_ptr<CanvasIntegrator> connector(bool bulk = false);
    void writeGlobal(bool fillSis);

    std::unique_ptr<TempWorkFolder> m_work;
    std::unique_ptr<LmsPeer> m_peer;
    std::unique_ptr<LmsPeer> m_registration;
    // Built on the object in m_peer and declared after it, so it is destroyed before the peer it
    // answers for.
    std::unique_ptr<CanvasPlugin> m_canvas;
    // Connectors get this object's address, so a value set after connector() still reaches them.
    TestGradebook m_gradebook;
    AdminWizardConfig m_config;
};

// The order matters: the peers listen before their addresses are used, and the CA is trusted
// before the first HTTPS request, which would otherwise fail its handshake.
void TstCanvasIntegrator::initTestCase()
{
    m_peer = std::make_unique<LmsPeer>(LmsPeer::Scheme::Https);
    m_registration = std::make_unique<LmsPeer>(LmsPeer::Scheme::Http);
    QVERIFY(m_peer->start());
    QVERIFY(m_registration->start());
    QVERIFY(trustPeer(*m_peer));
    m_canvas = std::make_unique<CanvasPlugin>(*m_peer, kToken);
    // The error code travels as a signal argument. QSignalSpy and queued connections need its type
    // to be registered.
    qRegisterMetaType<QNetworkReply::NetworkError>();
    HttpCommunication::setTransferTimeoutMs(3000);
}

void TstCanvasIntegrator::init()
{
    m_work = std::make_unique<TempWorkFolder>();
    m_peer->reset();
    m_registration->reset();
    m_canvas->reset();
    // Assigned in place, so the object keeps its address while all recorded calls and settings go
    // back to their defaults.
    m_gradebook = TestGradebook();
    m_config = AdminWizardConfig();
    writeGlobal(false);
    // The flag shows the course code, and the colon becomes the " : " between code and name.
    QVERIFY(writeAll(QStringLiteral("Resources/Config.xml"), "<Config ShowCourseID=\"True|:\"/>\n"));
}

void TstCanvasIntegrator::cleanup()
{
    // These limits are static and several tests lower them. They are put back here and not at the
    // end of those tests, because a failed check leaves a test early.
    HttpCommunication::setReplyLimits(tallomir::kLmsReplyLimits);
    HttpCommunication::setTransferTimeoutMs(3000);
    tallomir::lms::setMaxListPages(10000);
    clsGlobalSettingsXml::resetFirstReadCheck();
    m_work.reset();
}

void TstCanvasIntegrator::writeGlobal(bool fillSis)
{
    // The roster test writes this file a second time with the other value, so what was kept from
    // the earlier read has to be dropped first.
    clsGlobalSettingsXml::resetFirstReadCheck();
    QVERIFY(writeAll(
        QStringLiteral("Resources/global_config.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Settings>\n <Build>124</Build>\n <VORN><registrationHost>" +
            m_registration->hostAndPort().toUtf8() + "</registrationHost></VORN>\n <CanvasID><fillSISID>" +
            (fillSis ? "TRUE" : "false") + "</fillSISID></CanvasID>\n</Settings>\n"));
}

std::unique_ptr<CanvasIntegrator> TstCanvasIntegrator::connector(bool bulk)
{
    m_config.Canvas_UploadScoreInBulk = bulk;
    auto made = std::make_unique<CanvasIntegrator>(&m_gradebook, m_config, 0);
    // The address ends with two slashes on purpose. The tests expect targets such as
    // /api/v1/courses, so the connector must join the path without keeping the extra ones.
    made->m_lmsUrl = m_peer->url(QStringLiteral("//"));
    made->m_accessToken = kToken;
    made->m_ssoKey = kToken;
    return made;
}

// The first row leaves the plugin without courses: an empty list is still a valid sign-in. The
// other two must give different texts, one about the token and one about a missing answer.
void TstCanvasIntegrator::verifyCredentials_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<bool>("valid");
    QTest::newRow("no courses") << kToken << true << true;
    QTest::newRow("expired token") << QStringLiteral("old") << true << false;
    QTest::newRow("unreachable") << kToken << false << false;
}

void TstCanvasIntegrator::verifyCredentials()
{
    QFETCH(QString, token);
    QFETCH(bool, reachable);
    QFETCH(bool, valid);
    CanvasIntegrator canvas(nullptr, m_config, 0);
    // Nothing is expected to listen on port 1 of the loopback address, so the connection is
    // refused at once instead of running into the time-out.
    canvas.m_lmsUrl = reachable ? m_peer->url() : QStringLiteral("https://127.0.0.1:1");
    canvas.m_accessToken = token;
    const QString refused = reachable ? CanvasIntegrator::tokenValidationText() : tallomir::lms::noAnswerText();
    // An empty text means that the credentials were accepted.
    QCOMPARE(canvas.verifyCredentials(), valid ? QString() : refused);
    if (!reachable)
        return;
    // A sign-in costs one request, to the plain course list and with the token in the header, not
    // in the URL.
    QCOMPARE(m_peer->requests().size(), 1);
    const LmsPeer::Request &request = m_peer->requests().first();
    QCOMPARE(request.target, QByteArray("/api/v1/courses"));
    QCOMPARE(request.header("Authorization"), "Bearer " + token.toUtf8());
}

void TstCanvasIntegrator::courseListAcrossPages()
{
    const QJsonArray teacherRole{QJsonObject{{"role", "TeacherEnrollment"}}};
    // Course 123 checks that a role is matched without regard to case or outer blanks, that two
    // teacher enrollments give one entry, and that a section named like its course (46) or joined
    // as a student (47) is dropped. In course 200 the user teaches one section only, so the
    // section is listed without the course. The last id is larger than 2147483647 and would not
    // fit a 32-bit int.
    m_canvas->courses = {
        QJsonObject{{"id", 123},
                    {"course_code", "BIO-101"},
                    {"name", "Biology"},
                    {"enrollments", QJsonArray{QJsonObject{{"role", " teacherenrollment "}},
                                               QJsonObject{{"role", "TeacherEnrollment"}}}},
                    {"sections",
                     QJsonArray{QJsonObject{{"id", 45}, {"name", " Lab A "}, {"enrollment_role", "TeacherEnrollment"}},
                                QJsonObject{{"id", 46}, {"name", "biology"}, {"enrollment_role", "TeacherEnrollment"}},
                                QJsonObject{{"id", 47}, {"name", "Lab B"}, {"enrollment_role", "StudentEnrollment"}}}}},
        QJsonObject{{"id", 200},
                    {"course_code", "CHE"},
                    {"name", "Chemistry"},
                    {"enrollments", QJsonArray{QJsonObject{{"role", "StudentEnrollment"}}}},
                    {"sections", QJsonArray{QJsonObject{
                                     {"id", 9}, {"name", "TA group"}, {"enrollment_role", "TeacherEnrollment"}}}}},
        QJsonObject{{"id", 3000000001.0}, {"course_code", "PHY"}, {"name", "Physics"}, {"enrollments", teacherRole}},
    };
    // One course per page makes three pages. The 50 appears in the links alone, so finding it in
    // the later requests proves that the links were followed as given.
    m_canvas->pageSize = 1;
    m_canvas->linkPerPage = 50;
    const auto canvas = connector();
    const QMap<QString, QString> courses = canvas->downloadCourseList();
    // A section's key is the course id and the section id joined by " - ", and its text is the
    // course's text followed by the section's trimmed name.
    const QMap<QString, QString> expected{{"123", "BIO-101 : Biology"},
                                          {"123 - 45", "BIO-101 : Biology - Lab A"},
                                          {"200 - 9", "CHE : Chemistry - TA group"},
                                          {"3000000001", "PHY : Physics"}};
    QCOMPARE(courses, expected);
    // Further pages are the links' own URLs.
    const QStringList targets = requestTargets(*m_peer, "GET", "/api/v1/courses");
    QCOMPARE(targets, (QStringList{"/api/v1/courses?include%5B%5D=sections",
                                   "/api/v1/courses?include%5B%5D=sections&page=2&per_page=50",
                                   "/api/v1/courses?include%5B%5D=sections&page=3&per_page=50"}));
}

void TstCanvasIntegrator::courseListSinglePageAndDisplayRuleOff()
{
    QVERIFY(writeAll(QStringLiteral("Resources/Config.xml"), "<Config ShowCourseID=\"False|:\"/>\n"));
    m_canvas->courses = {QJsonObject{{"id", 5},
                                     {"course_code", "ART"},
                                     {"name", "Art"},
                                     {"enrollments", QJsonArray{QJsonObject{{"role", "TeacherEnrollment"}}}}}};
    const auto canvas = connector();
    // With the flag off the course code is left out and the name stands alone, without a
    // separator.
    QCOMPARE(canvas->downloadCourseList(), (QMap<QString, QString>{{"5", "Art"}}));
    QCOMPARE(m_peer->requests().size(), 1);
}

// Without pageOnly the largest number among the query values counts, apart from per_page. With
// pageOnly the page parameter alone is read.
void TstCanvasIntegrator::linkPageCount_data()
{
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<bool>("pageOnly");
    QTest::addColumn<int>("count");
    // Has page=3 and per_page=50, so a count of 50 would mean that per_page had been taken for a
    // page number.
    const QString last = QStringLiteral("<https://c.example/api/v1/x?page=3&per_page=50>; rel=\"last\"");
    QTest::newRow("per_page ignored") << QStringList{"<https://c.example/api/v1/x?page=1&per_page=50>; rel=\"current\"",
                                                     last}
                                      << false << 3;
    QTest::newRow("no header") << QStringList{QString()} << false << 1;
    // A bookmark is not a number and says nothing about how many pages there are, so the count
    // stays at one.
    QTest::newRow("opaque bookmark")
        << QStringList{"<https://c.example/x?page=bookmark:WzEwXQ&per_page=10>; rel=\"next\""} << false << 1;
    // Here 2024 is larger than page 2 and wins. The next row reads the same link by the page rule
    // and gets 2.
    QTest::newRow("numeric search term counts for the course rule")
        << QStringList{"<https://c.example/x?search_term=2024&page=2>; rel=\"last\""} << false << 2024;
    QTest::newRow("numeric search term ignored by the page rule")
        << QStringList{"<https://c.example/x?search_term=2024&page=2>; rel=\"last\""} << true << 2;
}

void TstCanvasIntegrator::linkPageCount()
{
    QFETCH(QStringList, parts);
    QFETCH(bool, pageOnly);
    QFETCH(int, count);
    QCOMPARE(CanvasIntegrator::linkPageCount(parts, pageOnly), count);
}

void TstCanvasIntegrator::nextLink_data()
{
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QString>("next");
    const QString current = QStringLiteral("<https://c.example/x?page=1>; rel=\"current\"");
    // An empty result means that there is no further page. It is expected both without a Link
    // header and when the header names other relations only.
    QTest::newRow("no header") << QStringList{QString()} << QString();
    QTest::newRow("last page") << QStringList{current, "<https://c.example/x?page=1>; rel=\"first\""} << QString();
    QTest::newRow("bookmark") << QStringList{current,
                                             "<https://c.example/x?page=bookmark:WzEwXQ&per_page=10>; rel=\"next\""}
                              << "https://c.example/x?page=bookmark:WzEwXQ&per_page=10";
    // The transport splits at every comma, also one inside a URL.
    QTest::newRow("comma in the URL") << QStringList{"<https://c.example/x?ids=1", "2&page=2>; rel=\"next\"", current}
                                      << "https://c.example/x?ids=1,2&page=2";
    // The relation is a list separated by blanks and is compared without case, as is the
    // parameter's name.
    QTest::newRow("several types, any case")
        << QStringList{"<https://c.example/x?page=2>;REL=\"Prev NEXT\""} << "https://c.example/x?page=2";
    // The value may come without quotes and after other parameters.
    QTest::newRow("unquoted") << QStringList{"<https://c.example/x?page=2>; title=\"a\"; rel=next"}
                              << "https://c.example/x?page=2";
    // The text rel=next stands inside a quoted title here and is no parameter, so it must not be
    // followed.
    QTest::newRow("next only in a title")
        << QStringList{"<https://c.example/x?page=2>; title=\"rel=next\""} << QString();
}

void TstCanvasIntegrator::nextLink()
{
    QFETCH(QStringList, parts);
    QFETCH(QString, next);
    QCOMPARE(CanvasIntegrator::nextLink(parts), next);
}

// Five lists in three paging forms make fifteen rows. The form is stored as an int and cast back
// in the test.
void TstCanvasIntegrator::listsGiveEveryItem_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("paging");
    const QList<QPair<const char *, CanvasPlugin::Paging>> forms{
        {"numbered", CanvasPlugin::Paging::Numbered},
        {"numbered without last", CanvasPlugin::Paging::NumberedWithoutLast},
        {"bookmarks", CanvasPlugin::Paging::Bookmark}};
    for (const QString list : {"courses", "course roster", "section roster", "assignment search", "submissions"}) {
        for (const auto &form : forms)
            QTest::addRow("%s, %s", qPrintable(list), form.first) << list << int(form.second);
    }
}

// 25 items or 24 students over three pages of 10, in each paging form.
void TstCanvasIntegrator::listsGiveEveryItem()
{
    QFETCH(QString, list);
    QFETCH(int, paging);
    m_canvas->paging = CanvasPlugin::Paging(paging);
    const auto canvas = connector();
    if (list == "courses") {
        // Twenty-five courses at ten to a page need three requests. More would mean a page read
        // twice, fewer a page left out.
        m_canvas->courses = taughtCourses(25);
        QCOMPARE(canvas->downloadCourseList().size(), 25);
        QCOMPARE(requestTargets(*m_peer, "GET", "/api/v1/courses").size(), 3);
    } else if (list.endsWith("roster")) {
        const QJsonArray enrollments = students(24);
        const bool section = list.startsWith("section");
        (section ? m_canvas->sectionEnrollments : m_canvas->courseEnrollments)
            .insert(section ? "45" : "77", enrollments);
        // The true at the end keeps this reply in place, so it answers the registration search of
        // each page and not just the first.
        m_registration->addReply({"POST", kSearchPath, 200, {}, {}, "[]", 0, false, false, true});
        const QString folder = m_work->makeCourse("C");
        QCOMPARE(section ? canvas->downloadSectionRoster(folder, "45", {}, true)
                         : canvas->downloadCourseRoster(folder, "77", true),
                 QString());
        // Lines that start with a quote are counted as students, so a header or an empty last line
        // adds nothing.
        int rows = 0;
        for (const QByteArray &line : readAll(folder + "/roster_canvas.csv").split('\n'))
            rows += line.startsWith('"') ? 1 : 0;
        QCOMPARE(rows, 24);
    } else if (list == "assignment search") {
        // The session's own assignment comes last among 25 that the search finds.
        for (int i = 1; i <= 24; ++i)
            m_canvas->assignments.append(
                {QString::number(600 + i), QStringLiteral("Quiz 1 part %1").arg(i), 1, true, {}});
        // The 24 others contain the search text "Quiz 1" but are not named so. The right one is on
        // the third page, so a search that stopped early would create a second "Quiz 1".
        m_canvas->assignments.append({"501", "Quiz 1", 10, true, {}});
        UploadDriver driver(*canvas, scoreTable({{"3"}}), sessionTable(1));
        driver.start();
        QTRY_VERIFY_WITH_TIMEOUT(driver.done, kWholeSyncMs);
        QVERIFY(requestTargets(*m_peer, "POST", "/assignments").isEmpty());
        QCOMPARE(m_canvas->grades.size(), 1);
        QCOMPARE(m_canvas->grades.first().assignmentId, QStringLiteral("501"));
    } else {
        // Every student already has more in Canvas: each one is refused.
        m_canvas->assignments = {{"501", "Quiz 1", 10, true, {}}};
        QList<QStringList> cells;
        for (int i = 0; i < 24; ++i) {
            cells.append({"3"});
            // A score of 9 in the LMS against an uploaded 3 is refused. One row per student comes
            // out only if the submissions of all pages were read.
            m_canvas->scores["501"].insert(QString::number(101 + i), 9.0);
        }
        UploadDriver driver(*canvas, scoreTable(cells), sessionTable(1));
        QCOMPARE(driver.start(), LMSIntegrator::existingAssignmentText());
        QCOMPARE(driver.rows.size(), 24);
        QVERIFY(m_canvas->grades.isEmpty());
    }
}

void TstCanvasIntegrator::failedLaterPageFailsTheList_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("courses") << "courses";
    QTest::newRow("roster") << "roster";
    QTest::newRow("assignment search") << "assignment search";
}

// Page 2 of 3 fails: no list is taken with a page missing.
void TstCanvasIntegrator::failedLaterPageFailsTheList()
{
    QFETCH(QString, list);
    // The peer outlives this test. With scope as the context object the connection ends together
    // with the test.
    QObject scope;
    // The error is added when the request for page 2 arrives and still answers that request. Added
    // earlier, it would be used up by page 1, which has the same path.
    connect(m_peer.get(), &LmsPeer::requestReceived, &scope, [this](const LmsPeer::Request &request) {
        if (request.query.contains("page=2"))
            m_peer->addReply({"GET", request.path, 500, {}, {}, "{}", 0, false, false, false});
    });
    const auto canvas = connector();
    if (list == "courses") {
        m_canvas->courses = taughtCourses(25);
        QCOMPARE(canvas->downloadCourseList(), (QMap<QString, QString>()));
    } else if (list == "roster") {
        m_canvas->courseEnrollments.insert("77", students(24));
        m_registration->addReply({"POST", kSearchPath, 200, {}, {}, "[]", 0, false, false, true});
        const QString folder = m_work->makeCourse("C");
        QVERIFY(writeAll(folder + "/roster_canvas.csv", "old\n"));
        // The status of the failed page is what the user is told, and the earlier roster file
        // stays as it was.
        QCOMPARE(canvas->downloadCourseRoster(folder, "77", true),
                 tallomir::lms::serverErrorPrefix() + "500 : Internal Server Error");
        QCOMPARE(readAll(folder + "/roster_canvas.csv"), QByteArray("old\n"));
    } else {
        // The session's assignment is on the page that fails: no second one is made.
        for (int i = 1; i <= 25; ++i)
            m_canvas->assignments.append(
                {QString::number(600 + i), QStringLiteral("Quiz 1 part %1").arg(i), 1, true, {}});
        // Index 14 is the fifth item of page 2 at ten to a page, so the connector cannot know that
        // this assignment exists.
        m_canvas->assignments[14] = {"501", "Quiz 1", 10, true, {}};
        UploadDriver driver(*canvas, scoreTable({{"3"}}), sessionTable(1));
        driver.start();
        // Checked without waiting: the search runs within the first uploadGrades() call.
        QVERIFY(driver.done);
        QCOMPARE(driver.rows,
                 (Rows{{"1", "The server returned the following error: Internal Server Error", "", "", "", ""}}));
        QVERIFY(requestTargets(*m_peer, "POST", "/").isEmpty());
        QVERIFY(m_canvas->grades.isEmpty());
    }
    // Pages 1 and 2 were asked for. After the failure page 3 is not.
    QCOMPARE(requestTargets(*m_peer, "GET", "/api/v1/").size(), 2);
}

void TstCanvasIntegrator::nextLinkOffTheLms_data()
{
    QTest::addColumn<QString>("next");
    QTest::addColumn<int>("courses");
    QTest::addColumn<int>("requests");
    // The registration peer listens on 127.0.0.1 over http, on another port.
    QTest::newRow("other scheme and port") << "registration" << 0 << 1;
    QTest::newRow("other host") << "localhost" << 0 << 1;
    // A relative link is resolved against the LMS address, stays on the LMS and is followed, which
    // gives both courses in two requests.
    QTest::newRow("relative, on the LMS") << "/api/v1/courses?page=2" << 2 << 2;
}

// The token never goes to a link that leads elsewhere; such a list is not read.
void TstCanvasIntegrator::nextLinkOffTheLms()
{
    QFETCH(QString, next);
    QFETCH(int, courses);
    QFETCH(int, requests);
    // The peers' ports are known at run time only, so the data rows hold short names that are
    // turned into addresses here.
    if (next == "registration")
        next = m_registration->url("/api/v1/courses?page=2");
    else if (next == "localhost")
        next = m_peer->url("/api/v1/courses?page=2").replace("127.0.0.1", "localhost");
    const QJsonArray teacherRole{QJsonObject{{"role", "TeacherEnrollment"}}};
    m_canvas->courses = {QJsonObject{{"id", 1}, {"name", "A"}, {"enrollments", teacherRole}},
                         QJsonObject{{"id", 2}, {"name", "B"}, {"enrollments", teacherRole}}};
    m_canvas->pageSize = 1;
    // The scripted reply serves the first request alone. For the relative link the plugin then
    // answers page 2 with the second course.
    LmsPeer::Reply first{"GET", "/api/v1/courses", 200, {}, {}, {}, 0, false, false, false};
    first.headers.append({"Link", "<" + next.toUtf8() + ">; rel=\"next\""});
    first.body = QJsonDocument(QJsonArray{m_canvas->courses.at(0)}).toJson(QJsonDocument::Compact);
    m_peer->addReply(first);
    const auto canvas = connector();
    // In the rows with a foreign link the first page brought one course, yet none is returned: a
    // list that could not be followed is not shown in part.
    QCOMPARE(canvas->downloadCourseList().size(), courses);
    QCOMPARE(m_peer->requests().size(), requests);
    // No request at all arrived at the other server, so the token cannot have gone there.
    QVERIFY(m_registration->requests().isEmpty());
}

// A next link back to a page already read ends the list there, with the
// pages read so far.
void TstCanvasIntegrator::nextLinkRepeatsAPage()
{
    QVERIFY(writeAll(QStringLiteral("Resources/Config.xml"), "<Config ShowCourseID=\"False|:\"/>\n"));
    const QJsonArray teacherRole{QJsonObject{{"role", "TeacherEnrollment"}}};
    // Both replies carry this link. The first request has no page number, so page 2 is fetched
    // once, and its link to itself is then recognised.
    const QByteArray again = "<" + m_peer->url("/api/v1/courses?page=2").toUtf8() + ">; rel=\"next\"";
    for (int id : {1, 2}) {
        LmsPeer::Reply page{"GET", "/api/v1/courses", 200, {}, {}, {}, 0, false, false, false};
        page.headers.append({"Link", again});
        page.body =
            QJsonDocument(
                QJsonArray{QJsonObject{{"id", id}, {"name", QString::number(id)}, {"enrollments", teacherRole}}})
                .toJson(QJsonDocument::Compact);
        m_peer->addReply(page);
    }
    QTest::ignoreMessage(QtWarningMsg,
                         "CanvasIntegrator: a next page link repeats a page already read; reading no more");
    const auto canvas = connector();
    QCOMPARE(canvas->downloadCourseList(), (QMap<QString, QString>{{"1", "1"}, {"2", "2"}}));
    // A repeated page is not a failure: the failure text stays empty and the courses of both pages
    // are kept.
    QCOMPARE(canvas->courseListFailure(), QString());
    QCOMPARE(requestTargets(*m_peer, "GET", "/api/v1/courses"),
             (QStringList{"/api/v1/courses?include%5B%5D=sections", "/api/v1/courses?page=2"}));
}

// A reply that never ends, stalls after its head, trickles past the whole
// time of a reply, or a connection refused: sign-in and course list both
// fail with the no-answer text, never the token text or an empty list.
void TstCanvasIntegrator::failedTransportIsNoAnswer_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("chunkEveryMs"); // of the endless body; 0 as fast as taken
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<int>("maxMs");
    QTest::addColumn<int>("transferMs");
    // Each row brings one cause within reach and keeps the others far off. This one has a minute
    // for both times but a body that soon passes 256 KiB.
    QTest::newRow("endless") << false << 0 << qint64(256 * 1024) << 60000 << 60000;
    // The next chunk would come after an hour, so the transfer time-out of 500 ms ends this one.
    QTest::newRow("stall after headers") << false << 3600000 << qint64(1 << 20) << 60000 << 500;
    // Data arrives every 50 ms, so the line is never silent for long. The cap of 800 ms on the
    // whole reply is what ends it.
    QTest::newRow("trickle") << false << 50 << qint64(1 << 20) << 800 << 60000;
    QTest::newRow("refused") << true << 0 << qint64(1 << 20) << 60000 << 60000;
}

void TstCanvasIntegrator::failedTransportIsNoAnswer()
{
    QFETCH(bool, refused);
    QFETCH(int, chunkEveryMs);
    QFETCH(qint64, maxBytes);
    QFETCH(int, maxMs);
    QFETCH(int, transferMs);
    HttpCommunication::setReplyLimits({maxBytes, maxMs});
    HttpCommunication::setTransferTimeoutMs(transferMs);
    // With no path given the reply serves a GET to any path, and the true at the end keeps it for
    // all three calls below.
    LmsPeer::Reply endless{"GET", {}, 200, {}, {}, {}, 0, false, false, true};
    endless.endless = true;
    endless.chunkEveryMs = chunkEveryMs;
    m_peer->addReply(endless);
    const auto canvas = connector();
    if (refused) {
        // A port that was just found free, so the connection is refused before any request can be
        // sent.
        const quint16 port = tallomir::test::freeLocalPort();
        QVERIFY(port != 0);
        canvas->m_lmsUrl = QStringLiteral("https://127.0.0.1:%1/").arg(port);
    }
    QCOMPARE(canvas->verifyCredentials(), tallomir::lms::noAnswerText());
    QCOMPARE(canvas->downloadCourseList(), (QMap<QString, QString>{}));
    // The returned map is empty both for a failure and for a user without courses. This text is
    // what tells the two apart.
    QCOMPARE(canvas->courseListFailure(), tallomir::lms::noAnswerText());
    QVERIFY(QDir().mkpath(QStringLiteral("Classes/Bio")));
    QCOMPARE(canvas->downloadCourseRoster(QStringLiteral("Classes/Bio"), QStringLiteral("7"), true),
             tallomir::lms::noAnswerText());
    QVERIFY(!QFile::exists(QStringLiteral("Classes/Bio/roster_canvas.csv")));
    // One request each for the sign-in, the course list and the roster: nothing is tried a second
    // time.
    QCOMPARE(m_peer->requests().size(), refused ? 0 : 3);
    // The endless replies are still open on the shared peer and must be closed before the next
    // test uses it.
    m_peer->endStreams();
}

// A slow LMS that answers is read whole: each page has its own time-out and
// whole-reply cap, the list as a whole has no limit.
void TstCanvasIntegrator::slowLongListIsReadWhole()
{
    HttpCommunication::setTransferTimeoutMs(1000);
    // The size limit stays as it is and the time limit for a whole reply drops to one second, far
    // below the ten seconds that the 100 pages take together.
    HttpCommunication::setReplyLimits({tallomir::kLmsReplyLimits.maxBytes, 1000});
    const QJsonArray teacherRole{QJsonObject{{"role", "TeacherEnrollment"}}};
    // 100 pages, each answered after 100 ms: ten times the time-out in all.
    const int pages = 100;
    for (int i = 1; i <= pages; ++i) {
        LmsPeer::Reply page{"GET", "/api/v1/courses", 200, {}, {}, {}, 100, false, false, false};
        // The last page carries no next link, and this is what ends the list.
        if (i < pages)
            page.headers.append(
                {"Link",
                 "<" + m_peer->url(QStringLiteral("/api/v1/courses?page=%1").arg(i + 1)).toUtf8() + ">; rel=\"next\""});
        page.body = QJsonDocument(QJsonArray{QJsonObject{{"id", i}, {"name", "C"}, {"enrollments", teacherRole}}})
                        .toJson(QJsonDocument::Compact);
        m_peer->addReply(page);
    }
    const auto canvas = connector();
    QCOMPARE(canvas->downloadCourseList().size(), pages);
    QCOMPARE(canvas->courseListFailure(), QString());
    QCOMPARE(m_peer->requests().size(), pages);
}

// An HTTP error at the sign-in, to the course list or to a roster is said
// with its status (401: the token's text), never as no courses, no students
// or a bad token.
void TstCanvasIntegrator::httpErrorsAreSaid_data()
{
    // Four requests with three statuses each give twelve rows. 401 is the one status that is put
    // down to the token.
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    const QString prefix = tallomir::lms::serverErrorPrefix();
    for (const char *request : {"sign-in", "course list", "course roster", "section roster"}) {
        QTest::addRow("%s, 401", request) << request << 401 << CanvasIntegrator::tokenValidationText();
        QTest::addRow("%s, 403", request) << request << 403 << prefix + "403 : Forbidden";
        QTest::addRow("%s, 500", request) << request << 500 << prefix + "500 : Internal Server Error";
    }
}

void TstCanvasIntegrator::httpErrorsAreSaid()
{
    QFETCH(QString, request);
    QFETCH(int, status);
    QFETCH(QString, text);
    // The plugin is given courses and students, so an empty result could not be explained by empty
    // lists.
    m_canvas->courses = taughtCourses(3);
    m_canvas->courseEnrollments.insert("77", students(3));
    m_canvas->sectionEnrollments.insert("45", students(3));
    // Without a path and kept for repeated use, this error meets whichever request the row sends
    // first.
    m_peer->addReply({"GET", {}, status, {}, {}, "{\"errors\":[{\"message\":\"no\"}]}", 0, false, false, true});
    const auto canvas = connector();
    const QString folder = m_work->makeCourse("C");
    QVERIFY(writeAll(folder + "/roster_canvas.csv", "old\n"));
    if (request == "sign-in") {
        QCOMPARE(canvas->verifyCredentials(), text);
    } else if (request == "course list") {
        QCOMPARE(canvas->downloadCourseList(), (QMap<QString, QString>()));
        QCOMPARE(canvas->courseListFailure(), text);
    } else if (request == "course roster") {
        QCOMPARE(canvas->downloadCourseRoster(folder, "77", true), text);
    } else {
        QCOMPARE(canvas->downloadSectionRoster(folder, "45", {}, true), text);
    }
    // One request, so an error status ends the work at once, and the old roster file is still
    // there afterwards.
    QCOMPARE(m_peer->requests().size(), 1);
    QCOMPARE(readAll(folder + "/roster_canvas.csv"), QByteArray("old\n"));
    QVERIFY(m_registration->requests().isEmpty());
}

// A list cut at the page bound, or whose next link names a page already read
// (the first page also by its own links), is not whole: a roster is not
// written and the user is told; a course list shows what was read, says so
// with it, and the error log says so. One page that names itself as the next is asked once.
void TstCanvasIntegrator::listsNotReadWhole_data()
{
    // Each of the four link forms is run for a list that can be shown in part and for one that
    // cannot. The requests column counts the pages fetched before the reading stops.
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QString>("logged");
    const QString repeats =
        QStringLiteral("CanvasIntegrator: a next page link repeats a page already read; reading no more");
    for (const char *list : {"courses", "roster"}) {
        QTest::addRow("%s, past the page bound", list)
            << list << "bound" << 3 << QStringLiteral("CanvasIntegrator: a list goes on past 3 pages; reading no more");
        QTest::addRow("%s, back to page 1 after skipping page 2", list) << list << "skip" << 2 << repeats;
        QTest::addRow("%s, back to the first link", list) << list << "first" << 2 << repeats;
        QTest::addRow("%s, one page naming itself", list) << list << "self" << 1 << repeats;
    }
}

void TstCanvasIntegrator::listsNotReadWhole()
{
    QFETCH(QString, list);
    QFETCH(QString, form);
    QFETCH(int, requests);
    QFETCH(QString, logged);
    QVERIFY(writeAll(QStringLiteral("Resources/Config.xml"), "<Config ShowCourseID=\"False|:\"/>\n"));
    const bool courses = list == "courses";
    const QByteArray path = courses ? "/api/v1/courses" : "/api/v1/courses/77/enrollments";
    const QJsonArray teacherRole{QJsonObject{{"role", "TeacherEnrollment"}}};
    // Builds one entry of a Link header. The page is a text, so it can also be a bookmark or a
    // word that holds no number.
    const auto link = [this, &path](const QString &page, const char *relation) {
        return "<" + m_peer->url(QString::fromUtf8(path) + "?page=" + page + "&per_page=1").toUtf8() + ">; rel=\"" +
               relation + "\"";
    };
    // Page n of the scripted list: its item, its own link and where it says
    // the next page is.
    const auto page = [&](int n, const QList<QByteArray> &links) {
        LmsPeer::Reply reply{"GET", path, 200, {}, {}, {}, 0, false, false, false};
        reply.headers.append({"Link", links.join(',')});
        const QJsonObject item =
            courses ? QJsonObject{{"id", n}, {"name", QString::number(n)}, {"enrollments", teacherRole}}
                    : student(n, QStringLiteral("S%1, F").arg(n));
        reply.body = QJsonDocument(QJsonArray{item}).toJson(QJsonDocument::Compact);
        m_peer->addReply(reply);
    };
    QStringList read;
    // Five pages are offered and the bound is three, so the reading stops although a valid next
    // link is at hand.
    if (form == "bound") {
        tallomir::lms::setMaxListPages(3);
        for (int n = 1; n <= 5; ++n)
            page(n, {link(QString::number(n), "current"), link(QString::number(n + 1), "next")});
        read = QStringList{"1", "2", "3"};
    } else if (form == "skip") {
        // The first request has no page number. That page=1 was already read is known only from
        // the "current" link that came with it, so the link back from page 3 is not fetched.
        page(1, {link("1", "current"), link("3", "next")});
        page(3, {link("3", "current"), link("1", "next")});
        read = QStringList{"1", "3"};
    } else if (form == "first") {
        // Page 1 calls itself by a bookmark and, in its "first" link, by another name. Page 2
        // leads back to that second name, so both must be remembered for page 1.
        page(1, {link("bookmark:b1", "current"), link("bookmark:b2", "next"), link("first", "first")});
        page(2, {link("bookmark:b2", "current"), link("first", "next")});
        read = QStringList{"1", "2"};
    } else {
        // The link names the page that has just been read, so one request is all there is.
        page(1, {link("1", "current"), link("1", "next")});
        read = QStringList{"1"};
    }
    // Had the list been taken as whole, the roster would be written after
    // the registration search.
    m_registration->addReply({"POST", kSearchPath, 200, {}, {}, "[]", 0, false, false, true});
    // The entries are counted before and after, so the check is about what this reading adds to
    // the log.
    const int loggedBefore = tallomir::test::errorLogEntries().filter(logged).size();
    const auto canvas = connector();
    if (courses) {
        QMap<QString, QString> shown;
        for (const QString &n : read)
            shown.insert(n, n);
        QCOMPARE(canvas->downloadCourseList(), shown);
        // A cut list is not a failed one: the failure stays empty and the notice carries the
        // warning instead.
        QCOMPARE(canvas->courseListFailure(), QString());
        // Shown with the list as well.
        QCOMPARE(canvas->courseListNotice(), tallomir::lms::listCutText());
    } else {
        const QString folder = m_work->makeCourse("C");
        QVERIFY(writeAll(folder + "/roster_canvas.csv", "old\n"));
        // A roster cut short would drop students without a sign, so it is refused as a whole.
        QCOMPARE(canvas->downloadCourseRoster(folder, "77", true), tallomir::lms::listCutText());
        QCOMPARE(readAll(folder + "/roster_canvas.csv"), QByteArray("old\n"));
    }
    QCOMPARE(requestTargets(*m_peer, "GET", path).size(), requests);
    QCOMPARE(m_peer->requests().size(), requests);
    QCOMPARE(tallomir::test::errorLogEntries().filter(logged).size() - loggedBefore, 1);
}

void TstCanvasIntegrator::progressReplies_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("checkUrl");
    QTest::addColumn<bool>("completed");
    // A running job gives the URL to ask again, without the blanks around it. A completed one
    // gives none, as there is nothing left to wait for.
    QTest::newRow("running")
        << "{\"tag\":\"submissions_update\",\"workflow_state\":\"running\",\"url\":\" https://c/p/1 \"}"
        << "https://c/p/1" << false;
    QTest::newRow("completed")
        << "{\"tag\":\"submissions_update\",\"workflow_state\":\"completed\",\"url\":\"https://c/p/1\"}"
        << "" << true;
    // A job of another kind is neither waited for nor taken as completed.
    QTest::newRow("other tag")
        << "{\"tag\":\"course_batch_update\",\"workflow_state\":\"queued\",\"url\":\"https://c/p/1\"}"
        << "" << false;
    // The while(1); that can stand before the JSON has to be cut off first, since the text cannot
    // be parsed with it.
    QTest::newRow("while prefix")
        << "while(1);{\"tag\":\"submissions_update\",\"workflow_state\":\"completed\",\"url\":\"https://c/p/1\"}"
        << "" << true;
    QTest::newRow("empty") << ""
                           << "" << false;
}

void TstCanvasIntegrator::progressReplies()
{
    QFETCH(QString, reply);
    QFETCH(QString, checkUrl);
    QFETCH(bool, completed);
    CanvasIntegrator canvas(nullptr, m_config, 0);
    QCOMPARE(canvas.getProgressCheckURL(reply), checkUrl);
    QCOMPARE(CanvasIntegrator::isProgressCompleted(reply), completed);
}

void TstCanvasIntegrator::scoresToUpload_data()
{
    // The result tells whether anything counts as a score: 2 means nothing to upload, 0 means that
    // the upload goes on.
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<bool>("absentAsZero");
    QTest::addColumn<bool>("zeroAsZero");
    QTest::addColumn<int>("result");
    // The two settings are separate: sending zeros does not make an absence count, and in the next
    // row the other setting does.
    QTest::newRow("absent only, zero as zero") << QStringList{"NV", "NV"} << false << true << 2;
    QTest::newRow("absent only, absent as zero") << QStringList{"NV"} << true << false << 0;
    // A zero counts only when zeros are to be sent. Half a point in the next row counts without
    // any setting.
    QTest::newRow("zero") << QStringList{"0"} << false << false << 2;
    QTest::newRow("half") << QStringList{"0.5"} << false << false << 0;
}

void TstCanvasIntegrator::scoresToUpload()
{
    QFETCH(QStringList, cells);
    QFETCH(bool, absentAsZero);
    QFETCH(bool, zeroAsZero);
    QFETCH(int, result);
    m_gradebook.absentAsZero = absentAsZero;
    m_gradebook.zeroAsZero = zeroAsZero;
    Table scores = scoreTable({cells});
    // A remote ID's row and a student without remote never count.
    scores.insert(2, QStringList{"#1A2B3C4D", "", "#1A2B3C4D", "x", "9"});
    scores.insert(3, QStringList{"L", "F", "103", " ", "9"});
    const auto canvas = connector();
    // The counter is the test's own, since uploadGrades() is called directly. The driver is here
    // to catch the signals.
    int counter = 0;
    UploadDriver driver(*canvas, scores, sessionTable(cells.size()));
    if (result == 2) {
        canvas->uploadGrades(gradeTable(scores, sessionTable(cells.size())), "77", counter, 1, true);
        QVERIFY(driver.noScores);
        QVERIFY(m_peer->requests().isEmpty());
    } else {
        // The assignment search is made to fail, so an upload that does start ends after exactly
        // one request. That request is the proof that there was something to upload.
        m_peer->addReply({"GET", "/api/v1/courses/77/assignments", 500, {}, {}, "{}", 0, false, false, false});
        canvas->uploadGrades(gradeTable(scores, sessionTable(cells.size())), "77", counter, 1, true);
        QVERIFY(!driver.noScores);
        QCOMPARE(m_peer->requests().size(), 1);
    }
}

void TstCanvasIntegrator::reportedErrorText()
{
    CanvasIntegrator canvas(nullptr, m_config, 0);
    QSignalSpy spy(&canvas, &LMSIntegrator::on_errReturnedGradesUpload);
    // The part before "server replied:" is cut off. The second text does not contain these words
    // and is passed on whole.
    canvas.reportRequestError(QNetworkReply::ContentNotFoundError, "Error transferring - server replied: Not Found");
    canvas.reportRequestError(QNetworkReply::TimeoutError, "Operation timed out");
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("server replied: Not Found"));
    QCOMPARE(spy.at(1).at(1).toString(), QStringLiteral("Operation timed out"));
}

void TstCanvasIntegrator::roster_data()
{
    QTest::addColumn<bool>("fillSis");
    QTest::addColumn<bool>("saveUsername");
    QTest::addColumn<QString>("loginProperty");
    QTest::addColumn<bool>("section");
    QTest::addColumn<QString>("golden");
    // The names expected for students 10, 42, 9 and 3000000005, in this order. The test picks them
    // by position.
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("course, ids") << false << false << "login_id" << false << "roster-ids.csv"
                                 << QStringList{"10", "42", "9", "3000000005"};
    // A blank property name falls back to login_id. Student 10 has no login and keeps the id, and
    // "JSmith2" is expected in small letters.
    QTest::newRow("section, usernames, blank property")
        << false << true << "  " << true << "roster-usernames.csv" << QStringList{"10", "jsmith2", "x\"y", "big"};
    QTest::newRow("course, SIS") << true << false << "login_id" << false << "roster-sis.csv"
                                 << QStringList{"10", "42", "9", "3000000005"};
}

void TstCanvasIntegrator::roster()
{
    QFETCH(bool, fillSis);
    QFETCH(bool, saveUsername);
    QFETCH(QString, loginProperty);
    QFETCH(bool, section);
    QFETCH(QString, golden);
    QFETCH(QStringList, keys);
    // init() has already written the file with the setting off, so it is written again before the
    // connector is made.
    writeGlobal(fillSis);
    m_config.Canvas_SaveStudentUsername = saveUsername;
    m_config.Canvas_LoginPropertyName = loginProperty;
    // The teacher must be skipped, a role in small letters accepted, and the second entry of
    // student 42 merged with the first. The id "n/a" is no number, so that student is dropped.
    const QJsonArray enrollments{
        student(42, "Smith, Jane", "JSmith2", "S-42", "jsmith@uni"),
        teacher(1),
        student(9, "Doe, \"JD\" John", "x\"y"),
        QJsonObject{{"role", "studentenrollment"}, {"user", QJsonObject{{"id", 10}, {"sortable_name", "Able, Al"}}}},
        student(3000000005.0, "Big, Id", "big"),
        student(42, "Smith, Jane", "JSmith2", "S-42", "jsmith@uni"),
        student("n/a", "Broken, Id")};
    // Four enrollments to a page put the repeated student 42 on page 2, so repeats must be found
    // across pages and not just within one.
    m_canvas->pageSize = 4;
    if (section)
        m_canvas->sectionEnrollments.insert("45", enrollments);
    else
        m_canvas->courseEnrollments.insert("77", enrollments);
    // Page 1 holds 42, 9 and 10; page 2 holds 3000000005.
    m_registration->addReply({"POST",
                              kSearchPath,
                              200,
                              {},
                              {},
                              "[{\"studentId\":\"42\",\"clickerId\":\"11111111\"},"
                              "{\"studentId\":\"10\",\"clickerId\":\"22222222\",\"disableFlag\":true},"
                              "{\"studentId\":\"9\",\"clickerId\":\"33333333\"}]",
                              0,
                              false,
                              false,
                              false});
    m_registration->addReply({"POST",
                              kSearchPath,
                              200,
                              {},
                              {},
                              "[{\"studentId\":\"3000000005\",\"clickerId\":\"44444444\"}]",
                              0,
                              false,
                              false,
                              false});
    // One ID from each list is matched by a registration: 11111111 to student 42 and 44444444 to
    // the student with the large id. 55555555 has no match and is reported at the end.
    m_gradebook.radio = QStringList{"#11111111", "#55555555"};
    m_gradebook.longIds = QStringList{"#44444444"};

    const QString folder = m_work->makeCourse(QStringLiteral("Bio"));
    const auto canvas = connector();
    QSignalSpy completed(canvas.get(), &LMSIntegrator::on_processRosterCompleted);
    const QString result = section ? canvas->downloadSectionRoster(folder, "45", {}, true)
                                   : canvas->downloadCourseRoster(folder, "77", true);
    QCOMPARE(result, QString());
    const QByteArray written = readAll(folder + "/roster_canvas.csv");
    QCOMPARE(written, readAll(QStringLiteral(TM_TEST_DATA_DIR "/golden/") + golden));

    // One registration search per page, every student id of the page.
    QCOMPARE(m_registration->requests().size(), 2);
    QVERIFY(m_registration->requests().at(0).body.contains("\"studentIdList\":[\"42\",\"9\",\"10\"]"));
    // Student 10 is missing because that registration has disableFlag set. 33333333 is included
    // although the gradebook did not list it as unregistered.
    const QMap<QString, QString> expectedMap{
        {"11111111", keys.at(1)}, {"33333333", keys.at(2)}, {"44444444", keys.at(3)}};
    QCOMPARE(canvas->getRosterMap(), expectedMap);
    // The gradebook gets the whole map in one call after both pages, not one call per page.
    QCOMPARE(m_gradebook.added, (QList<QMap<QString, QString>>{expectedMap}));
    QCOMPARE(completed.size(), 1);
    QCOMPARE(completed.at(0).at(0).value<QList<QString>>(), (QList<QString>{"#55555555"}));

    // The sync reads the file back through the Canvas roster reader.
    RosterCanvas reader(fillSis, nullptr);
    QList<QStringList> students;
    for (const QString &line : QString::fromUtf8(written).split('\n')) {
        // A line that holds no student, such as the empty text after the last line end, parses to
        // an empty list and is skipped.
        const QStringList parsed = reader.parseLine(line);
        if (!parsed.isEmpty())
            students.append(parsed);
    }
    QCOMPARE(students.size(), 4);
    QCOMPARE(students.at(0).mid(0, 3), (QStringList{"Able", "Al", keys.at(0)}));
    // Student 9 comes last and student 10 first, which fits ids ordered as text, where "10" stands
    // before "9".
    QCOMPARE(students.at(3).value(3), QStringLiteral("9"));
    // The reader gives the key in small letters, so the expected value is lowered as well.
    QCOMPARE(students.at(3).value(2), keys.at(2).toLower());
}

void TstCanvasIntegrator::rosterProgressSignals()
{
    QJsonArray enrollments;
    for (int i = 1; i <= 10; ++i)
        enrollments.append(student(i, QStringLiteral("S%1, F").arg(i)));
    m_canvas->courseEnrollments.insert("77", enrollments);
    m_registration->addReply({"POST", kSearchPath, 200, {}, {}, "[]", 0, false, false, true});
    const auto canvas = connector();
    // All three signals write to one list, so the comparison checks their order relative to each
    // other and not just their number.
    QStringList order;
    connect(canvas.get(), &LMSIntegrator::on_receivedRosterData, [&](const QString &n) { order << "received " + n; });
    connect(canvas.get(), &LMSIntegrator::on_processedStudentRoster,
            [&](const QString &page, const QString &pages, const QString &current, const QString &max) {
                order << QStringList{page, pages, current, max}.join(',');
            });
    connect(canvas.get(), &LMSIntegrator::on_CustomMessage,
            [&](const QString &a, const QString &b) { order << "custom[" + a + b + "]"; });
    QCOMPARE(canvas->downloadCourseRoster(m_work->makeCourse("C"), "77", true), QString());
    // First the number of students received, then one step per student as page, pages, student and
    // students, and last an empty message.
    QStringList expected{"received 10"};
    for (int i = 1; i <= 10; ++i)
        expected << QStringLiteral("1,1,%1,10").arg(i);
    expected << "custom[]";
    QCOMPARE(order, expected);
}

void TstCanvasIntegrator::rosterCancelKeepsTheOldFile()
{
    QJsonArray enrollments;
    for (int i = 1; i <= 6; ++i)
        enrollments.append(student(i, QStringLiteral("S%1, F").arg(i)));
    m_canvas->courseEnrollments.insert("77", enrollments);
    // Six students at two to a page make three pages, so there is still a page left to ask for
    // after the cancel.
    m_canvas->pageSize = 2;
    const QString folder = m_work->makeCourse("C");
    QVERIFY(writeAll(folder + "/roster_canvas.csv", "old\n"));
    const auto canvas = connector();
    QSignalSpy completed(canvas.get(), &LMSIntegrator::on_processRosterCompleted);
    QSignalSpy pages(canvas.get(), &LMSIntegrator::on_processedStudentRoster);
    // Cancel while the second page is being fetched.
    connect(m_peer.get(), &LmsPeer::requestReceived, canvas.get(), [&](const LmsPeer::Request &request) {
        if (request.query.contains("page=2"))
            canvas->setAbortRequested(true);
    });
    // A cancel returns the same empty text as a success. That nothing was stored shows in the
    // unchanged file and in the missing completion signal.
    QCOMPARE(canvas->downloadCourseRoster(folder, "77", true), QString());
    QCOMPARE(readAll(folder + "/roster_canvas.csv"), QByteArray("old\n"));
    QCOMPARE(completed.size(), 0);
    QCOMPARE(requestTargets(*m_peer, "GET", "enrollments").size(), 2);
    QVERIFY(m_registration->requests().isEmpty());
    QCOMPARE(pages.size(), 0); // page 2 was cut off on its way, page 3 was never asked for
}

void TstCanvasIntegrator::rosterWithoutStudents()
{
    m_canvas->courseEnrollments.insert("77", QJsonArray{teacher(1), teacher(2)});
    const QString folder = m_work->makeCourse("C");
    QVERIFY(writeAll(folder + "/roster_canvas.csv", "old\n"));
    const auto canvas = connector();
    QSignalSpy completed(canvas.get(), &LMSIntegrator::on_processRosterCompleted);
    // The reply is valid but holds teachers only. This gets its own text, and the old roster is
    // not replaced by an empty one.
    QCOMPARE(canvas->downloadCourseRoster(folder, "77", true), LMSIntegrator::noStudentsText());
    QCOMPARE(readAll(folder + "/roster_canvas.csv"), QByteArray("old\n"));
    QCOMPARE(completed.size(), 0);
    // A refused first request (an expired token) is no roster without
    // students: the token's text.
    canvas->m_accessToken = QStringLiteral("expired");
    // The same connector is used again with another token, so the token must be read for each
    // request and not kept from the first.
    QCOMPARE(canvas->downloadCourseRoster(folder, "77", true), CanvasIntegrator::tokenValidationText());
    QCOMPARE(readAll(folder + "/roster_canvas.csv"), QByteArray("old\n"));
    QCOMPARE(m_canvas->refused, 1);
}

void TstCanvasIntegrator::singleUploadCreatesAssignmentsAndCounts_data()
{
    QTest::addColumn<int>("sessions");
    QTest::addColumn<QList<int>>("counters");
    // One completion per created assignment, with the counter at 0, then one per grade. Two
    // sessions and three students make 2 + 6 = 8 completions, and the last one moves the counter
    // past row 3 to end the upload.
    QTest::newRow("two sessions") << 2 << QList<int>{0, 0, 1, 2, 2, 3, 3, 5};
    QTest::newRow("one session") << 1 << QList<int>{0, 1, 2, 4};
}

void TstCanvasIntegrator::singleUploadCreatesAssignmentsAndCounts()
{
    QFETCH(int, sessions);
    QFETCH(QList<int>, counters);
    QList<QStringList> cells{{"7.50", "3"}, {"5", "4.25"}, {"10.00", "1"}};
    // Cut to the number of sessions, so the table has one score column for each.
    for (QStringList &row : cells)
        row = row.mid(0, sessions);
    Table sessionsTable = sessionTable(sessions);
    // Unescaped, the '&' would end the value in the query and in the form, and the '=' could be
    // read as a separator.
    sessionsTable[1][1] = QStringLiteral("Q&A = 1");
    const auto canvas = connector();
    UploadDriver driver(*canvas, scoreTable(cells), sessionsTable);
    // An empty text says that the upload is under way. The rest arrives through the signals.
    QCOMPARE(driver.start(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(driver.done, kWholeSyncMs);
    QVERIFY(driver.errors.isEmpty());
    QVERIFY(driver.rows.isEmpty());
    QCOMPARE(driver.counters, counters);

    // One search per session, one create each, with the form values as sent.
    QCOMPARE(requestTargets(*m_peer, "GET", "/assignments").size(), sessions);
    QVERIFY(requestTargets(*m_peer, "GET", "/assignments").first().endsWith("search_term=Q%26A%20%3D%201"));
    QCOMPARE(m_canvas->assignments.size(), sessions);
    QCOMPARE(m_canvas->assignments.first().name, QStringLiteral("Q&A = 1"));
    QCOMPARE(m_canvas->assignments.first().points, 10.0);
    QCOMPARE(m_canvas->assignments.first().sectionOverride, QString());
    // An upload to the whole course has no section override, so the assignment must be visible to
    // all.
    QVERIFY(!m_canvas->assignments.first().onlyVisibleToOverrides);
    QCOMPARE(undocumentedAssignmentFields(*m_peer), QStringList());
    for (const LmsPeer::Request &request : m_peer->requests())
        QCOMPARE(request.header("Authorization"), "Bearer " + kToken.toUtf8());

    // One PUT per grade; "7.50" goes as 7.5.
    QCOMPARE(m_canvas->grades.size(), 3 * sessions);
    // The score is sent as a number without trailing zeros, not as the text from the table.
    QCOMPARE(m_canvas->grades.first().posted, QStringLiteral("7.5"));
    QCOMPARE(m_canvas->grades.first().userId, QStringLiteral("101"));
    QCOMPARE(m_canvas->grades.first().scope, QStringLiteral("courses/77"));
    QCOMPARE(m_canvas->grades.first().assignmentId, m_canvas->assignments.first().id);
    QVERIFY(!m_canvas->grades.first().bulk);
}

void TstCanvasIntegrator::existingAssignmentsAreUpdatedOrKept()
{
    // "quiz 1" has to match the session "Quiz 1", so names are compared without case. "Quiz 30"
    // contains "Quiz 3" but is a different assignment.
    m_canvas->assignments = {{"501", "quiz 1", 5, true, {}},   // too few points: updated
                             {"502", "Quiz 2", 10, false, {}}, // unpublished: updated
                             {"503", "Quiz 3", 10, true, {}},  // fits: kept
                             {"510", "Quiz 30", 1, true, {}}}; // found by the search, matches nothing
    const auto canvas = connector();
    UploadDriver driver(*canvas, scoreTable({{"4", "5", "6"}}), sessionTable(3));
    QCOMPARE(driver.start(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(driver.done, kWholeSyncMs);
    QStringList updates;
    // The grades are PUT requests below the same path, so those with /submissions/ are taken out
    // to leave the updates of the assignments themselves.
    for (const QString &target : requestTargets(*m_peer, "PUT", "/assignments/"))
        if (!target.contains("/submissions/"))
            updates.append(target);
    QCOMPARE(updates, (QStringList{"/api/v1/courses/77/assignments/501", "/api/v1/courses/77/assignments/502"}));
    QVERIFY(requestTargets(*m_peer, "POST", "/assignments").isEmpty());
    QCOMPARE(m_canvas->assignments.at(0).points, 10.0);
    QVERIFY(m_canvas->assignments.at(1).published);
    // The points of the assignment that merely resembles a session are unchanged.
    QCOMPARE(m_canvas->assignments.at(3).points, 1.0);
    QCOMPARE(undocumentedAssignmentFields(*m_peer), QStringList());
    QCOMPARE(m_canvas->grades.size(), 3);
    QCOMPARE(m_canvas->grades.at(2).assignmentId, QStringLiteral("503"));
}

void TstCanvasIntegrator::refusals_data()
{
    QTest::addColumn<QString>("kind");
    // One row as reported by the connector: its number, the reason, the details, the session, the
    // student and the uploaded score. Cells that do not apply are empty.
    QTest::addColumn<QStringList>("row");
    QTest::newRow("more points in the LMS")
        << "points"
        << QStringList{"1",
                       "Uploaded points possible less than existing points possible in LMS",
                       "Possible Points in LMS:10.00, Possible points uploaded: 5.00",
                       "Quiz 1",
                       "",
                       ""};
    QTest::newRow("higher score in the LMS") << "score" << QStringList{"1",
                                                                       "Uploaded score less than existing score in LMS",
                                                                       "LMS Score: 8",
                                                                       "Quiz 1",
                                                                       "101",
                                                                       "Tallomir score: 6.50"};
    QTest::newRow("failed search") << "search"
                                   << QStringList{"1", "The server returned the following error: Internal Server Error",
                                                  "",  "",
                                                  "",  ""};
    QTest::newRow("failed submissions read")
        << "submissions"
        << QStringList{"1", "The server returned the following error: Internal Server Error", "", "", "", ""};
}

void TstCanvasIntegrator::refusals()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, row);
    Table sessions = sessionTable(1);
    if (kind == "points") {
        // The session is worth 5 points and the assignment in the LMS 10. Lowering them is refused
        // before any score is looked at.
        sessions[1][0] = QStringLiteral("5.00");
        m_canvas->assignments = {{"501", "Quiz 1", 10, true, {}}};
    } else {
        m_canvas->assignments = {{"501", "Quiz 1", 10, true, {}}};
        // A null score counts 0, so only student 101 is refused.
        m_canvas->scores.insert("501", {{"101", 8.0}, {"102", QJsonValue()}});
    }
    if (kind == "search")
        m_peer->addReply({"GET", "/api/v1/courses/77/assignments", 500, {}, {}, "{}", 0, false, false, false});
    if (kind == "submissions")
        m_peer->addReply({"GET", "/api/v1/courses/77/students/submissions", 500, {}, {}, "{}", 0, false, false, false});
    const auto canvas = connector();
    // Student 101 has 8 in the LMS and would get 6.5, which is refused. Student 102 would get 0.5
    // and is no reason to stop.
    UploadDriver driver(*canvas, scoreTable({{"6.5"}, {"0.5"}}), sessions);
    const QString result = driver.start();
    QVERIFY(driver.done);
    QCOMPARE(driver.rows, (Rows{row}));
    // Only a conflict with what the LMS holds gives this text. A server error is reported through
    // the rows and leaves the result empty.
    QCOMPARE(result, kind == "points" || kind == "score" ? LMSIntegrator::existingAssignmentText() : QString());
    // One refusal stops the whole upload: not even the acceptable score of student 102 is sent.
    QVERIFY(m_canvas->grades.isEmpty());
    QVERIFY(requestTargets(*m_peer, "PUT", "/").isEmpty());
    QVERIFY(requestTargets(*m_peer, "POST", "/").isEmpty());
}

void TstCanvasIntegrator::sectionUpload()
{
    m_canvas->assignments = {{"501", "Quiz 1", 10, true, {}}};
    auto canvas = connector();
    // Set on the finished connector. From then on scores are read and written under sections/45,
    // while assignments still belong to the course.
    canvas->m_uploadToSection = true;
    canvas->m_sectionId = QStringLiteral("45");
    UploadDriver driver(*canvas, scoreTable({{"3"}}), sessionTable(1));
    driver.start();
    QTRY_VERIFY_WITH_TIMEOUT(driver.done, kWholeSyncMs);
    // The existing scores are read once, for the section and for all its students together.
    QCOMPARE(requestTargets(*m_peer, "GET", "/students/submissions").size(), 1);
    QVERIFY(requestTargets(*m_peer, "GET", "/students/submissions")
                .first()
                .startsWith("/api/v1/sections/45/students/submissions?assignment_ids%5B%5D=501&student_ids%5B%5D=all"));
    QCOMPARE(m_canvas->grades.size(), 1);
    QCOMPARE(m_canvas->grades.first().scope, QStringLiteral("sections/45"));

    // A created assignment carries the section override.
    m_peer->reset();
    m_canvas->assignments.clear();
    m_canvas->grades.clear();
    // The first connector is deleted by this assignment, so its upload has to be over, which the
    // wait above makes sure of.
    canvas = connector();
    canvas->m_uploadToSection = true;
    canvas->m_sectionId = QStringLiteral("45");
    UploadDriver second(*canvas, scoreTable({{"3"}}), sessionTable(1));
    second.start();
    QTRY_VERIFY(second.done);
    QCOMPARE(m_canvas->assignments.size(), 1);
    QCOMPARE(m_canvas->assignments.first().sectionOverride, QStringLiteral("45"));
    // The override alone would not hide the assignment from the other sections. This flag limits
    // it to them.
    QVERIFY(m_canvas->assignments.first().onlyVisibleToOverrides);
    QCOMPARE(undocumentedAssignmentFields(*m_peer), QStringList());
}

void TstCanvasIntegrator::bulkUpload()
{
    for (const int sessions : {1, 2}) {
        // init() runs once for the whole function, so the second round has to clear by hand what
        // the first one left behind.
        m_peer->reset();
        m_canvas->grades.clear();
        m_canvas->bulkPosts = 0;
        m_canvas->jobs.clear();
        m_canvas->assignments.clear();
        m_gradebook.saved.clear();
        QList<QStringList> cells;
        for (int i = 0; i < 30; ++i)
            cells.append(sessions == 1 ? QStringList{"4"} : QStringList{"4", "5"});
        const auto canvas = connector(true);
        UploadDriver driver(*canvas, scoreTable(cells), sessionTable(sessions));
        QCOMPARE(driver.start(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(driver.done, kWholeSyncMs);
        QVERIFY(driver.errors.isEmpty());
        // With 30 students the last row is 30, and a counter of 32 lies beyond it and ends the
        // driver's loop.
        QCOMPARE(driver.counters.last(), 32);
        // One request per assignment with all 30 grades.
        QCOMPARE(m_canvas->bulkPosts, sessions);
        QCOMPARE(m_canvas->grades.size(), 30 * sessions);
        QVERIFY(m_canvas->grades.first().bulk);
        const QStringList posts = requestTargets(*m_peer, "POST", "update_grades");
        QCOMPARE(posts.first(),
                 "/api/v1/courses/77/assignments/" + m_canvas->assignments.first().id + "/submissions/update_grades");
        for (const LmsPeer::Request &request : m_peer->requests()) {
            if (request.path.endsWith("/update_grades"))
                QCOMPARE(request.form.size(), 30);
        }
        // The latest job's progress is the record.
        QCOMPARE(m_gradebook.progress, m_peer->url("/api/v1/progress/" + m_canvas->jobs.last()));
        // A record left here would be taken for an earlier job, and the next round would ask about
        // it before uploading.
        m_gradebook.progress.clear();
    }
}

void TstCanvasIntegrator::bulkWaitsForEachJob_data()
{
    // The states are given out one per read, and the last one repeats. A number in their place is
    // sent as the HTTP status of the progress read.
    QTest::addColumn<QStringList>("states");
    // How often the first job is asked about. The value -1 stands for a number that depends on
    // timing and is taken from the requests instead.
    QTest::addColumn<int>("reads");
    QTest::addColumn<QString>("error");
    QTest::newRow("done at once") << QStringList{"completed"} << 1 << QString();
    QTest::newRow("queued, running, done") << QStringList{"queued", "running", "completed"} << 3 << QString();
    // Still running after the transfer time-out: stopped as the guard stops.
    QTest::newRow("never done") << QStringList{"running"} << -1 << CanvasIntegrator::bulkAbortText();
    QTest::newRow("failed") << QStringList{"failed"} << 1 << HttpCommunication::uploadFailureMessage();
    // The progress itself answered with an error status: failed, not polled on.
    for (const char *status : {"404", "403", "500", "503"})
        QTest::newRow(qPrintable(QStringLiteral("progress answered %1").arg(QLatin1String(status))))
            << QStringList{QString::fromLatin1(status)} << 1 << HttpCommunication::uploadFailureMessage();
}

// 3 students x 2 sessions: one request per assignment, the second only once
// the first one's own job has ended.
void TstCanvasIntegrator::bulkWaitsForEachJob()
{
    QFETCH(QStringList, states);
    QFETCH(int, reads);
    QFETCH(QString, error);
    m_canvas->progressStates = states;
    const auto canvas = connector(true);
    UploadDriver driver(*canvas, scoreTable({{"1", "2"}, {"3", "4"}, {"5", "6"}}), sessionTable(2));
    driver.start();
    QTRY_VERIFY_WITH_TIMEOUT(driver.done, 10000);
    QCOMPARE(driver.errors, error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE(m_canvas->assignments.size(), 2);
    const QString first = m_canvas->assignments.at(0).id;
    const QString second = m_canvas->assignments.at(1).id;
    const QString job = m_canvas->jobs.value(0);
    QStringList steps = bulkSteps(*m_peer);
    // At least two progress reads must follow the first post, which shows polling and not a single
    // look. The rest of the check then uses the number that was seen.
    if (reads < 0) {
        QVERIFY(steps.size() > 2);
        reads = steps.size() - 1;
    }
    QStringList expected{"post " + first};
    for (int i = 0; i < reads; ++i)
        expected << "job " + job;
    // The second post stands after the last progress read, and it is missing when the first job
    // did not succeed.
    if (error.isEmpty())
        expected << "post " + second;
    QCOMPARE(steps, expected);
    QStringList written;
    for (const CanvasPlugin::Grade &grade : qAsConst(m_canvas->grades))
        written << grade.assignmentId + ':' + grade.userId + '=' + grade.posted;
    // The first assignment's grades are there in every row, also the failing ones: the plugin
    // notes them when the post arrives, before the job's outcome is asked for.
    QStringList expectedGrades{first + ":101=1", first + ":102=3", first + ":103=5"};
    if (error.isEmpty())
        expectedGrades << second + ":101=2" << second + ":102=4" << second + ":103=6";
    QCOMPARE(written, expectedGrades);
    // The record: the last job when all went out, the one still running, or
    // none after a failure.
    const QString record = error.isEmpty() ? m_peer->url("/api/v1/progress/" + m_canvas->jobs.last())
                           : error == CanvasIntegrator::bulkAbortText() ? m_peer->url("/api/v1/progress/" + job)
                                                                        : QString();
    QCOMPARE(m_gradebook.progress, record);
}

void TstCanvasIntegrator::bulkProgressRecordGuardsTheNextUpload()
{
    m_canvas->assignments = {{"501", "Quiz 1", 10, true, {}}};
    // As config.csv gives it back: lower-cased.
    m_gradebook.progress = m_peer->url("/api/v1/progress/9").toLower();
    // The states are used up across the uploads: the two rounds of the loop see queued and
    // running, and the upload after it sees completed.
    m_canvas->progressStates = QStringList{"queued", "running", "completed"};
    m_canvas->whileOnePrefix = true;
    // The state text serves the failure message only. What the connector sees comes from the
    // plugin.
    for (const QString &state : {QStringLiteral("queued"), QStringLiteral("running")}) {
        const auto canvas = connector(true);
        UploadDriver driver(*canvas, scoreTable({{"3"}}), sessionTable(1));
        // The stop is reported twice, as the return value and through the error signal.
        QCOMPARE(driver.start(), CanvasIntegrator::bulkAbortText());
        QCOMPARE(driver.errors, QStringList{CanvasIntegrator::bulkAbortText()});
        QVERIFY2(m_canvas->grades.isEmpty(), qPrintable(state));
    }
    const auto canvas = connector(true);
    UploadDriver driver(*canvas, scoreTable({{"3"}}), sessionTable(1));
    QCOMPARE(driver.start(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(driver.done, kWholeSyncMs);
    QCOMPARE(m_canvas->grades.size(), 1);
    // One read for each of the three uploads. With a single assignment the upload's own job is not
    // waited for, since no second post depends on it.
    QCOMPARE(m_canvas->progressReads, 3);

    // A failed job is finished: the record is cleared and the upload goes on.
    m_canvas->grades.clear();
    m_canvas->progressStates = QStringList{"failed"};
    m_gradebook.progress = m_peer->url("/api/v1/progress/11");
    const auto afterFailure = connector(true);
    UploadDriver third(*afterFailure, scoreTable({{"3"}}), sessionTable(1));
    QCOMPARE(third.start(), QString());
    QTRY_VERIFY(third.done);
    QCOMPARE(m_canvas->grades.size(), 1);

    // A record naming another host is never fetched with the token.
    m_canvas->grades.clear();
    // The count is taken before the foreign record is set, so a read of that record from the
    // plugin would show.
    const int reads = m_canvas->progressReads;
    m_gradebook.progress = QStringLiteral("https://elsewhere.example/api/v1/progress/1");
    const auto foreign = connector(true);
    UploadDriver fourth(*foreign, scoreTable({{"3"}}), sessionTable(1));
    // A record that cannot be asked about on this LMS does not block the upload, and the grade is
    // sent.
    QCOMPARE(fourth.start(), QString());
    QTRY_VERIFY(fourth.done);
    QCOMPARE(m_canvas->progressReads, reads);
    QCOMPARE(m_canvas->grades.size(), 1);
}

void TstCanvasIntegrator::failedBulkPostEndsTheUpload()
{
    m_canvas->assignments = {{"501", "Quiz 1", 10, true, {}}, {"502", "Quiz 2", 10, true, {}}};
    // Names the first assignment's path in full, so a post for the second one would still succeed
    // if it were sent.
    m_peer->addReply({"POST",
                      "/api/v1/courses/77/assignments/501/submissions/update_grades",
                      403,
                      {},
                      {},
                      "{\"errors\":\"forbidden\"}",
                      0,
                      false,
                      false,
                      false});
    const auto canvas = connector(true);
    UploadDriver driver(*canvas, scoreTable({{"3", "4"}}), sessionTable(2));
    QCOMPARE(driver.start(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(driver.done, kWholeSyncMs);
    QCOMPARE(driver.errors, QStringList{HttpCommunication::uploadFailureMessage()});
    // Only one post went out, so the second assignment was not tried after the first was refused.
    QCOMPARE(requestTargets(*m_peer, "POST", "update_grades").size(), 1);
    // No job was started, so there must be nothing for the next upload to wait for.
    QVERIFY(m_gradebook.progress.isEmpty());
}

// A bulk upload whose stored job cannot be asked about (the progress read
// stalls after its head) ends as a failed upload, not as a job still
// running, and keeps the record for the next try.
void TstCanvasIntegrator::unansweredProgressEndsTheUpload()
{
    HttpCommunication::setTransferTimeoutMs(500);
    m_canvas->assignments = {{"501", "Quiz 1", 10, true, {}}};
    // Points at the stalled reply below and plays the job of an earlier upload.
    m_gradebook.progress = m_peer->url("/api/v1/progress/9");
    LmsPeer::Reply stalled{"GET", "/api/v1/progress/9", 200, {}, {}, {}, 0, false, false, true};
    stalled.endless = true;
    // One hour between chunks: the head arrives, the body never does, and the transfer time-out of
    // 500 ms ends the read.
    stalled.chunkEveryMs = 3600000;
    m_peer->addReply(stalled);
    const auto canvas = connector(true);
    UploadDriver driver(*canvas, scoreTable({{"3"}}), sessionTable(1));
    QCOMPARE(driver.start(), QString());
    // The general failure text and not bulkAbortText(), because nothing is known about the job's
    // state.
    QCOMPARE(driver.errors, QStringList{HttpCommunication::uploadFailureMessage()});
    QVERIFY(m_canvas->grades.isEmpty());
    QCOMPARE(m_gradebook.progress, m_peer->url("/api/v1/progress/9"));
    // The stalled reply is still open on the shared peer and is ended here, before the next test
    // resets it.
    m_peer->endStreams();
}

QTEST_MAIN(TstCanvasIntegrator)
#include "tst_canvasintegrator.moc"
