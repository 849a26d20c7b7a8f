#pragma once

class QUrl;

namespace tallomir::lms {

// Opens a sign-in page of an LMS in the desktop's browser. The gui puts its
// implementation in place at start-up; without one nothing can be opened.
class ISignInBrowser
{
public:
    virtual ~ISignInBrowser() = default;
    virtual bool open(const QUrl &url) = 0;
};

// Not owned. Returns the browser it replaced.
ISignInBrowser *setSignInBrowser(ISignInBrowser *browser);
ISignInBrowser *signInBrowser();

} // namespace tallomir::lms
