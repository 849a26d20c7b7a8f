/*
 * Binds the shared SOAP client to the production service: kProd supplies the prefix, proxy factory
 * and message texts, and VellumetSoapProtocol does the work.
 */
#include "services/webvoting/protocolvellumetprod.h"

#include "settings/webvotingsettings.h"

namespace {

const VellumetSoapProtocol::Variant kProd = {
    webvotingsoap::kProdPrefix,
    &webvotingsoap::makeProdProxy,
    true,
    "Prod",
    "Ping SOAP WS OK (%1)",
    "error registerInstructorMAC %1",
    true,
    true,
    true,
};

} // namespace

// The password is std::nullopt, not an empty string, so the base can tell "not given" from
// "empty".
ProtocolVellumetProd::ProtocolVellumetProd()
    : VellumetSoapProtocol(kProd, QString(), QString(), QString(), std::nullopt)
{}

ProtocolVellumetProd::ProtocolVellumetProd(const QString &endpoint, const QString &namespaceUri,
                                           const QString &serviceUser, const QString &servicePassword)
    : VellumetSoapProtocol(kProd, endpoint, namespaceUri, serviceUser, servicePassword)
{}

std::string ProtocolVellumetProd::deleteCourse(std::string &courseName, std::string &email, std::string &password)
{
    // The flag ends here; callers of this overload see only the returned text.
    bool succeeded = false;
    return deleteCourseOnService(courseName, email, password, succeeded);
}
