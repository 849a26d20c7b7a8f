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
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using tallomir::test::TempWorkFolder;
using Table = QMap<int, QStringList>;
using Rows = QList<QStringList>;

namespace {

enum class Lms { Moodle, Sakai, Blackboard, Canvas, D2L };
enum class Ask { SignIn, CourseList, SectionList, Roster, Assignments, Upload };
enum class Body { ErrorDocument, Page, Empty, Cut };

const QString kToken = QStringLiteral("c4nv4s~T0ken");
const QString kLmsMessage = QStringLiteral("Course is hidden from students");
const QByteArray kPage = "<!DOCTYPE html>\n<html><head><title>Gateway</title></head><body><p>The site is being "
                         "updated.</p></body></html>";

class RecordedMessages : public ILmsMessages
{
public:
    void showRosterDownloadError(const QString &text) override { shown.append(text); }
    QStringList shown;
};

// Every file under the working folder with its bytes, the logs aside.
QMap<QString, QByteArray> folderFiles(const QString &root)
{
    QMap<QString, QByteArray> files;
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
    int row = 1;
    Rows rows;
    bool noScores = false;
    QStringList errors;
    bool ended = false;

    void run(LMSIntegrator &connector)
    {
        QObject::connect(&connector, &LMSIntegrator::on_completedGradesUpload, &connector,
                         [this, &connector](QList<QStringList> got) {
                             if (!got.isEmpty()) {
                                 rows = got;
                                 ended = true;
                             } else if (row > scores.size() - 1) {
                                 ended = true;
                             } else {
                                 connector.uploadGrades(tallomir::test::gradeTable(scores, sessions), course, row, 1,
                                                        false);
                             }
                         });
        QObject::connect(&connector, &LMSIntegrator::on_noScoresToUpload, &connector, [this] {
            noScores = true;
            ended = true;
        });
        QObject::connect(&connector, &LMSIntegrator::on_errReturnedGradesUpload, &connector,
                         [this](QNetworkReply::NetworkError, QString text) {
                             errors.append(text);
                             ended = true;
                         });
        connector.uploadGrades(tallomir::test::gradeTable(scores, sessions), course, row, 1, false);
    }
};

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
    case Ask::Upload:
        return "upload";
    }
    return "";
}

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
    switch (lms) {
    case Lms::Moodle:
    case Lms::Sakai:
    case Lms::Blackboard:
        return {Ask::SignIn, Ask::CourseList, Ask::Roster, Ask::Upload};
    case Lms::Canvas:
        return {Ask::SignIn, Ask::CourseList, Ask::Roster, Ask::Assignments, Ask::Upload};
    case Lms::D2L:
        return {Ask::CourseList, Ask::SectionList, Ask::Roster, Ask::Assignments, Ask::Upload};
    }
    return {};
}

// The method and peer path of a request.
QPair<QByteArray, QByteArray> target(Lms lms, Ask ask)
{
    switch (lms) {
    case Lms::Moodle: {
        const QByteArray base = "/moodle/blocks/tallomir/rest.php/";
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
        case Ask::Upload:
            return {"POST", "/api/v1/courses/7/assignments"};
        default:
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
        case Ask::Upload:
            return {"POST", "/d2l/api/le/1.4/7/grades/"};
        default:
            return {"GET", "/d2l/api/lp/1.4/enrollments/myenrollments/"};
        }
    }
    return {};
}

// The LMS's error document as each one writes it, in the 200 of any request.
QByteArray errorDocument(Lms lms)
{
    switch (lms) {
    case Lms::Moodle:
    case Lms::Sakai:
        return "<error><message>" + kLmsMessage.toUtf8() + "</message></error>";
    case Lms::Blackboard:
        return BbPlugin::encode(QStringLiteral("<error><code>UnrecognizedCourseId</code></error>")).toLatin1();
    case Lms::Canvas:
        return "{\"errors\":[{\"message\":\"" + kLmsMessage.toUtf8() + "\"}]}";
    case Lms::D2L:
        return "{\"Errors\":[{\"Message\":\"" + kLmsMessage.toUtf8() + "\"}]}";
    }
    return {};
}

QString expectedMessage(Lms lms)
{
    if (lms == Lms::Blackboard)
        return QStringLiteral("The Blackboard course id was not recognized. Please check your course exists in "
                              "blackboard and try again");
    return kLmsMessage;
}

} // namespace

