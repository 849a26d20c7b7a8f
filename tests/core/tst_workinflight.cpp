#include "core/besideevents.h"
#include "core/workinflight.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

using tallomir::Work;
using tallomir::WorkHold;
using tallomir::WorkInFlight;

class TstWorkInFlight : public QObject
{
    Q_OBJECT

private slots:
    // What waits on the list runs once, when the last work has ended,
    // whatever order the holders let go in; at once when nothing runs.
    void waitsForTheLastWork_data()
    {
        QTest::addColumn<QList<int>>("releaseOrder"); // indexes of the holds below
        QTest::newRow("nothing in flight") << QList<int>{};
        QTest::newRow("one") << QList<int>{0};
        QTest::newRow("first in, first out") << QList<int>{0, 1};
        QTest::newRow("last in, first out") << QList<int>{1, 0};
    }

    void waitsForTheLastWork()
    {
        QFETCH(QList<int>, releaseOrder);
        const Work kinds[] = {Work::ScoreSync, Work::LmsRequest};
        std::unique_ptr<WorkHold> holds[2];
        QStringList expected;
        // Taken in the order of the kinds, let go in the row's.
        for (int i = 0; i < 2; ++i) {
            if (releaseOrder.contains(i)) {
                holds[i] = std::make_unique<WorkHold>(kinds[i]);
                expected << tallomir::workName(kinds[i]);
            }
        }
        QCOMPARE(WorkInFlight::running(), expected);
        QObject context;
        int ran = 0;
        QStringList runningWhenRan;
        WorkInFlight::whenIdle(&context, [&] {
            ++ran;
            runningWhenRan = WorkInFlight::running();
        });
        for (int i : releaseOrder) {
            QCOMPARE(ran, 0);
            holds[i].reset();
        }
        QCOMPARE(ran, 1);
        QCOMPARE(runningWhenRan, QStringList());
        // Once: later work and its end run nothing more.
        {
            const WorkHold again(Work::Report);
        }
        QCOMPARE(ran, 1);
        QVERIFY(WorkInFlight::isIdle());
    }

    // A loop of work beside the events that ends before its work did, from
    // outside (an exit of the event loops), is logged when work is in flight.
    // Last: after the exit every later loop of the thread ends at once.
    void loopEndedFromOutsideIsReported_data()
    {
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("fromOutside");
        QTest::newRow("nothing held, its loop ended by the work") << false << false;
        QTest::newRow("work held, its loop ended by the work") << true << false;
        // The only row that exits, and the last.
        QTest::newRow("work held, its loop ended from outside") << true << true;
    }

    void loopEndedFromOutsideIsReported()
    {
        QFETCH(bool, held);
        QFETCH(bool, fromOutside);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        std::atomic<bool> exited{false};
        {
            std::optional<WorkHold> hold;
            if (held)
                hold.emplace(Work::Export);
            if (fromOutside) {
                QTimer::singleShot(0, [&exited] {
                    QCoreApplication::exit(0);
                    exited = true;
                });
            }
            tallomir::runBesideEvents(
                [&] {
                    while (fromOutside && !exited)
                        std::this_thread::yield();
                },
                tallomir::UserInput::Handled);
        }
        QFile log(QStringLiteral("errorlog.txt"));
        const QByteArray text = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
        QDir::setCurrent(before);
        QCOMPARE(text.contains("ended the event loops while work was in flight: export"), held && fromOutside);
    }
};

QTEST_GUILESS_MAIN(TstWorkInFlight)
#include "tst_workinflight.moc"
