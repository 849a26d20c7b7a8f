// The LMS synchronisation dialog: its texts, and the roster and score
// synchronisations of a fixture course against the LMS test peer.
#include "control/iactionlist.h"
#include "gui/actions/actionlist.h"
#include "gui/dialogs/multipleclickerswarning.h"
#include "gui/gradebook/gradebookfixture.h"
#include "gui/sync/synclms.h"
#include "gui/sync/transmissionreport.h"
#include "gui/sync/uploadcustomization.h"
#include "gui/sync/uploadsessiondata.h"
#include "d2lplugin.h"
#include "messageboxanswerer.h"
#include "model/remoteidfilehandler.h"
#include "services/lmsintegrator/httpcommunication.h"
#include "services/lmsintegrator/lmsintegrator.h"
#include "services/tls/tlstrust.h"
#include "settings/credentialstore.h"
#include "settings/lmsconfig.h"
#include "settings/tlssettings.h"
#include "ui_synclms.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QUrlQuery>
#include <QtTest>

#include <functional>
#include <memory>

using tallomir::test::GradebookFixture;
using tallomir::test::MessageBoxAnswerer;
using tallomir::test::readAll;
using tallomir::test::writeAll;

namespace {

// Runs one step for each modal dialog (not message boxes, which the
// answerer closes) that becomes active, in order.
class ModalDriver : public QObject
{
public:
    using Step = std::function<bool(QWidget *)>;
    ModalDriver()
    {
        connect(&timer, &QTimer::timeout, this, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || qobject_cast<QMessageBox *>(w) || steps.isEmpty() || w == last)
                return;
            if (steps.first()(w)) {
                steps.removeFirst();
                last = w->isVisible() ? w : nullptr;
            }
        });
        timer.start(20);
    }
    QList<Step> steps;

private:
    QTimer timer;
    QWidget *last = nullptr;
};

template <typename Dialog>
ModalDriver::Step on(std::function<void(Dialog *)> act)
{
    return [act](QWidget *w) {
        auto *dialog = qobject_cast<Dialog *>(w);
        if (!dialog)
            return false;
        act(dialog);
        return true;
    };
}

QPushButton *button(QWidget *dialog, QDialogButtonBox::StandardButton which)
{
    return dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(which);
}

// The picker's steps of one upload: every session ticked, Next, Upload.
void uploadAllSessions(ModalDriver &driver)
{
    driver.steps << on<UploadSessionData>([](UploadSessionData *w) {
        w->findChild<QAbstractButton *>(QStringLiteral("selectAll"))->click();
        button(w, QDialogButtonBox::Ok)->click();
    }) << on<UploadCustomization>([](UploadCustomization *w) { button(w, QDialogButtonBox::Ok)->click(); });
}

// Sessions by index: 0 "Session 2" (only 0000000B), 1 "Session 1" (0000000A
// right, 0000000C).
void writeTwoSessions(GradebookFixture &f)
{
    using sessionfixture::Vote;
    auto named = [](const char *name, QVector<Vote> votes) {
        QByteArray xml = sessionfixture::sessionXml(1, {votes});
        return xml.replace("ssnn=\"\"", QByteArray("ssnn=\"") + name + "\"");
    };
    f.write(QStringLiteral("SessionData/L1709141000.xml"),
            named("Session 1", {Vote{"#0000000A", "A", ""}, Vote{"#0000000C", "B", ""}}));
    f.write(QStringLiteral("SessionData/L1709191000.xml"), named("Session 2", {Vote{"#0000000B", "A", ""}}));
}

QByteArray wizard(const QByteArray &cms, bool autoLogin)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LMSWizard>\n<CmsInfo AutoLogin=\"" +
           QByteArray(autoLogin ? "True" : "False") + "\"/>\n" + cms + "\n</LMSWizard>\n";
}

// The course of the fixture with the synchronisation's parts as start-up
// makes them; the two gradebook actions relayed as the state machine does.
struct Sync
{
    GradebookFixture f;
    std::unique_ptr<ActionList> actions;
    UploadSessionData *picker = nullptr;
    SyncLMS *sync = nullptr;

