/*
 * Assigns a remote to a student, either for the term in the course's registration file or for the
 * session in a map in memory. Opening the dialog loads the roster and, during a session, starts
 * capturing so that a remote can send its own ID. Save runs validateInput() first, because it
 * fills the members that the checks, questions and writes after it share. The checks then return
 * an outcome that decides whether a registration is written, a loan is recorded or the dialog
 * comes back for editing. Capture runs until closeLoanClicker(), through which both saving and
 * cancelling end.
 */
#include "gui/loanclicker/loanclicker.h"

#include "control/controller.h"
#include "core/diskwriteerror.h"
#include "core/tmq7logging.h"
#include "gui/dialogs/tallomiridvalidator.h"
#include "gui/toolbar/idesignstyle.h"
#include "gui/widgets/fixedsize.h"
#include "model/carddata.h"
#include "model/voteeventsqt.h"
#include "settings/rosters/lmsentry.h"
#include "settings/rosters/lmsmanagement.h"
#include "settings/tallomirsettings.h"
#include "ui_loanclicker.h"

#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QShowEvent>

#include <algorithm>

namespace {

// Translated when the button is enabled, so a language change shows at the
// next opening.
const char *const kTransmitTip = QT_TRANSLATE_NOOP("LoanClicker", " Set the frequency code on the \n"
                                                                  " remote to transmit the remote \n"
                                                                  " ID directly to this field.");

} // namespace

LoanClicker::LoanClicker(TallomirSettings *settings, Controller *controller, CaptureBaseCodeModel *captureModel,
                         VoteEventsQt *voteEvents, IDesignStyle *designStyle, TallomirLite *toolbar, QWidget *parent)
    : QDialog(parent),
      form(new Ui_LoanClicker),
      settings(settings),
      controller(controller),
      captureModel(captureModel),
      voteEvents(voteEvents),
      designStyle(designStyle),
      toolbar(toolbar)
{
    form->setupUi(this);
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowStaysOnTopHint);
    setModal(true);

    if (designStyle)
        setStyleSheet(designStyle->getLoanClickerStyleSheet());
    disableTransmitButton();

    // Accepts exactly eight hex digits in either case. The Save button can still be clicked on a
    // shorter text, so validateInput() checks the ID again.
    form->remoteIDLineEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]{8,8}")), this));
    form->helpToolButton->setEnabled(false);

    // Return saves. The button is picked by its role, not its text, which
    // Qt translates.
    for (QAbstractButton *button : form->cancelSaveBox->buttons()) {
        auto *push = qobject_cast<QPushButton *>(button);
        if (!push)
            continue;
        const bool save = form->cancelSaveBox->standardButton(button) == QDialogButtonBox::Save;
        push->setDefault(save);
        push->setAutoDefault(save);
    }

    m_temporaryRemoteIDMap.clear();
    m_restoredRemoteIDMap.clear();

    QFont small = form->characterCode->font();
    small.setPointSize(7);
    form->characterCode->setFont(small);
    form->reasonTemporaryDisabled->setFont(small);
    // Comes after the font changes, since the size depends on how much room the texts take.
    fitToTexts();

    if (voteEvents)
        connect(voteEvents, &VoteEventsQt::captureRemoteIDSignal, this, &LoanClicker::captureRemoteIDSlot);
    // The form connected accepted() to accept() first: the dialog is hidden
    // by the time the save runs.
    connect(form->cancelSaveBox, &QDialogButtonBox::accepted, this, &LoanClicker::saveClicked);
}

LoanClicker::~LoanClicker()
{
    delete form;
}

// The first call after a restore only uses up the m_restored flag, and the one after it empties
// both maps. Loans restored for a resumed session thus survive its start and are gone at the start
// of the next one.
void LoanClicker::clearTemporaryRemoteIDs()
{
    if (m_restored) {
        // The base starts listening right after a resume: the resumed
        // session's loans still hold.
        m_restored = false;
        return;
    }
    m_temporaryRemoteIDMap.clear();
    m_restoredRemoteIDMap.clear();
}

// Read only when the dialog opens: a change while it is showing does not enable or disable the
// temporary choice.
void LoanClicker::setSessionActive(bool active)
{
    m_sessionActive = active;
}

