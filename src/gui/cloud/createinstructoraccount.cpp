#include "gui/cloud/createinstructoraccount.h"

#include "control/controller.h"
#include "core/tmq7logging.h"
#include "gui/cloud/tallomirvornmanager.h"
#include "gui/cloud/vornaccounttexts.h"
#include "gui/widgets/emailfield.h"
#include "services/cloud/logredaction.h"
#include "services/cloud/vornconfigmanager.h"
#include "settings/clsglobalsettingsxml.h"

#include "ui_createinstructoraccount.h"

#include <QApplication>
#include <QCompleter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QRegExpValidator>

namespace {

const char kVerifiedIcon[] = ":/resources/Icons/verified_circle.png";
const char kUnverifiedIcon[] = ":/resources/Icons/unverified_circle.png";
const char kRuleStyle[] = "QToolButton { border: none;}";
const char kMarkStyle[] = "QLineEdit { border: 2px solid red; }";

} // namespace

CreateInstructorAccount::CreateInstructorAccount(TallomirVornManager *manager, Controller *controller, QWidget *parent)
    : QDialog(parent), InstructorAccount(manager), m_ui(new Ui_CreateInstructorAccount), m_controller(controller)
{
    vornaccount::initResources();
    m_ui->setupUi(this);
    setWindowModality(Qt::WindowModal);
    m_ui->headingLabel->hide();
    QFont smaller = m_ui->institutionLabel->font();
    smaller.setPointSize(smaller.pointSize() - 1);
    m_ui->canNotFindInstLabel->setFont(smaller);
    setFixedSize(size().width() - 40, size().height() - 140);
    setWindowTitle(tr("Create your Tallomir account to enable Tallomir Vorn"));

    QStringList disciplines{vornaccount::selectDisciplineText()};
    if (m_controller) {
        ErrResp err;
        const QJsonArray list = m_controller->getCourseDisciplines(err);
        for (const QJsonValue &value : list)
            disciplines << value.toString();
    }
    m_ui->disciplineComboBox->addItems(disciplines);
    m_ui->disciplineComboBox->setCurrentText(vornaccount::selectDisciplineText());

    m_ui->canNotFindInstLabel->setTextFormat(Qt::RichText);
    m_ui->canNotFindInstLabel->setText(
        vornaccount::linkMarkup(vornaccount::institutionRequestAddress(), tr("Can't find your institution?")));
    m_ui->canNotFindInstLabel->setOpenExternalLinks(true);
    using Page = clsGlobalSettingsXml::VornPage;
    m_ui->hyperLinkLabel->setTextFormat(Qt::RichText);
    m_ui->hyperLinkLabel->setText(
        tr("I agree to the ").toHtmlEscaped() +
        vornaccount::linkMarkup(clsGlobalSettingsXml::getVornPageAddress(Page::PrivacyPolicy), tr("Privacy Policy")) +
        tr(" and ").toHtmlEscaped() +
        vornaccount::linkMarkup(clsGlobalSettingsXml::getVornPageAddress(Page::TermsOfUse), tr("Terms of Use")) +
        QStringLiteral("."));
    m_ui->hyperLinkLabel->setOpenExternalLinks(true);

    m_createButton = m_ui->buttonBox->button(QDialogButtonBox::Ok);
    m_createButton->setText(tr("Create"));
    m_createButton->setEnabled(false);

    for (QLabel *label : {m_ui->emailWarningLabel, m_ui->passwordWarningLabel, m_ui->confirmPasswordWarningLabel}) {
        label->setTextFormat(Qt::RichText);
        label->setText(vornaccount::warningIcon());
        label->hide();
    }
    for (QToolButton *button :
         {m_ui->characterToolButton, m_ui->upperToolButton, m_ui->lowerToolButton, m_ui->specialToolButton}) {
        button->setIcon(QIcon(QString::fromLatin1(kUnverifiedIcon)));
        button->setStyleSheet(QString::fromLatin1(kRuleStyle));
    }

    const QRegExp name(QStringLiteral(".{1,50}"));
    m_ui->firstNameLineEdit->setValidator(new QRegExpValidator(name, m_ui->firstNameLineEdit));
    m_ui->lastNameLineEdit->setValidator(new QRegExpValidator(name, m_ui->lastNameLineEdit));
    m_ui->emailLineEdit->setValidator(emailfield::makeValidator(m_ui->emailLineEdit));
    m_ui->passwordLineEdit->setEchoMode(QLineEdit::Password);
    m_ui->confirmPasswordLineEdit->setEchoMode(QLineEdit::Password);

    m_ui->warningLabel->setTextFormat(Qt::RichText);
    m_ui->warningLabel->setStyleSheet(QStringLiteral("color: red"));
    m_ui->warningLabel->hide();

    connect(m_ui->institutionLineEdit, &QLineEdit::textEdited, this, &CreateInstructorAccount::institutionTextChanged);
    connect(m_ui->firstNameLineEdit, &QLineEdit::textChanged, this, &CreateInstructorAccount::firstNameTextChanged);
    connect(m_ui->lastNameLineEdit, &QLineEdit::textChanged, this, &CreateInstructorAccount::lastNameTextChanged);
    connect(m_ui->emailLineEdit, &QLineEdit::textChanged, this, &CreateInstructorAccount::emailTextChanged);
    connect(m_ui->passwordLineEdit, &QLineEdit::textChanged, this, &CreateInstructorAccount::passwordTextChanged);
    connect(m_ui->confirmPasswordLineEdit, &QLineEdit::textChanged, this,
            &CreateInstructorAccount::confirmPasswordTextChanged);
    connect(m_ui->agreeToPolicyTermsCheckBox, &QCheckBox::clicked, this,
            &CreateInstructorAccount::agreeToPolicyTermsCheckBox);
    connect(m_createButton, &QAbstractButton::clicked, this, &CreateInstructorAccount::createButtonClicked);
}

