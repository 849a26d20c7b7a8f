/*
 * Collects the details of a new instructor account, checks them and sends them to the service
 * through the controller. Edits to the fields lead to updateButton(), which allows Create once the
 * form is complete; finer checks wait for the click. createButtonClicked() then creates the
 * account, signs in with the same email and password and stores the sign-in reply. parseResponse()
 * judges both replies and leaves the service's error text in m_errDesc for the warning.
 */
#include "gui/cloud/createinstructoraccount.h"

#include "control/controller.h"
#include "core/tmq7logging.h"
#include "gui/cloud/vornaccounttexts.h"
#include "gui/widgets/fixedsize.h"
#include "services/cloud/logredaction.h"
#include "settings/clsglobalsettingsxml.h"

#include "ui_createinstructoraccount.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>

CreateInstructorAccount::CreateInstructorAccount(TallomirVornManager *manager, Controller *controller, QWidget *parent)
    : InstructorAccountDialog(manager, controller, parent), m_ui(new Ui_CreateInstructorAccount)
{
    vornaccount::initResources();
    m_ui->setupUi(this);
    setWindowModality(Qt::WindowModal);
    tallomir::fixSizeForTexts(this, QSize(size().width() - 40, size().height() - 140));
    setWindowTitle(tr("Create your Tallomir account to enable Tallomir Vorn"));
    setUpFields(fieldsOf(m_ui));

    using Page = clsGlobalSettingsXml::VornPage;
    m_ui->hyperLinkLabel->setTextFormat(Qt::RichText);
    // The sentence is escaped before the links go in, as escaping afterwards would turn their
    // markup into plain text. Both links go into one arg() call, so a percent sequence inside the
    // first is not taken for the second's placeholder.
    m_ui->hyperLinkLabel->setText(
        tr("I agree to the %1 and %2.")
            .toHtmlEscaped()
            .arg(vornaccount::linkMarkup(clsGlobalSettingsXml::getVornPageAddress(Page::PrivacyPolicy),
                                         tr("Privacy Policy")),
                 vornaccount::linkMarkup(clsGlobalSettingsXml::getVornPageAddress(Page::TermsOfUse),
                                         tr("Terms of Use"))));
    m_ui->hyperLinkLabel->setOpenExternalLinks(true);

    m_createButton = m_ui->buttonBox->button(QDialogButtonBox::Ok);
    m_createButton->setText(tr("Create"));
    m_createButton->setEnabled(false);

    // textEdited comes from typing and not from setText(), so a name filled in by code starts no
    // search.
    connect(m_ui->institutionLineEdit, &QLineEdit::textEdited, this, &CreateInstructorAccount::institutionTextChanged);
    connectFields();
    connect(m_ui->agreeToPolicyTermsCheckBox, &QCheckBox::clicked, this,
            &CreateInstructorAccount::agreeToPolicyTermsCheckBox);
    connect(m_createButton, &QAbstractButton::clicked, this, &CreateInstructorAccount::createButtonClicked);
}

CreateInstructorAccount::~CreateInstructorAccount()
{
    delete m_ui;
}

void CreateInstructorAccount::updateButton()
{
    m_createButton->setEnabled(isFormComplete());
}

bool CreateInstructorAccount::isFormComplete()
{
    // Differing passwords do not keep Create disabled: the confirmation need only be non-empty
    // here, and the comparison with its own warning follows on the click.
    return !m_ui->institutionLineEdit->text().trimmed().isEmpty() && m_ui->agreeToPolicyTermsCheckBox->isChecked() &&
           !m_ui->firstNameLineEdit->text().trimmed().isEmpty() &&
           !m_ui->lastNameLineEdit->text().trimmed().isEmpty() && !m_ui->emailLineEdit->text().trimmed().isEmpty() &&
           isValidPassword(m_ui->passwordLineEdit->text()) && !m_ui->confirmPasswordLineEdit->text().isEmpty();
}

void CreateInstructorAccount::institutionTextChanged(QString src)
{
    // The field's signals stay blocked until this slot returns, so a change made to it during the
    // search cannot enter the slot again.
    const QSignalBlocker blocker(m_ui->institutionLineEdit);
    const QString text = src.trimmed();
    updateButton();
    // A search needs at least three characters and a text that differs from the last one searched,
    // ignoring case. After "Yal", typing "yal" or adding a space asks nothing, while "Yale" asks
    // again.
    if (text.size() > 2 && text.compare(m_searchText, Qt::CaseInsensitive) != 0) {
        m_searchText = text;
        offerInstitutions(text);
    }
}

void CreateInstructorAccount::agreeToPolicyTermsCheckBox(bool)
{
    updateButton();
}

