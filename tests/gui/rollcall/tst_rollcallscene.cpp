/*
 * Loads the roll call scene in a bare QQuickWidget and calls its functions by name, with a
 * recorder object in the place of the window. A class is loaded student by student, the grid is
 * prepared, and showData or changePage fills a page, which the scene reports back to the recorder.
 * The checks compare those reports with the cards found in the grid. The last tests skip the scene
 * and evaluate its script in a plain QJSEngine, where board sizes and the choice of students can
 * be checked without any drawing.
 */
#include <QColor>
#include <QFile>
#include <QJSEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWidget>
#include <QtTest>

#include <memory>

namespace {

// Stands in for the window: the scene reports each filled page here.
class PageInfoRecorder : public QObject
{
    Q_OBJECT
public:
    // One entry per filled page. Going by the values checked below, the first number is where the
    // page starts, not its last student: for 150 students and 56 cards it is 0, then 56, then 112,
    // then 0 again. The second number leaves out registered students and the fourth is the number
    // of cards that fit.
    QList<QList<int>> calls;
    // Q_INVOKABLE makes the method callable from QML by name; a plain C++ method would be
    // invisible to the scene.
    Q_INVOKABLE void getPageInfo(int lastStudentIndex, int totalToVisualize, int totalStudents, int tableLength)
    {
        calls.append({lastStudentIndex, totalToVisualize, totalStudents, tableLength});
    }
};

// Gives 1870 by 880. With cards 210 wide that is 8 columns, since 8 * 210 = 1680 and a ninth would
// need 1890.
const int kGridWidth = 1920 - 50; // a 1920 x 1080 desktop less the window's frame
const int kGridHeight = 1080 - 200;
const int kCardWidth = 210;

QString surnameOf(int i)
{
    return QStringLiteral("Last%1").arg(i, 3, 10, QLatin1Char('0'));
}

QString codeOf(int i)
{
    return QStringLiteral("C%1").arg(i);
}

} // namespace

class TestRollCallScene : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void boardFromDesktop_data();
    void boardFromDesktop();
    void pagesCycleThroughClass();
    void registeredCards_data();
    void registeredCards();
    void unregisteredCardTurnsRedAndWaits();
    void remoteMovesToAnotherCode();
    void markupShownAsText();
    void clearThenNewRollCall();
    void noCardFits();

    void logicBoardDimensions_data();
    void logicBoardDimensions();
    void logicPicksLeastShown();

private:
    // args has to match the number of values meant to be passed. It defaults to 0, and then a and
    // b are ignored even if they were given.
    QVariant call(const char *name, const QVariant &a = QVariant(), const QVariant &b = QVariant(), int args = 0);
    void loadClass(int count, int cardHeight, bool displayAll = true, bool show = true);
    QList<QQuickItem *> cards();
    QQuickItem *cardOf(const QString &code);
    QStringList shownSurnames();
    QString codeText(QQuickItem *card);

    std::unique_ptr<PageInfoRecorder> recorder;
    std::unique_ptr<QQuickWidget> view;
    QQuickItem *root = nullptr;
};

void TestRollCallScene::initTestCase()
{
    // Registers the resources explicitly. If they come from a static library, the linker can drop
    // their automatic registration, and the qrc paths used below would not be found.
    Q_INIT_RESOURCE(rollcall);
}

void TestRollCallScene::init()
{
    recorder = std::make_unique<PageInfoRecorder>();
    view = std::make_unique<QQuickWidget>();
    // Set before the source is loaded, so that the name already resolves when the scene's bindings
    // and scripts first run.
    view->rootContext()->setContextProperty(QStringLiteral("rollcallGUIcallback"), recorder.get());
    view->setSource(QUrl(QStringLiteral("qrc:/rollcall/Grid.qml")));
    // A qrc source loads synchronously, so the status is final here. On failure the message shows
    // the number of load errors.
    QVERIFY2(view->status() == QQuickWidget::Ready, qPrintable(QString::number(view->errors().size())));
    root = view->rootObject();
    QVERIFY(root);
    view->show();
}

