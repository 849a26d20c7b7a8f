// The capture model: every press it gets is reported as a capture; besides
// that it carries the roll call's registration-code scheme.
#include "model/rollcall/capturebasecodemodel.h"
#include "rollcalltesthelpers.h"

#include <QTemporaryDir>
#include <QtTest>

using rollcalltest::ReportLog;

// Covers captures first, then the code list, the remote ID file and the registrations. A ReportLog
// receives the events where a test checks them; elsewhere the model gets a null receiver.
class TestCaptureBaseCodeModel : public QObject
{
    Q_OBJECT
private slots:
    void capturesReportEveryPress();
    void codeScheme_data();
    void codeScheme();
    void loadCases_data();
    void loadCases();
    void registration();
};

void TestCaptureBaseCodeModel::capturesReportEveryPress()
{
    ReportLog log;
    CaptureBaseCodeModel model(&log);
    // The same press made twice must give two reports: repeats are not filtered out.
    model.insertVote(QStringLiteral("1A2B3C0D"), QStringLiteral("LOGIN"));
    model.insertVote(QStringLiteral("1A2B3C0D"), QStringLiteral("LOGIN"));
    model.insertVote(QStringLiteral("0F0F0F0F"), QStringLiteral("LOGIN"));
    QCOMPARE(log.take(), QStringList({"?LOGIN@1A2B3C0D", "?LOGIN@1A2B3C0D", "?LOGIN@0F0F0F0F"}));
    QCOMPARE(model.getPartialCode(QStringLiteral("1A2B3C0D")), QStringLiteral("LOGIN"));
    // Each remote's input is its last capture, not a growing code.
    model.insertVote(QStringLiteral("1A2B3C0D"), QStringLiteral("B"));
    QCOMPARE(model.getPartialCode(QStringLiteral("1A2B3C0D")), QStringLiteral("B"));
    QCOMPARE(log.take(), QStringList{"?B@1A2B3C0D"});
    // Captures alone do not tie a remote to a student.
    QVERIFY(model.getRegistrations().isEmpty());
}

// Codes use the letters A to E with no two equal neighbours, so n letters give 5 * 4^(n-1) codes:
// 20, 80, 320. The length is the smallest from 2 up that has a code for each student, hence the
// steps at 21 and 81.
void TestCaptureBaseCodeModel::codeScheme_data()
{
    QTest::addColumn<unsigned>("students");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("codes");
    QTest::newRow("0") << 0u << 2 << 20;
    QTest::newRow("1") << 1u << 2 << 20;
    QTest::newRow("20") << 20u << 2 << 20;
    QTest::newRow("21") << 21u << 3 << 80;
    QTest::newRow("80") << 80u << 3 << 80;
    QTest::newRow("81") << 81u << 4 << 320;
}

void TestCaptureBaseCodeModel::codeScheme()
{
    QFETCH(unsigned, students);
    QFETCH(int, length);
    QFETCH(int, codes);
    CaptureBaseCodeModel model(nullptr);
    model.initialize(students);
    QCOMPARE(model.getCodeLength(), length);
    QCOMPARE(model.getCodes().size(), codes);
    // With 20 and 80 students this uses up the whole list, so the last code must be handed out as
    // well.
    for (unsigned i = 0; i < students; ++i) {
        CardData card(QString(), QString(), QStringLiteral("s%1").arg(i), nullptr);
        bool known = false;
        QCOMPARE(model.insertStudent(card, known).size(), length);
    }
    QCOMPARE(model.getStudentCount(), int(students));

    // The list made by initialize() has to go first, because the check below compares the complete
    // list in creation order.
    model.clearModel();
    model.createCodes(2);
    // The last letter changes slowest and the first fastest, with equal pairs such as AA left out.
    QCOMPARE(model.getCodes(), QStringList({"BA", "CA", "DA", "EA", "AB", "CB", "DB", "EB", "AC", "BC",
                                            "DC", "EC", "AD", "BD", "CD", "ED", "AE", "BE", "CE", "DE"}));
    QVERIFY(model.hasCode(QStringLiteral("CD")));
    QVERIFY(!model.hasCode(QStringLiteral("DD")));
    // A deletion is a D pressed when the buffer already ends in D. A D further back in the buffer
    // or a lower-case d does not count.
    QVERIFY(CaptureBaseCodeModel::checkForDeletion(QStringLiteral("CD"), QStringLiteral("D")));
    QVERIFY(!CaptureBaseCodeModel::checkForDeletion(QStringLiteral("CD"), QStringLiteral("A")));
    QVERIFY(!CaptureBaseCodeModel::checkForDeletion(QStringLiteral("DA"), QStringLiteral("D")));
    QVERIFY(!CaptureBaseCodeModel::checkForDeletion(QStringLiteral("Cd"), QStringLiteral("D")));

    // Past the last code a student gets none, and nothing throws.
    CaptureBaseCodeModel full(nullptr);
    full.createCodes(2);
    // Uses up the 20 two-letter codes, so that the next student finds none.
    for (int i = 0; i < 20; ++i) {
        CardData card(QString(), QString(), QStringLiteral("t%1").arg(i), nullptr);
        bool known = false;
        full.insertStudent(card, known);
    }
    CardData extra(QString(), QString(), QStringLiteral("extra"), nullptr);
    bool known = false;
    QVERIFY(full.insertStudent(extra, known).isEmpty());
    QCOMPARE(full.getStudentCount(), 20);
}

