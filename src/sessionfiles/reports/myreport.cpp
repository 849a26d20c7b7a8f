/*
 * Runs a report as a list of steps read from a text file, and holds what the Excel and HTML
 * builders have in common. In runDefinition a subclass prepares its folders and generates the
 * definition, readReportDef loads it, and processSteps sends each line to a copy, per-question or
 * default handler. The builders' handlers lead to copyStep or runStep, which check the paths
 * before they write. A failed step does not end the run; it sets a static flag that the subclass
 * reads through stepFailed before it delivers. Parameters, error fields and working folder are
 * static too.
 */
#include "sessionfiles/reports/myreport.h"

#include "core/safepath.h"
#include "core/tmq7logging.h"
#include "sessionfiles/reports/ireportprogress.h"
#include "sessionfiles/reports/myxslt.h"
#include "sessionfiles/reports/myzip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

namespace {

QMap<QString, QString> defaultParameters()
{
    return {
        {QStringLiteral("ReportPath"), QStringLiteral("./Resources/Excel")},
        {QStringLiteral("HtmlReportPath"), QStringLiteral("./Resources/Html")},
        {QStringLiteral("ResourcePath"), QStringLiteral("./Resources/Excel")},
        {QStringLiteral("HtmlResourcePath"), QStringLiteral("./Resources/Html")},
        {QStringLiteral("ReportDef"), QStringLiteral("Report.xsl")},
        {QStringLiteral("ReportDefOutFile"), QStringLiteral("report__.def.txt")},
        {QStringLiteral("sessionSummary.xlsx"), QStringLiteral(":/Reports/Excel/rpt_SessionSummary_xslt.zip")},
        {QStringLiteral("studentSummary.xlsx"), QStringLiteral(":/Reports/Excel/rpt_StudentSummary_xslt.zip")},
        {QStringLiteral("overallSummary.xlsx"), QStringLiteral(":/Reports/Excel/rpt_OverallSummary_xslt.zip")},
        {QStringLiteral("sessionSummary.htm"), QStringLiteral(":/Reports/Html/htmRpt_SessionSummary_xslt.zip")},
        {QStringLiteral("studentSummary.htm"), QStringLiteral(":/Reports/Html/htmRpt_StudentSummary_xslt.zip")},
        {QStringLiteral("overallSummary.htm"), QStringLiteral(":/Reports/Html/htmRpt_OverallSummary_xslt.zip")},
    };
}

QString g_workingFolder;
// Set by failStep and cleared only by clearLastError, so it outlives the report object that set
// it.
bool g_stepFailed = false;

bool isStopped(IReportProgress *progress)
{
    return progress && progress->isStopRequested();
}

QString canonicalFolder(const QString &path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
}

bool isUnder(const QString &canonicalFile, const QString &canonicalBase)
{
    // The added slash keeps "/c/Images2/a.png" from passing as a file of "/c/Images". An empty
    // base must be refused, or the prefix would be "/" and match any absolute path.
    return !canonicalBase.isEmpty() && canonicalFile.startsWith(canonicalBase + QLatin1Char('/'));
}

} // namespace

QMap<QString, QString> MyReport::reportParameters = defaultParameters();
QString MyReport::lastErrorText;
int MyReport::lastErrorCode = 0;

// The template archives live in a static library of their own.
static void initTemplateResources()
{
    // Resources in a static library are not registered unless this macro names them, and it cannot
    // be used inside a namespace, so this function stands outside the one above.
    Q_INIT_RESOURCE(reporttemplates);
}

MyReport::MyReport(QObject *parent) : QObject(parent)
{
    initTemplateResources();
}

QString MyReport::getLastError(int *code)
{
    if (code)
        *code = lastErrorCode;
    return lastErrorText;
}

// Has to run at the start of each report: a failed step left over from the last one would stop the
// delivery of this one.
void MyReport::clearLastError()
{
    lastErrorCode = 0;
    lastErrorText.clear();
    g_stepFailed = false;
}

QString MyReport::workingFolder()
{
    return QDir::cleanPath(g_workingFolder.isEmpty() ? QDir::currentPath() : QDir(g_workingFolder).absolutePath());
}

void MyReport::setWorkingFolder(const QString &folder)
{
    g_workingFolder = folder;
}

QString MyReport::resolvedPath(const QString &key)
{
    // With working folder "/w", the default "ReportPath" gives "/w/Resources/Excel". An absolute
    // value in the map is kept as it is, and an unknown key yields the working folder itself.
    return QDir::cleanPath(QDir(workingFolder()).absoluteFilePath(reportParameters.value(key)));
}

