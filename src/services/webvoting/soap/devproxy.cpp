/*
 * Builds the GeneratedProxy for the development service's generated types and returns it as an
 * IClientProxy the caller owns.
 */
#include "WebVotingServiceDevServiceSoapProxy.h"

#include "services/webvoting/soap/generatedproxy.h"

namespace webvotingsoap {

TM_WEBVOTING_TYPES(WebVotingServiceDev)

const char *const kDevPrefix = "WebVotingServiceDev";

std::unique_ptr<IClientProxy> makeDevProxy(struct soap *context)
{
    return std::make_unique<GeneratedProxy<WebVotingServiceDevTypes>>(context);
}

} // namespace webvotingsoap
