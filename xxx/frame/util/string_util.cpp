/*
 * Converts numbers through streams and the C parsers, and splits or edits text by searching for
 * positions, leaving the input untouched.
 */
#include "xxx/frame/util/string_util.h"

#include <cstdlib>
#include <sstream>

namespace xxx {

std::string StringUtil::valueOf(int value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string StringUtil::valueOf(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

int StringUtil::parseInt(const std::string& text) {
    return std::atoi(text.c_str());
}

unsigned int StringUtil::parseUnsignedInt(const std::string& text) {
    // A negative number wraps around: "-1" becomes 4294967295 where int has 32 bits.
    return static_cast<unsigned int>(parseInt(text));
}

float StringUtil::parseFloat(const std::string& text) {
    return static_cast<float>(parseDouble(text));
}

double StringUtil::parseDouble(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

std::vector<std::string> StringUtil::split(const std::string& text, const char* delimiters) {
    std::vector<std::string> pieces;
    // Null counts as no delimiters, so a non-empty text comes back as one piece.
    const std::string separators = delimiters ? delimiters : "";
    std::string::size_type start = text.find_first_not_of(separators);
    while (start != std::string::npos) {
        std::string::size_type end = text.find_first_of(separators, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        // Skips the whole run of delimiters: "a,,b" cut at "," gives "a", then start moves from 1
        // to 3 for "b".
        start = text.find_first_not_of(separators, end);
    }
    return pieces;
}

std::string StringUtil::replace(const std::string& text, const std::string& from, const std::string& to) {
    // An empty search text would match at position 0 and put the replacement in front.
    if (from.empty()) return text;
    std::string::size_type at = text.find(from);
    if (at == std::string::npos) return text;
    std::string result = text;
    result.replace(at, from.size(), to);
    return result;
}

}  // namespace xxx
