#include "sessionfiles/gradetable.h"

#include <QLocale>

namespace tallomir::scores {

namespace {
// Made once per thread: a table of a course has tens of thousands of cells.
const QLocale &tableLocale()
{
    thread_local const QLocale locale = [] {
        QLocale l(QLocale::English, QLocale::UnitedStates);
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    return locale;
}
} // namespace

QString tableNumber(double value)
{
    return tableLocale().toString(value, 'f', 2);
}

double rounded(double value)
{
    return tableLocale().toDouble(tableNumber(value));
}

GradeCell GradeCell::number(double value)
{
    GradeCell cell;
    cell.m_kind = Kind::Number;
    cell.m_number = value;
    return cell;
}

GradeCell GradeCell::absent()
{
    GradeCell cell;
    cell.m_kind = Kind::Absent;
    return cell;
}

double GradeCell::value() const
{
    return m_kind == Kind::Number ? rounded(m_number) : 0.0;
}

QString GradeCell::toText(const QString &absentText) const
{
    switch (m_kind) {
    case Kind::Number:
        return tableNumber(m_number);
    case Kind::Absent:
        return absentText;
    case Kind::Text:
        break;
    }
    return m_text;
}

bool GradeCell::operator==(const GradeCell &other) const
{
    return m_kind == other.m_kind && m_text == other.m_text &&
           (m_kind != Kind::Number || tableNumber(m_number) == tableNumber(other.m_number));
}

bool skipsUploadRow(const GradeRow &row)
{
    // Without a fourth cell the remote ID is empty.
    return row.size() < 4 || row.at(0).text().startsWith(QLatin1Char('#')) ||
           row.at(2).text().startsWith(QLatin1Char('#')) || row.at(3).text().trimmed().isEmpty();
}

GradeSession GradeSession::make(const QString &name, const QString &date, double totalPossible,
                                double performancePossible, double participationPoints)
{
    return {name, date, rounded(totalPossible), rounded(performancePossible), rounded(participationPoints)};
}

GradeSession GradeTable::sessionSum() const
{
    GradeSession sum;
    for (const GradeSession &session : sessions) {
        sum.totalPossible += session.totalPossible;
        sum.performancePossible += session.performancePossible;
        sum.participationPoints += session.participationPoints;
    }
    return sum;
}

QMap<int, QStringList> GradeTable::toText(const QString &absentText) const
{
    QMap<int, QStringList> text;
    if (!columns.isEmpty())
        text.insert(0, columns);
    int next = 1;
    for (const GradeRow &row : rows) {
        QStringList cells;
        cells.reserve(row.size());
        for (const GradeCell &cell : row)
            cells << cell.toText(absentText);
        text.insert(next++, cells);
    }
    return text;
}

} // namespace tallomir::scores