bool CreateInstructorAccount::isPasswordTooShort()
{
    // Seven characters are refused and eight pass. The size counts UTF-16 units, so a character
    // outside the basic plane counts as two.
    return m_ui->passwordLineEdit->text().size() < 8;
}

bool CreateInstructorAccount::isPasswordMismatch()
{
    return m_ui->confirmPasswordLineEdit->text() != m_ui->passwordLineEdit->text();
}

bool CreateInstructorAccount::parseResponse(const QString &reply, const ErrResp &err)
{
    m_errDesc.clear();
    // Sign-in replies pass through here too, so the body is logged in its redacted form.
    TMQ7_DEBUG() << "CreateInstructorAccount reply" << tallomir::redactedBody(reply.toUtf8());
    const QJsonObject object = QJsonDocument::fromJson(reply.toUtf8()).object();
    const QJsonValue error = object.value(QStringLiteral("error"));
    // An "error" of null counts as no error. An "error" that is a bare string still fails the
    // request, but toObject() then yields an empty object, m_errDesc stays empty and the caller
    // shows its general text.
    if (object.contains(QStringLiteral("error")) && !error.isNull()) {
        const QJsonValue desc = error.toObject().value(QStringLiteral("desc"));
        if (!desc.isNull() && !desc.isUndefined())
            m_errDesc = desc.toString();
        return false;
    }
    // A reply that is not a JSON object ends up here as an empty one, so the request's own error
    // flag decides.
    return !err.error;
}

QString CreateInstructorAccount::createButtonClicked()
{
    using namespace vornaccount::createaccount;
    const QString firstName = m_ui->firstNameLineEdit->text();
    const QString lastName = m_ui->lastNameLineEdit->text();
    const QString email = m_ui->emailLineEdit->text();
    const QString password = m_ui->passwordLineEdit->text();
    QString institution = m_ui->institutionLineEdit->text().trimmed();
    const QUuid institutionId = helperLookupInstitutionId(institution);
    QString discipline = m_ui->disciplineComboBox->currentText();
    // The entry that merely asks for a choice is sent as an empty discipline.
    if (vornaccount::isSelectDiscipline(discipline))
        discipline.clear();

    m_accountCreated = false;
    clearWarnings();

    // Returns an empty string so that each check below can warn and leave in one statement. The
    // first check that fails ends the click, so one problem is shown at a time, before anything is
    // sent.
    auto refused = [this](QLineEdit *field, QLabel *label, const char *message) {
        refuse(field, label, vornaccount::translated(kContext, message));
        return QString();
    };
    if (isEmailInvalid())
        return refused(m_ui->emailLineEdit, m_ui->emailWarningLabel, kInvalidEmail);
    if (isPasswordTooShort())
        return refused(m_ui->passwordLineEdit, m_ui->passwordWarningLabel, kPasswordTooShort);
    if (isPasswordMismatch())
        return refused(m_ui->confirmPasswordLineEdit, m_ui->confirmPasswordWarningLabel, kPasswordsDoNotMatch);

    // There is no return between here and restoreOverrideCursor(); an added early exit would have
    // to restore the cursor itself.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // No second Create while the requests wait in their nested loops.
    m_createButton->setEnabled(false);
    ErrResp err;
    QString reply;
    // Stays false without a controller, which then ends in the cannot-connect warning.
    bool ok = false;
    if (m_controller) {
        reply = m_controller->instructorAccountCreation(institutionId.toString(QUuid::WithoutBraces), discipline,
                                                        firstName, lastName, email, password, err);
        if (parseResponse(reply, err)) {
            // Signing in makes sense only once the creation was accepted. Its reply replaces the
            // creation reply, because storeAccount() needs the account data of the signed-in user.
            reply = m_controller->login(email, password, err);
            ok = parseResponse(reply, err);
        }
    }
    if (ok) {
        m_accountCreated = true;
        storeAccount(reply, password);
        accept();
    } else {
        showWarning(m_errDesc.isEmpty() ? vornaccount::translated(kContext, kCannotConnect) : m_errDesc);
        // Create was disabled for the requests; the form's present contents decide whether it
        // comes back.
        updateButton();
    }
    QApplication::restoreOverrideCursor();
    return reply;
}

void CreateInstructorAccount::storeAccount(const QString &reply, const QString &password)
{
    const QJsonObject account = QJsonDocument::fromJson(reply.toUtf8()).object();
    // A reply without "userid" describes no account, so nothing is stored from it.
    if (account.isEmpty() || !account.contains(QStringLiteral("userid")))
        return;
    storeSignedInAccount(reply, password);
}
