/*
 * Binds the shared SOAP client to the development service: kDev supplies the prefix, proxy factory
 * and message texts, and VellumetSoapProtocol does the work.
 */
#include "services/webvoting/protocolvellumetdev.h"

namespace {

const VellumetSoapProtocol::Variant kDev = {
    webvotingsoap::kDevPrefix,
    &webvotingsoap::makeDevProxy,
    false,
    "Dev",
    "Ping SOAP OK (%1)",
    "error RegisterInstructorMACResponse %1",
    false,
    false,
    false,
};

} // namespace

ProtocolVellumetDev::ProtocolVellumetDev() : ProtocolVellumetDev(QString(), QString()) {}

ProtocolVellumetDev::ProtocolVellumetDev(const QString &endpoint, const QString &namespaceUri)
    : VellumetSoapProtocol(kDev, endpoint, namespaceUri, QString(), QString())
{}

std::string ProtocolVellumetDev::deleteCourse(std::string &courseName, std::string &email, std::string &password)
{
    // Needed by the shared helper but not handed on; the caller gets only the returned text.
    bool succeeded = false;
    return deleteCourseOnService(courseName, email, password, succeeded);
}
