#pragma once

#include "driver/votesourcetypes.h"

#include <QDialog>
#include <QString>

class Controller;
class QPushButton;
class QRegExpValidator;
class TallomirVornManager;
class Ui_ForgotPassword;

// Asks the cloud service to send a password-reset e-mail to an address.
// Any answer of the service, error or not, ends in the same confirmation
// (it does not tell which addresses have accounts); a request that got no
// answer shows the connection error and keeps the dialog open. GUI thread.
class ForgotPassword : public QDialog
{
    Q_OBJECT
public:
    ForgotPassword(TallomirVornManager *manager, QWidget *parent);
    ~ForgotPassword() override;

    bool isEmailEntered() const;
    // The validator does not accept the whole text.
    bool isEmailInvalid() const;
    // Sends {"email": email}; the service's reply text.
    QString sendResetRequest(QString &email, ErrResp &errResp);

    Ui_ForgotPassword *form() const { return ui; }
    QPushButton *sendButton() const { return m_sendButton; }

    // The request got no answer: a time-out, or a connection, host, proxy
    // or TLS failure of the network stack.
    static bool isUnanswered(const ErrResp &err);

public slots:
    void emailTextChanged(const QString &text);
    QString sendButtonClicked();

private:
    Ui_ForgotPassword *ui;
    TallomirVornManager *m_vornManager; // not owned
    Controller *m_controller;           // not owned
    QPushButton *m_sendButton = nullptr;
    QString m_email;
    QRegExpValidator *m_validator = nullptr;
};
