/*
 * Turns row maps into delimited text and back. The two quoting writers get their bytes from
 * quotedText(), the bare one passes each cell through bareCell(), and all three hand the complete
 * bytes to write(). Reading is a single scan over the characters that shares no code with the
 * writers. Nothing is kept between calls.
 */
#include "sessionfiles/csvfilehandler.h"

#include "core/textfiles.h"
#include "core/tmq7logging.h"

#include <QFile>

namespace {

const QLatin1String lineEnd("\r\n");

QString quoted(const QString &cell)
{
    QString text = cell;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QByteArray quotedText(const QMap<int, QStringList> &rows)
{
    QString text;
    for (const QStringList &row : rows) {
        QStringList cells;
        cells.reserve(row.size());
        for (const QString &cell : row)
            cells << quoted(cell);
        text += cells.join(QLatin1Char(',')) + lineEnd;
    }
    return text.toUtf8();
}

// A cell that is already one quoted field: it begins and ends with a quote
// and every quote between them comes in a pair.
bool isOneQuotedField(const QString &cell)
{
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (cell.size() < 2 || !cell.startsWith(QLatin1Char('"')) || !cell.endsWith(QLatin1Char('"')))
        return false;
    const int last = cell.size() - 1;
    for (int i = 1; i < last; ++i) {
        if (cell.at(i) != QLatin1Char('"'))
            continue;
        // The closing quote cannot serve as half of a pair: "a""b" passes, while "a"" fails
        // because its second quote would have to pair with the last character.
        if (i + 1 >= last || cell.at(i + 1) != QLatin1Char('"'))
            return false;
        ++i;
    }
    return true;
}

bool write(const QString &path, const QByteArray &bytes)
{
    TMQ7_DEBUG() << "CSV file:" << path;
    QString error;
    if (tallomir::writeFileAtomically(path, bytes, &error))
        return true;
    TMQ7_DEBUG() << "CSV write failed:" << path << error;
    return false;
}

} // namespace

CsvFileHandler::CsvFileHandler(QObject *parent) : QObject(parent) {}

CsvFileHandler::~CsvFileHandler() = default;

QString CsvFileHandler::bareCell(const QString &cell, const QString &separator)
{
    const bool special = cell.contains(separator) || cell.contains(QLatin1Char('"')) ||
                         cell.contains(QLatin1Char('\r')) || cell.contains(QLatin1Char('\n'));
    // With ";" as separator, a,b stays bare and a;b becomes "a;b". A cell that arrives already
    // quoted is passed through, since quoting it again would make its quotes part of the value.
    if (!special || isOneQuotedField(cell))
        return cell;
    return quoted(cell);
}

bool CsvFileHandler::writeOutData(const QString &path, const QMap<int, QStringList> &rows)
{
    return write(path, quotedText(rows));
}

bool CsvFileHandler::writeOutDataWithoutDoubleQuote(const QString &path, const QMap<int, QStringList> &rows,
                                                    const QString &separator)
{
    const QString sep = separator.isEmpty() ? QStringLiteral(",") : separator;
    QString text;
    for (const QStringList &row : rows) {
        QStringList cells;
        cells.reserve(row.size());
        for (const QString &cell : row)
            cells << bareCell(cell, sep);
        text += cells.join(sep) + lineEnd;
    }
    return write(path, text.toUtf8());
}

bool CsvFileHandler::appendData(const QString &path, const QMap<int, QStringList> &rows)
{
    QByteArray bytes;
    QFile existing(path);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            return false;
        bytes = existing.readAll();
        // A read that fails midway must stop here: write() replaces the whole file, so partial
        // bytes would lose the rest of the old content.
        if (existing.error() != QFileDevice::NoError)
            return false;
    }
    return write(path, bytes + quotedText(rows));
}

bool CsvFileHandler::readData(const QString &path, QMap<int, QStringList> &rows)
{
    TMQ7_DEBUG() << "CSV file:" << path;
    QString text;
    if (!tallomir::readTextFile(path, &text))
        return false;
    // Cleared only after the read succeeded, so a failure leaves the caller's rows alone.
    rows.clear();

    QStringList cells;
    QString cell;
    bool inQuotes = false;
    bool lineHasText = false;
    int row = 0;
    // Dropping empty cells shifts the later ones: a,,b gives two cells, with b at index 1.
    const auto endCell = [&] {
        if (!cell.isEmpty())
            cells << cell;
        cell.clear();
    };
    // CR and LF each end a line. The LF of a CR LF pair finds lineHasText false and adds no row,
    // so row numbers stay without gaps. A line of commas alone does count, as a row with no cells.
    const auto endLine = [&] {
        endCell();
        if (lineHasText)
            rows.insert(row++, cells);
        cells.clear();
        lineHasText = false;
    };
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // Inside quotes, commas and line breaks are plain text, so one cell can span several
        // lines. A doubled quote adds one quote, and ++i steps over its partner.
        if (inQuotes) {
            if (c != QLatin1Char('"'))
                cell += c;
            else if (i + 1 < n && text.at(i + 1) == QLatin1Char('"'))
                cell += text.at(++i);
            else
                inQuotes = false;
            continue;
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            endLine();
            continue;
        }
        lineHasText = true;
        if (c == QLatin1Char('"'))
            inQuotes = true;
        else if (c == QLatin1Char(','))
            endCell();
        else
            cell += c;
    }
    // Stores a last line that has no line end.
    endLine();
    return true;
}
