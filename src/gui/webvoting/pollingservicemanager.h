#pragma once

#include "control/controllerpeers.h"

#include <QObject>
#include <QString>

class Controller;
class TallomirSettings;

// What the web-voting and the cloud manager share: the course settings, the
// Controller their requests go through, the instructor's seven registration
// details (e-mail, password, first, middle and last name, the school's
// ZIP/postal code and name) and the registration and deletion of courses on
// the service. Each manager keeps, under its own name, whether the current
// course is on its service. GUI thread.
class PollingServiceManager : public QObject, public IControllerClient
{
    Q_OBJECT
public:
    ~PollingServiceManager() override;

    void setController(Controller *controller) override;

    // Records the seven details; without a Controller false, the course's
    // answer left as it was; else the current course's registration, whose
    // result becomes that answer.
    bool registerInstructor(const QString &email, const QString &password, const QString &first, const QString &middle,
                            const QString &last, const QString &zip, const QString &school);

protected:
    PollingServiceManager(TallomirSettings *settings, QObject *parent);

    // Takes the named course off the service; once it is gone the current
    // course no longer counts as on it, whichever course was named. False
    // without a Controller.
    bool deleteCourseOnService(const QString &courseName);
    virtual void setCourseEnabled(bool enabled) = 0;

    TallomirSettings *settings; // not owned
    Controller *controller = nullptr;
    QString email;
    QString password;
    QString firstName;
    QString middleName;
    QString lastName;
    QString zipCode;
    QString universityName;
};
