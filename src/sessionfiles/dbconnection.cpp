/*
 * Keeps an answer key in a SQLite table while an editor changes it, then stores it under its final
 * name. The constructor settles on the working database, filled from an .spp file where one is
 * given, and getModel() hands out a model whose edits stay in its cache. save() writes those rows
 * back in one transaction, closes the connection and moves the file to its destination.
 * backupTable() and restoreTable() keep and bring back a copy of the table inside the same
 * database. loadAnswerKey() shares none of this state and reads a finished key through a
 * connection of its own.
 */
#include "sessionfiles/dbconnection.h"

#include "core/tmq7logging.h"
#include "sessionfiles/csvfilehandler.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <cerrno>
#include <cstdio>

namespace {

const QString kWorkingFile = QStringLiteral("tallomirsqldb.sqlite");
const QString kTable = QStringLiteral("UTB_SPP_ANSWER_KEY");
// Formed from the table's name, so it always follows it.
const QString kBackupTable = kTable + QStringLiteral("_BACKUP");
const QString kBlank = QStringLiteral("BLANK");
const QString kDriver = QStringLiteral("QSQLITE");

// Qt keeps connections by name for the whole process, and adding a name already in use replaces
// that connection, so each name carries a fresh UUID.
QString uniqueName(const QString &prefix)
{
    return prefix + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString sqlQuoted(const QString &identifier)
{
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

bool tableExists(const QSqlDatabase &db, const QString &table)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    q.addBindValue(table);
    return q.exec() && q.next();
}

// Outer blanks are allowed, but the rest must be a whole number: " 7 " gives 7, while an empty
// text or "7.5" returns false.
bool readInt(const QString &text, int *value)
{
    bool ok = false;
    *value = QLocale::c().toInt(text.trimmed(), &ok);
    return ok;
}

bool readDouble(const QString &text, double *value)
{
    bool ok = false;
    *value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok;
}

} // namespace

SqlTableModel::SqlTableModel(QObject *parent, QSqlDatabase db) : QSqlTableModel(parent, db) {}

Qt::ItemFlags SqlTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QSqlTableModel::flags(index);
    if (index.column() == 1 && !questionColumnUnlocked)
        f &= ~Qt::ItemIsEditable;
    return f;
}

void SqlTableModel::unlockQuestionColumn()
{
    questionColumnUnlocked = true;
}

void SqlTableModel::lockQuestionColumn()
{
    questionColumnUnlocked = false;
}

dbConnection::dbConnection(const QString &path, bool isFile, QObject *parent) : QObject(parent), fromFile(isFile)
{
    if (isFile) {
        this->path = path;
        const QFileInfo info(path);
        // The import points path at the working database in the same folder and closes its own
        // connection, so openWorking() below opens the filled database and not the .spp file.
        if (info.suffix().trimmed().toUpper() == QLatin1String("SPP"))
            parseV6SppFile(info.absolutePath().trimmed());
    } else {
        this->path = path + QLatin1Char('/') + kWorkingFile;
    }
    openWorking(QStringLiteral("forSQLITE"));
    prepareTable();
}

dbConnection::~dbConnection()
{
    // The model goes first: its deletion empties the QPointer, so closeDatabase() can remove the
    // connection at once instead of listing it as stale.
    delete model.data();
    closeDatabase();
    for (const QString &name : qAsConst(staleConnections))
        QSqlDatabase::removeDatabase(name);
}

void dbConnection::openWorking(const QString &prefix)
{
    connection = uniqueName(prefix);
    db = QSqlDatabase::addDatabase(kDriver, connection);
    db.setDatabaseName(path);
    if (!db.open())
        TMQ7_DEBUG() << "answer key not opened:" << path << db.lastError().text();
}

bool dbConnection::exec(const QString &statement)
{
    QSqlQuery q(db);
    if (q.exec(statement))
        return true;
    TMQ7_DEBUG() << "answer key statement failed:" << statement << q.lastError().text();
    return false;
}

