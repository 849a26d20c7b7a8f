/*
 * Lets a signed-in instructor change the account's profile and, if wanted, its password. The
 * constructor loads the stored credentials and asks the service for the profile, fills the form
 * and only then connects the signals. A save checks the fields locally, sends a password change if
 * there is one, sends the profile, and signs in again so that the stored account matches the
 * service. m_currentPassword is what the typed current password is compared with, and m_busy keeps
 * a save from starting during an institution search.
 */
#include "gui/cloud/editinstructoraccount.h"

#include "control/controller.h"
#include "core/tmq7logging.h"
#include "gui/cloud/forgotpassword.h"
#include "gui/cloud/tallomirvornmanager.h"
#include "gui/cloud/vornaccounttexts.h"
#include "gui/widgets/fixedsize.h"

#include "ui_editinstructoraccount.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>

namespace {

// The course form shows the same message; it is translated in its context.
const char kNewInstitutions[] = QT_TRANSLATE_NOOP(
    "VornCourseSettingDetails", "New institutions are not supported at this time. Please use an existing "
                                "institution provided in the \"Institution\" field.");

// A key whose value is null is treated like a missing key, so callers never take a null for an
// empty text.
bool holds(const QJsonObject &object, const QString &key)
{
    return object.contains(key) && !object.value(key).isNull();
}

} // namespace

EditInstructorAccount::EditInstructorAccount(TallomirSettings *settings, TallomirVornManager *vornManager,
                                             QWidget *parent)
    : InstructorAccountDialog(vornManager, vornManager ? vornManager->getController() : nullptr, parent),
      m_ui(new Ui_EditInstructorAccount),
      m_settings(settings)
{
    vornaccount::initResources();
    m_ui->setupUi(this);
    loadCurrentCredentials();
    setWindowModality(Qt::WindowModal);
    tallomir::fixSizeForTexts(this, size());
    setWindowTitle(tr("Edit your Tallomir account"));
    Fields fields = fieldsOf(m_ui);
    // The shared fields lack the current-password pair, which must be added before setUpFields()
    // receives them.
    fields.oldPasswordLineEdit = m_ui->oldPasswordLineEdit;
    fields.oldPasswordWarningLabel = m_ui->oldPasswordWarningLabel;
    setUpFields(fields);

    m_ui->forgotPasswordLabel->setTextFormat(Qt::RichText);
    m_ui->forgotPasswordLabel->setOpenExternalLinks(false);
    // The target is just a marker. With external links off, a click arrives as linkActivated and
    // opens the dialog below instead of a browser.
    m_ui->forgotPasswordLabel->setText(QStringLiteral("<a href=\"#forgot\">%1</a>").arg(tr("Forgot Password?")));

    m_saveButton = m_ui->buttonBox->button(QDialogButtonBox::Ok);
    m_saveButton->setText(tr("Save"));
    m_saveButton->setEnabled(false);

    m_institutions.clear();
    // Together with the empty m_institutions this means the institution is untouched: a save then
    // takes the id from the profile and looks up no name.
    m_useProfileInstitution = true;

    helperFormData profile;
    ErrResp err;
    helperGetInstructorAccountDetails(profile, err);
    m_profileInstitutionName = profile.institutionName;
    m_profileInstitutionId = profile.institutionId;
    m_profileDiscipline = profile.discipline;

    // Read again after the profile request, so the form shows the names and email that the manager
    // holds now.
    loadCurrentCredentials();
    // The fields are filled before the connections are made, so these changes run none of the
    // slots, and Save stays disabled until the instructor edits something.
    m_ui->institutionLineEdit->setText(m_profileInstitutionName);
    m_ui->disciplineComboBox->setCurrentText(m_profileDiscipline);
    m_ui->firstNameLineEdit->setText(m_firstName);
    m_ui->lastNameLineEdit->setText(m_lastName);
    m_ui->emailLineEdit->setText(m_email);
    // The current password is typed by the instructor: filled in, the check
    // against it would let anyone at this computer change the account.

    connect(m_ui->institutionLineEdit, &QLineEdit::textEdited, this, &EditInstructorAccount::institutionTextChanged);
    connect(m_ui->disciplineComboBox, &QComboBox::currentTextChanged, this, &EditInstructorAccount::disciplineChanged);
    connectFields();
    connect(m_ui->oldPasswordLineEdit, &QLineEdit::textChanged, this, &EditInstructorAccount::oldPasswordTextChanged);
    connect(m_saveButton, &QAbstractButton::clicked, this, &EditInstructorAccount::saveButtonClicked);
    connect(m_ui->forgotPasswordLabel, &QLabel::linkActivated, this, &EditInstructorAccount::forgotPasswordClicked);
}

