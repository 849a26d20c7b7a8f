/*
 * The thread makes one blocking loadSessions call and ends when it returns.
 */
#include "gui/gradebook/loadsessionsthread.h"

#include "sessionfiles/clslectures.h"

void LoadSessionsThread::run()
{
    m_lectures->loadSessions(m_window);
}
