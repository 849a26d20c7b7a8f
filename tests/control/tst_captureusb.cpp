// Remote-ID capture over the simulated base station: the Controller puts the
// USB vote source into capture, whose login presses reach the capture model
// through the capture session, as start-up wires them.
#include "controlfixture.h"

#include "model/modeltesthelpers.h"
#include "testsupport.h"

#include "control/controller.h"
#include "core/tallomirvariables.h"
#include "driver/sessionsparameters.h"
#include "driver/settingsapi.h"
#include "driver/tallomirapi.h"
#include "driver/tallomirhid.h"
#include "gui/actions/actionlist.h"
#include "model/rollcall/capturebasecodesession.h"
#include "model/rollcall/specialsessions.h"
#include "model/voteeventsqt.h"
#include "model/votesessionstack.h"
#include "platform/simulatedbase.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"

#include <QSignalSpy>
#include <QToolBar>
#include <QtTest>

#include <memory>

using tallomir::platform::SimulatedBase;
using tallomir::test::TempWorkFolder;

namespace {

const SimulatedBase::RemoteId kInstructor{{0x12, 0xAB, 0x0C}}; // 12AB0CB5
const SimulatedBase::RemoteId kLender{{0x1A, 0x2B, 0x3C}};     // 1A2B3C0D
const SimulatedBase::RemoteId kSecond{{0x0F, 0x0F, 0x0F}};     // 0F0F0F0F
const SimulatedBase::RemoteId kVoter{{0x21, 0x43, 0x65}};

QString idText(const SimulatedBase::RemoteId &id)
{
    return QString::asprintf("%02X%02X%02X%02X", id[0], id[1], id[2], id[0] ^ id[1] ^ id[2]);
}

struct Program
{
    Program()
    {
        clsGlobalSettingsXml::resetFirstReadCheck();
        course = work.makeCourse(QStringLiteral("Bio"));
        variables = std::make_unique<TallomirVariables>(TallomirVariables::BuildValues::current(), nullptr);
        settings = std::make_unique<TallomirSettings>(variables.get());
        settings->setCurrentCoursePath(course);
        settings->setInstructorRemote(idText(kInstructor));
        courseSettings.coursePath = course;
        actions = std::make_unique<ActionList>(variables.get(), nullptr);
        driverSettings.setInstructorRemoteIdInit(idText(kInstructor).toStdString());
        api = std::make_unique<TallomirAPI>(&bridge, &driverSettings, nullptr);
        hid = std::make_unique<TallomirHID>(api.get(), &bridge, &bridge, nullptr);
        stack = std::make_unique<VoteSessionStack>(&voteEvents, &courseSettings, &sessions);
        controller = std::make_unique<Controller>(settings.get(), stack.get(), new SessionsParameters, nullptr, nullptr,
                                                  actions.get(), nullptr);
        controller->setFinishDelays(30, 30);
        controller->addBaseInterface(hid.get());
    }
    ~Program()
    {
        controller.reset();
        hid.reset();
        api.reset();
        stack.reset();
        delete actions->gradebookToolBar;
        delete actions->sessionViewToolBar;
        clsGlobalSettingsXml::setVariables(nullptr);
    }

    TempWorkFolder work;
    QString course;
    std::unique_ptr<TallomirVariables> variables;
    std::unique_ptr<TallomirSettings> settings;
    modeltest::TestCourseSettings courseSettings;
    VoteEventsQt voteEvents;
    SpecialSessions sessions{&voteEvents};
    std::unique_ptr<ActionList> actions;
    BaseManagementEventsQt bridge;
    SettingsAPI driverSettings;
    std::unique_ptr<TallomirAPI> api;
    std::unique_ptr<TallomirHID> hid;
    std::unique_ptr<VoteSessionStack> stack;
    std::unique_ptr<Controller> controller;
};

} // namespace

class TestCaptureUsb : public QObject
{
    Q_OBJECT
    std::shared_ptr<SimulatedBase> base;

private slots:
    void initTestCase()
    {
        qunsetenv("TALLOMIR_SIMULATED_BASE");
        QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=false"));
    }
    void cleanup()
    {
        if (base)
            base->unplug();
        base.reset();
    }
    void loginPressesAreCaptured();
    void pollStartedDuringCapture();
};

