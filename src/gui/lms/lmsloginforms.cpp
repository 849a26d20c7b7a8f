#include "gui/lms/lmsloginforms.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWebView>

namespace {

QFrame *horizontalLine(QDialog *dialog)
{
    auto *line = new QFrame(dialog);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QDialogButtonBox *buttonBox(QDialog *dialog, QDialogButtonBox::StandardButtons buttons)
{
    auto *box = new QDialogButtonBox(dialog);
    box->setObjectName(QStringLiteral("buttonBox"));
    box->setOrientation(Qt::Horizontal);
    box->setStandardButtons(buttons);
    return box;
}

void makeBold(QLabel *label)
{
    QFont font = label->font();
    font.setBold(true);
    font.setWeight(75);
    label->setFont(font);
}

QLabel *fixedWidthLabel(QDialog *dialog, const char *name)
{
    auto *label = new QLabel(dialog);
    label->setObjectName(QLatin1String(name));
    // At least the designed width, more where the language's caption needs it.
    label->setMinimumWidth(96);
    return label;
}

// Nothing opens these targets; the dialogs only take the activation.
const char *const kWhatIsThisTarget = "#whatisthis";
const char *const kResetTokenTarget = "#resettoken";

} // namespace

void Ui_LMSLogin::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("LMSLogin"));
    dialog->setWindowModality(Qt::NonModal);
    dialog->resize(543, 396);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setSpacing(20);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(24, 24, 24, 24);
    label = new QLabel(dialog);
    label->setObjectName(QStringLiteral("label"));
    makeBold(label);
    verticalLayout->addWidget(label);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    label_2 = fixedWidthLabel(dialog, "label_2");
    horizontalLayout->addWidget(label_2);
    txtUsername = new QLineEdit(dialog);
    txtUsername->setObjectName(QStringLiteral("txtUsername"));
    horizontalLayout->addWidget(txtUsername);
    verticalLayout->addLayout(horizontalLayout);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    label_3 = fixedWidthLabel(dialog, "label_3");
    horizontalLayout_2->addWidget(label_3);
    txtPassword = new QLineEdit(dialog);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    horizontalLayout_2->addWidget(txtPassword);
    verticalLayout->addLayout(horizontalLayout_2);

    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    lblSsoKeyMessage = fixedWidthLabel(dialog, "lblSsoKeyMessage");
    horizontalLayout_3->addWidget(lblSsoKeyMessage);
    txtSSOkey = new QLineEdit(dialog);
    txtSSOkey->setObjectName(QStringLiteral("txtSSOkey"));
    horizontalLayout_3->addWidget(txtSSOkey);
    whatIsThisLabel = new QLabel(dialog);
    whatIsThisLabel->setObjectName(QStringLiteral("whatIsThisLabel"));
    QFont linkFont = whatIsThisLabel->font();
    linkFont.setUnderline(false);
    whatIsThisLabel->setFont(linkFont);
    whatIsThisLabel->setOpenExternalLinks(false);
    horizontalLayout_3->addWidget(whatIsThisLabel);
    verticalLayout->addLayout(horizontalLayout_3);

    verticalSpacer = new QSpacerItem(20, 90, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout->addItem(verticalSpacer);
    chkSaveCredentials = new QCheckBox(dialog);
    chkSaveCredentials->setObjectName(QStringLiteral("chkSaveCredentials"));
    verticalLayout->addWidget(chkSaveCredentials);
    verticalSpacer_2 = new QSpacerItem(20, 2, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout->addItem(verticalSpacer_2);
    line = horizontalLine(dialog);
    verticalLayout->addWidget(line);
    buttonBox = ::buttonBox(dialog, QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    verticalLayout->addWidget(buttonBox);

    retranslateUi(dialog);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_LMSLogin::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("LMSLogin", "Dialog"));
    label->setText(QCoreApplication::translate("LMSLogin", "Log in to your learning management system"));
    label_2->setText(QCoreApplication::translate("LMSLogin", "LMS Username:"));
    label_3->setText(QCoreApplication::translate("LMSLogin", "LMS Password:"));
    txtPassword->setPlaceholderText(QString());
    lblSsoKeyMessage->setText(QCoreApplication::translate("LMSLogin", "Security Key:"));
    whatIsThisLabel->setText(
        QCoreApplication::translate(
            "LMSLogin",
            "<html><head/><body><p><a href=\"%1\"><span style=\" font-family:'Arial,sans-serif'; font-size:13px; "
            "text-decoration: underline; color:#0000ff;\">What is this?</span></a></p></body></html>")
            .arg(QLatin1String(kWhatIsThisTarget)));
    chkSaveCredentials->setText(
        QCoreApplication::translate("LMSLogin", "Save my credentials and automatically log me in to my LMS"));
}

void Ui_LmsLoginD2L::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("LmsLoginD2L"));
    dialog->resize(543, 396);
    buttonBox = ::buttonBox(dialog, QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    buttonBox->setGeometry(QRect(18, 348, 507, 32));
    line = horizontalLine(dialog);
    line->setGeometry(QRect(24, 330, 495, 3));
    chkSaveCredentials = new QCheckBox(dialog);
    chkSaveCredentials->setObjectName(QStringLiteral("chkSaveCredentials"));
    chkSaveCredentials->setGeometry(QRect(22, 275, 506, 20));
    label = new QLabel(dialog);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(QRect(24, 24, 495, 16));
    makeBold(label);
    lblMessage = new QLabel(dialog);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setGeometry(QRect(24, 60, 471, 191));
    lblMessage->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    lblMessage->setWordWrap(true);

    retranslateUi(dialog);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_LmsLoginD2L::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("LmsLoginD2L", "Dialog"));
    chkSaveCredentials->setText(
        QCoreApplication::translate("LmsLoginD2L", "Save my credentials and automatically log me in to my LMS"));
    label->setText(QCoreApplication::translate("LmsLoginD2L", "Log in to your learning management system"));
    lblMessage->setText(QCoreApplication::translate(
        "LmsLoginD2L",
        "<html><head/><body><p>Open your default browser and log into D2L using your D2L credentials before "
        "clicking &quot;Login&quot; below. </p><p><br/>NOTE: if \u201cSave my credentials and automatically log me "
        "into my LMS\u201d is checked below, your D2L credentials can be saved after your first time using vivizeded "
        "ariror. Do not check this option if you wish to enter  your D2L credentials each time you use vivizeded "
        "ariror.</p></body></html>"));
}

