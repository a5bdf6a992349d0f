#pragma once
#include <string>

#include "engine/math/geometry.h"

// Reads of the configuration values the play screen is laid out by. A missing value is logged by
// the store and reads as (0, 0) or 0, so the screen still comes up.
namespace play_values {

engine::Point point(const std::string& name);
int integer(const std::string& name);

}  // namespace play_values
