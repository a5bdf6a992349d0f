#include "xxx/frame/net/json_util.h"

#include <cctype>
#include <climits>

namespace xxx {
namespace {

const cJSON* firstStringChild(const cJSON* node, const std::string& key) {
    if (!node) return nullptr;
    for (const cJSON* child = node->child; child; child = child->next) {
        if (child->string && key == child->string && cJSON_IsString(child) && child->valuestring) {
            return child;
        }
    }
    return nullptr;
}

// atoi's reading (leading blanks, sign, digits up to the first other character) without its
// undefined overflow: out-of-range numbers stop at INT_MIN or INT_MAX.
int toInt(const char* text) {
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    long long value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        value = value * 10 + (*text - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

JsonNode JsonUtil::parseJSON(const std::string& text) {
    // The length includes the terminating zero, which the strict end check looks for.
    return JsonNode(cJSON_ParseWithLengthOpts(text.c_str(), text.size() + 1, nullptr, 1));
}

std::vector<const cJSON*> JsonUtil::parseJSONArray(const cJSON* node) {
    std::vector<const cJSON*> objects;
    if (!node) return objects;
    for (const cJSON* child = node->child; child; child = child->next) {
        if (cJSON_IsObject(child)) objects.push_back(child);
    }
    return objects;
}

std::string JsonUtil::getString(const cJSON* node, const std::string& key) {
    const cJSON* child = firstStringChild(node, key);
    return child ? child->valuestring : "";
}

int JsonUtil::getInt(const cJSON* node, const std::string& key) {
    const cJSON* child = firstStringChild(node, key);
    return child ? toInt(child->valuestring) : -1;
}

}  // namespace xxx
