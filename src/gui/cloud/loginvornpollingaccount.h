#pragma once

#include <QDialog>
#include <QString>

class Controller;
class QPushButton;
class TallomirSettings;
class TallomirVornManager;
class Ui_LoginVornPollingAccount;

// Signs the instructor in to the cloud account and stores the account the
// service returns (secrets in the protected store). The opener reads
// getLoginResult() after exec(). GUI thread.
class LoginVornPollingAccount : public QDialog
{
    Q_OBJECT
public:
    enum Result { CreateAccount = 0, Cancelled = 1, SignedIn = 2 };

    LoginVornPollingAccount(Controller *controller, TallomirSettings *settings, TallomirVornManager *manager,
                            QWidget *parent);
    ~LoginVornPollingAccount() override;

    int getLoginResult() const { return m_loginResult; }
    bool validateFields();
    void showError(const QString &message);

    Ui_LoginVornPollingAccount *form() const { return ui; }
    QPushButton *signInButton() const { return m_signInButton; }

public slots:
    void createAccountClicked();
    void cancelClicked();
    void loginClicked();
    void forgotPasswordClicked(const QString &link);
    void textChanged(const QString &pVarNewText);
    bool isConnectedToNetwork();

private:
    Ui_LoginVornPollingAccount *ui;
    Controller *m_controller;           // not owned
    TallomirSettings *m_settings;       // not owned, not consulted
    TallomirVornManager *m_vornManager; // not owned
    QPushButton *m_signInButton = nullptr;
    int m_loginResult = Cancelled;
};
