#include "core/log.h"

void logLine(const char *) {}
