#include "xxx/frame/net/net.h"

namespace xxx {

// The browser's fetch needs no process-wide set-up.
std::atomic<bool> Net::isInit{false};

void Net::init() {
    isInit.store(true);
}

void Net::cleanup() {
    isInit.store(false);
}

}  // namespace xxx
