/*
 * Drives results windows through votes, scrolling, layout changes, a language switch and answer
 * marking, and checks the calls the page receives, the votes label, the emitted signals and the
 * session's state. A test with a _data partner runs once per row, and each run builds its own
 * Bench, so rows share no polls. The display tests wait for the page and for the redraw timer,
 * since votes reach the page later than they reach the label. The marking and question record
 * tests call the window's slots directly and do not wait for a page.
 */
#include "chartwindowbench.h"

#include "control/states/statechartshown.h"
#include "driver/vornquestion.h"
#include "gui/chart/correctanswersdialog.h"
#include "gui/widgets/ontopmessage.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <thread>
#include <vector>

using namespace charttest;

namespace {

// Splits at the last equals sign, so "12.5=2" gives key "12.5" with 2 and a key may itself contain
// one. The map sorts by key and a repeated key keeps its last count.
QMap<QString, int> counts(const QStringList &pairs)
{
    QMap<QString, int> out;
    for (const QString &p : pairs) {
        const int at = p.lastIndexOf(QLatin1Char('='));
        out.insert(p.left(at), p.mid(at + 1).toInt());
    }
    return out;
}

QStringList repeated(int n, const QString &text)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << text;
    return out;
}

// Sorts a copy by character code, so capitals come before small letters: "Other" precedes "y".
// Expected lists compared with the result must be written in that order.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Every correctAnswerSignal of a window as "key+" or "key-", with the record's
// answers (and "|other") when it carries one.
struct MarkLog : QObject
{
    QStringList lines;
    QList<VornQuestion *> records;
    explicit MarkLog(ChartContainer *w)
    {
        // A missing record adds nothing, while a record without answers adds " rec:", so "B-" and
        // "B- rec:" are different results. With only the other flag set the line reads "Other+
        // rec:|other". The pointers in records are kept for comparison and are not owned.
        connect(w, &ChartContainer::correctAnswerSignal, this,
                [this](QString key, VoteSessionID, VornQuestion *q, bool set) {
                    QString line = key + (set ? QStringLiteral("+") : QStringLiteral("-"));
                    if (q)
                        line += QStringLiteral(" rec:") + sorted(q->getCorrectAnswers()).join(QLatin1Char(',')) +
                                (q->getCorrectAnswerOther() ? QStringLiteral("|other") : QString());
                    lines << line;
                    records << q;
                });
    }
};

} // namespace

// Qt Test runs the private slots in declaration order and calls the slot named after a test plus
// _data first to fill its table.
class TestChartContainer : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy stores signal arguments as QVariant, which requires the type to be registered
    // under the name used in the signal.
    void initTestCase() { qRegisterMetaType<VoteSessionID>("VoteSessionID"); }
    void liveVotesCountAtOnceAndRedrawOnce();
    void selfPacedVoteReachesOnlyItsQuestion_data();
    void selfPacedVoteReachesOnlyItsQuestion();
    void languageSwitchKeepsTheCount_data();
    void languageSwitchKeepsTheCount();
    void windowOfEntries_data();
    void windowOfEntries();
    void layoutRequests_data();
    void layoutRequests();
    void resumedCountsOutliveDisplayAndPrecision_data();
    void resumedCountsOutliveDisplayAndPrecision();
    void marking_data();
    void marking();
    void clearingSeveralMarks_data();
    void clearingSeveralMarks();
    void questionRecord_data();
    void questionRecord();
};