void Ui_LmsLoginCanvas::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("LmsLoginCanvas"));
    dialog->resize(792, 579);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    label = new QLabel(dialog);
    label->setObjectName(QStringLiteral("label"));
    makeBold(label);
    horizontalLayout_2->addWidget(label);
    lblResetToken = new QLabel(dialog);
    lblResetToken->setObjectName(QStringLiteral("lblResetToken"));
    QFont tokenFont = lblResetToken->font();
    tokenFont.setPointSize(13);
    tokenFont.setBold(true);
    tokenFont.setWeight(75);
    lblResetToken->setFont(tokenFont);
    horizontalLayout_2->addWidget(lblResetToken);
    verticalLayout->addLayout(horizontalLayout_2);
    webViewLogin = new QWebView(dialog);
    webViewLogin->setObjectName(QStringLiteral("webViewLogin"));
    verticalLayout->addWidget(webViewLogin);
    line = horizontalLine(dialog);
    verticalLayout->addWidget(line);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    chkSaveCredentials = new QCheckBox(dialog);
    chkSaveCredentials->setObjectName(QStringLiteral("chkSaveCredentials"));
    horizontalLayout->addWidget(chkSaveCredentials);
    buttonBox = ::buttonBox(dialog, QDialogButtonBox::Cancel);
    horizontalLayout->addWidget(buttonBox);
    verticalLayout->addLayout(horizontalLayout);

    retranslateUi(dialog);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_LmsLoginCanvas::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("LmsLoginCanvas", "Dialog"));
    label->setText(QCoreApplication::translate("LmsLoginCanvas", "Log in to your learning management system"));
    lblResetToken->setText(
        QCoreApplication::translate("LmsLoginCanvas",
                                    "<html><head/><body><p><a href=\"%1\"><span style=\" "
                                    "font-family:'Arial,sans-serif'; font-size:13px; color:#0000ff;\">Reset "
                                    "Token</span></a></p></body></html>")
            .arg(QLatin1String(kResetTokenTarget)));
    chkSaveCredentials->setText(QCoreApplication::translate("LmsLoginCanvas", "Automatically log me in to my LMS"));
}