Q_DECLARE_METATYPE(Lms)
Q_DECLARE_METATYPE(Ask)
Q_DECLARE_METATYPE(Body)

class TstLmsReplies : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void unreadReplyFailsTheRequest_data();
    void unreadReplyFailsTheRequest();

private:
    void serveLms(Lms lms);
    std::unique_ptr<LMSIntegrator> connector(Lms lms);

    std::unique_ptr<LmsPeer> m_peer;
    std::unique_ptr<TempWorkFolder> m_work;
    std::unique_ptr<MoodlePlugin> m_moodle;
    std::unique_ptr<SakaiPlugin> m_sakai;
    std::unique_ptr<BbPlugin> m_bb;
    std::unique_ptr<CanvasPlugin> m_canvas;
    std::unique_ptr<D2lPlugin> m_d2l;
    d2ltest::RecordingGradebook m_gradebook;
    tallomir::MemoryCredentialStore m_store;
    QString m_course;
};

void TstLmsReplies::initTestCase()
{
    qRegisterMetaType<QNetworkReply::NetworkError>();
    HttpCommunication::setTransferTimeoutMs(5000);
    tallomir::setCredentialStore(&m_store);
}

void TstLmsReplies::init()
{
    m_work = std::make_unique<TempWorkFolder>();
    m_course = m_work->makeCourse(QStringLiteral("Bio"));
    m_gradebook = d2ltest::RecordingGradebook();
    m_peer = std::make_unique<LmsPeer>(LmsPeer::Scheme::Https);
    QVERIFY(m_peer->start());
    QVERIFY(trustPeer(*m_peer));
    QVERIFY(d2ltest::writeGlobal(*m_peer));
    QVERIFY(d2ltest::writeConfig());
}

