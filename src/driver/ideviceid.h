#pragma once

#include <cstdint>

// Identity of a USB device.
class IDeviceID
{
public:
    virtual ~IDeviceID() = default;
};

// A HID device chosen by vendor and product.
class DeviceIDHID : public IDeviceID
{
public:
    DeviceIDHID(uint16_t vendor, uint16_t product) : vendorID(vendor), productID(product) {}

    uint16_t vendorID;
    uint16_t productID;
};
