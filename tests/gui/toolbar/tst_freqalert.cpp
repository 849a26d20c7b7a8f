// The frequency alert: code letters, countdown, close paths.
#include "core/tallomirvariables.h"
#include "gui/toolbar/freqalertmessage.h"
#include "settings/tallomirsettings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QtTest>

// Each test builds its own alert on the settings made by init(), and moves the countdown either by
// calling cb() by hand or with a tick of a few milliseconds.
class TestFreqAlert : public QObject
{
    Q_OBJECT
    std::unique_ptr<TallomirVariables> variables;
    std::unique_ptr<TallomirSettings> settings;

private slots:
    void init();
    void lettersAndSizesInTheText();
    void lettersRefreshedOnEveryShow();
    void countdown_data();
    void countdown();
    void timerEndsTheCountdownOnce();
    void noCountdownForModeZero();
    void closeStopsTheCountdown();
    void closeRequestKeepsTheWindow();
    void warnAgainFollowsTheBox();
    void destructionIsSilent();
    void showMarksScreenshotFlag();
    void settingsUpdateKeepsMode();
};

// Qt Test calls this before each test function and each data row, so a change of letters or mode
// in one test can't reach the next.
void TestFreqAlert::init()
{
    QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=false"));
    variables = std::make_unique<TallomirVariables>(nullptr);
    settings = std::make_unique<TallomirSettings>(variables.get());
    // The first letter is lower case on purpose: the alert's text is expected to show "BD", so the
    // case must be raised on the way.
    QVERIFY(settings->setFrequencies(QChar('b'), QChar('D')));
    settings->setFreqAlert(3);
}

void TestFreqAlert::lettersAndSizesInTheText()
{
    FreqAlertMessage alert(settings.get(), nullptr);
    QCOMPARE(alert.windowTitle(), QStringLiteral("Base Frequency"));
    QVERIFY(alert.windowFlags() & Qt::WindowCloseButtonHint);
    const QString html = alert.mainTextHtml();
    QVERIFY(html.contains(QStringLiteral(">BD<")));
    QVERIFY(html.contains(QStringLiteral(">B<")));
    QVERIFY(html.contains(QStringLiteral(">D.<")));
    // A leftover "%1" would mean that a letter was not filled into the text.
    QVERIFY(!html.contains(QStringLiteral("%1")));
    QVERIFY(html.contains(QStringLiteral("font-size:48pt")));
    QVERIFY(html.contains(QStringLiteral("font-size:11pt")));
    QVERIFY(!html.contains(QStringLiteral("font-size:72pt")));
    QVERIFY(!html.contains(QStringLiteral("font-size:14pt")));
}

// The letters change between two shows of the same alert, so text built once in the constructor
// would still say "BD" here.
void TestFreqAlert::lettersRefreshedOnEveryShow()
{
    FreqAlertMessage alert(settings.get(), nullptr);
    alert.showWindow();
    alert.hideWindow();
    QVERIFY(settings->setFrequencies(QChar('C'), QChar('A')));
    alert.showWindow();
    QVERIFY(alert.mainTextHtml().contains(QStringLiteral(">CA<")));
    alert.hideWindow();
}

void TestFreqAlert::countdown_data()
{
    QTest::addColumn<int>("seconds");
    // The row names are labels only: the seconds go straight to the alert, while the mode in the
    // settings stays 3.
    QTest::newRow("mode 1") << 30;
    QTest::newRow("mode 2") << 15;
    QTest::newRow("mode 3") << 5;
}

// Starting shows the full number, and each tick takes one off. With 5 seconds, four ticks lead
// from 5 to 1 without a signal, and the fifth sends messageReceived.
void TestFreqAlert::countdown()
{
    QFETCH(int, seconds);
    FreqAlertMessage alert(settings.get(), nullptr);
    // One minute is far longer than the test runs, so no real tick mixes with the calls of cb().
    alert.setTickInterval(60000); // the ticks are made by hand
    QSignalSpy done(&alert, &FreqAlertMessage::messageReceived);
    alert.startAutoCloseCountdown(seconds);
    QVERIFY(alert.isCountdownShown());
    QVERIFY(alert.isCountdownRunning());
    QStringList shown{alert.countdownText()};
    for (int tick = 1; tick < seconds; ++tick) {
        alert.cb();
        shown << alert.countdownText();
    }
    QCOMPARE(done.count(), 0);
    alert.cb();
    QStringList expected;
    for (int n = seconds; n >= 1; --n)
        expected << QStringLiteral("Auto-closes in %1.").arg(n);
    QCOMPARE(shown, expected);
    QCOMPARE(done.count(), 1);
    QVERIFY(!alert.isCountdownRunning());
    // The ending tick leaves the text alone, so "0" is never shown.
    QCOMPARE(alert.countdownText(), QStringLiteral("Auto-closes in 1."));
}

