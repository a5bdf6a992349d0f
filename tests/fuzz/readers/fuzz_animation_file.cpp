// Animation files (aInfo/*.xml): read, applied to the animation cache and unloaded again. One
// sprite frame exists, so entries naming it build real animations.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/node/sprite_frame.h"
#include "engine/res/sprite_frame_cache.h"
#include "fuzz_folder.h"
#include "xxx/frame/res/animate.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::FuzzFolder::shared();
    auto* frame = new engine::SpriteFrame(nullptr, engine::Rect(0, 0, 8, 8));
    engine::SpriteFrameCache::shared()->addSpriteFrame(frame, "f1.png");
    frame->release();
    // The frame cache outlives the fuzzer's leak check only if emptied before exit.
    std::atexit([] { engine::SpriteFrameCache::shared()->removeSpriteFrameByName("f1.png"); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzFolder::shared().write("aInfo/fuzz.xml", data, size);
    std::vector<xxx::Animate::Entry> entries;
    if (xxx::Animate::read("fuzz.xml", entries)) {
        xxx::Animate::apply(entries);
        xxx::Animate::unload("fuzz.xml");
    }
    engine::AutoreleasePool::shared()->drain();
    return 0;
}
