/*
 * Runs the warning state in a real QStateMachine, with a real warning window over course files
 * written to disk, and checks both whether the window appears and which of its signals moves the
 * machine on. The data-driven test enters the state twice for each row, closes the window in the
 * given way when it is due, and counts all three signals. The second test leaves the state while
 * the check is still at work and makes sure that nothing comes of it later. The machine starts
 * through the event loop, so the tests poll for a state instead of reading it at once.
 */
#include "gui/dialogs/warningfixture.h"

#include "control/states/statemultipleclickerswarningshown.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStateMachine>
#include <QtTest>

using namespace warningfixture;

namespace {

// NotShown marks the rows where the window must stay hidden; the test then waits straight for the
// target state. The other values say how the visible window gets closed, and each way has to end
// in the same single signal.
enum CloseWay { NotShown, CloseButton, TitleBar, EscapeKey };
enum Target { MainWindow, Gradebook };

} // namespace

// The state inside a small machine of its own, with the real window: from a
// start state into the warning state, and out on the initiator's signal.
class TestStateMultipleClickersWarningShown : public QObject
{
    Q_OBJECT

private slots:
    void leavesOnTheInitiatorsSignal_data();
    void leavesOnTheInitiatorsSignal();
    void leftBeforeTheCheckEnds();
};

void TestStateMultipleClickersWarningShown::leavesOnTheInitiatorsSignal_data()
{
    QTest::addColumn<int>("course");
    QTest::addColumn<uint>("initiator");
    QTest::addColumn<bool>("startPolling");
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("target");
    QTest::newRow("toolbar closed without a poll, duplicates stored")
        << int(Duplicates) << 0u << false << int(NotShown) << int(MainWindow);
    // After a poll, duplicates in the older session alone do not bring up the window for initiator
    // 0. The last row has the same files with initiator 2, and there the window does appear.
    QTest::newRow("toolbar closed after a poll, older duplicates only")
        << int(OlderDuplicatesOnly) << 0u << true << int(NotShown) << int(MainWindow);
    QTest::newRow("toolbar closed after a poll, duplicates")
        << int(Duplicates) << 0u << true << int(CloseButton) << int(MainWindow);
    QTest::newRow("gradebook opened, duplicates") << int(Duplicates) << 1u << false << int(EscapeKey) << int(Gradebook);
    QTest::newRow("gradebook opened, no sessions") << int(NoSessions) << 1u << false << int(NotShown) << int(Gradebook);
    QTest::newRow("gradebook hidden, older duplicates")
        << int(OlderDuplicatesOnly) << 2u << false << int(TitleBar) << int(MainWindow);
}

