#pragma once

#include "services/lms/signinbrowser.h"

namespace tallomir {

// The LMS sign-in pages open in the desktop's default browser.
class DesktopSignInBrowser : public lms::ISignInBrowser
{
public:
    bool open(const QUrl &url) override;
};

// Puts one DesktopSignInBrowser in place for the whole program.
void installSignInBrowser();

} // namespace tallomir
