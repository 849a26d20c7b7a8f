#include "WebVotingServiceGoTest1ServiceSoapProxy.h"

#include "services/webvoting/soap/generatedproxy.h"

namespace webvotingsoap {

TM_WEBVOTING_TYPES(WebVotingServiceGoTest1)

const char *const kGoTestPrefix = "WebVotingServiceGoTest1";

std::unique_ptr<IClientProxy> makeGoTestProxy(struct soap *context)
{
    return std::make_unique<GeneratedProxy<WebVotingServiceGoTest1Types>>(context);
}

} // namespace webvotingsoap
