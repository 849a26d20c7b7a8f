#pragma once

#include "model/ivoteconstants.h"

#include <QDateTime>
#include <QString>
#include <QTime>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

// Value types of the polling model. Plain aliases, so values convert freely.
using QClickerID = QString;          // UTF-8 decoding of a ClickerID; compared exactly
using VoteAnswer = std::string;      // the answer text as the vote source delivers it
using QVoteAnswer = QString;         // UTF-8 decoding of a VoteAnswer
using VoteSessionID = std::uint32_t; // poll identifier in the session stack; 0 = none
using BaseIdx = std::int32_t;        // index under which the Controller files a vote source
using BaseSessionID = std::string;   // a vote source's id of the running class session
using QBaseSessionID = QString;
using BaseQuestionNumber = std::int32_t; // -1 = none stored

inline QString toQString(const std::string &s)
{
    return QString::fromUtf8(s.data(), int(s.size()));
}

inline std::string toStdString(const QString &s)
{
    const QByteArray utf8 = s.toUtf8();
    return std::string(utf8.constData(), std::size_t(utf8.size()));
}

// A wall-clock time stamp with microsecond resolution (microseconds since the
// Unix epoch); shown in local time. A default-built stamp is not-a-date-time.
class VoteTime
{
public:
    VoteTime() = default;
    static VoteTime fromMicroseconds(qint64 usecsSinceEpoch)
    {
        VoteTime t;
        t.m_usecs = usecsSinceEpoch;
        return t;
    }
    // Local date and time of day, to the microsecond.
    static VoteTime fromLocal(const QDate &date, const QTime &time, int microsecond = 0);

    // The current time, read through the installed clock (system clock by default).
    static VoteTime now();

    bool isSpecial() const { return m_usecs == kNotADateTime; }
    qint64 microseconds() const { return m_usecs; }

    // Microseconds between two stamps (this - other); 0 when either is special.
    qint64 operator-(const VoteTime &other) const
    {
        if (isSpecial() || other.isSpecial())
            return 0;
        return m_usecs - other.m_usecs;
    }
    bool operator==(const VoteTime &o) const { return m_usecs == o.m_usecs; }
    bool operator!=(const VoteTime &o) const { return m_usecs != o.m_usecs; }

    // Local date-time / time of day with the microseconds (and milliseconds)
    // dropped; invalid / null for a special stamp.
    QDateTime toLocalDateTimeWholeSeconds() const;
    QTime toLocalTimeWholeSeconds() const;

private:
    static constexpr qint64 kNotADateTime = std::numeric_limits<qint64>::min();
    qint64 m_usecs = kNotADateTime;
};

namespace tallomir {
// Clock used by VoteTime::now(): microseconds since the Unix epoch. Tests
// install their own; an empty function restores the system clock. Returns
// the previous clock. Install before any thread reads the clock.
using VoteClock = std::function<qint64()>;
VoteClock setVoteClock(VoteClock clock);
} // namespace tallomir

// One received vote, immutable once built.
class IVoteElement
{
public:
    virtual ~IVoteElement() = default;
    virtual IVoteConstants::VoteMode getVoteMode() const = 0;
    virtual VoteTime getTime() const = 0;
    virtual ClickerID getClickerID() const = 0;
    virtual VoteAnswer getVoteAnswer() const = 0;
    virtual unsigned char getSequence() const = 0;
    virtual bool isKeyPress() const = 0;
    virtual bool isSpecialKey() const = 0;
    virtual int getQuizId() const = 0;
    virtual int getQuizQuestionNum() const = 0;
};
