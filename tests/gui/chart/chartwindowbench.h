/*
 * Lets a test put polls into a session stack, open a results window on them and read back what the
 * window told its web page. Bench owns the model side and passes pointers to it into the factory.
 * Window wraps a made window, swaps the page's functions for recorders after a load and turns the
 * recorded calls into Qt lists. A test creates the poll first, then the factory and the window,
 * waits with ready() or settled(), acts, and waits again before it reads the record. Those waits
 * run the event loop on the test's own thread, which is what lets page loads, timers and queued
 * signals proceed.
 */
#pragma once

// A real session stack on a test course, the vote-event bridge, demographics
// and screenshot stand-ins, and results windows whose pages record every
// page call.

#include "control/iscreenshot.h"
#include "core/tallomirvariables.h"
#include "gui/chart/chartcontainer.h"
#include "gui/chart/chartfactory.h"
#include "gui/chart/chartwebkit.h"
#include "model/fakedemographics.h"
#include "model/modeltesthelpers.h"
#include "model/totalanswers.h"
#include "model/voteeventsqt.h"
#include "model/votesessionstack.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

#include <functional>
#include <memory>

namespace charttest {

using Mode = IVoteConstants::VoteMode;

// Every page function the program calls, replaced by a recorder of its
// arguments as the page receives them.
inline const char *recorderScript()
{
    // Each call becomes one array with the function name at index 0, so arguments start at index
    // 1: updateData(items, 14) is stored as ["updateData", items, 14]. A page load brings a fresh
    // set of script globals, so this must be run again after each one.
    return "window.record = [];"
           "['init','clear','initVertical','initHorizontal','initHistogram','setScrollDirection','updateCurrentIndex',"
           " 'updateTotalVotes','updateData','updateDataAfterApplyDemographics','setColor',"
           " 'setDemographicsGroupColors','loadAnswer','loadPrecision','loadDemographicsQuestion',"
           " 'disableDemographics','enableDemographics','setBin','unsetBin'].forEach(function (name) {"
           "  window[name] = function () { record.push([name].concat(Array.prototype.slice.call(arguments))); };"
           "}); 'ok'";
}

// The condition is tested before the first wait and again after the last one, so a condition that
// already holds returns without running the event loop, and one met during the final wait still
// counts.
inline bool waitFor(const std::function<bool()> &condition, int ms = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QTest::qWait(10);
    }
    return true;
}

class RecordingScreenshot : public IScreenshot
{
public:
    RecordingScreenshot() : IScreenshot(nullptr, nullptr) {}
    QStringList shots;
    QList<QWidget *> windows;
    QByteArray questionPictureJpeg() const override { return QByteArray(); }
    bool takeScreenshotOnStart(QWidget *, bool) override { return false; }
    void takeScreenshotOnStartFromStoredData(QWidget *) override {}
    void takeScreenshotChartWindow(QWidget *) override {}
    void takeScreenshotChartWindowAndCopyPredefinedSppScreenshot(const ChartWindowMap &) override {}
    void takeScreenshotChartWindowAfterApplyDemographics(QWidget *window, VoteSessionID id, int which,
                                                         DemographicsQuestion question) override
    {
        // Both lists grow together, so the same index in windows and shots describes one call.
        windows << window;
        shots << QStringLiteral("%1 %2 %3").arg(id).arg(which).arg(question.identifier);
    }
};

// Members are initialised in declaration order, and the pointers handed out in the constructor
// point at earlier members. Keep events, courseSettings and specials above stack, and variables
// above settings.
struct Bench
{
    tallomir::test::TempWorkFolder work;
    // Needs work to be constructed already, so it has to stay declared after it.
    QString course = work.makeCourse(QStringLiteral("Biology"));
    std::unique_ptr<TallomirVariables> variables;
    std::unique_ptr<TallomirSettings> settings;
    modeltest::TestCourseSettings courseSettings;
    VoteEventsQt events;
    modeltest::StandInSessionFactory specials;
    std::unique_ptr<VoteSessionStack> stack;
    FakeDemographics demographics;
    RecordingScreenshot screenshot;

    Bench()
    {
        clsGlobalSettingsXml::resetFirstReadCheck();
        variables = std::make_unique<TallomirVariables>(TallomirVariables::BuildValues::current(), nullptr);
        settings = std::make_unique<TallomirSettings>(variables.get());
        settings->setCurrentCoursePath(course);
        settings->setResultsNumSort(1); // numeric answers in value order
        courseSettings.coursePath = course;
        stack = std::make_unique<VoteSessionStack>(&events, &courseSettings, &specials);
    }
    ~Bench()
    {
        // The stack was given pointers to events, courseSettings and specials, and the settings
        // one to variables, so users go before what they use. The static pointer is cleared last,
        // while variables still exists, because members are destroyed only after this body.
        stack.reset();
        settings.reset();
        clsGlobalSettingsXml::setVariables(nullptr);
    }

    // The factory receives raw pointers to this bench's members. Tests declare the bench, then the
    // factory, then the window, so destruction runs in the opposite order and the bench goes last.
    ChartFactory factory(bool withDemographics = true)
    {
        return ChartFactory(stack.get(), &events, settings.get(), withDemographics ? &demographics : nullptr,
                            &screenshot);
    }

