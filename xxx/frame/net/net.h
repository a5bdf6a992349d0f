#pragma once
#include <atomic>

namespace xxx {

// libcurl's process-wide set-up, done once before the first request.
class Net {
public:
    static void init();
    static void cleanup();

    static std::atomic<bool> isInit;
};

}  // namespace xxx
