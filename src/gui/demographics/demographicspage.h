#pragma once

#include "model/demographicsquestion.h"

#include <QMap>
#include <QModelIndex>
#include <QString>
#include <QWidget>

class DemographicsSettings;
class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QMessageBox;
class TallomirSettings;
class Ui_DemographicsPage;

// The "Demographics" tab of the course settings: which catalogue questions
// the course polls and in which order, the shared catalogue itself (new,
// edit, delete) and auto advance. Changes live on the page until
// saveSettings(); loadSettings() drops them.
class DemographicsPage : public QWidget
{
    Q_OBJECT
public:
    DemographicsPage(TallomirSettings *settings, DemographicsSettings *demographics, QWidget *parent = nullptr);
    ~DemographicsPage() override;

    void loadSettings();
    // False when the store reported a failure; a second call after a
    // failure adds no catalogue question twice.
    bool saveSettings();
    // Once, on the tab's first visit, when the buttons have their laid-out widths.
    void adjustArrowButtonWidths();

    Ui_DemographicsPage *form() const { return ui; }
    QMessageBox *deleteConfirmation() const { return deleteBox; }
    int nextRowNumber() const { return nextRowId; }

public slots:
    void previewAvailableQuestion(const QModelIndex &index);
    void previewSelectedQuestion(const QModelIndex &index);
    void updateArrowEnableState();
    void moveRightClicked();
    void moveLeftClicked();
    void newClicked();
    void editClicked();
    void deleteClicked();
    void moveUpClicked();
    void moveDownClicked();
    void autoAdvanceChecked(bool checked);

protected:
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void retranslateDeleteBox();
    void addRow(QListWidget *list, const DemographicsQuestion &question);
    void moveRows(QListWidget *from, QListWidget *to);
    void preview(QListWidget *list, const QModelIndex &index);
    void warnNothingSelected(const QString &informative);
    // Gives every question the identifier the catalogue assigned it.
    void applyAssignedIdentifiers(const QMap<QString, QString> &assigned);

    Ui_DemographicsPage *ui;
    TallomirSettings *settings;
    DemographicsSettings *demographics;
    QMessageBox *deleteBox;
    QCheckBox *doNotAskCheck;
    QMap<QString, DemographicsQuestion> questions;
    QMap<QString, QString> titles;
    QMap<QString, DemographicsQuestion> newQuestions;
    QMap<QString, DemographicsQuestion> editedQuestions;
    QMap<QString, DemographicsQuestion> deletedQuestions;
    QMap<QString, QString> deletedTitles;
    int nextRowId = 1;
    bool askBeforeDelete = true;
};
