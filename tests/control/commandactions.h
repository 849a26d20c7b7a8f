#pragma once

#include "control/iactionlist.h"

#include <QAction>
#include <QMap>
#include <QObject>
#include <QString>

namespace controltest {

// The command actions as control sees them: one enabled action per key and
// the texts the states give the start/stop and show/hide actions. The
// program's action list, with its menus and tool bars, is gui's.
class CommandActions : public IActionList
{
public:
    CommandActions()
    {
        for (int key = StartStop; key <= Separator; ++key) {
            auto *a = new QAction(&m_owner);
            a->setObjectName(QStringLiteral("action %1").arg(key));
            actions.insert(key, a);
        }
        startStopTextIdle = QStringLiteral("Start");
        startStopToolTipIdle = QStringLiteral("Start polling");
        startStopTextPolling = QStringLiteral("Stop");
        startStopToolTipPolling = QStringLiteral("Stop polling");
        showHideTextChartHidden = QStringLiteral("Show");
        showHideToolTipChartHidden = QStringLiteral("Show results");
        showHideTextChartShown = QStringLiteral("Hide");
        showHideToolTipChartShown = QStringLiteral("Hide results");
    }

    QAction *action(int key) const override { return actions.value(key); }

    QMap<int, QAction *> actions;

private:
    QObject m_owner;
};

} // namespace controltest
