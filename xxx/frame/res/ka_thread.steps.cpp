#include "xxx/frame/res/ka_thread.h"

namespace xxx {

// The work waits for the first frame's step, as a thread would start after the registration.
void KaThread::launch() {}

// The work runs to its end in the step of one frame; the end step follows on the next frame, as it
// follows a thread's hand-off. A wait is asked once a frame.
bool KaThread::advance() {
    if (done.load(std::memory_order_relaxed)) {
        done.store(false, std::memory_order_relaxed);
        return true;
    }
    if (workOnce()) done.store(true, std::memory_order_relaxed);
    return false;
}

}  // namespace xxx
