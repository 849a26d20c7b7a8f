/*
 * Stores a course's demographic questions, their settings and the students' answers in a database
 * in the course folder, and keeps the catalogue those questions are picked from in a second
 * database. Each operation opens a short-lived Connection; openCourse() also creates missing
 * tables, carries over an older XML selection and encrypts remote IDs still stored plainly. A
 * question travels from getSeedQuestions() through saveSelectedQuestions() into the course's poll
 * table, and saveVotes() later files answers under its identifier for getVotes() to read. The
 * constructor tests the cipher once, and without a working one no answers are stored. Writes of
 * several rows run in one transaction, so a failure leaves the earlier state.
 */
#include "sessionfiles/demographics/demographicssettings.h"

#include "core/csvtext.h"
#include "core/textfiles.h"
#include "core/tmq7logging.h"
#include "settings/crypt/storeddatacipher.h"
#include "settings/tallomirsettings.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

const QString kCourseFile = QStringLiteral("Demographics.sqlite");
const QString kOlderFile = QStringLiteral("Demographics.xml");
const QString kEncryptedMark = QStringLiteral("isRemoteIdEncrypted");
// Encrypted and decrypted once when a store is built: the cipher works.
const QString kCheckText = QStringLiteral("Tallomir stored-data check");

// The inserts in this code never name DELETE_FLAG, so new rows get the default 'FALSE', which is
// the value readSelection() asks for.
const QString kCreatePoll = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS demographicsPoll (ROWID integer primary key AUTOINCREMENT, SEEDID integer, "
    "TITLE varchar(30), DESCRIPTION varchar(300), CAPTION_A varchar(80), CAPTION_B varchar(80), "
    "CAPTION_C varchar(80), CAPTION_D varchar(80), CAPTION_E varchar(80), "
    "DELETE_FLAG TEXT NOT NULL DEFAULT 'FALSE')");
// NAME is UNIQUE, so a setting has one row at most; saveSettingValues() therefore tries an update
// before it inserts.
const QString kCreateSettings =
    QStringLiteral("CREATE TABLE IF NOT EXISTS demographicsSettings (ROWID INTEGER PRIMARY KEY AUTOINCREMENT UNIQUE, "
                   "NAME varchar(300) UNIQUE, Value varchar(300))");
// Each answer row carries its own copy of the question's texts, so getVotes() can show an answer
// as it was asked even after the selection or the catalogue has changed. REMOTEID holds the
// encrypted form.
const QString kCreateResponse = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS demographicsResponse (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "QUESTION_ID VARCHAR(50), TITLE VARCHAR(30), DESCRIPTION VARCHAR(300), CAPTION_A VARCHAR(80), "
    "CAPTION_B VARCHAR(80), CAPTION_C VARCHAR(80), CAPTION_D VARCHAR(80), CAPTION_E VARCHAR(80), "
    "REMOTEID VARCHAR(100), VOTE VARCHAR(20), FIRST_VOTE VARCHAR(50), TOTAL_ATTEMPTS VARCHAR(50), "
    "TOTAL_SCORE VARCHAR(50), SCORE_FOR_VOTE VARCHAR(50), TIME_TAKEN VARCHAR(50), FIRST_RESPONSE_TIME VARCHAR(50))");
// Serves the delete in saveVotes(), which looks up one question and one remote ID for every answer
// line.
const QString kCreateIndex = QStringLiteral(
    "CREATE INDEX IF NOT EXISTS DEMOGRAPHICS_RESPONSE_INDEX_01 ON demographicsResponse (QUESTION_ID ASC, REMOTEID)");

// Gives each store its own pair of connection names; atomic, so two stores built at the same time
// on different threads still get different numbers.
std::atomic<int> g_storeNumber{0};

void warn(const QString &text)
{
    writeErrorLog(QtWarningMsg, QStringLiteral("DemographicsSettings: ") + text);
}

// Expects a prepared query with its values bound. The log shows the statement with its
// placeholders, so bound values such as remote IDs are not written there by this text.
bool exec(QSqlQuery &query)
{
    if (query.exec())
        return true;
    warn(QStringLiteral("%1 failed: %2").arg(query.lastQuery(), query.lastError().text()));
    return false;
}

bool exec(QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    if (!query.prepare(statement)) {
        warn(QStringLiteral("%1 failed: %2").arg(statement, query.lastError().text()));
        return false;
    }
    return exec(query);
}

QString text(const QSqlQuery &query, int column)
{
    return query.value(column).toString();
}

// The question's texts from columns first.. first+6, trimmed.
void readTexts(const QSqlQuery &query, int first, DemographicsQuestion &q)
{
    q.title = text(query, first).trimmed();
    q.description = text(query, first + 1).trimmed();
    q.captionA = text(query, first + 2).trimmed();
    q.captionB = text(query, first + 3).trimmed();
    q.captionC = text(query, first + 4).trimmed();
    q.captionD = text(query, first + 5).trimmed();
    q.captionE = text(query, first + 6).trimmed();
}

// Binds exactly seven values, title first and caption E last. The statement's placeholders must
// stand in that order, and a caller binds further values before or after the call to match their
// place.
void bindTexts(QSqlQuery &query, const DemographicsQuestion &q)
{
    query.addBindValue(q.title.trimmed());
    query.addBindValue(q.description.trimmed());
    query.addBindValue(q.captionA.trimmed());
    query.addBindValue(q.captionB.trimmed());
    query.addBindValue(q.captionC.trimmed());
    query.addBindValue(q.captionD.trimmed());
    query.addBindValue(q.captionE.trimmed());
}