void TestChartContainer::liveVotesCountAtOnceAndRedrawOnce()
{
    Bench b;
    const VoteSessionID id = b.poll(IVoteConstants::MultipleChoice);
    ChartFactory f = b.factory();
    Window win(f.createMainChart());
    win->showChart();
    QVERIFY(win.settled());
    QCOMPARE(win->shownSessionID(), id);

    // Read right after the window's own slot for each vote.
    QStringList labels;
    // Found by object name, so renaming the label in the window breaks these tests rather than the
    // build.
    auto *label = win->findChild<QLabel *>(QStringLiteral("votesLabel"));
    QVERIFY(label);
    // Connected after the window's own slot, so the label already includes the vote when it is
    // read.
    connect(&b.events, &VoteEventsQtSignals::voteAnswerReceivedSignal, win.w.get(), [&] { labels << label->text(); });

    // Producer threads add twenty votes while this thread waits for them, so
    // every vote is queued before the redraw timer can run.
    IVoteSession *poll = b.session(id);
    std::vector<std::thread> producers;
    // Four threads with five votes give 20, each from its own remote, from "100000" to "100034".
    // Every thread sends A, B, C, A, B, which makes 8 A, 8 B and 4 C.
    for (int t = 0; t < 4; ++t)
        producers.emplace_back([poll, t] {
            for (int i = 0; i < 5; ++i)
                poll->addVote(modeltest::vote(QStringLiteral("1000%1%2").arg(t).arg(i),
                                              QString(QChar(QLatin1Char('A' + (i % 3)))),
                                              IVoteConstants::MultipleChoice));
        });
    // Joining blocks this thread, so its event loop cannot deliver a single vote until all twenty
    // have been added.
    for (std::thread &p : producers)
        p.join();

    QVERIFY(waitFor([&] { return labels.size() == 20; }));
    // The totals were complete before the first delivery, so every reading shows 20 instead of
    // counting up from 1. This is what shows that the label follows the session's totals and not
    // the number of signals received.
    QCOMPARE(labels, repeated(20, QStringLiteral("Votes: 20")));
    QVERIFY(win.waitForRedraw());
    // No second redraw may follow: it would have come by now.
    QTest::qWait(800);
    QCOMPARE(win.calls(QStringLiteral("setColor")).size(), 1);
    QCOMPARE(win.calls(QStringLiteral("updateTotalVotes")).size(), 1);
    QCOMPARE(win.calls(QStringLiteral("updateTotalVotes")).first().at(1).toInt(), 20);
    // D and E got no votes but are still sent, as a multiple choice chart draws all its answers.
    QCOMPARE(win.lastKeys(), (QStringList{"A", "B", "C", "D", "E"}));
    int shown = 0;
    // Adds up the bar values, 8 + 8 + 4 + 0 + 0, to check that the bars agree with the total.
    for (const QJsonValue &item : win.calls(QStringLiteral("updateData")).last().at(1).toArray())
        shown += item.toObject().value(QStringLiteral("value")).toInt();
    QCOMPARE(shown, 20);
}

void TestChartContainer::selfPacedVoteReachesOnlyItsQuestion_data()
{
    QTest::addColumn<int>("question");
    QTest::addColumn<bool>("counted");
    QTest::newRow("another question") << 3 << false;
    QTest::newRow("its question") << 2 << true;
}

void TestChartContainer::selfPacedVoteReachesOnlyItsQuestion()
{
    QFETCH(int, question);
    QFETCH(bool, counted);
    Bench b;
    modeltest::TestSppProgress progress;
    const VoteSessionID id = b.sppPoll(3, &progress);
    ChartFactory f = b.factory();
    // The window shows question 2 of 3 with B as its correct answer, so a vote for question 3
    // belongs to the same session but not to this window.
    Window win(f.createSppChart(2, 3, {QStringLiteral("B")}));
    win->showChart();
    QVERIFY(win.settled());
    QCOMPARE(win->shownSessionID(), id);
    auto *label = win->findChild<QLabel *>(QStringLiteral("votesLabel"));

    b.session(id)->addVote(modeltest::vote(QStringLiteral("10000001"), QStringLiteral("B"), IVoteConstants::SelfPaced,
                                           false, false, 1, question));
    if (counted)
        QVERIFY(win.waitForRedraw());
    else // no redraw may come: it would have come by now
        QTest::qWait(800);
    QCOMPARE(label->text(), counted ? QStringLiteral("Votes: 1") : QStringLiteral("Votes: 0"));
    // settled() emptied the record, so a count of 0 means that the vote for the other question
    // caused no redraw at all.
    QCOMPARE(win.calls(QStringLiteral("setColor")).size(), counted ? 1 : 0);
    if (counted) {
        // The question's own answers go to the page with the redraw.
        QCOMPARE(win.calls(QStringLiteral("loadAnswer")).size(), 1);
        QCOMPARE(win.calls(QStringLiteral("loadAnswer")).first().at(1).toString(), QStringLiteral("B"));
        QCOMPARE(win.lastKeys(), QStringList{QStringLiteral("B")});
    }
}

