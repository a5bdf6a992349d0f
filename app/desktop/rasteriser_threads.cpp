#include "app/desktop/rasteriser_threads.h"

#include <cstdlib>
#include <string>
#include <thread>

#include "engine/base/log.h"

namespace desktop {
namespace {

// Drawing threads measured to keep the start screen at 60 frames a second; never below 2.
constexpr unsigned kMaxThreads = 4;

}  // namespace

void capRasteriserThreads() {
    if (std::getenv("LP_NUM_THREADS")) return;
    const unsigned cores = std::thread::hardware_concurrency();
    if (cores <= kMaxThreads) return;
    setenv("LP_NUM_THREADS", std::to_string(kMaxThreads).c_str(), 1);
    engine::log("Host: software rasteriser threads capped at %u of %u cores (LP_NUM_THREADS)", kMaxThreads,
                cores);
}

}  // namespace desktop