EditInstructorAccount::~EditInstructorAccount()
{
    delete m_ui;
}

void EditInstructorAccount::loadCurrentCredentials()
{
    // The manager fills the members passed here. Without one they keep their values, empty on the
    // first call.
    if (m_vornManager)
        m_vornManager->getTallomirVornInfoInstr(m_email, m_password, m_firstName, m_middleName, m_lastName);
    // Kept apart as the account's present state: the password serves to check the typed one and to
    // sign in after a save that leaves it unchanged.
    m_currentEmail = m_email;
    m_currentPassword = m_password;
}

bool EditInstructorAccount::isFormComplete()
{
    const QString password = m_ui->passwordLineEdit->text();
    // The current password is needed for every save, even of a name alone. The new one is
    // optional: both new fields empty is complete, but a confirmation without a new password is
    // not, nor is a new password that isValidPassword() refuses.
    return !m_ui->institutionLineEdit->text().trimmed().isEmpty() &&
           !m_ui->disciplineComboBox->currentText().isEmpty() && !m_ui->firstNameLineEdit->text().trimmed().isEmpty() &&
           !m_ui->lastNameLineEdit->text().trimmed().isEmpty() && !m_ui->emailLineEdit->text().trimmed().isEmpty() &&
           !m_ui->oldPasswordLineEdit->text().isEmpty() && (password.isEmpty() || isValidPassword(password)) &&
           (m_ui->confirmPasswordLineEdit->text().isEmpty() || !password.isEmpty());
}

void EditInstructorAccount::institutionTextChanged(QString src)
{
    m_saveButton->setEnabled(false);
    // The search may let events through while it waits. Save is disabled for that time, and
    // saveButtonClicked() also returns at once while this flag is set.
    m_busy = true;
    {
        const QSignalBlocker blocker(m_ui->institutionLineEdit);
        src = src.trimmed();
        // Taken before the search and applied to the button after it.
        const bool complete = isFormComplete();
        // Three characters are the minimum, and a text equal to the last one searched, ignoring
        // case, is not asked again: "MIT" after "mit" sends nothing.
        if (src.size() > 2 && src.compare(m_searchText, Qt::CaseInsensitive) != 0) {
            m_searchText = src;
            // The result decides whether a save may still use the profile's institution id; that
            // also requires m_institutions to be empty.
            m_useProfileInstitution = offerInstitutions(src);
        }
        m_busy = false;
        m_saveButton->setEnabled(complete);
    }
}

void EditInstructorAccount::updateButton()
{
    m_saveButton->setEnabled(isFormComplete());
}

void EditInstructorAccount::disciplineChanged(QString)
{
    updateButton();
}

void EditInstructorAccount::forgotPasswordClicked()
{
    ForgotPassword dialog(m_vornManager, this);
    dialog.exec();
}

void EditInstructorAccount::oldPasswordTextChanged(QString)
{
    updateButton();
}

bool EditInstructorAccount::isCurrentPasswordWrong()
{
    // Compared here with the stored password, exactly and with case, so a wrong entry is refused
    // before any request is made.
    return m_ui->oldPasswordLineEdit->text() != m_currentPassword;
}

bool EditInstructorAccount::isPasswordTooShort()
{
    const QString password = m_ui->passwordLineEdit->text();
    // An empty new password means keep the present one and is not too short; otherwise seven
    // characters fail and eight pass.
    return !password.isEmpty() && password.size() < 8;
}

bool EditInstructorAccount::isPasswordMismatch()
{
    const QString password = m_ui->passwordLineEdit->text();
    // With no new password there is nothing to confirm, so an empty one never mismatches.
    return !password.isEmpty() && m_ui->confirmPasswordLineEdit->text() != password;
}

