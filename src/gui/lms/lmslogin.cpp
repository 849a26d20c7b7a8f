/*
 * Collects the sign-in entries for one LMS, has the connector check them and then saves or erases
 * them in the configuration. Whether the entry has an ssoKey decides the path: which secret is
 * asked for, handed to the connector and stored. loginButtonClicked() copies the values into the
 * connector, waits for verifyCredentials() inside an LmsWaitScope and accepts the dialog only when
 * the refusal is empty. An abort during the wait ends the try without a message or a change to the
 * configuration.
 */
#include "gui/lms/lmslogin.h"

#include "gui/lms/lmshelpdialogs.h"
#include "gui/lms/lmsloginforms.h"
#include "gui/lms/lmswaitscope.h"
#include "services/lms/lmsintegrator.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

LMSLogin::LMSLogin(LMSIntegrator *connector, const AdminWizardConfig &entry, unsigned int entryIndex, LMSConfig *config,
                   QWidget *parent)
    : QDialog(parent),
      ui(new Ui_LMSLogin),
      m_connector(connector),
      m_entry(entry),
      m_entryIndex(entryIndex),
      m_config(config)
{
    ui->setupUi(this);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(tr("Learning Management System"));
    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Log In"));
    connect(ui->buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &LMSLogin::loginButtonClicked);
    connect(ui->buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            &LMSLogin::cancelButtonClicked);
    connect(ui->whatIsThisLabel, &QLabel::linkActivated, this, &LMSLogin::on_link_Clicked);

    const QString type = m_entry.Type;
    if (type == QLatin1String("BB") || type == QLatin1String("MOODLE") || type == QLatin1String("SAKAI")) {
        ui->txtUsername->setText(m_entry.UserName);
        if (isSingleSignOn()) {
            ui->txtSSOkey->setText(m_entry.instSSOKey);
            ui->lblSsoKeyMessage->show();
            ui->txtSSOkey->show();
            ui->whatIsThisLabel->show();
            ui->txtPassword->setEnabled(false);
            // A placeholder shows only in an empty field, so no password is filled in on this
            // path.
            ui->txtPassword->setPlaceholderText(noPasswordText());
        } else {
            ui->txtPassword->setText(m_entry.Pwd);
            ui->lblSsoKeyMessage->hide();
            ui->txtSSOkey->hide();
            ui->whatIsThisLabel->hide();
        }
    }
    ui->chkSaveCredentials->setChecked(m_config && m_config->getAutoLogin());
    // Unticked as well as hidden, because loginButtonClicked() reads the box even when it cannot
    // be seen. Without this option a successful sign-in takes the branch that clears the stored
    // secrets.
    if (!m_config || !m_config->getShowSavePasswordOption()) {
        ui->chkSaveCredentials->setChecked(false);
        ui->chkSaveCredentials->hide();
    }
}

LMSLogin::~LMSLogin()
{
    delete ui;
}

QString LMSLogin::noPasswordText()
{
    return tr("No Password, Single Sign On Enabled.");
}

QString LMSLogin::lmsType() const
{
    return m_entry.Type.trimmed().toUpper();
}

// The entry's ssoKey switches the mode, while instSSOKey only fills the key field. A key made of
// blanks counts as none.
bool LMSLogin::isSingleSignOn() const
{
    return !m_entry.ssoKey.trimmed().isEmpty();
}

void LMSLogin::loginButtonClicked()
{
    if (!m_connector) {
        reject();
        return;
    }
    const bool sso = isSingleSignOn();
    const QString userName = ui->txtUsername->text().trimmed();
    // The secret of the mode not in use becomes an empty string, so a value from an earlier try
    // does not stay in the connector. The password is passed as typed, since blanks may belong to
    // it; user name and key are trimmed.
    const QString password = sso ? QString() : ui->txtPassword->text();
    const QString securityKey = sso ? ui->txtSSOkey->text().trimmed() : QString();
    m_connector->m_lmsUrl = m_entry.URL;
    m_connector->m_userName = userName;
    m_connector->m_password = password;
    m_connector->m_ssoKey = m_entry.ssoKey;
    m_connector->m_accessToken = m_entry.ssoKey;
    m_connector->m_securityKey = securityKey;

    // A new try, whatever ended the last one.
    m_connector->setAbortRequested(false);
    QString refusal;
    {
        // The inner block ends the wait scope before a message box opens or the dialog closes.
        const LmsWaitScope scope(this, m_connector);
        refusal = m_connector->verifyCredentials();
    }
    // Cancelled meanwhile: the dialog is gone, nothing more is said.
    if (!m_connector || m_connector->isAbortRequested())
        return;
    if (!refusal.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), refusal);
        return;
    }
    if (m_config) {
        // Ticked, only the secret of the mode in use is written. Unticked, both secrets at this
        // index are erased, while a user name stored earlier stays.
        if (ui->chkSaveCredentials->isChecked()) {
            m_config->setUserName(userName, m_entryIndex);
            if (sso)
                m_config->setInstSSOKey(securityKey, m_entryIndex);
            else
                m_config->setPwd(password, m_entryIndex);
            // The constructor reads this flag to preset the box the next time.
            m_config->setAutoLogin(true);
        } else {
            m_config->setPwd(QString(), m_entryIndex);
            m_config->setInstSSOKey(QString(), m_entryIndex);
            m_config->setAutoLogin(false);
        }
    }
    accept();
}

void LMSLogin::cancelButtonClicked()
{
    reject();
}

// The link itself does not matter; the LMS type picks the help, and a type outside these three
// opens nothing.
void LMSLogin::on_link_Clicked(QString link)
{
    Q_UNUSED(link)
    const QString type = lmsType();
    if (type == QLatin1String("BB")) {
        LmsLoginBB_WhatIsThis help(this);
        help.exec();
    } else if (type == QLatin1String("MOODLE")) {
        LmsLoginMoodle_WhatIsThis help(this);
        help.exec();
    } else if (type == QLatin1String("SAKAI")) {
        LmsLoginCanvas_WhatIsThis help(this);
        help.exec();
    }
}
