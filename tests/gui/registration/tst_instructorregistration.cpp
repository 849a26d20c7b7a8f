// The instructor registration against the cloud test peer as the
// registration service: the record file, the start-up repair and its one
// background send, the launch check, the synchronous sends, the prompt and
// the "Registration" tab.
#include "core/servicewaitbound.h"
#include "gui/cloud/cloudchain.h"
#include "markingtranslator.h"
#include "testsupport.h"
#include "whenmodal.h"

#include "core/base64.h"
#include "core/operatingsysinfo/ioperatingsysinfo.h"
#include "gui/registration/instructorregistration.h"
#include "gui/registration/instructorregistrationconfirm.h"
#include "gui/registration/instructorregistrationpage.h"
#include "gui/registration/registrationtexts.h"
#include "gui/settingswindow/pages/generalpage.h"
#include "gui/settingswindow/settingswidget.h"
#include "services/cloud/asynchhttprequest.h"
#include "services/cloud/vornconfigmanager.h"
#include "settings/credentialstore.h"
#include "ui_generalpage.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

using tallomir::test::TempWorkFolder;

namespace {

// A relative path, so it resolves against the current directory of the process. The damaged file
// of a "not JSON" start is kept beside it with ".bad" added.
const QString kRecord = QStringLiteral("Resources/instructor_registration.json");
// This key and the next differ in value, so the authentication field of a request shows which of
// the two was used. Neither may turn up in the record file.
const QString kRegistrationKey = QStringLiteral("REGKEY0000000001");
const QString kLaunchKey = QStringLiteral("LAUNCHKEY0000002");
const QString kInstitutionId = QStringLiteral("11111111-1111-4111-8111-111111111111");
// A fixed day in place of the clock; the ages in launchCheck_data() count back from it.
const QDate kToday(2026, 3, 10);
// The anonymous form: the program's identity and nothing of the instructor.
const QStringList kAnonymousKeys{"applicationId", "authentication", "platform", "platformVersion",
                                 "product",       "type",           "version"};
// The fields an anonymous record keeps in the file with empty values; they are emptied there, not
// removed.
const QStringList kPersonalKeys{"email", "firstName", "institutionId", "institutionName", "lastName"};

// Builds a reply for requests whose path contains the given text. The hold and keep flags stay at
// their defaults; cases that need a silent service or a repeated reply set them afterwards.
CloudPeer::Reply scripted(const QByteArray &method, const QByteArray &path, int status, const QByteArray &body)
{
    CloudPeer::Reply reply;
    reply.method = method;
    reply.pathContains = path;
    reply.status = status;
    reply.body = body;
    return reply;
}

// Lists compared with this result must be in sorted order as well, which is why startupSend_data()
// sorts the list it extends.
QStringList keysOf(const QJsonObject &object)
{
    return object.keys(); // QJsonObject keeps its keys sorted
}

using tallomir::test::whenModal;

} // namespace

// The work folder and the peer serve the whole run, while the cloud chain is built anew for each
// case. Cases write a record file, create the registration with make(), wait for its senders and
// then compare the peer's requests with the file.
class TestInstructorRegistration : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempWorkFolder> work;
    // Its request log is shared by all steps of a case, so a case calls reset() on it before a
    // step whose requests it wants to count alone.
    std::unique_ptr<PeerThread> peer;
    std::unique_ptr<CloudChain> chain;
    QString platform;
    QString platformVersion;
    QString programVersion; // read before any case's data is made

    QString version() const { return programVersion; }

    // A complete record as this program writes it.
    QJsonObject api(const QString &id, bool registered) const
    {
        return QJsonObject{{QStringLiteral("applicationId"), QStringLiteral("{aaaaaaaa-aaaa-4aaa-8aaa-aaaaaaaaaaaa}")},
                           {QStringLiteral("authentication"), QString()},
                           {QStringLiteral("course"), QJsonArray()},
                           {QStringLiteral("email"), registered ? QStringLiteral("ann@example.edu") : QString()},
                           {QStringLiteral("firstName"), registered ? QStringLiteral("Ann") : QString()},
                           {QStringLiteral("id"), id},
                           {QStringLiteral("institutionId"), registered ? kInstitutionId : QString()},
                           {QStringLiteral("institutionName"), registered ? QStringLiteral("North State") : QString()},
                           {QStringLiteral("instructorRemote"), QJsonArray()},
                           {QStringLiteral("lastName"), registered ? QStringLiteral("Lee") : QString()},
                           {QStringLiteral("lms"), QJsonArray()},
                           {QStringLiteral("platform"), platform},
                           {QStringLiteral("platformVersion"), platformVersion},
                           {QStringLiteral("product"), QStringLiteral("TALLOMIR")},
                           {QStringLiteral("type"), QStringLiteral("INSTRUCTOR")},
                           {QStringLiteral("version"), version()}};
    }
    // The local part never goes to the service: it notes whether the last send succeeded, the
    // service's time and this machine's date. The two stamps are what the weekly prompt check
    // works from.
    static QJsonObject local(bool sendSuccess, const QString &serverTime, const QString &localTime)
    {
        return QJsonObject{{QStringLiteral("sendSuccess"), sendSuccess},
                           {QStringLiteral("serverTime"), serverTime},
                           {QStringLiteral("localTime"), localTime}};
    }
    // Has to run before make(), because the registration reads the file as it is created and
    // decides on its start-up send from it.
    static bool writeRecord(const QJsonObject &api, const QJsonObject &local)
    {
        return tallomir::test::writeAll(
            kRecord,
            QJsonDocument(QJsonObject{{QStringLiteral("api"), api}, {QStringLiteral("local"), local}}).toJson());
    }
    static QJsonObject fileRecord() { return QJsonDocument::fromJson(tallomir::test::readAll(kRecord)).object(); }
    // Registration requests other than the time query, in order.
    QList<CloudPeer::Request> sends()
    {
        QList<CloudPeer::Request> list;
        for (const CloudPeer::Request &r : peer->requestsTo("/v1/instructor/registration/")) {
            if (r.method != "GET")
                list << r;
        }
        return list;
    }
    // With a record file present, a background send may already be running when this returns, so
    // cases call waitForSenders() before they read the file or count requests. The object keeps
    // pointers into chain and has to die before it; as a local of the case it is gone before
    // cleanup() runs.
    std::unique_ptr<InstructorRegistration> make()
    {
        auto registration = std::make_unique<InstructorRegistration>(&chain->manager, &chain->controller,
                                                                     &chain->settings, &chain->variables, nullptr);
        registration->setToday([] { return kToday; });
        return registration;
    }
    // Lets the search find the institution. One call at the start of a case is enough, even where
    // the case resets the peer before it searches.
    void searchable()
    {
        peer->on([&] { peer->peer().addInstitution(kInstitutionId, QStringLiteral("North State")); });
    }

