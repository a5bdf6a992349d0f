/*
 * Takes an exclusive flock on a file in the data folder and keeps the descriptor in fd_ only when
 * that succeeds.
 */
#include "app/desktop/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/log.h"

namespace desktop {

InstanceLock::InstanceLock(const std::string& dataFolder) {
    std::string path =
        dataFolder + (dataFolder.empty() || dataFolder.back() == '/' ? "" : "/") + "picture_match.lock";
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::log("Host: cannot make the lock file \"%s\": %s", path.c_str(), std::strerror(errno));
        return;
    }
    // LOCK_NB makes a second copy fail at once instead of waiting for the first to end.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        engine::log("Host: another copy of the game is playing on the data folder \"%s\"; close it first",
                    dataFolder.c_str());
        close(fd);
        return;
    }
    fd_ = fd;
}

InstanceLock::~InstanceLock() {
    // Closing the descriptor releases the lock; the file itself stays in the folder.
    if (fd_ >= 0) close(fd_);
}

}  // namespace desktop
