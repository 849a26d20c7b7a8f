#pragma once

class QUrl;
class QWidget;

namespace tallomir {

// Opens the address with the desktop's program for it; when there is none,
// a message names the address instead of nothing happening.
bool openAddress(const QUrl &url, QWidget *parent);

} // namespace tallomir