void TestChartContainer::languageSwitchKeepsTheCount_data()
{
    // The votes are 0, 1 and 20 because the Portuguese text has a singular and a plural form, and
    // zero takes the plural.
    QTest::addColumn<int>("votes");
    QTest::addColumn<QString>("portuguese");
    QTest::newRow("none") << 0 << QStringLiteral("0 votos");
    QTest::newRow("one") << 1 << QStringLiteral("1 voto");
    QTest::newRow("twenty") << 20 << QStringLiteral("20 votos");
}

// A language switched during a poll says the count again in the new
// language, and back; the chart's picture (a grab of the window) shows it.
void TestChartContainer::languageSwitchKeepsTheCount()
{
    QFETCH(int, votes);
    QFETCH(QString, portuguese);
    Bench b;
    const VoteSessionID id = b.poll(IVoteConstants::MultipleChoice);
    ChartFactory f = b.factory();
    Window win(f.createMainChart());
    win->showChart();
    QVERIFY(win.settled());
    auto *label = win->findChild<QLabel *>(QStringLiteral("votesLabel"));
    QVERIFY(label);
    // The number is padded to four digits, so vote 7 comes from "10000007" and every vote has its
    // own remote.
    for (int i = 0; i < votes; ++i)
        b.vote(id, QStringLiteral("1000%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("A"));
    // Without votes nothing triggers a redraw, so waiting for one would only time out.
    if (votes > 0)
        QVERIFY(win.waitForRedraw());
    const QString english = votes == 0 ? QStringLiteral("Votes: 0") : QStringLiteral("Votes: %1").arg(votes);
    QCOMPARE(label->text(), english);
    // Renders the whole window and cuts out the label's rectangle, after mapping its corner to
    // window coordinates. This checks what is painted, which the label's text alone does not show.
    const auto labelInPicture = [&] {
        return win->grab().toImage().copy(QRect(label->mapTo(win.w.get(), QPoint(0, 0)), label->size()));
    };
    const QImage before = labelInPicture();

    QTranslator catalogue;
    QVERIFY(catalogue.load(QStringLiteral(":/translations/TallomirLite_pt_BR.qm")));
    // The switch reaches the windows as posted events.
    QCoreApplication::installTranslator(&catalogue);
    // The change arrives through the event loop, so a plain comparison here would still see the
    // English text. The same holds after the translator is removed.
    QTRY_COMPARE(label->text(), portuguese);
    QCoreApplication::removeTranslator(&catalogue);
    QTRY_COMPARE(label->text(), english);
    QTRY_COMPARE(labelInPicture(), before);
}

void TestChartContainer::windowOfEntries_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("popular");
    QTest::addColumn<QStringList>("summary");
    QTest::addColumn<int>("startIndex");
    QTest::addColumn<QStringList>("drawn");
    QTest::addColumn<int>("firstDrawn");
    QTest::addColumn<int>("binSize");
    QTest::addColumn<int>("maxlength");

    // At most five entries are drawn, and the start is pulled back so that the window stays full.
    // With six entries, start 2 becomes 6 - 5 = 1; with five, start 3 becomes 0.
    const QStringList six{"a=1", "b=2", "c=3", "d=4", "e=5", "f=6"};
    QTest::newRow("six from 0") << 104 << false << six << 0 << QStringList{"a", "b", "c", "d", "e"} << 0 << 6 << 1;
    QTest::newRow("six from 2: the last five")
        << 104 << false << six << 2 << QStringList{"b", "c", "d", "e", "f"} << 1 << 6 << 1;
    QTest::newRow("six from 1") << 104 << false << six << 1 << QStringList{"b", "c", "d", "e", "f"} << 1 << 6 << 1;
    QTest::newRow("seven from 1") << 104 << false << QStringList{"a=1", "b=1", "c=1", "d=1", "e=1", "f=1", "g=1"} << 1
                                  << QStringList{"b", "c", "d", "e", "f"} << 1 << 7 << 1;
    QTest::newRow("five from 3: all") << 104 << false << QStringList{"a=1", "b=1", "c=1", "d=1", "e=1"} << 3
                                      << QStringList{"a", "b", "c", "d", "e"} << 0 << 5 << 1;
    // The length sent covers all entries and not only the drawn ones: "zebra crossing" has 14
    // characters and lies outside the first five.
    QTest::newRow("longest outside the window")
        << 104 << false << QStringList{"a=1", "b=1", "c=1", "d=1", "e=1", "zebra crossing=1"} << 0
        << QStringList{"a", "b", "c", "d", "e"} << 0 << 6 << 14;
    // Text is ordered by character code, so "10" comes before "9" and capitals before small
    // letters, and "b" and "B" remain separate entries.
    QTest::newRow("text order") << 104 << false << QStringList{"b=1", "B=1", "10=1", "9=1"} << 0
                                << QStringList{"10", "9", "B", "b"} << 0 << 4 << 2;
    // "1" and "1.0" are equal as numbers and share one entry, so four answers give three bins. In
    // value order the entry is labelled "1.0", which also makes the longest length 3.
    QTest::newRow("numeric same value, value order") << 103 << false << QStringList{"1=2", "1.0=2", "10=1", "9=1"} << 0
                                                     << QStringList{"1.0", "9", "10"} << 0 << 3 << 3;
    // In popularity order the shared entry is labelled "1" instead, and the longest drawn label is
    // then "10" with 2. The entries 9 and 10 tie on one vote and follow in value order.
    QTest::newRow("numeric same value, popularity order")
        << 103 << true << QStringList{"1=2", "1.0=2", "10=1", "9=1"} << 0 << QStringList{"1", "9", "10"} << 0 << 3 << 2;
    // 2 and 10 tie on three votes, so the smaller value comes first.
    QTest::newRow("numeric popularity") << 103 << true << QStringList{"7=5", "2=3", "10=3", "4=1"} << 0
                                        << QStringList{"7", "2", "10", "4"} << 0 << 4 << 2;
    // Seven entries from start 4 are pulled back to 7 - 5 = 2, so the drawing begins with the
    // third value.
    QTest::newRow("numeric value order cut")
        << 103 << false << QStringList{"1=1", "2=1", "3=1", "4=1", "5=1", "6=1", "7=1"} << 4
        << QStringList{"3", "4", "5", "6", "7"} << 2 << 7 << 1;
}

void TestChartContainer::windowOfEntries()
{
    QFETCH(int, mode);
    QFETCH(bool, popular);
    QFETCH(QStringList, summary);
    QFETCH(int, startIndex);
    QFETCH(QStringList, drawn);
    QFETCH(int, firstDrawn);
    QFETCH(int, binSize);
    QFETCH(int, maxlength);
    Bench b;
    // The sort order is chosen before the window is made: 0 is by popularity and 1 by value, the
    // bench's default.
    b.settings->setResultsNumSort(popular ? 0 : 1);
    b.poll(Mode(mode), counts(summary));
    ChartFactory f = b.factory();
    Window win(f.createMainChart());
    QVERIFY(win.ready());
    QVERIFY(win.waitForRedraw());

    // This call reaches the page directly, so the record can be read without waiting for the
    // redraw timer.
    win->updateChart(unsigned(startIndex));
    QCOMPARE(win.lastKeys(), drawn);
    QCOMPARE(int(win->scrollIndex()), firstDrawn);
    const QJsonArray index = win.calls(QStringLiteral("updateCurrentIndex")).last();
    // QJsonValue::toString() returns an empty string for a number, so this also checks that both
    // indexes reach the page as text. The longest length below is read with toInt() and must be a
    // number.
    QCOMPARE(index.at(1).toString(), QString::number(firstDrawn));
    QCOMPARE(index.at(2).toString(), QString::number(binSize));
    QCOMPARE(win.calls(QStringLiteral("updateData")).last().at(2).toInt(), maxlength);
    // Each drawn entry carries its own count.
    const QMap<QString, int> expected = counts(summary);
    // Looked up by the label sent, so a merged entry is expected to carry the count stored under
    // that label: "1.0" shows 2, not the sum of both spellings.
    for (const QJsonValue &item : win.calls(QStringLiteral("updateData")).last().at(1).toArray()) {
        const QString key = item.toObject().value(QStringLiteral("key")).toString();
        QCOMPARE(item.toObject().value(QStringLiteral("value")).toInt(), expected.value(key));
    }
    // The timed redraw keeps the window where it is.
    win.clearRecord();
    // firstDrawn is the start after pulling it back, so this also checks that the corrected
    // position is kept and not the requested one.
    win->updateGUI(QString(), false, 0);
    QVERIFY(win.waitForRedraw());
    QCOMPARE(int(win->scrollIndex()), firstDrawn);
}

void TestChartContainer::layoutRequests_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("page");      // empty: the page stays
    QTest::addColumn<QStringList>("calls"); // layout calls on the page shown then
    QTest::addColumn<bool>("bars");

    // Changing between bar layouts clears and sets up the page already shown. Only the numeric
    // histogram has a page of its own, so that row expects a page address and no layout calls.
    QTest::newRow("multiple choice vertical") << 102 << "vertical"
                                              << "" << QStringList{"clear", "initVertical"} << true;
    QTest::newRow("multiple choice horizontal") << 102 << "horizontal"
                                                << "" << QStringList{"clear", "initHorizontal"} << true;
    QTest::newRow("short answer histogram") << 104 << "histogram"
                                            << "" << QStringList{"clear", "initHistogram"} << true;
    QTest::newRow("numeric vertical") << 103 << "vertical"
                                      << "" << QStringList{"clear", "initVertical"} << true;
    QTest::newRow("numeric histogram") << 103 << "histogram"
                                       << "qrc:/html/histogram.html" << QStringList() << false;
}

