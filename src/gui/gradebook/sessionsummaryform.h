/*
 * Builds the widgets of the session summary dialog and gives them their texts. setupUi creates
 * them, lays them out in a two-column grid above a button row, and ends by calling retranslateUi
 * and wiring the button box to the dialog. The pointers are public so that the dialog class can
 * fill in the values and react to the delete button. Widgets are children of the dialog, and
 * layouts and spacers hang below its main layout, so Qt frees them with the dialog and this class
 * deletes nothing.
 */
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

// Form of the session summary dialog: captions on the left, values on the
// right, the delete button beside the button box.
class Ui_SessionSummary
{
public:
    // The members stay null until setupUi has run, so neither they nor retranslateUi can be used
    // earlier.
    QVBoxLayout *verticalLayout = nullptr;
    QGridLayout *gridLayout = nullptr;
    QLabel *label = nullptr;
    QLabel *courseTitle = nullptr;
    QLabel *label_2 = nullptr;
    QLineEdit *sessionName = nullptr;
    QLabel *label_3 = nullptr;
    QLabel *nmberOfStudents = nullptr;
    QLabel *label_4 = nullptr;
    QLabel *numberOfQuestions = nullptr;
    QLabel *label_5 = nullptr;
    QLabel *sessionDate = nullptr;
    QLabel *label_6 = nullptr;
    QLabel *sessionTime = nullptr;
    QLabel *label_7 = nullptr;
    QLabel *classAverage = nullptr;
    QLabel *label_8 = nullptr;
    QLabel *totalPointsAvail = nullptr;
    QSpacerItem *verticalSpacer = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QSpacerItem *horizontalSpacer = nullptr;
    QPushButton *deleteSession = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
    QSpacerItem *horizontalSpacer_2 = nullptr;

    // Expects a dialog that has no layout yet, since the new main layout is installed on it
    // directly.
    void setupUi(QDialog *dialog)
    {
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("SessionSummary"));
        dialog->resize(653, 388);
        verticalLayout = new QVBoxLayout(dialog);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        // The top margin is replaced by 16; the other three keep the values the style gave them.
        const QMargins margins = verticalLayout->contentsMargins();
        verticalLayout->setContentsMargins(margins.left(), 16, margins.right(), margins.bottom());
        gridLayout = new QGridLayout();
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setSpacing(20);
        // Shared by the two helpers below: caption places a label on the current row, value fills
        // column 1 of that row and moves on, so a caption must come before its value. The course
        // title lands in row 0, the session name in row 1 and the total points in row 7.
        int row = 0;
        // Takes the pointer by reference, so the class member itself is set and not a copy of it.
        const auto caption = [&](QLabel *&member, const char *name) {
            member = new QLabel(dialog);
            member->setObjectName(QString::fromLatin1(name));
            member->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
            gridLayout->addWidget(member, row, 0, 1, 1);
        };
        const auto value = [&](QLabel *&member, const char *name) {
            member = new QLabel(dialog);
            member->setObjectName(QString::fromLatin1(name));
            gridLayout->addWidget(member, row++, 1, 1, 1);
        };
        caption(label, "label");
        // A grid column is as wide as its widest cell needs, so this one minimum sets the width of
        // the whole caption column.
        label->setMinimumSize(QSize(240, 0));
        value(courseTitle, "courseTitle");
        caption(label_2, "label_2");
        // An editable field and not a label, so it is built without the value helper; its own
        // row++ keeps the row count in step.
        sessionName = new QLineEdit(dialog);
        sessionName->setObjectName(QStringLiteral("sessionName"));
        // 16777215 is Qt's largest widget size, so this caps the width and leaves the height free.
        sessionName->setMaximumSize(QSize(300, 16777215));
        gridLayout->addWidget(sessionName, row++, 1, 1, 1);
        caption(label_3, "label_3");
        value(nmberOfStudents, "nmberOfStudents");
        caption(label_4, "label_4");
        value(numberOfQuestions, "numberOfQuestions");
        caption(label_5, "label_5");
        value(sessionDate, "sessionDate");
        caption(label_6, "label_6");
        value(sessionTime, "sessionTime");
        caption(label_7, "label_7");
        value(classAverage, "classAverage");
        caption(label_8, "label_8");
        value(totalPointsAvail, "totalPointsAvail");
        verticalLayout->addLayout(gridLayout);
        // Expands in height, so spare space goes here and the button row stays at the bottom.
        verticalSpacer = new QSpacerItem(20, 29, QSizePolicy::Minimum, QSizePolicy::Expanding);
        verticalLayout->addItem(verticalSpacer);
        horizontalLayout = new QHBoxLayout();
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalSpacer = new QSpacerItem(78, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
        horizontalLayout->addItem(horizontalSpacer);
        deleteSession = new QPushButton(dialog);
        deleteSession->setObjectName(QStringLiteral("deleteSession"));
        deleteSession->setMinimumSize(QSize(140, 0));
        horizontalLayout->addWidget(deleteSession);
        buttonBox = new QDialogButtonBox(dialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        buttonBox->setOrientation(Qt::Horizontal);
        buttonBox->setStandardButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
        buttonBox->setCenterButtons(false);
        horizontalLayout->addWidget(buttonBox);
        horizontalSpacer_2 = new QSpacerItem(40, 10, QSizePolicy::Fixed, QSizePolicy::Minimum);
        horizontalLayout->addItem(horizontalSpacer_2);
        verticalLayout->addLayout(horizontalLayout);
        retranslateUi(dialog);
        QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
        QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
        // Finds slots named on_object_signal by object name, which is why the names are set before
        // this call.
        QMetaObject::connectSlotsByName(dialog);
    }

    // Puts the placeholder "TextLabel" into the value labels as well, so values filled in earlier
    // are lost and must be written again after each call. The text in sessionName is left as it
    // is.
    void retranslateUi(QDialog *dialog)
    {
        dialog->setWindowTitle(QCoreApplication::translate("SessionSummary", "Session Summary"));
        label->setText(QCoreApplication::translate("SessionSummary", "Course Title:"));
        courseTitle->setText(QCoreApplication::translate("SessionSummary", "TextLabel"));
        label_2->setText(QCoreApplication::translate("SessionSummary", "Session Name:"));
        label_3->setText(QCoreApplication::translate("SessionSummary", "Number of Students:"));
        nmberOfStudents->setText(QCoreApplication::translate("SessionSummary", "TextLabel"));
        label_4->setText(QCoreApplication::translate("SessionSummary", "Number of Questions:"));
        numberOfQuestions->setText(QCoreApplication::translate("SessionSummary", "TextLabel"));
        label_5->setText(QCoreApplication::translate("SessionSummary", "Session Date:"));
        sessionDate->setText(QCoreApplication::translate("SessionSummary", "TextLabel"));
        label_6->setText(QCoreApplication::translate("SessionSummary", "Session Time:"));
        sessionTime->setText(QCoreApplication::translate("SessionSummary", "TextLabel"));
        label_7->setText(QCoreApplication::translate("SessionSummary", "Class Average:"));
        classAverage->setText(QCoreApplication::translate("SessionSummary", "TextLabel"));
        label_8->setText(QCoreApplication::translate("SessionSummary", "Total Points Available:"));
        totalPointsAvail->setText(QCoreApplication::translate("SessionSummary", "TextLabel"));
        deleteSession->setText(QCoreApplication::translate("SessionSummary", "Delete Session"));
    }
};
