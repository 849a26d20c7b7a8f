// The matching dialog, and the Sync walk over a fixture course against the
// cloud test peer standing in for the registration service.
#include "../gradebook/gradebookfixture.h"
#include "cloudpeer.h"
#include "messageboxanswerer.h"

#include "control/registration/clsregistrationdownload.h"
#include "gui/export/synchronize.h"
#include "gui/export/webregistration.h"
#include "services/tls/tlstrust.h"
#include "settings/rosters/lmsmanagement.h"
#include "settings/tlssettings.h"

#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTcpServer>
#include <QtTest>

#include <functional>

using namespace tallomir::test;

namespace {

// Gives one entry for each row, with an empty string where a cell has no item, so list positions
// stay equal to row numbers and a missing cell shows up in a comparison instead of crashing.
QStringList rows(QTableWidget *table)
{
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r)
        out << (table->item(r, 0) ? table->item(r, 0)->text() : QString());
    return out;
}

// Without a current item the result is an empty string, so a check on the preselection fails with
// a readable difference rather than on a null pointer.
QString current(QTableWidget *table)
{
    return table->currentItem() ? table->currentItem()->text() : QString();
}

// Runs f on the next modal WebRegistration that shows.
void whenShown(WebRegistration *dialog, std::function<void()> f)
{
    // Must be armed before the call that opens the dialog: that call returns only once a button
    // has been clicked, so the click has to come from a timer running in the dialog's own event
    // loop.
    auto *timer = new QTimer(dialog);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, dialog, [dialog, timer, f] {
        if (!dialog->isVisible())
            return;
        // Stopped before f runs, so each call of whenShown acts on one showing only and a later
        // use of the same dialog needs a new one. The deletion is deferred because this lambda,
        // and the f it holds, belong to the timer's connection and are still running.
        timer->stop();
        timer->deleteLater();
        f();
    });
    timer->start();
}

// Builds a one-element JSON array as the service's answer. The path it matches on carries no
// remote ID, so nothing ties a reply to its remote except position: add the replies in the order
// in which the walk will ask.
CloudPeer::Reply registration(const QString &remote, const QString &studentId, const QString &first,
                              const QString &last)
{
    CloudPeer::Reply r;
    r.method = "GET";
    r.pathContains = "/v1/registration/info/clicker"; // answers in the order of the walk
    r.body =
        QJsonDocument(QJsonArray{QJsonObject{
                          {"clickerId", remote}, {"studentId", studentId}, {"firstName", first}, {"lastName", last}}})
            .toJson(QJsonDocument::Compact);
    return r;
}

// Each line is last name, first name, student ID, so "Lee, Ann, s1" is shown as "Ann Lee (s1)".
// The names are chosen for the matching cases: two students share the full name Ann Lee, s3 shares
// only the first name with them, s4 only the last name, and Cy Kim is unique in both.
const QByteArray kRoster = "Lee, Ann, s1\r\nLee, Ann, s2\r\nPark, Ann, s3\r\nLee, Bob, s4\r\nKim, Cy, s5\r\n";

} // namespace

// The data table of unreachableServiceEndsTheWalk has a column of this type, and QTest stores and
// fetches column values through their metatype.
Q_DECLARE_METATYPE(QList<CloudPeer::Reply>)

class TstRegistrationSync : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest runs init and cleanup around every test function and every data row, so each row
    // starts with a new fixture and a peer without replies.
    void init();
    void cleanup();
    void matchingGroupsAndPreselection();
    void matchingButtons();
    void matchingRosterFileMissing();
    void walkWritesWhatFits();
    void walkWithoutIds();
    void missingRosterFileAsksNothing();
    void failureStopsTheWalk_data();
    void failureStopsTheWalk();
    void unreachableServiceEndsTheWalk_data();
    void unreachableServiceEndsTheWalk();
    void cancelWhileWaitingWritesNothing();

