#include "app/web/web_services.h"

#include "engine/base/log.h"
#include "engine/platform/platform.h"

namespace web {

WebServices::WebServices() {
    engine::setHostServices(this);
}

WebServices::~WebServices() {
    if (engine::hostServices() == this) engine::setHostServices(nullptr);
}

void WebServices::addAd(int setting, int flag, int placement, int margin0, int margin1, int margin2,
                        int margin3) {
    engine::log("Host: addAd(%d, %d, %d, %d, %d, %d, %d)", setting, flag, placement, margin0, margin1,
                margin2, margin3);
}

void WebServices::destroyAd() {
    engine::log("Host: destroyAd()");
}

std::optional<std::string> WebServices::getCountry() {
    std::string country = engine::Platform::currentCountry();
    engine::log("Host: getCountry() gives \"%s\"", country.c_str());
    if (country.empty()) return std::nullopt;
    return country;
}

// A page has no quit dialog: it answers "stay" and the game goes on, except where a script run chose
// "quit" to end the run.
void WebServices::showIsQuitDialog() {
    engine::log("Host: showIsQuitDialog() answered \"%s\"", quitAnswer_ ? "quit" : "stay");
    if (quitAnswer_) quitRequested_ = true;
}

std::string WebServices::getSDCardPath() {
    std::string path = engine::Platform::writablePath() + "storage/";
    if (!engine::Platform::makeDirectories(path)) {
        engine::log("Host: cannot make the storage folder \"%s\"", path.c_str());
        return "";
    }
    return path;
}

}  // namespace web
