#include "xxx/frame/net/http.h"

#include <curl/curl.h>

#include "engine/base/log.h"
#include "xxx/frame/net/curl_options.h"
#include "xxx/frame/net/net.h"

namespace xxx {
namespace {

// One page transfer into a string; "" (and one log line) when it failed.
std::string fetchBody(const std::string& url, const std::string* postFields) {
    Net::init();
    CURL* curl = curl_easy_init();
    if (!curl) {
        engine::log("Http: could not create a request for \"%s\"", url.c_str());
        return "";
    }
    std::string body;
    applyCommonCurlOptions(curl, url);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Http::transferTimeoutMillis());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Http::write_data);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    if (postFields) curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postFields->c_str());
    CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (code == CURLE_WRITE_ERROR) {
        engine::log("Http: answer from \"%s\" is larger than %zu bytes, dropped", url.c_str(),
                    Http::kMaxBodyBytes);
        return "";
    }
    if (code != CURLE_OK) {
        engine::log("Http: request to \"%s\" failed: %s", url.c_str(), curl_easy_strerror(code));
        return "";
    }
    return body;
}

}  // namespace

void applyCommonCurlOptions(CURL* curl, const std::string& url) {
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Http::connectTimeoutMillis());
}

std::string Http::getPage(const std::string& url) {
    return fetchBody(url, nullptr);
}

std::string Http::sendPostRequest(const std::string& url, const Params& params) {
    std::string fields = buildParams(params);
    return fetchBody(url, &fields);
}

}  // namespace xxx
