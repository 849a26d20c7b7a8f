#include "services/cloud/protocolvornclicker.h"

#include "core/applicationrunning.h"
#include "core/tmq7logging.h"
#include "driver/iquestionpicture.h"
#include "driver/sessionsparameters.h"
#include "driver/vornquestion.h"
#include "model/ivoteconstants.h"
#include "services/cloud/course.h"
#include "services/cloud/credentials.h"
#include "services/cloud/iclienttagsource.h"
#include "services/cloud/jsonkeys.h"
#include "services/cloud/session.h"

#include <QJsonDocument>
#include <QJsonValue>

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

QString fromStd(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

std::string toStd(const QString &text)
{
    return text.toUtf8().toStdString();
}

QJsonObject replyObject(const QString &reply)
{
    return QJsonDocument::fromJson(reply.toUtf8()).object();
}

bool present(const QJsonObject &object, const QString &key)
{
    return object.contains(key) && !object.value(key).isNull();
}

// Numeric and short-answer polls send their significant length; the
// others leave the record's value alone (it is not sent for them).
void setQuestionType(VornQuestion *question, const SessionsParameters &parameters)
{
    question->setQuestionType(1);
    switch (parameters.voteMode) {
    case IVoteConstants::Numeric:
        question->setQuestionType(2);
        question->setAnswerSignificant(parameters.numericAnswerLength);
        break;
    case IVoteConstants::ShortAnswer:
        question->setQuestionType(3);
        question->setAnswerSignificant(parameters.textAnswerLength);
        break;
    default:
        break;
    }
}

} // namespace

ProtocolVornClicker::ProtocolVornClicker()
    : credentials(new Credentials(this, nullptr)),
      course(new Course(this, nullptr)),
      session(new Session(this, nullptr)),
      question(new VornQuestion(nullptr)),
      attachment(new Attachment(nullptr))
{}

ProtocolVornClicker::~ProtocolVornClicker()
{
    delete credentials;
    delete course;
    delete session;
    delete question;
    delete attachment;
}

bool ProtocolVornClicker::pingWS()
{
    Lock lock(callMutex);
    return true;
}

bool ProtocolVornClicker::pingDB()
{
    Lock lock(callMutex);
    return true;
}

std::string ProtocolVornClicker::login(const std::string &email, const std::string &password, ErrResp &err)
{
    Lock lock(callMutex);
    return toStd(credentials->requestLogin(fromStd(email), fromStd(password), nullptr, nullptr, err));
}

std::string ProtocolVornClicker::instructorAccountCreation(const std::string &institutionId,
                                                           const std::string &discipline, const std::string &firstName,
                                                           const std::string &lastName, const std::string &email,
                                                           const std::string &password, ErrResp &err)
{
    Lock lock(callMutex);
    return toStd(credentials->requestAccountCreation(fromStd(institutionId), fromStd(discipline), fromStd(firstName),
                                                     fromStd(lastName), fromStd(email), fromStd(password), nullptr,
                                                     nullptr, err));
}

std::string ProtocolVornClicker::keepConnectionAlive(const std::string &email, const std::string &password,
                                                     ErrResp &err)
{
    Lock lock(callMutex);
    return toStd(credentials->requestKeepConnectionAlive(fromStd(email), fromStd(password), nullptr, nullptr, err));
}

QJsonArray ProtocolVornClicker::getCourseDisciplines(ErrResp &err)
{
    Lock lock(callMutex);
    return credentials->requestCourseDisciplines(QString(), QString(), nullptr, nullptr, err);
}

std::string ProtocolVornClicker::getRegisteredForVellumetId(const std::string &)
{
    Lock lock(callMutex);
    return std::string();
}

std::string ProtocolVornClicker::GetUnivMAC(const std::string &)
{
    Lock lock(callMutex);
    return std::string();
}

std::string ProtocolVornClicker::fetchCourseList(const std::string &, const std::string &, ErrResp &err)
{
    Lock lock(callMutex);
    return toStd(course->requestAllCourses(credentials, nullptr, nullptr, err));
}

std::string ProtocolVornClicker::fetchOneCourse(const std::string &, const std::string &, const std::string &courseId,
                                                ErrResp &err)
{
    Lock lock(callMutex);
    return toStd(course->requestOneCourse(credentials, fromStd(courseId), nullptr, nullptr, err));
}

