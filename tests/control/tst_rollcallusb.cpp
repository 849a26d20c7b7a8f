// Roll call over the simulated base station: the Controller starts roll-call
// votes on the USB vote source, whose student key presses reach the roll-call
// model through the roll-call session, as start-up wires them.
#include "usbprogram.h"

#include <QSignalSpy>
#include <QtTest>

using namespace usbtest;

namespace {

const SimulatedBase::RemoteId kStudent{{0x21, 0x43, 0x65}};

} // namespace

Q_DECLARE_METATYPE(SimulatedBase::Kind)

class TestRollCallUsb : public UsbTestCase
{
    Q_OBJECT

private slots:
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
