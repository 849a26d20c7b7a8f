// The cloud fetch loop's work per fetch: a reply holds every answer of the
// running question, so with 2,000 cloud voters the source reads 2,000
// answers after every fetch although about 5 % of them changed since the
// previous reply. The cloud source, facade and protocol object run as
// start-up builds them, against the cloud test peer over TLS on a thread of
// its own, with one poll started through the Controller (the polling cycle
// of the bench's chain does not matter: its fetch loop is stopped first).
//
// Prints the reading time of one reply (median) against one parse of the
// same bytes by QJsonDocument::fromJson (goal: at most 3) and against the
// shortest polling cycle, 500 ms (goal: under 5 %); first with the debug
// log off, then, for information, with it on.
// Usage: bench_cloudfetch [repetitions] (default 21).
#include "gui/cloud/cloudchain.h"

#include "core/tmq7logging.h"
#include "model/ivotesession.h"
#include "services/cloud/vornconfigmanager.h"
#include "settings/credentialstore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kVoters = 2000;
constexpr int kChangedEvery = 20; // 5 % of the answers
constexpr double kCycleMs = 500.0;
constexpr double kGoalParseRatio = 3.0;
constexpr double kGoalCycleShare = 0.05;

const QString kEmail = QStringLiteral("ann@example.edu");
const QString kPassword = QStringLiteral("pw-1");
const QString kCourseId = QStringLiteral("c0c0c0c0-1111-4222-8333-444444444444");

// Every answer of the question; in the second form every twentieth voter
// has another answer, so going from either form to the other changes 5 %.
std::string reply(bool changed)
{
    static const char *letters[] = {"A", "B", "C", "D", "E"};
    QJsonArray answers;
    for (int voter = 0; voter < kVoters; ++voter) {
        const int shift = changed && voter % kChangedEvery == 0 ? 1 : 0;
        answers.append(QJsonObject{{QStringLiteral("userId"),
                                    QStringLiteral("3f2b8c1e-0000-4000-8000-%1").arg(voter, 12, 10, QLatin1Char('0'))},
                                   {QStringLiteral("rawAnswer"), QLatin1String(letters[(voter + shift) % 5])},
                                   {QStringLiteral("questionType"), 1}});
    }
    return QJsonDocument(answers).toJson(QJsonDocument::Compact).toStdString();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

struct Timing
{
    double read = 0;
    double parse = 0;
    int votes = 0;
};

// Alternates the two replies into the collector of a running poll.
Timing measure(TallomirVornBase &source, int number, IVoteSession *poll, int repetitions)
{
    const std::string first = reply(false);
    const std::string second = reply(true);
    const int before = poll->getVoteCount();
    source.analyseVotesResponse(number, first);
    std::vector<double> reads;
    std::vector<double> parses;
    QElapsedTimer clock;
    for (int i = 0; i < repetitions; ++i) {
        const std::string &text = i % 2 == 0 ? second : first;
        clock.start();
        source.analyseVotesResponse(number, text);
        reads.push_back(double(clock.nsecsElapsed()) / 1e6);
        clock.start();
        const QJsonDocument parsed = QJsonDocument::fromJson(QByteArray::fromStdString(text));
        parses.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (!parsed.isArray())
            return {};
    }
    return {median(reads), median(parses), poll->getVoteCount() - before};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 21;
    tallomir::test::TempWorkFolder work;
    QDir().mkpath(QStringLiteral("Resources"));
    tallomir::MemoryCredentialStore store;
    tallomir::ICredentialStore *previousStore = tallomir::setCredentialStore(&store);
    // As start-up does without the debug log: every category off.
    setupDebugLog();
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));

    Timing off;
    Timing on;
    {
        PeerThread peer;
        if (!peer.start(work)) {
            std::printf("cloudfetch: the cloud peer did not start\n");
            return 1;
        }
        peer.on([&] {
            peer.peer().addAccount(kEmail, kPassword, QUuid::createUuid(), QUuid::createUuid());
            peer.peer().addCourse(kCourseId, QJsonObject{{QStringLiteral("id"), kCourseId},
                                                         {QStringLiteral("name"), QStringLiteral("Bench")}});
        });
        tallomir::test::writeAll(QStringLiteral("Resources/vorn_config.xml"),
                                 "<?xml version='1.0' encoding='UTF-8'?>\r\n<Config>\r\n <email>" + kEmail.toUtf8() +
                                     "</email>\r\n</Config>\r\n");
        store.write(VornConfigManager::passwordKey(), kPassword);
        CloudChain chain(work, QStringLiteral("Bench"));
        chain.settings.setCourseId(kCourseId);
        ErrResp error;
        if (!chain.manager.isVornCourseEnabled()) {
            std::printf("cloudfetch: the course check failed at the peer\n");
            return 1;
        }
        chain.controller.openSession(error);
        chain.parameters->voteMode = IVoteConstants::MultipleChoice;
        chain.controller.startVoteSession(nullptr);
        IVoteSession *poll = chain.stack.getCurrentSession();
        if (error.error || !poll || chain.source.currentQuestionNumber() < 0) {
            std::printf("cloudfetch: no cloud poll on the peer\n");
            return 1;
        }
        // Only the bench reads from here on.
        chain.source.stopFetching();
        const int number = chain.source.currentQuestionNumber();
        off = measure(chain.source, number, poll, repetitions);

        tallomir::resetDebugLogForTests();
        tallomir::test::writeAll(QStringLiteral("tmq7debuglog.txt"), QByteArray());
        QLoggingCategory::setFilterRules(QString());
        setupDebugLog();
        on = measure(chain.source, number, poll, repetitions);
        tallomir::resetDebugLogForTests();
        QFile::remove(QStringLiteral("tmq7debuglog.txt"));
        setupDebugLog();
        QLoggingCategory::setFilterRules(QStringLiteral("*=false"));

        chain.controller.stopVoteSession();
        chain.stack.waitUnusage();
        chain.controller.closeSession();
    }
    tallomir::setCredentialStore(previousStore);

    if (off.votes <= 0) {
        std::printf("cloudfetch: no votes reached the poll\n");
        return 1;
    }
    std::printf("cloudfetch: one reply of %d answers (5 %% changed), %d runs; %d votes reached the poll\n", kVoters,
                repetitions, off.votes);
    std::printf("  analyseVotesResponse  %7.2f ms / fromJson %6.2f ms  ratio %5.2f  goal <= %.0f\n", off.read,
                off.parse, off.read / off.parse, kGoalParseRatio);
    std::printf("  analyseVotesResponse  %7.2f ms / %.0f ms cycle  %5.3f  goal < %.2f\n", off.read, kCycleMs,
                off.read / kCycleMs, kGoalCycleShare);
    std::printf("  with the debug log on %7.2f ms  ratio %5.2f  cycle share %5.3f  (information)\n", on.read,
                on.read / on.parse, on.read / kCycleMs);
    return 0;
}
