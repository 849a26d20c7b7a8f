#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// Shared pieces of the report data documents: numbers always in the English
// (United States) form whatever the user's locale, the "#" form of remote
// IDs and the clock the documents' time stamps are read from (tests set it).
namespace tallomir::reportdata {

// Fixed notation with grouping: 1234.5 -> "1,234.50" (decimals 2).
QString usNumber(double value, int decimals);
// Whole number with grouping and "%": 75.4 -> "75%".
QString usPercent(double value);
// Fixed notation without grouping: 1234.5 -> "1234.50".
QString plainNumber(double value, int decimals);
// "#" and the ID with every "#" removed; case kept.
QString hashId(const QString &remoteId);

using Clock = std::function<QDateTime()>;
Clock systemClock();

} // namespace tallomir::reportdata

// One session report of a run, handed to the overall summary.
struct SessionReportEntry
{
    int sessionIndex = 0;
    QString reportFileName; // base name + ".xlsx" or ".htm"; empty without session reports
    QString dataFileName;   // base name + ".xml"; empty likewise
};
