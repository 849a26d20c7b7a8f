#pragma once

#include "control/states/statepeers.h"
#include "control/updater/iupdatedownloadgui.h"
#include "control/updater/iupdatergui.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

class IUpdater;
class QAction;
class TallomirVariables;
class Ui_UpdaterGUI;
class UpdateDownloadManager;

// The self-updater's window: the result of the update check, the change log
// and size of a newer version, the progress of its download and installation.
// Five modes: checking, up to date, new version, downloading, installing.
// Its two actions take the state machine out of the update check.
class UpdaterGUI : public QDialog, public IUpdaterGui, public IUpdateDownloadGui, public IUpdaterView
{
    Q_OBJECT
public:
    enum ActionMenu { ActionUpdate = 0, ActionCancel = 1 };

    UpdaterGUI(IUpdater *updater, UpdateDownloadManager *downloadManager, const TallomirVariables *identity,
               QWidget *parent = nullptr);
    ~UpdaterGUI() override;

    // Free space of the program folder's volume in 1000-byte units, measured at start-up.
    void setAvailableSpaceKB(quint32 kb) { m_availableSpaceKB = kb; }
    quint32 availableSpaceKB() const { return m_availableSpaceKB; }

    void setReadyForInfo(const QByteArray &description) override;
    QString evaluateText(const QString &xml);
    QAction *getAction(ActionMenu which);
    Ui_UpdaterGUI *form() const { return ui; }

    void setCheckingState();
    void setUpToDateState();
    void setDownloadingState() override;
    void updateProgress(qint64 bytesReceived, qint64 bytesTotal) override;
    void setInstallingState() override;
    // A failed or unverified download: the error box, then the way out.
    void downloadFailed() override;

    void abandonUpdate() override;
    void retryDownload() override;
    bool askToCloseLedgrim() override;
    int askUpdateFailed() override;
    int askRestoreFailed() override;

public slots:
    void updateClicked();
    void cancelClicked();
    void showHideDetails();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // What the window shows, for its texts after a language change.
    enum class Shown { Checking, NewVersion, UpToDate, Downloading, Installing };

    // The texts set in code, which the form's retranslation leaves out.
    void retranslate();
    // The shown state's own texts over the form's, in the language in effect.
    void showStateTexts();
    void showUpdateError();

    Ui_UpdaterGUI *ui;
    IUpdater *updater;
    QAction *updateAction = nullptr;
    QAction *cancelAction = nullptr;
    UpdateDownloadManager *downloadManager;
    const TallomirVariables *identity;
    QByteArray description;
    bool detailsShown = false;
    Shown shown = Shown::Checking;
    QString megabyteText;
    QString checkingText;
    QString upToDateText;
    QString newVersionText;
    QString classDataText;
    QString currentVersionPattern;
    QString classDataText2;
    quint32 m_availableSpaceKB = 0;
};
