/*
 * Turns a finished report into plain Qt values that a test can query, through three separate
 * routes that share no state. For a workbook, a Python script prints one tab-separated record per
 * fact and readWorkbook() decodes those lines into a Workbook. convertToCsv() lets LibreOffice
 * calculate the formulas and parses the CSV it writes. For HTML, readHtml() walks the libxml2 tree
 * into an HtmlPage, which brokenReferences() then checks against the disk. Failures come back as
 * an error text or an unset parsed flag, so the caller has to look at these before it trusts empty
 * results.
 */
#pragma once

// Reads finished reports back for the tests: a workbook through
// python3-openpyxl (every cell with its value, type and raw format index,
// merged ranges, hyperlinks and the package's parts), a workbook through a
// headless LibreOffice conversion, and an HTML page through libxml2's HTML
// parser.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

namespace templatecheck {

// A cell written without an s attribute reads as style "0", while a Cell with three empty strings
// means that the workbook had no such cell.
struct Cell
{
    QString type; // openpyxl's data type: n number, s text, f formula
    QString value;
    QString style; // the cell's s attribute as written
};

struct Workbook
{
    // Stays empty on success; when it is set, the other members were never filled.
    QString error;
    QStringList sheets;
    QHash<QString, Cell> cells;    // "sheet!A1"
    QStringList merges;            // "sheet!A1:B2"
    // Keyed by the ref as written, so a link over a range has a key such as "sheet!A1:B2". A link
    // without a location attribute is kept with an empty value.
    QHash<QString, QString> links; // "sheet!A1" -> location
    QStringList parts;             // every entry of the package
    QStringList overrides;         // content-type overrides, without the leading "/"

    // An unknown sheet or reference gives a default Cell and no error, so a misspelt name looks
    // like an absent cell.
    Cell cell(const QString &sheet, const QString &ref) const { return cells.value(sheet + QLatin1Char('!') + ref); }
    QString text(const QString &sheet, const QString &ref) const { return cell(sheet, ref).value; }
};

inline const char *workbookReader()
{
    // Prints one record per line, with the kind first and tabs between fields. esc() doubles
    // backslashes before it turns tabs and newlines into \t and \n; in the other order the new
    // backslashes would be doubled too. The sheet XML is read next to openpyxl's own view because
    // openpyxl keeps its own style numbering, and the tests want the index as written. Formulas
    // arrive as formula text, since the workbook is loaded without data_only. Sheet targets are
    // resolved relative to xl/. Output goes out as UTF-8 bytes, independent of the locale.
    return "import sys, zipfile, openpyxl, xml.etree.ElementTree as ET\n"
           "M = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'\n"
           "R = '{http://schemas.openxmlformats.org/officeDocument/2006/relationships}'\n"
           "P = '{http://schemas.openxmlformats.org/package/2006/content-types}'\n"
           "path = sys.argv[1]\n"
           "wb = openpyxl.load_workbook(path)\n"
           "z = zipfile.ZipFile(path)\n"
           "def esc(t): return t.replace('\\\\', '\\\\\\\\').replace('\\t', '\\\\t').replace('\\n', '\\\\n')\n"
           "out = ['SHEETS\\t' + '\\t'.join(esc(n) for n in wb.sheetnames)]\n"
           "for n in z.namelist(): out.append('PART\\t' + n)\n"
           "for o in ET.fromstring(z.read('[Content_Types].xml')).iter(P + 'Override'):\n"
           "    out.append('OVERRIDE\\t' + o.get('PartName').lstrip('/'))\n"
           "rels = {r.get('Id'): r.get('Target') for r in ET.fromstring(z.read('xl/_rels/workbook.xml.rels'))}\n"
           "for s in ET.fromstring(z.read('xl/workbook.xml')).iter(M + 'sheet'):\n"
           "    name = s.get('name')\n"
           "    raw = ET.fromstring(z.read('xl/' + rels[s.get(R + 'id')]))\n"
           "    styles = {c.get('r'): c.get('s', '0') for c in raw.iter(M + 'c')}\n"
           "    ws = wb[name]\n"
           "    for row in ws.iter_rows():\n"
           "        for c in row:\n"
           "            if c.value is None and c.coordinate not in styles: continue\n"
           "            v = '' if c.value is None else str(c.value)\n"
           "            out.append('\\t'.join(['CELL', esc(name), c.coordinate, c.data_type, esc(v),\n"
           "                                   styles.get(c.coordinate, '')]))\n"
           "    for m in ws.merged_cells.ranges: out.append('MERGE\\t' + esc(name) + '!' + m.coord)\n"
           "    for h in raw.iter(M + 'hyperlink'):\n"
           "        out.append('LINK\\t' + esc(name) + '!' + h.get('ref') + '\\t' + esc(h.get('location') or ''))\n"
           "sys.stdout.buffer.write(('\\n'.join(out) + '\\n').encode('utf-8'))\n";
}

// Reverses esc() from the script in a single pass. Two chained replacements would go wrong on an
// escaped backslash followed by t: the three characters \\t must become a backslash and a t, not a
// backslash and a tab. A lone backslash at the very end is kept.
inline QString unescaped(const QString &text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text.at(++i);
            out += next == QLatin1Char('t')   ? QStringLiteral("\t")
                   : next == QLatin1Char('n') ? QStringLiteral("\n")
                                              : QString(next);
        } else {
            out += text.at(i);
        }
    }
    return out;
}

