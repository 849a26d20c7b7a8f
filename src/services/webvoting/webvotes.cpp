#include "services/webvoting/webvotes.h"

#include "core/tmq7logging.h"
#include "model/ivotesession.h"
#include "model/voteelement.h"

namespace {

// The current time cut down to its whole second (votes of a fetch carry no finer time).
VoteTime nowWholeSeconds()
{
    constexpr qint64 usecsPerSecond = 1000000;
    const qint64 usecs = VoteTime::now().microseconds();
    qint64 seconds = usecs / usecsPerSecond;
    if (usecs % usecsPerSecond < 0)
        --seconds;
    return VoteTime::fromMicroseconds(seconds * usecsPerSecond);
}

} // namespace

WebVotes::WebVotes(IVoteSessionMutators *voteSession) : voteSession(voteSession) {}

WebVotes::~WebVotes() = default;

void WebVotes::insertVote(const QVoteAnswer &answer, const QClickerID &remoteId)
{
    TMQ7_DEBUG() << "Arrived vote:" << answer << "for student:" << remoteId;
    auto it = latestAnswers.find(remoteId);
    if (it == latestAnswers.end()) {
        latestAnswers.insert(remoteId, answer);
    } else {
        if (it.value() == answer)
            return;
        // Remembered even when the poll refuses the vote below.
        it.value() = answer;
    }
    auto *element = new VoteElement(nowWholeSeconds(), toStdString(remoteId), toStdString(answer),
                                    voteSession->getVoteMode(), sequence++, false, false, -1, 0);
    voteSession->addVote(element);
}
