// Web voting in the running program against the web-voting peer on 127.0.0.1.
#include "startupfixture.h"

#include "gui/toolbar/tallomirlite.h"
#include "gui/toolbar/votecontrolwidget.h"
#include "services/webvoting/webcalldeadline.h"
#include "settings/tallomirsettings.h"
#include "settings/webvotingsettings.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QListWidget>
#include <QRegularExpression>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace startuptest;

namespace {

// Counts TCP connections to a port on 127.0.0.1 on a thread of its own, so
// it sees them whichever event loop runs (qMain makes its own application).
class ConnectionCounter
{
public:
    ConnectionCounter()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), length) != 0 || ::listen(m_fd, 8) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] {
            while (!m_stop.load()) {
                pollfd waiting{m_fd, POLLIN, 0};
                if (::poll(&waiting, 1, 50) > 0) {
                    const int client = ::accept(m_fd, nullptr, nullptr);
                    if (client >= 0) {
                        ++m_count;
                        ::close(client);
                    }
                }
            }
        });
    }
    ~ConnectionCounter()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    quint16 port() const { return m_port; }
    int count() const { return m_count.load(); }

private:
    int m_fd = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_count{0};
    std::thread m_thread;
};

// Tells when a message box of the application first shows.
class BoxShowWatch : public QObject
{
public:
    explicit BoxShowWatch(std::function<void()> shown, QObject *parent) : QObject(parent), m_shown(std::move(shown))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox *>(watched))
            m_shown();
        return false;
    }

private:
    std::function<void()> m_shown;
};

} // namespace

class TestStartupWebVoting : public StartupTestCase
{
    Q_OBJECT

private slots:
    // An unreadable web-voting configuration ends nothing and stays as it is;
    // the passwords found in the configuration files move to the protected
    // store and leave the files.
    void webVotingConfiguration()
    {
        tallomir::test::TempWorkFolder work;
        const QString config = work.filePath(QStringLiteral("Resources/Web_Voting_Config.xml"));
        const QString global = work.filePath(QStringLiteral("Resources/global_config.xml"));
        QCOMPARE(runProgram(), 0); // makes global_config.xml
        // The web-voting service's host is a listener: without the web-voting
        // configuration file, not even a connection reaches it.
        ConnectionCounter listener;
        QVERIFY(listener.port() != 0);
        const QRegularExpression hostElement(QStringLiteral("<serviceHost>[^<]*</serviceHost>"));
        QString hostEdited = QString::fromUtf8(tallomir::test::readAll(global));
        QVERIFY(hostEdited.contains(hostElement));
        hostEdited.replace(hostElement, QStringLiteral("<serviceHost>127.0.0.1:%1</serviceHost>").arg(listener.port()));
        QVERIFY(tallomir::test::writeAll(global, hostEdited.toUtf8()));
        QCOMPARE(runProgram(), 0);
        QCOMPARE(listener.count(), 0);

        const QByteArray broken = "<WebVotingRoot><InstDetails UserName=\"\"";
        QVERIFY(tallomir::test::writeAll(config, broken));
        QCOMPARE(runProgram(), 0);
        QVERIFY(seen.mainWindowShown);
        QCOMPARE(seen.messages, QStringList{});
        QVERIFY(!seen.webRowOn);
        QCOMPARE(tallomir::test::readAll(config), broken);
        QVERIFY(
            tallomir::test::readAll(work.filePath(QStringLiteral("errorlog.txt"))).contains("Web_Voting_Config.xml"));

        const QByteArray email = QByteArray("ann@example.edu").toBase64();
        const QByteArray legacy = QByteArray("inst-s3cret").toBase64();
        const QByteArray withPassword =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<WebVotingRoot>\n\t<HostDetails wsHost=\"\" "
            "wsNameSpace=\"\" AutoSave=\"True\" ShowRemoteOption=\"True\" AuthFlag=\"True\" AuthUsr=\"\" "
            "AuthPwd=\"\" SatUnivName=\"\" SatZipCode=\"\" SatLastIndex=\"\"></HostDetails>\n\t<InstDetails "
            "UserName=\"" +
            email + "\" Pwd=\"" + legacy + "\" AutoSave=\"True\"></InstDetails>\n</WebVotingRoot>";
        QVERIFY(tallomir::test::writeAll(config, withPassword));
        QByteArray globalText = tallomir::test::readAll(global);
        QVERIFY(globalText.contains("<servicePassword></servicePassword>"));
        globalText.replace("<servicePassword></servicePassword>", "<servicePassword>svc-s3cret</servicePassword>");
        QVERIFY(tallomir::test::writeAll(global, globalText));
        QCOMPARE(runProgram(), 0);
        // With the file, the web-voting source's watch reaches the host of the
        // global settings.
        QVERIFY(listener.count() > 0);
        QCOMPARE(seen.messages, QStringList{});
        QString secret;
        QCOMPARE(credentials.read(WebVotingSettings::instructorPasswordKey(), &secret), tallomir::CredentialResult::Ok);
        QCOMPARE(secret, QStringLiteral("inst-s3cret"));
        QCOMPARE(credentials.read(WebVotingSettings::servicePasswordKey(), &secret), tallomir::CredentialResult::Ok);
        QCOMPARE(secret, QStringLiteral("svc-s3cret"));
        const QByteArray configAfter = tallomir::test::readAll(config);
        QVERIFY(configAfter.contains("UserName=\"" + email + "\" Pwd=\"\""));
        QVERIFY(tallomir::test::readAll(global).contains("<servicePassword></servicePassword>"));
        for (const QString &file : {config, global, work.filePath(QStringLiteral("errorlog.txt"))}) {
            const QByteArray text = tallomir::test::readAll(file);
            QVERIFY2(!text.contains("s3cret") && !text.contains(legacy), qPrintable(file));
        }
        credentials.remove(WebVotingSettings::instructorPasswordKey());
        credentials.remove(WebVotingSettings::servicePasswordKey());
    }

