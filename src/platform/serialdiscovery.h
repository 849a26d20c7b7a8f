#pragma once

#include <string>
#include <vector>

namespace tallomir::platform {

// Device nodes (/dev/tty...) of every attached serial 24 GHz base (USB
// 0x1881:0x0800), found through sysfs, then those of plugged simulated
// serial bases.
std::vector<std::string> serialBasePaths();
// The same sysfs scan below a given root (tests).
std::vector<std::string> serialBasePathsUnder(const std::string &usbDevicesRoot);

} // namespace tallomir::platform
