#pragma once

#include "control/states/statepeers.h"

#include <QDialog>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <functional>

class Controller;
class QQuickItem;
class QQuickWidget;
class RollCallModel;
class TallomirSettings;
class Ui_RollCallGUI;
class VoteEventsQt;

// The roll-call window: every roster student as a card with the code to key,
// shown page by page on a timer, with the count of registered students. The
// roll-call state loads, shows, finishes and hides it. GUI thread only;
// registration reports from the vote thread arrive queued.
class RollCallGUI : public QDialog, public IRollCallView
{
    Q_OBJECT
public:
    // The rectangle of the whole desktop (all screens).
    using DesktopGeometry = std::function<QRect()>;

    // None of the pointers is owned; parent is the polling toolbar.
    RollCallGUI(TallomirSettings *settings, Controller *controller, RollCallModel *model, VoteEventsQt *voteEvents,
                QWidget *parent = nullptr);
    ~RollCallGUI() override;

    // Tests replace the desktop; an empty function restores the real one.
    void setDesktopGeometry(DesktopGeometry geometry);

    bool loadData() override;
    void showWindow() override;
    void finishRollCall() override;
    void acceptWindow() override;

    // The scene reports each page it has filled.
    Q_INVOKABLE void getPageInfo(int lastStudentIndex, int totalToVisualizeStudents, int totalStudents,
                                 int tableLength);

public slots:
    void closeClicked() override;
    void registerClickerCodeSlot(const QString &code, const QString &clickerID);
    void unRegisterClickerSlot(const QString &clickerID);
    void timetick();
    void addTime();
    void subtractTime();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void showInfo();
    void callScene(const char *function, const QVariant &a = QVariant(), const QVariant &b = QVariant(),
                   int arguments = 0);
    void showRegistered();
    void showSecondsLeft();

    Ui_RollCallGUI *form;
    TallomirSettings *settings;
    Controller *controller;
    RollCallModel *model;
    VoteEventsQt *voteEvents;
    QQuickWidget *view;
    QTimer pageTimer;
    DesktopGeometry desktopGeometry;
    int secondsPerPage = 0;
    int secondsLeft = 0;
    bool closing = false;
    int cardCount = 0;
    int registeredCount = 0;
    // The code length of the loaded roster; 0 before the first load.
    int codeLength = 0;
    QString pageText = QStringLiteral("0/0");
};
