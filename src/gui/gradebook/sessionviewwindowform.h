#pragma once

#include "gui/widgets/spinboxwithvalidator.h"

#include <QAction>
#include <QCoreApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>

// Form of the session view: the question list on the left, the question
// panel (header, correct answer, significant count, results table) on the right.
class Ui_SessionViewWindow
{
public:
    QAction *actionOpen_Gradebook = nullptr;
    QAction *actionLoan_Clicker = nullptr;
    QAction *actionDelete_Course = nullptr;
    QAction *actionStart_Session = nullptr;
    QAction *actionResume_Session = nullptr;
    QAction *actionTallomir_Help = nullptr;
    QAction *actionDownloads = nullptr;
    QAction *actionCheck_for_Updates = nullptr;
    QWidget *centralwidget = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QListWidget *listWidget = nullptr;
    QWidget *widget = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout_5 = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QLabel *questionNum = nullptr;
    QLabel *anonymousLabel = nullptr;
    QHBoxLayout *horizontalLayout_6 = nullptr;
    QPushButton *deleteQuestion = nullptr;
    QPushButton *viewChart = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *prevButton = nullptr;
    QPushButton *nextButton = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *typeOfQuestion = nullptr;
    QHBoxLayout *correctAnswerLayout = nullptr;
    QLabel *correctAnswerLable = nullptr;
    QLineEdit *correctAnswer = nullptr;
    QHBoxLayout *significantLayout = nullptr;
    QLabel *significantLabel = nullptr;
    SpinBoxWithValidator *significantFigures = nullptr;
    QTableWidget *tableWidget = nullptr;
    QMenuBar *menubar = nullptr;
    QMenu *menuFile = nullptr;
    QMenu *menuCourse = nullptr;
    QMenu *menuSession = nullptr;
    QMenu *menuHelp = nullptr;
    QStatusBar *statusbar = nullptr;

