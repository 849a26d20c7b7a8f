/*
 * Drives MultipleClickersCheck against a temporary course with a roster, a registration file and
 * up to two session files, and tests the roster parsing beside it. init() renews the work folder,
 * variables and settings for each test; writeCourse() then fills the course folder and points the
 * settings at it, so it has to come before a check is run. Results are compared as flat text rows
 * made by rowsOf(). The check runs in three ways: blocking, blocking while events are handled, and
 * started with the rows arriving with finished().
 */
#include "sessionfixtures.h"

#include "core/tallomirvariables.h"
#include "model/remoteidfilehandler.h"
#include "sessionfiles/multipleclickerscheck.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/rosters/lmsmanagement.h"
#include "settings/rosters/rostergeneral.h"
#include "settings/tallomirsettings.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using sessionfixture::sessionXml;
using sessionfixture::Vote;

namespace {

QVector<Vote> votesOf(const QStringList &ids)
{
    QVector<Vote> votes;
    for (const QString &id : ids)
        votes.append({QLatin1Char('#') + id, QStringLiteral("A"), QString()});
    return votes;
}

// Relies on sessionXml() writing an empty ssnn attribute, which is replaced by the named one; an
// empty name leaves the XML as it was. The name goes in unescaped, so it must hold no XML markup.
QByteArray namedSession(const QString &name, const QStringList &ids)
{
    QByteArray xml = sessionXml(1, {votesOf(ids)});
    xml.replace("ssnn=\"\"", QStringLiteral("ssnn=\"%1\"").arg(name).toUtf8());
    return xml;
}

// Joins the three parallel lists of the check into one text per row, such as "iquillan|0000000A
// 0000000B|Week 2". The student list sets the number of rows, so the other two must be as long.
QStringList rowsOf(const MultipleClickersCheck &check)
{
    QStringList rows;
    for (int i = 0; i < check.rowStudentIds().size(); ++i) {
        rows.append(check.rowStudentIds().at(i) + QLatin1Char('|') + check.rowRemoteIds().at(i).join(QLatin1Char(' ')) +
                    QLatin1Char('|') + check.rowSessionNames().at(i).join(QLatin1Char(';')));
    }
    return rows;
}

} // namespace

class TestMultipleClickersCheck : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void generalRosterLines_data();
    void generalRosterLines();
    void rosterFileNamesAndStudentList();
    void findsStudentsUsingSeveralRemotes_data();
    void findsStudentsUsingSeveralRemotes();
    void courseWithoutSessions();
    void eventsRunWhileTheSessionsAreRead();
    void runningCheckStoppedAtQuit();

private:
    void writeCourse(bool withSessions);

    std::unique_ptr<tallomir::test::TempWorkFolder> m_work;
    std::unique_ptr<TallomirVariables> m_variables;
    std::unique_ptr<TallomirSettings> m_settings;
    QString m_course;
};

void TestMultipleClickersCheck::init()
{
    m_work = std::make_unique<tallomir::test::TempWorkFolder>();
    // This state is reached through a static function and is not renewed with the members, so it
    // is reset by hand before new settings are built.
    clsGlobalSettingsXml::resetFirstReadCheck();
    m_variables = std::make_unique<TallomirVariables>(TallomirVariables::BuildValues::current(), nullptr);
    m_settings = std::make_unique<TallomirSettings>(m_variables.get());
    m_course = m_work->makeCourse(QStringLiteral("Biology"));
}

void TestMultipleClickersCheck::cleanup()
{
    // The settings were built on the raw pointer of the variables, so they go first; the folder
    // goes last.
    m_settings.reset();
    m_variables.reset();
    m_work.reset();
}

