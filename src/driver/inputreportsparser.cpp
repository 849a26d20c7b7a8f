#include "driver/inputreportsparser.h"

#include "core/tmq7logging.h"
#include "driver/ibasemanagement.h"
#include "driver/ieventloop.h"
#include "driver/irawdata.h"
#include "driver/isettingsapi.h"
#include "model/basedataevents.h"
#include "model/icapturebasecodesession.h"
#include "model/ivotesession.h"
#include "model/voteelement.h"

#include <cstring>

InputReportsParser::InputReportsParser(IEventLoop *eventLoop, IRawData *queue, BaseDataEvents *notifier,
                                       IBaseManagement *baseManagement, ISettingsAPI *settings)
    : m_eventLoop(eventLoop),
      m_queue(queue),
      m_notifier(notifier),
      m_baseManagement(baseManagement),
      m_settings(settings),
      m_instructorRemoteId(settings ? settings->getInstructorRemoteIdInit() : ClickerID())
{}

InputReportsParser::~InputReportsParser()
{
    std::lock_guard<std::mutex> lock(m_timerMutex);
    m_finishedTimer.reset();
}

void InputReportsParser::listenWait()
{
    for (;;) {
        processRawData();
        std::unique_lock<std::mutex> lock(m_notifier->mutex);
        if (m_stopping.load())
            return;
        TMQ7_DEBUG() << "listenWait waiting";
        // The queue is tested under the notifier's mutex, and the reader
        // notifies only after its append, so no event is left waiting.
        m_notifier->condition.wait(lock, [this] { return m_stopping.load() || !m_queue->isEmpty(); });
        TMQ7_DEBUG() << "listenWait running";
        if (m_stopping.load())
            return;
    }
}

void InputReportsParser::stopListening()
{
    {
        std::lock_guard<std::mutex> lock(m_notifier->mutex);
        m_stopping.store(true);
    }
    m_notifier->condition.notify_all();
}

void InputReportsParser::resetSequenceCheck()
{
    m_firstReportCheck.store(true);
    m_firstVoteCheck.store(true);
    m_lastReportSequence.store(0);
    m_lastVoteSequence.store(0);
}

void InputReportsParser::setVoteSessionMutators(IVoteSessionMutators *poll)
{
    std::lock_guard<std::mutex> lock(m_pollMutex);
    // A poll set again (its stop going out) keeps its window.
    if (!poll || poll != m_windowPoll)
        m_windowPoll = nullptr;
    m_poll = poll;
}

void InputReportsParser::setVoteSessionMutatorsAfter(IVoteSessionMutators *poll, std::uint32_t tick)
{
    std::lock_guard<std::mutex> lock(m_pollMutex);
    // The Stop can close the poll on the GUI thread before its start, held
    // by a stop sent again, hands it over here: that close stays.
    if (poll != m_windowPoll)
        m_hasUntil = false;
    m_poll = poll;
    m_windowPoll = poll;
    m_hasAfter = true;
    m_after = tick;
}

void InputReportsParser::closeVoteSessionMutators(IVoteSessionMutators *poll, std::uint32_t tick)
{
    std::lock_guard<std::mutex> lock(m_pollMutex);
    if (!poll)
        return;
    if (poll != m_windowPoll) {
        m_windowPoll = poll;
        m_hasAfter = false;
    }
    m_hasUntil = true;
    m_until = tick;
}

void InputReportsParser::releaseVoteSessionMutators(IVoteSessionMutators *poll)
{
    std::lock_guard<std::mutex> lock(m_pollMutex);
    if (m_poll == poll)
        m_poll = nullptr;
}

void InputReportsParser::setInstructorRemoteId(const ClickerID &id)
{
    std::lock_guard<std::mutex> lock(m_idMutex);
    m_instructorRemoteId = id;
}

unsigned int InputReportsParser::getBaseFirmwareVersion()
{
    return m_firmwareVersion;
}

