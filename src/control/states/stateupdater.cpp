#include "control/states/stateupdater.h"

#include "control/states/statepeers.h"
#include "core/tallomirvariables.h"
#include "core/tmq7logging.h"
#include "settings/clsglobalsettingsxml.h"

#include <QMetaEnum>
#include <QUrl>

StateUpdater::StateUpdater(IUpdaterView *dialog, const TallomirVariables *identity, QState *parent)
    : EntryActionState(parent),
      m_identity(identity),
      m_client(new UpdateCheckClient(QStringLiteral("StateUpdater"), this)),
      m_dialog(dialog)
{
    const bool secure = clsGlobalSettingsXml::isUpdateSecure();
    m_hostPart = clsGlobalSettingsXml::getUpdateHost() + QStringLiteral("/tmq7files");
    m_productFolder =
        QStringLiteral("/tallomir/") + (identity ? identity->getBuildType() : QString()) + QLatin1Char('/');
    m_filePart = (identity ? identity->getUpdateFileName() : QString()) + QStringLiteral(".xml");
    m_queryPart = QStringLiteral("?OS=") + (identity ? identity->getOsCode() : QString());
    m_queryUrl = (secure ? QStringLiteral("https://") : QStringLiteral("http://")) + m_hostPart + m_productFolder +
                 m_filePart + m_queryPart;
    connect(m_client, &UpdateCheckClient::finished, this, &StateUpdater::downloadFinished);
    connect(m_client, &UpdateCheckClient::errorOccurred, this, &StateUpdater::error);
    TMQ7_DEBUG() << "Will query for" << m_queryUrl;
}

StateUpdater::~StateUpdater() = default;

void StateUpdater::onEntry(QEvent *event)
{
    runEntryActions();
    QState::onEntry(event);
    // Without an identity the library's own User-Agent goes.
    const QByteArray userAgent =
        m_identity ? m_identity->getApplicationName().toLocal8Bit() + ' ' + m_identity->getBuildNumber().toLocal8Bit()
                   : QByteArray();
    m_client->get(QUrl(m_queryUrl, QUrl::TolerantMode), userAgent, m_transferTimeoutMs, m_replyLimits);
}

void StateUpdater::onExit(QEvent *event)
{
    QState::onExit(event);
    // A running query's late completion then changes nothing.
    m_client->abort();
}

void StateUpdater::downloadFinished(const UpdateCheckReply &data)
{
    TMQ7_DEBUG() << "update data downloaded";
    const int status = data.status;
    // The box says only that the check failed; the administrator needs the host and the cause.
    if (data.error != QNetworkReply::NoError) {
        writeErrorLog(
            QtWarningMsg,
            QStringLiteral("StateUpdater: the update check at %1 failed: %2 (%3)")
                .arg(m_queryUrl, data.errorString,
                     QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(data.error))));
    } else if (status != 200) {
        writeErrorLog(
            QtWarningMsg,
            QStringLiteral("StateUpdater: the update check at %1 failed: HTTP status %2").arg(m_queryUrl).arg(status));
    }
    // An error page is no description (the client hands no body): the
    // dialog then reports the failure.
    if (m_dialog)
        m_dialog->setReadyForInfo(data.body);
}

void StateUpdater::error(QNetworkReply::NetworkError networkError)
{
    TMQ7_DEBUG() << "error in download:" << QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(networkError);
}
