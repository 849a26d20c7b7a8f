#include "gui/export/sessiontable.h"

#include "gui/widgets/fixedsize.h"
#include "sessionfiles/clssession.h"
#include "sessionfiles/dlexportdata.h"

#include <QHeaderView>
#include <QTableWidget>

namespace tallomir::sync {

void setUpSessionTable(QTableWidget *table, FirstOrder order)
{
    table->setRowCount(1);
    table->setColumnCount(2);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setShowGrid(true);
    table->setAlternatingRowColors(true);
    table->verticalHeader()->hide();
    table->setSortingEnabled(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setDefaultSectionSize(20);
    QHeaderView *header = table->horizontalHeader();
    header->setDefaultSectionSize(220);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setStretchLastSection(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // Inserting the columns moved the indicator off them.
    if (order == FirstOrder::TitleDescending)
        header->setSortIndicator(0, Qt::DescendingOrder);
}

QString storedLongDate(clsSession *session)
{
    return session->getSessionDateLong();
}

QString currentLongDate(clsSession *session)
{
    return formatSessionDate(session->getSessionDateYmd(), QLocale::LongFormat);
}

bool fillSessionTable(QTableWidget *table, DLExportData *exportData, const QStringList &headerLabels,
                      SessionDateText dateText, QMap<int, QTableWidgetItem *> &rowItems, int &sessionCount)
{
    exportData->loadCourseData();
    sessionCount = exportData->getSessionCount();
    if (sessionCount < 1)
        return false;
    table->setRowCount(0);
    table->clearContents();
    rowItems.clear();
    table->setHorizontalHeaderLabels(headerLabels);
    if (QTableWidgetItem *first = table->horizontalHeaderItem(0))
        first->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->setRowCount(sessionCount);
    table->setColumnCount(2);
    table->setSortingEnabled(false);
    for (int i = 0; i < sessionCount; ++i) {
        clsSession *session = exportData->getSession(i);
        const QString date = dateText(session) + QStringLiteral(", ") + session->getSessionTimeAmPm();
        auto *title = new QTableWidgetItem(session->getSessionName());
        title->setFlags((title->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        title->setCheckState(Qt::Unchecked);
        auto *when = new QTableWidgetItem(date);
        when->setFlags(when->flags() & ~Qt::ItemIsEditable);
        for (QTableWidgetItem *item : {title, when}) {
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            item->setData(Qt::StatusTipRole, date);
        }
        rowItems.insert(i, title);
        table->setItem(i, 0, title);
        table->setItem(i, 1, when);
        table->setRowHeight(i, 30);
    }
    table->setSortingEnabled(true);
    tallomir::showColumnsWhole(table);
    return true;
}

QMap<int, QStringList> tickedSessions(const QMap<int, QTableWidgetItem *> &rowItems)
{
    QMap<int, QStringList> ticked;
    for (auto it = rowItems.constBegin(); it != rowItems.constEnd(); ++it) {
        if (it.value()->checkState() == Qt::Checked)
            ticked.insert(it.key(), {it.value()->text()});
    }
    return ticked;
}

void setCheckStates(const QMap<int, QTableWidgetItem *> &rowItems, bool checked)
{
    for (QTableWidgetItem *item : rowItems)
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

} // namespace tallomir::sync
