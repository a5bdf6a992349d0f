#include "xxx/frame/net/net.h"

#include <curl/curl.h>

#include <mutex>

namespace xxx {
namespace {

// init() may be reached from a worker and the rendering thread at once.
std::mutex& initMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

std::atomic<bool> Net::isInit{false};

void Net::init() {
    if (isInit.load(std::memory_order_acquire)) return;
    std::lock_guard<std::mutex> lock(initMutex());
    if (isInit.load(std::memory_order_relaxed)) return;
    curl_global_init(CURL_GLOBAL_ALL);
    isInit.store(true, std::memory_order_release);
}

void Net::cleanup() {
    std::lock_guard<std::mutex> lock(initMutex());
    if (!isInit.load(std::memory_order_relaxed)) return;
    curl_global_cleanup();
    isInit.store(false, std::memory_order_release);
}

}  // namespace xxx
