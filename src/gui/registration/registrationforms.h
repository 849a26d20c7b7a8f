#pragma once

#include <QCoreApplication>

class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The forms of the instructor registration, built in code: the prompt, its
// thank-you dialog and the settings tab. Each setupUi builds the widgets on
// the widget it is given (which owns them); retranslateUi sets the texts.

class Ui_InstructorRegistration
{
public:
    QLabel *registerImageLabel = nullptr;
    QLabel *whyRegisterLabel = nullptr;
    QLineEdit *firstNameLineEdit = nullptr;
    QLineEdit *lastNameLineEdit = nullptr;
    QLineEdit *emailLineEdit = nullptr;
    QLineEdit *institutionLineEdit = nullptr;
    QLabel *RequiredLabel = nullptr;
    QLabel *institutionHyperlinkLabel = nullptr;
    QPushButton *remindButton = nullptr;
    QPushButton *registerButton = nullptr;
    QLabel *warningLabel = nullptr;
    QLabel *hyperlinkLabel = nullptr;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

class Ui_InstructorRegistrationConfirm
{
public:
    QLabel *headLabel = nullptr;
    QLabel *descLabel = nullptr;
    QPushButton *pushButton = nullptr;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

class Ui_InstructorRegistrationPage
{
public:
    QGroupBox *groupBox = nullptr;
    QRadioButton *anonymousRadioButton = nullptr;
    QLabel *label = nullptr;
    QRadioButton *registrationRadioButton = nullptr;
    QLineEdit *firstNameLineEdit = nullptr;
    QLineEdit *lastNameLineEdit = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *institutionHyperlinkLabel = nullptr;
    QLineEdit *emailLineEdit = nullptr;
    QLineEdit *institutionLineEdit = nullptr;
    QLabel *label_4 = nullptr;
    QLabel *label_5 = nullptr;
    QLabel *warningLabel = nullptr;

    void setupUi(QWidget *page);
    void retranslateUi(QWidget *page);
};
