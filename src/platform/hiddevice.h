#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tallomir::platform {

// One open HID device: hidapi (hidraw) for a real base, or a simulated base.
class HidDevice
{
public:
    virtual ~HidDevice() = default;
    // One input report of up to len bytes, waiting up to timeoutMs:
    // its size, 0 when none arrived, -1 on a read error (device gone).
    virtual int read(uint8_t *buf, size_t len, int timeoutMs) = 0;
    // One output report, report ID first; bytes written or -1.
    virtual int write(const uint8_t *data, size_t len) = 0;
    // 0 on success, -1 on failure.
    virtual int setNonBlocking(bool on) = 0;

    // The kernel's hidraw keeps its own input queue; the count is only
    // remembered, so it reads back as set.
    int inputBuffers = 0;
};

constexpr uint16_t kBaseVendor = 0x1881;
constexpr uint16_t kKind0Product = 0x0150;
constexpr uint16_t kSerial24Product = 0x0800;
constexpr uint16_t kHid24Product = 0x0805;

// Device paths of every attached HID device of a vendor and product, in a
// stable order: real devices first, then simulated bases.
std::vector<std::string> hidEnumerate(uint16_t vendor, uint16_t product);
// Opens by path, or (empty path) the first device of vendor and product.
std::unique_ptr<HidDevice> hidOpen(const std::string &path, uint16_t vendor, uint16_t product);

// Sets the number of input buffers and reads it back: the count, 0 on failure.
int hid_SetNumInputBuffers(HidDevice *device, int count);
// 1 and the count on success, 0 on failure.
int hid_GetNumInputBuffers(HidDevice *device, int *count);

} // namespace tallomir::platform
