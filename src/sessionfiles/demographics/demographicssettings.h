#pragma once

#include "model/idemographicssettings.h"
#include "sessionfiles/isessionexportpeers.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class IStoredDataCipher;
class QSqlDatabase;
class TallomirSettings;

// The demographics store: the current course's Demographics.sqlite (the
// selected questions, the course's demographics settings and the students'
// answers, remote IDs encrypted) and the shared question catalogue
// ./Resources/seedDemographics.sqlite. Every operation opens what it needs
// under connection names of its own object and removes them before it
// returns, so it always works on the course that is current.
class DemographicsSettings : public QObject, public IDemographicsSettings, public IDemographicsVoteStore
{
    Q_OBJECT
public:
    // Remote IDs under the stored-data key "2".
    explicit DemographicsSettings(TallomirSettings *settings, QObject *parent = nullptr);
    // Remote IDs through the given cipher (null: none).
    DemographicsSettings(TallomirSettings *settings, std::unique_ptr<IStoredDataCipher> cipher,
                         QObject *parent = nullptr);
    ~DemographicsSettings() override;

    // IDemographicsSettings
    QList<DemographicsQuestion> getSelectedQuestions(QMap<QString, QString> &settings) override;
    QList<DemographicsQuestion> getPollQuestions() override;
    QList<DemographicsQuestionResponse> getVotes(const QString &questionId) override;
    bool canStoreVotes() const override { return m_cipherWorks; }

    // IDemographicsVoteStore: false only when answers were lost.
    bool saveVotes(const DemographicsQuestion &question, const QStringList &studentRows) override;

    // The catalogue questions neither deleted nor selected by the course,
    // ordered by title; nextRowId becomes the number the next new one gets.
    QList<DemographicsQuestion> getSeedQuestions(int &nextRowId);
    // Adds, edits and marks deleted catalogue questions in one transaction.
    // New questions go in ascending numeric order of identifier, each under
    // its identifier when that row is free, else under the next free number;
    // returns given -> assigned identifiers (empty when nothing was stored);
    // ok, when given, tells a stored change from a failed one.
    QMap<QString, QString> updateSeedQuestions(const QMap<QString, DemographicsQuestion> &newQuestions,
                                               const QMap<QString, DemographicsQuestion> &editedQuestions,
                                               const QMap<QString, DemographicsQuestion> &deletedQuestions,
                                               bool *ok = nullptr);
    // Replaces the course's selection and stores the settings, together.
    bool saveSelectedQuestions(const QList<DemographicsQuestion> &questions, const QMap<QString, QString> &settings);
    // The selection's identifiers joined with ","; empty, with nothing
    // opened, when the course has no Demographics.sqlite.
    QString getPollSeedIds();
    // Identifier -> title of the course's selected question with it (empty
    // when none, or when the course has no Demographics.sqlite).
    QMap<QString, QString> getQuestionTitle(const QStringList &seedIds);

    // The stored value of a setting, trimmed; empty when it has none.
    QString getSettingValue(const QString &name);
    // Always the empty text.
    QString setSettings(const QMap<QString, QString> &values);
    void clearPollTable();
    // Carries an older course's Demographics.xml over once; the empty path
    // takes the current course's file, only while it has no database.
    void portFromXmlToDatabase(const QString &xmlPath);
    // Catalogue number of the question's title, adding the question when
    // the catalogue has no such title; empty when it cannot be stored.
    QString getSeedId(const DemographicsQuestion &question);

    QString courseDatabasePath() const;
    static QString catalogueFile();

private:
    class Connection;
    bool openCourse(Connection &connection);
    bool openCatalogue(Connection &connection);
    bool prepareCourseDatabase(QSqlDatabase &db);
    bool encryptPreviousVotingData(QSqlDatabase &db);
    bool saveSettingValues(QSqlDatabase &db, const QMap<QString, QString> &values);
    QString settingValue(QSqlDatabase &db, const QString &name);
    QList<DemographicsQuestion> readSelection(QSqlDatabase &db);
    void portQuestions(const QString &xmlPath);
    QString seedIdOf(QSqlDatabase &catalogue, const DemographicsQuestion &question);

    TallomirSettings *m_settings;
    std::unique_ptr<IStoredDataCipher> m_cipher;
    bool m_cipherWorks = false;
    QString m_noCipherCause;
    QString m_courseConnection;
    QString m_catalogueConnection;
    bool m_porting = false;
};
