// String splitting and number parsing of the value files and level records. The first byte picks
// the delimiters; the rest is the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "xxx/frame/util/string_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* const delimiters[] = {",", "|", ", ", "|,;", ""};
    if (size == 0) return 0;
    const char* chosen = delimiters[data[0] % (sizeof(delimiters) / sizeof(delimiters[0]))];
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    for (const std::string& piece : xxx::StringUtil::split(text, chosen)) {
        xxx::StringUtil::parseInt(piece);
        xxx::StringUtil::parseUnsignedInt(piece);
        xxx::StringUtil::parseFloat(piece);
        xxx::StringUtil::parseDouble(piece);
    }
    xxx::StringUtil::parseInt(text);
    xxx::StringUtil::parseFloat(text);
    xxx::StringUtil::valueOf(xxx::StringUtil::parseFloat(text));
    xxx::StringUtil::valueOf(xxx::StringUtil::parseInt(text));
    return 0;
}
