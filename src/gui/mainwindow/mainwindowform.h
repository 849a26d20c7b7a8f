#pragma once

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QWidget>

// The main window's form: widgets, menus and actions at their fixed places.
class Ui_MainWindow
{
public:
    QAction *actionOpen_Ledgrim;
    QAction *actionDelete_Course;
    QAction *actionStart_Session;
    QAction *actionResume_Session;
    QAction *actionStatistics;
    QAction *actionStart_Self_Paced_Session;
    QAction *actionNew_Answer_Key;
    QAction *actionOpen_Answer_Key;
    QAction *actionTallomir_Help;
    QAction *actionDownloads;
    QAction *actionCheck_for_Updates;
    QAction *actionUser_Guide;
    QAction *actionVideo_Tutorials;
    QAction *actionCustomer_Support;
    QWidget *centralwidget;
    QLabel *TallomirLogoLabel;
    QLabel *nameLabel;
    QLabel *label;
    QListWidget *courseListWidget;
    QToolButton *createCourse;
    QToolButton *deleteCourse;
    QToolButton *courseSettings;
    QToolButton *courseBlank;
    QToolButton *sessionButton;
    QToolButton *resumeSession;
    QToolButton *openGradebook;
    QToolButton *sessionStatistics;
    QToolButton *goEnabledToolButton;
    QLabel *goEnabledLabel;
    QToolButton *baseConnectedToolButton;
    QLabel *baseConnectedLabel;
    QMenuBar *menubar;
    QMenu *menuFile;
    QMenu *menuCourse;
    QMenu *menuSession;
    QMenu *menuSelf_Paced;
    QMenu *menuHelp;

    void setupUi(QMainWindow *window)
    {
        window->setObjectName(QStringLiteral("MainWindow"));
        window->resize(622, 372);
        window->setMinimumSize(622, 372);
        window->setMaximumSize(622, 372);

        auto action = [window](const char *name) {
            auto *a = new QAction(window);
            a->setObjectName(QLatin1String(name));
            return a;
        };
        actionOpen_Ledgrim = action("actionOpen_Ledgrim");
        actionDelete_Course = action("actionDelete_Course");
        actionStart_Session = action("actionStart_Session");
        actionResume_Session = action("actionResume_Session");
        actionStatistics = action("actionStatistics");
        actionStart_Self_Paced_Session = action("actionStart_Self_Paced_Session");
        actionNew_Answer_Key = action("actionNew_Answer_Key");
        actionOpen_Answer_Key = action("actionOpen_Answer_Key");
        actionTallomir_Help = action("actionTallomir_Help");
        actionDownloads = action("actionDownloads");
        actionCheck_for_Updates = action("actionCheck_for_Updates");
        actionUser_Guide = action("actionUser_Guide");
        actionVideo_Tutorials = action("actionVideo_Tutorials");
        actionCustomer_Support = action("actionCustomer_Support");

        centralwidget = new QWidget(window);
        centralwidget->setObjectName(QStringLiteral("centralwidget"));

        TallomirLogoLabel = new QLabel(centralwidget);
        TallomirLogoLabel->setObjectName(QStringLiteral("TallomirLogoLabel"));
        TallomirLogoLabel->setGeometry(178, 26, 265, 47);
        TallomirLogoLabel->setMinimumSize(160, 42);
        QFont logoFont(QStringLiteral("Georgia"));
        logoFont.setPointSize(36);
        TallomirLogoLabel->setFont(logoFont);
        TallomirLogoLabel->setAlignment(Qt::AlignCenter);

        nameLabel = new QLabel(centralwidget);
        nameLabel->setObjectName(QStringLiteral("nameLabel"));
        nameLabel->setGeometry(363, 100, 202, 16);
        label = new QLabel(centralwidget);
        label->setObjectName(QStringLiteral("label"));
        label->setGeometry(50, 100, 282, 16);

        courseListWidget = new QListWidget(centralwidget);
        courseListWidget->setObjectName(QStringLiteral("courseListWidget"));
        courseListWidget->setGeometry(50, 120, 282, 135);
        courseListWidget->setAlternatingRowColors(true);

        auto button = [this](const char *name, int x, int y, int w, int h, int minHeight) {
            auto *b = new QToolButton(centralwidget);
            b->setObjectName(QLatin1String(name));
            b->setGeometry(x, y, w, h);
            b->setMinimumHeight(minHeight);
            b->setFocusPolicy(Qt::StrongFocus);
            return b;
        };
        createCourse = button("createCourse", 50, 254, 65, 24, 20);
        deleteCourse = button("deleteCourse", 115, 254, 65, 24, 20);
        courseSettings = button("courseSettings", 180, 254, 75, 24, 20);
        courseSettings->setIconSize(QSize(75, 25));
        courseBlank = button("courseBlank", 255, 254, 77, 24, 0);
        courseBlank->setFocusPolicy(Qt::NoFocus);
        sessionButton = button("sessionButton", 363, 120, 202, 39, 33);
        resumeSession = button("resumeSession", 363, 170, 202, 24, 22);
        openGradebook = button("openGradebook", 363, 204, 202, 24, 22);
        sessionStatistics = button("sessionStatistics", 363, 240, 202, 24, 22);
        goEnabledToolButton = button("goEnabledToolButton", 50, 309, 12, 12, 0);
        goEnabledToolButton->setFocusPolicy(Qt::NoFocus);
        goEnabledLabel = new QLabel(centralwidget);
        goEnabledLabel->setObjectName(QStringLiteral("goEnabledLabel"));
        goEnabledLabel->setGeometry(68, 309, 300, 12);
        baseConnectedToolButton = button("baseConnectedToolButton", 50, 327, 12, 12, 0);
        baseConnectedToolButton->setFocusPolicy(Qt::NoFocus);
        baseConnectedLabel = new QLabel(centralwidget);
        baseConnectedLabel->setObjectName(QStringLiteral("baseConnectedLabel"));
        baseConnectedLabel->setGeometry(68, 328, 300, 12);
        window->setCentralWidget(centralwidget);

        menubar = new QMenuBar(window);
        menubar->setObjectName(QStringLiteral("menubar"));
        menubar->setGeometry(0, 0, 622, 22);
        auto menu = [this](const char *name) {
            auto *m = new QMenu(menubar);
            m->setObjectName(QLatin1String(name));
            menubar->addAction(m->menuAction());
            return m;
        };
        menuFile = menu("menuFile");
        menuCourse = menu("menuCourse");
        menuSession = menu("menuSession");
        menuSelf_Paced = menu("menuSelf_Paced");
        menuHelp = menu("menuHelp");
        window->setMenuBar(menubar);

        menuFile->addAction(actionOpen_Ledgrim);
        menuCourse->addAction(actionDelete_Course);
        menuSession->addAction(actionStart_Session);
        menuSession->addAction(actionResume_Session);
        menuSession->addAction(actionStatistics);
        menuSelf_Paced->addAction(actionStart_Self_Paced_Session);
        menuSelf_Paced->addSeparator();
        menuSelf_Paced->addAction(actionNew_Answer_Key);
        menuSelf_Paced->addAction(actionOpen_Answer_Key);
        menuHelp->addAction(actionTallomir_Help);
        menuHelp->addSeparator();
        menuHelp->addAction(actionDownloads);
        menuHelp->addAction(actionCheck_for_Updates);

        retranslateUi(window);
    }

