/*
 * Loads whole course folders through clsLectures and compares its lists, sums and edits with
 * values worked out by hand. Most tests write session files with sessionXml, construct a list on
 * the course folder, call loadSessions and then query it; the editing tests read the files back as
 * well, because an edit has to reach both the session in memory and its file. StopAtProgress
 * stands in for the loading window, to cancel a load or to record its progress. Sessions are
 * listed newest first, so index 0 is the latest file.
 */
#include "sessionfixtures.h"

#include "sessionfiles/clslectures.h"
#include "sessionfiles/igradebookloading.h"

#include <QAtomicInt>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QMutex>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using sessionfixture::sessionXml;
using sessionfixture::Vote;

namespace {

// Stops the load once the list reports the given progress; records what it saw.
class StopAtProgress : public IGradebookLoading
{
public:
    // A stopAt of 0 or less never stops the load, which turns the class into a plain recorder.
    StopAtProgress(const clsLectures *list, int stopAt) : m_list(list), m_stopAt(stopAt) {}
    bool keepLoading() const override
    {
        const int progress = m_list->getLoadProgress();
        // In loadsOnWorkerThread the load runs on a thread other than the test's, so the list of
        // seen values is locked. It is mutable because keepLoading is const.
        QMutexLocker locker(&m_lock);
        m_seen.append(progress);
        return m_stopAt <= 0 || progress < m_stopAt;
    }
    QList<int> seen() const
    {
        QMutexLocker locker(&m_lock);
        return m_seen;
    }

private:
    // Not owned; the list has to outlive this object.
    const clsLectures *m_list;
    int m_stopAt;
    mutable QMutex m_lock;
    mutable QList<int> m_seen;
};

bool writeFile(const QString &path, const QByteArray &bytes)
{
    // Creates the missing folders, so a test can name a file in SessionData without making the
    // folder first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// One text for each session, such as "Session 3=L1703081000.xml", ties the number shown to the
// file behind it.
QStringList sessionNames(const clsLectures &list)
{
    QStringList names;
    for (const clsSession *s : list.getSessions())
        names.append(s->sessionName() + QLatin1Char('=') + QFileInfo(s->getFilePath()).fileName());
    return names;
}

// Attribute values of every element of a tag in a file, in document order.
QStringList valuesIn(const QString &path, const QString &tag, const QString &attribute)
{
    QFile f(path);
    QDomDocument document;
    if (!f.open(QIODevice::ReadOnly) || !document.setContent(&f))
        return {QStringLiteral("unreadable")};
    // A file that can't be opened or parsed gives the single value "unreadable" instead, so it
    // can't pass for a file without matching elements.
    QStringList values;
    const QDomNodeList nodes = document.elementsByTagName(tag);
    for (int i = 0; i < nodes.size(); ++i)
        values.append(nodes.at(i).toElement().attribute(attribute));
    return values;
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    // A missing file and an empty one both give an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Named after the answer and the points it earns: A is the correct answer and scores 4, B scores
// 0.
const Vote a4{QStringLiteral("#0000000A"), QStringLiteral("A"), QString()};
const Vote b0{QStringLiteral("#0000000B"), QStringLiteral("B"), QString()};

} // namespace

class TestClsLectures : public QObject
{
    Q_OBJECT

private slots:
    void listsNewestFirstAndSkipsDeleted_data();
    void listsNewestFirstAndSkipsDeleted();
    void missingAndEmptyFolders();
    void sumsAveragesAndPercentages();
    void sumsMatchIdsExactly_data();
    void sumsMatchIdsExactly();
    void mergedLoansPreferTheOldest();
    void filesReadAtOnceMergeInListOrder();
    void cancelStopsWithEmptyList();
    void loadsOnWorkerThread();
    void deleteSessionRenamesFile();
    void deleteSessionFailures();
    void courseWideEdits();
    void courseWideEditsStopAtFirstFailure();
    void questionForwarders();
};

void TestClsLectures::listsNewestFirstAndSkipsDeleted_data()
{
    // The mark of a deleted session is an x before the file name, in either case.
    QTest::addColumn<QString>("deletedName");
    QTest::newRow("x prefix") << "xL1703051000.xml";
    QTest::newRow("X prefix") << "XL1703051000.xml";
}

void TestClsLectures::listsNewestFirstAndSkipsDeleted()
{
    QFETCH(QString, deletedName);
    QTemporaryDir dir;
    const QString data = dir.path() + QStringLiteral("/SessionData/");
    const QByteArray one = sessionXml(1, {{a4}});
    QVERIFY(writeFile(data + QStringLiteral("L1703011000.xml"), one));
    QVERIFY(writeFile(data + QStringLiteral("L1703081000.xml"), one));
    QVERIFY(writeFile(data + deletedName, one));
    QVERIFY(writeFile(data + QStringLiteral("notes.txt"), "x"));
    QVERIFY(QDir().mkpath(data + QStringLiteral("L1703091000.xml"))); // a folder, not a session

    clsLectures list(dir.path());
    QCOMPARE(list.getSessionFolder(), dir.path() + QStringLiteral("/SessionData/"));
    // The deleted file, the text file and the folder are left out, although the folder's name ends
    // in .xml.
    QCOMPARE(list.getSessionFileCount(), 2);
    QCOMPARE(list.isLoaded(), false);
    QVERIFY(list.loadSessions());
    QVERIFY(list.isLoaded());
    // Numbers count down from 3, the two listed files plus the deleted one, so the oldest listed
    // session is number 2 and not 1.
    QCOMPARE(sessionNames(list), QStringList({"Session 3=L1703081000.xml", "Session 2=L1703011000.xml"}));
    QCOMPARE(list.getLoadProgress(), 2);
    // Both files hold the same voter, who is listed once.
    QCOMPARE(list.getClickerIds(), QStringList({"#0000000A"}));

    // A second load starts afresh.
    QVERIFY(list.loadSessions());
    QCOMPARE(list.getSessionCount(), 2);
    QCOMPARE(list.getClickerIds().size(), 1);
    QCOMPARE(list.getSessionFileCount(), 2);
    // Progress and the loaded flag are read here after getSessionFileCount has been called again.
    // Both are back at their starting values, while the sessions and ids just loaded stay in the
    // list.
    QCOMPARE(list.getLoadProgress(), 0);
    QCOMPARE(list.isLoaded(), false);
}

void TestClsLectures::missingAndEmptyFolders()
{
    QTemporaryDir dir;
    clsLectures missing(dir.path() + QStringLiteral("/nope"));
    QCOMPARE(missing.getSessionFileCount(), 0);
    QCOMPARE(missing.loadSessions(), false);
    // A load that fails still counts as finished; otherwise a thread in waitUntilLoaded would hang
    // on a missing folder.
    QVERIFY(missing.isLoaded());
    missing.waitUntilLoaded(); // returns at once

    QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/SessionData")));
    clsLectures empty(dir.path());
    // An existing folder without sessions is a success, unlike the missing folder above.
    QVERIFY(empty.loadSessions());
    QCOMPARE(empty.getSessionCount(), 0);
    QCOMPARE(empty.getTotalPointsPossible(), 0.0);
    // With no students and no possible points there is nothing to divide by, and every average has
    // to come out as 0 and not as NaN.
    QCOMPARE(empty.getAverageTotalPoints(), 0.0);
    QCOMPARE(empty.getAveragePerfPercentage(), 0.0);
    QCOMPARE(empty.getAveragePartPercentage(), 0.0);
    QCOMPARE(empty.getAverageTotalPercentage(), 0.0);
    const clsLectures::Averages none = empty.getAverages();
    QCOMPARE(none.totalPoints, 0.0);
    QCOMPARE(none.perfPercentage, 0.0);
    QCOMPARE(none.partPercentage, 0.0);
    QCOMPARE(none.totalPercentage, 0.0);
    QCOMPARE(empty.getStudentTotalPercentage(QStringLiteral("#0000000A")), 0.0);
    // Index 0 is already outside an empty list; the answer is an empty result.
    QCOMPARE(empty.getCorrectAnswers(0, 1), QStringList());
    QVERIFY(empty.getAnswerStatistics(0, 1).isEmpty());
}

void TestClsLectures::sumsAveragesAndPercentages()
{
    QTemporaryDir dir;
    const QString data = dir.path() + QStringLiteral("/SessionData/");
    // Older: A right (4), B wrong (0). Newer: two questions, A right on both (8).
    QVERIFY(writeFile(data + QStringLiteral("L1703011000.xml"), sessionXml(2, {{a4, b0}})));
    QVERIFY(writeFile(data + QStringLiteral("L1703081000.xml"), sessionXml(2, {{a4}, {a4}})));
    clsLectures list(dir.path());
    QVERIFY(list.loadSessions());

    // One question in the older file and two in the newer one, at 4 points each, make 12;
    // participation adds 2 for each session.
    QCOMPARE(list.getPerformancePointsPossible(), 12.0);
    QCOMPARE(list.getParticipationPointsPossible(), 4.0);
    QCOMPARE(list.getTotalPointsPossible(), 16.0);
    QCOMPARE(list.getClickerIds(), QStringList({"#0000000A", "#0000000B"}));
    QCOMPARE(list.sumPerfPoints(QStringLiteral("#0000000A")), 12.0);
    QCOMPARE(list.sumPerfPoints(QStringLiteral("#0000000B")), 0.0);
    // B voted in the older session only and so earns participation once.
    QCOMPARE(list.sumPartPoints(QStringLiteral("#0000000B")), 2.0);
    QCOMPARE(list.sumTotalScore(QStringLiteral("#0000000A")), 16.0);
    // Two students with totals 12 and 0: the average counts both.
    QCOMPARE(list.getAveragePerfPoints(), 6.0);
    // A has 4 participation points and B has 2, so the average is 3.
    QCOMPARE(list.getAveragePartPoints(), 3.0);
    QCOMPARE(list.getAverageTotalPoints(), 9.0);
    // Percentages set the average against the points possible: 6 of 12 is 50, 3 of 4 is 75 and 9
    // of 16 is 56.25.
    QCOMPARE(list.getAveragePerfPercentage(), 50.0);
    QCOMPARE(list.getAveragePartPercentage(), 75.0);
    QCOMPARE(list.getAverageTotalPercentage(), 56.25);
    // The one-pass averages give the same six values.
    const clsLectures::Averages averages = list.getAverages();
    QCOMPARE(averages.perfPoints, 6.0);
    QCOMPARE(averages.partPoints, 3.0);
    QCOMPARE(averages.totalPoints, 9.0);
    QCOMPARE(averages.perfPercentage, 50.0);
    QCOMPARE(averages.partPercentage, 75.0);
    QCOMPARE(averages.totalPercentage, 56.25);
    QCOMPARE(list.getStudentTotalPercentage(QStringLiteral("#0000000A")), 100.0);
    // B has 2 points of 16.
    QCOMPARE(list.getStudentTotalPercentage(QStringLiteral("#0000000B")), 12.5);
    // An id that never voted gives 0 and no error.
    QCOMPARE(list.getStudentTotalPercentage(QStringLiteral("#00000099")), 0.0);

    QVERIFY(list.isClickerInAnySession(QStringLiteral("#0000000B")));
    QVERIFY(!list.isClickerInAnySession(QStringLiteral("#00000099")));
    // Sessions are indexed from 0, newest first, but questions are numbered from 1.
    QCOMPARE(list.getCorrectAnswers(0, 1), QStringList({"A"}));
}

void TestClsLectures::sumsMatchIdsExactly_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<double>("perf");
    QTest::newRow("exact") << "#0000000A" << 8.0;
    // Sums compare ids as they stand, without trimming or changing case, so a near match finds
    // nothing.
    QTest::newRow("leading blank") << " #0000000A" << 0.0;
    QTest::newRow("lower case") << "#0000000a" << 0.0;
    // An id that is blank once trimmed is no filter at all: the three right answers in the two
    // files give 3 * 4 = 12.
    QTest::newRow("blanks only mean everyone") << "   " << 12.0;
    QTest::newRow("empty means everyone") << "" << 12.0;
}

void TestClsLectures::sumsMatchIdsExactly()
{
    QFETCH(QString, id);
    QFETCH(double, perf);
    QTemporaryDir dir;
    const QString data = dir.path() + QStringLiteral("/SessionData/");
    const Vote c4{QStringLiteral("#0000000C"), QStringLiteral("A"), QString()};
    // No participation points here, so only the question scores count.
    QVERIFY(writeFile(data + QStringLiteral("L1703011000.xml"), sessionXml(0, {{a4, c4}})));
    QVERIFY(writeFile(data + QStringLiteral("L1703021000.xml"), sessionXml(0, {{a4}})));
    clsLectures list(dir.path());
    QVERIFY(list.loadSessions());
    QCOMPARE(list.sumPerfPoints(id), perf);
}

void TestClsLectures::mergedLoansPreferTheOldest()
{
    QTemporaryDir dir;
    const QString data = dir.path() + QStringLiteral("/SessionData/");
    const Vote toAnna{QStringLiteral("#0000000C"), QStringLiteral("A"), QStringLiteral("anna")};
    const Vote toBen{QStringLiteral("#0000000C"), QStringLiteral("A"), QStringLiteral("ben")};
    QVERIFY(writeFile(data + QStringLiteral("L1703081000.xml"), sessionXml(1, {{toAnna, a4}})));
    QVERIFY(writeFile(data + QStringLiteral("L1703011000.xml"), sessionXml(1, {{toBen}})));
    clsLectures list(dir.path());
    QVERIFY(list.loadSessions());
    // The same remote is lent to anna in the newer file and to ben in the older one. The older
    // file comes later in the list, and its loan is the one that stays.
    QCOMPARE(list.getLoanedClickers().value(QStringLiteral("#0000000C")), QStringLiteral("ben"));
    QCOMPARE(list.getLoanedClickers().size(), 1);
    // A loaned remote has no votes of its own.
    QVERIFY(!list.isClickerInAnySession(QStringLiteral("#0000000C")));
    QVERIFY(list.isClickerInAnySession(QStringLiteral("#0000000A")));
}

void TestClsLectures::filesReadAtOnceMergeInListOrder()
{
    // The newest file, first in the list, is by far the largest: the older
    // ones are read before it, yet names, numbers, voters and loans follow
    // the list.
    QTemporaryDir dir;
    const QString data = dir.path() + QStringLiteral("/SessionData/");
    QVector<Vote> many;
    // Ids start at #00100000, which keeps them clear of the short ids used by the other voters.
    for (int i = 0; i < 20000; ++i)
        many.append({QStringLiteral("#%1").arg(0x100000 + i, 8, 16, QLatin1Char('0')).toUpper(), QStringLiteral("A"),
                     QString()});
    many.append({QStringLiteral("#0000000C"), QStringLiteral("A"), QStringLiteral("anna")});
    const Vote toBen{QStringLiteral("#0000000C"), QStringLiteral("A"), QStringLiteral("ben")};
    QVERIFY(writeFile(data + QStringLiteral("L1703091000.xml"), sessionXml(1, {many})));
    // The name is joined from two pieces because arg would read "%11000" as the marker %11
    // followed by 000.
    for (int day = 1; day <= 6; ++day)
        QVERIFY(writeFile(data + QStringLiteral("L17030%1").arg(day) + QStringLiteral("1000.xml"),
                          sessionXml(1, {{{QStringLiteral("#0000000%1").arg(day), QStringLiteral("B"), QString()},
                                          day == 1 ? toBen : a4}})));
    clsLectures list(dir.path());
    QVERIFY(list.loadSessions());
    QCOMPARE(sessionNames(list),
             QStringList({"Session 7=L1703091000.xml", "Session 6=L1703061000.xml", "Session 5=L1703051000.xml",
                          "Session 4=L1703041000.xml", "Session 3=L1703031000.xml", "Session 2=L1703021000.xml",
                          "Session 1=L1703011000.xml"}));
    // Rebuilds the expected order from the sessions themselves: walk them as listed, take each
    // score table in its own order, and keep an id where it first turns up. Merging files in the
    // order they finish reading would give another sequence.
    QStringList firstSeen;
    QSet<QString> seen;
    for (const clsSession *session : list.getSessions()) {
        const clsSession::ScoreTable &scores = session->studentScores();
        for (auto it = scores.constBegin(); it != scores.constEnd(); ++it) {
            if (!seen.contains(it.key()))
                firstSeen.append(it.key());
            seen.insert(it.key());
        }
    }
    // The votes hold 20008 different ids: 20000 generated ones, the lent #0000000C, one for each
    // of the six days, and #0000000A.
    QCOMPARE(firstSeen.size(), 20000 + 1 + 6 + 1);
    QCOMPARE(list.getClickerIds(), firstSeen);
    // The newest file lends this remote to anna and the oldest to ben, so the oldest must win even
    // when the newest is the last to be read.
    QCOMPARE(list.getLoanedClickers().value(QStringLiteral("#0000000C")), QStringLiteral("ben"));
}

void TestClsLectures::cancelStopsWithEmptyList()
{
    QTemporaryDir dir;
    const QString data = dir.path() + QStringLiteral("/SessionData/");
    for (int day = 1; day <= 5; ++day)
        QVERIFY(writeFile(data + QStringLiteral("L17030%11000.xml").arg(day), sessionXml(1, {{a4, b0}})));
    clsLectures list(dir.path());
    // Refuses to go on as soon as three files are reported.
    StopAtProgress stopper(&list, 3);
    QCOMPARE(list.loadSessions(&stopper), false);
    // A cancelled load is finished too, so waiting threads are let go, but none of the sessions
    // already read are kept.
    QVERIFY(list.isLoaded());
    QCOMPARE(list.getSessionCount(), 0);
    QVERIFY(list.getClickerIds().isEmpty());
    QVERIFY(list.getLoanedClickers().isEmpty());
    QCOMPARE(list.getTotalPointsPossible(), 0.0);
    // Progress stays where the load was stopped, and the last question put to the window was at
    // that same value.
    QCOMPARE(list.getLoadProgress(), 3);
    QCOMPARE(stopper.seen().last(), 3);

    // A window that keeps loading sees every file in turn.
    StopAtProgress keep(&list, 0);
    QVERIFY(list.loadSessions(&keep));
    QCOMPARE(list.getSessionCount(), 5);
    const QList<int> seen = keep.seen();
    // The window is first asked once a file has been counted, so it never sees 0.
    QCOMPARE(seen.first(), 1);
    QCOMPARE(seen.last(), 5);
    // Values may repeat but must not go back, even though files can be read at the same time.
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
}

void TestClsLectures::loadsOnWorkerThread()
{
    QTemporaryDir dir;
    const QString data = dir.path() + QStringLiteral("/SessionData/");
    for (int day = 1; day <= 4; ++day)
        QVERIFY(writeFile(data + QStringLiteral("L17030%11000.xml").arg(day), sessionXml(1, {{a4}})));
    // Repeated because the order in which the two threads run differs from round to round; one
    // pass could miss a bad one.
    for (int round = 0; round < 20; ++round) {
        clsLectures list(dir.path());
        // Called before the worker starts, so the count doesn't run alongside the load.
        QCOMPARE(list.getSessionFileCount(), 4);
        StopAtProgress keep(&list, 0);
        bool result = false;
        QThread *worker = QThread::create([&] { result = list.loadSessions(&keep); });
        worker->start();
        // Returns when the list is loaded, which may be before the worker's function has ended.
        list.waitUntilLoaded();
        QVERIFY(list.isLoaded());
        // result is written by the worker and is read only after this wait; the thread object must
        // also have finished before it is deleted.
        QVERIFY(worker->wait(30000));
        delete worker;
        QVERIFY(result);
        QCOMPARE(list.getSessionCount(), 4);
        QCOMPARE(list.getLoadProgress(), 4);
        // Sessions live on with the list after the loading thread has gone.
        QCOMPARE(list.getSessions().first()->thread(), list.thread());
    }
}

void TestClsLectures::deleteSessionRenamesFile()
{
    QTemporaryDir dir;
    const QString data = dir.path() + QStringLiteral("/SessionData/");
    QVERIFY(writeFile(data + QStringLiteral("L1703011000.xml"), sessionXml(1, {{a4}})));
    QVERIFY(writeFile(data + QStringLiteral("L1703081000.xml"), sessionXml(1, {{a4}})));
    QVERIFY(writeFile(data + QStringLiteral("L1703151000.xml"), sessionXml(1, {{a4}})));
    clsLectures list(dir.path());
    QVERIFY(list.loadSessions());
    clsSession *removed = nullptr;
    // With the second argument given, the session taken out of the list is handed over and the
    // caller has to delete it.
    QVERIFY(list.deleteSession(0, &removed));
    QVERIFY(removed);
    QCOMPARE(QFileInfo(removed->getFilePath()).fileName(), QStringLiteral("L1703151000.xml"));
    delete removed;
    QVERIFY(!QFile::exists(data + QStringLiteral("L1703151000.xml")));
    QVERIFY(QFile::exists(data + QStringLiteral("xL1703151000.xml")));
    // The remaining sessions keep the numbers they were loaded with.
    QCOMPARE(sessionNames(list), QStringList({"Session 2=L1703081000.xml", "Session 1=L1703011000.xml"}));

    // The deleted file still counts towards the numbers.
    clsLectures again(dir.path());
    QVERIFY(again.loadSessions());
    QCOMPARE(sessionNames(again), QStringList({"Session 3=L1703081000.xml", "Session 2=L1703011000.xml"}));
}

void TestClsLectures::deleteSessionFailures()
{
    QTemporaryDir dir;
    const QString data = dir.path() + QStringLiteral("/SessionData/");
    QVERIFY(writeFile(data + QStringLiteral("L1703011000.xml"), sessionXml(1, {{a4}})));
    QVERIFY(writeFile(data + QStringLiteral("L1703081000.xml"), sessionXml(1, {{a4}})));
    clsLectures list(dir.path());
    QVERIFY(list.loadSessions());

    // Outside the list: nothing renamed, nothing removed.
    QVERIFY(!list.deleteSession(2));
    QVERIFY(!list.deleteSession(-1));
    QCOMPARE(list.getSessionCount(), 2);
    QCOMPARE(QDir(data).entryList({"xL*.xml"}, QDir::Files).size(), 0);

    // The rename fails (the file has gone): the session stays in the list.
    QVERIFY(QFile::remove(data + QStringLiteral("L1703081000.xml")));
    // The file is renamed before the list is changed, so a failed rename leaves both sessions in
    // place.
    QVERIFY(!list.deleteSession(0));
    QCOMPARE(list.getSessionCount(), 2);
    QCOMPARE(QFileInfo(list.getSessions().first()->getFilePath()).fileName(), QStringLiteral("L1703081000.xml"));
}

void TestClsLectures::courseWideEdits()
{
    QTemporaryDir dir;
    const QString data = dir.path() + QStringLiteral("/SessionData/");
    const QString newer = data + QStringLiteral("L1703081000.xml");
    const QString older = data + QStringLiteral("L1703011000.xml");
    // The three spellings "Ann", " ann " and "ANN" stand for the same student and must all be
    // found by one edit.
    const Vote loanedA{a4.id, a4.answer, QStringLiteral("Ann")};
    QVERIFY(writeFile(newer, sessionXml(1, {{loanedA, b0}})));
    QVERIFY(writeFile(older, sessionXml(1, {{{a4.id, a4.answer, QStringLiteral(" ann ")}},
                                            {{a4.id, a4.answer, QStringLiteral("ANN")}, b0}})));
    clsLectures list(dir.path());
    QVERIFY(list.loadSessions());
    // The oldest file wins, and within it the loan from the later question.
    QCOMPARE(list.getLoanedClickers().value(a4.id), QStringLiteral("ANN"));

    // Names are matched without regard to case or outer blanks. All the votes stay; only their
    // loan attribute is emptied.
    QVERIFY(list.clearLoanedTo(QStringLiteral("ann")));
    QCOMPARE(valuesIn(newer, QStringLiteral("v"), QStringLiteral("lto")), QStringList({"", ""}));
    QCOMPARE(valuesIn(older, QStringLiteral("v"), QStringLiteral("lto")), QStringList({"", "", ""}));
    for (clsSession *s : list.getSessions())
        QVERIFY(s->getLoanedClickers().isEmpty());

    // The short form "a" finds #0000000A. Edits bring the id to its full form first, unlike the
    // sums, which compare it exactly.
    QVERIFY(list.removeClickerVotes(QStringLiteral("a")));
    QCOMPARE(valuesIn(newer, QStringLiteral("v"), QStringLiteral("id")), QStringList({b0.id}));
    QCOMPARE(valuesIn(older, QStringLiteral("v"), QStringLiteral("id")), QStringList({b0.id}));
    // The sessions follow their files; the list's own tables stay as loaded.
    for (clsSession *s : list.getSessions()) {
        QVERIFY(!s->studentScores().contains(a4.id));
        QVERIFY(s->studentScores().contains(b0.id));
    }
    QVERIFY(list.getClickerIds().contains(a4.id));
    QCOMPARE(list.getLoanedClickers().value(a4.id), QStringLiteral("ANN"));

    // With no sessions there is nothing to change, and that counts as success.
    clsLectures empty(dir.path() + QStringLiteral("/none"));
    QVERIFY(empty.clearLoanedTo(QStringLiteral("Ann")));
    QVERIFY(empty.removeClickerVotes(QStringLiteral("a")));
}

void TestClsLectures::courseWideEditsStopAtFirstFailure()
{
    QTemporaryDir dir;
    const QString data = dir.path() + QStringLiteral("/SessionData/");
    const Vote loanedA{a4.id, a4.answer, QStringLiteral("Ann")};
    const QString newest = data + QStringLiteral("L1703151000.xml");
    const QString oldest = data + QStringLiteral("L1703011000.xml");
    QVERIFY(writeFile(newest, sessionXml(1, {{loanedA}})));
    // Cut off in the middle, so it can't be parsed; by date it lies between the two good files.
    QVERIFY(writeFile(data + QStringLiteral("L1703081000.xml"), "<ssn><p idx=\"1\">"));
    QVERIFY(writeFile(oldest, sessionXml(1, {{loanedA}})));
    const QByteArray oldestBytes = readBytes(oldest);
    clsLectures list(dir.path());
    QVERIFY(list.loadSessions());
    // A file that can't be parsed keeps its place in the list, and that is how the edits below
    // come to meet it.
    QCOMPARE(list.getSessionCount(), 3);

    // Edits go through the list newest first and are not undone: the newest file is already
    // changed when the broken one fails, and the oldest is never reached.
    QVERIFY(!list.clearLoanedTo(QStringLiteral("Ann")));
    QCOMPARE(valuesIn(newest, QStringLiteral("v"), QStringLiteral("lto")), QStringList({""}));
    QCOMPARE(readBytes(oldest), oldestBytes);

    QVERIFY(!list.removeClickerVotes(a4.id));
    QCOMPARE(valuesIn(newest, QStringLiteral("v"), QStringLiteral("id")), QStringList());
    // The failed edit must leave the broken file exactly as it was, byte for byte.
    QCOMPARE(readBytes(data + QStringLiteral("L1703081000.xml")), QByteArray("<ssn><p idx=\"1\">"));
    QCOMPARE(readBytes(oldest), oldestBytes);
}

void TestClsLectures::questionForwarders()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/SessionData/L1703011000.xml");
    QVERIFY(writeFile(path, sessionXml(1, {{a4}, {a4, b0}})));
    clsLectures list(dir.path());
    QVERIFY(list.loadSessions());
    clsSession *session = list.getSessions().first();
    // Two right answers at 4 points and 1 for participation make 9.
    QCOMPARE(session->getStudentTotalScore(a4.id), 9.0);

    QVERIFY(list.deleteQuestion(0, 1));
    // A deleted question stays in the file and is only marked, so its number is not given to
    // another question.
    QCOMPARE(valuesIn(path, QStringLiteral("p"), QStringLiteral("isDel")), QStringList({"Y", "N"}));
    // The score follows at once without a new load: 4 for the remaining question plus 1 for
    // participation.
    QCOMPARE(session->getStudentTotalScore(a4.id), 5.0);
    // The course has one session, so index 1 is outside the list, as is -1.
    QVERIFY(!list.deleteQuestion(1, 2));
    QVERIFY(!list.deleteQuestion(-1, 2));

    // The name is matched without regard to case or outer blanks.
    QVERIFY(list.deleteQuestionsByName(0, QStringLiteral(" question 2 ")));
    QCOMPARE(valuesIn(path, QStringLiteral("p"), QStringLiteral("isDel")), QStringList({"Y", "Y"}));
    // With every question deleted the participation point is lost as well.
    QCOMPARE(session->getStudentTotalScore(a4.id), 0.0);
    QVERIFY(!list.deleteQuestionsByName(1, QStringLiteral("Question 1")));
}

QTEST_GUILESS_MAIN(TestClsLectures)
#include "tst_clslectures.moc"
