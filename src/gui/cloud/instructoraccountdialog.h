#pragma once

#include "gui/cloud/instructoraccount.h"

#include <QDialog>
#include <QString>

class Controller;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

// What the account dialogs (create, edit) share of their forms: the look and
// checks of the institution, discipline, name, e-mail and password fields,
// the password-rule icons, the warnings under the fields, and the storing
// of the signed-in account. Each dialog has a designer form of its own and
// hands its fields over once the form is set up. GUI thread only.
class InstructorAccountDialog : public QDialog, public InstructorAccount
{
    Q_OBJECT
public:
    ~InstructorAccountDialog() override;

public slots:
    void firstNameTextChanged(QString text);
    void lastNameTextChanged(QString text);
    void emailTextChanged(QString text);
    void passwordTextChanged(QString text);
    void confirmPasswordTextChanged(QString text);

protected:
    struct Fields
    {
        QLabel *headingLabel;
        QLabel *institutionLabel;
        QLineEdit *institutionLineEdit;
        QLabel *canNotFindInstLabel;
        QComboBox *disciplineComboBox;
        QLineEdit *firstNameLineEdit;
        QLineEdit *lastNameLineEdit;
        QLineEdit *emailLineEdit;
        QLabel *emailWarningLabel;
        QLineEdit *passwordLineEdit;
        QLabel *passwordWarningLabel;
        QToolButton *characterToolButton;
        QToolButton *upperToolButton;
        QToolButton *lowerToolButton;
        QToolButton *specialToolButton;
        QLineEdit *confirmPasswordLineEdit;
        QLabel *confirmPasswordWarningLabel;
        QLabel *warningLabel;
        // Only the edit form asks for the current password.
        QLineEdit *oldPasswordLineEdit;
        QLabel *oldPasswordWarningLabel;
    };
    template <class Form>
    static Fields fieldsOf(Form *ui)
    {
        return {ui->headingLabel,
                ui->institutionLabel,
                ui->institutionLineEdit,
                ui->canNotFindInstLabel,
                ui->disciplineComboBox,
                ui->firstNameLineEdit,
                ui->lastNameLineEdit,
                ui->emailLineEdit,
                ui->emailWarningLabel,
                ui->passwordLineEdit,
                ui->passwordWarningLabel,
                ui->characterToolButton,
                ui->upperToolButton,
                ui->lowerToolButton,
                ui->specialToolButton,
                ui->confirmPasswordLineEdit,
                ui->confirmPasswordWarningLabel,
                ui->warningLabel,
                nullptr,
                nullptr};
    }

    InstructorAccountDialog(TallomirVornManager *manager, Controller *controller, QWidget *parent);
    // After the form's setupUi: the shared look, the service's disciplines
    // (none but the placeholder without a controller), the rule icons, the
    // validators and the hidden warnings.
    void setUpFields(const Fields &fields);
    // The name, e-mail and password fields to their slots.
    void connectFields();
    // Puts what the service finds for text into the institution field's
    // completer; false when it found nothing.
    bool offerInstitutions(const QString &text);
    // True when the password holds every rule.
    bool updatePasswordRuleIcons(const QString &password);
    bool isEmailInvalid();
    // Takes away the marks and warnings of the last attempt.
    void clearWarnings();
    // Marks the field and shows its warning picture (when given) and message.
    void refuse(QLineEdit *field, QLabel *label, const QString &message);
    void showWarning(const QString &message);
    // The signed-in account into the manager's store, so the rest of the
    // program sees it at once.
    void storeSignedInAccount(const QString &reply, const QString &password);
    // Enables the form's button when the form is complete.
    virtual void updateButton() = 0;

    Controller *m_controller; // not owned

private:
    Fields m_fields{};
};
