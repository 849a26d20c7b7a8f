#include "gui/registration/registrationforms.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

QSpacerItem *indentSpacer()
{
    return new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

} // namespace

void Ui_InstructorRegistration::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("InstructorRegistration"));
    dialog->resize(612, 370);
    auto *layout = new QVBoxLayout(dialog);

    registerImageLabel = new QLabel(dialog);
    registerImageLabel->setObjectName(QStringLiteral("registerImageLabel"));
    registerImageLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(registerImageLabel);

    whyRegisterLabel = new QLabel(dialog);
    whyRegisterLabel->setObjectName(QStringLiteral("whyRegisterLabel"));
    whyRegisterLabel->setAlignment(Qt::AlignCenter);
    whyRegisterLabel->setWordWrap(true);
    layout->addWidget(whyRegisterLabel);

    auto *fields = new QGridLayout;
    auto lineEdit = [dialog](const char *name) {
        auto *edit = new QLineEdit(dialog);
        edit->setObjectName(QLatin1String(name));
        edit->setStyleSheet(QStringLiteral("padding-left: 3px"));
        return edit;
    };
    firstNameLineEdit = lineEdit("firstNameLineEdit");
    lastNameLineEdit = lineEdit("lastNameLineEdit");
    emailLineEdit = lineEdit("emailLineEdit");
    institutionLineEdit = lineEdit("institutionLineEdit");
    fields->addWidget(firstNameLineEdit, 0, 0);
    fields->addWidget(lastNameLineEdit, 0, 1);
    fields->addWidget(emailLineEdit, 1, 0, 1, 2);
    fields->addWidget(institutionLineEdit, 2, 0, 1, 2);
    RequiredLabel = new QLabel(dialog);
    RequiredLabel->setObjectName(QStringLiteral("RequiredLabel"));
    RequiredLabel->setEnabled(false);
    RequiredLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    institutionHyperlinkLabel = new QLabel(dialog);
    institutionHyperlinkLabel->setObjectName(QStringLiteral("institutionHyperlinkLabel"));
    institutionHyperlinkLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    fields->addWidget(RequiredLabel, 3, 0);
    fields->addWidget(institutionHyperlinkLabel, 3, 1);
    layout->addLayout(fields);

    auto *buttons = new QHBoxLayout;
    remindButton = new QPushButton(dialog);
    remindButton->setObjectName(QStringLiteral("remindButton"));
    registerButton = new QPushButton(dialog);
    registerButton->setObjectName(QStringLiteral("registerButton"));
    buttons->addWidget(remindButton);
    buttons->addWidget(registerButton);
    layout->addLayout(buttons);

    auto *bottom = new QVBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    warningLabel = new QLabel(dialog);
    warningLabel->setObjectName(QStringLiteral("warningLabel"));
    bottom->addWidget(warningLabel);
    auto *linkRow = new QHBoxLayout;
    linkRow->setSpacing(0);
    linkRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    hyperlinkLabel = new QLabel(dialog);
    hyperlinkLabel->setObjectName(QStringLiteral("hyperlinkLabel"));
    linkRow->addWidget(hyperlinkLabel);
    bottom->addLayout(linkRow);
    layout->addLayout(bottom);

    QWidget::setTabOrder(firstNameLineEdit, lastNameLineEdit);
    QWidget::setTabOrder(lastNameLineEdit, emailLineEdit);
    QWidget::setTabOrder(emailLineEdit, institutionLineEdit);
    QWidget::setTabOrder(institutionLineEdit, remindButton);
    QWidget::setTabOrder(remindButton, registerButton);
    retranslateUi(dialog);
}

void Ui_InstructorRegistration::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("InstructorRegistration", "Dialog"));
    registerImageLabel->setText(QCoreApplication::translate("InstructorRegistration", "Register with Tallomir"));
    whyRegisterLabel->setText(QCoreApplication::translate(
        "InstructorRegistration",
        "Registering will make it easier for our support team to help you with any troubleshooting, as well as "
        "supply you with important product update information."));
    firstNameLineEdit->setPlaceholderText(QCoreApplication::translate("InstructorRegistration", "First Name"));
    lastNameLineEdit->setPlaceholderText(QCoreApplication::translate("InstructorRegistration", "Last Name"));
    emailLineEdit->setPlaceholderText(QCoreApplication::translate("InstructorRegistration", "Email*"));
    institutionLineEdit->setPlaceholderText(
        QCoreApplication::translate("InstructorRegistration", "Primary Institution*"));
    RequiredLabel->setText(QCoreApplication::translate("InstructorRegistration", "*Required"));
    institutionHyperlinkLabel->setText(
        QCoreApplication::translate("InstructorRegistration", "Can't find your institution?"));
    remindButton->setText(QCoreApplication::translate("InstructorRegistration", "Remind me later"));
    registerButton->setText(QCoreApplication::translate("InstructorRegistration", "Register"));
    hyperlinkLabel->setText(QCoreApplication::translate("InstructorRegistration", "Learn more"));
}

