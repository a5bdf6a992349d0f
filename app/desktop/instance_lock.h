#pragma once
#include <string>

namespace desktop {

// One copy of the game per data folder: two would each keep their own view of the stored progress
// and overwrite the other's. Held from construction until destruction (or the process's end) with
// an flock on "picture_match.lock" in the folder; a window's copy writes its process id into it.
class InstanceLock {
public:
    explicit InstanceLock(const std::string& dataFolder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False (and one log line) when another copy holds the folder or the lock file cannot be made.
    bool held() const { return fd_ >= 0; }
    // Held: writes this process's id into the lock file, for a refused copy to ask this one to show
    // its window (SIGUSR1: only a copy that answers it may announce itself).
    void announceHolder() const;
    // Refused: asks the copy holding the folder to raise its window and say on screen that it is
    // the one playing. False when that copy cannot be asked (not this program, or gone).
    bool askHolderToShow() const;

private:
    std::string path_;
    int fd_ = -1;
};

}  // namespace desktop