// An identifier as the row number it stands for.
bool rowNumber(const QString &identifier, qlonglong *number)
{
    bool ok = false;
    *number = identifier.trimmed().toLongLong(&ok);
    return ok;
}

// A numeric identifier is stored as a number, so " 12 " becomes 12 and getQuestionTitle() can find
// it by number; other identifiers are kept as trimmed text.
QVariant seedIdValue(const QString &identifier)
{
    qlonglong number = 0;
    if (rowNumber(identifier, &number))
        return number;
    return identifier.trimmed();
}

// Null stands for a missing key; the constructor turns that into the cause it logs and saveVotes()
// repeats.
std::unique_ptr<IStoredDataCipher> remoteIdCipher()
{
    auto cipher = std::make_unique<StoredDataCipher>(QStringLiteral("2"));
    if (!cipher->hasKey())
        return nullptr;
    return cipher;
}

} // namespace

// One named connection for the span of an operation.
class DemographicsSettings::Connection
{
public:
    explicit Connection(const QString &name) : m_name(name) {}
    // Closing here frees the connection name on every early return. Queries on this database have
    // to be declared after the Connection, so that they are destroyed before it.
    ~Connection() { close(); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool open(const QString &path)
    {
        close();
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        // Set before the attempt to open, so close() also removes a connection whose database
        // could not be opened.
        m_added = true;
        m_db.setDatabaseName(path);
        const bool opened = m_db.open();
        TMQ7_DEBUG() << "m_db.open()=" << opened;
        if (!opened)
            warn(QStringLiteral("%1 cannot be opened: %2").arg(path, m_db.lastError().text()));
        return opened;
    }
    void close()
    {
        if (!m_added)
            return;
        m_db.close();
        // The handle must let go of the connection first, or removeDatabase() warns that it is
        // still in use.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        m_added = false;
    }
    QSqlDatabase &db() { return m_db; }
    bool isOpen() const { return m_added && m_db.isOpen(); }

private:
    QString m_name;
    QSqlDatabase m_db;
    bool m_added = false;
};

DemographicsSettings::DemographicsSettings(TallomirSettings *settings, QObject *parent)
    : DemographicsSettings(settings, remoteIdCipher(), parent)
{}

DemographicsSettings::DemographicsSettings(TallomirSettings *settings, std::unique_ptr<IStoredDataCipher> cipher,
                                           QObject *parent)
    : QObject(parent), m_settings(settings), m_cipher(std::move(cipher))
{
    // One number serves both names, so the course and the catalogue can be open side by side, as
    // portQuestions() needs.
    const int number = ++g_storeNumber;
    m_courseConnection = QStringLiteral("forSQLITE_demographics_%1").arg(number);
    m_catalogueConnection = QStringLiteral("forSEEDSQLITE_%1").arg(number);
    if (!m_cipher) {
        m_noCipherCause = QStringLiteral("the stored-data key 2 is missing (section StoredDataKeys of "
                                         "global_config.xml)");
    } else {
        // A round trip proves that the cipher can both write and read. An empty result from
        // encode() counts as failure here, as it does in the methods that encrypt remote IDs.
        const QString hex = m_cipher->encode(kCheckText);
        m_cipherWorks = !hex.isEmpty() && m_cipher->decode(hex) == kCheckText;
        if (!m_cipherWorks)
            m_noCipherCause = QStringLiteral("the stored-data cipher failed its check");
    }
    if (!m_cipherWorks)
        warn(QStringLiteral("demographic answers cannot be stored: %1").arg(m_noCipherCause));
}

DemographicsSettings::~DemographicsSettings() = default;

// Empty when there are no settings or no current course. It only forms the path and touches no
// file, so callers can test for the database without creating it.
QString DemographicsSettings::courseDatabasePath() const
{
    const QString course = m_settings ? m_settings->getCurrentCoursePath() : QString();
    return course.trimmed().isEmpty() ? QString() : course + QLatin1Char('/') + kCourseFile;
}

// A relative path, so it depends on the working directory of the process.
QString DemographicsSettings::catalogueFile()
{
    return QStringLiteral("./Resources/seedDemographics.sqlite");
}

// Opens the current course's database, which SQLite creates when the file is missing, and brings
// it up to date. On false the caller just returns, since its Connection closes whatever was
// opened.
bool DemographicsSettings::openCourse(Connection &connection)
{
    const QString course = m_settings ? m_settings->getCurrentCoursePath() : QString();
    if (course.trimmed().isEmpty() || !QDir(course).exists()) {
        TMQ7_DEBUG() << "no current course folder:" << course;
        return false;
    }
    const QString path = course + QLatin1Char('/') + kCourseFile;
    // The port opens the course through this same method, at a time when the database still does
    // not exist; m_porting stops it from starting another port without end.
    const QString older = course + QLatin1Char('/') + kOlderFile;
    // An older course's selection is carried over before its database exists.
    if (!m_porting && !QFileInfo::exists(path) && QFileInfo::exists(older))
        portQuestions(older);
    // portQuestions() uses the same connection name. Its own Connection has ended by now, so the
    // name is free again.
    if (!connection.open(path.trimmed()))
        return false;
    return prepareCourseDatabase(connection.db());
}

bool DemographicsSettings::openCatalogue(Connection &connection)
{
    // Opening a missing file would create an empty catalogue, which would then
    // keep the shipped one from being installed.
    if (!QFileInfo::exists(catalogueFile())) {
        warn(QStringLiteral("%1 is missing").arg(catalogueFile()));
        return false;
    }
    return connection.open(catalogueFile());
}

// Runs on every opening; IF NOT EXISTS leaves present tables alone. The index comes last because
// it needs its table.
bool DemographicsSettings::prepareCourseDatabase(QSqlDatabase &db)
{
    for (const QString &statement : {kCreatePoll, kCreateSettings, kCreateResponse, kCreateIndex}) {
        TMQ7_DEBUG() << statement;
        if (!exec(db, statement))
            return false;
    }
    return encryptPreviousVotingData(db);
}

// Once per course database: plain remote IDs of older answers become their
// encrypted form, in one transaction with the mark, so a failure leaves
// neither half-encrypted rows nor a mark. Without a working cipher nothing
// is encrypted and no mark written; false when the pass failed.
bool DemographicsSettings::encryptPreviousVotingData(QSqlDatabase &db)
{
    if (!m_cipherWorks)
        return true;
    const QString mark = settingValue(db, kEncryptedMark);
    // An absent mark and "false" in any letter case both mean the pass is still to be done; any
    // other value means it was done. Encrypting a second time would turn the stored IDs into
    // something one decode() no longer restores.
    if (!mark.isEmpty() && mark.toUpper() != QLatin1String("FALSE"))
        return true;
    // SQLite does not nest transactions, so callers start theirs only after openCourse() has
    // returned.
    if (!db.transaction()) {
        warn(QStringLiteral("the encryption of stored remote IDs cannot start: %1").arg(db.lastError().text()));
        return false;
    }
    auto fail = [&](const QString &why) {
        db.rollback();
        warn(QStringLiteral("stored remote IDs left as they were: %1").arg(why));
        return false;
    };
    // All rows are read into memory first and the SELECT is destroyed at the end of the block, so
    // the table is not being read while it is updated.
    std::vector<std::pair<qlonglong, QString>> rows;
    {
        QSqlQuery read(db);
        if (!read.prepare(QStringLiteral("SELECT ROWID, REMOTEID FROM demographicsResponse")) || !exec(read))
            return fail(read.lastError().text());
        while (read.next())
            rows.emplace_back(read.value(0).toLongLong(), read.value(1).toString());
    }
    QSqlQuery update(db);
    if (!update.prepare(QStringLiteral("UPDATE demographicsResponse SET REMOTEID = ? WHERE ROWID = ?")))
        return fail(update.lastError().text());
    for (const auto &row : rows) {
        const QString encrypted = m_cipher->encode(row.second);
        // A row whose remote ID was already empty may stay empty; only a real ID that comes back
        // empty stops the pass.
        if (encrypted.isEmpty() && !row.second.isEmpty())
            return fail(QStringLiteral("a remote ID could not be encrypted"));
        update.addBindValue(encrypted);
        update.addBindValue(row.first);
        // The log names the row but shows a placeholder instead of the ID.
        TMQ7_DEBUG() << "UPDATE demographicsResponse SET REMOTEID = <encrypted> WHERE ROWID =" << row.first;
        if (!exec(update))
            return fail(update.lastError().text());
    }
    if (!saveSettingValues(db, {{kEncryptedMark, QStringLiteral("True")}}))
        return fail(QStringLiteral("the mark could not be stored"));
    if (!db.commit())
        return fail(db.lastError().text());
    return true;
}

// Returns an empty string for a missing name, a stored empty value and a failed query alike. Where
// the difference matters, as in getSelectedQuestions(), the query is made directly.
QString DemographicsSettings::settingValue(QSqlDatabase &db, const QString &name)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT Value FROM demographicsSettings WHERE NAME = ?"));
    query.addBindValue(name.trimmed());
    if (!exec(query) || !query.next())
        return QString();
    return query.value(0).toString().trimmed();
}

