#include "services/webvoting/tallomirwebbase.h"

#include "core/quitsignalsblocked.h"
#include "core/tallomirvariables.h"
#include "core/threadname.h"
#include "core/tmq7logging.h"
#include "driver/sessionsparameters.h"
#include "driver/sleeperboost.h"
#include "model/basemanagementeventsqt.h"
#include "model/ivotesession.h"
#include "services/mainwindowpeers.h"
#include "services/webvoting/ivellumetapi.h"
#include "services/webvoting/registerinstrparameters.h"
#include "services/webvoting/vellumetapi.h"
#include "services/webvoting/webbasemanagement.h"
#include "services/webvoting/webcalldeadline.h"
#include "services/webvoting/webvotes.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

namespace {

WebServerCourse courseOf(const WebReplyReader &xml)
{
    WebServerCourse course;
    course.courseName = xml.attribute("CourseName");
    course.startTime = xml.attribute("StartTime");
    course.endTime = xml.attribute("EndTime");
    course.univName = xml.attribute("UnivName");
    course.zip = xml.attribute("Zip");
    return course;
}

void appendInstructor(const WebReplyReader &xml, QStringList &names)
{
    names << xml.attribute("FirstName") << xml.attribute("MiddleName") << xml.attribute("LastName");
}

// Runs f when the scope ends, also by an exception.
template <typename F>
struct AtScopeEnd
{
    F f;
    ~AtScopeEnd() { f(); }
};
template <typename F>
AtScopeEnd(F) -> AtScopeEnd<F>;

struct VoteRow
{
    int idx;
    QString answer;
    QString voter;
};

// A vote reply holds every web vote of the session, fetched ten times a
// second, and the stream reader alone takes longer than a tenth of the
// loop's pause on a large class. Replies as the service writes them (nested
// elements with quoted attributes, nothing else) are read here instead; the
// whole reply is checked first and anything outside that form gives false,
// so the stream reader decides about it and hands exactly what it would.
class PlainVoteReply
{
public:
    explicit PlainVoteReply(const std::string &reply) : p(reply.data()), end(reply.data() + reply.size()) {}