void Ui_LmsLoginHelpForm::build(QDialog *dialog, const Texts &texts)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QLatin1String(texts.objectName));
    dialog->resize(543, 396);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    label = new QLabel(dialog);
    label->setObjectName(QStringLiteral("label"));
    // The heading wraps where a language's words are longer.
    label->setWordWrap(true);
    verticalLayout->addWidget(label);
    label_2 = new QLabel(dialog);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    label_2->setWordWrap(true);
    verticalLayout->addWidget(label_2);
    verticalSpacer = new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed);
    verticalLayout->addItem(verticalSpacer);
    lblBBImage = new QLabel(dialog);
    lblBBImage->setObjectName(QStringLiteral("lblBBImage"));
    lblBBImage->setPixmap(QPixmap(QLatin1String(texts.image)));
    lblBBImage->setAlignment(Qt::AlignCenter);
    verticalLayout->addWidget(lblBBImage);
    verticalSpacer_2 = new QSpacerItem(20, 50, QSizePolicy::Minimum, QSizePolicy::Fixed);
    verticalLayout->addItem(verticalSpacer_2);
    label_3 = new QLabel(dialog);
    label_3->setObjectName(QStringLiteral("label_3"));
    label_3->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    verticalLayout->addWidget(label_3);
    line = horizontalLine(dialog);
    verticalLayout->addWidget(line);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalSpacer =
        new QSpacerItem(texts.spacerWidth, texts.spacerHeight, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer);
    cmdClose = new QPushButton(dialog);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    horizontalLayout->addWidget(cmdClose);
    verticalLayout->addLayout(horizontalLayout);

    translate(dialog, texts);
    QMetaObject::connectSlotsByName(dialog);
}

namespace {

// The texts every help form shares, once per form's context for the catalogue.
[[maybe_unused]] const char *const kSharedTexts[] = {
    QT_TRANSLATE_NOOP("LmsLoginBB_WhatIsThis", "Learning Management System"),
    QT_TRANSLATE_NOOP("LmsLoginBB_WhatIsThis",
                      "<html><head/><body><p><span style=\" font-size:16pt; color:#004080;\">How to find your Single "
                      "Sign-On security key</span></p></body></html>"),
    QT_TRANSLATE_NOOP("LmsLoginBB_WhatIsThis", "OK"),
    QT_TRANSLATE_NOOP("LmsLoginCanvas_WhatIsThis", "Learning Management System"),
    QT_TRANSLATE_NOOP("LmsLoginCanvas_WhatIsThis",
                      "<html><head/><body><p><span style=\" font-size:16pt; color:#004080;\">How to find your Single "
                      "Sign-On security key</span></p></body></html>"),
    QT_TRANSLATE_NOOP("LmsLoginCanvas_WhatIsThis", "OK"),
    QT_TRANSLATE_NOOP("LmsLoginMoodle_WhatIsThis", "Learning Management System"),
    QT_TRANSLATE_NOOP("LmsLoginMoodle_WhatIsThis",
                      "<html><head/><body><p><span style=\" font-size:16pt; color:#004080;\">How to find your Single "
                      "Sign-On security key</span></p></body></html>"),
    QT_TRANSLATE_NOOP("LmsLoginMoodle_WhatIsThis", "OK"),
};

} // namespace

