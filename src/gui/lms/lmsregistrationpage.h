#pragma once

#include "gui/cloud/institutionid.h"
#include "gui/settingswindow/settingswidgetpeers.h"

#include <QString>
#include <QWidget>

class InstructorRegistration;
class QLineEdit;
class Ui_LMSRegistrationPage;

// The "Gradebook" tab of the course settings: the course's roster source
// (LMS type), the institution, the LMS entry of the administrator wizard and
// the LMS course to sync with, the local registration server, the upload
// treatment of zero and absent scores and where unregistered remotes show.
class LMSRegistrationPage : public QWidget, public InstitutionId, public IGradebookTab
{
    Q_OBJECT
public:
    LMSRegistrationPage(TallomirVornManager *vornManager, Controller *controller, TallomirSettings *settings,
                        TallomirVariables *variables, InstructorRegistration *instructorRegistration,
                        MainWindow *mainWindow, QWidget *parent);
    ~LMSRegistrationPage() override;

    Ui_LMSRegistrationPage *form() const { return ui; }

    QWidget *tabPage() override { return this; }
    void loadSettings() override;
    // False when the institution is not acceptable (the page shows why).
    // registrationSent: the Registration tab already sent the record.
    bool saveSettings(bool registrationSent) override;
    // Re-reads the course's LMS type into the roster source list.
    void updateLMSModel() override;

    static QString noCourseText();
    static QString nameSeparator();
    // The roster source list's index of an LMS type (the separator is index 1).
    static int indexOfType(unsigned int type);
    static unsigned int typeOfIndex(int index);

public slots:
    void cleanPointersType(int index);
    void selectCourseButtonClicked();
    void lmsAdminWizardDescriptionChanged(QString text);
    void handleInstitutionTextChanged(QString src);
    void handleInstitution2TextChanged(QString src);

protected:
    void changeEvent(QEvent *event) override;

private:
    void insertSeparator();
    QLineEdit *institutionField() const;
    void clearWarning();
    void showWarning(QWidget *field, const QString &text);
    bool saveInstitution(bool registrationSent);
    void showCourseChoice();

    Ui_LMSRegistrationPage *ui;
    InstructorRegistration *m_instructorRegistration;
    TallomirSettings *m_settings;
    bool m_loading = false;
    // The course choice shown, stored on Save when it changed.
    QString m_courseKey;
    QString m_courseText;
    bool m_courseChanged = false;
    // Stays on the page while an LMS configuration file cannot be read.
    QString m_fileWarning;
};
