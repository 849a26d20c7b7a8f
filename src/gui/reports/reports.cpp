/*
 * Turns the choices of the report dialog into XML data documents and Excel or HTML files built
 * from them. okButtonClicked() copies the boxes into members, asks for sessions and a folder, and
 * hands over to runReports(), which has the data classes write the documents, builds the reports
 * through callCreateReport() and then archives the XML. The session phase must run before the
 * overall summary, because it fills sessionReports, which the summary reads. All phases share one
 * progress window, whose stopRequested decides whether a run goes on and whether its files are
 * offered.
 */
#include "gui/reports/reports.h"

#include "core/tmq7logging.h"
#include "core/workinflight.h"
#include "gui/dialogs/multipleclickerswarning.h"
#include "gui/gradebook/gradebookwindow.h"
#include "gui/lms/listsessions.h"
#include "gui/reports/gradebookreportcourse.h"
#include "gui/reports/progress.h"
#include "sessionfiles/clslectures.h"
#include "sessionfiles/reports/dloverallsummary.h"
#include "sessionfiles/reports/dlquestionsummary.h"
#include "sessionfiles/reports/dlsessionsummary.h"
#include "sessionfiles/reports/dlstudentsummary.h"
#include "sessionfiles/reports/myexcelreport.h"
#include "sessionfiles/reports/myhtmlreport.h"
#include "settings/tallomirsettings.h"
#include "ui_reports.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace {

// Kept in a function-local static, built on first use, so a replacement can be set before a
// Reports exists and then holds for all instances.
Reports::FolderChooser &folderChooser()
{
    static Reports::FolderChooser chooser = [](QWidget *parent, const QString &caption, const QString &start) {
        return QFileDialog::getExistingDirectory(parent, caption, start, QFileDialog::ShowDirsOnly);
    };
    return chooser;
}

Reports::OpenFileChooser &openFileChooser()
{
    static Reports::OpenFileChooser chooser = [](QWidget *parent, const QString &caption, const QString &start,
                                                 const QString &filter) {
        return QFileDialog::getOpenFileName(parent, caption, start, filter);
    };
    return chooser;
}

// Holds a callable, not a time: removeOldXmlFiles() calls it again for each file it stamps.
tallomir::reportdata::Clock &archiveClock()
{
    static tallomir::reportdata::Clock clock = tallomir::reportdata::systemClock();
    return clock;
}

const QString overallBase = QStringLiteral("Overall_Summary_Report");

} // namespace

// Returns the chooser that was in force, so a caller can put it back afterwards. The two setters
// below work the same way.
Reports::OpenFileChooser Reports::setOpenFileChooser(OpenFileChooser chooser)
{
    OpenFileChooser previous = openFileChooser();
    openFileChooser() = std::move(chooser);
    return previous;
}

tallomir::reportdata::Clock Reports::setArchiveClock(tallomir::reportdata::Clock clock)
{
    tallomir::reportdata::Clock previous = archiveClock();
    archiveClock() = std::move(clock);
    return previous;
}

Reports::FolderChooser Reports::setFolderChooser(FolderChooser chooser)
{
    FolderChooser previous = folderChooser();
    folderChooser() = std::move(chooser);
    return previous;
}

