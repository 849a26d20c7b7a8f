#include "services/webvoting/soap/webvotingsoapproxy.h"

#include <stdsoap2.h>

// The gSOAP runtime library looks this table up by name when a context is
// made; every context of ours then sets its own (the namespace URI is a
// setting), so this one only holds the SOAP envelope's namespaces.
struct Namespace namespaces[] = {
    {"SOAP-ENV", "http://www.w3.org/2003/05/soap-envelope", "http://schemas.xmlsoap.org/soap/envelope/", nullptr},
    {"SOAP-ENC", "http://www.w3.org/2003/05/soap-encoding", "http://schemas.xmlsoap.org/soap/encoding/", nullptr},
    {"xsi", "http://www.w3.org/2001/XMLSchema-instance", "http://www.w3.org/*/XMLSchema-instance", nullptr},
    {"xsd", "http://www.w3.org/2001/XMLSchema", "http://www.w3.org/*/XMLSchema", nullptr},
    {nullptr, nullptr, nullptr, nullptr},
};

namespace webvotingsoap {

const char *operationName(Operation operation)
{
    switch (operation) {
    case Operation::PingWS:
        return "PingWS";
    case Operation::PingDB:
        return "PingDB";
    case Operation::GetUnivMAC:
        return "GetUnivMAC";
    case Operation::GetRegisteredForClickerMAC:
        return "GetRegisteredForClickerMAC";
    case Operation::FetchCourseDetailsMAC:
        return "FetchCourseDetailsMAC";
    case Operation::StartSessionMAC:
        return "StartSessionMAC";
    case Operation::EndSessionMAC:
        return "EndSessionMAC";
    case Operation::FetchVotesMAC:
        return "FetchVotesMAC";
    case Operation::StartPollingMAC:
        return "StartPollingMAC";
    case Operation::EndPollingMAC:
        return "EndPollingMAC";
    case Operation::DelCourseSrvMAC:
        return "DelCourseSrvMAC";
    case Operation::RenCourseSrvMAC:
        return "RenCourseSrvMAC";
    case Operation::RegisterInstructorMAC:
        return "RegisterInstructorMAC";
    }
    return "";
}

} // namespace webvotingsoap
