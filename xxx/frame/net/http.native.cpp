/*
 * Runs blocking page transfers on libcurl's easy interface and holds the option rules that the
 * other libcurl transports reuse. GET and POST take one path: a fresh handle gets the common
 * options, the page limits and a string to write into, and after the transfer the verdict chooses
 * between that string and an empty one. No handle outlives its request.
 */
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
    applyPageLimits(curl);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Http::write_data);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // Setting this turns the request into a POST. libcurl keeps only the pointer, so the caller's
    // string must live until the transfer ends.
    if (postFields) curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postFields->c_str());
    CURLcode code = curl_easy_perform(curl);
    // Runs before the cleanup because the verdict reads the response code from the handle.
    bool failed = transferFailed(curl, code, url);
    curl_easy_cleanup(curl);
    return failed ? "" : body;
}

}  // namespace

void applyCommonCurlOptions(CURL* curl, const std::string& url) {
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Http::connectTimeoutMillis());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
}

void applyPageLimits(CURL* curl) {
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Http::transferTimeoutMillis());
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(Http::kMaxBodyBytes));
}

bool transferFailed(CURL* curl, CURLcode code, const std::string& url) {
    // write_data returns 0 when the cap would be passed, which libcurl reports as a write error;
    // an announced length over the cap gives the other code.
    if (code == CURLE_WRITE_ERROR || code == CURLE_FILESIZE_EXCEEDED) {
        engine::log("Http: answer from \"%s\" is larger than %zu bytes, dropped", url.c_str(),
                    Http::kMaxBodyBytes);
        return true;
    }
    if (code != CURLE_OK) {
        engine::log("Http: request to \"%s\" failed: %s", url.c_str(), curl_easy_strerror(code));
        return true;
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // An unfollowed redirect ends as CURLE_OK, so the status must be checked: 302 fails here,
    // while 404 passes and keeps its body.
    if (status >= 300 && status < 400) {
        engine::log("Http: request to \"%s\" failed: redirected (HTTP %ld), not followed", url.c_str(),
                    status);
        return true;
    }
    return false;
}

std::string Http::getPage(const std::string& url) {
    return fetchBody(url, nullptr);
}

std::string Http::sendPostRequest(const std::string& url, const Params& params) {
    std::string fields = buildParams(params);
    return fetchBody(url, &fields);
}

}  // namespace xxx
