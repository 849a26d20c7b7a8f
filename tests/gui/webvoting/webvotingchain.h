#pragma once

// The program's web-voting chain over the test web-voting service: settings
// of one course, the manager with a stored sign-in, the facade on the real
// protocol object, and the web source filed with the Controller (whose
// constructor hands itself to the manager). Tests add their own steps.
#include "testsupport.h"
#include "webvotingpeer.h"

#include "control/controller.h"
#include "core/tallomirvariables.h"
#include "driver/sessionsparameters.h"
#include "gui/webvoting/tallomirgomanager.h"
#include "gui/webvoting/votesourcemessagebox.h"
#include "model/basemanagementeventsqt.h"
#include "model/modeltesthelpers.h"
#include "model/votesessionstack.h"
#include "services/webvoting/protocolvellumetgotest.h"
#include "services/webvoting/tallomirwebbase.h"
#include "services/webvoting/vellumetapi.h"
#include "settings/credentialstore.h"
#include "settings/tallomirsettings.h"

#include <QDir>

struct WebVotingChain
{
    WebVotingChain(WebVotingPeer &peer, const QString &course) : peer(peer)
    {
        QDir().mkpath(QStringLiteral("Resources"));
        previousStore = tallomir::setCredentialStore(&store);
        tallomir::resetCredentialStateForTests();
        settings.setCurrentCoursePath(work.makeCourse(course));
        manager.storeUserInfo(QStringLiteral("ann@example.edu"), QStringLiteral("pw"));
        controller.addBaseInterface(&source);
    }
    ~WebVotingChain() { tallomir::setCredentialStore(previousStore); }
    WebVotingChain(const WebVotingChain &) = delete;
    WebVotingChain &operator=(const WebVotingChain &) = delete;

    WebVotingPeer &peer;
    tallomir::test::TempWorkFolder work;
    tallomir::MemoryCredentialStore store;
    tallomir::ICredentialStore *previousStore = nullptr;
    TallomirVariables variables{nullptr};
    TallomirSettings settings{&variables};
    TallomirGOManager manager{&settings};
    BaseManagementEventsQt bridge;
    ProtocolVellumetGoTest protocol{peer.endpointUrl(), peer.namespaceUri(), peer.serviceUser(),
                                    peer.servicePassword()};
    VellumetAPI api{&bridge, &manager, &protocol};
    modeltest::TestCourseSettings courseSettings;
    modeltest::RecordingVoteEvents voteEvents;
    VoteSessionStack stack{&voteEvents, &courseSettings, nullptr};
    VoteSourceMessageBox boxes{nullptr};
    // Destroyed before everything its loops use.
    TallomirWebBase source{&bridge, &api, &manager, &variables, &boxes};
    SessionsParameters *parameters = new SessionsParameters; // the Controller's
    Controller controller{&settings, &stack, parameters, &manager, nullptr, nullptr, nullptr};
};
