/*
 * Runs class sessions, polls and course administration against the cloud service through one
 * request facade, and collects a running poll's answers on a separate thread. openSession obtains
 * the session ID; startFetching then starts a loop that asks for answers under that ID and hands
 * them to the collector of the poll's number. Control reaches the loop through flags written under
 * wakeMutex, and the loop reports its end through collectionFinished and loopEnded. The thread has
 * to be joined before collectors are dropped or another loop begins, which is why finishFetchLoop
 * or stopFetching comes first on those paths. Course and registration calls convert text, send,
 * and return the reply or the courses read from it.
 */
#include "services/cloud/tallomirvornbase.h"

#include "core/besideevents.h"
#include "core/quitsignalsblocked.h"
#include "core/servicewaitbound.h"
#include "core/tallomirvariables.h"
#include "core/threadname.h"
#include "core/tmq7logging.h"
#include "driver/sessionsparameters.h"
#include "driver/sleeperboost.h"
#include "model/basemanagementeventsqt.h"
#include "model/ivotesession.h"
#include "services/cloud/asynchhttprequest.h"
#include "services/cloud/ivornclickerapi.h"
#include "services/cloud/logredaction.h"
#include "services/cloud/vornbasemanagement.h"
#include "services/mainwindowpeers.h"
#include "services/webvoting/registerinstrparameters.h"
#include "services/webvoting/webcalldeadline.h"
#include "services/webvoting/webvotes.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <chrono>
#include <cmath>
#include <system_error>

namespace {

// A reply as the debug log may show it: without passwords, keys or tokens.
QString logged(const std::string &reply)
{
    return tallomir::redactedBody(QByteArray::fromStdString(reply));
}

std::string utf8(const QString &s)
{
    return s.toUtf8().toStdString();
}

// JSON numbers arrive as doubles, so 1500.9 becomes 1500 and -1500.9 becomes -1500. A number sent
// as text, such as "1500", gives 0.
qint64 milliseconds(const QJsonValue &value)
{
    // Truncated toward zero; anything but a number is 0.
    return value.isDouble() ? static_cast<qint64>(std::trunc(value.toDouble())) : 0;
}

// The fallback stands in for a missing value, a null or a value of another type. An empty string
// is still a string and comes back empty, not as the fallback.
QString string(const QJsonValue &value, const QString &fallback = QString())
{
    return value.isString() ? value.toString() : fallback;
}

// One course object of the service. Field names (the service's → ours):
// "id" (the cloud UUID) → id, its text → idText; "courseId" (the Course ID
// the instructor gave) → courseId; "name" → courseName (shown and compared)
// and name (sent back when the course is saved again).
WebServerCourse courseFromJson(const QJsonObject &o, bool withDiscipline)
{
    // Missing or mistyped fields do not fail the conversion; they take a default. Text that is no
    // UUID gives a null id while idText keeps it as received, so callers that need a real course
    // have to test the id.
    WebServerCourse course;
    const QString idText = string(o.value(QStringLiteral("id")));
    course.id = QUuid(idText);
    course.idText = idText;
    course.institutionId = QUuid(string(o.value(QStringLiteral("institutionId"))));
    course.institutionName = string(o.value(QStringLiteral("institutionName")));
    course.courseName = string(o.value(QStringLiteral("name")));
    course.name = course.courseName;
    if (withDiscipline)
        course.discipline = string(o.value(QStringLiteral("discipline")));
    course.courseId = string(o.value(QStringLiteral("courseId")));
    course.term = string(o.value(QStringLiteral("term")));
    course.startDate = milliseconds(o.value(QStringLiteral("startDate")));
    course.endDate = milliseconds(o.value(QStringLiteral("endDate")));
    const QJsonArray meetings = o.value(QStringLiteral("meetingTimes")).toArray();
    // At most seven entries are copied, whatever length the service sends. With a shorter array,
    // say three entries, the remaining four keep the values a new WebServerCourse has.
    for (int i = 0; i < 7 && i < meetings.size(); ++i)
        course.meetingTimes[std::size_t(i)] = milliseconds(meetings.at(i));
    const QJsonObject settings = o.value(QStringLiteral("settings")).toObject();
    const QJsonValue mode = settings.value(QStringLiteral("baseDisplayMode"));
    // The fallback 1.5 is deliberately not a whole number, so a missing mode cannot pass the test
    // below. A mode of 2 gives 2, while 2.5, the text "2" and an absent value all give 1.
    const double modeNumber = mode.toDouble(1.5);
    course.baseDisplayMode = mode.isDouble() && modeNumber == std::floor(modeNumber) ? int(modeNumber) : 1;
    const QJsonValue capture = settings.value(QStringLiteral("doScreenCapture"));
    // An absent or non-boolean setting counts as switched on; just an explicit false turns the
    // capture off. The sending flag below follows the same rule.
    course.doScreenCapture = capture.isBool() ? capture.toBool() : true;
    const QJsonValue send = settings.value(QStringLiteral("sendScreenCapture"));
    course.sendScreenCapture = send.isBool() ? send.toBool() : true;
    course.screenshotVisibility =
        string(settings.value(QStringLiteral("screenshotVisibility")), QStringLiteral("SHOW_ON_QUESTION_END"));
    course.baseFrequencyCode1 = string(settings.value(QStringLiteral("baseFrequencyCode1")), QStringLiteral("A"));
    course.baseFrequencyCode2 = string(settings.value(QStringLiteral("baseFrequencyCode2")), QStringLiteral("A"));
    return course;
}

// The service's {"error":{"code":..,"desc":..}}, into the application fields.
bool serviceError(const std::string &reply, ErrResp &err)
{
    // Text that does not parse gives an empty object and so counts as no error here. Callers
    // therefore have to check separately that a reply has the shape they expect.
    const QJsonValue error = QJsonDocument::fromJson(QByteArray::fromStdString(reply)).object().value("error");
    if (error.isUndefined() || error.isNull())
        return false;
    // An "error" that is present but no object, such as a plain string, still counts as an error,
    // with code -1 and an empty description. When there is no error, err is left untouched, so a
    // failure the facade noted earlier survives.
    const QJsonObject details = error.toObject();
    err.error = true;
    err.appErrorCode = details.value(QStringLiteral("code")).toInt(-1);
    err.appErrorDescription = details.value(QStringLiteral("desc")).toString();
    return true;
}

} // namespace