// The gradebook window is the Qt parent of both this dialog and the progress window, so it deletes
// the Progress, and the destructor here leaves that alone. The form and the two report builders
// have no parent and are deleted by the destructor. gradebook must not be null, as its course path
// is read below.
Reports::Reports(TallomirSettings *settings, TallomirVariables *variables, MultipleClickersWarning *warning,
                 GradebookWindow *gradebook)
    : QDialog(gradebook),
      ui(new Ui_Reports),
      settings(settings),
      variables(variables),
      duplicateWarning(warning),
      gradebook(gradebook),
      progress(new Progress(settings, variables, gradebook)),
      excelReport(new MyExcelReport),
      htmlReport(new MyHtmlReport)
{
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    ui->setupUi(this);

    QFont noteFont = ui->questionDetail->font();
    noteFont.setPointSize(noteFont.pointSize() - 1);
    ui->questionNote->setFont(noteFont);
    ui->verticalLayout_4->setSizeConstraint(QLayout::SetFixedSize);

    // The choice members are still false here, so these boxes start empty; displayReportsWindow()
    // puts the defaults in at each opening.
    setBoxesFromChoices();
    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Next"));

    // These ids are the values of reportFormat: 0 builds .xlsx files, 1 builds .htm files.
    // runReports() and selectReportFileToOpen() compare with 1.
    ui->formatButtonGroup->setId(ui->excelRadioButton, 0);
    ui->formatButtonGroup->setId(ui->htmlRadioButton, 1);
    ui->formatButtonGroup->button(0)->setChecked(true);

    // clicked and idClicked come from user action and not from setChecked(). Code that sets boxes
    // therefore does not run these slots, and has to enable or disable dependent boxes itself, as
    // cancelButtonClicked() does.
    connect(ui->formatButtonGroup, &QButtonGroup::idClicked, this, &Reports::reportFormatChanged);
    connect(ui->buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &Reports::okButtonClicked);
    connect(ui->selectAll, &QPushButton::clicked, this, &Reports::selectAllButtonClicked);
    connect(ui->unselectAll, &QPushButton::clicked, this, &Reports::unselectAllButtonClicked);
    connect(ui->studentName, &QCheckBox::clicked, this, &Reports::studentInfoCheckBoxClicked);
    connect(ui->studentID, &QCheckBox::clicked, this, &Reports::studentInfoCheckBoxClicked);
    connect(ui->questionDetail, &QCheckBox::clicked, this, &Reports::questionDetailCheckBoxClicked);
    TMQ7_DEBUG() << "Reports: course path" << gradebook->getCurrentCoursePath();
}

Reports::~Reports()
{
    delete excelReport;
    delete htmlReport;
    delete ui;
}

// Copies the members to the boxes; okButtonClicked() goes the other way. questionDetail is left
// out, so its box has to be cleared separately.
void Reports::setBoxesFromChoices()
{
    ui->studentName->setChecked(studentName);
    ui->studentID->setChecked(studentID);
    ui->clickerID->setChecked(clickerID);
    ui->overallSummary->setChecked(overallSummary);
    ui->sessionSummary->setChecked(sessionSummary);
    ui->studentSummary->setChecked(studentSummary);
}

void Reports::setDefaultSelections()
{
    studentName = true;
    studentID = false;
    clickerID = false;
    overallSummary = true;
    sessionSummary = false;
    studentSummary = false;
    reportFormat = 0;
    setBoxesFromChoices();
    ui->formatButtonGroup->button(0)->setChecked(true);
}

// When the warning has something to show, it is opened and waited for before the settings appear,
// so the two dialogs do not compete for input.
void Reports::displayReportsWindow()
{
    if (duplicateWarning) {
        duplicateWarning->setShowInitiator(4);
        if (duplicateWarning->isMultipleClickersInSession()) {
            duplicateWarning->populateTable();
            duplicateWarning->open();
            duplicateWarning->waitUntilClosed();
        } else {
            duplicateWarning->clearData();
        }
    }
    setDefaultSelections();
    // The report run happens inside this call: okButtonClicked() is a slot run by the dialog's
    // event loop, and accept() only asks that loop to end. exec() therefore returns after
    // runReports() has finished. Leaving without acceptance puts the boxes back to the held
    // choices.
    if (exec() != QDialog::Accepted)
        cancelButtonClicked();
}

void Reports::reportFormatChanged(int format)
{
    reportFormat = format;
}

// Serves as a general reset, not just for Cancel: the select buttons and the end of a
// question-detail run use it too. It clears the question-detail box and then enables what
// questionDetailCheckBoxClicked() may have disabled, since clearing the box from code does not run
// that slot.
void Reports::cancelButtonClicked()
{
    setBoxesFromChoices();
    ui->questionDetail->setChecked(false);
    for (QWidget *w : {static_cast<QWidget *>(ui->overallSummary), static_cast<QWidget *>(ui->sessionSummary),
                       static_cast<QWidget *>(ui->studentSummary), static_cast<QWidget *>(ui->excelRadioButton),
                       static_cast<QWidget *>(ui->htmlRadioButton)})
        w->setEnabled(true);
}

