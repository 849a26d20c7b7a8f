#pragma once

#include "sessionfiles/reports/myreport.h"

// Builds an .xlsx workbook from a report data document: the kind's template
// is unpacked into "ResourcePath", its base workbook (Archive.zip.xlsx) into
// the build folder "outrepaired", the steps write the workbook's parts over
// it, and the folder is zipped and delivered to the destination.
class MyExcelReport : public MyReport
{
    Q_OBJECT
public:
    explicit MyExcelReport(QObject *parent = nullptr);

    // kind: contains "sessionSummary.xlsx" or "Overall_Summary_Report.xlsx"
    // (any case), or is a key of reportParameters such as "studentSummary.xlsx".
    // The fifth argument is not read.
    int createReport(const QString &kind, const QString &destination, const QString &dataXmlPath,
                     const QString &reportFileName, const QString &baseName, IReportProgress *progress) override;
    int setupWorkingArea(const QString &kind) override;
    int createReportDefinitionFile(IReportProgress *progress) override;
    void processDefault(const QString &line, const QString &path, IReportProgress *progress) override;
    int processCOPY_CMD(const QString &line, IReportProgress *progress) override;
    int packageReport(const QString &reportFileName, IReportProgress *progress) override;
    int moveFolder(const QString &, const QString &) override { return 0; }
    void processNumberOfQuestions(const QString &line, const QString &path, IReportProgress *progress) override;
};
