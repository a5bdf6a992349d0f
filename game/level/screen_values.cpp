/*
 * Looks up configuration values by name and returns copies, with a zero or empty default. The
 * casts check nothing, so the caller must pick the reader that matches the type stored under the
 * name.
 */
#include "game/level/screen_values.h"

#include "xxx/frame/config/value.h"

namespace screen_values {

int integer(const std::string& name) {
    const auto* value = static_cast<const int*>(xxx::Value::get(name));
    return value ? *value : 0;
}

engine::Point point(const std::string& name) {
    const auto* value = static_cast<const engine::Point*>(xxx::Value::get(name));
    return value ? *value : engine::Point();
}

std::vector<engine::Point> points(const std::string& name) {
    const auto* value = static_cast<const std::vector<engine::Point>*>(xxx::Value::get(name));
    return value ? *value : std::vector<engine::Point>();
}

}  // namespace screen_values
