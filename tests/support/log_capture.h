#pragma once
#include <mutex>
#include <string>
#include <vector>

// Collects the engine's log lines, from any thread, while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    bool contains(const std::string& part) const;
    // Lines holding `part`.
    size_t count(const std::string& part) const;
    // Index of the first line holding `part`, or -1.
    int indexOf(const std::string& part) const;
    void clear();

private:
    int id_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};
