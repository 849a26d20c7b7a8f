/*
 * Drives the roll call window with its model, settings and controller on a temporary course folder
 * and a fixed desktop size. Roster and remote files are put on disk first, loadData then reads
 * them, and the checks look at the label texts and at the cards in the embedded scene. Several
 * page turns come from direct timetick calls instead of waiting, and one check also lets the
 * window's own timer turn a page. init builds a new set of objects for a test function or data
 * row, and cleanup takes them down starting with the window.
 */
#include "control/controller.h"
#include "core/tallomirvariables.h"
#include "gui/rollcall/rollcallgui.h"
#include "messageboxanswerer.h"
#include "model/rollcall/rollcallmodel.h"
#include "model/rollcall/rollcallsession.h"
#include "model/voteelement.h"
#include "model/voteeventsqt.h"
#include "settings/tallomirsettings.h"
#include "testsupport.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickWidget>
#include <QRandomGenerator>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>
#include <thread>

using tallomir::test::MessageBoxAnswerer;
using tallomir::test::TempWorkFolder;

namespace {

// Padding to three digits makes text order equal number order up to 999: Last002 sorts before
// Last010, whereas Last2 would sort after Last10. The checks on who comes first on the board rely
// on this.
QString lastNameOf(int i)
{
    return QStringLiteral("Last%1").arg(i, 3, 10, QLatin1Char('0'));
}

QString idOf(int i)
{
    return QStringLiteral("s%1").arg(i);
}

// One key of one remote as a vote event. The caller passes a single letter at a time, so a
// three-letter code becomes three events that share the same remote.
VoteElement *keyPress(const QString &remote, const QString &answer)
{
    return new VoteElement(VoteTime::now(), toStdString(remote), toStdString(answer), IVoteConstants::MultipleChoice, 0,
                           true, false, -1, 0);
}

} // namespace

class TestRollCallGui : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void windowParts();
    void instruction_data();
    void instruction();
    void boardFromDesktop_data();
    void boardFromDesktop();
    void pageTimer_data();
    void pageTimer();
    void timeButtons_data();
    void timeButtons();
    void registrationsFromVoteThread();
    void countsStudentsNotRemotes();
    void closingActsOnce_data();
    void closingActsOnce();
    void rosterMessages_data();
    void rosterMessages();
    void noCardFits();
    void markupShownAsText();
    void finishWritesBack_data();
    void finishWritesBack();

private:
    // A General roster of count students, written in reverse order.
    void writeRoster(int count, const QString &firstLine = QString());
    void makeWindow(int seconds = 30, int details = 3);
    QString label(const char *name) const;
    QList<QQuickItem *> cards() const;
    QQuickItem *cardOf(const QString &code) const;

    // The constructors hand raw pointers from one object to the next: settings gets variables,
    // model gets voteEvents and random, and the window gets settings, controller, model and
    // voteEvents. An object must therefore outlive those built from it. Declaring them in build
    // order keeps this true for implicit destruction as well, which runs from the last member to
    // the first.
    std::unique_ptr<TempWorkFolder> work;
    std::unique_ptr<TallomirVariables> variables;
    std::unique_ptr<TallomirSettings> settings;
    std::unique_ptr<VoteEventsQt> voteEvents;
    std::unique_ptr<QRandomGenerator> random;
    std::unique_ptr<RollCallModel> model;
    std::unique_ptr<Controller> controller;
    std::unique_ptr<RollCallGUI> window;
    QString course;
};