// A file that cannot be opened gives an empty list, the same as a file without steps. Blank lines
// and lines starting with "#" are dropped after trimming, but still counted in the logged number.
QList<QString> MyReport::readReportDef(const QString &path)
{
    QList<QString> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    int number = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        TMQ7_DEBUG() << "report definition" << ++number << line;
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            lines.append(line);
    }
    return lines;
}

void MyReport::performSteps(QList<QString> &lines, const QString &path, IReportProgress *progress)
{
    if (isStopped(progress))
        return;
    TMQ7_DEBUG() << "performSteps" << lines.size();
    processSteps(lines, path, progress);
}

void MyReport::processSteps(QList<QString> lines, const QString &path, IReportProgress *progress)
{
    static const QRegularExpression perQuestion(QStringLiteral("NumberOfQuestions\\(\\d+\\)"),
                                                QRegularExpression::CaseInsensitiveOption);
    for (const QString &line : lines) {
        if (isStopped(progress))
            return;
        // The copy test comes first, so a copy line that also holds the text NumberOfQuestions(3)
        // stays a copy. The return code is not looked at; a failed copy is reported through
        // failStep.
        if (line.contains(QLatin1String("COPY_CMD "), Qt::CaseInsensitive))
            processCOPY_CMD(line, progress);
        else if (perQuestion.match(line).hasMatch())
            processNumberOfQuestions(line, path, progress);
        else
            processDefault(line, path, progress);
    }
}

bool MyReport::moveRecursively(const QString &from, const QString &to)
{
    const QFileInfo source(from);
    if (!source.isDir() || source.isSymLink()) {
        // QFile::rename refuses an existing target and copies across file systems.
        return QFile::rename(from, to);
    }
    // Only one folder level is created, so the parent of the target must exist. An existing folder
    // is merged into, but a file already there makes the move fail.
    if (!QFileInfo(to).isDir() && !QDir(QFileInfo(to).absolutePath()).mkdir(QFileInfo(to).fileName()))
        return false;
    const QStringList entries =
        QDir(from).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &entry : entries) {
        if (!moveRecursively(from + QLatin1Char('/') + entry, to + QLatin1Char('/') + entry))
            return false;
    }
    // The source folders remain, emptied of what was moved; removing them is left to the caller.
    return true;
}

QStringList MyReport::splitFields(const QString &line)
{
    // "a.xsl , ,out.xml" gives "a.xsl", "" and "out.xml": empty fields keep their position, and a
    // comma splits even inside parentheses.
    static const QRegularExpression comma(QStringLiteral("\\s*,\\s*"));
    return line.split(comma);
}

QStringList MyReport::parenthesisedGroups(const QString &line)
{
    // The shortest match ends at the first closing parenthesis, so "COPY_CMD (a.png) (b.png)"
    // gives two groups, "a.png" and "b.png", not one.
    static const QRegularExpression group(QStringLiteral("\\((.+?)\\)"));
    QStringList groups;
    auto it = group.globalMatch(line);
    while (it.hasNext())
        groups.append(it.next().captured(1));
    return groups;
}

void MyReport::runQuestionSteps(const QString &line, IReportProgress *progress)
{
    if (progress && progress->isStopRequested())
        return;
    const QStringList fields = splitFields(line);
    if (fields.size() < 7) {
        qCWarning(tmq7Category) << "report: per-question line with fewer than seven fields skipped:" << line;
        return;
    }
    // With output "sheet%1.xml", beginwithsheet(3) and QuestionList(q1.q4), an ordinary stylesheet
    // writes sheet3.xml with "1" and sheet4.xml with "4" put for %1 in field 3.
    for (const QuestionStep &step : questionSteps(fields)) {
        if (progress && progress->isStopRequested())
            return;
        QString text = fields.at(3);
        text.replace(QLatin1String("%1"), step.value);
        tallomir::XsltParameters parameters;
        if (!tallomir::parseXsltParameterText(text, &parameters)) {
            failStep(QStringLiteral("Error: parameter text refused (%1)\n").arg(line));
            continue;
        }
        QString output = fields.at(2);
        output.replace(QLatin1String("%1"), QString::number(step.sheet));
        runStep(line, fields.at(0), output, parameters, progress);
    }
}

