/*
 * Runs a KaThread's work on its own thread: launch starts run, which repeats workOnce until it
 * reports the end and then sets `done`, and advance picks that flag up on the rendering thread.
 */
#include "xxx/frame/res/ka_thread.h"

#include <thread>

#include "engine/base/log.h"
#include "xxx/frame/res/thread.h"

namespace xxx {

void KaThread::launch() {
    int error = Thread::create(&KaThread::run, this);
    if (error != 0) {
        engine::log("KaThread: cannot start a thread for \"%s\" (error %d)", Object::getName().c_str(),
                    error);
        // With no thread to set the flag, it is set here; otherwise finish would never run and the
        // reference taken in onRegister would never be released.
        done.store(true, std::memory_order_release);
    }
}

void* KaThread::run(void* node) {
    auto* self = static_cast<KaThread*>(node);
    while (!self->workOnce()) std::this_thread::sleep_for(kWaitPoll);
    self->done.store(true, std::memory_order_release);
    return nullptr;
}

bool KaThread::advance() {
    // Pairs with the release store in run, so whatever the work wrote is visible to the end step.
    if (!done.load(std::memory_order_acquire)) return false;
    done.store(false, std::memory_order_relaxed);
    return true;
}

}  // namespace xxx
