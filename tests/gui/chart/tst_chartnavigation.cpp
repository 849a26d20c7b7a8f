/*
 * Checks how a results chart window moves between polls, scrolls through answers, reacts to
 * polling and handles demographics requests. A test fills a Bench with polls and stored data,
 * takes a factory from it and wraps the created chart in a Window, in that order, because the
 * chart reads its question list while it is built. Actions are then called on the window directly,
 * and results are read from its form, its shown session, signal spies and the recorded calls to
 * the chart page. The page works asynchronously, so tests that look at page calls first wait for
 * it to settle. Table-driven tests encode actions and expected states as short strings, which the
 * test body parses.
 */
#include "chartwindowbench.h"

#include "gui/widgets/ontopmessage.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace charttest;

namespace {

QComboBox *combo(const Window &w)
{
    return w->form().questionList;
}

// Reads the texts in index order and keeps duplicates, so a comparison also checks the order of
// the entries and repeated names.
QStringList entries(const Window &w)
{
    QStringList out;
    for (int i = 0; i < combo(w)->count(); ++i)
        out << combo(w)->itemText(i);
    return out;
}

// "q3 i2 p1 n0": the poll shown (q and its question number, d for a
// demographics poll), the selected entry and the two buttons.
QString state(const Window &w)
{
    // A window without polls has no session, so the pointer is tested before use. Question numbers
    // start at 1 and list indexes at 0: the third of three regular polls gives "q3 i2 p1 n0".
    const IVoteSession *s = w->shownSession();
    const QString shown = !s                    ? QStringLiteral("none")
                          : s->isDemographics() ? QStringLiteral("d")
                                                : QStringLiteral("q%1").arg(s->getQuestionNumber());
    return QStringLiteral("%1 i%2 p%3 n%4")
        .arg(shown)
        .arg(combo(w)->currentIndex())
        .arg(w->form().prevButton->isEnabled() ? 1 : 0)
        .arg(w->form().nextButton->isEnabled() ? 1 : 0);
}

// The captions are the same for every question built here, since the tests tell questions apart by
// identifier and title only.
DemographicsQuestion question(const QString &id, const QString &title)
{
    DemographicsQuestion q;
    q.identifier = id;
    q.title = title;
    q.captionA = QStringLiteral("Young");
    q.captionB = QStringLiteral("Old");
    return q;
}

// The first parameter is the question's identifier, not its title. An empty vote stands for a
// remote that has a stored response but gave no answer.
DemographicsQuestionResponse response(const QString &question, const QString &remote, const QString &vote)
{
    DemographicsQuestionResponse r;
    r.questionId = question;
    r.remoteId = remote;
    r.vote = vote;
    return r;
}

// Appends a, b, c and so on to the prefix: letters("s", 8) gives "sa" to "sh". The result is in
// alphabetical order, the same order in which a QMap holds these keys, so a position in the list
// can be compared with a position in the chart. This holds for counts up to 26.
QStringList letters(const QString &from, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << from + QChar(QLatin1Char(char('a' + i)));
    return out;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot named like a test plus
// "_data" fills the table first, then the test runs once per row. The class has no fields, so
// nothing carries over from one test or row to the next.
class TestChartNavigation : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test. The spies store signal arguments as QVariant, and the tests
    // read poll ids back with value<VoteSessionID>(), which needs the type known under this name.
    void initTestCase() { qRegisterMetaType<VoteSessionID>("VoteSessionID"); }
    void windowAtConstruction();
    void navigation_data();
    void navigation();
    void newPollsRebuildTheList();
    void selfPacedWindowList();
    void compareCopiesTheSelection();
    void lastQuestionSelected_data();
    void lastQuestionSelected();
    void scrolling_data();
    void scrolling();
    void otherQuestionStartsAtItsFirstAnswer();
    void refreshRestoresTheSize_data();
    void refreshRestoresTheSize();
    void pollingState_data();
    void pollingState();
    void requestsForOtherPolls_data();
    void requestsForOtherPolls();
    void closingHides();
    void demographicsRequests_data();
    void demographicsRequests();
    void noDemographicsVotes_data();
    void noDemographicsVotes();
};

void TestChartNavigation::windowAtConstruction()
{
    // This bench stays without polls, so the checks below describe a window with an empty question
    // list.
    Bench b;
    ChartFactory f = b.factory();
    Window win(f.createMainChart());
    QCOMPARE(win->windowTitle(), QStringLiteral("Results Chart"));
    QVERIFY(!win->isVisible());
    QCOMPARE(win->minimumSize(), QSize(465, 370));
    QCOMPARE(win->maximumSize(), QSize(1180, 645));
    // The window opens at its minimum size, the same 465 x 370 that a refresh returns to when the
    // window has become too small.
    QCOMPARE(win->size(), QSize(465, 370));
    QVERIFY(win->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(win->testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(!win->form().prevButton->isEnabled());
    QVERIFY(!win->form().nextButton->isEnabled());
    QVERIFY(entries(win).isEmpty());
    // The resource paths are checked separately from the button icons, so a resource missing from
    // the test program shows up under its own check.
    for (const char *icon : {":/resources/Icons/left_arrow.svg", ":/resources/Icons/right_arrow.svg"})
        QVERIFY(QFile::exists(QString::fromLatin1(icon)));
    QVERIFY(!win->form().prevButton->icon().isNull());
    QVERIFY(!win->form().nextButton->icon().isNull());
    QCOMPARE(win->form().votesLabel->text(), QStringLiteral("Votes: 0"));
    win->setVotesLabel(3);
    QCOMPARE(win->form().votesLabel->text(), QStringLiteral("Votes: 3"));
    // sendEvent delivers the event before it returns, so the label can be compared on the next
    // line without waiting.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(win.w.get(), &change);
    // The count outlives a language change.
    QCOMPARE(win->form().votesLabel->text(), QStringLiteral("Votes: 3"));
    // With no entries there is nothing newer to go to, so the answer for an empty list is true.
    QVERIFY(win->isLastQuestionSelected());
}

// The "states" list is one longer than "actions". An action is "prev", "next", "refresh" or
// "choose N", where N is the index in the list, counted from 0.
void TestChartNavigation::navigation_data()
{
    QTest::addColumn<int>("regular");
    // The dash is needed because an empty title has its own meaning here: a demographics poll
    // exists, but its question has no title.
    QTest::addColumn<QString>("demographicsTitle"); // "-": no demographics poll
    QTest::addColumn<bool>("store");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("states"); // the first after construction, then one per action

    QTest::newRow("one question") << 1 << "-" << true << QStringList{"Question 1"} << QStringList{"refresh", "choose 0"}
                                  << QStringList{"q1 i0 p0 n0", "q1 i0 p0 n0", "q1 i0 p0 n0"};
    QTest::newRow("five questions") << 5 << "-" << true
                                    << QStringList{"Question 1", "Question 2", "Question 3", "Question 4", "Question 5"}
                                    << QStringList{"choose 2", "prev", "next", "refresh", "prev",
                                                   "prev",     "next", "next", "next",    "next"}
                                    << QStringList{"q5 i4 p1 n0", "q3 i2 p1 n1", "q2 i1 p1 n1", "q3 i2 p1 n1",
                                                   "q3 i2 p1 n1", "q2 i1 p1 n1", "q1 i0 p0 n1", "q2 i1 p1 n1",
                                                   "q3 i2 p1 n1", "q4 i3 p1 n1", "q5 i4 p1 n0"};
    // The window opens on the newest regular poll, "q3 i2", although the demographics poll is
    // newer; that is why "next" is enabled at the start. "next" then reaches the demographics
    // entry at index 3, the end of the list, where the button goes off.
    QTest::newRow("newest poll a demographics poll")
        << 3 << "Age group" << true << QStringList{"Question 1", "Question 2", "Question 3", "Age group"}
        << QStringList{"next", "prev", "choose 3", "refresh", "choose 0", "next", "next"}
        << QStringList{"q3 i2 p1 n1", "d i3 p1 n0",  "q3 i2 p1 n1", "d i3 p1 n0",
                       "d i3 p1 n0",  "q1 i0 p0 n1", "q2 i1 p1 n1", "q3 i2 p1 n1"};
    // Two entries now have the same text, so only the index and the "d" in the state tell the
    // demographics poll from the second regular one.
    QTest::newRow("demographics question without title")
        << 2 << "" << true << QStringList{"Question 1", "Question 2", "Question 2"} << QStringList{"next"}
        << QStringList{"q2 i1 p1 n1", "d i2 p1 n0"};
    QTest::newRow("no demographics store")
        << 2 << "Age group" << false << QStringList{"Question 1", "Question 2", "Question 2"} << QStringList{"choose 2"}
        << QStringList{"q2 i1 p1 n1", "d i2 p1 n0"};
}

void TestChartNavigation::navigation()
{
    QFETCH(int, regular);
    QFETCH(QString, demographicsTitle);
    QFETCH(bool, store);
    QFETCH(QStringList, list);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, states);
    Bench b;
    QList<VoteSessionID> ids;
    for (int i = 0; i < regular; ++i)
        ids << b.poll(IVoteConstants::MultipleChoice);
    if (demographicsTitle != QLatin1String("-")) {
        // The poll uses the second question. The "Town" question before it makes an index that is
        // off by one visible, as the list would then show "Town".
        b.demographics.questions = {question(QStringLiteral("s1"), QStringLiteral("Town")),
                                    question(QStringLiteral("s2"), demographicsTitle)};
        ids << b.demographicsPoll(2);
    }
    ChartFactory f = b.factory(store);
    Window win(f.createMainChart());
    QCOMPARE(entries(win), list);
    if (demographicsTitle != QLatin1String("-")) {
        // The number counts from 1: 2 finds the second question, while 3 lies past the end and 0
        // before the start, and both give an empty title. Without a store even a valid number
        // gives an empty title.
        QCOMPARE(win->getDemographicsQuestionTitle(2), store ? demographicsTitle : QString());
        QCOMPARE(win->getDemographicsQuestionTitle(3), QString());
        QCOMPARE(win->getDemographicsQuestionTitle(0), QString());
    }

    QStringList seen{state(win)};
    for (const QString &action : actions) {
        if (action == QLatin1String("prev"))
            win->form().prevButton->click();
        else if (action == QLatin1String("next"))
            win->form().nextButton->click();
        else if (action == QLatin1String("refresh"))
            win->refreshCurrentQuestion();
        else {
            // "choose " is seven characters long, so mid(7) of "choose 3" leaves "3".
            const int index = action.mid(7).toInt();
            // Two steps are made: the first moves the combo box, whose index state() reports, and
            // the second hands the same index to the window's slot.
            combo(win)->setCurrentIndex(index);
            win->changedQuestionSlot(index);
        }
        seen << state(win);
        // The page shown follows the poll shown.
        QVERIFY(win->shownSession());
        QCOMPARE(win->shownSessionID(), win->shownSession()->getVoteSessionID());
    }
    // The lists are compared once at the end. In a failure report index 0 is the state after
    // construction, and index k is the state after action k, counted from 1.
    QCOMPARE(seen, states);
}

// Follows one window through two new polls. Each poll is added to the bench before the window is
// reset, because the reset rebuilds the list from the polls that exist at that moment.
void TestChartNavigation::newPollsRebuildTheList()
{
    Bench b;
    b.demographics.questions = {question(QStringLiteral("s1"), QStringLiteral("Town"))};
    b.poll(IVoteConstants::MultipleChoice);
    b.poll(IVoteConstants::MultipleChoice);
    b.demographicsPoll(1);
    ChartFactory f = b.factory();
    Window win(f.createMainChart());
    QCOMPARE(entries(win), (QStringList{"Question 1", "Question 2", "Town"}));

    // A new regular poll drops the demographics entry.
    const VoteSessionID third = b.poll(IVoteConstants::ShortAnswer);
    // Polling is switched on before the first reset and stays on to the end of the test, so both
    // rebuilds happen while a poll runs.
    win->setPolling(true);
    win->resetForNewVoteSession();
    QCOMPARE(entries(win), (QStringList{"Question 1", "Question 2", "Question 3"}));
    QCOMPARE(combo(win)->currentIndex(), 2);
    QCOMPARE(win->shownSessionID(), third);
    // There is no wait for the page, so this checks which page was asked for, not that it has
    // loaded.
    QCOMPARE(win->chartView()->requestedPage(), QUrl(QStringLiteral("qrc:/html/barchartAN.html")));

    // A demographics poll adds its entry after the regular ones and is shown.
    const VoteSessionID demo = b.demographicsPoll(1);
    win->resetForNewVoteSession();
    QCOMPARE(entries(win), (QStringList{"Question 1", "Question 2", "Question 3", "Town"}));
    // Here the new demographics poll is selected, at index 3 after three regular ones. A window
    // built afresh would open on the newest regular poll instead.
    QCOMPARE(combo(win)->currentIndex(), 3);
    QCOMPARE(win->shownSessionID(), demo);
    QVERIFY(win->isLastQuestionSelected());
}

void TestChartNavigation::selfPacedWindowList()
{
    Bench b;
    b.poll(IVoteConstants::MultipleChoice);
    // The poll gets the address of this object. It is declared before the window and therefore
    // outlives it.
    modeltest::TestSppProgress progress;
    const VoteSessionID id = b.sppPoll(3, &progress);
    ChartFactory f = b.factory();
    // Question 2 of 3 is asked for, which is index 1 in the list. The regular poll added first
    // does not get an entry of its own.
    Window win(f.createSppChart(2, 3, {}));
    QCOMPARE(entries(win), (QStringList{"Question 1", "Question 2", "Question 3"}));
    QCOMPARE(combo(win)->currentIndex(), 1);
    QCOMPARE(win->shownSessionID(), id);
    QCOMPARE(win->chartView()->requestedPage(), QUrl(QStringLiteral("qrc:/html/barchartAN2.html")));
    win->resetForNewSppVoteSession();
    QCOMPARE(entries(win), (QStringList{"Question 1", "Question 2", "Question 3", "Question 2"}));
    QCOMPARE(combo(win)->currentIndex(), 1);
}

void TestChartNavigation::compareCopiesTheSelection()
{
    Bench b;
    QList<VoteSessionID> ids;
    for (int i = 0; i < 4; ++i)
        ids << b.poll(IVoteConstants::MultipleChoice);
    ChartFactory f = b.factory();
    Window main(f.createMainChart());
    main->changedQuestionSlot(1);
    combo(main)->setCurrentIndex(1);
    // The value has the type of a poll id but holds the index in the list: 1 means the second
    // entry. The poll's own id is ids.at(1), which is what shownSessionID() is compared with.
    QCOMPARE(main->getCurrentQuestion(), VoteSessionID(1));
    Window compare(f.createCompareChart(main->getCurrentQuestion()));
    // A compare window is visible as soon as it is created, while the main chart starts hidden.
    QVERIFY(compare->isVisible());
    QCOMPARE(entries(compare), entries(main));
    QCOMPARE(state(compare), QStringLiteral("q2 i1 p1 n1"));
    QCOMPARE(compare->shownSessionID(), ids.at(1));
    compare->setCurrentQuestion(3);
    QCOMPARE(compare->getCurrentQuestion(), VoteSessionID(3));
    QCOMPARE(compare->shownSessionID(), ids.at(1)); // selecting alone draws nothing new
}

void TestChartNavigation::lastQuestionSelected_data()
{
    QTest::addColumn<int>("polls");
    QTest::addColumn<int>("chosen"); // -1: as built
    QTest::addColumn<bool>("last");
    // Rows give the number of polls and the index to select. With three polls the indexes run from
    // 0 to 2, so index 1 is not the last.
    QTest::newRow("empty list") << 0 << -1 << true;
    QTest::newRow("newest shown") << 3 << -1 << true;
    QTest::newRow("an older one") << 3 << 1 << false;
}

void TestChartNavigation::lastQuestionSelected()
{
    QFETCH(int, polls);
    QFETCH(int, chosen);
    QFETCH(bool, last);
    Bench b;
    for (int i = 0; i < polls; ++i)
        b.poll(IVoteConstants::MultipleChoice);
    ChartFactory f = b.factory();
    Window win(f.createMainChart());
    // The argument is a list index in the type of a poll id, as in the compare test. Only the
    // selection changes, and the answer depends on nothing else.
    if (chosen >= 0)
        win->setCurrentQuestion(VoteSessionID(chosen));
    QCOMPARE(win->isLastQuestionSelected(), last);
}

// A drag reports its whole distance since it began, not the step since the last report. Each
// expected move is one answer, and its direction comes from comparing the new distance with the
// previous one. "F" and "B" are the directions sent to the page.
void TestChartNavigation::scrolling_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QList<int>>("indexes"); // first answer drawn after each action
    QTest::addColumn<QStringList>("directions");

    // The distances 1, 2 and 3 grow, so the index goes to 1, 2 and 3. The last distance, 2, is
    // smaller than 3, so the index goes back to 2 and "B" is sent.
    QTest::newRow("drag down 1, 2, 3, 2") << QStringList{"down 1", "down 2", "down 3", "down 2"}
                                          << QList<int>{1, 2, 3, 2} << QStringList{"F", "F", "F", "B"};
    // The second report equals the first, so the index stays at 1 and no second direction is sent.
    QTest::newRow("a repeated distance changes nothing")
        << QStringList{"down 1", "down 1"} << QList<int>{1, 1} << QStringList{"F"};
    // After "stop" the distance counts from zero again, so "down 1" moves on from 2 to 3. Without
    // the stop, 1 after 2 would count as moving back.
    QTest::newRow("a new drag starts afresh")
        << QStringList{"down 1", "down 2", "stop", "down 1"} << QList<int>{1, 2, 2, 3} << QStringList{"F", "F", "F"};
    // Three wheel steps make room above. Upwards, the distances 1 and 2 move the index from 3 to 2
    // and 1; falling back to 1 reverses the direction and gives 2.
    QTest::newRow("drag up") << QStringList{"wheel down", "wheel down", "wheel down", "up 1", "up 2", "up 1"}
                             << QList<int>{1, 2, 3, 2, 1, 2} << QStringList{"F", "F", "F", "B", "B", "F"};
    // The index cannot go below 0, yet the direction is still sent.
    QTest::newRow("wheel back at the top") << QStringList{"wheel up"} << QList<int>{0} << QStringList{"B"};
    // With ten answers the highest first index is 5, which leaves answers 5 to 9 in view. The
    // sixth wheel step changes nothing but still sends "F", and a step up then goes to 4.
    QTest::newRow("no further than the last five")
        << QStringList{"wheel down", "wheel down", "wheel down", "wheel down", "wheel down", "wheel down", "wheel up"}
        << QList<int>{1, 2, 3, 4, 5, 5, 4} << QStringList{"F", "F", "F", "F", "F", "F", "B"};
}

void TestChartNavigation::scrolling()
{
    QFETCH(QStringList, actions);
    QFETCH(QList<int>, indexes);
    QFETCH(QStringList, directions);
    Bench b;
    QStringList answers = letters(QStringLiteral("a"), 10);
    QMap<QString, int> summary;
    // Equal counts leave no answer ahead of another, so the expected order is the alphabetical one
    // of the names.
    for (const QString &a : answers)
        summary.insert(a, 1);
    b.poll(IVoteConstants::ShortAnswer, summary);
    ChartFactory f = b.factory();
    Window win(f.createMainChart());
    QVERIFY(win.settled());

    QList<int> seen;
    for (const QString &action : actions) {
        // The part after the space: "down 3" gives 3. For the wheel actions and "stop" the text is
        // not a number and toInt() returns 0, which those branches do not use.
        const int value = action.section(QLatin1Char(' '), 1).toInt();
        if (action == QLatin1String("wheel down"))
            win->scrollDownRequest();
        else if (action == QLatin1String("wheel up"))
            win->scrollUpRequest();
        else if (action == QLatin1String("stop"))
            win->dragStopScrollRequest();
        else if (action.startsWith(QLatin1String("down")))
            win->dragScrollDownRequest(value);
        else
            win->dragScrollUpRequest(value);
        seen << int(win->scrollIndex());
    }
    QCOMPARE(seen, indexes);
    QStringList sent;
    // In a recorded call element 0 is the function's name and the arguments follow, so at(1) is
    // the first argument.
    for (const QJsonArray &call : win.calls(QStringLiteral("setScrollDirection")))
        sent << call.at(1).toString();
    QCOMPARE(sent, directions);
    // The page is told where the window of answers starts.
    if (!win.calls(QStringLiteral("updateCurrentIndex")).isEmpty())
        QCOMPARE(win.calls(QStringLiteral("updateCurrentIndex")).last().at(1).toString(),
                 QString::number(indexes.last()));
    // The row that ends at index 0 is left out here; it never moved away from the first answer.
    if (indexes.last() != 0)
        QCOMPARE(win.lastKeys().first(), answers.at(indexes.last()));
}

void TestChartNavigation::otherQuestionStartsAtItsFirstAnswer()
{
    Bench b;
    QMap<QString, int> second, third;
    for (const QString &a : letters(QStringLiteral("s"), 8))
        second.insert(a, 1);
    for (const QString &a : letters(QStringLiteral("t"), 8))
        third.insert(a, 2);
    b.poll(IVoteConstants::ShortAnswer);
    const VoteSessionID id2 = b.poll(IVoteConstants::ShortAnswer, second);
    const VoteSessionID id3 = b.poll(IVoteConstants::ShortAnswer, third);
    ChartFactory f = b.factory();
    Window win(f.createMainChart());
    QVERIFY(win.ready());
    // The list is emptied before the question changes. Doing it afterwards could also drop the
    // entry for the new page.
    win.loaded.clear();
    win->changedQuestionSlot(1);
    QCOMPARE(win->shownSessionID(), id2);
    QVERIFY(win.settled());
    for (int i = 0; i < 3; ++i)
        win->scrollDownRequest();
    // Three steps from "sa" lead to index 3, which is "sd". The scroll position must differ from 0
    // here, or the check after the next change would prove nothing.
    QCOMPARE(win->scrollIndex(), 3u);
    QCOMPARE(win.lastKeys().first(), QStringLiteral("sd"));

    win.loaded.clear();
    win->changedQuestionSlot(2);
    QCOMPARE(win->shownSessionID(), id3);
    // The index is read twice: here, straight after the change, and again after the redraw, so
    // that neither the switch nor the late drawing may bring back the old position 3.
    QCOMPARE(win->scrollIndex(), 0u);
    QVERIFY(win.ready());
    QVERIFY(win.waitForRedraw());
    QCOMPARE(win->scrollIndex(), 0u);
    QCOMPARE(win.calls(QStringLiteral("updateCurrentIndex")).last().at(1).toString(), QStringLiteral("0"));
    QCOMPARE(win.lastKeys().first(), QStringLiteral("ta"));
}

void TestChartNavigation::refreshRestoresTheSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("after");
    // One side below the minimum is enough to reset both: 300 x 500 becomes 465 x 370, and the
    // height of 500 is not kept.
    QTest::newRow("too narrow") << QSize(300, 500) << QSize(465, 370);
    QTest::newRow("too low") << QSize(500, 300) << QSize(465, 370);
    QTest::newRow("large enough") << QSize(600, 400) << QSize(600, 400);
}

