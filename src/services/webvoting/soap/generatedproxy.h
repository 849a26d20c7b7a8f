/*
 * Turns one uniform call, an operation with a list of strings, into the matching typed gSOAP call.
 * TM_WEBVOTING_TYPES gathers the generated types of one prefix under common names, and
 * GeneratedProxy takes such a struct as its parameter, so the same switch serves every prefix.
 * call() fills the request from the strings by position, sends it through m_proxy and lets reply()
 * copy the result out of the context. The position of each string is a contract with the caller
 * that the compiler cannot check, since they all have the same type.
 */
#pragma once

// Included only by the three proxy sources, after their generated proxy header.

#include "services/webvoting/soap/webvotingsoapproxy.h"

#include <stdsoap2.h>

// The generated types of one prefix P, by the names the template below uses.
#define TM_WEBVOTING_TYPES(P)                                                                                          \
    struct P##Types                                                                                                    \
    {                                                                                                                  \
        using Proxy = P::ServiceSoapProxy;                                                                             \
        using PingWS = P::_##P##__PingWS;                                                                              \
        using PingWSResponse = P::_##P##__PingWSResponse;                                                              \
        using PingDB = P::_##P##__PingDB;                                                                              \
        using PingDBResponse = P::_##P##__PingDBResponse;                                                              \
        using GetUnivMAC = P::_##P##__GetUnivMAC;                                                                      \
        using GetUnivMACResponse = P::_##P##__GetUnivMACResponse;                                                      \
        using GetRegisteredForClickerMAC = P::_##P##__GetRegisteredForClickerMAC;                                      \
        using GetRegisteredForClickerMACResponse = P::_##P##__GetRegisteredForClickerMACResponse;                      \
        using FetchCourseDetailsMAC = P::_##P##__FetchCourseDetailsMAC;                                                \
        using FetchCourseDetailsMACResponse = P::_##P##__FetchCourseDetailsMACResponse;                                \
        using StartSessionMAC = P::_##P##__StartSessionMAC;                                                            \
        using StartSessionMACResponse = P::_##P##__StartSessionMACResponse;                                            \
        using EndSessionMAC = P::_##P##__EndSessionMAC;                                                                \
        using EndSessionMACResponse = P::_##P##__EndSessionMACResponse;                                                \
        using FetchVotesMAC = P::_##P##__FetchVotesMAC;                                                                \
        using FetchVotesMACResponse = P::_##P##__FetchVotesMACResponse;                                                \
        using StartPollingMAC = P::_##P##__StartPollingMAC;                                                            \
        using StartPollingMACResponse = P::_##P##__StartPollingMACResponse;                                            \
        using EndPollingMAC = P::_##P##__EndPollingMAC;                                                                \
        using EndPollingMACResponse = P::_##P##__EndPollingMACResponse;                                                \
        using DelCourseSrvMAC = P::_##P##__DelCourseSrvMAC;                                                            \
        using DelCourseSrvMACResponse = P::_##P##__DelCourseSrvMACResponse;                                            \
        using RenCourseSrvMAC = P::_##P##__RenCourseSrvMAC;                                                            \
        using RenCourseSrvMACResponse = P::_##P##__RenCourseSrvMACResponse;                                            \
        using RegisterInstructorMAC = P::_##P##__RegisterInstructorMAC;                                                \
        using RegisterInstructorMACResponse = P::_##P##__RegisterInstructorMACResponse;                                \
    };

namespace webvotingsoap {

// T is a struct made by TM_WEBVOTING_TYPES. Names such as pVarInstEmail or PingWSResult are looked
// up only when the template is instantiated, so the generated types of every prefix used must
// spell them alike; a difference shows up as a compile error in the source that instantiates it.
template <typename T>
class GeneratedProxy final : public IClientProxy
{
public:
    // The pointer is only handed to the generated proxy; this class neither keeps nor frees it
    // itself.
    explicit GeneratedProxy(struct soap *context) : m_proxy(context) {}