inline Workbook readWorkbook(const QString &xlsx)
{
    Workbook book;
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(workbookReader()), xlsx});
    // Covers a Python that does not start, runs longer than two minutes, crashes or raises. The
    // fixed prefix keeps the error non-empty even when nothing was written to standard error.
    if (!python.waitForFinished(120000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        book.error = QStringLiteral("openpyxl: ") + QString::fromUtf8(python.readAllStandardError());
        return book;
    }
    const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // Splitting comes before unescaping, because a tab inside a cell value is still written as
        // \t here. The empty line after the last newline matches no kind, and value() gives empty
        // strings for short records.
        QStringList f = line.split(QLatin1Char('\t'));
        for (QString &item : f)
            item = unescaped(item);
        const QString kind = f.value(0);
        if (kind == QLatin1String("SHEETS"))
            book.sheets = f.mid(1);
        else if (kind == QLatin1String("PART"))
            book.parts << f.value(1);
        else if (kind == QLatin1String("OVERRIDE"))
            book.overrides << f.value(1);
        else if (kind == QLatin1String("CELL"))
            book.cells.insert(f.value(1) + QLatin1Char('!') + f.value(2), Cell{f.value(3), f.value(4), f.value(5)});
        else if (kind == QLatin1String("MERGE"))
            book.merges << f.value(1);
        else if (kind == QLatin1String("LINK"))
            book.links.insert(f.value(1), f.value(2));
    }
    return book;
}

inline QString sofficePath()
{
    // Empty when soffice is not on the PATH, which a caller can test before it converts anything.
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

// The first sheet as CSV rows, recalculated on load by a LibreOffice with a
// profile of its own; empty with an error text when the conversion failed.
inline QList<QStringList> convertToCsv(const QString &xlsx, QString *error)
{
    // Holds both the profile and the CSV and is deleted on return, so the rows must be fully read
    // before that. The separate profile matters because a LibreOffice started on a profile in use
    // hands its work to the running instance.
    QTemporaryDir scratch;
    const QString profile = scratch.filePath(QStringLiteral("profile"));
    QDir().mkpath(profile + QStringLiteral("/user"));
    QFile settings(profile + QStringLiteral("/user/registrymodifications.xcu"));
    if (!settings.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("profile not written");
        return {};
    }
    // Switches on recalculation for loaded OOXML files; without it the CSV could show results
    // stored in the workbook instead of freshly computed ones.
    settings.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
                   "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                   "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
                   "<item oor:path=\"/org.openoffice.Office.Calc/Formula/Load\">"
                   "<prop oor:name=\"OOXMLRecalcMode\" oor:op=\"fuse\"><value>0</value></prop></item>\n"
                   "</oor:items>\n");
    // Closing flushes the settings to disk before the process that reads them starts.
    settings.close();
    QProcess office;
    // Both channels are merged so that readAll() below puts standard error into the error texts as
    // well.
    office.setProcessChannelMode(QProcess::MergedChannels);
    office.start(sofficePath(),
                 {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                  QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                  QStringLiteral("csv"), QStringLiteral("--outdir"), scratch.path(), xlsx});
    // The time-out only ends a hung run.
    if (!office.waitForFinished(240000)) {
        office.kill();
        office.waitForFinished(10000);
        *error = QStringLiteral("soffice hung");
        return {};
    }
    if (office.exitStatus() != QProcess::NormalExit || office.exitCode() != 0) {
        *error = QStringLiteral("soffice failed: ") + QString::fromUtf8(office.readAll());
        return {};
    }
    // The converter names its output after the input without the last suffix, so "a.b.xlsx" is
    // looked up as "a.b.csv".
    QFile csv(scratch.filePath(QFileInfo(xlsx).completeBaseName() + QStringLiteral(".csv")));
    // A zero exit code alone does not prove that a file was written, so a missing CSV is reported
    // with whatever soffice printed.
    if (!csv.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("no CSV: ") + QString::fromUtf8(office.readAll());
        return {};
    }
    QList<QStringList> rows;
    QStringList cells;
    QString cell;
    bool quoted = false;
    const QString text = QString::fromUtf8(csv.readAll());
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // Inside quotes a doubled quote stands for one quote, and commas and line breaks belong to
        // the cell. The line "a,""b""",c thus gives the two cells a,"b" and c.
        if (quoted) {
            if (ch == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"'))
                cell += text.at(++i);
            else if (ch == QLatin1Char('"'))
                quoted = false;
            else
                cell += ch;
        } else if (ch == QLatin1Char('"')) {
            quoted = true;
        } else if (ch == QLatin1Char(',')) {
            cells << cell;
            cell.clear();
        } else if (ch == QLatin1Char('\n')) {
            // An empty line still yields a row, holding one empty cell, so row numbers keep
            // matching the sheet.
            rows << (cells << cell);
            cells.clear();
            cell.clear();
        } else if (ch != QLatin1Char('\r')) {
            cell += ch;
        }
    }
    // Adds a last row that has no newline behind it. After a closing newline both containers are
    // empty and no extra row appears.
    if (!cell.isEmpty() || !cells.isEmpty())
        rows << (cells << cell);
    return rows;
}