    void setupUi(QMainWindow *window)
    {
        if (window->objectName().isEmpty())
            window->setObjectName(QStringLiteral("SessionViewWindow"));
        window->resize(1043, 650);
        const auto named = [](auto *object, const char *name) {
            object->setObjectName(QString::fromLatin1(name));
            return object;
        };
        const auto action = [&](const char *name, bool enabled) {
            auto *a = named(new QAction(window), name);
            a->setEnabled(enabled);
            return a;
        };
        actionOpen_Gradebook = action("actionOpen_Gradebook", false);
        actionLoan_Clicker = action("actionLoan_Clicker", false);
        actionDelete_Course = action("actionDelete_Course", false);
        actionStart_Session = action("actionStart_Session", false);
        actionResume_Session = action("actionResume_Session", false);
        actionTallomir_Help = action("actionTallomir_Help", true);
        actionDownloads = action("actionDownloads", true);
        actionCheck_for_Updates = action("actionCheck_for_Updates", false);

        centralwidget = named(new QWidget(window), "centralwidget");
        horizontalLayout_4 = named(new QHBoxLayout(centralwidget), "horizontalLayout_4");
        listWidget = named(new QListWidget(centralwidget), "listWidget");
        QSizePolicy listPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        listPolicy.setHorizontalStretch(1);
        listWidget->setSizePolicy(listPolicy);
        listWidget->setMinimumSize(QSize(290, 0));
        listWidget->setMaximumSize(QSize(290, 16777215));
        horizontalLayout_4->addWidget(listWidget);
        widget = named(new QWidget(centralwidget), "widget");
        QSizePolicy panelPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        panelPolicy.setHorizontalStretch(2);
        widget->setSizePolicy(panelPolicy);
        verticalLayout = named(new QVBoxLayout(widget), "verticalLayout");

        horizontalLayout_5 = named(new QHBoxLayout(), "horizontalLayout_5");
        horizontalLayout_3 = named(new QHBoxLayout(), "horizontalLayout_3");
        questionNum = named(new QLabel(widget), "questionNum");
        QFont big;
        big.setPointSize(20);
        big.setBold(true);
        questionNum->setFont(big);
        horizontalLayout_3->addWidget(questionNum);
        anonymousLabel = named(new QLabel(widget), "anonymousLabel");
        horizontalLayout_3->addWidget(anonymousLabel);
        horizontalLayout_3->addItem(new QSpacerItem(18, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        horizontalLayout_5->addLayout(horizontalLayout_3);
        horizontalLayout_6 = named(new QHBoxLayout(), "horizontalLayout_6");
        deleteQuestion = named(new QPushButton(widget), "deleteQuestion");
        horizontalLayout_6->addWidget(deleteQuestion);
        horizontalLayout_6->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
        viewChart = named(new QPushButton(widget), "viewChart");
        viewChart->setIconSize(QSize(16, 16));
        horizontalLayout_6->addWidget(viewChart);
        horizontalLayout_6->addItem(new QSpacerItem(4, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
        horizontalLayout_5->addLayout(horizontalLayout_6);
        horizontalLayout = named(new QHBoxLayout(), "horizontalLayout");
        horizontalLayout->setSpacing(0);
        prevButton = named(new QPushButton(widget), "prevButton");
        prevButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        prevButton->setIconSize(QSize(12, 12));
        horizontalLayout->addWidget(prevButton);
        nextButton = named(new QPushButton(widget), "nextButton");
        nextButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        nextButton->setIconSize(QSize(12, 12));
        horizontalLayout->addWidget(nextButton);
        horizontalLayout_5->addLayout(horizontalLayout);
        verticalLayout->addLayout(horizontalLayout_5);

        horizontalLayout_2 = named(new QHBoxLayout(), "horizontalLayout_2");
        label_2 = named(new QLabel(widget), "label_2");
        label_2->setMinimumSize(QSize(151, 22));
        horizontalLayout_2->addWidget(label_2);
        typeOfQuestion = named(new QLabel(widget), "typeOfQuestion");
        horizontalLayout_2->addWidget(typeOfQuestion);
        verticalLayout->addLayout(horizontalLayout_2);

        correctAnswerLayout = named(new QHBoxLayout(), "correctAnswerLayout");
        correctAnswerLable = named(new QLabel(widget), "correctAnswerLable");
        correctAnswerLable->setMinimumSize(QSize(151, 0));
        correctAnswerLayout->addWidget(correctAnswerLable);
        correctAnswer = named(new QLineEdit(widget), "correctAnswer");
        correctAnswerLayout->addWidget(correctAnswer);
        correctAnswerLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout->addLayout(correctAnswerLayout);

        significantLayout = named(new QHBoxLayout(), "significantLayout");
        significantLabel = named(new QLabel(widget), "significantLabel");
        significantLabel->setMinimumSize(QSize(151, 0));
        significantLabel->setMaximumSize(QSize(16777215, 22));
        significantLayout->addWidget(significantLabel);
        significantFigures = named(new SpinBoxWithValidator(widget), "significantFigures");
        significantFigures->setMaximumSize(QSize(45, 16777215));
        significantFigures->setInputMethodHints(Qt::ImhDigitsOnly);
        significantFigures->setMinimum(1);
        significantFigures->setMaximum(8);
        significantLayout->addWidget(significantFigures);
        significantLayout->addItem(new QSpacerItem(488, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout->addLayout(significantLayout);

        tableWidget = named(new QTableWidget(widget), "tableWidget");
        verticalLayout->addWidget(tableWidget);
        horizontalLayout_4->addWidget(widget);
        window->setCentralWidget(centralwidget);

        menubar = named(new QMenuBar(window), "menubar");
        menubar->setGeometry(QRect(0, 0, 1043, 21));
        menuFile = named(new QMenu(menubar), "menuFile");
        menuCourse = named(new QMenu(menubar), "menuCourse");
        menuSession = named(new QMenu(menubar), "menuSession");
        menuHelp = named(new QMenu(menubar), "menuHelp");
        window->setMenuBar(menubar);
        statusbar = named(new QStatusBar(window), "statusbar");
        window->setStatusBar(statusbar);
        menubar->addAction(menuFile->menuAction());
        menubar->addAction(menuCourse->menuAction());
        menubar->addAction(menuSession->menuAction());
        menubar->addAction(menuHelp->menuAction());
        menuFile->addAction(actionOpen_Gradebook);
        menuCourse->addAction(actionLoan_Clicker);
        menuCourse->addAction(actionDelete_Course);
        menuSession->addAction(actionStart_Session);
        menuSession->addAction(actionResume_Session);
        menuHelp->addAction(actionTallomir_Help);
        menuHelp->addSeparator();
        menuHelp->addAction(actionDownloads);
        menuHelp->addAction(actionCheck_for_Updates);

        retranslateUi(window);
        QMetaObject::connectSlotsByName(window);
    }

    void retranslateUi(QMainWindow *window)
    {
        window->setWindowTitle(QCoreApplication::translate("SessionViewWindow", "MainWindow"));
        actionOpen_Gradebook->setText(QCoreApplication::translate("SessionViewWindow", "Open Gradebook"));
        actionLoan_Clicker->setText(QCoreApplication::translate("SessionViewWindow", "Loan Clicker"));
        actionLoan_Clicker->setShortcut(QKeySequence(QCoreApplication::translate("SessionViewWindow", "Ctrl+L")));
        actionDelete_Course->setText(QCoreApplication::translate("SessionViewWindow", "Delete Course"));
        actionStart_Session->setText(QCoreApplication::translate("SessionViewWindow", "Start Session"));
        actionStart_Session->setShortcut(QKeySequence(QCoreApplication::translate("SessionViewWindow", "Ctrl+S")));
        actionResume_Session->setText(QCoreApplication::translate("SessionViewWindow", "Resume Session"));
        actionResume_Session->setShortcut(QKeySequence(QCoreApplication::translate("SessionViewWindow", "Ctrl+R")));
        actionTallomir_Help->setText(QCoreApplication::translate("SessionViewWindow", "Tallomir Help"));
        actionDownloads->setText(QCoreApplication::translate("SessionViewWindow", "Downloads"));
        actionCheck_for_Updates->setText(QCoreApplication::translate("SessionViewWindow", "Check for Update"));
        questionNum->setText(QCoreApplication::translate("SessionViewWindow", "Question 2"));
        anonymousLabel->setText(QString());
        deleteQuestion->setText(QCoreApplication::translate("SessionViewWindow", "Delete Question"));
        viewChart->setText(QCoreApplication::translate("SessionViewWindow", "View Chart"));
        prevButton->setText(QString());
        nextButton->setText(QString());
        label_2->setText(QCoreApplication::translate("SessionViewWindow", "Question Type:"));
        typeOfQuestion->setText(QCoreApplication::translate("SessionViewWindow", "Multiple Choice"));
        correctAnswerLable->setText(QCoreApplication::translate("SessionViewWindow", "Correct Answer:"));
        significantLabel->setText(QCoreApplication::translate("SessionViewWindow", "Significant Figures:"));
        menuFile->setTitle(QCoreApplication::translate("SessionViewWindow", "File"));
        menuCourse->setTitle(QCoreApplication::translate("SessionViewWindow", "Course"));
        menuSession->setTitle(QCoreApplication::translate("SessionViewWindow", "Session"));
        menuHelp->setTitle(QCoreApplication::translate("SessionViewWindow", "Help"));
    }
};
