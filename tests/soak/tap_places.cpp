/*
 * Looks up the game's values by name and keeps the first answer for later calls. A missing name is
 * kept too, as (400, 240), an empty list or 0, so ask only once its value file is loaded. The
 * casts are unchecked: the name must hold the type asked for.
 */
#include "tap_places.h"

#include "xxx/frame/config/value.h"

engine::Point TapPlaces::point(const std::string& name) {
    auto found = points_.find(name);
    if (found != points_.end()) return found->second;
    const auto* value = static_cast<const engine::Point*>(xxx::Value::get(name));
    engine::Point place = value ? *value : engine::Point(400, 240);
    points_[name] = place;
    return place;
}

const std::vector<engine::Point>& TapPlaces::points(const std::string& name) {
    auto found = lists_.find(name);
    if (found != lists_.end()) return found->second;
    const auto* value = static_cast<const std::vector<engine::Point>*>(xxx::Value::get(name));
    return lists_[name] = value ? *value : std::vector<engine::Point>();
}

int TapPlaces::integer(const std::string& name) {
    auto found = integers_.find(name);
    if (found != integers_.end()) return found->second;
    const auto* value = static_cast<const int*>(xxx::Value::get(name));
    return integers_[name] = value ? *value : 0;
}
