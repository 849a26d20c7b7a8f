#include "gui/export/exportsessiondata.h"

#include "control/iactionlist.h"
#include "core/tmq7logging.h"
#include "core/workinflight.h"
#include "gui/actions/actionlist.h"
#include "gui/dialogs/multipleclickerswarning.h"
#include "gui/export/exportcustomization.h"
#include "gui/export/sessiontable.h"
#include "gui/gradebook/gradebookwindow.h"
#include "gui/widgets/fixedsize.h"
#include "sessionfiles/dlexportdata.h"
#include "sessionfiles/exportwriter.h"
#include "settings/rosters/lmsmanagement.h"
#include "settings/tallomirsettings.h"
#include "ui_exportsessiondata.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

const char *const kWizardFile = "./Resources/LMS_Wizard.xml";

} // namespace

ExportSessionData::ExportSessionData(ActionList *actionList, TallomirSettings *courseSettings,
                                     TallomirVariables *variables, MultipleClickersWarning *duplicateWarning,
                                     GradebookWindow *gradebookWindow)
    : QDialog(gradebookWindow),
      form(new Ui_ExportSessionData),
      actions(actionList),
      settings(courseSettings),
      warning(duplicateWarning),
      gradebook(gradebookWindow),
      exportData(new DLExportData(courseSettings, variables, gradebookWindow, gradebookWindow)),
      saveFileChooser([](QWidget *parent, const QString &caption, const QString &path, const QString &filter) {
          return QFileDialog::getSaveFileName(parent, caption, path, filter);
      })
{
    form->setupUi(this);
    form->fileFormat->hide();
    tallomir::sync::setUpSessionTable(form->table, tallomir::sync::FirstOrder::Sessions);
    setTableHeader();
    form->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Next"));
    connect(form->selectAll, &QPushButton::clicked, this, &ExportSessionData::selectAllButtonClicked);
    connect(form->deSelectAll, &QPushButton::clicked, this, &ExportSessionData::deSelectAllButtonClicked);
    connect(form->buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &ExportSessionData::nextButtonClicked);
    setFixedSize(509, 476);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
}

ExportSessionData::~ExportSessionData()
{
    delete form;
}

void ExportSessionData::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        form->retranslateUi(this);
        setTableHeader();
    }
    QDialog::changeEvent(event);
}

bool ExportSessionData::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    // The button box sets its standard texts again on a language change,
    // after this dialog's own handling: the program's names go on after it.
    if (event->type() == QEvent::LanguageChange)
        form->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Next"));
    return handled;
}

void ExportSessionData::information(QWidget *parent, const QString &title, const QString &text,
                                    const QString &informative)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    if (!informative.isEmpty())
        box.setInformativeText(informative);
    box.exec();
}

void ExportSessionData::goBack()
{
    skipDuplicateCheck = true;
    backPending = true;
}

void ExportSessionData::displayExportSessionDataWindow()
{
    // A pass runs nested event loops; a trigger arriving meanwhile is not a
    // second pass.
    if (passRunning)
        return;
    passRunning = true;
    {
        // Holds the gradebook busy for one pass.
        const GradebookWindow::BusyHold busy(gradebook);
        if (!skipDuplicateCheck && warning) {
            warning->setShowInitiator(3);
            if (warning->isMultipleClickersInSession()) {
                warning->populateTable();
                warning->open();
                warning->waitUntilClosed();
            } else {
                warning->clearData();
            }
        }
        skipDuplicateCheck = false;

        // A course without an LMS type exports as General.
        const unsigned int type = settings->getCMS() == 0 ? 1 : settings->getCMS();
        if (!QFile::exists(QString::fromLatin1(kWizardFile)) && type != 1 &&
            LMSManagement::rosterFileMissing(type, settings->getCurrentCoursePath())) {
            QMessageBox box(QMessageBox::Information, tr("Roster not found."),
                            tr("There is no roster file present for the LMS selected in settings. Please check your "
                               "settings to ensure you have selected the correct LMS. To manually import your "
                               "roster, select Import Roster. Click OK to close this window."),
                            QMessageBox::Yes | QMessageBox::No, gradebook);
            box.button(QMessageBox::Yes)->setText(tr("OK"));
            box.button(QMessageBox::No)->setText(tr("Import Roster"));
            box.setDefaultButton(QMessageBox::No);
            if (box.exec() == QMessageBox::No && gradebook)
                gradebook->handleRosterImport_Action();
        }
        // The LMS names stay as they are; the general type is a word of ours.
        form->lblExportFormat->setText(type == 1 ? tr("General") : LMSManagement::convertToLongQString(type));

        if (!loadSessionTable()) {
            information(gradebook, tr("Export Session Data"), tr("No session data to export"), QString());
        } else if (exec() == QDialog::Accepted) {
            auto *page = new ExportCustomization(this, actions, sessionEntryMode, pointsMode, gradebook);
            exportCustomization = page;
            if (page->exec() == QDialog::Accepted)
                exportButtonClicked();
            exportCustomization = nullptr;
            page->deleteLater();
        }
    }
    passRunning = false;
    if (backPending) {
        backPending = false;
        QAction *exportAction = actions ? actions->action(GradebookExport) : nullptr;
        if (exportAction)
            QTimer::singleShot(0, exportAction, &QAction::trigger);
    }
}

