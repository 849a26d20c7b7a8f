#pragma once

// Small report templates built by the tests: zip archives written entry by
// entry, a Report.xsl that writes a fixed definition, step stylesheets and a
// skeleton workbook that a spreadsheet reader opens.

#include "sessionfiles/reports/ireportprogress.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace reporttest {

using Entries = QList<QPair<QString, QByteArray>>;

inline bool writeZip(const QString &path, const Entries &entries)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const auto &entry : entries) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.first)))
            return false;
        file.write(entry.second);
        file.close();
    }
    zip.close();
    return zip.getZipError() == 0;
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QByteArray xmlEscaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

// A Report.xsl that writes the given definition text.
inline QByteArray definitionStylesheet(const QString &definition)
{
    return "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
           "<xsl:output method=\"text\" encoding=\"UTF-8\"/>\n"
           "<xsl:template match=\"/\"><xsl:text>" +
           xmlEscaped(definition) + "</xsl:text></xsl:template>\n</xsl:stylesheet>\n";
}

// Writes "<tag>QN|filename|question text</tag>" with the parameters QN and filename.
inline QByteArray echoStylesheet(const QByteArray &tag = "out")
{
    return "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
           "<xsl:output method=\"xml\" encoding=\"UTF-8\"/>\n"
           "<xsl:param name=\"QN\" select=\"'none'\"/><xsl:param name=\"filename\" select=\"'none'\"/>\n"
           "<xsl:template match=\"/\"><" +
           tag + "><xsl:value-of select=\"concat($QN, '|', $filename, '|', //q[@id = concat('q', $QN)]/@text)\"/></" +
           tag + "></xsl:template>\n</xsl:stylesheet>\n";
}

// A worksheet whose cell A1 holds "Q<QN> <question text>" (or "summary").
inline QByteArray sheetStylesheet()
{
    return "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"\n"
           " xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">\n"
           "<xsl:output method=\"xml\" encoding=\"UTF-8\" standalone=\"yes\"/>\n"
           "<xsl:param name=\"QN\" select=\"''\"/>\n"
           "<xsl:template match=\"/\"><worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>"
           "<xsl:choose><xsl:when test=\"$QN != ''\"><xsl:value-of select=\"concat('Q', $QN, ' ', "
           "//q[@id = concat('q', $QN)]/@text)\"/></xsl:when><xsl:otherwise>summary <xsl:value-of "
           "select=\"count(//q)\"/></xsl:otherwise></xsl:choose>"
           "</t></is></c></row></sheetData></worksheet></xsl:template>\n</xsl:stylesheet>\n";
}

inline QByteArray sheetXml(const QString &text)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
           "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" +
           xmlEscaped(text) + "</t></is></c></row></sheetData></worksheet>\n";
}

// A workbook of `sheets` worksheets, each saying "base n".
inline Entries skeletonWorkbook(int sheets)
{
    QByteArray types = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                       "<Default Extension=\"rels\" "
                       "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                       "<Override PartName=\"/xl/workbook.xml\" "
                       "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
    QByteArray sheetList;
    QByteArray rels = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    Entries entries;
    for (int i = 1; i <= sheets; ++i) {
        const QByteArray n = QByteArray::number(i);
        types += "<Override PartName=\"/xl/worksheets/sheet" + n +
                 ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        sheetList += "<sheet name=\"Sheet" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n +
                "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                "Target=\"worksheets/sheet" +
                n + ".xml\"/>";
        entries.append(
            {QStringLiteral("xl/worksheets/sheet%1.xml").arg(i), sheetXml(QStringLiteral("base %1").arg(i))});
    }
    types += "</Types>\n";
    rels += "</Relationships>\n";
    entries.append({QStringLiteral("[Content_Types].xml"), types});
    entries.append({QStringLiteral("_rels/.rels"),
                    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                    "<Relationship Id=\"rId1\" "
                    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                    "Target=\"xl/workbook.xml\"/></Relationships>\n"});
    entries.append({QStringLiteral("xl/workbook.xml"),
                    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>" +
                        sheetList + "</sheets></workbook>\n"});
    entries.append({QStringLiteral("xl/_rels/workbook.xml.rels"), rels});
    return entries;
}

inline QByteArray zipBytes(const Entries &entries, const QString &scratch)
{
    writeZip(scratch, entries);
    const QByteArray bytes = readFile(scratch);
    QFile::remove(scratch);
    return bytes;
}

// A data document with questions q14, q13 and q12.
inline QByteArray dataDocument()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report name=\"Fixture\">"
           "<q id=\"q14\" text=\"Fourteen\"/><q id=\"q13\" text=\"Thirteen\"/><q id=\"q12\" text=\"Twelve\"/>"
           "</report>\n";
}

// Counts advances and may set the stop flag after a number of them (or run
// a hook at each).
class StepProgress : public IReportProgress
{
public:
    bool isStopRequested() const override { return stop; }
    void advance(int steps) override
    {
        advances += steps;
        ++calls;
        if (stopAfter > 0 && advances >= stopAfter)
            stop = true;
        if (onAdvance)
            onAdvance(advances);
    }
    bool stop = false;
    int advances = 0;
    int calls = 0;
    int stopAfter = 0;
    std::function<void(int)> onAdvance;
};

// Cell A1 of every worksheet of an .xlsx, read back by python3-openpyxl;
// empty when it cannot be read.
inline QStringList readWorkbookCells(const QString &xlsx)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, openpyxl\n"
                                 "wb = openpyxl.load_workbook(sys.argv[1])\n"
                                 "for ws in wb.worksheets: print(ws['A1'].value)\n"),
                  xlsx});
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return {QStringLiteral("python failed: ") + QString::fromUtf8(python.readAllStandardError())};
    return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace reporttest
