/*
 * Checks how RemoteIDFileHandler reads and writes the file that ties remote IDs to student IDs,
 * using real files in a temporary folder. Reading tests write raw bytes, load them and compare the
 * handler's two maps: remote ID to student, and student to list of remote IDs. Writing tests call
 * append or delete and compare the file byte for byte; the maps change only with a later load.
 * Expected values are exact, so a change in quoting, line ends, letter case or line order shows up
 * here. The last test covers CardData, the record the handler keeps for a student.
 */
#include "model/remoteidfilehandler.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using StringMap = QMap<QString, QString>;
using ListMap = QMap<QString, QStringList>;

namespace {

// A throwaway course folder. The temporary directory is deleted with the object, so the Course
// must live as long as a handler works on its path.
struct Course
{
    // Appending creates a missing file but not a missing SessionData folder, so the folder has to
    // be there first. Although dir is declared last, it is already built when this body runs.
    Course() { QDir().mkpath(dir.path() + QStringLiteral("/SessionData")); }
    QString folder() const { return dir.path(); }
    QString file() const { return RemoteIDFileHandler::filePath(dir.path()); }
    void write(const QByteArray &bytes) const
    {
        QFile f(file());
        // A failed QVERIFY returns from this helper only; the calling test is marked as failed but
        // runs on. Without the Text flag the bytes reach the disk unchanged, so \r\n stays \r\n
        // and \n stays \n.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray read() const
    {
        QFile f(file());
        // A missing file and an empty one both give an empty array, so a test that must tell them
        // apart also asks QFile::exists.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

} // namespace

class TestRemoteIDFileHandler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=false")); }

    void reading_data();
    void reading();
    void loadingTwiceAddsNoRepeats();
    void lookups();
    void roundTripOfAwkwardStudentIds_data();
    void roundTripOfAwkwardStudentIds();
    void appendKeepsExistingBytes();
    void appendOnMissingFile();
    void deleteRewrites();
    void replaceMovesLineLast();
    void combinedOnMissingFileDoesNothing();
    void cardCopiesAndSignals();
};

void TestRemoteIDFileHandler::reading_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<StringMap>("registrations");
    QTest::addColumn<ListMap>("students");
    // Two rules at once: the \r\n line end does not become part of the student ID, and Smith1 is
    // stored as smith1.
    QTest::newRow("file form") << QByteArray("\"#0A0B0C0D\",\"Smith1\"\r\n") << StringMap{{"0A0B0C0D", "smith1"}}
                               << ListMap{{"smith1", {"0A0B0C0D"}}};
    QTest::newRow("no quotes, no #") << QByteArray("0A0B0C0D,s1\n") << StringMap{{"0A0B0C0D", "s1"}}
                                     << ListMap{{"s1", {"0A0B0C0D"}}};
    QTest::newRow("two #") << QByteArray("\"##0A0B0C0D\",\"s1\"\n") << StringMap{{"0A0B0C0D", "s1"}}
                           << ListMap{{"s1", {"0A0B0C0D"}}};
    // The quotes go but the blank in front of them stays, so the student ID here starts with a
    // space.
    QTest::newRow("space after comma kept")
        << QByteArray("\"#0A0B0C0D\", \"s1\"\n") << StringMap{{"0A0B0C0D", " s1"}} << ListMap{{" s1", {"0A0B0C0D"}}};
    QTest::newRow("quoted comma reads whole") << QByteArray("\"#0A0B0C0D\",\"Doe, J\"\n")
                                              << StringMap{{"0A0B0C0D", "doe, j"}} << ListMap{{"doe, j", {"0A0B0C0D"}}};
    QTest::newRow("one field and empty line") << QByteArray("\"#0A0B0C0D\"\n\n") << StringMap{} << ListMap{};
    // The remote map holds one student per ID, so the later line wins with s2, while the student
    // map still lists 0A under both s1 and s2.
    QTest::newRow("same ID, two students") << QByteArray("\"#0A\",\"s1\"\n\"#0A\",\"s2\"\n") << StringMap{{"0A", "s2"}}
                                           << ListMap{{"s1", {"0A"}}, {"s2", {"0A"}}};
    QTest::newRow("same line twice") << QByteArray("\"#0A\",\"s1\"\n\"#0A\",\"s1\"\n") << StringMap{{"0A", "s1"}}
                                     << ListMap{{"s1", {"0A"}}};
    QTest::newRow("lower-case ID kept") << QByteArray("\"#0a0b\",\"s1\"\n") << StringMap{{"0a0b", "s1"}}
                                        << ListMap{{"s1", {"0a0b"}}};
    // Unless the mark is skipped, the first ID would carry it in front and not be found as 0A.
    QTest::newRow("byte-order mark, last line without end")
        << QByteArray("\xEF\xBB\xBF\"#0A\",\"s1\"\n\"#0B\",\"s1\"") << StringMap{{"0A", "s1"}, {"0B", "s1"}}
        << ListMap{{"s1", {"0A", "0B"}}};
}

void TestRemoteIDFileHandler::reading()
{
    QFETCH(QByteArray, file);
    // The aliases are needed: the comma in QMap<QString, QString> would split the macro's
    // arguments.
    QFETCH(StringMap, registrations);
    QFETCH(ListMap, students);
    Course c;
    c.write(file);
    RemoteIDFileHandler h;
    h.loadRegisteredStudents(c.folder());
    QCOMPARE(h.m_remoteIDToStudentMap, registrations);
    QCOMPARE(h.m_studentRemoteIDsMap, students);
}

void TestRemoteIDFileHandler::loadingTwiceAddsNoRepeats()
{
    Course c;
    c.write("\"#0A\",\"s1\"\n\"#0B\",\"s1\"\n");
    RemoteIDFileHandler h;
    h.loadRegisteredStudents(c.folder());
    h.loadRegisteredStudents(c.folder());
    // Loading merges into the maps without clearing them, so without a check for repeats s1 would
    // hold 0A, 0B, 0A, 0B. The extra parentheses keep the comma inside the braces from splitting
    // the macro's arguments.
    QCOMPARE(h.m_studentRemoteIDsMap.value(QStringLiteral("s1")), (QStringList{"0A", "0B"}));
    QCOMPARE(h.m_remoteIDToStudentMap.size(), 2);
    h.loadRegisteredStudents(c.folder() + QStringLiteral("/missing")); // adds nothing, no failure
    QCOMPARE(h.m_remoteIDToStudentMap.size(), 2);
}

void TestRemoteIDFileHandler::lookups()
{
    Course c;
    c.write("\"#0A0B0C0D\",\"Smith1\"\n\"#0a0b\",\"s2\"\n");
    RemoteIDFileHandler h;
    h.loadRegisteredStudents(c.folder());
    CardData card(QStringLiteral("Ann"), QStringLiteral("Smith"), QStringLiteral("SMITH1"), nullptr);
    card.setCode(QStringLiteral("ABC"));
    QCOMPARE(h.insertStudent(card), QStringLiteral("ABC"));

    QStringList ids{QStringLiteral("old")};
    // The loaded key is smith1 and this lookup is case-sensitive, so Smith1 fails and leaves the
    // caller's list alone. A hit replaces the list: "old" is gone afterwards.
    QVERIFY(!h.getRemoteIDs(QStringLiteral("Smith1"), ids));
    QCOMPARE(ids, QStringList{QStringLiteral("old")});
    QVERIFY(h.getRemoteIDs(QStringLiteral("smith1"), ids));
    QCOMPARE(ids, QStringList{QStringLiteral("0A0B0C0D")});
    QVERIFY(!h.isRemoteIDRegistered(QStringLiteral("0A0B")));

    // Starts as true, so the call for an unknown ID has to set it to false to pass.
    bool same = true;
    CardData found;
    QVERIFY(!h.findStudentByRemoteID(QStringLiteral("FFFFFFFF"), QStringLiteral("smith1"), same, found));
    QVERIFY(!same);
    // The card was inserted with the ID SMITH1 and is found through smith1, so letter case does
    // not keep a card apart from its file entry.
    QVERIFY(h.findStudentByRemoteID(QStringLiteral("0A0B0C0D"), QStringLiteral("smith1"), same, found));
    QVERIFY(same);
    QCOMPARE(found.getLastName(), QStringLiteral("Smith"));
    // 0a0b belongs to s2: the ID is known, so the result is true, but it is not smith1's, so same
    // turns false.
    QVERIFY(h.findStudentByRemoteID(QStringLiteral("0a0b"), QStringLiteral("smith1"), same, found));
    QVERIFY(!same);
    QCOMPARE(found.getLastName(), QStringLiteral("Smith")); // no card for s2: left as it was

    // Clearing the registrations keeps the roster cards; clear() drops the cards too.
    h.clearRegistrations();
    QVERIFY(h.m_remoteIDToStudentMap.isEmpty());
    QCOMPARE(h.m_rosterCardMap.size(), 1);
    h.clear();
    QVERIFY(h.m_rosterCardMap.isEmpty());
}

void TestRemoteIDFileHandler::roundTripOfAwkwardStudentIds_data()
{
    QTest::addColumn<QString>("student");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("plain") << "s1" << QByteArray("\"#0A0B0C0D\",\"s1\"\n") << "s1";
    QTest::newRow("comma") << "doe, j" << QByteArray("\"#0A0B0C0D\",\"doe, j\"\n") << "doe, j";
    // A quote inside a field is doubled on writing and made single again on reading.
    QTest::newRow("quote") << "o\"neil" << QByteArray("\"#0A0B0C0D\",\"o\"\"neil\"\n") << "o\"neil";
    // \r and \n each turn into one blank, which gives two here. Kept raw, they would break the
    // record over two lines.
    QTest::newRow("line feed") << "a\r\nb" << QByteArray("\"#0A0B0C0D\",\"a  b\"\n") << "a  b";
}

void TestRemoteIDFileHandler::roundTripOfAwkwardStudentIds()
{
    QFETCH(QString, student);
    QFETCH(QByteArray, line);
    QFETCH(QString, readBack);
    Course c;
    RemoteIDFileHandler h;
    QVERIFY(h.appendRemoteID(c.folder(), QStringLiteral("0A0B0C0D"), student));
    QCOMPARE(c.read(), line);
    h.loadRegisteredStudents(c.folder());
    QCOMPARE(h.m_remoteIDToStudentMap.value(QStringLiteral("0A0B0C0D")), readBack);
}

void TestRemoteIDFileHandler::appendKeepsExistingBytes()
{
    Course c;
    // The last line has no line end, so the append must add one first, or the 0C record would run
    // on behind s2. The \r\n above it must survive.
    c.write("\"#0A\",\"s1\"\r\n\"#0B\",\"s2\"");
    RemoteIDFileHandler h;
    QVERIFY(h.appendRemoteID(c.folder(), QStringLiteral("0C"), QStringLiteral("s3")));
    // Inserted as 0E, 0D but written as 0D, 0E, because QMap iterates in key order.
    QMap<QString, QString> pairs{{QStringLiteral("0E"), QStringLiteral("s5")},
                                 {QStringLiteral("0D"), QStringLiteral("s4")}};
    QVERIFY(h.appendRemoteID(c.folder(), pairs));
    QCOMPARE(c.read(),
             QByteArray("\"#0A\",\"s1\"\r\n\"#0B\",\"s2\"\n\"#0C\",\"s3\"\n\"#0D\",\"s4\"\n\"#0E\",\"s5\"\n"));
    QVERIFY(h.m_remoteIDToStudentMap.isEmpty()); // writing never changes the maps
}

void TestRemoteIDFileHandler::appendOnMissingFile()
{
    Course c;
    RemoteIDFileHandler h;
    // Appending nothing still creates the file and counts as success.
    QVERIFY(h.appendRemoteID(c.folder(), QMap<QString, QString>{}));
    QVERIFY(QFile::exists(c.file()));
    QCOMPARE(c.read(), QByteArray());
    QTemporaryDir noSessionData;
    QVERIFY(!h.appendRemoteID(noSessionData.path(), QStringLiteral("0A"), QStringLiteral("s1")));
    QVERIFY(!QFile::exists(RemoteIDFileHandler::filePath(noSessionData.path())));
}

void TestRemoteIDFileHandler::deleteRewrites()
{
    Course c;
    // Deleting 0A drops the s1 and s3 lines whatever student is passed. The rewrite also loses the
    // empty line and the second 0B line. 0a stays because the match is case-sensitive, and the
    // unquoted 0A,s5 line stays as well.
    c.write("\"#0A\",\"s1\"\n\n\"#0B\",\"s2\"\n\"#0A\",\"s3\"\n\"#0B\",\"s2\"\n\"#0a\",\"s4\"\n0A,s5\n");
    RemoteIDFileHandler h;
    QVERIFY(h.deleteExistingRemoteID(c.folder(), QStringLiteral("0A"), QStringLiteral("ignored")));
    QCOMPARE(c.read(), QByteArray("\"#0B\",\"s2\"\n\"#0a\",\"s4\"\n0A,s5\n"));
    QTemporaryDir empty;
    QVERIFY(!h.deleteExistingRemoteID(empty.path(), QStringLiteral("0A"), QString()));
}

void TestRemoteIDFileHandler::replaceMovesLineLast()
{
    Course c;
    c.write("\"#0A\",\"s1\"\n\"#0B\",\"s2\"\n\"#0C\",\"s3\"\n");
    RemoteIDFileHandler h;
    QVERIFY(h.deleteExistingRemoteID(c.folder(), QStringLiteral("0B"), QStringLiteral("s2")));
    QVERIFY(h.appendRemoteID(c.folder(), QStringLiteral("0B"), QStringLiteral("s9")));
    QCOMPARE(c.read(), QByteArray("\"#0A\",\"s1\"\n\"#0C\",\"s3\"\n\"#0B\",\"s9\"\n"));
    // The combined call gives the same result as delete followed by append: 0A leaves the top and
    // comes back as the last line.
    QVERIFY(h.deleteExistingRemoteIDAndAppendNewRemoteID(c.folder(), QStringLiteral("0A"), QStringLiteral("s7")));
    QCOMPARE(c.read(), QByteArray("\"#0C\",\"s3\"\n\"#0B\",\"s9\"\n\"#0A\",\"s7\"\n"));
}

void TestRemoteIDFileHandler::combinedOnMissingFileDoesNothing()
{
    Course c;
    RemoteIDFileHandler h;
    // Unlike a plain append, the combined call needs an existing file: it fails and creates none.
    QVERIFY(!h.deleteExistingRemoteIDAndAppendNewRemoteID(c.folder(), QStringLiteral("0A"), QStringLiteral("s1")));
    QVERIFY(!QFile::exists(c.file()));
}

void TestRemoteIDFileHandler::cardCopiesAndSignals()
{
    // Declared before the card so that it is destroyed after it; the other way round, the parent
    // would try to delete an object on the stack.
    QObject parent;
    CardData card(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("s1"), &parent);
    QVERIFY(card.getCode().isEmpty());
    QVERIFY(!card.getRegisteredStatus());
    card.setCode(QStringLiteral("ABAC"));
    QSignalSpy spy(&card, &CardData::statusChangedSignal);
    // The signal is sent on each call, even when the value stays true, so listeners must cope with
    // repeats.
    card.setRegisteredStatus(true);
    card.setRegisteredStatus(true);
    QCOMPARE(spy.count(), 2);
    const CardData copy(card);
    QVERIFY(!copy.parent());
    QCOMPARE(copy.getCode(), QStringLiteral("ABAC"));
    QVERIFY(copy.getRegisteredStatus());
    CardData assigned;
    // Assignment copies the card's own data but not what belongs to QObject, so the name survives.
    // The copy above likewise has no parent.
    assigned.setObjectName(QStringLiteral("kept"));
    assigned = card;
    QCOMPARE(assigned.objectName(), QStringLiteral("kept"));
    QCOMPARE(assigned.getStudentId(), QStringLiteral("s1"));
    QCOMPARE(card.property("registeredStatus").toBool(), true);
}

// Runs with a QCoreApplication, so no display is needed. The .moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestRemoteIDFileHandler)
#include "tst_remoteidfilehandler.moc"