void TstLmsReplies::cleanup()
{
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
        m_canvas->courses = QJsonArray{QJsonObject{{"id", 7}, {"course_code", "BIO"}, {"name", "Biology"}}};
        m_canvas->courseEnrollments.insert(
            QStringLiteral("7"),
            QJsonArray{QJsonObject{{"role", "StudentEnrollment"},
                                   {"user", QJsonObject{{"id", 11}, {"sortable_name", "Adams, Ann"}}}}});
        break;
    case Lms::D2L: {
        m_d2l = std::make_unique<D2lPlugin>(*m_peer, d2ltest::kAppId, d2ltest::kAppKey, d2ltest::kUserId,
                                            d2ltest::kUserKey);
        const QJsonObject course{{"Access", QJsonObject{{"CanAccess", true}, {"IsActive", true}}},
                                 {"OrgUnit", QJsonObject{{"Id", 7},
                                                         {"Code", "BIO"},
                                                         {"Name", "Biology"},
                                                         {"Type", QJsonObject{{"Code", "Course Offering"}}}}}};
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
    std::unique_ptr<LMSIntegrator> made;
    switch (lms) {
    case Lms::Moodle:
        made = std::make_unique<MoodleIntegrator>(&m_gradebook, AdminWizardConfig(), 0u);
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
        if (!d2ltest::writeWizard("D2LForceAPIVersion=\"1.4\""))
            return nullptr;
        AdminWizardConfig record = d2ltest::wizardRecord();
        record.D2L_Userid = d2ltest::kUserId;
        record.D2L_Userkey = d2ltest::kUserKey;
        made = std::make_unique<D2LIntegrator>(&m_gradebook, record, 0u);
        made->m_lmsUrl = m_peer->url(QStringLiteral("/"));
        made->m_d2lUserId = d2ltest::kUserId;
        made->m_d2lUserKey = d2ltest::kUserKey;
        break;
    }
    }
    return made;
}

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
    serveLms(lms);
    QVERIFY(tallomir::test::writeAll(m_course + QStringLiteral("/MoodleRoster.txt"), "earlier roster\n"));
    QVERIFY(tallomir::test::writeAll(m_course + QStringLiteral("/sakaigradebook.csv"), "earlier roster\n"));
    QVERIFY(tallomir::test::writeAll(m_course + QStringLiteral("/gb_export.csv"), "earlier roster\n"));
    QVERIFY(tallomir::test::writeAll(m_course + QStringLiteral("/roster_canvas.csv"), "earlier roster\n"));
    QVERIFY(tallomir::test::writeAll(m_course + QStringLiteral("/gradesexport.csv"), "earlier roster\n"));

    const auto [method, path] = target(lms, ask);
    bool changed = false;
    m_peer->changeNextAnswer(method, path, [&](LmsPeer::Reply *reply) {
        changed = true;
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
            reply->body.truncate(reply->body.size() / 2);
            break;
        }
    });
    auto made = connector(lms);
    QVERIFY(made);
    const QMap<QString, QByteArray> before = folderFiles(m_work->path());
    RecordedMessages messages;
    made->setMessages(&messages);

    // What the user is told of the failure.
    QString failure;
    switch (ask) {
    case Ask::SignIn:
        failure = made->verifyCredentials();
        break;
    case Ask::CourseList: {
        const QMap<QString, QString> courses = made->downloadCourseList();
        QVERIFY(courses.isEmpty());
        failure = made->courseListFailure();
        break;
    }
    case Ask::SectionList: {
        const QMap<QString, QString> courses = made->downloadCourseList();
        QCOMPARE(made->courseListFailure(), QString());
        // The course is listed, without its sections, and that is said.
        QCOMPARE(courses.keys(), QStringList{QStringLiteral("7")});
        QCOMPARE(made->courseListNotice(), D2LIntegrator::sectionsUnreadText());
        failure = made->courseListNotice();
        break;
    }
    case Ask::Roster: {
        QSignalSpy completed(made.get(), &LMSIntegrator::on_processRosterCompleted);
        const bool plugin = lms != Lms::Canvas && lms != Lms::D2L;
        // The plug-ins' rosters come in the background, as the dialog asks them.
        const QString result = made->downloadCourseRoster(m_course, QStringLiteral("7"), !plugin);
        if (plugin) {
            QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 1, 10000);
            QCOMPARE(messages.shown, QStringList{made->rosterFailure()});
            failure = made->rosterFailure();
        } else {
            failure = result;
        }
        QVERIFY(failure != LMSIntegrator::noStudentsText());
        QVERIFY(failure != QStringLiteral("No roster found"));
        break;
    }
    case Ask::Assignments:
    case Ask::Upload: {
        tallomir::gradebook::studentIdToLmsId() = {{QStringLiteral("s1"), QStringLiteral("11")}};
        UploadRun upload;
        upload.scores = {{0, {"Last Name", "First Name", "Student ID", "Remote ID", "1_Total"}},
                         {1, {"Adams", "Ann", "s1", "#0000000A", "5.00"}}};
        upload.sessions = {{1, {"10.00", "Quiz", "6.00", "4.00", "9/21/17"}}};
        upload.course = QStringLiteral("7");
        upload.run(*made);
        QTRY_VERIFY_WITH_TIMEOUT(upload.ended, 10000);
        QCOMPARE(upload.errors, QStringList());
        QVERIFY(!upload.noScores);
        QCOMPARE(upload.rows.size(), 1);
        QVERIFY2(upload.rows.at(0).value(1).startsWith(tallomir::lms::serverErrorPrefix()),
                 qPrintable(upload.rows.at(0).value(1)));
        failure = upload.rows.at(0).value(1);
        // Nothing is written after an unread list; an unread create stops before the grades.
        if (m_canvas) {
            QCOMPARE(m_canvas->grades.size(), 0);
            QCOMPARE(m_canvas->assignments.size(), ask == Ask::Assignments ? 0 : 1);
        }
        if (m_d2l) {
            QCOMPARE(m_d2l->gradeValues(QStringLiteral("7")).size(), 0);
            QCOMPARE(m_d2l->gradeObjects(QStringLiteral("7")).size(), ask == Ask::Assignments ? 0 : 1);
        }
        break;
    }
    }
    QVERIFY(changed);
    QVERIFY2(!failure.trimmed().isEmpty(), "the request read as a success");
    QVERIFY2(failure.size() < 2100, qPrintable(failure));
    if (body == Body::ErrorDocument && ask != Ask::SectionList)
        QVERIFY2(failure.contains(expectedMessage(lms)), qPrintable(failure));
    const QMap<QString, QByteArray> after = folderFiles(m_work->path());
    QCOMPARE(after.keys(), before.keys());
    for (auto it = before.constBegin(); it != before.constEnd(); ++it)
        QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
}

QTEST_MAIN(TstLmsReplies)
#include "tst_lmsreplies.moc"
