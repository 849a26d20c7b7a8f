#pragma once

#include "sessionfiles/reports/reportdatatext.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class GradebookWindow;
class MultipleClickersWarning;
class MyExcelReport;
class MyHtmlReport;
class Progress;
class TallomirSettings;
class TallomirVariables;
class Ui_Reports;

// "Report Settings": the instructor picks the report kinds, the student
// columns and the format, then the sessions and the destination folder.
// Built once at start-up with the gradebook window as parent.
class Reports : public QDialog
{
    Q_OBJECT
public:
    // The destination folder dialog; tests answer it instead of the real one.
    using FolderChooser = std::function<QString(QWidget *, const QString &caption, const QString &start)>;
    static FolderChooser setFolderChooser(FolderChooser chooser);
    // The dialog offering a finished report for opening.
    using OpenFileChooser =
        std::function<QString(QWidget *, const QString &caption, const QString &start, const QString &filter)>;
    static OpenFileChooser setOpenFileChooser(OpenFileChooser chooser);
    // The time stamp of archived data documents; tests fix it.
    static tallomir::reportdata::Clock setArchiveClock(tallomir::reportdata::Clock clock);

    // Excel session report names are cut to this many characters; HTML keeps them whole.
    static constexpr int MAX_EXCEL_BASE_LENGTH = 250;

    Reports(TallomirSettings *settings, TallomirVariables *variables, MultipleClickersWarning *warning,
            GradebookWindow *gradebook);
    ~Reports() override;

    // "@name, ", "@StudentId, " and "@RemoteId, " for the chosen columns.
    QString getStudentInfoString() const;
    QString destinationFolder() const { return destFolder; }
    int format() const { return reportFormat; }
    // A run's progress maximum; sessions and questions count the whole course.
    static int progressMaximum(bool sessionReports, bool studentSummary, bool overallSummary, int studentSteps,
                               int sessions, int questions);
    static int studentStepsFor(int unregisteredShort, int unregisteredLong, int roster, bool anyStudentInfo);
    // The session reports of the last run, and its progress window.
    const QList<SessionReportEntry> &lastSessionReports() const { return sessionReports; }
    Progress *progressWindow() const { return progress; }

public slots:
    void displayReportsWindow();
    void reportFormatChanged(int format);
    void selectAllButtonClicked();
    void unselectAllButtonClicked();
    void okButtonClicked();
    void cancelButtonClicked();
    void studentInfoCheckBoxClicked(bool bChecked);
    void questionDetailCheckBoxClicked(bool pVarChecked);

protected:
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    QString createAndSetReportPath();
    int getSelectedSessions(QList<int> *sessions);
    void setDefaultSelections();
    void setBoxesFromChoices();

    void runReports(const QString &csvFolder);
    int createSessionSummaryReports(const QStringList &dataNames, const QString &destination, bool html);
    int createStudentSummaryReports(const QStringList &dataNames, const QString &destination, bool html);
    int callCreateReport(bool html, const QString &kind, const QString &destination, const QString &dataPath,
                         const QString &reportFile, const QString &baseName);
    void removeOldXmlFiles();
    QString selectReportFileToOpen(const QString &folder, int format);

    Ui_Reports *ui;
    TallomirSettings *settings;
    TallomirVariables *variables;
    MultipleClickersWarning *duplicateWarning;
    GradebookWindow *gradebook;
    Progress *progress;
    MyExcelReport *excelReport;
    MyHtmlReport *htmlReport;

    QString coursePath;
    QString destFolder;

    bool studentName = false;
    bool studentID = false;
    bool clickerID = false;
    bool overallSummary = false;
    bool sessionSummary = false;
    bool studentSummary = false;
    bool questionDetail = false;
    int reportFormat = 0;
    QList<int> chosenSessions;
    QList<SessionReportEntry> sessionReports;
};