QList<MyReport::QuestionStep> MyReport::questionSteps(const QStringList &fields)
{
    static const QRegularExpression begin(QStringLiteral("beginwithsheet\\((\\d+)\\)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression list(QStringLiteral("QuestionList\\((.+)\\)"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression number(QStringLiteral("^\\d+$"));
    QList<QuestionStep> steps;
    // Without beginwithsheet the numbering starts at 0; without a question list the split yields
    // one empty id, which is dropped below.
    const QRegularExpressionMatch beginMatch = begin.match(fields.value(4));
    const int first = beginMatch.hasMatch() ? beginMatch.captured(1).toInt() : 0;
    const QRegularExpressionMatch listMatch = list.match(fields.value(6));
    const QStringList ids = listMatch.captured(1).split(QLatin1Char('.'));
    const bool rels = fields.value(0).contains(QLatin1String("root_xl_worksheets__rels_sheetN.xml.rels.xsl"));
    for (const QString &id : ids) {
        // As everything after the first character must be digits, only ids like "q12" pass; "Q12",
        // "q" and "12" are skipped.
        const QString rest = id.mid(1);
        if (!id.contains(QLatin1Char('q')) || !number.match(rest).hasMatch())
            continue;
        bool ok = false;
        const int n = rest.toInt(&ok);
        if (!ok || n < 1)
            continue;
        // The count covers accepted ids only, so a skipped id leaves no gap in the sheet numbers.
        // For q2.x.q5 and first sheet 3 the steps are sheet 3 with "2" and sheet 4 with "5"; for
        // the rels stylesheet the values are "1" and "2". The quotes are part of the value.
        const int count = steps.size();
        steps.append({first + count, QStringLiteral("\"%1\"").arg(rels ? count + 1 : n)});
    }
    return steps;
}

int MyReport::runDefinition(const QString &kind, const QString &definitionPath, const QString &stepPath,
                            IReportProgress *progress)
{
    int rc = setupWorkingArea(kind);
    if (rc != 0) {
        TMQ7_DEBUG() << "error: setupWorkingArea = " << rc;
        lastErrorText += QStringLiteral("Error: setupWorkingArea = %1\n").arg(rc);
        lastErrorCode = rc;
        return rc;
    }
    if (progress)
        progress->advance(1);
    TMQ7_DEBUG() << "\n\n: DATA File: " << reportParameters.value(QStringLiteral("DataXmlPath"));
    TMQ7_DEBUG() << "::createReport for " << kind;
    rc = createReportDefinitionFile(progress);
    if (rc != 0) {
        lastErrorText += QStringLiteral("Error: createReportDefinitionFile = %1\n").arg(rc);
        lastErrorCode = rc;
        return rc;
    }
    QList<QString> lines = readReportDef(definitionPath);
    performSteps(lines, stepPath, progress);
    // 0 only says that the steps were gone through or stopped; whether one failed is told by
    // stepFailed.
    return 0;
}

// Returns -1 for a kind without an archive, -21 if the archive cannot be read, -20 if its copy
// cannot be written, and kTemplateRefused if the folder cannot be made or the archive not
// unpacked.
int MyReport::unpackTemplate(const QString &kind, bool keepEmptyEntry, const QString &archiveCopy,
                             const QString &templateFolder)
{
    const QString archive =
        keepEmptyEntry ? reportParameters[kind] : reportParameters.value(kind); // the lookup leaves an entry
    if (archive.isEmpty()) {
        TMQ7_DEBUG() << "report(" + kind + ") is invalid name.";
        return -1;
    }
    QFile resource(archive);
    if (!resource.open(QIODevice::ReadOnly))
        return -21;
    const QByteArray bytes = resource.readAll();
    resource.close();

    QDir().mkpath(QFileInfo(archiveCopy).absolutePath());
    QFile copy(archiveCopy);
    // flush is part of the test so that a write error still held in the buffer shows here, before
    // the copy is unpacked.
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate) || copy.write(bytes) != bytes.size() || !copy.flush()) {
        lastErrorCode = copy.error();
        lastErrorText += QStringLiteral("QFile ") + copy.errorString();
        return -20;
    }
    copy.close();

    if (!QDir().mkpath(templateFolder))
        return kTemplateRefused;
    QStringList names;
    if (MyZip::unpackArchive(archiveCopy, templateFolder, &names) != 0) {
        lastErrorText += QStringLiteral("Template archive of %1 cannot be unpacked\n").arg(kind);
        return kTemplateRefused;
    }
    TMQ7_DEBUG() << "the files used to create the report:" << names;
    return 0;
}

void MyReport::failStep(const QString &text)
{
    g_stepFailed = true;
    lastErrorText += text;
    qCWarning(tmq7Category).noquote() << "report:" << text.trimmed();
}

bool MyReport::stepFailed()
{
    return g_stepFailed;
}

