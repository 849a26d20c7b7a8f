#pragma once

// The program's cloud chain over the cloud test peer: course settings, the
// manager, the real protocol object and facade, and the cloud source filed
// with the Controller. The peer serves on a thread of its own, so a request
// waiting on the GUI thread (or on the protocol's lock) is always answered.
#include "cloudpeer.h"
#include "driver/isleeper.h"
#include "model/modeltesthelpers.h"
#include "services/cloud/cloudservicesetup.h"
#include "testsupport.h"

#include "control/controller.h"
#include "core/applicationrunning.h"
#include "core/tallomirvariables.h"
#include "driver/sessionsparameters.h"
#include "gui/cloud/tallomirvornmanager.h"
#include "gui/webvoting/votesourcemessagebox.h"
#include "model/basemanagementeventsqt.h"
#include "model/votesessionstack.h"
#include "services/cloud/protocolvornclicker.h"
#include "services/cloud/serverpath.h"
#include "services/cloud/tallomirvornbase.h"
#include "services/cloud/vornclickerapi.h"
#include "settings/tallomirsettings.h"

#include <QMetaObject>
#include <QThread>

#include <memory>

// The peer on its own thread; every access goes through on().
class PeerThread
{
public:
    ~PeerThread()
    {
        if (m_host) {
            on([&] {
                delete m_peer;
                delete m_host;
            });
        }
        m_thread.quit();
        m_thread.wait();
    }
    // Starts the peer as the cloud service named in the folder's settings.
    bool start(const tallomir::test::TempWorkFolder &work)
    {
        m_host = new QObject;
        m_host->moveToThread(&m_thread);
        m_thread.start();
        bool started = false;
        on([&] {
            m_peer = new CloudPeer;
            started = startCloudService(*m_peer, work);
        });
        // The server table, as start-up makes it, names the peer.
        if (started)
            m_paths = std::make_unique<ServerPath>(nullptr, nullptr);
        return started;
    }
    template <class F>
    void on(F f)
    {
        QMetaObject::invokeMethod(m_host, f, Qt::BlockingQueuedConnection);
    }
    CloudPeer &peer() { return *m_peer; } // only inside on()
    QList<CloudPeer::Request> requests()
    {
        QList<CloudPeer::Request> list;
        on([&] { list = m_peer->requests(); });
        return list;
    }
    // The recorded requests whose path holds the text.
    QList<CloudPeer::Request> requestsTo(const QByteArray &path)
    {
        QList<CloudPeer::Request> found;
        for (const CloudPeer::Request &r : requests()) {
            if (r.target.contains(path))
                found << r;
        }
        return found;
    }
    void addReply(const CloudPeer::Reply &reply)
    {
        on([&] { m_peer->addReply(reply); });
    }
    void reset()
    {
        on([&] { m_peer->reset(); });
    }

private:
    QThread m_thread;
    QObject *m_host = nullptr;
    CloudPeer *m_peer = nullptr;
    std::unique_ptr<ServerPath> m_paths;
};

// No pauses for the presence watcher.
class NoPause : public ISleeper
{
public:
    void sleepShort() override {}
    void sleepMedium() override {}
    void sleepLong() override {}
    void sleepOneSecond() override {}
    // The program's own two seconds, shortened: real time, not a wait of the test.
    void sleepTwoSeconds() override { QThread::msleep(50); }
    void sleep(int, char) override {}
};

struct CloudChain
{
    CloudChain(const tallomir::test::TempWorkFolder &work, const QString &course)
    {
        applicationRunning = true;
        settings.setCurrentCoursePath(work.makeCourse(course));
        controller.addBaseInterface(&source);
    }
    ~CloudChain()
    {
        source.stopFetching();
        stopApplicationRunning();
    }
    CloudChain(const CloudChain &) = delete;
    CloudChain &operator=(const CloudChain &) = delete;

    TallomirVariables variables{nullptr};
    TallomirSettings settings{&variables};
    TallomirVornManager manager{&settings};
    BaseManagementEventsQt bridge;
    ProtocolVornClicker protocol;
    NoPause sleeper;
    VornClickerAPI api{&bridge, &manager, &protocol, &sleeper};
    modeltest::TestCourseSettings courseSettings;
    modeltest::RecordingVoteEvents voteEvents;
    VoteSessionStack stack{&voteEvents, &courseSettings, nullptr};
    VoteSourceMessageBox boxes{nullptr};
    TallomirVornBase source{&bridge, &api, &manager, &variables, &boxes, nullptr, 100};
    SessionsParameters *parameters = new SessionsParameters; // the Controller's
    Controller controller{&settings, &stack, parameters, nullptr, &manager, nullptr, nullptr};
};