private:
    // A course whose sessions carry the given voters, the roster above and
    // one registration (0000000A to s1).
    GradebookWindow *course(const QStringList &voters);
    QByteArray remoteIdFile() const;
    bool setRegistrationHost(const QString &hostAndPort);
    // Runs the walk; when it shows its completion text, or stops at a
    // failure, the dialog is closed. Returns the last progress text.
    QString runWalk(Synchronize &sync, std::function<bool()> closeWhen = nullptr);

    // Lives for one test or data row, while the peer below is started once and serves the whole
    // run.
    std::unique_ptr<GradebookFixture> m_fixture;
    std::unique_ptr<CloudPeer> m_peer;
};

void TstRegistrationSync::initTestCase()
{
    m_peer = std::make_unique<CloudPeer>();
    QVERIFY(m_peer->start());
    // The variable is set before the CA is applied to Qt, and both happen before the first test,
    // because the configuration written for each test sets registrationSecure to TRUE and points
    // at this peer.
    qputenv(TlsSettings::environmentVariable(), QFile::encodeName(m_peer->caFile()));
    QVERIFY(tallomir::applyExtraCaToQt());
}

void TstRegistrationSync::init()
{
    m_fixture = std::make_unique<GradebookFixture>();
    QDir().mkpath(m_fixture->work.filePath("Resources"));
    QVERIFY(setRegistrationHost(m_peer->hostAndPort()));
    // The variables object belongs to the fixture, which is new for each test, so the pointer has
    // to be handed over again each time.
    clsGlobalSettingsXml::setVariables(m_fixture->variables.get());
    QVERIFY(m_fixture->write("roster.txt", kRoster));
}

// Writes the whole global configuration with the given host and returns false if the file could
// not be written. The Resources directory must exist already; init creates it.
bool TstRegistrationSync::setRegistrationHost(const QString &hostAndPort)
{
    // The file is replaced for every test, and a second time within the test that uses a closed
    // port, so the first-read state is reset along with each write.
    clsGlobalSettingsXml::resetFirstReadCheck();
    return writeAll(m_fixture->work.filePath("Resources/global_config.xml"),
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Settings>\n<Build>124</Build>\n<VORN>"
                    "<registrationHost>" +
                        hostAndPort.toLatin1() +
                        "</registrationHost><registrationSecure>TRUE</registrationSecure></VORN>\n</Settings>\n");
}

void TstRegistrationSync::cleanup()
{
    // Several tests compare the exact number of requests, so neither requests nor kept replies may
    // carry over from the test before.
    m_peer->reset();
    m_fixture.reset();
}

// Returns null if the table data does not load, so callers check the pointer before using it.
GradebookWindow *TstRegistrationSync::course(const QStringList &voters)
{
    QVector<sessionfixture::Vote> votes;
    for (const QString &v : voters)
        votes.append(sessionfixture::Vote{"#" + v, "A", ""});
    // Both files are written before loadTableData, so the window starts with 0000000A already
    // registered. A voter list holding only that remote therefore leaves the walk nothing to ask.
    m_fixture->write("SessionData/L1703011000.xml", sessionfixture::sessionXml(1, {votes}));
    m_fixture->write("SessionData/RemoteID.csv", "\"#0000000A\",\"s1\"\r\n");
    GradebookWindow *w = m_fixture->makeWindow();
    if (!w->loadTableData())
        return nullptr;
    return w;
}

