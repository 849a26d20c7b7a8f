/*
 * Joins a key press to the letters stored for its remote, then files a matching code or, on a
 * deletion, unregisters the remote through the base class's locked helpers. The tables change
 * under m_mutex; the collected reports go out after its scope has ended.
 */
#include "model/rollcall/rollcallmodel.h"

#include "core/tmq7logging.h"

void RollCallModel::insertVote(QClickerID remote, QVoteAnswer answer)
{
    TMQ7_DEBUG() << "in roll call model" << remote << answer;
    Reports reports;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        QString buffer = answer;
        bool deleted = false;
        const auto partial = m_inputMap.constFind(remote);
        if (partial != m_inputMap.constEnd()) {
            deleted = checkForDeletion(partial.value(), answer);
            if (deleted) {
                unregisterLocked(remote, reports);
            } else {
                buffer = partial.value() + answer;
                // With a code length of 4, stored ABCA plus B gives ABCAB, cut to BCAB.
                if (buffer.size() > int(m_codeLength))
                    buffer = buffer.right(int(m_codeLength));
            }
        }
        if (!deleted) {
            // Any run of code-length presses that spells a code registers.
            m_inputMap.insert(remote, buffer);
            if (m_codeSet.contains(buffer)) {
                TMQ7_DEBUG() << "Code matched" << buffer;
                registerMatchedCodeLocked(buffer, remote, reports);
            }
        }
    }
    send(reports);
}