void TestChartNavigation::refreshRestoresTheSize()
{
    QFETCH(QSize, size);
    QFETCH(QSize, after);
    Bench b;
    ChartFactory f = b.factory();
    Window win(f.createMainChart()); // no poll: only the size is corrected
    // Qt keeps a widget at or above its minimum size, so without this line resize() could not make
    // the window as small as the rows need.
    win->setMinimumSize(100, 100);
    win->resize(size);
    QCOMPARE(win->size(), size);
    win->refreshCurrentQuestion();
    QCOMPARE(win->size(), after);
    QVERIFY(!win->shownSession());
}

void TestChartNavigation::pollingState_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("regular");
    QTest::addColumn<bool>("demographicsShown");
    QTest::addColumn<QString>("afterStop"); // "list prev next" as 0/1
    QTest::addColumn<QString>("menuCall");  // the page's demographics menu call after the stop

    // After the stop the newest of three questions is shown, so only "prev" comes back. With a
    // single question neither button does, though the list itself is enabled again.
    QTest::newRow("multiple choice, three questions") << 102 << 3 << false << "1 1 0"
                                                      << "enableDemographics";
    QTest::newRow("multiple choice, one question") << 102 << 1 << false << "1 0 0"
                                                   << "enableDemographics";
    // An empty text means that the stop sends no call at all to the page.
    QTest::newRow("short answer") << 104 << 3 << false << "1 1 0"
                                  << "";
    // The demographics entry is the last in the list, so "next" stays off. The menu is switched
    // off again, not on, since the poll shown is itself a demographics poll.
    QTest::newRow("demographics poll") << 102 << 2 << true << "1 1 0"
                                       << "disableDemographics";
}

