/*
 * Looks up an untyped value by name and reads it as a point; the cast checks nothing, so the name
 * must belong to a point.
 */
#include "game/start/start_values.h"

#include "xxx/frame/config/value.h"

namespace start_values {

engine::Point point(const std::string& name) {
    const auto* value = static_cast<const engine::Point*>(xxx::Value::get(name));
    return value ? *value : engine::Point();
}

}  // namespace start_values
