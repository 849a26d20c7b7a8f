#pragma once

#include "services/webvoting/vellumetsoapprotocol.h"

// The web-voting protocol object of the production service (nothing builds
// it yet). Abstract: it has no registration lookup and no delete with a flag.
class ProtocolVellumetProd : public VellumetSoapProtocol
{
public:
    using IProtocolVellumet::deleteCourse;

    // Endpoint, namespace and service account from WebVotingSettings.
    ProtocolVellumetProd();
    ProtocolVellumetProd(const QString &endpoint, const QString &namespaceUri, const QString &serviceUser,
                         const QString &servicePassword);

    virtual std::string deleteCourse(std::string &courseName, std::string &email, std::string &password);
};