void MyReport::runStep(const QString &line, const QString &stylesheetName, const QString &outputName,
                       const QList<QPair<QByteArray, QByteArray>> &parameters, IReportProgress *progress)
{
    const QString templateFolder = resolvedPath(m_templateKey);
    const QString reportFolder = resolvedPath(m_reportKey);
    // Both names come from the definition line and are held to their folders. A refused step is
    // only logged: it does not set the failed flag, so the report can still be delivered.
    if (!tallomir::isInsideFolder(templateFolder, stylesheetName) ||
        !tallomir::isInsideFolder(reportFolder, outputName)) {
        qCWarning(tmq7Category) << "report: step outside the working folder skipped:" << line;
        return;
    }
    const QString stylesheet = templateFolder + QLatin1Char('/') + stylesheetName;
    const QString output = reportFolder + QLatin1Char('/') + outputName;
    // A step may write a part into a folder that the base workbook does not hold.
    QDir().mkpath(QFileInfo(output).absolutePath());
    TMQ7_DEBUG() << "MyXslt::main " << stylesheet << ", " << reportParameters.value(QStringLiteral("DataXmlPath"))
                 << "," << output;
    const int rc = tallomir::runXsltTransformation(
        stylesheet, parameters, reportParameters.value(QStringLiteral("DataXmlPath")), output, progress, true);
    if (rc != 0)
        failStep(QStringLiteral("Error: step %1 -> %2 = %3 (%4)\n").arg(stylesheetName, outputName).arg(rc).arg(line));
}

// Returns 0 when copied, -1 for a line that is no copy command, -3 after a stop and -2 for the
// rest. Only a copy that was tried and failed marks the report as failed; refused, missing or
// already present files are just logged.
int MyReport::copyStep(const QString &line, IReportProgress *progress, bool bareNamesFromTemplate)
{
    if (isStopped(progress))
        return -3;
    if (!line.contains(QLatin1String("COPY_CMD "), Qt::CaseInsensitive))
        return -1;
    const QStringList groups = parenthesisedGroups(line);
    if (groups.size() < 2) {
        qCWarning(tmq7Category) << "report: copy line without source and target skipped:" << line;
        return -2;
    }
    const QString templateFolder = resolvedPath(m_templateKey);
    const QString reportFolder = resolvedPath(m_reportKey);
    QString source = groups.at(0);
    // The HTML report takes a bare "logo.png" from its template folder; for Excel the same name is
    // relative to the working folder.
    if (bareNamesFromTemplate && !source.contains(QLatin1Char('/')))
        source = templateFolder + QLatin1Char('/') + source;
    else
        source = QDir::cleanPath(QDir(workingFolder()).absoluteFilePath(source));
    // The target is relative to the report folder, so it has to begin with "outrepaired/" to pass
    // the check below.
    const QString target = QDir::cleanPath(reportFolder + QLatin1Char('/') + groups.at(1));

    int rc = -2;
    const QFileInfo sourceInfo(source);
    const QString buildFolder = QFileInfo(reportFolder + QStringLiteral("/outrepaired")).canonicalFilePath();
    const QString targetParent = QFileInfo(QFileInfo(target).absolutePath()).canonicalFilePath();
    // Comparing canonical paths also catches a link inside the build folder that leads elsewhere.
    // An empty targetParent means that its folder does not exist, so there is nothing to resolve.
    if (!tallomir::isInsideFolder(reportFolder + QStringLiteral("/outrepaired"), target) ||
        (!targetParent.isEmpty() && targetParent != buildFolder && !isUnder(targetParent, buildFolder))) {
        qCWarning(tmq7Category) << "report: copy target outside the build folder refused:" << line;
    } else if (!sourceInfo.exists()) {
        TMQ7_DEBUG() << "report: copy source missing:" << source;
    } else {
        // Sources come from data documents: only the course's pictures and the
        // unpacked template may be copied.
        const QString canonical = sourceInfo.canonicalFilePath();
        const QString images = canonicalFolder(reportParameters.value(QStringLiteral("ImagesPath")));
        if (!sourceInfo.isFile() ||
            (!isUnder(canonical, images) && !isUnder(canonical, canonicalFolder(templateFolder)))) {
            qCWarning(tmq7Category) << "report: copy source outside the Images folder and the template refused:"
                                    << line;
        } else if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
            // The first copy wins, so the same picture may be listed twice. isSymLink is asked as
            // well because exists() is false for a link whose target is gone.
            TMQ7_DEBUG() << "report: copy target exists:" << target;
        } else if (QFile::copy(source, target)) {
            rc = 0;
        } else {
            failStep(QStringLiteral("Error: copy (%1, %2) failed (%3)\n").arg(source, target, line));
        }
    }
    TMQ7_DEBUG() << QStringLiteral("copy (%1,  %2) = %3").arg(source, target).arg(rc == 0 ? 1 : 0);
    if (progress)
        progress->advance(1);
    return rc;
}

bool MyReport::removeWorkingFolder(const QString &folder)
{
    // Nothing to remove counts as success, so callers can clear a folder before its first use.
    if (!QFileInfo::exists(folder))
        return true;
    if (!tallomir::isInsideFolder(workingFolder(), folder)) {
        qCWarning(tmq7Category) << "report: not removing a folder outside the working folder:" << folder;
        return false;
    }
    return QDir(folder).removeRecursively();
}
