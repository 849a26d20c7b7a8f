/*
 * Records failed requests as a connector would see them and makes Qt trust the peer's CA.
 */
#include "lmstestsetup.h"

#include "services/lms/httpcommunication.h"
#include "services/tls/tlstrust.h"
#include "settings/tlssettings.h"

#include <QFile>

void ConnectorSlots::requestFinishedWithErr(QNetworkReply::NetworkError code, QString text)
{
    errorCodes.append(code);
    errorTexts.append(text);
    // Copied during delivery, because the transport's status can change afterwards.
    if (m_transport) {
        statusTextsAtError.append(m_transport->getStatusText());
        statusCodesAtError.append(m_transport->getStatusCode());
    }
}

bool trustPeer(const LmsPeer &peer)
{
    // Set first, so that applyExtraCaToQt() finds the file.
    qputenv(TlsSettings::environmentVariable(), QFile::encodeName(peer.caFile()));
    return tallomir::applyExtraCaToQt();
}
