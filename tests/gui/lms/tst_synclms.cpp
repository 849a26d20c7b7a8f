// The LMS synchronisation dialog: its texts, and the roster and score
// synchronisations of a fixture course against the LMS test peer.
#include "control/iactionlist.h"
#include "d2lplugin.h"
#include "gui/actions/actionlist.h"
#include "gui/dialogs/multipleclickerswarning.h"
#include "gui/gradebook/gradebookfixture.h"
#include "gui/lms/lmslogin.h"
#include "gui/lms/lmslogincanvas.h"
#include "gui/lms/lmsselectcourse.h"
#include "gui/lms/synclms.h"
#include "gui/lms/transmissionreport.h"
#include "gui/lms/uploadcustomization.h"
#include "gui/lms/uploadsessiondata.h"
#include "messageboxanswerer.h"
#include "modaldriver.h"
#include "model/remoteidfilehandler.h"
#include "services/lms/d2lintegrator.h"
#include "services/lms/httpcommunication.h"
#include "services/lms/lmsintegrator.h"
#include "services/lms/lmsshared.h"
#include "services/tls/tlstrust.h"
#include "settings/credentialstore.h"
#include "settings/fixedresultstore.h"
#include "settings/lmsconfig.h"
#include "settings/tlssettings.h"
#include "windowinput.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTcpServer>
#include <QUrlQuery>
#include <QtTest>

#include <functional>
#include <memory>

using tallomir::test::GradebookFixture;
using tallomir::test::MessageBoxAnswerer;
using tallomir::test::ModalDriver;
using tallomir::test::readAll;
using tallomir::test::writeAll;

namespace {

// Adapts a typed action to the shape ModalDriver expects. When the widget is of another dialog
// type the cast gives null, the action does not run and the step returns false; when it fits, the
// action runs and the step returns true. Tests then read an empty driver.steps as the sign that
// each dialog they expected has come up.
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

// The dialog must own a QDialogButtonBox named buttonBox, since the lookup result is used at once.
// The box in turn gives null for a standard button it does not hold, so ask for one the dialog
// has.
QPushButton *button(QWidget *dialog, QDialogButtonBox::StandardButton which)
{
    return dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(which);
}

// The picker's steps of one upload: every session ticked, Next, Upload.
void uploadAllSessions(ModalDriver &driver)
{
    // The two steps stand in the order in which the dialogs open. They are appended to whatever is
    // queued already, so a test that expects a further dialog, such as the transmission report,
    // adds its own step after this call.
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
    // sessionXml() leaves the session's name empty as ssnn="", and the replace fills it in. The
    // name goes in as raw bytes, so it must hold nothing that XML would need escaped.
    auto named = [](const char *name, QVector<Vote> votes) {
        QByteArray xml = sessionfixture::sessionXml(1, {votes});
        return xml.replace("ssnn=\"\"", QByteArray("ssnn=\"") + name + "\"");
    };
    f.write(QStringLiteral("SessionData/L1709141000.xml"),
            named("Session 1", {Vote{"#0000000A", "A", ""}, Vote{"#0000000C", "B", ""}}));
    // The later file name gets the lower index: L1709191000 is session 0 and L1709141000 is
    // session 1. moodleScoresBack() relies on it when it ticks "Session 1" and expects the
    // selected keys to be {1}.
    f.write(QStringLiteral("SessionData/L1709191000.xml"), named("Session 2", {Vote{"#0000000B", "A", ""}}));
}

// Builds a whole LMS_Wizard.xml around a ready-made CMS element, which is inserted as it stands.
// The callers pass a single element, so index 0 is the one they mean in setLMSAdminWizardIndex(0)
// and when they store credentials.
QByteArray wizard(const QByteArray &cms, bool autoLogin)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LMSWizard>\n<CmsInfo AutoLogin=\"" +
           QByteArray(autoLogin ? "True" : "False") + "\"/>\n" + cms + "\n</LMSWizard>\n";
}

// The course of the fixture with the synchronisation's parts as start-up
// makes them; the two gradebook actions relayed as the state machine does.
struct Sync
{
    // Stands first because members are destroyed in reverse order: the action list is built on
    // f.variables and has to go while the fixture still exists.
    GradebookFixture f;
    std::unique_ptr<ActionList> actions;
    // Both pointers stay null until open() has got past loading the table. This struct does not
    // delete them; each is given the gradebook window as its last constructor argument.
    UploadSessionData *picker = nullptr;
    SyncLMS *sync = nullptr;

    // cms is the course type: the tests use 1 for General, 4 for Canvas, 5 for Desire2Learn and 6
    // for Moodle. The three LMS openers pass false for fixtureCourse because they have written
    // their own sessions before, which the standard course would otherwise join. Files the window
    // should know must be on disk before this call, as the table is loaded here.
    bool open(unsigned int cms, bool fixtureCourse = true)
    {
        if (fixtureCourse)
            f.writeCourse();
        f.settings->setCMS(cms);
        GradebookWindow *w = f.makeWindow();
        if (!w->loadTableData())
            return false;
        actions = std::make_unique<ActionList>(f.variables.get());
        auto *warning =
            new MultipleClickersWarning(nullptr, nullptr, nullptr, f.settings.get(), nullptr, nullptr, nullptr, nullptr,
                                        actions.get(), nullptr, f.variables.get(), nullptr, w);
        picker = new UploadSessionData(actions.get(), f.settings.get(), f.variables.get(), warning, w);
        // Stands in for the state machine's relay of the upload action. Without it the triggered
        // action would open no picker, and the steps queued by uploadAllSessions() would stay
        // unused. noConnectorMessage() listens to the same action to learn whether a picker was
        // asked for.
        QObject::connect(actions->action(GradebookUploadScores), &QAction::triggered, picker,
                         &UploadSessionData::displayUploadSessionDataWindow);
        // The synchronisation gets the same picker and action list as the relay above, so the
        // sessions ticked in the picker are those it uploads, and syncScores() shows the state of
        // the very command it switches.
        sync = new SyncLMS(nullptr, picker, actions.get(), f.settings.get(), f.variables.get(), w);
        return true;
    }
    QLabel *label(const char *name) const { return sync->findChild<QLabel *>(QLatin1String(name)); }
    QProgressBar *bar() const { return sync->findChild<QProgressBar *>(QStringLiteral("progressBar")); }
    QAbstractButton *cancel() const
    {
        // Takes the first button of the box whatever it says, because the same button reads
        // "Cancel" while work is going on and "Close" once it is over. A lookup by text would fail
        // after the change.
        return sync->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->buttons().value(0);
    }
    QString detail() const { return label("lblDetailMsg")->text(); }
    QString header() const { return label("lblHeaderMessage")->text(); }
    QString button() const { return cancel()->text(); }
    QAction *syncScores() const { return actions->action(GradebookSyncScores); }
};

// Closes the synchronisation dialog once its detail line reads one of the
// final texts, recording every header and detail it showed.
struct Watcher
{
    // The display calls of SyncLMS block in nested event loops, so the dialog can be observed from
    // a timer alone. The callback keeps a reference to the Sync, which therefore has to outlive
    // the watcher; the timer is a member, so the polling ends with the watcher itself.
    explicit Watcher(Sync &s)
    {
        QObject::connect(&timer, &QTimer::timeout, [this, &s] {
            QWidget *modal = QApplication::activeModalWidget();
            // The gradebook's own loading progress may show on a slow machine.
            if (modal && modal != s.sync && !qobject_cast<QMessageBox *>(modal) &&
                !qobject_cast<QProgressDialog *>(modal) && !seenModals.contains(modal)) {
                // The timer sees the same dialog again on each tick, so it is remembered here and
                // counted once.
                seenModals << modal;
                ++modals;
            }
            if (!s.sync->isVisible())
                return;
            // The two labels are joined by a bar. With an empty header the final line of a good
            // roster download reads "|Student roster downloaded successfully.", which is the form
            // the tests compare with. A line equal to the previous one is not added again, so the
            // list is a sequence of changes.
            const QString line = s.header() + '|' + s.detail();
            if (shown.isEmpty() || shown.last() != line)
                shown << line;
            // Taken before the button is looked at, since the click below closes the dialog and no
            // later tick would read its text.
            lastDetail = s.detail();
            if (s.button() == QLatin1String("Close"))
                s.cancel()->click();
        });
        // A text that is replaced within one interval of 10 ms may go unrecorded. A test that
        // needs an intermediate text has to keep it on screen longer, as moodleRosterAndWalk()
        // does by delaying its reply by 300 ms.
        timer.start(10);
    }
    QTimer timer;
    // Entries have the form "header|detail" in the order of their appearance, so last() is what
    // the user saw when the work ended. The list stays empty if the dialog was not visible at any
    // tick; calling last() needs it filled.
    QStringList shown;
    QString lastDetail;
    // Modal dialogs other than the synchronisation, message boxes and progress.
    int modals = 0;
    QList<QWidget *> seenModals;
};

} // namespace

namespace {

// These four values go both into the Desire2Learn peer and, through openD2L(), into the stored
// configuration, and the two sides have to agree. d2lCourseListRefused() stores another user key
// on purpose and gets "403 : Invalid token".
const QString kAppId = QStringLiteral("AppId_Sync-01");
const QString kAppKey = QStringLiteral("AppKeySync02");
const QString kUserId = QStringLiteral("UserId_Sync");
const QString kUserKey = QStringLiteral("UserKey-Sync");

// Each student is given as identifier, user name, display name; a missing entry becomes an empty
// string, because value() does not fail beyond the end. The entry {"100", "b", "Bo Bee"} later
// shows up in gradesexport.csv as "Bee,Bo,100".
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

// Each test prepares files, settings and scripted replies through one of the openers, then calls
// displaySyncRosterWindow() or displaySyncScoresWindow(). Those calls return when the dialogs are
// done, so whatever has to answer a dialog or press Cancel must be set up before them: driver
// steps, the message-box answerer, the watcher and the timers.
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
    void unreadableConfigurationFile_data();
    void unreadableConfigurationFile();

    void moodleRosterAndWalk();
    void moodleWalkWithoutRegistrationService();
    void moodleCancelDuringDownload();
    void cancelledRequestEnds_data();
    void cancelledRequestEnds();
    void minimizedRequestRunsToItsEnd_data();
    void minimizedRequestRunsToItsEnd();
    void rosterFailureChangesNothing_data();
    void rosterFailureChangesNothing();
    void moodleSignInWithoutAutoLogin();
    void moodleSignInKeptForTheRunWithoutKeyring();
    void moodleScores_data();
    void moodleScores();
    void moodleScoresBack_data();
    void moodleScoresBack();

    void d2lSectionRosterAndWalk_data();
    void d2lSectionRosterAndWalk();
    void d2lCourseListRefused();
    void d2lLongRefusalShownInPart();
    void d2lCourseListSaidWithTheList_data();
    void d2lCourseListSaidWithTheList();
    void d2lCancelDuringPaging();
    void d2lExistingAssignment();
    void canvasSectionRoster();

private:
    // The peer is the registration service too: the walk's lookups are
    // answered from m_registrations (remote ID -> student ID, first, last).
    // The registration service is the peer unless another host is given.
    void writeGlobal(GradebookFixture &f, bool syncAlert = true, const QString &registrationHost = QString()) const;
    // The openers report failure by their return value, because QVERIFY can leave only a function
    // that returns void. The tests wrap each call in QVERIFY.
    bool openD2L(Sync &s);
    bool openMoodle(Sync &s);
    bool openCanvas(Sync &s);
    // Scripted plug-in replies, kept for every request of their path.
    void moodleReply(const QByteArray &operation, const QByteArray &body, int status = 200, int delayMs = 0);

