#pragma once
#include <string>

// The ad server's base address: the configuration value "box.host" with its "#language#" filled
// in by the language tag of the device.
class BoxConst {
public:
    // "" until init().
    static std::string HOST;

    static void init();
    // "zh-Hans" for country CN, else the language folder ("default" gives "en").
    static std::string getHost();
};