void TestRollCallGui::init()
{
    work = std::make_unique<TempWorkFolder>();
    course = work->makeCourse(QStringLiteral("Bio"));
    variables = std::make_unique<TallomirVariables>(nullptr);
    settings = std::make_unique<TallomirSettings>(variables.get());
    settings->setCurrentCoursePath(course);
    settings->setCMS(1);
    voteEvents = std::make_unique<VoteEventsQt>();
    // A fixed seed gives the same random sequence in each run, so a failure that depends on the
    // codes drawn can be repeated. The expected codes are still asked from the model, which leaves
    // the tests independent of the seed's actual output.
    random = std::make_unique<QRandomGenerator>(7);
    model = std::make_unique<RollCallModel>(voteEvents.get(), nullptr, random.get());
    // Only the settings are real; the other arguments are null. What the tests observe of the
    // controller is the timer value it leaves in these settings when it stops.
    controller = std::make_unique<Controller>(settings.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// Releases users before the objects they point to, so the window goes first and the work folder
// last. random is not reset here: init replaces it, and by then the model that was given its
// pointer is gone.
void TestRollCallGui::cleanup()
{
    window.reset();
    controller.reset();
    model.reset();
    voteEvents.reset();
    settings.reset();
    variables.reset();
    work.reset();
    // Override cursors form a stack, and a test that fails between closing and finishing leaves
    // one behind. Popping until none is left keeps a leftover wait cursor from failing a later
    // check that expects no override cursor.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// With a count of 2 the lines are "Last001, First1, s1" and then "Last000, First0, s0". A
// firstLine is written above them unchanged, so the caller has to supply all its comma-separated
// fields.
void TestRollCallGui::writeRoster(int count, const QString &firstLine)
{
    QByteArray text;
    if (!firstLine.isEmpty())
        text += firstLine.toUtf8() + '\n';
    for (int i = count - 1; i >= 0; --i)
        text += QStringLiteral("%1, First%2, %3\n").arg(lastNameOf(i)).arg(i).arg(idOf(i)).toUtf8();
    // A failed QVERIFY leaves only the function it stands in. The failure is recorded, but the
    // calling test continues after writeRoster.
    QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/roster.txt"), text));
}

// Stores the seconds per page and the card details before the window is built from those settings.
// Tests that need a roster or a remote file write it before they call loadData, which is left to
// them.
void TestRollCallGui::makeWindow(int seconds, int details)
{
    settings->setCLASSREGISTRATIONSeconds(seconds);
    settings->setCLASSREGISTRATIONDetails(details);
    window = std::make_unique<RollCallGUI>(settings.get(), controller.get(), model.get(), voteEvents.get());
    // Replaces the real screen, whose size differs between machines, with a fixed one. Board size,
    // cards per page and page count follow from it: the scene becomes 1870 by 880, which gives 8
    // columns.
    window->setDesktopGeometry([] { return QRect(0, 0, 1920, 1080); });
}

// A missing label yields a text that names it, so a comparison fails with a readable message
// instead of a null pointer crash.
QString TestRollCallGui::label(const char *name) const
{
    auto *found = window->findChild<QLabel *>(QLatin1String(name));
    return found ? found->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
}

// Turned pages leave cards waiting for deferred deletion, and these would still be counted as
// children of the grid. Delivering those events first leaves the current page. Grid children
// without a codeLabel property are not cards and are skipped; an unloaded scene or a missing grid
// gives an empty list.
QList<QQuickItem *> TestRollCallGui::cards() const
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<QQuickItem *> found;
    QQuickItem *root = window->findChild<QQuickWidget *>()->rootObject();
    QQuickItem *grid = root ? root->findChild<QQuickItem *>(QStringLiteral("grid")) : nullptr;
    if (!grid)
        return found;
    for (QQuickItem *child : grid->childItems()) {
        if (child->property("codeLabel").isValid())
            found << child;
    }
    return found;
}

// Returns null when the code is not on the current page. The pointer belongs to the scene and
// should not be kept across a page turn, because the old cards are then deleted.
QQuickItem *TestRollCallGui::cardOf(const QString &code) const
{
    for (QQuickItem *card : cards()) {
        if (card->property("codeLabel").toString() == code)
            return card;
    }
    return nullptr;
}

void TestRollCallGui::windowParts()
{
    makeWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("Roll Call Registration"));
    auto *layout = window->findChild<QVBoxLayout *>(QStringLiteral("rollcallMainLayout"));
    QVERIFY(layout);
    auto *view = window->findChild<QQuickWidget *>();
    QVERIFY(view);
    QCOMPARE(layout->indexOf(view), 1);
    QCOMPARE(view->resizeMode(), QQuickWidget::SizeViewToRootObject);
    QVERIFY(view->rootObject());
    // The style sheet is the window's: captions 12 pt, values 18 pt, bold.
    window->ensurePolished();
    for (const char *name : {"groupLabel", "studentsLabel", "rollcallTimerLabel", "group", "registered", "timer"}) {
        auto *l = window->findChild<QLabel *>(QLatin1String(name));
        QVERIFY2(l, name);
        // Style sheet fonts are applied when a widget is polished, which normally happens on first
        // show. The window is not shown here, so without this call font() could still report the
        // default size and weight.
        l->ensurePolished();
        QCOMPARE(l->font().pointSize(), QByteArray(name).endsWith("Label") ? 12 : 18);
        QVERIFY2(l->font().bold(), name);
    }
    QVERIFY(!(window->windowFlags() & Qt::WindowContextHelpButtonHint));
    QVERIFY(window->windowFlags() & Qt::WindowMaximizeButtonHint);
}

void TestRollCallGui::instruction_data()
{
    QTest::addColumn<int>("students");
    QTest::addColumn<int>("letters");
    // 20 and 21 lie on either side of the step from two-letter to three-letter codes, so a limit
    // that is off by one fails one of the two rows.
    QTest::newRow("20 students") << 20 << 2;
    QTest::newRow("21 students") << 21 << 3;
}

void TestRollCallGui::instruction()
{
    QFETCH(int, students);
    QFETCH(int, letters);
    writeRoster(students);
    makeWindow();
    QVERIFY(window->loadData());
    QCOMPARE(label("info"),
             QStringLiteral("Register by pressing the %1-letter code shown in your box: unregister by pressing code "
                            "\"DD\"")
                 .arg(letters));
    QCOMPARE(label("registered"), QStringLiteral("0/%1").arg(students));
    QCOMPARE(label("timer"), QStringLiteral("30"));
}

void TestRollCallGui::boardFromDesktop_data()
{
    QTest::addColumn<int>("details");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("firstCard"); // surname, name and id lines of the first student
    // The rows follow from the scene height of 880 and the card height for each detail level: 880
    // / 120 = 7, 880 / 90 = 9 and 880 / 70 = 12, rounded down. With the student ID alone, the ID
    // moves up to the surname line and the other two lines stay empty.
    QTest::newRow("name and student ID") << 3 << 7 << QStringList{lastNameOf(0), QStringLiteral("First0"), idOf(0)};
    QTest::newRow("name") << 1 << 9 << QStringList{lastNameOf(0), QStringLiteral("First0"), QString()};
    QTest::newRow("student ID") << 2 << 12 << QStringList{idOf(0), QString(), QString()};
}

void TestRollCallGui::boardFromDesktop()
{
    QFETCH(int, details);
    QFETCH(int, rows);
    QFETCH(QStringList, firstCard);
    const int columns = 8;
    const int students = 150;
    writeRoster(students);
    makeWindow(30, details);
    QVERIFY(window->loadData());
    window->showWindow();
    QVERIFY(window->isMaximized());

    QQuickItem *root = window->findChild<QQuickWidget *>()->rootObject();
    QCOMPARE(root->width(), 1870.0);
    QCOMPARE(root->height(), 880.0);
    const QList<QQuickItem *> shown = cards();
    QCOMPARE(shown.size(), columns * rows);
    const int perPage = columns * rows;
    // Rounds up so that a partly filled last page counts. With 56 cards per page, (150 + 55) / 56
    // = 3; with 96 cards, (150 + 95) / 96 = 2.
    QCOMPARE(label("group"), QStringLiteral("1/%1").arg((students + perPage - 1) / perPage));

    // The roster file lists the class backwards; the board starts with the
    // first student in name order.
    QQuickItem *first = nullptr;
    // Finds the first student by the code the model gave to s0 and requires the first column, x =
    // 0. If the file order were used, s149 would lead and s0 would end up on the last page.
    for (QQuickItem *card : shown) {
        if (card->x() == 0 && card->property("codeLabel").toString() == model->getCode(idOf(0)))
            first = card;
    }
    QVERIFY(first);
    QCOMPARE((QStringList{first->property("surnameLabel").toString(), first->property("nameLabel").toString(),
                          first->property("idLabel").toString()}),
             firstCard);
}

void TestRollCallGui::pageTimer_data()
{
    QTest::addColumn<int>("seconds");
    QTest::newRow("0 s: a page every tick") << 0;
    QTest::newRow("3 s") << 3;
}

void TestRollCallGui::pageTimer()
{
    QFETCH(int, seconds);
    writeRoster(150); // three pages of 56 cards
    makeWindow(seconds);
    QVERIFY(window->loadData());
    QCOMPARE(label("group"), QStringLiteral("1/3"));
    // With 3 seconds, three ticks show 2, 1 and 0 while page one stays. With 0 seconds the loop
    // does not run, so the very first tick below has to turn the page.
    for (int s = seconds - 1; s >= 0; --s) {
        window->timetick();
        QCOMPARE(label("timer"), QString::number(s));
        QCOMPARE(label("group"), QStringLiteral("1/3"));
    }
    // The tick that finds the counter at 0 turns the page and puts the full time back. A period of
    // 3 seconds thus takes four ticks from one page to the next.
    window->timetick();
    QCOMPARE(label("group"), QStringLiteral("2/3"));
    QCOMPARE(label("timer"), QString::number(seconds));
    // The real timer runs too.
    for (int s = 0; s < seconds; ++s)
        window->timetick();
    // The loop above has brought the counter to 0 again, so one more tick is enough. It is not
    // called directly: the macro runs the event loop, and the window's own timer has to deliver
    // it.
    QTRY_COMPARE_WITH_TIMEOUT(label("group"), QStringLiteral("3/3"), 3000);
}

void TestRollCallGui::timeButtons_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("group");
    // The expected values are one below the plain sum: 30 + 20 - 1 = 49, and 30 - 20 - 1 = 9 in
    // the next row. A click therefore changes the time and also uses up one tick.
    QTest::newRow("+20 s") << 30 << true << "49"
                           << "1/3";
    QTest::newRow("-20 s") << 30 << false << "9"
                           << "1/3";
    // 10 - 20 falls below zero, so the page turns at once and the counter starts again at the full
    // 10 seconds instead of showing a negative number.
    QTest::newRow("-20 s below zero turns the page") << 10 << false << "10"
                                                     << "2/3";
}