// The view goes before the recorder, because the scene holds a reference to the recorder through
// the context property. root belongs to the view and is set to null so that it doesn't dangle.
void TestRollCallScene::cleanup()
{
    view.reset();
    recorder.reset();
    root = nullptr;
}

// Functions declared in QML take and return QVariant when their parameters are untyped, hence the
// argument types. An unknown name or a wrong argument count makes invokeMethod fail; that gives a
// warning and an invalid QVariant, and the test continues.
QVariant TestRollCallScene::call(const char *name, const QVariant &a, const QVariant &b, int args)
{
    QVariant result;
    bool ok = false;
    if (args == 0)
        ok = QMetaObject::invokeMethod(root, name, Q_RETURN_ARG(QVariant, result));
    else if (args == 1)
        ok = QMetaObject::invokeMethod(root, name, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, a));
    else
        ok = QMetaObject::invokeMethod(root, name, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, a),
                                       Q_ARG(QVariant, b));
    if (!ok)
        qWarning("scene function %s not called", name);
    return result;
}

// Follows the order of a roll call: display mode, card height and data per student, then the grid
// size, then the first page. With show set to false it stops before the first page, so that a test
// can register a remote while no card exists yet.
void TestRollCallScene::loadClass(int count, int cardHeight, bool displayAll, bool show)
{
    call("setDisplayAllStudents", displayAll, QVariant(), 1);
    for (int i = 0; i < count; ++i) {
        call("setCardDimension", cardHeight, QVariant(), 1);
        QVariantMap student;
        student.insert(QStringLiteral("name"), QStringLiteral("First%1").arg(i));
        student.insert(QStringLiteral("surname"), surnameOf(i));
        student.insert(QStringLiteral("id"), QStringLiteral("s%1").arg(i));
        student.insert(QStringLiteral("code"), codeOf(i));
        call("loadData", student, QVariant(), 1);
    }
    call("prepareGrid", kGridWidth, kGridHeight, 2);
    if (show)
        call("showData");
}

// Also skips grid children that have no codeLabel property, as these are not cards. The pointers
// are good until the next page turn or clearData, so tests look cards up again afterwards.
QList<QQuickItem *> TestRollCallScene::cards()
{
    // Cards of a turned page are destroyed later; let that happen first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QQuickItem *grid = root->findChild<QQuickItem *>(QStringLiteral("grid"));
    QList<QQuickItem *> found;
    for (QQuickItem *child : grid->childItems()) {
        if (child->property("codeLabel").isValid())
            found << child;
    }
    return found;
}

QQuickItem *TestRollCallScene::cardOf(const QString &code)
{
    for (QQuickItem *card : cards()) {
        if (card->property("codeLabel").toString() == code)
            return card;
    }
    return nullptr;
}

// Sorting makes the comparison independent of the order of the grid's children. The padded
// surnames sort in the same order as their indexes.
QStringList TestRollCallScene::shownSurnames()
{
    QStringList names;
    for (QQuickItem *card : cards())
        names << card->property("surnameLabel").toString();
    names.sort();
    return names;
}

// Reads the text that is really displayed, not the codeLabel property: it switches to "ID:" and
// the remote on registration, while codeLabel keeps the code by which cardOf finds the card. The
// card has to be on the current page.
QString TestRollCallScene::codeText(QQuickItem *card)
{
    return card->findChild<QQuickItem *>(QStringLiteral("code"))->property("text").toString();
}

void TestRollCallScene::boardFromDesktop_data()
{
    QTest::addColumn<int>("cardHeight");
    QTest::addColumn<int>("rows");
    QTest::newRow("name and student ID") << 120 << 7;
    QTest::newRow("name") << 90 << 9;
    QTest::newRow("student ID") << 70 << 12;
}

