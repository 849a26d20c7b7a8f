#include "platform/hiddevice.h"

#include "platform/simulatedbase.h"
#include "platform/simulatedregistry.h"

#include <hidapi.h>

#include <mutex>

namespace tallomir::platform {

namespace {

// hidapi keeps the error of its last init, listing or open in one global
// string, which each of those calls frees and replaces without a lock: two
// threads at once (the connect loop's listing, an open, the GUI thread's
// check for a base) free it twice or leak it. Those calls go through this
// lock; the reads and writes of an open device keep their error in the
// device and need none.
std::mutex &hidapiGlobalMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Called with hidapiGlobalMutex held.
bool hidapiReady()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = hid_init() == 0; });
    return ready;
}

class HidapiDevice : public HidDevice
{
public:
    explicit HidapiDevice(hid_device *dev) : m_dev(dev) {}
    ~HidapiDevice() override { hid_close(m_dev); }
    int read(uint8_t *buf, size_t len, int timeoutMs) override { return hid_read_timeout(m_dev, buf, len, timeoutMs); }
    int write(const uint8_t *data, size_t len) override { return hid_write(m_dev, data, len); }
    int setNonBlocking(bool on) override { return hid_set_nonblocking(m_dev, on ? 1 : 0) < 0 ? -1 : 0; }

private:
    hid_device *m_dev;
};

class SimulatedHidDevice : public HidDevice
{
public:
    explicit SimulatedHidDevice(std::shared_ptr<SimulatedBase> base) : m_base(std::move(base)) {}
    int read(uint8_t *buf, size_t len, int timeoutMs) override
    {
        auto base = m_base.lock();
        return base ? base->hidRead(buf, len, timeoutMs) : -1;
    }
    int write(const uint8_t *data, size_t len) override
    {
        auto base = m_base.lock();
        return base ? base->hidWrite(data, len) : -1;
    }
    int setNonBlocking(bool) override { return m_base.lock() ? 0 : -1; }

private:
    std::weak_ptr<SimulatedBase> m_base;
};

SimulatedBase::Kind simulatedKindOf(uint16_t product)
{
    return product == kHid24Product ? SimulatedBase::Kind::Hid24 : SimulatedBase::Kind::Kind0;
}

} // namespace

std::vector<std::string> hidEnumerate(uint16_t vendor, uint16_t product)
{
    startSimulatedBaseFromEnvironment();
    std::vector<std::string> paths;
    {
        const std::lock_guard<std::mutex> lock(hidapiGlobalMutex());
        if (hidapiReady()) {
            hid_device_info *all = hid_enumerate(vendor, product);
            for (hid_device_info *d = all; d; d = d->next)
                paths.emplace_back(d->path ? d->path : "");
            hid_free_enumeration(all);
        }
    }
    if (vendor == kBaseVendor && (product == kKind0Product || product == kHid24Product)) {
        for (const auto &base : simulatedBases(simulatedKindOf(product)))
            paths.push_back(base->path());
    }
    return paths;
}

std::unique_ptr<HidDevice> hidOpen(const std::string &path, uint16_t vendor, uint16_t product)
{
    std::string target = path;
    if (target.empty()) {
        auto all = hidEnumerate(vendor, product);
        if (all.empty())
            return nullptr;
        target = all.front();
    }
    if (auto base = simulatedBaseByPath(target)) {
        if (!base->isPlugged())
            return nullptr;
        return std::make_unique<SimulatedHidDevice>(base);
    }
    if (target.empty())
        return nullptr;
    hid_device *dev = nullptr;
    {
        const std::lock_guard<std::mutex> lock(hidapiGlobalMutex());
        if (hidapiReady())
            dev = hid_open_path(target.c_str());
    }
    if (!dev)
        return nullptr;
    return std::make_unique<HidapiDevice>(dev);
}

int hid_SetNumInputBuffers(HidDevice *device, int count)
{
    if (!device || count <= 0)
        return 0;
    device->inputBuffers = count;
    return device->inputBuffers;
}

int hid_GetNumInputBuffers(HidDevice *device, int *count)
{
    if (!device || !count)
        return 0;
    *count = device->inputBuffers;
    return 1;
}

} // namespace tallomir::platform
