#pragma once

class QWidget;

namespace tallomir {
// Makes the widget's native window one that is never activated when shown or
// clicked (the window manager gives it no input focus).
void makeWindowNoFocus(QWidget *widget);
} // namespace tallomir
