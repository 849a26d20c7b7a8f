#include "driver/tallomirfilesystembase.h"

#include "core/quitsignalsblocked.h"
#include "core/threadname.h"
#include "core/tmq7logging.h"
#include "driver/sessionsparameters.h"
#include "driver/sleeperboost.h"
#include "model/ivotesession.h"
#include "model/voteelement.h"

#include <QUuid>

#include <ctime>

TallomirFileSystemBase::TallomirFileSystemBase(QObject *parent, std::optional<std::uint32_t> seed, ISleeper *sleeper)
    : TallomirInterface(FileSystem, parent),
      m_seed(seed),
      m_ownSleeper(sleeper ? nullptr : new SleeperBoost(100)),
      m_sleeper(sleeper ? sleeper : m_ownSleeper.get())
{}

TallomirFileSystemBase::~TallomirFileSystemBase()
{
    stopReading();
}

const QList<ClickerID> &TallomirFileSystemBase::remoteIds()
{
    static const QList<ClickerID> ids{"019B8A10", "0235BE89", "05B0F247", "07CE8049", "07E08463",
                                      "119B8A00", "2235BEA9", "55B0F217", "77CE8039", "77E08413"};
    return ids;
}

QList<VoteAnswer> TallomirFileSystemBase::answerTable(int voteMode)
{
    switch (voteMode) {
    case IVoteConstants::MultipleChoice:
        return {"A", "B", "C", "D", "E"};
    case IVoteConstants::Numeric:
        return {"1.2345", "1.0002345", "2.34567", "10", "5", "-1.8", "0.012345678", "123456789.9999", "-1.2345E16"};
    case IVoteConstants::ShortAnswer:
        return {"HELLO", "OLAH", "BONJOUR", "BONGIORNO", "ABCDEFGHIJKLMNOP"};
    default:
        return {};
    }
}

BaseManagementEventsQt *TallomirFileSystemBase::getBaseManagementEventsQt()
{
    return nullptr;
}

void TallomirFileSystemBase::reInit() {}

bool TallomirFileSystemBase::startVotes(IVoteSessionMutators *poll, const BaseIdx &, SessionsParameters *parameters)
{
    stopReading();
    m_stop = false;
    m_poll = poll;
    m_voteMode = parameters ? IVoteConstants::VoteMode(parameters->voteMode) : IVoteConstants::MultipleChoice;
    const tallomir::QuitSignalsBlocked quitSignalsBlocked;
    m_thread = std::thread([this] {
        tallomir::nameCurrentThread("FileBaseReader");
        readFile();
    });
    return true;
}

bool TallomirFileSystemBase::stopVotes(IVoteSessionMutators *, const BaseIdx &, SessionsParameters *)
{
    return stopReading();
}

void TallomirFileSystemBase::printToScreen(const QString &, const int &) {}

bool TallomirFileSystemBase::setInstructorRemoteId(std::string)
{
    return true;
}

bool TallomirFileSystemBase::setWelcomeMessage(std::string)
{
    return true;
}

bool TallomirFileSystemBase::changeFrequencies(unsigned char, unsigned char, std::string)
{
    return true;
}

void TallomirFileSystemBase::run() {}

void TallomirFileSystemBase::stopRFActivity() {}

QByteArray TallomirFileSystemBase::newUuidText()
{
    return QUuid::createUuid().toByteArray();
}

bool TallomirFileSystemBase::stopReading()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    return true;
}

unsigned TallomirFileSystemBase::drawNumber()
{
    // The script's draws are numbers 0 to 32767, one engine step each.
    return unsigned(m_engine() % 32768u);
}

void TallomirFileSystemBase::readFile()
{
    TMQ7_DEBUG() << "read File";
    m_engine.seed(m_seed ? *m_seed : std::uint32_t(std::time(nullptr)));
    const QList<VoteAnswer> answers = answerTable(m_voteMode);
    if (answers.isEmpty()) {
        TMQ7_DEBUG() << "no answers for vote mode" << int(m_voteMode);
        return;
    }
    unsigned char sequence = 0;
    for (const ClickerID &id : remoteIds()) {
        const unsigned n = drawNumber() % 4;
        TMQ7_DEBUG() << "clicker Id " << id.c_str() << ": " << n << " votes";
        for (unsigned i = 0; i < n; ++i) {
            if (m_stop)
                continue;
            const int pause = int(drawNumber() % 500) + 500;
            TMQ7_DEBUG() << "timeSleep" << pause;
            m_sleeper->sleep(pause, 'm');
            const VoteAnswer &answer = answers.at(int(drawNumber() % unsigned(answers.size())));
            IVoteSessionMutators *poll = m_poll.load();
            if (poll)
                poll->addVote(
                    new VoteElement(VoteTime::now(), id, answer, m_voteMode, sequence++, false, false, -1, 0));
        }
    }
}