// Reads the raw bytes, so quotes, the # prefix and the line ends are all part of what the tests
// compare.
QByteArray TstRegistrationSync::remoteIdFile() const
{
    QFile file(m_fixture->course + "/SessionData/RemoteID.csv");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// displaySynchronizeWindow does not return while the dialog is open, so the closer timer watches
// from inside its event loop. The text is taken before the click, which makes the result the last
// text seen while the dialog was still visible; it stays empty if the dialog never showed.
// closeWhen is asked on each tick until the completion text appears, so it may be called many
// times.
QString TstRegistrationSync::runWalk(Synchronize &sync, std::function<bool()> closeWhen)
{
    QString last;
    QTimer closer;
    closer.setInterval(20);
    connect(&closer, &QTimer::timeout, &sync, [&] {
        if (!sync.isVisible())
            return;
        last = sync.progressText()->text();
        // The first button serves both ends of the walk: it reads Cancel while the walk is
        // unfinished or has failed, and Close after completion.
        if (last.startsWith("Synchronization complete.") || (closeWhen && closeWhen()))
            sync.buttons()->buttons().first()->click();
    });
    closer.start();
    sync.displaySynchronizeWindow();
    return last;
}

void TstRegistrationSync::matchingGroupsAndPreselection()
{
    WebRegistration dialog(m_fixture->settings.get());
    // The registration's own name and ID fill the left-hand table; the roster is loaded
    // separately, with the first name before the last.
    QVERIFY(dialog.loadUnmatchedRegistration("0000000B", "Ann Lee (x1)"));
    QVERIFY(dialog.loadRoster("ANN", "Lee"));
    // Both Anns first, then Bob Lee, then the rest; the table shows them
    // sorted, and the preselection is one of the group-1 students.
    QCOMPARE(dialog.form()->rosterTable->rowCount(), 5);
    // The order follows the displayed text, so Ann Park comes before Bob Lee although Bob shares
    // the last name searched for. The match shows only in the preselection. "ANN" finding Ann also
    // shows that case does not matter.
    QCOMPARE(rows(dialog.form()->rosterTable),
             QStringList({"Ann Lee (s1)", "Ann Lee (s2)", "Ann Park (s3)", "Bob Lee (s4)", "Cy Kim (s5)"}));
    QVERIFY(current(dialog.form()->rosterTable).startsWith("Ann "));
    QCOMPARE(current(dialog.form()->registrationTable), QStringLiteral("Ann Lee (x1)"));

    // Only the last name fits: Bob Lee's group comes first.
    QVERIFY(dialog.loadRoster("Zed", "lee"));
    QVERIFY(current(dialog.form()->rosterTable).endsWith(" Lee (s1)") ||
            current(dialog.form()->rosterTable).endsWith(" Lee (s2)") ||
            current(dialog.form()->rosterTable) == "Bob Lee (s4)");
    // A trailing blank matches nobody: the first in last-name order.
    QVERIFY(dialog.loadRoster("Cy ", "Kimm"));
    QCOMPARE(current(dialog.form()->rosterTable), QStringLiteral("Cy Kim (s5)"));
    QCOMPARE(dialog.form()->rosterTable->rowCount(), 5); // reloaded, not appended
}

void TstRegistrationSync::matchingButtons()
{
    WebRegistration dialog(m_fixture->settings.get());
    // Accept on a chosen roster row matches that student, whoever it is.
    whenShown(&dialog, [&] {
        QTableWidget *roster = dialog.form()->rosterTable;
        // Picks a student whose name has nothing in common with Ann Lee, so the result can only
        // come from the current row and not from the preselection.
        for (int r = 0; r < roster->rowCount(); ++r)
            if (roster->item(r, 0)->text() == "Cy Kim (s5)")
                roster->setCurrentCell(r, 0);
        dialog.form()->acceptButton->click();
    });
    // The last name comes before the first name here, the reverse of loadRoster.
    dialog.setUnmatchedRegistration("0000000B", "77", "Lee", "Ann");
    QVERIFY(dialog.m_matched);
    QCOMPARE(dialog.m_remoteId, QStringLiteral("0000000B"));
    QCOMPARE(dialog.m_studentId, QStringLiteral("s5"));
    QVERIFY(!dialog.m_ignoreAll);

    // The next use starts unmatched; Ignore leaves the flag alone, Ignore All sets it.
    whenShown(&dialog, [&] { dialog.form()->ignoreButton->click(); });
    dialog.setUnmatchedRegistration("0000000C", "", "Lee", "Ann");
    QVERIFY(!dialog.m_matched);
    // The student ID of the earlier match is still there after Ignore, so m_studentId means
    // something only while m_matched is true.
    QCOMPARE(dialog.m_studentId, QStringLiteral("s5"));
    QVERIFY(!dialog.m_ignoreAll);
    whenShown(&dialog, [&] { dialog.form()->ignoreAllButton->click(); });
    dialog.setUnmatchedRegistration("0000000D", "", "Lee", "Ann");
    QVERIFY(!dialog.m_matched);
    QVERIFY(dialog.m_ignoreAll);

    // Accept without a current roster row matches nobody.
    QVERIFY(m_fixture->write("roster.txt", ""));
    whenShown(&dialog, [&] { dialog.form()->acceptButton->click(); });
    dialog.setUnmatchedRegistration("0000000E", "", "Lee", "Ann");
    QVERIFY(!dialog.m_matched);
}

void TstRegistrationSync::matchingRosterFileMissing()
{
    WebRegistration dialog(m_fixture->settings.get());
    QVERIFY(dialog.loadRoster("Ann", "Lee"));
    QCOMPARE(dialog.form()->rosterTable->rowCount(), 5);

    // General without its file: no message, an empty roster.
    QFile::remove(m_fixture->course + "/roster.txt");
    {
        MessageBoxAnswerer answerer;
        QVERIFY(dialog.loadRoster("Ann", "Lee"));
        QCOMPARE(answerer.count(), 0);
        QCOMPARE(dialog.form()->rosterTable->rowCount(), 0);
    }
    // Another type without its file: the message, and no earlier roster to accept.
    QVERIFY(m_fixture->write("roster.txt", kRoster));
    // Fills the table again first; otherwise the row count of 0 below would not show that a failed
    // load clears an earlier roster.
    QVERIFY(dialog.loadRoster("Ann", "Lee"));
    // Type 2 looks for its own file name, so the roster.txt that is present does not count.
    m_fixture->settings->setCMS(2);
    MessageBoxAnswerer answerer;
    QVERIFY(!dialog.loadRoster("Ann", "Lee"));
    QCOMPARE(answerer.count(), 1);
    QCOMPARE(answerer.seen().first().informativeText,
             QStringLiteral("File %1 not found").arg(LMSManagement::getFileName(2)));
    QCOMPARE(dialog.form()->rosterTable->rowCount(), 0);
    QVERIFY(!dialog.form()->acceptButton->isEnabled());
}

void TstRegistrationSync::walkWritesWhatFits()
{
    const QString cloud = web36();
    GradebookWindow *w =
        course({"0000000A", "0000000B", "0000000C", "0000000E", "0000000F", "00000010", "00000011", cloud});
    QVERIFY(w);
    const QStringList ids = w->getUniqueUnRegisteredList();
    // Eight voters less 0000000A, which course registered. The cloud voter is among the seven.
    QCOMPARE(ids.size(), 7);
    // B: the student ID is on the roster. C: two Ann Lees, the instructor
    // picks s2. E: only the first name fits, ignored. F: partial, Ignore
    // All. 10: partial, not asked any more. 11: one Cy Kim, written.
    m_peer->addReply(registration("0000000B", "S5", "Someone", "Else"));
    m_peer->addReply(registration("0000000C", "", "Ann", "Lee"));
    m_peer->addReply(registration("0000000E", "x9", "Bob", "Kimball"));
    m_peer->addReply(registration("0000000F", "x8", "Cy", "Park"));
    m_peer->addReply(registration("00000010", "x7", "Ann", "Nobody"));
    m_peer->addReply(registration("00000011", "", "Cy", "Kim"));

    Synchronize sync(nullptr, m_fixture->settings.get(), m_fixture->variables.get(), w);
    QStringList asked;
    auto *matching = sync.webRegistration();
    auto *timer = new QTimer(&sync);
    timer->setInterval(20);
    connect(timer, &QTimer::timeout, &sync, [&] {
        if (!matching->isVisible())
            return;
        // The click below closes the dialog, so each prompt adds one entry; a remote asked about
        // twice would appear twice in the list.
        asked << matching->m_remoteId;
        if (matching->m_remoteId == "0000000C") {
            QTableWidget *roster = matching->form()->rosterTable;
            for (int r = 0; r < roster->rowCount(); ++r)
                if (roster->item(r, 0)->text() == "Ann Lee (s2)")
                    roster->setCurrentCell(r, 0);
            matching->form()->acceptButton->click();
        } else if (matching->m_remoteId == "0000000E") {
            matching->form()->ignoreButton->click();
        } else {
            matching->form()->ignoreAllButton->click();
        }
    });
    timer->start();
    const QString text = runWalk(sync);
    // The three are 0000000B, 0000000C and 00000011. Ignored remotes do not count.
    QCOMPARE(text, QStringLiteral("Synchronization complete. 3 records were updated."));
    QCOMPARE(sync.buttons()->buttons().first()->text(), QStringLiteral("Close"));
    QCOMPARE(asked, QStringList({"0000000C", "0000000E", "0000000F"}));
    // The whole file is written anew: the line for 0000000A, which course ended with CR LF, now
    // ends with LF. One student may hold several remotes, as s5 does here with 0000000B and
    // 00000011.
    QCOMPARE(remoteIdFile(), QByteArray("\"#0000000A\",\"s1\"\n\"#0000000B\",\"s5\"\n\"#0000000C\",\"s2\"\n"
                                        "\"#00000011\",\"s5\"\n"));
    // Six lookups over HTTP; the cloud voter has no cloud source to ask.
    QCOMPARE(m_peer->requests().size(), 6);
    // Closed after the end: the gradebook was rebuilt with the new registrations.
    QCOMPARE(w->getRemoteIdToStudentMap().value("0000000C"), QStringLiteral("s2"));
    QVERIFY(!w->getUniqueUnRegisteredList().contains("0000000B"));
    QVERIFY(!w->isBusy());

    // The next walk asks again (Ignore All is forgotten).
    m_peer->reset();
    m_peer->addReply(registration("0000000E", "x9", "Bob", "Kimball"));
    // The others are not registered with the service.
    CloudPeer::Reply notFound;
    notFound.pathContains = "/v1/registration/info/clicker";
    notFound.status = 404;
    notFound.keep = true;
    m_peer->addReply(notFound);
    // The polling timer from the first walk is still running and goes on answering prompts, so
    // only its record is cleared.
    asked.clear();
    runWalk(sync);
    QVERIFY(asked.contains("0000000E"));
}

void TstRegistrationSync::walkWithoutIds()
{
    GradebookWindow *w = course({"0000000A"});
    QVERIFY(w);
    Synchronize sync(nullptr, m_fixture->settings.get(), m_fixture->variables.get(), w);
    QCOMPARE(runWalk(sync), QStringLiteral("Synchronization complete. 0 records were updated."));
    QCOMPARE(m_peer->requests().size(), 0);
}

void TstRegistrationSync::missingRosterFileAsksNothing()
{
    GradebookWindow *w = course({"0000000B"});
    QVERIFY(w);
    m_fixture->settings->setCMS(2);
    MessageBoxAnswerer answerer;
    Synchronize sync(nullptr, m_fixture->settings.get(), m_fixture->variables.get(), w);
    // Stays true once set, so even a short appearance of the dialog counts. The timer also ticks
    // while the message box is open.
    bool shown = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, &sync, [&] { shown = shown || sync.isVisible(); });
    watch.start(10);
    sync.displaySynchronizeWindow();
    // The roster is checked before the dialog opens and before any lookup, although 0000000B is
    // unregistered and would be asked about.
    QCOMPARE(answerer.count(), 1);
    QCOMPARE(answerer.seen().first().windowTitle, QStringLiteral("Roster File Not Found"));
    QVERIFY(!shown);
    QCOMPARE(m_peer->requests().size(), 0);
}