void TestRollCallGui::timeButtons()
{
    QFETCH(int, seconds);
    QFETCH(bool, add);
    QFETCH(QString, shown);
    QFETCH(QString, group);
    writeRoster(150);
    makeWindow(seconds);
    QVERIFY(window->loadData());
    window->showWindow();
    auto *button = window->findChild<QToolButton *>(add ? QStringLiteral("rollcallAddTime")
                                                        : QStringLiteral("rollcallSubtractTime"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(label("timer"), shown);
    QCOMPARE(label("group"), group);
}

// Sends keys from a second thread, the way votes can arrive while the window lives on the GUI
// thread. 21 students are used so that codes have three letters, and the 30 seconds per page keep
// the card pointer valid, since no page turns during the test.
void TestRollCallGui::registrationsFromVoteThread()
{
    const int students = 21;
    writeRoster(students);
    makeWindow();
    QVERIFY(window->loadData());
    const QString code = model->getCode(idOf(0));
    QCOMPARE(code.size(), 3);
    const QString remote = QStringLiteral("1234ABCD");

    RollCallSession session(model.get(), voteEvents.get());
    auto keyFromThread = [&](const QString &keys) {
        std::thread producer([&] {
            for (const QChar key : keys)
                session.addVote(keyPress(remote, QString(key)));
        });
        // Joining before the lambda returns keeps the captured references valid and makes sure all
        // keys are handed over before the label is checked.
        producer.join();
    };

    keyFromThread(code);
    // Polling runs the event loop, which signals queued from the other thread need in order to
    // reach the window. A plain comparison could look before they are delivered.
    QTRY_COMPARE(label("registered"), QStringLiteral("1/%1").arg(students));
    QQuickItem *card = cardOf(code);
    QVERIFY(card);
    QCOMPARE(card->findChild<QQuickItem *>(QStringLiteral("code"))->property("text").toString(),
             QStringLiteral("ID:") + remote);
    QCOMPARE(card->property("state").toString(), QStringLiteral("registered"));

    keyFromThread(QStringLiteral("DD"));
    QTRY_COMPARE(label("registered"), QStringLiteral("0/%1").arg(students));
    // Uses the card pointer found before, so the card must have been changed back in place: its
    // own code returns, the state is empty again and the card is red.
    QCOMPARE(card->findChild<QQuickItem *>(QStringLiteral("code"))->property("text").toString(), code);
    QCOMPARE(card->property("state").toString(), QString());
    QCOMPARE(card->property("cardColor").value<QColor>(), QColor("red"));
}

void TestRollCallGui::countsStudentsNotRemotes()
{
    writeRoster(2);
    // Two remotes of one student and one of a student outside the roster.
    QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/SessionData/RemoteID.csv"),
                                     "\"#0000000A\",\"s0\"\n\"#0000000B\",\"s0\"\n\"#0000000C\",\"gone\"\n"));
    // Zero seconds make the first tick a page end, the moment at which a fully registered class
    // would close. s0 counts once despite two remotes and "gone" is not in the roster, which gives
    // 1 of 2. Counting the three remotes would reach the class size and close too early.
    makeWindow(0);
    QVERIFY(window->loadData());
    QCOMPARE(label("registered"), QStringLiteral("1/2"));
    // One student still to come: the page turns instead of closing.
    window->timetick();
    QCOMPARE(window->findChild<QPushButton *>(QStringLiteral("close"))->text(), QStringLiteral("Close"));
}