QString EditInstructorAccount::helperGetInstructorAccountDetails(helperFormData &data, ErrResp &err)
{
    QJsonObject request;
    const QString reply = m_controller ? m_controller->getInstructorProfile(request, err) : QString();
    // Name and id are reset before the reply is read, so a failed request leaves no institution
    // behind. If the field then stays untouched, the null id makes saveButtonClicked() refuse the
    // save.
    data.institutionName.clear();
    data.institutionId = QUuid();
    if (!err.error && m_controller) {
        const QJsonObject profile = QJsonDocument::fromJson(reply.toUtf8()).object();
        if (holds(profile, QStringLiteral("institutionId")))
            data.institutionId = QUuid(profile.value(QStringLiteral("institutionId")).toString());
        if (holds(profile, QStringLiteral("institutionName")))
            data.institutionName = profile.value(QStringLiteral("institutionName")).toString();
        if (holds(profile, QStringLiteral("discipline")))
            data.discipline = profile.value(QStringLiteral("discipline")).toString();
    }
    return reply;
}

QString EditInstructorAccount::helperSaveInstructorAccountDetails(const helperFormData &data, ErrResp &err)
{
    if (!m_controller) {
        // The caller looks at err.error alone, so a missing controller has to be reported as a
        // failed request.
        err.error = true;
        return QString();
    }
    // An empty new password skips this request altogether. Otherwise it goes first, and a refusal
    // returns before the profile is sent, with the refusing reply for the caller to search for a
    // message.
    if (!data.password.isEmpty()) {
        QJsonObject change{{QStringLiteral("old"), data.oldPassword},
                           {QStringLiteral("new"), data.password},
                           {QStringLiteral("confirm"), data.confirmPassword}};
        const QString reply = m_controller->updatePassword(change, err);
        // The service can refuse in the reply body although the request itself went through.
        // Setting the flag joins both kinds of failure into one for the caller.
        if (!m_controller->parseErrorResponse(reply, err)) {
            err.error = true;
            return reply;
        }
    }
    // A body of its own: the passwords never travel to the profile resource.
    QJsonObject profile{
        {QStringLiteral("institutionId"), data.institutionId.toString(QUuid::WithoutBraces)},
        {QStringLiteral("discipline"), vornaccount::isSelectDiscipline(data.discipline) ? QString() : data.discipline},
        {QStringLiteral("firstName"), data.firstName},
        {QStringLiteral("lastName"), data.lastName},
        {QStringLiteral("email"), data.email}};
    // The reply to this request is what the caller gets when the password step passed or was
    // skipped.
    const QString reply = m_controller->setInstructorProfile(profile, err);
    if (!m_controller->parseErrorResponse(reply, err))
        err.error = true;
    return reply;
}

bool EditInstructorAccount::parseResponse(QString reply, const ErrResp &err)
{
    m_message.clear();
    const QJsonObject object = QJsonDocument::fromJson(reply.toUtf8()).object();
    // A "new" entry carries a text about the new password. True here means that a message was
    // found, even when the request failed; saveButtonClicked() relies on that to show it.
    if (holds(object, QStringLiteral("new"))) {
        m_message = object.value(QStringLiteral("new")).toString();
        return true;
    }
    if (holds(object, QStringLiteral("error"))) {
        const QJsonObject error = object.value(QStringLiteral("error")).toObject();
        // Without a "desc" the message stays empty, and the caller falls back on its own text.
        if (holds(error, QStringLiteral("desc")))
            m_message = error.value(QStringLiteral("desc")).toString();
        return false;
    }
    // With neither entry in the reply the request's flag decides, and m_message is empty.
    return !err.error;
}

