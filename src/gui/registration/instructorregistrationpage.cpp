/*
 * Lets the instructor choose between anonymous use and a registration with name, email and
 * institution, and edits the record held by InstructorRegistration. loadSettings fills the widgets
 * from a copy of that record, and typing in the institution field feeds the lookup inherited from
 * InstitutionId. saveSettings compares the widgets with the record and sends only when something
 * differs. The record itself is changed by InstructorRegistration, not here; a failed check or
 * send shows a warning on the page and returns false.
 */
#include "gui/registration/instructorregistrationpage.h"

#include "gui/cloud/vornaccounttexts.h"
#include "gui/registration/instructorregistration.h"
#include "gui/registration/registrationforms.h"
#include "gui/registration/registrationtexts.h"
#include "gui/widgets/emailfield.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegExpValidator>

namespace {

// Setting this empty rule replaces the error sheet on a field, which takes the red border away
// again.
const QString kPageFieldNormal = QStringLiteral("QLineEdit {}");
const QString kPageFieldError = QStringLiteral("QLineEdit { border: 2px solid red; }");

} // namespace

InstructorRegistrationPage::InstructorRegistrationPage(TallomirVornManager *vornManager, Controller *controller,
                                                       TallomirSettings *settings, TallomirVariables *variables,
                                                       InstructorRegistration *instructorRegistration,
                                                       MainWindow *mainWindow, QWidget *parent)
    : QWidget(parent),
      InstitutionId(vornManager, controller, settings, variables, mainWindow),
      ui(new Ui_InstructorRegistrationPage),
      m_instructorRegistration(instructorRegistration)
{
    vornaccount::initResources();
    ui->setupUi(this);
    retranslateLink();
    ui->institutionHyperlinkLabel->setTextFormat(Qt::RichText);
    ui->institutionHyperlinkLabel->setOpenExternalLinks(true);
    ui->warningLabel->setTextFormat(Qt::RichText);
    ui->warningLabel->clear();
    ui->warningLabel->hide();
    const QRegExp namePattern(registration::kNamePattern);
    // The page is the parent of the validators, so Qt deletes them with it.
    ui->firstNameLineEdit->setValidator(new QRegExpValidator(namePattern, this));
    ui->lastNameLineEdit->setValidator(new QRegExpValidator(namePattern, this));
    ui->emailLineEdit->setValidator(emailfield::makeValidator(this));
    // The clicked signal comes from a user's click and not from setChecked, so loadSettings has to
    // set the enabled state of the fields itself.
    connect(ui->anonymousRadioButton, &QRadioButton::clicked, this,
            &InstructorRegistrationPage::anonymousRadioButtonClicked);
    connect(ui->registrationRadioButton, &QRadioButton::clicked, this,
            &InstructorRegistrationPage::registrationRadioButtonClicked);
    connect(ui->institutionLineEdit, &QLineEdit::textChanged, this,
            &InstructorRegistrationPage::handleInstitutionTextChanged);
}

void InstructorRegistrationPage::retranslateLink()
{
    ui->institutionHyperlinkLabel->setText(vornaccount::linkMarkup(
        vornaccount::institutionRequestAddress(), registration::translated(registration::kInstitutionLinkText)));
}

void InstructorRegistrationPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // The link markup is built in code from a translated text, so it is rebuilt after
        // retranslateUi, which could otherwise leave the form's own text in the label.
        retranslateLink();
    }
    QWidget::changeEvent(event);
}

InstructorRegistrationPage::~InstructorRegistrationPage()
{
    delete ui;
}

// A registration counts when email, institution name and institution id are all present; missing
// first or last names do not matter. Without a registration object the answer is false.
bool InstructorRegistrationPage::isRegistered() const
{
    if (!m_instructorRegistration)
        return false;
    const InstructorRegistration::Record r = m_instructorRegistration->record();
    return !r.email.isEmpty() && !r.institutionName.isEmpty() && !r.institutionId.isEmpty();
}

void InstructorRegistrationPage::setFieldsEnabled(bool enabled)
{
    ui->firstNameLineEdit->setEnabled(enabled);
    ui->lastNameLineEdit->setEnabled(enabled);
    ui->emailLineEdit->setEnabled(enabled);
    ui->institutionLineEdit->setEnabled(enabled);
}

void InstructorRegistrationPage::clearWarning()
{
    ui->institutionLineEdit->setStyleSheet(kPageFieldNormal);
    ui->emailLineEdit->setStyleSheet(kPageFieldNormal);
    ui->warningLabel->clear();
    ui->warningLabel->hide();
}

// A null field gives a message that belongs to no single input, such as a failed send. Borders of
// earlier faults are not reset here, so callers run clearWarning first.
void InstructorRegistrationPage::showWarning(QWidget *field, const QString &text)
{
    if (field) {
        field->setStyleSheet(kPageFieldError);
        field->setFocus(Qt::OtherFocusReason);
    }
    ui->warningLabel->setText(vornaccount::warningMarkup(text));
    ui->warningLabel->show();
}

