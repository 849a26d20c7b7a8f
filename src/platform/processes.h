#pragma once

#include <string>
#include <vector>

namespace tallomir::platform {

struct ProcessEntry
{
    int pid = 0;
    // The kernel's command name (at most 15 characters), else the executable's
    // base name; empty when neither can be read.
    std::string name;
};

// The running processes of the current user. Only entries that were read are
// returned; a process that ends while listing is left out.
std::vector<ProcessEntry> listOwnProcesses();

// Identifiers of the current user's processes whose name equals name exactly.
std::vector<int> findOwnProcesses(const std::string &name);

// Asks a process to close (SIGTERM, no shell). False when it cannot be signalled.
bool askToClose(int pid);

// True while the process exists and has not ended (an unreaped ended process
// counts as ended).
bool isProcessAlive(int pid);

// Ends a process: SIGTERM, then SIGKILL once graceMs have passed; waits up to
// graceMs more for it to go. True when it is gone (or was never there).
bool endProcess(int pid, int graceMs);

// Renames an entry without ever replacing one: fails when the target exists
// (a dangling symbolic link included) or the source is missing.
bool moveNoReplace(const std::string &source, const std::string &target);

} // namespace tallomir::platform