    // Shared by all tests and not emptied by init(), so a credential stored by one test is still
    // there in the next. The openers therefore store the credentials they need again each time,
    // which also undoes the revoked key of d2lCourseListRefused().
    tallomir::MemoryCredentialStore m_store;
    // Declared before m_d2l, which is built on a reference to the peer: with destruction in
    // reverse order the plug-in side goes first.
    std::unique_ptr<LmsPeer> m_peer;
    std::unique_ptr<D2lPlugin> m_d2l;
    QMap<QString, QStringList> m_registrations;
    // The remote IDs looked up at the registration service, including those it does not know. The
    // order of the lookups is no part of what is tested, so tests that compare the whole list sort
    // it first. An empty list means that no walk took place.
    QStringList m_asked;
};

void TstSyncLms::initTestCase()
{
    // The memory store replaces the real keyring before any test stores a password or token, so
    // the run does not touch the user's own credentials.
    tallomir::setCredentialStore(&m_store);
    // The limit is well above the scripted delays, the longest of which is 1500 ms. A reply that
    // is merely late must not end in a timeout, or the tests of late answers would see a failed
    // request instead.
    HttpCommunication::setTransferTimeoutMs(5000);
    m_peer = std::make_unique<LmsPeer>(LmsPeer::Scheme::Https);
    QVERIFY(m_peer->start());
    // The order counts: the peer is started before its CA file is named in the environment
    // variable, and the variable is set before applyExtraCaToQt() runs. The peer speaks HTTPS, so
    // its requests depend on that certificate authority being accepted.
    qputenv(TlsSettings::environmentVariable(), QFile::encodeName(m_peer->caFile()));
    QVERIFY(tallomir::applyExtraCaToQt());
    m_d2l = std::make_unique<D2lPlugin>(*m_peer, kAppId, kAppKey, kUserId, kUserKey);
    // Plays the registration service for the whole run. It returns false for any other path, which
    // leaves the request to the scripted replies. An ID missing from m_registrations is still
    // noted in m_asked and gets an empty JSON array, the answer for a remote nobody has
    // registered.
    m_peer->addResponder([this](const LmsPeer::Request &request, LmsPeer::Reply *reply) {
        if (request.path != "/v1/registration/info/clicker")
            return false;
        const QString id = QUrlQuery(QString::fromLatin1(request.query)).queryItemValue(QStringLiteral("clickerId"));
        m_asked << id;
        QJsonArray records;
        if (m_registrations.contains(id)) {
            const QStringList r = m_registrations.value(id);
            records.append(QJsonObject{
                {"clickerId", id}, {"studentId", r.value(0)}, {"firstName", r.value(1)}, {"lastName", r.value(2)}});
        }
        reply->body = QJsonDocument(records).toJson(QJsonDocument::Compact);
        return true;
    });
}

void TstSyncLms::init()
{
    // Many replies are scripted with keep set and would go on answering in the next test, so they
    // are dropped here. The lookup responder is added once in initTestCase() and has to survive
    // this reset, as the walks of all tests depend on it.
    m_peer->reset();
    m_d2l->clear();
    m_registrations.clear();
    m_asked.clear();
}