// A failing QVERIFY returns from this helper only: the test is marked as failed, but its remaining
// lines still run on a half-written course.
void TestMultipleClickersCheck::writeCourse(bool withSessions)
{
    using tallomir::test::writeAll;
    QVERIFY(writeAll(m_course + QStringLiteral("/roster.txt"),
                     "!\r\n! Lastname, Firstname, StudentID\r\n"
                     "Quillan, Ivo, IQuillan\r\nDoe, Jane, jdoe\r\nRoe, Rick, rroe\r\nPoe, Pam, ppoe\r\n"));
    // One case per student: iquillan has two remotes registered under different spellings of the
    // ID, jdoe two that only the older session uses, rroe a single one, ppoe three of which Week 2
    // uses two, and ghost two without being on the roster.
    const QList<QPair<QString, QString>> registrations = {
        {"0000000A", "iquillan"}, {"0000000B", "IQUILLAN"}, {"0000000C", "jdoe"}, {"0000000D", "jdoe"},
        {"0000000E", "rroe"},     {"00000011", "ppoe"},     {"00000012", "ppoe"}, {"00000013", "ppoe"},
        {"00000021", "ghost"},    {"00000022", "ghost"}};
    QStringList lines;
    for (const auto &r : registrations)
        lines.append(RemoteIDFileHandler::formatLine(r.first, r.second));
    QVERIFY(writeAll(m_course + QStringLiteral("/SessionData/RemoteID.csv"), (lines.join("\r\n") + "\r\n").toUtf8()));
    if (withSessions) {
        // Written first but named later than the other file, so the expected order, Week 2 first,
        // follows the file names and not the file times. It lists 00000013 before 00000012, while
        // the rows expect them sorted, and 0000000F is registered to nobody.
        QVERIFY(writeAll(m_course + QStringLiteral("/SessionData/L1703081000.xml"),
                         namedSession(QStringLiteral("Week 2"), {"0000000A", "0000000B", "0000000E", "0000000F",
                                                                 "00000013", "00000012", "00000021", "00000022"})));
        // The empty name makes the expected rows show this session as "Session 1".
        QVERIFY(writeAll(m_course + QStringLiteral("/SessionData/L1703011000.xml"),
                         namedSession(QString(), {"0000000A", "0000000B", "0000000C", "0000000D"})));
    }
    m_settings->setCurrentCoursePath(m_course);
    // 1 is the number for which LMSManagement::getFileName() gives roster.txt, the file written
    // above.
    m_settings->setCMS(1);
}

void TestMultipleClickersCheck::generalRosterLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("student") << "Quillan, Ivo, iquillan" << QStringList({"Quillan", "Ivo", "iquillan"});
    QTest::newRow("comment") << "! Lastname, Firstname" << QStringList();
    QTest::newRow("comment after a blank is a line") << " !x,y,z" << QStringList({"!x", "y", "z"});
    // Two commas part three texts, so three empty strings come back, whereas a line of blanks
    // gives no parts at all.
    QTest::newRow("empty parts kept") << ",," << QStringList({"", "", ""});
    QTest::newRow("extra columns") << "a,b,c,d" << QStringList({"a", "b", "c", "d"});
    // Fewer than three texts: no student line.
    QTest::newRow("missing columns") << "Solo, Han" << QStringList({"Solo", "Han"});
    QTest::newRow("blank line") << "   " << QStringList();
}

void TestMultipleClickersCheck::generalRosterLines()
{
    QFETCH(QString, line);
    QFETCH(QStringList, parts);
    RosterGeneral roster;
    QCOMPARE(roster.parseLine(line), parts);
}

void TestMultipleClickersCheck::rosterFileNamesAndStudentList()
{
    QCOMPARE(LMSManagement::getFileName(1), QStringLiteral("roster.txt"));
    QCOMPARE(LMSManagement::getFileName(7), QStringLiteral("sakaigradebook.csv"));
    QCOMPARE(LMSManagement::getFileName(0), QString());
    QCOMPARE(LMSManagement::getFileName(8), QString());

    writeCourse(false);
    // The list is static and shared by all callers; an update replaces it whole, as the second
    // call below shows by emptying it.
    LMSManagement::updateLoanClickerStudentList(m_course, 1);
    const QList<LMSEntry> students = LMSManagement::getLoanClickerStudentList();
    QCOMPARE(students.size(), 4);
    QCOMPARE(students.at(0).getLastName(), QStringLiteral("Quillan"));
    QCOMPARE(students.at(0).getFirstName(), QStringLiteral("Ivo"));
    QCOMPARE(students.at(0).getStudentID(), QStringLiteral("iquillan")); // lower-cased
    QCOMPARE(students.at(3).getStudentID(), QStringLiteral("ppoe"));

    // Another course without a roster file empties the list.
    LMSManagement::updateLoanClickerStudentList(m_work->filePath(QStringLiteral("Classes/None")), 1);
    QVERIFY(LMSManagement::getLoanClickerStudentList().isEmpty());
}

void TestMultipleClickersCheck::findsStudentsUsingSeveralRemotes_data()
{
    // Session files are read when initiator is not 0 or a poll was started: 0 with false reads
    // none, 0 with true only the newest session, 1 all of them.
    QTest::addColumn<uint>("initiator");
    QTest::addColumn<bool>("startPolling");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("toolbar without a poll") << 0u << false << false << QStringList();
    QTest::newRow("toolbar after a poll: newest session only")
        << 0u << true << true << QStringList({"iquillan|0000000A 0000000B|Week 2", "ppoe|00000012 00000013|Week 2"});
    // Rows are ordered by student first, and by session age within a student. rroe never appears,
    // as one remote is not several.
    QTest::newRow("gradebook: every session, newest first")
        << 1u << false << true
        << QStringList({"iquillan|0000000A 0000000B|Week 2", "iquillan|0000000A 0000000B|Session 1",
                        "jdoe|0000000C 0000000D|Session 1", "ppoe|00000012 00000013|Week 2"});
}

