#pragma once
#include <memory>
#include <string>

#include "xxx/frame/net/http.h"

namespace xxx {

// A GET request that does not hold the calling thread: started once, then asked each frame whether
// its transfer ended. Where nothing may block (the browser's main loop) this is the way to ask a
// server. The rules are Http's: plain HTTP(S) only, the timeouts of Http::setTimeouts, bodies above
// Http::kMaxBodyBytes dropped, a failed or blocked transfer logged once and giving "".
class HttpRequest {
public:
    // The parameters go into the query string as they are, in key order (as Http::sendGetRequest).
    static std::unique_ptr<HttpRequest> startGet(const std::string& url, const Http::Params& params);
    virtual ~HttpRequest() = default;

    // True once the transfer ended; `body` then holds the answer, "" for a failed transfer. Later
    // calls keep answering true with the same body. Rendering thread.
    virtual bool poll(std::string& body) = 0;
};

}  // namespace xxx