    // Needs at least as many strings in c as the chosen case reads: at() throws std::out_of_range
    // on a shorter list, before anything is sent, and surplus strings are ignored. endpoint and
    // action go to the proxy unchanged.
    Reply call(Operation operation, const std::vector<std::string> &c, const char *endpoint,
               const char *action) override
    {
        // Each case has its own braces because a jump to a later label may not pass over the
        // initialisation of the request and response objects.
        switch (operation) {
        // Neither ping reads c, so an empty list is enough for both.
        case Operation::PingWS: {
            typename T::PingWS request;
            typename T::PingWSResponse response;
            return reply(m_proxy.PingWS(endpoint, action, &request, response), response.PingWSResult);
        }
        case Operation::PingDB: {
            typename T::PingDB request;
            typename T::PingDBResponse response;
            return reply(m_proxy.PingDB(endpoint, action, &request, response), response.PingDBResult);
        }
        case Operation::GetUnivMAC: {
            typename T::GetUnivMAC request;
            request.pVarZipCode = c.at(0);
            typename T::GetUnivMACResponse response;
            return reply(m_proxy.GetUnivMAC(endpoint, action, &request, response), response.GetUnivMACResult);
        }
        // The single string is the clicker's ID, sent as it comes; nothing here checks its form.
        case Operation::GetRegisteredForClickerMAC: {
            typename T::GetRegisteredForClickerMAC request;
            request.pVarClickerID = c.at(0);
            typename T::GetRegisteredForClickerMACResponse response;
            return reply(m_proxy.GetRegisteredForClickerMAC(endpoint, action, &request, response),
                         response.GetRegisteredForClickerMACResult);
        }
        // E-mail first, password second: this order holds for every operation that sends both,
        // except RegisterInstructorMAC.
        case Operation::FetchCourseDetailsMAC: {
            typename T::FetchCourseDetailsMAC request;
            request.pVarInstEmail = c.at(0);
            request.pVarInstPwd = c.at(1);
            typename T::FetchCourseDetailsMACResponse response;
            return reply(m_proxy.FetchCourseDetailsMAC(endpoint, action, &request, response),
                         response.FetchCourseDetailsMACResult);
        }
        // The list has the same layout as for EndSessionMAC, so the operation alone decides
        // whether the session is started or ended.
        case Operation::StartSessionMAC: {
            typename T::StartSessionMAC request;
            request.pVarInstEmail = c.at(0);
            request.pVarInstPwd = c.at(1);
            request.pVarCourseDtl = c.at(2);
            typename T::StartSessionMACResponse response;
            return reply(m_proxy.StartSessionMAC(endpoint, action, &request, response), response.StartSessionMACResult);
        }
        case Operation::EndSessionMAC: {
            typename T::EndSessionMAC request;
            request.pVarInstEmail = c.at(0);
            request.pVarInstPwd = c.at(1);
            request.pVarCourseDtl = c.at(2);
            typename T::EndSessionMACResponse response;
            return reply(m_proxy.EndSessionMAC(endpoint, action, &request, response), response.EndSessionMACResult);
        }
        // The third string is a session ID here, where the two session operations above expect the
        // course details. A mix-up would compile and be sent.
        case Operation::FetchVotesMAC: {
            typename T::FetchVotesMAC request;
            request.pVarInstEmail = c.at(0);
            request.pVarInstPwd = c.at(1);
            request.pVarSessionId = c.at(2);
            typename T::FetchVotesMACResponse response;
            return reply(m_proxy.FetchVotesMAC(endpoint, action, &request, response), response.FetchVotesMACResult);
        }
        // Polling requests carry no e-mail or password field of their own, so the course details
        // stand at position 0 here and in EndPollingMAC.
        case Operation::StartPollingMAC: {
            typename T::StartPollingMAC request;
            request.pVarCourseDtl = c.at(0);
            typename T::StartPollingMACResponse response;
            return reply(m_proxy.StartPollingMAC(endpoint, action, &request, response), response.StartPollingMACResult);
        }
        case Operation::EndPollingMAC: {
            typename T::EndPollingMAC request;
            request.pVarCourseDtl = c.at(0);
            typename T::EndPollingMACResponse response;
            return reply(m_proxy.EndPollingMAC(endpoint, action, &request, response), response.EndPollingMACResult);
        }
        // The password field is called pVarPassword in the delete and rename requests and
        // pVarInstPwd in the others; its position in c stays 1. The course goes by its name here,
        // not by course details.
        case Operation::DelCourseSrvMAC: {
            typename T::DelCourseSrvMAC request;
            request.pVarInstEmail = c.at(0);
            request.pVarPassword = c.at(1);
            request.pVarCourseName = c.at(2);
            typename T::DelCourseSrvMACResponse response;
            return reply(m_proxy.DelCourseSrvMAC(endpoint, action, &request, response), response.DelCourseSrvMACResult);
        }
        // The current name comes before the new one: {email, password, "Bio 1", "Bio 2"} asks to
        // rename Bio 1 to Bio 2. A list of three strings, enough for a delete, throws at position
        // 3.
        case Operation::RenCourseSrvMAC: {
            typename T::RenCourseSrvMAC request;
            request.pVarInstEmail = c.at(0);
            request.pVarPassword = c.at(1);
            request.pVarCourseName = c.at(2);
            request.pVarCourseNewName = c.at(3);
            typename T::RenCourseSrvMACResponse response;
            return reply(m_proxy.RenCourseSrvMAC(endpoint, action, &request, response), response.RenCourseSrvMACResult);
        }
        // The course details lead here, which moves e-mail and password to positions 1 and 2. A
        // list in the order of StartSessionMAC would put the e-mail into the course field.
        case Operation::RegisterInstructorMAC: {
            typename T::RegisterInstructorMAC request;
            request.pVarCourseDtl = c.at(0);
            request.pVarInstEmail = c.at(1);
            request.pVarInstPwd = c.at(2);
            typename T::RegisterInstructorMACResponse response;
            return reply(m_proxy.RegisterInstructorMAC(endpoint, action, &request, response),
                         response.RegisterInstructorMACResult);
        }
        }
        // Reached only with an Operation value that has no case above: nothing is sent and the
        // caller gets an error without a result. As the switch has no default, a compiler that
        // warns of unhandled enumerators can point out a missing case.
        return Reply{SOAP_ERR, false, std::string()};
    }

private:
    // result by reference: it is read after the call that fills it, whatever
    // order the caller's arguments are evaluated in.
    static Reply reply(int error, std::string *const &result)
    {
        // After an error, or when the result pointer is null, only error is set; the other members
        // keep the values Reply starts with.
        Reply r;
        r.error = error;
        // The result lives in the context until the next call: copy it out.
        if (error == SOAP_OK && result) {
            // Tells an empty answer from an absent one: a pointer to "" sets hasResult with an
            // empty result, while a null pointer leaves it unset even though the call succeeded.
            r.hasResult = true;
            r.result = *result;
        }
        return r;
    }

    // One proxy serves all calls of this object. A gSOAP context cannot be used by two threads at
    // once, so the calls have to come one after another.
    typename T::Proxy m_proxy;
};

} // namespace webvotingsoap
