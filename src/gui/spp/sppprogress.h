#pragma once

#include "control/states/statepeers.h"
#include "model/isppprogress.h"
#include "sessionfiles/dbconnection.h"

#include <QDialog>
#include <QMap>
#include <QMessageBox>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QString>

class ActionList;
class Controller;
class IVoteEvents;
class IVoteSession;
class IVoteSessionStack;
class QCheckBox;
class QStandardItemModel;
class QTimer;
class RemoteIDFileHandler;
class TallomirSettings;
namespace Ui {
class SppProgress;
}

// "Self-Paced Polling Results": one row per student who has answered, with
// score and completion, and the class averages. Holds the running session's
// answer key, which the tally reads on vote-source threads: key and summary
// text are kept under a mutex and handed out as copies. One instance for the
// program run; GUI thread otherwise.
class SppProgress : public QDialog, public ISppProgress, public ISppProgressView
{
    Q_OBJECT
public:
    SppProgress(QWidget *toolbar, Controller *controller, IVoteSessionStack *stack, IVoteEvents *voteEvents,
                ActionList *actions, TallomirSettings *settings, QWidget *parent = nullptr);
    ~SppProgress() override;

    // ISppProgress
    AnswerKey getAnswerKey() const override;
    QString getSummaryText() const override;

    // ISppProgressView
    SppProgressEvents *events() override { return progressEvents; }
    ISppProgress *progress() override { return this; }
    bool isWindowVisible() const override { return isVisible(); }
    void displayProgressWindow() override;
    void hideWindow() override;
    void closeWindow() override;
    void startSession() override;
    bool isProgressAlertShown() const override;
    void setEndConfirmationOpen(bool open) override { stopPromptOpen = open; }

    void loadRosterAndRegistration();
    bool hasAnswerKey() const { return answerKeyFlag; }
    QMessageBox *warningBox() const { return warning.data(); }
    QCheckBox *warningCheckBox() const { return warningCheck; }
    Ui::SppProgress *form() const { return ui; }
    QStandardItemModel *resultModel() const { return model; }

signals:
    void on_closePriorToOpeningSppProgressWarning();
    void windowClosed();

public slots:
    void closeButtonClicked();
    void updateGUI(QString clickerID, bool isSppPolling, int qIndex);
    void msgBoxResponded();

protected:
    void changeEvent(QEvent *event) override;

private:
    void resetResultTable();
    // Votes wait here and are shown together: a remote that voted several
    // times since the last refresh is looked up once.
    void voteReceived(const QString &clickerID);
    void showWaitingVotes();
    // The student's row; false when the remote has nothing to show yet.
    bool updateRow(const QString &clickerID);
    void updateAverages();

    SppProgressEvents *progressEvents;
    static QString percent(double value);

    Ui::SppProgress *ui;
    QWidget *toolbar;
    Controller *controller;
    IVoteSessionStack *stack;
    IVoteEvents *voteEvents;
    ActionList *actions;
    TallomirSettings *settings;
    IVoteSession *currentPoll = nullptr;
    QStandardItemModel *model;
    QMap<QString, int> rowOf;
    QMap<int, double> scores;
    QMap<int, double> completions;
    double scoreSum = 0;
    double completeSum = 0;
    QStringList waitingVotes;
    QSet<QString> waitingRemotes;
    QPointer<QMessageBox> warning; // the toolbar's child
    QCheckBox *warningCheck;
    bool stopPromptOpen = false;
    RemoteIDFileHandler *registrations;
    QTimer *refresh;
    QMap<QString, QString> studentOfRemote;
    QMap<QString, QString> nameOfStudent;
    bool answerKeyFlag = false;
    QList<QStringList> answerKeyRows;
    dbConnection::AnswerMap answerKeyMap;

    mutable QMutex shared;
    AnswerKey sharedKey;
    QString summaryText;
};
