#pragma once

#include "gui/cloud/institutionid.h"
#include "gui/settingswindow/settingswidgetpeers.h"

#include <QWidget>

class InstructorRegistration;
class QRegExpValidator;
class Ui_InstructorRegistrationPage;

// The "Registration" tab of the course settings: anonymous diagnostics or a
// registration with names, e-mail and institution, sent through the
// registration record when the window is saved.
class InstructorRegistrationPage : public QWidget, public InstitutionId, public IRegistrationTab
{
    Q_OBJECT
public:
    InstructorRegistrationPage(TallomirVornManager *vornManager, Controller *controller, TallomirSettings *settings,
                               TallomirVariables *variables, InstructorRegistration *instructorRegistration,
                               MainWindow *mainWindow, QWidget *parent);
    ~InstructorRegistrationPage() override;

    QWidget *tabPage() override { return this; }
    void loadSettings() override;
    // False when the page shows a warning; sent tells whether a request went out.
    bool saveSettings(bool &sent) override;

public slots:
    void anonymousRadioButtonClicked(bool checked);
    void registrationRadioButtonClicked(bool checked);
    void handleInstitutionTextChanged(QString src);

protected:
    void changeEvent(QEvent *event) override;

private:
    // The link's markup is made in code; the form's text is plain.
    void retranslateLink();
    bool validateAndSend(QUuid &institutionId, bool &sent);
    bool sendAnonymousInfo(bool &sent);
    bool isEmailInvalid();
    bool isRegistered() const;
    void clearWarning();
    void showWarning(QWidget *field, const QString &text);
    void setFieldsEnabled(bool enabled);

    Ui_InstructorRegistrationPage *ui;
    InstructorRegistration *m_instructorRegistration;
};