void InputReportsParser::processRawData()
{
    // The whole queue is taken under one lock, then each report goes through
    // every rule on its own, in arrival order.
    IRawData::Elements batch;
    for (m_queue->takeAll(batch); !batch.empty(); m_queue->takeAll(batch)) {
        for (std::unique_ptr<IRawDataElement> &element : batch) {
            switch (element->getEventData()->type) {
            case TALLOMIR_EVENT_INSTRUCTOR_KEY:
            case TALLOMIR_EVENT_TEXT_VOTE:
            case TALLOMIR_EVENT_ANSWER_KEY:
            case TALLOMIR_EVENT_QUIZ_ANSWER:
                voteReport(element.get());
                break;
            default:
                managementReport(element.get());
                break;
            }
            element.reset();
        }
        batch.clear();
    }
}

bool InputReportsParser::voteReport(IRawDataElement *element)
{
    unsigned int cursor = 0;
    return voteAnswer(element, cursor, 0);
}

VoteAnswer InputReportsParser::keyText(int code)
{
    if (code >= 1 && code <= 26)
        return VoteAnswer(1, char(code + 64));
    switch (code) {
    case TALLOMIR_KEY_OTHER:
        return "UNKNOWN";
    case TALLOMIR_KEY_LOGIN:
        return "LOGIN";
    case TALLOMIR_KEY_LEFT:
        return "ARROW_LEFT";
    case TALLOMIR_KEY_RIGHT:
        return "ARROW_RIGHT";
    case TALLOMIR_KEY_UP:
        return "ARROW_UP";
    case TALLOMIR_KEY_DOWN:
        return "ARROW_DOWN";
    case TALLOMIR_KEY_PREV:
        return "PREV";
    case TALLOMIR_KEY_NEXT:
        return "NEXT";
    default:
        return "<uknown>";
    }
}

ClickerID InputReportsParser::remoteIdText(const unsigned char id[4])
{
    static const char digits[] = "0123456789ABCDEF";
    ClickerID text(8, '0');
    for (int i = 0; i < 4; ++i) {
        text[2 * i] = digits[id[i] >> 4];
        text[2 * i + 1] = digits[id[i] & 0x0F];
    }
    return text;
}

namespace {

// Text up to its NUL, never past the field.
std::string fieldText(const char *text, std::size_t size)
{
    return std::string(text, strnlen(text, size));
}

} // namespace

bool InputReportsParser::voteAnswer(IRawDataElement *element, unsigned int &, unsigned int)
{
    const TallomirEventData &record = *element->getEventData();
    const IVoteConstants::VoteMode mode = m_settings ? m_settings->getVoteMode() : IVoteConstants::MultipleChoice;
    VoteAnswer answer;
    bool instructorKey = false;
    bool specialKey = false;
    int quizId = -1;
    int quizQuestion = 0;
    const unsigned char *idBytes = nullptr;

    switch (record.type) {
    case TALLOMIR_EVENT_QUIZ_ANSWER:
        quizId = record.body.quiz.quiz;
        quizQuestion = record.body.quiz.question;
        answer = fieldText(record.body.quiz.text, sizeof record.body.quiz.text);
        idBytes = record.body.quiz.id;
        TMQ7_DEBUG() << "quizId=" << quizId;
        TMQ7_DEBUG() << "quizQuestionNum=" << quizQuestion;
        TMQ7_DEBUG() << "voteAnswer=" << QString::fromStdString(answer);
        break;
    case TALLOMIR_EVENT_TEXT_VOTE:
        answer = fieldText(record.body.vote.text, sizeof record.body.vote.text);
        idBytes = record.body.vote.id;
        TMQ7_DEBUG() << "voteAnswer=" << QString::fromStdString(answer);
        break;
    case TALLOMIR_EVENT_INSTRUCTOR_KEY:
        instructorKey = true;
        answer = keyText(record.body.key.code);
        specialKey = record.body.key.code < 1 || record.body.key.code > 26;
        idBytes = record.body.key.id;
        break;
    default: {
        instructorKey = record.type == TALLOMIR_EVENT_ANSWER_KEY;
        const int code = record.body.key.code;
        if (code >= 1 && code <= 26)
            answer = VoteAnswer(1, char(code + 64));
        else if (code == TALLOMIR_KEY_OTHER)
            answer = "UNKNOWN";
        else if (code == TALLOMIR_KEY_LOGIN)
            answer = "LOGIN";
        else
            answer = "<uknown>";
        specialKey = code < 1 || code > 26;
        idBytes = record.body.key.id;
        break;
    }
    }

    const ClickerID remoteId = remoteIdText(idBytes);
    TMQ7_DEBUG() << "Answer is: " << QString::fromStdString(answer);

    bool isInstructor;
    {
        std::lock_guard<std::mutex> lock(m_idMutex);
        isInstructor = remoteId == m_instructorRemoteId;
    }
    if (isInstructor) {
        bool capturing;
        {
            std::lock_guard<std::mutex> lock(m_pollMutex);
            capturing = m_poll && dynamic_cast<ICaptureBaseCodeSession *>(m_poll);
        }
        if (!capturing)
            m_baseManagement->instructorRemoteCommandReceived(remoteId, answer);
        return true;
    }

    std::lock_guard<std::mutex> lock(m_pollMutex);
    if (!m_poll) {
        TMQ7_DEBUG() << "Trying to add a vote to a NULL voteSessionMutators. This could happen when application is "
                        "launched and base already configured listening to incoming votes";
        return true;
    }
    // Ticks wrap: compared by their difference.
    if (m_poll == m_windowPoll && ((m_hasAfter && std::int32_t(record.tick - m_after) <= 0) ||
                                   (m_hasUntil && std::int32_t(record.tick - m_until) > 0))) {
        TMQ7_DEBUG() << "Vote read outside its poll's time: counted in no poll";
        return true;
    }
    m_poll->addVote(new VoteElement(element->getTimeStamp(), remoteId, answer, mode, 0, instructorKey, specialKey,
                                    quizId, quizQuestion));
    return true;
}

