#pragma once

#include <QString>

// The message boxes a connector shows itself (only a roster download that
// did not wait for its reply does). The gui implements it with modal boxes.
class ILmsMessages
{
public:
    virtual ~ILmsMessages() = default;
    virtual void showRosterDownloadError(const QString &text) = 0;
};
