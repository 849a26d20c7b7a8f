/*
 * Remembers whether the current course takes part in cloud polling and passes account and course
 * requests on. The answer is one flag, written by the course check, the two load methods and
 * setCourseEnabled; isVornEnabled reads it together with a file test and sends nothing. The
 * instructor's account sits in a VornConfigManager owned here, while requests to the service go
 * out through the inherited controller pointer. That pointer may be null, so the forwarders that
 * use it directly test it first and return an empty or false value.
 */
#include "gui/cloud/tallomirvornmanager.h"

#include "control/controller.h"
#include "core/tmq7logging.h"
#include "gui/cloud/tallomirvornsettings.h"
#include "services/cloud/vornconfigmanager.h"
#include "settings/tallomirsettings.h"

#include <QCoreApplication>

namespace {

// Reads the bytes as UTF-8, the encoding storeUserInfo writes. The length is passed on, so an
// embedded zero byte does not cut the text short.
QString fromStd(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

} // namespace

TallomirVornManager::TallomirVornManager(TallomirSettings *settings, QObject *parent)
    : PollingServiceManager(settings, parent), m_vornConfigManager(std::make_unique<VornConfigManager>())
{}

// Defined here, where VornConfigManager is a complete type; the header only forward-declares it,
// and unique_ptr needs the full type to delete it.
TallomirVornManager::~TallomirVornManager() = default;

bool TallomirVornManager::isVornEnabled()
{
    // The file is tested on each call, but the course answer is the remembered one: false until a
    // check, a load or the setter has made it true.
    return VornConfigManager::isSettFile() && m_isCourseEnabled;
}

// Works in steps, each of which can end it with false: local preconditions, login with the stored
// account, then the course lookup. It sends up to two requests, so use isVornEnabled where the
// remembered answer will do.
bool TallomirVornManager::isVornCourseEnabled()
{
    const QString courseId = settings ? settings->getCourseId() : QString();
    TMQ7_DEBUG() << "TallomirVornManager::isVornCourseEnabled course id" << courseId;
    // Cleared before the first test, so that each early return leaves "not enabled" behind instead
    // of the answer for an earlier course.
    m_isCourseEnabled = false;
    if (courseId.isEmpty() || !VornConfigManager::hasSettFile() || !controller)
        return false;
    // A damaged file holds no account to sign in with.
    if (!VornConfigManager::isAccountReadable())
        return false;

    const QString storedEmail = fromStd(m_vornConfigManager->getNodeValue("email", false));
    const QString storedPassword = fromStd(m_vornConfigManager->getNodeValue("pwd", true));
    TMQ7_DEBUG() << "TallomirVornManager::isVornCourseEnabled signing in" << storedEmail;
    ErrResp err;
    // Set explicitly because the flag is read right after the call to tell whether the login
    // failed.
    err.error = false;
    const QString reply = controller->login(storedEmail, storedPassword, err);
    // Leaves before anything is stored, so a failed login does not overwrite the held account with
    // an error reply.
    if (err.error)
        return false;
    // The password that has just worked is handed over with the reply, so the record is built from
    // both.
    m_vornConfigManager->storeUserInfo(m_vornConfigManager->getConvertInfoToMAP(reply.trimmed(), storedPassword));

    // err is used again for the lookup; it is known to be false here, as a failed login has
    // already returned.
    CourseList courses;
    QStringList messages;
    // Judged by the error flag and the list alone: a course renamed on either
    // side is still the one its CourseId names.
    controller->askOneVornCourseInfo(courses, messages, err, false);
    if (err.error) {
        TMQ7_DEBUG() << "TallomirVornManager::isVornCourseEnabled: the course lookup failed";
        return false;
    }
    // Logging only; the names are not compared with the local course. One returned course is
    // enough for true, none gives false.
    for (const WebServerCourse &course : qAsConst(courses))
        TMQ7_DEBUG() << "TallomirVornManager::isVornCourseEnabled service course" << course.courseName << course.id;
    // The check keeps "list not empty": an error reply gives an empty list.
    m_isCourseEnabled = !courses.isEmpty();
    return m_isCourseEnabled;
}

// Blocks until the dialog is closed. Any result other than Accepted, such as closing the window,
// counts as cancelled.
bool TallomirVornManager::showSettings(TallomirGoPage *page)
{
    // The page is the dialog's parent and would keep it until the page itself goes, so it is
    // deleted as soon as exec() has returned and its result is saved.
    auto *dialog = new TallomirVornSettings(this, settings, controller, page);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    TMQ7_DEBUG() << (accepted ? "Submit clicked" : "Cancel clicked");
    delete dialog;
    return accepted;
}

void TallomirVornManager::getUserInfo(std::string &e, std::string &p)
{
    m_vornConfigManager->getStoredUserInfo(e, p);
}

void TallomirVornManager::getTallomirVornInfoInstr(QString &e, QString &p, QString &first, QString &middle,
                                                   QString &last)
{
    m_vornConfigManager->getTallomirVornInfoInstr(e, p, first, middle, last);
}

void TallomirVornManager::getInstructorName(QString &first, QString &middle, QString &last) const
{
    m_vornConfigManager->getInstructorName(first, middle, last);
}

// Comes from the inherited members, not from the configuration store that supplies the name and
// the sign-in.
void TallomirVornManager::getInstitutionInfo(QString &zip, QString &institution) const
{
    zip = zipCode;
    institution = universityName;
}

void TallomirVornManager::storeUserInfo(const QString &e, const QString &p)
{
    // Both values are converted to UTF-8 bytes, so an "é" takes two bytes in the std::string;
    // whoever reads them back must decode them as UTF-8, as fromStd does.
    m_vornConfigManager->storeUserInfo(e.toUtf8().toStdString(), p.toUtf8().toStdString());
}

// Goes through the inherited helper instead of calling the controller here.
bool TallomirVornManager::deleteWebCourse(const QString &courseName)
{
    return deleteCourseOnService(courseName);
}

QStringList TallomirVornManager::askUnivList(const QString &zipCode, TallomirVornSettings *dialog)
{
    return controller ? controller->askVornUnivList(zipCode, dialog) : QStringList();
}

// failure is written only when the request reports an error. On success, or without a controller,
// it keeps what the caller put in, so pass an empty string if its content is tested afterwards.
QStringList TallomirVornManager::getVornCourseNames(QString *failure)
{
    QStringList names;
    if (!controller)
        return names;
    CourseList courses;
    QStringList messages;
    ErrResp error;
    controller->askListVornCourses(courses, messages, false, error);
    if (error.error && failure) {
        // Trimmed before the test, so a description of spaces alone is replaced by the general
        // connection text instead of being shown as a blank message.
        const QString desc = error.appErrorDescription.trimmed();
        *failure = desc.isEmpty() ? QCoreApplication::translate("Controller", Controller::kCannotConnectText) : desc;
    }
    // Also runs after an error, so the names returned are whatever the list holds at that point.
    for (const WebServerCourse &course : qAsConst(courses))
        names << course.courseName;
    return names;
}

QString TallomirVornManager::createWebCourse(WebServerCourse &course, ErrResp &err)
{
    return controller ? controller->createWebCourse(course, err) : QString();
}

bool TallomirVornManager::searchInstitutions(QJsonObject &result, const QString &text, ErrResp &err)
{
    return controller ? controller->searchInstitutions(result, text, err) : false;
}

// This and the next three methods hand their arguments on unchanged; err is the caller's object,
// so the outcome of the request is read there.
QString TallomirVornManager::createInstructorRegistrationRecord(const QJsonObject &record, const QString &text,
                                                                bool wait, ErrResp &err, bool separateChannel)
{
    return controller ? controller->createInstructorRegistrationRecord(record, text, wait, err, separateChannel)
                      : QString();
}

QString TallomirVornManager::updateInstructorRegistrationRecord(const QJsonObject &record, const QString &text,
                                                                bool wait, ErrResp &err, bool separateChannel)
{
    return controller ? controller->updateInstructorRegistrationRecord(record, text, wait, err, separateChannel)
                      : QString();
}

QString TallomirVornManager::instructorRegistrationRecordUponLaunch(const QJsonObject &record, const QString &text,
                                                                    bool wait, ErrResp &err, bool separateChannel)
{
    return controller ? controller->instructorRegistrationRecordUponLaunch(record, text, wait, err, separateChannel)
                      : QString();
}

QString TallomirVornManager::getInstructorRegistrationServerTime(QJsonObject &object, bool wait, ErrResp &err,
                                                                 bool separateChannel)
{
    return controller ? controller->getInstructorRegistrationServerTime(object, wait, err, separateChannel) : QString();
}

// Chosen when at least one of the student's details is const or a temporary, for instance a string
// literal; the controller then gets them all as read-only.
bool TallomirVornManager::getRegisteredForVornClickerId(const QString &clickerId, const QString &studentId,
                                                        const QString &firstName, const QString &lastName,
                                                        const QString &middleName, TallomirVornSettings *dialog)
{
    return controller ? controller->getRegisteredForVornClickerId(clickerId, studentId, firstName, lastName, middleName,
                                                                  dialog)
                      : false;
}

// Chosen when all four student details are modifiable QString variables, which lets the controller
// write to them. Making one of those variables const at the call silently switches to the overload
// above, so check the callers when changing types.
bool TallomirVornManager::getRegisteredForVornClickerId(const QString &clickerId, QString &studentId,
                                                        QString &firstName, QString &lastName, QString &middleName,
                                                        TallomirVornSettings *dialog)
{
    return controller ? controller->getRegisteredForVornClickerId(clickerId, studentId, firstName, lastName, middleName,
                                                                  dialog)
                      : false;
}

bool TallomirVornManager::renameWebCourse(const QString &oldName, const QString &newName)
{
    return controller ? controller->renameWebCourse(oldName, newName) : false;
}

// profile is passed as a modifiable reference, so the caller's object may differ after the call.
QString TallomirVornManager::setInstructorProfile(QJsonObject &profile, ErrResp &err)
{
    return controller ? controller->setInstructorProfile(profile, err) : QString();
}

// The list is optional: pass null when only the remembered course answer has to be renewed.
void TallomirVornManager::loadDataForAllCourses(CourseList *list)
{
    // Returning here leaves the remembered answer as it was, unlike isVornCourseEnabled, which
    // clears it first.
    if (!VornConfigManager::isSettFile() || !controller)
        return;
    CourseList local;
    // Binds to the caller's list or to the local one without copying, so the courses land directly
    // in the caller's object.
    CourseList &courses = list ? *list : local;
    QStringList messages;
    // Taken from the call's return value, not from whether the list has entries as in
    // isVornCourseEnabled.
    m_isCourseEnabled = controller->askListVornCourses(courses, messages, true);
    // Needed for the log line only.
    const QString current = settings ? settings->getCourseName() : QString();
    for (const WebServerCourse &course : qAsConst(courses))
        TMQ7_DEBUG() << "TallomirVornManager::loadDataForAllCourses" << course.courseName << "current" << current;
}

void TallomirVornManager::loadDataForOneCourse()
{
    if (!VornConfigManager::isSettFile() || !controller)
        return;
    CourseList courses;
    QStringList messages;
    // The course list and messages are dropped on return; only the flag outlives the call.
    m_isCourseEnabled = controller->askOneCourseInfo(courses, messages, true);
    TMQ7_DEBUG() << "TallomirVornManager::loadDataForOneCourse" << m_isCourseEnabled;
}

void TallomirVornManager::requestDeleteVornCourse()
{
    if (!VornConfigManager::isSettFile() || !controller)
        return;
    QStringList messages;
    ErrResp err;
    // The remembered course answer is not changed by this request; the error flag goes to the log
    // alone.
    controller->askRequestDeleteVornCourse(messages, err, true);
    TMQ7_DEBUG() << "TallomirVornManager::requestDeleteVornCourse" << err.error;
}
