#pragma once

#include "gui/cloud/instructoraccountdialog.h"

#include <QString>

class QPushButton;
class Ui_CreateInstructorAccount;

// Creates a cloud account, signs in with it and stores the signed-in
// account (secrets in the protected store). The opener reads
// m_accountCreated after exec(). GUI thread; every request blocks.
class CreateInstructorAccount : public InstructorAccountDialog
{
    Q_OBJECT
public:
    CreateInstructorAccount(TallomirVornManager *manager, Controller *controller, QWidget *parent);
    ~CreateInstructorAccount() override;

    // True when the request succeeded; keeps the error's "desc" in m_errDesc.
    bool parseResponse(const QString &reply, const ErrResp &err);

    Ui_CreateInstructorAccount *form() const { return m_ui; }
    QPushButton *createButton() const { return m_createButton; }

    bool m_accountCreated = false;

public slots:
    void institutionTextChanged(QString src);
    void agreeToPolicyTermsCheckBox(bool bIsChecked);
    // The last reply received; empty when a local check stopped it.
    QString createButtonClicked();

protected:
    void updateButton() override;

private:
    bool isFormComplete();
    bool isPasswordTooShort();
    bool isPasswordMismatch();
    void storeAccount(const QString &reply, const QString &password);

    Ui_CreateInstructorAccount *m_ui;
    QPushButton *m_createButton = nullptr;
    QString m_errDesc;
};
