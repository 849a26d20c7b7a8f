#pragma once

#include <memory>
#include <string>

namespace tallomir::platform {

// A machine-wide "this device is taken" mark: a lock file held with flock()
// while the object lives. The kernel drops the lock when the holder's process
// ends, so a crashed holder never blocks the next one. Every acquisition uses
// its own open file description, so a second acquisition in the same process
// is refused as well.
class InUseLock
{
public:
    ~InUseLock();
    InUseLock(const InUseLock &) = delete;
    InUseLock &operator=(const InUseLock &) = delete;

    // Null when the name is taken or the lock file cannot be made. The name
    // must be a plain file name (no '/').
    static std::unique_ptr<InUseLock> tryAcquire(const std::string &name);
    // Where the lock file of a name lives.
    static std::string filePath(const std::string &name);

private:
    explicit InUseLock(int fd) : m_fd(fd) {}
    int m_fd;
};

} // namespace tallomir::platform