void InstructorRegistrationPage::loadSettings()
{
    // Filling the field must not look like typing: with signals on, setText would run
    // handleInstitutionTextChanged, start a lookup and set m_institutionEdited.
    const bool wasBlocked = ui->institutionLineEdit->blockSignals(true);
    // An error left by an earlier lookup would otherwise still reach the field check in
    // validateAndSend.
    m_errResp.error = false;
    m_errResp.appErrorCode = 0;
    m_errResp.appErrorDescription.clear();
    clearWarning();
    ui->firstNameLineEdit->clear();
    ui->lastNameLineEdit->clear();
    ui->emailLineEdit->clear();
    ui->institutionLineEdit->clear();
    if (isRegistered()) {
        const InstructorRegistration::Record r = m_instructorRegistration->record();
        ui->registrationRadioButton->setChecked(true);
        ui->firstNameLineEdit->setText(r.firstName);
        ui->lastNameLineEdit->setText(r.lastName);
        ui->emailLineEdit->setText(r.email);
        ui->institutionLineEdit->setText(r.institutionName);
        setFieldsEnabled(true);
    } else {
        ui->anonymousRadioButton->setChecked(true);
        setFieldsEnabled(false);
    }
    // Puts back the previous state instead of plain false, so a block set by a caller stays in
    // force.
    ui->institutionLineEdit->blockSignals(wasBlocked);
}

void InstructorRegistrationPage::anonymousRadioButtonClicked(bool checked)
{
    if (!checked)
        return;
    // The typed values are dropped for good: switching back to registration only enables the
    // fields and does not refill them from the record.
    ui->firstNameLineEdit->clear();
    ui->lastNameLineEdit->clear();
    ui->emailLineEdit->clear();
    ui->institutionLineEdit->clear();
    clearWarning();
    setFieldsEnabled(false);
}

void InstructorRegistrationPage::registrationRadioButtonClicked(bool checked)
{
    if (checked)
        setFieldsEnabled(true);
}

void InstructorRegistrationPage::handleInstitutionTextChanged(QString src)
{
    // Notes that the current text has gone through the lookup, so saveSettings need not start it
    // again.
    m_institutionEdited = true;
    institutionTextChanged(ui->institutionLineEdit, src);
}

// True means that nothing had to be sent or that the send succeeded. The early returns do not
// write sent, so the caller must give it a starting value.
bool InstructorRegistrationPage::saveSettings(bool &sent)
{
    clearWarning();
    if (!m_instructorRegistration)
        return true;
    if (ui->anonymousRadioButton->isChecked()) {
        // Anonymous is also what loadSettings selects when there is no registration, so saving an
        // untouched page sends nothing.
        if (!isRegistered())
            return true;
        m_institutionEdited = false;
        return sendAnonymousInfo(sent);
    }
    const InstructorRegistration::Record r = m_instructorRegistration->record();
    // The institution is compared trimmed because it is also sent trimmed: " North College "
    // equals a stored "North College" and causes no send. Names and email are compared as typed.
    if (ui->firstNameLineEdit->text() == r.firstName && ui->lastNameLineEdit->text() == r.lastName &&
        ui->emailLineEdit->text() == r.email && ui->institutionLineEdit->text().trimmed() == r.institutionName)
        return true;
    // Text filled in by loadSettings bypassed the handler. If only the email was changed, the
    // lookup has not run for the institution yet, and validateAndSend needs its result for the id.
    if (!m_institutionEdited)
        handleInstitutionTextChanged(ui->institutionLineEdit->text());
    // Cleared after the handler, which sets it. When this save fails, the next one with the same
    // text therefore runs the lookup again.
    m_institutionEdited = false;
    QUuid institutionId;
    return validateAndSend(institutionId, sent);
}

bool InstructorRegistrationPage::isEmailInvalid()
{
    return emailfield::isInvalid(ui->emailLineEdit);
}

// Relies on saveSettings having returned early when m_instructorRegistration is null, and on the
// lookup having been started for the current text.
bool InstructorRegistrationPage::validateAndSend(QUuid &institutionId, bool &sent)
{
    const QString firstName = ui->firstNameLineEdit->text();
    const QString lastName = ui->lastNameLineEdit->text();
    const QString email = ui->emailLineEdit->text();
    QString institution = ui->institutionLineEdit->text().trimmed();
    institutionId = helperLookupInstitutionId(institution);
    clearWarning();

    const registration::FieldFault fault = registration::firstFault(
        ui->emailLineEdit, isEmailInvalid(), ui->institutionLineEdit, institution, m_errResp, institutionId);
    // A null field means no fault was found; otherwise only the first fault is shown and nothing
    // is sent.
    if (fault.field) {
        showWarning(fault.field, fault.text);
        return false;
    }
    const bool ok = m_instructorRegistration->sendAndSave(institutionId, institution, email, firstName, lastName, sent);
    // The inputs passed the check, so the message marks no field. The typed values stay in place
    // for another try.
    if (!ok)
        showWarning(nullptr, registration::translated(registration::kCannotConnect));
    return ok;
}

// Reached only from saveSettings when a registration exists. On failure the record is untouched,
// so isRegistered stays true and saving again repeats the send.
bool InstructorRegistrationPage::sendAnonymousInfo(bool &sent)
{
    clearWarning();
    const bool ok = m_instructorRegistration->sendAnonymousAndSave(sent);
    if (!ok)
        showWarning(nullptr, registration::translated(registration::kCannotConnect));
    return ok;
}
