// The web-voting manager over the real configuration file, protected store
// and Controller. Without a web-voting source the Controller's requests find
// no course, so the service never enables a course here.
#include "testsupport.h"

#include "control/controller.h"
#include "core/base64.h"
#include "core/tallomirvariables.h"
#include "gui/webvoting/tallomirgomanager.h"
#include "settings/credentialstore.h"
#include "settings/tallomirsettings.h"

#include <QDir>
#include <QtTest>

#include <memory>

using tallomir::test::readAll;
using tallomir::test::TempWorkFolder;
using tallomir::test::writeAll;

namespace {

// A relative path, resolved against the current directory, just like the Resources folder that
// init creates.
const QString kConfig = QStringLiteral("Resources/Web_Voting_Config.xml");
// Seven entries, one for each field in Details::list().
const QStringList kEmpty{"", "", "", "", "", "", ""};

// Builds a well-formed file with a sign-in name and an empty password. The name is stored as
// base64, the encoding that loadData is expected to undo.
QByteArray configFile(const QByteArray &email)
{
    const QByteArray encoded = QByteArray::fromStdString(base64Encode(email.toStdString()));
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<WebVotingRoot>\n\t<HostDetails wsHost=\"\" "
           "wsNameSpace=\"\" AutoSave=\"True\" ShowRemoteOption=\"True\" AuthFlag=\"True\" AuthUsr=\"\" AuthPwd=\"\" "
           "SatUnivName=\"\" SatZipCode=\"\" SatLastIndex=\"\"></HostDetails>\n\t<InstDetails UserName=\"" +
           encoded + "\" Pwd=\"\" AutoSave=\"True\"></InstDetails>\n</WebVotingRoot>";
}

// Gathers the results of two getters into one list, so a single comparison covers all seven
// values. The order equals the argument order of registerInstructor, which lets one list serve as
// both input and expectation.
struct Details
{
    QString email, password, first, middle, last, zip, university;
    static Details of(const TallomirGOManager &m)
    {
        Details d;
        m.getInstructorDetails(d.email, d.password, d.first, d.middle, d.last);
        m.getInstitution(d.zip, d.university);
        return d;
    }
    QStringList list() const { return {email, password, first, middle, last, zip, university}; }
};

} // namespace

// init and cleanup run around each test, giving it a new work folder, variables and settings. The
// store object itself lives as long as the class.
class TestTallomirGOManager : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempWorkFolder> work;
    tallomir::MemoryCredentialStore store;
    tallomir::ICredentialStore *previousStore = nullptr;
    std::unique_ptr<TallomirVariables> variables;
    std::unique_ptr<TallomirSettings> settings;

private slots:
    // The order matters: the folder must exist before Resources and the course are made in it, and
    // the in-memory store is in place before the settings are built.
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
        // Torn down in reverse. settings was given a raw pointer to variables, so it has to go
        // first.
        settings.reset();
        variables.reset();
        tallomir::setCredentialStore(previousStore);
        work.reset();
    }

    // No configuration file: off, and a load reads nothing.
    void withoutFile()
    {
        TallomirGOManager manager(settings.get());
        Controller controller(settings.get(), nullptr, nullptr, &manager, nullptr, nullptr, nullptr);
        manager.loadData();
        manager.loadDataForOneCourse();
        QVERIFY(!manager.isGOEnabled());
        QCOMPARE(Details::of(manager).list(), kEmpty);
        // Filled beforehand so that an untouched output would show: email must be actively
        // emptied.
        std::string email = "x", password = "y";
        manager.getStoredUserInfo(email, password);
        QCOMPARE(email, std::string());
    }

    // Storing the sign-in and registering touch different state; a load takes
    // the sign-in from the file and keeps the names and the school.
    void storeRegisterAndLoad()
    {
        TallomirGOManager manager(settings.get());
        // The non-ASCII letter in the password checks that the text survives the trip through
        // UTF-8 and base64.
        QVERIFY(manager.storeUserInfo(QStringLiteral("ann@example.edu"), QStringLiteral("p\u00e4ss")));
        const QByteArray stored = readAll(kConfig);
        QVERIFY(stored.contains(QByteArray::fromStdString(base64Encode("ann@example.edu"))));
        QCOMPARE(Details::of(manager).list(), kEmpty);
        std::string email, password;
        // The values come back still encoded, hence the decoding before each comparison.
        manager.getStoredUserInfo(email, password);
        QCOMPARE(base64Decode(email), std::string("ann@example.edu"));
        QCOMPARE(QString::fromStdString(base64Decode(password)), QStringLiteral("p\u00e4ss"));

        const QStringList seven{"bo@example.edu", "secret", "Bo", "Q", "Moss", "12345", "State U"};
        // Returns false because no course gets enabled, yet the seven values are kept in memory
        // and the file stays byte for byte the same.
        QVERIFY(!manager.registerInstructor(seven.at(0), seven.at(1), seven.at(2), seven.at(3), seven.at(4),
                                            seven.at(5), seven.at(6)));
        QCOMPARE(Details::of(manager).list(), seven);
        QCOMPARE(readAll(kConfig), stored);
        manager.getStoredUserInfo(email, password);
        QCOMPARE(base64Decode(email), std::string("ann@example.edu"));

        Controller controller(settings.get(), nullptr, nullptr, &manager, nullptr, nullptr, nullptr);
        manager.loadData();
        QStringList expected = seven;
        // Only the first two entries change to the stored sign-in; names, ZIP and university
        // remain from the registration.
        expected[0] = QStringLiteral("ann@example.edu");
        expected[1] = QStringLiteral("p\u00e4ss");
        QCOMPARE(Details::of(manager).list(), expected);
        QVERIFY(!manager.isGOEnabled());
        QVERIFY(!manager.registerInstructor(seven.at(0), seven.at(1), seven.at(2), seven.at(3), seven.at(4),
                                            seven.at(5), seven.at(6)));
        QVERIFY(manager.getCourseNames().isEmpty());
    }

    // An invalid file ends nothing: web voting stays off, the error log names
    // the file, the file stays as it was, and a load after a good one drops
    // the sign-in.
    void invalidFile()
    {
        // A good file is loaded first, so that there is a sign-in for the failing load to drop.
        QVERIFY(writeAll(kConfig, configFile("ann@example.edu")));
        TallomirGOManager manager(settings.get());
        Controller controller(settings.get(), nullptr, nullptr, &manager, nullptr, nullptr, nullptr);
        manager.loadData();
        QCOMPARE(Details::of(manager).email, QStringLiteral("ann@example.edu"));

        // The text ends inside a start tag, so no XML parser can accept it.
        const QByteArray broken = "<WebVotingRoot><InstDetails UserName=\"x\"";
        QVERIFY(writeAll(kConfig, broken));
        manager.loadDataForOneCourse();
        QVERIFY(!manager.isGOEnabled());
        QCOMPARE(Details::of(manager).email, QString());
        std::string email = "x", password = "y";
        manager.getStoredUserInfo(email, password);
        QCOMPARE(email, std::string());
        QCOMPARE(readAll(kConfig), broken);

        // This manager meets the broken file from the start, without a Controller or an explicit
        // load, and must leave the file alone too.
        TallomirGOManager second(settings.get());
        QVERIFY(!second.isGOEnabled());
        QCOMPARE(readAll(kConfig), broken);
        QVERIFY(readAll(QStringLiteral("errorlog.txt")).contains("Web_Voting_Config.xml"));
    }
};

QTEST_MAIN(TestTallomirGOManager)
#include "tst_tallomirgomanager.moc"
