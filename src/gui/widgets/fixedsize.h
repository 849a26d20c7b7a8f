#pragma once

#include <QSize>

class QWidget;

namespace tallomir {

// A window of fixed size keeps the size it was designed with, or grows to
// what its layout needs for the texts of the language in effect, so that no
// text is cut. Run again after a language change.
void fixSizeForTexts(QWidget *window, const QSize &designed);

} // namespace tallomir
