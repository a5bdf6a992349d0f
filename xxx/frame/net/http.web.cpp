#include "xxx/frame/net/http.h"

#include "engine/base/log.h"

namespace xxx {
namespace {

// The browser's main loop must not wait for a transfer: a blocking call is a failed transfer.
// Servers are asked through HttpRequest instead.
std::string refuse(const std::string& url) {
    engine::log("Http: request to \"%s\" failed: the browser cannot wait for a transfer", url.c_str());
    return "";
}

}  // namespace

std::string Http::getPage(const std::string& url) {
    return refuse(url);
}

std::string Http::sendPostRequest(const std::string& url, const Params&) {
    return refuse(url);
}

void Http::downloadFile(const std::string& url, const std::string&) {
    refuse(url);
}

}  // namespace xxx
