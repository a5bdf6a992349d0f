#include "xxx/frame/net/http_request.h"

namespace xxx {
namespace {

// On the desktop the blocking client does the transfer within the first poll.
class BlockingRequest : public HttpRequest {
public:
    explicit BlockingRequest(std::string url) : url_(std::move(url)) {}

    bool poll(std::string& body) override {
        if (!done_) {
            body_ = Http::getPage(url_);
            done_ = true;
        }
        body = body_;
        return true;
    }

private:
    std::string url_;
    std::string body_;
    bool done_ = false;
};

}  // namespace

std::unique_ptr<HttpRequest> HttpRequest::startGet(const std::string& url, const Http::Params& params) {
    std::string query = Http::buildParams(params);
    return std::make_unique<BlockingRequest>(query.empty() ? url : url + "?" + query);
}

}  // namespace xxx
