/*
 * Starts a pthread and detaches it, so its resources are freed without a join.
 */
#include "xxx/frame/res/thread.h"

#include <pthread.h>

namespace xxx {

int Thread::create(void* (*fn)(void*), void* arg) {
    pthread_t thread;
    int error = pthread_create(&thread, nullptr, fn, arg);
    if (error != 0) return error;
    pthread_detach(thread);
    return 0;
}

}  // namespace xxx
