#include "platform/serialdiscovery.h"

#include "platform/simulatedregistry.h"

#include <algorithm>
#include <dirent.h>
#include <fstream>

namespace tallomir::platform {

namespace {

std::vector<std::string> entries(const std::string &folder)
{
    std::vector<std::string> names;
    DIR *d = opendir(folder.c_str());
    if (!d)
        return names;
    while (dirent *e = readdir(d)) {
        std::string name = e->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

std::string firstLine(const std::string &file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

bool isTtyName(const std::string &name)
{
    return name.rfind("tty", 0) == 0 && name.size() > 3;
}

} // namespace

std::vector<std::string> serialBasePathsUnder(const std::string &root)
{
    std::vector<std::string> paths;
    for (const auto &dev : entries(root)) {
        const std::string devDir = root + "/" + dev;
        if (firstLine(devDir + "/idVendor") != "1881" || firstLine(devDir + "/idProduct") != "0800")
            continue;
        // Interfaces are sub-folders "<dev>:<config>.<n>"; the tty node sits
        // in "<iface>/tty/<name>" (ACM) or "<iface>/<name>" (USB serial).
        for (const auto &iface : entries(devDir)) {
            if (iface.rfind(dev + ":", 0) != 0)
                continue;
            const std::string ifaceDir = devDir + "/" + iface;
            for (const auto &name : entries(ifaceDir + "/tty"))
                if (isTtyName(name))
                    paths.push_back("/dev/" + name);
            for (const auto &name : entries(ifaceDir))
                if (isTtyName(name))
                    paths.push_back("/dev/" + name);
        }
    }
    return paths;
}

std::vector<std::string> serialBasePaths()
{
    startSimulatedBaseFromEnvironment();
    auto paths = serialBasePathsUnder("/sys/bus/usb/devices");
    for (const auto &base : simulatedBases(SimulatedBase::Kind::Serial24))
        paths.push_back(base->path());
    return paths;
}

} // namespace tallomir::platform
