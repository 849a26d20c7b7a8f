// Roll call over the simulated base station: the Controller starts roll-call
// votes on the USB vote source, whose student key presses reach the roll-call
// model through the roll-call session, as start-up wires them.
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
const SimulatedBase::RemoteId kStudent{{0x21, 0x43, 0x65}};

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

Q_DECLARE_METATYPE(SimulatedBase::Kind)

class TestRollCallUsb : public QObject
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
    void pressesRegister_data();
    void pressesRegister();
};

void TestRollCallUsb::pressesRegister_data()
{
    QTest::addColumn<SimulatedBase::Kind>("kind");
    QTest::newRow("kind 0") << SimulatedBase::Kind::Kind0;
    QTest::newRow("24 GHz") << SimulatedBase::Kind::Hid24;
}

void TestRollCallUsb::pressesRegister()
{
    QFETCH(SimulatedBase::Kind, kind);
    base = SimulatedBase::create(kind);
    Program p;
    p.controller->openConnections();
    QTRY_VERIFY_WITH_TIMEOUT(p.controller->remoteBaseState == 2, 10000);
    RollCallModel *model = p.sessions.rollCallModel();
    model->initialize(1);
    CardData card(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("al1"), nullptr);
    bool known = false;
    const QString code = model->insertStudent(card, known);
    QCOMPARE(code.size(), 2);

    QSignalSpy registered(&p.voteEvents, &VoteEventsQtSignals::registerRemoteSignal);
    QSignalSpy unregistered(&p.voteEvents, &VoteEventsQtSignals::unregisterRemoteSignal);
    p.controller->startRollCall();
    QTRY_VERIFY(base->running());
    IVoteSession *session = p.stack->getCurrentSession();
    QVERIFY(session);

    const QString student = idText(kStudent);
    base->sendChoice(kStudent, code.at(0).toLatin1());
    QTRY_COMPARE(model->getPartialCode(student), code.left(1));
    // The F key leaves the partial code as it is.
    base->sendChoice(kStudent, 'F');
    QTRY_COMPARE(session->getVoteCount(), 2);
    QCOMPARE(model->getPartialCode(student), code.left(1));
    // The instructor remote's letters never reach the model.
    base->sendChoice(kInstructor, code.at(0).toLatin1());
    base->sendChoice(kInstructor, code.at(1).toLatin1());
    base->sendChoice(kStudent, code.at(1).toLatin1());
    QTRY_COMPARE(registered.count(), 1);
    QCOMPARE(registered.at(0), (QVariantList{code, student}));
    QCOMPARE(model->getRegistrations(), (QMap<QString, QString>{{student, "al1"}}));
    QVERIFY(model->getPartialCode(idText(kInstructor)).isEmpty());

    base->sendChoice(kStudent, 'D');
    base->sendChoice(kStudent, 'D');
    QTRY_COMPARE(unregistered.count(), 1);
    QCOMPARE(unregistered.at(0), QVariantList{student});
    QCOMPARE(model->getRegisteredCount(), 0);

    p.controller->stopRollCall();
    QTRY_VERIFY(!base->running());
    p.controller->reInitBases();
    p.stack->endRollCallSession();
}

QTEST_MAIN(TestRollCallUsb)
#include "tst_rollcallusb.moc"
