#include "settings/rosters/lmsentry.h"
#include "settings/rosters/lmsmanagement.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <QtTest>

using tallomir::test::writeAll;

namespace {

QStringList names(const QList<LMSEntry> &entries)
{
    QStringList out;
    for (const LMSEntry &e : entries)
        out << e.getLastName() + QLatin1Char('/') + e.getFirstName() + QLatin1Char('/') + e.getStudentID();
    return out;
}

} // namespace

class TestLMSManagement : public QObject
{
    Q_OBJECT
private slots:
    void rosterFileMissing_data();
    void rosterFileMissing();
    void noServiceWithoutRosterFileName_data();
    void noServiceWithoutRosterFileName();
    void typeTable();
    void generalServiceFollowsCourseAndFile();
    void lessThanByLastAndFirstName_data();
    void lessThanByLastAndFirstName();
    void deleteStudentFromRoster_data();
    void deleteStudentFromRoster();
    void deleteStudentWriteFailure();
    void displayNames();
};

void TestLMSManagement::rosterFileMissing_data()
{
    QTest::addColumn<unsigned int>("type");
    QTest::addColumn<QString>("present");
    QTest::addColumn<bool>("missing");
    QTest::newRow("General, file there") << 1u << "roster.txt" << false;
    QTest::newRow("General, no file") << 1u << "" << true;
    QTest::newRow("type 4, its file there") << 4u << "roster_canvas.csv" << false;
    QTest::newRow("type 4, only another type's file") << 4u << "roster.txt" << true;
    QTest::newRow("type 7, its file there") << 7u << "sakaigradebook.csv" << false;
    QTest::newRow("unknown type") << 0u << "roster.txt" << true;
}

void TestLMSManagement::rosterFileMissing()
{
    QFETCH(unsigned int, type);
    QFETCH(QString, present);
    QFETCH(bool, missing);
    QTemporaryDir course;
    if (!present.isEmpty())
        QVERIFY(writeAll(course.filePath(present), "Doe, Jane, j1\n"));
    QCOMPARE(LMSManagement::rosterFileMissing(type, course.path()), missing);
}

void TestLMSManagement::noServiceWithoutRosterFileName_data()
{
    QTest::addColumn<unsigned int>("type");
    for (unsigned int type : {0u, 8u, 9u})
        QTest::newRow(qPrintable(QString::number(type))) << type;
}

void TestLMSManagement::noServiceWithoutRosterFileName()
{
    QFETCH(unsigned int, type);
    QTemporaryDir course;
    // Every roster file there: the type alone decides.
    for (unsigned int t = 1; t <= 7; ++t)
        QVERIFY(writeAll(course.filePath(LMSManagement::getFileName(t)), "Doe, Jane, j1\n"));
    QCOMPARE(LMSManagement::getInstance(type, course.path()), nullptr);
}

void TestLMSManagement::generalServiceFollowsCourseAndFile()
{
    QTemporaryDir first;
    QTemporaryDir second;
    QVERIFY(writeAll(first.filePath(QStringLiteral("roster.txt")), "! comment\nDoe, Jane, j1\r\nRoe, Rick, r2\n"));
    QVERIFY(writeAll(second.filePath(QStringLiteral("roster.txt")), "Poe, Ed, p1\n"));

    LMSManagement *service = LMSManagement::getInstance(1, first.path());
    QVERIFY(service);
    QCOMPARE(names(service->getEntries()), (QStringList{"Doe/Jane/j1", "Roe/Rick/r2"}));

    // Same size, other text: the change is seen.
    QVERIFY(writeAll(first.filePath(QStringLiteral("roster.txt")), "! comment\nDoe, Jane, j1\r\nRoe, Rita, r2\n"));
    QCOMPARE(LMSManagement::getInstance(1, first.path()), service);
    QCOMPARE(names(service->getEntries()), (QStringList{"Doe/Jane/j1", "Roe/Rita/r2"}));

    QCOMPARE(LMSManagement::getInstance(1, second.path()), service);
    QCOMPARE(names(service->getEntries()), QStringList{"Poe/Ed/p1"});

    QVERIFY(QFile::remove(second.filePath(QStringLiteral("roster.txt"))));
    QVERIFY(LMSManagement::getInstance(1, second.path())->getEntries().isEmpty());
}

void TestLMSManagement::lessThanByLastAndFirstName_data()
{
    QTest::addColumn<QStringList>("a"); // last, first
    QTest::addColumn<QStringList>("b");
    QTest::addColumn<bool>("less");
    QTest::newRow("last names decide") << QStringList{"adams", "Zoe"} << QStringList{"Baker", "Al"} << true;
    QTest::newRow("last names decide, reversed") << QStringList{"Baker", "Al"} << QStringList{"adams", "Zoe"} << false;
    QTest::newRow("equal last names, first names decide")
        << QStringList{"SMITH", "ann"} << QStringList{"smith", "Bob"} << true;
    QTest::newRow("equal last names, reversed") << QStringList{"smith", "Bob"} << QStringList{"SMITH", "ann"} << false;
    QTest::newRow("equal but for case") << QStringList{"Smith", "Ann"} << QStringList{"smith", "ANN"} << false;
}

void TestLMSManagement::lessThanByLastAndFirstName()
{
    QFETCH(QStringList, a);
    QFETCH(QStringList, b);
    QFETCH(bool, less);
    QCOMPARE(LMSEntry::lessThanByLastAndFirstName(LMSEntry(a.at(0), a.at(1), QString()),
                                                  LMSEntry(b.at(0), b.at(1), QString())),
             less);
}