void Reports::selectAllButtonClicked()
{
    // The reset has to come first: with question detail ticked, the three report kinds are
    // disabled and would be ticked while still locked. Question detail is not in the list below,
    // because it excludes those kinds.
    cancelButtonClicked();
    for (QCheckBox *box :
         {ui->studentName, ui->studentID, ui->clickerID, ui->overallSummary, ui->sessionSummary, ui->studentSummary})
        box->setChecked(true);
}

void Reports::unselectAllButtonClicked()
{
    cancelButtonClicked();
    for (QCheckBox *box :
         {ui->studentName, ui->studentID, ui->clickerID, ui->overallSummary, ui->sessionSummary, ui->studentSummary})
        box->setChecked(false);
}

void Reports::studentInfoCheckBoxClicked(bool) {}

// Question detail runs alone. Ticking it clears and locks the other kinds, and locks the format as
// well, since its CSV output does not depend on Excel or HTML. Unticking unlocks them but does not
// bring back the earlier ticks.
void Reports::questionDetailCheckBoxClicked(bool pVarChecked)
{
    if (pVarChecked) {
        for (QCheckBox *box : {ui->overallSummary, ui->sessionSummary, ui->studentSummary}) {
            box->setChecked(false);
            box->setEnabled(false);
        }
    } else {
        for (QCheckBox *box : {ui->overallSummary, ui->sessionSummary, ui->studentSummary})
            box->setEnabled(true);
    }
    ui->excelRadioButton->setEnabled(!pVarChecked);
    ui->htmlRadioButton->setEnabled(!pVarChecked);
}

// Reads the members, not the boxes, so it is right only after okButtonClicked() has copied them.
// Name and clicker chosen give "@name, @RemoteId, ", with the separator kept at the end; no choice
// gives an empty string.
QString Reports::getStudentInfoString() const
{
    QString info;
    if (studentName)
        info += QStringLiteral("@name, ");
    if (studentID)
        info += QStringLiteral("@StudentId, ");
    if (clickerID)
        info += QStringLiteral("@RemoteId, ");
    return info;
}

// Makes the course's Reports folder first, so that the chooser has an existing place to start
// from. Cancelling the standard chooser gives an empty string, which also replaces the previous
// destFolder; okButtonClicked() takes it as the sign to stop.
QString Reports::createAndSetReportPath()
{
    coursePath = gradebook->getCurrentCoursePath();
    const QString reportsFolder = coursePath + QStringLiteral("/Reports");
    QDir().mkpath(reportsFolder);
    destFolder = folderChooser()(this, tr("Select Destination Folder for Report File(s)"), reportsFolder);
    TMQ7_DEBUG() << destFolder + QStringLiteral("destFolder(") + destFolder + QLatin1Char(')');
    return destFolder;
}

// Appends the picked session keys in ascending order and returns the size of the whole list, so
// the caller must pass an empty one to learn how many were picked. Leaving the picker by something
// other than its Next button adds nothing.
int Reports::getSelectedSessions(QList<int> *sessions)
{
    ListSessions picker(nullptr, settings, variables, gradebook);
    picker.displayListSessionsWindow();
    picker.accept();
    if (picker.clickedButton.compare(QLatin1String("nextButtonClicked"), Qt::CaseInsensitive) == 0) {
        QList<int> keys = picker.selectedSessions.keys();
        std::sort(keys.begin(), keys.end());
        *sessions += keys;
    }
    return sessions->size();
}

