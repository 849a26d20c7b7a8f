#include "control/commandavailability.h"

#include <QAction>
#include <QCoreApplication>
#include <QString>
#include <QVariant>

namespace tallomir {

namespace {
const char *const kUnavailableProperty = "tmUnavailable";
}

QString notAvailableText()
{
    return QCoreApplication::translate("CommandAvailability", "Not available in this version");
}

void keepUnavailable(QAction *action)
{
    if (!action || isKeptUnavailable(action))
        return;
    action->setProperty(kUnavailableProperty, true);
    action->setEnabled(false);
    action->setToolTip(notAvailableText());
    // Every later setEnabled(true) (state properties, course and base updates)
    // is undone at once, so the views never offer the command.
    QObject::connect(action, &QAction::changed, action, [action] {
        if (action->isEnabled())
            action->setEnabled(false);
        if (action->toolTip() != notAvailableText())
            action->setToolTip(notAvailableText());
    });
}

bool isKeptUnavailable(const QAction *action)
{
    return action && action->property(kUnavailableProperty).toBool();
}

} // namespace tallomir
