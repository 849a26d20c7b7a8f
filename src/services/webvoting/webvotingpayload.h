#pragma once

#include <QString>

#include <string>

class WebServerCourse;
struct RegisterInstrParameters;
struct SessionsParameters;

// The small XML texts the web-voting service takes inside its string
// parameters: one line, no declaration, attributes in a fixed order. Every
// value is UTF-8 and escaped the same way (see attributeValue).
namespace webvotingpayload {

// &, <, > and " as entities; tab, LF and CR as character references so they
// survive attribute normalisation; other control characters are dropped (and
// logged), since XML 1.0 cannot carry them.
std::string attributeValue(const QString &text);

// "mm:ss" with at least two digits each; minutes are not capped.
std::string timerValue(int seconds);
// The service's poll type of a vote mode: short answer 1, numeric 2, long
// answer 3, anything else 0.
int pollType(int voteMode);

// <Session><Cd CourseName=".." StartTime=".." EndTime=".." UnivName=".." Zip=".." Enabled="True"/></Session>
std::string courseDetail(const WebServerCourse &course);
// <Session ID=".."><Poll IdX=".." QuestionName=".." ... PollType=".."/></Session>
std::string pollDetails(const SessionsParameters &parameters, int baseQuestionNumber);
// <Session ID=".."><Poll IdX=".."/></Session>, IdX unsigned.
std::string pollEnd(const SessionsParameters &parameters);
// <InstCourseDetails><InstHdr FirstName LastName MiddleName><Cd .../></InstHdr></InstCourseDetails>
std::string registration(const RegisterInstrParameters &parameters);

} // namespace webvotingpayload