    // The web course list is asked once the main window shows: with a
    // service that trickles its answer or its handshake, never answers or
    // stops after the headers, or never reads the request, the window is up and repaints while the list is waited for,
    // and the network box comes at the list's bound (or the receive time-out); a service that answers turns the web row
    // on as before.
    void courseListAfterTheWindowShows_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("service answers") << QString();
        QTest::newRow("reply trickles") << QStringLiteral("trickle");
        QTest::newRow("reply never comes") << QStringLiteral("stall");
        QTest::newRow("handshake trickles") << QStringLiteral("handshake");
        QTest::newRow("headers, then nothing") << QStringLiteral("stall after headers");
        QTest::newRow("request never read") << QStringLiteral("never read");
    }

    void courseListAfterTheWindowShows()
    {
        QFETCH(QString, fault);
        constexpr int kBoundMs = 4000;
        tallomir::test::TempWorkFolder work;
        work.makeCourse(QStringLiteral("Astronomy"));
        WebVotingPeer peer;
        QVERIFY(peer.start());
        QVERIFY(prepareWebVoting(work, peer, {QStringLiteral("Astronomy")}));
        const QString list = QStringLiteral("FetchCourseDetailsMAC");
        if (fault == QLatin1String("trickle"))
            peer.setMisbehaviour(list, WebVotingPeer::Misbehaviour::Trickle);
        else if (fault == QLatin1String("stall"))
            peer.setMisbehaviour(list, WebVotingPeer::Misbehaviour::Stall);
        else if (fault == QLatin1String("stall after headers"))
            peer.setMisbehaviour(list, WebVotingPeer::Misbehaviour::StallAfterHeaders);
        else if (fault == QLatin1String("handshake"))
            peer.setHandshakeTrickle(true);
        else if (fault == QLatin1String("never read"))
            peer.setNeverRead(true);
        tallomir::setLongWebActionBoundsForTests(std::chrono::milliseconds(kBoundMs));
        struct BoundsBack
        {
            ~BoundsBack() { tallomir::setLongWebActionBoundsForTests(std::chrono::milliseconds(0)); }
        } boundsBack;
        answerBoxes = true;
        const bool slow = !fault.isEmpty();

        // A 20 ms timer of the GUI thread, from the program's start: when the
        // main window first showed, how many boxes had come by then, whether
        // the web wait's cursor was up while it showed, when a box showed,
        // when the list's wait was over (its box answered, or web voting on)
        // and the longest gap between two ticks in between.
        QElapsedTimer clock;
        qint64 shownAt = -1;
        qint64 boxAt = -1;
        qint64 doneAt = -1;
        qint64 lastTick = 0;
        qint64 longestGap = 0;
        int boxesAtShow = -1;
        bool waitedWhileShown = false;
        onApplicationMade = [&] {
            clock.start();
            auto *ticker = new QTimer(qApp);
            QObject::connect(ticker, &QTimer::timeout, [&] {
                const qint64 now = clock.elapsed();
                if (shownAt >= 0 && doneAt < 0)
                    longestGap = std::max(longestGap, now - lastTick);
                lastTick = now;
                auto *main = topLevel<MainWindow>();
                if (shownAt < 0 && main && main->isVisible()) {
                    shownAt = now;
                    boxesAtShow = answerer ? answerer->count() : 0;
                }
                const QCursor *cursor = QApplication::overrideCursor();
                if (shownAt >= 0 && boxAt < 0 && cursor && cursor->shape() == Qt::WaitCursor)
                    waitedWhileShown = true;
                const bool done = slow ? answerer && answerer->count() > 0 : main && main->isGOEnabled();
                if (doneAt < 0 && done)
                    doneAt = now;
            });
            ticker->start(20);
            new BoxShowWatch(
                [&] {
                    if (boxAt < 0)
                        boxAt = clock.elapsed();
                },
                ticker);
        };
        int ticks = 0;
        beforeClose = [&](MainWindow *) { return doneAt < 0 && ++ticks < 300; };
        const int result = runProgram();
        const QStringList ops = operationsOf(peer.requests());
        const int connections = peer.connections();
        peer.stop();
        forgetWebVoting();
        QCOMPARE(result, 0);
        QVERIFY(shownAt >= 0);
        QVERIFY(doneAt >= 0);
        QCOMPARE(boxesAtShow, 0);
        QVERIFY2(longestGap < 1000, qPrintable(QString::number(longestGap)));
        if (!slow) {
            // A quick answer may come between two ticks of the show.
            QVERIFY(doneAt >= shownAt);
            QVERIFY(ops.contains(list));
            QVERIFY(seen.webRowOn);
            QCOMPARE(answered.size(), 0);
            return;
        }
        const bool onConnection = fault == QLatin1String("handshake") || fault == QLatin1String("never read");
        QVERIFY(onConnection ? connections > 0 : ops.contains(list));
        QVERIFY(waitedWhileShown);
        // The list's wait ran from the show to its bound, or to the receive
        // time-out of a reply that never comes, not longer.
        QVERIFY2(boxAt > shownAt, qPrintable(QStringLiteral("%1 %2").arg(shownAt).arg(boxAt)));
        const qint64 waited = boxAt - shownAt;
        QVERIFY2(waited < kBoundMs + 1500, qPrintable(QString::number(waited)));
        if (!fault.startsWith(QLatin1String("stall")))
            QVERIFY2(waited >= kBoundMs - 250, qPrintable(QString::number(waited)));
        QCOMPARE(answered.size(), 1);
        QCOMPARE(answered.first().text, QStringLiteral("Tallomir GO: Network or server error"));
        QVERIFY(!seen.webRowOn);
    }

    // A web-enabled course over the simulated base and the web-voting
    // service: the base check passes; a multiple-choice and a long-answer
    // poll take votes from the remotes and from the web; a web vote that the
    // service gives only once the last poll has ended still reaches the
    // session file. Then deleting a web course asks the service first: a
    // refusal keeps the course, a success deletes it.
    void webVotingClassSession()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Astronomy"));
        const QString other = work.makeCourse(QStringLiteral("Zoology"));
        // Long answers are a course setting, offered only with web voting on.
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/SessionData/config.csv"),
                                         "\"LongAnswerPolling\",\"true\"\r\n"));
        WebVotingPeer peer;
        QVERIFY(peer.start());
        QVERIFY(prepareWebVoting(work, peer, {QStringLiteral("Astronomy"), QStringLiteral("Zoology")}));
        const PlannedPoll plan[] = {{IVoteConstants::MultipleChoice, false}, {IVoteConstants::LongAnswer, false}};
        planClassSession(plan, 2);
        beforeClassSession = [] { return !baseReady(); };
        answerBoxes = true;
        const QByteArray first = webVote(1, QStringLiteral("B"), 1) + webVote(1, QStringLiteral("D"), 2);
        const QByteArray second = webVote(2, QStringLiteral("Craters & maria"), 1);
        duringPoll = [&](int poll, int tick, QAction *) {
            if (tick == 5)
                peer.setReply(QStringLiteral("FetchVotesMAC"),
                              webVotes(poll == 0 ? QList<QByteArray>{first} : QList<QByteArray>{first, second}));
            // Slow replies stretch the last poll's final fetches beyond the
            // base's own stop, after which the service sees the poll's end.
            if (poll == 1 && tick == 5)
                peer.setDelay(300);
            return false;
        };
        ReplyAfterPollEnd late(peer, 2, webVotes({first, second, webVote(2, QStringLiteral("Late light"), 3)}));

        // After the session: Zoology is chosen and deleted twice, the service
        // refusing the first time.
        int step = 0;
        int ticks = 0;
        bool keptAfterRefusal = false;
        QStringList deleteRequestsAtRefusal;
        beforeClose = [&](MainWindow *main) {
            auto *list = main->form()->courseListWidget;
            const bool boxOpen = QApplication::activeModalWidget() != nullptr;
            if (++ticks > 300 || boxOpen)
                return ticks <= 300;
            if (step == 0) {
                peer.setDelay(0);
                const QList<QListWidgetItem *> items = list->findItems(QStringLiteral("Zoology"), Qt::MatchExactly);
                if (items.isEmpty())
                    return false;
                QTimer::singleShot(0, list, [list, row = list->row(items.first())] { list->setCurrentRow(row); });
                step = 1;
            } else if (step == 1 && main->getSettings()->getCourseName() == QLatin1String("Zoology") &&
                       main->isGOEnabled() && main->form()->actionDelete_Course->isEnabled()) {
                peer.setReply(QStringLiteral("DelCourseSrvMAC"), "refused");
                QTimer::singleShot(0, main->form()->actionDelete_Course, &QAction::trigger);
                step = 2;
            } else if (step == 2 && answered.size() >= 2) {
                keptAfterRefusal =
                    QDir(other).exists() && !list->findItems(QStringLiteral("Zoology"), Qt::MatchExactly).isEmpty();
                deleteRequestsAtRefusal = operationsOf(peer.requests()).filter(QStringLiteral("DelCourseSrvMAC"));
                peer.setReply(QStringLiteral("DelCourseSrvMAC"), QByteArray());
                QTimer::singleShot(0, main->form()->actionDelete_Course, &QAction::trigger);
                step = 3;
            } else if (step == 3 && answered.size() >= 3 && !QDir(other).exists()) {
                return false;
            }
            return true;
        };

        const int result = runProgram();
        const QList<WebVotingPeer::Request> requests = peer.requests();
        peer.stop();
        forgetWebVoting();
        QCOMPARE(result, 0);
        QCOMPARE(classStep, 4);
        QVERIFY(late.done());

        // The base check reached the service and passed: no box until the
        // deletions; the session opened on the service with the course.
        const QStringList ops = operationsOf(requests);
        QVERIFY(ops.contains(QStringLiteral("PingWS")));
        const int opened = ops.indexOf(QStringLiteral("StartSessionMAC"));
        QVERIFY(opened > 0);
        QVERIFY(requests.at(opened).decoded.join().contains("CourseName=\"Astronomy\""));
        QCOMPARE(ops.count(QStringLiteral("StartPollingMAC")), 2);
        QVERIFY(ops.lastIndexOf(QStringLiteral("EndSessionMAC")) > endOfPoll(requests, 2));

        // Deleting: the service asked each time; its refusal kept the course
        // and said why, its success let the course go.
        QCOMPARE(answered.size(), 3);
        for (int i : {0, 2})
            QCOMPARE(answered.at(i).windowTitle, QStringLiteral("Delete Course"));
        QVERIFY2(answered.at(1).text.startsWith(QLatin1String("Unable to Delete Course\nCourse could not be deleted "
                                                              "because Tallomir GO could not be disabled.")),
                 qPrintable(answered.at(1).text));
        QCOMPARE(deleteRequestsAtRefusal, QStringList{"DelCourseSrvMAC"});
        QVERIFY(keptAfterRefusal);
        QCOMPARE(ops.count(QStringLiteral("DelCourseSrvMAC")), 2);
        for (const WebVotingPeer::Request &r : requests) {
            if (r.operation == QLatin1String("DelCourseSrvMAC"))
                QVERIFY(r.decoded.contains("Zoology"));
        }
        QVERIFY(!QDir(other).exists());
        QVERIFY(QDir(course).exists());

        // The stored session: both polls with the remotes' and the web's votes,
        // the late web vote included.
        const std::unique_ptr<clsSession> session = storedSessionOf(course);
        QVERIFY(session);
        QCOMPARE(session->questionTable().size(), 2);
        QCOMPARE(session->getQuestionType(1), QStringLiteral("MC"));
        QCOMPARE(session->getQuestionType(2), QStringLiteral("LA"));
        const auto records = session->answerRecords();
        int remotes = 0;
        for (auto it = records.cbegin(); it != records.cend(); ++it) {
            // Remotes are "#" and eight hex digits; web voters "#" and their ID.
            if (it.key().size() != 9)
                continue;
            ++remotes;
            // The base runs a long-answer poll as multiple choice, whose
            // letters a long-answer poll does not take: remotes answer the first.
            const QString text = it.value().value(1).answerText;
            QVERIFY2(!text.isEmpty() && text != QLatin1String("(NR)"), qPrintable(it.key()));
        }
        QVERIFY2(remotes == 3, qPrintable(QStringList(records.keys()).join(QLatin1Char(' '))));
        const QMap<QString, QStringList> expected{{webVoterKey(1), {"B", "Craters & maria"}},
                                                  {webVoterKey(2), {"D", "(NR)"}},
                                                  {webVoterKey(3), {"(NR)", "Late light"}}};
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QString &key = it.key();
            QVERIFY2(records.contains(key), qPrintable(QStringList(records.keys()).join(' ')));
            for (int q = 1; q <= 2; ++q) {
                const QString text = records.value(key).value(q).answerText;
                QCOMPARE(text.isEmpty() ? QStringLiteral("(NR)") : text, it.value().at(q - 1));
            }
        }
    }

    // A saved web-voting account with the real keyring store and no keyring
    // service: the web manager's reads on the GUI thread and the connect
    // thread's read of the service password all return, the program says
    // once that passwords are not remembered, and it runs to its close.
    void savedAccountStartsWithTheKeyringStore()
    {
        tallomir::test::TempWorkFolder work;
        work.makeCourse(QStringLiteral("Astronomy"));
        WebVotingPeer peer;
        QVERIFY(peer.start());
        QVERIFY(prepareWebVoting(work, peer, {QStringLiteral("Astronomy")}));
        const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        tallomir::resetCredentialStateForTests();
        tallomir::setCredentialStore(nullptr);
        answerBoxes = true;
        int ticks = 0;
        bool reached = false;
        beforeClose = [&](MainWindow *) {
            // The connect thread pings the service once it has read the password.
            reached = operationsOf(peer.requests()).contains(QStringLiteral("PingWS"));
            return !reached && ++ticks < 400;
        };
        const int result = runProgram();
        tallomir::setCredentialStore(&credentials);
        if (!bus.isNull())
            qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
        peer.stop();
        forgetWebVoting();
        QCOMPARE(result, 0);
        QVERIFY(seen.mainWindowShown);
        QVERIFY(reached);
        int keyringBoxes = 0;
        for (const auto &box : answered)
            keyringBoxes += box.windowTitle == QLatin1String("Passwords not remembered");
        QCOMPARE(keyringBoxes, 1);
    }

    // The service gone after the web base reached it and before the session:
    // the base check's network box, and "Disable and Continue" lets the
    // session run on the remotes alone.
    void webVotingDisabledWhenServiceGone()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Astronomy"));
        WebVotingPeer peer;
        QVERIFY(peer.start());
        QVERIFY(prepareWebVoting(work, peer, {QStringLiteral("Astronomy")}));
        const PlannedPoll plan[] = {{IVoteConstants::MultipleChoice, false}};
        planClassSession(plan, 1);
        answerBoxes = true;
        bool webRowOn = false;
        int ticks = 0;
        beforeClassSession = [&] {
            if ((!baseReady() || !operationsOf(peer.requests()).contains(QStringLiteral("PingWS"))) && ++ticks < 200)
                return true;
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *main = qobject_cast<MainWindow *>(w))
                    webRowOn = main->form()->goEnabledToolButton->isEnabled();
            }
            peer.stop();
            return false;
        };
        const int result = runProgram();
        const QStringList ops = operationsOf(peer.requests());
        forgetWebVoting();
        QCOMPARE(result, 0);
        QCOMPARE(classStep, 4);
        QVERIFY(webRowOn);
        QVERIFY(!answered.isEmpty());
        QCOMPARE(answered.first().text, QStringLiteral("Tallomir GO Network Connection Error"));
        QCOMPARE(answered.first().buttons, QStringList({"Disable and Continue", "Cancel"}));
        // Back in the main window, the course's check finds the service still gone.
        for (int i = 1; i < answered.size(); ++i)
            QCOMPARE(answered.at(i).text, QStringLiteral("Tallomir GO: Network or server error"));
        // Nothing of the session reached the service.
        for (const char *op : {"StartSessionMAC", "StartPollingMAC", "FetchVotesMAC"})
            QVERIFY2(!ops.contains(QLatin1String(op)), op);
        const QString file = sessionFileOf(course);
        QVERIFY(!file.isEmpty());
        clsSession session(0, course + QStringLiteral("/SessionData/") + file, course, file);
        session.computeStudentScores();
        QCOMPARE(session.questionTable().size(), 1);
        const auto records = session.answerRecords();
        QCOMPARE(records.size(), 3);
        for (auto it = records.cbegin(); it != records.cend(); ++it) {
            QVERIFY(it.key().startsWith(QLatin1Char('#')));
            QVERIFY(!it.value().value(1).answerText.isEmpty());
        }
    }

    // The service answers the session start without a session: the base
    // check's session box with its three buttons, and "Disable and
    // Continue" runs the session on the remotes alone.
    void webVotingSessionNotStarted_data()
    {
        QTest::addColumn<int>("misbehaviour");
        QTest::addColumn<QByteArray>("reply");
        using M = WebVotingPeer::Misbehaviour;
        QTest::newRow("fault") << int(M::Fault) << QByteArray("<R><Session ID=\"S-41\"/></R>");
        QTest::newRow("empty reply") << int(M::None) << QByteArray();
        QTest::newRow("reply without a session") << int(M::None) << QByteArray("<R><Course Name=\"Astronomy\"/></R>");
    }

    void webVotingSessionNotStarted()
    {
        QFETCH(int, misbehaviour);
        QFETCH(QByteArray, reply);
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Astronomy"));
        WebVotingPeer peer;
        QVERIFY(peer.start());
        QVERIFY(prepareWebVoting(work, peer, {QStringLiteral("Astronomy")}));
        peer.setReply(QStringLiteral("StartSessionMAC"), reply);
        peer.setMisbehaviour(QStringLiteral("StartSessionMAC"), WebVotingPeer::Misbehaviour(misbehaviour));
        const PlannedPoll plan[] = {{IVoteConstants::MultipleChoice, false}};
        planClassSession(plan, 1);
        beforeClassSession = [] { return !baseReady(); };
        answerBoxes = true;
        const int result = runProgram();
        const QStringList ops = operationsOf(peer.requests());
        peer.stop();
        forgetWebVoting();
        QCOMPARE(result, 0);
        QCOMPARE(classStep, 4);
        QVERIFY(ops.contains(QStringLiteral("StartSessionMAC")));
        QVERIFY(!answered.isEmpty());
        QCOMPARE(answered.first().text, QStringLiteral("Tallomir GO Session Error"));
        QStringList buttons = answered.first().buttons;
        buttons.sort();
        QCOMPARE(buttons, QStringList({"Cancel", "Disable and Continue", "Settings"}));
        for (const char *op : {"StartPollingMAC", "FetchVotesMAC"})
            QVERIFY2(!ops.contains(QLatin1String(op)), op);
        const std::unique_ptr<clsSession> session = storedSessionOf(course);
        QVERIFY(session);
        QCOMPARE(session->questionTable().size(), 1);
        const auto records = session->answerRecords();
        QCOMPARE(records.size(), 3);
        for (auto it = records.cbegin(); it != records.cend(); ++it)
            QVERIFY(!it.value().value(1).answerText.isEmpty());
    }

    // The session check passed, then the session start at the toolbar opens
    // none: the session box, and "Disable and Continue" runs the session on
    // the remotes alone, with nothing of it sent to the service.
    void webSessionMissingAtTheStart_data()
    {
        QTest::addColumn<QByteArray>("openReply");
        QTest::newRow("reply without a session") << QByteArray("<R><Course Name=\"Astronomy\"/></R>");
        QTest::newRow("session without an ID") << QByteArray("<R><Session ID=\"\"/></R>");
        QTest::newRow("empty reply") << QByteArray();
    }

    void webSessionMissingAtTheStart()
    {
        QFETCH(QByteArray, openReply);
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Astronomy"));
        // Long answers, a web-voting mode, would be offered with web voting on.
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/SessionData/config.csv"),
                                         "\"LongAnswerPolling\",\"true\"\r\n"));
        WebVotingPeer peer;
        QVERIFY(peer.start());
        QVERIFY(prepareWebVoting(work, peer, {QStringLiteral("Astronomy")}));
        peer.queueReplies(QStringLiteral("StartSessionMAC"), {"<R><Session ID=\"S-41\"/></R>"});
        peer.setReply(QStringLiteral("StartSessionMAC"), openReply);
        peer.setReply(QStringLiteral("FetchVotesMAC"), webVotes({webVote(1, QStringLiteral("B"), 1)}));
        const PlannedPoll plan[] = {{IVoteConstants::MultipleChoice, false}};
        planClassSession(plan, 1);
        beforeClassSession = [] { return !baseReady(); };
        answerBoxes = true;
        QList<IVoteConstants::VoteMode> offered;
        duringPoll = [&](int, int, QAction *) {
            if (auto *toolbar = topLevel<TallomirLite>())
                offered = toolbar->getVoteControlWidget()->offeredModes();
            return false;
        };
        const int result = runProgram();
        const QStringList ops = operationsOf(peer.requests());
        peer.stop();
        forgetWebVoting();
        QCOMPARE(result, 0);
        QCOMPARE(classStep, 4);
        // The check's start and the toolbar's.
        QCOMPARE(ops.count(QStringLiteral("StartSessionMAC")), 2);
        QVERIFY(!answered.isEmpty());
        QCOMPARE(answered.first().text, QStringLiteral("Tallomir GO Session Error"));
        QCOMPARE(answered.first().buttons, QStringList({"Disable and Continue", "Cancel"}));
        for (const char *op : {"StartPollingMAC", "FetchVotesMAC"})
            QVERIFY2(!ops.contains(QLatin1String(op)), op);
        QVERIFY(offered.contains(IVoteConstants::MultipleChoice));
        QVERIFY(!offered.contains(IVoteConstants::LongAnswer));
        const std::unique_ptr<clsSession> session = storedSessionOf(course);
        QVERIFY(session);
        QCOMPARE(session->questionTable().size(), 1);
        const QStringList voters = session->answerRecords().keys();
        QCOMPARE(voters.size(), 3);
        QVERIFY(!voters.contains(webVoterKey(1)));
    }

    // Cancel in that box ends the start as a refused cloud session does:
    // back to the main window, no poll and no session file.
    void webSessionMissingCancelled()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Astronomy"));
        WebVotingPeer peer;
        QVERIFY(peer.start());
        QVERIFY(prepareWebVoting(work, peer, {QStringLiteral("Astronomy")}));
        peer.queueReplies(QStringLiteral("StartSessionMAC"), {"<R><Session ID=\"S-41\"/></R>"});
        peer.setReply(QStringLiteral("StartSessionMAC"), "<R><Course Name=\"Astronomy\"/></R>");
        answerBoxes = true;
        int step = 0;
        int ticks = 0;
        bool mainBack = false;
        beforeClose = [&](MainWindow *main) {
            if (++ticks > 600 || QApplication::activeModalWidget())
                return ticks <= 600;
            if (step == 0) {
                if (!baseReady())
                    return true;
                if (main->form()->courseListWidget->currentRow() != 0) {
                    QTimer::singleShot(0, main, [main] { main->form()->courseListWidget->setCurrentRow(0); });
                    return true;
                }
                QAction *start = main->getAction(MainWindow::ActionStartNewSession);
                if (!start->isEnabled())
                    return true;
                answerer->setTextAnswers({QStringLiteral("Cancel")});
                QTimer::singleShot(0, start, &QAction::trigger);
                step = 1;
                return true;
            }
            // Shown again after the box.
            mainBack = answerer->count() > 0 && main->isVisible();
            return !mainBack;
        };
        const int result = runProgram();
        const QStringList ops = operationsOf(peer.requests());
        peer.stop();
        forgetWebVoting();
        QCOMPARE(result, 0);
        QVERIFY(mainBack);
        QCOMPARE(ops.count(QStringLiteral("StartSessionMAC")), 2);
        QCOMPARE(answered.size(), 1);
        QCOMPARE(answered.first().text, QStringLiteral("Tallomir GO Session Error"));
        QVERIFY(!ops.contains(QStringLiteral("StartPollingMAC")));
        QVERIFY(sessionFileOf(course).isEmpty());
    }

    // "Disable and Continue" at the class start turns web voting off for the
    // whole class session, even with the service back by the toolbar's
    // start: no session there, no poll, no web vote in the file.
    void webVotingOffAfterDisableAndContinue_data()
    {
        QTest::addColumn<bool>("pingFails");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("starts");
        QTest::newRow("network check failed") << true << QStringLiteral("Tallomir GO Network Connection Error") << 0;
        QTest::newRow("session check failed") << false << QStringLiteral("Tallomir GO Session Error") << 1;
    }

    void webVotingOffAfterDisableAndContinue()
    {
        QFETCH(bool, pingFails);
        QFETCH(QString, box);
        QFETCH(int, starts);
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Astronomy"));
        WebVotingPeer peer;
        QVERIFY(peer.start());
        QVERIFY(prepareWebVoting(work, peer, {QStringLiteral("Astronomy")}));
        if (!pingFails)
            peer.queueReplies(QStringLiteral("StartSessionMAC"), {"<R><Course Name=\"Astronomy\"/></R>"});
        peer.setReply(QStringLiteral("FetchVotesMAC"), webVotes({webVote(1, QStringLiteral("B"), 1)}));
        const PlannedPoll plan[] = {{IVoteConstants::MultipleChoice, false}};
        planClassSession(plan, 1);
        beforeClassSession = [&] {
            if (!baseReady())
                return true;
            // From here on the service's ping fails; all else it answers.
            if (pingFails)
                peer.setMisbehaviour(QStringLiteral("PingWS"), WebVotingPeer::Misbehaviour::Fault);
            return false;
        };
        answerBoxes = true;
        const int result = runProgram();
        const QStringList ops = operationsOf(peer.requests());
        peer.stop();
        forgetWebVoting();
        QCOMPARE(result, 0);
        QCOMPARE(classStep, 4);
        QVERIFY(!answered.isEmpty());
        QCOMPARE(answered.first().text, box);
        QCOMPARE(ops.count(QStringLiteral("StartSessionMAC")), starts);
        for (const char *op : {"StartPollingMAC", "FetchVotesMAC"})
            QVERIFY2(!ops.contains(QLatin1String(op)), op);
        const std::unique_ptr<clsSession> session = storedSessionOf(course);
        QVERIFY(session);
        const QStringList voters = session->answerRecords().keys();
        QCOMPARE(voters.size(), 3);
        QVERIFY(!voters.contains(webVoterKey(1)));
    }
};

int main(int argc, char **argv)
{
    return startupMain<TestStartupWebVoting>(argc, argv);
}
#include "tst_startupwebvoting.moc"