// Runs from the constructor and after archiving, so a key opened in place loses its rows without
// an answer right away, before any save.
void dbConnection::prepareTable()
{
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (RowId integer primary key, Question integer, "
                        "CorrectAnswer varchar(200), Points real)")
             .arg(kTable));
    exec(QStringLiteral("DELETE FROM %1 WHERE CorrectAnswer IS NULL OR trim(CorrectAnswer) = '' OR "
                        "length(CorrectAnswer) = 0")
             .arg(kTable));
}

SqlTableModel *dbConnection::getModel()
{
    model = new SqlTableModel(this, db);
    model->setTable(kTable);
    model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    // setTable() alone brings the columns but no rows, so a folder's working file starts as an
    // empty grid; stored rows show only for a path given as a file.
    if (fromFile) {
        model->select();
        releaseModelQuery();
    }
    model->setHeaderData(0, Qt::Horizontal, tr("RowId"));
    model->setHeaderData(1, Qt::Horizontal, tr("Question"));
    model->setHeaderData(2, Qt::Horizontal, tr("CorrectAnswer"));
    model->setHeaderData(3, Qt::Horizontal, tr("Points"));
    return model;
}

void dbConnection::releaseModelQuery()
{
    // An unfinished SELECT of the model would keep the table locked against
    // the drops of backup and save.
    if (!model)
        return;
    // Once every row is fetched the statement is done and the rows are read
    // from the model's cache.
    while (model->canFetchMore())
        model->fetchMore();
}

void dbConnection::closeDatabase()
{
    if (connection.isEmpty())
        return;
    if (db.isOpen())
        db.close();
    // The member is a handle on the connection and has to let go before removeDatabase(), or Qt
    // warns that the connection is still in use.
    db = QSqlDatabase();
    // A live model still holds the connection; it goes with the model.
    if (model)
        staleConnections << connection;
    else
        QSqlDatabase::removeDatabase(connection);
    connection.clear();
}

void dbConnection::dropBackupTable()
{
    exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(kBackupTable));
}

void dbConnection::clearTable()
{
    exec(QStringLiteral("DELETE FROM %1").arg(kTable));
}

// CREATE TABLE AS copies the values but not the primary key, so renaming the backup into place
// would lose the key; restoreTable() copies its rows back instead.
void dbConnection::backupTable()
{
    releaseModelQuery();
    dropBackupTable();
    exec(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2").arg(kBackupTable, kTable));
}

void dbConnection::restoreTable()
{
    releaseModelQuery();
    if (!tableExists(db, kBackupTable))
        return;
    // Emptying, refilling and dropping the backup take effect together, so a failed step is rolled
    // back and leaves both tables as they were.
    db.transaction();
    const bool ok = exec(QStringLiteral("DELETE FROM %1").arg(kTable)) &&
                    exec(QStringLiteral("INSERT INTO %1 (RowId, Question, CorrectAnswer, Points) SELECT RowId, "
                                        "Question, CorrectAnswer, Points FROM %2")
                             .arg(kTable, kBackupTable)) &&
                    exec(QStringLiteral("DROP TABLE %1").arg(kBackupTable));
    if (ok)
        db.commit();
    else
        db.rollback();
}

// Puts the table aside under a name with the current time and starts an empty one. False means the
// rename failed and the old rows are still in place.
bool dbConnection::archiveTable()
{
    if (tableExists(db, kTable)) {
        const QString base =
            kTable + QLatin1Char('_') +
            QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("MMM_dd_yyyy_hh_mm_ss"));
        // A second archive within the same second gets _2 at its end, the next one _3.
        QString name = base;
        for (int n = 2; tableExists(db, name); ++n)
            name = base + QStringLiteral("_%1").arg(n);
        if (!exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(kTable, sqlQuoted(name))))
            return false;
    }
    prepareTable();
    return true;
}

