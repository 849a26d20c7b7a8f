/*
 * Files each incoming vote under the poll lock and hands login presses to the capture model, which
 * reports them to the event receiver.
 */
#include "model/rollcall/capturebasecodesession.h"

#include "core/tmq7logging.h"
#include "model/rollcall/capturebasecodemodel.h"

namespace {
const QString kLogin = QStringLiteral("LOGIN");
}

CaptureBaseCodeSession::CaptureBaseCodeSession(CaptureBaseCodeModel *model, IVoteEvents *voteEvents)
    : SpecialVoteSession(voteEvents), m_model(model)
{}

void CaptureBaseCodeSession::addVote(IVoteElement *element)
{
    if (!element)
        return;
    const QClickerID remote = toQString(element->getClickerID());
    const QVoteAnswer answer = toQString(element->getVoteAnswer());
    // Held until the end, so the model's mutex is taken inside this one and the capture report
    // goes out with it held. A receiver must not directly call anything that takes this mutex
    // again.
    std::lock_guard<std::mutex> lock(m_pollMutex);
    votes.push_back(element);
    const int currentStatus = getStatus();
    TMQ7_DEBUG() << "Vote arrived" << remote << answer;
    // Other answers stay in the vote list but go no further.
    if (answer != kLogin)
        return;
    // The status only chooses the log text; a login press is passed on in each of them.
    if (currentStatus == Finished)
        TMQ7_DEBUG() << "Received votes while voteStatus == Finished !" << currentStatus;
    else if (currentStatus == NotStarted)
        TMQ7_DEBUG() << "Received vote while voteStatus == NotStarted !";
    else if (currentStatus == Running)
        TMQ7_DEBUG() << "Received vote while voteStatus == Running !";
    TMQ7_DEBUG() << "Inserting vote in capture base code model:" << answer;
    if (m_model)
        m_model->insertVote(remote, answer);
}
