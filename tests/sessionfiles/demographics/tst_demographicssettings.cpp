// The demographics store on temporary courses with a copy of the shipped
// question catalogue.
#include "testsupport.h"

#include "core/tallomirvariables.h"
#include "sessionfiles/demographics/demographicssettings.h"
#include "settings/crypt/decryption.h"
#include "settings/crypt/encryption.h"
#include "settings/crypt/schoolcryptkey.h"
#include "settings/crypt/storeddatacipher.h"
#include "settings/tallomirsettings.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <QtTest>

#include <memory>

namespace {

// The tests work on a copy of this file, made by init(), because some of them write to the
// catalogue.
const QString kShippedCatalogue =
    QStringLiteral(TM_TEST_DATA_DIR "/../../../src/gui/resources/Deployment/SqlFiles/seedDemographics.sqlite");

// A real cipher that refuses one text, or every text.
class RefusingCipher : public IStoredDataCipher
{
public:
    // The inner cipher works with key 2, so the key table has to be filled before this is built,
    // as init() does. Refusing one text leaves the store's cipher check passing; refusing every
    // text makes the check fail.
    explicit RefusingCipher(const QString &refused, bool refuseAll = false)
        : m_refused(refused), m_refuseAll(refuseAll), m_real(QStringLiteral("2"))
    {}
    QString encode(const QString &text) override
    {
        // An empty result stands for a failed encoding. The single refused text affects only this
        // direction; decode() fails only when everything is refused.
        return m_refuseAll || text == m_refused ? QString() : m_real.encode(text);
    }
    QString decode(const QString &hex) override { return m_refuseAll ? QString() : m_real.decode(hex); }

private:
    QString m_refused;
    bool m_refuseAll;
    StoredDataCipher m_real;
};

// The description is the title with a question mark added, and captions C to E stay empty.
DemographicsQuestion question(const QString &id, const QString &title, const QString &a = QStringLiteral("Yes"),
                              const QString &b = QStringLiteral("No"))
{
    DemographicsQuestion q;
    q.identifier = id;
    q.title = title;
    q.description = title + QStringLiteral("?");
    q.captionA = a;
    q.captionB = b;
    return q;
}

// An exporter's student row: "#" + remote, name, total, three cells of
// earlier questions, then answer, score, first-response time, attempts,
// first answer, time taken and one more cell.
QString row(const QString &remote, const QString &vote, const QString &total = QStringLiteral("3"),
            const QString &name = QStringLiteral("Doe"), const QString &firstVote = QString())
{
    // A null firstVote repeats the vote, while an empty one that is not null stays empty; that is
    // how a row without any answer is made. The total gets a leading space that the store has to
    // trim. Cells are joined without quoting, so a name with a comma must be passed with its
    // quotes.
    return QStringList{remote,
                       name,
                       QLatin1Char(' ') + total,
                       QStringLiteral("A"),
                       QStringLiteral("1"),
                       QStringLiteral("2"),
                       vote,
                       QStringLiteral("1.5"),
                       QStringLiteral("10:00:01"),
                       QStringLiteral("2"),
                       firstVote.isNull() ? vote : firstVote,
                       QStringLiteral("4.2"),
                       QStringLiteral("x")}
        .join(QLatin1Char(','));
}

QStringList titlesOf(const QList<DemographicsQuestion> &questions)
{
    QStringList titles;
    for (const DemographicsQuestion &q : questions)
        titles << q.title;
    return titles;
}

} // namespace

class TestDemographicsSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<tallomir::test::TempWorkFolder> work;
    // The settings hold a plain pointer to the variables, which are therefore declared first and
    // released last.
    std::unique_ptr<TallomirVariables> variables;
    std::unique_ptr<TallomirSettings> settings;
    QString course;
    // The school key stored under number 2, made anew by init() for each test; encrypted() uses it
    // to work out the expected remote IDs.
    QString key;

    QString database() const { return course + QStringLiteral("/Demographics.sqlite"); }

    // Rows of a statement on a file, each row's columns joined with "|".
    QStringList rows(const QString &file, const QString &statement)
    {
        // The inner block ends the life of the query and the database handle before
        // removeDatabase(), which needs the connection to be out of use. The connection must be
        // gone afterwards, because cleanup() accepts no other name than its own.
        QStringList out;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inspect"));
            db.setDatabaseName(file);
            if (db.open()) {
                QSqlQuery query(db);
                // The error text becomes a row, so a failing statement shows up in the comparison
                // instead of looking like an empty table.
                if (!query.exec(statement))
                    out << QStringLiteral("error: ") + query.lastError().text();
                while (query.next()) {
                    QStringList columns;
                    for (int i = 0; i < query.record().count(); ++i)
                        columns << query.value(i).toString();
                    out << columns.join(QLatin1Char('|'));
                }
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("inspect"));
        return out;
    }
    // Runs the statements in order and skips the rest after the first failure; what ran before it
    // stays, as there is no transaction. Opening a missing SQLite file creates it, which
    // writeOldDatabase() relies on.
    bool run(const QString &file, const QStringList &statements)
    {
        bool ok = true;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inspect"));
            db.setDatabaseName(file);
            ok = db.open();
            for (const QString &statement : statements) {
                QSqlQuery query(db);
                ok = ok && query.exec(statement);
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("inspect"));
        return ok;
    }
    // Comparing stored IDs with this result works because the same key and text give the same
    // encoded text each time.
    QString encrypted(const QString &remote) { return Encryption().aes256CBCEncode(key, remote); }

    // A course database from before the encryption: the old tables with plain remote IDs.
    void writeOldDatabase(const QString &mark)
    {
        // A null mark leaves the settings table without a row, while an empty mark writes a row
        // with an empty value. Both cases have to be read as "not encrypted yet".
        QStringList statements{
            QStringLiteral("CREATE TABLE demographicsSettings (ROWID INTEGER PRIMARY KEY AUTOINCREMENT UNIQUE, "
                           "NAME varchar(300) UNIQUE, Value varchar(300))"),
            QStringLiteral("CREATE TABLE demographicsResponse (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, "
                           "QUESTION_ID VARCHAR(50), TITLE VARCHAR(30), DESCRIPTION VARCHAR(300), CAPTION_A "
                           "VARCHAR(80), CAPTION_B VARCHAR(80), CAPTION_C VARCHAR(80), CAPTION_D VARCHAR(80), "
                           "CAPTION_E VARCHAR(80), REMOTEID VARCHAR(100), VOTE VARCHAR(20), FIRST_VOTE VARCHAR(50), "
                           "TOTAL_ATTEMPTS VARCHAR(50), TOTAL_SCORE VARCHAR(50), SCORE_FOR_VOTE VARCHAR(50), "
                           "TIME_TAKEN VARCHAR(50), FIRST_RESPONSE_TIME VARCHAR(50))")};
        // The three answers get ROWID 1 to 3 in this order; the refusing trigger in
        // olderDatabaseEncryptedOnce() counts on 22334455 being number 2.
        for (const char *remote : {"1A2B3C4D", "22334455", "99AABBCC"})
            statements << QStringLiteral("INSERT INTO demographicsResponse (QUESTION_ID, REMOTEID, VOTE) "
                                         "VALUES ('1', '%1', 'A')")
                              .arg(QLatin1String(remote));
        if (!mark.isNull())
            statements << QStringLiteral("INSERT INTO demographicsSettings (NAME, Value) VALUES "
                                         "('isRemoteIdEncrypted', '%1')")
                              .arg(mark);
        QVERIFY(run(database(), statements));
    }
    QStringList storedRemoteIds()
    {
        return rows(database(), QStringLiteral("SELECT REMOTEID FROM demographicsResponse "
                                               "ORDER BY ROWID"));
    }
    // An empty list means there is no mark at all; a list with one empty text means the mark
    // exists without a value.
    QStringList mark()
    {
        return rows(database(), QStringLiteral("SELECT Value FROM demographicsSettings WHERE NAME = "
                                               "'isRemoteIdEncrypted'"));
    }
    void writeOlderXml(const QByteArray &bytes)
    {
        QVERIFY(tallomir::test::writeAll(course + "/Demographics.xml", bytes));
    }

