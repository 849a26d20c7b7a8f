#include "coarsestamps.h"

#include <atomic>
#include <ctime>

#include <dlfcn.h>
#include <sys/stat.h>

namespace {
std::atomic<time_t> g_second{0};
}

// Stands in for the C library's fstat in this program only.
extern "C" int fstat(int fd, struct stat *buf) noexcept
{
    using Fstat = int (*)(int, struct stat *);
    static const auto next = reinterpret_cast<Fstat>(::dlsym(RTLD_NEXT, "fstat"));
    const int rc = next(fd, buf);
    const time_t second = g_second.load();
    if (rc == 0 && second != 0) {
        buf->st_ctim = {second, 0};
        buf->st_mtim = {second, 0};
    }
    return rc;
}

namespace reporttest {

CoarseStamps::CoarseStamps()
{
    g_second.store(std::time(nullptr) - 1);
}

CoarseStamps::~CoarseStamps()
{
    g_second.store(0);
}

} // namespace reporttest