void TstSyncLms::cleanup()
{
    // Waits for a modal dialog that is still closing, so that it does not take the clicks or count
    // among the dialogs of the next test. One that stays open fails the test that left it there.
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

void TstSyncLms::writeGlobal(GradebookFixture &f, bool syncAlert, const QString &registrationHost) const
{
    QDir().mkpath(f.work.filePath("Resources"));
    // An empty registrationHost means the peer itself, so lookups reach the responder of
    // initTestCase(). syncAlert decides whether an upload first shows the note with "Continue
    // Sync"; tests that expect no message box at all turn it off.
    writeAll(f.work.filePath("Resources/global_config.xml"),
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Settings>\n<Build>124</Build>\n<VORN>"
             "<registrationHost>" +
                 (registrationHost.isEmpty() ? m_peer->hostAndPort() : registrationHost).toLatin1() +
                 "</registrationHost><registrationSecure>TRUE</registrationSecure></VORN>\n<MessageAlerts>"
                 "<showLMSSyncWarningAlert>" +
                 QByteArray(syncAlert ? "TRUE" : "FALSE") +
                 "</showLMSSyncWarningAlert></MessageAlerts>\n</Settings>\n");
    // The reset comes before the values are read because several tests call this a second time,
    // after an opener has already read an earlier version of the file, and need the new values to
    // take effect.
    clsGlobalSettingsXml::resetFirstReadCheck();
    clsGlobalSettingsXml::setVariables(f.variables.get());
}

// A Desire2Learn course (type 5) signed in before: AutoLogin with the saved
// user id and key; sessions of 0000000A and 0000000C.
bool TstSyncLms::openD2L(Sync &s)
{
    writeGlobal(s.f);
    writeTwoSessions(s.f);
    // An empty registration file means that no remote of the sessions belongs to a student yet.
    // That is what leaves 0000000A, 0000000B and 0000000C open for the roster or the walk to
    // settle.
    s.f.write(QStringLiteral("SessionData/RemoteID.csv"), "");
    // The application id and key are written in the base64 form in which the configuration holds
    // them, and D2LUseCustomKeys is switched on so that these keys are the ones used with the
    // peer.
    const QByteArray cms = "<CMS Type=\"D2L\" Desc=\"D2L\" URL=\"" + m_peer->url(QStringLiteral("/")).toUtf8() +
                           "\" D2LUseCustomKeys=\"True\" D2LApplicationID=\"" + LMSConfig::toBase64(kAppId).toUtf8() +
                           "\" D2LApplicationKey=\"" + LMSConfig::toBase64(kAppKey).toUtf8() + "\"/>";
    if (!writeAll(s.f.work.filePath("Resources/LMS_Wizard.xml"), wizard(cms, true)) ||
        !writeAll(s.f.work.filePath("Resources/Config.xml"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Config ShowCourseID=\"false|-\" "
                  "CourseOfferingCaption=\"Course Offering\"/>\n"))
        return false;
    // Created after the wizard file has been written, because the user id and key are stored for
    // index 0, the one CMS element in that file.
    LMSConfig config;
    if (!config.setD2LUserid(kUserId, 0) || !config.setD2LUserkey(kUserKey, 0))
        return false;
    s.f.settings->setLMSAdminWizardIndex(0);
    // The part before the bar is the course's id at the LMS and the part after it the name.
    // "C7|Bio" therefore leads to requests under /C7/, which is the path the tests script. With a
    // course chosen, no course picker is needed.
    s.f.settings->setSelectedCourseMapForLms(QStringLiteral("C7|Bio"));
    return s.open(5, false);
}

// The form as built, and what each progress slot writes.
void TstSyncLms::formAndProgressTexts()
{
    Sync s;
    QVERIFY(s.open(1));
    QCOMPARE(s.sync->size(), QSize(720, 215));
    // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
    QCOMPARE(s.sync->minimumSize(), s.sync->maximumSize());
    QCOMPARE(s.sync->windowTitle(), QStringLiteral("Synchronize"));
    QCOMPARE(s.header(), QString());
    QCOMPARE(s.detail(), QString());
    QCOMPARE(s.bar()->value(), 0);
    QCOMPARE(s.button(), QStringLiteral("Cancel"));
    QCOMPARE(s.label("lblDetailMsg")->alignment(), Qt::AlignCenter);
    QVERIFY(s.sync->transmissionReport());
    QCOMPARE(s.sync->transmissionReport()->parent(), s.f.window.get());

    QCOMPARE(SyncLMS::uploadNote(),
             QStringLiteral("Please Note: For optimum performance, only upload final scores to your LMS. Attempting to "
                            "upload modified scores at a later time may result in an error. Please contact your "
                            "administrator if you encounter an error."));

    // From here on the progress slots are called directly on a dialog that was never shown, so no
    // request is made and no event loop runs. The calls follow the order of a real download,
    // because each one builds on the texts the previous one left.
    s.sync->startedRosterDownload();
    QCOMPARE(s.header(), QStringLiteral("Downloading roster from LMS server"));
    QCOMPARE(s.detail(), QStringLiteral("This might take several minutes depending on the size of the roster and your "
                                        "connection speed."));
    // The total becomes the maximum of the progress bar and the detail line is emptied, so the
    // joined text ends in the bare separator.
    s.sync->receivedRosterData(QStringLiteral("40"));
    QCOMPARE(s.header() + '|' + s.detail(), QStringLiteral("Received roster information, processing...|"));
    QCOMPARE(s.bar()->maximum(), 40);
    // The arguments are page, number of pages, student and total. With 2, 3, 17 and 40 the header
    // gains "page 2 of 3", the detail reads "Student 17 Of 40" and the bar stands at 17 of its 40.
    s.sync->processedStudentRoster(QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("17"),
                                   QStringLiteral("40"));
    QCOMPARE(s.header() + '|' + s.detail(),
             QStringLiteral("Received roster information, processing... - page 2 of 3|Student 17 Of 40"));
    QCOMPARE(s.bar()->value(), 17);
    s.sync->syncNationalRegistrationCompleted();
    QCOMPARE(s.detail(), QStringLiteral("Student roster downloaded successfully."));
    QCOMPARE(s.button(), QStringLiteral("Close"));
    // isHidden() is needed instead of a test for visibility: the dialog itself was never shown, so
    // none of its children is visible anyway, and only an explicit hide of the bar makes this
    // true.
    QVERIFY(s.bar()->isHidden());
    // A custom message replaces both lines, even after the completed state.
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
    // A Moodle entry is put in place although the course is of type 1. The message thus comes from
    // the type of the course and not from an LMS configuration that is absent.
    QVERIFY(writeAll(s.f.work.filePath("Resources/LMS_Wizard.xml"),
                     wizard("<CMS Type=\"MOODLE\" Desc=\"Moodle\" URL=\"http://127.0.0.1:9/\"/>", true)));
    MessageBoxAnswerer boxes;
    bool pickerShown = false;
    // This action is what opens the picker in Sync::open(), so its signal tells whether the picker
    // was asked for, even if no dialog appeared.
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
    // connector() is null whenever no synchronisation is under way. Together with isBusy() it
    // shows that the refused start left nothing behind that would block the next one.
    QVERIFY(!s.sync->connector());
    QVERIFY(!s.f.window->isBusy());
}

void TstSyncLms::unreadableConfigurationFile_data()
{
    QTest::addColumn<QString>("cut");
    QTest::addColumn<bool>("scores");
    QTest::newRow("wizard, roster") << QStringLiteral("LMS_Wizard.xml") << false;
    QTest::newRow("wizard, scores") << QStringLiteral("LMS_Wizard.xml") << true;
    QTest::newRow("Config.xml, roster") << QStringLiteral("Config.xml") << false;
}

// A configuration file cut short: one message naming it, no sign-in, one
// line in the error log however often it is read, and both files untouched.
void TstSyncLms::unreadableConfigurationFile()
{
    QFETCH(QString, cut);
    QFETCH(bool, scores);
    Sync s;
    QVERIFY(s.open(6));
    const QString wizardPath = s.f.work.filePath("Resources/LMS_Wizard.xml");
    const QString configPath = s.f.work.filePath("Resources/Config.xml");
    QVERIFY(writeAll(wizardPath, wizard("<CMS Type=\"MOODLE\" Desc=\"Moodle\" URL=\"http://127.0.0.1:9/\"/>", true)));
    QVERIFY(writeAll(configPath, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Config ShowCourseID=\"false|-\" "
                                 "ShowSavePasswordOption=\"True\"/>\n"));
    const QString cutPath = s.f.work.filePath("Resources/" + cut);
    // Sixty bytes end inside a start tag in both files. The XML declaration with its line break
    // takes 39; in the wizard file "<LMSWizard>" with its break and "<CmsInfo " make up the other
    // 21, and in Config.xml "<Config ShowCourseID=" does. Neither can be parsed to its end.
    QVERIFY(writeAll(cutPath, readAll(cutPath).left(60)));
    // Read after the cut, since the rule under test is that the damaged files stay byte for byte
    // as they are and are not replaced by fresh defaults.
    const QByteArray wizardBefore = readAll(wizardPath);
    const QByteArray configBefore = readAll(configPath);

    MessageBoxAnswerer boxes;
    // Two runs show the difference between box and log: the user is told at each attempt, so the
    // count of boxes is run + 1, while the log keeps a single warning for both.
    for (int run = 0; run < 2; ++run) {
        if (scores)
            s.sync->displaySyncScoresWindow();
        else
            s.sync->displaySyncRosterWindow();
        QCOMPARE(boxes.count(), run + 1);
        QCOMPARE(boxes.seen().last().text, QDir::toNativeSeparators(QFileInfo(cutPath).absoluteFilePath()) +
                                               QStringLiteral(" cannot be read; it is left as it is."));
        QVERIFY(!s.sync->isVisible());
        QVERIFY(!s.sync->connector());
        QVERIFY(!s.f.window->isBusy());
    }
    const QByteArray log = readAll(s.f.work.filePath("errorlog.txt"));
    QCOMPARE(log.count("Warning: LMSConfig: "), 1);
    QVERIFY2(log.contains(QFileInfo(cutPath).absoluteFilePath().toUtf8() + " cannot be read (line "), log.constData());
    QCOMPARE(readAll(wizardPath), wizardBefore);
    QCOMPARE(readAll(configPath), configBefore);
}

// The operation is the tail of the path, so "students/7" answers a POST to
// .../rest.php/students/7, where 7 is the id of the chosen course. A status or delay may be given
// to play a failing or slow LMS.
void TstSyncLms::moodleReply(const QByteArray &operation, const QByteArray &body, int status, int delayMs)
{
    LmsPeer::Reply reply;
    reply.method = "POST";
    reply.path = "/moodle/blocks/tallomir/rest.php/" + operation;
    reply.status = status;
    reply.body = body;
    reply.delayMs = delayMs;
    reply.keep = true;
    m_peer->addReply(reply);
}

// A Moodle course (type 6) signed in before: AutoLogin with the saved
// password; its LMS course 7 chosen. Sessions of 0000000A (registered to s1
// when a roster is there) and 0000000C, and of 0000000B.
bool TstSyncLms::openMoodle(Sync &s)
{
    writeGlobal(s.f);
    writeTwoSessions(s.f);
    s.f.write(QStringLiteral("SessionData/RemoteID.csv"), "");
    const QByteArray cms = "<CMS Type=\"MOODLE\" Desc=\"Moodle\" URL=\"" +
                           m_peer->url(QStringLiteral("/moodle/")).toUtf8() + "\" UserName=\"" +
                           LMSConfig::toBase64(QStringLiteral("teacher")).toUtf8() + "\"/>";
    if (!writeAll(s.f.work.filePath("Resources/LMS_Wizard.xml"), wizard(cms, true)))
        return false;
    // The password goes into the credential store for index 0, so it is stored after the wizard
    // file with that entry exists. It is what AutoLogin sends as _password, next to the user name
    // from the file.
    if (!LMSConfig().setPwd(QStringLiteral("secret"), 0))
        return false;
    s.f.settings->setLMSAdminWizardIndex(0);
    s.f.settings->setSelectedCourseMapForLms(QStringLiteral("7|Biology"));
    // Each sign-in succeeds unless a test resets the peer and scripts something else for the same
    // path, as cancelledRequestEnds() does.
    moodleReply("authenticate", "<authenticated/>");
    return s.open(6, false);
}

// The roster of the chosen course in the background, AutoLogin without the
// sign-in dialog: the roster file, its registrations, the other IDs walked.
void TstSyncLms::moodleRosterAndWalk()
{
    Sync s;
    QVERIFY(openMoodle(s));
    // Answered after a while, so the download's own text is on screen long
    // enough for the watcher to see it on a busy machine.
    moodleReply("students/7",
                "<students><student userType=\"S\" firstname=\"Ann\" lastname=\"Adams\" emailid=\"s1\" id=\"11\" "
                "clickerid=\"0000000A\"/><student firstname=\"Bob\" lastname=\"Brown\" emailid=\"s2\" id=\"12\" "
                "clickerid=\"\"/></students>",
                200, 300);
    // Of the IDs left to the walk, 0000000B belongs to Bob, who is on the roster, and 0000000C is
    // unknown to the service. The registration file must end up with 0000000A from the roster and
    // 0000000B from the walk, and without 0000000C.
    m_registrations.insert(QStringLiteral("0000000B"),
                           {QStringLiteral("s2"), QStringLiteral("Bob"), QStringLiteral("Brown")});
    MessageBoxAnswerer boxes;
    Watcher watch(s);
    s.sync->displaySyncRosterWindow();

    QCOMPARE(boxes.count(), 0);
    QCOMPARE(watch.modals, 0);
    const QList<LmsPeer::Request> &requests = m_peer->requests();
    QVERIFY(!requests.isEmpty());
    // The sign-in has to come before anything else is asked of the LMS, and it must carry the
    // stored user name and password.
    QCOMPARE(requests.first().path, QByteArray("/moodle/blocks/tallomir/rest.php/authenticate"));
    QCOMPARE(requests.first().formValue(QStringLiteral("_login")), QStringLiteral("teacher"));
    QCOMPARE(requests.first().formValue(QStringLiteral("_password")), QStringLiteral("secret"));
    QVERIFY2(watch.shown.contains(QStringLiteral("Downloading roster from LMS server|This might take several minutes "
                                                 "depending on the size of the roster and your connection speed.")),
             qPrintable(watch.shown.join('\n')));
    QCOMPARE(watch.shown.last(), QStringLiteral("|Student roster downloaded successfully."));
    QVERIFY(readAll(s.f.course + QStringLiteral("/MoodleRoster.txt")).contains("Ann\t Adams\t s1\t11"));
    m_asked.sort();
    // 0000000A is missing from the lookups because the roster itself names its owner, so the walk
    // has no reason to ask for it.
    QCOMPARE(m_asked, (QStringList{QStringLiteral("0000000B"), QStringLiteral("0000000C")}));
    const QByteArray registered = readAll(s.f.course + QStringLiteral("/SessionData/RemoteID.csv"));
    QVERIFY2(registered.contains("0000000A") && registered.contains("0000000B") && !registered.contains("0000000C"),
             registered.constData());
    // The grid was rebuilt from the new roster.
    QTRY_VERIFY(!s.f.window->isBusy());
    QVERIFY(s.f.window->roster().size() == 2);
}

// The roster comes, the registration service is on a closed port: one
// message, and the synchronisation ends with the roster in.
void TstSyncLms::moodleWalkWithoutRegistrationService()
{
    Sync s;
    QVERIFY(openMoodle(s));
    // Listening on a port chosen by the system and closing it again yields a port number on which,
    // for the moment, nothing answers. The connection is then refused at once instead of running
    // into a timeout.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    // The opener has pointed the registration service at the peer; this second call redirects it
    // to the closed port while the LMS itself stays reachable.
    writeGlobal(s.f, true, QStringLiteral("127.0.0.1:%1").arg(port));
    moodleReply("students/7",
                "<students><student userType=\"S\" firstname=\"Ann\" lastname=\"Adams\" emailid=\"s1\" id=\"11\" "
                "clickerid=\"0000000A\"/><student firstname=\"Bob\" lastname=\"Brown\" emailid=\"s2\" id=\"12\" "
                "clickerid=\"\"/></students>");
    MessageBoxAnswerer boxes;
    Watcher watch(s);
    // A dialog left waiting is cancelled here after a while.
    bool leftWaiting = false;
    // The dialog serves as the context object, so the timer goes with it when the test ends
    // earlier. In the good case the synchronisation returns long before the 8 seconds are over and
    // the flag stays false.
    QTimer::singleShot(8000, s.sync, [&] {
        leftWaiting = s.sync->isVisible();
        if (leftWaiting)
            s.cancel()->click();
    });
    s.sync->displaySyncRosterWindow();

    QVERIFY(!leftWaiting);
    QCOMPARE(boxes.count(), 1);
    // The two remotes are 0000000B and 0000000C; 0000000A got its student from the roster. A
    // single box covers both instead of one for each failed lookup.
    QCOMPARE(boxes.seen().first().text,
             QStringLiteral("The registration service cannot be reached. 2 remotes were not looked up."));
    QCOMPARE(watch.shown.last(), QStringLiteral("|Student roster downloaded successfully."));
    QVERIFY(m_asked.isEmpty());
    QTRY_VERIFY(!s.f.window->isBusy());
    QCOMPARE(s.f.window->roster().size(), 2);
}

// Cancel while the background roster is on its way: no walk, and the late
// reply neither writes the roster nor brings the dialog back.
void TstSyncLms::moodleCancelDuringDownload()
{
    Sync s;
    QVERIFY(openMoodle(s));
    moodleReply("students/7",
                "<students><student firstname=\"Ann\" lastname=\"Adams\" emailid=\"s1\" id=\"11\" "
                "clickerid=\"\"/></students>",
                200, 500);
    QTimer canceller;
    connect(&canceller, &QTimer::timeout, this, [&] {
        // The header text shows that the background download has begun. A click before that could
        // end the sign-in instead, which is another case. The timer stops itself first, so Cancel
        // is pressed once.
        if (s.sync->isVisible() && s.header() == QStringLiteral("Downloading roster from LMS server")) {
            canceller.stop();
            s.cancel()->click();
        }
    });
    canceller.start(20);
    MessageBoxAnswerer boxes;
    s.sync->displaySyncRosterWindow();
    QVERIFY(!s.sync->isVisible());
    QVERIFY(!s.f.window->isBusy());
    // Nothing may follow the Cancel: bounded past the reply's 500 ms, no
    // roster, no dialog, no walk, no box.
    QTest::qWait(800);
    QVERIFY(!QFile::exists(s.f.course + QStringLiteral("/MoodleRoster.txt")));
    QVERIFY(!s.sync->isVisible());
    QVERIFY(m_asked.isEmpty());
    QCOMPARE(boxes.count(), 0);
}

void TstSyncLms::cancelledRequestEnds_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("late");
    // Three ways to cancel times nine requests make 27 rows. The late rows differ from the plain
    // background roster only in the reply, which comes whole but delayed instead of trickling
    // without end.
    for (const char *how : {"Cancel", "Escape", "close"}) {
        const QString h = QString::fromLatin1(how);
        QTest::newRow(qPrintable("sign-in, " + h)) << QStringLiteral("sign-in") << h << false;
        QTest::newRow(qPrintable("roster, " + h)) << QStringLiteral("roster") << h << false;
        QTest::newRow(qPrintable("background roster, " + h)) << QStringLiteral("background roster") << h << false;
        QTest::newRow(qPrintable("background roster, late reply, " + h))
            << QStringLiteral("background roster") << h << true;
        QTest::newRow(qPrintable("background upload, " + h)) << QStringLiteral("background upload") << h << false;
        QTest::newRow(qPrintable("saved sign-in, " + h)) << QStringLiteral("saved sign-in") << h << false;
        QTest::newRow(qPrintable("saved token refresh, " + h)) << QStringLiteral("saved token refresh") << h << false;
        QTest::newRow(qPrintable("course list, " + h)) << QStringLiteral("course list") << h << false;
        QTest::newRow(qPrintable("grade-object list, " + h)) << QStringLiteral("grade-object list") << h << false;
    }
}

// Every file of the folder, by its path.
static QMap<QString, QByteArray> filesUnder(const QString &folder)
{
    QMap<QString, QByteArray> files;
    // Hidden files and subfolders are included, and the result holds contents by path. Comparing
    // two such maps thus shows files that were added or removed as well as files that were
    // changed.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, readAll(path));
    }
    return files;
}

