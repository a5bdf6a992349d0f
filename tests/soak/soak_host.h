#pragma once
#include <optional>
#include <string>

#include "engine/platform/host_services.h"

// The app's Java part as the soak sees it: every call counted, the quit dialog answered "stay",
// no country, no external storage. Registered while it lives.
class SoakHost : public engine::HostServices {
public:
    SoakHost();
    ~SoakHost() override;
    SoakHost(const SoakHost&) = delete;
    SoakHost& operator=(const SoakHost&) = delete;

    void addAd(int setting, int flag, int placement, int margin0, int margin1, int margin2,
               int margin3) override;
    void destroyAd() override;
    std::optional<std::string> getCountry() override;
    void showIsQuitDialog() override;
    std::string getSDCardPath() override;

    int quitDialogs() const { return quitDialogs_; }
    int adsAdded() const { return adsAdded_; }
    int adsDestroyed() const { return adsDestroyed_; }

private:
    int quitDialogs_ = 0;
    int adsAdded_ = 0;
    int adsDestroyed_ = 0;
};
