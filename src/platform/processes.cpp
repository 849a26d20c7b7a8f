#include "platform/processes.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace tallomir::platform {
namespace {

bool parsePid(const char *text, int &pid)
{
    if (!text || !*text)
        return false;
    long value = 0;
    for (const char *p = text; *p; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        value = value * 10 + (*p - '0');
        if (value > 0x7fffffff)
            return false;
    }
    pid = static_cast<int>(value);
    return pid > 0;
}

std::string readName(const std::string &dir)
{
    std::ifstream comm(dir + "/comm");
    std::string name;
    if (comm && std::getline(comm, name) && !name.empty())
        return name;
    char buffer[4096];
    const ssize_t n = ::readlink((dir + "/exe").c_str(), buffer, sizeof(buffer) - 1);
    if (n <= 0)
        return std::string();
    const std::string exe(buffer, static_cast<size_t>(n));
    const size_t slash = exe.rfind('/');
    return slash == std::string::npos ? exe : exe.substr(slash + 1);
}

// State letter of /proc/<pid>/stat, or 0 when it cannot be read.
char processState(int pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!stat || !std::getline(stat, line))
        return 0;
    // The command name in brackets may itself hold blanks or brackets.
    const size_t close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size())
        return 0;
    return line[close + 2];
}

bool waitGone(int pid, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0) {
        // Readable once the process has ended.
        pollfd p{fd, POLLIN, 0};
        int rc = 0;
        do {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            rc = ::poll(&p, 1, static_cast<int>(std::max<long long>(0, left.count())));
        } while (rc < 0 && errno == EINTR);
        ::close(fd);
        return rc > 0 || !isProcessAlive(pid);
    }
    // Kernels without pidfd: look again in short steps.
    while (isProcessAlive(pid)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace

std::vector<ProcessEntry> listOwnProcesses()
{
    std::vector<ProcessEntry> result;
    DIR *proc = ::opendir("/proc");
    if (!proc)
        return result;
    const uid_t me = ::getuid();
    while (const dirent *entry = ::readdir(proc)) {
        int pid = 0;
        if (!parsePid(entry->d_name, pid))
            continue;
        const std::string dir = std::string("/proc/") + entry->d_name;
        struct stat st
        {};
        if (::stat(dir.c_str(), &st) != 0 || st.st_uid != me)
            continue;
        result.push_back({pid, readName(dir)});
    }
    ::closedir(proc);
    return result;
}

std::vector<int> findOwnProcesses(const std::string &name)
{
    std::vector<int> pids;
    if (name.empty())
        return pids;
    for (const ProcessEntry &p : listOwnProcesses()) {
        if (p.name == name && p.pid != ::getpid())
            pids.push_back(p.pid);
    }
    return pids;
}

bool askToClose(int pid)
{
    return pid > 0 && ::kill(pid, SIGTERM) == 0;
}

bool isProcessAlive(int pid)
{
    if (pid <= 0)
        return false;
    if (::kill(pid, 0) != 0 && errno == ESRCH)
        return false;
    const char state = processState(pid);
    return state != 0 && state != 'Z' && state != 'X';
}

bool endProcess(int pid, int graceMs)
{
    if (!isProcessAlive(pid))
        return true;
    ::kill(pid, SIGTERM);
    if (waitGone(pid, graceMs))
        return true;
    ::kill(pid, SIGKILL);
    return waitGone(pid, graceMs);
}

bool moveNoReplace(const std::string &source, const std::string &target)
{
    struct stat st
    {};
    if (::lstat(source.c_str(), &st) != 0)
        return false;
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without the no-replace flag: test, then rename.
    if (::lstat(target.c_str(), &st) == 0)
        return false;
    return ::rename(source.c_str(), target.c_str()) == 0;
}

} // namespace tallomir::platform
