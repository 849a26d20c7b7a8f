#pragma once

#include "services/webvoting/vellumetsoapprotocol.h"

// The web-voting protocol object of the development service (nothing builds
// it yet): HTTPS like the others, but no service account, so no
// Authorization header. Abstract: it has no registration lookup and no
// delete with a flag.
class ProtocolVellumetDev : public VellumetSoapProtocol
{
public:
    using IProtocolVellumet::deleteCourse;

    // Endpoint and namespace from WebVotingSettings.
    ProtocolVellumetDev();
    ProtocolVellumetDev(const QString &endpoint, const QString &namespaceUri);

    virtual std::string deleteCourse(std::string &courseName, std::string &email, std::string &password);
};