// Starts no transaction, so the caller has to hold one if the values are to be stored all or none.
// Names that are not in the map keep their stored values.
bool DemographicsSettings::saveSettingValues(QSqlDatabase &db, const QMap<QString, QString> &values)
{
    QSqlQuery update(db);
    QSqlQuery insert(db);
    if (!update.prepare(QStringLiteral("UPDATE demographicsSettings SET Value = ? WHERE NAME = ?")) ||
        !insert.prepare(QStringLiteral("INSERT INTO demographicsSettings (NAME, Value) VALUES (?, ?)")))
        return false;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        update.addBindValue(it.value().trimmed());
        update.addBindValue(it.key().trimmed());
        if (!exec(update))
            return false;
        // SQLite counts the rows the WHERE matched, even when the value did not change. Zero thus
        // means the name is absent, and the insert cannot collide with an existing one.
        if (update.numRowsAffected() > 0)
            continue;
        insert.addBindValue(it.key().trimmed());
        insert.addBindValue(it.value().trimmed());
        if (!exec(insert))
            return false;
    }
    return true;
}

QString DemographicsSettings::getSettingValue(const QString &name)
{
    Connection connection(m_courseConnection);
    if (!openCourse(connection))
        return QString();
    return settingValue(connection.db(), name);
}

// The returned string is empty in every case, so it tells the caller nothing about success; a
// refused write shows in the log.
QString DemographicsSettings::setSettings(const QMap<QString, QString> &values)
{
    Connection connection(m_courseConnection);
    if (!openCourse(connection))
        return QString();
    QSqlDatabase &db = connection.db();
    if (!db.transaction() || !saveSettingValues(db, values) || !db.commit()) {
        db.rollback();
        warn(QStringLiteral("the demographics settings were not stored"));
    }
    return QString();
}