void TestChartNavigation::pollingState()
{
    QFETCH(int, mode);
    QFETCH(int, regular);
    QFETCH(bool, demographicsShown);
    QFETCH(QString, afterStop);
    QFETCH(QString, menuCall);
    Bench b;
    b.demographics.questions = {question(QStringLiteral("s1"), QStringLiteral("Town"))};
    for (int i = 0; i < regular; ++i)
        b.poll(Mode(mode));
    if (demographicsShown)
        b.demographicsPoll(1);
    ChartFactory f = b.factory();
    Window win(f.createMainChart());
    // Regular polls take the indexes 0 to regular - 1, so this index is the demographics entry. It
    // has to be chosen here because a new window opens on a regular poll.
    if (demographicsShown)
        win->changedQuestionSlot(regular);
    QVERIFY(win.settled());
    QCOMPARE(win->shownSession()->isDemographics(), demographicsShown);

    // Unlike state(), this also reads whether the list itself can be used, which polling switches
    // as well.
    const auto controls = [&win] {
        return QStringLiteral("%1 %2 %3")
            .arg(combo(win)->isEnabled() ? 1 : 0)
            .arg(win->form().prevButton->isEnabled() ? 1 : 0)
            .arg(win->form().nextButton->isEnabled() ? 1 : 0);
    };
    win->setPolling(true);
    QVERIFY(win->isPolling());
    QCOMPARE(controls(), QStringLiteral("0 0 0"));
    QCOMPARE(win.names(), QStringList{QStringLiteral("disableDemographics")});
    // The record is emptied so that the second comparison sees only the calls caused by stopping.
    win.clearRecord();
    win->setPolling(false);
    QCOMPARE(controls(), afterStop);
    QCOMPARE(win.names(), menuCall.isEmpty() ? QStringList() : QStringList{menuCall});
}

