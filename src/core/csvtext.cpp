#include "core/csvtext.h"

namespace tallomir {

QString csvCell(const QString &text)
{
    bool needsQuotes = false;
    for (const QChar c : text) {
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            needsQuotes = true;
            break;
        }
    }
    if (!needsQuotes)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvLine(const QStringList &cells)
{
    QStringList out;
    out.reserve(cells.size());
    for (const QString &c : cells)
        out << csvCell(c);
    return out.join(QLatin1Char(','));
}

namespace {
// Parses from pos; returns the cells of one record and moves pos past its line end.
QStringList parseRecord(const QString &text, int &pos)
{
    QStringList cells;
    QString cell;
    bool inQuotes = false;
    bool wasQuoted = false;
    const int n = text.size();
    const QChar *data = text.constData();
    // Runs of ordinary characters are copied at once, not one by one.
    while (pos < n) {
        if (inQuotes) {
            int quote = pos;
            while (quote < n && data[quote] != QLatin1Char('"'))
                ++quote;
            cell.append(data + pos, quote - pos);
            pos = quote;
            if (pos >= n)
                break;
            if (pos + 1 < n && data[pos + 1] == QLatin1Char('"')) {
                cell += QLatin1Char('"');
                pos += 2;
                continue;
            }
            inQuotes = false;
            ++pos;
            continue;
        }
        const QChar c = data[pos];
        if (c == QLatin1Char('"') && cell.isEmpty() && !wasQuoted) {
            inQuotes = true;
            wasQuoted = true;
            ++pos;
            continue;
        }
        if (c == QLatin1Char(',')) {
            cells << cell;
            cell.clear();
            wasQuoted = false;
            ++pos;
            continue;
        }
        if (c == QLatin1Char('\r') && pos + 1 < n && data[pos + 1] == QLatin1Char('\n')) {
            pos += 2;
            cells << cell;
            return cells;
        }
        if (c == QLatin1Char('\n')) {
            ++pos;
            cells << cell;
            return cells;
        }
        // Once the cell holds a character, a quote is an ordinary one too.
        int end = pos + 1;
        while (end < n && data[end] != QLatin1Char(',') && data[end] != QLatin1Char('\r') &&
               data[end] != QLatin1Char('\n'))
            ++end;
        cell.append(data + pos, end - pos);
        pos = end;
    }
    cells << cell;
    return cells;
}
} // namespace

QStringList parseCsvLine(const QString &line)
{
    int pos = 0;
    return parseRecord(line, pos);
}

QStringList parseExportedLine(const QString &line, QChar separator)
{
    QStringList fields;
    const int n = line.size();
    int pos = 0;
    while (true) {
        int start = pos;
        while (start < n && line.at(start) == QLatin1Char(' '))
            ++start;
        QString field;
        if (start < n && line.at(start) == QLatin1Char('"')) {
            int i = start + 1;
            while (i < n) {
                if (line.at(i) == QLatin1Char('"')) {
                    if (i + 1 < n && line.at(i + 1) == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line.at(i);
                ++i;
            }
            // Whatever stands between the closing quote and the separator.
            int end = line.indexOf(separator, i);
            if (end < 0)
                end = n;
            field += line.midRef(i, end - i);
            pos = end;
        } else {
            int end = line.indexOf(separator, pos);
            if (end < 0)
                end = n;
            field = line.mid(pos, end - pos);
            pos = end;
        }
        fields << field;
        if (pos >= n)
            break;
        ++pos; // past the separator
    }
    return fields;
}

QList<QStringList> parseCsv(const QString &text)
{
    QList<QStringList> records;
    int pos = 0;
    while (pos < text.size())
        records << parseRecord(text, pos);
    return records;
}

} // namespace tallomir
