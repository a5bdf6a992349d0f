/*
 * Ties registration as the engine's host services to this object's lifetime, answers the country
 * and storage calls through engine::Platform, and turns a "quit" answer into a flag that
 * quitRequested() reports.
 */
#include "app/host_common/logged_services.h"

#include "engine/base/log.h"
#include "engine/platform/platform.h"

namespace desktop {

LoggedServices::LoggedServices() {
    engine::setHostServices(this);
}

LoggedServices::~LoggedServices() {
    // Another object may have been registered since; that one must stay in place.
    if (engine::hostServices() == this) engine::setHostServices(nullptr);
}

void LoggedServices::addAd(int setting, int flag, int placement, int margin0, int margin1, int margin2,
                           int margin3) {
    engine::log("Host: addAd(%d, %d, %d, %d, %d, %d, %d)", setting, flag, placement, margin0, margin1,
                margin2, margin3);
}

void LoggedServices::destroyAd() {
    engine::log("Host: destroyAd()");
}

std::optional<std::string> LoggedServices::getCountry() {
    std::string country = engine::Platform::currentCountry();
    engine::log("Host: getCountry() gives \"%s\"", country.c_str());
    // An empty country is handed on as no value, not as an empty name.
    if (country.empty()) return std::nullopt;
    return country;
}

std::string LoggedServices::getSDCardPath() {
    // The folder name is appended directly, so writablePath() has to end in a slash.
    std::string path = engine::Platform::writablePath() + "storage/";
    if (!engine::Platform::makeDirectories(path)) {
        engine::log("Host: cannot make the storage folder \"%s\"", path.c_str());
        return "";
    }
    return path;
}

void LoggedServices::answerQuitDialog(bool quit) {
    engine::log("Host: showIsQuitDialog() answered \"%s\"", quit ? "quit" : "stay");
    if (quit) requestQuit();
}

}  // namespace desktop