void TestChartNavigation::requestsForOtherPolls_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("samePoll");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("precision") << "precision" << true << QStringList{"loadPrecision 4"};
    QTest::newRow("precision of another poll") << "precision" << false << QStringList();
    QTest::newRow("mark") << "set" << true << QStringList{"setBin B"};
    QTest::newRow("mark of another poll") << "set" << false << QStringList();
    QTest::newRow("unmark") << "unset" << true << QStringList{"unsetBin B"};
    QTest::newRow("unmark of another poll") << "unset" << false << QStringList();
    // This request reaches the page for either poll, unlike precision and marks, which are dropped
    // when the id is not that of the poll shown.
    QTest::newRow("demographics entry") << "menu" << true << QStringList{"loadDemographicsQuestion demographics1"};
    QTest::newRow("demographics entry of another poll")
        << "menu" << false << QStringList{"loadDemographicsQuestion demographics1"};
}

void TestChartNavigation::requestsForOtherPolls()
{
    QFETCH(QString, request);
    QFETCH(bool, samePoll);
    QFETCH(QStringList, calls);
    Bench b;
    const VoteSessionID first = b.poll(IVoteConstants::ShortAnswer);
    const VoteSessionID shown = b.poll(IVoteConstants::ShortAnswer);
    ChartFactory f = b.factory();
    Window win(f.createMainChart());
    QVERIFY(win.settled());
    // The window shows the newer poll, so the id of the first one stands for a request about a
    // poll not on display.
    const VoteSessionID id = samePoll ? shown : first;
    if (request == QLatin1String("precision"))
        win->setPrecision(4, id);
    else if (request == QLatin1String("set"))
        win->setCorrectBin(QStringLiteral("B"), id);
    else if (request == QLatin1String("unset"))
        win->unsetCorrectBin(QStringLiteral("B"), id);
    else
        win->setDemographicsQuestion(QStringLiteral("demographics1"), id);
    // A call becomes its name and first argument, such as "loadPrecision 4"; the variant turns
    // numbers and texts alike into text. The complete record is compared, so an extra call fails
    // the row too.
    QStringList seen;
    for (const QJsonValue &v : win.record())
        seen << v.toArray().at(0).toString() + QLatin1Char(' ') + v.toArray().at(1).toVariant().toString();
    QCOMPARE(seen, calls);

    // The page's precision menu asks the owner, for the poll shown only.
    QSignalSpy precision(win.w.get(), &ChartContainer::recomputePrecision);
    win->precisionChangeRequest(3);
    QCOMPARE(precision.size(), 1);
    QCOMPARE(precision.first().at(1).value<VoteSessionID>(), shown);
    // A second bench without polls gives a window that shows nothing. Its request has no poll to
    // name, so no signal may be sent.
    Bench none;
    ChartFactory empty = none.factory();
    Window nothing(empty.createMainChart());
    QSignalSpy nothingAsked(nothing.w.get(), &ChartContainer::recomputePrecision);
    nothing->precisionChangeRequest(3);
    QCOMPARE(nothingAsked.size(), 0);
}