// The LMS trickles its answer (16 bytes a second) to the Moodle sign-in
// form or the saved sign-in tried before any form, the refresh of a saved
// Canvas token the LMS refused, the Moodle course list
// asked before the picker, the Desire2Learn roster the dialog waits for or
// its grade-object list asked by the first upload call, or the Moodle roster
// or upload in the background, or answers that roster whole but late. The
// Cancel, Escape or title-bar close of the dialog that stands for the
// request, as the window system delivers them, ends the request within a
// second; nothing is written, said or walked.
void TstSyncLms::cancelledRequestEnds()
{
    QFETCH(QString, request);
    QFETCH(QString, how);
    QFETCH(bool, late);
    Sync s;
    // A grade-object request also counts as Desire2Learn, which picks the right opener and roster
    // file. The branches further down therefore have to test gradeObjects before d2l, or the class
    // list would be slowed instead of the grade list.
    const bool gradeObjects = request == QLatin1String("grade-object list");
    const bool d2l = request == QLatin1String("roster") || gradeObjects;
    const bool upload = request == QLatin1String("background upload");
    const bool canvas = request == QLatin1String("saved token refresh");
    QVERIFY(d2l ? openD2L(s) : canvas ? openCanvas(s) : openMoodle(s));
    const QString roster = s.f.course + (d2l      ? QStringLiteral("/gradesexport.csv")
                                         : canvas ? QStringLiteral("/roster_canvas.csv")
                                                  : QStringLiteral("/MoodleRoster.txt"));
    // For most requests any text will do, as it is only compared afterwards. The two uploads need
    // a real roster in the format of their LMS, because without a student behind the remote there
    // would be no score to send and the slow request would not be made.
    QByteArray rosterBefore = "earlier roster\n";
    if (upload)
        rosterBefore = "First name \t Surname \t Email address \t Internal ID\nAnn\t Adams\t s1\t11\n";
    else if (gradeObjects)
        rosterBefore = "Username,Last Name,First Name,Identifier,End-of-Line Indicator\n100,Adams,Ann,100,#\n";
    QVERIFY(writeAll(roster, rosterBefore));
    if (gradeObjects) {
        // Without the upload note no message box is due, so the check for zero boxes at the end
        // holds for uploads too. The table is loaded again because the roster and the registration
        // were written after the opener had loaded it.
        writeGlobal(s.f, false);
        s.f.write(QStringLiteral("SessionData/RemoteID.csv"),
                  RemoteIDFileHandler::formatLine("0000000A", "100").toUtf8() + "\r\n");
        QVERIFY(s.f.window->loadTableData());
    }
    // With no course chosen the synchronisation has to fetch the course list for the picker, and
    // that is the request to be cancelled here.
    if (request == QLatin1String("course list"))
        s.f.settings->setSelectedCourseMapForLms(QString());
    if (upload) {
        writeGlobal(s.f, false);
        s.f.write(QStringLiteral("SessionData/RemoteID.csv"),
                  RemoteIDFileHandler::formatLine("0000000A", "s1").toUtf8() + "\r\n");
        QVERIFY(s.f.window->loadTableData());
    }
    const QString registrations = s.f.course + QStringLiteral("/SessionData/RemoteID.csv");
    // Taken after the preparation above, which may itself have rewritten the registration file.
    const QByteArray registrationsBefore = readAll(registrations);

    LmsPeer::Reply slow;
    slow.keep = true;
    // endsWith() catches both "sign-in" and "saved sign-in". The reset removes the quick success
    // that openMoodle() scripted for the same path. AutoLogin is turned off for the first alone,
    // so that one goes through the form and the other uses the stored password.
    if (request.endsWith(QLatin1String("sign-in"))) {
        if (request == QLatin1String("sign-in"))
            QVERIFY(LMSConfig().setAutoLogin(false));
        m_peer->reset();
        slow.path = "/moodle/blocks/tallomir/rest.php/authenticate";
    } else if (canvas) {
        // The opener's friendly course reply is dropped and replaced by a 401. The refusal of the
        // saved token makes the synchronisation try the refresh token RT-1, and it is that second
        // request which is slow.
        m_peer->reset();
        LmsPeer::Reply refused;
        refused.path = "/api/v1/courses";
        refused.status = 401;
        refused.keep = true;
        m_peer->addReply(refused);
        tallomir::saveSecret(LmsLoginCanvas::refreshTokenKey(LMSConfig(), 0), QStringLiteral("RT-1"));
        slow.path = "/login/oauth2/token";
    } else if (request == QLatin1String("course list")) {
        slow.path = "/moodle/blocks/tallomir/rest.php/courses";
    } else if (gradeObjects) {
        slow.path = "/d2l/api/le/1.4/C7/grades/";
    } else if (d2l) {
        slow.path = "/d2l/api/le/1.4/C7/classlist/";
    } else if (upload) {
        slow.path = "/moodle/blocks/tallomir/rest.php/gradebook/7";
    } else {
        slow.path = "/moodle/blocks/tallomir/rest.php/students/7";
    }
    // A late reply is complete and valid, and would change the files if it were still accepted
    // after the Cancel. An endless one keeps the connection open, so that the client has to close
    // it, which the peer can count.
    if (late) {
        slow.body = "<students><student firstname=\"Ann\" lastname=\"Adams\" emailid=\"s1\" id=\"11\" "
                    "clickerid=\"0000000A\"/></students>";
        slow.delayMs = 1500;
    } else {
        slow.endless = true;
        slow.chunkEveryMs = 1000;
    }
    const QString wizardFile = s.f.work.filePath(QStringLiteral("Resources/LMS_Wizard.xml"));
    const QByteArray wizardBefore = readAll(wizardFile);
    // The snapshot covers the whole course folder and stands after all preparation, directly
    // before the synchronisation. Any file that the cancelled work left behind would show up in
    // the comparison.
    const QMap<QString, QByteArray> courseBefore = filesUnder(s.f.course);
    m_peer->addReply(slow);
    QTimer watchdog; // ends the trickle should the Cancel not, so the failure shows
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, m_peer.get(), &PeerServer::endStreams);
    watchdog.start(15000);

    // Another window of the program: what is meant for it while a request
    // waits is dropped.
    QWidget other;
    other.show();
    ModalDriver driver;
    // The dialog that will receive the Cancel. It is the synchronisation dialog unless the sign-in
    // form opens, whose step puts itself here. The guarded pointer becomes null if the dialog is
    // deleted, which the check before the input then catches.
    QPointer<QDialog> asking = s.sync;
    if (request == QLatin1String("sign-in")) {
        driver.steps << on<LMSLogin>([&](LMSLogin *w) {
            asking = w;
            w->findChild<QLineEdit *>(QStringLiteral("txtPassword"))->setText(QStringLiteral("secret"));
            button(w, QDialogButtonBox::Ok)->click();
        });
    }
    if (upload || gradeObjects)
        uploadAllSessions(driver);
    // The input comes once the request has been on its way a while.
    QElapsedTimer sinceCancel;
    // The callback reacts to the slow path alone, so the quick requests that come before it, such
    // as the sign-in, pass by. It captures locals of this test by reference.
    connect(m_peer.get(), &LmsPeer::requestReceived, this, [&](const LmsPeer::Request &r) {
        if (r.path != slow.path)
            return;
        QTimer::singleShot(300, this, [&] {
            // A QVERIFY inside the lambda leaves the lambda and not the test. If it fails,
            // sinceCancel is not started, and the check for its validity after the synchronisation
            // stops the test as well.
            QVERIFY(asking && asking->isVisible());
            tallomir::test::postClose(&other);
            // Started just before the input is posted, so the second allowed further down covers
            // the whole way from the input to the return of the synchronisation.
            sinceCancel.start();
            if (how == QLatin1String("Cancel"))
                tallomir::test::postClick(button(asking, QDialogButtonBox::Cancel));
            else if (how == QLatin1String("Escape"))
                tallomir::test::postKey(asking, Qt::Key_Escape);
            else
                tallomir::test::postClose(asking);
        });
    });
    // A dialog left waiting, or one opened after a request that was not
    // cancelled, is cancelled here after a while.
    QTimer::singleShot(20000, s.sync, [&] {
        if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget()); modal && modal != s.sync)
            modal->reject();
        if (s.sync->isVisible())
            s.cancel()->click();
    });
    // The peer's count is compared by difference, so closed streams from earlier tests do not
    // matter.
    const int closedBefore = m_peer->streamsClosedByClient();
    MessageBoxAnswerer boxes;
    if (upload || gradeObjects)
        s.sync->displaySyncScoresWindow();
    else
        s.sync->displaySyncRosterWindow();
    // The peer lives on after this test while the callback refers to its locals. Without the
    // disconnect a later request would run it on variables that are gone.
    disconnect(m_peer.get(), &LmsPeer::requestReceived, this, nullptr);

    QVERIFY(sinceCancel.isValid());
    // In the late rows there is no trickle to break off, so no closed stream can be counted there.
    // In the others the count must rise by exactly one, which shows that the client dropped the
    // request and did not just hide the dialog.
    if (!late)
        QTRY_COMPARE(m_peer->streamsClosedByClient(), closedBefore + 1);
    QVERIFY2(sinceCancel.elapsed() < 1000, qPrintable(QString::number(sinceCancel.elapsed())));
    // Still running means that fewer than 15 seconds have passed and that the trickle was not
    // ended from the peer's side; the Cancel was what ended it.
    QVERIFY(watchdog.isActive());
    QVERIFY(!s.sync->isVisible());
    QVERIFY(!s.sync->connector());
    QVERIFY(!s.f.window->isBusy());
    if (late) // bounded: past the moment the whole roster was due
        QTest::qWait(1800);
    // The order is deliberate: the files are compared after the wait, so that a reply taken too
    // late would have had time to write them.
    QCOMPARE(readAll(roster), rosterBefore);
    QCOMPARE(readAll(registrations), registrationsBefore);
    QCOMPARE(readAll(wizardFile), wizardBefore);
    QCOMPARE(filesUnder(s.f.course), courseBefore);
    QCOMPARE(boxes.count(), 0);
    QVERIFY(m_asked.isEmpty());
    QVERIFY(!s.sync->isVisible());
    // A background request leaves nothing waiting: the dialog's own loop runs.
    QCOMPARE(other.isVisible(), !request.startsWith(QLatin1String("background")));
    // Starting an upload switches the sync-scores command off for its duration. A Cancel has to
    // give it back, or no further upload could be started.
    if (upload || gradeObjects)
        QVERIFY(s.syncScores()->isEnabled());
    if (gradeObjects)
        QVERIFY(m_d2l->writes.isEmpty());
    if (canvas) {
        // A refresh that was broken off must leave both secrets as they were. Losing the refresh
        // token here would force the user to sign in again.
        QCOMPARE(LMSConfig().getSsoKey(), QStringLiteral("token-1"));
        QString refresh;
        tallomir::loadSecret(LmsLoginCanvas::refreshTokenKey(LMSConfig(), 0), &refresh);
        QCOMPARE(refresh, QStringLiteral("RT-1"));
    }
}

