#include "WebVotingServiceProdServiceSoapProxy.h"

#include "services/webvoting/soap/generatedproxy.h"

namespace webvotingsoap {

TM_WEBVOTING_TYPES(WebVotingServiceProd)

const char *const kProdPrefix = "WebVotingServiceProd";

std::unique_ptr<IClientProxy> makeProdProxy(struct soap *context)
{
    return std::make_unique<GeneratedProxy<WebVotingServiceProdTypes>>(context);
}

} // namespace webvotingsoap
