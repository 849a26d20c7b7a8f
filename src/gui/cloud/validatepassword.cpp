/*
 * Copies the stored email and password into the dialog once, while it is built, and checks the
 * typed password against that copy. Typing enables Continue and removes an old warning. Continue
 * then either marks the dialog as validated and closes it, or shows a mismatch text and leaves it
 * open for another try.
 */
#include "gui/cloud/validatepassword.h"

#include "gui/cloud/forgotpassword.h"
#include "gui/cloud/tallomirvornmanager.h"
#include "gui/cloud/vornaccounttexts.h"
#include "gui/widgets/fixedsize.h"
#include "services/cloud/vornconfigmanager.h"

#include "ui_validatepassword.h"

#include <QPushButton>

#include <string>

ValidatePassword::ValidatePassword(TallomirVornManager *manager, QWidget *parent)
    : QDialog(parent), ui(new Ui_ValidatePassword), m_vornManager(manager)
{
    // Comes before the labels below are given the warning icon, which is found by resource path.
    vornaccount::initResources();
    ui->setupUi(this);
    setWindowModality(Qt::WindowModal);
    ui->headingLabel->hide();
    tallomir::fixSizeForTexts(this, QSize(size().width() - 40, size().height() - 80));
    setWindowTitle(tr("Please Enter Your Password to Edit This Course"));

    ui->hyperLinkLabel->setTextFormat(Qt::RichText);
    ui->hyperLinkLabel->setText(QStringLiteral("<a href=\"#forgot\">%1</a>").arg(tr("Forgot Password?")));
    // Makes a click on the link emit linkActivated, which opens the forgotten-password dialog.
    ui->hyperLinkLabel->setOpenExternalLinks(false);

    m_continueButton = ui->buttonBox->button(QDialogButtonBox::Ok);
    m_continueButton->setText(tr("Continue"));
    // The field starts empty and textChanged fires only on a change, so the first state is set
    // here.
    m_continueButton->setEnabled(false);

    // Without a manager both strings stay empty, and Continue then ends in the warning whatever is
    // typed.
    if (m_vornManager) {
        std::string email;
        std::string password;
        m_vornManager->configManager()->getUserInfo(email, password);
        m_email = QString::fromStdString(email);
        m_password = QString::fromStdString(password);
    }

    // Plain text keeps characters such as "<" in the address from being read as markup.
    ui->emailAddressLabel->setTextFormat(Qt::PlainText);
    ui->emailAddressLabel->setText(m_email);
    for (QLabel *label : {ui->emailWarningLabel, ui->passwordWarningLabel}) {
        label->setTextFormat(Qt::RichText);
        label->setText(vornaccount::warningIcon());
        label->hide();
    }
    ui->passwordLineEdit->setEchoMode(QLineEdit::Password);
    ui->warningLabel->setTextFormat(Qt::RichText);
    // The colour is set on the label because warningMarkup adds an icon but no colour.
    ui->warningLabel->setStyleSheet(QStringLiteral("color: red"));
    ui->warningLabel->hide();

    connect(ui->passwordLineEdit, &QLineEdit::textChanged, this, &ValidatePassword::passwordTextChanged);
    connect(m_continueButton, &QAbstractButton::clicked, this, &ValidatePassword::continueButtonClicked);
    connect(ui->hyperLinkLabel, &QLabel::linkActivated, this, &ValidatePassword::forgotPasswordClicked);
}

ValidatePassword::~ValidatePassword()
{
    delete ui;
}

bool ValidatePassword::isPasswordEntered() const
{
    // Not trimmed, unlike the sign-in dialog: a single space counts as entered, in line with the
    // exact comparison in continueButtonClicked.
    return !ui->passwordLineEdit->text().isEmpty();
}

void ValidatePassword::passwordTextChanged(const QString &)
{
    m_continueButton->setEnabled(isPasswordEntered());
    // The warning belongs to the previous attempt and goes away with the first edit.
    ui->warningLabel->hide();
}

QString ValidatePassword::continueButtonClicked()
{
    // Without a stored account nothing can match.
    if (!m_password.isEmpty() && m_password == ui->passwordLineEdit->text()) {
        // Set before accept() so that it is in place when exec() returns. The comparison is exact:
        // "Abc" does not match "abc".
        isValidated = true;
        accept();
        // The string is empty on both paths; the outcome is in isValidated.
        return QString();
    }
    // The text is looked up at the moment of the click, and warningMarkup escapes it before it
    // reaches the rich-text label.
    ui->warningLabel->setText(vornaccount::warningMarkup(vornaccount::translated(
        vornaccount::validatepassword::kContext, vornaccount::validatepassword::kPasswordsDoNotMatch)));
    ui->warningLabel->show();
    return QString();
}

void ValidatePassword::forgotPasswordClicked()
{
    // Runs on top of this dialog, which stays open; the result is not used.
    ForgotPassword dialog(m_vornManager, this);
    dialog.exec();
}