void TestRollCallScene::boardFromDesktop()
{
    QFETCH(int, cardHeight);
    QFETCH(int, rows);
    const int columns = 8;
    const int students = 150;
    loadClass(students, cardHeight);
    QCOMPARE(root->width(), qreal(kGridWidth));
    QCOMPARE(root->height(), qreal(kGridHeight));

    const QList<QQuickItem *> shown = cards();
    QCOMPARE(shown.size(), columns * rows);
    // Collecting the distinct x positions counts the columns. For 8 columns they run from 0 to 7 *
    // 210 = 1470.
    QSet<int> xs;
    for (QQuickItem *card : shown) {
        xs.insert(int(card->x()));
        QCOMPARE(card->width(), qreal(kCardWidth));
        QCOMPARE(card->height(), qreal(cardHeight));
    }
    QCOMPARE(xs.size(), columns);
    QCOMPARE(*std::max_element(xs.begin(), xs.end()), (columns - 1) * kCardWidth);
    // The board fills column by column: the last of the first column, then
    // the first of the second.
    QCOMPARE(cardOf(codeOf(rows - 1))->x(), 0.0);
    QCOMPARE(cardOf(codeOf(rows))->x(), qreal(kCardWidth));
    // With 7 rows of height 120 the seventh card, C6, belongs at y = 720 and C7 starts the next
    // column. y is polled because a card may still be moving to its row just after the page is
    // filled.
    QTRY_COMPARE(cardOf(codeOf(rows - 1))->y(), qreal((rows - 1) * cardHeight));
    QCOMPARE(recorder->calls.size(), 1);
    // Filling the first page makes exactly one report, and its last value is the capacity of the
    // board, such as 8 * 7 = 56, not the number of students.
    QCOMPARE(recorder->calls.last(), (QList<int>{0, students, students, columns * rows}));
}

// 150 students on pages of 56 give 56, 56 and 38 cards. The short third page is not topped up with
// students from the start; they come back on the fourth page, and the reported start returns to 0.
void TestRollCallScene::pagesCycleThroughClass()
{
    const int perPage = 8 * 7;
    const int students = 150;
    loadClass(students, 120);
    auto range = [](int from, int to) {
        QStringList names;
        for (int i = from; i < to; ++i)
            names << surnameOf(i);
        return names;
    };
    QCOMPARE(shownSurnames(), range(0, perPage));
    call("changePage");
    QCOMPARE(shownSurnames(), range(perPage, 2 * perPage));
    QCOMPARE(recorder->calls.last(), (QList<int>{perPage, students, students, perPage}));
    call("changePage");
    QCOMPARE(shownSurnames(), range(2 * perPage, students));
    QCOMPARE(recorder->calls.last().first(), 2 * perPage);
    // Everyone has been shown once: the class starts over.
    call("changePage");
    QCOMPARE(shownSurnames(), range(0, perPage));
    QCOMPARE(recorder->calls.last().first(), 0);
    QCOMPARE(recorder->calls.size(), 4);
}

void TestRollCallScene::registeredCards_data()
{
    QTest::addColumn<bool>("displayAll");
    QTest::newRow("hold") << true;
    QTest::newRow("drop") << false;
}