void ExportSessionData::setTableHeader()
{
    form->table->setHorizontalHeaderLabels({tr("Session Title"), tr("Date")});
}

bool ExportSessionData::loadSessionTable()
{
    if (!tallomir::sync::fillSessionTable(form->table, exportData, {tr("Session Title"), tr("Date")},
                                          tallomir::sync::currentLongDate, rowItems, sessionCount))
        return false;
    tallomir::showColumnsWhole(form->table);
    tallomir::fixSizeForTexts(this, QSize(509, 476));
    return true;
}

void ExportSessionData::selectAllButtonClicked()
{
    tallomir::sync::setCheckStates(rowItems, true);
}

void ExportSessionData::deSelectAllButtonClicked()
{
    tallomir::sync::setCheckStates(rowItems, false);
}

void ExportSessionData::nextButtonClicked()
{
    lmsType = settings->getCMS();
    if (lmsType == 0)
        lmsType = 1;
    if (lmsType > 7) {
        information(this, tr("Export Session Data"),
                    tr("The LMS selected in settings has no export format. Nothing is exported."), QString());
        return;
    }
    if (lmsType != 1 && LMSManagement::rosterFileMissing(lmsType, settings->getCurrentCoursePath())) {
        information(this, QString(), QString(), tr("File %1 not found").arg(LMSManagement::getFileName(lmsType)));
        return;
    }
    selectedSessions = tallomir::sync::tickedSessions(rowItems);
    if (selectedSessions.isEmpty()) {
        information(this, tr("Export Session Data"), tr("No session selected to export"), QString());
        return;
    }
    accept();
}

void ExportSessionData::exportButtonClicked()
{
    const QString path =
        saveFileChooser(this, tr("Save Export File"),
                        settings->getCurrentCoursePath() + QStringLiteral("/UploadFile.csv"), tr("Csv Files (*.csv)"));
    bool lastName = true;
    bool firstName = true;
    bool studentId = true;
    bool remoteId = true;
    if (exportCustomization)
        exportCustomization->getCustomization(lastName, firstName, studentId, remoteId, sessionEntryMode, pointsMode);
    if (path.isEmpty())
        return;
    // The file and the word on it.
    const tallomir::WorkHold work(tallomir::Work::Export);
    const unsigned int type = settings->getCMS();
    TMQ7_DEBUG() << "export of" << selectedSessions.keys() << "for LMS type" << type << "to" << path;
    using tallomir::exporting::ExportResult;
    const ExportResult result =
        tallomir::exporting::writeExportFile(*exportData, type, path, selectedSessions, sessionEntryMode, pointsMode);
    if (result == ExportResult::UnknownType)
        information(this, tr("Export Session Data"),
                    tr("The LMS selected in settings has no export format. Nothing is exported."), QString());
    else if (result == ExportResult::WriteFailed)
        information(this, tr("Export Session Data"), tr("The file %1 could not be written.").arg(path), QString());
}