// Every answer that is not about the remote stops the walk with the box;
// none reads as "nobody registered it".
void TstRegistrationSync::failureStopsTheWalk_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("503") << 503 << QByteArray();
    QTest::newRow("500 with a page") << 500 << QByteArray("<html>down</html>");
    QTest::newRow("401 refused token") << 401 << QByteArray("{\"error\":\"invalid token\"}");
    QTest::newRow("403 forbidden") << 403 << QByteArray();
    // In this row and the two below the status reports success, so only reading the body can tell
    // the failure. An empty body in particular must not pass for an empty list of registrations.
    QTest::newRow("200 with a portal's page") << 200 << QByteArray("<!DOCTYPE html><html><body>Sign in</body></html>");
    QTest::newRow("200 empty") << 200 << QByteArray();
    QTest::newRow("200 cut") << 200 << QByteArray("[{\"clickerId\":\"0000000C\",");
}

void TstRegistrationSync::failureStopsTheWalk()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    GradebookWindow *w = course({"0000000B", "0000000C", "0000000E", "0000000F", "00000010"});
    QVERIFY(w);
    // A good answer for the first remote shows that the walk keeps what it had before the failure.
    m_peer->addReply(registration("0000000B", "s5", "Cy", "Kim"));
    CloudPeer::Reply failing;
    failing.pathContains = "/v1/registration/info/clicker";
    failing.status = status;
    failing.body = body;
    // The failing request is repeated, so the reply has to last for more than one request.
    failing.keep = true;
    m_peer->addReply(failing);
    MessageBoxAnswerer answerer;
    Synchronize sync(nullptr, m_fixture->settings.get(), m_fixture->variables.get(), w);
    // After the box is answered the dialog stays open without a completion text, so the answered
    // box is the sign to close it.
    const QString text = runWalk(sync, [&] { return answerer.count() > 0; });
    QCOMPARE(answerer.count(), 1);
    QCOMPARE(answerer.seen().first().text, QStringLiteral("Failed to get student registration for Tallomir ID "
                                                          "0000000C."));
    // Counts finished remotes: 0000000B is done and 0000000C, at which the walk stopped, is not.
    QCOMPARE(text, QStringLiteral("Student 1 of 5"));
    QCOMPARE(sync.buttons()->buttons().first()->text(), QStringLiteral("Cancel"));
    // B's registration stays; nothing after C was asked.
    QCOMPARE(m_peer->requests().size(), 1 + 4);
    // Each registration reaches the file as the walk goes on, not at the end, or the failure would
    // have lost this one.
    QVERIFY(remoteIdFile().contains("\"#0000000B\",\"s5\""));
    // Stopped, so no rebuild: the window's map predates the write.
    QVERIFY(!w->getRemoteIdToStudentMap().contains("0000000B"));
}

