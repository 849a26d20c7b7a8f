/*
 * Lets the user tick sessions in a table and keeps the ticked ones for the caller.
 * displayListSessionsWindow() fills the table first and runs the dialog only when there is
 * something to list. sessionRowItems links the table to the buttons: filling passes it to the
 * shared table code, and the select, deselect and Next handlers work on the items in it. Next
 * stores selectedSessions before it accepts, so the caller reads it once the dialog has closed.
 */
#include "gui/lms/listsessions.h"

#include "gui/export/sessiontable.h"
#include "gui/gradebook/gradebookwindow.h"
#include "gui/widgets/fixedsize.h"
#include "sessionfiles/dlexportdata.h"
#include "settings/rosters/lmsmanagement.h"
#include "settings/tallomirsettings.h"
#include "ui_listsessions.h"

#include <QEvent>
#include <QMessageBox>
#include <QPushButton>

ListSessions::ListSessions(QObject *, TallomirSettings *courseSettings, TallomirVariables *variables,
                           GradebookWindow *parent)
    : QDialog(parent),
      form(new Ui_ListSessions),
      settings(courseSettings),
      exportData(new DLExportData(courseSettings, variables, parent, parent))
{
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    form->setupUi(this);
    form->fileFormat->hide();
    tallomir::sync::setUpSessionTable(form->table, tallomir::sync::FirstOrder::TitleDescending);
    // setHorizontalHeaderLabels() creates missing header items, so the labels go in before the
    // first item is fetched and aligned.
    setTableHeader();
    if (QTableWidgetItem *first = form->table->horizontalHeaderItem(0))
        first->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFixedSize(size());
    form->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Next"));
    connect(form->selectAll, &QPushButton::clicked, this, &ListSessions::selectAllButtonClicked);
    connect(form->deSelectAll, &QPushButton::clicked, this, &ListSessions::deSelectAllButtonClicked);
    connect(form->buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &ListSessions::nextButtonClicked);
    showExportFormat();
}

ListSessions::~ListSessions()
{
    delete form;
    // Created with the gradebook window and not with this dialog, so it is deleted here by hand.
    delete exportData;
}

void ListSessions::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // This puts the form's own texts back, so the header labels and the format name set from
        // code have to follow it.
        form->retranslateUi(this);
        setTableHeader();
        showExportFormat();
    }
    QDialog::changeEvent(event);
}

bool ListSessions::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    // The button box sets its standard texts again on a language change,
    // after this dialog's own handling: the program's names go on after it.
    if (event->type() == QEvent::LanguageChange)
        form->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Next"));
    return handled;
}

// The roster kind's name; "General" is a word, the others are the LMS's names.
void ListSessions::showExportFormat()
{
    const unsigned int type = settings->getCMS();
    form->lblExportFormat->setText(type == 1 ? tr("General") : LMSManagement::convertToLongQString(type));
}

// Items that already exist only get a new text and keep their alignment, so this can run again on
// a language change.
void ListSessions::setTableHeader()
{
    form->table->setHorizontalHeaderLabels({tr("Session Title"), tr("Date")});
}

// The result decides whether displayListSessionsWindow() opens the dialog. The size is fitted
// after filling because it depends on the rows' texts.
bool ListSessions::fillSessionTable()
{
    const bool filled = tallomir::sync::fillSessionTable(form->table, exportData, {tr("Session Title"), tr("Date")},
                                                         tallomir::sync::storedLongDate, sessionRowItems, sessionCount);
    // The designed size, or wider where the sessions' dates need it.
    tallomir::fixSizeForTexts(this, QSize(509, 476));
    return filled;
}

void ListSessions::information(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Information, tr("Report Session Data"), text, QMessageBox::Ok, parent, Qt::Sheet);
    box.exec();
}

void ListSessions::displayListSessionsWindow()
{
    if (!fillSessionTable()) {
        // This dialog is not on screen yet, so the message stands alone without a parent.
        information(nullptr, tr("No session data to report"));
        return;
    }
    exec();
}

void ListSessions::selectAllButtonClicked()
{
    tallomir::sync::setCheckStates(sessionRowItems, true);
}

void ListSessions::deSelectAllButtonClicked()
{
    tallomir::sync::setCheckStates(sessionRowItems, false);
}

// clickedButton records the press, not its success: with nothing ticked it is set all the same,
// selectedSessions is empty and the dialog stays open for another try.
void ListSessions::nextButtonClicked()
{
    clickedButton = QStringLiteral("nextButtonClicked");
    selectedSessions = tallomir::sync::tickedSessions(sessionRowItems);
    if (selectedSessions.isEmpty()) {
        information(this, tr("No session selected to report"));
        return;
    }
    accept();
}
