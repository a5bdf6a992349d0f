#include "app/desktop/desktop_services.h"

#include "engine/base/log.h"
#include "engine/platform/platform.h"

namespace desktop {

DesktopServices::DesktopServices(QuitQuestion askQuit) : askQuit_(std::move(askQuit)) {
    engine::setHostServices(this);
}

DesktopServices::~DesktopServices() {
    if (engine::hostServices() == this) engine::setHostServices(nullptr);
}

void DesktopServices::addAd(int setting, int flag, int placement, int margin0, int margin1, int margin2,
                            int margin3) {
    engine::log("Host: addAd(%d, %d, %d, %d, %d, %d, %d)", setting, flag, placement, margin0, margin1,
                margin2, margin3);
    banner_.show(AdRequest{setting, flag, placement, margin0, margin1, margin2, margin3});
}

void DesktopServices::destroyAd() {
    engine::log("Host: destroyAd()");
    banner_.remove();
}

std::optional<std::string> DesktopServices::getCountry() {
    std::string country = engine::Platform::currentCountry();
    engine::log("Host: getCountry() gives \"%s\"", country.c_str());
    if (country.empty()) return std::nullopt;
    return country;
}

void DesktopServices::showIsQuitDialog() {
    std::optional<bool> quit = askQuit_ ? askQuit_() : std::optional<bool>(false);
    if (!quit) {
        engine::log("Host: showIsQuitDialog() shows the host's quit question");
        return;
    }
    engine::log("Host: showIsQuitDialog() answered \"%s\"", *quit ? "quit" : "stay");
    if (*quit) quitRequested_ = true;
}

std::string DesktopServices::getSDCardPath() {
    std::string path = engine::Platform::writablePath() + "storage/";
    if (!engine::Platform::makeDirectories(path)) {
        engine::log("Host: cannot make the storage folder \"%s\"", path.c_str());
        return "";
    }
    return path;
}

}  // namespace desktop
