#pragma once

#include "control/iactionlist.h"
#include "model/demographicsquestion.h"

#include <QKeySequence>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QToolBar>

class MenuNoFocus;
class QAction;
class QActionGroup;
class TallomirVariables;

// The one owner of every command action: polling toolbar, main window and
// gradebook commands, the toolbar menu with its demographics submenu, and the
// two gradebook tool bars. GUI thread only.
class ActionList : public QObject, public IActionList
{
    Q_OBJECT
public:
    ActionList(TallomirVariables *variables, QObject *parent = nullptr);
    ~ActionList() override;
    ActionList(const ActionList &) = delete;
    ActionList &operator=(const ActionList &) = delete;

    QAction *action(int key) const override { return actions.value(key); }

    // Rebuilds the demographics submenu: one entry per question, by position.
    void setDemographicsQuestions(QList<DemographicsQuestion> &questions);
    // Sets the actions' texts and tool tips in the language in effect; runs on
    // every language change of the application. The gradebook tool-bar actions
    // are left to the gradebook window.
    void retranslate();

    QMap<int, QAction *> actions;
    QActionGroup *demographicsGroup = nullptr;
    QList<int> toolbarMenuKeys;
    QMap<int, QActionGroup *> actionGroups;
    MenuNoFocus *toolbarMenu = nullptr;
    MenuNoFocus *demographicsMenu = nullptr;
    // Deleted here unless the window that showed a tool bar took it along.
    QPointer<QToolBar> gradebookToolBar;
    QList<int> gradebookToolBarKeys;
    QPointer<QToolBar> sessionViewToolBar;
    QList<int> sessionViewToolBarKeys;

    QObject *actionParent = nullptr;
    TallomirVariables *variables = nullptr;
    QMap<int, QKeySequence> savedShortcuts;

public slots:
    void hideToolbarMenuShortcuts();
    void showToolbarMenuShortcuts();
    void triggerSettingsAction();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createActions();
    void createMenus();
    void createGradebookToolBar();
    void createSessionViewToolBar();
    QToolBar *createToolBar(const QList<int> &keys);
};