void TstRegistrationSync::unreachableServiceEndsTheWalk_data()
{
    QTest::addColumn<bool>("closedPort");
    QTest::addColumn<QList<CloudPeer::Reply>>("replies");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("requests");

    // Without keep it answers a single request, which lets the next reply in the list take over
    // from the second remote on.
    CloudPeer::Reply notFound;
    notFound.pathContains = "/v1/registration/info/clicker";
    notFound.status = 404;
    // Copied for its path. Being held, it never sends the 404; being kept, it holds the repeats as
    // well.
    CloudPeer::Reply silent = notFound;
    silent.hold = true;
    silent.keep = true;
    CloudPeer::Reply everyNotFound = notFound;
    everyNotFound.keep = true;
    // The configured host is a closed port and not the peer, so the peer sees no request and all
    // three remotes count as not looked up.
    QTest::newRow("connection refused")
        << true << QList<CloudPeer::Reply>{}
        << QStringLiteral("The registration service cannot be reached. 3 remotes were not looked up.") << 0;
    // Each request ends at the time-out and is tried again three times.
    QTest::newRow("no answer in time")
        << false << QList<CloudPeer::Reply>{silent}
        << QStringLiteral("The registration service cannot be reached. 3 remotes were not looked up.") << 4;
    // The first remote gets its 404, which leaves two: the one that timed out and the one never
    // asked. The requests are one for the first and four for the second.
    QTest::newRow("no answer after the first")
        << false << QList<CloudPeer::Reply>{notFound, silent}
        << QStringLiteral("The registration service cannot be reached. 2 remotes were not looked up.") << 1 + 4;
    // Not found is an answer: the walk goes on to its end.
    QTest::newRow("not found") << false << QList<CloudPeer::Reply>{everyNotFound} << QString() << 3;
}

