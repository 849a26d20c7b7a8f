#include "testsupport.h"

void logTestLine(const char *text)
{
    logLine(text);
}