// A pollingCycleMs of zero or less falls back to the global setting. The value is read once and
// stays fixed for the object's life, so a later change of that setting does not reach this source.
TallomirVornBase::TallomirVornBase(BaseManagementEventsQt *eventsQt, IVornClickerAPI *api, ICloudVotingManager *manager,
                                   TallomirVariables *variables, IVoteSourceMessages *messages, QObject *parent,
                                   int pollingCycleMs)
    : NetworkVoteSource(Cloud, eventsQt, std::make_unique<VornBaseManagement>(eventsQt), api, variables, messages,
                        false, parent),
      api(api),
      manager(manager),
      cycleMs(pollingCycleMs > 0 ? pollingCycleMs : SleeperBoost().votePollingCycle())
{}

// The loop walks the collectors and uses the facade, so it has to be joined before the collectors
// go. Destroying a std::thread that is still joinable would also terminate the program.
TallomirVornBase::~TallomirVornBase()
{
    stopFetching();
    dropCollectors();
}

void TallomirVornBase::stopFetching()
{
    {
        // The flag is set under the mutex so that a loop between testing its condition and falling
        // asleep cannot miss the wake. Nothing sets it back, so a loop started on this object
        // afterwards ends before its first fetch.
        std::lock_guard<std::mutex> w(wakeMutex);
        abortLoop = true;
    }
    wake.notify_all();
    if (fetchThread.joinable()) {
        // The flag is already set at this point, so when the cut request returns, the loop finds
        // it and begins no further fetch. Without the cut, join would last as long as the service
        // takes to answer.
        api->cutVoteFetch(ChannelCut::ForGood);
        fetchThread.join();
    }
}