void Ui_LmsLoginHelpForm::translate(QDialog *dialog, const Texts &texts)
{
    const char *context = texts.objectName;
    dialog->setWindowTitle(QCoreApplication::translate(context, "Learning Management System"));
    label->setText(QCoreApplication::translate(context, "<html><head/><body><p><span style=\" font-size:16pt; "
                                                        "color:#004080;\">How to find your Single Sign-On security "
                                                        "key</span></p></body></html>"));
    label_2->setText(QCoreApplication::translate(context, texts.paragraph));
    lblBBImage->setText(QString());
    label_3->setText(QCoreApplication::translate(context, texts.closing));
    label_3->setTextFormat(texts.closingRich ? Qt::AutoText : Qt::PlainText);
    cmdClose->setText(QCoreApplication::translate(context, "OK"));
}

namespace {

// The help texts are source texts of the translation catalogue, so each is
// written out whole.
const Ui_LmsLoginHelpForm::Texts kBbTexts = {
    "LmsLoginBB_WhatIsThis",
    QT_TRANSLATE_NOOP(
        "LmsLoginBB_WhatIsThis",
        "<html><head/><body><p>To find your security key, log into your campus Blackboard server and click the "
        "&quot;Tallomir Instructor Tools&quot; link in the &quot;Course Tools&quot; panel.</p></body></html>"),
    ":/new/bb/resources/images/Bb_SSOkey.png",
    QT_TRANSLATE_NOOP("LmsLoginBB_WhatIsThis", "Copy the key from Blackboard and paste it into Tallomir. "),
    false,
    118,
    13};
const Ui_LmsLoginHelpForm::Texts kSakaiTexts = {
    "LmsLoginCanvas_WhatIsThis",
    QT_TRANSLATE_NOOP(
        "LmsLoginCanvas_WhatIsThis",
        "<html><head/><body><p>To find your security key, log into your campus Sakai server and go to the Tallomir "
        "section for your course. Click the &quot;SSO Security Key&quot; link in the page header to navigate to the "
        "page with your key.</p></body></html>"),
    ":/new/Sakai/resources/images/sakai_sso_link.png",
    QT_TRANSLATE_NOOP("LmsLoginCanvas_WhatIsThis",
                      "<html><head/><body><p>Copy the key from Sakai and paste it into Tallomir.</p></body></html>"),
    true,
    40,
    20};
const Ui_LmsLoginHelpForm::Texts kMoodleTexts = {
    "LmsLoginMoodle_WhatIsThis",
    QT_TRANSLATE_NOOP(
        "LmsLoginMoodle_WhatIsThis",
        "<html><head/><body><p>To find your security key, log in to your campus Moodle server and look for the "
        "Tallomir block on your home page. Click the &quot;Single Sign-On Security Key&quot; link to navigate to the "
        "page with your key.</p></body></html>"),
    ":/new/Moodle/resources/images/tallomirmoodle.png",
    QT_TRANSLATE_NOOP("LmsLoginMoodle_WhatIsThis",
                      "<html><head/><body><p>Copy the key from Moodle and paste it into Tallomir.</p></body></html>"),
    true,
    40,
    20};

} // namespace

void Ui_LmsLoginBB_WhatIsThis::setupUi(QDialog *dialog)
{
    build(dialog, kBbTexts);
}

void Ui_LmsLoginBB_WhatIsThis::retranslateUi(QDialog *dialog)
{
    translate(dialog, kBbTexts);
}

void Ui_LmsLoginCanvas_WhatIsThis::setupUi(QDialog *dialog)
{
    build(dialog, kSakaiTexts);
}

void Ui_LmsLoginCanvas_WhatIsThis::retranslateUi(QDialog *dialog)
{
    translate(dialog, kSakaiTexts);
}

void Ui_LmsLoginMoodle_WhatIsThis::setupUi(QDialog *dialog)
{
    build(dialog, kMoodleTexts);
}

void Ui_LmsLoginMoodle_WhatIsThis::retranslateUi(QDialog *dialog)
{
    translate(dialog, kMoodleTexts);
}
