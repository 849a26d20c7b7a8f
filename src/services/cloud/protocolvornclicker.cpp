/*
 * Turns the application's cloud calls into requests of the credentials, course and session
 * resources, one call at a time. An operation first asks takeTurn for the shared lock, then runs
 * its request and returns the reply as UTF-8 text, with failures put into an ErrResp where it
 * takes one. The poll calls are tied together by a single question record: startPolling gives it a
 * new id and type, and the later screenshot, vote and stop requests pass that same record, so they
 * rely on the order of the calls.
 */
#include "services/cloud/protocolvornclicker.h"

#include "core/applicationrunning.h"
#include "core/servicewaitbound.h"
#include "core/tmq7logging.h"
#include "driver/iquestionpicture.h"
#include "driver/sessionsparameters.h"
#include "driver/vornquestion.h"
#include "model/ivoteconstants.h"
#include "services/cloud/asynchhttprequest.h"
#include "services/cloud/course.h"
#include "services/cloud/credentials.h"
#include "services/cloud/iclienttagsource.h"
#include "services/cloud/jsonkeys.h"
#include "services/cloud/session.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonValue>
#include <QThread>

#include <algorithm>

namespace {

// Text crosses this interface as UTF-8. The length is passed along, so a zero byte inside the text
// does not end it.
QString fromStd(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

std::string toStd(const QString &text)
{
    return text.toUtf8().toStdString();
}

// Text that is not JSON, or is JSON but no object, gives an empty object, so callers that look for
// "code" or "error" in it find neither.
QJsonObject replyObject(const QString &reply)
{
    return QJsonDocument::fromJson(reply.toUtf8()).object();
}

// A JSON null counts as missing: in {"code":7,"error":null} only "code" is present.
bool present(const QJsonObject &object, const QString &key)
{
    return object.contains(key) && !object.value(key).isNull();
}

// Numeric and short-answer polls send their significant length; the
// others leave the record's value alone (it is not sent for them).
void setQuestionType(VornQuestion *question, const SessionsParameters &parameters)
{
    // The one record serves poll after poll, so the type goes back to 1 first; otherwise a poll in
    // another vote mode would keep the 2 or 3 of the poll before it.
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

// A call that got no turn at the service fails as one that timed out.
std::string timedOut(ErrResp &err)
{
    // The code and text are AsynchHttpRequest's own, so a caller needs no second case for a busy
    // service. The empty string lets an operation fill err and leave in one statement.
    err.error = true;
    err.errorCode = AsynchHttpRequest::kTimeoutCode;
    err.errorText = AsynchHttpRequest::timeoutText();
    return std::string();
}

} // namespace

// The three resources receive this before the object is complete. callMutex is declared after them
// and is not constructed yet at that point, so their constructors must not call an operation that
// takes a turn.
ProtocolVornClicker::ProtocolVornClicker()
    : credentials(new Credentials(this, nullptr)),
      course(new Course(this, nullptr)),
      session(new Session(this, nullptr)),
      question(new VornQuestion(nullptr)),
      attachment(new Attachment(nullptr))
{}

// No turn is taken here, and the mutex is destroyed right after the body, so the owner must make
// sure that no thread is still inside an operation.
ProtocolVornClicker::~ProtocolVornClicker()
{
    delete credentials;
    delete course;
    delete session;
    delete question;
    delete attachment;
}

// Gets the lock at once when it is free or already held by this thread. Otherwise a thread other
// than the application's blocks without a limit, while the application's thread waits in slices up
// to its action's deadline. Only that last way can return a Turn that owns nothing, so callers
// test it before they touch a resource. The lock lasts as long as the Turn, which therefore has to
// be kept in a named local.
ProtocolVornClicker::Turn ProtocolVornClicker::takeTurn(const char *operation)
{
    Turn turn(callMutex, std::defer_lock);
    if (turn.try_lock())
        return turn;
    const QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) {
        turn.lock();
        return turn;
    }
    tallomir::requireServiceWaitBound("ProtocolVornClicker::takeTurn");
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto deadline = tallomir::ServiceWaitBound::deadline();
    // The cut comes after half of the time left, but at most kYieldAfter: with 3 s left it is due
    // after 1 s, with 600 ms after 300 ms. A deadline already passed gives start itself; the loop
    // then does not run and only the last try_lock remains.
    const auto yieldAt =
        deadline <= start ? start : start + std::min<Clock::duration>(kYieldAfter, (deadline - start) / 2);
    bool cut = false;
    // Short slices, between them the thread's events but the user's input:
    // the windows repaint and the timers run. A fetch begun meanwhile is cut
    // too.
    constexpr std::chrono::milliseconds kSlice{20};
    for (auto now = start; now < deadline; now = Clock::now()) {
        if (now >= yieldAt) {
            if (!cut)
                writeErrorLog(QtWarningMsg, QStringLiteral("cloud service: %1: the fetch of votes in flight is cut "
                                                           "for a call of the instructor's that waited")
                                                .arg(QLatin1String(operation)));
            // The flag limits the warning to one entry, while the cut itself is asked for again on
            // each later pass.
            cut = true;
            session->cutVoteFetch(ChannelCut::Once);
        }
        // Each slice waited on the wall clock, which the thread checks see;
        // the slices themselves are measured on the monotonic clock.
        const auto until = std::min({deadline, now + kSlice, cut ? deadline : yieldAt});
        // Before the cut, a pass that starts 5 ms ahead of yieldAt waits 5 ms instead of 20, so
        // the cut is not late by a slice. Afterwards yieldAt lies in the past, and deadline takes
        // its place in the minimum; left in, it would make each wait end at once.
        if (turn.try_lock_until(std::chrono::system_clock::now() + (until - now)))
            return turn;
        // A handler run here may call an operation and enter takeTurn again. This thread does not
        // hold the lock at this point, so the inner call waits by the same rules.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // One more try after the deadline: the lock may have come free while the last events were
    // handled, or the bound may have been used up on entry.
    if (!turn.try_lock())
        writeErrorLog(QtWarningMsg, QStringLiteral("cloud service: %1: no turn at the service within the bound of "
                                                   "the call's action; it fails as a time-out")
                                        .arg(QLatin1String(operation)));
    return turn;
}

// Takes no turn: the fetch to be cut holds the lock while it waits for its reply, so a turn would
// come only after that fetch had ended.
void ProtocolVornClicker::cutVoteFetch(ChannelCut scope)
{
    session->cutVoteFetch(scope);
}

// True means only that the lock was obtained, not that the service answered. False can come back
// only on the application's thread.
bool ProtocolVornClicker::pingWS()
{
    const Turn turn = takeTurn("pingWS");
    if (!turn)
        return false;
    return true;
}

bool ProtocolVornClicker::pingDB()
{
    const Turn turn = takeTurn("pingDB");
    if (!turn)
        return false;
    return true;
}

// The return expression is finished before turn is destroyed, so the request and the conversion of
// its reply still run under the lock. The other operations that return a request's result directly
// rely on the same order.
std::string ProtocolVornClicker::login(const std::string &email, const std::string &password, ErrResp &err)
{
    const Turn turn = takeTurn("login");
    if (!turn)
        return timedOut(err);
    return toStd(credentials->requestLogin(fromStd(email), fromStd(password), nullptr, nullptr, err));
}

std::string ProtocolVornClicker::instructorAccountCreation(const std::string &institutionId,
                                                           const std::string &discipline, const std::string &firstName,
                                                           const std::string &lastName, const std::string &email,
                                                           const std::string &password, ErrResp &err)
{
    const Turn turn = takeTurn("instructorAccountCreation");
    if (!turn)
        return timedOut(err);
    return toStd(credentials->requestAccountCreation(fromStd(institutionId), fromStd(discipline), fromStd(firstName),
                                                     fromStd(lastName), fromStd(email), fromStd(password), nullptr,
                                                     nullptr, err));
}

std::string ProtocolVornClicker::keepConnectionAlive(const std::string &email, const std::string &password,
                                                     ErrResp &err)
{
    const Turn turn = takeTurn("keepConnectionAlive");
    if (!turn)
        return timedOut(err);
    return toStd(credentials->requestKeepConnectionAlive(fromStd(email), fromStd(password), nullptr, nullptr, err));
}

QJsonArray ProtocolVornClicker::getCourseDisciplines(ErrResp &err)
{
    const Turn turn = takeTurn("getCourseDisciplines");
    if (!turn) {
        timedOut(err);
        return QJsonArray();
    }
    return credentials->requestCourseDisciplines(QString(), QString(), nullptr, nullptr, err);
}

std::string ProtocolVornClicker::getRegisteredForVellumetId(const std::string &)
{
    const Turn turn = takeTurn("getRegisteredForVellumetId");
    if (!turn)
        return std::string();
    return std::string();
}

std::string ProtocolVornClicker::GetUnivMAC(const std::string &)
{
    const Turn turn = takeTurn("GetUnivMAC");
    if (!turn)
        return std::string();
    return std::string();
}

std::string ProtocolVornClicker::fetchCourseList(const std::string &, const std::string &, ErrResp &err)
{
    const Turn turn = takeTurn("fetchCourseList");
    if (!turn)
        return timedOut(err);
    return toStd(course->requestAllCourses(credentials, nullptr, nullptr, err));
}

std::string ProtocolVornClicker::fetchOneCourse(const std::string &, const std::string &, const std::string &courseId,
                                                ErrResp &err)
{
    const Turn turn = takeTurn("fetchOneCourse");
    if (!turn)
        return timedOut(err);
    return toStd(course->requestOneCourse(credentials, fromStd(courseId), nullptr, nullptr, err));
}

std::string ProtocolVornClicker::fetchOneCourseRoster(const std::string &, const std::string &,
                                                      const std::string &courseId, bool async, ErrResp &err)
{
    const Turn turn = takeTurn("fetchOneCourseRoster");
    if (!turn)
        return timedOut(err);
    return toStd(course->requestOneCourseRoster(credentials, fromStd(courseId), nullptr, nullptr, async, err));
}

// Hands out the channel without a turn, so the call does not wait for a request that another
// thread has in progress.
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
    const Turn turn = takeTurn("requestDeleteVornCourse");
    if (!turn)
        return timedOut(err);
    return toStd(course->requestDeleteCourse(fromStd(courseId), credentials, nullptr, nullptr, err));
}

// The parameter course hides the member of the same name. It only supplies the id; the request
// goes through session.
std::string ProtocolVornClicker::startSession(WebServerCourse course, const std::string &, const std::string &,
                                              const QUuid &sessionUuid, ErrResp &err)
{
    const Turn turn = takeTurn("startSession");
    if (!turn)
        return timedOut(err);
    // WebServerCourse::id is the course's cloud UUID (the service's "id").
    return toStd(session->setupNewSession(QString(), QString(), credentials, course.id, sessionUuid, err));
}

std::string ProtocolVornClicker::closeSession(WebServerCourse course, const std::string &, const std::string &,
                                              ErrResp &err)
{
    const Turn turn = takeTurn("closeSession");
    if (!turn)
        return timedOut(err);
    return toStd(session->endSession(QString(), QString(), credentials, course.id, err));
}

// Fills the shared attachment, so the caller must hold a turn. On false the attachment keeps
// whatever an earlier picture left in it and must not be uploaded.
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
    const Turn turn = takeTurn("startPolling");
    if (!turn) {
        // The poll still gets an id of its own, as when the create times out.
        if (parameters)
            parameters->pollUuid = QUuid::createUuid();
        return std::string();
    }
    TMQ7_DEBUG() << "ProtocolVornClicker::startPolling entry";
    ErrResp err;
    const SessionsParameters none;
    const SessionsParameters &p = parameters ? *parameters : none;
    question->setAnonymous(p.anonymous);
    setQuestionType(question, p);
    const QUuid id = QUuid::createUuid();
    // The id is made here, not by the service. It stays in the record that stopPolling, FetchVotes
    // and sendScreenshot pass on, until the next poll replaces it.
    question->setId(id);
    // Written before the request, so the caller has the id even when the create fails.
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
        // From here on reply is the upload's, so with a picture the caller gets that text and not
        // the reply to the create.
        reply = session->uploadAttachment(QString(), QString(), credentials, question, attachment, nullptr, uploadErr);
    }
    TMQ7_DEBUG() << "ProtocolVornClicker::startPolling exit";
    return toStd(reply);
}

