#pragma once
#include <optional>
#include <string>

#include "engine/platform/host_services.h"
#include "log_capture.h"
#include "temp_folder.h"

// What the shell tests share: a small asset pack in a temporary folder (release-mode files, as the
// launch switches the debug mode off), host services that answer the Java-side calls, sound files
// made on the spot and captured log lines.
namespace shell_test {

// A temporary folder with the writers of the files a launch reads.
class AssetFolder : public TempFolder {
public:
    // Writes the scrambled twin (name + "x") that release mode reads.
    void writeScrambled(const std::string& relative, const std::string& contents) const;
    // A 16-bit mono WAV tone of `seconds`.
    std::string writeTone(const std::string& relative, float seconds) const;
    // A small opaque BMP picture.
    std::string writePicture(const std::string& relative) const;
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

}  // namespace shell_test
