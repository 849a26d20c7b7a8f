#include "testsupport.h"

#include "control/controller.h"
#include "core/base64.h"
#include "core/tallomirvariables.h"
#include "gui/cloud/tallomirvornmanager.h"
#include "services/cloud/vornconfigmanager.h"
#include "settings/credentialstore.h"
#include "settings/tallomirsettings.h"

#include <QDir>
#include <QtTest>

#include <memory>

using tallomir::test::readAll;
using tallomir::test::TempWorkFolder;
using tallomir::test::writeAll;

namespace {

const QString kConfig = QStringLiteral("Resources/vorn_config.xml");
const QByteArray kAccountFile =
    "<?xml version='1.0' encoding='UTF-8'?>\r\n<Config>\r\n <email>ann@example.edu</email>\r\n"
    " <userid>u-1</userid>\r\n</Config>\r\n";

} // namespace

class TestTallomirVornManager : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempWorkFolder> work;
    tallomir::MemoryCredentialStore store;
    tallomir::ICredentialStore *previousStore = nullptr;
    std::unique_ptr<TallomirVariables> variables;
    std::unique_ptr<TallomirSettings> settings;

private slots:
    void init()
    {
        work = std::make_unique<TempWorkFolder>();
        QDir().mkpath(QStringLiteral("Resources"));
        previousStore = tallomir::setCredentialStore(&store);
        tallomir::resetCredentialStateForTests();
        variables = std::make_unique<TallomirVariables>(nullptr);
        settings = std::make_unique<TallomirSettings>(variables.get());
        settings->setCurrentCoursePath(work->makeCourse(QStringLiteral("Bio")));
    }
    void cleanup()
    {
        settings.reset();
        variables.reset();
        tallomir::setCredentialStore(previousStore);
        work.reset();
    }

    // Every way the course check says no; the account file is never
    // rewritten from a reply that holds no account.
    void courseCheckAnswersNo_data()
    {
        QTest::addColumn<QString>("courseId");
        QTest::addColumn<bool>("file");
        QTest::addColumn<bool>("linked");
        QTest::newRow("no course id") << QString() << true << true;
        QTest::newRow("no account file") << QStringLiteral("BIO-101") << false << true;
        QTest::newRow("no Controller") << QStringLiteral("BIO-101") << true << false;
        QTest::newRow("no cloud source answers") << QStringLiteral("BIO-101") << true << true;
    }
    void courseCheckAnswersNo()
    {
        QFETCH(QString, courseId);
        QFETCH(bool, file);
        QFETCH(bool, linked);
        settings->setCourseId(courseId);
        if (file)
            QVERIFY(writeAll(kConfig, kAccountFile));
        TallomirVornManager manager(settings.get());
        std::unique_ptr<Controller> controller;
        if (linked)
            controller =
                std::make_unique<Controller>(settings.get(), nullptr, nullptr, nullptr, &manager, nullptr, nullptr);
        QVERIFY(!manager.isVornEnabled());
        QVERIFY(!manager.isVornCourseEnabled());
        QVERIFY(!manager.isVornEnabled());
        QCOMPARE(QFile::exists(kConfig), file);
        if (file)
            QCOMPARE(readAll(kConfig), kAccountFile);
        std::string email = "x", password = "y";
        manager.getUserInfo(email, password);
        QCOMPARE(email, std::string());
        QCOMPARE(password, std::string());
    }

    void forwardersWithoutController()
    {
        TallomirVornManager manager(settings.get());
        ErrResp err;
        err.errorCode = 77;
        err.errorText = QStringLiteral("kept");
        WebServerCourse course;
        QJsonObject object;
        QVERIFY(manager.getVornCourseNames().isEmpty());
        QVERIFY(manager.askUnivList(QStringLiteral("12345"), nullptr).isEmpty());
        QVERIFY(!manager.deleteWebCourse(QStringLiteral("Bio")));
        QVERIFY(manager.createWebCourse(course, err).isEmpty());
        QVERIFY(!manager.searchInstitutions(object, QStringLiteral("north"), err));
        QVERIFY(manager.createInstructorRegistrationRecord(object, QString(), true, err, false).isEmpty());
        QVERIFY(manager.updateInstructorRegistrationRecord(object, QString(), true, err, false).isEmpty());
        QVERIFY(manager.instructorRegistrationRecordUponLaunch(object, QString(), true, err, false).isEmpty());
        QVERIFY(manager.getInstructorRegistrationServerTime(object, true, err, false).isEmpty());
        QString studentId = QStringLiteral("s"), first, last, middle;
        QVERIFY(
            !manager.getRegisteredForVornClickerId(QStringLiteral("1A2B3C"), studentId, first, last, middle, nullptr));
        QVERIFY(!manager.getRegisteredForVornClickerId(QStringLiteral("1A2B3C"), QStringLiteral("s"), first, last,
                                                       middle, nullptr));
        QCOMPARE(studentId, QStringLiteral("s"));
        QVERIFY(!manager.renameWebCourse(QStringLiteral("Bio"), QStringLiteral("Bio 2")));
        QVERIFY(manager.setInstructorProfile(object, err).isEmpty());
        CourseList courses;
        manager.loadDataForAllCourses(&courses);
        manager.loadDataForOneCourse();
        manager.requestDeleteVornCourse();
        QVERIFY(courses.isEmpty());
        QCOMPARE(err.errorCode, 77);
        QCOMPARE(err.errorText, QStringLiteral("kept"));
        QVERIFY(!err.error);
        QVERIFY(course.id.isNull());
    }

    void registerInstructorWithoutControllerRecordsDetails()
    {
        TallomirVornManager manager(settings.get());
        QVERIFY(!manager.registerInstructor(QStringLiteral("bo@example.edu"), QStringLiteral("secret"),
                                            QStringLiteral("Bo"), QStringLiteral("Q"), QStringLiteral("Moss"),
                                            QStringLiteral("12345"), QStringLiteral("State U")));
        QString zip, institution;
        manager.getInstitutionInfo(zip, institution);
        QCOMPARE(zip, QStringLiteral("12345"));
        QCOMPARE(institution, QStringLiteral("State U"));
        QVERIFY(!manager.isVornEnabled());
    }

    // The held sign-in the vote fetches send, replaced without a file.
    void storedSignInIsWhatTheFetchesSend()
    {
        TallomirVornManager manager(settings.get());
        manager.storeUserInfo(QStringLiteral("ann@example.edu"), QStringLiteral("p\u00e4ss"));
        std::string email, password;
        manager.getUserInfo(email, password);
        QCOMPARE(base64Decode(email), std::string("ann@example.edu"));
        QCOMPARE(QString::fromStdString(base64Decode(password)), QStringLiteral("p\u00e4ss"));
        QVERIFY(!QFile::exists(kConfig));
    }
};

QTEST_MAIN(TestTallomirVornManager)
#include "tst_tallomirvornmanager.moc"