bool InputReportsParser::managementReport(IRawDataElement *element)
{
    const TallomirEventData &record = *element->getEventData();
    switch (record.type) {
    case TALLOMIR_EVENT_LINK_LOST:
        TMQ7_DEBUG() << "Base disconnected";
        m_baseManagement->baseDisconnected();
        break;
    case TALLOMIR_EVENT_REPORT_LOSS:
        TMQ7_DEBUG() << "Packet loss detected";
        break;
    case TALLOMIR_EVENT_VOTE_LOSS:
        TMQ7_DEBUG() << "Vote loss detected";
        break;
    case TALLOMIR_EVENT_SCAN_RESULT:
        TMQ7_DEBUG() << "Frequency check result";
        if (record.body.scan.free == 0)
            m_baseManagement->frequenciesAreOccupied("Occupied");
        else
            m_baseManagement->frequenciesAreFree();
        break;
    case TALLOMIR_EVENT_INSTRUCTOR_KEY:
        TMQ7_DEBUG() << "Instructor virtual key";
        break;
    case TALLOMIR_EVENT_TEXT_VOTE:
        TMQ7_DEBUG() << "Student vote string";
        break;
    default:
        TMQ7_DEBUG() << "Unknown event type";
        break;
    }
    return false;
}

void InputReportsParser::startTimedFinishedStatus()
{
    if (!m_eventLoop)
        return;
    std::lock_guard<std::mutex> lock(m_timerMutex);
    // Replacing the timer abandons the wait of an earlier one.
    m_finishedTimer = std::make_unique<boost::asio::steady_timer>(m_eventLoop->getIOService());
    m_finishedTimer->expires_after(finishedStatusDelay);
    m_finishedTimer->async_wait([this](const boost::system::error_code &error) {
        if (error == boost::asio::error::operation_aborted)
            return;
        fireTimedFinishedStatus(error);
    });
}

void InputReportsParser::fireTimedFinishedStatus(const boost::system::error_code &error)
{
    TMQ7_DEBUG() << QString::fromStdString(error.message());
    TMQ7_DEBUG() << "Firing Finished vote session status";
    std::lock_guard<std::mutex> lock(m_pollMutex);
    if (m_poll)
        m_poll->setStatus(Finished);
}
