/*
 * Provides host services that install themselves while they live, log ad and dialog calls as text
 * in order, and answer queries from fields a test may change at any time.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/host_services.h"
#include "log_capture.h"
#include "temp_folder.h"

namespace framework_test {

// Host services that record the calls into `calls` and answer from fields.
class FakeHost : public engine::HostServices {
public:
    // Only one should live at a time, because the destructor leaves no host installed rather than
    // the previous one.
    FakeHost() { engine::setHostServices(this); }
    ~FakeHost() override { engine::setHostServices(nullptr); }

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
    // Without a value until a test sets one, which stands for no answer.
    std::optional<std::string> country;
    std::string sdcard;
};

}  // namespace framework_test