void TestChartContainer::layoutRequests()
{
    QFETCH(int, mode);
    QFETCH(QString, request);
    QFETCH(QString, page);
    QFETCH(QStringList, calls);
    QFETCH(bool, bars);
    Bench b;
    const VoteSessionID id = b.poll(Mode(mode));
    // Each set has three votes with one answer repeated, so the total is 3 in every mode while the
    // number of entries is 2 for numeric and short answer.
    const QStringList answers = mode == 103   ? QStringList{"4", "4", "5"}
                                : mode == 102 ? QStringList{"A", "A", "C"}
                                              : QStringList{"x", "x", "y"};
    for (int i = 0; i < answers.size(); ++i)
        b.vote(id, QStringLiteral("1000000%1").arg(i), answers.at(i));
    // A finished poll brings no further votes, so a redraw seen later can only come from the
    // layout request.
    b.session(id)->setStatus(Finished); // a stopped poll
    ChartFactory f = b.factory();
    Window win(f.createMainChart());
    QVERIFY(win.settled());
    const QUrl before = win->chartView()->requestedPage();
    // Makes ready() below wait for the page that the request loads.
    win.loaded.clear();

    if (request == QLatin1String("vertical"))
        win->verticalRequest();
    else if (request == QLatin1String("horizontal"))
        win->horizontalRequest();
    else
        win->histogramRequest();

    // The categorized state is checked for numeric polls only; for other modes the left side is
    // always true. After the histogram request a numeric poll must no longer be categorized.
    QCOMPARE(b.session(id)->isCategorized() || mode != 103, bars);
    if (page.isEmpty()) {
        QCOMPARE(win->chartView()->requestedPage(), before);
        // Only the first calls are compared, because they must come at once and in this order; the
        // redraw's own calls may follow them.
        QCOMPARE(win.names().mid(0, calls.size()), calls);
        // The counts come back without a new vote.
        QVERIFY(win.waitForRedraw());
        QCOMPARE(win.calls(QStringLiteral("updateData")).size(), 1);
        QCOMPARE(win.calls(QStringLiteral("updateTotalVotes")).last().at(1).toInt(), 3);
    } else {
        QCOMPARE(win->chartView()->requestedPage(), QUrl(page));
        QVERIFY(win.ready());
        // Back to bars: the numeric bar page again.
        win.loaded.clear();
        // Leaving the numeric histogram must restore both the session's categorized state and the
        // page, since the two are changed together.
        win->horizontalRequest();
        QVERIFY(b.session(id)->isCategorized());
        QCOMPARE(win->chartView()->requestedPage(), QUrl(QStringLiteral("qrc:/html/barchartNU.html")));
        QVERIFY(win.ready());
    }
}