    bool open(unsigned int cms, bool fixtureCourse = true)
    {
        if (fixtureCourse)
            f.writeCourse();
        f.settings->setCMS(cms);
        GradebookWindow *w = f.makeWindow();
        if (!w->loadTableData())
            return false;
        actions = std::make_unique<ActionList>(f.variables.get());
        auto *warning = new MultipleClickersWarning(nullptr, nullptr, nullptr, f.settings.get(), nullptr, nullptr,
                                                    nullptr, nullptr, actions.get(), nullptr, f.variables.get(),
                                                    nullptr, w);
        picker = new UploadSessionData(actions.get(), f.settings.get(), f.variables.get(), warning, w);
        QObject::connect(actions->action(GradebookUploadScores), &QAction::triggered, picker,
                         &UploadSessionData::displayUploadSessionDataWindow);
        sync = new SyncLMS(nullptr, picker, actions.get(), f.settings.get(), f.variables.get(), w);
        return true;
    }
    QString detail() const { return sync->form()->lblDetailMsg->text(); }
    QString header() const { return sync->form()->lblHeaderMessage->text(); }
    QString button() const { return sync->form()->buttonBox->buttons().value(0)->text(); }
    QAction *syncScores() const { return actions->action(GradebookSyncScores); }
};

// Closes the synchronisation dialog once its detail line reads one of the
// final texts, recording every header and detail it showed.
struct Watcher
{
    explicit Watcher(Sync &s, const QStringList &finals)
    {
        QObject::connect(&timer, &QTimer::timeout, [this, &s, finals] {
            if (!s.sync->isVisible())
                return;
            const QString line = s.header() + '|' + s.detail();
            if (shown.isEmpty() || shown.last() != line)
                shown << line;
            if (finals.contains(s.detail()))
                s.sync->form()->buttonBox->buttons().value(0)->click();
        });
        timer.start(10);
    }
    QTimer timer;
    QStringList shown;
};

} // namespace

namespace {

const QString kAppId = QStringLiteral("AppId_Sync-01");
const QString kAppKey = QStringLiteral("AppKeySync02");
const QString kUserId = QStringLiteral("UserId_Sync");
const QString kUserKey = QStringLiteral("UserKey-Sync");

QByteArray classList(const QList<QStringList> &students)
{
    QJsonArray array;
    for (const QStringList &s : students)
        array.append(QJsonObject{{QStringLiteral("Identifier"), s.value(0)},
                                 {QStringLiteral("Username"), s.value(1)},
                                 {QStringLiteral("DisplayName"), s.value(2)}});
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

} // namespace

class TstSyncLms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void formAndProgressTexts();
    void noConnectorMessage_data();
    void noConnectorMessage();

    void d2lSectionRosterAndWalk();
    void d2lCancelDuringPaging();
    void d2lExistingAssignment();

private:
    // The peer is the registration service too: the walk's lookups are
    // answered from m_registrations (remote ID -> student ID, first, last).
    void writeGlobal(GradebookFixture &f) const;
    bool openD2L(Sync &s);

    tallomir::MemoryCredentialStore m_store;
    std::unique_ptr<LmsPeer> m_peer;
    std::unique_ptr<D2lPlugin> m_d2l;
    QMap<QString, QStringList> m_registrations;
    QStringList m_asked;
};

void TstSyncLms::initTestCase()
{
    tallomir::setCredentialStore(&m_store);
    HttpCommunication::setTransferTimeoutMs(5000);
    m_peer = std::make_unique<LmsPeer>(LmsPeer::Scheme::Https);
    QVERIFY(m_peer->start());
    qputenv(TlsSettings::environmentVariable(), QFile::encodeName(m_peer->caFile()));
    QVERIFY(tallomir::applyExtraCaToQt());
    m_d2l = std::make_unique<D2lPlugin>(*m_peer, kAppId, kAppKey, kUserId, kUserKey);
    m_peer->addResponder([this](const LmsPeer::Request &request, LmsPeer::Reply *reply) {
        if (request.path != "/v1/registration/info/clicker")
            return false;
        const QString id = QUrlQuery(QString::fromLatin1(request.query)).queryItemValue(QStringLiteral("clickerId"));
        m_asked << id;
        QJsonArray records;
        if (m_registrations.contains(id)) {
            const QStringList r = m_registrations.value(id);
            records.append(QJsonObject{{"clickerId", id}, {"studentId", r.value(0)}, {"firstName", r.value(1)},
                                       {"lastName", r.value(2)}});
        }
        reply->body = QJsonDocument(records).toJson(QJsonDocument::Compact);
        return true;
    });
}

