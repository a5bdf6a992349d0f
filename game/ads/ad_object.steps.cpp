#include "game/ads/ad_object.h"

// The request runs on the build's HTTP transport and is polled once a frame; the object holds its
// own reference until the answer is in, so it outlives the request even if something else takes
// it out of the registry. The time, the answer and the store follow in the worker's order.
void AdObject::startFetch() {
    retain();
    workerRunning = true;
    int time = now();
    if (!isFetchDue(time)) return;
    // Counted before the request, so a failed one is also the day's fetch.
    lastUpdateTime = time;
    std::string url = requestUrl();
    if (url.empty()) return;
    request_ = xxx::HttpRequest::create();
    request_->start(url);
}

bool AdObject::fetchFinished() {
    if (!request_) return true;
    if (!request_->poll()) return false;
    std::string body = request_->body();
    request_.reset();
    if (!body.empty()) readAnswer(body);
    return true;
}
