#include "gui/cloud/instructoraccountdialog.h"

#include "control/controller.h"
#include "gui/cloud/tallomirvornmanager.h"
#include "gui/cloud/vornaccounttexts.h"
#include "gui/widgets/emailfield.h"
#include "services/cloud/vornconfigmanager.h"

#include <QComboBox>
#include <QCompleter>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QRegExpValidator>
#include <QToolButton>

namespace {

const char kVerifiedIcon[] = ":/resources/Icons/verified_circle.png";
const char kUnverifiedIcon[] = ":/resources/Icons/unverified_circle.png";
const char kMarkStyle[] = "QLineEdit { border: 2px solid red; }";

} // namespace

InstructorAccountDialog::InstructorAccountDialog(TallomirVornManager *manager, Controller *controller, QWidget *parent)
    : QDialog(parent), InstructorAccount(manager), m_controller(controller)
{}

InstructorAccountDialog::~InstructorAccountDialog() = default;

void InstructorAccountDialog::setUpFields(const Fields &fields)
{
    m_fields = fields;
    const Fields &f = m_fields;
    f.headingLabel->hide();
    QFont smaller = f.institutionLabel->font();
    smaller.setPointSize(smaller.pointSize() - 1);
    f.canNotFindInstLabel->setFont(smaller);

    QStringList disciplines{vornaccount::selectDisciplineText()};
    if (m_controller) {
        ErrResp err;
        const QJsonArray list = m_controller->getCourseDisciplines(err);
        for (const QJsonValue &value : list)
            disciplines << value.toString();
    }
    f.disciplineComboBox->addItems(disciplines);
    f.disciplineComboBox->setCurrentText(vornaccount::selectDisciplineText());

    // In the dialog's own context, where each form had the text.
    f.canNotFindInstLabel->setTextFormat(Qt::RichText);
    f.canNotFindInstLabel->setOpenExternalLinks(true);
    f.canNotFindInstLabel->setText(
        vornaccount::linkMarkup(vornaccount::institutionRequestAddress(),
                                vornaccount::translated(metaObject()->className(), "Can't find your institution?")));

    for (QLabel *label :
         {f.emailWarningLabel, f.oldPasswordWarningLabel, f.passwordWarningLabel, f.confirmPasswordWarningLabel}) {
        if (!label)
            continue;
        label->setTextFormat(Qt::RichText);
        label->setText(vornaccount::warningIcon());
        label->hide();
    }
    for (QToolButton *button : {f.characterToolButton, f.upperToolButton, f.lowerToolButton, f.specialToolButton}) {
        button->setIcon(QIcon(QString::fromLatin1(kUnverifiedIcon)));
        button->setStyleSheet(QStringLiteral("QToolButton { border: none;}"));
    }

    const QRegExp name(QStringLiteral(".{1,50}"));
    f.firstNameLineEdit->setValidator(new QRegExpValidator(name, f.firstNameLineEdit));
    f.lastNameLineEdit->setValidator(new QRegExpValidator(name, f.lastNameLineEdit));
    f.emailLineEdit->setValidator(emailfield::makeValidator(f.emailLineEdit));
    for (QLineEdit *field : {f.oldPasswordLineEdit, f.passwordLineEdit, f.confirmPasswordLineEdit}) {
        if (field)
            field->setEchoMode(QLineEdit::Password);
    }

    f.warningLabel->setTextFormat(Qt::RichText);
    f.warningLabel->setStyleSheet(QStringLiteral("color: red"));
    f.warningLabel->hide();
}

void InstructorAccountDialog::connectFields()
{
    const Fields &f = m_fields;
    connect(f.firstNameLineEdit, &QLineEdit::textChanged, this, &InstructorAccountDialog::firstNameTextChanged);
    connect(f.lastNameLineEdit, &QLineEdit::textChanged, this, &InstructorAccountDialog::lastNameTextChanged);
    connect(f.emailLineEdit, &QLineEdit::textChanged, this, &InstructorAccountDialog::emailTextChanged);
    connect(f.passwordLineEdit, &QLineEdit::textChanged, this, &InstructorAccountDialog::passwordTextChanged);
    connect(f.confirmPasswordLineEdit, &QLineEdit::textChanged, this,
            &InstructorAccountDialog::confirmPasswordTextChanged);
}

bool InstructorAccountDialog::offerInstitutions(const QString &text)
{
    m_completer->setMaxVisibleItems(100);
    ErrResp err;
    bool isEmpty = true;
    m_completer->setModel(modelFromVorn(text, isEmpty, err));
    changeCompletionMode(3);
    changeCaseSensitivity(0);
    m_completer->setWrapAround(true);
    m_fields.institutionLineEdit->setFocus(Qt::OtherFocusReason);
    m_fields.institutionLineEdit->setCompleter(m_completer.get());
    return !isEmpty;
}

bool InstructorAccountDialog::updatePasswordRuleIcons(const QString &password)
{
    bool all = true;
    auto show = [&all](QToolButton *button, bool holds) {
        button->setIcon(QIcon(QString::fromLatin1(holds ? kVerifiedIcon : kUnverifiedIcon)));
        all = all && holds;
    };
    show(m_fields.characterToolButton, password.size() >= 8);
    show(m_fields.upperToolButton, m_upperCaseRx.indexIn(password) >= 0);
    show(m_fields.lowerToolButton, m_lowerCaseRx.indexIn(password) >= 0);
    show(m_fields.specialToolButton, m_nonLetterRx.indexIn(password) >= 0);
    return all;
}

void InstructorAccountDialog::firstNameTextChanged(QString)
{
    updateButton();
}

void InstructorAccountDialog::lastNameTextChanged(QString)
{
    updateButton();
}

void InstructorAccountDialog::emailTextChanged(QString)
{
    updateButton();
}

void InstructorAccountDialog::passwordTextChanged(QString text)
{
    updatePasswordRuleIcons(text);
    updateButton();
}

void InstructorAccountDialog::confirmPasswordTextChanged(QString)
{
    updateButton();
}

bool InstructorAccountDialog::isEmailInvalid()
{
    return emailfield::isInvalid(m_fields.emailLineEdit);
}

void InstructorAccountDialog::clearWarnings()
{
    const Fields &f = m_fields;
    for (QLineEdit *field : {f.emailLineEdit, f.oldPasswordLineEdit, f.passwordLineEdit, f.confirmPasswordLineEdit}) {
        if (field)
            field->setStyleSheet(QString());
    }
    for (QLabel *label :
         {f.emailWarningLabel, f.oldPasswordWarningLabel, f.passwordWarningLabel, f.confirmPasswordWarningLabel}) {
        if (label)
            label->hide();
    }
    f.warningLabel->clear();
    f.warningLabel->hide();
}

void InstructorAccountDialog::refuse(QLineEdit *field, QLabel *label, const QString &message)
{
    field->setStyleSheet(QString::fromLatin1(kMarkStyle));
    field->setFocus(Qt::OtherFocusReason);
    if (label)
        label->show();
    showWarning(message);
}

void InstructorAccountDialog::showWarning(const QString &message)
{
    m_fields.warningLabel->setText(vornaccount::warningMarkup(message));
    m_fields.warningLabel->show();
}

void InstructorAccountDialog::storeSignedInAccount(const QString &reply, const QString &password)
{
    if (!m_vornManager)
        return;
    VornConfigManager *store = m_vornManager->configManager();
    const QMap<QString, QString> record = store->getConvertInfoToMAP(reply.trimmed(), password);
    if (!record.isEmpty())
        store->storeUserInfo(record);
}
