/*
 * Drives one page transfer in small steps, so the polling thread never waits for the network.
 * After start, repeated polls advance the transfer until libcurl reports it done; the body is then
 * complete, or empty on failure, and the handles are released at once. Later polls only return
 * true.
 */
#include "xxx/frame/net/http_request.h"

#include <curl/curl.h>

#include "engine/base/log.h"
#include "xxx/frame/net/curl_options.h"
#include "xxx/frame/net/http.h"
#include "xxx/frame/net/net.h"

namespace xxx {
namespace {

// A transfer on libcurl's multi interface: each poll lets libcurl do what it can without waiting.
class CurlHttpRequest : public HttpRequest {
public:
    ~CurlHttpRequest() override { close(); }

    void start(const std::string& url) override {
        Net::init();
        url_ = url;
        easy_ = curl_easy_init();
        multi_ = curl_multi_init();
        // Only one of the two may have been created; finish releases whichever exists, and the
        // next poll reports the end with an empty body.
        if (!easy_ || !multi_) {
            engine::log("Http: could not create a request for \"%s\"", url.c_str());
            finish();
            return;
        }
        applyCommonCurlOptions(easy_, url_);
        applyPageLimits(easy_);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Http::write_data);
        // libcurl writes through this pointer during polls, so the object must not move while the
        // transfer runs.
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &body_);
        curl_multi_add_handle(multi_, easy_);
    }

    bool poll() override {
        if (finished_) return true;
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg == CURLMSG_DONE) {
                // Comes before finish, since the check still needs the easy handle; a partly
                // received body is discarded.
                if (transferFailed(easy_, message->data.result, url_)) body_.clear();
                finish();  // the handles, and their messages, are gone
                break;
            }
        }
        return finished_;
    }

    const std::string& body() const override { return body_; }

private:
    void finish() {
        finished_ = true;
        close();
    }

    void close() {
        // The easy handle must leave the multi handle before either is cleaned up.
        if (multi_ && easy_) curl_multi_remove_handle(multi_, easy_);
        if (easy_) curl_easy_cleanup(easy_);
        if (multi_) curl_multi_cleanup(multi_);
        // Nulls make a second close, from the destructor after finish, do nothing.
        easy_ = nullptr;
        multi_ = nullptr;
    }

    std::string url_;
    std::string body_;
    CURL* easy_ = nullptr;
    CURLM* multi_ = nullptr;
    bool finished_ = false;
};

}  // namespace

std::unique_ptr<HttpRequest> HttpRequest::create() {
    return std::make_unique<CurlHttpRequest>();
}

}  // namespace xxx