void TallomirVornBase::finishFetchLoop()
{
    if (fetchThread.joinable()) {
        // Ends a loop still running as for a stopped poll: one last fetch.
        {
            std::lock_guard<std::mutex> w(wakeMutex);
            finishRequested = true;
        }
        wake.notify_all();
        // A loop that has already ended needs no wait, just the join below.
        if (!collectionFinished) {
            tallomir::requireServiceWaitBound("TallomirVornBase::finishFetchLoop");
            using Clock = std::chrono::steady_clock;
            const auto start = Clock::now();
            const auto deadline = tallomir::ServiceWaitBound::deadline();
            const bool bounded = deadline != Clock::time_point::max();
            // With 20 s left of the bound, the loop gets 10 s and the caller's own request keeps
            // the other 10. A deadline already past is used as it stands, so the wait returns at
            // once and the fetch is cut.
            const auto cutAt = !bounded || deadline <= start ? deadline : start + (deadline - start) / 2;
            // An unbounded wait uses plain wait, because a wait_until on the clock's largest time
            // point can overflow inside the library. The condition is tested under wakeMutex, the
            // mutex the loop holds when it sets collectionFinished, so the loop's closing
            // notification cannot be lost.
            const auto wait = [this, bounded, cutAt] {
                std::unique_lock<std::mutex> w(wakeMutex);
                const auto done = [this] { return collectionFinished.load(); };
                if (bounded)
                    loopEnded.wait_until(w, cutAt, done);
                else
                    loopEnded.wait(w, done);
            };
            tallomir::runBesideEvents(wait, tallomir::UserInput::Held);
            if (!collectionFinished)
                cutFinalFetches();
        }
        // The join is needed even when collectionFinished is true: the loop sets that flag before
        // it returns, and collectorsLock is released just at the return.
        fetchThread.join();
    }
    std::lock_guard<std::mutex> w(wakeMutex);
    // Cleared after the join, since the old loop reads it up to its end. Left set, it would make
    // the next poll's loop skip its sleep and stop after its second fetch. It is also cleared when
    // there was no thread, because pollStopped sets it regardless.
    finishRequested = false;
}

void TallomirVornBase::boundFinalFetches(std::chrono::steady_clock::time_point deadline)
{
    // The deadline can be moved earlier here but not later: with 500 held, 800 changes nothing and
    // 300 replaces it. A failed exchange reloads current, so an earlier deadline stored meanwhile
    // by another thread is compared again and not overwritten. startFetching lifts the limit for
    // the next loop.
    auto current = fetchDeadline.load();
    while (deadline.time_since_epoch().count() < current &&
           !fetchDeadline.compare_exchange_weak(current, deadline.time_since_epoch().count())) {
    }
}

void TallomirVornBase::cutFinalFetches()
{
    {
        std::lock_guard<std::mutex> w(wakeMutex);
        // Tested under the mutex the loop takes to report its end. A loop that has already
        // finished has no fetch to cut, so the channel is left alone and no warning is logged.
        if (collectionFinished)
            return;
        // Set before the channel is cut, so the loop finds the flag as soon as the failed fetch
        // returns and does not start another one. The notification covers the other case, a loop
        // asleep between two fetches.
        fetchCut = true;
    }
    wake.notify_all();
    writeErrorLog(QtWarningMsg, QStringLiteral("cloud service: the fetch of votes in flight is cut at the bound of "
                                               "the wait for it; the votes fetched before stay"));
    api->cutVoteFetch(ChannelCut::ForGood);
}

// The caller must have joined the loop first, because the loop keeps using the collectors and
// holds their lock for its whole run.
void TallomirVornBase::dropCollectors()
{
    clearCollectors();
    pollNumber = -1;
}

void TallomirVornBase::reInit() {}

bool TallomirVornBase::courseEnabled()
{
    // Without a manager, cloud courses count as disabled, and openSession then leaves the session
    // ID empty.
    return manager && manager->isVornEnabled();
}

void TallomirVornBase::logReply(Reply, const std::string &reply) const
{
    TMQ7_DEBUG() << "Response from the server" << logged(reply);
}

void TallomirVornBase::addInstructor(RegisterInstrParameters &params)
{
    if (manager) {
        manager->getInstructorName(params.firstName, params.middleName, params.lastName);
        manager->getInstitutionInfo(params.zip, params.univName);
    }
}