QString EditInstructorAccount::saveButtonClicked()
{
    using namespace vornaccount::editaccount;
    if (m_busy)
        return QString();
    // Reset for each attempt, since the warning at the end depends on it.
    m_saved = false;
    clearWarnings();

    QUuid institutionId;
    // An untouched institution is saved by the id from the profile. After a search the name in the
    // field is looked up instead, and a null id from either way is refused below.
    if (m_institutions.isEmpty() && m_useProfileInstitution) {
        institutionId = m_profileInstitutionId;
    } else {
        QString name = m_ui->institutionLineEdit->text().trimmed();
        institutionId = helperLookupInstitutionId(name);
    }
    const QString discipline = m_ui->disciplineComboBox->currentText();

    auto refused = [this](QLineEdit *field, QLabel *label, const QString &message) {
        refuse(field, label, message);
        return QString();
    };
    // Checked before the other fields. There is no warning label for this field, hence the null.
    if (institutionId.isNull())
        return refused(m_ui->institutionLineEdit, nullptr,
                       vornaccount::translated("VornCourseSettingDetails", kNewInstitutions));
    if (isEmailInvalid())
        return refused(m_ui->emailLineEdit, m_ui->emailWarningLabel, vornaccount::translated(kContext, kInvalidEmail));
    if (isCurrentPasswordWrong())
        return refused(m_ui->oldPasswordLineEdit, m_ui->oldPasswordWarningLabel,
                       vornaccount::translated(kContext, kPasswordNotRecognized));
    if (isPasswordTooShort())
        return refused(m_ui->passwordLineEdit, m_ui->passwordWarningLabel,
                       vornaccount::translated(kContext, kPasswordTooShort));
    if (isPasswordMismatch())
        return refused(m_ui->confirmPasswordLineEdit, m_ui->confirmPasswordWarningLabel,
                       vornaccount::translated(kContext, kPasswordsDoNotMatch));

    // From here to the end there is no return, so the cursor and the Save button are restored on
    // success and failure alike.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_saveButton->setEnabled(false);
    m_formdata.institutionId = institutionId;
    m_formdata.discipline = discipline;
    m_formdata.firstName = m_ui->firstNameLineEdit->text().trimmed();
    m_formdata.lastName = m_ui->lastNameLineEdit->text().trimmed();
    m_formdata.email = m_ui->emailLineEdit->text().trimmed();
    m_formdata.oldPassword = m_ui->oldPasswordLineEdit->text();
    m_formdata.password = m_ui->passwordLineEdit->text();
    m_formdata.confirmPassword = m_ui->confirmPasswordLineEdit->text();

    ErrResp err;
    QString reply = helperSaveInstructorAccountDetails(m_formdata, err);
    QString message;
    if (!err.error) {
        // The sign-in must use the password that is valid after the save: the new one if it was
        // changed, otherwise the one already stored.
        const QString password = m_formdata.password.isEmpty() ? m_currentPassword : m_formdata.password;
        // A separate result keeps the outcome of the sign-in apart from that of the save, which
        // the log line below still reports.
        ErrResp signIn;
        reply = m_controller->login(m_formdata.email, password, signIn);
        if (m_controller->parseErrorResponse(reply, signIn)) {
            // Stored only after the service accepted the sign-in, so the account kept here is one
            // that works with this password.
            storeSignedInAccount(reply, password);
            m_saved = true;
            accept();
        } else {
            // Called for the text it leaves in m_message; its return value does not matter, as the
            // sign-in has already failed.
            parseResponse(reply, signIn);
            message = m_message.isEmpty() ? vornaccount::translated(kContext, kCannotConnect) : m_message;
        }
    } else if (parseResponse(reply, err)) {
        // err.error is set in this branch, so parseResponse() can return true only because of a
        // "new" entry, whose text is shown.
        message = m_message;
    } else {
        message = vornaccount::translated(kContext, kCannotConnect);
        const QJsonObject object = QJsonDocument::fromJson(reply.toUtf8()).object();
        // Some refusals name the field at the top level of the reply. The last key present wins:
        // with both "email" and "old" in the reply, the text for "old" is shown. With none of them
        // the cannot-connect text remains.
        for (const QString &key : {QStringLiteral("institutionId"), QStringLiteral("email"), QStringLiteral("old")}) {
            if (holds(object, key))
                message = object.value(key).toString();
        }
    }
    if (!m_saved) {
        TMQ7_DEBUG() << "EditInstructorAccount: save failed" << err.errorCode << message;
        showWarning(message);
    }
    m_saveButton->setEnabled(true);
    QApplication::restoreOverrideCursor();
    return reply;
}