void TestFreqAlert::timerEndsTheCountdownOnce()
{
    FreqAlertMessage alert(settings.get(), nullptr);
    // Five ticks of 2 ms end the countdown after about 10 ms; the later wait of 30 ms leaves room
    // for some 15 more.
    alert.setTickInterval(2);
    QSignalSpy done(&alert, &FreqAlertMessage::messageReceived);
    alert.startAutoCloseCountdown(5);
    QTRY_COMPARE(done.count(), 1);
    QVERIFY(!alert.isCountdownRunning());
    // Bounded: checks that no second end comes after many tick intervals.
    QTest::qWait(30);
    QCOMPARE(done.count(), 1);
}

void TestFreqAlert::noCountdownForModeZero()
{
    FreqAlertMessage alert(settings.get(), nullptr);
    alert.setTickInterval(1);
    QSignalSpy done(&alert, &FreqAlertMessage::messageReceived);
    // Zero seconds means no countdown at all, not one that ends at once: the alert stays up until
    // it is hidden.
    alert.startAutoCloseCountdown(0);
    alert.showWindow();
    QVERIFY(!alert.isCountdownShown());
    QVERIFY(!alert.isCountdownRunning());
    // Bounded: checks that no tick ends the alert of mode zero.
    QTest::qWait(20);
    QCOMPARE(done.count(), 0);
    QVERIFY(alert.isVisible());
    alert.hideWindow();
}

// The countdown would need 5 ticks of 5 ms, about 25 ms, so a wait of 60 ms would catch a second
// signal if closing left the timer running.
void TestFreqAlert::closeStopsTheCountdown()
{
    FreqAlertMessage alert(settings.get(), nullptr);
    alert.setTickInterval(5);
    QSignalSpy done(&alert, &FreqAlertMessage::messageReceived);
    alert.startAutoCloseCountdown(5);
    alert.closeClicked();
    QCOMPARE(done.count(), 1);
    QVERIFY(!alert.isCountdownRunning());
    // Bounded: checks that the stopped countdown sends no second end.
    QTest::qWait(60);
    QCOMPARE(done.count(), 1);
}

void TestFreqAlert::closeRequestKeepsTheWindow()
{
    FreqAlertMessage alert(settings.get(), nullptr);
    QSignalSpy done(&alert, &FreqAlertMessage::messageReceived);
    alert.startAutoCloseCountdown(30);
    alert.showWindow();
    // QWidget::close() returns false when the close event is ignored. The request still sends
    // messageReceived and stops the countdown, but hiding the window is left to hideWindow().
    QVERIFY(!alert.close());
    QVERIFY(alert.isVisible());
    QCOMPARE(done.count(), 1);
    QVERIFY(!alert.isCountdownRunning());
    alert.hideWindow();
    QVERIFY(!alert.isVisible());
}

void TestFreqAlert::warnAgainFollowsTheBox()
{
    FreqAlertMessage alert(settings.get(), nullptr);
    QVERIFY(!alert.isWarnAgainOnNext());
    QCheckBox *box = alert.findChild<QCheckBox *>("nextQ");
    box->setChecked(true);
    QVERIFY(alert.isWarnAgainOnNext());
    // Clearing must also untick the box, or the user would see a choice that no longer holds.
    alert.clearWarnAgainOnNext();
    QVERIFY(!alert.isWarnAgainOnNext());
    QVERIFY(!box->isChecked());
}

void TestFreqAlert::destructionIsSilent()
{
    auto alert = std::make_unique<FreqAlertMessage>(settings.get(), nullptr);
    // The countdown is still running when the alert is destroyed, which must not count as an end
    // of the message.
    alert->startAutoCloseCountdown(5);
    int received = 0;
    connect(alert.get(), &FreqAlertMessage::messageReceived, this, [&received] { ++received; });
    alert.reset();
    QCOMPARE(received, 0);
}

void TestFreqAlert::showMarksScreenshotFlag()
{
    FreqAlertMessage alert(settings.get(), nullptr);
    QVERIFY(!alert.getShownBeforeTakingScreenshot());
    alert.showWindow();
    QVERIFY(alert.getShownBeforeTakingScreenshot());
    // Showing sets the flag and it stays set until it is cleared explicitly.
    alert.clearShownBeforeTakingScreenshot();
    QVERIFY(!alert.getShownBeforeTakingScreenshot());
    alert.hideWindow();
}

void TestFreqAlert::settingsUpdateKeepsMode()
{
    FreqAlertMessage alert(settings.get(), nullptr);
    QCOMPARE(alert.keptMode(), 3u);
    settings->setFreqAlert(1);
    // Emitted by hand to make the alert read the settings again; the mode kept from construction
    // was 3.
    emit settings->settingsUpdatedSignal(false, true);
    QCOMPARE(alert.keptMode(), 1u);
}

QTEST_MAIN(TestFreqAlert)
#include "tst_freqalert.moc"
