#include "gui/window/window.h"

#include "ui_window.h"

void showWindow() {}
