/*
 * Declares a window that fills the two frequency letters into a text template and can run a
 * countdown. The close button, the window's own close request and the end of the countdown all
 * just stop the timer and emit messageReceived(); the window stays visible until a receiver calls
 * hideWindow().
 */
#pragma once

#include <QChar>
#include <QString>
#include <QWidget>

namespace Ui {
class FreqAlertMessage;
}
class QTimer;
class TallomirSettings;

// The "Base Frequency" window: shows the base's two-letter frequency code
// before a poll, optionally closing itself after a countdown. Shown, hidden
// and listened to by the application states.
class FreqAlertMessage : public QWidget
{
    Q_OBJECT
public:
    FreqAlertMessage(TallomirSettings *settings, QWidget *parent);
    ~FreqAlertMessage() override;

    // Zero hides the countdown and stops the timer. With 5, four ticks show 4 down to 1 and the
    // fifth emits messageReceived().
    void startAutoCloseCountdown(int seconds);
    bool isWarnAgainOnNext() const { return warnAgainOnNext; }
    void clearWarnAgainOnNext();

    // Tests shorten the countdown step (milliseconds; 1000 normally).
    void setTickInterval(int ms) { tickMs = ms; }
    unsigned int keptMode() const { return mode; }
    QString countdownText() const;
    bool isCountdownShown() const;
    bool isCountdownRunning() const;
    QString mainTextHtml() const;

signals:
    void messageReceived();

public slots:
    void showWindow();
    void hideWindow();
    // Set by showWindow() and kept through hideWindow(), until it is cleared explicitly.
    bool getShownBeforeTakingScreenshot() const { return shownBeforeScreenshot; }
    void clearShownBeforeTakingScreenshot() { shownBeforeScreenshot = false; }
    void resetShowOnNext();
    void closeClicked();
    void checkedNext(bool check);
    void cb();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void takeTextTemplate();
    void showSecondsLeft();
    void updateFrequencyText();
    void fitMainText();
    void fitWindow();
    void centerOnScreen();
    void readLetters(QChar &first, QChar &second) const;

    Ui::FreqAlertMessage *ui = nullptr;
    TallomirSettings *settings;
    unsigned int mode = 0;
    QChar firstLetter;
    QChar secondLetter;
    int countdownLength = 0;
    int countedSeconds = 0;
    bool warnAgainOnNext = false;
    bool shownBeforeScreenshot = false;
    // Keeps its %1, %2 and %3 marks; each update fills a copy, so changed letters can be put in
    // again.
    QString textTemplate;
    QTimer *timer = nullptr;
    bool nativeStyleApplied = false;
    // Read when a countdown starts; a running one keeps its step.
    int tickMs = 1000;
};
