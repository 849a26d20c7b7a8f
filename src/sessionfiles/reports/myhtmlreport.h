#pragma once

#include "sessionfiles/reports/myreport.h"

// Builds the HTML form of a report: the kind's template is unpacked into
// "HtmlResourcePath", the steps write "outrepaired/top.htm" and the pages of
// "outrepaired/_files", and delivery puts them in the destination as
// <report file name> and <base name>_files, then removes the working folder.
class MyHtmlReport : public MyReport
{
    Q_OBJECT
public:
    explicit MyHtmlReport(QObject *parent = nullptr);

    // kind: contains "sessionSummary.htm", "Overall_Summary_Report.htm" or
    // "studentSummary.htm" (any case). baseName is the stylesheets' parameter
    // "filename" and names the page folder.
    int createReport(const QString &kind, const QString &destination, const QString &dataXmlPath,
                     const QString &reportFileName, const QString &baseName, IReportProgress *progress) override;
    int setupWorkingArea(const QString &kind) override;
    int createReportDefinitionFile(IReportProgress *progress) override;
    void processDefault(const QString &line, const QString &baseName, IReportProgress *progress) override;
    int processCOPY_CMD(const QString &line, IReportProgress *progress) override;
    int packageReport(const QString &, IReportProgress *) override { return 0; }
    int moveFolder(const QString &reportFileName, const QString &baseName) override;
    void processNumberOfQuestions(const QString &line, const QString &baseName, IReportProgress *progress) override;
};
