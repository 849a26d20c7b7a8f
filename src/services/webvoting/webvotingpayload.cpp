/*
 * Builds the XML texts of the web-voting calls by appending to one string, without an XML library.
 * Each public builder writes its element names literally and hands the values to the small
 * attribute helpers, which keep the order of the calls as the order in the text. Free text is
 * escaped once, in attributeValue(), before it reaches attribute(); numbers and fixed words go
 * there directly. The builders keep no state, so each call depends on its arguments alone.
 */
#include "services/webvoting/webvotingpayload.h"

#include "core/tmq7logging.h"
#include "driver/sessionsparameters.h"
#include "driver/votesourcetypes.h"
#include "model/ivoteconstants.h"
#include "services/webvoting/registerinstrparameters.h"

#include <cstdio>

namespace webvotingpayload {

namespace {

// One attribute: a blank, the name, =, the escaped value in quotes.
void attribute(std::string &out, const char *name, const std::string &escapedValue)
{
    // The value is copied as it is, so it must be escaped already: a raw quote in it would end the
    // attribute early.
    out += ' ';
    out += name;
    out += "=\"";
    out += escapedValue;
    out += '"';
}

void textAttribute(std::string &out, const char *name, const QString &value)
{
    attribute(out, name, attributeValue(value));
}

void numberAttribute(std::string &out, const char *name, long long value)
{
    // Digits and a minus sign need no escaping.
    attribute(out, name, std::to_string(value));
}

} // namespace

std::string attributeValue(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    std::string out;
    out.reserve(static_cast<size_t>(utf8.size()));
    int dropped = 0;
    for (const char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\t':
            out += "&#x9;";
            break;
        case '\n':
            out += "&#xA;";
            break;
        case '\r':
            out += "&#xD;";
            break;
        default:
            // The cast matters where char is signed: the bytes of an accented letter would be
            // negative there, count as below 0x20 and be dropped.
            if (static_cast<unsigned char>(c) < 0x20)
                ++dropped;
            else
                out += c;
        }
    }
    if (dropped > 0)
        TMQ7_DEBUG() << "Web-voting text: dropped" << dropped << "control character(s)";
    return out;
}

std::string timerValue(int seconds)
{
    char buffer[32];
    // 75 seconds give 01:15, 5 give 00:05 and 6000 give 100:00, as %02d sets a least width and no
    // limit.
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", seconds / 60, seconds % 60);
    return buffer;
}

int pollType(int voteMode)
{
    switch (voteMode) {
    case IVoteConstants::ShortAnswer:
        return 1;
    case IVoteConstants::Numeric:
        return 2;
    case IVoteConstants::LongAnswer:
        return 3;
    default:
        return 0;
    }
}

std::string courseDetail(const WebServerCourse &course)
{
    std::string out = "<Session><Cd";
    textAttribute(out, "CourseName", course.courseName);
    textAttribute(out, "StartTime", course.startTime);
    textAttribute(out, "EndTime", course.endTime);
    textAttribute(out, "UnivName", course.univName);
    textAttribute(out, "Zip", course.zip);
    attribute(out, "Enabled", "True");
    out += "/></Session>";
    return out;
}

std::string pollDetails(const SessionsParameters &p, int baseQuestionNumber)
{
    std::string out = "<Session";
    textAttribute(out, "ID", p.sessionId);
    out += "><Poll";
    // The question number is the caller's argument here, whereas pollEnd() takes it from the
    // parameters.
    numberAttribute(out, "IdX", baseQuestionNumber);
    textAttribute(out, "QuestionName", p.questionName);
    numberAttribute(out, "SessionPoints", p.sessionPoints);
    numberAttribute(out, "PartReq", p.partReq);
    numberAttribute(out, "PerfPoints", p.perfPoints);
    numberAttribute(out, "CorrectPoints", p.correctPoints);
    numberAttribute(out, "PartPoints", p.partPoints);
    numberAttribute(out, "CapPoints", p.capPoints);
    textAttribute(out, "TimerMode", p.timerMode);
    attribute(out, "TimerVal", timerValue(p.timerSeconds));
    attribute(out, "AnonPoll", p.anonymous ? "TRUE" : "FALSE");
    // The value is a single blank, not an empty string.
    attribute(out, "QuestionText", " ");
    attribute(out, "CorrectChoice", " ");
    numberAttribute(out, "PollType", pollType(p.voteMode));
    out += "/></Session>";
    return out;
}

std::string pollEnd(const SessionsParameters &p)
{
    std::string out = "<Session";
    textAttribute(out, "ID", p.sessionId);
    out += "><Poll";
    // The cast happens before widening to long long, so with a 32-bit int a number of -1 is
    // written as 4294967295 and not with a minus sign.
    numberAttribute(out, "IdX", static_cast<unsigned int>(p.questionNumber));
    out += "/></Session>";
    return out;
}

std::string registration(const RegisterInstrParameters &p)
{
    std::string out = "<InstCourseDetails><InstHdr";
    textAttribute(out, "FirstName", p.firstName);
    textAttribute(out, "LastName", p.lastName);
    textAttribute(out, "MiddleName", p.middleName);
    // InstHdr stays open, so that Cd becomes its child; the closing text at the end has to match
    // this nesting.
    out += "><Cd";
    textAttribute(out, "CourseName", p.courseName);
    textAttribute(out, "StartTime", p.startTime);
    textAttribute(out, "EndTime", p.endTime);
    textAttribute(out, "UnivName", p.univName);
    textAttribute(out, "Zip", p.zip);
    textAttribute(out, "Enabled", p.enabled);
    textAttribute(out, "Remote", p.remote);
    out += "/></InstHdr></InstCourseDetails>";
    return out;
}

} // namespace webvotingpayload