// Works on the question already in the record and makes no new id, so it belongs after
// startPolling. Without a picture no request is sent and the result is empty.
std::string ProtocolVornClicker::sendScreenshot(IVoteSessionMutators *, const BaseIdx &, SessionsParameters *parameters)
{
    const Turn turn = takeTurn("sendScreenshot");
    if (!turn)
        return std::string();
    TMQ7_DEBUG() << "ProtocolVornClicker::sendScreenshot entry";
    QString reply;
    if (takePicture(parameters)) {
        ErrResp err;
        reply = session->uploadAttachment(QString(), QString(), credentials, question, attachment, nullptr, err);
    }
    TMQ7_DEBUG() << "ProtocolVornClicker::sendScreenshot exit";
    return toStd(reply);
}

// The parameters are not used: the question to end is the one startPolling left in the record.
std::string ProtocolVornClicker::stopPolling(SessionsParameters *)
{
    const Turn turn = takeTurn("stopPolling");
    if (!turn)
        return std::string();
    ErrResp err;
    return toStd(session->endQuestion(QString(), QString(), credentials, question, nullptr, err));
}

std::string ProtocolVornClicker::FetchVotes(const std::string &, const std::string &, const std::string &)
{
    const Turn turn = takeTurn("FetchVotes");
    if (!turn)
        return std::string();
    ErrResp err;
    const QString reply = session->getQuestionResults(QString(), QString(), credentials, question, nullptr, err);
    // The ErrResp is local and ends with the call, so this flag carries the outcome out, next to a
    // return value that is only text. It is set while the turn is still held.
    voteFetchSucceeded = !err.error;
    return toStd(reply);
}