CreateInstructorAccount::~CreateInstructorAccount()
{
    delete m_ui;
}

void CreateInstructorAccount::updateCreateButton()
{
    m_createButton->setEnabled(isFormComplete());
}

bool CreateInstructorAccount::isFormComplete()
{
    return !m_ui->institutionLineEdit->text().trimmed().isEmpty() && m_ui->agreeToPolicyTermsCheckBox->isChecked() &&
           !m_ui->firstNameLineEdit->text().trimmed().isEmpty() &&
           !m_ui->lastNameLineEdit->text().trimmed().isEmpty() && !m_ui->emailLineEdit->text().trimmed().isEmpty() &&
           isValidPassword(m_ui->passwordLineEdit->text()) && !m_ui->confirmPasswordLineEdit->text().isEmpty();
}

void CreateInstructorAccount::updatePasswordRuleIcons(QString password)
{
    auto show = [](QToolButton *button, bool holds) {
        button->setIcon(QIcon(QString::fromLatin1(holds ? kVerifiedIcon : kUnverifiedIcon)));
    };
    show(m_ui->characterToolButton, password.size() >= 8);
    show(m_ui->upperToolButton, m_upperCaseRx.indexIn(password) >= 0);
    show(m_ui->lowerToolButton, m_lowerCaseRx.indexIn(password) >= 0);
    show(m_ui->specialToolButton, m_nonLetterRx.indexIn(password) >= 0);
}

void CreateInstructorAccount::institutionTextChanged(QString src)
{
    const QSignalBlocker blocker(m_ui->institutionLineEdit);
    const QString text = src.trimmed();
    updateCreateButton();
    if (text.size() > 2 && text.compare(m_searchText, Qt::CaseInsensitive) != 0) {
        m_searchText = text;
        changeMode(34, text);
    }
}

void CreateInstructorAccount::changeMode(int, QString text)
{
    m_completer->setMaxVisibleItems(100);
    ErrResp err;
    bool isEmpty = false;
    m_completer->setModel(modelFromVorn(text, isEmpty, err));
    changeCompletionMode(3);
    changeCaseSensitivity(0);
    m_completer->setWrapAround(true);
    m_ui->institutionLineEdit->setFocus(Qt::OtherFocusReason);
    m_ui->institutionLineEdit->setCompleter(m_completer.get());
}

void CreateInstructorAccount::firstNameTextChanged(QString)
{
    updateCreateButton();
}

void CreateInstructorAccount::lastNameTextChanged(QString)
{
    updateCreateButton();
}

void CreateInstructorAccount::emailTextChanged(QString)
{
    updateCreateButton();
}

void CreateInstructorAccount::passwordTextChanged(QString text)
{
    updatePasswordRuleIcons(text);
    updateCreateButton();
}

