/*
 * Leads the instructor through a score upload in two modal pages and builds the score table at the
 * end. runAttempt() is the core: it shows the duplicate-remote warning, then the session picker,
 * then the options page, and reports whether Back ended the attempt. The two public entry points
 * differ in how they repeat after Back, one through a queued action trigger and one in a loop. The
 * flags skipDuplicateCheck, backPending and attemptRunning carry the state between goBack() and
 * the attempt that surrounds it.
 */
#include "gui/lms/uploadsessiondata.h"

#include "control/iactionlist.h"
#include "core/tmq7logging.h"
#include "gui/actions/actionlist.h"
#include "gui/dialogs/multipleclickerswarning.h"
#include "gui/export/sessiontable.h"
#include "gui/gradebook/gradebookwindow.h"
#include "gui/lms/uploadcustomization.h"
#include "gui/widgets/fixedsize.h"
#include "sessionfiles/dlexportdata.h"
#include "settings/rosters/lmsmanagement.h"
#include "settings/tallomirsettings.h"
#include "ui_uploadsessiondata.h"

#include <QAction>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

UploadSessionData::UploadSessionData(ActionList *actionList, TallomirSettings *courseSettings,
                                     TallomirVariables *variables, MultipleClickersWarning *warning,
                                     GradebookWindow *gradebookWindow)
    : QDialog(gradebookWindow),
      form(new Ui_UploadSessionData),
      actions(actionList),
      settings(courseSettings),
      duplicateWarning(warning),
      gradebook(gradebookWindow),
      exportData(new DLExportData(courseSettings, variables, gradebookWindow, gradebookWindow))
{
    form->setupUi(this);
    tallomir::sync::setUpSessionTable(form->table, tallomir::sync::FirstOrder::TitleDescending);
    setTableHeader();
    if (QTableWidgetItem *first = form->table->horizontalHeaderItem(0))
        first->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFixedSize(size());
    form->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Next"));
    connect(form->selectAll, &QPushButton::clicked, this, &UploadSessionData::selectAllButtonClicked);
    connect(form->deSelectAll, &QPushButton::clicked, this, &UploadSessionData::deSelectAllButtonClicked);
    connect(form->buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &UploadSessionData::nextButtonClicked);
}

UploadSessionData::~UploadSessionData()
{
    delete form;
}

void UploadSessionData::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("Upload Scores to LMS"));
        form->label->setText(tr("Select the session(s) to upload."));
        form->selectAll->setText(tr("Select All"));
        form->deSelectAll->setText(tr("Deselect All"));
    }
    QDialog::changeEvent(event);
}

bool UploadSessionData::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    // The button box sets its standard texts again on a language change,
    // after this dialog's own handling: the program's names go on after it.
    if (event->type() == QEvent::LanguageChange)
        form->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Next"));
    return handled;
}

void UploadSessionData::information(QWidget *parent, const QString &title, const QString &text,
                                    const QString &informative)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent, Qt::Sheet);
    if (!informative.isEmpty())
        box.setInformativeText(informative);
    box.exec();
}

// Only leaves two flags, because runAttempt() is still waiting in the options page's exec() at
// this point. Opening the picker from here would nest a second attempt inside the first.
void UploadSessionData::goBack()
{
    skipDuplicateCheck = true;
    backPending = true;
}

void UploadSessionData::displayUploadSessionDataWindow()
{
    // An attempt runs nested event loops; a trigger arriving meanwhile is
    // not a second attempt.
    if (attemptRunning)
        return;
    if (!runAttempt())
        return;
    QAction *upload = actions ? actions->action(GradebookUploadScores) : nullptr;
    // The zero timer lets this call return before the action fires, so repeated Backs do not pile
    // up on the stack. With the action as context, the trigger is dropped if the action is
    // destroyed first.
    if (upload)
        QTimer::singleShot(0, upload, &QAction::trigger);
}

void UploadSessionData::runAttemptsUntilDone()
{
    if (attemptRunning)
        return;
    // The caller waits for the upload: a trigger queued for Back would reach
    // the picker only after the caller has given up.
    while (runAttempt()) {
    }
}

