#pragma once

#include "driver/votesourcetypes.h"
#include "model/ivoteelement.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUuid>

class AsyncReplyChannel;
class QObject;

// The account, course and roster requests of a network vote source (web
// voting or cloud). The Controller reaches them through the source's
// TallomirInterface::networkServices() and forwards the windows' requests to
// the sources of the kind they concern. GUI thread.
class INetworkSourceServices
{
public:
    virtual ~INetworkSourceServices() = default;

    virtual bool checkNetworkConnectionWithServer(const QString &, bool) = 0;
    virtual bool checkGOSession(const QString &) = 0;

    // Account.
    virtual QString login(const QString &email, const QString &password, ErrResp &errResp) = 0;
    virtual QString instructorAccountCreation(const QString &, const QString &, const QString &, const QString &,
                                              const QString &, const QString &, ErrResp &errResp) = 0;
    virtual QString keepConnectionAlive(const QString &, const QString &, ErrResp &errResp) = 0;
    // The QObject of the look-ups is the window that asks, the parent of a
    // box the source shows; it may be null.
    virtual QStringList askUnivList(const QString &zipCode, QObject *) = 0;
    virtual bool RegisterInstructor(const QString &) = 0;
    virtual bool searchInstitutions(QJsonObject &, const QString &, ErrResp &errResp) = 0;
    virtual QString getInstructorProfile(QJsonObject &, ErrResp &errResp) = 0;
    virtual QString setInstructorProfile(QJsonObject &, ErrResp &errResp) = 0;
    virtual QString passwordReset(QJsonObject &, ErrResp &errResp) = 0;
    virtual QString updatePassword(QJsonObject &, ErrResp &errResp) = 0;
    virtual QString createInstructorRegistrationRecord(const QJsonObject &, const QString &, bool, ErrResp &errResp,
                                                       bool) = 0;
    virtual QString updateInstructorRegistrationRecord(const QJsonObject &, const QString &, bool, ErrResp &errResp,
                                                       bool) = 0;
    virtual QString instructorRegistrationRecordUponLaunch(const QJsonObject &, const QString &, bool, ErrResp &errResp,
                                                           bool) = 0;
    virtual QString getInstructorRegistrationServerTime(QJsonObject &, bool, ErrResp &errResp, bool) = 0;

    // Courses and their questions.
    virtual QJsonArray getCourseDisciplines(ErrResp &errResp) = 0;
    virtual CourseList askCourseList(const QString &, QStringList &, bool) = 0;
    // The same list, with its failure in errResp for a source that tells one.
    virtual CourseList askAllCourses(const QString &courseName, QStringList &details, bool askDetails, ErrResp &)
    {
        return askCourseList(courseName, details, askDetails);
    }
    virtual CourseList askOneCourseInfo(const QString &, QStringList &, bool, ErrResp &errResp) = 0;
    virtual bool askRequestDeleteVornCourse(const QString &, QStringList &, bool, ErrResp &errResp) = 0;
    virtual bool deleteWebCourse(const QString &) = 0;
    virtual bool renameWebCourse(const QString &, const QString &) = 0;
    virtual QString createWebCourse(WebServerCourse &course, ErrResp &errResp) = 0;
    virtual QString sendCorrectAnswer(const QString &, const VoteSessionID &, QUuid, VornQuestion *, bool) = 0;
    virtual QString sendDeleteQuestion(VornQuestion *, ErrResp &errResp) = 0;
    virtual QString sendDeleteSession(QUuid, ErrResp &errResp) = 0;

    // Rosters and the students' registrations.
    virtual QString askOneCourseRoster(const QString &, QStringList &, bool, ErrResp &errResp) = 0;
    virtual AsyncReplyChannel *getCourseRosterRequest() = 0;
    virtual bool getRegisteredForVellumetId(const QString &, const QString &, const QString &, const QString &,
                                            const QString &, QObject *) = 0;
    virtual bool getRegisteredForVellumetId(const QString &, QString &, QString &, QString &, QString &, QObject *) = 0;
};