void TstSyncLms::minimizedRequestRunsToItsEnd_data()
{
    QTest::addColumn<QString>("request");
    for (const char *request : {"sign-in", "saved sign-in", "course list", "roster", "grade-object list"})
        QTest::newRow(request) << QString::fromLatin1(request);
}

// The dialog that stands for a waiting request is minimized while the LMS
// takes its time to answer: the request is not cancelled, its answer is
// taken and the work goes on to the next request (or the course picker).
void TstSyncLms::minimizedRequestRunsToItsEnd()
{
    QFETCH(QString, request);
    Sync s;
    const bool gradeObjects = request == QLatin1String("grade-object list");
    const bool d2l = request == QLatin1String("roster") || gradeObjects;
    QVERIFY(d2l ? openD2L(s) : openMoodle(s));
    QByteArray slowPath;
    if (d2l) {
        // The class list answers at once in the grade-object case and is the delayed request in
        // the roster case; the path chosen next decides which of the two is held back.
        m_d2l->setPages("/d2l/api/le/1.4/C7/classlist/", {classList({{"100", "ann", "Ann Adams"}})});
        slowPath = gradeObjects ? "/d2l/api/le/1.4/C7/grades/" : "/d2l/api/le/1.4/C7/classlist/";
    } else {
        moodleReply("courses", "<courses><course id=\"7\" name=\"Biology\"/></courses>");
        moodleReply("students/7", "<students><student firstname=\"Ann\" lastname=\"Adams\" emailid=\"s1\" id=\"11\" "
                                  "clickerid=\"0000000A\"/></students>");
        slowPath = request == QLatin1String("course list") ? "/moodle/blocks/tallomir/rest.php/courses"
                                                           : "/moodle/blocks/tallomir/rest.php/authenticate";
    }
    if (request == QLatin1String("sign-in"))
        QVERIFY(LMSConfig().setAutoLogin(false));
    if (request == QLatin1String("course list"))
        s.f.settings->setSelectedCourseMapForLms(QString());
    if (gradeObjects) {
        // The grade-object list is asked for when there is a score to upload, so a roster with
        // student 100 and a registration of 0000000A to that student are laid down and the table
        // is loaded again. The upload note is off because no answer to it is prepared here.
        writeGlobal(s.f, false);
        QVERIFY(writeAll(s.f.course + QStringLiteral("/gradesexport.csv"),
                         "Username,Last Name,First Name,Identifier,End-of-Line Indicator\n100,Adams,Ann,100,#\n"));
        s.f.write(QStringLiteral("SessionData/RemoteID.csv"),
                  RemoteIDFileHandler::formatLine("0000000A", "100").toUtf8() + "\r\n");
        QVERIFY(s.f.window->loadTableData());
    }
    // The LMS's own answer, late.
    m_peer->changeNextAnswer(QByteArray(), slowPath, [](LmsPeer::Reply *reply) { reply->delayMs = 1500; });

    ModalDriver driver;
    QPointer<QDialog> asking = s.sync;
    bool pickerShown = false;
    if (request == QLatin1String("sign-in")) {
        driver.steps << on<LMSLogin>([&](LMSLogin *w) {
            asking = w;
            w->findChild<QLineEdit *>(QStringLiteral("txtPassword"))->setText(QStringLiteral("secret"));
            button(w, QDialogButtonBox::Ok)->click();
        });
    }
    if (gradeObjects)
        uploadAllSessions(driver);
    // Comes up in the course-list case, where the next step after the answer is the picker and not
    // another request. The flag then takes the place of the request count as proof that the work
    // went on.
    driver.steps << on<LMSSelectCourse>([&](LMSSelectCourse *w) {
        pickerShown = true;
        w->reject();
    });
    int slowAt = -1;
    bool minimized = false;
    int closedBefore = 0;
    connect(m_peer.get(), &LmsPeer::requestReceived, this, [&](const LmsPeer::Request &r) {
        // Only the first arrival of the slow path counts; a repeated one must not move the mark
        // that slowAt sets.
        if (r.path != slowPath || slowAt >= 0)
            return;
        // The number of requests known when the slow one came in. A higher number later on is read
        // as the work having moved to the next request, so 3 here and 4 later would mean that the
        // answer was taken.
        slowAt = m_peer->requests().size();
        closedBefore = m_peer->streamsClosedByClient();
        QTimer::singleShot(300, this, [&] {
            QVERIFY(asking && asking->isVisible());
            asking->showMinimized();
            // Recorded straight after the call, to show that the window really was minimized while
            // the request was waiting. Without this the test would pass on a platform that ignores
            // the call.
            minimized = asking->isMinimized();
        });
    });
    // Once the answer was taken and the work went on, the dialog is ended.
    QTimer end;
    connect(&end, &QTimer::timeout, this, [&] {
        // Does nothing until the slow request has been seen and then either a further request or
        // the course picker has followed. Ending the dialog earlier would cancel the very request
        // that has to run to its end.
        if (slowAt < 0 || (m_peer->requests().size() <= slowAt && !pickerShown))
            return;
        end.stop();
        QTimer::singleShot(100, s.sync, [&] {
            if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget()); modal && modal != s.sync)
                modal->reject();
            if (s.sync->isVisible())
                s.cancel()->click();
        });
    });
    end.start(20);
    // A request left waiting is cancelled here after a while, so the failure shows.
    QTimer::singleShot(15000, s.sync, [&] {
        if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget()); modal && modal != s.sync)
            modal->reject();
        if (s.sync->isVisible())
            s.cancel()->click();
    });
    MessageBoxAnswerer boxes;
    if (gradeObjects)
        s.sync->displaySyncScoresWindow();
    else
        s.sync->displaySyncRosterWindow();
    disconnect(m_peer.get(), &LmsPeer::requestReceived, this, nullptr);

    QVERIFY(slowAt >= 0);
    QVERIFY(minimized);
    QVERIFY2(m_peer->requests().size() > slowAt || pickerShown, "the work did not go on after the answer");
    // An unchanged count means that the client did not break off any answer, in contrast to
    // cancelledRequestEnds(), where it has to rise by one.
    QCOMPARE(m_peer->streamsClosedByClient(), closedBefore);
    QTRY_VERIFY(!s.sync->isVisible());
}

// Every way a roster download fails, on the plug-ins' background road and
// the waited one: the failure is said, the dialog says nothing was changed,
// no success line, no walk, and the files stay as they were.
void TstSyncLms::rosterFailureChangesNothing_data()
{
    QTest::addColumn<bool>("moodle");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("said");
    // A valid roster, used cut in half in the "Moodle cut" row. If the reader took what came
    // before the cut, the roster file would change and the test would fail.
    const QByteArray roster = "<students><student userType=\"S\" firstname=\"Ann\" lastname=\"Adams\" "
                              "emailid=\"s1\" id=\"11\" clickerid=\"0000000A\"/></students>";
    const QByteArray page = "<html><head><title>Gateway</title></head><body>Busy</body></html>";
    const QString noAnswer = tallomir::lms::noAnswerText();
    // An empty text in the last column asks only that some reason is shown. The other rows name
    // it: the LMS's own message, or the general text for an answer that cannot be understood.
    QTest::newRow("Moodle 403") << true << 403 << QByteArray("Forbidden") << QString();
    QTest::newRow("Moodle 500") << true << 500 << QByteArray() << QString();
    QTest::newRow("Moodle LMS error in a 200")
        << true << 200 << QByteArray("<error><message>Course not found</message></error>")
        << QStringLiteral("Course not found");
    QTest::newRow("Moodle page") << true << 200 << page << noAnswer;
    QTest::newRow("Moodle empty") << true << 200 << QByteArray() << noAnswer;
    QTest::newRow("Moodle cut") << true << 200 << roster.left(roster.size() / 2) << noAnswer;
    QTest::newRow("Desire2Learn page") << false << 200 << page << noAnswer;
    QTest::newRow("Desire2Learn cut") << false << 200 << QByteArray("[{\"Identifier\":\"99\",\"Userna") << noAnswer;
}

void TstSyncLms::rosterFailureChangesNothing()
{
    QFETCH(bool, moodle);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, said);
    Sync s;
    QVERIFY(moodle ? openMoodle(s) : openD2L(s));
    const QString file =
        s.f.course + (moodle ? QStringLiteral("/MoodleRoster.txt") : QStringLiteral("/gradesexport.csv"));
    // Deliberately not in the format of any roster. If the file holds this line afterwards, it was
    // neither rewritten nor emptied.
    QVERIFY(writeAll(file, "earlier roster\n"));
    if (moodle) {
        moodleReply("students/7", body, status);
    } else {
        LmsPeer::Reply reply;
        reply.path = "/d2l/api/le/1.4/C7/classlist/";
        reply.status = status;
        reply.body = body;
        reply.keep = true;
        m_peer->addReply(reply);
    }
    // The service knows 0000000B, so a walk started in spite of the failure would be noticed in
    // m_asked and could find something to write.
    m_registrations.insert(QStringLiteral("0000000B"),
                           {QStringLiteral("s2"), QStringLiteral("Bob"), QStringLiteral("Brown")});
    QMap<QString, QByteArray> before;
    QDirIterator files(s.f.work.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // Files with "log" in their name are left out, since a failure may well add lines to them.
        if (!files.fileInfo().fileName().contains(QLatin1String("log")))
            before.insert(path, readAll(path));
    }
    MessageBoxAnswerer boxes;
    Watcher watch(s);
    s.sync->displaySyncRosterWindow();

    const QString failureLine = QStringLiteral("The roster could not be downloaded; nothing was changed.");
    // The failure line is the header and the reason the detail, joined by the watcher's bar.
    // Cutting off the header and one more character leaves the reason alone.
    QVERIFY2(!watch.shown.isEmpty() && watch.shown.last().startsWith(failureLine + '|'),
             qPrintable(watch.shown.join('\n')));
    QVERIFY2(!watch.shown.join('\n').contains(QStringLiteral("successfully")), qPrintable(watch.shown.join('\n')));
    const QString shown = watch.shown.last().mid(failureLine.size() + 1);
    QVERIFY(!shown.trimmed().isEmpty());
    if (!said.isEmpty())
        QVERIFY2(shown.contains(said), qPrintable(shown));
    // The background road also has the box; the waited one says it in the dialog only.
    QCOMPARE(boxes.count(), moodle ? 1 : 0);
    if (moodle) {
        // Box and dialog must give the same reason. Plain text matters because the reason can
        // contain markup sent by the server, which must not be rendered.
        QCOMPARE(boxes.seen().at(0).informativeText, shown);
        QCOMPARE(boxes.seen().at(0).informativeFormat, Qt::PlainText);
    }
    QVERIFY(m_asked.isEmpty());
    for (auto it = before.constBegin(); it != before.constEnd(); ++it)
        QVERIFY2(readAll(it.key()) == it.value(), qPrintable(it.key()));
    QTRY_VERIFY(!s.f.window->isBusy());
}

