#pragma once
#include <cJSON.h>

#include <string>

// One record of the ad server's answer: the ad settings of one language.
class AdVo {
public:
    static const char* const BOX_AD_KEY;
    static const char* const GAME_AD_KEY;
    static const char* const SUPPORT_OFFLINE_KEY;

    AdVo() = default;
    AdVo(std::string lang, int box_ad, int game_ad, int support_offline);
    // From an answer element: "lang" as text; the integers from JSON strings, -1 when absent.
    explicit AdVo(const cJSON* node);

    // Writes the three integers to the stored settings under their key prefix + lang. The keys
    // are plain data for the store, whatever the server put in "lang".
    void update() const;

    std::string lang;
    int box_ad = 0;
    int game_ad = 0;
    int support_offline = 0;
};
