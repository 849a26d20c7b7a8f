/*
 * Gives each test its own settings, variables and action list, with multiple-choice-only switched
 * off so that all modes are on offer. The variables are built first because both the settings and
 * the actions receive a pointer to them.
 */
#pragma once

#include "core/tallomirvariables.h"
#include "driver/sessionsparameters.h"
#include "gui/actions/actionlist.h"
#include "gui/toolbar/idesignstyle.h"
#include "model/basemanagementeventsqt.h"
#include "settings/tallomirsettings.h"

#include <QAction>
#include <QLoggingCategory>

#include <memory>

// The objects start-up hands to the toolbar and its panels.
struct ToolbarObjects
{
    ToolbarObjects()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=false"));
        variables = std::make_unique<TallomirVariables>(nullptr);
        settings = std::make_unique<TallomirSettings>(variables.get());
        settings->setMcOnly(false);
        settings->setCommandBarSize(true);
        actions = std::make_unique<ActionList>(variables.get());
    }

    QAction *action(int key) const { return actions->action(key); }

    // Declared first, so destroyed last: the settings and actions below hold or were given its raw
    // pointer.
    std::unique_ptr<TallomirVariables> variables;
    std::unique_ptr<TallomirSettings> settings;
    std::unique_ptr<ActionList> actions;
    BaseManagementEventsQt baseEvents;
    SessionsParameters parameters;
    StyleWhite style;
};
