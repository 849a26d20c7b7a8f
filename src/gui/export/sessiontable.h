#pragma once

#include <QMap>
#include <QStringList>

class DLExportData;
class QTableWidget;
class QTableWidgetItem;

namespace tallomir::sync {

// The session pickers' table: whole rows, grid, alternating colours, no
// editing, sorting by a header click, titles and dates left-aligned.
void setUpSessionTable(QTableWidget *table);

// Fills the table with the course's sessions as exportData lists them: a
// check box and the title in column 0, the long date and the time in
// column 1. rowItems maps each session index to its check-box item. False,
// with the table left as it was, when the course has no session.
bool fillSessionTable(QTableWidget *table, DLExportData *exportData, const QStringList &headerLabels,
                      QMap<int, QTableWidgetItem *> &rowItems, int &sessionCount);

// The ticked rows by session index: index -> {title}.
QMap<int, QStringList> tickedSessions(const QMap<int, QTableWidgetItem *> &rowItems);

void setCheckStates(const QMap<int, QTableWidgetItem *> &rowItems, bool checked);

} // namespace tallomir::sync
