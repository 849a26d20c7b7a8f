// Cost of storing a class session after a poll stops: processing of the
// stopped poll, the export of the whole session and the writing of the
// session file and its copy, for 500 remotes, at 30 and at 60 questions.
//
// Prints the ratio of one store at 60 questions to one store at 30 (cost
// linear in questions x remotes gives about 2) and, for information, the
// ratio of one store to a plain QSaveFile write of the same bytes.

#include "core/tallomirvariables.h"
#include "core/textfiles.h"
#include "model/icoursesettings.h"
#include "model/ivoteevents.h"
#include "model/ivotesession.h"
#include "model/voteelement.h"
#include "model/votesessionstack.h"
#include "sessionfiles/votesessionstackexporter.h"
#include "sessionfiles/votesessionstackprocess.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const int kRemotes = 500;
const int kQuestions = 60;
const int kRounds = 5;

class BenchSettings : public ICourseSettings
{
public:
    QString getCurrentCoursePath() const override { return QString(); }
    bool getResultsNum() const override { return true; }
    unsigned getNumSig() const override { return 3; }
    unsigned getNumBins() const override { return 5; }
    bool getShowStandardDeviation() const override { return false; }
    unsigned getAlphaSig() const override { return 16; }
    bool getOnlyRegistered() const override { return false; }
    bool getShowRegisteredRemoteOnly() const override { return false; }
};

class NoEvents : public IVoteEvents
{
public:
    void voteAnswerReceived(const QString &, bool, int) override {}
    void voteStarted() override {}
    void voteStopping() override {}
    void voteStopped() override {}
    void registerRemote(const QString &, const QString &) override {}
    void unregisterRemote(const QString &) override {}
    void captureRemoteID(const QString &, const QString &) override {}
};

void runPoll(VoteSessionStack &stack, int question)
{
    static const char *const letters[] = {"A", "B", "C", "D", "E"};
    stack.newVoteSession(IVoteConstants::MultipleChoice, false, false, 0);
    IVoteSession *poll = stack.getCurrentSession();
    poll->setStatus(Running);
    for (int r = 0; r < kRemotes; ++r) {
        const QString id = QStringLiteral("%1").arg(0x10000000 + r * 7919, 8, 16, QLatin1Char('0')).toUpper();
        poll->addVote(new VoteElement(VoteTime::now(), toStdString(id), letters[(r + question) % 5],
                                      IVoteConstants::MultipleChoice, 0, false, false, -1, 0));
    }
    poll->setCorrectAnswer(QStringLiteral("A"));
    poll->setStatus(Stopping);
    poll->setStatus(Finished);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Times storing the newest poll: the store is undone after each round so the
// same question count is measured again.
double timeStore(VoteSessionStackProcess &process)
{
    std::vector<double> ms;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer t;
        t.start();
        process.storeData(0, QString());
        // The file is serialised and written on the exporter's store thread:
        // the whole store ends when that write does.
        process.exporter->waitForStores();
        ms.push_back(t.nsecsElapsed() / 1e6);
        const VoteSessionID key = VoteSessionID(process.numSession);
        process.qsession.remove(key);
        process.asession.remove(key);
        process.summarysession.remove(key);
        process.cleansession.remove(key);
        --process.numSession;
        process.currentSession = process.numSession;
    }
    process.storeData(0, QString());
    process.exporter->waitForStores();
    return median(ms);
}

double timePlainWrite(const QString &folder, const QByteArray &bytes)
{
    std::vector<double> ms;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer t;
        t.start();
        tallomir::writeFileAtomically(folder + QStringLiteral("/plain.xml"), bytes);
        tallomir::writeFileAtomically(folder + QStringLiteral("/plain.xraw"), bytes);
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    return median(ms);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false")); // the debug log is off in a normal run
    QTemporaryDir work;
    QDir::setCurrent(work.path());
    QDir().mkpath(QStringLiteral("Resources"));
    QDir().mkpath(QStringLiteral("Classes/Bench/SessionData"));
    const QString course = work.path() + QStringLiteral("/Classes/Bench");

    TallomirVariables variables(TallomirVariables::BuildValues::current(), nullptr);
    TallomirSettings settings(&variables);
    settings.setCurrentCoursePath(course);
    settings.setSessionName(QStringLiteral("L2601011000"));
    TallomirSettings noCourse(&variables); // stores without writing while the session is built up

    BenchSettings modelSettings;
    NoEvents events;
    VoteSessionStack stack(&events, &modelSettings, nullptr);
    VoteSessionStackProcess process(&stack);
    VoteSessionStackExporter building(&stack, &process, &noCourse, nullptr, nullptr, nullptr);
    VoteSessionStackExporter exporter(&stack, &process, &settings, nullptr, nullptr, nullptr);

    double at30 = 0, at60 = 0;
    for (int q = 1; q <= kQuestions; ++q) {
        runPoll(stack, q);
        if (q == 30 || q == kQuestions) {
            process.setExporter(&exporter);
            (q == 30 ? at30 : at60) = timeStore(process);
            process.setExporter(&building);
        } else {
            process.storeData(0, QString());
        }
    }
    QByteArray bytes;
    QFile file(course + QStringLiteral("/SessionData/L2601011000.xml"));
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    const double plain = timePlainWrite(course + QStringLiteral("/SessionData"), bytes);

    std::printf("store at 30 questions x %d remotes: %.1f ms\n", kRemotes, at30);
    std::printf("store at 60 questions x %d remotes: %.1f ms\n", kRemotes, at60);
    std::printf("ratio 60/30: %.2f (goal: at most 2.5)\n", at60 / at30);
    std::printf("session file: %lld bytes; plain QSaveFile write of both files: %.2f ms; ratio store/plain: %.1f\n",
                static_cast<long long>(bytes.size()), plain, at60 / plain);
    clsGlobalSettingsXml::setVariables(nullptr);
    return at60 / at30 <= 2.5 ? 0 : 1;
}