void TestLMSManagement::deleteStudentFromRoster_data()
{
    QTest::addColumn<unsigned int>("type");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("first");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QByteArray>("after");
    const QByteArray roster = "! comment\r\nDoe, Jane, j1\r\nDoe, Jane, J2, lms\r\nRoe, Rick, r1\nLast, Line, x9";
    QTest::newRow("ID without regard to case, same-named kept")
        << 1u << "j2"
        << "Doe"
        << "Jane" << true << QByteArray("! comment\r\nDoe, Jane, j1\r\nRoe, Rick, r1\nLast, Line, x9");
    QTest::newRow("ID wins over an earlier name match")
        << 1u << "R1"
        << "doe"
        << "jane" << true << QByteArray("! comment\r\nDoe, Jane, j1\r\nDoe, Jane, J2, lms\r\nLast, Line, x9");
    QTest::newRow("no ID: first name match only")
        << 1u << "zz"
        << "DOE"
        << "jane" << true << QByteArray("! comment\r\nDoe, Jane, J2, lms\r\nRoe, Rick, r1\nLast, Line, x9");
    QTest::newRow("last line without line end")
        << 1u << "x9"
        << ""
        << "" << true << QByteArray("! comment\r\nDoe, Jane, j1\r\nDoe, Jane, J2, lms\r\nRoe, Rick, r1\n");
    QTest::newRow("nothing matches") << 1u << "zz"
                                     << "Doe"
                                     << "John" << false << roster;
    QTest::newRow("comment is no student") << 1u << "comment"
                                           << "! comment"
                                           << "" << false << roster;
    QTest::newRow("other LMS type") << 4u << "j1"
                                    << "Doe"
                                    << "Jane" << false << roster;
}

void TestLMSManagement::deleteStudentFromRoster()
{
    QFETCH(unsigned int, type);
    QFETCH(QString, id);
    QFETCH(QString, last);
    QFETCH(QString, first);
    QFETCH(bool, removed);
    QFETCH(QByteArray, after);
    QTemporaryDir course;
    QVERIFY(writeAll(course.filePath("roster.txt"),
                     "! comment\r\nDoe, Jane, j1\r\nDoe, Jane, J2, lms\r\nRoe, Rick, r1\nLast, Line, x9"));
    QCOMPARE(LMSManagement::deleteStudentFromRoster(course.path(), id, last, first, type), removed);
    QCOMPARE(tallomir::test::readAll(course.filePath("roster.txt")), after);
}

void TestLMSManagement::deleteStudentWriteFailure()
{
    QTemporaryDir course;
    QVERIFY(!LMSManagement::deleteStudentFromRoster(course.path(), "j1", "Doe", "Jane", 1)); // no file
    const QByteArray roster = "Doe, Jane, j1\r\nRoe, Rick, r1\r\n";
    QVERIFY(writeAll(course.filePath("roster.txt"), roster));
    {
        tallomir::test::FileSizeLimit full;
        QVERIFY(!LMSManagement::deleteStudentFromRoster(course.path(), "j1", "Doe", "Jane", 1));
    }
    QCOMPARE(tallomir::test::readAll(course.filePath("roster.txt")), roster);
}

// Types 0 to 10 against the one table of codes, display names and files.
void TestLMSManagement::typeTable()
{
    const QStringList codes{"", "General", "ANGEL", "BB", "CANVAS", "D2L", "MOODLE", "SAKAI", "", "", ""};
    const QStringList names{"", "General", "ANGEL", "Blackboard Learn", "Canvas", "Desire2Learn", "Moodle", "Sakai",
                            "", "",        ""};
    const QStringList files{"",
                            "roster.txt",
                            "gradebook.csv",
                            "gb_export.csv",
                            "roster_canvas.csv",
                            "gradesexport.csv",
                            "MoodleRoster.txt",
                            "sakaigradebook.csv",
                            "",
                            "",
                            ""};
    for (unsigned int type = 0; type <= 10; ++type) {
        const int i = static_cast<int>(type);
        QCOMPARE(LMSManagement::convertToQString(type), codes.at(i));
        QCOMPARE(LMSManagement::convertToLongQString(type), names.at(i));
        QCOMPARE(LMSManagement::getFileName(type), files.at(i));
        if (type >= 1 && type <= 7) {
            QCOMPARE(LMSManagement::computeType(codes.at(i)), type);
            QCOMPARE(LMSManagement::computeTypeFromLMSLongQString(names.at(i)), type);
        }
    }
    QCOMPARE(LMSManagement::computeType(QStringLiteral("BB80")), 3u);
    QCOMPARE(LMSManagement::computeType(QStringLiteral("canvas")), 3u); // codes keep their case
    QCOMPARE(LMSManagement::computeType(QString()), 8u);
    QCOMPARE(LMSManagement::computeTypeFromLMSLongQString(QString()), 8u);
}

void TestLMSManagement::displayNames()
{
    const QStringList expected{"",       "General", "ANGEL", "Blackboard Learn", "Canvas", "Desire2Learn",
                               "Moodle", "Sakai",   ""};
    for (unsigned int type = 0; type < 9; ++type)
        QCOMPARE(LMSManagement::convertToLongQString(type), expected.at(static_cast<int>(type)));
}

QTEST_GUILESS_MAIN(TestLMSManagement)
#include "tst_lmsmanagement.moc"