void Reports::okButtonClicked()
{
    // The gradebook busy for the whole run, so that events handled while the
    // progress window advances cannot rebuild what the data classes read.
    const GradebookWindow::BusyHold busy(gradebook);
    TMQ7_DEBUG() << "okButtonClicked() started...";
    // Both lists are filled by appending, so entries of the previous run must go first. Old
    // sessionReports would also keep the overall summary from listing the sessions of the course
    // itself.
    sessionReports.clear();
    chosenSessions.clear();
    studentName = ui->studentName->isChecked();
    studentID = ui->studentID->isChecked();
    clickerID = ui->clickerID->isChecked();
    overallSummary = ui->overallSummary->isChecked();
    sessionSummary = ui->sessionSummary->isChecked();
    studentSummary = ui->studentSummary->isChecked();
    questionDetail = ui->questionDetail->isChecked();
    reportFormat = ui->formatButtonGroup->checkedId();

    // Student summary and question detail need at least one student column; overall and session
    // summary do not. Session summary without columns passes, while student summary without
    // columns brings up the message.
    const bool anyInfo = studentName || studentID || clickerID;
    const bool anyKind = overallSummary || sessionSummary || studentSummary || questionDetail;
    if (!anyKind || (studentSummary && !anyInfo) || (questionDetail && !anyInfo)) {
        QMessageBox box(QMessageBox::Information, tr("Report Settings"),
                        tr("Please select student information and a report type. Then try again."), QMessageBox::Ok,
                        this, Qt::Sheet);
        box.setModal(true);
        box.exec();
        return;
    }

    // Returning here, as after a cancelled folder choice below, leaves the settings dialog open
    // with its boxes as they were. Runs with just overall or student summary skip the picker and
    // keep chosenSessions empty.
    if ((sessionSummary || questionDetail) && getSelectedSessions(&chosenSessions) == 0)
        return;

    // The CSV folder belongs to the course, wherever the user sends the finished reports.
    const QString csvFolder = gradebook->getCurrentCoursePath() + QStringLiteral("/Reports/CSV");
    const QString destination = createAndSetReportPath();
    if (!QDir(csvFolder).exists())
        QDir().mkpath(csvFolder);
    if (destination.isEmpty())
        return;

    // Closes the settings before the long run starts, and only now that no question is left which
    // could send the user back to them.
    accept();
    runReports(csvFolder);
}

void Reports::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

bool Reports::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    // The button box sets its standard texts again on a language change,
    // after this dialog's own handling: the program's names go on after it.
    if (event->type() == QEvent::LanguageChange)
        ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Next"));
    return handled;
}

// Adds up before dividing, so that small groups count together: 4 + 7 + 25 students make 36 / 10 =
// 3 steps, while dividing each group first would give 2. Fewer than ten students give 0 steps.
int Reports::studentStepsFor(int unregisteredShort, int unregisteredLong, int roster, bool anyStudentInfo)
{
    if (!anyStudentInfo)
        return 0;
    return (unregisteredShort + unregisteredLong + roster) / Progress::STUDENTS_PER_PROGRESS_STEP;
}

// With 3 student steps, 10 sessions and 40 questions, session reports take (3 + 8) * 10 + 6 * 40 =
// 350; the student summary makes it 356 and the overall summary 366. The overall summary alone
// gives 0, because the counts are zeroed first, and a QProgressBar with the range 0 to 0 shows a
// busy indicator instead of a share.
int Reports::progressMaximum(bool sessionReports, bool studentSummary, bool overallSummary, int studentSteps,
                             int sessions, int questions)
{
    // The course is counted only for session and student reports.
    if (!sessionReports && !studentSummary)
        sessions = questions = 0;
    int maximum = 0;
    if (sessionReports)
        maximum = (studentSteps + 8) * sessions + 6 * questions;
    if (studentSummary)
        maximum += 6;
    if (overallSummary)
        maximum += sessions;
    return maximum;
}