private slots:
    void init()
    {
        work = std::make_unique<tallomir::test::TempWorkFolder>();
        course = work->makeCourse(QStringLiteral("Biology"));
        QVERIFY(QFile::copy(kShippedCatalogue, work->filePath(QStringLiteral("Resources/seedDemographics.sqlite"))));
        // A copy takes over the permissions of its source, which may be read-only, and the
        // catalogue tests have to write to it.
        QFile::setPermissions(work->filePath(QStringLiteral("Resources/seedDemographics.sqlite")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        variables = std::make_unique<TallomirVariables>(TallomirVariables::BuildValues::current(), nullptr);
        settings = std::make_unique<TallomirSettings>(variables.get());
        settings->setCurrentCoursePath(course);
        key = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // Stores look up key 2 here, so the table is set before a test creates its store.
        SchoolCryptKey::setTable({{QStringLiteral("2"), key}});
        // Another part's connection of the same base name, open meanwhile.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("forSQLITE"));
        // It stays open during the test, so a store that closed or removed a connection by this
        // name would be noticed in cleanup().
        other.setDatabaseName(work->filePath(QStringLiteral("answerkey.sqlite")));
        QVERIFY(other.open());
    }
    void cleanup()
    {
        // No connection of a store is left, and the other one is untouched.
        for (const QString &name : QSqlDatabase::connectionNames())
            QVERIFY2(name == QLatin1String("forSQLITE"), qPrintable(name));
        // The false keeps database() from opening the connection itself, which would hide that a
        // store had closed it.
        QVERIFY(QSqlDatabase::database(QStringLiteral("forSQLITE"), false).isOpen());
        QSqlDatabase::removeDatabase(QStringLiteral("forSQLITE"));
        // Released in the reverse order of their creation: the settings use the variables, and the
        // folder goes last, when nothing in it is open any more.
        settings.reset();
        variables.reset();
        work.reset();
    }

    void firstOperationCreatesDatabaseAndMark()
    {
        DemographicsSettings store(settings.get());
        QVERIFY(store.canStoreVotes());
        // Readers of a course without database open nothing.
        QCOMPARE(store.getPollSeedIds(), QString());
        QCOMPARE(store.getQuestionTitle({QStringLiteral("1")}), (QMap<QString, QString>{{"1", ""}}));
        // Filled by the call with the number for the next new question, one above the highest in
        // use: 82 questions numbered from 1 give 83.
        int next = 0;
        QCOMPARE(store.getSeedQuestions(next).size(), 82);
        QCOMPARE(next, 83);
        QVERIFY(!QFile::exists(database()));

        // The first call here that creates the course database; the checks above did without one.
        QVERIFY(store.getPollQuestions().isEmpty());
        // The filter leaves out SQLite's own tables and automatic indexes, so only what the store
        // created is compared.
        QCOMPARE(rows(database(), QStringLiteral("SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite%' "
                                                 "ORDER BY name")),
                 (QStringList{"DEMOGRAPHICS_RESPONSE_INDEX_01", "demographicsPoll", "demographicsResponse",
                              "demographicsSettings"}));
        QCOMPARE(mark(), QStringList{"True"});
        QCOMPARE(store.getSettingValue(QStringLiteral("EnableAutoAdvance")), QString());
        // Name and value are trimmed before they are stored. The second call therefore meets the
        // same name and replaces its value, leaving one row.
        store.setSettings({{QStringLiteral(" EnableAutoAdvance "), QStringLiteral(" TRUE ")}});
        store.setSettings({{QStringLiteral("EnableAutoAdvance"), QStringLiteral("FALSE")}});
        QCOMPARE(rows(database(), QStringLiteral("SELECT NAME, Value FROM demographicsSettings WHERE NAME = "
                                                 "'EnableAutoAdvance'")),
                 QStringList{"EnableAutoAdvance|FALSE"});
    }

    void shippedCatalogue()
    {
        DemographicsSettings store(settings.get());
        int next = 0;
        const QList<DemographicsQuestion> questions = store.getSeedQuestions(next);
        QCOMPARE(questions.size(), 82);
        QCOMPARE(next, 83);
        QCOMPARE(questions.first().title, QStringLiteral("Age"));
        QCOMPARE(questions.last().title, QStringLiteral("Youngest Child"));
        const DemographicsQuestion age = questions.first();
        QCOMPARE(QStringList({age.identifier, age.description, age.captionA, age.captionB, age.captionC, age.captionD,
                              age.captionE}),
                 QStringList({"1", "What is your age?", "14-18", "19-24", "25-40", "41-60", "61+"}));
        // The list is searched by identifier because the questions come sorted by title.
        QStringList ids;
        for (const DemographicsQuestion &q : questions)
            ids << q.identifier;
        QCOMPARE(titlesOf(questions).at(ids.indexOf("10")), QStringLiteral("Children"));
        QCOMPARE(questions.at(ids.indexOf("10")).description,
                 QStringLiteral("How many children under the age of 16 live in your household?"));
        QCOMPARE(questions.at(ids.indexOf("81")).captionE, QStringLiteral("Graduate Student"));
        QCOMPARE(titlesOf(questions).at(ids.indexOf("81")), QStringLiteral("Year in School"));
        // In the shipped file the numbers follow the title order without a gap, so position i
        // holds number i + 1.
        for (int i = 0; i < questions.size(); ++i)
            QCOMPARE(questions.at(i).identifier, QString::number(i + 1));
    }

    void catalogueChanges()
    {
        DemographicsSettings store(settings.get());
        // 83 is taken by the time the page's questions are stored; "100" sorts
        // before "84" as text but is numbered after it.
        QVERIFY(!store.updateSeedQuestions({{"83", question("83", "Pets")}}, {}, {}).isEmpty());
        // New questions are numbered in numeric order of the IDs asked for: 83 is taken and
        // becomes 84, 84 is then taken too and becomes 85, and 100 is free. The changes and
        // deletions of the same call follow this assignment, so the change for "83" turns Siesta
        // into Nap at 84 and leaves Pets alone, and the deletion of "84" hits 85.
        const QMap<QString, QString> assigned = store.updateSeedQuestions(
            {{"100", question("100", "zebra")}, {"84", question("84", "Zulu")}, {"83", question("83", "Siesta")}},
            {{"83", question("83", "Nap", "Often", "Never")}, {"1", question("1", " Years ")}},
            {{"84", question("84", "Zulu")}, {"2", question("2", "Area")}});
        QCOMPARE(assigned, (QMap<QString, QString>{{"100", "100"}, {"84", "85"}, {"83", "84"}}));
        const QString seed = work->filePath(QStringLiteral("Resources/seedDemographics.sqlite"));
        // Deleting only sets the flag and keeps the row, so its number stays in use. Nothing else
        // of the passed question is written: Area keeps its caption Urban although the call
        // brought Yes.
        QCOMPARE(rows(seed, QStringLiteral("SELECT RowId, title, caption_a, DELETE_FLAG FROM seedQuestions WHERE "
                                           "RowId IN (1, 2, 83, 84, 85, 100) ORDER BY RowId")),
                 (QStringList{"1|Years|Yes|FALSE", "2|Area|Urban|TRUE", "83|Pets|Yes|FALSE", "84|Nap|Often|FALSE",
                              "85|Zulu|Yes|TRUE", "100|zebra|Yes|FALSE"}));
        int next = 0;
        const QStringList titles = titlesOf(store.getSeedQuestions(next));
        // One above the 100 just added; the unused numbers from 86 to 99 are not filled.
        QCOMPARE(next, 101);
        // The 82 shipped questions and four new ones, less the flagged Area and Zulu.
        QCOMPARE(titles.size(), 82 + 4 - 2);
        // Byte order: lower-case initials after every upper-case one.
        QCOMPARE(titles.last(), QStringLiteral("zebra"));
        QVERIFY(!titles.contains(QStringLiteral("Area")));
        // A failed change stores none of the call.
        QVERIFY(run(seed, {"CREATE TRIGGER refuse BEFORE UPDATE ON seedQuestions WHEN NEW.RowId = 5 "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"}));
        QVERIFY(store.updateSeedQuestions({{"102", question("102", "Later")}}, {{"5", question("5", "Blind")}}, {})
                    .isEmpty());
        // 82 and 4 rows as before: question 102 was part of the call whose change to number 5 was
        // refused, so its insertion was undone too.
        QCOMPARE(rows(seed, QStringLiteral("SELECT COUNT(*) FROM seedQuestions")), QStringList{"86"});
    }

    void selection()
    {
        DemographicsSettings store(settings.get());
        using namespace tallomir::demographics;
        QVERIFY(store.saveSelectedQuestions(
            {question("81", " Year in School "), question("1", "Age"), question("10", "Children")},
            {{kEnableAutoAdvance, QStringLiteral(" TRUE ")}, {kAutoAdvanceTimer, QStringLiteral("00:45")}}));
        // Passed in and filled by the call: a stored setting replaces the value, and a name that
        // is not stored keeps what the caller put there.
        QMap<QString, QString> named{{kEnableAutoAdvance, kEnableAutoAdvanceDefault},
                                     {kAutoAdvanceTimer, kAutoAdvanceTimerDefault},
                                     {kDoNotAskMeForDelete, QStringLiteral("passed in")}};
        const QList<DemographicsQuestion> selected = store.getSelectedQuestions(named);
        QCOMPARE(titlesOf(selected), (QStringList{"Year in School", "Age", "Children"}));
        QCOMPARE(selected.first().identifier, QStringLiteral("81"));
        QCOMPARE(named,
                 (QMap<QString, QString>{
                     {kEnableAutoAdvance, "TRUE"}, {kAutoAdvanceTimer, "00:45"}, {kDoNotAskMeForDelete, "passed in"}}));
        QCOMPARE(titlesOf(store.getPollQuestions()), titlesOf(selected));
        // The selection keeps the order in which it was saved, neither by number nor by title.
        QCOMPARE(store.getPollSeedIds(), QStringLiteral("81,1,10"));
        // Each ID asked for gives one entry, so the repeated 81 appears once. One that is not
        // selected, or is not a number, gets an empty title.
        QCOMPARE(store.getQuestionTitle({"81", "5", "81", "5 OR 1=1"}),
                 (QMap<QString, QString>{{"81", "Year in School"}, {"5", ""}, {"5 OR 1=1", ""}}));
        int next = 0;
        // Questions already selected are left out of the catalogue list: 82 - 3 = 79.
        QCOMPARE(store.getSeedQuestions(next).size(), 79);

        // A failure leaves the previous selection; an empty list empties it.
        QVERIFY(run(database(), {"CREATE TRIGGER refuse BEFORE INSERT ON demographicsPoll WHEN NEW.SEEDID = 2 "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"}));
        // Question 3 goes in before the trigger refuses question 2. The old selection and the old
        // timer must both be back afterwards, so they are saved in one step.
        QVERIFY(!store.saveSelectedQuestions({question("3", "Birthplace"), question("2", "Area")},
                                             {{kAutoAdvanceTimer, QStringLiteral("01:00")}}));
        QCOMPARE(store.getPollSeedIds(), QStringLiteral("81,1,10"));
        QCOMPARE(store.getSettingValue(kAutoAdvanceTimer), QStringLiteral("00:45"));
        QVERIFY(store.saveSelectedQuestions({}, {{kAutoAdvanceTimer, QStringLiteral("01:00")}}));
        QVERIFY(store.getPollQuestions().isEmpty());
        QCOMPARE(store.getSettingValue(kAutoAdvanceTimer), QStringLiteral("01:00"));
    }

    void answers()
    {
        DemographicsSettings store(settings.get());
        // The padding around the identifier, the title and the caption is expected to be trimmed,
        // since the answers are read back as 83, Age and Young.
        const DemographicsQuestion age = question(" 83 ", " Age ", " Young ", "Old");
        // The leading "#" is optional, so the third row is a later answer of the first row's
        // remote and replaces it. The last three rows are skipped without making the call fail,
        // which leaves two answers.
        QVERIFY(store.saveVotes(
            age, {row("#1A2B3C4D", "a"), row("#22334455", "B", "4", "\"Doe, Jane\""), row("1A2B3C4D", "c", "5"),
                  // too short, no answer, no remote
                  QStringLiteral("#99AABBCC,Doe,3,A,B,C,D,E,F"), row("#99AABBCC", "", "3", "Doe", ""), row("#", "A")}));
        QVERIFY(store.saveVotes(question("100", "Pets"), {row("#22334455", "E")}));
        // In storage order: 1A2B3C4D comes after 22334455 because its later answer was stored as a
        // new row.
        QCOMPARE(storedRemoteIds(), (QStringList{encrypted("22334455"), encrypted("1A2B3C4D"), encrypted("22334455")}));

        // An empty question ID asks for the answers to all questions; number 100 comes first
        // although it was stored last.
        const QList<DemographicsQuestionResponse> all = store.getVotes(QString());
        QCOMPARE(all.size(), 3);
        QCOMPARE(all.first().questionId, QStringLiteral("100"));
        const QList<DemographicsQuestionResponse> ages = store.getVotes(QStringLiteral("83"));
        QCOMPARE(ages.size(), 2);
        // The quoted name counts as one cell. Split at its comma, it would shift every later cell
        // by one, and the vote and the total would be wrong.
        const DemographicsQuestionResponse quoted = ages.at(0);
        QCOMPARE(QStringList({quoted.remoteId, quoted.vote, quoted.totalScore, quoted.title, quoted.captionA}),
                 QStringList({"22334455", "B", "4", "Age", "Young"}));
        // The vote is stored in upper case, while the first answer keeps its case.
        const DemographicsQuestionResponse later = ages.at(1);
        QCOMPARE(QStringList({later.questionId, later.remoteId, later.vote, later.firstVote, later.totalAttempts,
                              later.totalScore, later.scoreForVote, later.timeTaken, later.firstResponseTime}),
                 QStringList({"83", "1A2B3C4D", "C", "c", "2", "5", "1.5", "4.2", "10:00:01"}));

        // Nothing to store is no loss.
        QVERIFY(store.saveVotes(age, {}));
        // A question without an identifier stores nothing and still reports success, like the
        // empty list above.
        QVERIFY(store.saveVotes(question(QString(), "Age"), {row("#1A2B3C4D", "A")}));
        QCOMPARE(store.getVotes(QString()).size(), 3);
    }

    void olderDatabaseEncryptedOnce_data()
    {
        // None of these marks counts as encrypted, so each row must lead to the same conversion.
        QTest::addColumn<QString>("mark");
        QTest::newRow("no mark") << QString();
        QTest::newRow("empty") << QStringLiteral("");
        QTest::newRow("false") << QStringLiteral("false");
        QTest::newRow("FALSE") << QStringLiteral("FALSE");
    }
    void olderDatabaseEncryptedOnce()
    {
        QFETCH(QString, mark);
        writeOldDatabase(mark);
        const QStringList plain{"1A2B3C4D", "22334455", "99AABBCC"};
        // One update fails: nothing is encrypted, no mark, no answers read.
        QVERIFY(run(database(), {"CREATE TRIGGER refuse BEFORE UPDATE ON demographicsResponse WHEN OLD.ROWID = 2 "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"}));
        {
            // The inner block ends this store before the trigger is dropped, so the second attempt
            // starts with a new one. The conversion comes before reading or saving answers, so
            // both fail while it cannot be completed.
            DemographicsSettings store(settings.get());
            QVERIFY(store.getVotes(QString()).isEmpty());
            QVERIFY(!store.saveVotes(question("1", "Age"), {row("#1A2B3C4D", "B")}));
        }
        // Row 1 could have been updated before row 2 was refused; that it is still plain shows the
        // conversion is undone as a whole.
        QCOMPARE(storedRemoteIds(), plain);
        // The fetched column hides the method of the same name, hence the explicit this.
        QCOMPARE(this->mark(), mark.isNull() ? QStringList() : QStringList{mark});
        QVERIFY(run(database(), {"DROP TRIGGER refuse"}));

        DemographicsSettings store(settings.get());
        QStringList read;
        for (const DemographicsQuestionResponse &r : store.getVotes(QStringLiteral("1")))
            read << r.remoteId;
        QCOMPARE(read, plain);
        QCOMPARE(this->mark(), QStringList{"True"});
        const QStringList once{encrypted(plain.at(0)), encrypted(plain.at(1)), encrypted(plain.at(2))};
        QCOMPARE(storedRemoteIds(), once);
        // One more operation on a database marked True must not encrypt the IDs a second time.
        store.getPollQuestions();
        QCOMPARE(storedRemoteIds(), once);
    }

    void withoutWorkingCipher_data()
    {
        QTest::addColumn<bool>("keyMissing");
        QTest::newRow("key 2 missing") << true;
        QTest::newRow("cipher fails its check") << false;
    }
    void withoutWorkingCipher()
    {
        QFETCH(bool, keyMissing);
        writeOldDatabase(QString());
        // A table with only key 1 leaves the lookup of key 2 without a result. The other row keeps
        // the key and uses a cipher that refuses every text.
        if (keyMissing)
            SchoolCryptKey::setTable({{QStringLiteral("1"), key}});
        auto made = keyMissing ? std::make_unique<DemographicsSettings>(settings.get())
                               : std::make_unique<DemographicsSettings>(
                                     settings.get(), std::make_unique<RefusingCipher>(QString(), true));
        DemographicsSettings &store = *made;
        QVERIFY(!store.canStoreVotes());
        QVERIFY(!store.saveVotes(question("1", "Age"), {row("#1A2B3C4D", "B")}));
        const QList<DemographicsQuestionResponse> read = store.getVotes(QString());
        QCOMPARE(read.size(), 3);
        // The old answers are still listed, but their remote IDs come out empty because nothing
        // can be decoded.
        QCOMPARE(read.first().remoteId, QString());
        // The IDs stay plain and no mark is written, so the database still counts as one to be
        // converted.
        QCOMPARE(storedRemoteIds(), (QStringList{"1A2B3C4D", "22334455", "99AABBCC"}));
        QVERIFY(mark().isEmpty());
        // The selection is still kept.
        QVERIFY(store.saveSelectedQuestions({question("1", "Age")}, {}));
        QCOMPARE(store.getPollSeedIds(), QStringLiteral("1"));
    }

    void refusedRemoteIdStoresNoneOfTheAnswers()
    {
        DemographicsSettings store(settings.get(), std::make_unique<RefusingCipher>(QStringLiteral("22334455")));
        QVERIFY(store.canStoreVotes());
        // The first row could be encrypted, but one refused remote ID drops the answers of the
        // whole call.
        QVERIFY(!store.saveVotes(question("1", "Age"), {row("#1A2B3C4D", "A"), row("#22334455", "B")}));
        QVERIFY(store.getVotes(QString()).isEmpty());
    }

    void portOfOlderFile_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("enable");
        QTest::addColumn<QString>("timer");
        QTest::addColumn<QStringList>("selected");
        // The byte E9 is an e with acute accent in Latin-1 and not valid UTF-8 here, so the file
        // has to be read as Latin-1. Questions are matched with the catalogue by trimmed title:
        // Children gets number 10 and Age gets 1. The third title is not in the catalogue and gets
        // the next free number, 83. Gender is not selected and is left out.
        const QByteArray questions = "<Q Selected=\"true\" Title=\" Children \" Descrip=\"Kids?\" A=\"0\" B=\"1\"/>"
                                     "<Q Selected=\"FALSE\" Title=\"Gender\" Descrip=\"?\" A=\"F\"/>"
                                     "<Q Selected=\"TRUE\" Title=\"Caf\xe9\" Descrip=\"Coffee?\" A=\"Yes\" B=\"No\"/>"
                                     "<Q Selected=\"TRUE\" Title=\"Age\" Descrip=\"How old?\" A=\"young\"/>";
        QTest::newRow("no auto advance")
            << QByteArray("<Demographics AutoAdvance=\"FALSE\">" + questions + "</Demographics>") << "FALSE"
            << "00:30" << QStringList{"10|Children|Kids?|0", "83|Caf\u00e9|Coffee?|Yes", "1|Age|How old?|young"};
        // A time in AutoAdvance means that it is enabled with this time, trimmed; FALSE, as in the
        // row above, means disabled with the default of 00:30.
        QTest::newRow("auto advance") << QByteArray("<D AutoAdvance=\" 00:40 \"></D>") << "TRUE"
                                      << "00:40" << QStringList();
        // The text breaks off inside an element. Nothing is taken from it, not even the time that
        // stands before the break.
        QTest::newRow("unreadable") << QByteArray("<D AutoAdvance=\"00:40\"><Q Selected=\"TRUE\" Title=\"Age\"")
                                    << "FALSE"
                                    << "00:30" << QStringList();
    }
    void portOfOlderFile()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, enable);
        QFETCH(QString, timer);
        QFETCH(QStringList, selected);
        writeOlderXml(xml);
        DemographicsSettings store(settings.get());
        // The toolbar reads first: the course database is made from the older file.
        QMap<QString, QString> named{{tallomir::demographics::kEnableAutoAdvance, QString()},
                                     {tallomir::demographics::kAutoAdvanceTimer, QString()}};
        store.getSelectedQuestions(named);
        QCOMPARE(named.value(tallomir::demographics::kEnableAutoAdvance), enable);
        QCOMPARE(named.value(tallomir::demographics::kAutoAdvanceTimer), timer);
        const QString columns = QStringLiteral("SELECT SEEDID, TITLE, DESCRIPTION, CAPTION_A FROM demographicsPoll "
                                               "ORDER BY ROWID");
        QCOMPARE(rows(database(), columns), selected);
        QCOMPARE(mark(), QStringList{"True"});
        // Once: the settings window's own call finds the database and changes nothing.
        QVERIFY(store.saveSelectedQuestions({question("5", "Cancer")}, {}));
        // The course database exists by now, so nothing is ported. Another port would bring back
        // the older file's questions beside or instead of the one just saved.
        store.portFromXmlToDatabase(QString());
        QCOMPARE(rows(database(), columns).size(), 1);
        // The older file is read but left in place, so its presence alone must not start another
        // port.
        QVERIFY(QFile::exists(course + QStringLiteral("/Demographics.xml")));
    }
};

QTEST_GUILESS_MAIN(TestDemographicsSettings)
#include "tst_demographicssettings.moc"
