// Storing the answers to one demographic question: saveVotes with 500 answer
// lines (encrypted remote IDs, one transaction) against bare SQL writing the
// same rows (delete and insert per line, one transaction, no cipher).
//
// Prints the ratio of the two (goal: at most 5).

#include "core/tallomirvariables.h"
#include "sessionfiles/demographics/demographicssettings.h"
#include "settings/crypt/schoolcryptkey.h"
#include "settings/tallomirsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const int kLines = 500;
// An odd number, so that after sorting the element at kRounds / 2, index 2 of 5, is the true
// median.
const int kRounds = 5;

QStringList answerLines()
{
    QStringList lines;
    for (int i = 0; i < kLines; ++i)
        lines << QStringLiteral("#%1,Student %2, 3,A,B,C,%3,1,10:00:01,1,%3,4.2,x")
                     .arg(0x10000000 + i * 7, 8, 16)
                     .arg(i)
                     .arg(QLatin1Char("ABCDE"[i % 5]));
    return lines;
}

// Returns nanoseconds for the transaction alone; opening the file and creating the table and index
// come before the timer starts. The file is kept between rounds, so the deletes find no rows in
// the first round and replace the previous round's rows in later ones.
qint64 bareSql(const QString &file, const QStringList &lines)
{
    qint64 elapsed = 0;
    {
        // The connection and its queries live in this inner block because
        // QSqlDatabase::removeDatabase() must not be called while objects still use the
        // connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
        db.setDatabaseName(file);
        db.open();
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE IF NOT EXISTS r (QUESTION_ID, TITLE, DESCRIPTION, CAPTION_A, "
                                          "CAPTION_B, CAPTION_C, CAPTION_D, CAPTION_E, REMOTEID, VOTE, FIRST_VOTE, "
                                          "TOTAL_ATTEMPTS, TOTAL_SCORE, SCORE_FOR_VOTE, TIME_TAKEN, "
                                          "FIRST_RESPONSE_TIME)"));
        // Covers both columns of the DELETE's condition, so each delete is an index lookup and not
        // a scan of the table.
        QSqlQuery(db).exec(QStringLiteral("CREATE INDEX IF NOT EXISTS i ON r (QUESTION_ID, REMOTEID)"));
        QElapsedTimer timer;
        timer.start();
        // Without this, SQLite would commit each of the 1,000 statements by itself, and those
        // commits would dominate the time.
        db.transaction();
        QSqlQuery remove(db);
        QSqlQuery insert(db);
        remove.prepare(QStringLiteral("DELETE FROM r WHERE QUESTION_ID = ? AND REMOTEID = ?"));
        insert.prepare(QStringLiteral("INSERT INTO r VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const QString &line : lines) {
            const QStringList f = line.split(QLatin1Char(','));
            remove.addBindValue(QStringLiteral("1"));
            // mid(1) drops the leading "#".
            remove.addBindValue(f.at(0).mid(1));
            remove.exec();
            // Values bind by position, so this order must follow the table's columns: eight
            // question fields, the remote ID, then fields 6 (VOTE), 10 (FIRST_VOTE), 9, 2, 7, 11
            // and 8.
            for (const QString &v :
                 {QStringLiteral("1"), QStringLiteral("Age"), QStringLiteral("Age?"), QStringLiteral("a"),
                  QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e"), f.at(0).mid(1),
                  f.at(6), f.at(10), f.at(9), f.at(2), f.at(7), f.at(11), f.at(8)})
                insert.addBindValue(v);
            insert.exec();
        }
        // Inside the timed part, since the commit is where the rows are written out for good.
        db.commit();
        elapsed = timer.nsecsElapsed();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bare"));
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    QTemporaryDir dir;
    // Relative paths from here on fall in the temporary folder, which is deleted when dir goes out
    // of scope.
    QDir::setCurrent(dir.path());
    QDir().mkpath(QStringLiteral("Classes/Bench"));
    TallomirVariables variables(TallomirVariables::BuildValues::current(), nullptr);
    TallomirSettings settings(&variables);
    settings.setCurrentCoursePath(dir.filePath(QStringLiteral("Classes/Bench")));
    // The key is a random UUID made for this run, so the benchmark depends on no stored key.
    SchoolCryptKey::setTable({{QStringLiteral("2"), QUuid::createUuid().toString(QUuid::WithoutBraces)}});
    DemographicsSettings store(&settings);
    DemographicsQuestion question{QStringLiteral("1"), QStringLiteral("Age"), QStringLiteral("Age?"),
                                  QStringLiteral("a"), QStringLiteral("b"),   QStringLiteral("c"),
                                  QStringLiteral("d"), QStringLiteral("e")};
    const QStringList lines = answerLines();
    store.getPollQuestions(); // the course database exists before timing
    std::vector<qint64> stored;
    std::vector<qint64> bare;
    // Both ways run back to back in each round, so a slow spell of the machine tends to touch
    // both. Each gets the same question and lines every time.
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        store.saveVotes(question, lines);
        stored.push_back(timer.nsecsElapsed());
        bare.push_back(bareSql(dir.filePath(QStringLiteral("bare.sqlite")), lines));
    }
    // The two lists are sorted separately, so the medians compared may come from different rounds.
    std::sort(stored.begin(), stored.end());
    std::sort(bare.begin(), bare.end());
    const double median = double(stored[kRounds / 2]);
    const double plain = double(bare[kRounds / 2]);
    // Dividing by 1e6 turns nanoseconds into milliseconds. Medians of 40 ms and 10 ms print a
    // ratio of 4.00, within the goal; the goal is only printed, and the exit status is 0 at any
    // ratio.
    std::printf("saveVotes, %d lines: %.1f ms; bare SQL: %.1f ms; ratio %.2f (goal: at most 5)\n", kLines, median / 1e6,
                plain / 1e6, median / plain);
    return 0;
}