std::string ProtocolVornClicker::fetchOneCourseRoster(const std::string &, const std::string &,
                                                      const std::string &courseId, bool async, ErrResp &err)
{
    Lock lock(callMutex);
    return toStd(course->requestOneCourseRoster(credentials, fromStd(courseId), nullptr, nullptr, async, err));
}

AsynchHttpRequest *ProtocolVornClicker::getCourseRequest()
{
    return course->getRequestChannel();
}

AsynchHttpRequest *ProtocolVornClicker::getSessionRequest()
{
    return session->requestChannel();
}

std::string ProtocolVornClicker::requestDeleteVornCourse(const std::string &, const std::string &,
                                                         const std::string &courseId, ErrResp &err)
{
    Lock lock(callMutex);
    return toStd(course->requestDeleteCourse(fromStd(courseId), credentials, nullptr, nullptr, err));
}

std::string ProtocolVornClicker::startSession(WebServerCourse course, const std::string &, const std::string &,
                                              const QUuid &sessionUuid, ErrResp &err)
{
    Lock lock(callMutex);
    // WebServerCourse::id is the course's cloud UUID (the service's "id").
    return toStd(session->setupNewSession(QString(), QString(), credentials, course.id, sessionUuid, err));
}

std::string ProtocolVornClicker::closeSession(WebServerCourse course, const std::string &, const std::string &,
                                              ErrResp &err)
{
    Lock lock(callMutex);
    return toStd(session->endSession(QString(), QString(), credentials, course.id, err));
}

bool ProtocolVornClicker::takePicture(SessionsParameters *parameters)
{
    if (!parameters || !parameters->questionPicture)
        return false;
    const QByteArray jpeg = parameters->questionPicture->questionPictureJpeg();
    TMQ7_DEBUG() << "question picture:" << jpeg.size() << "bytes of JPEG";
    // A taker without a captured picture is no screenshot: an empty upload
    // would only replace nothing with nothing.
    if (jpeg.isEmpty())
        return false;
    attachment->setContent(jpeg);
    attachment->setContentLength(jpeg.size());
    attachment->setContentType(QStringLiteral("image/jpeg"));
    return true;
}

std::string ProtocolVornClicker::startPolling(IVoteSessionMutators *, const BaseIdx &, SessionsParameters *parameters)
{
    Lock lock(callMutex);
    TMQ7_DEBUG() << "ProtocolVornClicker::startPolling entry";
    ErrResp err;
    const SessionsParameters none;
    const SessionsParameters &p = parameters ? *parameters : none;
    question->setAnonymous(p.anonymous);
    setQuestionType(question, p);
    const QUuid id = QUuid::createUuid();
    question->setId(id);
    if (parameters)
        parameters->pollUuid = id;
    const bool picture = takePicture(parameters);

    QString reply = session->createQuestion(QString(), QString(), credentials, question, nullptr, err);
    if (err.error) {
        writeErrorLog(QtWarningMsg, QStringLiteral("The cloud question %1 was not created: %2 %3")
                                        .arg(id.toString(QUuid::WithoutBraces))
                                        .arg(err.errorCode)
                                        .arg(err.errorText));
    } else if (picture) {
        ErrResp uploadErr;
        reply = session->uploadAttachment(QString(), QString(), credentials, question, attachment, nullptr, uploadErr);
    }
    TMQ7_DEBUG() << "ProtocolVornClicker::startPolling exit";
    return toStd(reply);
}

std::string ProtocolVornClicker::sendScreenshot(IVoteSessionMutators *, const BaseIdx &, SessionsParameters *parameters)
{
    Lock lock(callMutex);
    TMQ7_DEBUG() << "ProtocolVornClicker::sendScreenshot entry";
    QString reply;
    if (takePicture(parameters)) {
        ErrResp err;
        reply = session->uploadAttachment(QString(), QString(), credentials, question, attachment, nullptr, err);
    }
    TMQ7_DEBUG() << "ProtocolVornClicker::sendScreenshot exit";
    return toStd(reply);
}