// Runs the chosen kinds in a fixed order: sessions, question detail, students, overall. A stop in
// the session phase ends the run before archiving. In the later phases it does not leave this
// method: archiving still takes place, and only the offer of the files is dropped. Failures are
// gathered in allDone, so one failed report does not keep the others from being built.
void Reports::runReports(const QString &csvFolder)
{
    // Until the files are written and the progress window gone; the offer
    // of the files after them is no work an ending waits for.
    std::optional<tallomir::WorkHold> work(std::in_place, tallomir::Work::Report);
    // One course object serves all the data classes below, which get its address, so it has to
    // outlive them.
    GradebookReportCourse course(gradebook, settings);
    const bool anyInfo = studentName || studentID || clickerID;
    const int studentSteps = studentStepsFor(course.unregisteredShortIds().size(), course.unregisteredLongIds().size(),
                                             course.rosterEntries().size(), anyInfo);
    const QString courseTitle = settings->getCourseName().trimmed();
    const QString studentInfo = getStudentInfoString();
    const bool html = reportFormat == 1;

    int sessions = 0;
    int questions = 0;
    // The counts matter only to these two kinds; for the others progressMaximum() sets them to 0,
    // so the counting is spared.
    if ((sessionSummary && !chosenSessions.isEmpty()) || studentSummary) {
        DLSessionSummary counter(&course);
        counter.getSessionAndQuestionCounts(sessions, questions);
    }
    const int maximum = progressMaximum(sessionSummary && !chosenSessions.isEmpty(), studentSummary, overallSummary,
                                        studentSteps, sessions, questions);

    // Every data class and builder call must return 0 for the file to be offered.
    bool allDone = true;
    bool progressShown = false;
    // Each phase calls this because it cannot know whether it is the first. Only the first call
    // may get through: another displayProgressWindow() would set the bar back to 0 and wipe out a
    // Stop already clicked.
    auto showProgress = [&] {
        if (!progressShown)
            progress->displayProgressWindow(maximum);
        progressShown = true;
    };

    bool stopped = false;
    if (sessionSummary && !chosenSessions.isEmpty()) {
        TMQ7_DEBUG() << "okButtonClicked() - generating session summary report started...";
        showProgress();
        TMQ7_DEBUG() << studentInfo;
        TMQ7_DEBUG() << "okButtonClicked() - generating session xml files started...";
        QStringList dataNames;
        DLSessionSummary data(&course);
        if (data.generateSessionSummaryXMLsForCourse(&dataNames, destFolder + QLatin1Char('/'), courseTitle,
                                                     chosenSessions, studentInfo, progress, studentSteps) != 0)
            allDone = false;
        TMQ7_DEBUG() << "okButtonClicked() - generating session xml files done";
        // Read once after the documents and again after the reports, because a Stop click can
        // arrive during either.
        stopped = progress->stopRequested;
        if (!stopped) {
            TMQ7_DEBUG() << "okButtonClicked() - generating session excel/html files started...";
            if (createSessionSummaryReports(dataNames, destFolder, html) != 0)
                allDone = false;
            TMQ7_DEBUG() << "okButtonClicked() - generating session excel/html files done";
            TMQ7_DEBUG() << "okButtonClicked() - generating session summary report done";
            stopped = progress->stopRequested;
        }
    }
    if (stopped) {
        TMQ7_DEBUG() << "okButtonClicked() - generating session report has been canceled";
        progress->hideProgressWindow();
        return;
    }

    if (questionDetail && !chosenSessions.isEmpty()) {
        showProgress();
        DLQuestionSummary data(&course);
        data.generateQuestionSummaryCSVsForCourse(nullptr, destFolder, csvFolder + QLatin1Char('/'), chosenSessions,
                                                  studentInfo, progress, studentSteps);
        TMQ7_DEBUG() << studentInfo;
    }

    // A question-detail-only run builds nothing and so offers nothing.
    bool anyBuilt = false;
    if (studentSummary) {
        showProgress();
        QStringList dataNames;
        DLStudentSummary data(settings, variables, &course, this);
        TMQ7_DEBUG() << studentInfo;
        if (data.generateStudentSummaryReport(&dataNames, destFolder + QLatin1Char('/'), courseTitle, studentInfo,
                                              progress, studentSteps) != 0)
            allDone = false;
        if (createStudentSummaryReports(dataNames, destFolder, html) != 0)
            allDone = false;
        // dataNames is filled by the data class, so a summary that produced no document leaves
        // nothing to offer.
        anyBuilt = anyBuilt || !dataNames.isEmpty();
    }
    if (sessionSummary && !sessionReports.isEmpty())
        anyBuilt = true;

    if (overallSummary) {
        // After a session phase, the overall summary is given just the sessions reported there.
        // Otherwise it gets one entry per session of the course, with empty file names because
        // this run wrote no session reports: a count of 3 gives the indexes 0, 1 and 2.
        if (sessionReports.isEmpty()) {
            int count = 0;
            // Sessions the course already has in memory are used as they are; only without them is
            // a separate list loaded from the course path.
            if (clsLectures *loaded = course.loadedSessions()) {
                count = loaded->getSessionCount();
            } else {
                clsLectures own(course.coursePath());
                own.loadSessions(nullptr);
                count = own.getSessionCount();
            }
            for (int i = 0; i < count; ++i)
                sessionReports.append(SessionReportEntry{i, QString(), QString()});
        }
        showProgress();
        DLOverallSummary data(settings, variables, &course, this);
        const QString dataPath = destFolder + QLatin1Char('/') + overallBase + QStringLiteral(".xml");
        data.setSessionReports(sessionReports);
        if (data.generateXMLForCourse(dataPath, courseTitle, progress) != 0) {
            allDone = false;
            course.showReportWarning(
                tr("The report data file %1 could not be written.").arg(QDir::toNativeSeparators(dataPath)));
        }
        const QString file = overallBase + (html ? QStringLiteral(".htm") : QStringLiteral(".xlsx"));
        // Here the report kind and the output file have the same name, unlike the session and
        // student reports, which pass a fixed kind such as "sessionSummary.xlsx".
        if (callCreateReport(html, file, destFolder, dataPath, file, overallBase) != 0)
            allDone = false;
        anyBuilt = true;
    }

    TMQ7_DEBUG() << "okButtonClicked() - removeOldXmlFiles() started...";
    // Has to wait until the last report is built, because the builders are given the paths of
    // these XML documents in the destination folder.
    removeOldXmlFiles();
    TMQ7_DEBUG() << "okButtonClicked() - removeOldXmlFiles() done";
    progress->hideProgressWindow();
    work.reset();

    // hideProgressWindow() leaves stopRequested as it was, so a Stop clicked in a late phase still
    // holds back the offer here.
    if (allDone && anyBuilt && !progress->stopRequested) {
        const QString chosen = selectReportFileToOpen(destFolder, reportFormat);
        if (!chosen.isEmpty() && !QDesktopServices::openUrl(QUrl::fromLocalFile(chosen))) {
            QMessageBox::warning(nullptr, QString(), tr("Error openUrl%1").arg(QDir::toNativeSeparators(chosen)),
                                 QMessageBox::Ok);
        }
    }

    TMQ7_DEBUG() << "okButtonClicked() done";
    // Question detail counts for one run. setDefaultSelections() does not touch its box or the
    // locks it sets, so without this reset the next opening would show it ticked and the other
    // kinds disabled.
    if (questionDetail) {
        questionDetail = false;
        cancelButtonClicked();
    }
}