void TestChartContainer::resumedCountsOutliveDisplayAndPrecision_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("anonymous numeric") << 103 << QStringList{"4=3", "5=1", "12.5=2"};
    QTest::newRow("anonymous short answer") << 104 << QStringList{"PARIS=2", "ROME=1", "OSLO=4"};
}

// An anonymous poll of a resumed session has its counts only: the chart
// state's window switches to a histogram, back to bars, and the precision
// changes, and the bars still show what was stored.
void TestChartContainer::resumedCountsOutliveDisplayAndPrecision()
{
    QFETCH(int, mode);
    QFETCH(QStringList, stored);
    Bench b;
    // The counts are set without votes, so nothing could rebuild them if a display change dropped
    // them.
    const VoteSessionID id = b.poll(Mode(mode), counts(stored), true);
    b.session(id)->setStatus(Finished);
    ChartFactory f = b.factory();
    // The state makes and owns its chart window. It is declared before win, so the wrapper goes
    // first and leaves the window for the state to delete.
    StateChartShown state(&f, b.stack.get(), nullptr, nullptr, nullptr, nullptr);
    auto *main = static_cast<ChartContainer *>(state.chart());
    main->showChart();
    Window win(main, false);
    QVERIFY(win.settled());
    QCOMPARE(main->shownSessionID(), id);
    int total = 0;
    for (int c : counts(stored))
        total += c;
    // Collects the last bar data into a map, so the comparison covers labels and counts but not
    // their order. It is empty when nothing was sent.
    auto shown = [&win] {
        QMap<QString, int> out;
        const QList<QJsonArray> data = win.calls(QStringLiteral("updateData"));
        if (data.isEmpty())
            return out;
        for (const QJsonValue &item : data.last().at(1).toArray())
            out.insert(item.toObject().value(QStringLiteral("key")).toString(),
                       item.toObject().value(QStringLiteral("value")).toInt());
        return out;
    };

    // Waits for the data call itself, because the counts are what is compared next.
    auto redrawn = [&win] { return waitFor([&win] { return !win.calls(QStringLiteral("updateData")).isEmpty(); }); };

    main->histogramRequest();
    // Only the numeric poll loads another page for the histogram. The short answer poll stays on
    // its page, so clearing loaded there would leave ready() waiting for a load that does not
    // come.
    if (mode == 103) {
        QVERIFY(win.ready());
        win.loaded.clear();
    }
    main->horizontalRequest();
    QVERIFY(win.ready());
    win.clearRecord();
    main->verticalRequest();
    QVERIFY(redrawn());
    QCOMPARE(shown(), counts(stored));
    // The total is the sum of the stored counts: 3 + 1 + 2 = 6 for the numeric row and 2 + 1 + 4 =
    // 7 for short answer.
    QCOMPARE(win.calls(QStringLiteral("updateTotalVotes")).last().at(1).toInt(), total);

    // Unchanged data is not sent again: the bars are drawn anew to show it.
    main->precisionChangeRequest(2);
    QCOMPARE(b.session(id)->getPrecision(), 2);
    win.clearRecord();
    main->verticalRequest();
    QVERIFY(redrawn());
    QCOMPARE(shown(), counts(stored));
    QCOMPARE(win.calls(QStringLiteral("updateTotalVotes")).last().at(1).toInt(), total);
}

