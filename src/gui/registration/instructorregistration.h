#pragma once

#include "gui/cloud/instructoraccount.h"
#include "gui/settingswindow/settingswidgetpeers.h"
#include "services/cloud/iclienttagsource.h"
#include "services/mainwindowpeers.h"
#include "settings/instructorregistrationhook.h"

#include <QDate>
#include <QDialog>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QStringList>
#include <QUuid>

#include <functional>

class Controller;
class IOperatingSysInfo;
class MainWindow;
class QRegExpValidator;
class SendInstructorRegistrationInfoThread;
class TallomirSettings;
class TallomirVariables;
class TallomirVornManager;
class Ui_InstructorRegistration;

// The instructor registration: the record kept in
// Resources/instructor_registration.json and sent to the registration
// service, the start-up check of that record with its one background send,
// the decision whether the prompt is due, and the prompt itself.
//
// One mutex guards the record fields and the file. It is never held while a
// request runs: a send copies what it needs under it, sends, then takes it
// again to apply the outcome and write the file.
class InstructorRegistration : public QDialog,
                               public InstructorAccount,
                               public IInstructorRegistrationPrompt,
                               public IInstructorRegistrationHook,
                               public IRegistrationSender,
                               public IClientTagSource
{
    Q_OBJECT
public:
    // The record's fields, named by their JSON keys.
    struct Record
    {
        QString id;
        QString applicationId;
        QString email;
        QString firstName;
        QString lastName;
        QString institutionId;
        QString institutionName;
        QStringList instructorRemote;
        QString product;
        QString type;
        QString version;
        QString platform;
        QString platformVersion;
        QStringList lms;
        QStringList course;
        bool sendSuccess = false;
        QString serverTime;
        QString localTime;
        // The instructor chose anonymous diagnostics: sends carry only the
        // anonymous form until a registration.
        bool anonymous = false;
    };

    // mainWindow (the parent, may be null in tests) gives the course lists and
    // shows the welcome line.
    InstructorRegistration(TallomirVornManager *vornManager, Controller *controller, TallomirSettings *settings,
                           TallomirVariables *variables, MainWindow *mainWindow);
    ~InstructorRegistration() override;

    static QString recordFilePath();

    // Record and file.
    void buildInstructorRegistrationInfo(QJsonObject &root, bool setSendSuccess, bool setServerTime, bool sendSuccess,
                                         const QString &serverTime);
    void buildInstructorRegistrationApiInfo(QJsonObject &api);
    void loadInstructorRegistrationInfo(const QJsonObject &root);
    // False (with a Warning line) when the file could not be written; the old
    // file then stays as it was.
    bool saveInstructorRegistrationInfo(bool updateMainWindow, bool setSendSuccess, bool setServerTime,
                                        bool sendSuccess, const QString &serverTime);
    bool isInstructorRegistrationInfoChanged(const QStringList &courses, const QStringList &lmsTypes,
                                             const QStringList &instructorRemotes, QJsonObject &body);
    void updateCourseList(bool saveAndSend) override;
    void courseAdded(const QString &course) override;
    void courseRemoved(const QString &course) override;
    bool sendAndSave(const QUuid &institutionId, const QString &institutionName);
    bool sendAndSave(const QUuid &institutionId, const QString &institutionName, const QString &email,
                     const QString &firstName, const QString &lastName, bool &sent);
    // The anonymous choice: empties the personal fields and sends the
    // anonymous form; false (record untouched) when the send failed.
    bool sendAnonymousAndSave(bool &sent);
    void saveAfterSend();
    void sendRegistrationInfoInBackground(bool refreshServerTime, bool serverTimeMissing) override;
    void sendLaunchInfoInBackground(bool refreshServerTime, bool serverTimeMissing);

    // Launch check.
    bool isShowInstructorRegistration() override;
    // Today's local date for the launch check and the stored "localTime".
    void setToday(std::function<QDate()> today);
    QDate today() const;

    ClientTagFields clientTagFields() const override;
    // One consistent copy of the record.
    Record record() const;
    // Senders still running.
    int runningSenders() const;
    // Waits until no sender runs, processing events; false on time-out.
    bool waitForSenders(int timeoutMs);

    // Used by the sender thread.
    QString registrationId() const;
    void takeRegistrationId(const QString &id);
    // While the choice is anonymous, replaces body by the anonymous form and
    // returns true.
    bool anonymousBody(QJsonObject &body) const;

    void changeMode(int mode, const QString &text, ErrResp &err);
    bool isFormComplete();
    bool isEmailInvalid();
    bool validateAndSend(QUuid &institutionId);

signals:
    void uiClosed();

public slots:
    void reject() override;

private slots:
    void firstNameTextChanged(QString text);
    void lastNameTextChanged(QString text);
    void emailTextChanged(QString text);
    void institutionTextChanged(QString src);
    void remindButtonClicked();
    void registerButtonClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setTexts();
    void setDefaultRegistrationInfo();
    void resetLocalInfo();
    void checkRecordFile();
    void courseLists(QStringList &courses, QStringList &lmsTypes, QStringList &remotes) const;
    QString versionText() const;
    // Create or update by the record's id; takes a create reply's id. While
    // the choice is anonymous the anonymous form goes, by the launch request
    // in place of the update. The mutex is not held.
    void sendByRule(const Record &record, ErrResp &err);
    // After an accepted synchronous send.
    void takeSentFields(const Record &sent);
    // Sends next; when it is accepted, the record takes its fields and the
    // file is written.
    bool sendThenSave(const Record &next);
    void startSender(bool launch, bool refreshServerTime, bool serverTimeMissing);
    bool writeRecordLocked(const QJsonObject &root);
    void showWarning(QWidget *field, const QString &text);

    static QJsonObject apiObject(const Record &record, const QString &authentication);
    static QJsonObject anonymousObject(const Record &record, const QString &authentication);
    // Chosen anonymous and not registered since.
    static bool isAnonymousChoice(const Record &record);
    static QString withoutBraces(const QString &uuidText);

    Ui_InstructorRegistration *ui;
    Controller *m_controller;
    TallomirSettings *m_settings;
    TallomirVariables *m_variables;
    MainWindow *m_mainWindow;
    ErrResp m_errResp;
    IOperatingSysInfo *m_osInfo = nullptr;
    // Read once on the GUI thread; senders use the copies.
    QString m_platform;
    QString m_platformVersion;
    QString m_registrationKey;
    QString m_launchKey;

    mutable QMutex m_recordMutex;
    Record m_record;
    std::function<QDate()> m_today;
    QList<QPointer<SendInstructorRegistrationInfoThread>> m_senders;
};
