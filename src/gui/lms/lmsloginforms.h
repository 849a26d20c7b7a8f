#pragma once

#include <QtGlobal>

class QCheckBox;
class QDialog;
class QDialogButtonBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;
class QWebView;

// The LMS sign-in and help forms, built in code as the designer would: each
// setupUi builds the widgets on the dialog it is given (which owns them),
// sets the texts once and connects the dialog's slots by name.

class Ui_LMSLogin
{
public:
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *label = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *label_2 = nullptr;
    QLineEdit *txtUsername = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLabel *label_3 = nullptr;
    QLineEdit *txtPassword = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QLabel *lblSsoKeyMessage = nullptr;
    QLineEdit *txtSSOkey = nullptr;
    QLabel *whatIsThisLabel = nullptr;
    QSpacerItem *verticalSpacer = nullptr;
    QCheckBox *chkSaveCredentials = nullptr;
    QSpacerItem *verticalSpacer_2 = nullptr;
    QFrame *line = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

class Ui_LmsLoginD2L
{
public:
    QDialogButtonBox *buttonBox = nullptr;
    QFrame *line = nullptr;
    QCheckBox *chkSaveCredentials = nullptr;
    QLabel *label = nullptr;
    QLabel *lblMessage = nullptr;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

class Ui_LmsLoginCanvas
{
public:
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLabel *label = nullptr;
    QLabel *lblResetToken = nullptr;
    QWebView *webViewLogin = nullptr;
    QFrame *line = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QCheckBox *chkSaveCredentials = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

// The three help forms share one layout; only texts and picture differ.
class Ui_LmsLoginHelpForm
{
public:
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *label = nullptr;
    QLabel *label_2 = nullptr;
    QSpacerItem *verticalSpacer = nullptr;
    QLabel *lblBBImage = nullptr;
    QSpacerItem *verticalSpacer_2 = nullptr;
    QLabel *label_3 = nullptr;
    QFrame *line = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QSpacerItem *horizontalSpacer = nullptr;
    QPushButton *cmdClose = nullptr;

    struct Texts
    {
        const char *objectName;
        const char *paragraph;
        const char *image;
        const char *closing;
        bool closingRich;
        int spacerWidth;
        int spacerHeight;
    };

protected:
    void build(QDialog *dialog, const Texts &texts);
    void translate(QDialog *dialog, const Texts &texts);
};

class Ui_LmsLoginBB_WhatIsThis : public Ui_LmsLoginHelpForm
{
public:
    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

class Ui_LmsLoginCanvas_WhatIsThis : public Ui_LmsLoginHelpForm
{
public:
    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

class Ui_LmsLoginMoodle_WhatIsThis : public Ui_LmsLoginHelpForm
{
public:
    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};
