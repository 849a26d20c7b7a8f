/*
 * Runs the sign-in dialog and records how it ended. Edits in either text field go through
 * textChanged, which decides whether Sign In can be clicked; a click passes validateFields, then
 * Controller::login, and the reply is checked for an error before it is read as JSON. A reply that
 * names a user is turned into a record for the manager's configuration store, and the dialog
 * closes as SignedIn. Creating an account closes it with a different result code, while the
 * forgotten-password link opens a second dialog on top and leaves this one open.
 */
#include "gui/cloud/loginvornpollingaccount.h"

#include "control/controller.h"
#include "core/tmq7logging.h"
#include "gui/cloud/forgotpassword.h"
#include "gui/cloud/tallomirvornmanager.h"
#include "gui/cloud/vornaccounttexts.h"
#include "gui/widgets/fixedsize.h"
#include "services/cloud/vornconfigmanager.h"

#include "ui_loginvornpollingaccount.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInterface>
#include <QPushButton>
#include <QRegExpValidator>

LoginVornPollingAccount::LoginVornPollingAccount(Controller *controller, TallomirSettings *settings,
                                                 TallomirVornManager *manager, QWidget *parent)
    : QDialog(parent),
      ui(new Ui_LoginVornPollingAccount),
      m_controller(controller),
      m_settings(settings),
      m_vornManager(manager)
{
    // The warning icon in showError is loaded by resource path, so the images have to be
    // registered before an error can be shown.
    vornaccount::initResources();
    ui->setupUi(this);
    setWindowModality(Qt::WindowModal);
    // The label itself stays hidden; its text is taken further down as the window title.
    ui->lblMessage->hide();
    // The size asked for is the form's own less 60 by 40 pixels: a 460 by 340 form gives 400 by
    // 300.
    tallomir::fixSizeForTexts(this, QSize(size().width() - 60, size().height() - 40));

    // The standard Apply button plays the part of Create Account. The form must contain Apply, Ok
    // and Cancel, since button() returns null for a missing one and the results are used
    // unchecked.
    ui->buttonBox->button(QDialogButtonBox::Apply)->setText(tr("Create Account"));
    m_signInButton = ui->buttonBox->button(QDialogButtonBox::Ok);
    m_signInButton->setText(tr("Sign In"));

    ui->lblForgotPassword->setTextFormat(Qt::RichText);
    // The target is only a marker that makes the text a link; the slot ignores it.
    ui->lblForgotPassword->setText(QStringLiteral("<a href=\"#forgot\">%1</a>").arg(tr("Forgot Password?")));
    // With external links off, QLabel emits linkActivated instead of handing the target to the
    // desktop.
    ui->lblForgotPassword->setOpenExternalLinks(false);

    setWindowTitle(ui->lblMessage->text());
    // The validator refuses input that can no longer become an address. An unfinished one such as
    // "ann@uni" may stay in the field, and Sign In depends on non-blank text, not on a full match.
    ui->txtEmail->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[\\w-_\\.]+@[\\w-_]+\\.[\\w-_\\.]+")), ui->txtEmail));

    connect(ui->buttonBox->button(QDialogButtonBox::Apply), &QAbstractButton::clicked, this,
            &LoginVornPollingAccount::createAccountClicked);
    connect(ui->buttonBox->button(QDialogButtonBox::Cancel), &QAbstractButton::clicked, this,
            &LoginVornPollingAccount::cancelClicked);
    connect(m_signInButton, &QAbstractButton::clicked, this, &LoginVornPollingAccount::loginClicked);
    connect(ui->lblForgotPassword, &QLabel::linkActivated, this, &LoginVornPollingAccount::forgotPasswordClicked);
    connect(ui->txtEmail, &QLineEdit::textChanged, this, &LoginVornPollingAccount::textChanged);
    connect(ui->txtPassword, &QLineEdit::textChanged, this, &LoginVornPollingAccount::textChanged);

    // The sheet style is the macOS form of a window-modal dialog; added to
    // a dialog's flags it would make a drawer elsewhere, so it is left out.
    ui->lblError->hide();
    // No textChanged signal has arrived yet, so the button's first state is set by hand; the
    // argument is ignored.
    textChanged(QString());
}

LoginVornPollingAccount::~LoginVornPollingAccount()
{
    // Frees only the struct of pointers; the widgets are children of the dialog and go with it.
    delete ui;
}