std::string ProtocolVornClicker::registerInstructorMAC(RegisterInstrParameters *, std::string &, std::string &)
{
    const Turn turn = takeTurn("registerInstructorMAC");
    if (!turn)
        return std::string();
    return std::string();
}

std::string ProtocolVornClicker::deleteCourse(std::string &, std::string &, std::string &, bool &)
{
    const Turn turn = takeTurn("deleteCourse");
    if (!turn)
        return std::string();
    return std::string();
}

std::string ProtocolVornClicker::renameCourse(std::string &, std::string &, std::string &, std::string &)
{
    const Turn turn = takeTurn("renameCourse");
    if (!turn)
        return std::string();
    return std::string();
}

// Copies the record into the one Course object, which is then both the sender and the content of
// the request. Because that object is shared, filling it, sending it and reading the id back have
// to happen within one turn.
std::string ProtocolVornClicker::createCourse(WebServerCourse &record, ErrResp &err)
{
    const Turn turn = takeTurn("createCourse");
    if (!turn)
        return timedOut(err);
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
    const Turn turn = takeTurn("searchInstitutions");
    if (!turn)
        return timedOut(err);
    const QString reply = course->requestAutoComplete(text, credentials, nullptr, nullptr, err);
    result = replyObject(reply);
    // toInt gives 0 for a value that is not a number, so {"code":"404"} sets 0 and {"code":404}
    // sets 404. Only the code and the text are taken from the reply; err.error stays as the
    // request left it.
    if (present(result, QStringLiteral("code")))
        err.errorCode = result.value(QStringLiteral("code")).toInt();
    if (present(result, QStringLiteral("error")))
        err.errorText = result.value(QStringLiteral("error")).toString();
    TMQ7_DEBUG() << "searchInstitutions:" << reply << err.errorCode << err.errorText;
    return toStd(reply);
}

