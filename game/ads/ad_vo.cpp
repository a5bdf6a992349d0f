/*
 * Turns one JSON record into plain members and writes its three integers to the shared settings
 * under keys made from the language.
 */
#include "game/ads/ad_vo.h"

#include <utility>

#include "engine/store/user_default.h"
#include "xxx/frame/net/json_util.h"

const char* const AdVo::BOX_AD_KEY = "box_ad_";
const char* const AdVo::GAME_AD_KEY = "game_ad_";
const char* const AdVo::SUPPORT_OFFLINE_KEY = "support_offline_";

AdVo::AdVo(std::string lang, int box_ad, int game_ad, int support_offline)
    : lang(std::move(lang)), box_ad(box_ad), game_ad(game_ad), support_offline(support_offline) {}

AdVo::AdVo(const cJSON* node)
    : lang(xxx::JsonUtil::getString(node, "lang")),
      box_ad(xxx::JsonUtil::getInt(node, "box_ad")),
      game_ad(xxx::JsonUtil::getInt(node, "game_ad")),
      support_offline(xxx::JsonUtil::getInt(node, "support_offline")) {}

// A record with lang "en" and box_ad 1 sets "box_ad_en" to 1. Nothing is flushed here:
// AdObject::storeResults does that once after the last record.
void AdVo::update() const {
    engine::UserDefault* store = engine::UserDefault::shared();
    store->setIntegerForKey((BOX_AD_KEY + lang).c_str(), box_ad);
    store->setIntegerForKey((GAME_AD_KEY + lang).c_str(), game_ad);
    store->setIntegerForKey((SUPPORT_OFFLINE_KEY + lang).c_str(), support_offline);
}
