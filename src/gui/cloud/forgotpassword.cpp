#include "gui/cloud/forgotpassword.h"

#include "control/controller.h"
#include "core/tmq7logging.h"
#include "gui/cloud/tallomirvornmanager.h"
#include "gui/cloud/vornaccounttexts.h"
#include "gui/widgets/fixedsize.h"
#include "services/cloud/asynchhttprequest.h"

#include "ui_forgotpassword.h"

#include <QApplication>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>
#include <QRegExpValidator>

ForgotPassword::ForgotPassword(TallomirVornManager *manager, QWidget *parent)
    : QDialog(parent),
      ui(new Ui_ForgotPassword),
      m_vornManager(manager),
      m_controller(manager ? manager->getController() : nullptr)
{
    vornaccount::initResources();
    ui->setupUi(this);
    setWindowModality(Qt::WindowModal);
    ui->headingLabel->hide();
    tallomir::fixSizeForTexts(this, QSize(size().width() - 40, size().height() - 60));
    setWindowTitle(tr("Forgot Password"));

    m_sendButton = ui->buttonBox->button(QDialogButtonBox::Ok);
    m_sendButton->setText(tr("Send"));
    m_sendButton->setEnabled(false);

    ui->emailWarningLabel->hide();
    ui->warningLabel->setStyleSheet(QStringLiteral("color: red"));
    ui->warningLabel->hide();

    m_validator = new QRegExpValidator(QRegExp(QStringLiteral("[\\w-_\\.]+@[\\w-_]+\\.[\\w-_\\.]+")), this);
    ui->emailLineEdit->setValidator(m_validator);

    connect(ui->emailLineEdit, &QLineEdit::textChanged, this, &ForgotPassword::emailTextChanged);
    connect(m_sendButton, &QAbstractButton::clicked, this, &ForgotPassword::sendButtonClicked);
}

ForgotPassword::~ForgotPassword()
{
    delete ui;
}

bool ForgotPassword::isEmailEntered() const
{
    return !ui->emailLineEdit->text().isEmpty();
}

bool ForgotPassword::isEmailInvalid() const
{
    QString text = ui->emailLineEdit->text();
    int position = 0;
    return m_validator->validate(text, position) != QValidator::Acceptable;
}

QString ForgotPassword::sendResetRequest(QString &email, ErrResp &errResp)
{
    QJsonObject request{{QStringLiteral("email"), email}};
    return m_controller ? m_controller->passwordReset(request, errResp) : QString();
}

bool ForgotPassword::isUnanswered(const ErrResp &err)
{
    if (!err.error)
        return false;
    // Qt's connection-level (1-99) and proxy (101-199) network errors; the
    // codes from 200 up come with an answer of the server.
    return err.errorCode == AsynchHttpRequest::kTimeoutCode || (err.errorCode > 0 && err.errorCode < 200);
}

void ForgotPassword::emailTextChanged(const QString &)
{
    m_sendButton->setEnabled(isEmailEntered());
}

QString ForgotPassword::sendButtonClicked()
{
    ui->emailLineEdit->setStyleSheet(QString());
    ui->emailWarningLabel->hide();
    ui->warningLabel->clear();
    ui->warningLabel->hide();

    if (isEmailInvalid()) {
        ui->emailLineEdit->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid red; }"));
        ui->emailLineEdit->setFocus(Qt::OtherFocusReason);
        ui->emailWarningLabel->setText(vornaccount::warningIcon() + QLatin1Char(' '));
        ui->emailWarningLabel->show();
        ui->warningLabel->setText(vornaccount::warningMarkup(tr("Please enter a valid email address.")));
        ui->warningLabel->show();
        return QString();
    }

    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    m_sendButton->setEnabled(false);
    m_email = ui->emailLineEdit->text();
    ErrResp errResp;
    const QString reply = sendResetRequest(m_email, errResp);
    TMQ7_DEBUG() << "resp = " << reply;
    if (errResp.error) {
        TMQ7_DEBUG() << "** errResp.errCode = " << errResp.errorCode;
        TMQ7_DEBUG() << "** errResp.errStr = " << errResp.errorText;
    }
    QApplication::restoreOverrideCursor();
    m_sendButton->setEnabled(true);

    if (!m_controller || isUnanswered(errResp)) {
        // Nothing reached the service: saying an e-mail was sent would be false.
        ui->warningLabel->setText(
            vornaccount::warningMarkup(QCoreApplication::translate("Controller", Controller::kCannotConnectText)));
        ui->warningLabel->show();
        return QString();
    }

    QMessageBox box(this);
    box.setWindowTitle(tr("Forgot Password"));
    box.setIcon(QMessageBox::Information);
    box.setWindowFlags(Qt::Sheet);
    box.setText(tr("An email has been sent with instructions\non how to reset your password. If you\ndon't receive an "
                   "email shortly, please\n check your Spam or Junk mail folders."));
    box.exec();
    accept();
    return QString();
}
