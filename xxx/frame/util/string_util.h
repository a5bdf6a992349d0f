#pragma once
#include <string>
#include <vector>

namespace xxx {

// Number and text conversions used by the value files and the level records. Conversions never
// fail: text that is not a number gives 0.
class StringUtil {
public:
    static std::string valueOf(int value);
    // As a text stream writes it by default: up to 6 significant digits, no trailing zeros.
    static std::string valueOf(float value);
    // Like atoi: leading white space, optional sign, digits up to the first other character.
    static int parseInt(const std::string& text);
    static unsigned int parseUnsignedInt(const std::string& text);
    // Like strtod.
    static float parseFloat(const std::string& text);
    static double parseDouble(const std::string& text);
    // The pieces between delimiter characters; runs of delimiters count as one, no piece is empty.
    static std::vector<std::string> split(const std::string& text, const char* delimiters);
    // Replaces the first occurrence of `from` only.
    static std::string replace(const std::string& text, const std::string& from, const std::string& to);
};

}  // namespace xxx