// Replaces the earlier restored loans but leaves those made in this dialog alone. With restored
// false, the next clearTemporaryRemoteIDs() drops the given loans too.
void LoanClicker::restoreTemporaryRemoteIDs(bool restored, const QMap<QString, QString> &loans)
{
    m_restoredRemoteIDMap = loans;
    m_restored = restored;
}

// Loans made in this dialog win over restored ones. If 1A2B3C4D was restored for student 17 and
// has since been lent to 42, the result is 42. Without a loan the student comes back empty and the
// result is false. New loans are stored in upper case and the lookup is case-sensitive.
bool LoanClicker::getTemporaryStudent(const QString &remoteId, QString &student)
{
    student.clear();
    const auto loan = m_temporaryRemoteIDMap.constFind(remoteId);
    if (loan != m_temporaryRemoteIDMap.constEnd()) {
        student = loan->studentId;
        return true;
    }
    const auto restored = m_restoredRemoteIDMap.constFind(remoteId);
    if (restored != m_restoredRemoteIDMap.constEnd()) {
        student = restored.value();
        return true;
    }
    return false;
}

void LoanClicker::displayLoanClicker()
{
    // After the missing-roster message the dialog opens all the same, with
    // the list it had.
    loadData();
    if (m_sessionActive) {
        enableTransmitButton();
        // Remembered so that closeLoanClicker() knows a capture is to be stopped.
        m_capturing = true;
        if (controller)
            controller->startCaptureBaseCode();
        enableTemporaryDuration();
        form->temporaryRadioButton->setChecked(true);
    } else {
        disableTransmitButton();
        form->permanentRadioButton->setChecked(true);
        disableTemporaryDuration();
    }
    show();
    raise();
    activateWindow();
}

// Rebuilds the student list, the combo box and the file handler's students together. False means
// the roster file is missing: the remote ID is already cleared by then, but the earlier students
// stay.
bool LoanClicker::loadData()
{
    form->remoteIDLineEdit->clear();
    const unsigned int lmsType = settings->getCMS();
    const QString coursePath = settings->getCurrentCoursePath();

    if (lmsType != 1 && LMSManagement::rosterFileMissing(lmsType, coursePath)) {
        QMessageBox box(QMessageBox::Information, QString(),
                        tr("File %1 not found").arg(LMSManagement::getFileName(lmsType)), QMessageBox::Ok, this);
        box.exec();
        return false;
    }

    // The list fetched on the next line is the one this call refreshes, so the order matters.
    LMSManagement::updateLoanClickerStudentList(coursePath, lmsType);
    QList<LMSEntry> entries = LMSManagement::getLoanClickerStudentList();
    // Sorted before anything is filled, because m_entries and the combo box must keep the same
    // order: updateStudentInfo() uses one index for both.
    std::sort(entries.begin(), entries.end(), LMSEntry::lessThanByLastAndFirstName);

    // Only this roster's students may name a remote's registered owner.
    fileHandler.clear();
    QVector<StudentInfo> records;
    records.reserve(entries.size());
    for (const LMSEntry &entry : qAsConst(entries)) {
        TMQ7_DEBUG() << "(" << entry.getLastName() << entry.getFirstName() << entry.getStudentID() << ")";
        // Builds the text shown in the list, for example "Doe, Jane (1234)". The ID tells students
        // of the same name apart.
        const QString text = entry.getLastName() + QStringLiteral(", ") + entry.getFirstName() + QStringLiteral(" (") +
                             entry.getStudentID() + QLatin1Char(')');
        records.append({text, entry.getFirstName(), entry.getLastName(), entry.getStudentID()});
        CardData card(entry.getFirstName(), entry.getLastName(), entry.getStudentID(), nullptr);
        fileHandler.insertStudent(card);
    }

    m_entries = records;
    form->studentComboBox->clear();
    for (const StudentInfo &record : qAsConst(m_entries))
        form->studentComboBox->addItem(record.student, record.studentId);
    // Qt makes the first item current when an empty combo box is filled. Resetting to -1 forces a
    // deliberate choice, and saving without one is refused.
    form->studentComboBox->setCurrentIndex(-1);
    return true;
}