// Without AutoLogin the plug-in's sign-in dialog opens; Cancel there ends
// the synchronisation before any roster request.
void TstSyncLms::moodleSignInWithoutAutoLogin()
{
    Sync s;
    QVERIFY(openMoodle(s));
    QVERIFY(LMSConfig().setAutoLogin(false));
    // The roster could be had if it were asked for, so its absence from the requests below is due
    // to the Cancel and not to a missing reply.
    moodleReply("students/7", "<students/>");
    ModalDriver driver;
    QString user;
    driver.steps << on<LMSLogin>([&](LMSLogin *w) {
        user = w->findChild<QLineEdit *>(QStringLiteral("txtUsername"))->text();
        button(w, QDialogButtonBox::Cancel)->click();
    });
    MessageBoxAnswerer boxes;
    s.sync->displaySyncRosterWindow();
    QVERIFY(driver.steps.isEmpty());
    // The user name comes from the wizard file, where it is kept in base64, and the form shows it
    // decoded and filled in.
    QCOMPARE(user, QStringLiteral("teacher"));
    QVERIFY(!s.sync->isVisible());
    for (const LmsPeer::Request &r : m_peer->requests())
        QVERIFY2(!r.path.contains("students"), r.path.constData());
    QVERIFY(!s.f.window->isBusy());
    QVERIFY(!s.sync->connector());
}

// No keyring: the password typed with "Save my credentials" serves the
// run's later LMS actions as a saved one does; the next run asks again.
void TstSyncLms::moodleSignInKeptForTheRunWithoutKeyring()
{
    // Declared before the scope guard, so it still exists when the guard puts the common store
    // back. The guard is needed because a failing check leaves the test at once, and the following
    // tests would otherwise run without a usable store.
    settingstest::FixedResultStore unreachable(tallomir::CredentialResult::Unavailable);
    tallomir::resetCredentialStateForTests();
    tallomir::setCredentialStore(&unreachable);
    const auto restore = qScopeGuard([this] {
        tallomir::setCredentialStore(&m_store);
        tallomir::resetCredentialStateForTests();
    });
    Sync s;
    // openMoodle() cannot be used here: it stores a password and returns false if that fails,
    // which it would with this store. The wizard file also has AutoLogin off, so the first action
    // has to ask.
    writeGlobal(s.f);
    writeTwoSessions(s.f);
    s.f.write(QStringLiteral("SessionData/RemoteID.csv"), "");
    const QByteArray cms = "<CMS Type=\"MOODLE\" Desc=\"Moodle\" URL=\"" +
                           m_peer->url(QStringLiteral("/moodle/")).toUtf8() + "\" UserName=\"" +
                           LMSConfig::toBase64(QStringLiteral("teacher")).toUtf8() + "\"/>";
    QVERIFY(writeAll(s.f.work.filePath("Resources/LMS_Wizard.xml"), wizard(cms, false)));
    // ShowSavePasswordOption makes the box "Save my credentials" available in the sign-in form;
    // the first step below checks that it is there before ticking it.
    QVERIFY(writeAll(s.f.work.filePath("Resources/Config.xml"),
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Config ShowCourseID=\"false|-\" "
                     "ShowSavePasswordOption=\"True\"/>\n"));
    s.f.settings->setLMSAdminWizardIndex(0);
    s.f.settings->setSelectedCourseMapForLms(QStringLiteral("7|Biology"));
    moodleReply("authenticate", "<authenticated/>");
    moodleReply("students/7",
                "<students><student userType=\"S\" firstname=\"Ann\" lastname=\"Adams\" emailid=\"s1\" id=\"11\" "
                "clickerid=\"0000000A\"/></students>");
    moodleReply("gradebook/7", "<result/>");
    QVERIFY(s.open(6, false));
    const QStringList secrets = {QStringLiteral("typed-Secret")};
    // One entry for each sign-in request, in order. The list thus gives the number of sign-ins as
    // well as their passwords: one after the roster, two after the scores, and still two after the
    // cancelled form of the new run.
    const auto passwordsSent = [this] {
        QStringList sent;
        for (const LmsPeer::Request &r : m_peer->requests()) {
            if (r.path.endsWith("/authenticate"))
                sent << r.formValue(QStringLiteral("_password"));
        }
        return sent;
    };

    // The first action asks; the password is typed with the box ticked.
    {
        // Each action has its own block, so that the driver, the box answerer and the watcher of
        // one are gone before the next begins and cannot act on its dialogs.
        ModalDriver driver;
        driver.steps << on<LMSLogin>([](LMSLogin *w) {
            QVERIFY(w->findChild<QLineEdit *>(QStringLiteral("txtPassword"))->text().isEmpty());
            auto *save = w->findChild<QCheckBox *>(QStringLiteral("chkSaveCredentials"));
            QVERIFY(save->isVisibleTo(w));
            save->setChecked(true);
            w->findChild<QLineEdit *>(QStringLiteral("txtPassword"))->setText(QStringLiteral("typed-Secret"));
            button(w, QDialogButtonBox::Ok)->click();
        });
        MessageBoxAnswerer boxes;
        Watcher watch(s);
        s.sync->displaySyncRosterWindow();
        QVERIFY(driver.steps.isEmpty());
        QCOMPARE(watch.shown.last(), QStringLiteral("|Student roster downloaded successfully."));
    }
    QCOMPARE(passwordsSent(), secrets);
    QTRY_VERIFY(!s.f.window->isBusy());

    // Sync Scores, later in the run: signed in with it, no dialog.
    {
        MessageBoxAnswerer boxes;
        boxes.setTextAnswers({QStringLiteral("Continue Sync")});
        ModalDriver driver;
        uploadAllSessions(driver);
        Watcher watch(s);
        bool asked = false;
        QTimer signInWatch;
        // A sign-in dialog asking again is recorded and cancelled.
        connect(&signInWatch, &QTimer::timeout, this, [&asked] {
            if (auto *login = qobject_cast<LMSLogin *>(QApplication::activeModalWidget())) {
                asked = true;
                button(login, QDialogButtonBox::Cancel)->click();
            }
        });
        signInWatch.start(10);
        s.sync->displaySyncScoresWindow();
        QVERIFY2(!asked, "the sign-in dialog asked again");
        QTRY_VERIFY(driver.steps.isEmpty());
        QTRY_COMPARE(watch.lastDetail, QStringLiteral("Scores uploaded successfully."));
    }
    QCOMPARE(passwordsSent(), secrets + secrets);
    QTRY_VERIFY(!s.f.window->isBusy());

    // A new run has nothing of it: the dialog asks, with an empty password.
    tallomir::resetCredentialStateForTests();
    {
        ModalDriver driver;
        // Starts with a text that the form would not show. An empty string afterwards therefore
        // proves both that the step has read the field and that the field was empty.
        QString shown = QStringLiteral("untouched");
        driver.steps << on<LMSLogin>([&shown](LMSLogin *w) {
            shown = w->findChild<QLineEdit *>(QStringLiteral("txtPassword"))->text();
            button(w, QDialogButtonBox::Cancel)->click();
        });
        MessageBoxAnswerer boxes;
        s.sync->displaySyncRosterWindow();
        QVERIFY(driver.steps.isEmpty());
        QCOMPARE(shown, QString());
    }
    QCOMPARE(passwordsSent(), secrets + secrets);
    // Never in a file of the course or the settings.
    for (const QString &file : {s.f.work.filePath("Resources/LMS_Wizard.xml"),
                                s.f.work.filePath("Resources/Config.xml"), s.f.work.filePath("errorlog.txt")})
        QVERIFY2(!readAll(file).contains("Secret"), qPrintable(file));
}

// An asterisk in the detail column stands for any non-empty text that is not a progress line,
// because the wording of a transport error is not fixed here. An empty detail means that the
// dialog's text is not checked, as the report tells the result in that row.
void TstSyncLms::moodleScores_data()
{
    QTest::addColumn<bool>("alert");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<int>("reportRows");
    QTest::newRow("uploaded") << true << true << 200 << QByteArray("<result/>")
                              << QStringLiteral("Scores uploaded successfully.") << 0;
    QTest::newRow("no note") << false << true << 200 << QByteArray("<result/>")
                             << QStringLiteral("Scores uploaded successfully.") << 0;
    QTest::newRow("refused rows") << true << true << 200
                                  << QByteArray("<result><Userdoesnotexisterrors><user id=\"11\"/>"
                                                "</Userdoesnotexisterrors></result>")
                                  << QString() << 1;
    QTest::newRow("no scores") << true << false << 200 << QByteArray("<result/>")
                               << QStringLiteral("No scores to upload.") << 0;
    QTest::newRow("transport error") << true << true << 500 << QByteArray("broken") << QStringLiteral("*") << 0;
}

// The note, the picker, then the plug-in's answer: success, the report of
// its rows, nothing to send, or the transport's failure text. The
// sync-scores command is on again whatever ended the upload.
void TstSyncLms::moodleScores()
{
    QFETCH(bool, alert);
    QFETCH(bool, registered);
    QFETCH(int, status);
    QFETCH(QByteArray, reply);
    QFETCH(QString, detail);
    QFETCH(int, reportRows);
    Sync s;
    QVERIFY(openMoodle(s));
    writeGlobal(s.f, alert);
    QVERIFY(writeAll(s.f.course + QStringLiteral("/MoodleRoster.txt"),
                     "First name \t Surname \t Email address \t Internal ID\nAnn\t Adams\t s1\t11\n"));
    if (registered)
        s.f.write(QStringLiteral("SessionData/RemoteID.csv"),
                  RemoteIDFileHandler::formatLine("0000000A", "s1").toUtf8() + "\r\n");
    QVERIFY(s.f.window->loadTableData());
    moodleReply("gradebook/7", reply, status);
    MessageBoxAnswerer boxes;
    boxes.setTextAnswers({QStringLiteral("Continue Sync")});
    ModalDriver driver;
    uploadAllSessions(driver);
    QList<QStringList> reported;
    if (reportRows)
        driver.steps << on<TransmissionReport>([&](TransmissionReport *w) {
            // The rows are copied while the report exists. The accept is posted instead of called,
            // so it runs after this step has returned to the driver.
            reported = w->errorList;
            QTimer::singleShot(0, w, &QDialog::accept);
        });
    Watcher watch(s);
    s.sync->displaySyncScoresWindow();
    QTRY_VERIFY(driver.steps.isEmpty());

    // The one box is the upload note, answered by "Continue Sync". Success and failure are told in
    // the dialog or the report, so no second box may come, not even after the 500.
    QCOMPARE(boxes.count(), alert ? 1 : 0);
    QCOMPARE(s.sync->windowTitle(), QStringLiteral("Sync Scores"));
    QCOMPARE(reported.size(), reportRows);
    if (reportRows)
        QCOMPARE(reported.at(0).value(1), QStringLiteral("Student(s) not enrolled in LMS"));
    // Text beginning with "Student " would be a leftover progress line of the form "Student 17 Of
    // 40", which would mean that the error was not shown.
    if (detail == QLatin1String("*"))
        QVERIFY2(!watch.lastDetail.isEmpty() && !watch.lastDetail.startsWith(QLatin1String("Student ")),
                 qPrintable(watch.lastDetail));
    else if (!detail.isEmpty())
        QCOMPARE(watch.lastDetail, detail);
    int posts = 0;
    for (const LmsPeer::Request &r : m_peer->requests()) {
        if (r.path.endsWith("/gradebook/7")) {
            ++posts;
            // The id sent is the internal one from the roster: remote 0000000A leads to s1 in the
            // registration file, and s1 to 11 in MoodleRoster.txt.
            QVERIFY(r.formValue(QStringLiteral("_xml")).contains(QStringLiteral("id=\"11\"")));
        }
    }
    // One post also in the failing row, so a refused upload is not repeated, and none when there
    // was nothing to send.
    QCOMPARE(posts, registered ? 1 : 0);
    QVERIFY(s.syncScores()->isEnabled());
    QVERIFY(!s.f.window->isBusy());
    QVERIFY(!s.sync->connector());
}

