#pragma once

#include "sessionfiles/gradetable.h"
#include "settings/rosters/lmsentry.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class clsLectures;
class clsSession;
class ILmsGradebook;
class RemoteIDFileHandler;
class TallomirSettings;
class TallomirVariables;

// The score tables of the current course: the general export table, the
// grade-import layouts of the LMS types and the upload table the connectors
// read, as score tables whose cells keep numbers and absences; the file
// writer and the connectors give them their texts. The course data comes
// from the gradebook at each loadCourseData(); the tables never write files.
// GUI thread only.
class DLExportData : public QObject
{
    Q_OBJECT
public:
    using GradeTable = tallomir::scores::GradeTable;
    // The sessions chosen, by their index in the course.
    using Selection = QMap<int, QStringList>;

    DLExportData(TallomirSettings *settings, TallomirVariables *variables, ILmsGradebook *gradebook,
                 QObject *parent = nullptr);
    ~DLExportData() override;

    // Takes the gradebook's sessions (or loads the course's when it holds
    // none), unregistered IDs, registrations and roster.
    void loadCourseData();
    int getSessionCount() const;
    clsSession *getSession(int index) const;

    bool getExportData(GradeTable &table, const Selection &selected, bool lastName, bool firstName, bool studentId,
                       bool remoteId, int entryMode, int pointsType);
    bool feedHeader(GradeTable &table);
    bool feedRows(GradeTable &table);

    bool getLmsExportData(GradeTable &table, const Selection &selected, bool lastName, bool firstName, bool studentId,
                          bool remoteId, int entryMode, int pointsType);
    bool feedHeaderForLMSExport(unsigned int lmsType, GradeTable &table);
    bool feedRowsForLMSExport(unsigned int lmsType, GradeTable &table);

    bool getUploadScoresData(GradeTable &table, const Selection &selected, bool lastName, bool firstName,
                             bool studentId, bool remoteId, int entryMode, int pointsType);
    bool feedUploadScoresHeader(GradeTable &table);
    bool feedUploadScoresRows(GradeTable &table);

    // The upload table as text for the log and the tests: absences "NV", and
    // the sessions as total, name, performance, participation and date.
    static QMap<int, QStringList> uploadTexts(const GradeTable &table);
    static QMap<int, QStringList> sessionTexts(const GradeTable &table);

    // The text of an absence in the export files of the course's LMS type.
    QString blankScore() const;
    static QString getLmsSpecificBlankScore(unsigned int lmsType, bool absentAsZero);
    // Name, date in the short format of the default locale and the points.
    static tallomir::scores::GradeSession getSessionInfo(clsSession *session);

    static QStringList getLmsSpecificHeader(unsigned int lmsType);
    static QString getLmsSpecificHeaderPostFix(unsigned int lmsType, const QString &pointsPossible);
    static QStringList getLmsSpecificHeaderTrailer(unsigned int lmsType);
    static QStringList getLmsSpecificRowPrefix(unsigned int lmsType, const QString &first, const QString &last,
                                               const QString &id, const QString &fourth, const QString &fifth);
    static QString getLmsSpecificRowTrailer(unsigned int lmsType);
    static QString getLmsSpecificSessionName(unsigned int lmsType, const QString &text);

private:
    // The row prefix with the Canvas SIS setting read by the caller.
    static QStringList rowPrefix(unsigned int lmsType, const QString &first, const QString &last, const QString &id,
                                 const QString &fourth, const QString &fifth, bool fillSisId);
    void storeOptions(const Selection &selected, bool lastName, bool firstName, bool studentId, bool remoteId,
                      int entryMode, int pointsType);
    QList<LMSEntry> sortedRoster() const;
    // Appends the row's score cells for the selected sessions, of a student
    // (by student ID) or an unregistered remote (by its key); returns the
    // Remote ID the student voted with when one was found.
    QString appendScores(tallomir::scores::GradeRow &row, bool unregistered, const QString &id);
    tallomir::scores::GradeRow identityCells(const QString &last, const QString &first, const QString &id,
                                             const QString &remote) const;
    QStringList identityHeader() const;
    bool feedGeneralRows(GradeTable &table, unsigned int lmsType, bool upload);

    TallomirSettings *settings;
    TallomirVariables *variables;
    ILmsGradebook *gradebook;
    QStringList unregisteredIds;
    RemoteIDFileHandler *registration = nullptr;
    QList<LMSEntry> roster;
    clsLectures *lectures = nullptr;
    clsLectures *ownLectures = nullptr;
    Selection selectedSessions;
    bool showLastName = true;
    bool showFirstName = true;
    bool showStudentId = true;
    bool showRemoteId = true;
    int entryMode = 0;
    int pointsType = 0;
};
