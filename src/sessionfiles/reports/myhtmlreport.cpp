/*
 * Writes an HTML report as one page and a folder of further files, and swaps the pair into the
 * destination by renames that can be undone. createReport stores the paths in the shared
 * reportParameters map, and runDefinition of the base class calls back the setup, definition and
 * step methods. The results gather in the build folder below "HtmlReportPath", from where
 * moveFolder delivers them. The base name travels with the default steps as a stylesheet parameter
 * and also names the delivered folder.
 */
#include "sessionfiles/reports/myhtmlreport.h"

#include "core/safepath.h"
#include "core/tmq7logging.h"
#include "sessionfiles/reports/ireportprogress.h"
#include "sessionfiles/reports/myxslt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cstdio>

namespace {

QString htmlKey(const char *name)
{
    return MyReport::reportParameters.value(QLatin1String(name));
}

// rename(2): within one folder, in one step.
bool renamePath(const QString &from, const QString &to)
{
    // Unlike QFile::rename it does not fall back to copying, so the name either changes at once or
    // stays as it was.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Twelve hexadecimal digits of a random UUID; one delivery uses the same suffix for its four
// hidden names.
QString uniqueSuffix()
{
    return QUuid::createUuid().toString(QUuid::Id128).left(12);
}

} // namespace

MyHtmlReport::MyHtmlReport(QObject *parent) : MyReport(parent)
{
    m_templateKey = QStringLiteral("HtmlResourcePath");
    m_reportKey = QStringLiteral("HtmlReportPath");
    m_archiveName = QStringLiteral("HtmlReport_xyz");
}

int MyHtmlReport::createReport(const QString &kind, const QString &destination, const QString &dataXmlPath,
                               const QString &reportFileName, const QString &baseName, IReportProgress *progress)
{
    reportParameters.insert(QStringLiteral("TovWhereToPutTheReport"), destination);
    reportParameters.insert(QStringLiteral("DataXmlPath"), dataXmlPath);
    clearLastError();
    QString name = kind;
    // "C1_sessionSummary.html" contains "sessionSummary.htm" and so becomes the key
    // "sessionSummary.htm"; a kind that matches none of the tests is looked up unchanged.
    if (kind.contains(QLatin1String("sessionSummary.htm"), Qt::CaseInsensitive))
        name = QStringLiteral("sessionSummary.htm");
    else if (kind.contains(QLatin1String("Overall_Summary_Report.htm"), Qt::CaseInsensitive))
        name = QStringLiteral("overallSummary.htm");
    else if (kind.contains(QLatin1String("studentSummary.htm"), Qt::CaseInsensitive))
        name = QStringLiteral("studentSummary.htm");

    const QString definition =
        resolvedPath(QStringLiteral("HtmlResourcePath")) + QLatin1Char('/') + htmlKey("ReportDefOutFile");
    const int rc = runDefinition(name, definition, baseName, progress);
    if (rc != 0)
        return rc;
    // A stop is tested before the failed steps, so it returns 0 and leaves the old report in the
    // destination untouched.
    if (progress && progress->isStopRequested())
        return 0;
    if (stepFailed()) {
        lastErrorCode = kStepFailed;
        return kStepFailed;
    }
    return moveFolder(reportFileName, baseName);
}

int MyHtmlReport::setupWorkingArea(const QString &kind)
{
    const QString resources = QDir(workingFolder()).absoluteFilePath(QStringLiteral("Resources"));
    const QString templateFolder = resolvedPath(QStringLiteral("HtmlResourcePath"));
    const QString top = resolvedPath(QStringLiteral("HtmlReportPath")) + QStringLiteral("/outrepaired");
    if (reportParameters[kind].isEmpty()) { // the lookup leaves an empty entry behind
        TMQ7_DEBUG() << "report(" + kind + ") is invalid name.";
        return -1;
    }
    const int rc = unpackTemplate(kind, true, resources + QLatin1Char('/') + m_archiveName, templateFolder);
    if (rc != 0)
        return rc;
    // mkpath creates the build folder and "_files" together. The old folder goes first, since
    // moveFolder delivers whatever it finds in there.
    if (!removeWorkingFolder(top) || !QDir().mkpath(top + QStringLiteral("/_files")))
        return kTemplateRefused;
    return 0;
}

int MyHtmlReport::createReportDefinitionFile(IReportProgress *progress)
{
    if (progress && progress->isStopRequested())
        return -1;
    const QString folder = resolvedPath(QStringLiteral("HtmlResourcePath"));
    return my_xslt_main(folder + QLatin1Char('/') + htmlKey("ReportDef"), QString(), htmlKey("DataXmlPath"),
                        folder + QLatin1Char('/') + htmlKey("ReportDefOutFile"), progress, true);
}

void MyHtmlReport::processDefault(const QString &line, const QString &baseName, IReportProgress *progress)
{
    if (progress && progress->isStopRequested())
        return;
    // Field 0 is the stylesheet and field 2 the output; baseName is the stepPath that createReport
    // gave to runDefinition.
    const QStringList fields = splitFields(line);
    if (fields.size() < 3) {
        qCWarning(tmq7Category) << "report: step line with fewer than three fields skipped:" << line;
        return;
    }
    // Handed over as a literal string: a base name may hold "-", quotes or
    // apostrophes.
    runStep(line, fields.at(0), fields.at(2), {qMakePair(QByteArray("filename"), baseName.toUtf8())}, progress);
}

void MyHtmlReport::processNumberOfQuestions(const QString &line, const QString & /*baseName*/,
                                            IReportProgress *progress)
{
    // These steps get their parameters from the line alone; the base name is not passed on.
    runQuestionSteps(line, progress);
}

int MyHtmlReport::processCOPY_CMD(const QString &line, IReportProgress *progress)
{
    return copyStep(line, progress, true);
}

int MyHtmlReport::moveFolder(const QString &reportFileName, const QString &baseName)
{
    const QString workFolder = resolvedPath(QStringLiteral("HtmlReportPath"));
    const QString top = workFolder + QStringLiteral("/outrepaired");
    const QString page = top + QStringLiteral("/top.htm");
    const QString pageFolder = top + QStringLiteral("/_files");
    const QString destination = htmlKey("TovWhereToPutTheReport");
    const QString folderName = baseName + QStringLiteral("_files");
    auto fail = [](const QString &text) {
        lastErrorText += text;
        lastErrorCode = kDeliveryFailed;
        return kDeliveryFailed;
    };
    // Both names must be plain entries of the destination, because the hidden names below are
    // built by adding a prefix and a suffix to them.
    if (reportFileName.contains(QLatin1Char('/')) || folderName.contains(QLatin1Char('/')) ||
        !tallomir::isInsideFolder(destination, reportFileName) || !tallomir::isInsideFolder(destination, folderName))
        return fail(QStringLiteral("Error: report name %1 refused\n").arg(reportFileName));
    QDir dest(destination);
    const QString targetPage = dest.absoluteFilePath(reportFileName);
    const QString targetFolder = dest.absoluteFilePath(folderName);
    TMQ7_DEBUG() << "srcTopLevelHtmFile = " << page << "destTopLevelHtmFile = " << targetPage
                 << "srcHtmFolder = " << pageFolder << "destHtmFolder = " << targetFolder << "srcTopFolder = " << top;

    // Page and folder are handled independently: a run that made only one of them replaces only
    // that one.
    const bool hasFolder = QFileInfo(pageFolder).isDir();
    const bool hasPage = QFileInfo(page).isFile();
    const QFileInfo oldPageInfo(targetPage);
    const QFileInfo oldFolderInfo(targetFolder);
    // A target of the other kind, or a symbolic link, is refused while nothing has been moved yet,
    // so the destination stays as it was.
    if ((hasPage && oldPageInfo.exists() && (!oldPageInfo.isFile() || oldPageInfo.isSymLink())) ||
        (hasFolder && oldFolderInfo.exists() && (!oldFolderInfo.isDir() || oldFolderInfo.isSymLink())))
        return fail(QStringLiteral("Error: %1 or %2 is in the way\n").arg(targetPage, targetFolder));

    // Everything is first moved in beside the old report under hidden names,
    // then swapped in by renames within the destination; a failure puts the
    // old report back.
    const QString suffix = uniqueSuffix();
    const QString stagedFolder = dest.absoluteFilePath(QStringLiteral(".%1.new-%2").arg(folderName, suffix));
    const QString stagedPage = dest.absoluteFilePath(QStringLiteral(".%1.new-%2").arg(reportFileName, suffix));
    const QString oldFolder = dest.absoluteFilePath(QStringLiteral(".%1.old-%2").arg(folderName, suffix));
    const QString oldPage = dest.absoluteFilePath(QStringLiteral(".%1.old-%2").arg(reportFileName, suffix));
    auto discardStaged = [&] {
        QDir(stagedFolder).removeRecursively();
        QFile::remove(stagedPage);
    };
    // Moving in from the working folder may cross file systems, which the later renames cannot do.
    // If it fails here, the old report still stands under its own names.
    if ((hasFolder && !moveRecursively(pageFolder, stagedFolder)) || (hasPage && !QFile::rename(page, stagedPage))) {
        discardStaged();
        return fail(QStringLiteral("Error: the report could not be moved to %1\n").arg(destination));
    }
    const bool hadPage = hasPage && oldPageInfo.exists();
    const bool hadFolder = hasFolder && oldFolderInfo.exists();
    // The old parts step aside before the new ones come in, because rename cannot replace a folder
    // that has entries. The && chain stops at the first failure.
    bool ok = (!hadPage || renamePath(targetPage, oldPage)) && (!hadFolder || renamePath(targetFolder, oldFolder));
    ok = ok && (!hasPage || renamePath(stagedPage, targetPage)) &&
         (!hasFolder || renamePath(stagedFolder, targetFolder));
    if (!ok) {
        // The names on disk show how far the swap got. If the last rename fails, the new page is
        // already in place: it goes back to its staged name for discardStaged, and the old page
        // and folder return. If the old page was never set aside, the target is still the old one
        // and is left alone.
        if (hadPage && QFileInfo::exists(oldPage)) {
            if (QFileInfo::exists(targetPage) && !QFileInfo::exists(stagedPage))
                renamePath(targetPage, stagedPage);
            renamePath(oldPage, targetPage);
        }
        if (hadFolder && QFileInfo::exists(oldFolder)) {
            if (QFileInfo::exists(targetFolder) && !QFileInfo::exists(stagedFolder))
                renamePath(targetFolder, stagedFolder);
            renamePath(oldFolder, targetFolder);
        }
        discardStaged();
        return fail(QStringLiteral("Error: %1 could not be replaced\n").arg(targetPage));
    }
    // Only now, with the new parts in place, is the old report given up.
    if (hadPage)
        QFile::remove(oldPage);
    if (hadFolder)
        QDir(oldFolder).removeRecursively();
    // By default the template folder is this same folder, so it goes too; setupWorkingArea unpacks
    // it again for the next report. The result is ignored, as the report has already been
    // delivered.
    removeWorkingFolder(workFolder);
    return 0;
}
