#include "control/states/stateupdater.h"

#include "control/states/statepeers.h"
#include "core/tallomirvariables.h"
#include "core/tmq7logging.h"
#include "settings/clsglobalsettingsxml.h"

#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

StateUpdater::StateUpdater(IUpdaterView *dialog, const TallomirVariables *identity, QState *parent)
    : EntryActionState(parent), m_identity(identity), m_manager(new QNetworkAccessManager(this)), m_dialog(dialog)
{
    const bool secure = clsGlobalSettingsXml::isUpdateSecure();
    m_hostPart = clsGlobalSettingsXml::getUpdateHost() + QStringLiteral("/tmq7files");
    m_productFolder =
        QStringLiteral("/tallomir/") + (identity ? identity->getBuildType() : QString()) + QLatin1Char('/');
    m_filePart = (identity ? identity->getUpdateFileName() : QString()) + QStringLiteral(".xml");
    m_queryPart = QStringLiteral("?OS=") + (identity ? identity->getOsCode() : QString());
    m_queryUrl = (secure ? QStringLiteral("https://") : QStringLiteral("http://")) + m_hostPart + m_productFolder +
                 m_filePart + m_queryPart;
    connect(m_manager, &QNetworkAccessManager::finished, this, &StateUpdater::downloadFinished);
    TMQ7_DEBUG() << "Will query for" << m_queryUrl;
}

StateUpdater::~StateUpdater() = default;

void StateUpdater::onEntry(QEvent *event)
{
    runEntryActions();
    QState::onEntry(event);
    QNetworkRequest request(QUrl(m_queryUrl, QUrl::TolerantMode));
    if (m_identity) {
        request.setRawHeader("User-Agent", m_identity->getApplicationName().toLocal8Bit() + ' ' +
                                               m_identity->getBuildNumber().toLocal8Bit());
    }
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(m_transferTimeoutMs);
    m_reply = m_manager->get(request);
    tallomir::limitReply(m_reply, m_replyLimits, "StateUpdater");
    connect(m_reply, &QNetworkReply::errorOccurred, this, &StateUpdater::error);
}

void StateUpdater::onExit(QEvent *event)
{
    QState::onExit(event);
    if (!m_reply)
        return;
    // Cleared first: the abort's own completion is then a foreign one.
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->abort();
    reply->deleteLater();
}

void StateUpdater::downloadFinished(QNetworkReply *data)
{
    if (!data || data != m_reply) {
        if (data)
            data->deleteLater();
        return;
    }
    TMQ7_DEBUG() << "update data downloaded";
    m_reply = nullptr;
    const int status = data->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The box says only that the check failed; the administrator needs the host and the cause.
    if (data->error() != QNetworkReply::NoError) {
        writeErrorLog(QtWarningMsg,
                      QStringLiteral("StateUpdater: the update check at %1 failed: %2 (%3)")
                          .arg(m_queryUrl, data->errorString(),
                               QString::fromLatin1(
                                   QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(data->error()))));
    } else if (status != 200) {
        writeErrorLog(
            QtWarningMsg,
            QStringLiteral("StateUpdater: the update check at %1 failed: HTTP status %2").arg(m_queryUrl).arg(status));
    }
    // An error page is no description: the dialog then reports the failure.
    const QByteArray body = data->error() == QNetworkReply::NoError && status == 200 ? data->readAll() : QByteArray();
    data->deleteLater();
    if (m_dialog)
        m_dialog->setReadyForInfo(body);
}

void StateUpdater::error(QNetworkReply::NetworkError networkError)
{
    TMQ7_DEBUG() << "error in download:" << QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(networkError);
}
