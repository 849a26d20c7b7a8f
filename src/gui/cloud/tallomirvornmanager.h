#pragma once

#include "driver/votesourcetypes.h"
#include "gui/webvoting/pollingservicemanager.h"
#include "services/mainwindowpeers.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class Controller;
class TallomirGoPage;
class TallomirSettings;
class TallomirVornSettings;
class VornConfigManager;

// Whether cloud polling is on for the current course, and the instructor's
// cloud account. Reaches the service only through the Controller, which hands
// the requests to the cloud vote source. GUI thread, except getUserInfo and
// the four registration-record forwarders, which touch no state here.
class TallomirVornManager : public PollingServiceManager, public ICloudVotingManager
{
    Q_OBJECT
public:
    explicit TallomirVornManager(TallomirSettings *settings, QObject *parent = nullptr);
    ~TallomirVornManager() override;

    Controller *getController() const { return controller; }

    // The configuration file opens and the last course check said yes.
    bool isVornEnabled() override;
    // Signs in with the stored account, stores the reply and asks the service
    // for the current course; the answer is kept for isVornEnabled().
    bool isVornCourseEnabled() override;
    void getUserInfo(std::string &email, std::string &password) override;

    // Runs the cloud polling settings dialog over the page; true when it
    // was submitted.
    bool showSettings(TallomirGoPage *page);

    void getTallomirVornInfoInstr(QString &email, QString &password, QString &first, QString &middle, QString &last);
    void getInstructorName(QString &first, QString &middle, QString &last) const override;
    void getInstitutionInfo(QString &zip, QString &institution) const override;
    // Replaces the held sign-in; writes no file.
    void storeUserInfo(const QString &email, const QString &password);
    VornConfigManager *configManager() const { return m_vornConfigManager.get(); }

    // Forwarders to the Controller; without one they send nothing and answer
    // false, empty, or leave err as it was.
    bool deleteWebCourse(const QString &courseName);
    QStringList askUnivList(const QString &zipCode, TallomirVornSettings *dialog);
    // failure: when the list could not be had, the service's text or the
    // program's own "could not connect" text.
    QStringList getVornCourseNames(QString *failure = nullptr);
    QString createWebCourse(WebServerCourse &course, ErrResp &err);
    bool searchInstitutions(QJsonObject &result, const QString &text, ErrResp &err);
    QString createInstructorRegistrationRecord(const QJsonObject &record, const QString &text, bool wait, ErrResp &err,
                                               bool separateChannel);
    QString updateInstructorRegistrationRecord(const QJsonObject &record, const QString &text, bool wait, ErrResp &err,
                                               bool separateChannel);
    QString instructorRegistrationRecordUponLaunch(const QJsonObject &record, const QString &text, bool wait,
                                                   ErrResp &err, bool separateChannel);
    QString getInstructorRegistrationServerTime(QJsonObject &object, bool wait, ErrResp &err, bool separateChannel);
    bool getRegisteredForVornClickerId(const QString &clickerId, const QString &studentId, const QString &firstName,
                                       const QString &lastName, const QString &middleName,
                                       TallomirVornSettings *dialog);
    bool getRegisteredForVornClickerId(const QString &clickerId, QString &studentId, QString &firstName,
                                       QString &lastName, QString &middleName, TallomirVornSettings *dialog);
    bool renameWebCourse(const QString &oldName, const QString &newName);
    QString setInstructorProfile(QJsonObject &profile, ErrResp &err);

    // Need a readable account file and a Controller; the first two replace
    // the cached course answer, the deletion's answer is dropped.
    void loadDataForAllCourses(CourseList *list);
    void loadDataForOneCourse();
    void requestDeleteVornCourse();

private:
    void setCourseEnabled(bool enabled) override { m_isCourseEnabled = enabled; }

    std::unique_ptr<VornConfigManager> m_vornConfigManager;
    bool m_isCourseEnabled = false;
};