void Ui_InstructorRegistrationConfirm::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("InstructorRegistrationConfirm"));
    dialog->resize(671, 370);
    auto *layout = new QVBoxLayout(dialog);
    layout->addItem(new QSpacerItem(20, 76, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding));
    headLabel = new QLabel(dialog);
    headLabel->setObjectName(QStringLiteral("headLabel"));
    QFont font = headLabel->font();
    font.setPointSize(26);
    font.setBold(true);
    headLabel->setFont(font);
    headLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(headLabel);
    layout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    descLabel = new QLabel(dialog);
    descLabel->setObjectName(QStringLiteral("descLabel"));
    descLabel->setAlignment(Qt::AlignCenter);
    descLabel->setWordWrap(true);
    layout->addWidget(descLabel);
    layout->addItem(new QSpacerItem(20, 26, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding));
    auto *row = new QHBoxLayout;
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pushButton = new QPushButton(dialog);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    row->addWidget(pushButton);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(row);
    layout->addItem(new QSpacerItem(20, 90, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding));
    retranslateUi(dialog);
}

void Ui_InstructorRegistrationConfirm::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("InstructorRegistrationConfirm", "Tallomir Classic"));
    headLabel->setText(QCoreApplication::translate(
        "InstructorRegistrationConfirm",
        "<html><head/><body><p>Thank you for registering with Tallomir Classic</p></body></html>"));
    descLabel->setText(QCoreApplication::translate(
        "InstructorRegistrationConfirm",
        "<html><head/><body><p>You can review and update your registration information at any point, by clicking "
        "on the registration tab within your settings.</p></body></html>"));
    pushButton->setText(QCoreApplication::translate("InstructorRegistrationConfirm", "Get Started"));
}

