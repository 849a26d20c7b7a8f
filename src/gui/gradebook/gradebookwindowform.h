/*
 * Creates the menus, actions, empty central layout and status bar of a main window in one call to
 * setupUi, which ends by setting the texts and connecting slots by object name. Until that call
 * the member pointers are null. Each object gets a parent that leads up to the window, so Qt
 * deletes them with it and this class frees nothing. retranslateUi changes texts, title and
 * shortcuts only, so it can run again after a language change, but not before setupUi.
 */
#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWidget>

// Form of the gradebook window: the frame only (menus, empty central layout,
// status bar); the window adds its grid, tool bar and status label.
class Ui_GradebookWindow
{
public:
    // Borrowed pointers: the window owns the objects, so they must not be used after it is gone.
    QAction *actionOpen_Gradebook = nullptr;
    QAction *actionDelete_Course = nullptr;
    QAction *actionStart_New_Session = nullptr;
    QAction *actionResume_Session = nullptr;
    QAction *actionTallomir_Help = nullptr;
    QAction *actionDownloads = nullptr;
    QAction *actionCheck_for_Updates = nullptr;
    QAction *actionLoan_Clicker = nullptr;
    QWidget *centralwidget = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QMenuBar *menubar = nullptr;
    QMenu *menuFile = nullptr;
    QMenu *menuCourse = nullptr;
    QMenu *menuSession = nullptr;
    QMenu *menuHelp = nullptr;
    QStatusBar *statusbar = nullptr;

    void setupUi(QMainWindow *window)
    {
        // A name the caller already gave the window is kept.
        if (window->objectName().isEmpty())
            window->setObjectName(QStringLiteral("GradebookWindow"));
        window->resize(990, 650);
        // The object name repeats the member's name, because connectSlotsByName matches slots of
        // the form on_name_signal against it. Renaming one means renaming such a slot too, or it
        // silently stops being connected.
        const auto makeAction = [window](const char *name, bool enabled) {
            auto *action = new QAction(window);
            action->setObjectName(QString::fromLatin1(name));
            action->setEnabled(enabled);
            return action;
        };
        // An action made with false can't be triggered, from the menu or by its shortcut, until
        // other code enables it. Only the help and downloads actions work from the start.
        actionOpen_Gradebook = makeAction("actionOpen_Gradebook", false);
        actionDelete_Course = makeAction("actionDelete_Course", false);
        actionStart_New_Session = makeAction("actionStart_New_Session", false);
        actionResume_Session = makeAction("actionResume_Session", false);
        actionTallomir_Help = makeAction("actionTallomir_Help", true);
        actionDownloads = makeAction("actionDownloads", true);
        actionCheck_for_Updates = makeAction("actionCheck_for_Updates", false);
        actionLoan_Clicker = makeAction("actionLoan_Clicker", false);
        centralwidget = new QWidget(window);
        centralwidget->setObjectName(QStringLiteral("centralwidget"));
        // Passing the widget to the constructor installs the layout on it, so widgets added to the
        // layout later become children of centralwidget.
        verticalLayout = new QVBoxLayout(centralwidget);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        window->setCentralWidget(centralwidget);
        menubar = new QMenuBar(window);
        menubar->setObjectName(QStringLiteral("menubar"));
        // Only a starting geometry, as wide as the 990 pixels above; the main window's own layout
        // places the bar once it is set as the menu bar.
        menubar->setGeometry(QRect(0, 0, 990, 21));
        // Menus are children of the menu bar and are deleted with it, while the actions belong to
        // the window and are merely shown in the menus.
        const auto makeMenu = [this](const char *name) {
            auto *menu = new QMenu(menubar);
            menu->setObjectName(QString::fromLatin1(name));
            return menu;
        };
        menuFile = makeMenu("menuFile");
        menuCourse = makeMenu("menuCourse");
        menuSession = makeMenu("menuSession");
        menuHelp = makeMenu("menuHelp");
        window->setMenuBar(menubar);
        statusbar = new QStatusBar(window);
        statusbar->setObjectName(QStringLiteral("statusbar"));
        window->setStatusBar(statusbar);
        // The order of these calls is the order on screen, for the menus in the bar and for the
        // entries in each menu.
        menubar->addAction(menuFile->menuAction());
        menubar->addAction(menuCourse->menuAction());
        menubar->addAction(menuSession->menuAction());
        menubar->addAction(menuHelp->menuAction());
        menuFile->addAction(actionOpen_Gradebook);
        menuCourse->addAction(actionLoan_Clicker);
        menuCourse->addAction(actionDelete_Course);
        menuSession->addAction(actionStart_New_Session);
        menuSession->addAction(actionResume_Session);
        menuHelp->addAction(actionTallomir_Help);
        menuHelp->addSeparator();
        menuHelp->addAction(actionDownloads);
        menuHelp->addAction(actionCheck_for_Updates);
        // Needs all actions and menus to exist, since it uses their pointers without a check.
        retranslateUi(window);
        // Searches the window's children by name, so it has to come after everything above is
        // created and named. Objects added to the window later are not covered and need their own
        // connect.
        QMetaObject::connectSlotsByName(window);
    }

    // Overwrites the window title as well, so a window that shows something else there has to set
    // it again after each call.
    void retranslateUi(QMainWindow *window)
    {
        window->setWindowTitle(QCoreApplication::translate("GradebookWindow", "MainWindow"));
        actionOpen_Gradebook->setText(QCoreApplication::translate("GradebookWindow", "Open Gradebook"));
        actionDelete_Course->setText(QCoreApplication::translate("GradebookWindow", "Delete Course"));
        actionStart_New_Session->setText(QCoreApplication::translate("GradebookWindow", "Start New Session"));
        // The shortcut itself goes through translation, so a language can use another key, but its
        // text must remain one that QKeySequence can parse. The same holds for the two other
        // shortcuts below.
        actionStart_New_Session->setShortcut(QKeySequence(QCoreApplication::translate("GradebookWindow", "Ctrl+S")));
        actionResume_Session->setText(QCoreApplication::translate("GradebookWindow", "Resume Session"));
        actionResume_Session->setShortcut(QKeySequence(QCoreApplication::translate("GradebookWindow", "Ctrl+R")));
        actionTallomir_Help->setText(QCoreApplication::translate("GradebookWindow", "Tallomir Help"));
        actionDownloads->setText(QCoreApplication::translate("GradebookWindow", "Downloads"));
        actionCheck_for_Updates->setText(QCoreApplication::translate("GradebookWindow", "Check for Update"));
        actionLoan_Clicker->setText(QCoreApplication::translate("GradebookWindow", "Loan Clicker"));
        actionLoan_Clicker->setShortcut(QKeySequence(QCoreApplication::translate("GradebookWindow", "Ctrl+L")));
        menuFile->setTitle(QCoreApplication::translate("GradebookWindow", "File"));
        menuCourse->setTitle(QCoreApplication::translate("GradebookWindow", "Course"));
        menuSession->setTitle(QCoreApplication::translate("GradebookWindow", "Session"));
        menuHelp->setTitle(QCoreApplication::translate("GradebookWindow", "Help"));
    }
};