    bool read(std::vector<VoteRow> &rows)
    {
        std::vector<std::pair<const char *, const char *>> open;
        do {
            if (p == end || *p != '<')
                return false;
            ++p;
            if (p != end && *p == '/') {
                ++p;
                const char *name = p;
                if (!skipName() || open.empty() || !sameName(open.back(), name, p))
                    return false;
                open.pop_back();
                skipSpace();
                if (p == end || *p != '>')
                    return false;
                ++p;
            } else if (!readStart(open, rows)) {
                return false;
            }
            skipSpace();
        } while (!open.empty());
        return p == end;
    }

private:
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    static bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
    static bool isName(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-'; }
    static bool sameName(const std::pair<const char *, const char *> &a, const char *b, const char *bEnd)
    {
        return a.second - a.first == bEnd - b && std::equal(a.first, a.second, b);
    }

    void skipSpace()
    {
        while (p != end && isSpace(*p))
            ++p;
    }
    bool skipName()
    {
        if (p == end || !isNameStart(*p))
            return false;
        while (p != end && isName(*p))
            ++p;
        return true;
    }
    // Printable ASCII or well-formed UTF-8; no markup, entity or line end.
    bool skipValue(char quote)
    {
        while (p != end && *p != quote) {
            const auto c = static_cast<unsigned char>(*p);
            if (c < 0x20 || c == '<' || c == '&')
                return false;
            if (c < 0x80) {
                ++p;
                continue;
            }
            const int more = c >= 0xf0 && c < 0xf5 ? 3 : c >= 0xe0 && c < 0xf0 ? 2 : c >= 0xc2 && c < 0xe0 ? 1 : -1;
            if (more < 0 || end - p <= more)
                return false;
            for (int i = 1; i <= more; ++i)
                if ((static_cast<unsigned char>(p[i]) & 0xc0) != 0x80)
                    return false;
            // Overlong forms, surrogates, code points past U+10FFFF and the
            // non-characters U+FFFE and U+FFFF are left to the stream reader.
            const auto second = static_cast<unsigned char>(p[1]);
            if ((c == 0xe0 && second < 0xa0) || (c == 0xed && second >= 0xa0) || (c == 0xf0 && second < 0x90) ||
                (c == 0xf4 && second >= 0x90) ||
                (c == 0xef && second == 0xbf && static_cast<unsigned char>(p[2]) >= 0xbe))
                return false;
            p += more + 1;
        }
        return p != end;
    }

    bool readStart(std::vector<std::pair<const char *, const char *>> &open, std::vector<VoteRow> &rows)
    {
        const char *name = p;
        if (!skipName())
            return false;
        const char *nameEnd = p;
        const bool poll = nameEnd - name == 4 && std::equal(name, nameEnd, "Poll");
        struct Attribute
        {
            const char *name, *nameEnd, *value, *valueEnd;
        };
        std::vector<Attribute> attributes;
        for (;;) {
            const char *beforeSpace = p;
            skipSpace();
            if (p == end)
                return false;
            if (*p == '>' || *p == '/')
                break;
            if (p == beforeSpace)
                return false;
            Attribute a{p, nullptr, nullptr, nullptr};
            if (!skipName())
                return false;
            a.nameEnd = p;
            for (const Attribute &b : attributes)
                if (sameName({b.name, b.nameEnd}, a.name, a.nameEnd))
                    return false;
            skipSpace();
            if (p == end || *p != '=')
                return false;
            ++p;
            skipSpace();
            if (p == end || (*p != '"' && *p != '\''))
                return false;
            const char quote = *p++;
            a.value = p;
            if (!skipValue(quote))
                return false;
            a.valueEnd = p++;
            attributes.push_back(a);
        }
        if (*p == '/') {
            if (++p == end || *p != '>')
                return false;
        } else {
            open.emplace_back(name, nameEnd);
        }
        ++p;
        if (poll) {
            VoteRow row{0, QString(), QString()};
            for (const Attribute &a : attributes) {
                const QString value = QString::fromUtf8(a.value, int(a.valueEnd - a.value));
                const std::size_t length = std::size_t(a.nameEnd - a.name);
                if (length == 3 && std::equal(a.name, a.nameEnd, "IdX"))
                    row.idx = value.toInt();
                else if (length == 4 && std::equal(a.name, a.nameEnd, "Vote"))
                    row.answer = value;
                else if (length == 9 && std::equal(a.name, a.nameEnd, "StudentID"))
                    row.voter = value;
            }
            rows.push_back(std::move(row));
        }
        return true;
    }

    const char *p;
    const char *const end;
};

} // namespace

TallomirWebBase::TallomirWebBase(BaseManagementEventsQt *eventsQt, IVellumetAPI *webApi, IWebVotingManager *goManager,
                                 TallomirVariables *variables, IVoteSourceMessages *messages, QObject *parent)
    : NetworkVoteSource(Web, eventsQt, std::make_unique<WebBaseManagement>(eventsQt), webApi, variables, messages, true,
                        parent),
      webApi(webApi),
      goManager(goManager),
      sleeper(std::make_unique<SleeperBoost>(100))
{}

TallomirWebBase::~TallomirWebBase()
{
    abortLoops = true;
    if (fetchThread.joinable())
        fetchThread.join();
    clearCollectors();
}

bool TallomirWebBase::courseEnabled()
{
    return goManager && goManager->isGOEnabled();
}

void TallomirWebBase::logReply(Reply kind, const std::string &reply) const
{
    static const char *const what[] = {"Response from the server", "Server replied",
                                       "Response from the server for RegisterInstructor"};
    TMQ7_DEBUG() << what[int(kind)] << text(reply);
}

void TallomirWebBase::addInstructor(RegisterInstrParameters &params)
{
    if (goManager) {
        goManager->getInstructorName(params.firstName, params.middleName, params.lastName);
        goManager->getInstitution(params.zip, params.univName);
    }
}

std::string TallomirWebBase::sendCloseSession(ErrResp &)
{
    beginStopCall();
    const AtScopeEnd end{[this] { endStopCall(); }};
    const tallomir::WebCallDeadline bound(tallomir::WebAction::Stop);
    return webApi->closeSession(currentCourse);
}

bool TallomirWebBase::stopVotes(IVoteSessionMutators *poll, const BaseIdx &baseIdx, SessionsParameters *parameters)
{
    beginStopCall();
    const AtScopeEnd end{[this] { endStopCall(); }};
    // The fetch in flight gives way to the stop's call within the bound.
    const tallomir::WebCallDeadline bound(tallomir::WebAction::Stop);
    return NetworkVoteSource::stopVotes(poll, baseIdx, parameters);
}

bool TallomirWebBase::startVotes(IVoteSessionMutators *poll, const BaseIdx &baseIdx, SessionsParameters *parameters)
{
    // A final fetch of the poll before gives way to the start within it.
    const tallomir::WebCallDeadline bound(tallomir::WebAction::PollStart);
    return NetworkVoteSource::startVotes(poll, baseIdx, parameters);
}

void TallomirWebBase::beginStopCall()
{
    std::lock_guard<std::mutex> lock(stopLock);
    if (!stopArmed) {
        stopArmed = true;
        stopWindowMs = webApi->callLimitMs();
        stopArmedAt = std::chrono::steady_clock::now();
        stopDeadline = stopArmedAt + std::chrono::milliseconds(stopWindowMs);
        webApi->setCallsDeadline(stopDeadline);
    }
    stopWaitsFor = loopsStarted;
    stopCallOnGui = true;
}

void TallomirWebBase::boundFinalFetches(std::chrono::steady_clock::time_point deadline)
{
    std::lock_guard<std::mutex> lock(stopLock);
    if (loopsEnded >= loopsStarted)
        return;
    if (!stopArmed) {
        stopArmed = true;
        stopArmedAt = std::chrono::steady_clock::now();
        stopDeadline = deadline;
        stopWaitsFor = loopsStarted;
    }
    stopDeadline = std::min(stopDeadline, deadline);
    stopWindowMs = int(std::chrono::duration_cast<std::chrono::milliseconds>(stopDeadline - stopArmedAt).count());
    webApi->setCallsDeadline(stopDeadline);
}

void TallomirWebBase::cutFinalFetches()
{
    webApi->cutCallInFlight();
}

void TallomirWebBase::endStopCall()
{
    {
        std::lock_guard<std::mutex> lock(stopLock);
        stopCallOnGui = false;
    }
    QMetaObject::invokeMethod(
        this, [this] { endStopIfDone(); }, Qt::QueuedConnection);
}

void TallomirWebBase::endStopIfDone()
{
    std::lock_guard<std::mutex> lock(stopLock);
    if (stopArmed && !stopCallOnGui && loopsEnded >= stopWaitsFor)
        liftStopDeadline();
}

void TallomirWebBase::endStop()
{
    std::lock_guard<std::mutex> lock(stopLock);
    if (stopArmed)
        liftStopDeadline();
}

void TallomirWebBase::liftStopDeadline()
{
    stopArmed = false;
    webApi->setCallsDeadline(std::chrono::steady_clock::time_point::max());
}

bool TallomirWebBase::stopRanOut(int &windowMs)
{
    std::lock_guard<std::mutex> lock(stopLock);
    windowMs = stopWindowMs;
    return stopArmed && std::chrono::steady_clock::now() >= stopDeadline;
}

void TallomirWebBase::beforePoll()
{
    // The new poll's calls are no part of an earlier stop.
    endStop();
}

bool TallomirWebBase::startFetching(IVoteSession *session)
{
    auto previous = std::make_shared<std::thread>(std::move(fetchThread));
    const std::string id = toStdString(sessionId);
    std::uint64_t number;
    {
        std::lock_guard<std::mutex> lock(stopLock);
        number = ++loopsStarted;
    }
    try {
        const tallomir::QuitSignalsBlocked quitSignalsBlocked;
        fetchThread = std::thread([this, previous, id, session, number] {
            tallomir::nameCurrentThread("WebVoteFetch");
            if (previous->joinable())
                previous->join();
            collectVotes(id, session, number);
        });
    } catch (const std::system_error &e) {
        {
            std::lock_guard<std::mutex> lock(stopLock);
            --loopsStarted;
        }
        fetchThread = std::move(*previous);
        session->unregisterUsage();
        writeErrorLog(QtCriticalMsg,
                      QStringLiteral("TallomirWebBase: no thread for fetching web votes: %1").arg(e.what()));
        return false;
    }
    return true;
}

void TallomirWebBase::reInit()
{
    // The session stack discards the class session's polls next; no
    // collector may point at them after that.
    clearCollectors();
}

void TallomirWebBase::finishFetchLoops()
{
    if (!fetchThread.joinable())
        return;
    // The newest loop joins its predecessors before it fetches, so waiting
    // for it waits for all; each ends after its final fetches by itself.
    finishLoops = true;
    fetchThread.join();
    finishLoops = false;
}

bool TallomirWebBase::readableReply(const std::string &reply, bool networkErrorBox, const char *what)
{
    TMQ7_DEBUG() << what << text(reply);
    if (networkErrorBox && reply == kNetworkError) {
        showNetworkError();
        return false;
    }
    return !reply.empty();
}

CourseList TallomirWebBase::askCourseList(const QString &courseName, QStringList &instructorName, bool instructorWanted)
{
    currentCourse = WebServerCourse();
    CourseList courses;
    const tallomir::WebCallDeadline bound(tallomir::WebAction::CourseList);
    const std::string reply = webApi->fetchCourseList();
    if (!readableReply(reply, true))
        return courses;
    WebReplyReader xml(reply);
    while (xml.nextStart()) {
        if (xml.name() == QLatin1String("Cd")) {
            const WebServerCourse course = courseOf(xml);
            courses << course;
            if (course.courseName == courseName)
                currentCourse = course;
        } else if (instructorWanted && xml.name() == QLatin1String("InstHdr")) {
            appendInstructor(xml, instructorName);
        }
    }
    return courses;
}

CourseList TallomirWebBase::askOneCourseInfo(const QString &courseName, QStringList &instructorName,
                                             bool instructorWanted, ErrResp &)
{
    currentCourse = WebServerCourse();
    CourseList courses;
    const tallomir::WebCallDeadline bound(tallomir::WebAction::CourseList);
    const std::string reply = webApi->fetchCourseList();
    if (!readableReply(reply, true))
        return courses;
    WebReplyReader xml(reply);
    while (xml.nextStart()) {
        if (xml.name() == QLatin1String("Cd")) {
            const WebServerCourse course = courseOf(xml);
            if (course.courseName != courseName)
                continue;
            courses << course;
            currentCourse = course;
            break;
        }
        if (instructorWanted && xml.name() == QLatin1String("InstHdr"))
            appendInstructor(xml, instructorName);
    }
    return courses;
}

TallomirWebBase::SessionStart TallomirWebBase::startSessionForCourse(const QString &courseName)
{
    TMQ7_DEBUG() << "Course Enabled";
    // The course list and the session's start.
    const tallomir::WebCallDeadline bound(tallomir::WebAction::CourseList);
    QStringList unused;
    askCourseList(courseName, unused, false);
    if (currentCourse.courseName.isEmpty()) {
        TMQ7_DEBUG() << "Course" << courseName << "is not a web course (not found in server)";
        return SessionStart::NotOnService;
    }
    TMQ7_DEBUG() << "Course" << currentCourse.courseName << "is a web course";
    const std::string reply = webApi->startSession(currentCourse);
    if (!readableReply(reply, false))
        return SessionStart::Failed;
    // A reply without a session ID opened nothing: web votes could never
    // arrive, so the start counts as failed.
    bool opened = false;
    WebReplyReader xml(reply);
    while (xml.nextStart()) {
        if (xml.name() == QLatin1String("Session")) {
            sessionId = xml.attribute("ID");
            opened = !sessionId.isEmpty();
        }
    }
    if (!opened)
        TMQ7_DEBUG() << "Course" << currentCourse.courseName << ": the service started no session";
    return opened ? SessionStart::Started : SessionStart::Failed;
}

BaseSessionID TallomirWebBase::openSession(const QString &courseName, const QString &, const QUuid &, ErrResp &)
{
    finishFetchLoops();
    endStop();
    if (courseEnabled())
        startSessionForCourse(courseName);
    else
        TMQ7_DEBUG() << "Course Not Enabled for Vellumet";
    clearCollectors();
    pollNumber = -1;
    return toStdString(sessionId);
}

bool TallomirWebBase::checkGOSession(const QString &courseName)
{
    if (!courseEnabled()) {
        TMQ7_DEBUG() << "Course Not Enabled for Vellumet";
        return false;
    }
    finishFetchLoops();
    endStop();
    const SessionStart start = startSessionForCourse(courseName);
    clearCollectors();
    if (start != SessionStart::NotOnService) {
        ErrResp unused;
        closeSession(unused);
    }
    pollNumber = -1;
    sessionId.clear();
    return start == SessionStart::Started;
}

void TallomirWebBase::collectVotes(const std::string &sessionIdText, IVoteSession *poll, std::uint64_t number)
{
    std::unique_lock<std::mutex> loop(loopLock);
    QList<IVoteSession *> held;
    {
        std::lock_guard<std::mutex> lock(collectorsLock);
        for (const auto &entry : collectors)
            held << entry.second.poll;
    }
    {
        VoteSessionUsageGuard uses(held);
        int remaining = 3;
        bool stopSeen = false;
        int fetches = 0;
        for (;;) {
            if (abortLoops)
                break;
            ++fetches;
            TMQ7_DEBUG() << "Fetch server votes" << fetches << "for session" << text(sessionIdText);
            const std::string reply = webApi->FetchVotes(sessionIdText);
            TMQ7_DEBUG() << "Response from the server" << text(reply);
            analyseVotesResponse(reply);
            if (abortLoops)
                break;
            sleeper->sleep(100, 'm');
            const int status = poll->getStatus();
            if (status == Stopping || status == Finished || finishLoops)
                stopSeen = true;
            if (remaining <= 0)
                break;
            int windowMs = 0;
            if (stopSeen && stopRanOut(windowMs)) {
                // They would fail at once.
                writeErrorLog(QtWarningMsg,
                              QStringLiteral("TallomirWebBase: the stop of the poll ran out of its %1 ms; "
                                             "%2 final fetches of web votes not tried")
                                  .arg(windowMs)
                                  .arg(remaining));
                break;
            }
            if (stopSeen) {
                TMQ7_DEBUG() << "Number of remaining vellumet fetch votes attempts:" << remaining;
                --remaining;
            }
        }
    }
    std::size_t available;
    {
        std::lock_guard<std::mutex> lock(collectorsLock);
        available = collectors.size();
    }
    TMQ7_DEBUG() << "Unregistered" << held.size() << "sessions. Now, " << available << "are available.";
    TMQ7_DEBUG() << "finished to fetch server votes";
    bool stopping;
    {
        std::lock_guard<std::mutex> lock(stopLock);
        loopsEnded = number;
        stopping = stopArmed;
    }
    if (stopping)
        QMetaObject::invokeMethod(
            this, [this] { endStopIfDone(); }, Qt::QueuedConnection);
    poll->unregisterUsage();
}

void TallomirWebBase::analyseVotesResponse(const std::string &reply)
{
    if (reply.empty())
        return;
    // With the debug log on, the reader runs so that it logs every element.
    std::vector<VoteRow> rows;
    if (!tmq7Category().isDebugEnabled() && PlainVoteReply(reply).read(rows)) {
        std::lock_guard<std::mutex> lock(collectorsLock);
        for (const VoteRow &row : rows) {
            const auto it = collectors.find(row.idx);
            if (it != collectors.end())
                it->second.votes->insertVote(row.answer, row.voter);
        }
        return;
    }
    WebReplyReader xml(reply);
    while (xml.nextStart()) {
        if (xml.name() != QLatin1String("Poll"))
            continue;
        const int idx = xml.attributes().value(QLatin1String("IdX")).toInt();
        const QString answer = xml.attribute("Vote");
        const QString voter = xml.attribute("StudentID");
        std::lock_guard<std::mutex> lock(collectorsLock);
        const auto it = collectors.find(idx);
        if (it != collectors.end())
            it->second.votes->insertVote(answer, voter);
    }
}

bool TallomirWebBase::sendScreenshot(IVoteSessionMutators *, const BaseIdx &, SessionsParameters *)
{
    return true;
}

void TallomirWebBase::run()
{
    if (auto *api = dynamic_cast<VellumetAPI *>(webApi))
        api->launchConnect();
}

void TallomirWebBase::stopRFActivity()
{
    abortLoops = true;
    // A fetch that a slow service keeps going ends now, not at its limit.
    webApi->setCallsAborted(true);
    if (fetchThread.joinable())
        fetchThread.join();
    webApi->setCallsAborted(false);
    abortLoops = false;
    if (auto *api = dynamic_cast<VellumetAPI *>(webApi))
        api->stopConnect();
}

QString TallomirWebBase::login(const QString &, const QString &, ErrResp &)
{
    return {};
}

QString TallomirWebBase::instructorAccountCreation(const QString &, const QString &, const QString &, const QString &,
                                                   const QString &, const QString &, ErrResp &)
{
    return {};
}

QString TallomirWebBase::keepConnectionAlive(const QString &, const QString &, ErrResp &)
{
    return {};
}

QJsonArray TallomirWebBase::getCourseDisciplines(ErrResp &)
{
    return {};
}

bool TallomirWebBase::getRegisteredForVellumetId(const QString &vellumetId, const QString &studentId,
                                                 const QString &lastName, const QString &firstName, const QString &,
                                                 QObject *)
{
    const std::string reply = webApi->getRegisteredForVellumetId(vellumetId);
    if (!readableReply(reply, false))
        return false;
    bool found = false;
    WebReplyReader xml(reply);
    while (xml.nextStart()) {
        if (xml.name() != QLatin1String("S"))
            continue;
        const QString rowStudent = xml.attribute("StudentId");
        const QString rowFirst = xml.attribute("FirstName");
        const QString rowLast = xml.attribute("LastName");
        TMQ7_DEBUG() << "studentId=" << rowStudent;
        TMQ7_DEBUG() << "firstName=" << rowFirst;
        TMQ7_DEBUG() << "lastName=" << rowLast;
        TMQ7_DEBUG() << "middleName=" << xml.attribute("MiddleName");
        TMQ7_DEBUG() << "vellumetId=" << xml.attribute("VellumetId");
        if (rowStudent == studentId || (rowLast == lastName && rowFirst == firstName))
            found = true;
    }
    return found;
}

bool TallomirWebBase::getRegisteredForVellumetId(const QString &vellumetId, QString &studentId, QString &lastName,
                                                 QString &firstName, QString &middleName, QObject *)
{
    const std::string reply = webApi->getRegisteredForVellumetId(vellumetId);
    if (!readableReply(reply, false))
        return false;
    bool found = false;
    WebReplyReader xml(reply);
    while (xml.nextStart()) {
        if (xml.name() != QLatin1String("S"))
            continue;
        studentId = xml.attribute("StudentId");
        firstName = xml.attribute("FirstName");
        lastName = xml.attribute("LastName");
        middleName = xml.attribute("MiddleName");
        TMQ7_DEBUG() << "studentId=" << studentId;
        TMQ7_DEBUG() << "firstName=" << firstName;
        TMQ7_DEBUG() << "lastName=" << lastName;
        TMQ7_DEBUG() << "middleName=" << middleName;
        TMQ7_DEBUG() << "vellumetId=" << xml.attribute("VellumetId");
        found = true;
    }
    return found;
}

QString TallomirWebBase::askOneCourseRoster(const QString &, QStringList &, bool, ErrResp &)
{
    return {};
}

AsyncReplyChannel *TallomirWebBase::getCourseRosterRequest()
{
    return nullptr;
}

bool TallomirWebBase::isVoteCollectionFinished()
{
    return true;
}

bool TallomirWebBase::askRequestDeleteVornCourse(const QString &, QStringList &, bool, ErrResp &)
{
    return false;
}

QString TallomirWebBase::createWebCourse(WebServerCourse &course, ErrResp &)
{
    const std::string reply = webApi->createCourse(course);
    TMQ7_DEBUG() << "Server replied" << text(reply);
    return text(reply);
}

QString TallomirWebBase::sendCorrectAnswer(const QString &answer, const VoteSessionID &pollId, QUuid,
                                           VornQuestion *question, bool flag)
{
    const tallomir::WebCallDeadline bound(tallomir::WebAction::Request);
    const std::string reply = webApi->sendCorrectAnswer(answer, pollId, question, flag);
    TMQ7_DEBUG() << "Server replied" << text(reply);
    return text(reply);
}

QString TallomirWebBase::createInstructorRegistrationRecord(const QJsonObject &, const QString &, bool, ErrResp &, bool)
{
    return {};
}

QString TallomirWebBase::updateInstructorRegistrationRecord(const QJsonObject &, const QString &, bool, ErrResp &, bool)
{
    return {};
}

QString TallomirWebBase::instructorRegistrationRecordUponLaunch(const QJsonObject &, const QString &, bool, ErrResp &,
                                                                bool)
{
    return {};
}

QString TallomirWebBase::getInstructorRegistrationServerTime(QJsonObject &, bool, ErrResp &, bool)
{
    return {};
}