void TestChartContainer::marking_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("anonymous");
    QTest::addColumn<QStringList>("before"); // marks already on the poll
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QStringList>("after");

    // A multiple choice poll holds one mark at a time: clicking C first removes B, then sets C,
    // and only the last signal of the action carries the record. Clicking the marked answer again
    // removes it and hands out an empty record.
    QTest::newRow("multiple choice: B, then C, then C again")
        << 102 << false << QStringList() << QStringList{"click B", "click C", "click C"}
        << QStringList{"B+ rec:B", "B-", "C+ rec:C", "C- rec:"} << QStringList();
    // A short answer poll keeps earlier marks, so the second record lists both answers.
    QTest::newRow("short answer collects") << 104 << false << QStringList() << QStringList{"click x", "click y"}
                                           << QStringList{"x+ rec:x", "y+ rec:x,y"} << QStringList{"x", "y"};
    QTest::newRow("anonymous poll ignores clicks")
        << 102 << true << QStringList() << QStringList{"click B"} << QStringList() << QStringList();
    QTest::newRow("anonymous poll still clears")
        << 102 << true << QStringList{"B"} << QStringList{"clear"} << QStringList{"B- rec:"} << QStringList();
    QTest::newRow("clear without marks") << 102 << false << QStringList() << QStringList{"clear"} << QStringList()
                                         << QStringList();
    // Seven steps go through A to E, then a step with no mark, then A again. The sixth step
    // therefore logs a single line, "E- rec:", and the seventh starts over.
    QTest::newRow("select next cycles") << 102 << false << QStringList() << repeated(7, QStringLiteral("next"))
                                        << QStringList{"A+ rec:A", "A-", "B+ rec:B", "B-",      "C+ rec:C", "C-",
                                                       "D+ rec:D", "D-", "E+ rec:E", "E- rec:", "A+ rec:A"}
                                        << QStringList{"A"};
    // A mark that is not among the five answers is removed, and the cycle starts at A.
    QTest::newRow("select next from a mark outside the answers")
        << 102 << false << QStringList{"Other"} << QStringList{"next"} << QStringList{"Other-", "A+ rec:A"}
        << QStringList{"A"};
    // Anonymity blocks clicks on the page but not this command.
    QTest::newRow("select next on an anonymous poll")
        << 102 << true << QStringList() << QStringList{"next"} << QStringList{"A+ rec:A"} << QStringList{"A"};
    // "Other" is kept as a flag in the record and not in its answer list, while the session stores
    // it as an ordinary mark. That is why the log shows "|other" and the final marks contain the
    // word.
    QTest::newRow("other marked from the page")
        << 104 << false << QStringList() << QStringList{"click Other", "click y"}
        << QStringList{"Other+ rec:|other", "y+ rec:y|other"} << QStringList{"Other", "y"};
}

