#pragma once

#include "control/states/statepeers.h"
#include "gui/loanclicker/loanclickerstudentinfo.h"
#include "model/remoteidfilehandler.h"
#include "sessionfiles/isessionexportpeers.h"

#include <QDialog>
#include <QMap>
#include <QString>
#include <QVector>

class CaptureBaseCodeModel;
class Controller;
class IDesignStyle;
class QEvent;
class QShowEvent;
class TallomirLite;
class TallomirSettings;
class Ui_LoanClicker;
class VoteEventsQt;

// Lends a remote to a roster student, for the running class session (kept in
// memory only) or for the term (a line of the course's RemoteID.csv). One
// instance lives as long as the program and is shown again for each loan.
// GUI thread only; captured remote IDs from the vote thread arrive queued.
class LoanClicker : public QDialog, public ILoanDialogView, public ITemporaryLoanLookup
{
    Q_OBJECT
public:
    using StudentInfo = LoanClickerStudentInfo;

    // None of the pointers is owned. The capture model and the toolbar are
    // only held.
    LoanClicker(TallomirSettings *settings, Controller *controller, CaptureBaseCodeModel *captureModel,
                VoteEventsQt *voteEvents, IDesignStyle *designStyle, TallomirLite *toolbar, QWidget *parent = nullptr);
    ~LoanClicker() override;

    // Drops the session's loans, unless loans were just restored: those
    // survive this one call.
    void clearTemporaryRemoteIDs() override;
    // Decides how the next opening looks; a shown dialog is left as it is.
    void setSessionActive(bool active) override;
    // The loans of a resumed session, remote ID to student ID.
    void restoreTemporaryRemoteIDs(bool restored, const QMap<QString, QString> &loans);
    // The student ID a remote is lent to (exact, upper-case remote ID).
    bool getTemporaryStudent(const QString &remoteId, QString &student) override;

public slots:
    void displayLoanClicker() override;
    void saveClicked();
    void reject() override;
    bool validateRemoteID(QString text);
    void captureRemoteIDSlot(QString code, QString clickerID);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void fitToTexts();
    // What the registration and loan checks decide.
    enum Outcome {
        NoChange = 0,  // the user declined: back to editing
        Unchanged = 1, // already lent to this student: close
        Assign = 2,
        Replace = 3, // assign and drop the other student's registration or loan
    };

    bool loadData();
    void updateStudentInfo(int index);
    bool validateInput();
    int checkRegisteredRemoteID();
    int checkTemporaryRemoteID();
    void updateTemporaryRemoteID();
    void closeLoanClicker();
    void reopen();
    void enableTransmitButton();
    void disableTransmitButton();
    void enableTemporaryDuration();
    void disableTemporaryDuration();

    void warn(const QString &text, const QString &informativeText);
    bool confirm(const QString &text, const QString &informativeText);
    QString nameLine(const QString &firstName, const QString &lastName, const QString &remoteID) const;
    [[noreturn]] void writeFailed();

    Ui_LoanClicker *form;
    TallomirSettings *settings;
    Controller *controller;
    CaptureBaseCodeModel *captureModel;
    VoteEventsQt *voteEvents;
    IDesignStyle *designStyle;
    TallomirLite *toolbar;
    RemoteIDFileHandler fileHandler;

    // One record per list entry, in list order: the entry text alone cannot
    // be split back when names hold ",", "(" or ")".
    QVector<StudentInfo> m_entries;

    bool m_sessionActive = false;
    bool m_capturing = false;
    QString m_remoteID;
    QString m_student;
    QString m_firstName;
    QString m_lastName;
    QString m_studentID;
    QString m_studentName;
    QMap<QString, StudentInfo> m_temporaryRemoteIDMap;
    QMap<QString, QString> m_restoredRemoteIDMap;
    bool m_restored = false;
};
