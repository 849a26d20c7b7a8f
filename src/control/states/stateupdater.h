#pragma once

#include "control/states/entryactionstate.h"
#include "services/replylimits.h"
#include "services/updater/updatecheckclient.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QString>

class IUpdaterView;
class TallomirVariables;

// The update check: on every entry one GET of the update description of the
// running build, whose body goes to the update dialog. A failed check (network
// error, TLS error, time-out, a status other than 200) hands an empty body.
// Leaving the state aborts a running query; its late completion, like that of
// any reply but the outstanding one, changes nothing. The request itself is
// an UpdateCheckClient's.
class StateUpdater : public EntryActionState
{
    Q_OBJECT
public:
    // The host and scheme come from the Updater section of global_config.xml.
    StateUpdater(IUpdaterView *dialog, const TallomirVariables *identity, QState *parent = nullptr);
    ~StateUpdater() override;

    QString queryUrl() const { return m_queryUrl; }
    // Inactivity time-out of a query (30 s; tests lower it).
    void setTransferTimeout(int ms) { m_transferTimeoutMs = ms; }
    // Size and whole-time limits of a query (tallomir::kUpdateDescriptionLimits;
    // tests lower them); past them the check fails as after its time-out.
    void setReplyLimits(const tallomir::ReplyLimits &limits) { m_replyLimits = limits; }

public slots:
    void downloadFinished(const UpdateCheckReply &data);
    void error(QNetworkReply::NetworkError networkError);

protected:
    void onEntry(QEvent *event) override;
    void onExit(QEvent *event) override;

private:
    const TallomirVariables *m_identity;
    UpdateCheckClient *m_client;
    QString m_hostPart;
    QString m_productFolder;
    QString m_filePart;
    QString m_queryPart;
    QString m_queryUrl;
    IUpdaterView *m_dialog;
    int m_transferTimeoutMs = 30000;
    tallomir::ReplyLimits m_replyLimits = tallomir::kUpdateDescriptionLimits;
};
