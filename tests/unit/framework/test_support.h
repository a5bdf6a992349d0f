/*
 * Shared helpers for the tests: a temporary folder, a log recorder and a host that notes its
 * calls. They set themselves up in the constructor and undo it in the destructor, so their scope
 * decides how long they act. LogCapture and FakeHost give the engine a pointer to themselves and
 * therefore must stay where they were created, without being copied or moved.
 */
#pragma once
#include <ftw.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/host_services.h"
#include "engine/platform/platform.h"

namespace framework_test {

// A fresh folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir() {
        // mkdtemp() writes the generated name over the X's, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/framework_test_XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempDir() {
        // FTW_DEPTH visits the contents before their folder, which remove() needs because it
        // deletes only empty folders. FTW_PHYS keeps the walk from following symbolic links out of
        // the tree.
        nftw(
            path_.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); },
            16, FTW_DEPTH | FTW_PHYS);
    }
    const std::string& path() const { return path_; }
    // Writes `contents` to the relative path, creating folders. Returns the full path.
    std::string write(const std::string& relative, const std::string& contents) const {
        std::string full = path_ + "/" + relative;
        // For "aInfo/v.xml" this creates the aInfo folder; for a bare file name the last slash is
        // the one after path_, so it names the existing root.
        engine::Platform::makeDirectories(full.substr(0, full.find_last_of('/')));
        FILE* file = fopen(full.c_str(), "wb");
        fwrite(contents.data(), 1, contents.size(), file);
        fclose(file);
        return full;
    }

private:
    std::string path_;
};

// Log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        id_ = engine::addLogListener([this](const std::string& line) {
            // Guards against a line logged on another thread while a test reads the list.
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(line);
        });
    }
    ~LogCapture() { engine::removeLogListener(id_); }
    // Returns a copy, so the caller can go through it without holding the lock.
    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }
    bool contains(const std::string& text) const {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::any_of(lines_.begin(), lines_.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.clear();
    }

private:
    int id_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Host services that record the calls into `calls` and answer from fields.
class FakeHost : public engine::HostServices {
public:
    FakeHost() { engine::setHostServices(this); }
    // Clears the host instead of restoring an earlier one, so keep one FakeHost alive at a time.
    ~FakeHost() override { engine::setHostServices(nullptr); }

    // The text keeps the argument order: "addAd(3,0,53,0,0,0,0)" is setting 3, flag 0, placement
    // 53, then m0 to m3.
    void addAd(int setting, int flag, int placement, int m0, int m1, int m2, int m3) override {
        calls.push_back("addAd(" + std::to_string(setting) + "," + std::to_string(flag) + "," +
                        std::to_string(placement) + "," + std::to_string(m0) + "," + std::to_string(m1) +
                        "," + std::to_string(m2) + "," + std::to_string(m3) + ")");
    }
    void destroyAd() override { calls.push_back("destroyAd"); }
    std::optional<std::string> getCountry() override { return country; }
    void showIsQuitDialog() override { calls.push_back("showIsQuitDialog"); }
    std::string getSDCardPath() override { return sdcard; }

    std::vector<std::string> calls;
    // Empty means the host has no answer. Tests change it between calls to play different devices.
    std::optional<std::string> country;
    std::string sdcard;
};

}  // namespace framework_test
