#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/math/geometry.h"

// The places of buttons and items as the pack's value files give them, read through the
// configuration store the first time each is asked for and kept for the rest of the run (the pack
// does not change). Ask only for values of the screen on stage: its value files are loaded then.
class TapPlaces {
public:
    engine::Point point(const std::string& name);
    const std::vector<engine::Point>& points(const std::string& name);
    int integer(const std::string& name);

private:
    std::map<std::string, engine::Point> points_;
    std::map<std::string, std::vector<engine::Point>> lists_;
    std::map<std::string, int> integers_;
};