// Removes the selected questions only; settings and stored answers stay.
void DemographicsSettings::clearPollTable()
{
    Connection connection(m_courseConnection);
    if (openCourse(connection))
        exec(connection.db(), QStringLiteral("DELETE FROM demographicsPoll"));
}

// ROWID rises with each insert, so the questions come back in the order in which
// saveSelectedQuestions() wrote them. The identifier is the question's number in the catalogue. A
// failed query gives an empty list.
QList<DemographicsQuestion> DemographicsSettings::readSelection(QSqlDatabase &db)
{
    QList<DemographicsQuestion> questions;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT SEEDID, TITLE, DESCRIPTION, CAPTION_A, CAPTION_B, CAPTION_C, CAPTION_D, "
                                 "CAPTION_E FROM demographicsPoll WHERE DELETE_FLAG = 'FALSE' ORDER BY ROWID"));
    if (!exec(query))
        return questions;
    while (query.next()) {
        DemographicsQuestion q;
        q.identifier = text(query, 0).trimmed();
        readTexts(query, 1, q);
        questions << q;
    }
    return questions;
}

// settings works both ways: its keys name the settings wanted and its values are the defaults. If
// the course cannot be opened, the defaults stay and the list is empty.
QList<DemographicsQuestion> DemographicsSettings::getSelectedQuestions(QMap<QString, QString> &settings)
{
    Connection connection(m_courseConnection);
    if (!openCourse(connection))
        return {};
    QSqlDatabase &db = connection.db();
    const QList<DemographicsQuestion> questions = readSelection(db);
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        // Queried here and not through settingValue(), because a stored empty value must replace
        // the default while a missing name must not.
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT Value FROM demographicsSettings WHERE NAME = ?"));
        query.addBindValue(it.key().trimmed());
        // A name the course has not stored keeps the value passed in.
        if (exec(query) && query.next())
            it.value() = query.value(0).toString().trimmed();
    }
    return questions;
}

QList<DemographicsQuestion> DemographicsSettings::getPollQuestions()
{
    Connection connection(m_courseConnection);
    if (!openCourse(connection))
        return {};
    return readSelection(connection.db());
}

QString DemographicsSettings::getPollSeedIds()
{
    // Asking for the IDs must not create a database, so a course without one ends here, before
    // openCourse().
    const QString path = courseDatabasePath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return QString();
    Connection connection(m_courseConnection);
    if (!openCourse(connection))
        return QString();
    QSqlQuery query(connection.db());
    // Unlike readSelection(), this takes every row whatever its DELETE_FLAG. The result reads like
    // "12,15,7", in the order of selection.
    query.prepare(QStringLiteral("SELECT SEEDID FROM demographicsPoll ORDER BY ROWID"));
    QStringList ids;
    if (exec(query)) {
        while (query.next())
            ids << text(query, 0).trimmed();
    }
    return ids.join(QLatin1Char(','));
}

// Each ID asked for is a key of the result, with an empty title when the course has no database or
// does not know the question.
QMap<QString, QString> DemographicsSettings::getQuestionTitle(const QStringList &seedIds)
{
    QMap<QString, QString> titles;
    for (const QString &id : seedIds)
        titles.insert(id, QString());
    const QString path = courseDatabasePath();
    if (titles.isEmpty() || path.isEmpty() || !QFileInfo::exists(path))
        return titles;
    Connection connection(m_courseConnection);
    if (!openCourse(connection))
        return titles;
    QSqlQuery query(connection.db());
    query.prepare(QStringLiteral("SELECT TITLE FROM demographicsPoll WHERE SEEDID = ? ORDER BY ROWID LIMIT 1"));
    for (auto it = titles.begin(); it != titles.end(); ++it) {
        // Selected questions are looked up by number, so an ID that is not a whole number keeps
        // its empty title.
        qlonglong number = 0;
        if (!rowNumber(it.key(), &number))
            continue;
        query.addBindValue(number);
        TMQ7_DEBUG() << query.lastQuery() << number;
        if (exec(query) && query.next())
            it.value() = query.value(0).toString();
    }
    return titles;
}

// Offers the catalogue's questions that are neither flagged as deleted nor already selected in the
// course, sorted by title. nextRowId is 1 when the catalogue cannot be opened or has no rows.
QList<DemographicsQuestion> DemographicsSettings::getSeedQuestions(int &nextRowId)
{
    nextRowId = 1;
    QList<qlonglong> selected;
    const QStringList ids = getPollSeedIds().split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &id : ids) {
        qlonglong number = 0;
        if (rowNumber(id, &number))
            selected << number;
    }
    Connection connection(m_catalogueConnection);
    if (!openCatalogue(connection))
        return {};
    QSqlDatabase &db = connection.db();
    QString statement = QStringLiteral("SELECT RowId, title, description, caption_a, caption_b, caption_c, caption_d, "
                                       "caption_e FROM seedQuestions WHERE DELETE_FLAG = 'FALSE'");
    if (!selected.isEmpty()) {
        // One placeholder for each selected ID: three IDs give NOT IN (?,?,?). They are bound
        // further down in the same order, after the statement is complete.
        QStringList marks;
        for (int i = 0; i < selected.size(); ++i)
            marks << QStringLiteral("?");
        statement += QStringLiteral(" AND RowId NOT IN (%1)").arg(marks.join(QLatin1Char(',')));
    }
    statement += QStringLiteral(" ORDER BY title");
    QList<DemographicsQuestion> questions;
    QSqlQuery query(db);
    query.prepare(statement);
    for (qlonglong number : qAsConst(selected))
        query.addBindValue(number);
    if (exec(query)) {
        while (query.next()) {
            DemographicsQuestion q;
            q.identifier = text(query, 0).trimmed();
            readTexts(query, 1, q);
            questions << q;
        }
    }
    // Deleted questions count here too, since they keep their rows: with 57 as the highest row,
    // flagged or not, the next number is 58.
    QSqlQuery largest(db);
    largest.prepare(QStringLiteral("SELECT MAX(RowId) FROM seedQuestions"));
    if (exec(largest) && largest.next() && !largest.value(0).isNull())
        nextRowId = largest.value(0).toInt() + 1;
    return questions;
}