bool TallomirVornBase::startVotes(IVoteSessionMutators *poll, const BaseIdx &baseIdx, SessionsParameters *parameters)
{
    // The bound has to exist before the base class takes over, since finishFetchLoop, reached
    // through beforePoll, reads its deadline from the bound in force. It ends with this scope.
    const tallomir::ServiceWaitBound bound(tallomir::webActionBound(tallomir::WebAction::PollStart));
    return NetworkVoteSource::startVotes(poll, baseIdx, parameters);
}

bool TallomirVornBase::stopVotes(IVoteSessionMutators *poll, const BaseIdx &baseIdx, SessionsParameters *parameters)
{
    const tallomir::ServiceWaitBound bound(tallomir::webActionBound(tallomir::WebAction::Stop));
    return NetworkVoteSource::stopVotes(poll, baseIdx, parameters);
}

std::string TallomirVornBase::sendCloseSession(ErrResp &errResp)
{
    const tallomir::ServiceWaitBound bound(tallomir::webActionBound(tallomir::WebAction::Stop));
    return api->closeSession(currentCourse, errResp);
}

void TallomirVornBase::beforePoll()
{
    finishFetchLoop();
}

void TallomirVornBase::pollAnnounced(IVoteSession *poll, const SessionsParameters &params)
{
    poll->setUuid(params.pollUuid);
}

bool TallomirVornBase::startFetching(IVoteSession *session)
{
    {
        std::lock_guard<std::mutex> w(wakeMutex);
        // Reset before the thread exists. Done afterwards, it could overwrite the end reported by
        // a loop that finished quickly, and finishFetchLoop would wait for a report that had
        // already come.
        collectionFinished = false;
        fetchCut = false;
    }
    fetchDeadline = std::chrono::steady_clock::time_point::max().time_since_epoch().count();
    // The number and the session ID are copied for the thread, so later changes to the members on
    // the calling thread do not reach a running loop.
    const int number = pollNumber;
    const std::string id = utf8(sessionId);
    try {
        // On POSIX systems a new thread inherits the signal mask of its creator, so this guard has
        // to live across the std::thread constructor.
        const tallomir::QuitSignalsBlocked quitSignalsBlocked;
        // Any earlier loop must have been joined by now, as assigning to a joinable std::thread
        // terminates the program.
        fetchThread = std::thread([this, number, id, session] {
            tallomir::nameCurrentThread("CloudFetch");
            collectVotes(number, id, session);
        });
    } catch (const std::system_error &e) {
        // With no thread there is no collectVotes to give up the poll's usage or report the end,
        // so both happen here. Otherwise the poll would stay in use and isVoteCollectionFinished
        // would stay false.
        session->unregisterUsage();
        collectionFinished = true;
        writeErrorLog(QtCriticalMsg,
                      QStringLiteral("TallomirVornBase: no thread for fetching cloud votes: %1").arg(e.what()));
        return false;
    }
    return true;
}

// Just wakes the loop and returns without waiting. The last fetch runs on the loop's thread, and
// the join is left to the next finishFetchLoop or stopFetching.
void TallomirVornBase::pollStopped()
{
    {
        std::lock_guard<std::mutex> w(wakeMutex);
        finishRequested = true;
    }
    wake.notify_all();
}

