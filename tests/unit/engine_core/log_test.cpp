#include "engine/base/log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

// A listener that lives on the stack of its owner must not be running when removal returns, or a
// worker's line would reach a destroyed owner.
TEST(Log, AListenerIsNeverCalledAfterItsRemovalReturns) {
    engine::setLogToStderr(false);
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        while (!stop.load()) engine::log("Log test: a line from a worker");
    });
    int lateCalls = 0;
    for (int round = 0; round < 50; ++round) {
        std::atomic<bool> removed{false};
        std::atomic<int> inside{0};
        std::atomic<int> late{0};
        int id = engine::addLogListener([&](const std::string&) {
            ++inside;
            std::this_thread::sleep_for(std::chrono::microseconds(200));  // widens the window
            if (removed.load()) ++late;
            --inside;
        });
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        engine::removeLogListener(id);
        removed.store(true);
        while (inside.load() > 0) std::this_thread::yield();
        lateCalls += late.load();
    }
    stop.store(true);
    writer.join();
    engine::setLogToStderr(true);
    EXPECT_EQ(lateCalls, 0);
}
