/*
 * Appends every engine log line to a vector through a registered listener and searches that vector
 * on request. One mutex covers the listener and the readers, because lines can arrive on another
 * thread while a test reads.
 */
#include "log_capture.h"

#include "engine/base/log.h"

LogCapture::LogCapture() {
    id_ = engine::addLogListener([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(line);
    });
}

LogCapture::~LogCapture() {
    engine::removeLogListener(id_);
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

// Takes no lock itself: count() locks the mutex, which is not recursive, so locking here too would
// deadlock.
bool LogCapture::contains(const std::string& part) const {
    return count(part) > 0;
}

size_t LogCapture::count(const std::string& part) const {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t n = 0;
    for (const std::string& line : lines_) n += line.find(part) != std::string::npos;
    return n;
}

int LogCapture::indexOf(const std::string& part) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].find(part) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}
