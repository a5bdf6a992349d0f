#pragma once

namespace xxx {

// Starts detached POSIX threads. Nobody waits for them: a thread ends when its function returns.
class Thread {
public:
    // Runs fn(arg) on a new thread with default attributes; 0 on success, else the error number.
    static int create(void* (*fn)(void*), void* arg);
};

}  // namespace xxx