bool UploadSessionData::runAttempt()
{
    attemptRunning = true;
    // The warning is shown before the sessions are listed, and waitUntilClosed() holds the attempt
    // until the user has dealt with it.
    if (!skipDuplicateCheck && duplicateWarning) {
        duplicateWarning->setShowInitiator(5);
        if (duplicateWarning->isMultipleClickersInSession()) {
            duplicateWarning->populateTable();
            duplicateWarning->open();
            duplicateWarning->waitUntilClosed();
        } else {
            duplicateWarning->clearData();
        }
    }
    // The skip holds for one attempt: after Back the warning stays away once, and the next fresh
    // upload checks again.
    skipDuplicateCheck = false;
    if (!fillSessionTable()) {
        information(gradebook, tr("Upload Session Data"), tr("No session data to upload"), QString());
    } else if (exec() == QDialog::Accepted) {
        // The page starts with the stored choices. They are read back only when it ends with
        // Upload, so choices changed before pressing Back are not kept.
        options = new UploadCustomization(this, actions, sessionChoice, pointsChoice, gradebook);
        if (options->exec() == QDialog::Accepted)
            uploadButtonClicked();
        // uploadButtonClicked() reads the page through this pointer, so the page may go only after
        // that call. Clearing the pointer makes a later call fall back on the stored choices.
        options->deleteLater();
        options = nullptr;
    }
    attemptRunning = false;
    // The flag is taken and cleared together, so one Back leads to one further attempt.
    const bool back = backPending;
    backPending = false;
    return back;
}

void UploadSessionData::setTableHeader()
{
    form->table->setHorizontalHeaderLabels({tr("Session Title"), tr("Date")});
}

// False tells runAttempt() that there is nothing to pick from, and the picker is then not opened.
bool UploadSessionData::fillSessionTable()
{
    const bool filled = tallomir::sync::fillSessionTable(form->table, exportData, {tr("Session Title"), tr("Date")},
                                                         tallomir::sync::storedLongDate, sessionRowItems, sessionCount);
    // The designed size, or wider where the sessions' dates need it.
    tallomir::fixSizeForTexts(this, QSize(484, 476));
    return filled;
}

void UploadSessionData::selectAllButtonClicked()
{
    tallomir::sync::setCheckStates(sessionRowItems, true);
}

void UploadSessionData::deSelectAllButtonClicked()
{
    tallomir::sync::setCheckStates(sessionRowItems, false);
}

// Accepts the page only when the upload can go on. Each early return leaves the picker open with
// its ticks, so the user can correct the selection and press Next again.
void UploadSessionData::nextButtonClicked()
{
    lmsType = settings->getCMS();
    // A course without a stored type counts as type 1, which needs no roster file. For the other
    // types a missing file stops the upload here, before the options page.
    if (lmsType == 0)
        lmsType = 1;
    if (lmsType != 1 && LMSManagement::rosterFileMissing(lmsType, settings->getCurrentCoursePath())) {
        information(this, QString(), QString(), tr("File %1 not found").arg(LMSManagement::getFileName(lmsType)));
        return;
    }
    // The ticks are read before the page closes, since buildUploadScores() later works from
    // selectedSessions and not from the table.
    selectedSessions = tallomir::sync::tickedSessions(sessionRowItems);
    if (selectedSessions.isEmpty()) {
        information(this, tr("Upload Session Data"), tr("No session selected to upload"), QString());
        return;
    }
    accept();
}

void UploadSessionData::uploadButtonClicked()
{
    // Sync Scores is switched off before the upload is announced, and nothing in this class
    // switches it on again.
    if (actions && actions->action(GradebookSyncScores))
        actions->action(GradebookSyncScores)->setEnabled(false);
    if (options)
        options->getUploadOptions(includeLastName, includeFirstName, includeStudentId, includeRemoteId, sessionChoice,
                                  pointsChoice);
    // The table must be complete before the signal goes out, because a directly connected receiver
    // runs inside the emit and can fetch it with getUploadScores().
    buildUploadScores();
    TMQ7_DEBUG() << "UploadSessionData: score table" << DLExportData::uploadTexts(uploadScores);
    TMQ7_DEBUG() << "UploadSessionData: session table" << DLExportData::sessionTexts(uploadScores);
    emit onStartUploadingScores();
}

// Relies on selectedSessions from the last successful Next and on the column and choice members,
// all of which keep their values between attempts.
bool UploadSessionData::buildUploadScores()
{
    exportData->getUploadScoresData(uploadScores, selectedSessions, includeLastName, includeFirstName, includeStudentId,
                                    includeRemoteId, sessionChoice, pointsChoice);
    return true;
}