// Each entry is "base|index": "Session_Report_A|3" gives the base Session_Report_A and session 3,
// and a missing index reads as 0. Every session is added to sessionReports whatever its build
// returned, so the overall summary that follows still gets it.
int Reports::createSessionSummaryReports(const QStringList &dataNames, const QString &destination, bool html)
{
    int result = 0;
    bool anyFailed = false;
    for (const QString &entry : dataNames) {
        const QStringList parts = entry.split(QLatin1Char('|'));
        const int sessionIndex = parts.value(1).toInt();
        QString base = parts.value(0).trimmed();
        // Cut before the paths are put together, so the XML document, the workbook and the
        // sessionReports entry all carry the same shortened base.
        if (!html)
            base = base.left(MAX_EXCEL_BASE_LENGTH);
        const QString dataPath = destination + QLatin1Char('/') + base + QStringLiteral(".xml");
        const QString file = base + (html ? QStringLiteral(".htm") : QStringLiteral(".xlsx"));
        TMQ7_DEBUG() << file;
        result =
            callCreateReport(html, html ? QStringLiteral("sessionSummary.htm") : QStringLiteral("sessionSummary.xlsx"),
                             destination, dataPath, file, base);
        anyFailed = anyFailed || result != 0;
        sessionReports.append(SessionReportEntry{sessionIndex, file, base + QStringLiteral(".xml")});
    }
    // A success at the end must not hide an earlier failure: results 5, 0 return -1, results 0, 5
    // return 5, and only a list without failures returns 0.
    return anyFailed ? (result != 0 ? result : -1) : 0;
}