BaseSessionID TallomirVornBase::openSession(const QString &courseName, const QString &courseId,
                                            const QUuid &sessionUuid, ErrResp &errResp)
{
    // The session's start, the wait for an earlier loop included.
    const tallomir::ServiceWaitBound bound(tallomir::webActionBound(tallomir::WebAction::CourseList));
    // The earlier loop is ended before any session state changes, and its collectors are dropped
    // further down on every path, successful or not.
    finishFetchLoop();
    if (!courseEnabled()) {
        TMQ7_DEBUG() << "Course Not Enabled for Vellumet";
        // No question may go out under an earlier course's session.
        sessionId.clear();
    } else {
        TMQ7_DEBUG() << "Course Enabled";
        currentCourse.courseName = courseName;
        currentCourse.id = QUuid(courseId);
        if (currentCourse.id.isNull()) {
            TMQ7_DEBUG() << "Course" << courseName << "is not a web course (not found in server)";
            // A disabled course and a course without a valid UUID both give an empty session ID
            // but set no error. Callers can tell them from a refused session by errResp.
            sessionId.clear();
        } else {
            TMQ7_DEBUG() << "Course Name" << courseName << "is a VORN course";
            TMQ7_DEBUG() << "Course Id" << currentCourse.id << "is a VORN course Id";
            TMQ7_DEBUG() << "Session" << sessionUuid;
            const std::string reply = api->startSession(currentCourse, sessionUuid, errResp);
            TMQ7_DEBUG() << "Response from the server" << logged(reply);
            // The whole reply is the ID (the session stack reads its "id");
            // a failed create leaves none, and so does a reply that is not
            // the service's session (a proxy's page, a cut body): the class
            // start then takes the road of a refused create.
            const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(reply)).object();
            const bool isSession = !QUuid(object.value(QStringLiteral("id")).toString()).isNull();
            // serviceError stands first so that the service's code and description are copied even
            // when the facade has already set the error flag; the other order would short-circuit
            // past it.
            if (serviceError(reply, errResp) || errResp.error || !isSession) {
                TMQ7_DEBUG() << "openSession: the service created no session";
                errResp.error = true;
                sessionId.clear();
            } else {
                sessionId = text(reply);
            }
        }
    }
    dropCollectors();
    return utf8(sessionId);
}

void TallomirVornBase::collectVotes(int number, const std::string &sessionIdText, IVoteSession *poll)
{
    // Held until the function returns, which is after collectionFinished is set. The flag alone
    // therefore does not make the collectors free to touch; the join does.
    std::unique_lock<std::mutex> lock(collectorsLock);
    QList<IVoteSession *> held;
    for (const auto &entry : collectors)
        held << entry.second.poll;
    {
        // The guard covers the polls of all collectors present at the start, earlier questions
        // included, for as long as fetching lasts. The usage of the loop's own poll is given up
        // separately after the loop.
        VoteSessionUsageGuard uses(held);
        api->createVoteHttpRequest(sessionIdText);
        bool last = false;
        // With a cycle of 1000 ms and quick replies, fetches run at about 0, 1000 and 2000 ms. A
        // stop at 2300 ms ends the sleep, sets last, and fetch 3 follows at once and ends the
        // loop. Abort, cut and deadline are tested again before that last fetch, so any of them
        // can still prevent it.
        for (int fetch = 0; !abortLoop && !fetchCut; ++fetch) {
            if (std::chrono::steady_clock::now().time_since_epoch().count() >= fetchDeadline.load()) {
                TMQ7_DEBUG() << "No fetch of server votes begins past the bound of the class session's end";
                break;
            }
            TMQ7_DEBUG() << "Fetch server votes" << fetch << "for session" << text(sessionIdText);
            const std::string reply = api->FetchVotes(sessionIdText);
            TMQ7_DEBUG() << "Response from the server" << logged(reply);
            analyseVotesResponse(number, reply);
            if (last)
                break;
            {
                std::unique_lock<std::mutex> w(wakeMutex);
                // The predicate is tested before sleeping, so a stop that came during the fetch
                // causes no sleep at all. One more fetch still follows, because the reply just
                // read may predate answers given before the stop.
                wake.wait_for(w, std::chrono::milliseconds(cycleMs),
                              [this] { return finishRequested || abortLoop || fetchCut; });
            }
            // The status catches a poll that is stopping or finished without pollStopped having
            // been called; it is then noticed after at most one cycle of sleep.
            const int status = poll->getStatus();
            if (status == Stopping || status == Finished || finishRequested) {
                TMQ7_DEBUG() << "Number of remaining vellumet fetch votes attempts:" << 1;
                last = true;
            }
        }
        api->releaseVoteHttpRequest();
    }
    TMQ7_DEBUG() << "Unregistered" << held.size() << "sessions. Now, " << collectors.size() << "are available.";
    TMQ7_DEBUG() << "finished to fetch server votes";
    // This comes after the last use of the poll in this function, and before the end is reported,
    // so whoever sees collectionFinished finds the usage already given up.
    poll->unregisterUsage();
    {
        std::lock_guard<std::mutex> w(wakeMutex);
        collectionFinished = true;
    }
    loopEnded.notify_all();
}