void TestMultipleClickersCheck::findsStudentsUsingSeveralRemotes()
{
    QFETCH(uint, initiator);
    QFETCH(bool, startPolling);
    QFETCH(bool, found);
    QFETCH(QStringList, rows);
    writeCourse(true);
    MultipleClickersCheck check(m_settings.get());
    // The property names must match the declared ones: setProperty() with an unknown name just
    // adds a dynamic property and leaves the check as it was.
    check.setProperty("showInitiator", initiator);
    check.setProperty("startPolling", startPolling);
    QCOMPARE(check.isMultipleClickersInSession(), found);
    QCOMPARE(rowsOf(check), rows);
    // Only roster students are looked at; the ghost registration never is.
    QCOMPARE(check.registeredRemotes().keys(), QStringList({"iquillan", "jdoe", "ppoe", "rroe"}));
    // The table is filled even when no session file is read, and it joins the registrations of
    // iquillan and IQUILLAN under one key.
    QCOMPARE(check.registeredRemotes().value("iquillan"), QStringList({"0000000A", "0000000B"}));

    // A second check starts afresh; clearing drops everything.
    QCOMPARE(check.isMultipleClickersInSession(), found);
    QCOMPARE(rowsOf(check), rows);
    check.clearData();
    QVERIFY(rowsOf(check).isEmpty());

    // Started without waiting: the same rows come with finished().
    QSignalSpy finished(&check, &MultipleClickersCheck::finished);
    const bool reads = initiator != 0 || startPolling;
    QCOMPARE(check.start(), reads);
    QCOMPARE(check.isChecking(), reads);
    if (reads) {
        // Neither the signal nor the rows may come from within start(); they arrive once this
        // thread turns its event loop, here inside wait().
        QVERIFY(finished.isEmpty());
        QVERIFY(rowsOf(check).isEmpty());
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.takeFirst().value(0).toBool(), found);
    }
    QVERIFY(!check.isChecking());
    QCOMPARE(rowsOf(check), rows);
    // The workers may still be winding down when finished() arrives, so their end is waited for
    // and not demanded at once.
    QTRY_VERIFY(!check.hasWorkers());
    // takeFirst() emptied the spy, so zero means one signal for a check that reads files and none
    // for one that does not.
    QCOMPARE(finished.count(), 0);
    check.clearData();
    QVERIFY(rowsOf(check).isEmpty());
    QVERIFY(check.registeredRemotes().isEmpty());
}

void TestMultipleClickersCheck::courseWithoutSessions()
{
    writeCourse(false);
    MultipleClickersCheck check(m_settings.get());
    check.setShowInitiator(1);
    // Several students have more than one remote registered, but registration alone makes no row:
    // the remotes must have been used in a session.
    QCOMPARE(check.isMultipleClickersInSession(), false);
    QVERIFY(rowsOf(check).isEmpty());
}

void TestMultipleClickersCheck::eventsRunWhileTheSessionsAreRead()
{
    // Waiting beside events, the calling thread handles its events while the
    // session files are read, and gets the rows once they are complete.
    writeCourse(true);
    MultipleClickersCheck check(m_settings.get());
    check.setShowInitiator(1);
    bool handled = false;
    // A queued call runs only when this thread turns its event loop, so it can be handled before
    // the checks below only if the blocking call lets events through.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { handled = true; }, Qt::QueuedConnection);
    QVERIFY(check.isMultipleClickersInSession(MultipleClickersCheck::Wait::BesideEvents));
    QVERIFY(handled);
    QCOMPARE(rowsOf(check), QStringList({"iquillan|0000000A 0000000B|Week 2", "iquillan|0000000A 0000000B|Session 1",
                                         "jdoe|0000000C 0000000D|Session 1", "ppoe|00000012 00000013|Week 2"}));
}

void TestMultipleClickersCheck::runningCheckStoppedAtQuit()
{
    // What the program's quit does: the threads are joined there and then,
    // and the stopped check gives nothing afterwards.
    writeCourse(true);
    MultipleClickersCheck check(m_settings.get());
    check.setShowInitiator(1);
    QSignalSpy finished(&check, &MultipleClickersCheck::finished);
    QVERIFY(check.start());
    check.stopWorkers();
    QVERIFY(!check.hasWorkers());
    QVERIFY(!check.isChecking());
    // Delivers whatever a worker had queued for this thread before it was stopped; finished() must
    // not be among it.
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 0);
    QVERIFY(rowsOf(check).isEmpty());
}

QTEST_GUILESS_MAIN(TestMultipleClickersCheck)
#include "tst_multipleclickerscheck.moc"
