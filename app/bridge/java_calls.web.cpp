// In the browser there is no Java part: the host services the page registers answer every call.
#include "app/bridge/java_calls.h"

#include <string>

#include "engine/base/ref_string.h"
#include "engine/platform/host_services.h"

namespace {

// Wraps the text in a reference-counted holder and leaves its release to the autorelease pool.
// Returning text.c_str() instead would dangle, since the callers pass strings that die when they
// return.
const char* autoreleased(const std::string& text) {
    auto* holder = new engine::RefString(text);
    holder->autorelease();
    return holder->c_str();
}

}  // namespace

extern "C" {

void addAdJNI(int setting, int flag, int placement, int margin0, int margin1, int margin2, int margin3) {
    if (engine::HostServices* host = engine::hostServices()) {
        host->addAd(setting, flag, placement, margin0, margin1, margin2, margin3);
    }
}

void destroyAdJNI() {
    if (engine::HostServices* host = engine::hostServices()) host->destroyAd();
}

const char* getCountryJNI() {
    engine::HostServices* host = engine::hostServices();
    if (!host) return nullptr;
    std::optional<std::string> answer = host->getCountry();
    // An answer that is present but empty gives a pointer to "", while no answer gives null, so
    // callers can tell the two apart.
    return answer ? autoreleased(*answer) : nullptr;
}

void showIsQuitDialogJNI() {
    if (engine::HostServices* host = engine::hostServices()) host->showIsQuitDialog();
}

const char* getSDCardPathJNI() {
    engine::HostServices* host = engine::hostServices();
    return host ? autoreleased(host->getSDCardPath()) : nullptr;
}
}
