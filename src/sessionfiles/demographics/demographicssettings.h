#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class TallomirSettings;

// The current course's demographic poll questions as the course's
// Demographics.sqlite holds them. Nothing is opened at construction; each
// query opens the database of the course current at that moment and closes
// it again. A course without the file is never given one.
class DemographicsSettings : public QObject
{
    Q_OBJECT
public:
    explicit DemographicsSettings(TallomirSettings *settings, QObject *parent = nullptr);

    // The SEEDIDs of the poll questions, trimmed, joined with ","; empty
    // without a database or rows.
    QString getPollSeedIds();
    // Identifier -> TITLE of its poll question; every identifier is a key,
    // one without a row (or any failure) has an empty title.
    QMap<QString, QString> getQuestionTitle(const QStringList &seedIds);

private:
    QString databasePath() const;

    TallomirSettings *m_settings;
};