void TestStateMultipleClickersWarningShown::leavesOnTheInitiatorsSignal()
{
    QFETCH(int, course);
    QFETCH(uint, initiator);
    QFETCH(bool, startPolling);
    QFETCH(int, way);
    QFETCH(int, target);
    Fixture f;
    QVERIFY(f.write(course));
    // Declared after the fixture and so destroyed before it, because the window is given raw
    // pointers to the fixture's settings and variables.
    auto warning = f.makeWarning();
    ShowCounter shows(warning.get());
    QSignalSpy mainWin(warning.get(), &MultipleClickersWarning::on_mainWinShown);
    QSignalSpy openGradebook(warning.get(), &MultipleClickersWarning::on_openGradebook);
    QSignalSpy closeGradebook(warning.get(), &MultipleClickersWarning::on_closeGradebook);
    // The order follows the initiator numbers 0, 1 and 2, so expected[initiator] is the spy on the
    // signal that this row must produce.
    QSignalSpy *expected[] = {&mainWin, &openGradebook, &closeGradebook};

    QStateMachine machine;
    QAction enter(nullptr);
    QAction back(nullptr);
    auto *start = new QState(&machine);
    auto *warningState =
        new StateMultipleClickersWarningShown(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, warning.get(), nullptr, nullptr, &machine);
    auto *mainWinState = new QState(&machine);
    auto *gradebookState = new QState(&machine);
    start->addTransition(&enter, &QAction::triggered, warningState);
    warningState->addTransition(warning.get(), &MultipleClickersWarning::on_mainWinShown, mainWinState);
    warningState->addTransition(warning.get(), &MultipleClickersWarning::on_openGradebook, gradebookState);
    warningState->addTransition(warning.get(), &MultipleClickersWarning::on_closeGradebook, mainWinState);
    mainWinState->addTransition(&back, &QAction::triggered, start);
    gradebookState->addTransition(&back, &QAction::triggered, start);
    // Two of the three signals lead to mainWinState, so the state reached does not tell them
    // apart. The signal counts at the end of each round do.
    QState *targetState = target == MainWindow ? mainWinState : gradebookState;
    machine.setInitialState(start);
    machine.start();
    // start() only schedules the start. An action triggered before the start state is active would
    // find no transition to take.
    QTRY_VERIFY(machine.configuration().contains(start));

    // Twice round, so that every entry gives its own one signal.
    for (int round = 1; round <= 2; ++round) {
        warning->setShowInitiator(initiator);
        warning->setStartPolling(startPolling);
        enter.trigger();
        if (way == NotShown) {
            QTRY_VERIFY(machine.configuration().contains(targetState));
            QCOMPARE(shows.shows, 0);
        } else {
            QTRY_VERIFY(warning->isVisible());
            // Gives a signal that came too early the chance to move the machine, so that the next
            // check can catch it.
            QCoreApplication::processEvents();
            QVERIFY(machine.configuration().contains(warningState));
            // The spies count across both rounds. In round 2 the one signal of round 1 is already
            // there, and the open window must not have added another.
            QCOMPARE(expected[initiator]->count(), round - 1);
            if (way == CloseButton)
                warning->findChild<QDialogButtonBox *>("closeButtonBox")->button(QDialogButtonBox::Close)->click();
            else if (way == TitleBar)
                warning->close();
            else
                QTest::keyClick(warning.get(), Qt::Key_Escape);
            QTRY_VERIFY(machine.configuration().contains(targetState));
            QVERIFY(!warning->isVisible());
        }
        // A second signal still waiting in the queue would be counted now. With initiator 1 the
        // counts after round 2 must be 0, 2 and 0.
        QCoreApplication::processEvents();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(expected[i]->count(), i == int(initiator) ? round : 0);
        back.trigger();
        QTRY_VERIFY(machine.configuration().contains(start));
    }
    machine.stop();
}

// Left another way while the check runs (the program's quit): the check's end
// neither shows the window nor gives a signal that would move the machine.
void TestStateMultipleClickersWarningShown::leftBeforeTheCheckEnds()
{
    Fixture f;
    QVERIFY(f.write(Duplicates));
    auto warning = f.makeWarning();
    ShowCounter shows(warning.get());
    QSignalSpy openGradebook(warning.get(), &MultipleClickersWarning::on_openGradebook);
    auto *check = warning->findChild<MultipleClickersCheck *>();

    QStateMachine machine;
    QAction enter(nullptr);
    QAction leave(nullptr);
    auto *start = new QState(&machine);
    auto *warningState =
        new StateMultipleClickersWarningShown(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, warning.get(), nullptr, nullptr, &machine);
    auto *gradebookState = new QState(&machine);
    auto *elsewhere = new QState(&machine);
    start->addTransition(&enter, &QAction::triggered, warningState);
    warningState->addTransition(&leave, &QAction::triggered, elsewhere);
    warningState->addTransition(warning.get(), &MultipleClickersWarning::on_openGradebook, gradebookState);
    // The state reached by leaving listens for the window's signal as well. A late signal would
    // therefore move the machine to gradebookState, and still finding it in elsewhere shows that
    // none came.
    elsewhere->addTransition(warning.get(), &MultipleClickersWarning::on_openGradebook, gradebookState);
    machine.setInitialState(start);
    machine.start();
    QTRY_VERIFY(machine.configuration().contains(start));

    warning->setShowInitiator(1);
    enter.trigger();
    QTRY_VERIFY(machine.configuration().contains(warningState));
    // The test means something only if the check is still running at this point; otherwise leaving
    // would interrupt nothing.
    QVERIFY(check->isChecking());
    leave.trigger();
    QTRY_VERIFY(machine.configuration().contains(elsewhere));
    // Waits until the workers are gone, so that whatever the check does at its end has happened
    // before the final checks.
    QTRY_VERIFY(!check->hasWorkers());
    // The check's last posted calls have been handled too.
    QCoreApplication::processEvents();
    QVERIFY(machine.configuration().contains(elsewhere));
    QCOMPARE(openGradebook.count(), 0);
    QCOMPARE(shows.shows, 0);
    // A null cursor means that no override is left on the application's cursor stack after the
    // state was left early.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    machine.stop();
}

QTEST_MAIN(TestStateMultipleClickersWarningShown)
#include "tst_statemultipleclickerswarningshown.moc"