// An index outside the list, such as -1 for no choice, empties all four fields. validateInput()
// recognises a missing student by the empty m_student.
void LoanClicker::updateStudentInfo(int index)
{
    if (index < 0 || index >= m_entries.size()) {
        m_student.clear();
        m_firstName.clear();
        m_lastName.clear();
        m_studentID.clear();
        return;
    }
    const StudentInfo &record = m_entries.at(index);
    TMQ7_DEBUG() << "LoanClicker student" << record.student;
    m_student = record.student;
    m_firstName = record.firstName;
    m_lastName = record.lastName;
    m_studentID = form->studentComboBox->itemData(index).toString();
}

bool LoanClicker::validateRemoteID(QString text)
{
    return TallomirIdValidator::isValidRemoteId(text);
}

// Copies the form into the members before judging it, so they are overwritten even when the result
// is false. The blank ID is tested before the format, which gives it a message of its own.
bool LoanClicker::validateInput()
{
    // Upper case makes typed IDs comparable: "1a2b3c4d" and "1A2B3C4D" must find the same loan.
    m_remoteID = form->remoteIDLineEdit->text().toUpper();
    updateStudentInfo(form->studentComboBox->currentIndex());
    m_studentName = m_firstName + QLatin1Char(' ') + m_lastName;

    if (m_remoteID.isEmpty()) {
        warn(tr("Remote ID cannot be blank"), tr("You must enter a remote ID to assign a clicker."));
        return false;
    }
    if (!validateRemoteID(m_remoteID)) {
        warn(tr("Invalid Remote ID"), tr("You must enter a valid remote ID to assign a clicker. Remote IDs only "
                                         "contain characters A-F and 0-9."));
        return false;
    }
    if (m_student.isEmpty()) {
        warn(tr("No Student selected\t\t"), tr("You must select a student to assign a clicker."));
        return false;
    }
    return true;
}

// Compares the remote with the registrations on disk and asks the user where one is affected.
// Assign means the remote has no registered owner, Replace that taking it from another student was
// confirmed, Unchanged that the selected student already has it, and NoChange that a question was
// declined. Nothing is written here. saveClicked() acts on the outcome.
int LoanClicker::checkRegisteredRemoteID()
{
    // Another program (or a roll call) may have changed the file since.
    fileHandler.clearRegistrations();
    fileHandler.loadRegisteredStudents(settings->getCurrentCoursePath());
    const QString duration = form->permanentRadioButton->isChecked() ? tr("the term.") : tr("this session.");

    // The selected student already has remotes: the new one comes in addition.
    auto confirmSecondRemote = [&](const QStringList &remotes) {
        // The question names only the first of the student's remotes, even if there are several.
        // The duration makes it fit both a registration and a loan.
        return confirm(tr("The student you selected already has a registered remote:"),
                       QStringLiteral("%1\n\n%2")
                           .arg(nameLine(m_firstName, m_lastName, remotes.first()),
                                tr("Assigning remote #%1 will allow this student to use either remote for %2")
                                    .arg(m_remoteID, duration)));
    };

    bool sameStudent = false;
    CardData owner;
    QStringList remotes;
    if (!fileHandler.findStudentByRemoteID(m_remoteID, m_studentID, sameStudent, owner)) {
        if (!fileHandler.getRemoteIDs(m_studentID, remotes) || remotes.isEmpty())
            return Assign;
        return confirmSecondRemote(remotes) ? Assign : NoChange;
    }
    if (sameStudent) {
        warn(tr("The remote ID you entered is already assigned to the selected student:"),
             QStringLiteral("%1\n\n%2")
                 .arg(nameLine(m_firstName, m_lastName, m_remoteID), tr("There are no changes to save.")));
        return Unchanged;
    }
    if (!confirm(tr("The remote ID you entered is already assigned to another student:"),
                 QStringLiteral("%1\n\n%2")
                     .arg(nameLine(owner.getFirstName(), owner.getLastName(), m_remoteID),
                          tr("Assigning this remote to %1 will delete the existing registration.").arg(m_studentName))))
        return NoChange;
    // A second question can follow the first: taking the remote from its owner and giving the
    // selected student an additional one are confirmed separately. Declining either gives
    // NoChange.
    if (!fileHandler.getRemoteIDs(m_studentID, remotes) || remotes.isEmpty())
        return Replace;
    return confirmSecondRemote(remotes) ? Replace : NoChange;
}

