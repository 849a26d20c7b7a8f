#pragma once

#include "gui/cloud/instructoraccountdialog.h"

#include <QString>
#include <QUuid>

class QPushButton;
class TallomirSettings;
class Ui_EditInstructorAccount;

// Edits the signed-in cloud account: profile read at opening; Save checks
// the form, changes the password (when a new one is typed), updates the
// profile, signs in again and stores the account. The opener reads m_saved
// after exec(). GUI thread; every request blocks.
class EditInstructorAccount : public InstructorAccountDialog
{
    Q_OBJECT
public:
    struct helperFormData
    {
        QString institutionName;
        QUuid institutionId;
        QString discipline;
        QString firstName;
        QString lastName;
        QString email;
        QString oldPassword;
        QString password;
        QString confirmPassword;
    };

    EditInstructorAccount(TallomirSettings *settings, TallomirVornManager *vornManager, QWidget *parent);
    ~EditInstructorAccount() override;

    QString helperGetInstructorAccountDetails(helperFormData &data, ErrResp &err);
    QString helperSaveInstructorAccountDetails(const helperFormData &data, ErrResp &err);
    bool parseResponse(QString reply, const ErrResp &err);

    Ui_EditInstructorAccount *form() const { return m_ui; }
    QPushButton *saveButton() const { return m_saveButton; }

    bool m_saved = false;

public slots:
    void institutionTextChanged(QString src);
    void disciplineChanged(QString discipline);
    void forgotPasswordClicked();
    void oldPasswordTextChanged(QString text);
    QString saveButtonClicked();

protected:
    void updateButton() override;

private:
    bool isFormComplete();
    void loadCurrentCredentials();
    bool isCurrentPasswordWrong();
    bool isPasswordTooShort();
    bool isPasswordMismatch();

    Ui_EditInstructorAccount *m_ui;
    TallomirSettings *m_settings; // not owned, not consulted
    QString m_email;
    QString m_password;
    QString m_firstName;
    QString m_middleName;
    QString m_lastName;
    QString m_profileInstitutionName;
    QUuid m_profileInstitutionId;
    QString m_profileDiscipline;
    bool m_useProfileInstitution = true;
    QPushButton *m_saveButton = nullptr;
    QString m_message;
    QString m_currentEmail;
    QString m_currentPassword;
    bool m_busy = false;
    helperFormData m_formdata;
};
