#pragma once

#include <QDialog>
#include <QString>

class QPushButton;
class TallomirVornManager;
class Ui_ValidatePassword;

// Asks for the cloud account's password again before a course's cloud
// details are edited, and compares it on the spot with the stored one
// (nothing goes to the service). The opener reads isValidated after exec().
// GUI thread.
class ValidatePassword : public QDialog
{
    Q_OBJECT
public:
    ValidatePassword(TallomirVornManager *manager, QWidget *parent);
    ~ValidatePassword() override;

    bool isPasswordEntered() const;

    Ui_ValidatePassword *form() const { return ui; }
    QPushButton *continueButton() const { return m_continueButton; }

    bool isValidated = false;

public slots:
    void passwordTextChanged(const QString &text);
    QString continueButtonClicked();
    void forgotPasswordClicked();

private:
    Ui_ValidatePassword *ui;
    TallomirVornManager *m_vornManager; // not owned
    QString m_email;
    QString m_password;
    QPushButton *m_continueButton = nullptr;
};
