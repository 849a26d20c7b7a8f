/*
 * Binds the shared SOAP client to the service named by kGoTestPrefix: the constant table picks the
 * proxy factory and message texts, and both overrides pass straight to VellumetSoapProtocol.
 */
#include "services/webvoting/protocolvellumetgotest.h"

#include "settings/webvotingsettings.h"

namespace {

// The fifth entry, where the Dev and Prod tables hold a ping text, is null here.
const VellumetSoapProtocol::Variant kGoTest = {
    webvotingsoap::kGoTestPrefix,
    &webvotingsoap::makeGoTestProxy,
    true,
    "Prod",
    nullptr,
    "error registerInstructorMAC %1",
    true,
    true,
    true,
};

} // namespace

// std::nullopt says that no password was given, which the base can tell apart from an empty one.
ProtocolVellumetGoTest::ProtocolVellumetGoTest()
    : VellumetSoapProtocol(kGoTest, QString(), QString(), QString(), std::nullopt)
{}

ProtocolVellumetGoTest::ProtocolVellumetGoTest(const QString &endpoint, const QString &namespaceUri,
                                               const QString &serviceUser, const QString &servicePassword)
    : VellumetSoapProtocol(kGoTest, endpoint, namespaceUri, serviceUser, servicePassword)
{}

std::string ProtocolVellumetGoTest::getRegisteredForVellumetId(const std::string &vellumetId)
{
    return registeredFor(vellumetId);
}

std::string ProtocolVellumetGoTest::deleteCourse(std::string &courseName, std::string &email, std::string &password,
                                                 bool &succeeded)
{
    return deleteCourseOnService(courseName, email, password, succeeded);
}