void TstSyncLms::init()
{
    m_peer->reset();
    m_d2l->clear();
    m_registrations.clear();
    m_asked.clear();
}

void TstSyncLms::cleanup()
{
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

void TstSyncLms::writeGlobal(GradebookFixture &f) const
{
    QDir().mkpath(f.work.filePath("Resources"));
    writeAll(f.work.filePath("Resources/global_config.xml"),
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Settings>\n<Build>124</Build>\n<VORN>"
             "<registrationHost>" +
                 m_peer->hostAndPort().toLatin1() +
                 "</registrationHost><registrationSecure>TRUE</registrationSecure></VORN>\n</Settings>\n");
    clsGlobalSettingsXml::resetFirstReadCheck();
    clsGlobalSettingsXml::setVariables(f.variables.get());
}

// A Desire2Learn course (type 5) signed in before: AutoLogin with the saved
// user id and key; sessions of 0000000A and 0000000C.
bool TstSyncLms::openD2L(Sync &s)
{
    writeGlobal(s.f);
    writeTwoSessions(s.f);
    s.f.write(QStringLiteral("SessionData/RemoteID.csv"), "");
    const QByteArray cms = "<CMS Type=\"D2L\" Desc=\"D2L\" URL=\"" + m_peer->url(QStringLiteral("/")).toUtf8() +
                           "\" D2LUseCustomKeys=\"True\" D2LApplicationID=\"" + kAppId.toUtf8() +
                           "\" D2LApplicationKey=\"" + kAppKey.toUtf8() + "\"/>";
    if (!writeAll(s.f.work.filePath("Resources/LMS_Wizard.xml"), wizard(cms, true)) ||
        !writeAll(s.f.work.filePath("Resources/Config.xml"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Config ShowCourseID=\"false|-\" "
                  "CourseOfferingCaption=\"Course Offering\"/>\n"))
        return false;
    LMSConfig config;
    if (!config.setD2LUserid(kUserId, 0) || !config.setD2LUserkey(kUserKey, 0))
        return false;
    s.f.settings->setLMSAdminWizardIndex(0);
    s.f.settings->setSelectedCourseMapForLms(QStringLiteral("C7|Bio"));
    return s.open(5, false);
}

// The form as built, and what each progress slot writes.
void TstSyncLms::formAndProgressTexts()
{
    Sync s;
    QVERIFY(s.open(1));
    QCOMPARE(s.sync->size(), QSize(720, 215));
    QCOMPARE(s.sync->minimumSize(), s.sync->maximumSize());
    QCOMPARE(s.sync->windowTitle(), QStringLiteral("Synchronize"));
    QCOMPARE(s.header(), QString());
    QCOMPARE(s.detail(), QString());
    QCOMPARE(s.sync->form()->progressBar->value(), 0);
    QCOMPARE(s.button(), QStringLiteral("Cancel"));
    QCOMPARE(s.sync->form()->lblDetailMsg->alignment(), Qt::AlignCenter);
    QVERIFY(s.sync->transmissionReport());
    QCOMPARE(s.sync->transmissionReport()->parent(), s.f.window.get());

    s.sync->startedRosterDownload(); // outside a synchronisation nothing changes
    QCOMPARE(s.header(), QString());
    QCOMPARE(SyncLMS::uploadNote(),
             QStringLiteral("Please Note: For optimum performance, only upload final scores to your LMS. Attempting to "
                            "upload modified scores at a later time may result in an error. Please contact your "
                            "administrator if you encounter an error."));

    s.sync->syncNationalRegistrationCompleted();
    QCOMPARE(s.detail(), QStringLiteral("Student roster downloaded successfully."));
    QCOMPARE(s.button(), QStringLiteral("Close"));
    QVERIFY(s.sync->form()->progressBar->isHidden());
    s.sync->CustomMessage(QStringLiteral("Assignments"), QStringLiteral("2 of 3"));
    QCOMPARE(s.header() + '|' + s.detail(), QStringLiteral("Assignments|2 of 3"));
}

void TstSyncLms::noConnectorMessage_data()
{
    QTest::addColumn<bool>("scores");
    QTest::newRow("roster") << false;
    QTest::newRow("scores") << true;
}

// A General course gets the message naming its type, and nothing more: no
// sign-in, no picker, the gradebook free again.
void TstSyncLms::noConnectorMessage()
{
    QFETCH(bool, scores);
    Sync s;
    QVERIFY(s.open(1));
    QVERIFY(writeAll(s.f.work.filePath("Resources/LMS_Wizard.xml"),
                     wizard("<CMS Type=\"MOODLE\" Desc=\"Moodle\" URL=\"http://127.0.0.1:9/\"/>", true)));
    MessageBoxAnswerer boxes;
    bool pickerShown = false;
    connect(s.actions->action(GradebookUploadScores), &QAction::triggered, this, [&] { pickerShown = true; });
    if (scores)
        s.sync->displaySyncScoresWindow();
    else
        s.sync->displaySyncRosterWindow();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.seen().at(0).windowTitle, scores ? QStringLiteral("Sync Scores") : QStringLiteral("Sync Roster"));
    QVERIFY2(boxes.seen().at(0).text.contains(QStringLiteral("General")), qPrintable(boxes.seen().at(0).text));
    QVERIFY(!pickerShown);
    QVERIFY(!s.sync->isVisible());
    QVERIFY(!s.sync->connector());
    QVERIFY(!s.f.window->isBusy());
}

// A section of a Desire2Learn course: its enrolment, then the class list of
// those students; the roster's registrations are written, the rest of the
// course's IDs walked at the registration service.
void TstSyncLms::d2lSectionRosterAndWalk()
{
    Sync s;
    QVERIFY(openD2L(s));
    s.f.settings->setSelectedSectionMapForLms(QStringLiteral("C7 - 3|Bio - Section 3"));
    m_d2l->setPages("/d2l/api/lp/1.4/C7/sections/3", {"{\"Enrollments\":[100]}"});
    m_d2l->setPages("/d2l/api/le/1.4/C7/classlist/",
                    {classList({{QStringLiteral("99"), QStringLiteral("a"), QStringLiteral("Al Ant")},
                                {QStringLiteral("100"), QStringLiteral("b"), QStringLiteral("Bo Bee")}})});
    m_d2l->registrations = {{QStringLiteral("100"), QStringLiteral("0000000A"), false}};
    m_registrations.insert(QStringLiteral("0000000B"), {QStringLiteral("100"), QStringLiteral("Bo"), QStringLiteral("Bee")});
    MessageBoxAnswerer boxes;
    ModalDriver signIns; // any sign-in dialog would be a modal dialog here
    bool signInShown = false;
    signIns.steps << [&](QWidget *w) {
        signInShown = w != s.sync;
        return false;
    };
    Watcher watch(s, {QStringLiteral("Student roster downloaded successfully.")});
    s.sync->displaySyncRosterWindow();

    QCOMPARE(boxes.count(), 0);
    QVERIFY(!signInShown);
    QCOMPARE(s.sync->windowTitle(), QStringLiteral("Sync Roster"));
    QVERIFY2(watch.shown.contains(QStringLiteral("Downloading roster from LMS server|This might take several minutes "
                                                 "depending on the size of the roster and your connection speed.")),
             qPrintable(watch.shown.join('\n')));
    QCOMPARE(watch.shown.last(), QStringLiteral("|Student roster downloaded successfully."));
    const QByteArray roster = readAll(s.f.course + QStringLiteral("/gradesexport.csv"));
    QVERIFY2(roster.contains("Bee,Bo,100") && !roster.contains("Ant"), roster.constData());
    // The roster's registration was written; 0000000B and 0000000C were walked.
    const QByteArray registered = readAll(s.f.course + QStringLiteral("/SessionData/RemoteID.csv"));
    QVERIFY2(registered.contains("0000000A"), registered.constData());
    m_asked.sort();
    QCOMPARE(m_asked, (QStringList{QStringLiteral("0000000B"), QStringLiteral("0000000C")}));
    QVERIFY2(registered.contains("0000000B"), registered.constData());
    QVERIFY(!s.f.window->isBusy());
    QVERIFY(!s.sync->connector());
}

// Cancel while a class-list page is on its way: the earlier roster stays,
// no walk starts and the dialog closes.
void TstSyncLms::d2lCancelDuringPaging()
{
    Sync s;
    QVERIFY(openD2L(s));
    const QString file = s.f.course + QStringLiteral("/gradesexport.csv");
    QVERIFY(writeAll(file, "earlier roster"));
    LmsPeer::Reply slow;
    slow.method = "GET";
    slow.path = "/d2l/api/le/1.4/C7/classlist/";
    slow.body = "{\"PagingInfo\":{\"Bookmark\":\"1\",\"HasMoreItems\":true},\"Items\":[]}";
    slow.delayMs = 600;
    slow.keep = true;
    m_peer->addReply(slow);
    QTimer canceller;
    connect(&canceller, &QTimer::timeout, this, [&] {
        if (s.sync->isVisible() && s.header() == QStringLiteral("Downloading roster from LMS server")) {
            canceller.stop();
            s.sync->form()->buttonBox->buttons().value(0)->click();
        }
    });
    canceller.start(20);
    MessageBoxAnswerer boxes;
    s.sync->displaySyncRosterWindow();
    QVERIFY(!s.sync->isVisible());
    QTest::qWait(800);
    QVERIFY(!s.sync->isVisible());
    QCOMPARE(readAll(file), QByteArray("earlier roster"));
    QVERIFY(m_asked.isEmpty());
    QVERIFY(m_d2l->searches.isEmpty());
    QVERIFY(!s.f.window->isBusy());
}

// The LMS holds an assignment of the session with more points: the first
// upload call refuses, the report shows its row, and no progress display
// opens; the sync-scores command is on again.
void TstSyncLms::d2lExistingAssignment()
{
    Sync s;
    QVERIFY(openD2L(s));
    QVERIFY(writeAll(s.f.course + QStringLiteral("/gradesexport.csv"),
                     "Username,Last Name,First Name,Identifier,End-of-Line Indicator\n100,Adams,Ann,100,#\n"));
    s.f.write(QStringLiteral("SessionData/RemoteID.csv"),
              RemoteIDFileHandler::formatLine("0000000A", "100").toUtf8() + "\r\n");
    QVERIFY(s.f.window->loadTableData());
    m_d2l->addGradeObject(QStringLiteral("C7"), QStringLiteral("Session 1"), 1000);
    MessageBoxAnswerer boxes;
    boxes.setTextAnswers({QStringLiteral("Continue Sync")});
    ModalDriver driver;
    uploadAllSessions(driver);
    QList<QStringList> reported;
    bool progressShown = false;
    driver.steps << on<TransmissionReport>([&](TransmissionReport *w) {
        reported = w->errorList;
        progressShown = s.sync->isVisible();
        QTimer::singleShot(0, w, &QDialog::accept);
    });
    s.sync->displaySyncScoresWindow();
    QTRY_VERIFY(driver.steps.isEmpty());
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.seen().at(0).windowTitle, QStringLiteral("Sync Scores"));
    QCOMPARE(boxes.seen().at(0).informativeText, SyncLMS::uploadNote());
    QCOMPARE(reported.size(), 1);
    QCOMPARE(reported.at(0).value(1),
             QStringLiteral("Uploaded points possible less than existing points possible in LMS"));
    QCOMPARE(reported.at(0).value(3), QStringLiteral("Session 1"));
    QVERIFY(!progressShown);
    QVERIFY(m_d2l->writes.isEmpty());
    QVERIFY(s.syncScores()->isEnabled());
    QVERIFY(!s.f.window->isBusy());
}

QTEST_MAIN(TstSyncLms)
#include "tst_synclms.moc"