void TestRollCallGui::closingActsOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Close button") << "button";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("Return") << "return";
    QTest::newRow("window close") << "window";
    QTest::newRow("everyone registered at the page end") << "page end";
}

// Runs one way of closing twice in a row. The first attempt must stop the controller, disable the
// button and push a wait cursor while the window stays visible; the second must change nothing.
// The window hides only after finishRollCall and acceptWindow.
void TestRollCallGui::closingActsOnce()
{
    QFETCH(QString, how);
    writeRoster(1);
    if (how == QLatin1String("page end"))
        QVERIFY(
            tallomir::test::writeAll(course + QStringLiteral("/SessionData/RemoteID.csv"), "\"#0000000A\",\"s0\"\n"));
    makeWindow(0);
    QVERIFY(window->loadData());
    window->showWindow();
    settings->setTimer(45); // the controller's stop puts back the timer it saved
    auto *close = window->findChild<QPushButton *>(QStringLiteral("close"));

    // After the first attempt the getter must give 0, the value the stop restores. 45 is then set
    // again, so a second stop would show up as another 0. Clicking the disabled button has no
    // effect in Qt, but the key, close and timetick paths still reach the window.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (how == QLatin1String("button"))
            close->click();
        else if (how == QLatin1String("escape"))
            QTest::keyClick(window.get(), Qt::Key_Escape);
        else if (how == QLatin1String("return"))
            QTest::keyClick(window.get(), Qt::Key_Return);
        else if (how == QLatin1String("window"))
            window->close();
        else
            window->timetick();
        QCOMPARE(close->text(), QStringLiteral("Closing..."));
        QVERIFY(!close->isEnabled());
        QVERIFY(window->isVisible());
        QVERIFY(QApplication::overrideCursor());
        // Only the first attempt stops the controller.
        QCOMPARE(settings->getTimer(), attempt == 0 ? 0u : 45u);
        settings->setTimer(45);
    }
    // Nor did the second push another wait cursor.
    window->finishRollCall();
    // One restore has to empty the cursor stack. Had the second attempt pushed another wait
    // cursor, one would still be left here.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(close->text(), QStringLiteral("Close"));
    QVERIFY(close->isEnabled());
    window->acceptWindow();
    QVERIFY(!window->isVisible());
}

