// Remote-ID capture over the simulated base station: the loan dialog has the
// Controller put the USB vote source into capture, whose login presses reach
// the dialog through the capture session and model, as start-up wires them.

// Before control/iactionlist.h, whose key LoanClicker hides the class of that name.
#include "gui/loanclicker/loanclicker.h"

#include "control/usbprogram.h"

#include "gui/toolbar/idesignstyle.h"
#include "model/rollcall/capturebasecodesession.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

using namespace usbtest;

namespace {

const SimulatedBase::RemoteId kLender{{0x1A, 0x2B, 0x3C}}; // 1A2B3C0D
const SimulatedBase::RemoteId kSecond{{0x0F, 0x0F, 0x0F}}; // 0F0F0F0F
const SimulatedBase::RemoteId kVoter{{0x21, 0x43, 0x65}};

} // namespace

class TestCaptureUsb : public UsbTestCase
{
    Q_OBJECT

private slots:
    void loginPressesFillTheDialog();
    void pollStartedDuringCapture();
};

// The loan dialog opened during a poll stops it and captures: login presses
// of students' remotes fill its field, letters and the instructor remote's
// keys do not; Save stops the capture, the poll is current again and the
// registered remotes are read anew. Without polls no session stays current.
void TestCaptureUsb::loginPressesFillTheDialog()
{
    base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
    Program p;
    QVERIFY(tallomir::test::writeAll(p.course + QStringLiteral("/roster.txt"), "Lee, Ann, s1\nMoss, Bo, s2\n"));
    StyleWhite style;
    class LoanClicker dialog(p.settings.get(), p.controller.get(), p.sessions.captureModel(), &p.voteEvents, &style,
                             nullptr);
    dialog.setSessionActive(true);
    auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("remoteIDLineEdit"));
    auto *students = dialog.findChild<QComboBox *>(QStringLiteral("studentComboBox"));
    auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("cancelSaveBox"));
    p.controller->openConnections();
    QTRY_VERIFY_WITH_TIMEOUT(p.controller->remoteBaseState == 2, 10000);

    // No poll yet: Cancel leaves no session current.
    dialog.displayLoanClicker();
    QVERIFY(dynamic_cast<CaptureBaseCodeSession *>(p.stack->getCurrentSession()));
    buttons->button(QDialogButtonBox::Cancel)->click();
    QVERIFY(!dialog.isVisible());
    QVERIFY(!p.stack->getCurrentSession());

    p.controller->startVoteSession(nullptr);
    QTRY_VERIFY(base->running());
    IVoteSession *poll = p.stack->getCurrentSession();
    base->sendChoice(kVoter, 'B');
    QTRY_COMPARE(poll->getVoteCount(), 1);

    QSignalSpy instructor(&p.bridge, &BaseManagementEventsQt::instructorRemoteCommandReceivedSignal);
    dialog.displayLoanClicker();
    IVoteSession *capture = p.stack->getCurrentSession();
    QVERIFY(dynamic_cast<CaptureBaseCodeSession *>(capture));
    QTRY_COMPARE(poll->getStatus(), int(Finished));

    base->sendChoice(kLender, 'F'); // the login key
    QTRY_COMPARE(field->text(), QStringLiteral("1A2B3C0D"));
    base->sendChoice(kSecond, 'F');
    QTRY_COMPARE(field->text(), QStringLiteral("0F0F0F0F"));
    base->sendChoice(kVoter, 'A');
    base->sendInstructorKey(kInstructor, "A");
    base->sendChoice(kInstructor, 'F');
    QTRY_COMPARE(capture->getVoteCount(), 3);
    // Bounded: those three presses must not reach the field or the instructor's keys.
    QTest::qWait(100);
    QCOMPARE(field->text(), QStringLiteral("0F0F0F0F"));
    QCOMPARE(instructor.count(), 0);
    QCOMPARE(poll->getVoteCount(), 1);

    // A permanent loan: the poll counts the remote as registered afterwards.
    QVERIFY(!p.stack->isRegisteredRemote(QStringLiteral("0F0F0F0F")));
    dialog.findChild<QRadioButton *>(QStringLiteral("permanentRadioButton"))->setChecked(true);
    students->setCurrentIndex(students->findData(QStringLiteral("s2")));
    buttons->button(QDialogButtonBox::Save)->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(p.stack->getCurrentSession(), poll);
    QVERIFY(p.stack->isRegisteredRemote(QStringLiteral("0F0F0F0F")));
    QCOMPARE(tallomir::test::readAll(p.course + QStringLiteral("/SessionData/RemoteID.csv")),
             QByteArray("\"#0F0F0F0F\",\"s2\"\n"));
    base->sendChoice(kLender, 'F');
    // Bounded: with the capture stopped, a login press must not reach the field.
    QTest::qWait(200);
    QCOMPARE(field->text(), QStringLiteral("0F0F0F0F"));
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