std::string ProtocolVornClicker::stopPolling(SessionsParameters *)
{
    Lock lock(callMutex);
    ErrResp err;
    return toStd(session->endQuestion(QString(), QString(), credentials, question, nullptr, err));
}

std::string ProtocolVornClicker::FetchVotes(const std::string &, const std::string &, const std::string &)
{
    Lock lock(callMutex);
    ErrResp err;
    const QString reply = session->getQuestionResults(QString(), QString(), credentials, question, nullptr, err);
    voteFetchSucceeded = !err.error;
    return toStd(reply);
}

std::string ProtocolVornClicker::registerInstructorMAC(RegisterInstrParameters *, std::string &, std::string &)
{
    Lock lock(callMutex);
    return std::string();
}

std::string ProtocolVornClicker::deleteCourse(std::string &, std::string &, std::string &, bool &)
{
    Lock lock(callMutex);
    return std::string();
}

std::string ProtocolVornClicker::renameCourse(std::string &, std::string &, std::string &, std::string &)
{
    Lock lock(callMutex);
    return std::string();
}

std::string ProtocolVornClicker::createCourse(WebServerCourse &record, ErrResp &err)
{
    Lock lock(callMutex);
    // WebServerCourse names: id is the cloud UUID, courseId the course code
    // the instructor typed, name the course name, the rest as the service's.
    course->setId(record.id);
    course->setInstitutionId(record.institutionId);
    course->setInstitutionName(record.institutionName);
    course->setName(record.name);
    course->setCourseId(record.courseId);
    course->setTerm(record.term);
    course->setDiscipline(record.discipline);
    course->startDate = static_cast<double>(record.startDate);
    course->endDate = static_cast<double>(record.endDate);
    for (size_t i = 0; i < record.meetingTimes.size(); ++i)
        course->meetingTimes[i] = static_cast<double>(record.meetingTimes[i]);
    course->setDoScreenCapture(record.doScreenCapture);
    course->setScreenshotVisibility(record.screenshotVisibility);
    course->setBaseDisplayMode(1);
    course->setBaseFrequencyCodes(record.baseFrequencyCode1, record.baseFrequencyCode2);
    const QString reply = course->requestCourseCreation(course, credentials, nullptr, nullptr, err);
    if (record.id.isNull())
        record.id = course->getId();
    return toStd(reply);
}

std::string ProtocolVornClicker::searchInstitutions(QJsonObject &result, const QString &text, ErrResp &err)
{
    Lock lock(callMutex);
    const QString reply = course->requestAutoComplete(text, credentials, nullptr, nullptr, err);
    result = replyObject(reply);
    if (present(result, QStringLiteral("code")))
        err.errorCode = result.value(QStringLiteral("code")).toInt();
    if (present(result, QStringLiteral("error")))
        err.errorText = result.value(QStringLiteral("error")).toString();
    TMQ7_DEBUG() << "searchInstitutions:" << reply << err.errorCode << err.errorText;
    return toStd(reply);
}

std::string ProtocolVornClicker::getInstructorProfile(QJsonObject &request, ErrResp &err)
{
    Lock lock(callMutex);
    return toStd(course->requestGetInstructorProfile(request, credentials, nullptr, nullptr, err));
}

std::string ProtocolVornClicker::setInstructorProfile(QJsonObject &profile, ErrResp &err)
{
    Lock lock(callMutex);
    const QString reply = course->requestUpdateInstructorProfile(profile, credentials, nullptr, nullptr, err);
    TMQ7_DEBUG() << "qString " << reply;
    return toStd(reply);
}

std::string ProtocolVornClicker::passwordReset(QJsonObject &request, ErrResp &err)
{
    Lock lock(callMutex);
    const QString reply = course->requestPasswordReset(request, credentials, nullptr, nullptr, err);
    TMQ7_DEBUG() << "qString " << reply;
    return toStd(reply);
}

std::string ProtocolVornClicker::updatePassword(QJsonObject &request, ErrResp &err)
{
    Lock lock(callMutex);
    const QString reply = course->requestUpdatePassword(request, credentials, nullptr, nullptr, err);
    TMQ7_DEBUG() << "qString " << reply;
    return toStd(reply);
}