// Applies additions, edits and deletions in one transaction. The result maps each new question's
// identifier to the row it really got. It is also empty when nothing was new, so only ok tells
// success from failure.
QMap<QString, QString>
DemographicsSettings::updateSeedQuestions(const QMap<QString, DemographicsQuestion> &newQuestions,
                                          const QMap<QString, DemographicsQuestion> &editedQuestions,
                                          const QMap<QString, DemographicsQuestion> &deletedQuestions, bool *ok)
{
    if (ok)
        *ok = false;
    QMap<QString, QString> assigned;
    Connection connection(m_catalogueConnection);
    if (!openCatalogue(connection))
        return {};
    QSqlDatabase &db = connection.db();
    if (!db.transaction()) {
        warn(QStringLiteral("the catalogue changes were not stored: %1").arg(db.lastError().text()));
        return {};
    }
    auto fail = [&]() {
        db.rollback();
        warn(QStringLiteral("the catalogue changes were not stored"));
        return QMap<QString, QString>();
    };

    // Numeric identifiers first, ascending (so "99" comes before "100"),
    // then any others in key order.
    QList<DemographicsQuestion> order = newQuestions.values();
    // Two identifiers that are not numbers compare as equal, and the stable sort then keeps the
    // order they had in the map.
    std::stable_sort(order.begin(), order.end(), [](const DemographicsQuestion &a, const DemographicsQuestion &b) {
        qlonglong x = 0;
        qlonglong y = 0;
        const bool ax = rowNumber(a.identifier, &x);
        const bool by = rowNumber(b.identifier, &y);
        if (ax != by)
            return ax;
        return ax && x < y;
    });
    QSqlQuery taken(db);
    QSqlQuery largest(db);
    QSqlQuery insert(db);
    if (!taken.prepare(QStringLiteral("SELECT 1 FROM seedQuestions WHERE RowId = ?")) ||
        !largest.prepare(QStringLiteral("SELECT MAX(RowId) FROM seedQuestions")) ||
        !insert.prepare(QStringLiteral("INSERT INTO seedQuestions (RowId, title, description, caption_a, caption_b, "
                                       "caption_c, caption_d, caption_e) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")))
        return fail();
    for (const DemographicsQuestion &q : qAsConst(order)) {
        qlonglong row = 0;
        bool free = false;
        // A requested number is used only when it is positive and no row has it, not even a
        // deleted one. Anything else is numbered below.
        if (rowNumber(q.identifier, &row) && row > 0) {
            taken.addBindValue(row);
            if (!exec(taken))
                return fail();
            free = !taken.next();
            // Ends the read, so the statement is not left open on the table during the insert and
            // can be bound again for the next question.
            taken.finish();
        }
        if (!free) {
            if (!exec(largest) || !largest.next())
                return fail();
            // With rows up to 58 stored, new questions 58 and 59 become 59 and 60, as the second
            // then finds its number taken by the first. In an empty table MAX gives NULL, which
            // reads as 0, and the first row is 1.
            row = largest.value(0).toLongLong() + 1;
            largest.finish();
        }
        insert.addBindValue(row);
        bindTexts(insert, q);
        if (!exec(insert))
            return fail();
        assigned.insert(q.identifier, QString::number(row));
    }

    // Edits and deletions of a question numbered anew in this call go to its new row.
    auto rowOf = [&](const DemographicsQuestion &q, qlonglong *row) {
        // If new question 58 was stored as row 59, an edit of 58 in the same call goes to row 59.
        // An identifier not assigned here stands for itself.
        return rowNumber(assigned.value(q.identifier, q.identifier), row);
    };
    QSqlQuery edit(db);
    if (!edit.prepare(QStringLiteral("UPDATE seedQuestions SET title = ?, description = ?, caption_a = ?, "
                                     "caption_b = ?, caption_c = ?, caption_d = ?, caption_e = ? WHERE RowId = ?")))
        return fail();
    for (const DemographicsQuestion &q : editedQuestions) {
        qlonglong row = 0;
        // An identifier that leads to no number is passed over without failing the call. A number
        // without a row updates nothing and is no error either.
        if (!rowOf(q, &row))
            continue;
        // The texts come first and the row last, because WHERE stands at the end of the statement.
        bindTexts(edit, q);
        edit.addBindValue(row);
        if (!exec(edit))
            return fail();
    }
    QSqlQuery remove(db);
    // Deleting only sets the flag. The row stays, so its number is not given to another question
    // and courses that selected it still refer to the same one.
    if (!remove.prepare(QStringLiteral("UPDATE seedQuestions SET DELETE_FLAG = 'TRUE' WHERE RowId = ?")))
        return fail();
    for (const DemographicsQuestion &q : deletedQuestions) {
        qlonglong row = 0;
        if (!rowOf(q, &row))
            continue;
        remove.addBindValue(row);
        if (!exec(remove))
            return fail();
    }
    // The new numbers are handed out only after the commit, so a caller never sees one that was
    // rolled back.
    if (!db.commit())
        return fail();
    if (ok)
        *ok = true;
    return assigned;
}

