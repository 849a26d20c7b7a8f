#pragma once

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The demographics settings page's form, built in code: available questions
// with New, Edit and Delete; the two move buttons; the selected questions
// with Move Up and Move Down; the auto-advance row.
class Ui_DemographicsPage
{
public:
    QVBoxLayout *verticalLayout_4 = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *label = nullptr;
    QListWidget *availableList = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *newButton = nullptr;
    QPushButton *editButton = nullptr;
    QPushButton *deleteButton = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QToolButton *rightToolButton = nullptr;
    QToolButton *leftToolButton = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QLabel *label_2 = nullptr;
    QListWidget *selectedList = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QPushButton *moveUpButton = nullptr;
    QPushButton *moveDownButton = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QCheckBox *autoAdvance = nullptr;
    QComboBox *timerComboBox = nullptr;
    QLabel *label_3 = nullptr;

    void setupUi(QWidget *page);
    // Rebuilds the timer list, which selects "00:30" again.
    void retranslateUi(QWidget *page);
};