    // The counts are written straight into the session's totals and no vote is cast, which gives a
    // poll that has totals but no voters behind them. Use vote() when single votes matter.
    VoteSessionID poll(Mode mode, const QMap<QString, int> &counts = {}, bool anonymous = false)
    {
        const VoteSessionID id = stack->newVoteSession(mode, anonymous, false, 0);
        stack->getVoteSession(id)->setStatus(Running);
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            stack->getVoteSession(id)->getTotalAnswers()->setAnswerCount(it.key(), it.value());
        return id;
    }
    VoteSessionID demographicsPoll(unsigned int number)
    {
        const VoteSessionID id = stack->newVoteSession(IVoteConstants::MultipleChoice, false, true, number);
        stack->getVoteSession(id)->setStatus(Running);
        return id;
    }
    VoteSessionID sppPoll(int questions, ISppProgress *progress)
    {
        const VoteSessionID id = stack->newSppVoteSession(IVoteConstants::SelfPaced, false, questions, 1, progress);
        stack->getVoteSession(id)->setStatus(Running);
        return id;
    }
    void vote(VoteSessionID id, const QString &remote, const QString &answer, int question = 0)
    {
        IVoteSession *poll = stack->getVoteSession(id);
        // Question 0 means a poll without questions and is sent as -1 and 0; question 2 is sent as
        // 1 and 2.
        poll->addVote(
            modeltest::vote(remote, answer, poll->getVoteMode(), false, false, question > 0 ? 1 : -1, question));
    }
    IVoteSession *session(VoteSessionID id) const { return stack->getVoteSession(id); }
};

// A results window made by the factory; every finished page load is noted
// and gets the recorder at once, right after the window's own answer to it.
struct Window
{
    std::unique_ptr<ChartContainer> w;
    QList<QUrl> loaded;

    // owned false: a window of the chart state, which deletes it.
    explicit Window(IChartWindow *made, bool owned = true) : w(static_cast<ChartContainer *>(made)), owned(owned)
    {
        // Made after the window has connected its own slot, and Qt calls direct connections in the
        // order they were made, so the recorder replaces the functions only once the window has
        // reacted. The lambda keeps this, so a Window must stay at its address; the deleted copy
        // operations ensure that.
        QObject::connect(w->chartView(), &ChartWebKit::readySignal, w.get(), [this] {
            js(QString::fromLatin1(recorderScript()));
            loaded << w->chartView()->webView()->url();
        });
    }
    ~Window()
    {
        // Gives up the pointer before the unique_ptr member is destroyed, otherwise the window
        // would be deleted here and again by its owner.
        if (!owned)
            (void)w.release();
    }
    Window(const Window &) = delete;
    Window &operator=(const Window &) = delete;
    ChartContainer *operator->() const { return w.get(); }
    const bool owned;

    QUrl expectedPage() const
    {
        // With no page requested, the view is expected to show the empty bar page, so ready() also
        // works for a window without a poll.
        const QUrl requested = w->chartView()->requestedPage();
        return requested.isEmpty() ? QUrl(QStringLiteral("qrc:/html/barchartEmpty.html")) : requested;
    }
    QVariant js(const QString &script) const
    {
        return w->chartView()->webView()->page()->currentFrame()->evaluateJavaScript(script);
    }
    // The requested page has loaded; its calls are recorded from now on.
    bool ready()
    {
        // Only the latest load counts. Clear loaded before an action that changes the page, or a
        // load from before the action can satisfy this at once.
        return waitFor([this] { return !loaded.isEmpty() && loaded.last() == expectedPage(); });
    }
    // ready(), then past the redraw that the page load scheduled, with an empty record.
    bool settled()
    {
        if (!ready())
            return false;
        // A window without a session gets no wait for setColor, so it settles as soon as its page
        // is there.
        if (w->shownSession() && !waitFor([this] { return !calls(QStringLiteral("setColor")).isEmpty(); }))
            return false;
        clearRecord();
        return true;
    }
    QJsonArray record() const
    {
        // The array travels as JSON text, so numbers and strings keep their types: a number the
        // page received does not read back through toString(). If the script yields nothing, the
        // result is an empty array.
        return QJsonDocument::fromJson(js(QStringLiteral("JSON.stringify(record)")).toString().toUtf8()).array();
    }
    void clearRecord() const { js(QStringLiteral("record.length = 0")); }
    QList<QJsonArray> calls(const QString &name) const
    {
        QList<QJsonArray> out;
        for (const QJsonValue &v : record())
            if (v.toArray().first().toString() == name)
                out << v.toArray();
        return out;
    }
    QStringList names() const
    {
        QStringList out;
        for (const QJsonValue &v : record())
            out << v.toArray().first().toString();
        return out;
    }
    // The keys of the last bar data sent, in the page's order.
    QStringList lastKeys() const
    {
        QStringList keys;
        const QList<QJsonArray> data = calls(QStringLiteral("updateData"));
        // The marker tells "no bar data was sent" apart from "an empty list was sent", which gives
        // an empty result.
        if (data.isEmpty())
            return {QStringLiteral("<none>")};
        for (const QJsonValue &item : data.last().at(1).toArray())
            keys << item.toObject().value(QStringLiteral("key")).toString();
        return keys;
    }
    bool waitForRedraw(int count = 1) const
    {
        // setColor stands for a redraw here. The count includes everything since the last
        // clearRecord() or page load, so clear first when an earlier redraw must not satisfy the
        // wait.
        return waitFor([this, count] { return calls(QStringLiteral("setColor")).size() >= count; });
    }
};

} // namespace charttest
