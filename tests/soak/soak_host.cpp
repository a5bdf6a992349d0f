/*
 * Counts the game's host calls and returns at once; the destructor clears the registration only if
 * it is still this object's, sparing a later host.
 */
#include "soak_host.h"

SoakHost::SoakHost() {
    engine::setHostServices(this);
}

SoakHost::~SoakHost() {
    if (engine::hostServices() == this) engine::setHostServices(nullptr);
}

void SoakHost::addAd(int, int, int, int, int, int, int) {
    ++adsAdded_;
}

void SoakHost::destroyAd() {
    ++adsDestroyed_;
}

std::optional<std::string> SoakHost::getCountry() {
    return std::nullopt;
}

void SoakHost::showIsQuitDialog() {
    ++quitDialogs_;
}

std::string SoakHost::getSDCardPath() {
    return "";
}