private slots:
    // The prompt's logo says its caption in the language in effect, whole
    // within the plate's margins, however long the language makes it.
    void logoCaptionFromTheCatalogue()
    {
        // Renders the logo three times: plain, with a translator that alters the texts, and plain
        // again. The second must differ and the third equal the first, so the caption is looked up
        // at each call and not kept from an earlier one.
        const QImage english = registration::logo().toImage();
        tallomir::test::MarkingTranslator marking("InstructorRegistration");
        QCoreApplication::installTranslator(&marking);
        const QImage marked = registration::logo().toImage();
        QCoreApplication::removeTranslator(&marking);
        QCOMPARE(english.size(), QSize(300, 56));
        QVERIFY(marked != english);
        QCOMPARE(registration::logo().toImage(), english);
        // No white of the caption in the plate's outer columns.
        for (const QImage &image : {english, marked}) {
            for (int y = 0; y < image.height(); ++y) {
                // Six columns on each side of the 300 pixel wide plate, 0 to 5 and 294 to 299. A
                // caption that was too long would put white, lightness 255, into them; transparent
                // pixels and those below 200 pass.
                for (int x : {0, 1, 2, 3, 4, 5, 294, 295, 296, 297, 298, 299}) {
                    const QColor c = image.pixelColor(x, y);
                    QVERIFY2(c.alpha() == 0 || c.lightness() < 200, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                }
            }
        }
    }

    // Sets up what all cases share: folder, peer, the two identifiers in the global configuration,
    // and the platform and version strings expected in records. Data functions build records from
    // these strings, so they must be filled before the first case.
    void initTestCase()
    {
        work = std::make_unique<TempWorkFolder>();
        peer = std::make_unique<PeerThread>();
        QVERIFY(peer->start(*work));
        // The two identifiers of the registration service, as an installation sets them.
        const QString global = work->filePath(QStringLiteral("Resources/global_config.xml"));
        QByteArray text = tallomir::test::readAll(global);
        // The closing tag is replaced by the new element followed by the same tag. A configuration
        // without that tag would stay unchanged, and the service keys expected later would not be
        // found.
        text.replace("</Settings>", "<InstructorRegistration><registrationApplicationId>" + kRegistrationKey.toUtf8() +
                                        "</registrationApplicationId><anonymousApplicationId>" + kLaunchKey.toUtf8() +
                                        "</anonymousApplicationId></InstructorRegistration>\n</Settings>\n");
        QVERIFY(tallomir::test::writeAll(global, text));
        std::unique_ptr<IOperatingSysInfo> info(createOperatingSysInfo(nullptr));
        platform = info->platform();
        // Runs of blanks are collapsed and the ends trimmed, the form in which the record and the
        // client tag are expected to carry the platform version.
        platformVersion = info->platformVersion().simplified();
        // Stops the run on another platform; clientTagFromRecord() has this name written into its
        // expected text.
        QCOMPARE(platform, QStringLiteral("LINUX"));
        const TallomirVariables variables(nullptr);
        // Joined as the record stores it, version and build number with a dot between them;
        // startupSend() compares the rewritten file with this text.
        programVersion = variables.getVersion() + QLatin1Char('.') + variables.getBuildNumber();
    }
    // The peer is stopped while the folder it was started with still exists.
    void cleanupTestCase()
    {
        peer.reset();
        work.reset();
    }
    // Each case starts without a record and without a ".bad" copy, so a file found later was
    // written by that case.
    void init()
    {
        // Shortens the request time-outs to a fifth, so cases with an unanswered request end soon.
        // cleanup() sets the scale back to 1.
        AsynchHttpRequest::setTimeoutScale(0.2);
        QFile::remove(kRecord);
        QFile::remove(kRecord + QStringLiteral(".bad"));
        chain = std::make_unique<CloudChain>(*work, QStringLiteral("Bio"));
        // After the chain is built, so that a request made during its construction is not counted
        // in the case.
        peer->reset();
    }
    void cleanup()
    {
        chain.reset();
        peer->reset();
        AsynchHttpRequest::setTimeoutScale(1);
    }

    // With no record file the start sends nothing and writes nothing; it just makes an application
    // id in memory and asks for the prompt. The file first appears when the instructor registers
    // or chooses to be reminded.
    void firstRunPromptsWithoutRequest()
    {
        auto registration = make();
        QCOMPARE(registration->runningSenders(), 0);
        QVERIFY(registration->isShowInstructorRegistration());
        QVERIFY(peer->requests().isEmpty());
        QVERIFY(!QFile::exists(kRecord));
        QCOMPARE(registration->record().applicationId.size(), 36);
    }

    // What the one start-up send carries, by the state of the record file.
    void startupSend_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("authentication");
        QTest::addColumn<bool>("timeAsked");

        // The 14 keys of an update: the id names the record, so authentication is not sent, nor is
        // the institution's name.
        const QStringList updateKeys{"applicationId",   "course",           "email",    "firstName", "id",
                                     "institutionId",   "instructorRemote", "lastName", "lms",       "platform",
                                     "platformVersion", "product",          "type",     "version"};
        // A create has 14 keys as well: there is no id yet, and authentication takes its place.
        const QStringList createKeys{"applicationId",   "authentication",   "course",   "email",  "firstName",
                                     "institutionId",   "instructorRemote", "lastName", "lms",    "platform",
                                     "platformVersion", "product",          "type",     "version"};
        const QStringList launchKeys{"applicationId", "authentication", "platform", "platformVersion",
                                     "product",       "type",           "version"};
        // The whole record of a launch after a program update: the 14 update keys plus these two
        // make 16. Sorted because the keys of the received body come sorted.
        QStringList fullKeys = updateKeys;
        fullKeys << "authentication"
                 << "institutionName";
        fullKeys.sort();
        auto doc = [](const QJsonObject &api, const QJsonObject &local) {
            return QJsonDocument(QJsonObject{{QStringLiteral("api"), api}, {QStringLiteral("local"), local}}).toJson();
        };
        // The undisturbed state: last send succeeded and both stamps are present. Most rows
        // combine it with one change to the record, so the request they expect can be put down to
        // that change.
        const QJsonObject sent = local(true, QStringLiteral("2026-03-01T10:00:00"), QStringLiteral("2026-03-01"));

        QTest::newRow("sent, every key: launch only")
            << doc(api(QStringLiteral("r-1"), true), sent) << QByteArray("/analytics/launch") << launchKeys
            << kLaunchKey << false;
        // One absent key is enough for a full update; the body must contain it again, so it was
        // added before the send.
        QJsonObject missing = api(QStringLiteral("r-1"), true);
        missing.remove(QStringLiteral("lms"));
        QTest::newRow("a key missing: full update")
            << doc(missing, sent) << QByteArray("/application/update") << updateKeys << QString() << false;
        // A version other than the running one. The request goes to the launch address like the
        // plain row, but with all 16 keys and the registration key instead of the launch key.
        QJsonObject older = api(QStringLiteral("r-1"), true);
        older.insert(QStringLiteral("version"), QStringLiteral("1.0.0.1"));
        QTest::newRow("new version: launch with the whole record")
            << doc(older, sent) << QByteArray("/analytics/launch") << fullKeys << kRegistrationKey << false;
        QTest::newRow("last send failed: update")
            << doc(api(QStringLiteral("r-1"), true), local(false, QStringLiteral("2026-03-01T10:00:00"), "2026-03-01"))
            << QByteArray("/application/update") << updateKeys << QString() << false;
        // An empty id means that the service does not know the record, which outweighs the
        // successful last send. All create keys are expected in the body although the personal
        // values are empty.
        QTest::newRow("no id: create") << doc(api(QString(), false), sent) << QByteArray("/application/insert")
                                       << createKeys << kRegistrationKey << false;
        // An empty service time makes the start ask for it, besides sending the update; without
        // that stamp the weekly check would have no date of the service to count from.
        QTest::newRow("no service time: time asked")
            << doc(api(QStringLiteral("r-1"), true), local(true, QString(), "2026-03-01"))
            << QByteArray("/application/update") << updateKeys << QString() << true;
        // The text breaks off inside the object. The start treats it like no record at all: new
        // application id, create request and time query, with the old bytes set aside.
        QTest::newRow("not JSON: new record created")
            << QByteArray("{\"api\": {\"id\": \"r-1\"") << QByteArray("/application/insert") << createKeys
            << kRegistrationKey << true;
    }
    // Plants the file, lets the start-up send finish and checks three things: exactly one record
    // went out in the expected form, time was asked only where the row says so, and the file was
    // rewritten whole with the outcome.
    void startupSend()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, path);
        QFETCH(QStringList, keys);
        QFETCH(QString, authentication);
        QFETCH(bool, timeAsked);
        QVERIFY(tallomir::test::writeAll(kRecord, file));

        auto registration = make();
        QVERIFY(registration->waitForSenders(20000));
        const QList<CloudPeer::Request> list = sends();
        QCOMPARE(list.size(), 1);
        QVERIFY2(list[0].target.endsWith(path), list[0].target.constData());
        const QJsonObject body = QJsonDocument::fromJson(list[0].body).object();
        QCOMPARE(keysOf(body), keys);
        QCOMPARE(body.value(QStringLiteral("authentication")).toString(), authentication);
        QCOMPARE(peer->requestsTo("/server/time").size(), timeAsked ? 1 : 0);
        if (body.contains(QStringLiteral("applicationId")))
            QCOMPARE(body.value(QStringLiteral("applicationId")).toString().size(), 36);

        // The file holds the outcome; never an identifier, never braces.
        const QByteArray written = tallomir::test::readAll(kRecord);
        const QJsonObject root = QJsonDocument::fromJson(written).object();
        // Pins the layout too: indented JSON that opens with the api object, whose first key in
        // sorted order is the application id.
        QVERIFY(written.contains("\n    \"api\": {\n        \"applicationId\""));
        QVERIFY(!written.contains(kRegistrationKey.toUtf8()) && !written.contains(kLaunchKey.toUtf8()));
        const QJsonObject fileApi = root.value(QStringLiteral("api")).toObject();
        // All 16 keys are in the file even where the planted record lacked one or the request
        // carried just 7; the form of a request does not decide what is stored.
        QCOMPARE(fileApi.size(), 16);
        // Kept as a key with an empty value, since the identifiers belong to the configuration and
        // are not copied into the record.
        QCOMPARE(fileApi.value(QStringLiteral("authentication")).toString(), QString());
        QVERIFY(!fileApi.value(QStringLiteral("applicationId")).toString().contains(QLatin1Char('{')));
        QVERIFY(!fileApi.value(QStringLiteral("id")).toString().isEmpty());
        QCOMPARE(fileApi.value(QStringLiteral("version")).toString(), version());
        const QJsonObject fileLocal = root.value(QStringLiteral("local")).toObject();
        QCOMPARE(fileLocal.value(QStringLiteral("sendSuccess")).toBool(), true);
        if (timeAsked) {
            QCOMPARE(fileLocal.value(QStringLiteral("localTime")).toString(), kToday.toString(Qt::ISODate));
            QVERIFY(fileLocal.value(QStringLiteral("serverTime")).toString().contains(QLatin1Char('T')));
        }
        // fromJson() gives a null document just for the row that is not JSON. Its original bytes
        // must survive in the ".bad" file, because the start has replaced the record.
        if (QJsonDocument::fromJson(file).isNull())
            QCOMPARE(tallomir::test::readAll(kRecord + QStringLiteral(".bad")), file);
    }

    // The list in the file has "b", "B" and "a", but at the start the courses are taken from the
    // main window, and with none the list ends up empty.
    void recordSortsAndDropsRepeats()
    {
        QJsonObject a = api(QStringLiteral("r-1"), true);
        a.insert(QStringLiteral("course"), QJsonArray{"b", "B", "a"});
        QVERIFY(writeRecord(a, local(true, QStringLiteral("2026-03-01T10:00:00"), "2026-03-01")));
        auto registration = make();
        QVERIFY(registration->waitForSenders(20000));
        QCOMPARE(registration->record().course, (QStringList{})); // no main window: no courses
        QJsonObject body;
        // The call does more than compare: it takes the new lists into the record, as the next
        // check shows. Repeating it with the same entries in another order must report no change,
        // which works because both sides are sorted.
        QVERIFY(registration->isInstructorRegistrationInfoChanged({"b", "a"}, {"BB", "BB"}, {"", "X2", "X1"}, body));
        // Lists come as the main window gives them (distinct, no empty remote); they are sorted here.
        QCOMPARE(registration->record().course, (QStringList{"a", "b"}));
        QVERIFY(!registration->isInstructorRegistrationInfoChanged({"a", "b"}, {"BB", "BB"}, {"", "X1", "X2"}, body));
    }

    // Two counts decide. Up to 7 days after the local date there is no prompt and no query. Beyond
    // that, or with a local date in the future, the service is asked, and more than 7 days after
    // the stored service date, or a day before it, brings the prompt. A registered instructor is
    // not prompted, and a failed query means no prompt.
    void launchCheck_data()
    {
        QTest::addColumn<bool>("registered");
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<int>("serviceDaysLater"); // after the stored service date; 999: the query fails
        QTest::addColumn<bool>("prompt");
        QTest::addColumn<int>("queries");
        QTest::newRow("registered, weeks old") << true << 30 << 30 << false << 0;
        QTest::newRow("today") << false << 0 << 30 << false << 0;
        QTest::newRow("7 days") << false << 7 << 30 << false << 0;
        QTest::newRow("8 days, service 7 later") << false << 8 << 7 << false << 1;
        // With today at 10 March the stored date is 2 March, and the service answers 10 March: 8
        // days, so the prompt appears. The row above answers 9 March, 7 days, and stays quiet.
        QTest::newRow("8 days, service 8 later") << false << 8 << 8 << true << 1;
        QTest::newRow("8 days, service went back") << false << 8 << -1 << true << 1;
        // The stored date is 11 March, one day ahead of today. Such a clock cannot be counted
        // from, so the service decides; its answer, 19 March, is 8 days later.
        QTest::newRow("future local date") << false << -1 << 8 << true << 1;
        QTest::newRow("8 days, offline") << false << 8 << 999 << false << 1;
    }
    void launchCheck()
    {
        QFETCH(bool, registered);
        QFETCH(int, daysAgo);
        QFETCH(int, serviceDaysLater);
        QFETCH(bool, prompt);
        QFETCH(int, queries);
        const QDate stored = kToday.addDays(-daysAgo);
        // The stored time is 23:59 and the service later answers 00:01. From 2 March 23:59 to 10
        // March 00:01 is just over 7 times 24 hours, yet the prompt is expected: dates are
        // counted, not elapsed hours.
        QVERIFY(writeRecord(
            api(QStringLiteral("r-1"), registered),
            local(true, stored.toString(Qt::ISODate) + QStringLiteral("T23:59:00"), stored.toString(Qt::ISODate))));
        auto registration = make();
        QVERIFY(registration->waitForSenders(20000));
        // Drops the start-up send from the log, so the count below covers the check alone. That
        // send must also have left both stamps as they were; had it renewed the local date, the
        // 8-day rows would find a record of today and ask nothing.
        peer->reset();
        // 999 marks the offline rows: the time query is answered with 503 instead of a date.
        if (serviceDaysLater == 999)
            peer->addReply(scripted("GET", "/server/time", 503, CloudPeer::errorBody(503, QStringLiteral("down"))));
        else
            peer->on([&] {
                peer->peer().setRegistrationServerTime(stored.addDays(serviceDaysLater).toString(Qt::ISODate) +
                                                       QStringLiteral("T00:01:00"));
            });
        QCOMPARE(registration->isShowInstructorRegistration(), prompt);
        QCOMPARE(peer->requestsTo("/server/time").size(), queries);
        peer->on([&] { peer->peer().setRegistrationServerTime(QString()); });
    }

    // The return value and sent say different things. The return value tells whether the save is
    // in order, sent whether a request went out: unchanged data gives true and false, a refused
    // request false and true.
    void sendAndSaveRules()
    {
        QVERIFY(writeRecord(api(QStringLiteral("r-1"), true),
                            local(true, QStringLiteral("2026-03-01T10:00:00"), "2026-03-01")));
        auto registration = make();
        QVERIFY(registration->waitForSenders(20000));
        peer->reset();
        const QByteArray before = tallomir::test::readAll(kRecord);
        const QUuid institution(kInstitutionId);

        bool sent = false;
        // Unchanged, or only the institution id changed: nothing goes out.
        QVERIFY(registration->sendAndSave(institution, QStringLiteral("North State"), QStringLiteral("ann@example.edu"),
                                          QStringLiteral("Ann"), QStringLiteral("Lee"), sent));
        // A fresh institution id under the same name does not count as a change, so nothing is
        // sent.
        QVERIFY(registration->sendAndSave(QUuid::createUuid(), QStringLiteral("North State"),
                                          QStringLiteral("ann@example.edu"), QStringLiteral("Ann"),
                                          QStringLiteral("Lee"), sent));
        QVERIFY(!sent);
        QVERIFY(peer->requests().isEmpty());

        // A refused send changes nothing, in memory or on disk.
        peer->addReply(scripted("POST", "/application/update", 400, CloudPeer::errorBody(400, "refused")));
        QVERIFY(!registration->sendAndSave(institution, QStringLiteral("North State"),
                                           QStringLiteral("new@example.edu"), QStringLiteral("Ann"),
                                           QStringLiteral("Lee"), sent));
        QVERIFY(sent);
        QCOMPARE(registration->record().email, QStringLiteral("ann@example.edu"));
        // The bytes are compared, so even a rewrite that differed only in a flag for the failed
        // send would show.
        QCOMPARE(tallomir::test::readAll(kRecord), before);

        // Accepted: the update rule, no institution name in the body, the file follows.
        const QUuid other = QUuid::createUuid();
        QVERIFY(registration->sendAndSave(other, QStringLiteral("South State"), QStringLiteral("new@example.edu"),
                                          QStringLiteral("Ann"), QStringLiteral("Lee"), sent));
        const QList<CloudPeer::Request> list = sends();
        // Entry 0 is the refused update and entry 1 the accepted one; the body checked below is
        // the latter.
        QCOMPARE(list.size(), 2);
        const QJsonObject body = QJsonDocument::fromJson(list[1].body).object();
        QCOMPARE(body.value(QStringLiteral("id")).toString(), QStringLiteral("r-1"));
        QVERIFY(!body.contains(QStringLiteral("authentication")));
        QVERIFY(!body.contains(QStringLiteral("institutionName")));
        QCOMPARE(body.value(QStringLiteral("institutionId")).toString(), other.toString(QUuid::WithoutBraces));
        // The name is left out of the request but kept in the file, where it serves the tab and
        // the comparison with the next save.
        const QJsonObject fileApi = fileRecord().value(QStringLiteral("api")).toObject();
        QCOMPARE(fileApi.value(QStringLiteral("email")).toString(), QStringLiteral("new@example.edu"));
        QCOMPARE(fileApi.value(QStringLiteral("institutionName")).toString(), QStringLiteral("South State"));
        QCOMPARE(fileApi.value(QStringLiteral("institutionId")).toString(), other.toString(QUuid::WithoutBraces));
    }

    // Senders and GUI-thread saves at once: every read of the file finds a
    // whole JSON record, and all of them end.
    // Two senders, settings saves and a reader of the file, while a cloud
    // poll's fetch thread fetches answers from the same service.
    void concurrentWritersKeepFileValid()
    {
        QVERIFY(writeRecord(api(QStringLiteral("r-1"), true),
                            local(true, QStringLiteral("2026-03-01T10:00:00"), "2026-03-01")));
        tallomir::MemoryCredentialStore store;
        // Puts the former credential store back when the case is left, also by a failed check. It
        // is declared after store and so destroyed before it, which keeps the global pointer from
        // outliving the local store.
        struct StoreSwap
        {
            tallomir::ICredentialStore *previous;
            ~StoreSwap() { tallomir::setCredentialStore(previous); }
        } swap{tallomir::setCredentialStore(&store)};
        // After the swap, so that credential state read from the former store is not carried into
        // this case.
        tallomir::resetCredentialStateForTests();
        const QString email = QStringLiteral("poll@example.edu");
        const QString password = QStringLiteral("s3cret");
        const QString courseId = QStringLiteral("c0c0c0c0-1111-4222-8333-444444444444");
        peer->on([&] {
            peer->peer().addAccount(email, password, QUuid::createUuid(), QUuid::createUuid());
            peer->peer().addCourse(courseId, QJsonObject{{QStringLiteral("id"), courseId},
                                                         {QStringLiteral("name"), QStringLiteral("Bio")},
                                                         {QStringLiteral("courseId"), QStringLiteral("BIO-101")}});
        });
        // The password is stored as the Base64 form of its UTF-8 bytes, while the peer's account
        // above has it in plain form.
        QVERIFY(VornConfigManager().storeUserInfo(
            {{QStringLiteral("email"), email},
             {QStringLiteral("userid"), QUuid::createUuid().toString()},
             {QStringLiteral("pwd"), QString::fromStdString(base64Encode(password.toUtf8().toStdString()))}}));
        chain->settings.setCourseId(courseId);
        QVERIFY(chain->manager.isVornCourseEnabled());
        ErrResp err;
        chain->controller.openSession(err);
        QVERIFY(!err.error);
        chain->parameters->voteMode = IVoteConstants::MultipleChoice;
        chain->controller.startVoteSession(nullptr);
        IVoteSession *poll = chain->stack.getCurrentSession();
        QVERIFY(poll);
        const QUuid question = poll->getUuid();
        peer->on([&] {
            peer->peer().setAnswers(question,
                                    QJsonArray{QJsonObject{{QStringLiteral("userId"), QStringLiteral("s-1")},
                                                           {QStringLiteral("rawAnswer"), QStringLiteral("B")}}});
        });
        // One vote on the session shows that the fetch thread is running and has reached the peer.
        // Only then is the fetch count taken, so that a higher one later means fetching went on
        // beside the senders.
        QTRY_COMPARE(poll->getVotes().size(), 1);
        const int fetchesBefore = peer->requestsTo("/question/answer").size();

        auto registration = make();
        std::atomic<bool> stop{false};
        std::atomic<int> reads{0};
        std::atomic<int> broken{0};
        // Reads the file without pause while others replace it. A moment in which it cannot be
        // opened is passed over; a file that opens but does not parse counts as broken, which is
        // how a half-written record would show.
        std::thread reader([&] {
            while (!stop.load()) {
                QFile file(kRecord);
                if (file.open(QIODevice::ReadOnly)) {
                    QJsonParseError error;
                    QJsonDocument::fromJson(file.readAll(), &error);
                    ++reads;
                    if (error.error != QJsonParseError::NoError)
                        ++broken;
                }
            }
        });
        bool sent = false;
        // Each round starts two background sends, a course list update and a synchronous save with
        // a new address. Rounds run from 0 to 14, so the file must end with r14, whatever order
        // the senders finish in.
        for (int round = 0; round < 15; ++round) {
            registration->sendRegistrationInfoInBackground(true, false);
            registration->sendRegistrationInfoInBackground(false, false);
            registration->updateCourseList(true);
            registration->sendAndSave(QUuid(kInstitutionId), QStringLiteral("North State"),
                                      QStringLiteral("r%1@example.edu").arg(round), QStringLiteral("Ann"),
                                      QStringLiteral("Lee"), sent);
        }
        const bool ended = registration->waitForSenders(60000);
        stop = true;
        // Joined before the first check below: a failing QVERIFY returns from the function, and
        // destroying a thread that is still joinable ends the program. The thread also refers to
        // locals of this function.
        reader.join();
        QVERIFY(ended);
        // Without at least one successful read, a count of zero broken files would prove nothing.
        QVERIFY(reads.load() > 0);
        QCOMPARE(broken.load(), 0);
        QCOMPARE(fileRecord().value(QStringLiteral("api")).toObject().value(QStringLiteral("email")).toString(),
                 QStringLiteral("r14@example.edu"));
        // The poll kept fetching beside the senders and still ends cleanly.
        QVERIFY(peer->requestsTo("/question/answer").size() > fetchesBefore);
        chain->controller.stopVoteSession();
        QTRY_VERIFY_WITH_TIMEOUT(chain->controller.isVoteCollectionFinished(), 10000);
        QCOMPARE(poll->getVotes().size(), 1);
        {
            const tallomir::ServiceWaitBound bound(std::chrono::seconds(10));
            QVERIFY(chain->stack.waitUnusage());
        }
        chain->controller.closeSession();
    }

    // The record goes while a sender waits on a silent service: the sender's
    // request ends as a failure, the file is whole, nothing crashes.
    void destroyedWhileSenderWaits()
    {
        QVERIFY(writeRecord(api(QStringLiteral("r-1"), true),
                            local(true, QStringLiteral("2026-03-01T10:00:00"), "2026-03-01")));
        // Undoes the shortened time-outs of init(). With them the request could end on its own
        // before reset(), and the case would no longer show that destruction ends it.
        AsynchHttpRequest::setTimeoutScale(1); // the stop, not the time-out, must end the wait
        CloudPeer::Reply silent = scripted("", "/v1/instructor/registration/", 200, "{}");
        silent.hold = true;
        silent.keep = true;
        peer->addReply(silent);
        auto registration = make();
        // Waits until the request has reached the peer; destroying earlier could stop the sender
        // before it waits for an answer.
        QTRY_COMPARE_WITH_TIMEOUT(peer->requestsTo("/analytics/launch").size(), 1, 10000);
        QCOMPARE(registration->runningSenders(), 1);
        registration.reset();
        const QJsonObject root = fileRecord();
        // The default of true makes an absent key fail the check as well; the value must really be
        // stored as false.
        QCOMPARE(root.value(QStringLiteral("local")).toObject().value(QStringLiteral("sendSuccess")).toBool(true),
                 false);
        QCOMPARE(root.value(QStringLiteral("api")).toObject().size(), 16);
        QCOMPARE(peer->requestsTo("/server/time").size(), 0);
        // Lets go of the replies held at the peer, which goes on serving the cases after this one.
        peer->on([&] { peer->peer().releaseHeld(); });
    }

    // Limits the size a file may reach while the record is saved, so that the write fails partway.
    // The method must report it, and the former record must still be there byte for byte.
    void failedWriteKeepsOldFile()
    {
        QVERIFY(writeRecord(api(QStringLiteral("r-1"), true),
                            local(true, QStringLiteral("2026-03-01T10:00:00"), "2026-03-01")));
        auto registration = make();
        QVERIFY(registration->waitForSenders(20000));
        const QByteArray before = tallomir::test::readAll(kRecord);
        // Announced before the save that logs it; an announced message that does not arrive fails
        // the case, so the warning itself is checked too.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^InstructorRegistration: the registration record "
                                                               "could not be written")));
        bool written = true;
        {
            // The limit is confined to this block, so the checks and their output run without it.
            tallomir::test::FileSizeLimit full;
            written = registration->saveInstructorRegistrationInfo(false, true, true, false, QStringLiteral("x"));
        }
        QVERIFY(!written);
        QCOMPARE(tallomir::test::readAll(kRecord), before);
    }

    // Every cloud request names the program by the record.
    void clientTagFromRecord()
    {
        QVERIFY(writeRecord(api(QStringLiteral("r-1"), true),
                            local(true, QStringLiteral("2026-03-01T10:00:00"), "2026-03-01")));
        auto registration = make();
        chain->protocol.setInstructorRegistration(registration.get());
        QJsonObject reply;
        ErrResp err;
        chain->manager.searchInstitutions(reply, QStringLiteral("Nor"), err);
        // Taken out again while the registration still exists: the protocol belongs to chain,
        // which outlives this local object, and holds a plain pointer to it.
        chain->protocol.setInstructorRegistration(nullptr);
        QVERIFY(registration->waitForSenders(20000));
        const QList<CloudPeer::Request> searches = peer->requestsTo("/search");
        QCOMPARE(searches.size(), 1);
        QCOMPARE(QString::fromUtf8(searches[0].header("Client-Tag")),
                 QStringLiteral("TALLOMIR/INSTRUCTOR/%1/LINUX/%2//").arg(version(), platformVersion));
    }

    // Check order of the prompt; each refusal sends nothing.
    void promptChecks_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("institution");
        QTest::addColumn<int>("searchStatus");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        const QString email = QStringLiteral("Please enter a valid e-mail address.");
        const QString institution = QStringLiteral("Please enter a valid institution.");
        const QString connect = QStringLiteral("Could not connect to Tallomir. Please try again.");
        // The institution "No" would be refused as well, so the e-mail message shows which check
        // comes first.
        QTest::newRow("e-mail first") << "ann@example"
                                      << "No" << 200 << email << "emailLineEdit";
        // Two letters are refused before the service matters: the search would answer 503, yet the
        // message is about the institution and not the connection.
        QTest::newRow("two letters, though offline") << "ann@example.edu"
                                                     << "No" << 503 << institution << "institutionLineEdit";
        QTest::newRow("search refused") << "ann@example.edu"
                                        << "North State" << 400 << institution << "institutionLineEdit";
        // A 503 is no verdict on the name, so the instructor is told to try again, whereas the 400
        // above is read as a bad institution.
        QTest::newRow("search failed") << "ann@example.edu"
                                       << "North State" << 503 << connect << "institutionLineEdit";
        QTest::newRow("not in the results") << "ann@example.edu"
                                            << "Nowhere U" << 200 << institution << "institutionLineEdit";
    }
    // Fills in the prompt by keyboard, presses Register and expects it to stay open with the
    // message, the marked field and no record sent.
    void promptChecks()
    {
        QFETCH(QString, email);
        QFETCH(QString, institution);
        QFETCH(int, searchStatus);
        QFETCH(QString, message);
        QFETCH(QString, field);
        searchable();
        auto registration = make();
        if (searchStatus != 200) {
            // The search service words a refusal as {"code":400,"error":...}.
            CloudPeer::Reply failed =
                scripted("POST", "/search", searchStatus,
                         QStringLiteral(R"({"code":%1,"error":"no"})").arg(searchStatus).toUtf8());
            // Kept for repeated use, so that each search meets the failure, however many the
            // typing and the button cause.
            failed.keep = true;
            peer->addReply(failed);
        }
        registration->show();
        QTest::keyClicks(registration->findChild<QLineEdit *>(QStringLiteral("emailLineEdit")), email);
        QTest::keyClicks(registration->findChild<QLineEdit *>(QStringLiteral("institutionLineEdit")), institution);
        auto *registerButton = registration->findChild<QPushButton *>(QStringLiteral("registerButton"));
        QVERIFY(registerButton->isEnabled());
        // Set up before the click, so that a close signal sent during the click would be counted.
        QSignalSpy closed(registration.get(), &InstructorRegistration::uiClosed);
        QTest::mouseClick(registerButton, Qt::LeftButton);
        auto *warning = registration->findChild<QLabel *>(QStringLiteral("warningLabel"));
        QVERIFY(warning->text().endsWith(message));
        QVERIFY(registration->findChild<QLineEdit *>(field)->styleSheet().contains(QLatin1String("red")));
        QVERIFY(sends().isEmpty());
        QCOMPARE(closed.count(), 0);
        QVERIFY(registration->isVisible());
    }

    // Runs the whole way through the prompt, from the typed name through the confirmation to the
    // request, the file and the end of prompting.
    void promptRegisters()
    {
        searchable();
        auto registration = make();
        QVERIFY(registration->isShowInstructorRegistration());
        registration->show();
        QSignalSpy closed(registration.get(), &InstructorRegistration::uiClosed);
        // Escape does not close it: only the two buttons do.
        QTest::keyClick(registration.get(), Qt::Key_Escape);
        QVERIFY(registration->isVisible());
        QTest::keyClicks(registration->findChild<QLineEdit *>(QStringLiteral("emailLineEdit")),
                         QStringLiteral("ann@example.edu"));
        QTest::keyClicks(registration->findChild<QLineEdit *>(QStringLiteral("institutionLineEdit")),
                         QStringLiteral("north state"));
        bool confirmed = false;
        // Armed before the click on Register, because that click does not return until the
        // confirmation has been closed. The flag shows that it really appeared and was not merely
        // skipped.
        whenModal<InstructorRegistrationConfirm>([&](InstructorRegistrationConfirm *confirm) {
            confirmed = true;
            QTest::mouseClick(confirm->findChild<QPushButton *>(QStringLiteral("pushButton")), Qt::LeftButton);
        });
        QTest::mouseClick(registration->findChild<QPushButton *>(QStringLiteral("registerButton")), Qt::LeftButton);
        QVERIFY(confirmed);
        QCOMPARE(closed.count(), 1);
        QVERIFY(!registration->isVisible());

        const QList<CloudPeer::Request> list = sends();
        QCOMPARE(list.size(), 1);
        // There was no record file, so no id exists yet and the first registration is a create
        // with the registration key.
        QVERIFY(list[0].target.endsWith("/application/insert"));
        const QJsonObject body = QJsonDocument::fromJson(list[0].body).object();
        QCOMPARE(body.value(QStringLiteral("authentication")).toString(), kRegistrationKey);
        QVERIFY(!body.contains(QStringLiteral("id")) && !body.contains(QStringLiteral("institutionName")));
        // The name was typed in small letters, yet the service's id was found for it, so the match
        // ignores case.
        QCOMPARE(body.value(QStringLiteral("institutionId")).toString(), kInstitutionId);
        const QJsonObject fileApi = fileRecord().value(QStringLiteral("api")).toObject();
        QVERIFY(!fileApi.value(QStringLiteral("id")).toString().isEmpty());
        // The id is taken from the service's answer and must reach both memory and file; without
        // it the next send would create a second record.
        QCOMPARE(fileApi.value(QStringLiteral("id")).toString(), registration->record().id);
        // As typed, not as the service spells it.
        QCOMPARE(fileApi.value(QStringLiteral("institutionName")).toString(), QStringLiteral("north state"));
        QCOMPARE(fileRecord().value(QStringLiteral("local")).toObject().value(QStringLiteral("sendSuccess")).toBool(),
                 true);
        QVERIFY(!registration->isShowInstructorRegistration());
    }

    // The remind button closes the prompt at once and leaves the rest to a background sender,
    // which creates the record and asks the service's time. The dates stored that way start the
    // quiet week.
    void promptRemindsLater()
    {
        auto registration = make();
        registration->show();
        QSignalSpy closed(registration.get(), &InstructorRegistration::uiClosed);
        QTest::mouseClick(registration->findChild<QPushButton *>(QStringLiteral("remindButton")), Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
        QVERIFY(!registration->isVisible());
        QVERIFY(registration->waitForSenders(20000));
        // Exactly one create and one time query, from a start that had sent nothing because there
        // was no file.
        QCOMPARE(sends().size(), 1);
        QCOMPARE(peer->requestsTo("/server/time").size(), 1);
        const QJsonObject local = fileRecord().value(QStringLiteral("local")).toObject();
        QCOMPARE(local.value(QStringLiteral("localTime")).toString(), kToday.toString(Qt::ISODate));
        QVERIFY(!local.value(QStringLiteral("serverTime")).toString().isEmpty());
        // A week of quiet follows.
        QVERIFY(!registration->isShowInstructorRegistration());
    }

    // Takes the tab through its states in one run: anonymous, refused input, registered, unchanged
    // and anonymous again. The peer is reset between stages, so each count covers one stage or
    // shows that nothing was sent.
    void pageLoadsAndSaves()
    {
        searchable();
        QVERIFY(writeRecord(api(QStringLiteral("r-1"), false),
                            local(true, QStringLiteral("2026-03-01T10:00:00"), "2026-03-01")));
        auto registration = make();
        QVERIFY(registration->waitForSenders(20000));
        InstructorRegistrationPage page(&chain->manager, nullptr, &chain->settings, &chain->variables,
                                        registration.get(), nullptr, nullptr);
        auto *anonymous = page.findChild<QRadioButton *>(QStringLiteral("anonymousRadioButton"));
        auto *registered = page.findChild<QRadioButton *>(QStringLiteral("registrationRadioButton"));
        auto *email = page.findChild<QLineEdit *>(QStringLiteral("emailLineEdit"));
        auto *institution = page.findChild<QLineEdit *>(QStringLiteral("institutionLineEdit"));
        auto *warning = page.findChild<QLabel *>(QStringLiteral("warningLabel"));

        // Not registered: anonymous, empty disabled fields; saving sends nothing.
        page.loadSettings();
        // A record with an id but no personal data loads as anonymous: the id alone does not make
        // it registered.
        QVERIFY(anonymous->isChecked() && !email->isEnabled() && email->text().isEmpty());
        peer->reset();
        bool sent = false;
        QVERIFY(page.saveSettings(sent));
        QVERIFY(!sent && peer->requests().isEmpty());

        // Registering from the tab: a bad e-mail is reported before the institution.
        registered->click();
        QVERIFY(email->isEnabled());
        // Both fields are bad at once, so the message shows which one is checked first.
        email->setText(QStringLiteral("ann@"));
        institution->setText(QStringLiteral("No"));
        QVERIFY(!page.saveSettings(sent));
        QVERIFY(warning->text().endsWith(QStringLiteral("Please enter a valid e-mail address.")));
        email->setText(QStringLiteral("ann@example.edu"));
        institution->setText(QStringLiteral("north state"));
        QVERIFY(page.saveSettings(sent));
        // The search and the update run inside saveSettings(), so the result is known when it
        // returns, with no wait for senders.
        QVERIFY(sent);
        QVERIFY(warning->isHidden());
        // The page sends the name as the service writes it.
        QCOMPARE(registration->record().institutionName, QStringLiteral("North State"));
        QCOMPARE(sends().size(), 1);

        // Loaded again: registered, filled; a save without change sends nothing.
        page.loadSettings();
        // The choice is derived from the record, which the save has just filled, and not from the
        // button clicked earlier.
        QVERIFY(registered->isChecked());
        QCOMPARE(email->text(), QStringLiteral("ann@example.edu"));
        peer->reset();
        sent = false;
        QVERIFY(page.saveSettings(sent));
        QVERIFY(!sent && peer->requests().isEmpty());

        // Anonymous after registering: the anonymous form by the launch request.
        anonymous->click();
        QVERIFY(page.saveSettings(sent));
        const QList<CloudPeer::Request> list = sends();
        QCOMPARE(list.size(), 1);
        QVERIFY(list[0].target.endsWith("/analytics/launch"));
        // Exactly these 7 keys: the personal ones are absent from the body, not merely empty.
        QCOMPARE(keysOf(QJsonDocument::fromJson(list[0].body).object()), kAnonymousKeys);
        page.loadSettings();
        QVERIFY(anonymous->isChecked());
    }

    // The anonymous choice on the tab after a registration: no personal
    // field leaves the machine, then or at any later send, and the file
    // keeps only empty ones; registering again sends the whole record.
    void anonymousChoice_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<bool>("updated"); // the next start finds an older version, else a failed send
        QTest::newRow("with id: launch; then a program update")
            << QStringLiteral("r-1") << QByteArray("/analytics/launch") << true;
        QTest::newRow("without id: create; then a failed send")
            << QString() << QByteArray("/application/insert") << false;
    }
    // Follows one record through five stages: refused anonymous save, accepted one, next start,
    // course change and registering again. After each anonymous stage the request is searched for
    // personal data.
    void anonymousChoice()
    {
        QFETCH(QString, id);
        QFETCH(QByteArray, path);
        QFETCH(bool, updated);
        searchable();
        QVERIFY(writeRecord(api(id, true), local(true, QStringLiteral("2026-03-01T10:00:00"), "2026-03-01")));
        // Without id the start-up send creates the record; refused, it stays without.
        if (id.isEmpty())
            peer->addReply(scripted("", path, 503, CloudPeer::errorBody(503, QStringLiteral("down"))));
        auto registration = make();
        QVERIFY(registration->waitForSenders(20000));
        // Confirms the starting point: in the row without id the refused create must not have
        // produced one, or the save below would take the other path.
        QCOMPARE(registration->record().id, id);
        auto page = std::make_unique<InstructorRegistrationPage>(
            &chain->manager, nullptr, &chain->settings, &chain->variables, registration.get(), nullptr, nullptr);
        page->loadSettings();
        auto *anonymous = page->findChild<QRadioButton *>(QStringLiteral("anonymousRadioButton"));
        // A failed check in this lambda is recorded but returns from the lambda alone, so the
        // stages after it still run.
        auto checkAnonymousSend = [&](const CloudPeer::Request &request, const QByteArray &target) {
            QVERIFY2(request.target.endsWith(target), request.target.constData());
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            QCOMPARE(keysOf(body), kAnonymousKeys);
            QCOMPARE(body.value(QStringLiteral("authentication")).toString(), kLaunchKey);
            QCOMPARE(body.value(QStringLiteral("applicationId")).toString(),
                     QStringLiteral("aaaaaaaa-aaaa-4aaa-8aaa-aaaaaaaaaaaa"));
            // The values are searched for in the raw body, so they would be found under another
            // key too. "111111" is the beginning of the institution's id.
            for (const QByteArray personal : {"Ann", "Lee", "ann@example.edu", "North State", "111111"})
                QVERIFY2(!request.body.contains(personal), request.body.constData());
        };
        // The file keeps its 16 keys; the personal ones must be present and empty, so that the
        // next start does not take the record for one with a key missing.
        auto checkFileAnonymous = [&] {
            const QJsonObject fileApi = fileRecord().value(QStringLiteral("api")).toObject();
            QCOMPARE(fileApi.size(), 16);
            for (const QString &key : kPersonalKeys)
                QVERIFY2(fileApi.contains(key) && fileApi.value(key).toString().isEmpty(), qPrintable(key));
        };

        // Refused: the record and the file stay as they were.
        const QByteArray before = tallomir::test::readAll(kRecord);
        peer->reset();
        // Refuses the first anonymous save. The personal data must then stay in memory and file,
        // since the service has not accepted the change.
        peer->addReply(scripted("", path, 503, CloudPeer::errorBody(503, QStringLiteral("down"))));
        anonymous->click();
        bool sent = false;
        QVERIFY(!page->saveSettings(sent));
        QVERIFY(sent);
        QCOMPARE(registration->record().email, QStringLiteral("ann@example.edu"));
        QCOMPARE(tallomir::test::readAll(kRecord), before);

        peer->reset();
        // The page still holds the anonymous choice from the click above, so saving again repeats
        // the same request, this time accepted.
        QVERIFY(page->saveSettings(sent));
        QCOMPARE(sends().size(), 1);
        checkAnonymousSend(sends()[0], path);
        checkFileAnonymous();
        // In the row without id, the accepted create has brought one, which is why both rows use
        // the launch request from here on.
        QVERIFY(!fileRecord().value(QStringLiteral("api")).toObject().value(QStringLiteral("id")).toString().isEmpty());
        page->loadSettings();
        QVERIFY(anonymous->isChecked());

        // The next start, after a program update or a failed send: the full
        // send of before, but in the anonymous form.
        page.reset();
        registration.reset();
        QJsonObject root = fileRecord();
        // Either change makes the next start send the full record for a registered instructor;
        // here the same two causes must produce the anonymous form.
        if (updated) {
            QJsonObject fileApi = root.value(QStringLiteral("api")).toObject();
            fileApi.insert(QStringLiteral("version"), QStringLiteral("1.0.0.1"));
            root.insert(QStringLiteral("api"), fileApi);
        } else {
            QJsonObject fileLocal = root.value(QStringLiteral("local")).toObject();
            fileLocal.insert(QStringLiteral("sendSuccess"), false);
            root.insert(QStringLiteral("local"), fileLocal);
        }
        QVERIFY(tallomir::test::writeAll(kRecord, QJsonDocument(root).toJson()));
        peer->reset();
        registration = make();
        QVERIFY(registration->waitForSenders(20000));
        QCOMPARE(sends().size(), 1);
        checkAnonymousSend(sends()[0], "/analytics/launch");
        checkFileAnonymous();
        // The start has replaced the old version, so the next one would not find an update again.
        QCOMPARE(fileRecord().value(QStringLiteral("api")).toObject().value(QStringLiteral("version")).toString(),
                 version());

        // A course change sends the anonymous form too.
        registration->updateCourseList(true);
        QVERIFY(registration->waitForSenders(20000));
        // The peer was not reset after the start, so entry 0 is the start-up send and entry 1 the
        // one for the course change.
        QCOMPARE(sends().size(), 2);
        checkAnonymousSend(sends()[1], "/analytics/launch");

        // Registering again on the tab: the whole record, and from then on
        // the full sends of before.
        page = std::make_unique<InstructorRegistrationPage>(&chain->manager, nullptr, &chain->settings,
                                                            &chain->variables, registration.get(), nullptr, nullptr);
        page->loadSettings();
        page->findChild<QRadioButton *>(QStringLiteral("registrationRadioButton"))->click();
        page->findChild<QLineEdit *>(QStringLiteral("firstNameLineEdit"))->setText(QStringLiteral("Ann"));
        page->findChild<QLineEdit *>(QStringLiteral("emailLineEdit"))->setText(QStringLiteral("ann@example.edu"));
        page->findChild<QLineEdit *>(QStringLiteral("institutionLineEdit"))->setText(QStringLiteral("North State"));
        peer->reset();
        QVERIFY(page->saveSettings(sent));
        // A second send straight after the save, to show that the anonymous form is not still in
        // force in the background path. Both requests must be updates with the personal data.
        registration->sendRegistrationInfoInBackground(false, false);
        QVERIFY(registration->waitForSenders(20000));
        const QList<CloudPeer::Request> list = sends();
        QCOMPARE(list.size(), 2);
        for (const CloudPeer::Request &request : list) {
            QVERIFY2(request.target.endsWith("/application/update"), request.target.constData());
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            QCOMPARE(body.value(QStringLiteral("firstName")).toString(), QStringLiteral("Ann"));
            QCOMPARE(body.value(QStringLiteral("email")).toString(), QStringLiteral("ann@example.edu"));
            QCOMPARE(body.value(QStringLiteral("institutionId")).toString(), kInstitutionId);
        }
        QCOMPARE(fileRecord().value(QStringLiteral("api")).toObject().value(QStringLiteral("email")).toString(),
                 QStringLiteral("ann@example.edu"));
    }

    // The tab stands after General, the window opens on it, and a refusal on
    // it stops the save there, before the course file is written.
    void settingsWindowTab()
    {
        // No record file exists at this point, so there is no start-up send and the empty list
        // checked at the end reflects the save alone.
        auto registration = make();
        SettingsWidget window(&chain->settings, &chain->variables, nullptr, nullptr, registration.get(), nullptr,
                              nullptr);
        // The window is given as parent and deletes the page with itself; the registration is
        // declared before the window and so outlives both.
        auto *page = new InstructorRegistrationPage(&chain->manager, nullptr, &chain->settings, &chain->variables,
                                                    registration.get(), nullptr, &window);
        window.setInstructorRegistrationPage(page);
        QCOMPARE(window.tabs()->tabText(0), QStringLiteral("General"));
        QCOMPARE(window.tabs()->tabText(1), QStringLiteral("Registration"));
        QCOMPARE(window.tabs()->widget(1), static_cast<QWidget *>(page));
        window.displaySettingsWindow(true);
        QCOMPARE(window.tabs()->currentIndex(), 1);

        // Moves off the tab first, so that finding index 1 after the save shows that the refusal
        // brought the window back to it.
        window.tabs()->setCurrentIndex(0);
        page->findChild<QRadioButton *>(QStringLiteral("registrationRadioButton"))->click();
        page->findChild<QLineEdit *>(QStringLiteral("emailLineEdit"))->setText(QStringLiteral("ann@"));
        const QString config = chain->settings.getCurrentCoursePath() + QStringLiteral("/SessionData/config.csv");
        // Removed so that its presence after the save would prove that the course settings were
        // written in spite of the refusal.
        QFile::remove(config);
        window.saveClicked();
        QCOMPARE(window.tabs()->currentIndex(), 1);
        QVERIFY(window.isVisible());
        QVERIFY(!QFile::exists(config));
        QVERIFY(sends().isEmpty());
        window.hide();
    }

    // A save that changes the instructor's remote ID on General sends the
    // record; a save without a change sends nothing.
    void settingsSaveSendsOnNewInstructorRemote()
    {
        QVERIFY(writeRecord(api(QStringLiteral("r-1"), true),
                            local(true, QStringLiteral("2026-03-01T10:00:00"), "2026-03-01")));
        auto registration = make();
        QVERIFY(registration->waitForSenders(30000));
        SettingsWidget window(&chain->settings, &chain->variables, nullptr, nullptr, registration.get(), nullptr,
                              nullptr);
        window.displaySettingsWindow(true);
        // Includes the start-up send, so the two saves are judged by growth of the count and not
        // by its size.
        const int before = sends().size();
        window.saveClicked();
        QVERIFY(registration->waitForSenders(30000));
        QCOMPARE(sends().size(), before);

        window.displaySettingsWindow(true);
        window.generalPage()->form()->InstructorRemoteIDInputText->setText(QStringLiteral("12345670"));
        window.saveClicked();
        QVERIFY(registration->waitForSenders(30000));
        QCOMPARE(chain->settings.getInstructorRemote(), QStringLiteral("12345670"));
        // Asks for growth, not for an exact number, so more than one request after the change is
        // accepted.
        QVERIFY2(sends().size() > before, qPrintable(QString::number(sends().size())));
        window.hide();
    }

    // A search the service refuses reads as a bad institution; one that
    // times out as no connection.
    void pageSearchFailures_data()
    {
        QTest::addColumn<bool>("timeOut");
        QTest::addColumn<QString>("message");
        QTest::newRow("400") << false << QStringLiteral("Please enter a valid institution.");
        QTest::newRow("time-out") << true << QStringLiteral("Could not connect to Tallomir. Please try again.");
    }
    void pageSearchFailures()
    {
        QFETCH(bool, timeOut);
        QFETCH(QString, message);
        // A tenth of the scale init() has set, because the time-out row has to wait for the limit
        // to pass; cleanup() restores it.
        AsynchHttpRequest::setTimeoutScale(0.02);
        auto registration = make();
        InstructorRegistrationPage page(&chain->manager, nullptr, &chain->settings, &chain->variables,
                                        registration.get(), nullptr, nullptr);
        page.loadSettings();
        CloudPeer::Reply reply = scripted("POST", "/search", 400, R"({"code":400,"error":"bad text"})");
        if (timeOut)
            reply.hold = true;
        peer->addReply(reply);
        page.findChild<QRadioButton *>(QStringLiteral("registrationRadioButton"))->click();
        page.findChild<QLineEdit *>(QStringLiteral("emailLineEdit"))->setText(QStringLiteral("ann@example.edu"));
        page.findChild<QLineEdit *>(QStringLiteral("institutionLineEdit"))->setText(QStringLiteral("North State"));
        bool sent = false;
        QVERIFY(!page.saveSettings(sent));
        // The search comes before the record is sent, so its failure must leave sent false, unlike
        // a refused update.
        QVERIFY(!sent);
        QVERIFY(page.findChild<QLabel *>(QStringLiteral("warningLabel"))->text().endsWith(message));
        // The held answer of the time-out row is let go, so it does not stay behind at the peer
        // for what follows.
        peer->on([&] { peer->peer().releaseHeld(); });
    }
};

// Creates the application object the widgets need and runs initTestCase(), the private slots as
// cases with init() and cleanup() around each, and cleanupTestCase() at the end.
QTEST_MAIN(TestInstructorRegistration)
#include "tst_instructorregistration.moc"