void TstRegistrationSync::unreachableServiceEndsTheWalk()
{
    QFETCH(bool, closedPort);
    QFETCH(QList<CloudPeer::Reply>, replies);
    QFETCH(QString, message);
    QFETCH(int, requests);
    if (closedPort) {
        // Listening on a port chosen by the system and then closing it yields a port number at
        // which a connection is refused. The configuration is rewritten before the window and the
        // Synchronize object are created.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        QVERIFY(setRegistrationHost(QStringLiteral("127.0.0.1:%1").arg(port)));
    }
    for (const CloudPeer::Reply &r : replies)
        m_peer->addReply(r);
    GradebookWindow *w = course({"0000000B", "0000000C", "0000000E"});
    QVERIFY(w);
    MessageBoxAnswerer answerer;
    Synchronize sync(nullptr, m_fixture->settings.get(), m_fixture->variables.get(), w);
    // Four tries of 200 ms take about 0.8 s, well within the 8 s after which the test gives up on
    // the walk.
    sync.download()->setRequestTimeout(200);
    // A walk left waiting is closed here after a while; it must end by itself.
    QElapsedTimer clock;
    clock.start();
    bool leftWaiting = false;
    const QString text = runWalk(sync, [&] {
        leftWaiting = clock.hasExpired(8000);
        return leftWaiting;
    });
    // Without this check a walk that hung would look the same as one that ended, since runWalk
    // closes the dialog in both cases.
    QVERIFY(!leftWaiting);
    QVERIFY(!sync.isVisible());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!w->isBusy());
    QCOMPARE(m_peer->requests().size(), requests);
    if (message.isEmpty()) {
        QCOMPARE(answerer.count(), 0);
        QCOMPARE(text, QStringLiteral("Synchronization complete. 0 records were updated."));
        return;
    }
    QCOMPARE(answerer.count(), 1);
    QCOMPARE(answerer.seen().first().text, message);
    QCOMPARE(answerer.seen().first().windowTitle, QStringLiteral("Synchronize"));
}

