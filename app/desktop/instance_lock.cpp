/*
 * Keeps a second copy off a data folder with a non-blocking flock, and lets the refused copy reach
 * the holder through the same file. The constructor takes the lock, and announceHolder then writes
 * the process id. A refused copy reads that id in askHolderToShow and sends SIGUSR1 once it has
 * checked whose it is.
 */
#include "app/desktop/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/base/log.h"

namespace desktop {
namespace {

std::string executableOf(const std::string& process) {
    char path[4096];
    ssize_t length = readlink(("/proc/" + process + "/exe").c_str(), path, sizeof path - 1);
    if (length <= 0) return "";
    return std::string(path, static_cast<size_t>(length));
}

}  // namespace

InstanceLock::InstanceLock(const std::string& dataFolder)
    : path_(dataFolder + (dataFolder.empty() || dataFolder.back() == '/' ? "" : "/") + "picture_match.lock") {
    // O_CLOEXEC keeps the descriptor out of programs this one starts; an inherited one would hold
    // the lock after this copy ended.
    int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::log("Host: cannot make the lock file \"%s\": %s", path_.c_str(), std::strerror(errno));
        return;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        engine::log("Host: another copy of the game is playing on the data folder \"%s\"; close it first",
                    dataFolder.c_str());
        close(fd);
        return;
    }
    // An id a killed copy left behind is not this one's.
    if (ftruncate(fd, 0) != 0)
        engine::log("Host: cannot empty the lock file \"%s\": %s", path_.c_str(), std::strerror(errno));
    // Set only once the lock is taken, since held() judges by it.
    fd_ = fd;
}

void InstanceLock::announceHolder() const {
    if (fd_ < 0) return;
    const std::string pid = std::to_string(getpid()) + "\n";
    if (pwrite(fd_, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
        engine::log("Host: cannot write the process id into \"%s\": %s", path_.c_str(), std::strerror(errno));
}

InstanceLock::~InstanceLock() {
    // Closing gives up the lock; the file itself stays.
    if (fd_ >= 0) close(fd_);
}

bool InstanceLock::askHolderToShow() const {
    std::ifstream file(path_);
    std::string line;
    // An empty file, from a holder that has not announced itself, ends here.
    if (!file || !std::getline(file, line) || line.empty() || line.size() > 10 ||
        line.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long pid = std::strtol(line.c_str(), nullptr, 10);
    // Only a copy of this very program is signalled: a stale id may name any other process now.
    const std::string self = executableOf("self");
    // kill treats 0 and negative ids as process groups, and 1 is the system's init process.
    if (pid <= 1 || pid == getpid() || self.empty() || executableOf(line) != self) return false;
    return kill(static_cast<pid_t>(pid), SIGUSR1) == 0;
}

}  // namespace desktop
