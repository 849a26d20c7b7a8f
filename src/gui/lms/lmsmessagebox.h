#pragma once

#include "services/lms/ilmsmessages.h"

// The LMS connectors' own message boxes: modal, without a parent window.
class LmsMessageBox : public ILmsMessages
{
public:
    void showRosterDownloadError(const QString &text) override;
};
