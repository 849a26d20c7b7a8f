/*
 * Builds the widgets of the session scoring dialog: a participation group, a performance group, a
 * row for the session cap and the button box, stacked from top to bottom. setupUi creates them
 * with two small helpers, then calls retranslateUi for the texts and connects the button box to
 * the dialog. It leaves the combo box empty and sets no validators and no numbers; the dialog
 * class does that afterwards. Each widget belongs to the dialog or group box it is created on and
 * is freed with it.
 */
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QVBoxLayout>

// Form of the session scoring dialog: participation, performance and the
// session's cap on performance points.
class Ui_SessionViewScoring
{
public:
    // Null until setupUi has run; the dialog class reads and writes these pointers directly after
    // that.
    QVBoxLayout *verticalLayout_3 = nullptr;
    QGroupBox *groupBox = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QHBoxLayout *horizontalLayout_5 = nullptr;
    QLabel *label = nullptr;
    QLineEdit *partPoints = nullptr;
    QLabel *label_3 = nullptr;
    QHBoxLayout *horizontalLayout_6 = nullptr;
    QLabel *label_2 = nullptr;
    QComboBox *cmbPartRequirement = nullptr;
    QLabel *part_points_note = nullptr;
    QGroupBox *perfGroupBox = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLineEdit *pointsForResponding = nullptr;
    QLabel *respondingLabel1 = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLineEdit *correctAnswerPoints = nullptr;
    QLabel *label_6 = nullptr;
    QFrame *line = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QLabel *totalPoints = nullptr;
    QLabel *label_8 = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QCheckBox *limitTotal = nullptr;
    QLineEdit *maxPoints = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    void setupUi(QDialog *dialog)
    {
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("SessionViewScoring"));
        dialog->resize(621, 453);
        // Returns the object in its own type, so creating, naming and assigning a member fit in
        // one statement.
        const auto named = [](auto *object, const char *name) {
            object->setObjectName(QString::fromLatin1(name));
            return object;
        };
        // Minimum and maximum width are both 80, which fixes the width. The height stays free, as
        // 16777215 is Qt's largest widget size.
        const auto pointsField = [&](QWidget *parent, const char *name) {
            auto *field = named(new QLineEdit(parent), name);
            field->setMinimumSize(QSize(80, 0));
            field->setMaximumSize(QSize(80, 16777215));
            return field;
        };
        // Set on both group boxes, whose child widgets inherit it. 50 is QFont::Normal on the
        // scale from 0 to 99.
        QFont plain;
        plain.setBold(false);
        plain.setWeight(50);

        verticalLayout_3 = named(new QVBoxLayout(dialog), "verticalLayout_3");
        groupBox = named(new QGroupBox(dialog), "groupBox");
        // The Fixed policy keeps this group at the height its content asks for, 160 at most, so
        // spare height goes to the performance group below.
        groupBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        groupBox->setMaximumSize(QSize(16777215, 160));
        groupBox->setFont(plain);
        verticalLayout_2 = named(new QVBoxLayout(groupBox), "verticalLayout_2");
        horizontalLayout_5 = named(new QHBoxLayout(), "horizontalLayout_5");
        label = named(new QLabel(groupBox), "label");
        horizontalLayout_5->addWidget(label);
        partPoints = pointsField(groupBox, "partPoints");
        horizontalLayout_5->addWidget(partPoints);
        label_3 = named(new QLabel(groupBox), "label_3");
        horizontalLayout_5->addWidget(label_3);
        // Takes the spare width, so label, field and label stay together at the left and read as
        // one sentence.
        horizontalLayout_5->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout_2->addLayout(horizontalLayout_5);
        horizontalLayout_6 = named(new QHBoxLayout(), "horizontalLayout_6");
        label_2 = named(new QLabel(groupBox), "label_2");
        horizontalLayout_6->addWidget(label_2);
        // Continues the sentence of the row above: "... when they respond to" followed by the
        // chosen rule. The SessionViewScoring constructor adds the entries.
        cmbPartRequirement = named(new QComboBox(groupBox), "cmbPartRequirement");
        cmbPartRequirement->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        cmbPartRequirement->setMinimumSize(QSize(130, 0));
        horizontalLayout_6->addWidget(cmbPartRequirement);
        horizontalLayout_6->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout_2->addLayout(horizontalLayout_6);
        part_points_note = named(new QLabel(groupBox), "part_points_note");
        // The SessionViewScoring constructor changes the note to 7 points after setupUi, so that
        // is the size the dialog shows.
        QFont note;
        note.setPointSize(11);
        part_points_note->setFont(note);
        verticalLayout_2->addWidget(part_points_note);
        verticalLayout_2->addItem(new QSpacerItem(40, 36, QSizePolicy::Minimum, QSizePolicy::Fixed));
        verticalLayout_3->addWidget(groupBox);