// A capture begun during a poll stops it; login presses of students' remotes
// are captured, letters and the instructor remote's keys are not; stopping
// the capture brings the poll back and reloads the registered remotes.
void TestCaptureUsb::loginPressesAreCaptured()
{
    base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
    Program p;
    p.controller->openConnections();
    QTRY_VERIFY_WITH_TIMEOUT(p.controller->remoteBaseState == 2, 10000);
    p.controller->startVoteSession(nullptr);
    QTRY_VERIFY(base->running());
    IVoteSession *poll = p.stack->getCurrentSession();
    base->sendChoice(kVoter, 'B');
    QTRY_COMPARE(poll->getVoteCount(), 1);

    QSignalSpy captured(&p.voteEvents, &VoteEventsQtSignals::captureRemoteIDSignal);
    QSignalSpy instructor(&p.bridge, &BaseManagementEventsQt::instructorRemoteCommandReceivedSignal);
    p.controller->startCaptureBaseCode();
    IVoteSession *capture = p.stack->getCurrentSession();
    QVERIFY(dynamic_cast<CaptureBaseCodeSession *>(capture));
    QVERIFY(capture != poll);
    QTRY_COMPARE(poll->getStatus(), int(Finished));

    base->sendChoice(kLender, 'F'); // the login key
    QTRY_COMPARE(captured.count(), 1);
    QCOMPARE(captured.at(0), (QVariantList{"LOGIN", "1A2B3C0D"}));
    base->sendChoice(kVoter, 'A');
    base->sendInstructorKey(kInstructor, "A");
    base->sendChoice(kInstructor, 'F');
    base->sendChoice(kSecond, 'F');
    QTRY_COMPARE(captured.count(), 2);
    QCOMPARE(captured.at(1), (QVariantList{"LOGIN", "0F0F0F0F"}));
    QTRY_COMPARE(capture->getVoteCount(), 3);
    QCOMPARE(instructor.count(), 0);
    QCOMPARE(poll->getVoteCount(), 1);

    // Registered meanwhile (the loan dialog's permanent loan): the stack reads it at the end.
    QDir().mkpath(p.course + QStringLiteral("/SessionData"));
    QFile file(p.course + QStringLiteral("/SessionData/RemoteID.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\"#1A2B3C0D\",\"s1\"\n");
    file.close();
    QVERIFY(!p.stack->isRegisteredRemote(QStringLiteral("1A2B3C0D")));
    p.controller->stopCaptureBaseCode();
    QCOMPARE(p.stack->getCurrentSession(), poll);
    QVERIFY(p.stack->isRegisteredRemote(QStringLiteral("1A2B3C0D")));
    base->sendChoice(kSecond, 'F');
    QTest::qWait(200);
    QCOMPARE(captured.count(), 2);
}

// The dialog is modal and the instructor remote is silent during a capture,
// so only the Controller can start a poll then: stopping the capture ends the
// capture alone and the poll goes on counting.
void TestCaptureUsb::pollStartedDuringCapture()
{
    base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
    Program p;
    p.controller->openConnections();
    QTRY_VERIFY_WITH_TIMEOUT(p.controller->remoteBaseState == 2, 10000);
    p.controller->startCaptureBaseCode();
    QVERIFY(dynamic_cast<CaptureBaseCodeSession *>(p.stack->getCurrentSession()));
    p.controller->startVoteSession(nullptr);
    IVoteSession *poll = p.stack->getCurrentSession();
    QVERIFY(!dynamic_cast<CaptureBaseCodeSession *>(poll));
    QTRY_VERIFY(base->running());
    base->sendChoice(kVoter, 'C');
    QTRY_COMPARE(poll->getVoteCount(), 1);

    p.controller->stopCaptureBaseCode();
    QCOMPARE(p.stack->getCurrentSession(), poll);
    QCOMPARE(poll->getStatus(), int(Running));
    base->sendChoice(kLender, 'D');
    QTRY_COMPARE(poll->getVoteCount(), 2);
    QVERIFY(base->running());

    p.controller->stopVoteSession();
    QTRY_COMPARE(poll->getStatus(), int(Finished));
    QTRY_VERIFY(!base->running());
}

QTEST_MAIN(TestCaptureUsb)
#include "tst_captureusb.moc"
