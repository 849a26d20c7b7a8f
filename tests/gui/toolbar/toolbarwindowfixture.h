/*
 * Assembles a whole toolbar for a test on top of the shared objects of the base struct. The stack,
 * the timer and three numbered questions are made first, since the toolbar takes pointers to them,
 * and the vote events are connected last.
 */
#pragma once

#include "gui/toolbar/tallomirlite.h"
#include "model/fakedemographics.h"
#include "model/modeltesthelpers.h"
#include "model/voteeventsqt.h"
#include "model/votesessionstack.h"
#include "sessionfiles/votetimer.h"
#include "toolbarfixture.h"

#include <memory>

// A toolbar built as start-up builds it, with a real stack, timer and actions.
struct ToolbarWindow : ToolbarObjects
{
    ToolbarWindow()
    {
        settings->setCommandBarLeft(0);
        settings->setCommandBarTop(0);
        stack = std::make_unique<VoteSessionStack>(&voteEvents, &courseSettings, nullptr);
        // Zero is the duration that counts up instead of down.
        timer = std::make_unique<VoteTimer>(0, 20);
        for (int i = 1; i <= 3; ++i) {
            DemographicsQuestion question;
            question.identifier = QStringLiteral("q%1").arg(i);
            question.title = QStringLiteral("Title %1").arg(i);
            demographics.questions << question;
        }
        toolbar = std::make_unique<TallomirLite>(nullptr, stack.get(), &parameters, settings.get(), &demographics,
                                                 actions.get(), timer.get(), &baseEvents, &style, nullptr);
        toolbar->connectVoteEvents(&voteEvents);
    }
    // The toolbar goes first, while everything it was given pointers to is still alive.
    ~ToolbarWindow() { toolbar.reset(); }

    VoteEventsQt voteEvents;
    modeltest::TestCourseSettings courseSettings;
    std::unique_ptr<VoteSessionStack> stack;
    std::unique_ptr<VoteTimer> timer;
    FakeDemographics demographics;
    std::unique_ptr<TallomirLite> toolbar;
};