std::string ProtocolVornClicker::getInstructorProfile(QJsonObject &request, ErrResp &err)
{
    const Turn turn = takeTurn("getInstructorProfile");
    if (!turn)
        return timedOut(err);
    return toStd(course->requestGetInstructorProfile(request, credentials, nullptr, nullptr, err));
}

std::string ProtocolVornClicker::setInstructorProfile(QJsonObject &profile, ErrResp &err)
{
    const Turn turn = takeTurn("setInstructorProfile");
    if (!turn)
        return timedOut(err);
    const QString reply = course->requestUpdateInstructorProfile(profile, credentials, nullptr, nullptr, err);
    TMQ7_DEBUG() << "qString " << reply;
    return toStd(reply);
}

std::string ProtocolVornClicker::passwordReset(QJsonObject &request, ErrResp &err)
{
    const Turn turn = takeTurn("passwordReset");
    if (!turn)
        return timedOut(err);
    const QString reply = course->requestPasswordReset(request, credentials, nullptr, nullptr, err);
    TMQ7_DEBUG() << "qString " << reply;
    return toStd(reply);
}

std::string ProtocolVornClicker::updatePassword(QJsonObject &request, ErrResp &err)
{
    const Turn turn = takeTurn("updatePassword");
    if (!turn)
        return timedOut(err);
    const QString reply = course->requestUpdatePassword(request, credentials, nullptr, nullptr, err);
    TMQ7_DEBUG() << "qString " << reply;
    return toStd(reply);
}