// Replaces the whole selection and stores the settings with it; an empty list leaves the course
// without questions. Answers already collected are not touched.
bool DemographicsSettings::saveSelectedQuestions(const QList<DemographicsQuestion> &questions,
                                                 const QMap<QString, QString> &settings)
{
    Connection connection(m_courseConnection);
    if (!openCourse(connection))
        return false;
    QSqlDatabase &db = connection.db();
    if (!db.transaction()) {
        warn(QStringLiteral("the selection was not stored: %1").arg(db.lastError().text()));
        return false;
    }
    auto fail = [&]() {
        db.rollback();
        warn(QStringLiteral("the selection was not stored; the previous one stands"));
        return false;
    };
    // The old rows vanish inside the transaction, so a later failure brings them back.
    if (!exec(db, QStringLiteral("DELETE FROM demographicsPoll")))
        return fail();
    QSqlQuery insert(db);
    if (!insert.prepare(QStringLiteral("INSERT INTO demographicsPoll (SEEDID, TITLE, DESCRIPTION, CAPTION_A, "
                                       "CAPTION_B, CAPTION_C, CAPTION_D, CAPTION_E) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")))
        return fail();
    for (const DemographicsQuestion &q : questions) {
        insert.addBindValue(seedIdValue(q.identifier));
        bindTexts(insert, q);
        if (!exec(insert))
            return fail();
    }
    if (!saveSettingValues(db, settings) || !db.commit())
        return fail();
    return true;
}

