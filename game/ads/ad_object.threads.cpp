#include "game/ads/ad_object.h"

#include "engine/base/log.h"
#include "xxx/frame/net/http.h"
#include "xxx/frame/res/thread.h"

// The worker holds its own reference until the rendering thread has seen `done`, so the object
// outlives the request even if something else takes it out of the registry.
void AdObject::startFetch() {
    retain();
    workerRunning = true;
    if (int error = xxx::Thread::create(&AdObject::getAd, this)) {
        engine::log("AdObject: could not start the fetch thread (error %d)", error);
        workerRunning = false;
        release();
        done.store(true, std::memory_order_release);
    }
}

std::string AdObject::getServerAdNo() {
    std::string url = requestUrl();
    return url.empty() ? "" : xxx::Http::getPage(url);
}

bool AdObject::fetchFinished() {
    return done.load(std::memory_order_acquire);
}

void* AdObject::getAd(void* object) {
    auto* self = static_cast<AdObject*>(object);
    int time = now();
    if (self->isFetchDue(time)) {
        // Counted before the request, so a failed one is also the day's fetch.
        self->lastUpdateTime = time;
        std::string body = self->getServerAdNo();
        if (!body.empty()) self->readAnswer(body);
    }
    self->done.store(true, std::memory_order_release);
    return nullptr;
}
