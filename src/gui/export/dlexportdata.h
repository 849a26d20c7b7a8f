#pragma once

#include "settings/rosters/lmsentry.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class clsLectures;
class clsSession;
class DLPointsData;
class GradebookWindow;
class RemoteIDFileHandler;
class TallomirSettings;
class TallomirVariables;

// The score tables of the current course: the general export table, the
// grade-import layouts of the LMS types and the upload table the connectors
// read. A table is a row map: row 0 the header, then one row per student.
// The course data comes from the gradebook window at each loadCourseData();
// the tables never write files. GUI thread only.
class DLExportData : public QObject
{
    Q_OBJECT
public:
    using Table = QMap<int, QStringList>;

    DLExportData(TallomirSettings *settings, TallomirVariables *variables, GradebookWindow *gradebook);
    ~DLExportData() override;

    // Takes the gradebook's sessions (or loads the course's when it holds
    // none), unregistered IDs, registrations and roster.
    void loadCourseData();
    int getSessionCount() const;
    clsSession *getSession(int index) const;

    bool getExportData(Table &table, const Table &selected, bool lastName, bool firstName, bool studentId,
                       bool remoteId, int entryMode, int pointsType);
    bool feedHeader(Table &table);
    bool feedRows(Table &table);

    bool getLmsExportData(Table &table, Table &sessionInfo, const Table &selected, bool lastName, bool firstName,
                          bool studentId, bool remoteId, int entryMode, int pointsType);
    bool feedHeaderForLMSExport(unsigned int lmsType, Table &table, Table &sessionInfo);
    bool feedRowsForLMSExport(unsigned int lmsType, Table &table, const Table &sessionInfo);

    bool getUploadScoresData(Table &table, Table &sessionInfo, const Table &selected, bool lastName, bool firstName,
                             bool studentId, bool remoteId, int entryMode, int pointsType);
    bool feedUploadScoresHeader(Table &table, Table &sessionInfo);
    bool feedUploadScoresRows(Table &table);

    static QString getLmsSpecificBlankScore(unsigned int lmsType, bool absentAsZero);
    // Total points possible, name, performance points possible,
    // participation points, date in the short format of the default locale.
    static bool getSessionInfo(clsSession *session, QStringList &texts);

    static QStringList getLmsSpecificHeader(unsigned int lmsType);
    static QString getLmsSpecificHeaderPostFix(unsigned int lmsType, const QString &pointsPossible);
    static QStringList getLmsSpecificHeaderTrailer(unsigned int lmsType);
    static QStringList getLmsSpecificRowPrefix(unsigned int lmsType, const QString &first, const QString &last,
                                               const QString &id, const QString &fourth, const QString &fifth);
    static QString getLmsSpecificRowTrailer(unsigned int lmsType);
    static QString getLmsSpecificSessionName(unsigned int lmsType, const QString &text);

private:
    void storeOptions(const Table &selected, bool lastName, bool firstName, bool studentId, bool remoteId,
                      int entryMode, int pointsType);
    QList<LMSEntry> sortedRoster() const;
    // Appends the row's score cells for the selected sessions; returns the
    // Remote ID the student voted with when one was found.
    QString appendScores(QStringList &row, const QString &name, const QString &studentId, const QString &remoteId,
                         const QString &noScore);
    QStringList identityCells(const QString &last, const QString &first, const QString &id,
                              const QString &remote) const;
    bool feedGeneralRows(Table &table, const QString &noScore, unsigned int lmsType, bool upload);

    TallomirSettings *settings;
    TallomirVariables *variables;
    GradebookWindow *gradebook;
    QStringList unregisteredIds;
    RemoteIDFileHandler *registration = nullptr;
    QList<LMSEntry> roster;
    DLPointsData *pointsData;
    clsLectures *lectures = nullptr;
    clsLectures *ownLectures = nullptr;
    Table selectedSessions;
    bool showLastName = true;
    bool showFirstName = true;
    bool showStudentId = true;
    bool showRemoteId = true;
    int entryMode = 0;
    int pointsType = 0;
};