// 60 students fill one page of 56 and leave 4 for the second. C0 registers while its card is
// visible, and the third page shows the difference between the modes: "hold" brings the card back
// as registered, "drop" leaves it out.
void TestRollCallScene::registeredCards()
{
    QFETCH(bool, displayAll);
    const int perPage = 8 * 7;
    const int students = 60;
    loadClass(students, 120, displayAll);
    call("registerRemote", codeOf(0), QStringLiteral("1234ABCD"), 2);
    QQuickItem *card = cardOf(codeOf(0));
    QCOMPARE(codeText(card), QStringLiteral("ID:1234ABCD"));
    QCOMPARE(card->property("clickerIDLabel").toString(), QStringLiteral("1234ABCD"));
    QCOMPARE(card->property("state").toString(), QStringLiteral("registered"));
    QCOMPARE(card->property("cardColor").value<QColor>(), QColor("lightgreen"));
    // The colour passes from light green to light grey over time, so the end colour is polled. The
    // light green above can be compared directly because the event loop has not run since the
    // registration.
    QTRY_COMPARE(card->property("cardColor").value<QColor>(), QColor("lightgrey"));
    QTRY_COMPARE(card->property("textColor").value<QColor>(), QColor("dimgrey"));
    QCOMPARE(codeText(cardOf(codeOf(1))), codeOf(1));

    call("changePage");
    QCOMPARE(cards().size(), students - perPage);
    // In both modes the registered student no longer counts among those still to be shown, so 59
    // of 60 are reported.
    QCOMPARE(recorder->calls.last().at(1), students - 1);
    call("changePage");
    QCOMPARE(cards().size(), perPage);
    QQuickItem *again = cardOf(codeOf(0));
    // With "hold" the third page is C0 to C55, which leaves no room for C56. With "drop" C0 is
    // skipped, so the 56 places go to C1 to C56.
    if (displayAll) {
        QVERIFY(again);
        QCOMPARE(again->property("state").toString(), QStringLiteral("registered"));
        QCOMPARE(codeText(again), QStringLiteral("ID:1234ABCD"));
        QVERIFY(!cardOf(codeOf(perPage)));
    } else {
        QVERIFY(!again);
        QVERIFY(cardOf(codeOf(perPage)));
    }
}

// The first half follows a visible card back to its unregistered look. The second half checks the
// order in which a student is shown who was registered before the first page and released after
// it.
void TestRollCallScene::unregisteredCardTurnsRedAndWaits()
{
    const int perPage = 8 * 7;
    const int students = 60;
    loadClass(students, 120);
    call("registerRemote", codeOf(3), QStringLiteral("AAAA0003"), 2);
    call("unRegisterRemote", QStringLiteral("AAAA0003"), QVariant(), 1);
    QQuickItem *card = cardOf(codeOf(3));
    // Red is the immediate sign of the change and then fades to white, which is why the first
    // colours are compared at once and the final ones are polled.
    QCOMPARE(card->property("cardColor").value<QColor>(), QColor("red"));
    QCOMPARE(card->property("textColor").value<QColor>(), QColor("white"));
    QCOMPARE(card->property("state").toString(), QString());
    QCOMPARE(codeText(card), codeOf(3));
    QCOMPARE(card->property("clickerIDLabel").toString(), QString());
    QTRY_COMPARE(card->property("cardColor").value<QColor>(), QColor("white"));
    QTRY_COMPARE(card->property("textColor").value<QColor>(), QColor("black"));
    call("clearData");

    // Registered before the first page with "drop": never shown. Once
    // unregistered it waits for the students not shown yet.
    loadClass(students, 120, false, false);
    call("registerRemote", codeOf(3), QStringLiteral("AAAA0003"), 2);
    call("showData");
    QVERIFY(!cardOf(codeOf(3)));
    // The page is still full: C3 is passed over and C56 takes the free place, so the cards are C0
    // to C2 and C4 to C56.
    QCOMPARE(cards().size(), perPage);
    call("unRegisterRemote", QStringLiteral("AAAA0003"), QVariant(), 1);
    call("changePage");
    // Only three cards, although C3 is free again. The page continues after C56 and does not go
    // back to lower indexes, while the reported total already includes C3 and is 60 once more.
    QCOMPARE(shownSurnames(), (QStringList{surnameOf(57), surnameOf(58), surnameOf(59)}));
    QCOMPARE(recorder->calls.last().at(1), students);
    call("changePage");
    QVERIFY(cardOf(codeOf(3)));
}

