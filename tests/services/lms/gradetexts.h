#pragma once

#include "sessionfiles/gradetable.h"

#include <QLocale>
#include <QMap>
#include <QStringList>

namespace tallomir::test {

// A score table written as the upload's texts: row 0 the columns, then the
// rows, whose first four cells are texts and whose others are "NV" for an
// absence, a number or else a text; the sessions as total points, name,
// performance points, participation points and date.
inline tallomir::scores::GradeTable gradeTable(const QMap<int, QStringList> &scores,
                                               const QMap<int, QStringList> &sessions = {})
{
    using tallomir::scores::GradeCell;
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    tallomir::scores::GradeTable table;
    table.columns = scores.value(0);
    for (auto it = scores.constBegin(); it != scores.constEnd(); ++it) {
        if (it.key() == 0)
            continue;
        tallomir::scores::GradeRow row;
        for (int c = 0; c < it.value().size(); ++c) {
            const QString &text = it.value().at(c);
            bool number = false;
            const double value = english.toDouble(text.trimmed(), &number);
            if (c >= 4 && text == QLatin1String("NV"))
                row << GradeCell::absent();
            else if (c >= 4 && number)
                row << GradeCell::number(value);
            else
                row << GradeCell(text);
        }
        table.rows << row;
    }
    for (auto it = sessions.constBegin(); it != sessions.constEnd(); ++it) {
        const QStringList &s = it.value();
        table.sessions.insert(it.key(), tallomir::scores::GradeSession::make(s.value(1), s.value(4),
                                                                             english.toDouble(s.value(0).trimmed()),
                                                                             english.toDouble(s.value(2).trimmed()),
                                                                             english.toDouble(s.value(3).trimmed())));
    }
    return table;
}

} // namespace tallomir::test
