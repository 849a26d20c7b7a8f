#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace tallomir::scores {

// Numbers of score tables: English (United States), two decimals, no digit
// grouping, whatever the program's language, so that bare comma-separated
// cells stay whole.
QString tableNumber(double value);
// The value tableNumber(value) stands for.
double rounded(double value);

// One cell of a score table: a number, a student's absence or a text (names,
// IDs, the fixed cells of an LMS layout). A number keeps what it was given
// and is read rounded as the table's files show it.
class GradeCell
{
public:
    enum class Kind { Text, Number, Absent };

    GradeCell() = default;
    GradeCell(const QString &text) : m_text(text) {}
    static GradeCell number(double value);
    static GradeCell absent();

    Kind kind() const { return m_kind; }
    bool isNumber() const { return m_kind == Kind::Number; }
    bool isAbsent() const { return m_kind == Kind::Absent; }
    // The number rounded to two decimals; 0 for a text or an absence.
    double value() const;
    // The text of a text cell; empty for the others.
    const QString &text() const { return m_text; }
    // The cell as a file holds it; an absence becomes `absentText`.
    QString toText(const QString &absentText) const;

    bool operator==(const GradeCell &other) const;
    bool operator!=(const GradeCell &other) const { return !(*this == other); }

private:
    Kind m_kind = Kind::Text;
    double m_number = 0.0;
    QString m_text;
};

using GradeRow = QVector<GradeCell>;

// Whether an upload leaves a row of the upload table out: a row of a remote
// ID (its first or third cell, the last name or the student ID, begins with
// "#"), or a row without a remote ID (its fourth cell empty once trimmed).
// Cells the row lacks count as empty, so a row of fewer than four cells is
// left out.
bool skipsUploadRow(const GradeRow &row);

// What a score table says of one of its sessions; points rounded.
struct GradeSession
{
    QString name;
    QString date; // short format of the default locale
    double totalPossible = 0.0;
    double performancePossible = 0.0;
    double participationPoints = 0.0;

    // Points are kept as rounded(), so sums add what the files show.
    static GradeSession make(const QString &name, const QString &date, double totalPossible, double performancePossible,
                             double participationPoints);
};

// The scores of the course for an export file or an upload: named columns,
// the rows below them and the sessions the table covers, by their index in
// the course.
class GradeTable
{
public:
    QStringList columns;
    QList<GradeRow> rows;
    QMap<int, GradeSession> sessions;

    // Rows as toText() numbers them: 1 is the first row below the columns;
    // past the end an empty row. size() counts the columns' row too.
    GradeRow row(int number) const { return rows.value(number - 1); }
    int size() const { return rows.size() + (columns.isEmpty() ? 0 : 1); }

    // The sums of the sessions' rounded points.
    GradeSession sessionSum() const;
    // Row 0 the columns (left out when there are none), then the rows from
    // 1, each cell as a file holds it.
    QMap<int, QStringList> toText(const QString &absentText) const;
};

} // namespace tallomir::scores
