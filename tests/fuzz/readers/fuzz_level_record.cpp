// Level record texts "id,name|itemCount,soundId,time", one and as a list, and the names a parsed
// record derives.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "game/play/level_vo.h"
#include "xxx/frame/config/value_object.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    LevelVo record;
    if (LevelVo::parse(text, record)) {
        record.getTargetId();
        record.getEndId();
        record.getSoundId();
        // The count comes from the input text, so the cap of eight keeps a record with a huge
        // count from stalling the run.
        for (int i = 0; i < record.itemCount && i < 8; ++i) record.getItemId(i);
    }
    // The harness owns the record that create returns, and deleting null would do nothing, so no
    // check is needed.
    delete LevelVo::create(text);
    std::vector<std::string> texts;
    size_t start = 0;
    // Cuts at each newline and keeps empty pieces: "a\n\nb" gives "a" and "" here, then "b" from
    // the line after the loop. An empty text still gives a list of one empty string.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        texts.push_back(text.substr(start, end - start));
    texts.push_back(text.substr(start));
    delete LevelVo::createArray(texts);
    return 0;
}
