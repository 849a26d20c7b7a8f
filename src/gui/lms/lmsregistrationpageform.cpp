#include "gui/lms/lmsregistrationpageform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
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
#include <QWidget>

namespace {

QGroupBox *groupBox(QWidget *parent, const char *name)
{
    auto *box = new QGroupBox(parent);
    box->setObjectName(QLatin1String(name));
    QFont font = box->font();
    font.setBold(false);
    font.setWeight(50);
    box->setFont(font);
    return box;
}

template <typename Widget>
Widget *named(QWidget *parent, const char *name)
{
    auto *widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

template <typename Layout>
Layout *namedLayout(const char *name)
{
    auto *layout = new Layout();
    layout->setObjectName(QLatin1String(name));
    return layout;
}

QSpacerItem *indent(int width, int height)
{
    return new QSpacerItem(width, height, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

QSpacerItem *push(int width, int height)
{
    return new QSpacerItem(width, height, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

void Ui_LMSRegistrationPage::setupUi(QWidget *page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("LMSRegistrationPage"));
    page->resize(926, 770);
    verticalLayout_9 = new QVBoxLayout(page);
    verticalLayout_9->setObjectName(QStringLiteral("verticalLayout_9"));

    lmsNoConfigFileBox = groupBox(page, "lmsNoConfigFileBox");
    gridLayout_2 = new QGridLayout(lmsNoConfigFileBox);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    label = named<QLabel>(lmsNoConfigFileBox, "label");
    label->setWordWrap(true);
    gridLayout_2->addWidget(label, 0, 0, 1, 3);
    label_2 = named<QLabel>(lmsNoConfigFileBox, "label_2");
    label_2->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    gridLayout_2->addWidget(label_2, 1, 0, 1, 1);
    LMS = named<QComboBox>(lmsNoConfigFileBox, "LMS");
    LMS->setMinimumWidth(300);
    gridLayout_2->addWidget(LMS, 1, 1, 1, 1);
    horizontalSpacer = push(249, 20);
    gridLayout_2->addItem(horizontalSpacer, 1, 2, 1, 1);
    verticalLayout = namedLayout<QVBoxLayout>("verticalLayout");
    verticalLayout->setSpacing(0);
    label_7 = named<QLabel>(lmsNoConfigFileBox, "label_7");
    verticalLayout->addWidget(label_7);
    label_9 = named<QLabel>(lmsNoConfigFileBox, "label_9");
    label_9->setEnabled(false);
    label_9->setLayoutDirection(Qt::LeftToRight);
    label_9->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignTop);
    verticalLayout->addWidget(label_9);
    gridLayout_2->addLayout(verticalLayout, 2, 0, 1, 1);
    institutionLineEdit = named<QLineEdit>(lmsNoConfigFileBox, "institutionLineEdit");
    gridLayout_2->addWidget(institutionLineEdit, 2, 1, 1, 1);
    institutionHyperlinkLabel = named<QLabel>(lmsNoConfigFileBox, "institutionHyperlinkLabel");
    gridLayout_2->addWidget(institutionHyperlinkLabel, 2, 2, 1, 1);
    verticalLayout_9->addWidget(lmsNoConfigFileBox);

    lmsConfigFileBox = groupBox(page, "lmsConfigFileBox");
    verticalLayout_6 = new QVBoxLayout(lmsConfigFileBox);
    verticalLayout_6->setObjectName(QStringLiteral("verticalLayout_6"));
    horizontalLayout_2 = namedLayout<QHBoxLayout>("horizontalLayout_2");
    verticalLayout_2 = namedLayout<QVBoxLayout>("verticalLayout_2");
    verticalLayout_2->setSpacing(0);
    label_10 = named<QLabel>(lmsConfigFileBox, "label_10");
    label_10->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    verticalLayout_2->addWidget(label_10);
    label_11 = named<QLabel>(lmsConfigFileBox, "label_11");
    label_11->setEnabled(false);
    label_11->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignTop);
    verticalLayout_2->addWidget(label_11);
    horizontalLayout_2->addLayout(verticalLayout_2);
    institutionLineEdit2 = named<QLineEdit>(lmsConfigFileBox, "institutionLineEdit2");
    institutionLineEdit2->setMinimumWidth(300);
    horizontalLayout_2->addWidget(institutionLineEdit2);
    institutionHyperlinkLabel2 = named<QLabel>(lmsConfigFileBox, "institutionHyperlinkLabel2");
    horizontalLayout_2->addWidget(institutionHyperlinkLabel2);
    horizontalSpacer_2 = push(10, 20);
    horizontalLayout_2->addItem(horizontalSpacer_2);
    verticalLayout_6->addLayout(horizontalLayout_2);

    horizontalLayout_4 = namedLayout<QHBoxLayout>("horizontalLayout_4");
    label_3 = named<QLabel>(lmsConfigFileBox, "label_3");
    horizontalLayout_4->addWidget(label_3);
    selectCourse = named<QPushButton>(lmsConfigFileBox, "selectCourse");
    selectCourse->setMinimumWidth(140);
    horizontalLayout_4->addWidget(selectCourse);
    horizontalSpacer_3 = push(68, 17);
    horizontalLayout_4->addItem(horizontalSpacer_3);
    verticalLayout_6->addLayout(horizontalLayout_4);

    horizontalLayout_3 = namedLayout<QHBoxLayout>("horizontalLayout_3");
    horizontalSpacer_4 = indent(20, 20);
    horizontalLayout_3->addItem(horizontalSpacer_4);
    labelLmsName = named<QLabel>(lmsConfigFileBox, "labelLmsName");
    labelLmsName->setMinimumWidth(80);
    horizontalLayout_3->addWidget(labelLmsName);
    lmsAdminWizardDescription = named<QComboBox>(lmsConfigFileBox, "lmsAdminWizardDescription");
    horizontalLayout_3->addWidget(lmsAdminWizardDescription);
    lmsAdminWizardDescLabel = named<QLabel>(lmsConfigFileBox, "lmsAdminWizardDescLabel");
    horizontalLayout_3->addWidget(lmsAdminWizardDescLabel);
    horizontalSpacer_5 = push(40, 20);
    horizontalLayout_3->addItem(horizontalSpacer_5);
    verticalLayout_6->addLayout(horizontalLayout_3);

    horizontalLayout_5 = namedLayout<QHBoxLayout>("horizontalLayout_5");
    horizontalSpacer_6 = indent(20, 20);
    horizontalLayout_5->addItem(horizontalSpacer_6);
    label_6 = named<QLabel>(lmsConfigFileBox, "label_6");
    label_6->setMinimumWidth(80);
    horizontalLayout_5->addWidget(label_6);
    lblCourseSelected = named<QLabel>(lmsConfigFileBox, "lblCourseSelected");
    horizontalLayout_5->addWidget(lblCourseSelected);
    horizontalSpacer_7 = push(40, 20);
    horizontalLayout_5->addItem(horizontalSpacer_7);
    verticalLayout_6->addLayout(horizontalLayout_5);

    verticalLayout_5 = namedLayout<QVBoxLayout>("verticalLayout_5");
    verticalLayout_5->setSpacing(0);
    horizontalLayout_7 = namedLayout<QHBoxLayout>("horizontalLayout_7");
    horizontalSpacer_8 = indent(20, 20);
    horizontalLayout_7->addItem(horizontalSpacer_8);
    syncLms = named<QCheckBox>(lmsConfigFileBox, "syncLms");
    syncLms->setChecked(false);
    horizontalLayout_7->addWidget(syncLms);
    verticalLayout_5->addLayout(horizontalLayout_7);
    horizontalLayout_6 = namedLayout<QHBoxLayout>("horizontalLayout_6");
    horizontalSpacer_9 = indent(40, 0);
    horizontalLayout_6->addItem(horizontalSpacer_9);
    label1SyncLms = named<QLabel>(lmsConfigFileBox, "label1SyncLms");
    QFont smallFont = label1SyncLms->font();
    smallFont.setPointSize(11);
    label1SyncLms->setFont(smallFont);
    horizontalLayout_6->addWidget(label1SyncLms);
    verticalLayout_5->addLayout(horizontalLayout_6);
    verticalLayout_6->addLayout(verticalLayout_5);
    verticalLayout_9->addWidget(lmsConfigFileBox);

    groupBox_3 = groupBox(page, "groupBox_3");
    horizontalLayout = new QHBoxLayout(groupBox_3);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    gridLayout = namedLayout<QGridLayout>("gridLayout");
    serverLabel = named<QLabel>(groupBox_3, "serverLabel");
    gridLayout->addWidget(serverLabel, 0, 0, 1, 1);
    webAddress = named<QLineEdit>(groupBox_3, "webAddress");
    gridLayout->addWidget(webAddress, 0, 1, 1, 1);
    infoWeb = named<QLabel>(groupBox_3, "infoWeb");
    gridLayout->addWidget(infoWeb, 1, 1, 1, 1);
    horizontalLayout->addLayout(gridLayout);
    verticalLayout_9->addWidget(groupBox_3);

    exportUploadOptions = groupBox(page, "exportUploadOptions");
    verticalLayout_4 = new QVBoxLayout(exportUploadOptions);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    label_5 = named<QLabel>(exportUploadOptions, "label_5");
    verticalLayout_4->addWidget(label_5);
    verticalLayout_3 = namedLayout<QVBoxLayout>("verticalLayout_3");
    uploadZeroScoresAsZero = named<QCheckBox>(exportUploadOptions, "uploadZeroScoresAsZero");
    verticalLayout_3->addWidget(uploadZeroScoresAsZero);
    uploadAbsentScoresAsZero = named<QCheckBox>(exportUploadOptions, "uploadAbsentScoresAsZero");
    verticalLayout_3->addWidget(uploadAbsentScoresAsZero);
    verticalLayout_4->addLayout(verticalLayout_3);
    verticalLayout_9->addWidget(exportUploadOptions);

    unregisteredOptions = groupBox(page, "unregisteredOptions");
    verticalLayout_8 = new QVBoxLayout(unregisteredOptions);
    verticalLayout_8->setObjectName(QStringLiteral("verticalLayout_8"));
    label_4 = named<QLabel>(unregisteredOptions, "label_4");
    verticalLayout_8->addWidget(label_4);
    verticalLayout_7 = namedLayout<QVBoxLayout>("verticalLayout_7");
    topOfGradebook = named<QRadioButton>(unregisteredOptions, "topOfGradebook");
    verticalLayout_7->addWidget(topOfGradebook);
    bottomOfGradebook = named<QRadioButton>(unregisteredOptions, "bottomOfGradebook");
    verticalLayout_7->addWidget(bottomOfGradebook);
    verticalLayout_8->addLayout(verticalLayout_7);
    verticalLayout_9->addWidget(unregisteredOptions);

    warningLabel = named<QLabel>(page, "warningLabel");
    verticalLayout_9->addWidget(warningLabel);
    verticalSpacer = new QSpacerItem(20, 2, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout_9->addItem(verticalSpacer);

    retranslateUi(page);
    QMetaObject::connectSlotsByName(page);
}

void Ui_LMSRegistrationPage::retranslateUi(QWidget *page)
{
    page->setWindowTitle(QCoreApplication::translate("LMSRegistrationPage", "Form"));
    lmsNoConfigFileBox->setTitle(
        QCoreApplication::translate("LMSRegistrationPage", "Learning management system (LMS)"));
    label->setText(QCoreApplication::translate("LMSRegistrationPage",
                                               "If you download your roster from an LMS, select that LMS from the list "
                                               "below. Otherwise, select the General (No LMS) option from the list."));
    label_2->setText(QCoreApplication::translate("LMSRegistrationPage", "Roster Source:"));
    LMS->clear();
    LMS->insertItems(0, {QCoreApplication::translate("LMSRegistrationPage", "General (No LMS)"),
                         QCoreApplication::translate("LMSRegistrationPage", "ANGEL"),
                         QCoreApplication::translate("LMSRegistrationPage", "Blackboard Learn"),
                         QCoreApplication::translate("LMSRegistrationPage", "Canvas"),
                         QCoreApplication::translate("LMSRegistrationPage", "Desire2Learn"),
                         QCoreApplication::translate("LMSRegistrationPage", "Moodle"),
                         QCoreApplication::translate("LMSRegistrationPage", "Sakai")});
    label_7->setText(QCoreApplication::translate("LMSRegistrationPage", "Primary Institution:"));
    label_9->setText(QCoreApplication::translate("LMSRegistrationPage", "Required"));
    institutionHyperlinkLabel->setText(
        QCoreApplication::translate("LMSRegistrationPage", "Can't find your institution?"));
    lmsConfigFileBox->setTitle(QCoreApplication::translate("LMSRegistrationPage", "Learning management system (LMS)"));
    label_10->setText(QCoreApplication::translate("LMSRegistrationPage", "Primary Institution:"));
    label_11->setText(QCoreApplication::translate("LMSRegistrationPage", "Required"));
    institutionHyperlinkLabel2->setText(
        QCoreApplication::translate("LMSRegistrationPage", "Can't find your institution?"));
    label_3->setText(QCoreApplication::translate(
        "LMSRegistrationPage", "Select the course to sync your Tallomir gradebook roster and scores:"));
    selectCourse->setText(QCoreApplication::translate("LMSRegistrationPage", "Select Course"));
    labelLmsName->setText(QCoreApplication::translate("LMSRegistrationPage", "LMS Name:"));
    lmsAdminWizardDescLabel->setText(QString());
    label_6->setText(QCoreApplication::translate("LMSRegistrationPage", "LMS Course:"));
    lblCourseSelected->setText(QCoreApplication::translate("LMSRegistrationPage", "[No Course Selected]"));
    syncLms->setText(
        QCoreApplication::translate("LMSRegistrationPage", "Only sync remote registrations with students in your LMS"));
    label1SyncLms->setText(
        QCoreApplication::translate("LMSRegistrationPage", "Students will not be able to share remotes."));
    groupBox_3->setTitle(QCoreApplication::translate("LMSRegistrationPage", "Locally-hosted registration database"));
    serverLabel->setText(QCoreApplication::translate("LMSRegistrationPage", "Server URL:"));
    infoWeb->setText(QCoreApplication::translate(
        "LMSRegistrationPage", "Leave this field blank unless otherwise directed by your campus administrator."));
    exportUploadOptions->setTitle(QCoreApplication::translate("LMSRegistrationPage", "Export and upload options"));
    label_5->setText(QCoreApplication::translate(
        "LMSRegistrationPage",
        "Choose how zeros and null responses should be treated when exporting and uploading scores."));
    uploadZeroScoresAsZero->setText(QCoreApplication::translate("LMSRegistrationPage", "Upload zero scores as zero"));
    uploadAbsentScoresAsZero->setText(
        QCoreApplication::translate("LMSRegistrationPage", "Upload Ab (absent) scores as zero"));
    unregisteredOptions->setTitle(
        QCoreApplication::translate("LMSRegistrationPage", "Unregistered Clickers and Unknown Vorn Users"));
    label_4->setText(QCoreApplication::translate(
        "LMSRegistrationPage", "Choose where Unregistered Clickers and Unknown Vorn Users show up in your gradebook."));
    topOfGradebook->setText(QCoreApplication::translate("LMSRegistrationPage", "Top of the gradebook"));
    bottomOfGradebook->setText(QCoreApplication::translate("LMSRegistrationPage", "Bottom of the gradebook"));
    warningLabel->setText(QString());
}