struct HtmlPage
{
    bool parsed = false;
    QString text;                              // every text node, joined by blanks
    QList<QPair<QString, QString>> references; // (attribute, value) of every href and src
    // The key is the whole attribute value: an element with class "a b" is filed under "a b", not
    // under a or b.
    QHash<QString, QStringList> textsByClass;  // class -> texts of the elements carrying it
};

// Goes along siblings in a loop and down into children by recursion, so text and references are
// gathered in document order. A null node is accepted and adds nothing. The blank after each text
// keeps neighbouring table cells apart: "a" and "b" become "a b", not "ab".
inline void walkHtml(xmlNode *node, HtmlPage &page)
{
    for (xmlNode *n = node; n; n = n->next) {
        if (n->type == XML_TEXT_NODE) {
            page.text += QString::fromUtf8(reinterpret_cast<const char *>(n->content)) + QLatin1Char(' ');
        } else if (n->type == XML_ELEMENT_NODE) {
            for (xmlAttr *a = n->properties; a; a = a->next) {
                const QString name = QString::fromUtf8(reinterpret_cast<const char *>(a->name)).toLower();
                // libxml2 allocates this string, so it is copied into a QString and then freed. An
                // attribute without a value gives null, which turns into an empty QString.
                xmlChar *value = xmlNodeListGetString(n->doc, a->children, 1);
                const QString text = QString::fromUtf8(reinterpret_cast<const char *>(value));
                xmlFree(value);
                if (name == QLatin1String("href") || name == QLatin1String("src"))
                    page.references.append({name, text});
                if (name == QLatin1String("class")) {
                    // This is the text of the whole subtree, so words in a nested element count
                    // for the outer element's class too.
                    xmlChar *content = xmlNodeGetContent(n);
                    page.textsByClass[text] << QString::fromUtf8(reinterpret_cast<const char *>(content)).trimmed();
                    xmlFree(content);
                }
            }
            walkHtml(n->children, page);
        }
    }
}

inline HtmlPage readHtml(const QString &path)
{
    HtmlPage page;
    // The parser repairs broken markup where it can, so parsed means that a tree was built, not
    // that the page is valid HTML. It fetches nothing from the network and prints no messages.
    htmlDocPtr doc = htmlReadFile(QFile::encodeName(path).constData(), "UTF-8",
                                  HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    if (!doc)
        return page;
    page.parsed = true;
    walkHtml(xmlDocGetRootElement(doc), page);
    xmlFreeDoc(doc);
    // Collapses line breaks and runs of blanks, so a test can search for a phrase however the page
    // was indented.
    page.text = page.text.simplified();
    return page;
}

// The references of a page that do not lead to a file: fragments and the
// query are dropped, percent escapes decoded, paths taken from the page's folder.
inline QStringList brokenReferences(const QString &pagePath, const HtmlPage &page)
{
    QStringList broken;
    for (const auto &ref : page.references) {
        // A reference such as "#top" leaves nothing here and is skipped, since it points into the
        // page itself.
        QString target = ref.second.section(QLatin1Char('#'), 0, 0);
        if (target.isEmpty())
            continue;
        // Decoding follows the cut at "#", so an escaped one survives in a file name:
        // "a%23b.png#x" becomes "a#b.png".
        target = QUrl::fromPercentEncoding(target.toUtf8());
        // An absolute path is taken as it is. A web address is treated as a relative path as well
        // and therefore ends up in the list, as does a folder, because isFile() asks for a regular
        // file.
        const QString file = QDir(QFileInfo(pagePath).absolutePath()).absoluteFilePath(target);
        if (!QFileInfo(file).isFile())
            broken << ref.second;
    }
    return broken;
}

} // namespace templatecheck
