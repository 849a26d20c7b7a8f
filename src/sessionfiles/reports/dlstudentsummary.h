#pragma once

#include "sessionfiles/reports/ireportcourse.h"
#include "sessionfiles/reports/reportdatatext.h"

#include <QDomDocument>
#include <QDomElement>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QStringList>

class clsLectures;
class IReportProgress;
class TallomirSettings;
class TallomirVariables;

// A grid row's course points.
struct StudentTotals
{
    double participation = 0.0;
    double performance = 0.0;
    double total = 0.0;
};

// Writes Student_Summary_Report.xml from the gradebook's grid and sessions,
// and one detail document per remote of every row in a detail folder.
class DLStudentSummary : public QObject
{
    Q_OBJECT
public:
    static const QString BASE_NAME; // "Student_Summary_Report"

    DLStudentSummary(TallomirSettings *settings, TallomirVariables *variables, IReportCourse *course,
                     QObject *parent = nullptr);
    ~DLStudentSummary() override;

    void setClock(tallomir::reportdata::Clock clock) { now = std::move(clock); }
    // 0 written, -1 when the summary could not be written (dataNames unchanged).
    int generateStudentSummaryReport(QStringList *dataNames, const QString &folder, const QString &courseName,
                                     const QString &columns, IReportProgress *progress, int step);
    // The detail document of one remote; its relative name, empty when it
    // could not be written.
    QString generateStudentDetailReport(const QString &studentKey, const QString &remoteId, const QString &name,
                                        const QDomElement &report, const QDomElement &overallTotals,
                                        const QString &courseName, const QString &detailFolder);
    static QString detailFileName(const QString &studentKey, const QString &remoteId);

private:
    void writeSummaryComments();
    static void writeDetailComments(QDomDocument document);

    TallomirSettings *settings;
    TallomirVariables *variables;
    IReportCourse *course;
    clsLectures *lectures = nullptr;
    clsLectures *ownLectures = nullptr;
    tallomir::reportdata::Clock now;
    bool showName = false;
    bool showStudentId = false;
    bool showRemoteId = false;
    QDomDocument summaryDocument;
    QMap<int, QString> sessionTitles;
    QMap<QString, StudentTotals> studentTotals;
    // The roster's student IDs, trimmed and lower case.
    QSet<QString> rosterIds;
};
