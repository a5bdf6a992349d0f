// Property lists (sheet and particle files, read in memory): the tree, then every typed look-up
// the readers make on it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/log.h"
#include "engine/res/dictionary.h"

namespace {

// Walks the tree the way the sheet and particle readers look values up.
void walk(engine::Dictionary* dictionary, int depth) {
    if (depth > 64) return;
    for (const std::string& key : dictionary->allKeys()) {
        dictionary->stringForKey(key);
        dictionary->doubleForKey(key);
        dictionary->boolForKey(key);
        if (engine::Dictionary* child = dictionary->dictionaryForKey(key)) walk(child, depth + 1);
        if (engine::Array* array = dictionary->arrayForKey(key)) {
            for (size_t i = 0; i < array->count(); ++i) {
                if (auto* child = dynamic_cast<engine::Dictionary*>(array->objectAt(i)))
                    walk(child, depth + 1);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Dictionary* dictionary =
        engine::Dictionary::createWithXml(reinterpret_cast<const char*>(data), size, "fuzz.plist");
    if (!dictionary) return 0;
    walk(dictionary, 0);
    dictionary->release();
    return 0;
}