void TstSyncLms::moodleScoresBack_data()
{
    QTest::addColumn<bool>("upload");
    QTest::newRow("back, then upload") << true;
    QTest::newRow("back, then cancel") << false;
}

// Back on the options page returns to the picker while the synchronisation
// still waits: Upload there sends the new choice, Cancel ends it unsent.
void TstSyncLms::moodleScoresBack()
{
    QFETCH(bool, upload);
    Sync s;
    QVERIFY(openMoodle(s));
    QVERIFY(writeAll(s.f.course + QStringLiteral("/MoodleRoster.txt"),
                     "First name \t Surname \t Email address \t Internal ID\nAnn\t Adams\t s1\t11\n"));
    s.f.write(QStringLiteral("SessionData/RemoteID.csv"),
              RemoteIDFileHandler::formatLine("0000000A", "s1").toUtf8() + "\r\n");
    QVERIFY(s.f.window->loadTableData());
    moodleReply("gradebook/7", "<result/>");
    MessageBoxAnswerer boxes;
    boxes.setTextAnswers({QStringLiteral("Continue Sync")});
    ModalDriver driver;
    bool syncWaiting = false;
    bool choiceDropped = false;
    driver.steps << on<UploadSessionData>([](UploadSessionData *w) {
        w->findChild<QAbstractButton *>(QStringLiteral("selectAll"))->click();
        button(w, QDialogButtonBox::Ok)->click();
    }) << on<UploadCustomization>([](UploadCustomization *w) {
        // The aggregate option is chosen before going back so that the later steps can tell
        // whether it was forgotten. If it were kept, the upload would contain "Aggregate" instead
        // of the single session.
        w->findChild<QAbstractButton *>(QStringLiteral("aggregateSession"))->click();
        w->findChild<QAbstractButton *>(QStringLiteral("backButton"))->click();
    }) << on<UploadSessionData>([&](UploadSessionData *w) {
        // Read while the second picker is open: a connector that still exists shows that going
        // back did not end the synchronisation.
        syncWaiting = s.sync->connector() != nullptr;
        auto *table = w->findChild<QTableWidget *>(QStringLiteral("table"));
        for (int r = 0; r < table->rowCount(); ++r) {
            // The row is found by its text, so the test does not depend on the order in which the
            // table lists the sessions. One tick is set here, and nothing clears the ticks of the
            // first visit, so the check of the selected keys also shows that those were dropped.
            if (table->item(r, 0)->text() == QLatin1String("Session 1"))
                table->item(r, 0)->setCheckState(Qt::Checked);
        }
        button(w, upload ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    // The options page comes a second time only after Upload. Queueing this step in the cancel row
    // would leave it unused and fail the check that all steps ran.
    if (upload)
        driver.steps << on<UploadCustomization>([&](UploadCustomization *w) {
            choiceDropped = w->findChild<QAbstractButton *>(QStringLiteral("eachSession"))->isChecked();
            button(w, QDialogButtonBox::Ok)->click();
        });
    Watcher watch(s);
    s.sync->displaySyncScoresWindow();

    // Every step ran before the synchronisation returned.
    QVERIFY(driver.steps.isEmpty());
    QVERIFY(syncWaiting);
    QList<QString> sent;
    for (const LmsPeer::Request &r : m_peer->requests()) {
        if (r.path.endsWith("/gradebook/7"))
            sent << r.formValue(QStringLiteral("_xml"));
    }
    QCOMPARE(sent.size(), upload ? 1 : 0);
    if (upload) {
        QVERIFY(choiceDropped);
        // Index 1 is "Session 1". Had "select all" from the first visit survived, the keys would
        // be 0 and 1.
        QCOMPARE(s.picker->getSelectedSessions().keys(), QList<int>{1});
        QVERIFY2(sent.at(0).contains(QStringLiteral("id=\"11\"")) && sent.at(0).contains(QStringLiteral("Session 1")) &&
                     !sent.at(0).contains(QStringLiteral("Aggregate")),
                 qPrintable(sent.at(0)));
        QCOMPARE(watch.lastDetail, QStringLiteral("Scores uploaded successfully."));
    }
    QVERIFY(s.syncScores()->isEnabled());
    QVERIFY(!s.f.window->isBusy());
    QVERIFY(!s.sync->connector());
}

void TstSyncLms::d2lSectionRosterAndWalk_data()
{
    QTest::addColumn<qint64>("lmsAhead");
    QTest::newRow("same clock") << qint64(0);
    QTest::newRow("LMS clock 600 s ahead") << qint64(600);
}

// A section of a Desire2Learn course: its enrolment, then the class list of
// those students; the roster's registrations are written, the rest of the
// course's IDs walked at the registration service. An LMS whose clock runs
// ahead answers once it is asked with its own time.
void TstSyncLms::d2lSectionRosterAndWalk()
{
    QFETCH(qint64, lmsAhead);
    // Shifts the time at which the peer claims to be. The row with 600 seconds has to end exactly
    // like the row without a shift, so the same checks serve both.
    m_d2l->clockOffsetSeconds = lmsAhead;
    Sync s;
    QVERIFY(openD2L(s));
    // As the settings page stores a picked section.
    s.f.settings->setSelectedCourseMapForLms(QStringLiteral("C7 - 3|Bio - Section 3"));
    s.f.settings->setSelectedSectionMapForLms(QStringLiteral("3|Bio - Section 3"));
    // The section holds student 100 alone while the class list of the course has 99 and 100. The
    // roster must therefore contain "Bee,Bo,100" and no trace of Ant, which shows that the
    // enrolment was used as a filter.
    m_d2l->setPages("/d2l/api/lp/1.4/C7/sections/3", {"{\"Enrollments\":[100]}"});
    m_d2l->setPages("/d2l/api/le/1.4/C7/classlist/",
                    {classList({{QStringLiteral("99"), QStringLiteral("a"), QStringLiteral("Al Ant")},
                                {QStringLiteral("100"), QStringLiteral("b"), QStringLiteral("Bo Bee")}})});
    // The LMS side already links student 100 to 0000000A. The registration service adds 0000000B
    // for the same student and knows nothing of 0000000C, so the latter is asked for but not
    // written.
    m_d2l->registrations = {{QStringLiteral("100"), QStringLiteral("0000000A"), false}};
    m_registrations.insert(QStringLiteral("0000000B"),
                           {QStringLiteral("100"), QStringLiteral("Bo"), QStringLiteral("Bee")});
    MessageBoxAnswerer boxes;
    Watcher watch(s);
    s.sync->displaySyncRosterWindow();

    QCOMPARE(boxes.count(), 0);
    QCOMPARE(watch.modals, 0); // no sign-in dialog
    QCOMPARE(s.sync->windowTitle(), QStringLiteral("Sync Roster"));
    QCOMPARE(watch.shown.last(), QStringLiteral("|Student roster downloaded successfully."));
    const QByteArray roster = readAll(s.f.course + QStringLiteral("/gradesexport.csv"));
    QVERIFY2(roster.contains("Bee,Bo,100") && !roster.contains("Ant"), roster.constData());
    // The IDs left unregistered were walked; the one the registration
    // service knows for a student of the section was written.
    const QByteArray registered = readAll(s.f.course + QStringLiteral("/SessionData/RemoteID.csv"));
    QVERIFY2(m_asked.contains(QStringLiteral("0000000B")) && m_asked.contains(QStringLiteral("0000000C")),
             qPrintable(m_asked.join(' ')));
    QVERIFY2(registered.contains("\"#0000000B\",\"100\"") && !registered.contains("0000000C"), registered.constData());
    QVERIFY(!s.f.window->isBusy());
    QVERIFY(!s.sync->connector());
}

// No course chosen yet and the LMS refuses the course list: its refusal is
// shown instead of an empty picker, and nothing more is asked.
void TstSyncLms::d2lCourseListRefused()
{
    Sync s;
    QVERIFY(openD2L(s));
    s.f.settings->setSelectedCourseMapForLms(QString());
    // Written after openD2L(), which stores the valid key. The peer answers a request signed with
    // this one by a refusal.
    QVERIFY(LMSConfig().setD2LUserkey(QStringLiteral("UserKey-revoked"), 0));
    int pickers = 0;
    ModalDriver driver;
    // Counts the picker and closes it, so that one opened by mistake would fail the check for zero
    // instead of blocking the test.
    driver.steps << on<LMSSelectCourse>([&pickers](LMSSelectCourse *picker) {
        ++pickers;
        picker->reject();
    });
    MessageBoxAnswerer boxes;
    s.sync->displaySyncRosterWindow();

    QCOMPARE(pickers, 0);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.seen().at(0).windowTitle, QStringLiteral("Sync Roster"));
    QCOMPARE(boxes.seen().at(0).text, QStringLiteral("The server returned the following error: 403 : Invalid token"));
    QCOMPARE(m_d2l->refusals.size(), 1);
    // A single request in all: after the refusal neither a second attempt nor any other call may
    // follow.
    QCOMPARE(m_peer->requests().size(), 1);
    QVERIFY(!s.sync->isVisible());
    QVERIFY(!s.sync->connector());
    QVERIFY(!s.f.window->isBusy());
}

// A refusal that comes with a long page: its start is shown, as plain text.
void TstSyncLms::d2lLongRefusalShownInPart()
{
    Sync s;
    QVERIFY(openD2L(s));
    s.f.settings->setSelectedCourseMapForLms(QString());
    LmsPeer::Reply reply;
    reply.path = "/d2l/api/lp/1.4/enrollments/myenrollments/";
    reply.status = 500;
    // The body is a little over a megabyte of markup and filler. Shown whole it would make an
    // unusable box, and shown as rich text the heading would be rendered.
    reply.body = "<h1>Failure</h1><p>" + QByteArray(1 << 20, 'x') + "</p>";
    m_peer->addReply(reply);
    MessageBoxAnswerer boxes;
    s.sync->displaySyncRosterWindow();

    QCOMPARE(boxes.count(), 1);
    const QString shown = boxes.seen().at(0).text;
    const QString start = tallomir::lms::serverErrorPrefix() + QStringLiteral("500 : <h1>Failure</h1><p>xxx");
    QVERIFY2(shown.startsWith(start), qPrintable(shown.left(200)));
    // The length is the prefix, then "500 : " with its 6 characters, then the first 2000
    // characters of the body.
    QCOMPARE(shown.size(), tallomir::lms::serverErrorPrefix().size() + 6 + 2000);
    QCOMPARE(boxes.seen().at(0).textFormat, Qt::PlainText);
    QVERIFY(!s.f.window->isBusy());
}

// A course list cut short, or whose sections could not be read, is shown as
// read, with one box saying what it lacks before the picker.
void TstSyncLms::d2lCourseListSaidWithTheList_data()
{
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QString>("said");
    QTest::newRow("cut at the page bound") << true << tallomir::lms::listCutText();
    QTest::newRow("sections unread") << false << D2LIntegrator::sectionsUnreadText();
}

void TstSyncLms::d2lCourseListSaidWithTheList()
{
    QFETCH(bool, cut);
    QFETCH(QString, said);
    Sync s;
    QVERIFY(openD2L(s));
    s.f.settings->setSelectedCourseMapForLms(QString());
    // Makes one page of the enrolment list holding a single course. The id serves as bookmark,
    // code and name, so page(2, true) gives "Course 2" and announces another page.
    const auto page = [](int id, bool more) {
        const QJsonObject course{{"Access", QJsonObject{{"CanAccess", true}, {"IsActive", true}}},
                                 {"OrgUnit", QJsonObject{{"Id", id},
                                                         {"Code", QStringLiteral("C%1").arg(id)},
                                                         {"Name", QStringLiteral("Course %1").arg(id)},
                                                         {"Type", QJsonObject{{"Code", "Course Offering"}}}}}};
        return QJsonDocument(
                   QJsonObject{{"PagingInfo", QJsonObject{{"Bookmark", QString::number(id)}, {"HasMoreItems", more}}},
                               {"Items", QJsonArray{course}}})
            .toJson(QJsonDocument::Compact);
    };
    if (cut) {
        // With a bound of two, the third page exists but is not fetched. Courses 1 and 2 must be
        // listed and the third missing, together with the text that the list was cut. Both listed
        // courses get an empty section list, so that no second message is due.
        tallomir::lms::setMaxListPages(2);
        m_d2l->setPages("/d2l/api/lp/1.4/enrollments/myenrollments/", {page(1, true), page(2, true), page(3, false)});
        m_d2l->setPages("/d2l/api/lp/1.4/1/sections/", {"[]"});
        m_d2l->setPages("/d2l/api/lp/1.4/2/sections/", {"[]"});
    } else {
        m_d2l->setPages("/d2l/api/lp/1.4/enrollments/myenrollments/", {page(1, false)});
        LmsPeer::Reply reply;
        reply.path = "/d2l/api/lp/1.4/1/sections/";
        // A web page in place of the expected JSON makes the sections of course 1 unreadable,
        // while the course itself has been read and must still be offered.
        reply.body = "<html><body>Busy</body></html>";
        m_peer->addReply(reply);
    }
    QStringList listed;
    int boxesBeforePicker = -1;
    MessageBoxAnswerer boxes;
    ModalDriver driver;
    driver.steps << on<LMSSelectCourse>([&](LMSSelectCourse *picker) {
        // Counted while the picker is open. The value 1 proves that the message came first; the
        // total after the call then shows that no other followed.
        boxesBeforePicker = boxes.count();
        for (QListWidget *list : picker->findChildren<QListWidget *>()) {
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->text();
        }
        picker->reject();
    });
    s.sync->displaySyncRosterWindow();
    // The bound is global and would cut the lists of later tests. It is raised again before the
    // first check, because a failing check leaves the function.
    tallomir::lms::setMaxListPages(10000);

    QCOMPARE(boxesBeforePicker, 1);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.seen().at(0).text, said);
    listed.sort();
    QCOMPARE(listed, cut ? QStringList({"Course 1", "Course 2"}) : QStringList{"Course 1"});
    QVERIFY(!s.f.window->isBusy());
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
    // An empty page that promises more. Its content alone looks like a course without students,
    // and the check for that text below makes sure that the cancelled download is not reported
    // that way.
    slow.body = "{\"PagingInfo\":{\"Bookmark\":\"1\",\"HasMoreItems\":true},\"Items\":[]}";
    slow.delayMs = 600;
    m_peer->addReply(slow);
    // Without the Cancel the next page would bring a student.
    m_d2l->setPages("/d2l/api/le/1.4/C7/classlist/",
                    {slow.body, classList({{QStringLiteral("100"), QStringLiteral("b"), QStringLiteral("Bo Bee")}})});
    // The Cancel comes once the slow page is asked for, so while it is on its way.
    bool pageAsked = false;
    QTimer canceller;
    // The canceller is the context of the connection, so the connection ends with this local timer
    // and the peer keeps no callback into the finished test.
    connect(m_peer.get(), &LmsPeer::requestReceived, &canceller,
            [&](const LmsPeer::Request &request) { pageAsked = pageAsked || request.path == slow.path; });
    connect(&canceller, &QTimer::timeout, this, [&] {
        // Both conditions are needed: the page has to be on its way, and the dialog has to be
        // visible for the click to reach it. Polling also moves the click out of the peer's own
        // signal.
        if (s.sync->isVisible() && pageAsked) {
            canceller.stop();
            s.cancel()->click();
        }
    });
    canceller.start(20);
    MessageBoxAnswerer boxes;
    Watcher watch(s);
    s.sync->displaySyncRosterWindow();
    QVERIFY(!s.sync->isVisible());
    QVERIFY2(!watch.shown.contains(QStringLiteral("|") + LMSIntegrator::noStudentsText()),
             qPrintable(watch.shown.join('\n')));
    // Nothing may follow the Cancel: the slow page (600 ms) and a next one would have come by now.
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
    // A thousand points are more than the fixture's session can offer, so the upload would lower
    // the points possible of an existing assignment, which is what gets refused.
    m_d2l->addGradeObject(QStringLiteral("C7"), QStringLiteral("Session 1"), 1000);
    MessageBoxAnswerer boxes;
    boxes.setTextAnswers({QStringLiteral("Continue Sync")});
    ModalDriver driver;
    uploadAllSessions(driver);
    QList<QStringList> reported;
    bool progressShown = false;
    driver.steps << on<TransmissionReport>([&](TransmissionReport *w) {
        reported = w->errorList;
        // Read while the report is open, because after the call the progress dialog would be gone
        // in any case.
        progressShown = s.sync->isVisible();
        QTimer::singleShot(0, w, &QDialog::accept);
    });
    s.sync->displaySyncScoresWindow();
    QTRY_VERIFY(driver.steps.isEmpty());
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.seen().at(0).windowTitle, QStringLiteral("Sync Scores"));
    QCOMPARE(boxes.seen().at(0).informativeText, SyncLMS::uploadNote());
    QCOMPARE(reported.size(), 1);
    // Column 1 of a report row holds the reason and column 3 the session it concerns.
    QCOMPARE(reported.at(0).value(1),
             QStringLiteral("Uploaded points possible less than existing points possible in LMS"));
    QCOMPARE(reported.at(0).value(3), QStringLiteral("Session 1"));
    QVERIFY(!progressShown);
    // The refusal comes before anything is changed at the LMS: no grade object and no score may
    // have been written.
    QVERIFY(m_d2l->writes.isEmpty());
    QVERIFY(s.syncScores()->isEnabled());
    QVERIFY(!s.f.window->isBusy());
}

