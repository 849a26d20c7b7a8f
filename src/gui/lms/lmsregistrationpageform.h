/*
 * Declares the widgets and layouts of a settings page as plain pointers, together with the two
 * calls that build the page and set its texts. The pointers start out null, so setupUi() has to
 * run before retranslateUi() or any other use of them. The members are public, so code that holds
 * the form can reach each control directly.
 */
#pragma once

// Forward declarations are enough because the class holds pointers; code that calls a widget
// through them includes that widget's own Qt header.
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpacerItem;
class QVBoxLayout;
class QWidget;

// The Gradebook tab's form, built in code as the designer would.
// retranslateUi empties the LMS list and fills it again; the page puts its
// separator back after every call.
class Ui_LMSRegistrationPage
{
public:
    QVBoxLayout *verticalLayout_9 = nullptr;
    QGroupBox *lmsNoConfigFileBox = nullptr;
    QGridLayout *gridLayout_2 = nullptr;
    QLabel *label = nullptr;
    QLabel *label_2 = nullptr;
    // Its rows are refilled on translation, so a row index noted before retranslateUi() need not
    // name the same entry afterwards.
    QComboBox *LMS = nullptr;
    // Spacer items are neither widgets nor QObjects: the layout they are added to owns and deletes
    // them.
    QSpacerItem *horizontalSpacer = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *label_7 = nullptr;
    QLabel *label_9 = nullptr;
    QLineEdit *institutionLineEdit = nullptr;
    QLabel *institutionHyperlinkLabel = nullptr;
    QGroupBox *lmsConfigFileBox = nullptr;
    QVBoxLayout *verticalLayout_6 = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QLabel *label_10 = nullptr;
    QLabel *label_11 = nullptr;
    // A separate edit from institutionLineEdit: text set in one does not show in the other unless
    // code copies it.
    QLineEdit *institutionLineEdit2 = nullptr;
    QLabel *institutionHyperlinkLabel2 = nullptr;
    QSpacerItem *horizontalSpacer_2 = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QLabel *label_3 = nullptr;
    QPushButton *selectCourse = nullptr;
    QSpacerItem *horizontalSpacer_3 = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QSpacerItem *horizontalSpacer_4 = nullptr;
    QLabel *labelLmsName = nullptr;
    QComboBox *lmsAdminWizardDescription = nullptr;
    QLabel *lmsAdminWizardDescLabel = nullptr;
    QSpacerItem *horizontalSpacer_5 = nullptr;
    QHBoxLayout *horizontalLayout_5 = nullptr;
    QSpacerItem *horizontalSpacer_6 = nullptr;
    QLabel *label_6 = nullptr;
    QLabel *lblCourseSelected = nullptr;
    QSpacerItem *horizontalSpacer_7 = nullptr;
    QVBoxLayout *verticalLayout_5 = nullptr;
    QHBoxLayout *horizontalLayout_7 = nullptr;
    QSpacerItem *horizontalSpacer_8 = nullptr;
    QCheckBox *syncLms = nullptr;
    QHBoxLayout *horizontalLayout_6 = nullptr;
    QSpacerItem *horizontalSpacer_9 = nullptr;
    QLabel *label1SyncLms = nullptr;
    QGroupBox *groupBox_3 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QGridLayout *gridLayout = nullptr;
    QLabel *serverLabel = nullptr;
    QLineEdit *webAddress = nullptr;
    QLabel *infoWeb = nullptr;
    QGroupBox *exportUploadOptions = nullptr;
    QVBoxLayout *verticalLayout_4 = nullptr;
    QLabel *label_5 = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QCheckBox *uploadZeroScoresAsZero = nullptr;
    QCheckBox *uploadAbsentScoresAsZero = nullptr;
    QGroupBox *unregisteredOptions = nullptr;
    QVBoxLayout *verticalLayout_8 = nullptr;
    QLabel *label_4 = nullptr;
    QVBoxLayout *verticalLayout_7 = nullptr;
    // Radio buttons exclude each other by default when they share a parent widget, so this pair
    // has to keep one parent.
    QRadioButton *topOfGradebook = nullptr;
    QRadioButton *bottomOfGradebook = nullptr;
    QLabel *warningLabel = nullptr;
    QSpacerItem *verticalSpacer = nullptr;

    void setupUi(QWidget *page);
    void retranslateUi(QWidget *page);
};
