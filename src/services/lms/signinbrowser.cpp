#include "services/lms/signinbrowser.h"

namespace tallomir::lms {

namespace {
ISignInBrowser *g_browser = nullptr;
}

ISignInBrowser *setSignInBrowser(ISignInBrowser *browser)
{
    ISignInBrowser *previous = g_browser;
    g_browser = browser;
    return previous;
}

ISignInBrowser *signInBrowser()
{
    return g_browser;
}

} // namespace tallomir::lms
