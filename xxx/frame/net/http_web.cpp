/*
 * Gives a browser build the blocking Http calls in a form that never transfers anything: GET, POST
 * and download all end in refuse, which logs one line and returns "". The timeout store, the query
 * builder and the write call-backs do real work; FetchRequest takes its transfer limit from here
 * and HttpRequest::startGet its query.
 */
#include <atomic>
#include <cstdio>

#include "engine/base/log.h"
#include "xxx/frame/net/http.h"

namespace xxx {
namespace {

std::atomic<long> connectMillis{10000};
std::atomic<long> transferMillis{30000};

// The browser's main loop must not wait for a transfer: a blocking call is a failed transfer.
// Servers are asked through HttpRequest instead.
std::string refuse(const std::string& url) {
    engine::log("Http: request to \"%s\" failed: the browser cannot wait for a transfer", url.c_str());
    return "";
}

}  // namespace

void Http::setTimeouts(long connect, long transfer) {
    connectMillis.store(connect);
    transferMillis.store(transfer);
}

long Http::connectTimeoutMillis() {
    return connectMillis.load();
}
// FetchRequest reads this once, when it is built, so a new limit reaches later requests but not
// one already running.
long Http::transferTimeoutMillis() {
    return transferMillis.load();
}

std::string Http::buildParams(const Params& params) {
    std::string query;
    for (const auto& [name, value] : params) {
        query += name;
        query += '=';
        query += value;
        query += '&';
    }
    // Each pair leaves a trailing '&': a=1 and b=2 build "a=1&b=2&", cut here to "a=1&b=2". No
    // pairs give "", which tells callers to leave out the '?'.
    if (!query.empty()) query.pop_back();
    return query;
}

std::string Http::getPage(const std::string& url) {
    return refuse(url);
}

std::string Http::sendGetRequest(const std::string& url, const Params& params) {
    std::string query = buildParams(params);
    return getPage(query.empty() ? url : url + "?" + query);
}

std::string Http::sendPostRequest(const std::string& url, const Params&) {
    return refuse(url);
}

void Http::downloadFile(const std::string& url, const std::string&) {
    refuse(url);
}

size_t Http::write_data(void* data, size_t size, size_t count, void* target) {
    auto* body = static_cast<std::string*>(target);
    size_t bytes = size * count;
    // A body of exactly kMaxBodyBytes still fits. A return value other than the bytes offered
    // makes libcurl abort the transfer.
    if (body->size() + bytes > kMaxBodyBytes) return 0;
    body->append(static_cast<const char*>(data), bytes);
    return bytes;
}

size_t Http::write_file(void* data, size_t size, size_t count, void* file) {
    return std::fwrite(data, size, count, static_cast<FILE*>(file));
}

}  // namespace xxx
