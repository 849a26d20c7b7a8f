#pragma once

#include "gui/cloud/instructoraccount.h"

#include <QDialog>
#include <QString>
#include <QUuid>

class Controller;
class QPushButton;
class QRegExpValidator;
class TallomirSettings;
class Ui_EditInstructorAccount;

// Edits the signed-in cloud account: profile read at opening; Save checks
// the form, changes the password (when a new one is typed), updates the
// profile, signs in again and stores the account. The opener reads m_saved
// after exec(). GUI thread; every request blocks.
class EditInstructorAccount : public QDialog, public InstructorAccount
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
    void firstNameTextChanged(QString text);
    void lastNameTextChanged(QString text);
    void emailTextChanged(QString text);
    void oldPasswordTextChanged(QString text);
    void passwordTextChanged(QString text);
    void confirmPasswordTextChanged(QString text);
    QString saveButtonClicked();

private:
    void changeMode(QString searchKey);
    bool isFormComplete();
    bool updatePasswordRuleIcons(QString password);
    void loadCurrentCredentials();
    bool isEmailInvalid();
    bool isCurrentPasswordWrong();
    bool isPasswordTooShort();
    bool isPasswordMismatch();
    void updateSaveButton();

    Ui_EditInstructorAccount *m_ui;
    TallomirSettings *m_settings; // not owned, not consulted
    Controller *m_controller;     // not owned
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
