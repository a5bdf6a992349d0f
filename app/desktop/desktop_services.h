#pragma once
#include <functional>
#include <optional>
#include <string>

#include "app/desktop/ad_banner.h"
#include "engine/platform/host_services.h"

namespace desktop {

// The desktop's answers to the calls the game makes into the app's Java part. Each call is logged
// ("Host: ..."), so scripts and tests can wait for it.
class DesktopServices : public engine::HostServices {
public:
    // Asked when the game shows its quit dialog: true to quit, false to stay, none when the answer
    // comes later (through requestQuit).
    using QuitQuestion = std::function<std::optional<bool>()>;

    explicit DesktopServices(QuitQuestion askQuit);
    ~DesktopServices() override;
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    void addAd(int setting, int flag, int placement, int margin0, int margin1, int margin2,
               int margin3) override;
    void destroyAd() override;
    // The country of the locale string (LANG); none when it names no country.
    std::optional<std::string> getCountry() override;
    void showIsQuitDialog() override;
    // A "storage" folder inside the writable folder, made when missing.
    std::string getSDCardPath() override;

    AdBanner& banner() { return banner_; }
    // The quit dialog was answered "quit": the host ends the app.
    bool quitRequested() const { return quitRequested_; }
    // A later answer "quit".
    void requestQuit() { quitRequested_ = true; }

private:
    QuitQuestion askQuit_;
    AdBanner banner_;
    bool quitRequested_ = false;
};

}  // namespace desktop