void TallomirVornBase::analyseVotesResponse(int number, const std::string &reply)
{
    if (reply.empty())
        return;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(reply));
    if (tmq7Category().isDebugEnabled()) {
        TMQ7_DEBUG() << document;
        TMQ7_DEBUG() << document.object();
    }
    const auto collector = collectors.find(number);
    // Without a collector for this number there is nowhere to put the answers, and the reply is
    // dropped.
    if (collector == collectors.end())
        return;
    // A reply that is no JSON array, such as an error object or a proxy's page, gives an empty
    // array here and adds no votes.
    const QJsonArray answers = document.array();
    for (const QJsonValue &element : answers) {
        const QJsonObject answer = element.toObject();
        const QJsonValue typeValue = answer.value(QStringLiteral("questionType"));
        // A missing or null type counts as 1, and a type that is no number as 0. Types 1 and 3
        // have their answer upper-cased, so "b" and "B" are the same vote; other types keep the
        // text as typed.
        const int type = typeValue.isUndefined() || typeValue.isNull() ? 1 : typeValue.toInt(0);
        const QString raw = string(answer.value(QStringLiteral("rawAnswer")));
        const QString vote = type == 1 || type == 3 ? raw.toUpper() : raw;
        const QString userId = string(answer.value(QStringLiteral("userId")));
        if (vote.isEmpty())
            continue;
        if (userId.isEmpty()) {
            // Every such answer would count as one remote "".
            TMQ7_DEBUG() << "analyseVotesResponse: an answer without a user id skipped";
            continue;
        }
        // User ids are upper-cased so that "ab12" and "AB12" in different replies count as one
        // voter.
        collector->second.votes->insertVote(vote, userId.toUpper());
    }
}

bool TallomirVornBase::isVoteCollectionFinished()
{
    // An atomic read without the mutex, so it does not block while the loop works. It is also true
    // before the first poll, when no loop has run.
    return collectionFinished;
}

bool TallomirVornBase::sendScreenshot(IVoteSessionMutators *poll, const BaseIdx &baseIdx,
                                      SessionsParameters *parameters)
{
    const std::string reply = api->sendScreenshot(poll, baseIdx, parameters);
    TMQ7_DEBUG() << "Response from the server" << logged(reply);
    return true;
}

void TallomirVornBase::run() {}

void TallomirVornBase::stopRFActivity() {}

QString TallomirVornBase::login(const QString &email, const QString &password, ErrResp &errResp)
{
    return text(api->login(utf8(email), utf8(password), errResp));
}

QString TallomirVornBase::instructorAccountCreation(const QString &institutionId, const QString &discipline,
                                                    const QString &firstName, const QString &lastName,
                                                    const QString &email, const QString &password, ErrResp &errResp)
{
    // Passing the text through QUuid gives one spelling: "{...}" and the bare form both go out
    // without braces. Text that is no UUID goes out as the null UUID, all zeros, not as typed.
    const QString institution = QUuid(institutionId).toString(QUuid::WithoutBraces);
    return text(api->instructorAccountCreation(utf8(institution), utf8(discipline), utf8(firstName), utf8(lastName),
                                               utf8(email), utf8(password), errResp));
}

QString TallomirVornBase::keepConnectionAlive(const QString &email, const QString &password, ErrResp &errResp)
{
    return text(api->keepConnectionAlive(utf8(email), utf8(password), errResp));
}

QJsonArray TallomirVornBase::getCourseDisciplines(ErrResp &errResp)
{
    return api->getCourseDisciplines(errResp);
}

CourseList TallomirVornBase::askCourseList(const QString &courseName, QStringList &instrDetails, bool askInstrDetails)
{
    // The error details are dropped here, so a failed request and an instructor without courses
    // both look like an empty list. Callers that need the difference use askAllCourses.
    ErrResp unused;
    return askAllCourses(courseName, instrDetails, askInstrDetails, unused);
}

