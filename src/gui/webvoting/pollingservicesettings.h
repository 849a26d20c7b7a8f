#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class Controller;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QObject;
class QRadioButton;
class QShowEvent;
class QToolButton;
class QValidator;
class TallomirGoPage;
class TallomirSettings;

// The settings dialog of a polling service (web voting, cloud): the
// instructor's registration with the school found by ZIP/postal code, whether
// the course takes part, and the other courses to disable. Each service's
// dialog has a designer form of its own and reaches its own manager; texts
// keep the translation context of that dialog. Every request waits for the
// service. GUI thread only.
class PollingServiceSettings : public QDialog
{
    Q_OBJECT
public:
    ~PollingServiceSettings() override;

public slots:
    void lookUpSlot();
    void submitClicked();
    void manageClicked();
    void allowedToggled(bool value);

protected:
    struct Fields
    {
        QLineEdit *email;
        QLineEdit *confirmEmail;
        QLineEdit *psw;
        QLineEdit *confirmPsw;
        QLineEdit *firstName;
        QLineEdit *middleName;
        QLineEdit *lastName;
        QLineEdit *zipCode;
        QComboBox *univList;
        QToolButton *lookUp;
        QToolButton *manage;
        QRadioButton *allowed;
        QRadioButton *notAllowed;
        QLabel *allowedInfo;
        QLabel *notAllowedInfo;
        QLabel *manageLabel;
        QDialogButtonBox *buttonBox;
    };
    template <class Form>
    static Fields fieldsOf(Form *ui)
    {
        return {ui->email,       ui->confirmEmail, ui->psw,        ui->confirmPsw,  ui->firstName,
                ui->middleName,  ui->lastName,     ui->zipCode,    ui->univList,    ui->lookUp,
                ui->manage,      ui->allowed,      ui->notAllowed, ui->allowedInfo, ui->notAllowedInfo,
                ui->manageLabel, ui->buttonBox};
    }

    PollingServiceSettings(TallomirSettings *settings, Controller *controller, TallomirGoPage *page);
    // After the form's setupUi: buttons, validators, look and connections,
    // then the stored account.
    void setUpForm(const Fields &fields);
    void loadData();
    bool checkNetworkConnection(bool pureConnectionCheck);
    // The eight field checks, then a look-up when the ZIP changed since the last one.
    bool validateForm();
    void warn(const QString &text, const QString &informative);
    void showEvent(QShowEvent *event) override;

    // What each service does its own way.
    virtual QValidator *makeValidator(const QString &pattern, QObject *parent) const = 0;
    virtual bool serviceEnabled() = 0;
    virtual void readAccount(QString &email, QString &password, QString &first, QString &middle, QString &last,
                             QString &zip, QString &institution) = 0;
    virtual QStringList askUnivList(const QString &zip) = 0;
    // Called with a controller only.
    virtual bool serviceReachable(bool pureConnectionCheck) = 0;
    virtual QString connectionErrorTitle() const = 0;
    // Stores and registers the account and takes the course off the service
    // when it may not take part; false keeps the dialog open.
    virtual bool registerAccount() = 0;
    virtual int execCoursesDialog() = 0;
    // After the courses dialog removed courses, before the form reloads.
    virtual void coursesRemoved() {}

    TallomirSettings *settings; // not owned
    Controller *controller;     // not owned, may be null
    TallomirGoPage *page;       // not owned; also the parent

private:
    QString translated(const char *source) const;

    Fields field{};
    QString lastLookedUpZip;
};

// "Manage Tallomir Courses" of a polling service's settings dialog: a
// checklist of the instructor's other courses on the service; "Disable
// Course(s)" removes the checked ones. Texts keep the translation context of
// the concrete dialog.
class PollingServiceCourses : public QDialog
{
    Q_OBJECT
public:
    ~PollingServiceCourses() override;

public slots:
    void deleteClicked();

protected:
    PollingServiceCourses(TallomirSettings *settings, QWidget *parent);
    // After the form's setupUi: title, buttons and the course list.
    void setUpForm(QListWidget *list, QDialogButtonBox *buttonBox);
    void loadCourses();

    // Empty without a manager.
    virtual QStringList courseNames() = 0;
    virtual void deleteCourse(const QString &name) = 0;

    TallomirSettings *settings; // not owned

private:
    QListWidget *list = nullptr;
};
