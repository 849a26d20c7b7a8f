#pragma once

#include "control/states/statepeers.h"
#include "sessionfiles/multipleclickerscheck.h"

#include <QDialog>
#include <QString>

class ActionList;
class Controller;
class CourseModel;
class IDesignStyle;
class IWebVotingManager;
class LoanClicker;
class QAbstractButton;
class QCloseEvent;
class QEvent;
class QEventLoop;
class QSettings;
class QSplashScreen;
class ResumeSessionParser;
class SettingsWidget;
class TallomirSettings;
class TallomirVariables;
class Ui_MultipleClickersWarning;

// The "Duplicate Clicker Warning" window: lists the students who answered
// with two or more of their registered remotes in one stored session. It only
// informs; whoever asked goes on once it is closed, or at once when nothing
// was found. The instance without a parent window belongs to the state
// machine and gives the signal of its initiator; the instance inside the
// gradebook window is waited on by the export, report and upload dialogs.
// GUI thread only.
class MultipleClickersWarning : public QDialog, public IMultipleClickersWarningView
{
    Q_OBJECT
    Q_PROPERTY(bool displayWin READ isDisplayWin WRITE setDisplayWin)
    // 0 polling toolbar, 1 main window, 2 gradebook window, 3 export, 4 report, 5 LMS upload.
    Q_PROPERTY(unsigned int showInitiator READ getShowInitiator WRITE setShowInitiator)
    // A poll was started since the toolbar was last shown.
    Q_PROPERTY(bool startPolling READ isStartPolling WRITE setStartPolling)

public:
    // Of the objects passed in only the course settings and the identity
    // (for the support address) are used; none is owned.
    MultipleClickersWarning(CourseModel *courseModel, Controller *controller, IWebVotingManager *goManager,
                            TallomirSettings *settings, class LoanClicker *loanClicker, SettingsWidget *settingsWidget,
                            QSettings *appSettings, ResumeSessionParser *resumeSessionParser, ActionList *actionList,
                            IDesignStyle *designStyle, TallomirVariables *variables, QSplashScreen *splash,
                            QWidget *parent = nullptr);
    ~MultipleClickersWarning() override;

    bool isDisplayWin() const { return displayWin; }
    // True starts the check and returns; once it ends, the window shows the
    // rows or, with nothing found, stays hidden and gives the initiator's
    // signal (at once when no session file needs reading). False drops a
    // check still running and hides the window.
    void setDisplayWin(bool display) override;
    void dropCheck() override;
    unsigned int getShowInitiator() const;
    void setShowInitiator(unsigned int initiator) override;
    bool isStartPolling() const;
    void setStartPolling(bool started) override;
    // The initiator's signals, as the state machine takes them.
    MultipleClickersWarningEvents *warningEvents() override { return initiatorEvents; }

    // Runs the duplicate-remote check under the wait cursor; true when rows
    // were found. The windows stay live while the session files are read.
    bool isMultipleClickersInSession();
    // Shows the rows of the last check in the table.
    bool populateTable();
    // Releases the rows, the sessions and the registrations of the last check.
    bool clearData();
    // Runs a local event loop until the window is closed; returns at once
    // (with -1) when the window is hidden, has no parent window (nothing would
    // end the wait) or is already waited on.
    int waitUntilClosed();

    // The customer-support page the link opens.
    QString supportPageAddress() const;

signals:
    void on_mainWinShown();
    void on_openGradebook();
    void on_closeGradebook();

public slots:
    void setVisible(bool visible) override;
    void supportTallomirHyperlinkClicked(const QString &link);
    void closeButtonClicked();
    // Escape closes the window as the title bar's button does.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void setUpTable();
    void releaseTableRows();
    void checkFinished(bool found);
    void showOrGoOn(bool found);
    void endWait();
    void giveInitiatorSignal();

    Ui_MultipleClickersWarning *ui = nullptr;
    MultipleClickersWarningEvents *initiatorEvents;
    TallomirVariables *variables;
    MultipleClickersCheck *check = nullptr;
    QEventLoop *waitLoop = nullptr; // set while waitUntilClosed runs
    bool displayWin = false;
    bool waitCursorSet = false; // while a check started by setDisplayWin runs
};
