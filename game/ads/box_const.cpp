/*
 * Builds the ad server's base address from a configuration value and the device's language, and
 * keeps it in HOST. The language is read when init runs, so a later change does not reach HOST
 * until init is called again.
 */
#include "game/ads/box_const.h"

#include "engine/base/log.h"
#include "xxx/frame/config/localize.h"
#include "xxx/frame/config/value.h"
#include "xxx/frame/util/string_util.h"

namespace {

const char* const kHostValue = "box.host";
const char* const kLanguagePlaceholder = "#language#";

}  // namespace

std::string BoxConst::HOST;

void BoxConst::init() {
    HOST = getHost();
}

std::string BoxConst::getHost() {
    std::string tag = xxx::Localize::Country == "CN" ? "zh-Hans" : xxx::Localize::Nation;
    if (tag == xxx::Localize::DEFAULT) tag = "en";
    auto* host = static_cast<const std::string*>(xxx::Value::get(kHostValue));
    // An empty address makes AdObject::requestUrl return "" too.
    if (!host) return "";
    if (host->find(kLanguagePlaceholder) == std::string::npos) {
        engine::log("BoxConst: value \"%s\" holds no \"%s\"", kHostValue, kLanguagePlaceholder);
    }
    return xxx::StringUtil::replace(*host, kLanguagePlaceholder, tag);
}
