#pragma once

#include "sessionfiles/gradetable.h"

#include <QDialog>
#include <QMap>
#include <QStringList>

class ActionList;
class DLExportData;
class GradebookWindow;
class MultipleClickersWarning;
class QTableWidgetItem;
class TallomirSettings;
class TallomirVariables;
class UploadCustomization;
class Ui_UploadSessionData;

// The first page of a score upload to the course's LMS: the instructor ticks
// sessions, the options page chooses entries and points, and the two score
// tables are built and announced with onStartUploadingScores(). One instance
// for the program's run; each trigger of the upload action is one attempt.
class UploadSessionData : public QDialog
{
    Q_OBJECT
public:
    UploadSessionData(ActionList *actions, TallomirSettings *settings, TallomirVariables *variables,
                      MultipleClickersWarning *warning, GradebookWindow *gradebook);
    ~UploadSessionData() override;

    // The score table of the last upload, with the sessions it covers.
    const tallomir::scores::GradeTable &getUploadScores() const { return uploadScores; }
    const QMap<int, QStringList> &getSelectedSessions() const { return selectedSessions; }
    int storedSessionChoice() const { return sessionChoice; }
    int storedPointsChoice() const { return pointsChoice; }

    // The options page's Back: the next attempt skips the duplicate-remote
    // warning and starts once the current one has returned.
    void goBack();
    // Runs attempts until one ends other than by Back, each Back going
    // straight to the next attempt; for a caller that waits for the upload.
    void runAttemptsUntilDone();
    // Builds the score tables from the options page's choices and emits
    // onStartUploadingScores(); run when the options page ends with Upload.
    void uploadButtonClicked();
    bool fillSessionTable();
    void setTableHeader();
    bool buildUploadScores();

signals:
    void onStartUploadingScores();

public slots:
    // One attempt; its Back triggers the upload action again.
    void displayUploadSessionDataWindow();
    void selectAllButtonClicked();
    void deSelectAllButtonClicked();
    void nextButtonClicked();

protected:
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    // True when the attempt ended by Back.
    bool runAttempt();
    void information(QWidget *parent, const QString &title, const QString &text, const QString &informative);

    Ui_UploadSessionData *form;
    ActionList *actions;
    TallomirSettings *settings;
    MultipleClickersWarning *duplicateWarning;
    GradebookWindow *gradebook;
    QMap<int, QStringList> selectedSessions;
    bool includeLastName = true;
    bool includeFirstName = true;
    bool includeStudentId = true;
    bool includeRemoteId = true;
    int sessionChoice = 0;
    int pointsChoice = 0;
    UploadCustomization *options = nullptr;
    QMap<int, QTableWidgetItem *> sessionRowItems;
    int sessionCount = 0;
    DLExportData *exportData;
    tallomir::scores::GradeTable uploadScores;
    unsigned int lmsType = 1;
    bool skipDuplicateCheck = false;
    bool backPending = false;
    bool attemptRunning = false;
};
