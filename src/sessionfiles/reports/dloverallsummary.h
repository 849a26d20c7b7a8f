#pragma once

#include "sessionfiles/reports/reportdatatext.h"

#include <QList>
#include <QObject>

class clsLectures;
class IReportCourse;
class IReportProgress;
class TallomirSettings;
class TallomirVariables;

// Writes the overall summary data document: per listed session its name,
// date, voters, questions, points possible and class average, and the
// course's sums and averages over the list.
class DLOverallSummary : public QObject
{
    Q_OBJECT
public:
    static const QString BASE_NAME; // "Overall_Summary_Report"

    DLOverallSummary(TallomirSettings *settings, TallomirVariables *variables, IReportCourse *course,
                     QObject *parent = nullptr);
    ~DLOverallSummary() override;

    void setClock(tallomir::reportdata::Clock clock) { now = std::move(clock); }
    void setSessionReports(const QList<SessionReportEntry> &entries) { sessionReports = entries; }
    // 0 written, -1 when the file could not be written.
    int generateXMLForCourse(const QString &path, const QString &courseName, IReportProgress *progress);

private:
    TallomirSettings *settings;
    TallomirVariables *variables;
    IReportCourse *course;
    clsLectures *ownLectures = nullptr;
    QList<SessionReportEntry> sessionReports;
    tallomir::reportdata::Clock now;
};