// Does for the session's loans what checkRegisteredRemoteID() does for the file, with the same
// outcomes. It does not ask about a student's second remote, since the registration check has run
// before it.
int LoanClicker::checkTemporaryRemoteID()
{
    const auto loan = m_temporaryRemoteIDMap.constFind(m_remoteID);
    if (loan == m_temporaryRemoteIDMap.constEnd())
        return Assign;
    if (loan->studentId == m_studentID) {
        warn(tr("The remote ID you entered is already assigned to the selected student:"),
             QStringLiteral("%1\n\n%2")
                 .arg(nameLine(m_firstName, m_lastName, m_remoteID), tr("There are no changes to save.")));
        return Unchanged;
    }
    return confirm(
               tr("The remote ID you entered is already assigned to another student:"),
               QStringLiteral("%1\n\n%2")
                   .arg(nameLine(loan->firstName, loan->lastName, m_remoteID),
                        tr("Assigning this remote to %1 will delete the existing registration.").arg(m_studentName)))
               ? Replace
               : NoChange;
}

void LoanClicker::updateTemporaryRemoteID()
{
    TMQ7_DEBUG() << "m_temporaryRemoteIDMap[] m_remoteID=" << m_remoteID << ", m_student=" << m_student;
    // The map is keyed by remote, so lending one again replaces its borrower, while one student
    // may hold several remotes.
    m_temporaryRemoteIDMap.insert(m_remoteID, {m_student, m_firstName, m_lastName, m_studentID});
}

// Since the dialog is already hidden here, every path has to end in reopen() or
// closeLoanClicker(). A declined question or invalid input reopens it, and everything else closes
// it.
void LoanClicker::saveClicked()
{
    if (!validateInput()) {
        reopen();
        return;
    }
    const bool permanent = form->permanentRadioButton->isChecked();
    if (!permanent && !form->temporaryRadioButton->isChecked()) {
        closeLoanClicker();
        return;
    }

    const QString coursePath = settings->getCurrentCoursePath();
    // Runs for loans as well, because lending a remote that is registered to somebody else also
    // affects the file.
    int outcome = checkRegisteredRemoteID();
    if (outcome == NoChange) {
        reopen();
        return;
    }
    if (permanent) {
        // Unchanged matches neither condition and just closes the dialog. A failed write is
        // reported, and the dialog closes after it too.
        if (outcome == Assign && !fileHandler.appendRemoteID(coursePath, m_remoteID, m_studentID))
            writeFailed();
        if (outcome == Replace &&
            !fileHandler.deleteExistingRemoteIDAndAppendNewRemoteID(coursePath, m_remoteID, m_studentID))
            writeFailed();
        closeLoanClicker();
        return;
    }

    // If 1A2B3C4D is registered to student 17 and is lent to 42, the registration is removed from
    // the file and the loan to 42 goes into the map. The loan is recorded even when the write
    // fails.
    if (outcome == Replace) {
        // A remote lent for the session is no longer the other student's.
        if (!fileHandler.deleteExistingRemoteID(coursePath, m_remoteID, m_studentID))
            writeFailed();
        updateTemporaryRemoteID();
    } else if (outcome == Assign) {
        // The remote has no registered owner but may be lent already, so the session's loans
        // decide now. When the registration check gave Unchanged, neither branch runs and no loan
        // is added, as the student already owns the remote.
        outcome = checkTemporaryRemoteID();
        if (outcome == NoChange) {
            reopen();
            return;
        }
        if (outcome != Unchanged)
            updateTemporaryRemoteID();
    }
    closeLoanClicker();
}

// Replaces QDialog's handling so that Cancel and Esc also stop the capture. The dialog is only
// hidden, so QDialog's rejected() and finished() are not emitted.
void LoanClicker::reject()
{
    closeLoanClicker();
}

