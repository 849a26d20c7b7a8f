/*
 * Stores a captured press as the remote's input and reports it, and later ties that remote to the
 * student of a code.
 */
#include "model/rollcall/capturebasecodemodel.h"

#include "core/tmq7logging.h"
#include "model/ivoteevents.h"

void CaptureBaseCodeModel::insertVote(QClickerID clickerID, QVoteAnswer answer)
{
    TMQ7_DEBUG() << "in capture base code model" << clickerID << answer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_inputMap.insert(clickerID, answer);
    }
    // The lock is released before the report, so a receiver may call back into the model; the
    // mutex is not recursive.
    TMQ7_DEBUG() << answer;
    if (m_voteEvents)
        m_voteEvents->captureRemoteID(answer, clickerID);
}

// An unknown code changes nothing and reports nothing. Otherwise the remote's captured input is
// dropped.
void CaptureBaseCodeModel::registerCode(const QString &code, const QClickerID &clickerID)
{
    QString student;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_codeToStudentMap.constFind(code);
        if (found == m_codeToStudentMap.constEnd())
            return;
        m_remoteIDToStudentMap.insert(clickerID, found.value());
        m_inputMap.remove(clickerID);
    }
    send({{true, code, clickerID}});
}
