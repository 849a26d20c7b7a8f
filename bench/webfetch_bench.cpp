// The web-voting fetch loop's work per fetch: a reply holds every web vote of
// the class session, so with 300 web voters and 30 polls the source reads
// 9,000 rows after every fetch although about 1 % of them changed since the
// previous reply. The web-voting source, facade and protocol object run as
// start-up builds them, against the loopback web-voting peer over TLS, with a
// collector filed for each of the 30 polls.
//
// Prints the reading time of one reply (median) against the loop's 100 ms
// pause between fetches (goal: at most 0.1) and, for information, one vote
// fetch over loopback TLS with the same reply against that pause.
// Usage: bench_webfetch [repetitions] (default 21).
#include "webvotingpeer.h"

#include "control/controller.h"
#include "core/tallomirvariables.h"
#include "driver/sessionsparameters.h"
#include "gui/webvoting/tallomirgomanager.h"
#include "model/basemanagementeventsqt.h"
#include "model/ivotesession.h"
#include "model/modeltesthelpers.h"
#include "model/voteeventsqt.h"
#include "model/votesessionstack.h"
#include "services/webvoting/protocolvellumetgotest.h"
#include "services/webvoting/tallomirwebbase.h"
#include "services/webvoting/vellumetapi.h"
#include "settings/credentialstore.h"
#include "settings/tallomirsettings.h"
#include "settings/tlssettings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kVoters = 300;
constexpr int kPolls = 30;
constexpr int kChangedEvery = 100; // 1 % of the rows
constexpr double kPauseMs = 100.0;
constexpr double kGoalRatio = 0.1;

// The whole session's votes; in the second form every hundredth row has
// another answer, so going from either form to the other changes 1 %.
std::string reply(bool changed)
{
    static const char *letters[] = {"A", "B", "C", "D", "E"};
    QByteArray out = "<Votes>";
    int row = 0;
    for (int poll = 1; poll <= kPolls; ++poll) {
        for (int voter = 0; voter < kVoters; ++voter, ++row) {
            const int shift = changed && row % kChangedEvery == 0 ? 1 : 0;
            out += QStringLiteral("<Poll IdX=\"%1\" Vote=\"%2\" StudentID=\"3f2b8c1e-0000-4000-8000-%3\"/>")
                       .arg(poll)
                       .arg(QLatin1String(letters[(voter + poll + shift) % 5]))
                       .arg(voter, 12, 10, QLatin1Char('0'))
                       .toUtf8();
        }
    }
    out += "</Votes>";
    return out.toStdString();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    WebVotingPeer peer;
    if (!peer.isValid()) {
        std::printf("webfetch: the test certificates could not be made\n");
        return 1;
    }
    qputenv(TlsSettings::environmentVariable(), QFile::encodeName(peer.caFile()));
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=false"));
    const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 21;
    if (!peer.start()) {
        std::printf("webfetch: the web-voting peer did not start\n");
        return 1;
    }

    QTemporaryDir work;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(work.path());
    QDir().mkpath(QStringLiteral("Resources"));
    const QString course = work.path() + QStringLiteral("/Classes/Bench");
    QDir().mkpath(course);

    std::vector<double> reads;
    std::vector<double> trips;
    int votes = 0;
    {
        tallomir::MemoryCredentialStore store;
        tallomir::ICredentialStore *previousStore = tallomir::setCredentialStore(&store);
        TallomirVariables variables(nullptr);
        TallomirSettings settings(&variables);
        settings.setCurrentCoursePath(course);
        TallomirGOManager manager(&settings);
        manager.storeUserInfo(QStringLiteral("ann@example.edu"), QStringLiteral("pw"));
        BaseManagementEventsQt bridge;
        ProtocolVellumetGoTest protocol(peer.endpointUrl(), peer.namespaceUri(), peer.serviceUser(),
                                        peer.servicePassword());
        VellumetAPI api(&bridge, &manager, &protocol);
        modeltest::TestCourseSettings courseSettings;
        courseSettings.coursePath = course;
        VoteEventsQt events;
        VoteSessionStack stack(&events, &courseSettings, nullptr);
        {
            TallomirWebBase source(&bridge, &api, &manager, &variables, nullptr);
            auto *parameters = new SessionsParameters; // the Controller's
            Controller controller(&settings, &stack, parameters, &manager, nullptr, nullptr, nullptr);
            controller.addBaseInterface(&source);

            peer.setReply(QStringLiteral("FetchCourseDetailsMAC"),
                          "<Courses><Cd CourseName=\"Bench\" Zip=\"1\" UnivName=\"U\"/></Courses>");
            peer.setReply(QStringLiteral("StartSessionMAC"), "<Session ID=\"S-1\"/>");
            peer.setReply(QStringLiteral("FetchVotesMAC"), "<Votes/>");
            manager.loadData();
            ErrResp error;
            const BaseSessionID sessionId =
                source.openSession(settings.getCourseName(), QString(), QUuid::createUuid(), error);
            if (!manager.isGOEnabled() || sessionId.empty()) {
                std::printf("webfetch: no web session on the peer\n");
                return 1;
            }

            // A collector for each poll; the fetch loops are ended before the
            // reading is timed, so only the bench reads.
            std::vector<IVoteSession *> polls;
            for (int i = 0; i < kPolls; ++i) {
                const VoteSessionID id = stack.newVoteSession(IVoteConstants::MultipleChoice, false, false, 0);
                IVoteSession *poll = stack.getCurrentSession();
                poll->setBaseQuestionNumber(BaseQuestionNumber(id), source.getBaseIdx());
                poll->setStatus(Starting);
                parameters->questionNumber = int(id);
                source.startVotes(poll, source.getBaseIdx(), parameters);
                polls.push_back(poll);
            }
            source.stopRFActivity();

            const std::string first = reply(false);
            const std::string second = reply(true);
            source.analyseVotesResponse(first);
            QElapsedTimer clock;
            for (int i = 0; i < repetitions; ++i) {
                clock.start();
                source.analyseVotesResponse(i % 2 == 0 ? second : first);
                reads.push_back(double(clock.nsecsElapsed()) / 1e6);
            }
            for (IVoteSession *poll : polls)
                votes += poll->getVoteCount();

            peer.setReply(QStringLiteral("FetchVotesMAC"), QByteArray::fromStdString(first));
            for (int i = 0; i < repetitions; ++i) {
                clock.start();
                const std::string fetched = api.FetchVotes(sessionId);
                trips.push_back(double(clock.nsecsElapsed()) / 1e6);
                if (fetched != first) {
                    std::printf("webfetch: the fetch did not bring the scripted reply\n");
                    return 1;
                }
            }
            for (IVoteSession *poll : polls)
                poll->setStatus(Finished);
        }
        tallomir::setCredentialStore(previousStore);
    }
    peer.stop();
    QDir::setCurrent(previous);

    const double read = median(reads);
    const double trip = median(trips);
    std::printf("webfetch: one reply of %d rows (%d voters x %d polls, 1 %% changed), %d runs; %d votes reached "
                "the polls\n",
                kVoters * kPolls, kVoters, kPolls, repetitions, votes);
    std::printf("  analyseVotesResponse  %7.2f ms (max %.2f) / %.0f ms pause  %5.3f  goal <= %.1f  ratio %.2f\n", read,
                *std::max_element(reads.begin(), reads.end()), kPauseMs, read / kPauseMs, kGoalRatio,
                read / kPauseMs / kGoalRatio);
    std::printf("  FetchVotes over loopback TLS  %7.2f ms / %.0f ms pause  %5.3f  (information)\n", trip, kPauseMs,
                trip / kPauseMs);
    return 0;
}
