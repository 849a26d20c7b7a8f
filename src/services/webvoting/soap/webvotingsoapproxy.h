#pragma once

#include <memory>
#include <string>
#include <vector>

struct soap;

namespace webvotingsoap {

// The service's operations; each request's string children in wire order.
enum class Operation {
    PingWS,
    PingDB,
    GetUnivMAC,
    GetRegisteredForClickerMAC,
    FetchCourseDetailsMAC,
    StartSessionMAC,
    EndSessionMAC,
    FetchVotesMAC,
    StartPollingMAC,
    EndPollingMAC,
    DelCourseSrvMAC,
    RenCourseSrvMAC,
    RegisterInstructorMAC,
};

const char *operationName(Operation operation);

// The outcome of one exchange: the runtime's error code and the result child,
// when the reply carried one.
struct Reply
{
    int error = 0;
    bool hasResult = false;
    std::string result;
};

// One generated client proxy (its own element prefix and C++ namespace),
// bound to a context it does not own.
class IClientProxy
{
public:
    virtual ~IClientProxy() = default;
    // children must hold as many texts as the operation has children.
    virtual Reply call(Operation operation, const std::vector<std::string> &children, const char *endpoint,
                       const char *action) = 0;
};

std::unique_ptr<IClientProxy> makeGoTestProxy(struct soap *context);
std::unique_ptr<IClientProxy> makeProdProxy(struct soap *context);
std::unique_ptr<IClientProxy> makeDevProxy(struct soap *context);

// The element prefix each proxy writes (it names the service namespace).
extern const char *const kGoTestPrefix;
extern const char *const kProdPrefix;
extern const char *const kDevPrefix;

} // namespace webvotingsoap