// A remote belongs to at most one code. Registering it for C5 has to release C4 first, otherwise
// two students would be shown with the same remote. Both cards are on the same page, as 20
// students fit on a board of 8 * 9 = 72.
void TestRollCallScene::remoteMovesToAnotherCode()
{
    loadClass(20, 90);
    call("registerRemote", codeOf(4), QStringLiteral("0000BEEF"), 2);
    call("registerRemote", codeOf(5), QStringLiteral("0000BEEF"), 2);
    QCOMPARE(cardOf(codeOf(4))->property("state").toString(), QString());
    QCOMPARE(codeText(cardOf(codeOf(4))), codeOf(4));
    QCOMPARE(cardOf(codeOf(5))->property("state").toString(), QStringLiteral("registered"));
    QCOMPARE(codeText(cardOf(codeOf(5))), QStringLiteral("ID:0000BEEF"));
    // A remote nobody holds changes nothing.
    call("unRegisterRemote", QStringLiteral("FFFFFFFF"), QVariant(), 1);
    QCOMPARE(cardOf(codeOf(5))->property("state").toString(), QStringLiteral("registered"));
}

// Names come from a roster and may contain characters that look like markup. In a text item that
// detects rich text, the img tag could even load a file, so the format has to be plain text and
// the string has to arrive unchanged.
void TestRollCallScene::markupShownAsText()
{
    call("setCardDimension", 120, QVariant(), 1);
    const QString surname = QStringLiteral("<b>O'Neil</b> &amp; <img src=\"x.png\">");
    QVariantMap student{{QStringLiteral("name"), QStringLiteral("<i>Ann</i>")},
                        {QStringLiteral("surname"), surname},
                        {QStringLiteral("id"), QStringLiteral("<u>s1</u>")},
                        {QStringLiteral("code"), QStringLiteral("AB")}};
    call("loadData", student, QVariant(), 1);
    call("prepareGrid", kGridWidth, kGridHeight, 2);
    call("showData");
    QQuickItem *card = cardOf(QStringLiteral("AB"));
    QVERIFY(card);
    const QStringList labels = {QStringLiteral("surname"), QStringLiteral("name"), QStringLiteral("id"),
                                QStringLiteral("code")};
    for (const QString &label : labels) {
        QQuickItem *text = card->findChild<QQuickItem *>(label);
        QVERIFY2(text, qPrintable(label));
        QCOMPARE(text->property("textFormat").toInt(), 0); // Text.PlainText
    }
    QCOMPARE(card->findChild<QQuickItem *>(QStringLiteral("surname"))->property("text").toString(), surname);
    QCOMPARE(card->findChild<QQuickItem *>(QStringLiteral("name"))->property("text").toString(),
             QStringLiteral("<i>Ann</i>"));
}

// clearData has to forget the students, not just remove the cards. If the first 30 were kept, the
// second load would show 35. The last report also proves that the new card height is used: 8 * 9 =
// 72 places instead of 8 * 12 = 96.
void TestRollCallScene::clearThenNewRollCall()
{
    loadClass(30, 70);
    QCOMPARE(cards().size(), 30);
    call("clearData");
    QCOMPARE(cards().size(), 0);
    loadClass(5, 90);
    QCOMPARE(cards().size(), 5);
    QCOMPARE(recorder->calls.last(), (QList<int>{0, 5, 5, 8 * 9}));
}

// An area of 100 by 50 is smaller than one card, so the capacity is 0 while the class still has
// one student. Showing and changing the page must both end normally and still report, instead of
// looping for a free place or dividing by zero.
void TestRollCallScene::noCardFits()
{
    call("setCardDimension", 120, QVariant(), 1);
    call("loadData", QVariantMap{{QStringLiteral("code"), QStringLiteral("AB")}}, QVariant(), 1);
    call("prepareGrid", 100, 50, 2);
    call("showData");
    QCOMPARE(cards().size(), 0);
    QCOMPARE(recorder->calls.last(), (QList<int>{0, 1, 1, 0}));
    call("changePage");
    QCOMPARE(recorder->calls.size(), 2);
}

// ---- the scene's script on its own ----

