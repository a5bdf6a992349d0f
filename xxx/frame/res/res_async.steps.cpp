#include "xxx/frame/res/res_async.h"

#include "xxx/frame/audio/audio_manager.h"
#include "xxx/frame/config/value.h"
#include "xxx/frame/res/ka_thread.h"

namespace xxx {

// The non-image stage on the main loop, in pieces within each frame's budget.
void ResAsync::addOther() {
    remaining = -1;
    // The stores the pieces fill are made here if they do not exist yet, as with a worker thread.
    Value::getInstance();
    AudioManager::getInstance();
    auto* worker = new KaThread(this, KaThread::until(&ResAsync::preloadPieces), nullptr, this,
                                engine::sel(&ResAsync::loadEnd));
    worker->start();
}

}  // namespace xxx
