// The program run in this process as the executable runs it: the real object
// graph over the simulated base, driven through its windows.
#include "../support/testsupport.h"

#include "mainwindow.h"
#include "selectlanguage.h"
#include "singleinstanceguard.h"
#include "startup.h"
#include "tallomirvariables.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// What the driver saw while the program ran.
struct Seen
{
    bool languageShown = false;
    bool mainWindowShown = false;
    QStringList messages;
};

Seen seen;
bool driverEnabled = false;

// Threads of this process, less Qt's own D-Bus thread, which Qt keeps for
// the life of the process once a platform plug-in started it.
int threadCount()
{
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (tallomir::test::readAll(tasks.filePath(task + QStringLiteral("/comm"))).trimmed() != "QDBusConnection")
            ++count;
    }
    return count;
}

// Answers the program's windows as an instructor would, every 50 ms: the
// language form is closed, a message box is confirmed, the main window is
// closed once it has shown (its close quits the program).
void startDriver()
{
    if (!driverEnabled)
        return;
    auto *timer = new QTimer(qApp);
    auto *clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock] {
        if (clock->elapsed() > 30000) {
            timer->stop();
            QCoreApplication::exit(99);
            return;
        }
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                seen.messages << box->text();
                box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->accept();
                return;
            }
            if (qobject_cast<SelectLanguage *>(w)) {
                seen.languageShown = true;
                w->close();
                return;
            }
            if (qobject_cast<MainWindow *>(w)) {
                seen.mainWindowShown = true;
                timer->stop();
                w->close();
                return;
            }
        }
    });
    timer->start(50);
}
Q_COREAPP_STARTUP_FUNCTION(startDriver)

int runProgram()
{
    seen = Seen();
    driverEnabled = true;
    QByteArray name("tallomir"), option("--simulated-base"), count("3");
    char *argv[] = {name.data(), option.data(), count.data(), nullptr};
    int argc = 3;
    const int result = qMain(argc, argv);
    driverEnabled = false;
    return result;
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

    QTemporaryDir runtime;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(runtime.isValid());
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }

    void startsShowsMainWindowAndQuits()
    {
        tallomir::test::TempWorkFolder work;
        const int threadsBefore = threadCount();
        QCOMPARE(runProgram(), 0);
        QVERIFY(seen.languageShown);
        QVERIFY(seen.mainWindowShown);
        QVERIFY(seen.messages.isEmpty());
        // Driver, screenshot writer and simulated base threads have all ended.
        QCOMPARE(threadCount(), threadsBefore);
        QVERIFY(tallomir::test::readAll(work.filePath(QStringLiteral("errorlog.txt"))).contains("main(): entered at"));
    }

    void secondInstanceOfSameVersionRefused()
    {
        tallomir::test::TempWorkFolder work;
        SingleInstanceGuard running;
        QCOMPARE(running.acquire(TallomirVariables::BuildValues::current().version), SingleInstanceGuard::Acquired);
        QCOMPARE(runProgram(), 0);
        QCOMPARE(seen.messages,
                 QStringList{"Tallomir is already running. \nOnly one instance of Tallomir can run at a time."});
        QVERIFY(!seen.languageShown);
        QVERIFY(!seen.mainWindowShown);
    }
};

QTEST_APPLESS_MAIN(TestStartup)
#include "tst_startup.moc"