// A Canvas course (type 4) signed in before with its saved token; its
// section 5 of course C9 chosen.
bool TstSyncLms::openCanvas(Sync &s)
{
    writeGlobal(s.f);
    writeTwoSessions(s.f);
    s.f.write(QStringLiteral("SessionData/RemoteID.csv"), "");
    const QByteArray cms =
        "<CMS Type=\"CANVAS\" Desc=\"Canvas\" URL=\"" + m_peer->url(QStringLiteral("/")).toUtf8() + "\"/>";
    if (!writeAll(s.f.work.filePath("Resources/LMS_Wizard.xml"), wizard(cms, true)) ||
        !LMSConfig().setSsoKey(QStringLiteral("token-1"), 0))
        return false;
    s.f.settings->setLMSAdminWizardIndex(0);
    // A section is stored as course id and section id joined by " - ", here C9 and 5. The section
    // id alone appears in the enrolment request.
    s.f.settings->setSelectedCourseMapForLms(QStringLiteral("C9 - 5|Bio - Section 5"));
    s.f.settings->setSelectedSectionMapForLms(QStringLiteral("5|Bio - Section 5"));
    // An empty course list is enough as the reply to a valid token. cancelledRequestEnds() takes
    // it away again and answers the same path with 401 to force a token refresh.
    LmsPeer::Reply courses;
    courses.method = "GET";
    courses.path = "/api/v1/courses";
    courses.body = "[]";
    courses.keep = true;
    m_peer->addReply(courses);
    return s.open(4, false);
}

// A Canvas section's roster: the section's enrolments alone, with the saved
// token as the bearer; then the walk of the IDs the roster left.
void TstSyncLms::canvasSectionRoster()
{
    Sync s;
    QVERIFY(openCanvas(s));
    LmsPeer::Reply enrollments;
    enrollments.method = "GET";
    enrollments.path = "/api/v1/sections/5/enrollments";
    enrollments.body = "[{\"role\":\"StudentEnrollment\",\"user\":{\"id\":300,\"name\":\"Cy Cat\","
                       "\"sortable_name\":\"Cat, Cy\",\"login_id\":\"cy\"}}]";
    m_peer->addReply(enrollments);
    // Student 300 already has 0000000A at the LMS, so the registration file gets it from there.
    // The walk is left with the other two IDs, both unknown to the service in this test.
    m_d2l->registrations = {{QStringLiteral("300"), QStringLiteral("0000000A"), false}};
    MessageBoxAnswerer boxes;
    Watcher watch(s);
    s.sync->displaySyncRosterWindow();

    QCOMPARE(boxes.count(), 0);
    QCOMPARE(watch.modals, 0);
    QCOMPARE(watch.shown.last(), QStringLiteral("|Student roster downloaded successfully."));
    QVERIFY(readAll(s.f.course + QStringLiteral("/roster_canvas.csv")).contains("Cat"));
    bool sectionAsked = false;
    for (const LmsPeer::Request &r : m_peer->requests()) {
        // Asking for the whole course would bring in students of other sections. The token must
        // not appear in a request's address either; it belongs in the Authorization header, which
        // is checked for the enrolment request.
        QVERIFY2(!r.path.contains("/courses/C9/"), r.target.constData());
        QVERIFY(!r.target.contains("token-1"));
        if (r.path == "/api/v1/sections/5/enrollments") {
            sectionAsked = true;
            QCOMPARE(r.header("Authorization"), QByteArray("Bearer token-1"));
        }
    }
    QVERIFY(sectionAsked);
    m_asked.sort();
    QCOMPARE(m_asked, (QStringList{QStringLiteral("0000000B"), QStringLiteral("0000000C")}));
    QVERIFY(readAll(s.f.course + QStringLiteral("/SessionData/RemoteID.csv")).contains("0000000A"));
}

// QTEST_MAIN sets up the QApplication that the dialogs need. The moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstSyncLms)
#include "tst_synclms.moc"