void TestChartNavigation::closingHides()
{
    Bench b;
    const VoteSessionID id = b.poll(IVoteConstants::MultipleChoice);
    ChartFactory f = b.factory();
    Window win(f.createMainChart());
    win->showChart();
    QVERIFY(win->isChartVisible());
    win->showOnTopMessage(win->windowTitle(), QStringLiteral("text"), QStringLiteral("more"));
    QVERIFY(win->onTopMessage()->isVisible());
    QSignalSpy closed(win.w.get(), &ChartContainer::windowClosed);
    // close() hides the window without destroying it, together with the message shown on top. The
    // same object is shown again below and still has its poll.
    QVERIFY(win->close());
    QCOMPARE(closed.size(), 1);
    QVERIFY(!win->isChartVisible());
    QVERIFY(!win->onTopMessage()->isVisible());
    win->showChart();
    QVERIFY(win->isChartVisible());
    QCOMPARE(win->shownSessionID(), id);
}

// "choice" is the entry in the page's menu: 0 for none, then the questions counted from 1.
void TestChartNavigation::demographicsRequests_data()
{
    QTest::addColumn<bool>("store");
    QTest::addColumn<bool>("polling");
    QTest::addColumn<bool>("withVotes");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("signalled"); // empty: none
    QTest::addColumn<int>("sentAs");        // -1: no filtered redraw
    QTest::addColumn<bool>("screenshot");
    QTest::addColumn<bool>("message");

    QTest::newRow("entry 2 of 3") << true << false << true << 2 << "demographics2" << 2 << true << false;
    QTest::newRow("none") << true << false << true << 0 << "demographicsNone" << 0 << false << false;
    // Only three questions exist, so 5 is treated like 0: the signal carries "demographicsNone"
    // and the redraw is sent with 0.
    QTest::newRow("above the list") << true << false << true << 5 << "demographicsNone" << 0 << false << false;
    // Responses are stored but hold no votes, so the user gets a message, and neither a signal nor
    // a redraw follows.
    QTest::newRow("no stored votes") << true << false << false << 2 << "" << -1 << false << true;
    // During polling the request has no effect, although votes are stored, and no message explains
    // it.
    QTest::newRow("while polling") << true << true << true << 2 << "" << -1 << false << false;
    // Without a store the choice of 2 falls back to none, and this is done without a message.
    QTest::newRow("no store") << false << false << false << 2 << "demographicsNone" << 0 << false << false;
}

