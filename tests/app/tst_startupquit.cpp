// Every end of the running program short of a kill keeps the last poll, as
// the Quit command does: an exit of the event loop, the window manager's
// close of the last window, a session logout and the signals of a shutdown.
#include "startupfixture.h"

#include "gui/toolbar/tallomirlite.h"

#include <QtGui/private/qguiapplication_p.h>

#include <X11/Xlib.h>
#include <csignal>

using namespace startuptest;

namespace {

// What a window manager's close button sends: WM_DELETE_WINDOW, through a
// connection of its own to the X server.
bool closeAsWindowManager(QWidget *window)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(window->winId());
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(display, event.xclient.window, False, NoEventMask, &event) != 0;
    XFlush(display);
    XCloseDisplay(display);
    return sent;
}

TallomirLite *shownToolbar()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *toolbar = qobject_cast<TallomirLite *>(w); toolbar && toolbar->isVisible())
            return toolbar;
    }
    return nullptr;
}

} // namespace

class TestStartupQuit : public StartupTestCase
{
    Q_OBJECT

private slots:
    // A poll running, or stopped a moment before, when the program is ended:
    // it is in the session file, and the next start resumes the session.
    void everyEndKeepsThePoll_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("stopFirst");
        const QStringList roads{QStringLiteral("exit"),   QStringLiteral("window manager close"),
                                QStringLiteral("logout"), QStringLiteral("SIGTERM"),
                                QStringLiteral("SIGHUP"), QStringLiteral("SIGINT")};
        for (const QString &road : roads) {
            QTest::newRow(qPrintable(road + QStringLiteral(", poll running"))) << road << false;
            QTest::newRow(qPrintable(road + QStringLiteral(", poll just stopped"))) << road << true;
        }
    }

    void everyEndKeepsThePoll()
    {
        QFETCH(QString, road);
        QFETCH(bool, stopFirst);
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        planClassSession(kPolls, 1);
        bool ended = false;
        duringPoll = [&](int, int tick, QAction *startStop) {
            if (ended)
                return true;
            if (tick < 10)
                return false;
            ended = true;
            if (stopFirst)
                startStop->trigger();
            QTimer::singleShot(0, qApp, [road] {
                if (road == QLatin1String("exit")) {
                    QCoreApplication::exit(0);
                } else if (road == QLatin1String("window manager close")) {
                    if (TallomirLite *toolbar = shownToolbar())
                        closeAsWindowManager(toolbar);
                } else if (road == QLatin1String("logout")) {
                    // What the platform's session manager calls at a logout.
                    QGuiApplicationPrivate::instance()->commitData();
                } else {
                    const int number = road == QLatin1String("SIGTERM")  ? SIGTERM
                                       : road == QLatin1String("SIGHUP") ? SIGHUP
                                                                         : SIGINT;
                    ::raise(number);
                }
            });
            return true;
        };
        QCOMPARE(runProgram(), 0);
        QVERIFY(ended);
        QCOMPARE(classStep, 2);
        const QString file = sessionFileOf(course);
        QVERIFY(!file.isEmpty());
        {
            clsSession stored(0, course + QStringLiteral("/SessionData/") + file, course, file);
            stored.computeStudentScores();
            QVERIFY(!stored.loadFailed());
            QCOMPARE(stored.questionTable().size(), 1);
        }
        if (road == QLatin1String("logout")) // no box came: nobody was there to answer one
            QCOMPARE(seen.messages, QStringList{});

        duringPoll = nullptr;
        planClassSession(kPolls, 1);
        resumeSession = true;
        QCOMPARE(runProgram(), 0);
        QCOMPARE(classStep, 4);
        QCOMPARE(sessionFileOf(course), file);
        clsSession resumed(0, course + QStringLiteral("/SessionData/") + file, course, file);
        resumed.computeStudentScores();
        QCOMPARE(resumed.questionTable().size(), 2);
    }
};

int main(int argc, char **argv)
{
    return startupMain<TestStartupQuit>(argc, argv);
}
#include "tst_startupquit.moc"