// Works on the record the caller passes, not on the poll's own, so a question can be updated
// without changing the one being polled.
std::string ProtocolVornClicker::sendCorrectAnswer(const QString &, const VoteSessionID &, QUuid sessionUuid,
                                                   VornQuestion *record, bool)
{
    const Turn turn = takeTurn("sendCorrectAnswer");
    if (!turn)
        return std::string();
    ErrResp err;
    return toStd(session->updateQuestion(QString(), QString(), credentials, sessionUuid, record, nullptr, err));
}

std::string ProtocolVornClicker::sendDeleteQuestion(VornQuestion *record, ErrResp &err)
{
    const Turn turn = takeTurn("sendDeleteQuestion");
    if (!turn)
        return timedOut(err);
    return toStd(session->deleteQuestion(QString(), QString(), credentials, record, nullptr, err));
}

std::string ProtocolVornClicker::sendDeleteSession(QUuid sessionUuid, ErrResp &err)
{
    const Turn turn = takeTurn("sendDeleteSession");
    if (!turn)
        return timedOut(err);
    // Checked after the turn, so a call with a null id can still fail as a time-out; with a turn
    // it returns empty text and leaves err alone.
    if (sessionUuid.isNull())
        return std::string();
    return toStd(session->deleteSession(QString(), QString(), credentials, QUuid(), sessionUuid, err));
}

bool ProtocolVornClicker::createVoteHttpRequest(const std::string &)
{
    const Turn turn = takeTurn("createVoteHttpRequest");
    if (!turn)
        return false;
    ErrResp err;
    return session->createVoteHttpRequest(QString(), QString(), credentials, question, nullptr, err);
}

// Shared body of the three registration calls. wait is negated because the Course requests take
// the opposite flag, as in fetchOneCourseRoster, where async is passed on unchanged.
std::string ProtocolVornClicker::registrationRecord(RegistrationRecord kind, const QJsonObject &record, bool wait,
                                                    ErrResp &err, bool separateChannel)
{
    const Turn turn = takeTurn("registrationRecord");
    if (!turn)
        return timedOut(err);
    QString reply;
    // There is no default branch: a new RegistrationRecord value without a case of its own would
    // send nothing and leave reply empty.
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
    // The text decides about failure, not the code: {"code":5,"error":null} sets appErrorCode to 5
    // and leaves err.error alone, while {"code":5,"error":"expired"} also raises the flag. It is
    // never lowered here, so an error set by the request itself survives.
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
    const Turn turn = takeTurn("getInstructorRegistrationServerTime");
    if (!turn)
        return timedOut(err);
    return toStd(course->requestGetInstructorRegistrationServerTime(object, credentials, nullptr, nullptr, !wait, err,
                                                                    separateChannel));
}

// Takes a turn so that the release cannot happen while another thread is inside an operation that
// holds the lock.
void ProtocolVornClicker::releaseVoteHttpRequest()
{
    const Turn turn = takeTurn("releaseVoteHttpRequest");
    if (!turn)
        return;
    session->releaseVoteHttpRequest();
}

// The source is not owned and no lock is taken, so it has to stay alive while a getClientTag call
// on some thread may still be using it, even after another pointer has been stored.
void ProtocolVornClicker::setInstructorRegistration(IClientTagSource *source)
{
    instructorRegistration.store(source);
}

QString ProtocolVornClicker::getClientTag()
{
    // Loaded once into a local, so the null check and the use see the same pointer even if a new
    // one is stored in between.
    const IClientTagSource *source = instructorRegistration.load();
    if (!source)
        return QString();
    const ClientTagFields f = source->clientTagFields();
    // Fields "A", "B", "1.2", "C" and "10" give "A/B/1.2/C/10//". An empty field keeps its slash,
    // so the positions do not shift.
    return f.product + QLatin1Char('/') + f.type + QLatin1Char('/') + f.version + QLatin1Char('/') + f.platform +
           QLatin1Char('/') + f.platformVersion + QStringLiteral("//");
}
