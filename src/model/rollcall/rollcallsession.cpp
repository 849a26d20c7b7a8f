/*
 * Stores an arriving vote element in the vote list and passes its remote ID and answer on to the
 * roll-call model, while m_pollMutex is held.
 */
#include "model/rollcall/rollcallsession.h"

#include "core/tmq7logging.h"
#include "model/rollcall/rollcallmodel.h"

RollCallSession::RollCallSession(RollCallModel *model, IVoteEvents *voteEvents)
    : SpecialVoteSession(voteEvents), m_model(model)
{}

void RollCallSession::addVote(IVoteElement *element)
{
    if (!element)
        return;
    const QClickerID remote = toQString(element->getClickerID());
    const QVoteAnswer answer = toQString(element->getVoteAnswer());
    std::lock_guard<std::mutex> lock(m_pollMutex);
    votes.push_back(element);
    const int currentStatus = getStatus();
    TMQ7_DEBUG() << "Vote arrived" << remote << answer;
    // The element is already in the list, so these keys are kept without becoming letters of a
    // code.
    if (answer == QLatin1String("F") || answer == QLatin1String("LOGIN"))
        return;
    // The status affects logging alone: an early or late press still reaches the model.
    if (currentStatus == Finished)
        TMQ7_DEBUG() << "Received votes while voteStatus == Finished !" << currentStatus;
    else if (currentStatus == NotStarted)
        TMQ7_DEBUG() << "Received vote while voteStatus == NotStarted !";
    TMQ7_DEBUG() << "Inserting vote in rollcall model:" << answer;
    if (m_model)
        m_model->insertVote(remote, answer);
}