void TestRollCallGui::rosterMessages_data()
{
    QTest::addColumn<unsigned int>("lms");
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("message");
    QTest::newRow("roster file missing") << 4u << false << false << "File roster_canvas.csv not found";
    // Every LMS type has its roster service: a file without students, no box.
    QTest::newRow("roster without students") << 4u << true << true << "";
}

void TestRollCallGui::rosterMessages()
{
    QFETCH(unsigned int, lms);
    QFETCH(bool, fileThere);
    QFETCH(bool, loaded);
    QFETCH(QString, message);
    settings->setCMS(lms);
    if (fileThere)
        QVERIFY(tallomir::test::writeAll(course + QLatin1Char('/') + QStringLiteral("roster_canvas.csv"), "x\n"));
    makeWindow();
    const QString infoBefore = label("info");
    // Has to exist before loadData, because a modal message box would otherwise wait for a user
    // and block the test.
    MessageBoxAnswerer answerer;
    QCOMPARE(window->loadData(), loaded);
    QCOMPARE(answerer.count(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(answerer.seen().first().text, message);
        QCOMPARE(answerer.seen().first().windowTitle, QString());
    }
    // A loaded roster (here without students) shows its instruction.
    QCOMPARE(label("info") == infoBefore, !loaded);
    QVERIFY(cards().isEmpty());
}

void TestRollCallGui::noCardFits()
{
    writeRoster(3);
    makeWindow();
    // Replaces the geometry from makeWindow before loadData lays out the board. Less the frame,
    // 200 leaves a width of 150, narrower than a card of 210, so there are no columns and the
    // group label reads 0/0 although three students are loaded.
    window->setDesktopGeometry([] { return QRect(0, 0, 200, 300); });
    QVERIFY(window->loadData());
    QCOMPARE(label("group"), QStringLiteral("0/0"));
    window->timetick();
    QVERIFY(cards().isEmpty());
}

void TestRollCallGui::markupShownAsText()
{
    const QString surname = QStringLiteral("<b>O'Neil</b> &amp; Co");
    // The surname contains no comma, so the line still splits into three fields. The call adds one
    // ordinary student below it.
    writeRoster(1, surname + QStringLiteral(", <i>Ann</i>, s9"));
    makeWindow();
    QVERIFY(window->loadData());
    QQuickItem *card = cardOf(model->getCode(QStringLiteral("s9")));
    QVERIFY(card);
    QQuickItem *text = card->findChild<QQuickItem *>(QStringLiteral("surname"));
    QVERIFY(text);
    QCOMPARE(text->property("text").toString(), surname);
    QCOMPARE(text->property("textFormat").toInt(), 0); // Text.PlainText
}

void TestRollCallGui::finishWritesBack_data()
{
    QTest::addColumn<bool>("blocked");
    QTest::newRow("written") << false;
    QTest::newRow("a folder in the file's place") << true;
}

void TestRollCallGui::finishWritesBack()
{
    QFETCH(bool, blocked);
    const QString file = course + QStringLiteral("/SessionData/RemoteID.csv");
    // A directory at the path of the CSV file makes it impossible to open that file for writing,
    // which forces the error path without changing permissions.
    if (blocked)
        QVERIFY(QDir().mkpath(file));
    writeRoster(2);
    makeWindow();
    QVERIFY(window->loadData());
    // Called on the GUI thread, so the label is already up to date on return and a plain
    // comparison is enough, unlike in the test with the second thread.
    model->registerCode(model->getCode(idOf(1)), QStringLiteral("0000ABCD"));
    QCOMPARE(label("registered"), QStringLiteral("1/2"));
    if (blocked) {
        // Has to be in place before finishRollCall, so that the fatal exit with code -1 is caught
        // and does not end the test program.
        tallomir::test::FatalExitCatcher catcher;
        TM_EXPECT_FATAL_EXIT(window->finishRollCall(), -1);
        return;
    }
    window->finishRollCall();
    // A registered student is written as one line, with the remote prefixed by #. s0 has no remote
    // and gets no line. Finishing also clears the board and puts the timer back to the full
    // period.
    QCOMPARE(tallomir::test::readAll(file), QByteArray("\"#0000ABCD\",\"s1\"\n"));
    QVERIFY(cards().isEmpty());
    QCOMPARE(label("timer"), QStringLiteral("30"));
}

// The class with Q_OBJECT is declared in a .cpp file, so its moc code has to be included below;
// without it the slots and the meta object would be undefined.
QTEST_MAIN(TestRollCallGui)
#include "tst_rollcallgui.moc"