void CreateInstructorAccount::confirmPasswordTextChanged(QString)
{
    updateCreateButton();
}

void CreateInstructorAccount::agreeToPolicyTermsCheckBox(bool)
{
    updateCreateButton();
}

bool CreateInstructorAccount::isEmailInvalid()
{
    return emailfield::isInvalid(m_ui->emailLineEdit);
}

bool CreateInstructorAccount::isPasswordTooShort()
{
    return m_ui->passwordLineEdit->text().size() < 8;
}

bool CreateInstructorAccount::isPasswordMismatch()
{
    return m_ui->confirmPasswordLineEdit->text() != m_ui->passwordLineEdit->text();
}

bool CreateInstructorAccount::parseResponse(const QString &reply, const ErrResp &err)
{
    m_errDesc.clear();
    TMQ7_DEBUG() << "CreateInstructorAccount reply" << tallomir::redactedBody(reply.toUtf8());
    const QJsonObject object = QJsonDocument::fromJson(reply.toUtf8()).object();
    const QJsonValue error = object.value(QStringLiteral("error"));
    if (object.contains(QStringLiteral("error")) && !error.isNull()) {
        const QJsonValue desc = error.toObject().value(QStringLiteral("desc"));
        if (!desc.isNull() && !desc.isUndefined())
            m_errDesc = desc.toString();
        return false;
    }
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
    if (vornaccount::isSelectDiscipline(discipline))
        discipline.clear();

    m_accountCreated = false;
    for (QLineEdit *field : {m_ui->emailLineEdit, m_ui->passwordLineEdit, m_ui->confirmPasswordLineEdit})
        field->setStyleSheet(QString());
    for (QLabel *label : {m_ui->emailWarningLabel, m_ui->passwordWarningLabel, m_ui->confirmPasswordWarningLabel})
        label->hide();
    m_ui->warningLabel->clear();
    m_ui->warningLabel->hide();

    auto refuse = [this](QLineEdit *field, QLabel *label, const char *message) {
        field->setStyleSheet(QString::fromLatin1(kMarkStyle));
        field->setFocus(Qt::OtherFocusReason);
        label->show();
        m_ui->warningLabel->setText(vornaccount::warningMarkup(vornaccount::translated(kContext, message)));
        m_ui->warningLabel->show();
    };
    if (isEmailInvalid()) {
        refuse(m_ui->emailLineEdit, m_ui->emailWarningLabel, kInvalidEmail);
        return QString();
    }
    if (isPasswordTooShort()) {
        refuse(m_ui->passwordLineEdit, m_ui->passwordWarningLabel, kPasswordTooShort);
        return QString();
    }
    if (isPasswordMismatch()) {
        refuse(m_ui->confirmPasswordLineEdit, m_ui->confirmPasswordWarningLabel, kPasswordsDoNotMatch);
        return QString();
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // No second Create while the requests wait in their nested loops.
    m_createButton->setEnabled(false);
    ErrResp err;
    QString reply;
    bool ok = false;
    if (m_controller) {
        reply = m_controller->instructorAccountCreation(institutionId.toString(QUuid::WithoutBraces), discipline,
                                                        firstName, lastName, email, password, err);
        if (parseResponse(reply, err)) {
            reply = m_controller->login(email, password, err);
            ok = parseResponse(reply, err);
        }
    }
    if (ok) {
        m_accountCreated = true;
        storeAccount(reply, password);
        accept();
    } else {
        const QString message = m_errDesc.isEmpty() ? vornaccount::translated(kContext, kCannotConnect) : m_errDesc;
        m_ui->warningLabel->setText(vornaccount::warningMarkup(message));
        m_ui->warningLabel->show();
        updateCreateButton();
    }
    QApplication::restoreOverrideCursor();
    return reply;
}

void CreateInstructorAccount::storeAccount(const QString &reply, const QString &password)
{
    const QJsonObject account = QJsonDocument::fromJson(reply.toUtf8()).object();
    if (account.isEmpty() || !account.contains(QStringLiteral("userid")) || !m_vornManager)
        return;
    // The manager's store, so the rest of the program sees the new account at once.
    VornConfigManager *store = m_vornManager->configManager();
    const QMap<QString, QString> record = store->getConvertInfoToMAP(reply.trimmed(), password);
    if (!record.isEmpty())
        store->storeUserInfo(record);
}