namespace {
// Evaluates the script in the caller's engine, so its functions and variables become properties of
// that engine's global object. Each test uses a new engine and therefore starts without students.
// The file name is passed along so that script errors can tell where they come from.
QJSValue loadLogic(QJSEngine &engine)
{
    QFile file(QStringLiteral(":/rollcall/rollcallLogic.js"));
    if (!file.open(QIODevice::ReadOnly))
        return QJSValue();
    return engine.evaluate(QString::fromUtf8(file.readAll()), file.fileName());
}
} // namespace

void TestRollCallScene::logicBoardDimensions_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("cardHeight");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::newRow("120 high") << kGridWidth << kGridHeight << 120 << 8 << 7;
    QTest::newRow("90 high") << kGridWidth << kGridHeight << 90 << 8 << 9;
    QTest::newRow("70 high") << kGridWidth << kGridHeight << 70 << 8 << 12;
    // 420 is exactly 2 * 210 and 240 exactly 3 * 80, so a comparison that demands spare room would
    // lose a column or a row here.
    QTest::newRow("exact fit") << 420 << 240 << 80 << 2 << 3;
    QTest::newRow("smaller than a card") << 100 << 50 << 80 << 0 << 0;
    // Division by zero gives Infinity in JavaScript, so a height of 0 needs its own result: 0
    // rows, while the columns are still computed from the width.
    QTest::newRow("card of height 0") << 420 << 240 << 0 << 2 << 0;
}

void TestRollCallScene::logicBoardDimensions()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, cardHeight);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QJSEngine engine;
    QVERIFY(!loadLogic(engine).isError());
    const QJSValue size =
        engine.globalObject().property(QStringLiteral("boardDimensions")).call({width, height, kCardWidth, cardHeight});
    QVERIFY2(!size.isError(), qPrintable(size.toString()));
    QCOMPARE(size.property(QStringLiteral("columns")).toInt(), columns);
    QCOMPARE(size.property(QStringLiteral("rows")).toInt(), rows);
}

// Sets the script's variables directly to reach a mixed state, then lists what
// getCurrentStudentIndex yields until it returns a negative number. order resets currentIndex
// first, because the function continues from there. Picking does not change the visual counts, as
// student 2 is picked again in the later runs.
void TestRollCallScene::logicPicksLeastShown()
{
    QJSEngine engine;
    QVERIFY(!loadLogic(engine).isError());
    // Five students: 0 and 3 shown once, 1 registered, 4 registered and shown.
    const QJSValue result = engine.evaluate(QStringLiteral(R"(
        for (var i = 0; i < 5; ++i)
            addStudent({ "name": "n" + i, "surname": "s" + i, "id": "i" + i, "code": "C" + i });
        students[0].visual = 1; students[3].visual = 1; students[4].visual = 1;
        students[1].registered = true; students[4].registered = true;
        var out = [findMinVisual(), findTotalStudentsToVisualize()];
        minVisual = out[0];
        var order = function() {
            currentIndex = 0;
            var picked = [];
            for (var i = getCurrentStudentIndex(); i >= 0; i = getCurrentStudentIndex())
                picked.push(i);
            return picked.join(",");
        };
        setDisplayAllCards(true);
        out.push(order());
        setDisplayAllCards(false);
        out.push(order());
        minVisual = 1;
        out.push(order());
        for (var j = 0; j < 5; ++j) students[j].registered = true;
        out.push(findMinVisual());
        out.join(";");
    )"));
    QVERIFY2(!result.isError(), qPrintable(result.toString()));
    // The least shown count is 0, and students 0, 2 and 3 are unregistered, which makes 3. At
    // minimum 0, students 1 and 2 qualify, and without registered cards just 2. At minimum 1 the
    // picks are 0, 2 and 3, so a lower count qualifies too. With everyone registered the minimum
    // keeps its start value of 100.
    QCOMPARE(result.toString(), QStringLiteral("0;3;1,2;2;0,2,3;100"));
}

// The slots are private and are called through the meta object, so the moc code included below is
// needed for the tests to be found and linked. It also covers the recorder class, which is
// declared in this .cpp as well.
QTEST_MAIN(TestRollCallScene)
#include "tst_rollcallscene.moc"