void dbConnection::parseV6SppFile(const QString &folder)
{
    QMap<int, QStringList> lines;
    // Reading comes first because path still names the .spp file here; the next line turns it to
    // the working database.
    const bool read = CsvFileHandler::readData(path, lines);
    path = folder + QLatin1Char('/') + kWorkingFile;
    openWorking(QStringLiteral("forCSV"));

    // The previous key is put aside before the file is looked at; when it
    // cannot be, nothing is added to it.
    if (!archiveTable()) {
        TMQ7_DEBUG() << "answer key table not archived; nothing imported";
    } else if (!read) {
        TMQ7_DEBUG() << "Error reading SPP file";
    } else if (lines.isEmpty()) {
        TMQ7_DEBUG() << "SPP file is empty.";
        TMQ7_DEBUG() << "Not a valid v6 format spp file";
    } else if (lines.value(0).isEmpty() ||
               lines.value(0).at(0).trimmed().toUpper().remove(QLatin1Char('"')) != QLatin1String("AKCSV")) {
        TMQ7_DEBUG() << "Not a valid SPP file";
        TMQ7_DEBUG() << "Not a valid v6 format spp file";
    } else {
        db.transaction();
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO %1 (Question, CorrectAnswer, Points) VALUES (?, ?, ?)").arg(kTable));
        int k = 0;
        for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
            if (it.key() == 0)
                continue;
            // k also counts the lines skipped below, so question numbers follow line positions:
            // with no answer on the second of three lines, questions 1 and 3 are stored.
            ++k;
            const QString answer = it.value().value(1).trimmed();
            if (answer.isEmpty())
                continue;
            double points = 0;
            if (it.value().size() < 3 || !readDouble(it.value().at(2), &points))
                continue;
            // Every skip lies above the first bind, so each exec() gets exactly three values.
            insert.addBindValue(k);
            insert.addBindValue(answer);
            insert.addBindValue(points);
            if (!insert.exec())
                TMQ7_DEBUG() << "answer key row not imported:" << insert.lastError().text();
        }
        db.commit();
    }
    closeDatabase();
}

// Lets save() refuse bad rows before it changes anything. Answers are not checked, and a model
// without rows passes, so saving it empties the key.
bool dbConnection::rowsAreNumbers() const
{
    for (int r = 0; r < model->rowCount(); ++r) {
        int question = 0;
        double points = 0;
        if (!readInt(model->index(r, 1).data().toString(), &question) ||
            !readDouble(model->index(r, 3).data().toString(), &points))
            return false;
    }
    return true;
}

// Expects the emptied table and open transaction that save() sets up. RowId is not written, so
// SQLite numbers the rows anew in model order. False at the first bad row leaves the earlier
// inserts for the caller to roll back.
bool dbConnection::writeModelToTable()
{
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO %1 (Question, CorrectAnswer, Points) VALUES (?, ?, ?)").arg(kTable));
    for (int r = 0; r < model->rowCount(); ++r) {
        int question = 0;
        double points = 0;
        if (!readInt(model->index(r, 1).data().toString(), &question) ||
            !readDouble(model->index(r, 3).data().toString(), &points))
            return false;
        insert.addBindValue(question);
        insert.addBindValue(model->index(r, 2).data().toString().trimmed());
        insert.addBindValue(points);
        if (!insert.exec()) {
            TMQ7_DEBUG() << "answer key row not written:" << insert.lastError().text();
            return false;
        }
    }
    return true;
}

// Needs a model from getModel() and an open database. After success the connection stays closed,
// so a further save() on this object returns SaveRecordsFailed. A failed move reopens the working
// file, which already holds the new rows.
dbConnection::dbSaveStatus dbConnection::save(const QString &destination)
{
    if (!model || !db.isOpen() || !rowsAreNumbers())
        return SaveRecordsFailed;
    // The model reads unfetched rows from this very table, so they must be in its cache before the
    // DELETE below.
    releaseModelQuery();
    // All or nothing: a refused save leaves the file as it was.
    if (!db.transaction())
        return SaveRecordsFailed;
    clearTable();
    dropBackupTable();
    if (!writeModelToTable() || !db.commit()) {
        db.rollback();
        return SaveRecordsFailed;
    }
    TMQ7_DEBUG() << "Source File Name: " << path;
    TMQ7_DEBUG() << "Destination File Name: " << destination;
    closeDatabase();

    // A destination that does not exist yet has an empty canonical path and goes on to the move;
    // saving onto the working file itself ends here.
    const QString working = QFileInfo(path).canonicalFilePath();
    const QString target = QFileInfo(destination).canonicalFilePath();
    if (!target.isEmpty() && target == working)
        return SaveOk;
    const dbSaveStatus status = moveWorkingFile(destination);
    if (status != SaveOk)
        openWorking(QStringLiteral("forSQLITE")); // the editor stays open on its rows
    return status;
}

