#include "xxx/frame/net/http_request.h"

#include <emscripten.h>

#include <cstring>

#include "engine/base/log.h"
#include "xxx/frame/net/http.h"

// The browser's fetch, held to libcurl's rule: a redirect is not followed, and the body is read in
// pieces and the transfer cut off as soon as it passes the cap (or at once when its announced
// length does), instead of reading a large answer whole. The page keeps each transfer in a table
// of its own; a poll asks for its state, and the body is copied out once at the end.
namespace {

// Transfer states, as the page's side gives them.
enum State { kRunning = 0, kAnswered = 1, kUnreachable = 2, kTooLarge = 3, kRedirected = 4, kTimedOut = 5 };

// clang-format off
EM_JS(int, game_http_start, (const char* url, int urlLength, int maxBytes, int timeoutMillis), {
    const table = Module.gameHttp || (Module.gameHttp = {next: 1, transfers: new Map()});
    const id = table.next++;
    const controller = new AbortController();
    const transfer = {state: 0, body: null, controller: controller, timer: 0};
    table.transfers.set(id, transfer);
    const end = (state) => {
        if (transfer.state !== 0) return;
        transfer.state = state;
        clearTimeout(transfer.timer);
        if (state !== 1) controller.abort();
    };
    transfer.timer = setTimeout(() => end(5), timeoutMillis);
    const address = new TextDecoder().decode(HEAPU8.slice(url, url + urlLength));
    (async () => {
        const response = await fetch(address, {redirect: "manual", signal: controller.signal});
        if (response.type === "opaqueredirect" || (response.status >= 300 && response.status < 400)) {
            end(4);
            return;
        }
        const announced = Number(response.headers.get("Content-Length") || 0);
        if (announced > maxBytes) {
            end(3);
            return;
        }
        const reader = response.body.getReader();
        const pieces = [];
        let size = 0;
        for (;;) {
            const piece = await reader.read();
            if (piece.done) break;
            size += piece.value.length;
            if (size > maxBytes) {
                end(3);
                return;
            }
            pieces.push(piece.value);
        }
        const body = new Uint8Array(size);
        let at = 0;
        for (const piece of pieces) {
            body.set(piece, at);
            at += piece.length;
        }
        transfer.body = body;
        end(1);
    })().catch(() => end(2));
    return id;
});

EM_JS(int, game_http_state, (int id), {
    const transfer = Module.gameHttp.transfers.get(id);
    return transfer ? transfer.state : 2;
});

EM_JS(int, game_http_size, (int id), {
    const transfer = Module.gameHttp.transfers.get(id);
    return transfer && transfer.body ? transfer.body.length : 0;
});

EM_JS(void, game_http_take, (int id, char* out), {
    const transfer = Module.gameHttp.transfers.get(id);
    if (transfer && transfer.body) HEAPU8.set(transfer.body, out);
});

EM_JS(void, game_http_close, (int id), {
    const transfer = Module.gameHttp.transfers.get(id);
    if (!transfer) return;
    clearTimeout(transfer.timer);
    if (transfer.state === 0) transfer.controller.abort();
    Module.gameHttp.transfers.delete(id);
});
// clang-format on

}  // namespace

namespace xxx {
namespace {

// HTTP(S), or a path on the page's own site (no scheme: the browser resolves it against the page).
bool isPlainHttp(const std::string& url) {
    size_t colon = url.find(':');
    bool hasScheme = colon != std::string::npos && url.find('/') > colon;
    return !hasScheme || url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// A request the browser blocks (another site without its server's leave, no network) is a failed
// transfer. Any HTTP status with an answer other than a redirect gives its body, as libcurl does.
class FetchHttpRequest : public HttpRequest {
public:
    // A transfer still running is cut off.
    ~FetchHttpRequest() override {
        if (id_) game_http_close(id_);
    }

    void start(const std::string& url) override {
        url_ = url;
        if (!isPlainHttp(url_)) {
            engine::log("Http: request to \"%s\" failed: only http, https and the page's own site are asked",
                        url_.c_str());
            finished_ = true;
            return;
        }
        id_ =
            game_http_start(url_.data(), static_cast<int>(url_.size()), static_cast<int>(Http::kMaxBodyBytes),
                            static_cast<int>(Http::transferTimeoutMillis()));
    }

    // The browser answers between frames; a poll only asks for the state.
    bool poll() override {
        if (finished_) return true;
        const int state = game_http_state(id_);
        if (state == kRunning) return false;
        finish(state);
        return true;
    }

    const std::string& body() const override { return body_; }

private:
    void finish(int state) {
        finished_ = true;
        switch (state) {
            case kAnswered:
                body_.resize(static_cast<size_t>(game_http_size(id_)));
                if (!body_.empty()) game_http_take(id_, &body_[0]);
                break;
            case kTooLarge:
                engine::log("Http: answer from \"%s\" is larger than %zu bytes, dropped", url_.c_str(),
                            Http::kMaxBodyBytes);
                break;
            case kRedirected:
                engine::log("Http: request to \"%s\" failed: redirected, not followed", url_.c_str());
                break;
            case kTimedOut:
                engine::log("Http: request to \"%s\" failed: Timeout was reached", url_.c_str());
                break;
            default:
                engine::log("Http: request to \"%s\" failed: blocked or unreachable", url_.c_str());
                break;
        }
        game_http_close(id_);
        id_ = 0;
    }

    std::string url_;
    std::string body_;
    int id_ = 0;
    bool finished_ = false;
};

}  // namespace

std::unique_ptr<HttpRequest> HttpRequest::create() {
    return std::make_unique<FetchHttpRequest>();
}

}  // namespace xxx
