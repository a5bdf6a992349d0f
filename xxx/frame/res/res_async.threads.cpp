#include "xxx/frame/res/res_async.h"

#include "xxx/frame/audio/audio_manager.h"
#include "xxx/frame/config/value.h"
#include "xxx/frame/res/ka_thread.h"

namespace xxx {

// The non-image stage on a worker thread, in one piece.
void ResAsync::addOther() {
    remaining = -1;
    // The stores the worker fills are made here if they do not exist yet, so that their per-frame
    // work and their device belong to the rendering thread.
    Value::getInstance();
    AudioManager::getInstance();
    auto* worker = new KaThread(this, engine::sel(&ResAsync::preloadOther), nullptr, this,
                                engine::sel(&ResAsync::loadEnd));
    worker->start();
}

}  // namespace xxx
