#pragma once

#include "settings/lmsconfig.h"

#include <QDialog>
#include <QString>

class LMSIntegrator;
class Ui_LMSLogin;

// Sign-in to an LMS plug-in (Blackboard, Moodle, Sakai): user name and
// password, or a single sign-on security key. Log In hands the entries to
// the connector and asks it to verify them; a refusal is shown and the
// dialog stays open. The connector is not owned.
class LMSLogin : public QDialog
{
    Q_OBJECT
public:
    LMSLogin(LMSIntegrator *connector, const AdminWizardConfig &entry, unsigned int entryIndex, LMSConfig *config,
             QWidget *parent = nullptr);
    ~LMSLogin() override;

    Ui_LMSLogin *form() const { return ui; }
    // The LMS type of the entry, trimmed and upper-case.
    QString lmsType() const;

    static QString noPasswordText();

public slots:
    void loginButtonClicked();
    void cancelButtonClicked();
    void on_link_Clicked(QString link);

private:
    bool isSingleSignOn() const;

    Ui_LMSLogin *ui;
    LMSIntegrator *m_connector;
    AdminWizardConfig m_entry;
    unsigned int m_entryIndex;
    LMSConfig *m_config;
};
