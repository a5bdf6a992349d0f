#pragma once
#include <memory>
#include <string>

namespace xxx {

// One HTTP GET that completes later: started once, then polled once a frame on the main loop, so
// it fits transports that cannot block (the browser's fetch) as well as libcurl's multi interface.
// The transport of a build is one file beside this one (http_request.<transport>.cpp, chosen by
// GAME_HTTP_TRANSPORT). It follows Http's rules: plain HTTP(S) only, Http's connect and transfer
// limits, bodies above Http::kMaxBodyBytes dropped, a failure logged once and given as "".
class HttpRequest {
public:
    static std::unique_ptr<HttpRequest> create();
    // Cancels a transfer still running.
    virtual ~HttpRequest() = default;

    virtual void start(const std::string& url) = 0;
    // Advances the transfer without blocking; true once it is over and body() final.
    virtual bool poll() = 0;
    // The answer body; "" when the transfer failed.
    virtual const std::string& body() const = 0;
};

}  // namespace xxx
