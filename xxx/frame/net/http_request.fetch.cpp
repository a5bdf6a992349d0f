#include "xxx/frame/net/http_request.h"

#include <emscripten/fetch.h>

#include <cstring>

#include "engine/base/log.h"
#include "xxx/frame/net/http.h"

namespace xxx {
namespace {

// HTTP(S), or a path on the page's own site (no scheme: the browser resolves it against the page).
bool isPlainHttp(const std::string& url) {
    size_t colon = url.find(':');
    bool hasScheme = colon != std::string::npos && url.find('/') > colon;
    return !hasScheme || url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// The browser's fetch. A request the browser blocks (another site without its server's leave, no
// network) ends with status 0: a failed transfer. Any HTTP status with an answer gives its body, as
// libcurl does.
class FetchHttpRequest : public HttpRequest {
public:
    // A transfer still running is cut off; its end call then finds no request.
    ~FetchHttpRequest() override {
        if (!fetch_) return;
        fetch_->userData = nullptr;
        emscripten_fetch_close(fetch_);
    }

    void start(const std::string& url) override {
        url_ = url;
        if (!isPlainHttp(url_)) {
            engine::log("Http: request to \"%s\" failed: only http, https and the page's own site are asked",
                        url_.c_str());
            finished_ = true;
            return;
        }
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
        attr.timeoutMSecs = static_cast<unsigned long>(Http::transferTimeoutMillis());
        attr.userData = this;
        attr.onsuccess = &FetchHttpRequest::ended;
        attr.onerror = &FetchHttpRequest::ended;
        fetch_ = emscripten_fetch(&attr, url_.c_str());
        if (!fetch_) {
            engine::log("Http: could not create a request for \"%s\"", url_.c_str());
            finished_ = true;
        }
    }

    // The browser answers between frames; nothing to advance here.
    bool poll() override { return finished_; }

    const std::string& body() const override { return body_; }

private:
    static void ended(emscripten_fetch_t* fetch) {
        if (auto* self = static_cast<FetchHttpRequest*>(fetch->userData)) self->finish(fetch);
    }

    void finish(emscripten_fetch_t* fetch) {
        finished_ = true;
        if (fetch->status == 0) {
            engine::log("Http: request to \"%s\" failed: blocked or unreachable", url_.c_str());
        } else if (fetch->numBytes > Http::kMaxBodyBytes) {
            engine::log("Http: answer from \"%s\" is larger than %zu bytes, dropped", url_.c_str(),
                        Http::kMaxBodyBytes);
        } else if (fetch->data) {
            body_.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        }
        fetch->userData = nullptr;
        emscripten_fetch_close(fetch);
        fetch_ = nullptr;
    }

    std::string url_;
    std::string body_;
    emscripten_fetch_t* fetch_ = nullptr;
    bool finished_ = false;
};

}  // namespace

std::unique_ptr<HttpRequest> HttpRequest::create() {
    return std::make_unique<FetchHttpRequest>();
}

}  // namespace xxx
