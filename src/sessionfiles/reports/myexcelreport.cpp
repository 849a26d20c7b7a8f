/*
 * Turns a report data document into an .xlsx workbook and delivers it under a given name.
 * createReport stores the run's paths in the static reportParameters map and hands over to
 * runDefinition of the base class, which calls back setupWorkingArea, createReportDefinitionFile
 * and the process methods, in that order. The parts are written into the build folder, which
 * packageReport zips once the steps have succeeded. The map, the error text and the error code are
 * static, so one run has to end before the next begins.
 */
#include "sessionfiles/reports/myexcelreport.h"

#include "core/atomicfile.h"
#include "core/besideevents.h"
#include "core/safepath.h"
#include "core/tmq7logging.h"
#include "sessionfiles/reports/ireportprogress.h"
#include "sessionfiles/reports/myxslt.h"
#include "sessionfiles/reports/myzip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The base class checks copy targets against the same folder name in copyStep, so the two must
// change together.
const QString kBuildFolder = QStringLiteral("outrepaired");
// Lies beside the build folder, not in it, so the archive does not become part of what is zipped.
const QString kPackedName = QStringLiteral("sessionSummary.zip.xlsx");

QString key(const char *name)
{
    return MyReport::reportParameters.value(QLatin1String(name));
}

} // namespace

MyExcelReport::MyExcelReport(QObject *parent) : MyReport(parent)
{
    m_templateKey = QStringLiteral("ResourcePath");
    m_reportKey = QStringLiteral("ReportPath");
    m_archiveName = QStringLiteral("ExcelReport_xyz");
}

int MyExcelReport::createReport(const QString &kind, const QString &destination, const QString &dataXmlPath,
                                const QString &reportFileName, const QString & /*baseName*/, IReportProgress *progress)
{
    // The steps and packageReport read both values back from the map, so they must be in place
    // before runDefinition.
    reportParameters.insert(QStringLiteral("TovWhereToPutTheReport"), destination);
    reportParameters.insert(QStringLiteral("DataXmlPath"), dataXmlPath);
    clearLastError();
    QString name = kind;
    // A longer name is reduced to a parameter key: "C1_SessionSummary.xlsx" becomes
    // "sessionSummary.xlsx", while "studentSummary.xlsx" matches neither test and is looked up as
    // it is.
    if (kind.contains(QLatin1String("sessionSummary.xlsx"), Qt::CaseInsensitive))
        name = QStringLiteral("sessionSummary.xlsx");
    else if (kind.contains(QLatin1String("Overall_Summary_Report.xlsx"), Qt::CaseInsensitive))
        name = QStringLiteral("overallSummary.xlsx");

    const QString definition =
        resolvedPath(QStringLiteral("ResourcePath")) + QLatin1Char('/') + key("ReportDefOutFile");
    const int rc = runDefinition(name, definition, QString(), progress);
    if (rc != 0)
        return rc;
    // A stopped run returns 0 without a workbook, even if a step had failed before, so 0 does not
    // prove that a file was delivered.
    if (progress && progress->isStopRequested())
        return 0;
    // One failed step holds back the whole workbook, though the steps after it have still run.
    if (stepFailed()) {
        lastErrorCode = kStepFailed;
        return kStepFailed;
    }
    return packageReport(reportFileName, progress);
}

int MyExcelReport::setupWorkingArea(const QString &kind)
{
    const QString resources = QDir(workingFolder()).absoluteFilePath(QStringLiteral("Resources"));
    const QString templateFolder = resolvedPath(QStringLiteral("ResourcePath"));
    const QString build = resolvedPath(QStringLiteral("ReportPath")) + QLatin1Char('/') + kBuildFolder;
    const QString archiveCopy = resources + QLatin1Char('/') + m_archiveName;

    if (reportParameters.value(kind).isEmpty()) {
        TMQ7_DEBUG() << "report(" + kind + ") is invalid name.";
        return -1;
    }
    // The template comes first because Archive.zip.xlsx, unpacked below, is taken from its folder.
    const int rc = unpackTemplate(kind, false, archiveCopy, templateFolder);
    if (rc != 0)
        return rc;
    // Emptied for each report, or parts left by the previous one would be zipped into this
    // workbook.
    if (!removeWorkingFolder(build) || !QDir().mkpath(build))
        return kTemplateRefused;
    QStringList names;
    if (MyZip::unpackArchive(templateFolder + QStringLiteral("/Archive.zip.xlsx"), build, &names) != 0) {
        lastErrorText += QStringLiteral("Base workbook of %1 cannot be unpacked\n").arg(kind);
        return kTemplateRefused;
    }
    TMQ7_DEBUG() << "the files used to create Excel Hive:" << names;
    return 0;
}