void TestChartContainer::marking()
{
    QFETCH(int, mode);
    QFETCH(bool, anonymous);
    QFETCH(QStringList, before);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, log);
    QFETCH(QStringList, after);
    Bench b;
    // Short answer has no fixed answers, so x and y need counts to exist as entries. The other
    // modes start without votes.
    const VoteSessionID id = b.poll(Mode(mode), mode == 104 ? counts({"x=1", "y=2"}) : QMap<QString, int>(), anonymous);
    // Set on the session before the window and the log exist, so these marks produce no log lines.
    for (const QString &mark : before)
        b.session(id)->setCorrectAnswer(mark);
    ChartFactory f = b.factory();
    Window win(f.createMainChart());
    MarkLog marks(win.w.get());
    QSignalSpy signalled(win.w.get(), &ChartContainer::correctAnswerSignal);

    for (const QString &action : actions) {
        // "click " is six characters long, so mid(6) leaves the answer.
        if (action.startsWith(QLatin1String("click ")))
            win->correctAnswerSlot(action.mid(6));
        else if (action == QLatin1String("clear"))
            win->clearAnswersSlot();
        else
            win->selectNextAnswer();
    }
    QCOMPARE(marks.lines, log);
    QCOMPARE(sorted(b.session(id)->getCorrectAnswers()), after);
    // The spy and the log listen to the same signal, so index i is the same emission in both, and
    // argument 1 is the session's id.
    for (int i = 0; i < signalled.size(); ++i) {
        QCOMPARE(signalled.at(i).at(1).value<VoteSessionID>(), id);
        // The record, when handed out, is the window's own.
        if (marks.records.at(i))
            QCOMPARE(marks.records.at(i), win->vornQuestion());
    }
}

