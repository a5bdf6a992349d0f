#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/host_services.h"

// What the shell tests share: a small asset pack in a temporary folder (release-mode files, as the
// launch switches the debug mode off), host services that answer the Java-side calls, sound files
// made on the spot and captured log lines.
namespace shell_test {

class AssetFolder {
public:
    AssetFolder();
    ~AssetFolder();
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    const std::string& path() const { return path_; }
    // Writes a file under the folder, creating its folders; returns its full path.
    std::string write(const std::string& relative, const std::string& contents) const;
    // Writes the scrambled twin (name + "x") that release mode reads.
    void writeScrambled(const std::string& relative, const std::string& contents) const;
    // A 16-bit mono WAV tone of `seconds`.
    std::string writeTone(const std::string& relative, float seconds) const;
    // A small opaque BMP picture.
    std::string writePicture(const std::string& relative) const;

private:
    std::string path_;
};

// The default manifest and values a launch reads.
void writeLaunchPack(const AssetFolder& folder);

class Host : public engine::HostServices {
public:
    Host() { engine::setHostServices(this); }
    ~Host() override { engine::setHostServices(nullptr); }
    void addAd(int, int, int, int, int, int, int) override {}
    void destroyAd() override {}
    std::optional<std::string> getCountry() override;
    void showIsQuitDialog() override {}
    std::string getSDCardPath() override { return ""; }

    std::string country = "CN";
};

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> lines() const;
    // Index of the first line containing `text`, or -1.
    int indexOf(const std::string& text) const;
    int count(const std::string& text) const;

private:
    int id_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace shell_test
