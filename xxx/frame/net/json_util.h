#pragma once
#include <cJSON.h>

#include <memory>
#include <string>
#include <vector>

namespace xxx {

struct JsonDeleter {
    void operator()(cJSON* node) const { cJSON_Delete(node); }
};
// A parsed JSON tree; freed with its root.
using JsonNode = std::unique_ptr<cJSON, JsonDeleter>;

// Reading JSON answers with cJSON. The reader keeps a nesting limit, so deep input cannot exhaust
// the stack.
class JsonUtil {
public:
    // The root of the parsed text, or null when the text is not JSON (trailing bytes included).
    static JsonNode parseJSON(const std::string& text);
    // The direct children of `node` that are JSON objects, in order.
    static std::vector<const cJSON*> parseJSONArray(const cJSON* node);
    // The first direct child named `key` whose value is a JSON string; "" when there is none.
    static std::string getString(const cJSON* node, const std::string& key);
    // The first direct child named `key` whose value is a JSON string, converted like atoi (clamped
    // to the int range); -1 when there is none. JSON numbers are not matched.
    static int getInt(const cJSON* node, const std::string& key);
};

}  // namespace xxx
