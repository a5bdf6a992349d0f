#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/node/node.h"
#include "engine/testing/headless_driver.h"
#include "frame_stepping.h"

namespace resources_test {

// Work and end steps for a KaThread. The work waits for `open` (polling, like every wait of the
// system); the wait form asks for it and counts the questions. Both record their thread; the end
// step records its thread and count.
class WorkNode : public engine::Node {
public:
    void work(engine::Node*, void* data) {
        workData = data;
        workThread = std::this_thread::get_id();
        while (!open.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        worked.store(true);
    }
    bool isOpen(engine::Node*, void* data) {
        workData = data;
        workThread = std::this_thread::get_id();
        ++asks;
        if (!open.load()) return false;
        worked.store(true);
        return true;
    }
    void end(engine::Node*, void* data) {
        ++ends;
        endData = data;
        endThread = std::this_thread::get_id();
        workedBeforeEnd = worked.load();
    }

    std::atomic<bool> open{true};
    std::atomic<bool> worked{false};
    std::atomic<int> asks{0};
    void* workData = nullptr;
    std::thread::id workThread;
    int ends = 0;
    void* endData = nullptr;
    std::thread::id endThread;
    bool workedBeforeEnd = false;
};

class KaThreadTest : public ::testing::Test {
protected:
    bool stepUntil(const std::function<bool()>& condition) { return stepFramesUntil(driver, condition); }
    engine::HeadlessDriver driver;
};

}  // namespace resources_test
