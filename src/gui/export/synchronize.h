#pragma once

#include "core/workinflight.h"

#include <QDialog>
#include <QString>

#include <optional>

class ClsRegistrationDownload;
class GradebookWindow;
class QDialogButtonBox;
class QLabel;
class QProgressBar;
class RegistrationWalk;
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
    int updatedCount() const;

public slots:
    void displaySynchronizeWindow();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void finishSynchronization();
    void walkAnswered(int current, int total);
    void walkFailed(const QString &id);
    void walkUnreachable(int notLookedUp);

    GradebookWindow *m_gradebook;
    ClsRegistrationDownload *m_download;
    WebRegistration *m_webRegistration;
    RegistrationWalk *m_walk;
    QLabel *m_label;
    QProgressBar *m_progressBar;
    QLabel *m_studentDone;
    QDialogButtonBox *m_buttonBox;
    bool m_finished = false;
    // From the walk's start to its end or the dialog's close.
    std::optional<tallomir::WorkHold> m_work;
};
