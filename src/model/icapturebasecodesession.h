#pragma once

// Marks the session that captures one remote's ID (a loaned remote). The
// capture session derives from it besides its poll interface; the report
// parser drops the instructor remote's keys while such a session is its poll.
class ICaptureBaseCodeSession
{
public:
    virtual ~ICaptureBaseCodeSession() = default;
};