void TestChartNavigation::demographicsRequests()
{
    QFETCH(bool, store);
    QFETCH(bool, polling);
    QFETCH(bool, withVotes);
    QFETCH(int, choice);
    QFETCH(QString, signalled);
    QFETCH(int, sentAs);
    QFETCH(bool, screenshot);
    QFETCH(bool, message);
    Bench b;
    b.demographics.questions = {question(QStringLiteral("s1"), QStringLiteral("Town")),
                                question(QStringLiteral("s2"), QStringLiteral("Age")),
                                question(QStringLiteral("s3"), QStringLiteral("Field"))};
    // The responses belong to "s2" only, the question behind choice 2. Without votes the two
    // responses still exist, which keeps this case apart from an empty list.
    b.demographics.responses = {
        response(QStringLiteral("s2"), QStringLiteral("10000001"), withVotes ? QStringLiteral("A") : QString()),
        response(QStringLiteral("s2"), QStringLiteral("10000002"), withVotes ? QStringLiteral("B") : QString())};
    const VoteSessionID id = b.poll(IVoteConstants::MultipleChoice);
    // Both remotes give the same answer in the poll but have different stored ones, A and B. Two
    // groups can therefore come only from the stored answers.
    b.vote(id, QStringLiteral("10000001"), QStringLiteral("C"));
    b.vote(id, QStringLiteral("10000002"), QStringLiteral("C"));
    ChartFactory f = b.factory(store);
    Window win(f.createMainChart());
    QVERIFY(win.settled());
    // A message left from an earlier request goes away with the next one.
    win->showOnTopMessage(QStringLiteral("t"), QStringLiteral("a"), QStringLiteral("b"));
    win->setPolling(polling);
    // Cleared after setPolling(), which may itself call the page, so the first recorded name below
    // belongs to the request.
    win.clearRecord();
    QSignalSpy menu(win.w.get(), &ChartContainer::demographicsQuestionSignal);

    win->demographicsApplyRequest(choice);

    QCOMPARE(menu.size(), signalled.isEmpty() ? 0 : 1);
    if (!signalled.isEmpty()) {
        QCOMPARE(menu.first().at(0).toString(), signalled);
        QCOMPARE(menu.first().at(1).value<VoteSessionID>(), id);
    }
    const QList<QJsonArray> filtered = win.calls(QStringLiteral("updateDataAfterApplyDemographics"));
    QCOMPARE(filtered.size(), sentAs < 0 ? 0 : 1);
    if (sentAs >= 0) {
        // The group colours have to reach the page before the data that is drawn with them.
        QCOMPARE(win.names().first(), QStringLiteral("setDemographicsGroupColors"));
        QCOMPARE(filtered.first().at(4).toInt(), sentAs);
        // Both remotes answered C; the filter groups them by their stored answers.
        QCOMPARE(filtered.first().at(3).toArray().size(), sentAs > 0 ? 2 : 0);
    }
    if (screenshot)
        QVERIFY(waitFor([&b] { return !b.screenshot.shots.isEmpty(); }));
    else // no screenshot may be taken: it would have been by now
        QTest::qWait(100);
    // The expected entry holds the poll's id, the choice and the question's identifier.
    QCOMPARE(b.screenshot.shots, screenshot ? QStringList{QStringLiteral("%1 2 s2").arg(id)} : QStringList());
    if (screenshot) {
        QCOMPARE(b.screenshot.windows.first(), win.w.get());
        QCOMPARE(win->demographicsIndex(), 2);
    }
    QCOMPARE(win->onTopMessage()->isVisible(), message);
    if (message) {
        QCOMPARE(win->onTopMessage()->windowTitle(), QStringLiteral("Results Chart"));
        QVERIFY(win->onTopMessage()->findChildren<QLabel *>().size() >= 2);
        // The text is looked for in every label, so the test does not depend on the order of the
        // labels in the message window.
        bool found = false;
        for (const QLabel *l : win->onTopMessage()->findChildren<QLabel *>())
            found = found || l->text() == QLatin1String("No demographics data available.");
        QVERIFY(found);
    }
    // Clicks on the bars still reach the window.
    QSignalSpy marks(win.w.get(), &ChartContainer::correctAnswerSignal);
    // Runs in the page the callback that a click on a bar uses. It comes last, so it also shows
    // that the link from page to window still works after the request.
    win.js(QStringLiteral("callback.callbackCorrectAnswer('B', '1')"));
    QCOMPARE(marks.size(), 1);
    QCOMPARE(marks.first().at(0).toString(), QStringLiteral("B"));
}

// Only an empty text counts as no vote. One filled vote among empty ones is enough for false, and
// a single blank is not trimmed away.
void TestChartNavigation::noDemographicsVotes_data()
{
    QTest::addColumn<QStringList>("votes");
    QTest::addColumn<bool>("none");
    QTest::newRow("no responses") << QStringList() << true;
    QTest::newRow("responses without votes") << QStringList{"", ""} << true;
    QTest::newRow("one vote") << QStringList{"", "C"} << false;
    QTest::newRow("a blank is a vote") << QStringList{" "} << false;
}

void TestChartNavigation::noDemographicsVotes()
{
    QFETCH(QStringList, votes);
    QFETCH(bool, none);
    QList<DemographicsQuestionResponse> responses;
    // Question and remote are the same for every response, so the result can depend only on the
    // votes.
    for (const QString &v : votes)
        responses << response(QStringLiteral("s1"), QStringLiteral("10000001"), v);
    QCOMPARE(ChartContainer::hasNoDemographicsVotes(responses), none);
}

// Supplies main() and the application object, which must exist before any widget is created.
QTEST_MAIN(TestChartNavigation)
#include "tst_chartnavigation.moc"