CourseList TallomirVornBase::askAllCourses(const QString &, QStringList &, bool, ErrResp &errResp)
{
    const tallomir::ServiceWaitBound bound(tallomir::webActionBound(tallomir::WebAction::CourseList));
    currentCourse = WebServerCourse();
    CourseList courses;
    const std::string reply = api->fetchCourseList(errResp);
    TMQ7_DEBUG() << "Response from the server" << logged(reply);
    if (reply == kNetworkError)
        errResp.error = true;
    // As in openSession, the service's own error is read first so that its description is kept. A
    // network failure marked just above carries no JSON error and is caught by the second test.
    if (serviceError(reply, errResp) || errResp.error)
        return courses;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(reply));
    TMQ7_DEBUG() << document;
    const QJsonValue list = document.object().value(QStringLiteral("courses"));
    // A success whose body is no course list (a proxy's page, an empty or
    // cut body) lists nothing: it fails as a list that never came.
    if (!list.isArray()) {
        // An empty array is a valid answer: {"courses":[]} gives an empty list without an error,
        // while {} gives an empty list with one.
        errResp.error = true;
        return courses;
    }
    const QJsonArray elements = list.toArray();
    for (const QJsonValue &element : elements)
        courses << courseFromJson(element.toObject(), false);
    return courses;
}

CourseList TallomirVornBase::askOneCourseInfo(const QString &courseId, QStringList &, bool, ErrResp &errResp)
{
    const tallomir::ServiceWaitBound bound(tallomir::webActionBound(tallomir::WebAction::CourseList));
    currentCourse = WebServerCourse();
    CourseList courses;
    const std::string reply = api->fetchOneCourse(utf8(courseId), errResp);
    if (reply == kNetworkError || reply.empty())
        return courses;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(reply));
    // An error reply is no course.
    if (!document.isObject() || QUuid(string(document.object().value(QStringLiteral("id")))).isNull())
        return courses;
    courses << courseFromJson(document.object(), true);
    return courses;
}

bool TallomirVornBase::checkGOSession(const QString &courseName)
{
    if (!courseEnabled()) {
        TMQ7_DEBUG() << "Course Not Enabled for Vellumet";
        return false;
    }
    TMQ7_DEBUG() << "Course Enabled";
    QStringList unused;
    askCourseList(courseName, unused, false);
    if (currentCourse.courseName.isEmpty())
        TMQ7_DEBUG() << "Course" << courseName << "is not a web course (not found in server)";
    // The loop is joined before the collectors are dropped, the same order as in openSession.
    finishFetchLoop();
    dropCollectors();
    sessionId.clear();
    return false;
}

QString TallomirVornBase::askOneCourseRoster(const QString &courseId, QStringList &, bool async, ErrResp &errResp)
{
    return text(api->fetchOneCourseRoster(utf8(courseId), async, errResp));
}

AsyncReplyChannel *TallomirVornBase::getCourseRosterRequest()
{
    return api->getCourseRequest();
}

QString TallomirVornBase::requestDeleteVornCourse(const QString &courseId, QStringList &, bool, ErrResp &errResp)
{
    currentCourse = WebServerCourse();
    const std::string reply = api->requestDeleteVornCourse(utf8(courseId), errResp);
    TMQ7_DEBUG() << "Response from the server" << logged(reply);
    if (reply == kNetworkError)
        showNetworkError();
    return text(reply);
}

bool TallomirVornBase::askRequestDeleteVornCourse(const QString &courseId, QStringList &list, bool flag,
                                                  ErrResp &errResp)
{
    // The network-error box, where one is due, has been shown by the time this returns, so the
    // caller needs just the yes or no. An empty reply gives false without a box.
    const QString reply = requestDeleteVornCourse(courseId, list, flag, errResp);
    if (reply == QLatin1String(kNetworkError) || reply.isEmpty())
        return false;
    // A refused deletion must not count as done.
    if (serviceError(utf8(reply), errResp))
        return false;
    TMQ7_DEBUG() << QJsonDocument::fromJson(reply.toUtf8());
    return true;
}

