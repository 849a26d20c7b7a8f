#pragma once

#include <QDialog>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

class ClsRegistrationDownload;
class GradebookWindow;
class QDialogButtonBox;
class QLabel;
class QProgressBar;
class QTimer;
class TallomirGOManager;
class TallomirSettings;
class TallomirVariables;
class WebRegistration;

// "Synchronize": for every ID that voted in the course but is registered to
// nobody, asks who registered it and writes the registrations that fit one
// roster student, or that the instructor confirms, into RemoteID.csv through
// the gradebook window. One ID at a time; one walk per use of the Sync
// command. GUI thread only.
class Synchronize : public QDialog
{
    Q_OBJECT
public:
    Synchronize(TallomirGOManager *goManager, TallomirSettings *settings, TallomirVariables *variables,
                GradebookWindow *parent);
    ~Synchronize() override;

    ClsRegistrationDownload *download() const { return m_download; }
    WebRegistration *webRegistration() const { return m_webRegistration; }
    QLabel *progressText() const { return m_studentDone; }
    QDialogButtonBox *buttons() const { return m_buttonBox; }
    int updatedCount() const { return m_updatedCount; }

public slots:
    void displaySynchronizeWindow();
    void downloadRegistrationDone(int code);
    void timerTimeOut();

private:
    void finishSynchronization();
    void askNext();
    void ask();
    void registerRemote(const QString &remoteId, const QString &studentId);
    void handleRecords();
    bool answerable(const QString &id) const;

    GradebookWindow *m_gradebook;
    ClsRegistrationDownload *m_download;
    WebRegistration *m_webRegistration;
    QTimer *m_timer;
    QLabel *m_label;
    QProgressBar *m_progressBar;
    QLabel *m_studentDone;
    QDialogButtonBox *m_buttonBox;
    QStringList m_unregisteredIds;
    int m_next = 0;
    QString m_currentId;
    int m_currentIndex = 0;
    int m_total = 0;
    int m_updatedCount = 0;
    bool m_finished = false;
    // Set while a walk waits for answers; an answer arriving otherwise
    // (after Cancel, or at a stopped walk) is dropped.
    bool m_walking = false;
    // The current ID is one no lookup answers: it counts as answered with no records.
    bool m_skipCurrent = false;
    QMap<QString, QString> m_remoteIdToStudent;
    QSet<QString> m_rosterCards;
    QMap<QString, QStringList> m_fullNameStudentIds;
    QMap<QString, bool> m_rosterFirstNames;
    QMap<QString, bool> m_rosterLastNames;
};
