#pragma once

#include "driver/votesourcetypes.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUuid>

#include <array>
#include <memory>

class AsynchHttpRequest;
class Callback;
class Credentials;
class IDelayAnimation;
class IProtocolVornClicker;

namespace CourseScreenshotVisibility {
inline const QString onQuestionStart = QStringLiteral("SHOW_ON_QUESTION_START");
inline const QString onQuestionEnd = QStringLiteral("SHOW_ON_QUESTION_END");
inline const QString onSessionEnd = QStringLiteral("SHOW_ON_SESSION_END");
inline const QString never = QStringLiteral("SHOW_NEVER");
} // namespace CourseScreenshotVisibility

// A course as the cloud service knows it, and the requests about courses and
// the instructor's account besides signing in. Every request blocks until its
// reply or time-out (10 s), reports failures only in err and returns the reply
// text; requests of a signed-in account are signed.
//
// Course ids in URLs are percent-encoded, since they come from the course
// settings the user edits.
class Course : public QObject
{
    Q_OBJECT
public:
    Course(IProtocolVornClicker *protocol, QObject *parent);
    ~Course() override;

    // Milliseconds since 1970-01-01 UTC; slot 0 is Monday, 0 means no meeting.
    double endDate = 0;
    double startDate = 0;
    std::array<double, 7> meetingTimes{};

    QUuid getId() const { return m_id; }
    void setId(const QUuid &value) { m_id = value; }
    QUuid getInstitutionId() const { return m_institutionId; }
    void setInstitutionId(const QUuid &value) { m_institutionId = value; }
    QString getInstitutionName() const { return m_institutionName; }
    void setInstitutionName(const QString &value) { m_institutionName = value; }
    QString getCourseId() const { return m_courseId; }
    void setCourseId(const QString &value) { m_courseId = value; }
    QString getName() const { return m_name; }
    void setName(const QString &value) { m_name = value; }
    QString getTerm() const { return m_term; }
    void setTerm(const QString &value) { m_term = value; }
    QString getDiscipline() const { return m_discipline; }
    void setDiscipline(const QString &value) { m_discipline = value; }
    bool getDoScreenCapture() const { return m_doScreenCapture; }
    void setDoScreenCapture(bool value) { m_doScreenCapture = value; }
    bool getSendScreenCapture() const { return m_sendScreenCapture; }
    void setSendScreenCapture(bool value) { m_sendScreenCapture = value; }
    QString getScreenshotVisibility() const { return m_screenshotVisibility; }
    void setScreenshotVisibility(const QString &value) { m_screenshotVisibility = value; }
    int getBaseDisplayMode() const { return m_baseDisplayMode; }
    void setBaseDisplayMode(int value) { m_baseDisplayMode = value; }
    QString getBaseFrequencyCode1() const { return m_baseFrequencyCode1; }
    QString getBaseFrequencyCode2() const { return m_baseFrequencyCode2; }
    void setBaseFrequencyCodes(const QString &code1, const QString &code2)
    {
        m_baseFrequencyCode1 = code1;
        m_baseFrequencyCode2 = code2;
    }

    // The owner connects to its course-roster signal.
    AsynchHttpRequest *getRequestChannel() const { return m_channel.get(); }

    // Same institution name, course code, name and term.
    bool operator==(const Course &other) const;

    QString requestAutoComplete(const QString &value, Credentials *credentials, IDelayAnimation *delay,
                                Callback *callback, ErrResp &err);
    QString requestPasswordReset(QJsonObject object, Credentials *credentials, IDelayAnimation *delay,
                                 Callback *callback, ErrResp &err);
    QString requestUpdatePassword(QJsonObject object, Credentials *credentials, IDelayAnimation *delay,
                                  Callback *callback, ErrResp &err);
    QString requestGetInstructorProfile(QJsonObject object, Credentials *credentials, IDelayAnimation *delay,
                                        Callback *callback, ErrResp &err);
    QString requestUpdateInstructorProfile(QJsonObject object, Credentials *credentials, IDelayAnimation *delay,
                                           Callback *callback, ErrResp &err);
    QString requestDeleteCourse(const QString &courseId, Credentials *credentials, IDelayAnimation *delay,
                                Callback *callback, ErrResp &err);
    QString requestOneCourse(Credentials *credentials, const QString &courseId, IDelayAnimation *delay,
                             Callback *callback, ErrResp &err);
    // With async and a signed-in account it returns an empty text at once;
    // the roster comes through the request channel's course-roster signal.
    QString requestOneCourseRoster(Credentials *credentials, const QString &courseId, IDelayAnimation *delay,
                                   Callback *callback, bool async, ErrResp &err);
    QString requestAllCourses(Credentials *credentials, IDelayAnimation *delay, Callback *callback, ErrResp &err);
    // A course without id takes the one the service gives it.
    QString requestCourseCreation(Course *course, Credentials *credentials, IDelayAnimation *delay, Callback *callback,
                                  ErrResp &err);

    // The instructor-registration service, never signed. With freshChannel
    // the request gets a channel of its own on the calling thread, deleted
    // once its reply has come (or its time-out has passed).
    QString requestInstructorRegistrationCreation(const QJsonObject &record, Credentials *credentials,
                                                  IDelayAnimation *delay, Callback *callback, bool async, ErrResp &err,
                                                  bool freshChannel);
    QString requestInstructorRegistrationUpdate(const QJsonObject &record, Credentials *credentials,
                                                IDelayAnimation *delay, Callback *callback, bool async, ErrResp &err,
                                                bool freshChannel);
    QString requestInstructorRegistrationLaunch(const QJsonObject &record, Credentials *credentials,
                                                IDelayAnimation *delay, Callback *callback, bool async, ErrResp &err,
                                                bool freshChannel);
    // Always waits for the reply; async is not used, nor is the object.
    QString requestGetInstructorRegistrationServerTime(QJsonObject &object, Credentials *credentials,
                                                       IDelayAnimation *delay, Callback *callback, bool async,
                                                       ErrResp &err, bool freshChannel);

    // The course as course creation sends it.
    QJsonObject toCreationJson() const;

private:
    enum class RegistrationMethod { Get, Put, Post };
    QString sendRegistration(RegistrationMethod method, const QString &path, const QJsonObject &record, bool async,
                             ErrResp &err, bool freshChannel);

    std::unique_ptr<AsynchHttpRequest> m_channel;
    QUuid m_id = QUuid::createUuid();
    QUuid m_institutionId;
    QString m_institutionName;
    QString m_courseId;
    QString m_name;
    QString m_term;
    QString m_discipline;
    bool m_doScreenCapture = true;
    bool m_sendScreenCapture = true;
    QString m_screenshotVisibility;
    int m_baseDisplayMode = 1;
    QString m_baseFrequencyCode1 = QStringLiteral("A");
    QString m_baseFrequencyCode2 = QStringLiteral("A");
    IProtocolVornClicker *m_protocol;
};
