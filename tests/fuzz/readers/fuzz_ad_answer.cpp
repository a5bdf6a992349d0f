// The ad server's answer: JSON parsed with the nesting limit, its records read as the fetch reads
// them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/log.h"
#include "game/ads/ad_vo.h"
#include "xxx/frame/net/json_util.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    xxx::JsonNode root = xxx::JsonUtil::parseJSON(std::string(reinterpret_cast<const char*>(data), size));
    if (!root) return 0;
    for (const cJSON* record : xxx::JsonUtil::parseJSONArray(root.get())) {
        AdVo ad(record);
        xxx::JsonUtil::getString(record, "lang");
        xxx::JsonUtil::getInt(record, AdVo::BOX_AD_KEY);
    }
    return 0;
}
