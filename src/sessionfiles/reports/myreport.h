#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class IReportProgress;

// The template report engine shared by the spreadsheet and HTML builders: a
// run unpacks the kind's template archive into a working folder, runs its
// Report.xsl over the data document into a text definition (one step per
// line), runs the steps and delivers the result to the destination.
//
// Definition lines: a copy line holds "COPY_CMD " (any case) and names a
// source and a target in parentheses; a per-question line holds
// "NumberOfQuestions(n)" and is repeated once per question of its
// QuestionList(...); every other line is one transformation. Fields are split
// at commas: stylesheet, data file (not read), output, parameter pattern,
// beginwithsheet(n), NumberOfQuestions(n), QuestionList(q1.q2.).
//
// The state is class-wide and runs must not overlap (GUI thread only). The
// result reaches the destination only after a complete run without a stop and
// without a failed step; otherwise the destination keeps what it had.
class MyReport : public QObject
{
    Q_OBJECT
public:
    // A transformation without result, or a copy that failed for another reason
    // than an existing target.
    static constexpr int kStepFailed = -5;
    // Packing or moving the result into the destination failed.
    static constexpr int kDeliveryFailed = -6;
    // The template archive or the base workbook in it could not be unpacked, or
    // holds an entry that would land outside the working folder.
    static constexpr int kTemplateRefused = -22;

    explicit MyReport(QObject *parent = nullptr);

    // Paths, file names and the template archive of every report kind, and
    // per run "TovWhereToPutTheReport", "DataXmlPath" and "ImagesPath" (the
    // current course's Images folder, the only place absolute copy sources may
    // come from). Relative paths are taken from the working folder.
    static QMap<QString, QString> reportParameters;
    static QString lastErrorText;
    static int lastErrorCode;

    virtual QString getLastError(int *code);
    // One whole run; 0 on success (also after a stop, which delivers nothing).
    virtual int createReport(const QString &kind, const QString &destination, const QString &dataXmlPath,
                             const QString &reportFileName, const QString &baseName, IReportProgress *progress) = 0;
    virtual void clearLastError();
    virtual void performSteps(QList<QString> &lines, const QString &path, IReportProgress *progress);
    virtual void processSteps(QList<QString> lines, const QString &path, IReportProgress *progress);
    // The definition's lines, trimmed, without blank and "#" lines; read as UTF-8.
    virtual QList<QString> readReportDef(const QString &path);
    virtual int setupWorkingArea(const QString &kind) = 0;
    virtual int createReportDefinitionFile(IReportProgress *progress) = 0;
    virtual void processDefault(const QString &line, const QString &path, IReportProgress *progress) = 0;
    // 0 copied, -1 not a copy line, -2 not copied (target exists, source
    // missing or refused), -3 stop requested.
    virtual int processCOPY_CMD(const QString &line, IReportProgress *progress) = 0;
    // 0 on success or nothing to do; kDeliveryFailed otherwise. With a
    // progress window, the GUI thread handles its events meanwhile.
    virtual int packageReport(const QString &reportFileName, IReportProgress *progress) = 0;
    virtual int moveFolder(const QString &reportFileName, const QString &baseName) = 0;
    virtual void processNumberOfQuestions(const QString &line, const QString &path, IReportProgress *progress) = 0;

    // Moves a file or a folder tree; never overwrites a file. The emptied
    // source folders stay.
    static bool moveRecursively(const QString &from, const QString &to);

    // The program's working folder (the current folder unless set); every
    // relative path of the engine is resolved against it and nothing outside
    // it is removed.
    static QString workingFolder();
    static void setWorkingFolder(const QString &folder);
    // A parameter's path value made absolute against the working folder.
    static QString resolvedPath(const QString &key);

protected:
    struct QuestionStep
    {
        int sheet;
        QString value; // the question number, or the drawing number for the rels stylesheet
    };
    static QStringList splitFields(const QString &line);
    static QStringList parenthesisedGroups(const QString &line);
    static QList<QuestionStep> questionSteps(const QStringList &fields);

    // The run up to and including the steps; 0 or the failing stage's code with
    // the error record written.
    int runDefinition(const QString &kind, const QString &definitionPath, const QString &stepPath,
                      IReportProgress *progress);
    // Template archive at the kind's entry copied to archiveCopy and unpacked
    // into templateFolder; 0, -1, -20, -21 or kTemplateRefused.
    int unpackTemplate(const QString &kind, bool keepEmptyEntry, const QString &archiveCopy,
                       const QString &templateFolder);
    // Runs a stylesheet of the template folder into the report folder; a
    // failed transformation fails the run.
    void runStep(const QString &line, const QString &stylesheetName, const QString &outputName,
                 const QList<QPair<QByteArray, QByteArray>> &parameters, IReportProgress *progress);
    int copyStep(const QString &line, IReportProgress *progress, bool bareNamesFromTemplate);
    // A per-question line: its stylesheet once per question, each with its
    // own parameters and sheet number.
    void runQuestionSteps(const QString &line, IReportProgress *progress);
    void failStep(const QString &text);
    static bool stepFailed();
    // Removes a folder of the working area; never one outside the working folder.
    static bool removeWorkingFolder(const QString &folder);

    QString m_templateKey; // "ResourcePath" or "HtmlResourcePath"
    QString m_reportKey;   // "ReportPath" or "HtmlReportPath"
    QString m_archiveName; // the archive copy in Resources
};
