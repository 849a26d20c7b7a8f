#pragma once

#include "core/workinflight.h"
#include "gui/lms/lmsmessagebox.h"
#include "services/lms/lmsintegrator.h"
#include "settings/lmsconfig.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QNetworkReply>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class ActionList;
class ClsRegistrationDownload;
class GradebookWindow;
class RegistrationWalk;
class TallomirGOManager;
class TallomirSettings;
class TallomirVariables;
class TransmissionReport;
class Ui_SyncLMS;
class UploadSessionData;
class WebRegistration;

// The LMS synchronisation of the gradebook: Sync Roster signs in, downloads
// the roster of the course's LMS course or section into the course's roster
// file and walks the IDs the roster left unregistered; Sync Scores signs in
// and uploads the scores the upload picker builds, batch by batch, with the
// transmission report for refused rows. One instance for the program's run,
// the gradebook window's child; one connector per synchronisation. GUI
// thread only.
class SyncLMS : public QDialog
{
    Q_OBJECT
public:
    SyncLMS(TallomirGOManager *goManager, UploadSessionData *upload, ActionList *actions, TallomirSettings *settings,
            TallomirVariables *variables, GradebookWindow *parent);
    ~SyncLMS() override;

    Ui_SyncLMS *form() const { return ui; }
    TransmissionReport *transmissionReport() const { return m_report; }
    ClsRegistrationDownload *download() const { return m_download; }
    WebRegistration *webRegistration() const { return m_webRegistration; }
    // The connector of the running synchronisation, null between them.
    LMSIntegrator *connector() const { return m_connector; }

    // The note shown before a score upload.
    static QString uploadNote();

public slots:
    void displaySyncRosterWindow();
    void displaySyncScoresWindow();
    void abortSync();
    void doLmsSyncAndUploadScores();

    void startedRosterDownload();
    void receivedRosterData(QString total);
    void processedStudentRoster(QString page, QString pages, QString current, QString maximum);
    void processRosterCompleted(QList<QString> unregisteredRemoteIds);
    void CustomMessage(QString header, QString detail);
    void syncNationalRegistrationCompleted();
    void noScoresToUpload();
    void startUploadingScores();
    void completedGradesUpload(QList<QStringList> rows);
    void errReturnedGradesUpload(QNetworkReply::NetworkError code, QString text);

protected:
    void changeEvent(QEvent *event) override;

private:
    enum class Flow { None, Roster, Scores };

    void resetDisplay();
    // Makes the connector of the course's wizard entry, signs in and finds
    // the LMS course; false, with nothing left behind, when any step ends
    // the synchronisation.
    bool prepareConnector();
    bool signIn();
    bool chooseCourse();
    void releaseConnector();
    void startWalk();
    void finishRoster();
    // A roster that failed: its reason, that nothing changed, no walk.
    void showRosterFailure(const QString &text);
    void endUpload();
    void showReport();
    void setButtonText(const QString &text);

    Ui_SyncLMS *ui;
    ActionList *m_actions;
    TallomirSettings *m_settings;
    UploadSessionData *m_upload;
    GradebookWindow *m_gradebook;
    ClsRegistrationDownload *m_download;
    WebRegistration *m_webRegistration;
    RegistrationWalk *m_walk;
    TransmissionReport *m_report;
    LmsMessageBox m_messages;

    Flow m_flow = Flow::None;
    QPointer<LMSIntegrator> m_connector;
    AdminWizardConfig m_record;
    QString m_type;
    QString m_courseId;
    QString m_sectionId;
    bool m_aborted = false;

    // The roster read and written, or the scores sent: what an ending of
    // the program waits for.
    std::optional<tallomir::WorkHold> m_work;

    // Roster.
    bool m_rosterRunning = false;
    bool m_backgroundPending = false;
    QList<QString> m_rosterIds;

    // Scores.
    bool m_uploadRunning = false;
    bool m_firstUploadCall = false;
    LMSIntegrator::GradeTable m_scores;
    QList<QStringList> m_errorRows;
    int m_row = 0;
    int m_maximum = 0;
};
