#pragma once

#include "platform/simulatedbase.h"

#include <QLoggingCategory>
#include <QObject>

#include <memory>

namespace drivertest {

// The test classes whose tests each plug in a simulated base of their own:
// none comes from the environment, the debug log stays quiet, and a test's
// base is unplugged when the test ends, also when it failed.
class SimulatedBaseCase : public QObject
{
    Q_OBJECT
protected:
    std::shared_ptr<tallomir::platform::SimulatedBase> base;

protected slots:
    void initTestCase()
    {
        qunsetenv("TALLOMIR_SIMULATED_BASE");
        QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=false"));
    }
    void cleanup()
    {
        if (base)
            base->unplug();
        base.reset();
    }
};

} // namespace drivertest
