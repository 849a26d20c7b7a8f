#include "gui/lms/lmslogind2l.h"

#include "gui/lms/lmsloginforms.h"
#include "gui/lms/lmswaitscope.h"
#include "gui/widgets/fixedsize.h"
#include "services/lms/d2lintegrator.h"
#include "services/lms/lmsconnector.h"
#include "services/lms/lmsintegrator.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

LmsLoginD2L::LmsLoginD2L(LMSIntegrator *connector, const AdminWizardConfig &entry, unsigned int entryIndex,
                         LMSConfig *config, QWidget *parent)
    : QDialog(parent),
      ui(new Ui_LmsLoginD2L),
      m_connector(connector),
      m_entry(entry),
      m_entryIndex(entryIndex),
      m_config(config)
{
    ui->setupUi(this);
    tallomir::fixSizeForTexts(this, QSize(543, 396));
    setWindowModality(Qt::WindowModal);
    setWindowTitle(tr("Learning Management System"));
    QPushButton *login = ui->buttonBox->button(QDialogButtonBox::Ok);
    login->setText(tr("Log In"));
    connect(login, &QPushButton::clicked, this, &LmsLoginD2L::loginButtonClicked);
    connect(ui->buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            &LmsLoginD2L::cancelButtonClicked);
    ui->chkSaveCredentials->setChecked(m_config && m_config->getAutoLogin());
    if (!m_config || !m_config->getShowSavePasswordOption()) {
        ui->chkSaveCredentials->setChecked(false);
        ui->chkSaveCredentials->hide();
        ui->lblMessage->setTextFormat(Qt::PlainText);
        ui->lblMessage->setText(tr(
            "Open your default browser and log into D2L using your D2L credentials before clicking \"Login\" below."));
    }
}

LmsLoginD2L::~LmsLoginD2L()
{
    delete ui;
}

void LmsLoginD2L::loginButtonClicked()
{
    if (!m_connector || m_waiting) {
        if (!m_connector)
            reject();
        return;
    }
    const bool save = ui->chkSaveCredentials->isChecked();
    // The connector keeps the ids it receives in the store only with AutoLogin on.
    if (m_config)
        m_config->setAutoLogin(save);
    tallomir::lms::fillFromEntry(m_connector, m_entry);
    m_cancelled = false;
    m_waiting = true;
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    QPointer<LmsLoginD2L> alive(this);
    m_connector->setAbortRequested(false);
    QString refusal;
    {
        const LmsWaitScope scope(this, m_connector);
        // Escape and the close end the browser's wait as Cancel does.
        const QMetaObject::Connection closing = connect(this, &QDialog::rejected, this, [this] {
            if (auto *d2l = qobject_cast<D2LIntegrator *>(m_connector))
                d2l->cancelSignIn();
        });
        refusal = m_connector->verifyCredentials();
        disconnect(closing);
    }
    if (!alive)
        return;
    m_waiting = false;
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(true);
    if (m_cancelled || !m_connector || m_connector->isAbortRequested()) {
        reject();
        return;
    }
    if (!refusal.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), refusal);
        return;
    }
    if (m_config) {
        if (save) {
            m_config->setD2LUserid(m_connector->m_d2lUserId, m_entryIndex);
            m_config->setD2LUserkey(m_connector->m_d2lUserKey, m_entryIndex);
        } else {
            m_config->setD2LUserid(QString(), m_entryIndex);
            m_config->setD2LUserkey(QString(), m_entryIndex);
        }
    }
    accept();
}

void LmsLoginD2L::cancelButtonClicked()
{
    if (m_waiting) {
        m_cancelled = true;
        if (auto *d2l = qobject_cast<D2LIntegrator *>(m_connector))
            d2l->cancelSignIn();
        if (m_connector)
            m_connector->setAbortRequested(true);
        return;
    }
    reject();
}
