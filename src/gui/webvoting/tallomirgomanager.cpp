#include "gui/webvoting/tallomirgomanager.h"

#include "control/controller.h"
#include "core/tmq7logging.h"
#include "driver/votesourcetypes.h"
#include "gui/webvoting/tallomirgopage.h"
#include "gui/webvoting/tallomirgosettings.h"
#include "services/webvoting/webconfigmanager.h"
#include "settings/tallomirsettings.h"

namespace {

const char *yesNo(bool value)
{
    return value ? "true" : "false";
}

} // namespace

TallomirGOManager::TallomirGOManager(TallomirSettings *settings, QObject *parent)
    : PollingServiceManager(settings, parent), webConfigManager(std::make_unique<WebConfigManager>())
{}

TallomirGOManager::~TallomirGOManager() = default;

bool TallomirGOManager::isGOEnabled()
{
    return WebConfigManager::isSettFile() && currentCourseEnabled;
}

void TallomirGOManager::loadData()
{
    load(false);
}

void TallomirGOManager::loadDataForOneCourse()
{
    load(true);
}

void TallomirGOManager::load(bool oneCourse)
{
    const bool file = WebConfigManager::isSettFile();
    TMQ7_DEBUG() << "webConfigManager->isSettFile() && controller != NULL" << yesNo(file) << yesNo(controller);
    if (!file || !controller)
        return;
    std::string storedEmail;
    std::string storedPassword;
    if (!webConfigManager->getUserInfo(storedEmail, storedPassword)) {
        // An unreadable file: web voting is off until it is mended.
        email.clear();
        password.clear();
        currentCourseEnabled = false;
        return;
    }
    email = QString::fromStdString(storedEmail);
    password = QString::fromStdString(storedPassword);

    CourseList courses;
    QStringList header;
    currentCourseEnabled = oneCourse ? controller->askOneCourseInfo(courses, header, true)
                                     : controller->askListCourses(courses, header, true);
    TMQ7_DEBUG() << "retrieved info";
    TMQ7_DEBUG() << header.join(QStringLiteral(", "));
    if (header.size() > 2) {
        firstName = header.at(0);
        middleName = header.at(1);
        lastName = header.at(2);
    }
    TMQ7_DEBUG() << "current course enabled:" << yesNo(currentCourseEnabled);
    if (!currentCourseEnabled)
        return;
    const QString courseName = settings ? settings->getCourseName() : QString();
    // The walk goes on after a match: the last course of that name wins.
    for (const WebServerCourse &course : courses) {
        TMQ7_DEBUG() << "course" << course.courseName;
        TMQ7_DEBUG() << "Settings course name" << courseName;
        if (course.courseName == courseName) {
            zipCode = course.zip;
            universityName = course.univName;
        }
    }
}

bool TallomirGOManager::deleteCourse(const QString &courseName)
{
    return deleteCourseOnService(courseName);
}

void TallomirGOManager::getStoredUserInfo(std::string &storedEmail, std::string &storedPassword)
{
    webConfigManager->getStoredUserInfo(storedEmail, storedPassword);
}

void TallomirGOManager::getInstructorName(QString &first, QString &middle, QString &last) const
{
    first = firstName;
    middle = middleName;
    last = lastName;
}

void TallomirGOManager::getInstructorDetails(QString &outEmail, QString &outPassword, QString &first, QString &middle,
                                             QString &last) const
{
    outEmail = email;
    outPassword = password;
    getInstructorName(first, middle, last);
}

void TallomirGOManager::getInstitution(QString &zip, QString &university) const
{
    zip = zipCode;
    university = universityName;
}

bool TallomirGOManager::storeUserInfo(const QString &newEmail, const QString &newPassword)
{
    return webConfigManager->storeUserInfo(newEmail.toStdString(), newPassword.toStdString());
}

QStringList TallomirGOManager::askUnivList(const QString &zip, TallomirGOSettings *dialog)
{
    return controller ? controller->askUnivList(zip, dialog) : QStringList();
}

QStringList TallomirGOManager::getCourseNames()
{
    if (!controller)
        return {};
    CourseList courses;
    QStringList header;
    controller->askListCourses(courses, header, false);
    QStringList names;
    for (const WebServerCourse &course : courses)
        names << course.courseName;
    return names;
}

bool TallomirGOManager::getRegisteredForVellumetId(const QString &vellumetId, QString &studentId, QString &first,
                                                   QString &last, QString &middle)
{
    return controller && controller->getRegisteredForVellumetId(vellumetId, studentId, first, last, middle, nullptr);
}

bool TallomirGOManager::showSettings(TallomirGoPage *page)
{
    TallomirGOSettings dialog(this, settings, controller, page);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    TMQ7_DEBUG() << (accepted ? "Submit clicked" : "Cancel clicked");
    return accepted;
}
