/*
 * Lets a test assert on log output: a listener appends lines to a list under a mutex, and the two
 * queries search that list by substring.
 */
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/log.h"

// Collects the engine's log lines while it lives.
class LogCapture {
public:
    LogCapture() {
        id_ = engine::addLogListener([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(line);
        });
    }
    // The listener captures this, so it has to be removed before the members are destroyed.
    ~LogCapture() { engine::removeLogListener(id_); }

    bool contains(const std::string& part) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& line : lines_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    size_t count(const std::string& part) {
        std::lock_guard<std::mutex> lock(mutex_);
        size_t n = 0;
        // Adds 0 or 1 per line, so a line containing part twice counts once.
        for (const auto& line : lines_) n += line.find(part) != std::string::npos;
        return n;
    }

private:
    int id_;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};