int MyExcelReport::createReportDefinitionFile(IReportProgress *progress)
{
    if (progress && progress->isStopRequested())
        return -1;
    const QString folder = resolvedPath(QStringLiteral("ResourcePath"));
    // The stylesheet turns the data document into the list of steps, so the list can differ from
    // one document to the next. createReport hands this same output path to runDefinition for
    // reading.
    return my_xslt_main(folder + QLatin1Char('/') + key("ReportDef"), QString(), key("DataXmlPath"),
                        folder + QLatin1Char('/') + key("ReportDefOutFile"), progress, true);
}

void MyExcelReport::processDefault(const QString &line, const QString & /*path*/, IReportProgress *progress)
{
    if (progress && progress->isStopRequested())
        return;
    // Field 0 names the stylesheet and field 2 the output below the report folder; field 1 is not
    // used here.
    const QStringList fields = splitFields(line);
    if (fields.size() < 3) {
        qCWarning(tmq7Category) << "report: step line with fewer than three fields skipped:" << line;
        return;
    }
    runStep(line, fields.at(0), fields.at(2), {}, progress);
}

void MyExcelReport::processNumberOfQuestions(const QString &line, const QString & /*path*/, IReportProgress *progress)
{
    runQuestionSteps(line, progress);
}

int MyExcelReport::processCOPY_CMD(const QString &line, IReportProgress *progress)
{
    return copyStep(line, progress, false);
}

int MyExcelReport::packageReport(const QString &reportFileName, IReportProgress *progress)
{
    const QString reportFolder = resolvedPath(QStringLiteral("ReportPath"));
    const QString build = reportFolder + QLatin1Char('/') + kBuildFolder;
    const QString archive = reportFolder + QLatin1Char('/') + kPackedName;
    const QString destination = key("TovWhereToPutTheReport");
    // Without a build folder there is nothing to pack, which counts as success.
    if (!QFileInfo(build).isDir())
        return 0;
    // Plain paths in, an error text out: the packing touches nothing the
    // events handled meanwhile may change.
    QString errorText;
    const auto pack = [&] {
        const int zipped = MyZip::zipFolder(QString(), archive, QFileInfo(build).absoluteFilePath());
        if (zipped != 0) {
            errorText = QStringLiteral("Error: zipFolder = %1\n").arg(zipped);
            return;
        }
        // Only a bare file name is accepted: "sub/a.xlsx" is refused although it would lie inside
        // the destination.
        if (!tallomir::isInsideFolder(destination, reportFileName) || reportFileName.contains(QLatin1Char('/'))) {
            errorText = QStringLiteral("Error: report name %1 refused\n").arg(reportFileName);
            return;
        }
        // Written beside the old workbook and renamed over it, so a failed delivery
        // leaves the earlier report whole.
        QFile packed(archive);
        tallomir::AtomicFile out(QDir(destination).absoluteFilePath(reportFileName));
        // The archive is opened first, so the message is about the archive if that failed, and
        // otherwise about the output file.
        if (!packed.open(QIODevice::ReadOnly) || !out.open()) {
            errorText = QStringLiteral("QFile %1\n").arg(packed.isOpen() ? out.errorString() : packed.errorString());
            return;
        }
        const QByteArray bytes = packed.readAll();
        if (!out.write(bytes) || !out.commit())
            errorText = QStringLiteral("QFile %1\n").arg(out.errorString());
    };
    // Zipping a course's workbook takes longer than a repaint may wait: in a
    // report run, its windows stay live meanwhile, the progress window's Stop
    // too.
    if (progress)
        tallomir::runBesideEvents(pack, tallomir::UserInput::Handled);
    else
        pack();
    if (errorText.isEmpty())
        return 0;
    lastErrorText += errorText;
    lastErrorCode = kDeliveryFailed;
    return kDeliveryFailed;
}
