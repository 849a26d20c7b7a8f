#pragma once

#include <QtGlobal>

class QNetworkReply;

namespace tallomir {

// How much one reply may bring and how long the whole of it may take, from
// the request to its last byte (a transfer time-out restarts with every
// byte; this does not).
struct ReplyLimits
{
    qint64 maxBytes;
    int maxMs;
};

// Each far above any real reply of its kind:
// LMS replies (sign-in, course lists, rosters, grade columns) are JSON or XML
// of some kilobytes to a few megabytes for the largest rosters.
constexpr ReplyLimits kLmsReplyLimits{qint64(64) << 20, 10 * 60 * 1000};
// Cloud replies (account, courses, rosters, a poll's answers) are JSON of
// the same sizes; a blocking request also ends at its own wait.
constexpr ReplyLimits kCloudReplyLimits{qint64(64) << 20, 2 * 60 * 1000};
// A registration lookup answers for one remote: a few kilobytes of JSON or
// one lookup page.
constexpr ReplyLimits kRegistrationReplyLimits{qint64(16) << 20, 2 * 60 * 1000};
// The update description: a few kilobytes of XML with the change log.
constexpr ReplyLimits kUpdateDescriptionLimits{qint64(16) << 20, 2 * 60 * 1000};
// The update package: the program with its libraries and guides, a few
// hundred megabytes, written to disk as it arrives; two hours leave a slow
// line time for it.
constexpr ReplyLimits kUpdatePackageLimits{qint64(2) << 30, 2 * 60 * 60 * 1000};

// Aborts the reply once it has brought more than limits.maxBytes or has run
// for limits.maxMs, with one warning line naming the client and the host.
// The reply then finishes as cancelled, as after its transfer time-out, so
// the client's own failure path reports it. Call it before connecting the
// client's slots to the reply.
void limitReply(QNetworkReply *reply, const ReplyLimits &limits, const char *client);

} // namespace tallomir
