#include "platform/inuselock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tallomir::platform {

namespace {
std::string lockFolder()
{
    if (access("/run/lock", W_OK | X_OK) == 0)
        return "/run/lock";
    return "/tmp";
}
} // namespace

std::string InUseLock::filePath(const std::string &name)
{
    return lockFolder() + "/" + name + ".lock";
}

std::unique_ptr<InUseLock> InUseLock::tryAcquire(const std::string &name)
{
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return nullptr;
    const std::string path = filePath(name);
    // The folder is shared by every user: never follow a planted link.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return nullptr;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<InUseLock>(new InUseLock(fd));
}

InUseLock::~InUseLock()
{
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
    }
}

} // namespace tallomir::platform
