/*
 * Looks values up by name and copies them out; the casts are unchecked, so the stored type must
 * match the function.
 */
#include "game/play/play_values.h"

#include "xxx/frame/config/value.h"

namespace play_values {

engine::Point point(const std::string& name) {
    const auto* value = static_cast<const engine::Point*>(xxx::Value::get(name));
    return value ? *value : engine::Point();
}

int integer(const std::string& name) {
    const auto* value = static_cast<const int*>(xxx::Value::get(name));
    return value ? *value : 0;
}

}  // namespace play_values