void TestChartContainer::clearingSeveralMarks_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("clear") << "clear";
    QTest::newRow("select next") << "next";
}

void TestChartContainer::clearingSeveralMarks()
{
    QFETCH(QString, action);
    Bench b;
    // Short answer is used because it allows two marks at once.
    const VoteSessionID id = b.poll(IVoteConstants::ShortAnswer, counts({"A=1", "B=1", "D=2"}));
    b.session(id)->setCorrectAnswer(QStringLiteral("B"));
    b.session(id)->setCorrectAnswer(QStringLiteral("D"));
    ChartFactory f = b.factory();
    Window win(f.createMainChart());
    MarkLog marks(win.w.get());
    if (action == QLatin1String("clear"))
        win->clearAnswersSlot();
    else
        win->selectNextAnswer();
    QVERIFY(b.session(id)->getCorrectAnswers().isEmpty());
    // Checked before the lines are indexed: a failed comparison leaves the test, so at(1) is not
    // reached with fewer lines.
    QCOMPARE(marks.lines.size(), 2);
    // One signal per mark; the last one carries the record, now empty.
    QCOMPARE(sorted({marks.lines.at(0).left(2), marks.lines.at(1).left(2)}), (QStringList{"B-", "D-"}));
    QVERIFY(!marks.records.at(0));
    QCOMPARE(marks.lines.at(1).mid(2), QStringLiteral(" rec:"));
}

void TestChartContainer::questionRecord_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("other");
    // Marks and answers differ here: "Other" is taken out of the list and becomes the flag, so
    // only B remains.
    QTest::newRow("multiple choice with other") << 102 << QStringList{"Other", "B"} << 1 << QStringList{"B"} << true;
    QTest::newRow("numeric") << 103 << QStringList{"4"} << 2 << QStringList{"4"} << false;
    QTest::newRow("short answer") << 104 << QStringList{"x", "y"} << 3 << QStringList{"x", "y"} << false;
    // The bracketed text is an ordinary answer and does not set the other flag. Long answer and
    // self-paced polls both use question type 1, the same as multiple choice.
    QTest::newRow("long answer") << 107 << QStringList{"[ Other Response ]"} << 1 << QStringList{"[ Other Response ]"}
                                 << false;
    QTest::newRow("self-paced") << 106 << QStringList{"C"} << 1 << QStringList{"C"} << false;
}

void TestChartContainer::questionRecord()
{
    QFETCH(int, mode);
    QFETCH(QStringList, marks);
    QFETCH(int, type);
    QFETCH(QStringList, answers);
    QFETCH(bool, other);
    Bench b;
    modeltest::TestSppProgress progress;
    // The extra poll makes the tested session the second one, so a question number fixed at the
    // first poll's id would be noticed.
    b.poll(IVoteConstants::MultipleChoice); // the poll shown is not the first
    const VoteSessionID id =
        mode == 106 ? b.stack->newSppVoteSession(Mode(mode), false, 2, 1, &progress) : b.poll(Mode(mode));
    IVoteSession *poll = b.session(id);
    // A fresh id is set explicitly, so the comparison below can succeed only if the record copied
    // it from this session.
    poll->setUuid(QUuid::createUuid());
    for (const QString &mark : marks)
        poll->setCorrectAnswer(mark);
    ChartFactory f = b.factory();
    Window win(mode == 106 ? f.createSppChart(1, 2, {}) : f.createMainChart());
    QCOMPARE(win->shownSessionID(), id);

    // The record is read only after this call, which fills it from the session's current marks.
    win->fillVornQuestion();
    VornQuestion *q = win->vornQuestion();
    QCOMPARE(q->getQuestionType(), type);
    QCOMPARE(q->getQuestionNumber(), int(id));
    QCOMPARE(q->getId(), poll->getUuid());
    QCOMPARE(sorted(q->getCorrectAnswers()), sorted(answers));
    QCOMPARE(q->getCorrectAnswerOther(), other);
}

// Provides main() with an application object, which the widgets need. The test class is defined in
// this source file, so the generated meta-object code has to be included here, after the class.
QTEST_MAIN(TestChartContainer)
#include "tst_chartcontainer.moc"
