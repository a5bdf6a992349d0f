#include <emscripten/fetch.h>

#include <cstring>

#include "engine/base/log.h"
#include "xxx/frame/net/http_request.h"

namespace xxx {
namespace {

bool isPlainHttp(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// The browser's fetch. A request the browser blocks (another origin without the server's leave, no
// network) ends with status 0: a failed transfer. Any HTTP status with an answer gives its body, as
// the desktop client does.
class FetchRequest : public HttpRequest {
public:
    explicit FetchRequest(std::string url) : url_(std::move(url)) {
        if (!isPlainHttp(url_)) {
            engine::log("Http: request to \"%s\" failed: only http and https are asked", url_.c_str());
            done_ = true;
            return;
        }
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
        attr.timeoutMSecs = static_cast<unsigned long>(Http::transferTimeoutMillis());
        attr.userData = this;
        attr.onsuccess = &FetchRequest::ended;
        attr.onerror = &FetchRequest::ended;
        fetch_ = emscripten_fetch(&attr, url_.c_str());
        if (!fetch_) {
            engine::log("Http: could not create a request for \"%s\"", url_.c_str());
            done_ = true;
        }
    }

    // A transfer still running is cut off; its end call then finds no request.
    ~FetchRequest() override {
        if (!fetch_) return;
        fetch_->userData = nullptr;
        emscripten_fetch_close(fetch_);
    }

    bool poll(std::string& body) override {
        body = body_;
        return done_;
    }

private:
    static void ended(emscripten_fetch_t* fetch) {
        if (auto* self = static_cast<FetchRequest*>(fetch->userData)) self->finish(fetch);
    }

    void finish(emscripten_fetch_t* fetch) {
        done_ = true;
        if (fetch->status == 0) {
            engine::log("Http: request to \"%s\" failed: blocked or unreachable", url_.c_str());
        } else if (fetch->numBytes > Http::kMaxBodyBytes) {
            engine::log("Http: answer from \"%s\" is larger than %zu bytes, dropped", url_.c_str(),
                        Http::kMaxBodyBytes);
        } else if (fetch->data) {
            body_.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        }
        emscripten_fetch_close(fetch);
        fetch_ = nullptr;
    }

    std::string url_;
    std::string body_;
    emscripten_fetch_t* fetch_ = nullptr;
    bool done_ = false;
};

}  // namespace

std::unique_ptr<HttpRequest> HttpRequest::startGet(const std::string& url, const Http::Params& params) {
    std::string query = Http::buildParams(params);
    return std::make_unique<FetchRequest>(query.empty() ? url : url + "?" + query);
}

}  // namespace xxx