int Reports::createStudentSummaryReports(const QStringList &dataNames, const QString &destination, bool html)
{
    int failed = 0;
    for (const QString &base : dataNames) {
        const QString dataPath = destination + QLatin1Char('/') + base + QStringLiteral(".xml");
        const QString file = base + (html ? QStringLiteral(".htm") : QStringLiteral(".xlsx"));
        TMQ7_DEBUG() << file;
        const int result =
            callCreateReport(html, html ? QStringLiteral("studentSummary.htm") : QStringLiteral("studentSummary.xlsx"),
                             destination, dataPath, file, base);
        // Keeps the last failure and goes on with the remaining names: results 2, 0 return 2.
        if (result != 0)
            failed = result;
    }
    return failed;
}

// Builds one report with the builder for the format and reports a failure to the user at once;
// callers only need the result for their own bookkeeping. 0 means success.
int Reports::callCreateReport(bool html, const QString &kind, const QString &destination, const QString &dataPath,
                              const QString &reportFile, const QString &baseName)
{
    // The parameters are shared by both builders through the MyReport class, so the image folder
    // is set again before each build to match the current course.
    MyReport::reportParameters.insert(QStringLiteral("ImagesPath"),
                                      gradebook->getCurrentCoursePath() + QStringLiteral("/Images"));
    MyReport *builder = html ? static_cast<MyReport *>(htmlReport) : static_cast<MyReport *>(excelReport);
    const int result = builder->createReport(kind, destination, dataPath, reportFile, baseName, progress);
    // A build broken off by Stop also may return non-zero; the user asked for that, so no error
    // box appears, but the result still goes back to the caller.
    if (result != 0 && !progress->stopRequested) {
        int code = 0;
        const QString text = builder->getLastError(&code);
        // The log gets this untranslated text, the message box below the translated one.
        const QString message = (html ? QStringLiteral("Error: createHtmlReport(%1)\nerror(%2)\n%3\n")
                                      : QStringLiteral("Error: createExcelReport(%1)\nerror(%2)\n%3\n"))
                                    .arg(result)
                                    .arg(code)
                                    .arg(text);
        TMQ7_DEBUG() << message;
        QMessageBox box;
        box.setText(html ? tr("Html Report Error") : tr("Excel Report Error"));
        box.setInformativeText((html ? tr("Error: createHtmlReport(%1)\nerror(%2)\n%3\n")
                                     : tr("Error: createExcelReport(%1)\nerror(%2)\n%3\n"))
                                   .arg(result)
                                   .arg(code)
                                   .arg(text));
        box.exec();
    }
    return result;
}

// Moves the data documents out of the destination folder, including matching ones left there by
// earlier runs. The time stamp goes between base and extension as month, day, year, hour, minute
// and second, so documents of different runs can share the archive folder.
void Reports::removeOldXmlFiles()
{
    QDir destination(destFolder);
    const QStringList files =
        destination.entryList({QStringLiteral("Overall_Summary_Report*.xml"), QStringLiteral("Session_Report*.xml"),
                               QStringLiteral("Student_Summary_Report*.xml")},
                              QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
    const QString archive = destFolder + QStringLiteral("/xmlDataArchive");
    // QFile::rename() does not create folders, so the archive must exist before the loop.
    if (!QDir(archive).exists())
        destination.mkdir(QStringLiteral("xmlDataArchive"));
    for (const QString &name : files) {
        const QString stamped = QString(name).remove(QStringLiteral(".xml")) +
                                archiveClock()().toString(QStringLiteral("_MM_dd_yyyy_hh_mm_ss")) +
                                QStringLiteral(".xml");
        TMQ7_DEBUG() << destFolder + QLatin1Char('/') + name;
        TMQ7_DEBUG() << name;
        // QFile::rename never replaces: an existing archive of that name leaves the document here.
        QFile::rename(destFolder + QLatin1Char('/') + name, archive + QLatin1Char('/') + stamped);
    }
}

// The filter has to match the extension runReports() gives the files: .htm for format 1, otherwise
// .xlsx. Cancelling the standard dialog gives an empty string, and the caller then opens nothing.
QString Reports::selectReportFileToOpen(const QString &folder, int format)
{
    return openFileChooser()(this, tr("Report File(s)"), folder,
                             format == 1 ? tr("Report Files (*.htm)") : tr("Report Files (*.xlsx)"));
}
