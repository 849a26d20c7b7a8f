#pragma once

#include "gui/webvoting/pollingservicemanager.h"
#include "services/mainwindowpeers.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class TallomirGOSettings;
class TallomirGoPage;
class TallomirSettings;
class WebConfigManager;

// Whether web voting is on for the current course, and the instructor's
// web-voting account: e-mail, password, first, middle and last name, the
// school's ZIP/postal code and name. Reaches the service only through the
// Controller's web-voting requests. GUI thread, except getStoredUserInfo.
class TallomirGOManager : public PollingServiceManager, public IWebVotingManager
{
    Q_OBJECT
public:
    explicit TallomirGOManager(TallomirSettings *settings, QObject *parent = nullptr);
    ~TallomirGOManager() override;

    // The configuration file opens and the current course is on the service.
    bool isGOEnabled() override;
    void loadData() override;
    void loadDataForOneCourse() override;
    bool deleteCourse(const QString &courseName) override;
    void getStoredUserInfo(std::string &email, std::string &password) override;

    void getInstructorName(QString &first, QString &middle, QString &last) const override;
    void getInstructorDetails(QString &email, QString &password, QString &first, QString &middle, QString &last) const;
    void getInstitution(QString &zip, QString &university) const override;
    // Writes the sign-in to the configuration file; false when it could not.
    bool storeUserInfo(const QString &email, const QString &password);
    QStringList askUnivList(const QString &zipCode, TallomirGOSettings *dialog);
    QStringList getCourseNames();
    // Runs the settings dialog over the page; true when it was submitted.
    bool showSettings(TallomirGoPage *page);
    bool getRegisteredForVellumetId(const QString &vellumetId, QString &studentId, QString &firstName,
                                    QString &lastName, QString &middleName) override;

private:
    void load(bool oneCourse);
    void setCourseEnabled(bool enabled) override { currentCourseEnabled = enabled; }

    std::unique_ptr<WebConfigManager> webConfigManager;
    bool currentCourseEnabled = false;
};
