#pragma once

#include <QString>
#include <QStringList>

namespace tallomir {

// One CSV cell: quoted, with inner quotes doubled, only when it holds a comma,
// a double quote, CR or LF; any other text is written exactly as it is.
QString csvCell(const QString &text);

// Cells joined with commas, each through csvCell().
QString csvLine(const QStringList &cells);

// Splits one CSV line into cells. Quoted cells may hold commas and doubled
// quotes; unquoted cells are taken as they stand (older files).
QStringList parseCsvLine(const QString &line);

// Splits one line of a file exported by another program: like
// parseCsvLine, but a quoted field may also follow blanks (", \"Doe, J\"")
// and text after its closing quote is kept; a field that is not quoted is
// taken as it stands. Fields are separated by separator (comma or tab).
QStringList parseExportedLine(const QString &line, QChar separator = QLatin1Char(','));

// Splits CSV text into records; a quoted cell may span line ends.
// Accepts LF and CR LF line ends.
QList<QStringList> parseCsv(const QString &text);

} // namespace tallomir
