// The answer-key store: working files, opened keys, saves, backup and
// restore, the reader and the import of older .spp files.
#include "testsupport.h"

#include "core/tallomirvariables.h"
#include "sessionfiles/dbconnection.h"
#include "sessionfiles/demographics/demographicssettings.h"
#include "settings/crypt/schoolcryptkey.h"
#include "settings/tallomirsettings.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <memory>
#include <thread>

namespace {

// Rows of a statement on a file, columns joined with "|"; "error: ..." when it fails.
QStringList rows(const QString &file, const QString &statement)
{
    QStringList out;
    // Qt keeps connections in one process-wide list by name, and adding a name twice replaces the
    // first. The UUID prevents that, and the prefix keeps this connection out of ownConnections.
    const QString name = QStringLiteral("inspect-") + QUuid::createUuid().toString();
    {
        // The inner block destroys the query and the database handle before removeDatabase, which
        // warns about a connection still in use otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // SQLite creates a missing file on open, so tests that expect no file must check
        // QFile::exists and not call this helper.
        db.setDatabaseName(file);
        // A file that cannot be opened gives an empty list, the same as a statement without rows.
        if (db.open()) {
            QSqlQuery query(db);
            if (!query.exec(statement))
                out << QStringLiteral("error: ") + query.lastError().text();
            while (query.next()) {
                QStringList columns;
                // Values are compared as text: a real 2.0 reads "2", 1.5 reads "1.5", and NULL
                // reads as an empty string.
                for (int i = 0; i < query.record().count(); ++i)
                    columns << query.value(i).toString();
                out << columns.join(QLatin1Char('|'));
            }
        }
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}

bool run(const QString &file, const QStringList &statements)
{
    bool ok = true;
    const QString name = QStringLiteral("run-") + QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        ok = db.open();
        // Statements run in the given order. After the first failure the && skips the rest, while
        // those already done stay in the file.
        for (const QString &statement : statements) {
            QSqlQuery query(db);
            ok = ok && query.exec(statement);
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// The column order matters to the model calls in these tests: RowId is 0, Question 1,
// CorrectAnswer 2, Points 3. As an integer primary key, RowId is filled in by SQLite when an
// insert leaves it out.
const QString kCreate = QStringLiteral("CREATE TABLE UTB_SPP_ANSWER_KEY (RowId integer primary key, Question integer, "
                                       "CorrectAnswer varchar(200), Points real)");

// An answer-key file with the given (question, answer, points) rows; a null
// answer is stored as NULL.
bool writeKey(const QString &file, const QList<std::tuple<int, QString, double>> &keyRows)
{
    const QString name = QStringLiteral("write-") + QUuid::createUuid().toString();
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        // Creating the table fails if the file already has it, so writeKey needs a file without a
        // key and returns false otherwise.
        ok = db.open() && QSqlQuery(db).exec(kCreate);
        for (const auto &r : keyRows) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("INSERT INTO UTB_SPP_ANSWER_KEY (Question, CorrectAnswer, Points) "
                                     "VALUES (?, ?, ?)"));
            q.addBindValue(std::get<0>(r));
            // QString() is null and QStringLiteral("") is not, so callers can store NULL and empty
            // text as two separate cases.
            q.addBindValue(std::get<1>(r).isNull() ? QVariant(QVariant::String) : QVariant(std::get<1>(r)));
            q.addBindValue(std::get<2>(r));
            ok = ok && q.exec();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

QStringList keyRowsOf(const QString &file)
{
    // Ordering by RowId gives the order in which rows were stored, not the question order. Tests
    // that don't fix the storage order sort by Question instead.
    return rows(file, QStringLiteral("SELECT Question, CorrectAnswer, Points FROM UTB_SPP_ANSWER_KEY ORDER BY RowId"));
}

QStringList tablesOf(const QString &file)
{
    // Sorting by name puts UTB_SPP_ANSWER_KEY before any table whose name extends it, so the
    // import tests find the archive at index 1.
    return rows(file, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
}

void appendModelRow(SqlTableModel *model, int question, const QVariant &answer, const QVariant &points)
{
    // The row goes in at the end with column 0, the RowId, left unset. The first test expects 1
    // and 2 there after a save.
    const int row = model->rowCount();
    model->insertRow(row);
    model->setData(model->index(row, 1), question);
    model->setData(model->index(row, 2), answer);
    model->setData(model->index(row, 3), points);
}

QStringList ownConnections()
{
    QStringList names;
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // The helpers above use the prefixes "inspect-", "run-" and "write-", so only names
        // starting with "for", such as the "forSQLITE" of an open key, are counted.
        if (name.startsWith(QLatin1String("for")))
            names << name;
    }
    return names;
}

} // namespace

// Each test function and each data row gets a fresh folder from init, and cleanup then demands
// that no connection is left over. A dbConnection in a test must therefore be a local that is gone
// when the function returns.
class TestDbConnection : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

    QString file(const QString &name) const { return dir->filePath(name); }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }
    void cleanup()
    {
        // Nothing of the store is left registered.
        QCOMPARE(ownConnections(), QStringList());
        // The folder goes last, after the check that no connection is registered that could still
        // hold a file in it.
        dir.reset();
    }

    void newKeyWorksOnTheFoldersWorkingFile()
    {
        const QString working = file(QStringLiteral("tallomirsqldb.sqlite"));
        // The seeded row keeps the later count of 0 from being true merely because the file was
        // new.
        QVERIFY(writeKey(working, {{1, QStringLiteral("OLD"), 1.0}}));
        // With false the constructor takes a folder and works on tallomirsqldb.sqlite inside it.
        // With true, as in later tests, it takes the path of a key file.
        dbConnection key(dir->path(), false);
        QCOMPARE(key.workingPath(), working);
        SqlTableModel *model = key.getModel();
        // Old rows of the working file are never shown.
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Points"));

        appendModelRow(model, 1, QStringLiteral("A"), 2.0);
        appendModelRow(model, 2, QStringLiteral("BLANK"), 1.5);
        const QString destination = file(QStringLiteral("quiz.sqlite"));
        QCOMPARE(key.save(destination), dbConnection::SaveOk);
        // A save to another path moves the key: the working file is gone, and the destination has
        // the two new rows but not OLD.
        QVERIFY(!QFile::exists(working));
        QCOMPARE(rows(destination, QStringLiteral("SELECT RowId, Question, CorrectAnswer, Points FROM "
                                                  "UTB_SPP_ANSWER_KEY ORDER BY RowId")),
                 (QStringList{"1|1|A|2", "2|2|BLANK|1.5"}));
        QCOMPARE(tablesOf(destination), QStringList{"UTB_SPP_ANSWER_KEY"});
    }

    void newFolderGetsAnEmptyTable()
    {
        dbConnection key(dir->path(), false);
        // Closes the key's database before the helpers open the same file through connections of
        // their own.
        key.closeDatabase();
        QCOMPARE(tablesOf(file(QStringLiteral("tallomirsqldb.sqlite"))), QStringList{"UTB_SPP_ANSWER_KEY"});
        QCOMPARE(keyRowsOf(file(QStringLiteral("tallomirsqldb.sqlite"))), QStringList());
    }

    void openingDropsRowsWithoutAnAnswerAtOnce()
    {
        const QString opened = file(QStringLiteral("key.sqlite"));
        // Questions 2 to 4 cover NULL, empty text and blanks only. The word BLANK is an answer
        // like others and must stay.
        QVERIFY(writeKey(opened, {{1, QStringLiteral("A"), 1},
                                  {2, QString(), 1},
                                  {3, QStringLiteral(""), 1},
                                  {4, QStringLiteral("   "), 1},
                                  {5, QStringLiteral("BLANK"), 1}}));
        dbConnection key(opened, true);
        // Read while the key is open and before any save, so the rows are gone from the file
        // itself and not just from the model. The remaining questions keep their numbers 1 and 5.
        QCOMPARE(keyRowsOf(opened), (QStringList{"1|A|1", "5|BLANK|1"}));
        QCOMPARE(key.getModel()->rowCount(), 2);
    }

    void questionColumnLocks()
    {
        dbConnection key(dir->path(), false);
        SqlTableModel *model = key.getModel();
        // Flags need a real cell: without a row the indexes below would be invalid and the
        // editable checks meaningless.
        appendModelRow(model, 1, QStringLiteral("A"), 1.0);
        QVERIFY(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
        model->lockQuestionColumn();
        QVERIFY(!(model->flags(model->index(0, 1)) & Qt::ItemIsEditable));
        // The lock covers column 1 alone; answers and points stay editable.
        QVERIFY(model->flags(model->index(0, 2)) & Qt::ItemIsEditable);
        QVERIFY(model->flags(model->index(0, 3)) & Qt::ItemIsEditable);
        model->unlockQuestionColumn();
        QVERIFY(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
    }

    void saveDestinations_data()
    {
        QTest::addColumn<QString>("destination"); // relative to the folder
        QTest::addColumn<QByteArray>("existing"); // "file", "folder" or empty
        // Compared with the result of save cast to int, so changing the order of that enum breaks
        // these rows.
        QTest::addColumn<int>("status");
        // Whether the opened file is gone afterwards: true only for a successful save to a
        // different file. Saving onto itself must not delete the key.
        QTest::addColumn<bool>("movedAway");
        QTest::newRow("new path") << "saved.sqlite" << QByteArray() << 0 << true;
        QTest::newRow("over a file") << "saved.sqlite" << QByteArray("file") << 0 << true;
        QTest::newRow("own path") << "key.sqlite" << QByteArray() << 0 << false;
        QTest::newRow("own path, other spelling") << "sub/../key.sqlite" << QByteArray() << 0 << false;
        // A case-different name is another file here: it is written, not skipped.
        QTest::newRow("other letter case") << "KEY.sqlite" << QByteArray() << 0 << true;
        QTest::newRow("folder in the way") << "saved.sqlite" << QByteArray("folder") << 3 << false;
        QTest::newRow("no such folder") << "missing/saved.sqlite" << QByteArray() << 4 << false;
    }
    void saveDestinations()
    {
        QFETCH(QString, destination);
        QFETCH(QByteArray, existing);
        QFETCH(int, status);
        QFETCH(bool, movedAway);
        // Needed by the "sub/../key.sqlite" row, whose path goes through this folder and back to
        // the opened file.
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("sub")));
        const QString opened = file(QStringLiteral("key.sqlite"));
        QVERIFY(writeKey(opened, {{1, QStringLiteral("A"), 1}, {2, QStringLiteral("B"), 2}}));
        const QString target = file(destination);
        if (existing == "file")
            QVERIFY(tallomir::test::writeAll(target, "old"));
        // The extra level makes the folder non-empty, so it could not be cleared away by removing
        // an empty folder.
        if (existing == "folder")
            QVERIFY(QDir().mkpath(target + QStringLiteral("/inside")));

        {
            dbConnection key(opened, true);
            SqlTableModel *model = key.getModel();
            // The edit is not submitted here, so save has to write it. The "C" is expected even
            // where the destination is refused, which shows that records are written before the
            // move is tried.
            model->setData(model->index(0, 2), QStringLiteral("C"));
            QCOMPARE(int(key.save(target)), status);
        }
        const QStringList expected{"1|C|1", "2|B|2"};
        if (status == 0) {
            QCOMPARE(keyRowsOf(target).size(), 2);
            // Sorted by Question because this test makes no demand on the order in which the saved
            // rows are stored.
            QCOMPARE(rows(target, QStringLiteral("SELECT Question, CorrectAnswer, Points FROM UTB_SPP_ANSWER_KEY "
                                                 "ORDER BY Question")),
                     expected);
        } else {
            // The destination is untouched and the rows just written stay in the working file.
            QCOMPARE(QFileInfo(target).isDir(), existing == "folder");
            QCOMPARE(rows(opened, QStringLiteral("SELECT Question, CorrectAnswer, Points FROM UTB_SPP_ANSWER_KEY "
                                                 "ORDER BY Question")),
                     expected);
        }
        // A refused destination must leave the opened file in place, or the key would be lost.
        QCOMPARE(QFile::exists(opened), !movedAway);
    }

    void refusedSaveTouchesNothing()
    {
        const QString opened = file(QStringLiteral("key.sqlite"));
        QVERIFY(writeKey(opened, {{1, QStringLiteral("A"), 1}, {2, QStringLiteral("B"), 2}, {3, "C", 3}}));
        dbConnection key(opened, true);
        SqlTableModel *model = key.getModel();
        // The backup is taken with three rows in the table. The removal that follows is submitted,
        // so file and backup differ when the save is refused.
        key.backupTable();
        model->removeRows(2, 1);
        QVERIFY(model->submitAll());
        // Text in the Points column is what makes the save fail at the records, ahead of any work
        // on the destination.
        model->setData(model->index(1, 3), QStringLiteral("two"));
        QCOMPARE(key.save(file(QStringLiteral("saved.sqlite"))), dbConnection::SaveRecordsFailed);
        QVERIFY(!QFile::exists(file(QStringLiteral("saved.sqlite"))));
        // The submitted removal stays, the backup is still there to restore from.
        QCOMPARE(keyRowsOf(opened), (QStringList{"1|A|1", "2|B|2"}));
        // Question 3 returns under its old RowId 3, and the table list shows that restoring also
        // drops the backup table.
        key.restoreTable();
        QCOMPARE(rows(opened, QStringLiteral("SELECT RowId, CorrectAnswer FROM UTB_SPP_ANSWER_KEY ORDER BY RowId")),
                 (QStringList{"1|A", "2|B", "3|C"}));
        QCOMPARE(tablesOf(opened), QStringList{"UTB_SPP_ANSWER_KEY"});
    }

    void backupAndRestoreKeepRowIds()
    {
        const QString opened = file(QStringLiteral("key.sqlite"));
        // RowIds 7 and 9 are neither 1-based nor adjacent, so a restore that let SQLite number the
        // rows afresh would give 1 and 2 and fail.
        QVERIFY(run(opened, {kCreate, "INSERT INTO UTB_SPP_ANSWER_KEY VALUES (7, 1, 'A', 1)",
                             "INSERT INTO UTB_SPP_ANSWER_KEY VALUES (9, 2, 'B', 2)"}));
        dbConnection key(opened, true);
        SqlTableModel *model = key.getModel();
        // Without a backup nothing changes.
        key.restoreTable();
        QCOMPARE(rows(opened, "SELECT RowId FROM UTB_SPP_ANSWER_KEY ORDER BY RowId"), (QStringList{"7", "9"}));
        key.backupTable();
        // Emptying the whole table means that the rows seen after the restore can come only from
        // the backup.
        model->removeRows(0, 2);
        QVERIFY(model->submitAll());
        QCOMPARE(keyRowsOf(opened), QStringList());
        key.restoreTable();
        QCOMPARE(rows(opened, "SELECT RowId, Question, CorrectAnswer FROM UTB_SPP_ANSWER_KEY ORDER BY RowId"),
                 (QStringList{"7|1|A", "9|2|B"}));
        QCOMPARE(tablesOf(opened), QStringList{"UTB_SPP_ANSWER_KEY"});
    }

    void loadAnswerKey()
    {
        const QString key = file(QStringLiteral("key.sqlite"));
        // Stored as questions 3, 1, 2, 5, 4, so the sorted result below cannot come from the
        // storage order.
        QVERIFY(writeKey(key, {{3, QStringLiteral("b, c"), 2.5},
                               {1, QStringLiteral("A"), 1},
                               {2, QStringLiteral("blank"), 1},
                               {5, QStringLiteral(" a,B,,"), 1234.5},
                               {4, QStringLiteral("d"), 0.125}}));
        dbConnection::AnswerMap map;
        const QList<QStringList> list = dbConnection::loadAnswerKey(key, true, map);
        // The list is for showing: answers keep their letter case and inner commas and lose only
        // the outer blanks, and points become text with two decimals and grouping, so 0.125 turns
        // into "0.13" and 1234.5 into "1,234.50".
        QCOMPARE(list, (QList<QStringList>{
                           {"A", "1.00"}, {"blank", "1.00"}, {"b, c", "2.50"}, {"d", "0.13"}, {"a,B,,", "1,234.50"}}));
        dbConnection::AnswerMap expected;
        expected.insert(1, qMakePair(QStringList{"A"}, 1.0));
        // Position 2 ("blank") has no entry; parts are trimmed, empty ones dropped.
        expected.insert(3, qMakePair(QStringList{"B", "C"}, 2.5));
        // The map holds the rounded 0.13 and not the stored 0.125, so list and map agree.
        expected.insert(4, qMakePair(QStringList{"D"}, 0.13));
        expected.insert(5, qMakePair(QStringList{"A", "B"}, 1234.5));
        QCOMPARE(map, expected);

        // With false the list is still complete, but the map, full from the call before, comes
        // back empty.
        QCOMPARE(dbConnection::loadAnswerKey(key, false, map).size(), 5);
        QVERIFY(map.isEmpty());

        // Filled again so that the failed read has something to clear.
        map = expected;
        const QString missing = file(QStringLiteral("missing.sqlite"));
        QVERIFY(dbConnection::loadAnswerKey(missing, true, map).isEmpty());
        QVERIFY(map.isEmpty());
        // Opening a missing SQLite file would normally create it, so a read must not leave one
        // behind.
        QVERIFY(!QFile::exists(missing));
    }

    void sppImport_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("stored"); // question|answer|points
        QTest::newRow("plain") << QByteArray("AKCSV\n1,A,1\n2,B,2.5\n") << QStringList{"1|A|1", "2|B|2.5"};
        QTest::newRow("marker lower case, more fields") << QByteArray("akcsv,x,y\r\n1,A,1\r\n") << QStringList{"1|A|1"};
        QTest::newRow("quoted marker") << QByteArray("\"AKCSV\"\n1,A,1\n") << QStringList{"1|A|1"};
        // A wrong marker or an empty file is not reported as an error; the import just gives a key
        // without rows.
        QTest::newRow("other marker") << QByteArray("KEY\n1,A,1\n") << QStringList();
        QTest::newRow("empty file") << QByteArray() << QStringList();
        // Blank lines take no question number, whichever line ends surround them: A, B and C
        // become 1, 2 and 3.
        QTest::newRow("blank lines, mixed ends")
            << QByteArray("AKCSV\r\n\r\n1,A,1\r\r2,B,1\n\n3,C,1") << QStringList{"1|A|1", "2|B|1", "3|C|1"};
        // A line with fields but a blank answer is not stored, yet it counts: C stays question 3
        // instead of moving up to 2. The commas-only line in the next row counts the same way.
        QTest::newRow("blank answer uses its number")
            << QByteArray("AKCSV\n1,A,1\n2, ,1\n3,C,1\n") << QStringList{"1|A|1", "3|C|1"};
        QTest::newRow("commas only") << QByteArray("AKCSV\n,,,\n2,B,1\n") << QStringList{"2|B|1"};
        // Question numbers come from the position among the counted lines, so the written 7 and 9
        // become 1 and 2.
        QTest::newRow("first field ignored") << QByteArray("AKCSV\n7,A,1\n9,B,1\n") << QStringList{"1|A|1", "2|B|1"};
        QTest::newRow("further fields ignored") << QByteArray("AKCSV\n1,A,1,x,y\n") << QStringList{"1|A|1"};
        QTest::newRow("no points, bad points")
            << QByteArray("AKCSV\n1,A\n2,B,x\n3,C,3\n4\n5, b , 0.5 \n") << QStringList{"3|C|3", "5|b|0.5"};
    }
    void sppImport()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, stored);
        const QString working = file(QStringLiteral("tallomirsqldb.sqlite"));
        QVERIFY(writeKey(working, {{1, QStringLiteral("OLD"), 1}}));
        // The upper-case extension is deliberate input: the import must recognise it in that form
        // too.
        const QString spp = file(QStringLiteral("older.SPP"));
        QVERIFY(tallomir::test::writeAll(spp, content));
        {
            dbConnection key(spp, true);
            QCOMPARE(key.workingPath(), working);
            QCOMPARE(key.getModel()->rowCount(), stored.size());
        }
        QCOMPARE(keyRowsOf(working), stored);
        // The earlier key is kept under an archive name, whatever the file held.
        const QStringList tables = tablesOf(working);
        // One table for the imported rows and one for the archived key, even when the import
        // stored nothing.
        QCOMPARE(tables.size(), 2);
        QVERIFY(
            QRegularExpression(QStringLiteral("^UTB_SPP_ANSWER_KEY_[A-Z][a-z]{2}_\\d\\d_\\d{4}_\\d\\d_\\d\\d_\\d\\d$"))
                .match(tables.at(1))
                .hasMatch());
        QCOMPARE(keyRowsOf(working).size(), stored.size());
        QCOMPARE(rows(working, QStringLiteral("SELECT CorrectAnswer FROM \"%1\"").arg(tables.at(1))),
                 QStringList{"OLD"});
        // The import only reads the older file, whereas a save to a new path takes the working
        // file away.
        QVERIFY(QFile::exists(spp));
    }

    // Archive names carry a time stamp that ends at the seconds, so two quick imports can ask for
    // the same name. Both archives must survive.
    void importTwiceWithinASecond()
    {
        const QString working = file(QStringLiteral("tallomirsqldb.sqlite"));
        QVERIFY(writeKey(working, {{1, QStringLiteral("OLD"), 1}}));
        const QString spp = file(QStringLiteral("key.spp"));
        QVERIFY(tallomir::test::writeAll(spp, "AKCSV\n1,A,1\n"));
        {
            // The block ends the first key, and with it its connection, before the second import
            // opens the same working file.
            dbConnection first(spp, true);
        }
        QVERIFY(tallomir::test::writeAll(spp, "AKCSV\n1,B,2\n2,C,3\n"));
        {
            dbConnection second(spp, true);
        }
        QCOMPARE(keyRowsOf(working), (QStringList{"1|B|2", "2|C|3"}));
        const QStringList tables = tablesOf(working);
        QCOMPARE(tables.size(), 3);
        QStringList archived;
        for (const QString &t : tables) {
            if (t != QLatin1String("UTB_SPP_ANSWER_KEY"))
                archived << rows(working, QStringLiteral("SELECT CorrectAnswer FROM \"%1\"").arg(t));
        }
        // The order of the two archive names is of no interest here, so the collected answers are
        // sorted before the comparison.
        archived.sort();
        // The key before, and the first import's rows, each under its own name.
        QCOMPARE(archived, (QStringList{"A", "OLD"}));
    }

    void connectionsStayApart()
    {
        // An open key, two readers on two threads and a demographics
        // operation meanwhile: each uses and removes only its own connection.
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Biology"));
        TallomirVariables variables(TallomirVariables::BuildValues::current(), nullptr);
        TallomirSettings settings(&variables);
        settings.setCurrentCoursePath(course);
        SchoolCryptKey::setTable({{QStringLiteral("2"), QUuid::createUuid().toString(QUuid::WithoutBraces)}});

        const QString first = file(QStringLiteral("first.sqlite"));
        const QString second = file(QStringLiteral("second.sqlite"));
        QVERIFY(writeKey(first, {{1, QStringLiteral("A"), 1}}));
        QVERIFY(writeKey(second, {{1, QStringLiteral("B"), 2}, {2, QStringLiteral("C"), 3}}));

        // Opened before the readers start and kept open to the end, so a reader that reused or
        // removed a foreign connection would show up here.
        dbConnection editor(dir->path(), false);
        SqlTableModel *model = editor.getModel();
        const QString editorConnection = editor.connectionName();
        QVERIFY(editorConnection.startsWith(QLatin1String("forSQLITE")));

        // Stops at the first empty read, so one failure among the 50 makes the result empty and
        // fails the comparison after the join. The map is new in each round, which keeps the
        // threads from sharing one.
        const auto readMany = [](const QString &key, int times) {
            QList<QStringList> last;
            for (int i = 0; i < times; ++i) {
                dbConnection::AnswerMap map;
                last = dbConnection::loadAnswerKey(key, true, map);
                if (last.isEmpty())
                    return last;
            }
            return last;
        };
        QList<QStringList> resultA;
        QList<QStringList> resultB;
        // Each thread writes only its own list, and the lists are read after both joins, so no
        // lock is needed. Results are compared on the main thread, not inside the workers.
        std::thread a([&] { resultA = readMany(first, 50); });
        std::thread b([&] { resultB = readMany(second, 50); });
        {
            // The block destroys the store before connections are counted below.
            DemographicsSettings store(&settings);
            store.setSettings({{QStringLiteral("EnableAutoAdvance"), QStringLiteral("TRUE")}});
            QCOMPARE(store.getSettingValue(QStringLiteral("EnableAutoAdvance")), QStringLiteral("TRUE"));
        }
        a.join();
        b.join();
        QCOMPARE(resultA, (QList<QStringList>{{"A", "1.00"}}));
        QCOMPARE(resultB, (QList<QStringList>{{"B", "2.00"}, {"C", "3.00"}}));

        // Exactly one name may be left: the readers and the store have removed theirs, and nobody
        // has removed the editor's.
        QCOMPARE(ownConnections(), QStringList{editorConnection});
        // The false tells Qt not to open the connection on lookup; otherwise a closed one would be
        // opened by the very check.
        QVERIFY(QSqlDatabase::database(editorConnection, false).isOpen());
        // An edit and a save prove that the connection still works and is not merely listed as
        // open.
        appendModelRow(model, 1, QStringLiteral("D"), 4.0);
        QCOMPARE(editor.save(file(QStringLiteral("saved.sqlite"))), dbConnection::SaveOk);
        QCOMPARE(keyRowsOf(file(QStringLiteral("saved.sqlite"))), QStringList{"1|D|4"});
    }
};

QTEST_GUILESS_MAIN(TestDbConnection)
#include "tst_dbconnection.moc"
