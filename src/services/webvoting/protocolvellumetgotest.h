#pragma once

#include "services/webvoting/vellumetsoapprotocol.h"

// The web-voting protocol object that start-up builds: HTTPS to the configured
// endpoint, the service account as Basic authorization on every request.
class ProtocolVellumetGoTest final : public VellumetSoapProtocol
{
public:
    // Endpoint, namespace and service account from WebVotingSettings.
    ProtocolVellumetGoTest();
    ProtocolVellumetGoTest(const QString &endpoint, const QString &namespaceUri, const QString &serviceUser,
                           const QString &servicePassword);

    std::string getRegisteredForVellumetId(const std::string &vellumetId) override;
    std::string deleteCourse(std::string &courseName, std::string &email, std::string &password,
                             bool &succeeded) override;
};