void Ui_InstructorRegistrationPage::setupUi(QWidget *page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("InstructorRegistrationPage"));
    page->resize(816, 457);
    auto *verticalLayout_2 = new QVBoxLayout(page);

    groupBox = new QGroupBox(page);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    QFont font = groupBox->font();
    font.setBold(false);
    font.setWeight(50);
    groupBox->setFont(font);
    auto *verticalLayout = new QVBoxLayout(groupBox);

    anonymousRadioButton = new QRadioButton(groupBox);
    anonymousRadioButton->setObjectName(QStringLiteral("anonymousRadioButton"));
    verticalLayout->addWidget(anonymousRadioButton);
    verticalLayout->addItem(new QSpacerItem(20, 6, QSizePolicy::Minimum, QSizePolicy::Minimum));
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setSpacing(0);
    horizontalLayout->addItem(indentSpacer());
    label = new QLabel(groupBox);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    horizontalLayout->addWidget(label);
    verticalLayout->addLayout(horizontalLayout);
    verticalLayout->addItem(new QSpacerItem(20, 25, QSizePolicy::Minimum, QSizePolicy::Minimum));

    registrationRadioButton = new QRadioButton(groupBox);
    registrationRadioButton->setObjectName(QStringLiteral("registrationRadioButton"));
    verticalLayout->addWidget(registrationRadioButton);
    verticalLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Minimum));

    auto *horizontalLayout_3 = new QHBoxLayout;
    auto *gridLayout = new QGridLayout;
    gridLayout->setHorizontalSpacing(0);
    firstNameLineEdit = new QLineEdit(groupBox);
    firstNameLineEdit->setObjectName(QStringLiteral("firstNameLineEdit"));
    lastNameLineEdit = new QLineEdit(groupBox);
    lastNameLineEdit->setObjectName(QStringLiteral("lastNameLineEdit"));
    label_2 = new QLabel(groupBox);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setEnabled(false);
    institutionHyperlinkLabel = new QLabel(groupBox);
    institutionHyperlinkLabel->setObjectName(QStringLiteral("institutionHyperlinkLabel"));
    institutionHyperlinkLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    emailLineEdit = new QLineEdit(groupBox);
    emailLineEdit->setObjectName(QStringLiteral("emailLineEdit"));
    emailLineEdit->setMinimumWidth(500);
    institutionLineEdit = new QLineEdit(groupBox);
    institutionLineEdit->setObjectName(QStringLiteral("institutionLineEdit"));
    gridLayout->addItem(indentSpacer(), 0, 0);
    gridLayout->addWidget(firstNameLineEdit, 0, 1);
    gridLayout->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 2);
    gridLayout->addWidget(lastNameLineEdit, 0, 3);
    gridLayout->addItem(indentSpacer(), 1, 0);
    gridLayout->addWidget(emailLineEdit, 1, 1, 1, 3);
    gridLayout->addItem(indentSpacer(), 2, 0);
    gridLayout->addWidget(institutionLineEdit, 2, 1, 1, 3);
    gridLayout->addItem(indentSpacer(), 3, 0);
    gridLayout->addWidget(label_2, 3, 1);
    gridLayout->addWidget(institutionHyperlinkLabel, 3, 3);
    horizontalLayout_3->addLayout(gridLayout);
    horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout_3);
    verticalLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Minimum));

    auto *gridLayout_2 = new QGridLayout;
    gridLayout_2->setSpacing(0);
    label_4 = new QLabel(groupBox);
    label_4->setObjectName(QStringLiteral("label_4"));
    label_4->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    label_5 = new QLabel(groupBox);
    label_5->setObjectName(QStringLiteral("label_5"));
    label_5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    gridLayout_2->addItem(indentSpacer(), 0, 0);
    gridLayout_2->addWidget(label_4, 0, 1);
    gridLayout_2->addItem(indentSpacer(), 1, 0);
    gridLayout_2->addWidget(label_5, 1, 1);
    verticalLayout->addLayout(gridLayout_2);

    verticalLayout_2->addWidget(groupBox);
    warningLabel = new QLabel(page);
    warningLabel->setObjectName(QStringLiteral("warningLabel"));
    verticalLayout_2->addWidget(warningLabel);
    verticalLayout_2->addItem(new QSpacerItem(20, 1, QSizePolicy::Minimum, QSizePolicy::Expanding));
    retranslateUi(page);
}

void Ui_InstructorRegistrationPage::retranslateUi(QWidget *page)
{
    page->setWindowTitle(QCoreApplication::translate("InstructorRegistrationPage", "Form"));
    groupBox->setTitle(QCoreApplication::translate("InstructorRegistrationPage", "Registration"));
    anonymousRadioButton->setText(
        QCoreApplication::translate("InstructorRegistrationPage", "Send Anonymous Diagnostic Information"));
    label->setText(QCoreApplication::translate(
        "InstructorRegistrationPage",
        "<html><head/><body><p>Each install of Tallomir Classic has a specific ID, which is connected to the "
        "diagnostic data sent back to the Tallomir support team.</p></body></html>"));
    registrationRadioButton->setText(QCoreApplication::translate("InstructorRegistrationPage",
                                                                 "Send Diagnostic Information with Registration Info"));
    firstNameLineEdit->setPlaceholderText(QCoreApplication::translate("InstructorRegistrationPage", "First Name"));
    lastNameLineEdit->setPlaceholderText(QCoreApplication::translate("InstructorRegistrationPage", "Last Name"));
    label_2->setText(QCoreApplication::translate("InstructorRegistrationPage", "*Required"));
    institutionHyperlinkLabel->setText(
        QCoreApplication::translate("InstructorRegistrationPage", "Can't find your institution?"));
    emailLineEdit->setPlaceholderText(QCoreApplication::translate("InstructorRegistrationPage", "Email*"));
    institutionLineEdit->setPlaceholderText(
        QCoreApplication::translate("InstructorRegistrationPage", "Primary Institution*"));
    label_4->setText(QCoreApplication::translate(
        "InstructorRegistrationPage",
        "<html><head/><body><p>When you register Tallomir Classic using the fields above, we can associate "
        "diagnostic information to you, as a single user.</p></body></html>"));
    label_5->setText(QCoreApplication::translate(
        "InstructorRegistrationPage", "<html><head/><body><p>By registering, you are helping us to "
                                      "improve the Tallomir Classic product and experience.</p></body></html>"));
}
