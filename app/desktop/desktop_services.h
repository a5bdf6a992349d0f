#pragma once
#include <functional>
#include <optional>

#include "app/desktop/ad_banner.h"
#include "app/host_common/logged_services.h"

namespace desktop {

// The desktop's answers to the calls the game makes into the app's Java part: the logged answers,
// an ad banner and a quit question the host asks.
class DesktopServices : public LoggedServices {
public:
    // Asked when the game shows its quit dialog: true to quit, false to stay, none when the answer
    // comes later (through requestQuit).
    using QuitQuestion = std::function<std::optional<bool>()>;

    explicit DesktopServices(QuitQuestion askQuit);

    void addAd(int setting, int flag, int placement, int margin0, int margin1, int margin2,
               int margin3) override;
    void destroyAd() override;
    void showIsQuitDialog() override;

    AdBanner& banner() { return banner_; }
    // A later answer "quit".
    using LoggedServices::requestQuit;

private:
    QuitQuestion askQuit_;
    AdBanner banner_;
};

}  // namespace desktop
