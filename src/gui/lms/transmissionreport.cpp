/*
 * Shows the score rows an LMS refused as a sortable, read-only table. The constructor sets up the
 * six columns and the sort order once, and each display rebuilds all rows from errorList before
 * the modal dialog opens. The list must therefore be complete before
 * displayTransmissionReportWindow() is called, because changes made while the report is open do
 * not reach the table.
 */
#include "gui/lms/transmissionreport.h"

#include "ui_transmissionreport.h"

#include <QEvent>
#include <QHeaderView>

TransmissionReport::TransmissionReport(QWidget *parent) : QDialog(parent), form(new Ui_TransmissionReport)
{
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    form->setupUi(this);
    QTableWidget *table = form->table;
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setShowGrid(true);
    table->setAlternatingRowColors(true);
    table->verticalHeader()->hide();
    table->setSortingEnabled(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The columns must exist before setTableHeader() runs, since Qt assigns labels to existing
    // columns only.
    table->setColumnCount(6);
    setTableHeader();
    table->verticalHeader()->setDefaultSectionSize(20);
    QHeaderView *header = table->horizontalHeader();
    header->setDefaultSectionSize(110);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setStretchLastSection(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // Inserting the columns moved the indicator off them: a new report
    // sorts by "#", descending.
    header->setSortIndicator(0, Qt::DescendingOrder);
    if (QTableWidgetItem *first = table->horizontalHeaderItem(0))
        first->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

TransmissionReport::~TransmissionReport()
{
    delete form;
}

void TransmissionReport::setTableHeader()
{
    form->table->setHorizontalHeaderLabels(
        {tr("#"), tr("Transmission Issue"), tr("LMS Course"), tr("Tallomir Session"), tr("Student ID"), tr("Score")});
}

// Rebuilds the table from nothing, so a second call leaves no rows of the previous report behind.
bool TransmissionReport::fillTable()
{
    QTableWidget *table = form->table;
    table->setRowCount(0);
    table->clearContents();
    setTableHeader();
    // With sorting on, each setItem() in the sort column could move the row being filled, and its
    // remaining cells would land in another row.
    table->setSortingEnabled(false);
    table->setRowCount(errorList.size());
    table->setColumnCount(6);
    for (int row = 0; row < errorList.size(); ++row) {
        const QStringList &fields = errorList.at(row);
        for (int column = 0; column < 6; ++column) {
            // The first column shows the row's index instead of the connector's number, and
            // value() gives an empty text where a row is short. As the first row, {"17", "Bad ID"}
            // shows "0", "Bad ID" and four empty cells.
            const QString text = column == 0 ? QString::number(row) : fields.value(column);
            auto *item = new QTableWidgetItem(text);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            table->setItem(row, column, item);
        }
        table->setRowHeight(row, 30);
    }
    // Turning sorting on again sorts at once by the header's current column and order, so a column
    // the user clicked in an earlier report still applies.
    table->setSortingEnabled(true);
    return true;
}

void TransmissionReport::displayTransmissionReportWindow()
{
    fillTable();
    exec();
}

void TransmissionReport::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("Transmission Report"));
        setTableHeader();
    }
    QDialog::changeEvent(event);
}