// An empty remote and student mean that the load must reject the line. An accepted line has # and
// eight upper-case hexadecimal digits inside the quotes, and its student comes out in lower case.
void TestCaptureBaseCodeModel::loadCases_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("remote");
    QTest::addColumn<QString>("student");
    QTest::newRow("taken") << QByteArray("\"#0A1B2C3D\",\"Smith\"") << "0A1B2C3D"
                           << "smith";
    QTest::newRow("comma inside the quotes") << QByteArray("\"#0A1B2C3D\",\"Smith, J\"") << "0A1B2C3D"
                                             << "smith, j";
    QTest::newRow("lower-case digits") << QByteArray("\"#0a1b2c3d\",\"Smith\"") << QString() << QString();
    QTest::newRow("ten digits") << QByteArray("\"#0A1B2C3D4E\",\"Smith\"") << QString() << QString();
    QTest::newRow("empty field") << QByteArray("\"#0A1B2C3D\",\"\"") << QString() << QString();
    QTest::newRow("blank before the first quote") << QByteArray(" \"#0A1B2C3D\",\"Smith\"") << QString() << QString();
}

void TestCaptureBaseCodeModel::loadCases()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, remote);
    QFETCH(QString, student);
    QTemporaryDir dir;
    QVERIFY(rollcalltest::writeBytes(rollcalltest::remoteIDFile(dir.path()), line + "\n"));
    CaptureBaseCodeModel model(nullptr);
    model.loadRegisteredStudents(dir.path());
    const QMap<QString, QString> expected =
        remote.isEmpty() ? QMap<QString, QString>() : QMap<QString, QString>{{remote, student}};
    QCOMPARE(model.getRegistrations(), expected);
    // Writing back keeps a line the load did not take as it was.
    QVERIFY(model.writeOutData(dir.path()));
    // A rejected line comes back byte for byte. An accepted one is built anew from the
    // registration, so "Smith" returns as "smith".
    QCOMPARE(rollcalltest::readBytes(rollcalltest::remoteIDFile(dir.path())),
             remote.isEmpty() ? line + "\n"
                              : QByteArray("\"#" + remote.toUtf8() + "\",\"" + student.toUtf8() + "\"\n"));
}

void TestCaptureBaseCodeModel::registration()
{
    QTemporaryDir dir;
    QVERIFY(rollcalltest::writeBytes(rollcalltest::remoteIDFile(dir.path()),
                                     "\"#0000000B\",\"s1\"\n\"#0000000E\",\"s2\"\n"));
    ReportLog log;
    CaptureBaseCodeModel model(&log);
    // The order matters: initialize() makes the codes, insertStudent() gives them to the students
    // and writes them to the cards, and after that registerLoadedRemotes() can report the loaded
    // remotes together with a code.
    model.initialize(2);
    model.loadRegisteredStudents(dir.path());
    CardData s1(QString(), QString(), QStringLiteral("s1"), nullptr);
    CardData s2(QString(), QString(), QStringLiteral("s2"), nullptr);
    bool known = false;
    model.insertStudent(s1, known);
    model.insertStudent(s2, known);
    model.registerLoadedRemotes();
    QCOMPARE(log.take(), QStringList({"+" + s1.getCode() + "@0000000B", "+" + s2.getCode() + "@0000000E"}));

    // The plain registration keeps the student's other remote...
    model.registerCode(s1.getCode(), QStringLiteral("0000000C"));
    QCOMPARE(log.take(), QStringList{"+" + s1.getCode() + "@0000000C"});
    // No student holds XX, which lies outside the letters A to E, so there is nothing to report.
    model.registerCode(QStringLiteral("XX"), QStringLiteral("0000000F"));
    QVERIFY(log.take().isEmpty());
    // ...the matched one unregisters the remote from s2 and s2's earlier remote first.
    model.registerMatchedCode(s2.getCode(), QStringLiteral("0000000B"));
    // Remote 0000000B belonged to s1 and 0000000E to s2; both are released before 0000000B goes to
    // s2. s1 still has 0000000C from the plain registration, so two entries remain.
    QCOMPARE(log.take(), QStringList({"-0000000B", "-0000000E", "+" + s2.getCode() + "@0000000B"}));
    QCOMPARE(model.getRegistrations(), (QMap<QString, QString>{{"0000000B", "s2"}, {"0000000C", "s1"}}));
}

QTEST_GUILESS_MAIN(TestCaptureBaseCodeModel)
#include "tst_capturebasecodemodel.moc"
