/*
 * Keeps one process-wide set of damaged paths behind a mutex; insertion itself tells a first
 * report from a repeat, so checking and recording happen under one lock and only one thread gets
 * true.
 */
#include "engine/res/damaged_files.h"

#include <mutex>
#include <set>

namespace engine {
namespace damaged_files {
namespace {

std::mutex& guard() {
    static std::mutex mutex;
    return mutex;
}

std::set<std::string>& unusable() {
    static std::set<std::string>* files = new std::set<std::string>;  // used to the very end
    return *files;
}

}  // namespace

bool markUnusable(const std::string& path) {
    std::lock_guard<std::mutex> lock(guard());
    return unusable().insert(path).second;
}

bool isUnusable(const std::string& path) {
    std::lock_guard<std::mutex> lock(guard());
    return unusable().count(path) > 0;
}

}  // namespace damaged_files
}  // namespace engine
