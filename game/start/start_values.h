#pragma once
#include <string>

#include "engine/math/geometry.h"

// Reads of the configuration values the intro and start screens are laid out by. A missing value
// is logged by the store and reads as (0, 0), so the screen still comes up.
namespace start_values {

engine::Point point(const std::string& name);

}  // namespace start_values