void TstRegistrationSync::cancelWhileWaitingWritesNothing()
{
    GradebookWindow *w = course({"0000000B", "0000000C"});
    QVERIFY(w);
    CloudPeer::Reply held = registration("0000000B", "s5", "Cy", "Kim");
    // Keeps the answer back after the request has arrived, so the cancel falls in the middle of a
    // lookup.
    held.hold = true;
    m_peer->addReply(held);
    // Would be served if the walk went on after the cancel; the request count at the end shows
    // that it was not asked for.
    m_peer->addReply(registration("0000000C", "s4", "Bob", "Lee"));
    const QByteArray before = remoteIdFile();
    Synchronize sync(nullptr, m_fixture->settings.get(), m_fixture->variables.get(), w);
    // A held count of 1 means the request has reached the peer and is waiting there. Cancelling
    // earlier could end the walk before anything was sent.
    runWalk(sync, [&] { return m_peer->heldCount() == 1; });
    // The Synchronize object is still alive here, so a late answer has a receiver that could act
    // on it.
    m_peer->releaseHeld();
    // The released answer must write nothing: it would have been read by now.
    QTest::qWait(300);
    QCOMPARE(remoteIdFile(), before);
    QCOMPARE(m_peer->requests().size(), 1);
    QVERIFY(!w->isBusy());
}

// With widgets in use this macro creates a QApplication, which the dialogs need. The moc file is
// included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TstRegistrationSync)
#include "tst_registrationsync.moc"