void LoginVornPollingAccount::createAccountClicked()
{
    // Set before accept(), which ends exec(). SignedIn closes with the same Accepted code, so only
    // this value tells the two apart.
    m_loginResult = CreateAccount;
    accept();
}

void LoginVornPollingAccount::cancelClicked()
{
    // Also the initial value, so a dialog closed from its window frame reads as cancelled too.
    m_loginResult = Cancelled;
}

void LoginVornPollingAccount::forgotPasswordClicked(const QString &)
{
    ForgotPassword dialog(m_vornManager, this);
    dialog.exec();
}

void LoginVornPollingAccount::textChanged(const QString &)
{
    // The same blank test as validateFields: a password of spaces alone keeps the button disabled.
    m_signInButton->setEnabled(!ui->txtEmail->text().trimmed().isEmpty() &&
                               !ui->txtPassword->text().trimmed().isEmpty());
}

// Looks at local interfaces only and sends nothing: one that is up, is not loopback and has an
// address is enough, even if it leads to no wider network.
bool LoginVornPollingAccount::isConnectedToNetwork()
{
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        const QNetworkInterface::InterfaceFlags flags = interface.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) && !flags.testFlag(QNetworkInterface::IsLoopBack) &&
            !interface.addressEntries().isEmpty())
            return true;
    }
    return false;
}

void LoginVornPollingAccount::showError(const QString &message)
{
    ui->lblError->setTextFormat(Qt::RichText);
    ui->lblError->show();
    // A text with no entry in this class's translation context comes back from tr() unchanged, so
    // service texts and already translated ones pass through.
    const QString text = tr(message.toUtf8().constData());
    // The service's texts are shown as text, never as markup.
    ui->lblError->setText(vornaccount::warningIcon() + QStringLiteral("<span style=\"color:#ff0000;\">   ") +
                          text.trimmed().toHtmlEscaped() + QStringLiteral("</span>"));
}

// Stops at the first blank field, email before password, and moves the focus there; success clears
// an earlier error.
bool LoginVornPollingAccount::validateFields()
{
    if (ui->txtEmail->text().trimmed().isEmpty()) {
        showError(tr("Email id field cannot be blank."));
        ui->txtEmail->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (ui->txtPassword->text().trimmed().isEmpty()) {
        showError(tr("Password field cannot be blank."));
        ui->txtPassword->setFocus(Qt::OtherFocusReason);
        return false;
    }
    ui->lblError->hide();
    return true;
}

void LoginVornPollingAccount::loginClicked()
{
    if (!validateFields())
        return;
    if (!m_controller) {
        showError(QCoreApplication::translate("Controller", Controller::kCannotConnectText));
        return;
    }
    // Keeps a second click from starting another login, should events be processed during the
    // call.
    m_signInButton->setEnabled(false);
    ErrResp errResp;
    const QString password = ui->txtPassword->text();
    // The email is trimmed but the password is sent as typed, since spaces at its ends may belong
    // to it.
    const QString reply = m_controller->login(ui->txtEmail->text().trimmed(), password, errResp);
    m_signInButton->setEnabled(true);

    // False means the reply was an error. The controller's description is shown if it has one,
    // otherwise the general connection text.
    if (!m_controller->parseErrorResponse(reply, errResp)) {
        if (m_controller->lastErrorDescription.isEmpty()) {
            showError(QCoreApplication::translate("Controller", Controller::kCannotConnectText));
        } else {
            TMQ7_DEBUG() << "LoginVornPollingAccount::loginClicked" << errResp.errorText
                         << m_controller->lastErrorDescription;
            showError(m_controller->lastErrorDescription.trimmed());
        }
        return;
    }

    m_signInButton->setEnabled(false);
    // Text that is not a JSON object yields an empty object and so ends as "account not found".
    // Only the presence of the userid key is tested, not its value.
    const QJsonObject account = QJsonDocument::fromJson(reply.toUtf8()).object();
    if (account.isEmpty() || !account.keys().contains(QStringLiteral("userid"))) {
        showError(QCoreApplication::translate("Controller", Controller::kAccountNotFoundText));
    } else {
        if (m_vornManager) {
            VornConfigManager *store = m_vornManager->configManager();
            const QMap<QString, QString> record = store->getConvertInfoToMAP(reply.trimmed(), password);
            // An empty record is not stored, so it cannot replace the account already held.
            if (!record.isEmpty())
                store->storeUserInfo(record);
        }
        m_loginResult = SignedIn;
        accept();
        close();
    }
    // Both branches come here, so the button works again after an account was not found.
    m_signInButton->setEnabled(true);
}
