#pragma once
#include <string>
#include <vector>

#include "engine/math/geometry.h"

// Reads of the configuration values the level selection and the ending screens are laid out by.
// A missing value is logged by the store and reads as 0, (0, 0) or an empty list, so the screen
// still comes up.
namespace screen_values {

int integer(const std::string& name);
engine::Point point(const std::string& name);
std::vector<engine::Point> points(const std::string& name);

}  // namespace screen_values
