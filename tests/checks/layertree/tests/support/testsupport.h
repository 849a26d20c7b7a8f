#pragma once

#include "core/log.h"

void logTestLine(const char *text);