    void retranslateUi(QMainWindow *window)
    {
        window->setWindowTitle(QString());
        actionOpen_Ledgrim->setText(QCoreApplication::translate("MainWindow", "Open Gradebook"));
        actionDelete_Course->setText(QCoreApplication::translate("MainWindow", "Delete Course"));
        actionDelete_Course->setToolTip(QCoreApplication::translate("MainWindow", "Delete the selected course."));
        actionStart_Session->setText(QCoreApplication::translate("MainWindow", "Start New Session"));
        actionStart_Session->setShortcut(QKeySequence(QCoreApplication::translate("MainWindow", "Ctrl+S")));
        actionResume_Session->setText(QCoreApplication::translate("MainWindow", "Resume Session"));
        actionResume_Session->setShortcut(QKeySequence(QCoreApplication::translate("MainWindow", "Ctrl+R")));
        actionStatistics->setText(QCoreApplication::translate("MainWindow", "Statistics"));
        actionStart_Self_Paced_Session->setText(QCoreApplication::translate("MainWindow", "Start Self-Paced Session"));
        actionNew_Answer_Key->setText(QCoreApplication::translate("MainWindow", "New Answer Key"));
        actionOpen_Answer_Key->setText(QCoreApplication::translate("MainWindow", "Open Answer Key"));
        actionTallomir_Help->setText(QCoreApplication::translate("MainWindow", "Tallomir Classic Help"));
        actionDownloads->setText(QCoreApplication::translate("MainWindow", "Downloads"));
        actionCheck_for_Updates->setText(QCoreApplication::translate("MainWindow", "Check for Update"));
        actionCheck_for_Updates->setToolTip(QCoreApplication::translate("MainWindow", "Check for Update"));
        actionUser_Guide->setText(QCoreApplication::translate("MainWindow", "User Guide"));
        actionVideo_Tutorials->setText(QCoreApplication::translate("MainWindow", "Video Tutorials"));
        actionCustomer_Support->setText(QCoreApplication::translate("MainWindow", "Customer Support"));
        TallomirLogoLabel->setText(QString());
        nameLabel->setText(QString());
        label->setText(QCoreApplication::translate("MainWindow", "Select a Course"));
        createCourse->setText(QCoreApplication::translate("MainWindow", "+"));
        createCourse->setToolTip(QCoreApplication::translate("MainWindow", "Create a new course."));
        deleteCourse->setText(QCoreApplication::translate("MainWindow", "-"));
        courseSettings->setText(QCoreApplication::translate("MainWindow", "Settings"));
        courseBlank->setText(QString());
        sessionButton->setText(QCoreApplication::translate("MainWindow", "Start Session"));
        resumeSession->setText(QCoreApplication::translate("MainWindow", "Resume Session"));
        openGradebook->setText(QCoreApplication::translate("MainWindow", "Open Gradebook"));
        sessionStatistics->setText(QCoreApplication::translate("MainWindow", "Session Statistics"));
        goEnabledLabel->setText(QCoreApplication::translate("MainWindow", "Tallomir Cloud/Vorn disabled"));
        baseConnectedLabel->setText(QCoreApplication::translate("MainWindow", "Clicker response enabled"));
        menuFile->setTitle(QCoreApplication::translate("MainWindow", "File"));
        menuCourse->setTitle(QCoreApplication::translate("MainWindow", "Course"));
        menuSession->setTitle(QCoreApplication::translate("MainWindow", "Session"));
        menuSelf_Paced->setTitle(QCoreApplication::translate("MainWindow", "Self-Paced"));
        menuHelp->setTitle(QCoreApplication::translate("MainWindow", "Help"));
    }
};