// Stores all usable lines or none. Having nothing to store counts as success, while a missing
// cipher or database is a failure.
bool DemographicsSettings::saveVotes(const DemographicsQuestion &question, const QStringList &studentRows)
{
    const QString questionId = question.identifier.trimmed();
    Connection connection(m_courseConnection);
    // Opened before the checks below, so the course database is created and brought up to date
    // even when there are no answers to store.
    const bool opened = openCourse(connection);
    if (studentRows.isEmpty() || questionId.isEmpty())
        return true;
    // Tested before the database, so the log names the cipher as the cause when both are missing.
    if (!m_cipherWorks) {
        warn(QStringLiteral("answers to demographic question %1 not stored: %2").arg(questionId, m_noCipherCause));
        return false;
    }
    if (!opened) {
        warn(QStringLiteral("answers to demographic question %1 not stored: no course database").arg(questionId));
        return false;
    }
    QSqlDatabase &db = connection.db();
    if (!db.transaction()) {
        warn(
            QStringLiteral("answers to demographic question %1 not stored: %2").arg(questionId, db.lastError().text()));
        return false;
    }
    auto fail = [&](const QString &why) {
        db.rollback();
        warn(QStringLiteral("answers to demographic question %1 not stored: %2").arg(questionId, why));
        return false;
    };
    QSqlQuery remove(db);
    QSqlQuery insert(db);
    if (!remove.prepare(QStringLiteral("DELETE FROM demographicsResponse WHERE QUESTION_ID = ? AND REMOTEID = ?")) ||
        !insert.prepare(QStringLiteral(
            "INSERT INTO demographicsResponse (QUESTION_ID, TITLE, DESCRIPTION, CAPTION_A, CAPTION_B, CAPTION_C, "
            "CAPTION_D, CAPTION_E, REMOTEID, VOTE, FIRST_VOTE, TOTAL_ATTEMPTS, TOTAL_SCORE, SCORE_FOR_VOTE, "
            "TIME_TAKEN, FIRST_RESPONSE_TIME) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return fail(db.lastError().text());
    for (const QString &line : studentRows) {
        const QStringList fields = tallomir::parseCsvLine(line);
        const int n = fields.size();
        // Apart from fields 0 and 2, the values are counted from the end of the line. In a line of
        // 10 fields the vote is field 3, in one of 12 it is field 5. With fewer than 10 the vote
        // would fall on field 2 or lower, which is read as the total score.
        if (n < 10) {
            TMQ7_DEBUG() << "answer line of" << n << "fields skipped";
            continue;
        }
        // The '#' is taken out wherever it stands, so "#1A2B" and "1A2B" name the same remote.
        const QString remoteId = QString(fields.at(0)).remove(QLatin1Char('#')).trimmed();
        const QString vote = fields.at(n - 7).trimmed();
        const QString firstVote = fields.at(n - 3).trimmed();
        // A line without any vote is skipped before the delete below, so an answer stored earlier
        // for that student stays.
        if ((vote.isEmpty() && firstVote.isEmpty()) || remoteId.isEmpty())
            continue;
        const QString encrypted = m_cipher->encode(remoteId);
        // Storing the ID in plain form is no fallback: one ID that cannot be encrypted undoes the
        // whole batch.
        if (encrypted.isEmpty())
            return fail(QStringLiteral("a remote ID could not be encrypted"));
        // A student's new answer replaces the earlier one to the same question. The match is made
        // on the encrypted ID, so it works only as long as encode() gives the same text for the
        // same ID.
        remove.addBindValue(questionId);
        remove.addBindValue(encrypted);
        if (!exec(remove))
            return fail(remove.lastError().text());
        insert.addBindValue(questionId);
        bindTexts(insert, question);
        insert.addBindValue(encrypted);
        insert.addBindValue(vote.toUpper());
        insert.addBindValue(firstVote);
        // From here the binds follow the columns of the INSERT, not the order within the line:
        // attempts, total score, score for the vote, time taken, first response time.
        insert.addBindValue(fields.at(n - 4).trimmed());
        insert.addBindValue(fields.at(2).trimmed());
        insert.addBindValue(fields.at(n - 6).trimmed());
        insert.addBindValue(fields.at(n - 2).trimmed());
        insert.addBindValue(fields.at(n - 5).trimmed());
        if (!exec(insert))
            return fail(insert.lastError().text());
    }
    if (!db.commit())
        return fail(db.lastError().text());
    return true;
}

// An empty questionId returns the answers to all questions. Another is compared exactly as passed,
// while saveVotes() stores it trimmed, so it must come without outer blanks.
QList<DemographicsQuestionResponse> DemographicsSettings::getVotes(const QString &questionId)
{
    QList<DemographicsQuestionResponse> answers;
    Connection connection(m_courseConnection);
    if (!openCourse(connection))
        return answers;
    QString statement = QStringLiteral(
        "SELECT QUESTION_ID, REMOTEID, VOTE, FIRST_VOTE, TOTAL_ATTEMPTS, TOTAL_SCORE, SCORE_FOR_VOTE, TIME_TAKEN, "
        "FIRST_RESPONSE_TIME, TITLE, DESCRIPTION, CAPTION_A, CAPTION_B, CAPTION_C, CAPTION_D, CAPTION_E "
        "FROM demographicsResponse");
    if (!questionId.isEmpty())
        statement += QStringLiteral(" WHERE QUESTION_ID = ?");
    // QUESTION_ID is text, so "10" sorts before "9". Within a question a replaced answer moves to
    // the end, because saveVotes() deletes its row and inserts a new one.
    statement += QStringLiteral(" ORDER BY QUESTION_ID ASC, ROWID ASC");
    QSqlQuery query(connection.db());
    query.prepare(statement);
    if (!questionId.isEmpty())
        query.addBindValue(questionId);
    if (!exec(query))
        return answers;
    while (query.next()) {
        // The column numbers below follow the SELECT list above; a change to one needs the same
        // change in the other.
        DemographicsQuestionResponse r;
        r.questionId = text(query, 0);
        // Without a working cipher remote IDs read as empty.
        r.remoteId = m_cipherWorks ? m_cipher->decode(text(query, 1)) : QString();
        r.vote = text(query, 2);
        r.firstVote = text(query, 3);
        r.totalAttempts = text(query, 4);
        r.totalScore = text(query, 5);
        r.scoreForVote = text(query, 6);
        r.timeTaken = text(query, 7);
        r.firstResponseTime = text(query, 8);
        r.title = text(query, 9);
        r.description = text(query, 10);
        r.captionA = text(query, 11);
        r.captionB = text(query, 12);
        r.captionC = text(query, 13);
        r.captionD = text(query, 14);
        r.captionE = text(query, 15);
        answers << r;
    }
    return answers;
}

// A path passed in is ported even when the course already has a database, and replaces its
// selection. Without one, the port runs only if the course has the older file and no database yet.
void DemographicsSettings::portFromXmlToDatabase(const QString &xmlPath)
{
    QString path = xmlPath.trimmed();
    if (path.isEmpty()) {
        const QString course = m_settings ? m_settings->getCurrentCoursePath() : QString();
        if (course.trimmed().isEmpty())
            return;
        const QString older = course + QLatin1Char('/') + kOlderFile;
        const QString database = course + QLatin1Char('/') + kCourseFile;
        TMQ7_DEBUG() << older << "exists:" << QFileInfo::exists(older);
        TMQ7_DEBUG() << database << "exists:" << QFileInfo::exists(database);
        if (!QFileInfo::exists(older) || QFileInfo::exists(database))
            return;
        path = older;
    }
    if (!QFileInfo::exists(path))
        return;
    portQuestions(path);
}

// Steps of the port: the selection becomes the file's selected questions,
// numbered by the catalogue, and the auto-advance settings are taken over;
// all in one transaction on the course database.
void DemographicsSettings::portQuestions(const QString &xmlPath)
{
    // The destructor clears m_porting on each way out, so an early return cannot leave later
    // openings unable to port.
    struct Guard
    {
        bool &flag;
        ~Guard() { flag = false; }
    } guard{m_porting};
    m_porting = true;

    QDomDocument doc;
    bool readable = false;
    QFile file(xmlPath);
    // A file that cannot be read does not end the port: the selection is still emptied and the
    // default settings are stored.
    if (file.open(QIODevice::ReadOnly))
        readable = doc.setContent(tallomir::decodeText(file.readAll()));
    file.close();

    Connection connection(m_courseConnection);
    if (!openCourse(connection))
        return;
    QSqlDatabase &db = connection.db();
    if (!db.transaction()) {
        warn(QStringLiteral("%1 not carried over: %2").arg(xmlPath, db.lastError().text()));
        return;
    }
    auto fail = [&]() {
        db.rollback();
        warn(QStringLiteral("%1 not carried over").arg(xmlPath));
    };
    if (!exec(db, QStringLiteral("DELETE FROM demographicsPoll")))
        return fail();

    using namespace tallomir::demographics;
    QMap<QString, QString> values{{kEnableAutoAdvance, kEnableAutoAdvanceDefault},
                                  {kAutoAdvanceTimer, kAutoAdvanceTimerDefault}};
    const QDomElement root = doc.documentElement();
    if (!readable) {
        warn(QStringLiteral("%1 cannot be read; no question carried over").arg(xmlPath));
    } else {
        // "FALSE" keeps the defaults set above. Any other text turns auto-advance on and is itself
        // the timer value, so AutoAdvance="15" gives a timer of 15.
        const QString autoAdvance = root.attribute(QStringLiteral("AutoAdvance")).trimmed().toUpper();
        if (autoAdvance != QLatin1String("FALSE")) {
            values.insert(kEnableAutoAdvance, QStringLiteral("TRUE"));
            values.insert(kAutoAdvanceTimer, autoAdvance);
        }
    }
    if (!saveSettingValues(db, values))
        return fail();

    // After a failed read the root is a null element without children, so the loop below does not
    // run.
    const QDomNodeList nodes = root.childNodes();
    TMQ7_DEBUG() << xmlPath << "nodes:" << nodes.count();
    // Opened only when the first selected question turns up, and then kept open for the rest.
    Connection catalogue(m_catalogueConnection);
    QSqlQuery insert(db);
    if (!insert.prepare(QStringLiteral("INSERT INTO demographicsPoll (SEEDID, TITLE, DESCRIPTION, CAPTION_A, "
                                       "CAPTION_B, CAPTION_C, CAPTION_D, CAPTION_E) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")))
        return fail();
    for (int i = 0; i < nodes.count(); ++i) {
        // Comments and other nodes that are not elements become null elements here; their Selected
        // attribute reads as empty and they are skipped.
        const QDomElement element = nodes.at(i).toElement();
        if (element.attribute(QStringLiteral("Selected")).trimmed().toUpper() != QLatin1String("TRUE"))
            continue;
        DemographicsQuestion q;
        q.title = element.attribute(QStringLiteral("Title")).trimmed();
        q.description = element.attribute(QStringLiteral("Descrip")).trimmed();
        q.captionA = element.attribute(QStringLiteral("A")).trimmed();
        q.captionB = element.attribute(QStringLiteral("B")).trimmed();
        q.captionC = element.attribute(QStringLiteral("C")).trimmed();
        q.captionD = element.attribute(QStringLiteral("D")).trimmed();
        q.captionE = element.attribute(QStringLiteral("E")).trimmed();
        // This can only fail before the first insert. The loop then ends and the commit below
        // still stores the settings, with no questions.
        if (!catalogue.isOpen() && !openCatalogue(catalogue))
            break;
        // May add the question to the catalogue. That is a separate database outside this
        // transaction, so a rollback of the course leaves the addition in place.
        const QString seedId = seedIdOf(catalogue.db(), q).trimmed();
        if (seedId.isEmpty()) {
            TMQ7_DEBUG().noquote() << q.title + QStringLiteral(" << NOT FOUND IN SEED FILE >> ");
            continue;
        }
        insert.addBindValue(seedIdValue(seedId));
        bindTexts(insert, q);
        if (!exec(insert))
            return fail();
    }
    if (!db.commit())
        fail();
}

// Not a plain lookup: a title the catalogue lacks is added to it. Empty when the catalogue cannot
// be opened or the question cannot be added.
QString DemographicsSettings::getSeedId(const DemographicsQuestion &question)
{
    Connection catalogue(m_catalogueConnection);
    if (!openCatalogue(catalogue))
        return QString();
    return seedIdOf(catalogue.db(), question);
}

// Questions are matched by trimmed title alone. Of several with the same title the lowest row
// wins, a deleted question matches too, and different texts or captions are not noticed.
QString DemographicsSettings::seedIdOf(QSqlDatabase &catalogue, const DemographicsQuestion &question)
{
    const QString title = question.title.trimmed();
    TMQ7_DEBUG() << "title:" << title;
    // Used twice, before the insert and again after it to learn the number the new row was given.
    auto find = [&]() {
        QSqlQuery query(catalogue);
        query.prepare(QStringLiteral("SELECT RowId FROM seedQuestions WHERE title = ? ORDER BY RowId LIMIT 1"));
        query.addBindValue(title);
        return exec(query) && query.next() ? query.value(0).toString().trimmed() : QString();
    };
    QString found = find();
    if (!found.isEmpty())
        return found;
    // Not in the catalogue: added under the next number.
    QSqlQuery insert(catalogue);
    insert.prepare(QStringLiteral("INSERT INTO seedQuestions (title, description, caption_a, caption_b, caption_c, "
                                  "caption_d, caption_e) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    bindTexts(insert, question);
    const bool added = exec(insert);
    TMQ7_DEBUG() << insert.lastQuery() << insert.lastError().text();
    // An empty result here means the question has no number; portQuestions() then skips it and
    // goes on with the next.
    found = added ? find() : QString();
    if (found.isEmpty())
        TMQ7_DEBUG().noquote() << QStringLiteral("Error importing title ") + title +
                                      QStringLiteral(" will be <<skipped>>");
    return found;
}
