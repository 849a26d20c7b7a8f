#pragma once

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

// The update dialog's form: icon and texts, the version table, the change
// log, the two check boxes, the progress row and the buttons.
class Ui_UpdaterGUI
{
public:
    QVBoxLayout *verticalLayout_3 = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QLabel *icon = nullptr;
    QSpacerItem *verticalSpacer = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *title = nullptr;
    QLabel *message = nullptr;
    QTableWidget *tableVersion = nullptr;
    QTextEdit *rssText = nullptr;
    QCheckBox *quitLedgrim = nullptr;
    QCheckBox *archive = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QProgressBar *progressBar = nullptr;
    QLabel *progressBarLabel = nullptr;
    QSpacerItem *horizontalSpacer_2 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *details = nullptr;
    QSpacerItem *horizontalSpacer = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *updateButton = nullptr;

    void setupUi(QDialog *dialog)
    {
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("UpdaterGUI"));
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->resize(550, 638);
        dialog->setMinimumSize(550, 210);
        dialog->setMaximumSize(QWIDGETSIZE_MAX, 638);
        dialog->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::MinimumExpanding);
        verticalLayout_3 = new QVBoxLayout(dialog);
        verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
        horizontalLayout_2 = new QHBoxLayout();
        horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
        verticalLayout_2 = new QVBoxLayout();
        verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
        icon = new QLabel(dialog);
        icon->setObjectName(QStringLiteral("icon"));
        icon->setFixedSize(68, 68);
        icon->setAlignment(Qt::AlignCenter);
        verticalLayout_2->addWidget(icon);
        verticalSpacer = new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
        verticalLayout_2->addItem(verticalSpacer);
        horizontalLayout_2->addLayout(verticalLayout_2);
        verticalLayout = new QVBoxLayout();
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        title = new QLabel(dialog);
        title->setObjectName(QStringLiteral("title"));
        QFont bold;
        bold.setBold(true);
        title->setFont(bold);
        title->setMinimumWidth(392);
        title->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
        verticalLayout->addWidget(title);
        message = new QLabel(dialog);
        message->setObjectName(QStringLiteral("message"));
        message->setMinimumHeight(30);
        message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        message->setWordWrap(true);
        verticalLayout->addWidget(message);
        horizontalLayout_2->addLayout(verticalLayout);
        verticalLayout_3->addLayout(horizontalLayout_2);
        tableVersion = new QTableWidget(dialog);
        tableVersion->setObjectName(QStringLiteral("tableVersion"));
        verticalLayout_3->addWidget(tableVersion);
        rssText = new QTextEdit(dialog);
        rssText->setObjectName(QStringLiteral("rssText"));
        rssText->setEnabled(true);
        rssText->setReadOnly(true);
        verticalLayout_3->addWidget(rssText);
        quitLedgrim = new QCheckBox(dialog);
        quitLedgrim->setObjectName(QStringLiteral("quitLedgrim"));
        quitLedgrim->setChecked(false);
        verticalLayout_3->addWidget(quitLedgrim);
        archive = new QCheckBox(dialog);
        archive->setObjectName(QStringLiteral("archive"));
        archive->setChecked(true);
        verticalLayout_3->addWidget(archive);
        horizontalLayout_3 = new QHBoxLayout();
        horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
        progressBar = new QProgressBar(dialog);
        progressBar->setObjectName(QStringLiteral("progressBar"));
        progressBar->setValue(0);
        horizontalLayout_3->addWidget(progressBar);
        progressBarLabel = new QLabel(dialog);
        progressBarLabel->setObjectName(QStringLiteral("progressBarLabel"));
        horizontalLayout_3->addWidget(progressBarLabel);
        horizontalSpacer_2 = new QSpacerItem(40, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
        horizontalLayout_3->addItem(horizontalSpacer_2);
        verticalLayout_3->addLayout(horizontalLayout_3);
        horizontalLayout = new QHBoxLayout();
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        details = new QPushButton(dialog);
        details->setObjectName(QStringLiteral("details"));
        horizontalLayout->addWidget(details);
        horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        horizontalLayout->addItem(horizontalSpacer);
        cancelButton = new QPushButton(dialog);
        cancelButton->setObjectName(QStringLiteral("cancelButton"));
        horizontalLayout->addWidget(cancelButton);
        updateButton = new QPushButton(dialog);
        updateButton->setObjectName(QStringLiteral("updateButton"));
        updateButton->setEnabled(true);
        horizontalLayout->addWidget(updateButton);
        verticalLayout_3->addLayout(horizontalLayout);
        retranslateUi(dialog);
        QMetaObject::connectSlotsByName(dialog);
    }

    void retranslateUi(QDialog *dialog)
    {
        dialog->setWindowTitle(QCoreApplication::translate("UpdaterGUI", "Update Tallomir"));
        title->setText(QCoreApplication::translate("UpdaterGUI", "Checking for available updates ..."));
        message->setText(QCoreApplication::translate(
            "UpdaterGUI", "Updates will replace your current version. \nYour class data and settings are not "
                          "overwritten and you can choose to archive current version."));
        // An empty rich-text document in the change log's font.
        rssText->setHtml(QStringLiteral("<html><body style=\"font-family:'Lucida Grande'; font-size:13pt;\"></body>"
                                        "</html>"));
        quitLedgrim->setText(QCoreApplication::translate("UpdaterGUI", "Close automatically Ledgrim"));
        archive->setText(QCoreApplication::translate("UpdaterGUI", "Archive current version"));
        progressBarLabel->setText(QCoreApplication::translate("UpdaterGUI", "[--/--]"));
        details->setText(QCoreApplication::translate("UpdaterGUI", "Show Details"));
        cancelButton->setText(QCoreApplication::translate("UpdaterGUI", "Not Now"));
        updateButton->setText(QCoreApplication::translate("UpdaterGUI", "Update"));
    }
};
