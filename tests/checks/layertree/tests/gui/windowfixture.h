#pragma once

#include "gui/window/window.h"

struct WindowFixture
{
    Window window;
};