bool TallomirVornBase::getRegisteredForVellumetId(const QString &clickerId, const QString &studentId,
                                                  const QString &lastName, const QString &firstName, const QString &,
                                                  QObject *)
{
    const std::string reply = api->getRegisteredForVellumetId(clickerId);
    TMQ7_DEBUG() << "Response from the server" << logged(reply);
    bool found = false;
    WebReplyReader xml(reply);
    while (!reply.empty() && xml.nextStart()) {
        if (xml.name() != QLatin1String("S"))
            continue;
        const QString rowStudent = xml.attribute("StudentId");
        const QString rowFirst = xml.attribute("FirstName");
        const QString rowLast = xml.attribute("LastName");
        // A row matches by student ID, or by first and last name together; a last name alone is
        // not enough. The comparison is case-sensitive, so "Smith" does not match "SMITH".
        if (rowStudent == studentId || (rowLast == lastName && rowFirst == firstName)) {
            found = true;
            TMQ7_DEBUG() << rowStudent << rowFirst << rowLast << xml.attribute("MiddleName")
                         << xml.attribute("VellumetId");
        }
    }
    return found;
}

bool TallomirVornBase::getRegisteredForVellumetId(const QString &clickerId, QString &studentId, QString &lastName,
                                                  QString &firstName, QString &middleName, QObject *)
{
    const std::string reply = api->getRegisteredForVellumetId(clickerId);
    TMQ7_DEBUG() << "Response from the server" << logged(reply);
    bool found = false;
    WebReplyReader xml(reply);
    while (!reply.empty() && xml.nextStart()) {
        if (xml.name() != QLatin1String("S"))
            continue;
        // Each "S" element overwrites the results, so with two rows the second one is returned.
        // Without any such row the caller's strings keep their earlier values and the result is
        // false.
        studentId = xml.attribute("StudentId");
        lastName = xml.attribute("LastName");
        firstName = xml.attribute("FirstName");
        middleName = xml.attribute("MiddleName");
        TMQ7_DEBUG() << "vellumetId=" << xml.attribute("VellumetId");
        found = true;
    }
    return found;
}

QString TallomirVornBase::createWebCourse(WebServerCourse &course, ErrResp &errResp)
{
    const std::string reply = api->createCourse(course, errResp);
    TMQ7_DEBUG() << "Response from the server" << logged(reply);
    return text(reply);
}

QString TallomirVornBase::sendCorrectAnswer(const QString &key, const VoteSessionID &pollId, QUuid sessionUuid,
                                            VornQuestion *question, bool set)
{
    const std::string reply = api->sendCorrectAnswer(key, pollId, sessionUuid, question, set);
    TMQ7_DEBUG() << "Response from the server" << logged(reply);
    return text(reply);
}

// Apart from the constant api pointer this touches no member state, which matters because it may
// also run on the sender's thread. The three registration methods that follow have to keep to the
// same rule.
QString TallomirVornBase::createInstructorRegistrationRecord(const QJsonObject &record, const QString &text_, bool wait,
                                                             ErrResp &errResp, bool separateChannel)
{
    const std::string reply = api->createInstructorRegistrationRecord(record, text_, wait, errResp, separateChannel);
    TMQ7_DEBUG() << "Response from the server" << logged(reply);
    return text(reply);
}

QString TallomirVornBase::updateInstructorRegistrationRecord(const QJsonObject &record, const QString &text_, bool wait,
                                                             ErrResp &errResp, bool separateChannel)
{
    const std::string reply = api->updateInstructorRegistrationRecord(record, text_, wait, errResp, separateChannel);
    TMQ7_DEBUG() << "Response from the server" << logged(reply);
    return text(reply);
}

QString TallomirVornBase::instructorRegistrationRecordUponLaunch(const QJsonObject &record, const QString &text_,
                                                                 bool wait, ErrResp &errResp, bool separateChannel)
{
    const std::string reply =
        api->instructorRegistrationRecordUponLaunch(record, text_, wait, errResp, separateChannel);
    TMQ7_DEBUG() << "Response from the server" << logged(reply);
    return text(reply);
}

QString TallomirVornBase::getInstructorRegistrationServerTime(QJsonObject &object, bool wait, ErrResp &errResp,
                                                              bool separateChannel)
{
    const std::string reply = api->getInstructorRegistrationServerTime(object, wait, errResp, separateChannel);
    TMQ7_DEBUG() << "Response from the server" << logged(reply);
    return text(reply);
}