dbConnection::dbSaveStatus dbConnection::moveWorkingFile(const QString &destination)
{
    // Taken before the attempt, since it decides which error is returned. exists() follows links,
    // so a dangling link needs its own test.
    const bool existed = QFileInfo::exists(destination) || QFileInfo(destination).isSymLink();
    const QByteArray from = QFile::encodeName(path);
    const QByteArray to = QFile::encodeName(destination);
    // rename() replaces the destination in one step, or leaves it alone.
    if (std::rename(from.constData(), to.constData()) == 0) {
        TMQ7_DEBUG() << "Rename Result: "
                     << "File Rename succeeded";
        return SaveOk;
    }
    // errno is tested first, before another call can overwrite it.
    if (errno == EXDEV && !QFileInfo(destination).isDir()) {
        // Another file system: a copy beside the destination, renamed over it.
        const QString temp = destination + QStringLiteral(".tmp-") + QUuid::createUuid().toString(QUuid::Id128);
        if (QFile::copy(path, temp)) {
            if (std::rename(QFile::encodeName(temp).constData(), to.constData()) == 0) {
                QFile::remove(path);
                TMQ7_DEBUG() << "Rename Result: "
                             << "File Rename succeeded";
                return SaveOk;
            }
            QFile::remove(temp);
        }
    }
    TMQ7_DEBUG() << "answer key not moved to" << destination;
    return existed ? SaveOverwriteFailed : SaveRenameFailed;
}

// Positions in answers count the rows from 1 and are not the Question values: questions 1, 2 and 5
// land at 1, 2 and 3. A file that cannot be opened or queried gives an empty list and map.
QList<QStringList> dbConnection::loadAnswerKey(const QString &fileName, bool buildMap, AnswerMap &answers)
{
    QList<QStringList> rows;
    answers.clear();
    // Opening a missing file would create it.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return rows;
    // The block below destroys the database handle and its query before removeDatabase() takes the
    // name away.
    const QString name = uniqueName(QStringLiteral("forSave"));
    {
        QSqlDatabase key = QSqlDatabase::addDatabase(kDriver, name);
        key.setDatabaseName(fileName);
        key.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (key.open()) {
            QSqlQuery q(key);
            if (q.exec(QStringLiteral("SELECT Question, CorrectAnswer, Points FROM %1 ORDER BY Question ASC")
                           .arg(kTable))) {
                const QLocale english(QLocale::English, QLocale::UnitedStates);
                int n = 0;
                while (q.next()) {
                    // Counted before the skips below, so a blank answer leaves a gap in answers
                    // but still appears in rows.
                    ++n;
                    const QString answer = q.value(1).toString().trimmed();
                    const double points = q.value(2).toDouble();
                    rows << QStringList{answer, english.toString(points, 'f', 2)};
                    if (!buildMap)
                        continue;
                    const QString upper = answer.toUpper();
                    if (upper.isEmpty() || upper == kBlank)
                        continue;
                    QStringList parts;
                    // An answer of "a, b,,c" becomes A, B and C, and one made of commas alone gets
                    // no entry.
                    for (const QString &part : upper.split(QLatin1Char(','))) {
                        if (!part.trimmed().isEmpty())
                            parts << part.trimmed();
                    }
                    if (!parts.isEmpty())
                        answers.insert(n, qMakePair(parts, qRound64(points * 100.0) / 100.0));
                }
            } else {
                TMQ7_DEBUG() << "answer key not readable:" << fileName;
            }
            key.close();
        } else {
            TMQ7_DEBUG() << "answer key not opened:" << fileName;
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}
