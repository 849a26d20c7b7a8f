#include "sessionfiles/demographics/demographicssettings.h"

#include "core/tmq7logging.h"
#include "settings/tallomirsettings.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <functional>

namespace {

const QString kConnection = QStringLiteral("forSQLITE");

// Runs work over the opened database and closes and removes the connection
// afterwards, so no handle outlives the query.
bool withDatabase(const QString &path, const std::function<void(QSqlDatabase &)> &work)
{
    bool opened = false;
    {
        QSqlDatabase db = QSqlDatabase::contains(kConnection)
                              ? QSqlDatabase::database(kConnection, false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        db.setDatabaseName(path);
        // Read only: a query must never create or change the course's file.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        opened = db.open();
        if (opened)
            work(db);
        else
            TMQ7_DEBUG() << "DemographicsSettings: cannot open" << path << db.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(kConnection);
    return opened;
}

} // namespace

DemographicsSettings::DemographicsSettings(TallomirSettings *settings, QObject *parent)
    : QObject(parent), m_settings(settings)
{}

QString DemographicsSettings::databasePath() const
{
    const QString course = m_settings ? m_settings->getCurrentCoursePath() : QString();
    if (course.isEmpty())
        return QString();
    const QString path = course + QStringLiteral("/Demographics.sqlite");
    return QFileInfo(path).isFile() ? path : QString();
}

QString DemographicsSettings::getPollSeedIds()
{
    const QString path = databasePath();
    if (path.isEmpty())
        return QString();
    QStringList ids;
    withDatabase(path, [&ids](QSqlDatabase &db) {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("SELECT SEEDID FROM demographicsPoll"))) {
            TMQ7_DEBUG() << "DemographicsSettings: poll query failed" << query.lastError().text();
            return;
        }
        while (query.next())
            ids.append(query.value(0).toString().trimmed());
    });
    return ids.join(QLatin1Char(','));
}

QMap<QString, QString> DemographicsSettings::getQuestionTitle(const QStringList &seedIds)
{
    QMap<QString, QString> titles;
    for (const QString &id : seedIds)
        titles.insert(id, QString());
    const QString path = databasePath();
    if (path.isEmpty() || seedIds.isEmpty())
        return titles;
    withDatabase(path, [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        if (!query.prepare(QStringLiteral("SELECT TITLE FROM demographicsPoll WHERE SEEDID = ?"))) {
            TMQ7_DEBUG() << "DemographicsSettings: title query failed" << query.lastError().text();
            return;
        }
        for (const QString &id : seedIds) {
            query.bindValue(0, id);
            if (query.exec() && query.next())
                titles[id] = query.value(0).toString();
            query.finish();
        }
    });
    return titles;
}
