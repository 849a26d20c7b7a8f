#pragma once

#include "cloudpeer.h"
#include "testsupport.h"

#include "core/servicewaitbound.h"
#include "services/tls/tlstrust.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tlssettings.h"

#include <QFile>

#include <chrono>

// Starts the peer as the cloud service, trusted through the extra CA, and
// names it in the work folder's global_config.xml. False when a step failed.
inline bool startCloudService(CloudPeer &peer, const tallomir::test::TempWorkFolder &work)
{
    if (!peer.start())
        return false;
    qputenv(TlsSettings::environmentVariable(), QFile::encodeName(peer.caFile()));
    if (!tallomir::applyExtraCaToQt())
        return false;
    clsGlobalSettingsXml::resetFirstReadCheck();
    if (!tallomir::test::writeAll(work.filePath(QStringLiteral("Resources/global_config.xml")), peer.globalConfig()))
        return false;
    peer.setServiceEnabled(true);
    return true;
}

// The test program's own calls of the cloud stand for an instructor's action:
// one bound, longer than any request's time-out, from here to the program's end.
inline void boundTheTestsCloudCalls()
{
    static const tallomir::ServiceWaitBound bound(std::chrono::hours(1));
}