// Overwrites whatever was typed, and Save validates the result like typed input. The connection
// lasts as long as the dialog and m_capturing is not consulted, so an ID arriving while it is
// closed fills the field too, until loadData() clears it at the next opening.
void LoanClicker::captureRemoteIDSlot(QString code, QString clickerID)
{
    Q_UNUSED(code)
    form->remoteIDLineEdit->setText(clickerID);
}

// Also runs when reopen() shows the dialog after a refused save, so the cursor is back in the
// remote ID field.
void LoanClicker::showEvent(QShowEvent *event)
{
    form->remoteIDLineEdit->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

void LoanClicker::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        form->retranslateUi(this);
    QDialog::changeEvent(event);
}

bool LoanClicker::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    // Once the button box too has its texts in the new language.
    if (event->type() == QEvent::LanguageChange)
        fitToTexts();
    return handled;
}

void LoanClicker::fitToTexts()
{
    tallomir::fixSizeForTexts(this, QSize(470, 178));
}

void LoanClicker::closeLoanClicker()
{
    // Stops only a capture this dialog started, and only once. Opened without a session, the
    // dialog leaves the controller alone.
    if (m_capturing) {
        m_capturing = false;
        if (controller)
            controller->stopCaptureBaseCode();
    }
    hide();
}

void LoanClicker::reopen()
{
    // Back to editing with everything as it was; capture keeps running.
    show();
    raise();
    activateWindow();
}

void LoanClicker::enableTransmitButton()
{
    form->transmitToolButton->setEnabled(true);
    form->transmitToolButton->setToolTip(tr(kTransmitTip));
}

void LoanClicker::disableTransmitButton()
{
    form->transmitToolButton->setEnabled(false);
    form->transmitToolButton->setToolTip(QString());
}

// The radio button and its explanatory label are switched together, here and in
// disableTemporaryDuration().
void LoanClicker::enableTemporaryDuration()
{
    form->temporaryRadioButton->setEnabled(true);
    form->reasonTemporaryDisabled->setEnabled(true);
}

void LoanClicker::disableTemporaryDuration()
{
    form->temporaryRadioButton->setEnabled(false);
    form->reasonTemporaryDisabled->setEnabled(false);
}

namespace {

// Gives warn() and confirm() the same look. The flags are set before the box is shown, and
// Qt::Sheet attaches it to its parent window on macOS.
void prepareBox(QMessageBox &box, const QString &title, const QString &text, const QString &informativeText)
{
    box.setWindowTitle(title);
    box.setIcon(QMessageBox::Warning);
    box.setWindowFlags(Qt::Sheet);
    box.setText(text);
    box.setInformativeText(informativeText);
}

} // namespace

void LoanClicker::warn(const QString &text, const QString &informativeText)
{
    QMessageBox box(this);
    prepareBox(box, tr("Loan Clicker"), text, informativeText);
    box.exec();
}

// Blocks until the user answers. The clicked button is compared instead of the value of exec(),
// which has no defined meaning for buttons with custom texts.
bool LoanClicker::confirm(const QString &text, const QString &informativeText)
{
    QMessageBox box(this);
    prepareBox(box, tr("Loan Clicker"), text, informativeText);
    QPushButton *assign = box.addButton(tr("Assign"), QMessageBox::AcceptRole);
    box.addButton(tr("Cancel"), QMessageBox::RejectRole);
    box.exec();
    // Esc and the close button count as no.
    return box.clickedButton() == assign;
}

// Gives, for example, "Jane Doe (#1A2B3C4D)".
QString LoanClicker::nameLine(const QString &firstName, const QString &lastName, const QString &remoteID) const
{
    return firstName + QLatin1Char(' ') + lastName + QStringLiteral(" (#") + remoteID + QLatin1Char(')');
}

// Only reports the failure together with the file's path. The caller carries on, so nothing is
// retried or rolled back here.
void LoanClicker::writeFailed()
{
    const QString coursePath = settings->getCurrentCoursePath();
    tallomir::diskWriteFailed(tr("Error writing to disk"), tr("Unable to save the remote's registration."),
                              RemoteIDFileHandler::filePath(coursePath));
}
