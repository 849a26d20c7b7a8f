#pragma once

#include <QMap>
#include <QStringList>

class DLExportData;
class QTableWidget;
class QTableWidgetItem;
class clsSession;

namespace tallomir::sync {

// How a new table orders its rows until the instructor clicks a header: by
// title, descending (the LMS pickers), or as the course lists its sessions
// (the export, whose sort indicator starts beside the columns).
enum class FirstOrder { TitleDescending, Sessions };

// The session tables of the export and of the LMS pickers: whole rows, grid,
// alternating colours, no editing, sorting by a header click, titles and
// dates left-aligned.
void setUpSessionTable(QTableWidget *table, FirstOrder order);

// A session's date as its Date cell writes it, before ", " and the time.
using SessionDateText = QString (*)(clsSession *session);
// The long date the session keeps from its first reading (the LMS pickers).
QString storedLongDate(clsSession *session);
// The long date in the locale of the moment (the export).
QString currentLongDate(clsSession *session);

// Fills the table with the course's sessions as exportData lists them: a
// check box and the title in column 0, the date and the time in column 1.
// rowItems maps each session index to its check-box item. False, with the
// table left as it was, when the course has no session.
bool fillSessionTable(QTableWidget *table, DLExportData *exportData, const QStringList &headerLabels,
                      SessionDateText dateText, QMap<int, QTableWidgetItem *> &rowItems, int &sessionCount);

// The ticked rows by session index: index -> {title}.
QMap<int, QStringList> tickedSessions(const QMap<int, QTableWidgetItem *> &rowItems);

void setCheckStates(const QMap<int, QTableWidgetItem *> &rowItems, bool checked);

} // namespace tallomir::sync