        perfGroupBox = named(new QGroupBox(dialog), "perfGroupBox");
        perfGroupBox->setFont(plain);
        verticalLayout = named(new QVBoxLayout(perfGroupBox), "verticalLayout");
        const QMargins margins = verticalLayout->contentsMargins();
        // Changes just the bottom margin, to 24; the other three are written back as read.
        verticalLayout->setContentsMargins(margins.left(), margins.top(), margins.right(), 24);
        horizontalLayout = named(new QHBoxLayout(), "horizontalLayout");
        pointsForResponding = pointsField(perfGroupBox, "pointsForResponding");
        horizontalLayout->addWidget(pointsForResponding);
        respondingLabel1 = named(new QLabel(perfGroupBox), "respondingLabel1");
        horizontalLayout->addWidget(respondingLabel1);
        verticalLayout->addLayout(horizontalLayout);
        horizontalLayout_2 = named(new QHBoxLayout(), "horizontalLayout_2");
        correctAnswerPoints = pointsField(perfGroupBox, "correctAnswerPoints");
        horizontalLayout_2->addWidget(correctAnswerPoints);
        label_6 = named(new QLabel(perfGroupBox), "label_6");
        horizontalLayout_2->addWidget(label_6);
        verticalLayout->addLayout(horizontalLayout_2);
        // Separates the two entry fields above from their sum below.
        line = named(new QFrame(perfGroupBox), "line");
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        verticalLayout->addWidget(line);
        horizontalLayout_3 = named(new QHBoxLayout(), "horizontalLayout_3");
        // A label, because the sum is computed and not typed. Its fixed width of 80 lines it up
        // with the entry fields above.
        totalPoints = named(new QLabel(perfGroupBox), "totalPoints");
        totalPoints->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        totalPoints->setMinimumSize(QSize(80, 0));
        totalPoints->setMaximumSize(QSize(80, 16777215));
        horizontalLayout_3->addWidget(totalPoints);
        label_8 = named(new QLabel(perfGroupBox), "label_8");
        horizontalLayout_3->addWidget(label_8);
        verticalLayout->addLayout(horizontalLayout_3);
        verticalLayout_3->addWidget(perfGroupBox);

        horizontalLayout_4 = named(new QHBoxLayout(), "horizontalLayout_4");
        horizontalLayout_4->setSpacing(6);
        // Created on the dialog and not on the performance group, so the cap row stands outside
        // both groups and does not inherit their font.
        limitTotal = named(new QCheckBox(dialog), "limitTotal");
        horizontalLayout_4->addWidget(limitTotal);
        maxPoints = pointsField(dialog, "maxPoints");
        horizontalLayout_4->addWidget(maxPoints);
        horizontalLayout_4->addItem(new QSpacerItem(80, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout_3->addLayout(horizontalLayout_4);
        verticalLayout_3->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Fixed));
        buttonBox = named(new QDialogButtonBox(dialog), "buttonBox");
        buttonBox->setStandardButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
        verticalLayout_3->addWidget(buttonBox);

        retranslateUi(dialog);
        // Connected here, before the dialog class connects its own slot to accepted. Qt calls
        // slots in the order they were connected, so the dialog closes first and saves second.
        QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
        QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
        // Matches slots to widgets by object name, so it has to follow the naming above.
        QMetaObject::connectSlotsByName(dialog);
    }

    // Empties partPoints and totalPoints, so a caller that runs this on a filled form has to fill
    // them again, as SessionViewScoring::changeEvent does. The combo box entries are not touched
    // either; the caller translates them.
    void retranslateUi(QDialog *dialog)
    {
        dialog->setWindowTitle(QCoreApplication::translate("SessionViewScoring", "Session Scoring"));
        groupBox->setTitle(QCoreApplication::translate("SessionViewScoring", "Participation:"));
        label->setText(QCoreApplication::translate("SessionViewScoring", "Participants will earn"));
        partPoints->setText(QString());
        label_3->setText(QCoreApplication::translate("SessionViewScoring", "participation points when they"));
        label_2->setText(QCoreApplication::translate("SessionViewScoring", "respond to"));
        part_points_note->setText(QCoreApplication::translate(
            "SessionViewScoring", "Participation points are awarded all or nothing for each polling session."));
        perfGroupBox->setTitle(QCoreApplication::translate("SessionViewScoring", "Performance:"));
        respondingLabel1->setText(QCoreApplication::translate("SessionViewScoring", "Points for responding"));
        label_6->setText(QCoreApplication::translate("SessionViewScoring", "Points for correct response"));
        totalPoints->setText(QString());
        label_8->setText(QCoreApplication::translate("SessionViewScoring", "Total possible points per question"));
        limitTotal->setText(QCoreApplication::translate("SessionViewScoring",
                                                        "Limit the total performance points earned in a session to:"));
    }
};