std::string ProtocolVornClicker::sendCorrectAnswer(const QString &, const VoteSessionID &, QUuid sessionUuid,
                                                   VornQuestion *record, bool)
{
    Lock lock(callMutex);
    ErrResp err;
    return toStd(session->updateQuestion(QString(), QString(), credentials, sessionUuid, record, nullptr, err));
}

std::string ProtocolVornClicker::sendDeleteQuestion(VornQuestion *record, ErrResp &err)
{
    Lock lock(callMutex);
    return toStd(session->deleteQuestion(QString(), QString(), credentials, record, nullptr, err));
}

std::string ProtocolVornClicker::sendDeleteSession(QUuid sessionUuid, ErrResp &err)
{
    Lock lock(callMutex);
    if (sessionUuid.isNull())
        return std::string();
    return toStd(session->deleteSession(QString(), QString(), credentials, QUuid(), sessionUuid, err));
}

bool ProtocolVornClicker::createVoteHttpRequest(const std::string &)
{
    Lock lock(callMutex);
    ErrResp err;
    return session->createVoteHttpRequest(QString(), QString(), credentials, question, nullptr, err);
}

std::string ProtocolVornClicker::registrationRecord(RegistrationRecord kind, const QJsonObject &record, bool wait,
                                                    ErrResp &err, bool separateChannel)
{
    Lock lock(callMutex);
    QString reply;
    switch (kind) {
    case RegistrationRecord::Create:
        reply = course->requestInstructorRegistrationCreation(record, credentials, nullptr, nullptr, !wait, err,
                                                              separateChannel);
        break;
    case RegistrationRecord::Update:
        reply = course->requestInstructorRegistrationUpdate(record, credentials, nullptr, nullptr, !wait, err,
                                                            separateChannel);
        break;
    case RegistrationRecord::Launch:
        reply = course->requestInstructorRegistrationLaunch(record, credentials, nullptr, nullptr, !wait, err,
                                                            separateChannel);
        break;
    }
    const QJsonObject object = replyObject(reply);
    if (present(object, QStringLiteral("code")))
        err.appErrorCode = object.value(QStringLiteral("code")).toInt();
    if (present(object, QStringLiteral("error"))) {
        err.appErrorDescription = object.value(QStringLiteral("error")).toString();
        err.error = true;
    }
    TMQ7_DEBUG() << "registration record reply:" << reply << err.appErrorCode << err.appErrorDescription;
    return toStd(reply);
}

std::string ProtocolVornClicker::createInstructorRegistrationRecord(const QJsonObject &record, const QString &,
                                                                    bool wait, ErrResp &err, bool separateChannel)
{
    return registrationRecord(RegistrationRecord::Create, record, wait, err, separateChannel);
}

std::string ProtocolVornClicker::updateInstructorRegistrationRecord(const QJsonObject &record, const QString &,
                                                                    bool wait, ErrResp &err, bool separateChannel)
{
    return registrationRecord(RegistrationRecord::Update, record, wait, err, separateChannel);
}

std::string ProtocolVornClicker::instructorRegistrationRecordUponLaunch(const QJsonObject &record, const QString &,
                                                                        bool wait, ErrResp &err, bool separateChannel)
{
    return registrationRecord(RegistrationRecord::Launch, record, wait, err, separateChannel);
}

std::string ProtocolVornClicker::getInstructorRegistrationServerTime(QJsonObject &object, bool wait, ErrResp &err,
                                                                     bool separateChannel)
{
    Lock lock(callMutex);
    return toStd(course->requestGetInstructorRegistrationServerTime(object, credentials, nullptr, nullptr, !wait, err,
                                                                    separateChannel));
}

void ProtocolVornClicker::releaseVoteHttpRequest()
{
    Lock lock(callMutex);
    session->releaseVoteHttpRequest();
}

void ProtocolVornClicker::setInstructorRegistration(IClientTagSource *source)
{
    instructorRegistration.store(source);
}

QString ProtocolVornClicker::getClientTag()
{
    const IClientTagSource *source = instructorRegistration.load();
    if (!source)
        return QString();
    const ClientTagFields f = source->clientTagFields();
    return f.product + QLatin1Char('/') + f.type + QLatin1Char('/') + f.version + QLatin1Char('/') + f.platform +
           QLatin1Char('/') + f.platformVersion + QStringLiteral("//");
}
